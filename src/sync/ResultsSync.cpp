#include "sync/ResultsSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <unordered_set>

#include "common/Clock.h"
#include "store/Database.h"
#include "sync/DrawImport.h"
#include "sync/UpdateRecord.h"

namespace {

constexpr int kYears = 6;

QString YearText(int year) {
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

bool IsLoopback(const QString& server) {
    const QString host = QUrl(server).host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// How many of the draws the table did not hold before, by draw number.
int CountAdded(const std::vector<Draw>& draws, const std::vector<Draw>& before) {
    std::unordered_set<int> known;
    for (const Draw& d : before) known.insert(d.KLIR);
    return static_cast<int>(std::count_if(draws.begin(), draws.end(),
                                          [&](const Draw& d) { return !known.contains(d.KLIR); }));
}

QString SkippedText(int skipped) {
    return skipped == 1
               ? QStringLiteral(" (παραλείφθηκε 1 γραμμή με άκυρα στοιχεία)")
               : QStringLiteral(" (παραλείφθηκαν %1 γραμμές με άκυρα στοιχεία)").arg(skipped);
}

// What one address gave for a year's workbook.
struct Answer {
    enum class Kind { Workbook, NotHere, Failed } kind = Kind::Failed;
    QString text;  // Greek: what the address answered, naming the file
};

// Every kind of "not here" counts alike: any 4xx, and a body that is not a workbook (a "not
// found" page sent as 200, or the page a redirect ends on).
Answer WorkbookAnswer(const DownloadResult& got, const QUrl& url, const QString& path) {
    if (got.status == DownloadResult::Status::NotFound) return {Answer::Kind::NotHere, got.error};
    if (got.status != DownloadResult::Status::Ok) return {Answer::Kind::Failed, got.error};
    QFile file(path);
    const WorkbookFormat format = file.open(QIODevice::ReadOnly)
                                      ? SniffWorkbook(file.read(readerformat::kSniffBytes))
                                      : WorkbookFormat::Unknown;
    file.close();
    if (format != WorkbookFormat::Unknown) return {Answer::Kind::Workbook, {}};
    QFile::remove(path);
    return {Answer::Kind::NotHere,
            QStringLiteral("Ο διακομιστής έστειλε για το αρχείο «%1» κάτι που δεν είναι βιβλίο "
                           "εργασίας Excel (ίσως σελίδα σφάλματος).")
                .arg(url.fileName())};
}

// One year's workbook: the .xls address first, the .xlsx address when the .xls is not there.
struct YearFetch {
    int year = 0;
    QString path;  // of the workbook, once one came
    std::optional<Answer> xls;
    std::optional<Answer> xlsx;
    bool Done() const { return xlsx || (xls && xls->kind == Answer::Kind::Workbook); }
    bool Got() const {
        return (xls && xls->kind == Answer::Kind::Workbook) ||
               (xlsx && xlsx->kind == Answer::Kind::Workbook);
    }
};

}  // namespace

ResultsSync::ResultsSync(Database& db, const Clock& clock, SyncSettings settings)
    : m_db(db), m_clock(clock), m_settings(std::move(settings)) {
    m_online = [server = m_settings.server] { return SystemSaysOnline(server); };
}

QString ResultsSync::XlsAddress(const QString& server, int year) {
    return server + QStringLiteral("/Excel/5104/Joker_") + YearText(year) + QStringLiteral(".xls");
}

QString ResultsSync::XlsxAddress(const QString& server, int year) {
    return server + QStringLiteral("/Excel_xlsx/5104/Joker_") + YearText(year) +
           QStringLiteral(".xlsx");
}

QString ResultsSync::DownloadLine(int firstYear, int lastYear) {
    return QStringLiteral("Λήψη δεδομένων για τις χρονιές ") + YearText(firstYear) +
           QLatin1Char('-') + YearText(lastYear);
}

QString ResultsSync::MissingNote(const std::vector<int>& missing) {
    if (missing.empty()) return {};
    if (missing.size() == 1) return QStringLiteral(" (λείπει 1 κλήρωση: %1)").arg(missing.front());
    // A long list would run off the line: the first few and how many in all.
    constexpr size_t kNamed = 5;
    QStringList named;
    for (size_t i = 0; i < std::min(missing.size(), kNamed); ++i)
        named << QString::number(missing[i]);
    return QStringLiteral(" (λείπουν %1 κληρώσεις: %2%3)")
        .arg(missing.size())
        .arg(named.join(QStringLiteral(", ")),
             missing.size() > kNamed ? QStringLiteral(" κ.ά.") : QString());
}

QString ResultsSync::AddedNote(int added) {
    if (added == 0) return QStringLiteral(" (καμία νέα κλήρωση)");
    if (added == 1) return QStringLiteral(" (1 νέα κλήρωση)");
    return QStringLiteral(" (%1 νέες κληρώσεις)").arg(added);
}

QString ResultsSync::YearList(const std::vector<int>& years) {
    QStringList names;
    for (const int year : years) names << YearText(year);
    if (names.size() < 2) return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" και ") + last;
}

int ResultsSync::RemoveLeftoverFolders(const QString& folder) {
    static const QRegularExpression folderName(QStringLiteral("^\\.numvio-sync-[A-Za-z0-9]{6}$"));
    static const QRegularExpression workbookName(QStringLiteral("^Joker_\\d{4}\\.xlsx?$"));
    int removed = 0;
    const QFileInfoList candidates = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& candidate : candidates) {
        if (!folderName.match(candidate.fileName()).hasMatch()) continue;
        QDir dir(candidate.absoluteFilePath());
        const QFileInfoList inside = dir.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
        // Anything but downloaded workbooks means the folder is not one of ours.
        const bool ours = std::all_of(inside.begin(), inside.end(), [](const QFileInfo& f) {
            return f.isFile() && !f.isSymLink() && workbookName.match(f.fileName()).hasMatch();
        });
        if (!ours) continue;
        for (const QFileInfo& f : inside) QFile::remove(f.absoluteFilePath());
        if (QDir(folder).rmdir(candidate.fileName())) ++removed;
    }
    return removed;
}

