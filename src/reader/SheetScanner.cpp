#include "reader/SheetScanner.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace workbookfile {
namespace {

// The scanner accepts a strict subset of what the general reader (pugixml, with the options
// WorkbookXlsx.cpp gives it) accepts, and must read that subset exactly as the general reader and
// the tree walk over it do. Whatever falls outside it is not an error here but a reason to hand
// the part over: "return false" below always means "not plain".

enum CharClass : unsigned char {
    kNameStart = 1,  // may start an element or attribute name
    kNameChar = 2,   // may continue one
    kSpace = 4,
    kTextStop = 8,    // ends a run of plain text: '<', '&', '\r', NUL
    kValueStop = 16,  // ends a run of plain attribute value: quotes, '<', '&', blanks but ' ', NUL
};

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c) table[c] |= kNameStart | kNameChar;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] |= kNameStart | kNameChar;
    for (int c = '0'; c <= '9'; ++c) table[c] |= kNameChar;
    table['_'] |= kNameStart | kNameChar;
    table[':'] |= kNameStart | kNameChar;
    table['-'] |= kNameChar;
    table['.'] |= kNameChar;
    for (const unsigned char c : {' ', '\t', '\n', '\r'}) table[c] |= kSpace;
    for (const unsigned char c : {'<', '&', '\r', '\0'}) table[c] |= kTextStop;
    for (const unsigned char c : {'"', '\'', '<', '&', '\t', '\n', '\r', '\0'})
        table[c] |= kValueStop;
    return table;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

