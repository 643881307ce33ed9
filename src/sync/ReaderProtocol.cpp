#include "sync/ReaderProtocol.h"

#include <QList>

namespace readerprotocol {
namespace {

QString Unescape(QByteArrayView field) {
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

bool DecodeCell(QByteArrayView field, Cell& cell) {
    if (field.isEmpty()) {
        cell = Cell{};
        return true;
    }
    const QByteArrayView body = field.sliced(1);
    switch (field[0]) {
        case 'n': {
            bool ok = false;
            const double v = body.toByteArray().toDouble(&ok);
            cell = Cell::Num(v);
            return ok;
        }
        case 'd': {
            const QDate d = QDate::fromString(QString::fromLatin1(body), Qt::ISODate);
            cell = Cell::At(d);
            return d.isValid();
        }
        case 't':
            cell = Cell::Txt(Unescape(body));
            return true;
        default:
            return false;
    }
}

QList<QByteArrayView> Split(QByteArrayView text, char separator) {
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

Decoded Decode(const QByteArray& output) {
    Decoded result;
    Workbook current;
    bool inFile = false;
    const QList<QByteArrayView> lines = Split(output, '\n');
    for (const QByteArrayView line : lines) {
        if (line.isEmpty()) continue;
        const QList<QByteArrayView> f = Split(line, '\t');
        auto bad = [&] {
            result.malformed = true;
            return result;
        };
        bool ok = false;
        switch (line[0]) {
            case 'F': {
                if (inFile || f.size() != 2) return bad();
                const int index = f[1].toInt(&ok);
                if (!ok || index != static_cast<int>(result.books.size())) return bad();
                result.lastBegun = index;
                current = Workbook{};
                inFile = true;
                break;
            }
            case 'S':
                if (!inFile || f.size() != 2) return bad();
                current.sheets.push_back(Sheet{Unescape(f[1]), {}});
                break;
            case 'R': {
                if (!inFile || current.sheets.empty() || f.size() != 2 + kDrawColumns) return bad();
                SheetRow row;
                row.row = f[1].toInt(&ok);
                Sheet& sheet = current.sheets.back();
                if (!ok || row.row < 1 || (!sheet.rows.empty() && sheet.rows.back().row >= row.row))
                    return bad();
                for (int c = 0; c < kDrawColumns; ++c)
                    if (!DecodeCell(f[2 + c], row.cells[static_cast<size_t>(c)])) return bad();
                sheet.rows.push_back(std::move(row));
                break;
            }
            case 'K':
                if (!inFile || f.size() != 2 || f[1].toInt(&ok) != result.lastBegun || !ok)
                    return bad();
                result.books.push_back(std::move(current));
                current = Workbook{};
                inFile = false;
                break;
            case 'X':
                // Only the file being read can be the one that failed; any other index would
                // make the program name no file, or the wrong one.
                if (!inFile || f.size() != 3 || f[1].toInt(&ok) != result.lastBegun || !ok)
                    return bad();
                result.failedIndex = result.lastBegun;
                result.failureCode = f[2].toInt();
                return result;
            default:
                return bad();
        }
    }
    return result;
}

}  // namespace readerprotocol