bool ResultsSync::SystemSaysOnline(const QString& server) {
    // A server on this machine answers whatever the network says.
    if (IsLoopback(server)) return true;
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;  // no way to ask: let the downloads speak
    const QNetworkInformation* info = QNetworkInformation::instance();
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

YearDownloads ResultsSync::DownloadYears(const QString& server, int firstYear, int lastYear,
                                         const QString& folder, const DownloadLimits& limits,
                                         const std::function<bool()>& stopRequested) {
    // Every year at once: the answers come in any order, the files go out in year order.
    std::vector<YearFetch> fetches;
    for (int year = firstYear; year <= lastYear; ++year) fetches.push_back({year, {}, {}, {}});
    Downloader downloader(limits);
    QString untrusted;     // why the server could not be verified
    bool stopped = false;  // the player stopped the downloads
    auto over = [&] { return stopped || !untrusted.isEmpty(); };
    // A server that cannot be verified ends the run at once, whatever year asked.
    auto distrust = [&](const DownloadResult& got) {
        if (got.status != DownloadResult::Status::Untrusted) return false;
        if (!over()) {
            untrusted = got.error;
            downloader.AbortAll();
        }
        return true;
    };
    // fetches does not grow from here on: each answer can hold its year by address.
    for (YearFetch& fetch : fetches) {
        YearFetch* const f = &fetch;
        const QString base = QStringLiteral("Joker_") + YearText(f->year);
        const QString xlsPath = QDir(folder).filePath(base + QStringLiteral(".xls"));
        const QUrl xlsUrl(XlsAddress(server, f->year));
        downloader.Start(xlsUrl, xlsPath, [&, f, xlsPath, xlsUrl, base](const DownloadResult& got) {
            if (distrust(got)) return;
            f->xls = WorkbookAnswer(got, xlsUrl, xlsPath);
            if (f->xls->kind == Answer::Kind::Workbook) {
                f->path = xlsPath;
                return;
            }
            if (over()) return;  // the run is over: no further address
            // The operator publishes today's workbooks only under the .xlsx address.
            const QString xlsxPath = QDir(folder).filePath(base + QStringLiteral(".xlsx"));
            const QUrl xlsxUrl(XlsxAddress(server, f->year));
            downloader.Start(xlsxUrl, xlsxPath,
                             [&, f, xlsxPath, xlsxUrl](const DownloadResult& got) {
                                 if (distrust(got)) return;
                                 f->xlsx = WorkbookAnswer(got, xlsxUrl, xlsxPath);
                                 if (f->xlsx->kind == Answer::Kind::Workbook) f->path = xlsxPath;
                             });
        });
    }
    // The player's Esc is looked for while the transfers work.
    QTimer watch;
    if (stopRequested) {
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            if (over() || !stopRequested()) return;
            stopped = true;
            downloader.AbortAll();
        });
        watch.start(50);
    }
    downloader.WaitForAll();
    watch.stop();

    YearDownloads result;
    if (stopped) {
        result.stopped = true;
        result.error = kStoppedText;
        return result;
    }
    if (!untrusted.isEmpty()) {
        result.error = untrusted;
        return result;
    }
    // Every year that could not be had, each with what its addresses answered.
    std::vector<const YearFetch*> failed;
    for (const YearFetch& f : fetches) {
        if (f.Got()) continue;
        // The operator publishes a year's workbook after its first draws.
        const bool unpublished = f.year == lastYear && f.xls &&
                                 f.xls->kind == Answer::Kind::NotHere && f.xlsx &&
                                 f.xlsx->kind == Answer::Kind::NotHere;
        if (!unpublished) failed.push_back(&f);
    }
    if (!failed.empty()) {
        for (const YearFetch* f : failed) result.failedYears.push_back(f->year);
        result.error = failed.size() == 1
                           ? QStringLiteral("Δεν ήταν δυνατή η λήψη των κληρώσεων του έτους %1.")
                                 .arg(YearList(result.failedYears))
                           : QStringLiteral("Δεν ήταν δυνατή η λήψη των κληρώσεων των ετών %1.")
                                 .arg(YearList(result.failedYears));
        for (const YearFetch* f : failed) {
            // One year: both of its answers; several: each one's last answer, so that the
            // message stays short.
            if (failed.size() == 1 && f->xls && f->xlsx)
                result.error += QLatin1Char('\n') + f->xls->text;
            const std::optional<Answer>& last = f->xlsx ? f->xlsx : f->xls;
            if (last)
                result.error +=
                    QLatin1Char('\n') +
                    (failed.size() == 1 ? QString() : YearText(f->year) + QLatin1String(": ")) +
                    last->text;
        }
        return result;
    }
    for (const YearFetch& f : fetches) {
        if (!f.Got()) continue;  // the current year, not published yet
        result.files << f.path;
        result.years.push_back(f.year);
    }
    return result;
}

