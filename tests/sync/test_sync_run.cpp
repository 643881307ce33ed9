// A whole synchronisation against a loopback result server: what it stores, and that no
// failure on the way loses a stored draw or a file of the player's.
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "HttpFixture.h"
#include "common/Clock.h"
#include "store/Database.h"
#include "store/Settings.h"
#include "sync/DrawImport.h"
#include "sync/ResultsSync.h"
#include "sync/ShippedDraws.h"
#include "sync/UpdateRecord.h"

namespace {

QString Data(const QString& relative) {
    return QDir(qEnvironmentVariable("NUMVIO_TEST_DATA")).filePath(relative);
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Event {
    QString kind;  // "begin" or "fail"
    int line;
    QString text;
};

class RecordingObserver : public SyncObserver {
public:
    void StepBegins(int line, const QString& text) override {
        events.push_back({"begin", line, text});
        if (onBegin) onBegin(line);
    }
    void StepFails(int line, const QString& text, const QString& reason) override {
        events.push_back({"fail", line, text});
        this->reason = reason;
    }
    void Wait(double) override {}
    std::vector<Event> events;
    QString reason;
    std::function<void(int line)> onBegin;
    bool StopRequested() override { return stop; }
    bool stop = false;
};

int Mode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The draws a run must store from tests/data/sync/run, made beside the fixtures.
std::vector<Draw> ExpectedRunDraws() {
    std::vector<Draw> draws;
    QFile f(Data("sync/run/expected.tsv"));
    f.open(QIODevice::ReadOnly | QIODevice::Text);
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList p = line.split(QLatin1Char('\t'));
        const QStringList no = p[2].split(QLatin1Char(' '));
        Draw d;
        d.KLIR = static_cast<std::int16_t>(p[0].toInt());
        d.hmer = QDate::fromString(p[1], Qt::ISODate);
        for (size_t i = 0; i < 5; ++i)
            d.no[i] = static_cast<std::int16_t>(no[static_cast<int>(i)].toInt());
        d.joker = static_cast<std::int16_t>(p[3].toInt());
        d.stiles = p[4].toInt();
        d.e5_1 = p[5].toInt();
        d.k5_1 = p[6].toFloat();
        draws.push_back(d);
    }
    std::sort(draws.begin(), draws.end(),
              [](const Draw& a, const Draw& b) { return a.KLIR < b.KLIR; });
    return draws;
}

std::vector<Draw> ByKlir(std::vector<Draw> draws) {
    std::sort(draws.begin(), draws.end(),
              [](const Draw& a, const Draw& b) { return a.KLIR < b.KLIR; });
    return draws;
}

QString XlsPath(int year) {
    return QStringLiteral("/Excel/5104/Joker_%1.xls").arg(year);
}
QString XlsxPath(int year) {
    return QStringLiteral("/Excel_xlsx/5104/Joker_%1.xlsx").arg(year);
}

// Whether first was asked, and before second.
bool AskedBefore(const QStringList& requests, const QString& first, const QString& second) {
    const qsizetype a = requests.indexOf(first);
    return a >= 0 && a < requests.indexOf(second);
}

}  // namespace

class SyncRunTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanRunStoresExactlyTheWorkbooksDraws();
    void failureKeepsEverything_data();
    void failureKeepsEverything();
    void currentYearNotPublishedYet();
    void xlsNotHereTriesXlsx_data();
    void xlsNotHereTriesXlsx();
    void downloadsFinishingInAnyOrder_data();
    void downloadsFinishingInAnyOrder();
    void storedDrawsTheWorkbooksLackStay();
    void repeatedDrawKeepsItsFirstRow();
    void missingNote_data();
    void missingNote();
    void leftoversOfKilledRunsGo();
    void xlsxFallbackStoresEveryRealDraw();
    void freshFileStartsWithShippedDraws();
    void httpsOnly_data();
    void httpsOnly();
    void downloadsArePrivate();
    void everyFailedYearIsNamed_data();
    void everyFailedYearIsNamed();
    void finishingLineCountsNewDraws();
    void updateRecordOutlivesTheProgram();
    void escStopsTheRun_data();
    void escStopsTheRun();

private:
    SyncOutcome Run(RecordingObserver& observer, SyncSettings settings = {}, bool online = true);
    QStringList FolderListing() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<HttpFixture> m_server;
    std::unique_ptr<Database> m_db;
    FixedClock m_clock{QDateTime(QDate(2025, 3, 1), QTime(9, 0))};
    const QByteArray m_notes =
        QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + " the player's own sheet";
};

void SyncRunTest::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<HttpFixture>();
    for (int year = 2020; year <= 2025; ++year)
        m_server->ServeFile(XlsPath(year), Data(QStringLiteral("sync/run/Joker_%1.xls").arg(year)));
    m_db = std::make_unique<Database>();
    Draw old;
    old.KLIR = 1000;
    old.hmer = QDate(2010, 5, 1);
    old.no = {1, 2, 3, 4, 5};
    old.joker = 6;
    m_db->SetInitialDraws({old});
    QVERIFY(m_db->Open(m_folder->path()).isEmpty());
    // The player keeps spreadsheets beside the program, one even named like a yearly workbook.
    WriteBytes(m_folder->filePath("notes.xls"), m_notes);
    WriteBytes(m_folder->filePath("Joker_2025.xls"), m_notes);
}

