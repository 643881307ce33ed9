#pragma once

#include <QString>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "store/DrawPrize.h"

// The operator's prize tiers, best first; any other outcome wins nothing. "2" (two main
// numbers without the joker) is paid only since the game changed with draw 2686.
enum class Tier { k5Plus1, k5, k4Plus1, k4, k3Plus1, k3, k2Plus1, k1Plus1, k2 };
inline constexpr int kTierCount = 9;
inline constexpr int kFirstDrawPayingTwo = 2686;

// How many of a system's columns fall in each tier, indexed by Tier.
using TierCounts = std::array<long long, kTierCount>;

// The tier of one column with that many main numbers drawn and the joker drawn or not, in a
// draw that pays tier "2" or not.
std::optional<Tier> TierFor(int mainHits, bool jokerHit, bool paysTwo = true);
// "5+1", "5", "4+1", ... "1+1", "2": the names the operator's workbooks and kerdi use.
QString TierName(Tier tier);
std::optional<Tier> TierNamed(const QString& name);
inline Tier TierAt(int index) {
    return static_cast<Tier>(index);
}

// The stored prize tiers, looked up by draw.
class PrizeBook {
public:
    PrizeBook() = default;
    explicit PrizeBook(const std::vector<DrawPrize>& prizes);
    // The stored tiers of a draw, nullptr when they are not known.
    const std::vector<DrawPrize>* Of(int klir) const;
    // Whether the draw pays tier "2": its stored tiers include it, or it has none stored and
    // was held under the new game.
    bool PaysTwo(int klir) const;

private:
    std::unordered_map<int, std::vector<DrawPrize>> m_byDraw;
};
