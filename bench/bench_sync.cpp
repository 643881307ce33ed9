// The synchronisation's import of six yearly workbooks of about 157 draws, against the floor
// of parsing the same files in this process alone.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchApplication.h"
#include "HttpFixture.h"
#include "store/Database.h"
#include "sync/DrawImport.h"
#include "sync/ResultsSync.h"
#include "reader/WorkbookFile.h"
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

// The floor of reading an .xlsx file: libzip inflating its worksheets and shared strings into
// memory, nothing parsed.
void BM_InflateSixWorkbooks(benchmark::State& state) {
    const QStringList files = SixWorkbooks(Kind::Xlsx);
    std::string buffer;
    for (auto _ : state) {
        for (const QString& file : files) {
            zip_t* zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, nullptr);
            if (!zip) state.SkipWithError("a workbook did not open");
            const zip_int64_t entries = zip ? zip_get_num_entries(zip, 0) : 0;
            for (zip_int64_t i = 0; i < entries; ++i) {
                const auto index = static_cast<zip_uint64_t>(i);
                const QByteArray name(zip_get_name(zip, index, 0));
                if (!name.startsWith("xl/worksheets/sheet") && name != "xl/sharedStrings.xml")
                    continue;
                zip_stat_t st;
                zip_stat_index(zip, index, 0, &st);
                buffer.resize(st.size);
                zip_file_t* part = zip_fopen_index(zip, index, 0);
                if (!part ||
                    zip_fread(part, buffer.data(), st.size) != static_cast<zip_int64_t>(st.size))
                    state.SkipWithError("a part did not inflate");
                if (part) zip_fclose(part);
                benchmark::DoNotOptimize(buffer.data());
            }
            if (zip) zip_discard(zip);
        }
    }
}

void BM_ReadSixWorkbooksRaw(benchmark::State& state, Kind kind) {
    const QStringList files = SixWorkbooks(kind);
    for (auto _ : state) {
        for (const QString& file : files) {
            workbookfile::RawWorkbook book;
            const QByteArray path = QFile::encodeName(file);
            const auto failure = kind == Kind::Xls ? workbookfile::ReadXls(path.constData(), book)
                                                   : workbookfile::ReadXlsx(path.constData(), book);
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
        // As the synchronisation does it: each workbook converted while the next is read.
        std::vector<drawimport::YearDraws> years(static_cast<size_t>(files.size()));
        const WorkbookReadResult read = ReadWorkbooks(
            QStringLiteral(NUMVIO_READER_PATH), files, kReaderTimeoutMs,
            [&](int index, const Workbook& book) {
                years[static_cast<size_t>(index)] = drawimport::DrawsFromWorkbook(book);
            });
        if (!read.Ok()) state.SkipWithError("the reader failed");
        std::vector<Draw> draws;
        for (const drawimport::YearDraws& year : years)
            draws.insert(draws.end(), year.draws.begin(), year.draws.end());
        if (!db.ReplaceDraws(draws).isEmpty()) state.SkipWithError("the draws were not stored");
        stored = draws.size();
    }
    state.counters["draws"] = static_cast<double>(stored);
}

enum class Address { Xls, XlsxFallback };

// The downloads of a run from a far server: every answer comes 100 ms after its request, as
// from the operator's server across the country. The workbooks are either at their .xls address
// or only at their .xlsx address (the .xls one answering 404 first).
void Download(benchmark::State& state, int years, Address address) {
    EnsureWidgetApplication();
    HttpFixture server;
    server.SetDelay(100);
    const QDir data(QStringLiteral(NUMVIO_SYNC_BENCH_DATA));
    for (int year = 2020; year <= 2025; ++year) {
        if (address == Address::Xls)
            server.ServeFile(QStringLiteral("/Excel/5104/Joker_%1.xls").arg(year),
                             data.filePath(QStringLiteral("real-xls/Joker_%1.xls").arg(year)));
        else
            server.ServeFile(QStringLiteral("/Excel_xlsx/5104/Joker_%1.xlsx").arg(year),
                             data.filePath(QStringLiteral("operator/Joker_%1.xlsx").arg(year)));
    }
    QTemporaryDir folder;
    for (auto _ : state) {
        const YearDownloads got =
            ResultsSync::DownloadYears(server.Url(), 2026 - years, 2025, folder.path(), {});
        if (!got.Ok() || got.files.size() != years) state.SkipWithError("a year did not come");
        for (const QString& file : got.files) QFile::remove(file);
    }
}

void BM_DownloadSixYears(benchmark::State& state, Address address) {
    Download(state, 6, address);
}

void BM_DownloadOneYear(benchmark::State& state, Address address) {
    Download(state, 1, address);
}

}  // namespace

// The downloads mostly wait: their iterations are counted by wall time, not this process's CPU.
BENCHMARK_CAPTURE(BM_DownloadOneYear, xls, Address::Xls)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DownloadSixYears, xls, Address::Xls)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DownloadOneYear, xlsx_fallback, Address::XlsxFallback)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DownloadSixYears, xlsx_fallback, Address::XlsxFallback)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_InflateSixWorkbooks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSixWorkbooksRaw, xls, Kind::Xls)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSixWorkbooksRaw, xlsx, Kind::Xlsx)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportSixWorkbooks, xls, Kind::Xls)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportSixWorkbooks, xlsx, Kind::Xlsx)->Unit(benchmark::kMillisecond);
