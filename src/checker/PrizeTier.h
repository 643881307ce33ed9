#pragma once

#include <QString>
#include <array>
#include <optional>

// The operator's prize tiers, best first; any other outcome wins nothing.
enum class Tier { k5Plus1, k5, k4Plus1, k4, k3Plus1, k3, k2Plus1, k1Plus1 };
inline constexpr int kTierCount = 8;

// How many of a system's columns fall in each tier, indexed by Tier.
using TierCounts = std::array<long long, kTierCount>;

// The tier of one column with that many main numbers drawn and the joker drawn or not.
std::optional<Tier> TierFor(int mainHits, bool jokerHit);
// "5+1", "5", "4+1", ... "1+1".
QString TierName(Tier tier);
inline Tier TierAt(int index) {
    return static_cast<Tier>(index);
}
