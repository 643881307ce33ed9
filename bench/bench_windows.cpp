// The work behind the secondary windows: statistics over the stored draws, the results list, the
// column checker and the systems window.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <random>

#include "BenchApplication.h"
#include "browser/ResultLines.h"
#include "checker/CheckerWindow.h"
#include "checker/ColumnCheck.h"
#include "checker/TypedColumns.h"
#include "common/Clock.h"
#include "printing/QtPrinter.h"
#include "stats/ChartLook.h"
#include "stats/DrawStats.h"
#include "store/Database.h"
#include "systems/ColumnFilters.h"
#include "systems/SystemColumns.h"
#include "systems/SystemsWindow.h"
#include "ticket/MyColumns.h"
#include "ticket/NumberCell.h"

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

const QString kSystem15Plus2 = QStringLiteral("1 4 7 10 13 16 19 22 25 28 31 34 37 40 43 + 5 12");

// A 15 + 2 system (6,006 columns) against every one of 1,000 draws in memory: the draws of the
// choice, the tiers of every draw counted and the summary, as the checker does on each choice.
void BM_CheckSystemAllDraws(benchmark::State& state) {
    const std::vector<Draw> draws = RandomDraws(static_cast<int>(state.range(0)));
    const PlayedColumn system = ParseColumn(kSystem15Plus2).column;
    const DrawChoice all{DrawScope::All};
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckColumn(system, SelectDraws(draws, all, QDate())));
    state.counters["columns"] = static_cast<double>(system.ColumnCount());
}
BENCHMARK(BM_CheckSystemAllDraws)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same choice made in the window: the check plus the result list of 1,000 rows redrawn.
void BM_CheckSystemAllDrawsWindow(benchmark::State& state) {
    EnsureWidgetApplication();
    StoredDraws stored(static_cast<int>(state.range(0)));
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    SilentPrompter prompter;
    const MyColumns none;
    TypedColumns typed;
    CheckerWindow window(stored.db, clock, none, typed, prompter);
    auto* text = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    text->setText(kSystem15Plus2);
    Q_EMIT text->returnPressed();
    auto* chooser = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    const int all = chooser->count() - 1;
    chooser->setCurrentIndex(all);
    for (auto _ : state) Q_EMIT chooser->activated(all);
}
BENCHMARK(BM_CheckSystemAllDrawsWindow)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every filter on over the full system of 25 numbers (53,130 columns), against 1,000 draws:
// what each change of a filter costs the systems window.
void BM_SystemFiltersFull25(benchmark::State& state) {
    const systems::DrawFacts facts(RandomDraws(1000));
    std::vector<int> numbers;
    for (int n = 1; n <= 25; ++n) numbers.push_back(n);
    const std::vector<systems::Column> full = systems::FullSystem(numbers, {});
    systems::FilterSettings s = systems::AllOff();
    const std::array<std::pair<int, int>, systems::kFilterCount> ranges = {
        {{1, 4}, {1, 4}, {60, 170}, {0, 1}, {1, 3}, {1, 2}, {0, 2}, {1, 1}}};
    for (size_t f = 0; f < ranges.size(); ++f) s[f] = {true, ranges[f].first, ranges[f].second};
    size_t kept = 0;
    for (auto _ : state) {
        const systems::FilterOutcome out = systems::ApplyFilters(full, s, facts);
        kept = out.kept.size();
        benchmark::DoNotOptimize(out.passAlone);
    }
    state.counters["columns"] = static_cast<double>(full.size());
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_SystemFiltersFull25)->Unit(benchmark::kMillisecond);

// The small charts of all eight filters over the stored draws.
void BM_SystemHistograms(benchmark::State& state) {
    const std::vector<Draw> draws = RandomDraws(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(systems::DrawHistograms(draws));
}
BENCHMARK(BM_SystemHistograms)->Arg(1000)->Unit(benchmark::kMillisecond);

// With NUMVIO_BENCH_GRAB set to a folder prefix, the window's picture is saved there once, empty
// and, for a window with number cells, with eight numbers chosen and one of them fixed, so that a
// change meant only to be faster can be checked to draw the same pixels. Not for timing.
void SaveShots(QWidget* w, const QByteArray& path) {
    static QSet<QString> saved;
    const QString name = QString::fromLocal8Bit(path) + w->objectName();
    if (saved.contains(name)) return;
    saved.insert(name);
    w->grab().save(name + QStringLiteral(".png"));
    const QList<NumberCell*> cells = w->findChildren<NumberCell*>();
    if (cells.size() < 8) return;
    for (int k = 0; k < 8; ++k) Q_EMIT cells[k]->pressed();
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cells[2], &right);
    w->grab().save(name + QStringLiteral("-chosen.png"));
}

// Opening a window from the menu: read the draws, build it, show it and paint it once. The
// checker is the bar the systems window is held to.
template <typename Open>
void OpenWindow(benchmark::State& state, Open open) {
    EnsureWidgetApplication();
    StoredDraws stored(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QWidget* w = open(stored.db);
        w->show();
        benchmark::DoNotOptimize(w->grab());
        if (const QByteArray path = qgetenv("NUMVIO_BENCH_GRAB"); !path.isEmpty())
            SaveShots(w, path);
        delete w;
    }
}

void BM_OpenCheckerWindow(benchmark::State& state) {
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    SilentPrompter prompter;
    const MyColumns none;
    TypedColumns typed;
    OpenWindow(state,
               [&](Database& db) { return new CheckerWindow(db, clock, none, typed, prompter); });
}
BENCHMARK(BM_OpenCheckerWindow)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_OpenSystemsWindow(benchmark::State& state) {
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    SilentPrompter prompter;
    MyColumns none;
    QtPrinter printer{QString()};
    OpenWindow(state,
               [&](Database& db) { return new SystemsWindow(db, clock, none, printer, prompter); });
}
BENCHMARK(BM_OpenSystemsWindow)->Arg(1000)->Unit(benchmark::kMillisecond);

// The largest full system the window builds (30 numbers, 142,506 columns), filtered way: one
// step of the sum's upper end (100 and 101, each step keeps other columns), as a player's click
// makes it. The filters run again, what the columns win is counted again and the list is given
// its new columns.
void BM_SystemsWindowFilterStep30(benchmark::State& state) {
    EnsureWidgetApplication();
    StoredDraws stored(1000);
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    SilentPrompter prompter;
    MyColumns run;
    run.Push(QStringLiteral("010203040506070809101112131415161718192021222324252627282930"),
             QStringLiteral("01"));
    QtPrinter printer{QString()};
    SystemsWindow window(stored.db, clock, run, printer, prompter);
    window.findChild<QToolButton*>(QStringLiteral("Command1"))->click();
    window.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
    auto* high = window.findChild<QSpinBox*>(QStringLiteral("Spin2(2)"));
    int step = 0;
    for (auto _ : state) high->setValue(100 + (step++ % 2));
    state.counters["columns"] = static_cast<double>(window.Columns().size());
}
BENCHMARK(BM_SystemsWindowFilterStep30)->Unit(benchmark::kMillisecond);

}  // namespace
