#include "checker/SystemCount.h"

#include <algorithm>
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

TierCounts CountTiers(int mainCount, int mainHits, int jokerCount, bool jokerHit, bool paysTwo) {
    TierCounts counts{};
    const int g = jokerHit ? 1 : 0;
    for (int m = 0; m <= 5; ++m) {
        const long long mains = Choose(mainHits, m) * Choose(mainCount - mainHits, 5 - m);
        if (mains == 0) continue;
        if (const auto tier = TierFor(m, true, paysTwo))
            counts[static_cast<size_t>(*tier)] += mains * g;
        if (const auto tier = TierFor(m, false, paysTwo))
            counts[static_cast<size_t>(*tier)] += mains * (jokerCount - g);
    }
    return counts;
}

TierCounts CountTiers(const PlayedColumn& column, const Draw& draw, bool paysTwo) {
    const int hits = std::popcount(NumberMask(column.main) & DrawMask(draw));
    const bool joker =
        std::find(column.jokers.begin(), column.jokers.end(), draw.joker) != column.jokers.end();
    return CountTiers(static_cast<int>(column.main.size()), hits,
                      static_cast<int>(column.jokers.size()), joker, paysTwo);
}
