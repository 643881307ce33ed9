#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "TicketFixtures.h"
#include "common/Numeric.h"
#include "common/Twips.h"
#include "recent/RecentDrawsPanel.h"
#include "store/Settings.h"
#include "ticket/BoardsPanel.h"
#include "ticket/InfoPanel.h"
#include "ticket/MyColumns.h"
#include "ticket/NumberCell.h"
#include "ticket/TicketBuilder.h"
#include "ticket/TicketControls.h"

namespace {

// The parts of the main window the ticket controls live in, named as the window names them.
struct Form {
    explicit Form(const std::vector<Draw>& draws) : fixture(draws), random(42) {
        window.setObjectName(QStringLiteral("Form1"));
        window.resize(Tw(12465), Tw(9690));
        board.ResetBoards();
        boards = new BoardsPanel(board, &window);
        boards->setGeometry(TwRect(240, 240, 2775, 7935));
        info = new InfoPanel(&window);
        info->setGeometry(TwRect(3120, 240, 4095, 7935));
        frame2 = new QGroupBox(&window);
        frame2->setObjectName(QStringLiteral("Frame2"));
        frame2->setGeometry(TwRect(7320, 240, 4935, 7935));
        for (const char* name : {"Command3", "Command8"}) {
            auto* b = new QToolButton(&window);
            b->setObjectName(QString::fromLatin1(name));
        }
        window.findChild<QToolButton*>("Command3")->setGeometry(TwRect(360, 8400, 2655, 1095));
        auto* picture4 = new QWidget(&window);
        picture4->setObjectName(QStringLiteral("Picture4"));
        auto* timer3 = new QTimer(&window);
        timer3->setObjectName(QStringLiteral("Timer3"));
        controls = new TicketControls(&window, board, columns, random, prompter, fixture.db);
        controls->ShowLastDraws();
        controls->FillChoosers();
        window.show();
    }
    template <typename T>
    T* Find(const QString& name) {
        T* w = window.findChild<T*>(name);
        if (!w) qWarning("no %s", qPrintable(name));
        return w;
    }
    void Click(const QString& name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }

    FixtureDatabase fixture;
    QWidget window;
    BoardState board;
    MyColumns columns;
    SeededRandom random;
    RecordingPrompter prompter;
    BoardsPanel* boards = nullptr;
    InfoPanel* info = nullptr;
    QGroupBox* frame2 = nullptr;
    TicketControls* controls = nullptr;
};

}  // namespace

class TestTicketUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ColumnPrice = 0.3f; }
    void startsAsTheWindowLoads();
    void generateHighlightsFiguresAndSavesTheLine();
    void sizeChooserShowsTheStandardRows_data();
    void sizeChooserShowsTheStandardRows();
    void excludeStrikesTheLastDraws();
    void markersSitOnTheDigitsOfTheRowFont_data();
    void markersSitOnTheDigitsOfTheRowFont();
    void demoCoversTheBottomRowUntilStopped();
};

