#include "sync/ReaderProtocol.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace readerprotocol {

namespace record = readerformat::record;
namespace cell = readerformat::cell;

namespace {

qsizetype IndexOf(QByteArrayView text, char ch, qsizetype from = 0) {
    if (from >= text.size()) return -1;
    const void* at = std::memchr(text.data() + from, ch, static_cast<size_t>(text.size() - from));
    return at ? static_cast<const char*>(at) - text.data() : -1;
}

QString Unescape(QByteArrayView field) {
    // Most texts hold nothing escaped: one conversion straight from the output's bytes.
    if (IndexOf(field, '\\') < 0) return QString::fromUtf8(field);
    QByteArray raw;
    raw.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        char ch = field[i];
        if (ch == '\\' && i + 1 < field.size()) {
            const char next = field[++i];
            ch = next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        }
        raw += ch;
    }
    return QString::fromUtf8(raw);
}

}  // namespace

// Short texts come back again and again in a workbook ("-", the numbers 1..45, the jackpot
// word): each is converted once and its QString shared by the cells that hold it. A slot holds
// the last text whose bytes hash to it.
class TextCache {
public:
    QString Text(QByteArrayView field) {
        if (field.size() > kLongest) return Unescape(field);
        std::uint32_t hash = 2166136261u;
        for (const char ch : field) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
        Slot& slot = m_slots[hash % kSlots];
        if (slot.size != field.size() ||
            std::memcmp(slot.bytes.data(), field.data(), static_cast<size_t>(field.size())) != 0) {
            slot.text = Unescape(field);
            std::memcpy(slot.bytes.data(), field.data(), static_cast<size_t>(field.size()));
            slot.size = field.size();
        }
        return slot.text;
    }

private:
    static constexpr qsizetype kLongest = 16;
    static constexpr std::uint32_t kSlots = 256;
    struct Slot {
        std::array<char, kLongest> bytes{};
        qsizetype size = -1;
        QString text;
    };
    std::array<Slot, kSlots> m_slots;
};

namespace {

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// A whole number of up to fifteen ASCII digits with an optional minus, as the reader writes
// most number cells: exact in a double, so the same value a full conversion gives.
bool QuickWholeNumber(QByteArrayView text, double& value) {
    const bool negative = !text.isEmpty() && text.front() == '-';
    const QByteArrayView digits = negative ? text.sliced(1) : text;
    if (digits.isEmpty() || digits.size() > 15) return false;
    long long whole = 0;
    for (const char ch : digits) {
        if (!IsDigit(ch)) return false;
        whole = whole * 10 + (ch - '0');
    }
    value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
    return true;
}

// "yyyy-MM-dd" with ASCII digits and a year from 1 on, the only shape the reader writes; the
// general ISO reading decides anything else.
bool QuickDate(QByteArrayView text, QDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigit(text[i])) return false;
    auto number = [&](qsizetype from, qsizetype size) {
        int v = 0;
        for (qsizetype i = from; i < from + size; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = number(0, 4);
    if (year == 0) return false;
    date = QDate(year, number(5, 2), number(8, 2));
    return true;
}

bool DecodeCell(QByteArrayView field, Cell& cell, TextCache& texts) {
    if (field.isEmpty()) {
        cell = Cell{};
        return true;
    }
    const QByteArrayView body = field.sliced(1);
    switch (field[0]) {
        case cell::kNumber: {
            cell.kind = Cell::Kind::Number;
            if (QuickWholeNumber(body, cell.number)) return true;
            bool ok = false;
            cell.number = body.toDouble(&ok);
            return ok;
        }
        case cell::kDate: {
            cell.kind = Cell::Kind::Date;
            if (!QuickDate(body, cell.date))
                cell.date = QDate::fromString(QString::fromLatin1(body), Qt::ISODate);
            return cell.date.isValid();
        }
        case cell::kText:
            cell.kind = Cell::Kind::Text;
            cell.text = texts.Text(body);
            return true;
        default:
            return false;
    }
}

// The fields of a line, split at tabs, at most `most` of them (more counts as most + 1).
qsizetype SplitFields(QByteArrayView line, QByteArrayView* fields, qsizetype most) {
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = IndexOf(line, '\t', start);
        if (end < 0) end = line.size();
        if (count == most) return most + 1;
        fields[count++] = line.sliced(start, end - start);
        if (end == line.size()) return count;
        start = end + 1;
    }
}

// How many row records follow from `from` on, so that a sheet's rows are allocated once.
qsizetype RowRecordsFrom(QByteArrayView text, qsizetype from) {
    qsizetype rows = 0;
    while (from < text.size() && text[from] == record::kRow) {
        ++rows;
        const qsizetype end = IndexOf(text, '\n', from);
        if (end < 0) break;
        from = end + 1;
    }
    return rows;
}

}  // namespace