SyncOutcome SyncRunTest::Run(RecordingObserver& observer, SyncSettings settings, bool online) {
    if (settings.server.isEmpty()) settings.server = m_server->Url();
    settings.readerPath =
        settings.readerPath.isEmpty() ? QStringLiteral(NUMVIO_READER_PATH) : settings.readerPath;
    ResultsSync sync(*m_db, m_clock, settings);
    sync.SetOnlineCheck([online] { return online; });
    return sync.Run(observer);
}

// What lies in the data folder, but for the record of how the updates went, which every run
// writes.
QStringList SyncRunTest::FolderListing() const {
    QStringList listing =
        QDir(m_folder->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    listing.removeAll(updaterecord::kFileName);
    return listing;
}

void SyncRunTest::cleanRunStoresExactlyTheWorkbooksDraws() {
    // One year moved elsewhere on the server: redirects are followed.
    m_server->Serve(XlsPath(2021), {302, {}, HttpFixture::Mode::Normal, "/moved/Joker_2021.xls"});
    m_server->ServeFile("/moved/Joker_2021.xls", Data("sync/run/Joker_2021.xls"));
    RecordingObserver observer;
    const SyncOutcome outcome = Run(observer);
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    QVERIFY(outcome.refreshed);
    QCOMPARE(outcome.skipped, 5);
    QCOMPARE(ByKlir(m_db->ReadDraws()), ExpectedRunDraws());

    const QStringList lines = {ResultsSync::kConnectText,
                               "Λήψη δεδομένων για τις χρονιές 2020-2025", ResultsSync::kImportText,
                               "Τελικές ρυθμίσεις (14 νέες κληρώσεις) (παραλείφθηκαν 5 γραμμές "
                               "με άκυρα στοιχεία) "
                               "(λείπουν 768 κληρώσεις: 2087, 2088, 2089, 2090, 2091 κ.ά.)"};
    QCOMPARE(observer.events.size(), size_t{4});
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(observer.events[static_cast<size_t>(i)].kind, QStringLiteral("begin"));
        QCOMPARE(observer.events[static_cast<size_t>(i)].line, i);
        QCOMPARE(observer.events[static_cast<size_t>(i)].text, lines[i]);
    }
    // The years are asked at once, so only each year's own requests keep an order.
    QStringList requests = m_server->Requests();
    QVERIFY(AskedBefore(requests, XlsPath(2021), "/moved/Joker_2021.xls"));
    requests.sort();
    QStringList expected = {XlsPath(2020), XlsPath(2021), "/moved/Joker_2021.xls",
                            XlsPath(2022), XlsPath(2023), XlsPath(2024),
                            XlsPath(2025)};
    expected.sort();
    QCOMPARE(requests, expected);
    // Only what the run downloaded is gone; the player's files are as they were.
    QCOMPARE(FolderListing(), (QStringList{"Joker_2025.xls", "jdata.mdb", "notes.xls"}));
    QCOMPARE(Bytes(m_folder->filePath("notes.xls")), m_notes);
    QCOMPARE(Bytes(m_folder->filePath("Joker_2025.xls")), m_notes);
}

void SyncRunTest::failureKeepsEverything_data() {
    QTest::addColumn<int>("year");  // the year served badly; 0 for none
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");  // empty: the good workbook
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("failedLine");
    const QByteArray page = "<!DOCTYPE html><html><body>Σφάλμα διακομιστή</body></html>";
    const QByteArray big =
        QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(200 * 1024, 'x');
    const int normal = static_cast<int>(HttpFixture::Mode::Normal);
    QTest::addRow("offline") << 0 << 200 << QByteArray() << normal << false << QString() << 0;
    QTest::addRow("past year not found") << 2022 << 404 << page << normal << true << QString() << 1;
    QTest::addRow("server error") << 2023 << 500 << page << normal << true << QString() << 1;
    QTest::addRow("error page as 200") << 2021 << 200 << page << normal << true << QString() << 1;
    QTest::addRow("garbage") << 2020 << 200 << QByteArray(5000, '\x07') << normal << true
                             << QString() << 1;
    QTest::addRow("transfer cut short")
        << 2024 << 200 << QByteArray() << static_cast<int>(HttpFixture::Mode::Truncated) << true
        << QString() << 1;
    QTest::addRow("too large, announced") << 2025 << 200 << big << normal << true << QString() << 1;
    QTest::addRow("too large, unannounced")
        << 2025 << 200 << big << static_cast<int>(HttpFixture::Mode::NoLength) << true << QString()
        << 1;
    QTest::addRow("server stops sending")
        << 2020 << 200 << QByteArray() << static_cast<int>(HttpFixture::Mode::Stalled) << true
        << QString() << 1;
    QTest::addRow("workbook cut short") << 2023 << 200 << Bytes(Data("sync/broken/truncated.xls"))
                                        << normal << true << QString() << 2;
    QTest::addRow("damaged workbook") << 2022 << 200 << Bytes(Data("sync/broken/garbage.xls"))
                                      << normal << true << QString() << 2;
    QTest::addRow("past year without draws")
        << 2021 << 200 << Bytes(Data("sync/broken/no-draws.xls")) << normal << true << QString()
        << 2;
    QTest::addRow("reader missing")
        << 0 << 200 << QByteArray() << normal << true << QStringLiteral("/nonexistent/reader") << 2;
    // What the sandbox does to a reader that a hostile file took over.
    QTest::addRow("reader killed by its sandbox")
        << 0 << 200 << QByteArray() << normal << true << QStringLiteral("killed") << 2;
    // A kernel or container that cannot filter system calls: the reader reads nothing.
    QTest::addRow("reader cannot enter its sandbox") << 0 << 200 << QByteArray() << normal << true
                                                     << QStringLiteral(NUMVIO_WITHOUT_SECCOMP) << 2;
}

