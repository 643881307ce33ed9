#include "checker/CheckExport.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include "checker/ColumnCheck.h"
#include "common/GreekFormat.h"

namespace {

// Draw, date, numbers, joker, hits, then one field per tier.
constexpr int kLeadFields = 5;
constexpr int kFields = kLeadFields + kTierCount;

// A field that holds the separator, a quote or a line break goes in quotes, its quotes doubled.
QString Field(QString text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString Line(QStringList fields) {
    while (fields.size() < kFields) fields << QString();
    for (QString& field : fields) field = Field(field);
    return fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

}  // namespace

QByteArray CheckCsv(const CheckResult& result, const QString& drawsChosen) {
    const PlayedColumn& column = result.column;
    const CheckSummary& sum = result.summary;
    QString text;
    text += Line(
        {column.IsSystem() ? QStringLiteral("Σύστημα") : QStringLiteral("Στήλη"), column.Text()});
    text += Line({QStringLiteral("Στήλες"), QString::number(column.ColumnCount())});
    text += Line({QStringLiteral("Κληρώσεις"), QString::number(sum.draws), drawsChosen});
    QStringList totals{QStringLiteral("Σύνολο"), QString(), QString(), QString(),
                       sum.best ? TierName(*sum.best) : QString()};
    for (const long long count : sum.wins) totals << QString::number(count);
    text += Line(totals);

    QStringList header{QStringLiteral("Κλήρωση"), QStringLiteral("Ημερομηνία"),
                       QStringLiteral("Αριθμοί"), QStringLiteral("Τζόκερ"),
                       QStringLiteral("Επιτυχίες")};
    for (int t = 0; t < kTierCount; ++t) header << TierName(TierAt(t));
    text += Line(header);
    for (const DrawCheck& row : result.rows) {
        QStringList numbers;
        for (const int n : row.numbers) numbers << QString::number(n);
        QStringList fields{QString::number(row.draw.KLIR), greek::Date(row.draw.hmer),
                           numbers.join(QLatin1Char(' ')), QString::number(row.draw.joker),
                           HitsText(row)};
        for (const long long count : row.counts) fields << QString::number(count);
        text += Line(fields);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString SaveCheckCsv(const QString& path, const CheckResult& result, const QString& drawsChosen) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CheckCsv(result, drawsChosen)) < 0 ||
        !file.commit())
        return QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου «%1»: %2.")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}
