#include "reader/ReaderOutput.h"

#include <cmath>
#include <cstdio>

namespace readeroutput {

namespace record = readerformat::record;
namespace cell = readerformat::cell;

namespace {

void AppendEscaped(std::string& out, const std::string& text) {
    for (const char ch : text) {
        switch (ch) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += ch;
        }
    }
}

// Seventeen significant digits give back every double exactly.
void AppendNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
        return;
    }
    if (value == 0) {  // negative zero too: "0", as the program has always written it
        out += '0';
        return;
    }
    char text[40];
    const int size = std::snprintf(text, sizeof text, "%.17g", value);
    out.append(text, static_cast<std::size_t>(size));
}

void AppendDate(std::string& out, const workbookfile::RawCell& cell) {
    char text[16];
    const int size =
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", cell.year, cell.month, cell.day);
    out.append(text, static_cast<std::size_t>(size));
}

void AppendRecord(std::string& out, char kind, int index) {
    out += kind;
    out += '\t';
    out += std::to_string(index);
    out += '\n';
}

}  // namespace

void AppendBegin(std::string& out, int index) {
    AppendRecord(out, record::kFileBegins, index);
}
void AppendEnd(std::string& out, int index) {
    AppendRecord(out, record::kFileRead, index);
}
void AppendFailure(std::string& out, int index, readerformat::Failure failure) {
    out += record::kFileFailed;
    out += '\t' + std::to_string(index) + '\t' + std::to_string(static_cast<int>(failure)) + '\n';
}

void AppendUnconfined(std::string& out, const std::string& reason) {
    out += record::kUnconfined;
    out += '\t';
    AppendEscaped(out, reason);
    out += '\n';
}

void AppendWorkbook(std::string& out, const workbookfile::RawWorkbook& book) {
    using Kind = workbookfile::RawCell::Kind;
    for (const workbookfile::RawSheet& sheet : book.sheets) {
        out += record::kSheet;
        out += '\t';
        AppendEscaped(out, sheet.name);
        out += '\n';
        for (const workbookfile::RawRow& row : sheet.rows) {
            out += record::kRow;
            out += '\t';
            out += std::to_string(row.row);
            for (const workbookfile::RawCell& cell : row.cells) {
                out += '\t';
                switch (cell.kind) {
                    case Kind::Empty:
                        break;
                    case Kind::Number:
                        out += cell::kNumber;
                        AppendNumber(out, cell.number);
                        break;
                    case Kind::Date:
                        out += cell::kDate;
                        AppendDate(out, cell);
                        break;
                    case Kind::Text:
                        out += cell::kText;
                        AppendEscaped(out, cell.text);
                        break;
                }
            }
            out += '\n';
        }
    }
}

}  // namespace readeroutput