void SyncRunTest::failureKeepsEverything() {
    QFETCH(int, year);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, mode);
    QFETCH(bool, online);
    QFETCH(QString, reader);
    QFETCH(int, failedLine);
    if (year != 0) {
        if (body.isEmpty()) body = Bytes(Data(QStringLiteral("sync/run/Joker_%1.xls").arg(year)));
        m_server->Serve(XlsPath(year), {status, body, static_cast<HttpFixture::Mode>(mode), {}});
    }
    const QByteArray before = Bytes(m_db->FilePath());
    const QStringList listing = FolderListing();

    QTemporaryDir scripts;
    if (reader == "killed") {
        reader = scripts.filePath("reader");
        WriteBytes(reader, "#!/bin/sh\nprintf 'F\\t0\\n'\nkill -SYS $$\n");
        QFile::setPermissions(reader, QFile::ReadOwner | QFile::ExeOwner);
    }
    SyncSettings settings;
    settings.readerPath = reader;
    settings.limits.maxBytes = 100 * 1024;
    settings.limits.stallTimeoutMs = 300;
    RecordingObserver observer;
    const SyncOutcome outcome = Run(observer, settings, online);

    QVERIFY(!outcome.refreshed);
    QCOMPARE(outcome.failedLine, failedLine);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(observer.events.back().kind, QStringLiteral("fail"));
    QCOMPARE(observer.events.back().line, failedLine);
    QCOMPARE(observer.reason, outcome.error);
    QCOMPARE(Bytes(m_db->FilePath()), before);
    QCOMPARE(FolderListing(), listing);
    QCOMPARE(Bytes(m_folder->filePath("notes.xls")), m_notes);
    QCOMPARE(m_db->ReadDraws().size(), size_t{1});  // the connection still works
    if (!online) QVERIFY(m_server->Requests().isEmpty());
    if (reader.startsWith(scripts.path()))
        QCOMPARE(outcome.error,
                 "Δεν ήταν δυνατή η ανάγνωση των κληρώσεων του έτους 2020.\n"
                 "Το αρχείο «Joker_2020.xls» είναι κατεστραμμένο και δεν διαβάζεται.");
    if (reader == NUMVIO_WITHOUT_SECCOMP)
        QVERIFY2(outcome.error.startsWith("Τα αρχεία αποτελεσμάτων δεν ήταν δυνατό να "
                                          "διαβαστούν με ασφάλεια σε αυτό το σύστημα"),
                 qPrintable(outcome.error));
}

void SyncRunTest::currentYearNotPublishedYet() {
    m_server->Remove(XlsPath(2025));
    RecordingObserver observer;
    const SyncOutcome outcome = Run(observer);
    QVERIFY2(outcome.refreshed, qPrintable(outcome.error));
    std::vector<Draw> expected = ExpectedRunDraws();
    std::erase_if(expected, [](const Draw& d) { return d.hmer.year() == 2025; });
    QCOMPARE(m_db->ReadDraws(), expected);
    QCOMPARE(m_server->Requests().size(), 7);
    QVERIFY(AskedBefore(m_server->Requests(), XlsPath(2025), XlsxPath(2025)));
}

