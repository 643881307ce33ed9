#include "settings/PriceText.h"

#include <cmath>
#include <limits>

#include "common/GreekFormat.h"

float PriceFromText(const QString& text) {
    const auto value = greek::ParseNumber(text);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return kFallbackPrice;
    return static_cast<float>(*value);
}