void Decoder::Feed(QByteArrayView more) {
    if (m_stopped) return;
    // A line cut at the end of the last piece is completed from this one first.
    if (!m_partial.isEmpty()) {
        const qsizetype end = IndexOf(more, '\n');
        if (end < 0) {
            m_partial += more;
            return;
        }
        m_partial += more.first(end);
        const QByteArray line = std::move(m_partial);
        m_partial.clear();
        more = more.sliced(end + 1);
        if (!Line(line, more)) return;
    }
    qsizetype lineStart = 0;
    for (;;) {
        const qsizetype lineEnd = IndexOf(more, '\n', lineStart);
        if (lineEnd < 0) break;
        const QByteArrayView line = more.sliced(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!Line(line, more.sliced(lineStart))) return;
    }
    m_partial = more.sliced(lineStart).toByteArray();
}

Decoded Decoder::Finish() {
    if (!m_stopped && !m_partial.isEmpty()) Line(m_partial, {});
    m_partial.clear();
    m_stopped = true;
    return std::move(m_result);
}

bool Decoder::Line(QByteArrayView line, QByteArrayView rest) {
    if (line.isEmpty()) return true;
    constexpr qsizetype kMostFields = 2 + kDrawColumns;
    std::array<QByteArrayView, kMostFields> f;
    const qsizetype fields = SplitFields(line, f.data(), kMostFields);
    auto bad = [&] {
        m_result.malformed = true;
        m_stopped = true;
        return false;
    };
    bool ok = false;
    switch (line[0]) {
        case record::kFileBegins: {
            if (m_inFile || fields != 2) return bad();
            const int index = f[1].toInt(&ok);
            if (!ok || index != m_result.lastBegun + 1) return bad();
            m_result.lastBegun = index;
            m_current = Workbook{};
            m_inFile = true;
            return true;
        }
        case record::kSheet:
            if (!m_inFile || fields != 2) return bad();
            m_current.sheets.push_back(Sheet{Unescape(f[1]), {}});
            // As many rows as have come already; more grow the list as usual.
            m_current.sheets.back().rows.reserve(static_cast<size_t>(RowRecordsFrom(rest, 0)));
            return true;
        case record::kRow: {
            if (!m_inFile || m_current.sheets.empty() || fields != kMostFields) return bad();
            Sheet& sheet = m_current.sheets.back();
            const int number = f[1].toInt(&ok);
            if (!ok || number < 1 || (!sheet.rows.empty() && sheet.rows.back().row >= number))
                return bad();
            SheetRow& row = sheet.rows.emplace_back();
            row.row = number;
            for (size_t c = 0; c < kDrawColumns; ++c)
                if (!DecodeCell(f[2 + c], row.cells[c], *m_texts)) return bad();
            return true;
        }
        case record::kFileRead:
            if (!m_inFile || fields != 2 || f[1].toInt(&ok) != m_result.lastBegun || !ok)
                return bad();
            ++m_result.read;
            m_inFile = false;
            // After a file that failed the read fails whatever follows: nothing more is handed
            // over.
            if (m_result.failures.empty()) {
                if (m_bookRead)
                    m_bookRead(m_result.lastBegun, m_current);
                else
                    m_result.books.push_back(std::move(m_current));
            }
            m_current = Workbook{};
            return true;
        case record::kFileFailed:
            // Only the file being read can be the one that failed; any other index would make
            // the program name no file, or the wrong one.
            if (!m_inFile || fields != 3 || f[1].toInt(&ok) != m_result.lastBegun || !ok)
                return bad();
            m_result.failures.emplace_back(m_result.lastBegun, f[2].toInt());
            if (m_result.failedIndex < 0) {
                m_result.failedIndex = m_result.lastBegun;
                m_result.failureCode = f[2].toInt();
            }
            m_inFile = false;
            m_current = Workbook{};
            return true;
        case record::kUnconfined:
            // Only before any file: a reader outside its sandbox has read nothing.
            if (m_result.lastBegun >= 0 || fields != 2) return bad();
            m_result.unconfined = true;
            m_result.unconfinedReason = Unescape(f[1]);
            m_stopped = true;
            return false;
        default:
            return bad();
    }
}

Decoder::Decoder(BookRead bookRead)
    : m_bookRead(std::move(bookRead)), m_texts(std::make_unique<TextCache>()) {}

Decoder::~Decoder() = default;

Decoded Decode(const QByteArray& output) {
    Decoder decoder;
    decoder.Feed(output);
    return decoder.Finish();
}

}  // namespace readerprotocol