void SyncRunTest::xlsNotHereTriesXlsx_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("status");  // of the .xls address
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("location");  // a redirect's target
    QTest::addColumn<QString>("xlsSays");      // what the failure reason tells of the .xls
    QTest::addColumn<bool>("xlsxExists");
    QTest::addColumn<bool>("refreshed");
    const QByteArray page = "<!DOCTYPE html><html><body>Η σελίδα δεν βρέθηκε</body></html>";
    struct XlsAnswer {
        const char* name;
        int status;
        QByteArray body;
        QByteArray location;
        QString says;
        bool notHere;  // the server says the file is not there, rather than failing
    };
    const std::vector<XlsAnswer> answers = {
        {"404", 404, page, {}, "δεν έχει το αρχείο «Joker_%1.xls»", true},
        {"403", 403, page, {}, "σφάλμα 403 για το αρχείο «Joker_%1.xls»", true},
        {"410", 410, page, {}, "σφάλμα 410 για το αρχείο «Joker_%1.xls»", true},
        {"html as 200", 200, page, {}, "«Joker_%1.xls» κάτι που δεν είναι βιβλίο", true},
        {"redirect to html", 302, {}, "/errors/notfound.html", "«Joker_%1.xls» κάτι που δεν", true},
        {"redirect to 404", 301, {}, "/errors/missing", "δεν έχει το αρχείο «Joker_%1.xls»", true},
        {"500", 500, page, {}, "σφάλμα 500 για το αρχείο «Joker_%1.xls»", false},
    };
    for (const XlsAnswer& a : answers)
        for (const int year : {2022, 2025})
            for (const bool xlsxExists : {true, false}) {
                // The current year missing under both addresses is a year without draws yet.
                const bool refreshed = xlsxExists || (year == 2025 && a.notHere);
                QTest::addRow("%s, %s, %s", a.name, year == 2025 ? "current year" : "past year",
                              xlsxExists ? "xlsx there" : "xlsx missing")
                    << year << a.status << a.body << a.location << a.says.arg(year) << xlsxExists
                    << refreshed;
            }
}

void SyncRunTest::xlsNotHereTriesXlsx() {
    QFETCH(int, year);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, location);
    QFETCH(QString, xlsSays);
    QFETCH(bool, xlsxExists);
    QFETCH(bool, refreshed);
    m_server->Serve(XlsPath(year), {status, body, HttpFixture::Mode::Normal, location});
    m_server->Serve("/errors/notfound.html",
                    {200, "<html><body>Not here</body></html>", HttpFixture::Mode::Normal, {}});
    if (xlsxExists)
        m_server->ServeFile(XlsxPath(year),
                            Data(QStringLiteral("sync/operator/Joker_%1.xlsx").arg(year)));
    const std::vector<Draw> before = m_db->ReadDraws();

    RecordingObserver observer;
    const SyncOutcome outcome = Run(observer);
    QCOMPARE(outcome.refreshed, refreshed);
    QVERIFY(m_server->Requests().contains(XlsxPath(year)));
    const std::vector<Draw> stored = m_db->ReadDraws();
    if (!refreshed) {
        QCOMPARE(outcome.failedLine, 1);
        QCOMPARE(stored, before);
        // The reason names what each address answered.
        QVERIFY2(outcome.error.contains(xlsSays), qPrintable(outcome.error));
        QVERIFY2(
            outcome.error.contains(QStringLiteral("δεν έχει το αρχείο «Joker_%1.xlsx»").arg(year)),
            qPrintable(outcome.error));
        return;
    }
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    const auto ofYear = std::count_if(stored.begin(), stored.end(),
                                      [&](const Draw& d) { return d.hmer.year() == year; });
    // The operator's draws of that year, or none yet.
    QCOMPARE(ofYear, xlsxExists ? (year == 2022 ? 155 : 13) : 0);
}

void SyncRunTest::downloadsFinishingInAnyOrder_data() {
    QTest::addColumn<int>("year");           // the year served badly; 0 for none
    QTest::addColumn<QString>("workbook");   // what its .xls address serves, empty for a 500
    QTest::addColumn<QList<int>>("delays");  // of each year's answer, 2020 first (ms)
    QTest::addColumn<int>("failedLine");     // -1: the run succeeds
    QTest::addColumn<QString>("reason");
    const QList<int> newestFirst = {600, 500, 400, 300, 200, 100};
    QTest::addRow("newest year answers first") << 0 << QString() << newestFirst << -1 << QString();
    QTest::addRow("a slow year without draws")
        << 2021 << QStringLiteral("sync/broken/no-draws.xls") << newestFirst << 2
        << QStringLiteral("Το αρχείο του έτους 2021 δεν περιέχει καμία κλήρωση.");
    QTest::addRow("a year fails while the others wait")
        << 2023 << QString() << QList<int>{800, 800, 800, 0, 800, 800} << 1
        << QStringLiteral("Δεν ήταν δυνατή η λήψη των κληρώσεων του έτους 2023.");
}

