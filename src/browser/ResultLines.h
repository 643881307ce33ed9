#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "store/Draw.h"
#include "store/DrawPrize.h"

class Snapshot;

namespace results {

// One line of the results list:
// "0123 | 12/03/2018 | 5  | 12 | ... || 7  | 01.234.567 |    3    :0.750€" or "... | ΤΖΑΚ ΠΟΤ".
QString DrawLine(const Draw& draw);

// The entries of the year chooser: "Όλα", then the current year and the four before it.
QStringList YearChoices(const QDate& today);

struct DateRange {
    QDate first;
    QDate last;  // inclusive
};
// Entry 0 (or none) covers every draw the program can hold; any other entry one calendar year.
DateRange RangeForChoice(int position, const QString& yearText);

struct Listing {
    QStringList lines;  // newest draw first
    int winDraws = 0;   // listed draws with 5+1 winners
    qint64 winTotal = 0;
    QString countText;  // lines in the list
    QString winDrawsText;
    QString shareText;  // winDraws as a share of the lines, "25,00%"; "0,00%" for an empty list
    QString winTotalText;
};

// ListDraws: the draws of "select * from stoixeia order by KLIR" dated within the range, read
// from the newest row back. An empty table gives an empty listing.
Listing ListDraws(Snapshot& snapshot, const DateRange& range);

// The draw number a line of the list begins with; 0 for anything else.
int DrawNumberOfLine(const QString& line);

// A draw's prize table as the "Κέρδη κλήρωσης" message shows it: one line per stored tier,
// best first, with its winners and the prize of each ("τζακ-ποτ" when nobody won and the money
// rolled over); a note when the draw's tiers are not stored.
QString PrizeTableText(const Draw& draw, const std::vector<DrawPrize>& tiers);

}  // namespace results
