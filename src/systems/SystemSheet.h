#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "printing/Printer.h"
#include "systems/SystemColumns.h"

// A system as it leaves the window: on paper, in a CSV file, on the clipboard.
namespace systems {

struct SystemSheet {
    QString way;      // "Πλήρες", "Μειωμένο 3 αν 4", "Φιλτραρισμένο"
    QString promise;  // what the columns guarantee, as the player reads it; may be empty
    QString filters;  // the filters that are on, as SettingsText gives them; may be empty
    std::vector<int> numbers;
    std::vector<int> fixed;
    std::vector<int> jokers;
    std::vector<Column> columns;
    double price = 0;  // of one column

    long long PlayedColumns() const {
        return static_cast<long long>(columns.size()) * static_cast<long long>(jokers.size());
    }
    double Cost() const { return static_cast<double>(PlayedColumns()) * price; }
};

// "38 × 2 = 76 στήλες · 76,00€"
QString ColumnsAndCost(long long columns, long long jokers, double price);

// The lines that say what the system is, for the page and the file.
QStringList DescriptionLines(const SystemSheet& sheet);

// How many columns stand on one printed row and how many rows on one page, for an orientation.
struct PageShape {
    int perRow;
    int rowsPerPage;
};
PageShape ShapeFor(Printer::Orientation orientation);
// The printed rows: "   1. 3, 7,11,22,41    2. ..." with perRow columns each.
QStringList PrintRows(const std::vector<Column>& columns, int perRow);

// How many pages PrintSystem gives.
int PageCount(const SystemSheet& sheet, Printer::Orientation orientation);
// Prints the system in pages. Each page has the print window's header (the program's name in
// bold, the title, the rule), the page's place among the pages and, on the first, what the
// system is; then its rows of columns and the closing rule. Returns the printer's message,
// empty when the pages went out.
QString PrintSystem(Printer& printer, const SystemSheet& sheet, Printer::Orientation orientation);

// UTF-8 with a byte-order mark, ";" between fields: a few lines that say what the file holds,
// an empty line, then one line per column with its five numbers and its jokers.
QByteArray SystemCsv(const SystemSheet& sheet);
QString SaveSystemCsv(const QString& path, const SystemSheet& sheet);

// One column a line, in the form the column checker reads: "3 7 11 22 41 + 4 16".
QString ClipboardText(const SystemSheet& sheet);

}  // namespace systems