void SyncRunTest::downloadsFinishingInAnyOrder() {
    QFETCH(int, year);
    QFETCH(QString, workbook);
    QFETCH(QList<int>, delays);
    QFETCH(int, failedLine);
    QFETCH(QString, reason);
    for (int y = 2020; y <= 2025; ++y) {
        const QString file = y == year ? workbook : QStringLiteral("sync/run/Joker_%1.xls").arg(y);
        HttpFixture::Route route{200, {}, HttpFixture::Mode::Normal, {}, delays[y - 2020]};
        if (file.isEmpty())
            route.status = 500;
        else
            route.body = Bytes(Data(file));
        m_server->Serve(XlsPath(y), route);
    }
    const QByteArray before = Bytes(m_db->FilePath());
    const QStringList listing = FolderListing();

    RecordingObserver observer;
    const SyncOutcome outcome = Run(observer);
    QCOMPARE(outcome.failedLine, failedLine);
    if (failedLine < 0) {
        QVERIFY2(outcome.refreshed, qPrintable(outcome.error));
        QCOMPARE(ByKlir(m_db->ReadDraws()), ExpectedRunDraws());
        return;
    }
    // The year named is the one that failed, and nothing changed.
    QVERIFY2(outcome.error.startsWith(reason), qPrintable(outcome.error));
    QVERIFY(!outcome.refreshed);
    QCOMPARE(Bytes(m_db->FilePath()), before);
    QCOMPARE(FolderListing(), listing);
}

void SyncRunTest::storedDrawsTheWorkbooksLackStay() {
    auto draw = [](int klir, QDate date, std::int16_t first) {
        Draw d;
        d.KLIR = static_cast<std::int16_t>(klir);
        d.hmer = date;
        d.no = {first, 2, 3, 4, 5};
        d.joker = 6;
        return d;
    };
    const Draw unreadableNow = draw(2389, QDate(2022, 12, 28), 9);  // its row is broken now
    const Draw leftOut = draw(2700, QDate(2024, 1, 2), 10);         // no workbook holds it
    const Draw beforeTheSixYears = draw(2050, QDate(2019, 12, 30), 11);
    QCOMPARE(m_db->ReplaceDraws(
                 {beforeTheSixYears, unreadableNow, leftOut, draw(2852, QDate(2024, 12, 31), 12)}),
             QString());
    // The 2025 address serves the 2024 workbook again: draw 2852 comes twice.
    m_server->ServeFile(XlsPath(2025), Data("sync/run/Joker_2024.xls"));

    RecordingObserver observer;
    const SyncOutcome outcome = Run(observer);
    QVERIFY2(outcome.refreshed, qPrintable(outcome.error));
    std::vector<Draw> expected = ExpectedRunDraws();
    std::erase_if(expected, [](const Draw& d) { return d.hmer.year() == 2025; });
    expected.push_back(unreadableNow);
    expected.push_back(leftOut);
    QCOMPARE(m_db->ReadDraws(), ByKlir(expected));
}

void SyncRunTest::repeatedDrawKeepsItsFirstRow() {
    Draw first;
    first.KLIR = 2852;
    first.hmer = QDate(2024, 12, 31);
    first.no = {3, 9, 27, 31, 44};
    first.joker = 2;
    Draw again = first;
    again.joker = 7;
    Draw stored = first;
    stored.joker = 11;
    QCOMPARE(drawimport::MergeDraws({first, again}, {stored}, 2020), std::vector<Draw>{first});
}

void SyncRunTest::missingNote_data() {
    QTest::addColumn<std::vector<int>>("missing");
    QTest::addColumn<QString>("note");
    QTest::addRow("none") << std::vector<int>{} << QString();
    QTest::addRow("one") << std::vector<int>{2851} << " (λείπει 1 κλήρωση: 2851)";
    QTest::addRow("two") << std::vector<int>{2851, 2860} << " (λείπουν 2 κληρώσεις: 2851, 2860)";
    QTest::addRow("five named in full")
        << std::vector<int>{1, 2, 3, 4, 5} << " (λείπουν 5 κληρώσεις: 1, 2, 3, 4, 5)";
    QTest::addRow("a long list") << std::vector<int>{1, 2, 3, 4, 5, 6, 70}
                                 << " (λείπουν 7 κληρώσεις: 1, 2, 3, 4, 5 κ.ά.)";
}

void SyncRunTest::missingNote() {
    QFETCH(std::vector<int>, missing);
    QFETCH(QString, note);
    QCOMPARE(ResultsSync::MissingNote(missing), note);
}

void SyncRunTest::leftoversOfKilledRunsGo() {
    QDir folder(m_folder->path());
    auto makeFolder = [&](const QString& name, const QStringList& files) {
        QVERIFY(folder.mkdir(name));
        for (const QString& file : files) WriteBytes(folder.filePath(name + "/" + file), m_notes);
    };
    // Killed during the downloads, and killed before the first one.
    QTemporaryDir killed(folder.filePath(ResultsSync::kPrivateFolderPattern));
    killed.setAutoRemove(false);
    WriteBytes(killed.filePath("Joker_2024.xls"), m_notes);
    WriteBytes(killed.filePath("Joker_2025.xlsx"), m_notes);
    makeFolder(".numvio-sync-xY9zQ1", {});
    // Folders the program did not make, whatever they look like.
    makeFolder(".numvio-sync-Keep01", {"Joker_2024.xls", "notes.txt"});
    makeFolder(".numvio-sync-old", {});
    makeFolder("numvio-sync-AbC123", {});
    makeFolder(".numvio-sync-Sub001", {});
    makeFolder(".numvio-sync-Sub001/Joker_2024.xls", {});
    WriteBytes(folder.filePath(".numvio-sync-QwErTy"), m_notes);
    QStringList kept = FolderListing();
    kept.removeAll(QFileInfo(killed.path()).fileName());
    kept.removeAll(".numvio-sync-xY9zQ1");

    RecordingObserver observer;
    QVERIFY(Run(observer).refreshed);
    QCOMPARE(FolderListing(), kept);
    QCOMPARE(Bytes(folder.filePath(".numvio-sync-Keep01/Joker_2024.xls")), m_notes);
}

