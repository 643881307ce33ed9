#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "wheel/WheelProblem.h"

// What a system wins over the draws that have a given number of the five drawn numbers among
// the played ones.
struct WheelWinRow {
    int drawnAmong = 0;      // how many of the five drawn numbers are among the played numbers
    std::int64_t draws = 0;  // how many of the C(45,5) draws that is
    // Share of those draws whose best column has at least j hits (index j = 0..5).
    std::array<double, 6> bestAtLeast{};
    // Mean number of columns with exactly j hits per draw (index j = 0..5).
    std::array<double, 6> meanColumnsWith{};
};

struct WheelWins {
    std::array<WheelWinRow, 6> byDrawn;  // drawnAmong = 0..5
    WheelWinRow all;                     // every draw; drawnAmong = −1
};

// Exact, over every draw of 5 of 45. The columns are k of the problem's v numbers; `fixed`
// more numbers (5 − k when the caller puts them in every column, otherwise 0) are in every
// column and count as hits when drawn. Which columns hit depends only on which of the played
// numbers were drawn, so the draws are grouped by that and weighted by the ways to draw the rest.
// Per group the numbers of columns with each count of hits come from how many columns hold each
// subset of the drawn numbers (Σ_B C(|B∩D|, j) = Σ_{T⊆D,|T|=j} #{B ⊇ T}), never by comparing
// every column with every draw: a full system on 30 numbers takes milliseconds.
WheelWins ComputeWheelWins(const WheelProblem& problem, const std::vector<WheelColumn>& columns,
                           int fixed = 0);
