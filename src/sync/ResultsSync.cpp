#include "sync/ResultsSync.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

#include "common/Clock.h"
#include "store/Database.h"
#include "sync/DrawImport.h"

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

QString SkippedText(int skipped) {
    return skipped == 1
               ? QStringLiteral(" (παραλείφθηκε 1 γραμμή με άκυρα στοιχεία)")
               : QStringLiteral(" (παραλείφθηκαν %1 γραμμές με άκυρα στοιχεία)").arg(skipped);
}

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

bool ResultsSync::SystemSaysOnline(const QString& server) {
    // A server on this machine answers whatever the network says.
    if (IsLoopback(server)) return true;
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;  // no way to ask: let the downloads speak
    const QNetworkInformation* info = QNetworkInformation::instance();
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

SyncOutcome ResultsSync::Run(SyncObserver& observer) {
    SyncOutcome outcome;
    auto failAt = [&](int line, const QString& text, const QString& reason) {
        outcome.failedLine = line;
        outcome.error = reason;
        observer.StepFails(line, text, reason);
        observer.Wait(1.5);
        return outcome;
    };

    observer.Wait(1.0);
    observer.StepBegins(0, kConnectText);
    observer.Wait(1.0);
    if (!m_online())
        return failAt(0, kConnectText,
                      QStringLiteral("Ο υπολογιστής δεν είναι συνδεδεμένος στο διαδίκτυο."));

    const int lastYear = m_clock.Today().year();
    const int firstYear = lastYear - (kYears - 1);
    const QString downloadLine = DownloadLine(firstYear, lastYear);
    observer.StepBegins(1, downloadLine);
    observer.Wait(1.0);

    // A private folder of this run: whatever lies beside the database stays untouched, and
    // removing the folder removes exactly what was downloaded.
    std::optional<QTemporaryDir> privateFolder;
    const QString workFolder =
        m_settings.workFolder.isEmpty() ? m_db.Folder() : m_settings.workFolder;
    privateFolder.emplace(QDir(workFolder).filePath(QStringLiteral(".numvio-sync-XXXXXX")));
    if (!privateFolder->isValid()) privateFolder.emplace();  // a folder we may not write into
    if (!privateFolder->isValid())
        return failAt(1, downloadLine,
                      QStringLiteral("Δεν ήταν δυνατό να δημιουργηθεί φάκελος για τη λήψη."));

    Downloader downloader(m_settings.limits);
    QStringList files;
    std::vector<int> fileYears;
    for (int year = firstYear; year <= lastYear; ++year) {
        const QString base = QStringLiteral("Joker_") + YearText(year);
        QString path = privateFolder->filePath(base + QStringLiteral(".xls"));
        DownloadResult got = downloader.Fetch(QUrl(XlsAddress(m_settings.server, year)), path);
        if (got.status == DownloadResult::Status::NotFound) {
            path = privateFolder->filePath(base + QStringLiteral(".xlsx"));
            got = downloader.Fetch(QUrl(XlsxAddress(m_settings.server, year)), path);
        }
        // The operator publishes a year's workbook after its first draws.
        if (got.status == DownloadResult::Status::NotFound && year == lastYear) continue;
        if (got.status != DownloadResult::Status::Ok) return failAt(1, downloadLine, got.error);
        QFile file(path);
        const bool opened = file.open(QIODevice::ReadOnly);
        const WorkbookFormat format =
            opened ? SniffWorkbook(file.read(8)) : WorkbookFormat::Unknown;
        file.close();
        if (format == WorkbookFormat::Unknown)
            return failAt(
                1, downloadLine,
                QStringLiteral(
                    "Ο διακομιστής έστειλε για το έτος %1 κάτι που δεν είναι βιβλίο εργασίας "
                    "Excel (ίσως σελίδα σφάλματος).")
                    .arg(YearText(year)));
        files << path;
        fileYears.push_back(year);
    }

    observer.StepBegins(2, kImportText);
    const WorkbookReadResult read =
        ReadWorkbooks(m_settings.readerPath, files, m_settings.readerTimeoutMs);
    if (!read.Ok()) return failAt(2, kImportText, read.error);
    std::vector<Draw> draws;
    for (size_t i = 0; i < read.books.size(); ++i) {
        drawimport::YearDraws year = drawimport::DrawsFromWorkbook(read.books[i]);
        // Every past year had draws: a workbook without any is a broken publication, and
        // storing it would wipe that year from the table.
        if (year.draws.empty() && fileYears[i] != lastYear)
            return failAt(2, kImportText,
                          QStringLiteral("Το αρχείο του έτους %1 δεν περιέχει καμία κλήρωση.")
                              .arg(YearText(fileYears[i])));
        outcome.skipped += year.skipped;
        draws.insert(draws.end(), year.draws.begin(), year.draws.end());
    }
    if (const QString error = m_db.ReplaceDraws(draws); !error.isEmpty())
        return failAt(2, kImportText, error);
    outcome.refreshed = true;
    outcome.stored = static_cast<int>(draws.size());
    // The draws are safe in the file already; a failed compaction only leaves it larger.
    const QString compactError = m_db.Compact([&](double seconds) { observer.Wait(seconds); });

    observer.StepBegins(
        3, outcome.skipped > 0 ? kFinishText + SkippedText(outcome.skipped) : kFinishText);
    privateFolder->remove();
    if (!compactError.isEmpty()) {
        outcome.error = compactError;
        if (!m_db.IsOpen()) return failAt(3, kFinishText, compactError);
    }
    observer.Wait(1.5);
    return outcome;
}
