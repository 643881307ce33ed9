// Reduced systems: how many columns the search reaches on published cases and how soon, under
// the command line's `--seconds 15`, and how long the wins table of the largest system takes.
#include <benchmark/benchmark.h>

#include "wheel/WheelSearch.h"
#include "wheel/WheelWins.h"

namespace {

// One search per iteration with the command line's defaults (seed 1, both cores, 15 seconds),
// stopped as soon as it reaches the published count. Counters: the columns reached, the
// published count, and the seconds until the design it ended with was found.
void BM_BuildWheel(benchmark::State& state, WheelProblem problem, int published) {
    WheelResult result;
    for (auto _ : state) {
        WheelSearchOptions options;
        options.seed = 1;
        options.seconds = 15;
        options.stopAt = published;
        result = FindWheel(problem, options);
        benchmark::DoNotOptimize(result.columns.data());
    }
    state.counters["columns"] = static_cast<double>(result.columns.size());
    state.counters["published"] = published;
    state.counters["bound"] = static_cast<double>(result.bound);
    state.counters["s_to_best"] = result.secondsToBest;
}

#define WHEEL_CASE(name, v, t, m, published)                                    \
    BENCHMARK_CAPTURE(BM_BuildWheel, name, WheelProblem{v, 5, t, m}, published) \
        ->Iterations(1)                                                         \
        ->UseRealTime()                                                         \
        ->Unit(benchmark::kMillisecond)

// Coverings "t if t", best known counts.
WHEEL_CASE(C_10_5_3, 10, 3, 3, 17);
WHEEL_CASE(C_12_5_3, 12, 3, 3, 29);
WHEEL_CASE(C_16_5_3, 16, 3, 3, 65);
WHEEL_CASE(C_11_5_4, 11, 4, 4, 66);
WHEEL_CASE(C_13_5_4, 13, 4, 4, 157);
WHEEL_CASE(C_12_5_2, 12, 2, 2, 9);
WHEEL_CASE(C_16_5_2, 16, 2, 2, 15);
// Lotto designs "t if m", proved minima and best in the literature.
WHEEL_CASE(L_10_2if3, 10, 2, 3, 2);
WHEEL_CASE(L_9_3if4, 9, 3, 4, 5);
WHEEL_CASE(L_8_4if5, 8, 4, 5, 5);
WHEEL_CASE(L_12_3if4, 12, 3, 4, 12);
WHEEL_CASE(L_16_3if4, 16, 3, 4, 32);
WHEEL_CASE(L_12_4if5, 12, 4, 5, 35);

// The wins table of the full system on 30 numbers: 142,506 columns over every draw.
void BM_WheelWinsFullSystem30(benchmark::State& state) {
    const WheelProblem problem{30, 5, 5, 5};
    WheelSearchOptions options;
    const WheelResult full = FindWheel(problem, options);
    for (auto _ : state) {
        const WheelWins wins = ComputeWheelWins(problem, full.columns);
        benchmark::DoNotOptimize(wins.all.draws);
    }
    state.counters["columns"] = static_cast<double>(full.columns.size());
}
BENCHMARK(BM_WheelWinsFullSystem30)->Unit(benchmark::kMillisecond);

}  // namespace
