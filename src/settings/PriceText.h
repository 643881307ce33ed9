#pragma once

#include <QString>
#include <optional>

// The lowest and highest price of one column the settings window stores, in cents.
inline constexpr int kLowestPriceCents = 1;         // 0,01 €
inline constexpr int kHighestPriceCents = 100'000;  // 1.000,00 €

// What the settings window says when the typed text is refused: the form and the range.
inline const QString kPriceRule = QStringLiteral(
    "Η τιμή της στήλης γράφεται σε ευρώ με δύο το πολύ δεκαδικά, π.χ. 2,50 ή "
    "2.50, και είναι από 0,01 έως 1.000,00.");

// The price of one column the player typed, or nothing when the text is not one. Taken: an
// amount with a decimal comma and optional thousands points ("2,50", "1.000,00"), or with a
// decimal point ("2.50"), at most two decimals, optionally followed by the euro sign, within
// 0,01 … 1.000,00. Refused: everything else, among it a sign, letters, three decimals, and
// thousands points without a decimal comma ("1.000"), which could be either form.
std::optional<float> PriceFromText(const QString& text);
