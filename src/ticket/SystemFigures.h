#pragma once

#include <QString>
#include <array>

// The operator's standard (reduced) systems for a number of main numbers n. Columns are per
// joker number. Sizes without one give nullptr.
struct StandardSystem {
    int n;
    const char* firstCode;
    int firstColumns;
    const char* secondCode;  // nullptr when the size has one code only
    int secondColumns;       // 0 when there is no second code
    bool HasSecondCode() const { return secondCode != nullptr; }
};
const StandardSystem* FindStandardSystem(int n);

// The six figures of the info panel, in the order of its labels: columns and cost of the full
// system, then of the first and of the second standard system.
using SystemFigureTexts = std::array<QString, 6>;

// Columns and cost of a system of n main and j joker numbers at the given price of one column.
// Columns are plain integers (never in exponent form: 45 of 45 with 20 jokers is 24435180),
// costs "0.00" in Greek form. A size without a standard system leaves its figures at "0".
SystemFigureTexts ComputeSystemFigures(int n, int j, float price);
