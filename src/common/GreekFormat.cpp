#include "common/GreekFormat.h"

#include <cmath>

namespace greek {

const QLocale& Locale() {
    static const QLocale locale = [] {
        QLocale l(QLocale::Greek, QLocale::Greece);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

QString Fixed2(double value) {
    // Rounding first keeps -0.001 from printing as "-0,00".
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;
    return Locale().toString(rounded, 'f', 2);
}

QString Grouped(double value, int minDigits) {
    const long long whole = std::llround(value);
    const bool negative = whole < 0;
    QString digits = QString::number(negative ? -whole : whole);
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), QLatin1Char('0')));
    for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3) digits.insert(pos, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString Date(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString Price(double value) {
    return Fixed2(value) + kEuro;
}

std::optional<double> ParseNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Groups are "." every three digits; the decimal part follows the one ",".
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? t : t.left(comma);
    const QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
    if (fraction.contains(QLatin1Char(',')) || fraction.contains(QLatin1Char('.')))
        return std::nullopt;
    if (whole.contains(QLatin1Char('.'))) {
        const QStringList groups = whole.split(QLatin1Char('.'));
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3) return std::nullopt;
        whole = groups.join(QString());
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(
        fraction.isEmpty() && comma < 0 ? whole : whole + QLatin1Char('.') + fraction, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace greek
