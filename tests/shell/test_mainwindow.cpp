#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <utility>

#include "HttpFixture.h"
#include "common/Clock.h"
#include "common/Pause.h"
#include "common/StartedMainWindow.h"
#include "shell/MainWindow.h"
#include "shell/MenuPanel.h"
#include "store/Settings.h"
#include "ticket/BoardsPanel.h"
#include "ticket/NumberCell.h"
#include "ticket/TicketFixtures.h"
#include "widgets/Looks.h"

namespace {

const QDateTime kNow = StartedMainWindow::kNow;
using Started = StartedMainWindow;

// Runs a check when the watched widget is first shown.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(std::function<void()> check) : m_check(std::move(check)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && m_check) std::exchange(m_check, nullptr)();
        return false;
    }

private:
    std::function<void()> m_check;
};

void Press(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton);
}

// The window of that name: the main window, or the secondary window it shows.
QWidget* ShownForm(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

QString FocusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, key, modifiers);
}

// Whether some pixel of the area is (near) the colour; text is smoothed at its edges.
bool Holds(const QImage& image, const QRect& area, const QColor& colour, int tolerance) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                tolerance)
                return true;
        }
    return false;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { SetPauseScale(0.01); }

    void startUpArmsTimer1UnlessSyncedToday_data() {
        QTest::addColumn<QDate>("lastdate");
        QTest::addColumn<bool>("armed");
        QTest::addRow("never synchronised") << QDate() << true;
        QTest::addRow("yesterday") << kNow.date().addDays(-1) << true;
        QTest::addRow("a day in the future") << kNow.date().addDays(1) << true;
        QTest::addRow("today") << kNow.date() << false;
    }
    void startUpArmsTimer1UnlessSyncedToday() {
        QFETCH(QDate, lastdate);
        QFETCH(bool, armed);
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir dir;
        if (lastdate.isValid()) {
            Database seed;
            QCOMPARE(seed.Open(dir.path()), QString());
            QCOMPARE(SaveLastDate(seed, lastdate), QString());
        }
        Database db;
        FixedClock clock(kNow);
        SeededRandom random(1);
        RecordingPrompter prompter;
        MainWindow w(db, clock, random, prompter, {dir.path(), "http://127.0.0.1:1", QString()});
        QCOMPARE(w.Load(), QString());
        auto* timer1 = w.findChild<QTimer*>("Timer1");
        QCOMPARE(timer1->isActive(), armed);
        QVERIFY(timer1->isSingleShot() || timer1->interval() == 500);
        timer1->stop();
    }

    // A due synchronisation shows the window before the timer runs; by then it must be full.
    void dueSyncShowsAFilledWindow() {
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir dir;
        Database db;
        FixedClock clock(kNow);
        SeededRandom random(1);
        RecordingPrompter prompter;
        MainWindow w(db, clock, random, prompter, {dir.path(), "http://127.0.0.1:1", QString()});
        QStringList seenAtShow;
        ShowWatch watch([&] {
            for (const char* name : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"})
                seenAtShow << QString::number(w.findChild<QComboBox*>(name)->count());
            seenAtShow << w.findChild<QLabel*>("Label13(1)")->text();
        });
        w.installEventFilter(&watch);
        QCOMPARE(w.Load(), QString());
        w.findChild<QTimer*>("Timer1")->stop();
        QVERIFY(w.isVisible());
        QCOMPARE(seenAtShow, QStringList({"41", "20", "25", "4", "5", "Κόστος €"}));
    }

    void startUpState() {
        Started s;
        QCOMPARE(s.error, QString());
        QCOMPARE(s.window->windowTitle(), QString("Numvio Ver.1.07"));
        // The icon built from the installed picture, in its small and large sizes.
        for (const QSize size : {QSize(16, 16), QSize(256, 256)})
            QVERIFY(s.window->windowIcon().availableSizes().contains(size));
        QCOMPARE(s.Find<QLabel>("Label13(12)")->text(), QString("1,00€"));
        QCOMPARE(s.Find<QLabel>("Label13(1)")->text(), QString("Κόστος €"));
        QCOMPARE(s.window->Boards().CountFreeMain(), 45);
        QCOMPARE(s.window->Columns().FilledCount(), 0);
        for (const char* name : {"Combo1", "Combo2", "Combo3", "Combo4", "Combo5"})
            QCOMPARE(s.Find<QComboBox>(name)->currentText(),
                     name == QString("Combo1") ? QString("5") : QString("1"));
        for (QWidget* panel :
             {static_cast<QWidget*>(s.window->Menu()), static_cast<QWidget*>(s.window->Help())})
            QVERIFY(!panel->isVisibleTo(s.window.get()));
    }

    void refusedDatabaseStopsStartUp() {
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir dir;
        QFile notes(dir.filePath("jdata.mdb"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a database");
        notes.close();
        Database db;
        FixedClock clock(kNow);
        SeededRandom random(1);
        RecordingPrompter prompter;
        MainWindow w(db, clock, random, prompter, {dir.path(), "http://127.0.0.1:1", QString()});
        QVERIFY(w.Load().contains("jdata.mdb"));
        QVERIFY(!w.findChild<QTimer*>("Timer1")->isActive());
    }

    void cellsDrawTheBoardState() {
        Started s;
        auto* cell = s.Find<NumberCell>("Label1(7)");
        Press(cell);
        QCOMPARE(s.window->Boards().MainCell(7), BoardState::Cell::Struck);
        QVERIFY(cell->CurrentLook().hatched);
        QCOMPARE(cell->CurrentLook().text, QColor(0, 0, 0));
        Press(cell);
        QCOMPARE(cell->CurrentLook().border, QColor(255, 0, 0));
        QVERIFY(!cell->CurrentLook().hatched);

        // A chosen column, as the generator leaves it.
        BoardState& b = s.window->Boards();
        b.SetMainChosen(2);
        b.SetJokerChosen(4);
        b.Publish();
        const NumberCell::Look chosen = s.Find<NumberCell>("Label1(2)")->CurrentLook();
        QVERIFY(chosen.bold);
        QCOMPARE(chosen.background, QColor(255, 255, 128));
        QCOMPARE(chosen.border, QColor(0, 0, 255));
        Press(s.Find("Image3(1)"));  // strikes the chosen numbers of both boards
        QCOMPARE(b.MainCell(2), BoardState::Cell::Struck);
        QCOMPARE(b.JokerCell(4), BoardState::Cell::Struck);
        QVERIFY(!s.Find<NumberCell>("LabelZ(4)")->CurrentLook().bold);
    }

    void clearButtons() {
        Started s;
        BoardState& b = s.window->Boards();
        for (const char* name : {"Label1(0)", "Label1(1)", "Label1(2)"}) Press(s.Find(name));
        s.Find<QToolButton>("Command3")->click();  // Επέλεξε: a column and the excluded count
        auto figure = [&](int i) { return s.Find<QLabel>(QString("Label14(%1)").arg(i))->text(); };
        QCOMPARE(figure(0), QString("1"));
        QCOMPARE(figure(6), QString("3"));
        QCOMPARE(45 - b.CountFreeMain(), 3 + 5);

        s.Find<QToolButton>("Command4")->click();  // Διαγραφή
        QCOMPARE(b.CountFreeMain(), 42);           // the column is released, struck numbers stay
        QCOMPARE(b.MainCell(0), BoardState::Cell::Struck);
        for (int i = 0; i < 6; ++i) QCOMPARE(figure(i), QString("0"));
        QCOMPARE(figure(6), QString("3"));

        s.Find<QToolButton>("Command2")->click();  // Καθαρισμός
        QCOMPARE(b.CountFreeMain(), 45);
        for (int i = 0; i < 8; ++i) QCOMPARE(figure(i), QString("0"));
    }

    // A price stored in the settings window counts at once in every cost the window shows, in
    // the figures already on show as in the next column's.
    void storedPriceCountsAtOnce() {
        Started s;
        s.window->show();
        auto figure = [&](int i) { return s.Find<QLabel>(QString("Label14(%1)").arg(i))->text(); };
        auto storePrice = [&](const QString& typed) {
            s.window->OpenForm("Form2");
            QWidget* form2 = ShownForm("Form2");
            QVERIFY(form2);
            auto* box = form2->findChild<QLineEdit*>("Text1");
            box->clear();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
            QTRY_VERIFY(s.window->isVisible());
        };
        s.Find<QComboBox>("Combo1")->setCurrentIndex(2);  // 7 numbers: standard system 45
        s.Find<QToolButton>("Command3")->click();
        QCOMPARE(figure(0), QString("21"));
        QCOMPARE(figure(1), QString("21,00"));
        QCOMPARE(figure(3), QString("5,00"));

        storePrice("2,50");
        QCOMPARE(s.Find<QLabel>("Label13(12)")->text(), QString("2,50€"));
        QCOMPARE(figure(0), QString("21"));
        QCOMPARE(figure(1), QString("52,50"));
        QCOMPARE(figure(2), QString("5"));
        QCOMPARE(figure(3), QString("12,50"));
        s.Find<QToolButton>("Command3")->click();
        QCOMPARE(figure(1), QString("52,50"));

        // Released figures read "0" whatever the price.
        s.Find<QToolButton>("Command4")->click();
        storePrice("3");
        QCOMPARE(s.Find<QLabel>("Label13(12)")->text(), QString("3,00€"));
        QCOMPARE(figure(1), QString("0"));
        s.Find<QToolButton>("Command3")->click();
        QCOMPARE(figure(1), QString("63,00"));
    }

    void menuAndSecondaryWindows() {
        Started s;
        s.window->show();
        s.Find<QToolButton>("Command9")->click();
        QVERIFY(s.Find("Frame3")->isVisible());
        QCOMPARE(s.Find("Frame3")->pos(), QPoint(0, 0));

        s.Find<QToolButton>("Command14")->click();  // settings
        QVERIFY(!s.window->isVisible());
        QWidget* form2 = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Form2" && w->isVisible()) form2 = w;
        QVERIFY(form2);
        auto* back = form2->findChild<QAbstractButton*>("Command9");
        QVERIFY(back);
        back->click();
        QVERIFY(s.window->isVisible());
        QVERIFY(s.Find("Frame3")->isVisible());  // the menu is still open on return

        s.Find<QToolButton>("Command16")->click();  // help above the menu
        QVERIFY(s.Find("Frame7")->isVisible());
        s.Find<QToolButton>("Command19")->click();
        QVERIFY(!s.Find("Frame7")->isVisible());
        QVERIFY(s.Find("Frame3")->isVisible());

        QTest::keyClick(s.window.get(), Qt::Key_Escape);
        QVERIFY(!s.Find("Frame3")->isVisible());
    }

    // Every drop-down opens a list no taller than a dozen rows, with a scroll bar when there are
    // more, whose rows other than the current one show their text in the chooser's colours.
    void choosersOpenAShortReadableList_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("chooser");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        const QColor white(255, 255, 255), red(255, 0, 0);
        QTest::addRow("main system size") << "Form1"
                                          << "Combo1" << white << QColor(0, 0, 255);
        QTest::addRow("joker size") << "Form1"
                                    << "Combo2" << white << QColor(0, 0, 255);
        QTest::addRow("last draws") << "Form1"
                                    << "Combo3" << QColor(0, 0, 255) << QColor(224, 224, 224);
        QTest::addRow("following count") << "Form1"
                                         << "Combo4" << QColor(0, 0, 192) << white;
        QTest::addRow("following draws") << "Form1"
                                         << "Combo5" << QColor(0, 0, 192) << white;
        QTest::addRow("results years") << "Form6"
                                       << "Combo1" << red << white;
        QTest::addRow("checker draws") << "Form7"
                                       << "Combo1" << red << white;
    }
    void choosersOpenAShortReadableList() {
        QFETCH(QString, form);
        QFETCH(QString, chooser);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        Started s;
        s.window->show();
        if (form != "Form1") s.window->OpenForm(form);
        QWidget* window = ShownForm(form);
        QVERIFY(window);
        auto* combo = window->findChild<QComboBox*>(chooser);
        QVERIFY(combo);
        QVERIFY(combo->count() > 1);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const int row = list->sizeHintForRow(0);
        QVERIFY(row > 0);
        QVERIFY2(
            list->window()->height() <= (looks::kChooserRows + 1) * row,
            qPrintable(QString("%1 px for rows of %2").arg(list->window()->height()).arg(row)));
        // A longer list shows that there is more.
        if (combo->count() > looks::kChooserRows) QVERIFY(list->verticalScrollBar()->isVisible());
        const QImage image = list->viewport()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRect second = list->visualRect(combo->model()->index(1, 0));
        const QRect pixels =
            QRectF(QPointF(second.topLeft()) * ratio, QSizeF(second.size()) * ratio)
                .toRect()
                .intersected(image.rect());
        QVERIFY(Holds(image, pixels, background, 0));
        QVERIFY(Holds(image, pixels, text, 90));
        combo->hidePopup();
    }

    // Tab enters each board at one cell, the arrows move on the board, Space strikes and frees
    // as a press does, and a pressed cell takes the focus.
    void boardsFromTheKeyboard() {
        Started s;
        s.window->show();
        s.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        BoardState& b = s.window->Boards();
        s.Find("Combo1")->setFocus();
        Key(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Label1(0)"));
        Key(Qt::Key_Left);  // nothing before 1
        Key(Qt::Key_Up);
        QCOMPARE(FocusName(), QString("Label1(0)"));
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
        QCOMPARE(FocusName(), QString("Label1(7)"));
        Key(Qt::Key_Space);
        QCOMPARE(b.MainCell(7), BoardState::Cell::Struck);
        QVERIFY(s.Find<NumberCell>("Label1(7)")->CurrentLook().hatched);
        Key(Qt::Key_Space);
        QCOMPARE(b.MainCell(7), BoardState::Cell::Allowed);
        Key(Qt::Key_Left);
        Key(Qt::Key_Left);
        Key(Qt::Key_Left);  // 8 → 5: left runs on into the row above
        QCOMPARE(FocusName(), QString("Label1(4)"));

        // One Tab leaves the board; the next one enters the joker board.
        Key(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Combo2"));
        Key(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("LabelZ(0)"));
        for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);  // the fourth has no row to go to
        QCOMPARE(FocusName(), QString("LabelZ(15)"));
        Key(Qt::Key_Space);
        QCOMPARE(b.JokerCell(15), BoardState::Cell::Struck);

        // A chosen number: Space makes it allowed, as a press does.
        s.Find<QToolButton>("Command3")->click();
        int chosen = 0;
        while (b.MainCell(chosen) != BoardState::Cell::Chosen) ++chosen;
        s.window->BoardsFrame()->MainCell(chosen)->setFocus();
        Key(Qt::Key_Space);
        QCOMPARE(b.MainCell(chosen), BoardState::Cell::Allowed);

        // A pressed cell takes the focus; the arrows go on from it, and Tab comes back to it.
        Press(s.Find("Label1(30)"));
        QCOMPARE(b.MainCell(30), BoardState::Cell::Struck);
        QCOMPARE(FocusName(), QString("Label1(30)"));
        Key(Qt::Key_Right);
        QCOMPARE(FocusName(), QString("Label1(31)"));
        Key(Qt::Key_Tab);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(FocusName(), QString("Label1(31)"));
    }

    // Esc leaves every secondary window as its "Επιστροφή" does.
    void escapeReturnsFromEverySecondaryWindow_data() {
        QTest::addColumn<QString>("form");
        QTest::addRow("Γενικές ρυθμίσεις") << "Form2";
        QTest::addRow("Στατιστικά στοιχεία") << "Form3";
        QTest::addRow("repetitions") << "Form4";
        QTest::addRow("print") << "Form5";
        QTest::addRow("Αποτελέσματα κληρώσεων") << "Form6";
        QTest::addRow("checker") << "Form7";
        QTest::addRow("Συστήματα") << "Form8";
    }
    void escapeReturnsFromEverySecondaryWindow() {
        QFETCH(QString, form);
        Started s;
        s.window->show();
        s.window->Menu()->Open();
        s.window->OpenForm(form);
        QPointer<QWidget> shown = ShownForm(form);
        QVERIFY(shown);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown.data(),
                        Qt::Key_Escape);
        QTRY_VERIFY(shown.isNull());
        QVERIFY(s.window->isVisible());
        QVERIFY(s.Find("Frame3")->isVisible());  // as the button leaves it: the menu open
    }

    // Esc over an open drop-down list closes the list, not the window under it.
    void escapeClosesAnOpenListFirst() {
        Started s;
        s.window->show();
        s.window->Menu()->Open();
        s.window->OpenForm(QStringLiteral("Form6"));
        QPointer<QWidget> shown = ShownForm(QStringLiteral("Form6"));
        QVERIFY(shown);
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        auto* years = shown->findChild<QComboBox*>();
        QVERIFY(years);
        years->showPopup();
        QTRY_VERIFY(years->view()->isVisible());
        QTest::keyClick(years->view(), Qt::Key_Escape);
        QTRY_VERIFY(!years->view()->isVisible());
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
    }

    // Over the menu and the help panel the keyboard reaches only the panel on top; Esc closes
    // that panel, gives the focus back and, with no panel open, does nothing.
    void panelsFromTheKeyboard() {
        Started s;
        s.window->show();
        s.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        QWidget* menu = s.window->Menu();
        s.Find("Command9")->setFocus();
        Key(Qt::Key_Space);
        QVERIFY(menu->isVisible());
        Key(Qt::Key_Space);  // on the panel itself: nothing starts
        QVERIFY(menu->isVisible());
        QVERIFY(s.window->isVisible());
        for (int i = 0; i < 12; ++i) {
            Key(Qt::Key_Tab);
            QVERIFY2(menu->isAncestorOf(QApplication::focusWidget()), qPrintable(FocusName()));
        }
        s.Find<QToolButton>("Command16")->click();
        QVERIFY(s.Find("Frame7")->isVisible());
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        QCOMPARE(FocusName(), QString("Command19"));
        Key(Qt::Key_Escape);
        QVERIFY(!s.Find("Frame7")->isVisible());
        QVERIFY(menu->isVisible());
        Key(Qt::Key_Escape);
        QVERIFY(!menu->isVisible());
        QCOMPARE(FocusName(), QString("Command9"));
        s.Find("Label1(3)")->setFocus();
        Key(Qt::Key_Escape);
        QVERIFY(s.window->isVisible());
        QVERIFY(s.db.IsOpen());
        QCOMPARE(s.window->Boards().CountFreeMain(), 45);
        QCOMPARE(FocusName(), QString("Label1(3)"));
    }

    // Space on the demo's stop button stops the demo and leaves the keyboard on "Επέλεξε",
    // which the button covered, not on a control further on such as "Έξοδος".
    void spaceStopsTheDemoAndGoesNoFurther() {
        Started s;
        s.window->show();
        s.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        s.window->Menu()->Open();
        s.Find<QToolButton>("Command17")->click();
        QVERIFY(s.Find("Frame6")->isVisible());
        s.Find("Command18")->setFocus();
        Key(Qt::Key_Space);
        QVERIFY(!s.Find("Frame6")->isVisible());
        QCOMPARE(FocusName(), QString("Command3"));
        Key(Qt::Key_Space);
        QVERIFY(s.window->isVisible());
        QVERIFY(s.db.IsOpen());
    }

    void statisticsWindowsHandOver() {
        Started s;
        s.window->show();
        s.window->OpenForm("Form3");
        auto visibleForm = [] {
            QString name;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName().startsWith("Form")) name += w->objectName();
            return name;
        };
        QCOMPARE(visibleForm(), QString("Form3"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Form3" && w->isVisible())
                QMetaObject::invokeMethod(w, "switchRequested", Q_ARG(QString, "Form4"));
        QCOMPARE(visibleForm(), QString("Form4"));
        QVERIFY(!s.window->isVisible());
        // A window still open when the main window goes is deleted with it.
        QPointer<QWidget> form4;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Form4") form4 = w;
        QVERIFY(form4);
        s.window.reset();
        QVERIFY(form4.isNull());
    }

    void oneRunAtATime() {
        HttpFixture server;  // has no workbook: a run asks each address at most once
        Started s(QDate(), server.Url());
        s.window->show();
        s.window->Menu()->Open();
        auto* generate = s.Find<QToolButton>("Command3");
        generate->setFocus();
        QTimer::singleShot(0, s.window.get(), [&] {
            // Requests that arrive during the run's pauses: the menu's download button (pressed
            // the only way left, from code) and the start-up timer's tick.
            s.Find<QToolButton>("Command5")->click();
            s.Find<QTimer>("Timer1")->start(0);
            // Keys and clicks under the panel reach nothing.
            QTest::keyClick(generate, Qt::Key_Space);
            QTest::keyClick(s.window.get(), Qt::Key_Return);  // Esc alone stops a run
            QTest::mouseClick(s.Find("Label1(7)"), Qt::LeftButton);
            Pause(0.1);
        });
        s.Find<QToolButton>("Command5")->click();
        // The years are asked at once, each address once; a second run would ask the first
        // year's again.
        QStringList requests = server.Requests();
        QVERIFY(!requests.isEmpty());
        QCOMPARE(requests.removeDuplicates(), 0);
        QCOMPARE(s.window->Columns().FilledCount(), 0);
        QCOMPARE(s.window->Boards().CountFreeMain(), 45);
        QVERIFY(s.Find("Frame3")->isVisible());
        // After the run the controls work again.
        QTest::keyClick(generate, Qt::Key_Space);
        QCOMPARE(s.window->Columns().FilledCount(), 1);
    }

    void closeDuringASynchronisationWaitsForIt_data() {
        QTest::addColumn<QString>("button");  // empty: the close box
        QTest::addRow("close box") << QString();
        QTest::addRow("Έξοδος") << QStringLiteral("Command1");
    }
    void closeDuringASynchronisationWaitsForIt() {
        QFETCH(QString, button);
        Started s;
        s.window->show();
        const size_t draws = s.db.ReadDraws().size();
        bool openAfterClose = false;
        bool shownAfterClose = false;
        // The program is ended while the run is still going (it processes events while it
        // waits): the run keeps its connection and the window, and the program ends after it.
        QTimer::singleShot(0, s.window.get(), [&] {
            if (button.isEmpty())
                s.window->close();
            else
                s.Find<QToolButton>(button)->click();
            openAfterClose = s.db.IsOpen();
            shownAfterClose = s.window->isVisible();
        });
        s.window->Menu()->Open();
        s.Find<QToolButton>("Command5")->click();
        QVERIFY(openAfterClose);
        QVERIFY(shownAfterClose);
        QVERIFY(!s.window->isVisible());
        QVERIFY(!s.db.IsOpen());
        Database again;
        QCOMPARE(again.Open(s.dir.path()), QString());
        QCOMPARE(again.ReadDraws().size(), draws);
    }

    // A failed update leaves a sign beside the recent draws' date, still there after a
    // restart, until an update succeeds.
    void failedUpdateLeavesASign() {
        Started s;  // no server at its address
        auto sign = [&] { return s.window->findChild<QLabel*>("UpdateSign"); };
        s.window->show();
        QVERIFY(!sign() || !sign()->isVisible());
        s.window->Menu()->Open();
        s.Find<QToolButton>("Command5")->click();
        QVERIFY(sign() && sign()->isVisible());
        QVERIFY2(sign()->toolTip().contains("διατηρήθηκαν"), qPrintable(sign()->toolTip()));
        // The next start: a new window on the same folder.
        s.window->close();
        s.window = std::make_unique<MainWindow>(
            s.db, s.clock, s.random, s.prompter,
            MainWindowOptions{s.dir.path(), QStringLiteral("http://127.0.0.1:1"), QString()});
        QCOMPARE(s.window->Load(), QString());
        s.window->findChild<QTimer*>("Timer1")->stop();
        s.window->show();
        QVERIFY(sign() && sign()->isVisible());
    }

    void exitClosesTheDatabase() {
        Started s;
        QVERIFY(s.db.IsOpen());
        s.window->show();
        s.window->close();  // the close box
        QVERIFY(!s.db.IsOpen());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
