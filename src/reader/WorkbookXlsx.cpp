#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <unordered_map>

#include "reader/AddressSanitizer.h"
#include "reader/SheetScanner.h"
#include "reader/WorkbookFile.h"
#include "reader/ZipArchive.h"

namespace workbookfile {
namespace {

// A yearly workbook unpacks to well under 1 MB; a part far beyond that is a ZIP bomb or not ours.
constexpr std::uint64_t kMaxPartBytes = 64ull * 1024 * 1024;
// All parts inflated for one package together: a workbook whose sheets all name the same large
// part would otherwise have it inflated and parsed once for each of them, for minutes.
constexpr std::uint64_t kMaxPackageBytes = 4 * kMaxPartBytes;
// The package file itself: no larger than all it may unpack to.
constexpr std::size_t kMaxFileBytes = kMaxPackageBytes;

class Package {
public:
    void OpenFd(int fd) { m_opened = m_zip.OpenFd(fd, kMaxFileBytes); }
    void OpenBytes(const void* data, std::size_t size) {
        if (size > kMaxFileBytes) {
            m_opened = ZipArchive::Result::TooLarge;
            return;
        }
        const bool opened = m_zip.Open(std::string(static_cast<const char*>(data), size));
        m_opened = opened ? ZipArchive::Result::Ok : ZipArchive::Result::Damaged;
    }
    bool IsOpen() const { return m_opened == ZipArchive::Result::Ok; }
    // Why the package did not open.
    Failure OpenFailure() const {
        return m_opened == ZipArchive::Result::TooLarge ? Failure::TooLarge : Failure::Corrupt;
    }
    std::uint64_t Inflated() const { return m_inflated; }
    // For reading the package again from the start.
    void ForgetInflated() { m_inflated = 0; }

    // The whole part into data (its old content goes); false when it is missing, unreadable or
    // too large.
    bool Part(const std::string& name, std::string& data, Failure& failure) {
        const std::uint64_t room = std::min(kMaxPartBytes, kMaxPackageBytes - m_inflated);
        switch (m_zip.Read(name, data, room)) {
            case ZipArchive::Result::Ok:
                m_inflated += data.size();
                return true;
            case ZipArchive::Result::TooLarge:
                failure = Failure::TooLarge;
                return false;
            case ZipArchive::Result::Missing:
            case ZipArchive::Result::Damaged:
                break;
        }
        return false;
    }

private:
    ZipArchive m_zip;
    ZipArchive::Result m_opened = ZipArchive::Result::Damaged;
    std::uint64_t m_inflated = 0;  // bytes of all parts read so far
};

// Whether node is the element name, with or without a namespace prefix. Names are compared as
// C strings: this runs for every element of every sheet.
bool Is(const pugi::xml_node& node, const char* name) {
    if (node.type() != pugi::node_element) return false;
    const char* own = node.name();
    if (std::strcmp(own, name) == 0) return true;
    const char* colon = std::strchr(own, ':');
    return colon && std::strcmp(colon + 1, name) == 0;
}

pugi::xml_node Child(const pugi::xml_node& node, const char* name) {
    for (pugi::xml_node child : node.children())
        if (Is(child, name)) return child;
    return {};
}

// AddressSanitizer sees a read past a block or of a freed one only in blocks that come from
// malloc; the sanitizer builds (make asan, make fuzz) leave the trees there.
#if defined(NUMVIO_ADDRESS_SANITIZER)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Scratch memory for the XML trees, kept from one file to the next: a tree is built from many
// small blocks that live exactly as long as their document, so a bump allocator that starts over
// once every block is freed saves the allocator's work and, above all, the page faults of
// fresh memory for every part of every file. Installed only while a package is read.
class TreeArena {
public:
    TreeArena() {
        if (!kAddressSanitizer) pugi::set_memory_management_functions(&Allocate, &Deallocate);
    }
    // Back to what was there before: pugixml takes null for a function, not for its default.
    ~TreeArena() { pugi::set_memory_management_functions(m_allocate, m_deallocate); }
    TreeArena(const TreeArena&) = delete;
    TreeArena& operator=(const TreeArena&) = delete;

private:
    const pugi::allocation_function m_allocate = pugi::get_memory_allocation_function();
    const pugi::deallocation_function m_deallocate = pugi::get_memory_deallocation_function();
    static constexpr std::size_t kBlockBytes = std::size_t{4} << 20;
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };
    struct State {
        std::vector<Block> blocks;
        std::size_t block = 0;  // the block being filled
        std::size_t used = 0;   // bytes used in it
        std::size_t live = 0;   // allocations not freed yet
    };
    static State& Shared() {
        static State state;
        return state;
    }
    static void* Allocate(std::size_t size) {
        State& s = Shared();
        size = (size + 15) & ~std::size_t{15};
        while (s.block < s.blocks.size() && s.used + size > s.blocks[s.block].size) {
            ++s.block;
            s.used = 0;
        }
        if (s.block == s.blocks.size()) {
            const std::size_t bytes = std::max(kBlockBytes, size);
            s.blocks.push_back({std::unique_ptr<char[]>(new (std::nothrow) char[bytes]), bytes});
            if (!s.blocks.back().bytes) {
                s.blocks.pop_back();
                return nullptr;
            }
            s.used = 0;
        }
        void* p = s.blocks[s.block].bytes.get() + s.used;
        s.used += size;
        ++s.live;
        return p;
    }
    static void Deallocate(void* p) {
        State& s = Shared();
        if (p && s.live > 0 && --s.live == 0) {
            s.block = 0;
            s.used = 0;
        }
    }
};

// Whitespace-only text (" " in a cell) is text too.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Parses part in place: the document points into its bytes.
bool Parse(pugi::xml_document& doc, std::string& part) {
    return doc.load_buffer_inplace(part.data(), part.size(), kParseOptions, pugi::encoding_auto);
}

// Resolves "." and ".." the way a package path does; a ".." above the root is dropped.
std::string CleanPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string result;
    for (const std::string_view part : parts) {
        if (!result.empty()) result += '/';
        result += part;
    }
    return result;
}

