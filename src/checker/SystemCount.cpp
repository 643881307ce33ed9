#include "checker/SystemCount.h"

#include <algorithm>
#include <array>
#include <bit>

#include "store/Draw.h"

std::uint64_t NumberMask(const std::vector<int>& numbers) {
    std::uint64_t mask = 0;
    for (const int n : numbers)
        if (n >= 0 && n < 64) mask |= std::uint64_t{1} << n;
    return mask;
}

std::uint64_t DrawMask(const Draw& draw) {
    std::uint64_t mask = 0;
    for (const auto n : draw.no)
        if (n >= 0 && n < 64) mask |= std::uint64_t{1} << n;
    return mask;
}

namespace {

// Columns by how many drawn main numbers they hold, sorted into tiers: each goes with the joker
// number that hit (if any) and with the ones that missed.
TierCounts SortIntoTiers(const std::array<long long, 6>& withHits, int jokerCount, bool jokerHit,
                         bool paysTwo) {
    TierCounts counts{};
    const int g = jokerHit ? 1 : 0;
    for (int m = 0; m <= 5; ++m) {
        const long long mains = withHits[static_cast<size_t>(m)];
        if (mains == 0) continue;
        if (const auto tier = TierFor(m, true, paysTwo))
            counts[static_cast<size_t>(*tier)] += mains * g;
        if (const auto tier = TierFor(m, false, paysTwo))
            counts[static_cast<size_t>(*tier)] += mains * (jokerCount - g);
    }
    return counts;
}

}  // namespace

TierCounts CountTiers(int mainCount, int mainHits, int jokerCount, bool jokerHit, bool paysTwo) {
    std::array<long long, 6> withHits{};
    for (int m = 0; m <= 5; ++m)
        withHits[static_cast<size_t>(m)] =
            Choose(mainHits, m) * Choose(mainCount - mainHits, 5 - m);
    return SortIntoTiers(withHits, jokerCount, jokerHit, paysTwo);
}

TierCounts CountChosenTiers(const std::vector<std::uint64_t>& columns, std::uint64_t drawMask,
                            int jokerCount, bool jokerHit, bool paysTwo) {
    std::array<long long, 6> withHits{};
    for (const std::uint64_t c : columns)
        ++withHits[static_cast<size_t>(std::popcount(c & drawMask))];
    return SortIntoTiers(withHits, jokerCount, jokerHit, paysTwo);
}

TierCounts CountTiers(const PlayedColumn& column, const Draw& draw, bool paysTwo) {
    const int hits = std::popcount(NumberMask(column.main) & DrawMask(draw));
    const bool joker =
        std::find(column.jokers.begin(), column.jokers.end(), draw.joker) != column.jokers.end();
    return CountTiers(static_cast<int>(column.main.size()), hits,
                      static_cast<int>(column.jokers.size()), joker, paysTwo);
}