void SyncRunTest::xlsxFallbackStoresEveryRealDraw() {
    // Today's server: no .xls at all, the operator's real .xlsx workbooks.
    for (int year = 2020; year <= 2025; ++year) {
        m_server->Remove(XlsPath(year));
        m_server->ServeFile(XlsxPath(year),
                            Data(QStringLiteral("sync/operator/Joker_%1.xlsx").arg(year)));
    }
    RecordingObserver observer;
    const SyncOutcome outcome = Run(observer);
    QVERIFY2(outcome.refreshed, qPrintable(outcome.error));
    QCOMPARE(outcome.skipped, 0);
    const std::vector<Draw> stored = m_db->ReadDraws();
    QCOMPARE(stored.size(), size_t{782});
    QCOMPARE(std::count_if(stored.begin(), stored.end(),
                           [](const Draw& d) { return d.hmer.year() == 2023; }),
             157);
    // The table the program ships is exactly what a run stores from the same workbooks.
    QCOMPARE(stored, ByKlir(ShippedDraws()));
    QVERIFY(AskedBefore(m_server->Requests(), XlsPath(2020), XlsxPath(2020)));
}

void SyncRunTest::freshFileStartsWithShippedDraws() {
    QTemporaryDir fresh;
    Database db;
    db.SetInitialDraws(ShippedDraws());
    QVERIFY(db.Open(fresh.path()).isEmpty());
    const std::vector<Draw> draws = db.ReadDraws();
    QCOMPARE(draws.size(), ShippedDraws().size());
    QCOMPARE(draws.back().KLIR, 2865);
    QVERIFY(!ReadSettings(db).lastdate.isValid());  // the first connected start refreshes them
}

// An https:// server is asked over HTTPS alone: whatever goes wrong on the way ends the run
// with every draw kept, and no request goes out unencrypted, to it or anywhere else.
void SyncRunTest::httpsOnly_data() {
    QTest::addColumn<QString>("https");  // what answers at the https:// address
    QTest::addColumn<QString>("error");  // a part of the reason; empty: the run succeeds
    QTest::addRow("verified") << "verified" << QString();
    QTest::addRow("untrusted certificate") << "untrusted"
                                           << "δεν ήταν δυνατό να επαληθευτεί";
    QTest::addRow("connection refused") << "nothing"
                                        << "αρνήθηκε τη σύνδεση";
    QTest::addRow("no answer to the handshake") << "silent"
                                                << "δεν απαντά";
    // A verified server answers the .xls addresses "not found" and then leaves the .xlsx
    // requests on its connections unanswered.
    QTest::addRow("handshake, then nothing") << "stalls"
                                             << "δεν απαντά";
    QTest::addRow("redirect to plain HTTP") << "redirects"
                                            << "χωρίς κρυπτογράφηση";
}

void SyncRunTest::httpsOnly() {
    QFETCH(QString, https);
    QFETCH(QString, error);
    std::unique_ptr<HttpFixture> server;
    QString address;
    if (https == "nothing") {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("https://127.0.0.1:%1").arg(closed.serverPort());
    } else if (https == "silent") {
        // A plain server that never answers: a plain request would show in its list.
        server = std::make_unique<HttpFixture>();
        server->SetDelay(60000);
        address = QString(server->Url()).replace("http:", "https:");
    } else {
        server = std::make_unique<HttpFixture>(https == "untrusted"
                                                   ? HttpFixture::Transport::UntrustedTls
                                                   : HttpFixture::Transport::TrustedTls);
        QVERIFY(server->Listening());
        address = server->Url();
        for (int year = 2020; year <= 2025; ++year) {
            const QString workbook = Data(QStringLiteral("sync/run/Joker_%1.xls").arg(year));
            if (https == "stalls")
                server->Serve(XlsxPath(year),
                              {200, Bytes(workbook), HttpFixture::Mode::Normal, {}, 60000});
            else
                server->ServeFile(XlsPath(year), workbook);
        }
        if (https == "redirects")
            server->Serve(
                XlsPath(2022),
                {302, {}, HttpFixture::Mode::Normal, (m_server->Url() + XlsPath(2022)).toUtf8()});
    }
    const QByteArray before = Bytes(m_db->FilePath());
    const QStringList listing = FolderListing();
    SyncSettings settings;
    settings.server = address;
    // Long enough for six TLS handshakes on a busy machine (or a sanitizer build), short enough
    // for the rows that wait on a silent server.
    settings.limits.stallTimeoutMs = 2000;
    RecordingObserver observer;
    const SyncOutcome outcome = Run(observer, settings);

    QVERIFY(m_server->Requests().isEmpty());  // the plain HTTP server heard nothing
    if (server) {
        QCOMPARE(server->PlainConnections(), 0);  // nor did the https:// address, unencrypted
        if (https == "silent") QVERIFY(server->Requests().isEmpty());
    }
    if (error.isEmpty()) {
        QVERIFY2(outcome.refreshed, qPrintable(outcome.error));
        QCOMPARE(ByKlir(m_db->ReadDraws()), ExpectedRunDraws());
        return;
    }
    QVERIFY(!outcome.refreshed);
    QCOMPARE(outcome.failedLine, 1);
    QVERIFY2(outcome.error.contains(error), qPrintable(outcome.error));
    QCOMPARE(observer.reason, outcome.error);
    QCOMPARE(Bytes(m_db->FilePath()), before);
    QCOMPARE(FolderListing(), listing);
}

