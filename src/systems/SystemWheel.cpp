#include "systems/SystemWheel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/GreekFormat.h"
#include "wheel/WheelVerifier.h"

namespace systems {

WheelProblem ProblemFor(int others, int fixedCount, Guarantee g) {
    return WheelProblem{others, 5 - fixedCount, g.t, g.m};
}

std::vector<Guarantee> GuaranteeChoices(int others, int fixedCount) {
    std::vector<Guarantee> choices;
    const int k = 5 - fixedCount;
    for (int m = 2; m <= k; ++m)
        for (int t = 2; t <= m; ++t) {
            const Guarantee g{t, m};
            if (t == k && m == k) continue;  // every column: the full system
            if (IsValidWheelProblem(ProblemFor(others, fixedCount, g))) choices.push_back(g);
        }
    return choices;
}

QString GuaranteeName(Guarantee g, int fixedCount) {
    if (fixedCount == 0) return QStringLiteral("%1 αν %2").arg(g.t).arg(g.m);
    return QStringLiteral("%1 αν σταθερά + %2").arg(g.t + fixedCount).arg(g.m);
}

QString PromiseText(Guarantee g, int fixedCount) {
    if (fixedCount == 0)
        return QStringLiteral("αν κληρωθούν %1 από τους αριθμούς σας, %2 σε μία στήλη")
            .arg(g.m)
            .arg(g.t);
    return QStringLiteral("αν κληρωθ%1 και %2 από τα υπόλοιπα, %3 σε μία στήλη")
        .arg(fixedCount == 1 ? QStringLiteral("εί το σταθερό") : QStringLiteral("ούν τα σταθερά"))
        .arg(g.m)
        .arg(g.t + fixedCount);
}

std::vector<WheelColumn> ToWheel(const std::vector<Column>& columns,
                                 const std::vector<int>& others) {
    std::array<int, 46> bit;
    bit.fill(-1);
    for (size_t i = 0; i < others.size(); ++i)
        if (others[i] >= 1 && others[i] <= 45)
            bit[static_cast<size_t>(others[i])] = static_cast<int>(i);
    std::vector<WheelColumn> out;
    out.reserve(columns.size());
    for (const Column& c : columns) {
        WheelColumn w = 0;
        for (const std::uint8_t n : c)
            if (n <= 45 && bit[n] >= 0) w |= WheelColumn{1} << bit[n];
        out.push_back(w);
    }
    return out;
}

std::vector<Column> FromWheel(const std::vector<WheelColumn>& columns,
                              const std::vector<int>& others, const std::vector<int>& fixed) {
    std::vector<std::vector<int>> partial;
    partial.reserve(columns.size());
    for (const WheelColumn w : columns) {
        std::vector<int> numbers;
        for (size_t i = 0; i < others.size(); ++i)
            if (w & (WheelColumn{1} << i)) numbers.push_back(others[i]);
        partial.push_back(std::move(numbers));
    }
    std::vector<Column> out = WithFixed(partial, fixed);
    std::sort(out.begin(), out.end());
    return out;
}

Coverage MeasureGuarantee(const WheelProblem& problem, const std::vector<WheelColumn>& columns) {
    Coverage c;
    c.total = Binomial(problem.v, problem.m);
    if (!IsValidWheelProblem(problem)) return c;
    c.covered = c.total - VerifyWheel(problem, columns).uncoveredSets;
    return c;
}

QString CoverageText(const Coverage& coverage, Guarantee g, int fixedCount) {
    if (coverage.All())
        return QStringLiteral("καλύπτει όλες τις περιπτώσεις %1").arg(GuaranteeName(g, fixedCount));
    // Never rounded up to a whole promise: 99,96% reads 99,9%.
    const double tenths = std::floor(coverage.Share() * 1000.0) / 10.0;
    return QStringLiteral("καλύπτει το %1% των περιπτώσεων %2")
        .arg(greek::Locale().toString(tenths, 'f', 1), GuaranteeName(g, fixedCount));
}

WheelWins WinsOf(const std::vector<Column>& columns, const std::vector<int>& others,
                 const std::vector<int>& fixed) {
    const int fixedCount = static_cast<int>(fixed.size());
    return ComputeWheelWins(WheelProblem{static_cast<int>(others.size()), 5 - fixedCount, 0, 0},
                            ToWheel(columns, others), fixedCount);
}

}  // namespace systems
