#pragma once

#include <cstdint>
#include <vector>

#include "wheel/WheelProblem.h"

struct WheelCheck {
    bool valid = false;
    // Columns that are not k of the v numbers.
    std::int64_t malformedColumns = 0;
    // m-sets that no column meets in t numbers, and the first of them (as bits) when any.
    std::int64_t uncoveredSets = 0;
    std::uint32_t firstUncovered = 0;
};

// Checks the promise over every m-set of the v numbers. It keeps nothing from the search: an
// m-set meets a column in t numbers exactly when one of its t-subsets lies in that column, so
// the t-subsets of all columns are listed, sorted, and each m-set looks its t-subsets up.
WheelCheck VerifyWheel(const WheelProblem& problem, const std::vector<WheelColumn>& columns);
