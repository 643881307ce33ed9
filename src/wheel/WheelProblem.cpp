#include "wheel/WheelProblem.h"

#include <algorithm>
#include <bit>

bool IsValidWheelProblem(const WheelProblem& p) {
    return p.v >= kWheelMinNumbers && p.v <= kWheelMaxNumbers && p.k >= 1 && p.k <= 5 && p.t >= 2 &&
           p.t <= p.m && p.m <= 5 && p.m <= p.v && p.t <= p.k;
}

std::int64_t Binomial(int n, int r) {
    if (r < 0 || n < 0 || r > n) return 0;
    r = std::min(r, n - r);
    std::int64_t result = 1;
    // Each partial product C(n−r+i, i) is exact, so the division never truncates.
    for (int i = 1; i <= r; ++i) result = result * (n - r + i) / i;
    return result;
}

std::int64_t SetsServedByColumn(const WheelProblem& p) {
    std::int64_t served = 0;
    for (int j = p.t; j <= std::min(p.k, p.m); ++j)
        served += Binomial(p.k, j) * Binomial(p.v - p.k, p.m - j);
    return served;
}

bool OneColumnSuffices(const WheelProblem& p) {
    // The m-set that avoids the column as far as it can still meets it in m − (v − k) numbers.
    return p.m - (p.v - p.k) >= p.t;
}

std::int64_t SchonheimBound(int v, int k, int t) {
    if (t <= 0) return 1;
    if (t == 1) return (v + k - 1) / k;
    const std::int64_t inner = SchonheimBound(v - 1, k - 1, t - 1);
    return (v * inner + k - 1) / k;
}

std::int64_t CountingBound(const WheelProblem& p) {
    const std::int64_t served = SetsServedByColumn(p);
    if (served <= 0) return 0;
    return (Binomial(p.v, p.m) + served - 1) / served;
}

std::int64_t WheelLowerBound(const WheelProblem& p) {
    if (OneColumnSuffices(p)) return 1;
    const std::int64_t counting = CountingBound(p);
    if (p.m == p.t) return std::max(counting, SchonheimBound(p.v, p.k, p.t));
    return counting;
}

void SortWheelColumns(std::vector<WheelColumn>& columns) {
    std::sort(columns.begin(), columns.end(), [](WheelColumn a, WheelColumn b) {
        while (a != 0 && b != 0) {
            const int lowA = std::countr_zero(a);
            const int lowB = std::countr_zero(b);
            if (lowA != lowB) return lowA < lowB;
            a &= a - 1;
            b &= b - 1;
        }
        return a == 0 && b != 0;
    });
}
