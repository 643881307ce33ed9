#include "checker/CheckExport.h"

#include <QDir>
#include <QSaveFile>
#include <QStringList>

#include "checker/ColumnCheck.h"
#include "common/GreekFormat.h"

QByteArray CheckCsv(const CheckResult& result) {
    QStringList header{QStringLiteral("Κλήρωση"), QStringLiteral("Ημερομηνία"),
                       QStringLiteral("Αριθμοί"), QStringLiteral("Τζόκερ"),
                       QStringLiteral("Επιτυχίες")};
    for (int t = 0; t < kTierCount; ++t) header << TierName(TierAt(t));
    const QString separator(QLatin1Char(';'));
    QString text = header.join(separator) + QStringLiteral("\r\n");
    for (const DrawCheck& row : result.rows) {
        QStringList numbers;
        for (const int n : row.numbers) numbers << QString::number(n);
        QStringList fields{QString::number(row.draw.KLIR), greek::Date(row.draw.hmer),
                           numbers.join(QLatin1Char(' ')), QString::number(row.draw.joker),
                           HitsText(row)};
        for (const long long count : row.counts) fields << QString::number(count);
        text += fields.join(separator) + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString SaveCheckCsv(const QString& path, const CheckResult& result) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CheckCsv(result)) < 0 || !file.commit())
        return QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του αρχείου «%1»: %2.")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}
