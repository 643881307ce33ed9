#pragma once

#include <QString>

// n! as a double; 1 for n <= 1.
double Factorial(int n);
// The number of ways to pick 5 of n numbers.
double Comb5(int n);
// The binomial coefficient C(n, k) in exact integers; 0 when k < 0 or k > n. Where a count of
// columns must be exact: Comb5's factorials in doubles can land a hair below the whole number.
long long Choose(int n, int k);
// A number as at least two digits with a leading zero (format "00": 7 -> "07").
QString TwoDigits(int value);
// A number left-aligned in two characters: 5 -> "5 ", 12 -> "12" (the results list).
QString Pad2(int value);
// Display form of a saved-column text of two-digit pairs: each number right-aligned in two
// characters, separated by "," ("0512" -> " 5,12"). An empty text gives an empty result.
QString FormatPairs(const QString& pairs);
// Nearest integer, ties to the even one (the operator's cells hold values like 2.5).
long long RoundHalfEven(double value);
