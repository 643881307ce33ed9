#pragma once

#include <QString>

// The price the settings window stores for what the player typed: the number in Greek form
// ("1,25"), or with a decimal point ("1.25", "0.30") since a player who types a single point
// into a price means a decimal point, not a thousands group. Text that is not a number a column
// price can hold (empty, letters, too large for single precision) stores 0.5. Zero and negative
// prices are kept as typed.
float PriceFromText(const QString& text);

inline constexpr float kFallbackPrice = 0.5f;
