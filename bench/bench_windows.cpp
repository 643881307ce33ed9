// The work behind the secondary windows: statistics over the stored draws and the results list.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QTemporaryDir>
#include <random>

#include "browser/ResultLines.h"
#include "stats/ChartLook.h"
#include "stats/DrawStats.h"
#include "store/Database.h"

namespace {

std::vector<Draw> RandomDraws(int count) {
    std::mt19937 rng(12345);
    std::vector<Draw> draws;
    draws.reserve(static_cast<size_t>(count));
    QDate day(2010, 1, 3);
    for (int k = 0; k < count; ++k) {
        Draw d;
        d.KLIR = static_cast<std::int16_t>(k + 1);
        d.hmer = day;
        std::vector<int> pool(45);
        for (int i = 0; i < 45; ++i) pool[static_cast<size_t>(i)] = i + 1;
        std::shuffle(pool.begin(), pool.end(), rng);
        for (size_t i = 0; i < 5; ++i) d.no[i] = static_cast<std::int16_t>(pool[i]);
        d.joker = static_cast<std::int16_t>(1 + rng() % 20);
        d.stiles = 1000000 + static_cast<int>(rng() % 1000000);
        d.e5_1 = static_cast<int>(rng() % 3);
        d.k5_1 = 500000.0f;
        draws.push_back(d);
        day = day.addDays(k % 2 ? 3 : 4);
    }
    return draws;
}

// A jdata.mdb of the given size, kept for the whole run of one benchmark.
struct StoredDraws {
    explicit StoredDraws(int count) {
        db.SetInitialDraws(RandomDraws(count));
        db.Open(dir.path());
    }
    QTemporaryDir dir;
    Database db;
};

// Opening either statistics window: read the draws, one pass for delays and counts, lay out
// the four charts.
void BM_DelayAndRepeatStats(benchmark::State& state) {
    StoredDraws stored(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Snapshot snapshot = stored.db.OpenSnapshot(Database::kSelectDrawsByKlir);
        const DrawStats s = ComputeDrawStats(snapshot);
        benchmark::DoNotOptimize(LayOutChart(s.mainDelay, ChartRules::MainDelays()));
        benchmark::DoNotOptimize(LayOutChart(s.jokerDelay, ChartRules::JokerDelays()));
        benchmark::DoNotOptimize(LayOutChart(s.mainCount, ChartRules::MainRepeats()));
        benchmark::DoNotOptimize(LayOutChart(s.jokerCount, ChartRules::JokerRepeats()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DelayAndRepeatStats)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The one pass alone, over draws already in memory.
void BM_DelayAndRepeatPass(benchmark::State& state) {
    const std::vector<Draw> draws = RandomDraws(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ComputeDrawStats(draws));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DelayAndRepeatPass)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// "Όλα" in the results window: six years of draws (about 630) read and turned into lines.
void BM_ResultsListing(benchmark::State& state) {
    StoredDraws stored(static_cast<int>(state.range(0)));
    const results::DateRange all = results::RangeForChoice(0, QStringLiteral("Όλα"));
    for (auto _ : state) {
        Snapshot snapshot = stored.db.OpenSnapshot(Database::kSelectDrawsByKlir);
        benchmark::DoNotOptimize(results::ListDraws(snapshot, all));
    }
}
BENCHMARK(BM_ResultsListing)->Arg(630)->Unit(benchmark::kMillisecond);

}  // namespace