// What was downloaded is readable by the player alone while it lies on the disk.
void SyncRunTest::downloadsArePrivate() {
    RecordingObserver observer;
    QStringList modes;
    observer.onBegin = [&](int line) {
        if (line != 2) return;  // the downloads are all there, not yet read
        const QStringList folders =
            QDir(m_folder->path()).entryList({".numvio-sync-*"}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(folders.size(), 1);
        const QDir folder(m_folder->filePath(folders.front()));
        modes << QString::number(Mode(folder.path()), 8);
        for (const QString& file : folder.entryList(QDir::Files))
            modes << file + ' ' + QString::number(Mode(folder.filePath(file)), 8);
    };
    QVERIFY(Run(observer).refreshed);
    QCOMPARE(modes,
             (QStringList{"700", "Joker_2020.xls 600", "Joker_2021.xls 600", "Joker_2022.xls 600",
                          "Joker_2023.xls 600", "Joker_2024.xls 600", "Joker_2025.xls 600"}));
}

// Whatever order the answers come in, the message names every year that could not be had or
// read, in year order, the same on every run.
void SyncRunTest::everyFailedYearIsNamed_data() {
    QTest::addColumn<QList<int>>("badYears");
    QTest::addColumn<QString>("bad");        // "500", or a damaged workbook of tests/data
    QTest::addColumn<QList<int>>("delays");  // of each year's answer, 2020 first (ms)
    QTest::addColumn<int>("failedLine");
    QTest::addColumn<QString>("headline");
    const QList<int> all = {2020, 2021, 2022, 2023, 2024, 2025};
    QTest::addRow("all six, newest answers first")
        << all << "500" << QList<int>{300, 250, 200, 150, 100, 0} << 1
        << "Δεν ήταν δυνατή η λήψη των κληρώσεων των ετών 2020, 2021, 2022, 2023, 2024 και 2025.";
    QTest::addRow("all six, oldest answers first")
        << all << "500" << QList<int>{0, 50, 100, 150, 200, 250} << 1
        << "Δεν ήταν δυνατή η λήψη των κληρώσεων των ετών 2020, 2021, 2022, 2023, 2024 και 2025.";
    QTest::addRow("two of them") << QList<int>{2021, 2024} << "500"
                                 << QList<int>{0, 300, 0, 0, 0, 0} << 1
                                 << "Δεν ήταν δυνατή η λήψη των κληρώσεων των ετών 2021 και 2024.";
    QTest::addRow("two damaged workbooks")
        << QList<int>{2021, 2023} << "sync/broken/garbage.xls" << QList<int>{0, 0, 0, 0, 0, 0} << 2
        << "Δεν ήταν δυνατή η ανάγνωση των κληρώσεων των ετών 2021 και 2023.\n"
           "Το αρχείο «Joker_2021.xls» είναι κατεστραμμένο και δεν διαβάζεται.\n"
           "Το αρχείο «Joker_2023.xls» είναι κατεστραμμένο και δεν διαβάζεται.";
}

void SyncRunTest::everyFailedYearIsNamed() {
    QFETCH(QList<int>, badYears);
    QFETCH(QString, bad);
    QFETCH(QList<int>, delays);
    QFETCH(int, failedLine);
    QFETCH(QString, headline);
    for (int y = 2020; y <= 2025; ++y) {
        HttpFixture::Route route{200, {}, HttpFixture::Mode::Normal, {}, delays[y - 2020]};
        if (!badYears.contains(y))
            route.body = Bytes(Data(QStringLiteral("sync/run/Joker_%1.xls").arg(y)));
        else if (bad == "500")
            route.status = 500;
        else
            route.body = Bytes(Data(bad));
        m_server->Serve(XlsPath(y), route);
        if (bad == "500" && badYears.contains(y)) m_server->Serve(XlsxPath(y), route);
    }
    const std::vector<Draw> before = m_db->ReadDraws();
    RecordingObserver observer;
    const SyncOutcome outcome = Run(observer);
    QCOMPARE(outcome.failedLine, failedLine);
    QVERIFY2(outcome.error.startsWith(headline), qPrintable(outcome.error));
    QVERIFY(m_db->ReadDraws() == before);
}

// The last step line of a run that succeeded says how many draws it brought.
void SyncRunTest::finishingLineCountsNewDraws() {
    RecordingObserver first;
    const SyncOutcome outcome = Run(first);
    QVERIFY2(outcome.refreshed, qPrintable(outcome.error));
    const int arrived = static_cast<int>(ExpectedRunDraws().size());
    QCOMPARE(outcome.added, arrived);
    QVERIFY2(first.events.back().text.startsWith(
                 QStringLiteral("Τελικές ρυθμίσεις (%1 νέες κληρώσεις)").arg(arrived)),
             qPrintable(first.events.back().text));
    RecordingObserver second;
    QCOMPARE(Run(second).added, 0);
    QVERIFY2(second.events.back().text.startsWith("Τελικές ρυθμίσεις (καμία νέα κλήρωση)"),
             qPrintable(second.events.back().text));
}

// A failed update is kept beside the draws, so that a restart still shows it, until an update
// succeeds.
void SyncRunTest::updateRecordOutlivesTheProgram() {
    const QDateTime morning(QDate(2025, 3, 1), QTime(9, 0));
    m_clock.Set(morning);
    RecordingObserver good;
    QVERIFY(Run(good).refreshed);
    const QDateTime evening(QDate(2025, 3, 1), QTime(21, 30));
    m_clock.Set(evening);
    RecordingObserver offline;
    const SyncOutcome failed = Run(offline, {}, false);
    QVERIFY(!failed.refreshed);
    m_db->Close();
    QVERIFY(m_db->Open(m_folder->path()).isEmpty());  // as the next start does
    const UpdateRecord record = updaterecord::Read(m_folder->path());
    QCOMPARE(record.lastSuccess, morning);
    QCOMPARE(record.failedAt, evening);
    QCOMPARE(record.failure, failed.error);
    const QString warning = updaterecord::Warning(record);
    for (const QString& part :
         {QStringLiteral("01/03/2025 09:00"), QStringLiteral("01/03/2025 21:30"), failed.error,
          QStringLiteral("διατηρήθηκαν"), QStringLiteral("«Άμεση λήψη αποτελεσμάτων»")})
        QVERIFY2(warning.contains(part), qPrintable(warning));
    QVERIFY(QFile::exists(m_folder->filePath(updaterecord::kFileName)));

    m_clock.Set(evening.addDays(1));
    RecordingObserver again;
    QVERIFY(Run(again).refreshed);
    QCOMPARE(updaterecord::Read(m_folder->path()).lastSuccess, evening.addDays(1));
    QVERIFY(updaterecord::Warning(updaterecord::Read(m_folder->path())).isEmpty());
    m_clock.Set(QDateTime(QDate(2025, 3, 1), QTime(9, 0)));
}

// Esc (the observer's stop request) ends a run that waits on a silent server at once, keeping
// every stored draw, and says so; before the downloads, nothing is asked at all.
void SyncRunTest::escStopsTheRun_data() {
    QTest::addColumn<int>("atLine");  // the step during which Esc comes
    QTest::addRow("while connecting") << 0;
    QTest::addRow("while downloading") << 1;
}

void SyncRunTest::escStopsTheRun() {
    QFETCH(int, atLine);
    for (int y = 2020; y <= 2025; ++y)
        m_server->Serve(XlsPath(y), {200,
                                     Bytes(Data(QStringLiteral("sync/run/Joker_%1.xls").arg(y))),
                                     HttpFixture::Mode::Normal,
                                     {},
                                     60000});
    const QByteArray before = Bytes(m_db->FilePath());
    const QStringList listing = FolderListing();
    RecordingObserver observer;
    QTimer esc;
    observer.onBegin = [&](int line) {
        if (line != atLine) return;
        if (line == 0)
            observer.stop = true;
        else  // once the transfers are under way
            esc.singleShot(200, [&] { observer.stop = true; });
    };
    QElapsedTimer clock;
    clock.start();
    const SyncOutcome outcome = Run(observer);
    QVERIFY(clock.elapsed() < 20000);  // not the server's minute, nor the transfers' own limit
    QVERIFY(outcome.stopped);
    QVERIFY(!outcome.refreshed);
    QCOMPARE(outcome.failedLine, atLine);
    QCOMPARE(outcome.error, ResultsSync::kStoppedText);
    QCOMPARE(observer.reason, outcome.error);
    QCOMPARE(Bytes(m_db->FilePath()), before);
    QCOMPARE(m_db->ReadDraws().size(), size_t{1});
    QCOMPARE(FolderListing(), listing);
    if (atLine == 0) QVERIFY(m_server->Requests().isEmpty());
}

QTEST_GUILESS_MAIN(SyncRunTest)
#include "test_sync_run.moc"
