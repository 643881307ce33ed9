#pragma once

#include <QStringList>

#include "printing/Printer.h"

class MyColumns;

namespace printing {

inline const QString kHeader = QStringLiteral("Numvio by Brightfold Software");
inline const QString kTitle =
    QStringLiteral("Επιλεγμένοι Αριθμοί για το παιχνίδι του ΟΠΑΠ, Τζόκερ");
inline const QString kRule = QString(66, QLatin1Char('_'));
// The slot letters: a Latin A first, then Greek capitals.
inline const QStringList kSlotLetters = {QStringLiteral("A"), QStringLiteral("Β"),
                                         QStringLiteral("Γ"), QStringLiteral("Δ"),
                                         QStringLiteral("Ε"), QStringLiteral("Ζ")};

// Where every printed line starts, in twips from the left of the printable area.
inline constexpr int kLeft = 50;

// The top of a printed page: the program's name in bold at its fixed place, the title, the rule,
// each followed by an empty line; the lines under it are in Courier 12.
void PrintPageTop(Printer& printer, const QString& title);
// The rule that closes a page.
void PrintPageRule(Printer& printer);

// A saved column as its row shows and the page prints it: "10,12,25,33,41 | 20".
QString ColumnText(const MyColumns& columns, int slot);

// Prints the page: header, title, rule, each given column followed by an empty line, closing
// rule; then ends the document. Returns the printer's message, empty when the page went out.
QString PrintColumns(Printer& printer, const QStringList& columns,
                     Printer::Orientation orientation);

}  // namespace printing
