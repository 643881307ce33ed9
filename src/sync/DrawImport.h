#pragma once

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

#include "store/Draw.h"
#include "store/DrawPrize.h"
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

// Where a sheet keeps its prize tiers: row 2 names each tier over two columns, row 3 heads the
// first "ΕΠ/ΧΙΕΣ" (winning columns) and the second "ΚΕΡΔΗ" (euro per winning column).
struct TierColumns {
    QString kat;      // "5+1", "5", ... as PrizeTierNames() gives it
    int winners = 0;  // 0-based columns
    int prize = 0;
};
// The tiers the game has had, best first: the old game's eight, then "2" (two main numbers,
// no joker) of the game that began with draw 2686.
const QStringList& PrizeTierNames();
// The tier columns of a sheet, in its order; nothing when its headings do not name at least
// the eight tiers of the old game, each once, each over a winners and a prize column.
std::vector<TierColumns> TierLayout(const Sheet& sheet);
// The tiers of one draw row of that sheet, or nothing when any of its cells cannot be read:
// "-" is no winners (or no prize), "ΤΖΑΚ-ΠΟΤ" in a prize cell a tier nobody won whose money
// rolled over.
std::optional<std::vector<DrawPrize>> PrizesFromRow(const CellRow& row, std::int16_t klir,
                                                    const std::vector<TierColumns>& layout);

struct YearDraws {
    std::vector<Draw> draws;  // in sheet order, first sheet first
    // The tiers of each draw (the same index as draws); empty when they could not be read.
    std::vector<std::vector<DrawPrize>> prizes;
    int skipped = 0;  // draw rows that could not be converted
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

// The tiers of the merged draws, in their order: a draw taken from a workbook row brings the
// tiers of that row (readPrizes has the index of read); one whose row had no readable tiers,
// or one kept from the table, keeps the tiers stored for its number.
std::vector<DrawPrize> MergePrizes(const std::vector<Draw>& merged, const std::vector<Draw>& read,
                                   const std::vector<std::vector<DrawPrize>>& readPrizes,
                                   const std::vector<DrawPrize>& stored);

// The draw numbers missing between the oldest and the newest draw dated firstYear or later.
// The operator numbers its draws without gaps, so each one is a draw the table lacks.
std::vector<int> MissingDrawNumbers(const std::vector<Draw>& draws, int firstYear);

}  // namespace drawimport
