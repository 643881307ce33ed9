#include "wheel/WheelVerifier.h"

#include <algorithm>
#include <bit>

namespace {

template <typename Visit>
void ForEachSubsetOfSize(std::uint32_t set, int size, Visit visit) {
    // Every submask of a set of at most five bits: 32 at most, so walking them all is cheap.
    for (std::uint32_t sub = set;; sub = (sub - 1) & set) {
        if (std::popcount(sub) == size) visit(sub);
        if (sub == 0) break;
    }
}

}  // namespace

WheelCheck VerifyWheel(const WheelProblem& p, const std::vector<WheelColumn>& columns) {
    WheelCheck check;
    if (!IsValidWheelProblem(p)) return check;
    const std::uint32_t all = (1u << p.v) - 1;

    std::vector<std::uint32_t> held;
    held.reserve(columns.size() * static_cast<size_t>(Binomial(p.k, p.t)));
    for (const WheelColumn column : columns) {
        if ((column & ~all) != 0 || std::popcount(column) != p.k) {
            ++check.malformedColumns;
            continue;
        }
        ForEachSubsetOfSize(column, p.t, [&](std::uint32_t sub) { held.push_back(sub); });
    }
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());

    const std::uint64_t end = std::uint64_t{1} << p.v;
    for (std::uint64_t set = (std::uint64_t{1} << p.m) - 1; set < end;
         set = NextSameSizeSubset(set)) {
        bool met = false;
        ForEachSubsetOfSize(static_cast<std::uint32_t>(set), p.t, [&](std::uint32_t sub) {
            if (!met && std::binary_search(held.begin(), held.end(), sub)) met = true;
        });
        if (!met) {
            if (check.uncoveredSets == 0) check.firstUncovered = static_cast<std::uint32_t>(set);
            ++check.uncoveredSets;
        }
    }
    check.valid = check.malformedColumns == 0 && check.uncoveredSets == 0 && !columns.empty();
    return check;
}