SyncOutcome ResultsSync::Run(SyncObserver& observer) {
    SyncOutcome outcome;
    auto failAt = [&](int line, const QString& text, const QString& reason) {
        outcome.failedLine = line;
        outcome.error = reason;
        // Kept beside the draws, so the main window can still tell after a restart.
        updaterecord::Failed(RecordFolder(), m_clock.Now(), reason);
        observer.StepFails(line, text, reason);
        observer.Wait(1.5);
        return outcome;
    };
    // Esc stops the run between its steps while nothing has been stored.
    auto stopAt = [&](int line, const QString& text) {
        outcome.stopped = true;
        return failAt(line, text, kStoppedText);
    };

    observer.Wait(1.0);
    observer.StepBegins(0, kConnectText);
    observer.Wait(1.0);
    if (observer.StopRequested()) return stopAt(0, kConnectText);
    if (!m_online())
        return failAt(0, kConnectText,
                      QStringLiteral("Ο υπολογιστής δεν είναι συνδεδεμένος στο διαδίκτυο."));

    const int lastYear = m_clock.Today().year();
    const int firstYear = lastYear - (kYears - 1);
    const QString downloadLine = DownloadLine(firstYear, lastYear);
    observer.StepBegins(1, downloadLine);
    observer.Wait(1.0);
    if (observer.StopRequested()) return stopAt(1, downloadLine);

    // A private folder of this run: whatever lies beside the database stays untouched, and
    // removing the folder removes exactly what was downloaded.
    std::optional<QTemporaryDir> privateFolder;
    const QString workFolder =
        m_settings.workFolder.isEmpty() ? m_db.Folder() : m_settings.workFolder;
    RemoveLeftoverFolders(workFolder);
    privateFolder.emplace(QDir(workFolder).filePath(kPrivateFolderPattern));
    if (!privateFolder->isValid()) privateFolder.emplace();  // a folder we may not write into
    // Readable by the player alone (QTemporaryDir makes it so; said here, not assumed).
    if (!privateFolder->isValid() ||
        !QFile::setPermissions(privateFolder->path(), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner))
        return failAt(1, downloadLine,
                      QStringLiteral("Δεν ήταν δυνατό να δημιουργηθεί φάκελος για τη λήψη."));

    const YearDownloads downloads =
        DownloadYears(m_settings.server, firstYear, lastYear, privateFolder->path(),
                      m_settings.limits, [&observer] { return observer.StopRequested(); });
    if (downloads.stopped) return stopAt(1, downloadLine);
    if (!downloads.Ok()) return failAt(1, downloadLine, downloads.error);

    observer.StepBegins(2, kImportText);
    std::vector<Draw> readDraws;
    if (const QString error = ReadDownloads(downloads, lastYear, readDraws, outcome);
        !error.isEmpty())
        return failAt(2, kImportText, error);
    if (observer.StopRequested()) return stopAt(2, kImportText);
    QString readError;
    const std::vector<Draw> stored = m_db.ReadDraws(&readError);
    // Without the stored draws a merge could drop one of them: keep the table as it is.
    if (!readError.isEmpty()) return failAt(2, kImportText, readError);
    const std::vector<Draw> draws = drawimport::MergeDraws(readDraws, stored, firstYear);
    outcome.missing = drawimport::MissingDrawNumbers(draws, firstYear);
    if (const QString error = m_db.ReplaceDraws(draws); !error.isEmpty())
        return failAt(2, kImportText, error);
    outcome.refreshed = true;
    outcome.stored = static_cast<int>(draws.size());
    outcome.added = CountAdded(draws, stored);
    updaterecord::Succeeded(RecordFolder(), m_clock.Now());
    // The draws are safe in the file already; a failed compaction only leaves it larger.
    const QString compactError = m_db.Compact([&](double seconds) { observer.Wait(seconds); });

    observer.StepBegins(3, kFinishText + AddedNote(outcome.added) +
                               (outcome.skipped > 0 ? SkippedText(outcome.skipped) : QString()) +
                               MissingNote(outcome.missing));
    privateFolder->remove();
    if (!compactError.isEmpty()) {
        outcome.error = compactError;
        if (!m_db.IsOpen()) return failAt(3, kFinishText, compactError);
    }
    observer.Wait(1.5);
    return outcome;
}

