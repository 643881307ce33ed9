// The synchronisation's import of six yearly workbooks of about 157 draws, against the floor
// of parsing the same files in this process alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "BenchApplication.h"
#include "store/Database.h"
#include "sync/DrawImport.h"
#include "sync/WorkbookFile.h"
#include "sync/WorkbookReading.h"

namespace {

enum class Kind { Xls, Xlsx };

// The real draws of 2020-2025, as .xls (written by the fixture script) or as the operator's .xlsx.
QStringList SixWorkbooks(Kind kind) {
    QStringList files;
    const QDir data(QStringLiteral(NUMVIO_SYNC_BENCH_DATA));
    for (int year = 2020; year <= 2025; ++year)
        files << (kind == Kind::Xls
                      ? data.filePath(QStringLiteral("real-xls/Joker_%1.xls").arg(year))
                      : data.filePath(QStringLiteral("operator/Joker_%1.xlsx").arg(year)));
    return files;
}

void BM_ReadSixWorkbooksRaw(benchmark::State& state, Kind kind) {
    const QStringList files = SixWorkbooks(kind);
    for (auto _ : state) {
        for (const QString& file : files) {
            Workbook book;
            const auto failure = kind == Kind::Xls ? workbookfile::ReadXls(file, book)
                                                   : workbookfile::ReadXlsx(file, book);
            if (failure != workbookfile::Failure::None)
                state.SkipWithError("a workbook did not read");
            benchmark::DoNotOptimize(book);
        }
    }
}

// Read in the child process, convert and check, replace the draw table in one transaction.
void BM_ImportSixWorkbooks(benchmark::State& state, Kind kind) {
    EnsureWidgetApplication();
    const QStringList files = SixWorkbooks(kind);
    QTemporaryDir folder;
    Database db;
    if (!db.Open(folder.path()).isEmpty()) state.SkipWithError("no database");
    size_t stored = 0;
    for (auto _ : state) {
        const WorkbookReadResult read = ReadWorkbooks(QStringLiteral(NUMVIO_READER_PATH), files);
        if (!read.Ok()) state.SkipWithError("the reader failed");
        std::vector<Draw> draws;
        for (const Workbook& book : read.books) {
            const drawimport::YearDraws year = drawimport::DrawsFromWorkbook(book);
            draws.insert(draws.end(), year.draws.begin(), year.draws.end());
        }
        if (!db.ReplaceDraws(draws).isEmpty()) state.SkipWithError("the draws were not stored");
        stored = draws.size();
    }
    state.counters["draws"] = static_cast<double>(stored);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ReadSixWorkbooksRaw, xls, Kind::Xls)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSixWorkbooksRaw, xlsx, Kind::Xlsx)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportSixWorkbooks, xls, Kind::Xls)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportSixWorkbooks, xlsx, Kind::Xlsx)->Unit(benchmark::kMillisecond);
