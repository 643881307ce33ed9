// Speed of the ticket builder: a press of "Επέλεξε" in its worst and typical cases, and the
// refill of the recent draws frame from a table of 1,000 draws.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchApplication.h"
#include "common/Prompter.h"
#include "common/RandomSource.h"
#include "recent/RecentDraws.h"
#include "recent/RecentDrawsPanel.h"
#include "store/Database.h"
#include "ticket/BoardState.h"
#include "ticket/BoardsPanel.h"
#include "ticket/MyColumns.h"
#include "ticket/TicketBuilder.h"

namespace {

// Made before main so that every benchmark finds the widget application in place.
const bool g_application = (EnsureWidgetApplication(), true);

// One press on the real board state with the 65 cells of the boards frame listening to it.
void RunPresses(benchmark::State& state, int n, bool noHorizontal) {
    BoardState board;
    BoardsPanel boards(board, nullptr);
    MyColumns columns;
    SeededRandom random(2024);
    SilentPrompter prompter;
    RecentDraws recent;
    TicketBuilder builder(board, columns, random, prompter, recent);
    board.ResetBoards();
    builder.ShowSystemRows(n);
    builder.SetNoHorizontal(noHorizontal);
    for (auto _ : state) {
        const bool drawn = builder.GenerateColumn();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["rejections"] = builder.LastRejections();
}

}  // namespace

// n = 24 with "no consecutive numbers": no 24 of 1..45 pass, so every press rejects 2999 draws
// before it keeps the last one and restyles the cells once.
static void BM_GenerateColumnWorstCase(benchmark::State& state) {
    RunPresses(state, 24, true);
}
BENCHMARK(BM_GenerateColumnWorstCase)->Unit(benchmark::kMillisecond);

// n = 5, j = 1, no test ticked.
static void BM_GenerateColumnTypical(benchmark::State& state) {
    RunPresses(state, 5, false);
}
BENCHMARK(BM_GenerateColumnTypical)->Unit(benchmark::kMicrosecond);

// ShowLastDraws on a table of 1,000 draws: the query, the 31 rows and tooltips, and the labels.
static void BM_ShowLastDraws(benchmark::State& state) {
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    Database db;
    if (!db.Open(dir.path()).isEmpty()) {
        state.SkipWithError("no database");
        return;
    }
    std::vector<Draw> draws;
    for (int i = 0; i < 1000; ++i) {
        Draw d;
        d.KLIR = static_cast<std::int16_t>(1000 + i);
        d.hmer = QDate(2015, 1, 1).addDays(3 * i);
        for (int p = 0; p < 5; ++p)
            d.no[static_cast<size_t>(p)] = static_cast<std::int16_t>((i * 7 + p * 9) % 45 + 1);
        d.joker = static_cast<std::int16_t>(i % 20 + 1);
        d.e5_1 = i % 7 == 0 ? 2 : 0;
        d.k5_1 = d.e5_1 ? 1250000.0f : 0.0f;
        draws.push_back(d);
    }
    if (!db.ReplaceDraws(draws).isEmpty()) {
        state.SkipWithError("draws not stored");
        return;
    }
    RecentDraws recent;
    QGroupBox frame;
    RecentDrawsPanel panel(&frame, recent);
    for (auto _ : state) {
        benchmark::DoNotOptimize(recent.ShowLastDraws(db));
        panel.ShowRows();
    }
}
BENCHMARK(BM_ShowLastDraws)->Unit(benchmark::kMillisecond);
