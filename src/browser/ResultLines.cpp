#include "browser/ResultLines.h"

#include "common/GreekFormat.h"
#include "common/Numeric.h"
#include "store/Snapshot.h"

namespace results {

namespace {

// At least four digits, zero-filled ("0000").
QString Zero4(int value) {
    const QString digits = QStringLiteral("%1").arg(qAbs(value), 4, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace

QString DrawLine(const Draw& d) {
    const QString bar = QStringLiteral(" | ");
    QString line = Zero4(d.KLIR) + bar + greek::Date(d.hmer);
    for (const auto n : d.no) line += bar + Pad2(n);
    line += QStringLiteral(" || ") + Pad2(d.joker);
    line += bar + greek::Grouped(d.stiles, 8);
    if (d.e5_1 == 0) return line + QStringLiteral(" | ΤΖΑΚ ΠΟΤ");
    line += QStringLiteral(" |    ") + Pad2(d.e5_1) + QStringLiteral("   ");
    if (d.e5_1 > 0) line += QLatin1Char(':') + greek::Grouped(d.k5_1, 4) + greek::kEuro;
    return line;
}

QStringList YearChoices(const QDate& today) {
    QStringList choices{QStringLiteral("Όλα")};
    for (int k = 0; k < 5; ++k) choices << QString::number(today.year() - k);
    return choices;
}

DateRange RangeForChoice(int position, const QString& yearText) {
    bool ok = false;
    const int year = yearText.trimmed().toInt(&ok);
    if (position <= 0 || !ok) return {QDate(2006, 1, 1), QDate(2099, 12, 31)};
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

Listing ListDraws(Snapshot& snapshot, const DateRange& range) {
    Listing listing;
    const DrawColumns columns(snapshot);
    for (snapshot.MoveLast(); !snapshot.IsBOF(); snapshot.MovePrevious()) {
        const Draw d = columns.Read(snapshot);
        if (!d.hmer.isValid() || d.hmer < range.first || d.hmer > range.last) continue;
        listing.lines << DrawLine(d);
        if (d.e5_1 != 0) {
            ++listing.winDraws;
            listing.winTotal += d.e5_1;
        }
    }
    const auto count = listing.lines.size();
    listing.countText = QString::number(count);
    listing.winDrawsText = QString::number(listing.winDraws);
    // Nothing listed (a year without draws, an empty table): no share to compute.
    listing.shareText =
        greek::Fixed2(count > 0 ? listing.winDraws * 100.0 / static_cast<double>(count) : 0.0) +
        QLatin1Char('%');
    listing.winTotalText = QString::number(listing.winTotal);
    return listing;
}

int DrawNumberOfLine(const QString& line) {
    qsizetype digits = 0;
    while (digits < line.size() && digits < 5 && line[digits].isDigit()) ++digits;
    return digits == 0 ? 0 : line.left(digits).toInt();
}

QString PrizeTableText(const Draw& draw, const std::vector<DrawPrize>& tiers) {
    QString text = QStringLiteral("Κλήρωση %1 της %2\n")
                       .arg(QString::number(draw.KLIR), greek::Date(draw.hmer));
    if (tiers.empty())
        return text + QStringLiteral(
                          "\nΟι κατηγορίες κερδών αυτής της κλήρωσης δεν είναι αποθηκευμένες: "
                          "θα έρθουν με τον επόμενο συγχρονισμό.");
    for (const DrawPrize& p : tiers) {
        text += QStringLiteral("\n%1:\t").arg(p.kat);
        if (p.tzakpot)
            text += QStringLiteral("κανένας νικητής, τζακ-ποτ");
        else if (p.epit == 0)
            text += p.kerdos > 0 ? QStringLiteral("κανένας νικητής, %1 η στήλη")
                                       .arg(greek::GroupedCents(p.kerdos) + greek::kEuro)
                                 : QStringLiteral("κανένας νικητής");
        else
            text += QStringLiteral("%1 %2 × %3")
                        .arg(greek::Grouped(p.epit, 1),
                             p.epit == 1 ? QStringLiteral("στήλη") : QStringLiteral("στήλες"),
                             greek::GroupedCents(p.kerdos) + greek::kEuro);
    }
    return text;
}

}  // namespace results