bool Has(char c, CharClass cls) {
    return (kClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

// Whether name is wanted, with or without a namespace prefix (as the tree walk compares names:
// the part after the first colon).
bool SameBytes(const char* a, const char* b, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool Is(std::string_view name, std::string_view wanted) {
    if (name.size() == wanted.size()) return SameBytes(name.data(), wanted.data(), name.size());
    if (name.size() < wanted.size() + 1) return false;
    const std::size_t colon = name.size() - wanted.size() - 1;
    return name[colon] == ':' && name.find(':') == colon &&
           SameBytes(name.data() + colon + 1, wanted.data(), wanted.size());
}

// Elements inside one another beyond this depth are left to the general reader.
constexpr std::size_t kMaxDepth = 64;

struct Attribute {
    std::string_view name;
    std::string_view value;
    bool blanks = false;  // holds a tab or line break, which the general reader turns into ' '
};

class Scanner {
public:
    // The part's bytes are followed by a NUL (std::string guarantees it), and every loop below
    // stops at a NUL, the end or not: a part with a NUL inside is never plain.
    explicit Scanner(const std::string& xml) : m_p(xml.c_str()), m_end(xml.c_str() + xml.size()) {
        m_open.reserve(kMaxDepth);
    }

    // The BOM, the XML declaration (only a plain UTF-8 one) and the blanks before the root.
    bool Prolog() {
        if (m_p[0] == '\xef' && m_p[1] == '\xbb' && m_p[2] == '\xbf') m_p += 3;
        if (m_p[0] == '<' && m_p[1] == '?') {
            if (!(m_p[2] == 'x' && m_p[3] == 'm' && m_p[4] == 'l' && Has(m_p[5], kSpace)))
                return false;
            m_p += 5;
            if (!Declaration()) return false;
        }
        SkipSpace();
        return AtStartTag();
    }

    // Only blanks after the root element.
    bool AtEnd() {
        SkipSpace();
        return m_p == m_end;
    }

    // Text between elements that nobody reads. A NUL in it stops there, at what is no tag:
    // the general reader would end the document at a NUL.
    void SkipText() {
        if (*m_p == '<') return;
        const void* lt = std::memchr(m_p, '<', static_cast<std::size_t>(m_end - m_p));
        const char* end = lt ? static_cast<const char*>(lt) : m_end;
        const void* nul = std::memchr(m_p, '\0', static_cast<std::size_t>(end - m_p));
        m_p = nul ? static_cast<const char*>(nul) : end;
    }

    bool AtStartTag() const { return m_p[0] == '<' && Has(m_p[1], kNameStart); }
    bool AtEndTag() const { return m_p[0] == '<' && m_p[1] == '/'; }

    // At '<' and a name: reads the start tag, handing each attribute to onAttribute (false from
    // it ends the scan). empty: the tag closes itself.
    template <typename OnAttribute>
    bool StartTag(std::string_view& name, bool& empty, OnAttribute&& onAttribute) {
        const char* begin = ++m_p;
        while (Has(*m_p, kNameChar)) ++m_p;
        name = std::string_view(begin, static_cast<std::size_t>(m_p - begin));
        for (;;) {
            if (*m_p == '>') {
                ++m_p;
                empty = false;
                return true;
            }
            if (*m_p == '/') {
                if (m_p[1] != '>') return false;
                m_p += 2;
                empty = true;
                return true;
            }
            if (!Has(*m_p, kSpace)) return false;
            SkipSpace();
            if (*m_p == '>' || *m_p == '/') continue;
            Attribute attribute;
            if (!ReadAttribute(attribute) || !onAttribute(attribute)) return false;
        }
    }

    // At "</": the end tag of the element called name.
    bool EndTag(std::string_view name) {
        m_p += 2;
        if (static_cast<std::size_t>(m_end - m_p) < name.size() ||
            std::memcmp(m_p, name.data(), name.size()) != 0)
            return false;
        m_p += name.size();
        SkipSpace();
        if (*m_p != '>') return false;
        ++m_p;
        return true;
    }

    // After the start tag of the element called name: everything up to and including its end.
    bool SkipElement(std::string_view name) {
        m_open.assign(1, name);
        for (;;) {
            SkipText();
            if (AtEndTag()) {
                if (!EndTag(m_open.back())) return false;
                m_open.pop_back();
                if (m_open.empty()) return true;
            } else if (AtStartTag()) {
                std::string_view child;
                bool empty = false;
                if (!StartTag(child, empty, [](const Attribute&) { return true; })) return false;
                if (empty) continue;
                if (m_open.size() == kMaxDepth) return false;
                m_open.push_back(child);
            } else {
                return false;  // the end, a comment, CDATA, a processing instruction
            }
        }
    }

    // After the start tag of an element that holds only text: appends the text, decoded, and
    // reads the end tag.
    bool Text(std::string_view name, std::string& out) {
        for (;;) {
            const char* run = m_p;
            while (!Has(*m_p, kTextStop)) ++m_p;
            out.append(run, static_cast<std::size_t>(m_p - run));
            if (*m_p == '&') {
                if (!Entity(out)) return false;
            } else if (AtEndTag()) {
                return EndTag(name);
            } else {
                return false;  // an element inside, a carriage return, the end
            }
        }
    }

    // After the start tag of a string item (a shared string, an inline string, a run in one):
    // appends the text of its <t> elements, not those of its phonetic hints, and reads its end.
    bool StringItem(std::string_view name, std::string& out, std::size_t depth) {
        for (;;) {
            SkipText();
            if (AtEndTag()) return EndTag(name);
            if (!AtStartTag()) return false;
            std::string_view child;
            bool empty = false;
            if (!StartTag(child, empty, [](const Attribute&) { return true; })) return false;
            if (empty) continue;
            if (Is(child, "rPh")) {
                if (!SkipElement(child)) return false;
            } else if (Is(child, "t")) {
                if (!Text(child, out)) return false;
            } else if (depth + 1 == kMaxDepth || !StringItem(child, out, depth + 1)) {
                return false;
            }
        }
    }

    // The form nearly every cell of the yearly workbooks takes, <c r="K11" s="378"
    // t="s"><v>24</v></c> or <c r="B1" s="133"/>: attributes r (capital letters and digits), then
    // maybe s (digits), then maybe t (letters), single spaces, at most a <v> whose text has no
    // entity. Read without the general machinery; false, with nothing read, for any other form.
    struct PlainCell {
        int row = 0;
        int column = 0;
        std::string_view type;
        std::string_view style;
        bool hasValue = false;
        std::string_view value;
    };
    bool ReadPlainCell(PlainCell& cell) {
        // Everything up to the text of the value lies within this many bytes: the fields before
        // it are short or the form is not this one. Past the check, the fixed pieces are
        // compared without a bounds test of their own.
        constexpr std::size_t kHead = 64;
        const char* p = m_p;
        if (static_cast<std::size_t>(m_end - p) < kHead || !Spells(p, "<c r=\"")) return false;
        int column = 0;
        for (; IsUpper(*p); ++p)  // at most three letters: XFD is the last column
            if ((column = column * 26 + (*p - 'A' + 1)) > 16384) return false;
        const char* digits = p;
        int row = 0;
        for (; IsDigit(*p); ++p) {
            if (p - digits == 9) return false;
            row = row * 10 + (*p - '0');
        }
        if (column == 0 || row == 0) return false;
        cell.row = row;
        cell.column = column;
        cell.style = {};
        cell.type = {};
        // Each piece below takes the quote that ends the attribute before it.
        if (Spells(p, "\" s=\"")) {
            const char* value = p;
            while (IsDigit(*p)) ++p;
            if (p - value > 9) return false;
            cell.style = std::string_view(value, static_cast<std::size_t>(p - value));
        }
        if (Spells(p, "\" t=\"")) {
            const char* value = p;
            while (IsUpper(*p) || IsLower(*p)) ++p;
            if (p - value > 9) return false;
            cell.type = std::string_view(value, static_cast<std::size_t>(p - value));
        }
        cell.hasValue = false;
        if (!Spells(p, "\"/>")) {
            if (!Spells(p, "\"><v>")) return Spells(p, "\"></c>") && Done(p);
            const char* text = p;
            while (!Has(*p, kTextStop)) ++p;
            cell.value = std::string_view(text, static_cast<std::size_t>(p - text));
            cell.hasValue = true;
            if (!Follows(p, "</v></c>")) return false;
        }
        return Done(p);
    }

    // The same for the usual shared string, <si><t>text</t></si>, with or without
    // xml:space="preserve".
    bool ReadPlainString(std::string_view& text) {
        const char* p = m_p;
        if (!Follows(p, "<si><t")) return false;
        if (!Follows(p, ">") &&
            !(Follows(p, " xml:spa") && Follows(p, "ce=\"pres") && Follows(p, "erve\">")))
            return false;
        const char* begin = p;
        while (!Has(*p, kTextStop)) ++p;
        text = std::string_view(begin, static_cast<std::size_t>(p - begin));
        return Follows(p, "</t>") && Follows(p, "</si>") && Done(p);
    }

private:
    static bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
    static bool IsUpper(char c) { return static_cast<unsigned char>(c - 'A') < 26; }
    static bool IsLower(char c) { return static_cast<unsigned char>(c - 'a') < 26; }

    // A fast path read up to p.
    bool Done(const char* p) {
        m_p = p;
        return true;
    }

    // Whether the bytes at p spell text, moving p past them if so; the caller has made sure
    // that they lie within the part.
    template <std::size_t N>
    static bool Spells(const char*& p, const char (&text)[N]) {
        if (std::memcmp(p, text, N - 1) != 0) return false;
        p += N - 1;
        return true;
    }

    // The same anywhere.
    template <std::size_t N>
    bool Follows(const char*& p, const char (&text)[N]) const {
        if (static_cast<std::size_t>(m_end - p) < N - 1 || std::memcmp(p, text, N - 1) != 0)
            return false;
        p += N - 1;
        return true;
    }

    void SkipSpace() {
        while (Has(*m_p, kSpace)) ++m_p;
    }

    bool ReadAttribute(Attribute& attribute) {
        if (!Has(*m_p, kNameStart)) return false;
        const char* begin = m_p;
        while (Has(*m_p, kNameChar)) ++m_p;
        attribute.name = std::string_view(begin, static_cast<std::size_t>(m_p - begin));
        if (m_p[0] != '=' || (m_p[1] != '"' && m_p[1] != '\'')) return false;
        const char quote = m_p[1];
        m_p += 2;
        begin = m_p;
        for (;; ++m_p) {
            while (!Has(*m_p, kValueStop)) ++m_p;
            if (*m_p == quote) break;
            if (*m_p == '\t' || *m_p == '\n' || *m_p == '\r')
                attribute.blanks = true;
            else if (*m_p != '"' && *m_p != '\'')
                return false;  // an entity, '<', the end
        }
        attribute.value = std::string_view(begin, static_cast<std::size_t>(m_p - begin));
        ++m_p;
        return true;
    }

    // At '&': the five named entities and character references to a valid character.
    bool Entity(std::string& out) {
        const auto follows = [this](std::string_view text) {
            if (static_cast<std::size_t>(m_end - m_p) < text.size() ||
                std::memcmp(m_p, text.data(), text.size()) != 0)
                return false;
            m_p += text.size();
            return true;
        };
        ++m_p;
        if (follows("amp;")) {
            out += '&';
        } else if (follows("lt;")) {
            out += '<';
        } else if (follows("gt;")) {
            out += '>';
        } else if (follows("quot;")) {
            out += '"';
        } else if (follows("apos;")) {
            out += '\'';
        } else if (*m_p == '#') {
            ++m_p;
            const bool hex = *m_p == 'x';
            if (hex) ++m_p;
            unsigned code = 0;
            int digits = 0;
            for (;; ++m_p, ++digits) {
                const char c = *m_p;
                unsigned digit = 0;
                if (c >= '0' && c <= '9')
                    digit = static_cast<unsigned>(c - '0');
                else if (hex && (c | ' ') >= 'a' && (c | ' ') <= 'f')
                    digit = static_cast<unsigned>((c | ' ') - 'a' + 10);
                else
                    break;
                if (digits == 7) return false;
                code = code * (hex ? 16 : 10) + digit;
            }
            if (*m_p != ';' || digits == 0 || code == 0 || code > 0x10ffff ||
                (code >= 0xd800 && code <= 0xdfff))
                return false;
            ++m_p;
            AppendUtf8(code, out);
        } else {
            return false;
        }
        return true;
    }

    static void AppendUtf8(unsigned code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xc0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xe0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (code & 0x3f));
        }
    }

    // After "<?xml": version, encoding (UTF-8 only: the general reader would convert others)
    // and standalone, with plain values, up to "?>".
    bool Declaration() {
        for (;;) {
            SkipSpace();
            if (m_p[0] == '?' && m_p[1] == '>') {
                m_p += 2;
                return true;
            }
            Attribute attribute;
            if (!ReadAttribute(attribute) || attribute.blanks) return false;
            const std::string_view value = attribute.value;
            if (attribute.name == "version") {
                if (value.empty() ||
                    value.find_first_not_of("0123456789.") != std::string_view::npos)
                    return false;
            } else if (attribute.name == "encoding") {
                if (value.size() != 5 || (value[0] | ' ') != 'u' || (value[1] | ' ') != 't' ||
                    (value[2] | ' ') != 'f' || value[3] != '-' || value[4] != '8')
                    return false;
            } else if (attribute.name == "standalone") {
                if (value != "yes" && value != "no") return false;
            } else {
                return false;
            }
            if (!Has(*m_p, kSpace) && *m_p != '?') return false;
        }
    }

    const char* m_p;
    const char* m_end;
    std::vector<std::string_view> m_open;  // the elements SkipElement is inside, innermost last
};

bool IgnoreAttribute(const Attribute& /*attribute*/) {
    return true;
}

// After <sheetData>: its rows, up to and including its end tag.
ScanResult SheetData(Scanner& in, std::string_view dataName, SheetBuilder& builder) {
    std::string value;
    std::string inlineText;
    Scanner::PlainCell plain;
    for (;;) {
        in.SkipText();
        if (in.AtEndTag()) return in.EndTag(dataName) ? ScanResult::Read : ScanResult::NotPlain;
        if (!in.AtStartTag()) return ScanResult::NotPlain;
        std::string_view rowName;
        bool rowEmpty = false;
        Attribute number;
        bool numbered = false;
        // The tree walk takes a row's first "r" attribute.
        const auto onRowAttribute = [&](const Attribute& a) {
            if (!numbered && a.name == "r") {
                number = a;
                numbered = true;
            }
            return true;
        };
        if (!in.StartTag(rowName, rowEmpty, onRowAttribute)) return ScanResult::NotPlain;
        if (!Is(rowName, "row")) {
            if (!rowEmpty && !in.SkipElement(rowName)) return ScanResult::NotPlain;
            continue;
        }
        if (number.blanks) return ScanResult::NotPlain;
        if (!builder.BeginRow(number.value)) return ScanResult::Damaged;
        while (!rowEmpty) {
            // Most often a plain cell follows another, with nothing between them.
            bool plainCell = in.ReadPlainCell(plain);
            if (!plainCell) {
                in.SkipText();
                if (in.AtEndTag()) {
                    if (!in.EndTag(rowName)) return ScanResult::NotPlain;
                    break;
                }
                plainCell = in.ReadPlainCell(plain);
            }
            if (plainCell) {
                const int column = builder.CellAt(plain.row, plain.column);
                if (column == 0) return ScanResult::Damaged;
                // A cell without a value changes nothing.
                if (column > kColumns || !plain.hasValue) continue;
                const bool stored =
                    plain.type == "s"
                        ? builder.SharedStringCell(column, plain.value)
                        : builder.Cell(column, plain.type, plain.style, plain.value, std::nullopt);
                if (!stored) return ScanResult::Damaged;
                continue;
            }
            if (!in.AtStartTag()) return ScanResult::NotPlain;
            std::string_view cellName;
            bool cellEmpty = false;
            std::string_view reference;
            std::string_view type;
            std::string_view style;
            bool blanks = false;
            // ...and a cell's last "r", "t" and "s".
            const auto onCellAttribute = [&](const Attribute& a) {
                if (a.name.size() != 1) return true;
                std::string_view* target = a.name[0] == 'r'   ? &reference
                                           : a.name[0] == 't' ? &type
                                           : a.name[0] == 's' ? &style
                                                              : nullptr;
                if (target) {
                    *target = a.value;
                    blanks = blanks || a.blanks;
                }
                return true;
            };
            if (!in.StartTag(cellName, cellEmpty, onCellAttribute)) return ScanResult::NotPlain;
            if (!Is(cellName, "c")) {
                if (!cellEmpty && !in.SkipElement(cellName)) return ScanResult::NotPlain;
                continue;
            }
            if (blanks) return ScanResult::NotPlain;
            const int column = builder.CellColumn(reference);
            if (column == 0) return ScanResult::Damaged;
            if (column > kColumns) {
                if (!cellEmpty && !in.SkipElement(cellName)) return ScanResult::NotPlain;
                continue;
            }
            bool hasValue = false;
            bool hasInline = false;
            while (!cellEmpty) {
                in.SkipText();
                if (in.AtEndTag()) {
                    if (!in.EndTag(cellName)) return ScanResult::NotPlain;
                    break;
                }
                if (!in.AtStartTag()) return ScanResult::NotPlain;
                std::string_view part;
                bool partEmpty = false;
                if (!in.StartTag(part, partEmpty, IgnoreAttribute)) return ScanResult::NotPlain;
                // The last <v> and the last <is> count.
                if (Is(part, "v")) {
                    hasValue = true;
                    value.clear();
                    if (!partEmpty && !in.Text(part, value)) return ScanResult::NotPlain;
                } else if (Is(part, "is")) {
                    hasInline = true;
                    inlineText.clear();
                    if (!partEmpty && !in.StringItem(part, inlineText, 0))
                        return ScanResult::NotPlain;
                } else if (!partEmpty && !in.SkipElement(part)) {
                    return ScanResult::NotPlain;
                }
            }
            if (!builder.Cell(
                    column, type, style,
                    hasValue ? std::optional<std::string_view>(value) : std::nullopt,
                    hasInline ? std::optional<std::string_view>(inlineText) : std::nullopt))
                return ScanResult::Damaged;
        }
        builder.EndRow();
    }
}

}  // namespace

