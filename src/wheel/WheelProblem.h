#pragma once

#include <cstdint>
#include <vector>

// A reduced system: columns of k numbers out of the player's v numbers such that, whenever m of
// the five drawn numbers are among the v, some column holds at least t of them ("t if m").
// The engine knows the player's numbers only as 0..v−1; the caller maps them back.
struct WheelProblem {
    int v = 0;
    int k = 5;
    int t = 0;
    int m = 0;
};

// A column as bits, bit i for the player's i-th number (v ≤ 30 fits).
using WheelColumn = std::uint32_t;

constexpr int kWheelMinNumbers = 6;
constexpr int kWheelMaxNumbers = 30;

// 6 ≤ v ≤ 30, 1 ≤ k ≤ 5, 2 ≤ t ≤ m ≤ 5, m ≤ v, t ≤ k.
bool IsValidWheelProblem(const WheelProblem& problem);

// Binomial coefficient for 0 ≤ n ≤ 64 (0 when r < 0 or r > n).
std::int64_t Binomial(int n, int r);

// How many m-sets of the v numbers one column serves: Σ_{j=t..min(k,m)} C(k,j)·C(v−k,m−j).
std::int64_t SetsServedByColumn(const WheelProblem& problem);

// True when a single column keeps the promise: every m-set meets it in at least t numbers.
bool OneColumnSuffices(const WheelProblem& problem);

// Schönheim's bound L(v,k,t) = ⌈v/k · L(v−1,k−1,t−1)⌉, L(v,k,1) = ⌈v/k⌉.
std::int64_t SchonheimBound(int v, int k, int t);

// ⌈C(v,m) / N⌉ with N the m-sets one column serves.
std::int64_t CountingBound(const WheelProblem& problem);

// The bound shown beside a result: 1 when one column suffices, Schönheim's for m = t (the
// larger of it and the counting bound), the counting bound for m > t. A design this small is a
// proved minimum.
std::int64_t WheelLowerBound(const WheelProblem& problem);

// The next larger number with as many bits set: walking from (1 << r) − 1 while below 1 << v
// lists every r-subset of v numbers as bits, in colex order. x must not be 0.
inline std::uint64_t NextSameSizeSubset(std::uint64_t x) {
    const std::uint64_t lowest = x & (~x + 1);
    const std::uint64_t ripple = x + lowest;
    return ripple | (((x ^ ripple) >> 2) / lowest);
}

// The columns in a fixed order: each column's numbers ascending, columns in lexicographic order
// of their numbers.
void SortWheelColumns(std::vector<WheelColumn>& columns);
