#pragma once

#include <array>
#include <vector>

#include "store/Draw.h"

class Snapshot;

// Delays and repetition counts of every main number 1..45 and joker 1..20, gathered in one pass
// over the draws ordered by draw number.
struct DrawStats {
    static constexpr int kMain = 45;
    static constexpr int kJoker = 20;

    // Draws newer than the newest draw holding the number; a number never drawn gets the count
    // of draws, as if it had last come up just before the oldest one.
    std::array<int, kMain> mainDelay{};
    std::array<int, kJoker> jokerDelay{};
    // How many draws hold the number.
    std::array<int, kMain> mainCount{};
    std::array<int, kJoker> jokerCount{};

    int draws = 0;
    int firstKlir = 0;  // draw number of the oldest row
    int lastKlir = 0;   // draw number of the newest row
};

// Walks the snapshot of "select * from stoixeia order by KLIR" from its first row to its last;
// numbers outside 1..45 (main) or 1..20 (joker) are skipped. The snapshot's cursor is left after
// the last row.
DrawStats ComputeDrawStats(Snapshot& snapshot);
// The same over draws already in memory, oldest first.
DrawStats ComputeDrawStats(const std::vector<Draw>& draws);