// Relationship targets are relative to the folder of the part that names them.
std::string ResolveTarget(const std::string& baseFolder, std::string_view target) {
    if (!target.empty() && target.front() == '/') return CleanPath(target.substr(1));
    return CleanPath(baseFolder.empty() ? std::string(target)
                                        : baseFolder + '/' + std::string(target));
}

std::string RelsPathFor(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::size_t cut = slash == std::string::npos ? 0 : slash + 1;
    return part.substr(0, cut) + "_rels/" + part.substr(cut) + ".rels";
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

struct Relation {
    std::string id;
    std::string type;
    std::string target;  // resolved
};

std::vector<Relation> ReadRelations(std::string& xml, const std::string& baseFolder) {
    std::vector<Relation> result;
    pugi::xml_document doc;
    Parse(doc, xml);  // what parsed before a fault still counts
    for (pugi::xml_node rel : doc.document_element().children()) {
        if (!Is(rel, "Relationship")) continue;
        if (std::strcmp(rel.attribute("TargetMode").value(), "External") == 0) continue;
        result.push_back({rel.attribute("Id").value(), rel.attribute("Type").value(),
                          ResolveTarget(baseFolder, rel.attribute("Target").value())});
    }
    return result;
}

// The node after n in document order among root's descendants, entering n's children only when
// asked; null past the last. No recursion: a hostile part may nest elements a million deep,
// more than the stack has room for.
pugi::xml_node NextInside(const pugi::xml_node& root, pugi::xml_node n, bool enter) {
    if (enter && n.first_child()) return n.first_child();
    while (n != root) {
        if (n.next_sibling()) return n.next_sibling();
        n = n.parent();
    }
    return {};
}

// All text inside node, at any depth.
void AppendAllText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node n = node.first_child(); n;
         n = NextInside(node, n, n.type() == pugi::node_element)) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    }
}

// The text of a shared or inline string: every run's <t>, without phonetic hints.
void AppendStringItem(const pugi::xml_node& item, std::string& out) {
    for (pugi::xml_node n = item.first_child(); n;) {
        bool enter = false;
        if (n.type() == pugi::node_element && !Is(n, "rPh")) {
            if (Is(n, "t"))
                AppendAllText(n, out);
            else
                enter = true;
        }
        n = NextInside(item, n, enter);
    }
}

bool ReadSharedStrings(std::string& xml, std::vector<std::string>& strings, bool quick) {
    const std::size_t before = strings.size();
    if (quick) {
        if (ScanSharedStrings(xml, strings) == ScanResult::Read) return true;
        strings.resize(before);
    }
    pugi::xml_document doc;
    if (!Parse(doc, xml)) return false;
    for (pugi::xml_node item : doc.document_element().children()) {
        if (!Is(item, "si")) continue;
        std::string text;
        AppendStringItem(item, text);
        strings.push_back(std::move(text));
    }
    return true;
}