void TestTicketUi::startsAsTheWindowLoads() {
    Form f(RealDraws());
    for (const char* name : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"})
        QCOMPARE(f.Find<QComboBox>(name)->currentText(),
                 QString::fromLatin1(name == QByteArray("Combo1") ? "5" : "1"));
    QCOMPARE(f.Find<QComboBox>("Combo1")->count(), 41);
    QCOMPARE(f.Find<QComboBox>("Combo3")->count(), 25);
    QCOMPARE(f.frame2->title(), QStringLiteral("Τελευταίες κληρώσεις (πρόσφατη:31/12/2024)"));
    QCOMPARE(f.Find<QLabel>("Label6(0)")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(f.Find<QLabel>("Label6(30)")->palette().color(QPalette::WindowText),
             QColor(240, 240, 240));
    QCOMPARE(f.Find<QLabel>("Label6(0)")->toolTip(), QStringLiteral("2852: 31/12/2024 ΤΖΑΚ-ΠΟΤ"));
    for (int s = 0; s < 6; ++s)
        QVERIFY(!f.Find<QLabel>(QStringLiteral("Label15(%1)").arg(s))->isVisible());
    QVERIFY(!f.Find<QWidget>("Picture5")->isVisible());
    QVERIFY(!f.Find<QWidget>("Frame6")->isVisible());
    QVERIFY(!f.Find<QWidget>("List1")->isVisible());
}

void TestTicketUi::generateHighlightsFiguresAndSavesTheLine() {
    Form f(RealDraws());
    f.Find<QComboBox>("Combo1")->setCurrentText("9");
    f.Find<QComboBox>("Combo2")->setCurrentText("2");
    f.Click("Command3");
    int bold = 0;
    QString chosen;
    for (int k = 0; k < 45; ++k) {
        const NumberCell* cell = f.boards->MainCell(k);
        if (cell->CurrentLook().bold) {
            ++bold;
            chosen += TwoDigits(k + 1);
            QCOMPARE(cell->CurrentLook().background, QColor(255, 255, 128));
        }
    }
    QCOMPARE(bold, 9);
    QCOMPARE(f.Find<QLabel>("Label14(0)")->text(), QStringLiteral("252"));
    QCOMPARE(f.Find<QLabel>("Label14(1)")->text(), QStringLiteral("75,60"));
    QCOMPARE(f.Find<QLabel>("Label14(4)")->text(), QStringLiteral("60"));
    QLabel* line = f.Find<QLabel>("Label15(0)");
    QVERIFY(line->isVisible());
    QVERIFY(line->font().bold());
    QVERIFY(line->text().startsWith(FormatPairs(chosen) + " | "));
    QCOMPARE(f.Find<QListWidget>("List1")->item(0)->text(),
             f.columns.At(0).main + " - " + f.columns.At(0).joker);

    // "Διαγραφή"-like release on a size change: cells allowed again, figures back to "0".
    f.Find<QComboBox>("Combo1")->setCurrentText("12");
    for (int k = 0; k < 45; ++k) QVERIFY(!f.boards->MainCell(k)->CurrentLook().bold);
    QCOMPARE(f.Find<QLabel>("Label14(0)")->text(), QStringLiteral("0"));
    QCOMPARE(f.Find<QComboBox>("Combo4")->count(), 11);
    QVERIFY(line->isVisible());

    // Picking the size already shown releases the column too.
    f.Click("Command3");
    QCOMPARE(f.Find<QLabel>("Label14(0)")->text(), QStringLiteral("1584"));  // C(12,5) · 2 jokers
    auto* combo1 = f.Find<QComboBox>("Combo1");
    Q_EMIT combo1->activated(combo1->currentIndex());
    QCOMPARE(f.Find<QLabel>("Label14(0)")->text(), QStringLiteral("0"));
    for (int k = 0; k < 45; ++k) QVERIFY(!f.boards->MainCell(k)->CurrentLook().bold);

    f.Click("Command15");
    QVERIFY(!line->isVisible());
    QCOMPARE(f.Find<QListWidget>("List1")->count(), 6);
}

void TestTicketUi::sizeChooserShowsTheStandardRows_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("block");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("firstCode");
    QTest::addRow("7: one code") << "7" << true << false << "Κωδικός : 45";
    QTest::addRow("9: two codes") << "9" << true << true << "Κωδικός : 34";
    QTest::addRow("14: none between 13 and 15") << "14" << false << false << "";
    QTest::addRow("15") << "15" << true << false << "Κωδικός : 12";
}

void TestTicketUi::sizeChooserShowsTheStandardRows() {
    QFETCH(QString, n);
    QFETCH(bool, block);
    QFETCH(bool, second);
    QFETCH(QString, firstCode);
    Form f(RealDraws());
    f.Find<QComboBox>("Combo1")->setCurrentText(n);
    QCOMPARE(f.Find<QWidget>("Picture5")->isVisible(), block);
    QCOMPARE(f.Find<QRadioButton>("Option1(0)")->isVisible(), block);
    QCOMPARE(f.Find<QRadioButton>("Option1(1)")->isVisible(), block);
    QCOMPARE(f.Find<QRadioButton>("Option1(2)")->isVisible(), second);
    if (block) {
        QCOMPARE(f.Find<QLabel>("Label13(4)")->text(), firstCode);
        QCOMPARE(f.Find<QLabel>("Label13(6)")->isVisible(), second);
        QCOMPARE(f.Find<QLabel>("Label14(5)")->isVisible(), second);
    }
}

void TestTicketUi::excludeStrikesTheLastDraws() {
    Form f(RealDraws());
    f.Find<QComboBox>("Combo3")->setCurrentText("2");
    f.Click("Command8");
    // 2852: 15 22 23 25 28 joker 10; 2851: 28 34 35 42 45 joker 5 -> nine main, two jokers.
    QCOMPARE(f.Find<QLabel>("Label14(6)")->text(), QStringLiteral("9"));
    QCOMPARE(f.Find<QLabel>("Label14(7)")->text(), QStringLiteral("2"));
    QCOMPARE(f.boards->MainCell(27)->State(), BoardState::Cell::Struck);
    QVERIFY(f.boards->MainCell(27)->CurrentLook().hatched);
    QCOMPARE(f.boards->JokerCell(9)->State(), BoardState::Cell::Struck);
}

void TestTicketUi::markersSitOnTheDigitsOfTheRowFont_data() {
    QTest::addColumn<double>("points");
    QTest::addRow("the row font") << 0.0;
    // A wider substitute face: a fixed 120-twip step would drift off the digits.
    QTest::addRow("a wider face") << 14.0;
}

void TestTicketUi::markersSitOnTheDigitsOfTheRowFont() {
    QFETCH(double, points);
    Form f(RealDraws());
    RecentDrawsPanel* panel = f.controls->RecentPanel();
    if (points > 0)
        for (int k = 0; k < 31; ++k) {
            QFont font = panel->Row(k)->font();
            font.setPointSizeF(points);
            panel->Row(k)->setFont(font);
        }
    // Row 0 is 2852: 15 22 23 25 28, joker 10.
    QTest::mouseClick(panel->Row(0), Qt::LeftButton);
    QVERIFY(!panel->Markers().empty());
    const QFontMetricsF metrics(panel->Row(0)->font());
    for (QLabel* marker : panel->Markers()) {
        int row = -1;
        for (int k = 0; k < 31; ++k)
            if (panel->Row(k)->y() == marker->y()) row = k;
        QVERIFY(row > 0);
        // The marker starts where the row lays out the digits it repeats.
        const QLabel* label = panel->Row(row);
        const QString text = label->text();
        int column = -1;
        for (int c = 1; c <= text.size(); ++c)
            if (label->x() + qRound(metrics.horizontalAdvance(text.left(c - 1))) == marker->x())
                column = c;
        QVERIFY2(column > 0,
                 qPrintable(QStringLiteral("marker %1 at x %2 is not on a character of row %3")
                                .arg(marker->text())
                                .arg(marker->x())
                                .arg(row)));
        QCOMPARE(text.mid(column - 1, 2), marker->text());
        QVERIFY(column >= 10);
        QVERIFY(marker->isVisible());
        QVERIFY(marker->font().bold());
        QCOMPARE(panel->Row(row)->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
    QVERIFY(panel->Row(0)->autoFillBackground());
    // Another click rebuilds from scratch; "X" removes them and restores the ramp.
    const size_t count = panel->Markers().size();
    QTest::mouseClick(panel->Row(0), Qt::LeftButton);
    QCOMPARE(panel->Markers().size(), count);
    QTest::mouseClick(f.Find<QLabel>("Label17"), Qt::LeftButton);
    QVERIFY(panel->Markers().empty());
    QVERIFY(!panel->Row(0)->autoFillBackground());
    QCOMPARE(panel->Row(5)->palette().color(QPalette::WindowText), QColor(40, 40, 40));
}

void TestTicketUi::demoCoversTheBottomRowUntilStopped() {
    Form f(RealDraws());
    QCheckBox* check1 = f.Find<QCheckBox>("Check1");
    check1->setChecked(true);
    QVERIFY(f.controls->StartDemo());
    QWidget* frame6 = f.Find<QWidget>("Frame6");
    QVERIFY(frame6->isVisible());
    QCOMPARE(frame6->pos(), f.Find<QWidget>("Command3")->pos());
    QVERIFY(!check1->isChecked());
    QVERIFY(!check1->isEnabled());
    QVERIFY(f.Find<QTimer>("Timer3")->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(f.Find<QLabel>("Label15(1)")->isVisible(), 5000);
    f.Click("Command18");
    QVERIFY(!frame6->isVisible());
    QVERIFY(check1->isEnabled());
    QVERIFY(!check1->isChecked());
    QVERIFY(!f.Find<QTimer>("Timer3")->isActive());
}

QTEST_MAIN(TestTicketUi)
#include "test_ticket_ui.moc"
