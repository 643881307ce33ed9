#include "settings/PriceText.h"

#include <cmath>
#include <limits>

#include "common/GreekFormat.h"

float PriceFromText(const QString& text) {
    QString typed = text.trimmed();
    // One point and no comma is a decimal point; with a comma present the points stay groups
    // ("1.250,50"), and several points are groups too ("1.250.000").
    if (!typed.contains(QLatin1Char(',')) && typed.count(QLatin1Char('.')) == 1)
        typed.replace(QLatin1Char('.'), QLatin1Char(','));
    const auto value = greek::ParseNumber(typed);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return kFallbackPrice;
    return static_cast<float>(*value);
}
