#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The columns of a system as five ascending numbers each. A system of the largest size the
// window builds (30 numbers, 142.506 columns) fits in well under a megabyte this way.
namespace systems {

using Column = std::array<std::uint8_t, 5>;

// The numbers of a column as bits, bit k for number k.
std::uint64_t MaskOf(const Column& column);
std::uint64_t MaskOf(const std::vector<int>& numbers);

// Every column of five of the numbers that holds all the fixed ones, in ascending order of the
// columns read as texts. Numbers ascending, fixed numbers among them.
std::vector<Column> FullSystem(const std::vector<int>& numbers, const std::vector<int>& fixed);
// How many columns that is, without listing them.
long long FullSystemSize(int numberCount, int fixedCount);

// Columns built over the numbers other than the fixed ones (the reduced-system engine works on
// those with a column of 5 − fixed numbers), made whole by putting the fixed numbers back.
std::vector<Column> WithFixed(const std::vector<std::vector<int>>& partial,
                              const std::vector<int>& fixed);

// " 3, 7,11,22,41": each number right-aligned in two characters, as the saved columns print.
QString ColumnPairsText(const Column& column);
// "3 7 11 22 41": numbers separated by single blanks.
QString ColumnPlainText(const Column& column);
// A list of numbers with single blanks: "4 16".
QString NumbersText(const std::vector<int>& numbers, QChar separator = QLatin1Char(' '));

}  // namespace systems
