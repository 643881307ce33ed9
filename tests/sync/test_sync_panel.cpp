// The progress panel Frame1 on a main window: it covers the window while a run works, shows
// the step lines in their colours, and is back in its design state after every run.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "HttpFixture.h"
#include "common/Clock.h"
#include "common/Pause.h"
#include "common/Twips.h"
#include "store/Database.h"
#include "sync/SyncPanel.h"

namespace {

QString Data(const QString& relative) {
    return QDir(qEnvironmentVariable("NUMVIO_TEST_DATA")).filePath(relative);
}

struct LineState {
    QString text;
    QColor color;
    bool operator==(const LineState&) const = default;
};

}  // namespace

class SyncPanelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void designState();
    void runShowsStepsAndRestoresDesignTexts();
    void offlineRunShowsError();
    void animationCarriesOverBetweenRuns();
    void escStopsARunAndSaysSo();

private:
    QLabel* Line(int i) const {
        return m_panel->findChild<QLabel*>(QStringLiteral("Label5(%1)").arg(i));
    }
    LineState StateOf(int i) const {
        return {Line(i)->text(), Line(i)->palette().color(QPalette::WindowText)};
    }
    // Samples every step line while a run works.
    std::vector<std::array<LineState, 4>> RunSampled();
    void CheckDesignTextsInButtonFace();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<HttpFixture> m_server;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<QMainWindow> m_window;
    SyncPanel* m_panel = nullptr;
    int m_tallestLine = 0;
    FixedClock m_clock{QDateTime(QDate(2025, 3, 1), QTime(9, 0))};
};

void SyncPanelTest::initTestCase() {
    SetPauseScale(0.01);
}

void SyncPanelTest::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<HttpFixture>();
    for (int year = 2020; year <= 2025; ++year)
        m_server->ServeFile(QStringLiteral("/Excel/5104/Joker_%1.xls").arg(year),
                            Data(QStringLiteral("sync/run/Joker_%1.xls").arg(year)));
    m_db = std::make_unique<Database>();
    QVERIFY(m_db->Open(m_folder->path()).isEmpty());
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(839, 689);
    m_panel = new SyncPanel(m_window.get(), *m_db, m_clock, m_server->Url(),
                            QStringLiteral(NUMVIO_READER_PATH), m_folder->path());
    m_panel->SetOnlineCheck([] { return true; });
    m_window->show();
}

std::vector<std::array<LineState, 4>> SyncPanelTest::RunSampled() {
    std::vector<std::array<LineState, 4>> seen;
    QTimer sampler;
    sampler.setInterval(1);
    connect(&sampler, &QTimer::timeout, this, [&] {
        // The panel covers the whole window for as long as it works.
        QVERIFY(m_panel->isVisible());
        QCOMPARE(m_panel->geometry(), QRect(QPoint(0, 0), m_window->size()));
        QVERIFY(m_panel->findChild<QTimer*>(QStringLiteral("Timer2"))->isActive());
        std::array<LineState, 4> now;
        for (int i = 0; i < 4; ++i) {
            now[static_cast<size_t>(i)] = StateOf(i);
            // A step line longer than its design width wraps and grows; none is cut off.
            const QLabel* line = Line(i);
            QVERIFY(line->height() >= line->heightForWidth(line->width()));
            m_tallestLine = std::max(m_tallestLine, line->height());
        }
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    });
    sampler.start();
    m_panel->SyncResults();
    sampler.stop();
    return seen;
}

void SyncPanelTest::CheckDesignTextsInButtonFace() {
    const QStringList texts = {"Σύνδεση με Ο.Π.Α.Π.",
                               "Λήψη δεδομένων για τις χρονιές: ", "Συγχρονισμός δεδομένων",
                               "Τελικές ρυθμίσεις"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(StateOf(i),
                 (LineState{texts[i], QApplication::palette().color(QPalette::Button)}));
    QVERIFY(!m_panel->isVisible());
    QVERIFY(!m_panel->findChild<QTimer*>(QStringLiteral("Timer2"))->isActive());
}

void SyncPanelTest::designState() {
    QCOMPARE(m_panel->objectName(), QStringLiteral("Frame1"));
    QVERIFY(!m_panel->isVisible());
    QCOMPARE(m_panel->pos(), QPoint(Tw(12240), Tw(8520)));
    QCOMPARE(Line(2)->geometry(), TwRect(1440, 4320, 9375, 495));
    QCOMPARE(StateOf(0), (LineState{"Σύνδεση με Ο.Π.Α.Π.", QColor(128, 128, 128)}));
    QCOMPARE(m_panel->findChild<QTimer*>(QStringLiteral("Timer2"))->interval(), 200);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(m_panel->findChild<QLabel*>(QStringLiteral("Image4(%1)").arg(i)));
        QVERIFY(m_panel->findChild<QLabel*>(QStringLiteral("Image5(%1)").arg(i)));
    }
}