bool ParseIntInGeneral(std::string_view text, int& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A whole number as text, with surrounding blanks and a sign allowed.
inline bool ParseInt(std::string_view text, int& value) {
    // The usual case, a few plain digits, without the general conversion.
    if (!text.empty() && text.size() <= 9) {
        int digits = 0;
        std::size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            digits = digits * 10 + (text[i] - '0');
        if (i == text.size()) {
            value = digits;
            return true;
        }
    }
    return ParseIntInGeneral(text, value);
}

int IntOrZero(const char* text) {
    int value = 0;
    return ParseInt(text, value) ? value : 0;
}

bool ParseDouble(std::string_view text, double& value) {
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Whether a number format shows a date: the built-in date formats, or a custom code that
// writes a day or a year once quoted text, [colours] and escaped characters are taken out.
bool IsDateFormatCode(std::string_view code) {
    bool quoted = false;
    int bracket = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char ch = code[i];
        if (quoted) {
            quoted = ch != '"';
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == '[') {
            ++bracket;
        } else if (ch == ']') {
            bracket = std::max(0, bracket - 1);
        } else if (ch == '\\' || ch == '_' || ch == '*') {
            ++i;
        } else if (bracket == 0 && (ch == 'd' || ch == 'D' || ch == 'y' || ch == 'Y')) {
            return true;
        }
    }
    return false;
}

bool IsBuiltinDateFormat(int id) {
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// For each cell style index: does it show a date?
std::vector<bool> ReadDateStyles(std::string& xml) {
    std::unordered_map<int, bool> customDate;
    std::vector<bool> styles;
    pugi::xml_document doc;
    Parse(doc, xml);
    const pugi::xml_node root = doc.document_element();
    for (pugi::xml_node format : Child(root, "numFmts").children()) {
        if (Is(format, "numFmt"))
            customDate[IntOrZero(format.attribute("numFmtId").value())] =
                IsDateFormatCode(format.attribute("formatCode").value());
    }
    for (pugi::xml_node xf : Child(root, "cellXfs").children()) {
        if (!Is(xf, "xf")) continue;
        const int id = IntOrZero(xf.attribute("numFmtId").value());
        const auto custom = customDate.find(id);
        styles.push_back(custom != customDate.end() ? custom->second : IsBuiltinDateFormat(id));
    }
    return styles;
}

// "K17" -> row 17, column 11. False for anything else.
bool ParseReference(std::string_view ref, int& row, int& column) {
    std::size_t i = 0;
    int col = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') {
        col = col * 26 + (ref[i] - 'A' + 1);
        if (col > 16384) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    int r = 0;
    if (!ParseInt(ref.substr(i), r) || r < 1) return false;
    row = r;
    column = col;
    return true;
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

bool SerialToDate(double serial, bool from1904, RawCell& cell) {
    if (!std::isfinite(serial) || serial < 1 || serial > 2958465) return false;
    const long long base = from1904 ? DaysFromCivil(1904, 1, 1) : DaysFromCivil(1899, 12, 30);
    cell.kind = RawCell::Kind::Date;
    CivilFromDays(base + static_cast<long long>(std::floor(serial)), cell.year, cell.month,
                  cell.day);
    return true;
}

RawCell TextCell(std::string text) {
    RawCell cell;
    cell.kind = RawCell::Kind::Text;
    cell.text = std::move(text);
    return cell;
}

// cell as TextCell(text) makes it, reusing the memory of its text.
void SetText(RawCell& cell, const std::string& text) {
    cell.kind = RawCell::Kind::Text;
    cell.number = 0;
    cell.year = cell.month = cell.day = 0;
    cell.text = text;
}

bool IsDateStyle(const std::vector<bool>& dateStyles, int style) {
    return style >= 0 && static_cast<std::size_t>(style) < dateStyles.size() &&
           dateStyles[static_cast<std::size_t>(style)];
}

}  // namespace

SheetBuilder::SheetBuilder(const std::vector<std::string>& strings,
                           const std::vector<bool>* dateStyles, bool from1904,
                           std::vector<RawRow>& rows, std::vector<PendingNumber>& pending)
    : m_strings(strings),
      m_dateStyles(dateStyles),
      m_from1904(from1904),
      m_rows(rows),
      m_pending(pending),
      m_pendingAtStart(pending.size()) {
    m_rows.clear();
}

bool SheetBuilder::BeginRow(std::string_view number) {
    int r = 0;
    int rowNumber = 0;
    if (ParseInt(number, r))
        rowNumber = r;
    else if (m_currentRow == INT_MAX)
        return false;  // no row can follow the last one
    else
        rowNumber = m_currentRow + 1;
    if (rowNumber <= m_currentRow) return false;  // rows must come in order
    m_currentRow = rowNumber;
    m_any = false;
    m_nextColumn = 1;
    m_pendingOfRow = m_pending.size();
    return true;
}

int SheetBuilder::CellColumn(std::string_view reference) {
    int cellRow = m_currentRow;
    int column = m_nextColumn;
    if (!reference.empty() && !ParseReference(reference, cellRow, column)) return 0;
    return CellAt(cellRow, column);
}

RawCell& SheetBuilder::Slot(int column) {
    if (!m_any) {
        m_rows.emplace_back();
        m_rows.back().row = m_currentRow;
        m_any = true;
    }
    // A later cell in the same column replaces an earlier one, and with it its wait for the
    // styles.
    if (m_pending.size() > m_pendingOfRow) {
        const auto replaced = std::find_if(
            m_pending.begin() + static_cast<std::ptrdiff_t>(m_pendingOfRow), m_pending.end(),
            [&](const PendingNumber& p) { return p.column == column; });
        if (replaced != m_pending.end()) m_pending.erase(replaced);
    }
    return m_rows.back().cells[static_cast<std::size_t>(column - 1)];
}

bool SheetBuilder::SharedStringCell(int column, std::string_view index) {
    int at = 0;
    if (!ParseInt(index, at) || at < 0 || static_cast<std::size_t>(at) >= m_strings.size())
        return false;
    SetText(Slot(column), m_strings[static_cast<std::size_t>(at)]);
    return true;
}

bool SheetBuilder::Cell(int column, std::string_view type, std::string_view style,
                        std::optional<std::string_view> value,
                        std::optional<std::string_view> inlineText) {
    if (type == "s") return !value || SharedStringCell(column, *value);  // empty but formatted
    RawCell cell;
    bool pendingNumber = false;
    int styleIndex = 0;
    if (type == "inlineStr") {
        if (!inlineText) return true;
        cell = TextCell(std::string(*inlineText));
    } else if (!value) {
        return true;
    } else if (type == "str" || type == "e") {
        cell = TextCell(std::string(*value));
    } else if (type == "d") {
        if (!ParseIsoDate(value->data(), value->size(), cell)) cell = TextCell(std::string(*value));
    } else {  // a number, a boolean
        double number = 0;
        if (!ParseDouble(*value, number)) return false;
        if (!ParseInt(style, styleIndex)) styleIndex = 0;
        pendingNumber = !m_dateStyles;
        if (pendingNumber || !IsDateStyle(*m_dateStyles, styleIndex) ||
            !SerialToDate(number, m_from1904, cell)) {
            cell.kind = RawCell::Kind::Number;
            cell.number = number;
        }
    }
    Slot(column) = std::move(cell);
    if (pendingNumber) m_pending.push_back({m_rows.size() - 1, column, styleIndex});
    return true;
}

void SheetBuilder::EndRow() {
    m_any = false;
}

void SheetBuilder::Restart() {
    m_rows.clear();
    m_pending.resize(m_pendingAtStart);
    m_currentRow = 0;
    m_nextColumn = 1;
    m_any = false;
}

namespace {

// The general reader: the part as a tree, walked in document order.
bool WalkSheet(std::string& xml, SheetBuilder& builder) {
    pugi::xml_document doc;
    if (!Parse(doc, xml)) return false;
    const pugi::xml_node sheetData = Child(doc.document_element(), "sheetData");
    std::string value;
    std::string inlineText;
    for (pugi::xml_node rowNode = sheetData.first_child(); rowNode;
         rowNode = rowNode.next_sibling()) {
        if (!Is(rowNode, "row")) continue;
        if (!builder.BeginRow(rowNode.attribute("r").value())) return false;
        for (pugi::xml_node c = rowNode.first_child(); c; c = c.next_sibling()) {
            if (!Is(c, "c")) continue;
            const char* ref = "";
            const char* typeText = "";
            const char* styleText = "";
            for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
                const char* name = a.name();
                if (name[0] == '\0' || name[1] != '\0') continue;
                if (name[0] == 'r')
                    ref = a.value();
                else if (name[0] == 't')
                    typeText = a.value();
                else if (name[0] == 's')
                    styleText = a.value();
            }
            const int column = builder.CellColumn(ref);
            if (column == 0) return false;
            if (column > kColumns) continue;
            pugi::xml_node valueNode;
            pugi::xml_node inlineNode;
            for (pugi::xml_node part : c.children()) {
                if (Is(part, "v"))
                    valueNode = part;
                else if (Is(part, "is"))
                    inlineNode = part;
            }
            // Only the text the cell's type reads is gathered.
            const bool isInline = std::string_view(typeText) == "inlineStr";
            value.clear();
            inlineText.clear();
            if (isInline && inlineNode) AppendStringItem(inlineNode, inlineText);
            if (!isInline && valueNode) AppendAllText(valueNode, value);
            if (!builder.Cell(
                    column, typeText, styleText,
                    valueNode ? std::optional<std::string_view>(value) : std::nullopt,
                    inlineNode ? std::optional<std::string_view>(inlineText) : std::nullopt))
                return false;
        }
        builder.EndRow();
    }
    return true;
}

bool ReadSheet(std::string& xml, SheetBuilder& builder, bool quick, Failure& failure) {
    failure = Failure::Corrupt;
    if (quick) {
        const ScanResult scanned = ScanSheet(xml, builder);
        if (scanned == ScanResult::Damaged) return false;
        if (scanned == ScanResult::Read) {
            failure = Failure::None;
            return true;
        }
        builder.Restart();
    }
    if (!WalkSheet(xml, builder)) return false;
    failure = Failure::None;
    return true;
}

// How one pass over a package reads it.
struct Reading {
    // Worksheets and shared strings through the scanner first.
    bool quick = false;
    // The styles part only once some number needs them, after the sheets, instead of where
    // the relationships name it.
    bool stylesWhenNeeded = false;
};

// A pass that read the styles only when needed gives what reading them first gives, as long
// as the styles could not have changed which part went over the package's limit: one styles
// part at most, and room left for it and for the largest part after it.
constexpr std::uint64_t kSureWithoutStyles = kMaxPackageBytes - 2 * kMaxPartBytes;

Failure ReadPackageOnce(Package& zip, const Reading& reading, RawWorkbook& book, bool& sure) {
    sure = false;
    // One part at a time, inflated into buffers kept from one file to the next: the worksheets
    // into their own, which then rarely grows (growing a string writes zeros over its new room).
    static std::string xml;
    static std::string sheetXml;
    Failure failure = Failure::Corrupt;
    auto part = [&](const std::string& name) { return zip.Part(name, xml, failure); };

    // The package names its workbook part; every other name comes from relationships.
    std::string workbookPath = "xl/workbook.xml";
    if (part("_rels/.rels")) {
        for (const Relation& rel : ReadRelations(xml, {}))
            if (EndsWith(rel.type, "/officeDocument")) workbookPath = rel.target;
    }

    struct SheetRef {
        std::string name;
        std::string id;  // of its relationship
    };
    std::vector<SheetRef> sheetRefs;
    bool from1904 = false;
    {
        if (!part(workbookPath)) return failure;
        pugi::xml_document doc;
        if (!Parse(doc, xml)) return Failure::Corrupt;
        const pugi::xml_node root = doc.document_element();
        const std::string_view date1904 = Child(root, "workbookPr").attribute("date1904").value();
        from1904 = date1904 == "1" || date1904 == "true";
        for (pugi::xml_node sheet : Child(root, "sheets").children()) {
            if (!Is(sheet, "sheet")) continue;
            std::string_view id;
            for (pugi::xml_attribute attr : sheet.attributes()) {
                const std::string_view name = attr.name();
                if (name == "id" || EndsWith(name, ":id")) id = attr.value();
            }
            sheetRefs.push_back({sheet.attribute("name").value(), std::string(id)});
        }
    }

    const std::size_t slash = workbookPath.rfind('/');
    const std::string baseFolder =
        slash == std::string::npos ? std::string() : workbookPath.substr(0, slash);
    if (!part(RelsPathFor(workbookPath))) return failure;
    const std::vector<Relation> rels = ReadRelations(xml, baseFolder);
    std::vector<const Relation*> sheetRels;
    for (const SheetRef& ref : sheetRefs) {
        const auto rel = std::find_if(rels.begin(), rels.end(),
                                      [&](const Relation& r) { return r.id == ref.id; });
        if (rel == rels.end()) return Failure::Corrupt;
        sheetRels.push_back(&*rel);
    }
    if (sheetRefs.empty()) return Failure::NoSheets;

    std::vector<std::string> strings;
    std::vector<bool> dateStyles;
    const Relation* stylesRel = nullptr;
    int stylesRels = 0;
    for (const Relation& rel : rels) {
        if (EndsWith(rel.type, "/sharedStrings")) {
            if (!part(rel.target) || !ReadSharedStrings(xml, strings, reading.quick))
                return failure;
        } else if (EndsWith(rel.type, "/styles")) {
            ++stylesRels;
            stylesRel = &rel;
            if (!reading.stylesWhenNeeded && part(rel.target)) dateStyles = ReadDateStyles(xml);
        }
    }

    // The rows of a sheet grow here, in memory kept from one file to the next, and move into the
    // book at their final number: a vector grown row by row in the book would be reallocated,
    // and fresh memory faulted in, several times for every sheet of every file.
    static std::vector<RawRow> rows;
    std::vector<SheetBuilder::PendingNumber> pending;
    std::vector<std::pair<std::size_t, std::size_t>> pendingOfSheet;  // [begin, end) of each
    for (std::size_t i = 0; i < sheetRefs.size(); ++i) {
        if (!zip.Part(sheetRels[i]->target, sheetXml, failure)) return failure;
        SheetBuilder builder(strings, reading.stylesWhenNeeded ? nullptr : &dateStyles, from1904,
                             rows, pending);
        const std::size_t pendingBefore = pending.size();
        if (!ReadSheet(sheetXml, builder, reading.quick, failure)) return failure;
        pendingOfSheet.emplace_back(pendingBefore, pending.size());
        RawSheet sheet;
        sheet.name = sheetRefs[i].name;
        sheet.rows.reserve(rows.size());
        std::move(rows.begin(), rows.end(), std::back_inserter(sheet.rows));
        book.sheets.push_back(std::move(sheet));
    }

    if (reading.stylesWhenNeeded) {
        if (stylesRels > 1 || zip.Inflated() > kSureWithoutStyles) return Failure::None;
        if (!pending.empty() && stylesRel && part(stylesRel->target))
            dateStyles = ReadDateStyles(xml);
        // The sheets just read are the last ones in the book.
        const std::size_t firstSheet = book.sheets.size() - sheetRefs.size();
        for (std::size_t s = 0; s < pendingOfSheet.size(); ++s) {
            RawSheet& sheet = book.sheets[firstSheet + s];
            for (std::size_t p = pendingOfSheet[s].first; p < pendingOfSheet[s].second; ++p) {
                const SheetBuilder::PendingNumber& number = pending[p];
                RawCell& cell =
                    sheet.rows[number.row].cells[static_cast<std::size_t>(number.column - 1)];
                RawCell date;
                if (IsDateStyle(dateStyles, number.style) &&
                    SerialToDate(cell.number, from1904, date))
                    cell = date;
            }
        }
    }
    sure = true;
    return Failure::None;
}

Failure ReadPackage(Package& zip, RawWorkbook& book, XlsxParsing parsing) {
    if (!zip.IsOpen()) return zip.OpenFailure();
    const TreeArena arena;
    bool sure = false;
    if (parsing == XlsxParsing::General) return ReadPackageOnce(zip, {}, book, sure);
    // Most workbooks have no number the styles could make a date, and the styles part is as
    // large as the shared strings: it is read only when needed. Where that could have changed
    // the outcome (a failure, a package near its limit), the package is read again with the
    // styles first.
    const std::size_t kept = book.sheets.size();
    const Failure failure = ReadPackageOnce(zip, {true, true}, book, sure);
    if (failure == Failure::None && sure) return failure;
    book.sheets.resize(kept);
    zip.ForgetInflated();
    return ReadPackageOnce(zip, {true, false}, book, sure);
}

}  // namespace

Failure ReadXlsx(const char* path, RawWorkbook& book) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failure::Corrupt;
    const Failure failure = ReadXlsxFd(fd, book);
    close(fd);
    return failure;
}

Failure ReadXlsxFd(int fd, RawWorkbook& book) {
    Package package;
    package.OpenFd(fd);
    return ReadPackage(package, book, XlsxParsing::Quick);
}

Failure ReadXlsxBytes(const void* data, std::size_t size, RawWorkbook& book, XlsxParsing parsing) {
    Package package;
    package.OpenBytes(data, size);
    return ReadPackage(package, book, parsing);
}

}  // namespace workbookfile
