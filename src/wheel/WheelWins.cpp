#include "wheel/WheelWins.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kBalls = 45;
constexpr int kDrawn = 5;

}  // namespace

WheelWins ComputeWheelWins(const WheelProblem& p, const std::vector<WheelColumn>& columns,
                           int fixed) {
    WheelWins wins;
    for (int h = 0; h <= kDrawn; ++h) wins.byDrawn[static_cast<size_t>(h)].drawnAmong = h;
    wins.all.drawnAmong = -1;
    if (p.v < 1 || p.v > kWheelMaxNumbers || fixed < 0 || p.v + fixed > kBalls) return wins;

    std::int64_t binom[32][6] = {};
    for (int n = 0; n < 32; ++n)
        for (int r = 0; r < 6; ++r) binom[n][r] = Binomial(n, r);
    const auto rank = [&](std::uint32_t mask) {
        std::int64_t r = 0;
        for (int i = 1; mask != 0; ++i) {
            r += binom[std::countr_zero(mask)][i];
            mask &= mask - 1;
        }
        return r;
    };

    // holding[j][T]: how many columns hold the j-set T of the v numbers.
    const std::uint32_t all = (1u << p.v) - 1;
    std::array<std::vector<std::int64_t>, 6> holding;
    for (int j = 0; j <= kDrawn; ++j)
        holding[static_cast<size_t>(j)].assign(static_cast<size_t>(Binomial(p.v, j)), 0);
    for (const WheelColumn column : columns) {
        const WheelColumn c = column & all;
        if (std::popcount(c) > kDrawn) continue;
        for (std::uint32_t sub = c;; sub = (sub - 1) & c) {
            ++holding[static_cast<size_t>(std::popcount(sub))][static_cast<size_t>(rank(sub))];
            if (sub == 0) break;
        }
    }

    // Sums over draws, kept exact: draws, draws whose best column has ≥ j hits, and columns with
    // exactly j hits summed over the draws.
    std::array<std::int64_t, 6> draws{};
    std::array<std::array<std::int64_t, 6>, 6> bestAtLeast{};
    std::array<std::array<std::int64_t, 6>, 6> columnsWith{};
    const int others = kBalls - p.v - fixed;
    for (int x = 0; x <= std::min(kDrawn, p.v); ++x) {
        const std::uint64_t end = std::uint64_t{1} << p.v;
        for (std::uint64_t drawn = (std::uint64_t{1} << x) - 1; drawn < end;
             drawn = x == 0 ? end : NextSameSizeSubset(drawn)) {
            const auto d = static_cast<std::uint32_t>(drawn);
            // moments[j] = Σ over columns of C(hits, j)
            std::array<std::int64_t, 6> moments{};
            for (std::uint32_t sub = d;; sub = (sub - 1) & d) {
                moments[static_cast<size_t>(std::popcount(sub))] +=
                    holding[static_cast<size_t>(std::popcount(sub))]
                           [static_cast<size_t>(rank(sub))];
                if (sub == 0) break;
            }
            // Columns with exactly i of the drawn x: inclusion and exclusion over the moments.
            std::array<std::int64_t, 6> exactly{};
            int best = -1;
            for (int i = 0; i <= x; ++i) {
                std::int64_t n = 0;
                for (int j = i; j <= x; ++j) {
                    const std::int64_t term = Binomial(j, i) * moments[static_cast<size_t>(j)];
                    n += (j - i) % 2 == 0 ? term : -term;
                }
                exactly[static_cast<size_t>(i)] = n;
                if (n > 0) best = i;
            }
            for (int g = 0; g <= std::min(fixed, kDrawn - x); ++g) {
                const int h = x + g;
                const std::int64_t weight = Binomial(fixed, g) * Binomial(others, kDrawn - h);
                if (weight == 0) continue;
                draws[static_cast<size_t>(h)] += weight;
                if (best >= 0)
                    for (int j = 0; j <= best + g; ++j)
                        bestAtLeast[static_cast<size_t>(h)][static_cast<size_t>(j)] += weight;
                for (int i = 0; i <= x; ++i)
                    columnsWith[static_cast<size_t>(h)][static_cast<size_t>(i + g)] +=
                        weight * exactly[static_cast<size_t>(i)];
            }
        }
    }

    std::int64_t allDraws = 0;
    std::array<std::int64_t, 6> allBest{};
    std::array<std::int64_t, 6> allColumns{};
    for (int h = 0; h <= kDrawn; ++h) {
        const auto hs = static_cast<size_t>(h);
        WheelWinRow& row = wins.byDrawn[hs];
        row.draws = draws[hs];
        allDraws += draws[hs];
        for (size_t j = 0; j <= kDrawn; ++j) {
            allBest[j] += bestAtLeast[hs][j];
            allColumns[j] += columnsWith[hs][j];
            if (draws[hs] == 0) continue;
            row.bestAtLeast[j] = static_cast<double>(bestAtLeast[hs][j]) / double(draws[hs]);
            row.meanColumnsWith[j] = static_cast<double>(columnsWith[hs][j]) / double(draws[hs]);
        }
    }
    wins.all.draws = allDraws;
    for (size_t j = 0; j <= kDrawn && allDraws > 0; ++j) {
        wins.all.bestAtLeast[j] = static_cast<double>(allBest[j]) / double(allDraws);
        wins.all.meanColumnsWith[j] = static_cast<double>(allColumns[j]) / double(allDraws);
    }
    return wins;
}