QString ResultsSync::RecordFolder() const {
    return m_db.Folder();
}

QString ResultsSync::ReadDownloads(const YearDownloads& downloads, int lastYear,
                                   std::vector<Draw>& draws, SyncOutcome& outcome) const {
    const QStringList& files = downloads.files;
    const std::vector<int>& fileYears = downloads.years;
    // Each workbook is turned into draws while the reader reads the next one.
    std::vector<drawimport::YearDraws> years(static_cast<size_t>(files.size()));
    const WorkbookReadResult read =
        ReadWorkbooks(m_settings.readerPath, files, m_settings.readerTimeoutMs,
                      [&](int index, const Workbook& book) {
                          years[static_cast<size_t>(index)] = drawimport::DrawsFromWorkbook(book);
                      });
    if (!read.Ok()) {
        // The years whose files could not be read come first, in year order.
        std::vector<int> unread;
        for (const int index : read.failedIndices)
            if (index >= 0 && index < static_cast<int>(fileYears.size()))
                unread.push_back(fileYears[static_cast<size_t>(index)]);
        if (unread.empty()) return read.error;
        return (unread.size() == 1
                    ? QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των κληρώσεων του έτους %1.")
                    : QStringLiteral("Δεν ήταν δυνατή η ανάγνωση των κληρώσεων των ετών %1."))
                   .arg(YearList(unread)) +
               QLatin1Char('\n') + read.error;
    }
    // Every past year had draws: a workbook without any is a broken publication, and storing
    // it would wipe that year from the table.
    std::vector<int> empty;
    for (size_t i = 0; i < years.size(); ++i)
        if (years[i].draws.empty() && fileYears[i] != lastYear) empty.push_back(fileYears[i]);
    if (empty.size() == 1)
        return QStringLiteral("Το αρχείο του έτους %1 δεν περιέχει καμία κλήρωση.")
            .arg(YearList(empty));
    if (!empty.empty())
        return QStringLiteral("Τα αρχεία των ετών %1 δεν περιέχουν καμία κλήρωση.")
            .arg(YearList(empty));
    for (const drawimport::YearDraws& year : years) {
        outcome.skipped += year.skipped;
        draws.insert(draws.end(), year.draws.begin(), year.draws.end());
    }
    return {};
}
