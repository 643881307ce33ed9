#include "settings/PriceText.h"

#include <QRegularExpression>

#include "common/GreekFormat.h"

namespace {

// The shapes taken, each giving the whole euros and the decimals. Points group thousands only
// before a decimal comma: "1.000" alone could be a thousand euros or one, and is refused.
const QRegularExpression kForms[] = {
    QRegularExpression(QStringLiteral(R"(^([0-9]+)()$)")),             // 2
    QRegularExpression(QStringLiteral(R"(^([0-9]*),([0-9]{1,2})$)")),  // 2,50
    QRegularExpression(
        QStringLiteral(R"(^([0-9]{1,3}(?:\.[0-9]{3})+),([0-9]{1,2})$)")),  // 1.000,00
    QRegularExpression(QStringLiteral(R"(^([0-9]*)\.([0-9]{1,2})$)")),     // 2.50
};

}  // namespace

std::optional<float> PriceFromText(const QString& text) {
    QString typed = text.trimmed();
    if (typed.endsWith(greek::kEuro)) typed = typed.chopped(1).trimmed();
    QRegularExpressionMatch m;
    for (const QRegularExpression& form : kForms)
        if ((m = form.match(typed)).hasMatch()) break;
    if (!m.hasMatch()) return std::nullopt;
    QString euros = m.captured(1).remove(QLatin1Char('.'));
    const QString decimals = m.captured(2);
    // Counted in cents, so the range check is exact; leading zeros do not count as digits, and
    // more than seven digits is out of range whatever they say.
    while (euros.size() > 1 && euros.startsWith(QLatin1Char('0'))) euros.remove(0, 1);
    if (euros.size() > 7) return std::nullopt;
    const long long cents = euros.toLongLong() * 100 +
                            (decimals.isEmpty() ? 0 : decimals.leftJustified(2, u'0').toInt());
    if (cents < kLowestPriceCents || cents > kHighestPriceCents) return std::nullopt;
    return static_cast<float>(static_cast<double>(cents) / 100.0);
}