void SyncPanelTest::runShowsStepsAndRestoresDesignTexts() {
    const QColor yellow(255, 255, 0);
    for (int run = 0; run < 2; ++run) {
        const auto seen = RunSampled();
        QVERIFY(m_panel->LastOutcome().refreshed);
        // Every step line turned yellow in its turn, the download line with the years.
        QVERIFY(!seen.empty());
        const auto& last = seen.back();
        QCOMPARE(last[0], (LineState{"Σύνδεση με Ο.Π.Α.Π.", yellow}));
        QCOMPARE(last[1], (LineState{"Λήψη δεδομένων για τις χρονιές 2020-2025", yellow}));
        QCOMPARE(last[2].color, yellow);
        QCOMPARE(last[3].color, yellow);
        // These workbooks leave gaps in the draw numbers: the finishing line names them and
        // needs more than the one line of its design height.
        QVERIFY(last[3].text.contains(QStringLiteral("λείπουν")));
        QVERIFY(m_tallestLine > Tw(495));
        CheckDesignTextsInButtonFace();
    }
    QCOMPARE(m_db->ReadDraws().size(), size_t{14});
}

void SyncPanelTest::offlineRunShowsError() {
    m_panel->SetOnlineCheck([] { return false; });
    const auto seen = RunSampled();
    QVERIFY(!m_panel->LastOutcome().refreshed);
    QCOMPARE(seen.back()[0], (LineState{"Σύνδεση με Ο.Π.Α.Π. ERROR!", QColor(255, 0, 0)}));
    QCOMPARE(seen.back()[1].color, QColor(128, 128, 128));  // the run went no further
    QVERIFY(m_server->Requests().isEmpty());
    CheckDesignTextsInButtonFace();
    QVERIFY(m_panel->findChild<QLabel*>(QStringLiteral("SyncMessage"))->text().isEmpty());
}

void SyncPanelTest::animationCarriesOverBetweenRuns() {
    auto* timer = m_panel->findChild<QTimer*>(QStringLiteral("Timer2"));
    int ticks = 0;
    connect(timer, &QTimer::timeout, this, [&] { ++ticks; });
    m_panel->AdvanceAnimation();
    m_panel->AdvanceAnimation();
    m_panel->AdvanceAnimation();
    QVERIFY(m_panel->findChild<QLabel*>(QStringLiteral("Image4(2)"))->isVisibleTo(m_panel));
    QVERIFY(!m_panel->findChild<QLabel*>(QStringLiteral("Image4(0)"))->isVisibleTo(m_panel));
    m_panel->SetOnlineCheck([] { return false; });
    m_panel->SyncResults();
    QCOMPARE(m_panel->ProgressFrame(), (3 + ticks) % 4);
}

// A server that never answers: Esc ends the wait, the panel says why, the draws stay.
void SyncPanelTest::escStopsARunAndSaysSo() {
    for (int year = 2020; year <= 2025; ++year)
        m_server->Serve(QStringLiteral("/Excel/5104/Joker_%1.xls").arg(year),
                        {200, "x", HttpFixture::Mode::Normal, {}, 60000});
    const size_t draws = m_db->ReadDraws().size();
    QString shown;
    QTimer esc;
    connect(&esc, &QTimer::timeout, this, [&] {
        if (!Line(1)->text().contains("2020-2025")) return;  // the downloads are under way
        esc.stop();
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
    });
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        const QString text = m_panel->findChild<QLabel*>(QStringLiteral("SyncMessage"))->text();
        if (!text.isEmpty()) shown = text;
    });
    esc.start(20);
    watch.start(1);
    m_panel->SyncResults();
    QVERIFY(m_panel->LastOutcome().stopped);
    QCOMPARE(shown, QStringLiteral("Η ενημέρωση σταμάτησε με το πλήκτρο Esc. Οι αποθηκευμένες "
                                   "κληρώσεις έμειναν όπως ήταν."));
    QCOMPARE(m_db->ReadDraws().size(), draws);
    CheckDesignTextsInButtonFace();
}

QTEST_MAIN(SyncPanelTest)
#include "test_sync_panel.moc"
