#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "store/Draw.h"
#include "sync/Download.h"
#include "sync/WorkbookReading.h"

class Clock;
class Database;

// What the progress panel shows of a run. Lines are numbered 0..3: connecting, download,
// import, finishing.
class SyncObserver {
public:
    virtual ~SyncObserver() = default;
    // The step of this line begins: its text, in yellow.
    virtual void StepBegins(int line, const QString& text) = 0;
    // The step of this line failed: its text with " ERROR!" appended, in red, and why (Greek).
    virtual void StepFails(int line, const QString& text, const QString& reason) = 0;
    // Waits while the window keeps working (Pause).
    virtual void Wait(double seconds) = 0;
    // Whether the player asked the run to stop (Esc). It is asked between the steps and while
    // the downloads work; once the new draws are being stored the run goes on to its end.
    virtual bool StopRequested() { return false; }
};

struct SyncSettings {
    // Scheme and host of the result server, e.g. "https://media.opap.gr". An https:// server is
    // only ever asked over HTTPS; plain HTTP is used only when the server itself is http://.
    QString server;
    QString readerPath;  // the reader child process
    QString workFolder;  // where the run's private download folder is made; the database's folder
                         // if empty
    DownloadLimits limits;
    int readerTimeoutMs = kReaderTimeoutMs;
};

struct SyncOutcome {
    bool refreshed = false;    // the draw table now holds the downloaded draws
    int stored = 0;            // draws stored
    int added = 0;             // draws stored now that the table did not hold before
    int skipped = 0;           // draw rows that could not be converted (a stored draw stays)
    std::vector<int> missing;  // draw numbers missing between the oldest and newest draw
    int failedLine = -1;       // the step line that shows the failure
    QString error;             // Greek; empty when the run succeeded
    bool stopped = false;      // the player stopped it
};

// The yearly workbooks a run downloaded, in year order.
struct YearDownloads {
    QStringList files;
    std::vector<int> years;  // of each file
    QString error;           // Greek: the years that could not be had and why; empty on success
    std::vector<int> failedYears;  // in year order
    bool stopped = false;          // the player stopped the downloads
    bool Ok() const { return error.isEmpty(); }
};

// SyncResults without the panel: downloads the workbooks of the current year and the five
// before it into a private folder, reads and checks every one of them in the reader child
// process, and only then replaces the draw table in one transaction and compacts the file.
// Any failure on the way keeps every stored draw, and a run that succeeds keeps every stored
// draw of the six years that the workbooks do not hold. Only the files this run downloaded are
// deleted, never a workbook of the player's; private folders that killed runs left behind go
// at the next run.
class ResultsSync {
public:
    static inline const QString kConnectText = QStringLiteral("Σύνδεση με Ο.Π.Α.Π.");
    static inline const QString kDownloadText = QStringLiteral("Λήψη δεδομένων για τις χρονιές: ");
    static inline const QString kImportText = QStringLiteral("Συγχρονισμός δεδομένων");
    static inline const QString kFinishText = QStringLiteral("Τελικές ρυθμίσεις");
    static inline const QString kErrorSuffix = QStringLiteral(" ERROR!");
    static inline const QString kStoppedText = QStringLiteral(
        "Η ενημέρωση σταμάτησε με το πλήκτρο Esc. Οι αποθηκευμένες κληρώσεις "
        "έμειναν όπως ήταν.");

    ResultsSync(Database& db, const Clock& clock, SyncSettings settings);

    // Whether the machine is online; by default the system's network information, and online
    // when it cannot tell.
    void SetOnlineCheck(std::function<bool()> check) { m_online = std::move(check); }

    SyncOutcome Run(SyncObserver& observer);

    // The two addresses of one year's workbook: the old .xls, then the .xlsx the operator
    // publishes today.
    static QString XlsAddress(const QString& server, int year);
    static QString XlsxAddress(const QString& server, int year);
    // Downloads the workbooks of firstYear..lastYear into folder, every year at once, each from
    // its .xls address or, when that one does not have it, from its .xlsx address. lastYear is
    // the current year, which may not be published yet; any other year missing, or any
    // failure, fails the whole, naming every year that failed. A server that cannot be verified,
    // or stopRequested() turning true, stops every transfer at once.
    static YearDownloads DownloadYears(const QString& server, int firstYear, int lastYear,
                                       const QString& folder, const DownloadLimits& limits,
                                       const std::function<bool()>& stopRequested = {});
    // "Λήψη δεδομένων για τις χρονιές 2013-2018".
    static QString DownloadLine(int firstYear, int lastYear);
    // What the last step line adds for missing draw numbers: " (λείπουν 2 κληρώσεις: 2851,
    // 2860)"; empty when none is missing.
    static QString MissingNote(const std::vector<int>& missing);
    // What the last step line of a successful run adds for the draws that arrived: " (2 νέες
    // κληρώσεις)", " (1 νέα κλήρωση)" or " (καμία νέα κλήρωση)".
    static QString AddedNote(int added);
    // The years named in a message, in year order: "2021", "2021 και 2023", "2020, 2021 και
    // 2023".
    static QString YearList(const std::vector<int>& years);

    // The name of a run's private download folder.
    static inline const QString kPrivateFolderPattern = QStringLiteral(".numvio-sync-XXXXXX");
    // Removes the private download folders that earlier runs left in folder when they were
    // killed: only folders named as this program names them and holding nothing but
    // downloaded yearly workbooks. Returns how many went.
    static int RemoveLeftoverFolders(const QString& folder);

    static bool SystemSaysOnline(const QString& server);

private:
    // The import step: the downloaded workbooks read into draws (in year order), the rows
    // skipped counted into outcome; Greek text on failure, naming every year that failed.
    QString ReadDownloads(const YearDownloads& downloads, int lastYear, std::vector<Draw>& draws,
                          SyncOutcome& outcome) const;
    // Where the record of the updates is kept: beside the database.
    QString RecordFolder() const;

    Database& m_db;
    const Clock& m_clock;
    SyncSettings m_settings;
    std::function<bool()> m_online;
};