ScanResult ScanSheet(const std::string& xml, SheetBuilder& builder) {
    Scanner in(xml);
    if (!in.Prolog()) return ScanResult::NotPlain;
    std::string_view root;
    bool rootEmpty = false;
    if (!in.StartTag(root, rootEmpty, IgnoreAttribute)) return ScanResult::NotPlain;
    bool seenData = false;  // only the root's first <sheetData> holds the rows
    while (!rootEmpty) {
        in.SkipText();
        if (in.AtEndTag()) {
            if (!in.EndTag(root)) return ScanResult::NotPlain;
            break;
        }
        if (!in.AtStartTag()) return ScanResult::NotPlain;
        std::string_view name;
        bool empty = false;
        if (!in.StartTag(name, empty, IgnoreAttribute)) return ScanResult::NotPlain;
        if (!seenData && Is(name, "sheetData")) {
            seenData = true;
            if (empty) continue;
            const ScanResult result = SheetData(in, name, builder);
            if (result != ScanResult::Read) return result;
        } else if (!empty && !in.SkipElement(name)) {
            return ScanResult::NotPlain;
        }
    }
    return in.AtEnd() ? ScanResult::Read : ScanResult::NotPlain;
}

ScanResult ScanSharedStrings(const std::string& xml, std::vector<std::string>& strings) {
    Scanner in(xml);
    if (!in.Prolog()) return ScanResult::NotPlain;
    std::string_view root;
    bool rootEmpty = false;
    // The count the part gives of its items, taken as a hint only, within what its size allows.
    std::size_t count = 0;
    const auto onRootAttribute = [&](const Attribute& a) {
        if (a.name != "uniqueCount") return true;
        for (const char c : a.value) {
            if (c < '0' || c > '9' || count > xml.size()) break;
            count = count * 10 + static_cast<std::size_t>(c - '0');
        }
        return true;
    };
    if (!in.StartTag(root, rootEmpty, onRootAttribute)) return ScanResult::NotPlain;
    strings.reserve(strings.size() + std::min(count, xml.size() / 8));
    while (!rootEmpty) {
        in.SkipText();
        if (in.AtEndTag()) {
            if (!in.EndTag(root)) return ScanResult::NotPlain;
            break;
        }
        std::string_view plain;
        if (in.ReadPlainString(plain)) {
            strings.emplace_back(plain);
            continue;
        }
        if (!in.AtStartTag()) return ScanResult::NotPlain;
        std::string_view name;
        bool empty = false;
        if (!in.StartTag(name, empty, IgnoreAttribute)) return ScanResult::NotPlain;
        if (Is(name, "si")) {
            std::string text;
            if (!empty && !in.StringItem(name, text, 0)) return ScanResult::NotPlain;
            strings.push_back(std::move(text));
        } else if (!empty && !in.SkipElement(name)) {
            return ScanResult::NotPlain;
        }
    }
    return in.AtEnd() ? ScanResult::Read : ScanResult::NotPlain;
}

}  // namespace workbookfile
