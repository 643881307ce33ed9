#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <vector>

#include "reader/ReaderFormat.h"

// The cells of a result workbook as a spreadsheet gives them, before any conversion.
struct Cell {
    enum class Kind : char { Empty, Number, Date, Text };
    Kind kind = Kind::Empty;
    double number = 0.0;  // Kind::Number
    QDate date;           // Kind::Date
    QString text;         // Kind::Text

    static Cell Num(double v) { return Cell{Kind::Number, v, {}, {}}; }
    static Cell At(QDate d) { return Cell{Kind::Date, 0.0, d, {}}; }
    static Cell Txt(QString t) { return Cell{Kind::Text, 0.0, {}, std::move(t)}; }
    bool operator==(const Cell&) const = default;
};

// Only the first eleven columns carry draw facts; nothing to the right is read.
inline constexpr int kDrawColumns = readerformat::kColumns;
using CellRow = std::array<Cell, kDrawColumns>;

struct SheetRow {
    int row = 0;  // 1-based, as the spreadsheet numbers it
    CellRow cells;
    bool operator==(const SheetRow&) const = default;
};

struct Sheet {
    QString name;
    std::vector<SheetRow> rows;  // rows that hold something in columns 1..11, ascending
    bool operator==(const Sheet&) const = default;
};

struct Workbook {
    std::vector<Sheet> sheets;  // in workbook order
    bool operator==(const Workbook&) const = default;
};

using WorkbookFormat = readerformat::Format;

// The format by the file's first bytes (readerformat::kSniffBytes of them), never by its name.
inline WorkbookFormat SniffWorkbook(const QByteArray& head) {
    return readerformat::Sniff(head.constData(), static_cast<std::size_t>(head.size()));
}
