#pragma once

#include <cstdint>

#include "checker/PlayedColumn.h"
#include "checker/PrizeTier.h"
#include "common/Numeric.h"

struct Draw;

// The numbers of a column or draw as bits (bit k for number k), so that the numbers two of them
// share are one AND and one count away.
std::uint64_t NumberMask(const std::vector<int>& numbers);
std::uint64_t DrawMask(const Draw& draw);

// How many columns of the system fall in each tier for a draw, counted without listing them:
// with n main numbers of which h were drawn, and j joker numbers of which g (0 or 1) is the
// drawn joker, C(h,m)·C(n−h,5−m) ways pick exactly m drawn main numbers; each goes with the g
// joker numbers that hit and the j − g that miss. Columns with two main numbers and no joker
// count only in a draw that pays tier "2".
TierCounts CountTiers(int mainCount, int mainHits, int jokerCount, bool jokerHit,
                      bool paysTwo = true);
TierCounts CountTiers(const PlayedColumn& column, const Draw& draw, bool paysTwo = true);
// The same for a system of chosen columns (their numbers as bits): each column's hits counted,
// then sorted into tiers with its joker numbers as above.
TierCounts CountChosenTiers(const std::vector<std::uint64_t>& columns, std::uint64_t drawMask,
                            int jokerCount, bool jokerHit, bool paysTwo = true);
