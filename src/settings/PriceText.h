#pragma once

#include <QString>

// The price the settings window stores for what the player typed: the number in Greek form
// ("1,25"), or 0.5 when the text is not a number a column price can hold (empty, letters, too
// large for single precision). Zero and negative prices are kept as typed.
float PriceFromText(const QString& text);

inline constexpr float kFallbackPrice = 0.5f;
