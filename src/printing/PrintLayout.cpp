#include "printing/PrintLayout.h"

#include "common/Numeric.h"
#include "ticket/MyColumns.h"

namespace printing {

QString ColumnText(const MyColumns& columns, int slot) {
    const MyColumns::Slot& s = columns.At(slot);
    return FormatPairs(s.main) + QStringLiteral(" | ") + FormatPairs(s.joker);
}

void PrintPageTop(Printer& p, const QString& title) {
    p.SetFontName(QStringLiteral("Arial"));
    p.SetFontSize(14);
    p.SetFontBold(true);
    p.SetCurrentX(0);
    p.SetCurrentY(0);
    p.PrintLine();
    p.PrintLine();
    // The header always stands at the same place, whatever the lines above moved.
    p.SetCurrentX(kLeft);
    p.SetCurrentY(100);
    p.PrintLine(kHeader);
    p.PrintLine();
    p.SetFontSize(14);
    p.SetFontBold(false);
    p.SetCurrentX(kLeft);
    p.PrintLine(title);
    p.PrintLine();
    p.SetCurrentX(kLeft);
    p.PrintLine(kRule);
    p.PrintLine();
    p.SetFontSize(12);
    p.SetFontName(QStringLiteral("Courier new"));
}

void PrintPageRule(Printer& p) {
    p.SetFontName(QStringLiteral("Arial"));
    p.SetFontSize(14);
    p.SetCurrentX(kLeft);
    p.PrintLine(kRule);
}

QString PrintColumns(Printer& p, const QStringList& columns, Printer::Orientation orientation) {
    p.SetOrientation(orientation);
    PrintPageTop(p, kTitle);
    for (const QString& column : columns) {
        p.SetCurrentX(kLeft);
        p.PrintLine(column);
        p.PrintLine();
    }
    PrintPageRule(p);
    return p.EndDoc();
}

}  // namespace printing
