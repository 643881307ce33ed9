#pragma once

#include <QDate>
#include <optional>
#include <vector>

#include "store/Draw.h"
#include "sync/Workbook.h"

// Turning a result workbook's cells into draws. The operator's cells come in many shapes:
// numbers, date cells, serial numbers, and texts in Greek form ("4.405.871", "3.000.000,00",
// "29/9/2020").
namespace drawimport {

// A whole number from a number cell or a Greek number text, to the nearest integer with ties
// to the even one. Nothing for an empty cell, a text that is not a number, or a date.
std::optional<long long> CellInteger(const Cell& cell);
// An amount (column 11): as CellInteger but without rounding.
std::optional<double> CellAmount(const Cell& cell);
// A date from a date cell, a serial day number, or a text "d/m/yyyy" (also "d.m.yyyy",
// "d-m-yyyy", "yyyy-mm-dd"; a time after the date is ignored).
std::optional<QDate> CellDate(const Cell& cell);
// A date text read by the general route (regular expressions) alone; CellDate reads the plain
// shapes by hand and always agrees with it.
std::optional<QDate> TextDateGeneral(const QString& text);

// One workbook row as a draw, or nothing when columns 1..9 do not make one: a value that is
// not a number, a main number outside 1..45 or repeated, a joker outside 1..20, a draw number
// or a count out of range. Columns 10 and 11 give 0 when they hold no usable value.
std::optional<Draw> DrawFromRow(const CellRow& row);

struct YearDraws {
    std::vector<Draw> draws;  // in sheet order, first sheet first
    int skipped = 0;          // draw rows that could not be converted
};

// Every draw of a workbook. The first sheet is always read; a further sheet only when it is
// laid out as a draw sheet (its row 4 is a draw), because the operator sometimes splits a year
// over two sheets. Each sheet is read from row 4 to the first row whose column 1 is empty; a row
// whose column 1 holds only blanks is passed over.
YearDraws DrawsFromWorkbook(const Workbook& book);

// The draw table after a run. Every draw read from the workbooks, each draw number once (the
// first readable row wins), and every stored draw dated firstYear or later whose number the
// workbooks do not hold: a row that has become unreadable, or a draw the operator left out of
// a workbook, never makes a stored draw disappear. Stored draws of earlier years go. Ordered by
// draw number.
std::vector<Draw> MergeDraws(const std::vector<Draw>& read, const std::vector<Draw>& stored,
                             int firstYear);

// The draw numbers missing between the oldest and the newest draw dated firstYear or later.
// The operator numbers its draws without gaps, so each one is a draw the table lacks.
std::vector<int> MissingDrawNumbers(const std::vector<Draw>& draws, int firstYear);

}  // namespace drawimport
