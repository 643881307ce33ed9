#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchApplication.h"
#include "common/Clock.h"
#include "common/RandomSource.h"
#include "common/Twips.h"
#include "shell/MainWindow.h"
#include "store/Database.h"
#include "store/Settings.h"

namespace {

// A data folder whose jdata.mdb holds 31 draws and was synchronised today, so the start-up
// builds, fills and shows the window without starting a synchronisation.
struct StartFolder {
    StartFolder() {
        std::vector<Draw> draws;
        for (int i = 0; i < 31; ++i) {
            Draw d;
            d.KLIR = static_cast<std::int16_t>(2800 + i);
            d.hmer = QDate(2024, 1, 1).addDays(3 * i);
            d.no = {static_cast<std::int16_t>(1 + i % 40), 12, 23, 34, 45};
            d.joker = static_cast<std::int16_t>(1 + i % 20);
            d.e5_1 = i % 3;
            d.k5_1 = 250000.0f;
            draws.push_back(d);
        }
        Database db;
        db.SetInitialDraws(draws);
        db.Open(dir.path());
        SaveLastDate(db, clock.Today());
    }
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 0))};
};

// The whole start of a program, from process start to the first painted window, measured on
// the two probes built beside this benchmark: the bare floor and the main window.
void RunProbe(benchmark::State& state, const QString& probe, const QStringList& args) {
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        p.start(probe, args);
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            state.SkipWithError("the probe did not start");
            return;
        }
    }
}

void BM_StartMainWindow(benchmark::State& state) {
    EnsureWidgetApplication();
    StartFolder folder;
    RunProbe(state, QStringLiteral(NUMVIO_START_PROBE), {folder.dir.path()});
}
BENCHMARK(BM_StartMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartBareWindow(benchmark::State& state) {
    EnsureWidgetApplication();
    RunProbe(state, QStringLiteral(NUMVIO_BARE_START_PROBE), {});
}
BENCHMARK(BM_StartBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// Inside a running program: building, filling and showing the main window once more.
void BM_BuildMainWindowInProcess(benchmark::State& state) {
    EnsureWidgetApplication();
    StartFolder folder;
    SilentPrompter prompter;
    SeededRandom random(1);
    for (auto _ : state) {
        Database db;
        MainWindow window(db, folder.clock, random, prompter,
                          {folder.dir.path(), QStringLiteral("http://127.0.0.1:1"), QString()});
        window.Load();
        window.show();
        QApplication::processEvents();  // the first paint
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_BuildMainWindowInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
