// The delay and repetition windows: what they show and where their buttons lead.
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "settings/WindowTestKit.h"
#include "stats/DelayWindow.h"
#include "stats/RepeatWindow.h"

namespace {

// These are the same four draws as in the value tests, listed here in draw-number order.
std::vector<Draw> FourDraws() {
    return {MakeDraw(101, QDate(2024, 1, 3), {1, 2, 3, 4, 5}, 1),
            MakeDraw(102, QDate(2024, 1, 7), {1, 6, 7, 8, 9}, 2),
            MakeDraw(103, QDate(2024, 1, 10), {10, 11, 12, 13, 2}, 1),
            MakeDraw(104, QDate(2024, 1, 14), {1, 20, 21, 22, 23}, 3)};
}

// A missing label yields a text naming it, so a comparison fails on that name instead of on a null
// pointer.
QString TextOf(QWidget& w, const QString& name) {
    auto* label = w.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

// This is the label's text colour, as held in the WindowText role of its palette.
QColor ColourOf(QWidget& w, const QString& name) {
    return w.findChild<QLabel*>(name)->palette().color(QPalette::WindowText);
}

bool BoldOf(QWidget& w, const QString& name) {
    return w.findChild<QLabel*>(name)->font().bold();
}

}  // namespace

class StatsWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected texts follow from the four draws. Delays show a maximum of 4, top number 45
    // (the highest never drawn) and an average of 134 / 45 = 2,98; jokers show 4, 20 and 71 / 20 =
    // 3,55. Repeats show 4 draws from 101 to 104, number 1 drawn 3 times, a main average of 20 /
    // 45 = 0,44, and joker 1 drawn twice with 4 / 20 = 0,20.
    void summaries_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("texts");
        QTest::addRow("delays") << "Form3" << QStringList{"Label3", "Label7(2)", "Label7(4)",
                                                          "Label5", "Label7(3)", "Label7(5)"}
                                << QStringList{"4", "45", "M.O. 2,98", "4", "20", "M.O. 3,55"};
        QTest::addRow("repeats") << "Form4"
                                 << QStringList{"Label7(7)", "Label3",    "Label7(2)", "Label7(4)",
                                                "Label5",    "Label7(3)", "Label7(5)"}
                                 << QStringList{"4 (101-104)", "3", "1",        "M.O. 0,44",
                                                "2",           "1", "M.O. 0,20"};
    }
    void summaries() {
        QFETCH(QString, form);
        QFETCH(QStringList, names);
        QFETCH(QStringList, texts);
        TempDatabase t(FourDraws());
        RecordingPrompter prompter;
        std::unique_ptr<StatsWindow> w;
        if (form == QLatin1String("Form3"))
            w = std::make_unique<DelayWindow>(t.db, prompter);
        else
            w = std::make_unique<RepeatWindow>(t.db, prompter);
        // Both windows share a Greek title and have no close button. Captions are indexed from 0,
        // so Label1(44) is number 45 and Label2(19) is joker 20.
        QCOMPARE(w->objectName(), form);
        QCOMPARE(w->windowTitle(), QStringLiteral("Στατιστικά στοιχεία"));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        for (qsizetype k = 0; k < names.size(); ++k) QCOMPARE(TextOf(*w, names[k]), texts[k]);
        QCOMPARE(TextOf(*w, "Label1(44)"), QStringLiteral("45"));
        QCOMPARE(TextOf(*w, "Label2(19)"), QStringLiteral("20"));
        QVERIFY(prompter.messages.empty());
    }

    void delayChartMarks() {
        TempDatabase t(FourDraws());
        RecordingPrompter prompter;
        DelayWindow w(t.db, prompter);
        // Number 1 came up in the newest draw: no bar, value 0.
        QCOMPARE(TextOf(w, "Label4(0)"), QStringLiteral("0"));
        QVERIFY(!w.findChild<QWidget*>("Shape1(0)")->isVisibleTo(&w));
        // Never-drawn numbers share the longest delay: bold, with bold red values.
        QVERIFY(BoldOf(w, "Label1(44)") && BoldOf(w, "Label4(44)"));
        QCOMPARE(ColourOf(w, "Label4(44)"), QColor(255, 0, 0));
        QVERIFY(!BoldOf(w, "Label1(0)"));
        // Main chart: a delay above a third reddens the number; joker chart: the value.
        QCOMPARE(ColourOf(w, "Label1(5)"), QColor(255, 0, 0));
        // Number 2 has delay 1, not above 4 / 3, so it stays blue, while number 6 at delay 2 is
        // above it. Joker 2's value turns red but its caption stays blue, and joker 1's value at
        // delay 1 keeps the lighter blue.
        QCOMPARE(ColourOf(w, "Label1(1)"), QColor(0, 0, 255));
        QCOMPARE(ColourOf(w, "LabelZ(1)"), QColor(255, 0, 0));
        QCOMPARE(ColourOf(w, "Label2(1)"), QColor(0, 0, 255));
        QCOMPARE(ColourOf(w, "LabelZ(0)"), QColor(128, 128, 255));
    }

    void optionsSwitchAndReturn() {
        TempDatabase t(FourDraws());
        RecordingPrompter prompter;
        DelayWindow delays(t.db, prompter);
        RepeatWindow repeats(t.db, prompter);
        // Each window starts with its own option checked. Clicking it again emits nothing,
        // clicking the other option emits switchRequested with the other window's object name, and
        // Command9 emits returnRequested.
        for (auto [w, own, other, target] :
             {std::tuple<StatsWindow*, int, int, QString>{&delays, 0, 1, "Form4"},
              std::tuple<StatsWindow*, int, int, QString>{&repeats, 1, 0, "Form3"}}) {
            QSignalSpy switches(w, &StatsWindow::switchRequested);
            QSignalSpy returns(w, &StatsWindow::returnRequested);
            auto* ownOption = w->findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(own));
            QVERIFY(ownOption->isChecked());
            ownOption->click();
            QCOMPARE(switches.count(), 0);
            w->findChild<QRadioButton*>(QStringLiteral("Option1(%1)").arg(other))->click();
            QCOMPARE(switches.count(), 1);
            QCOMPARE(switches.at(0).at(0).toString(), target);
            w->findChild<QToolButton*>("Command9")->click();
            QCOMPARE(returns.count(), 1);
        }
    }

    // The main window closes the window it switches away from; that must not send it home.
    void switchingLetsTheWindowClose() {
        TempDatabase t(FourDraws());
        RecordingPrompter prompter;
        // The window is made on the heap because the test expects closing to delete it; the
        // QPointer goes null once that happens, and QTRY_VERIFY keeps the event loop running until
        // it does.
        auto* w = new DelayWindow(t.db, prompter);
        QPointer<DelayWindow> alive(w);
        QSignalSpy returns(w, &StatsWindow::returnRequested);
        connect(w, &StatsWindow::switchRequested, w, &QWidget::close);
        w->show();
        w->findChild<QRadioButton*>("Option1(1)")->click();
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(returns.count(), 0);
    }

    void emptyTableShowsEmptyCharts() {
        TempDatabase t;
        RecordingPrompter prompter;
        RepeatWindow w(t.db, prompter);
        // With no draws, the draw count reads 0 with no range, the top-number text is empty, the
        // average is 0,00, and no caption is bold nor any bar visible.
        QCOMPARE(TextOf(w, "Label7(7)"), QStringLiteral("0"));
        QCOMPARE(TextOf(w, "Label7(2)"), QString());
        QCOMPARE(TextOf(w, "Label7(4)"), QStringLiteral("M.O. 0,00"));
        QVERIFY(!BoldOf(w, "Label1(0)"));
        QVERIFY(!w.findChild<QWidget*>("Shape1(0)")->isVisibleTo(&w));
    }

    void unreadableTableIsReported() {
        TempDatabase t(FourDraws());
        // Closing the database first makes the read fail. Exactly one Critical message is
        // expected, possibly only after construction, and the summary shows 0.
        t.db.Close();
        RecordingPrompter prompter;
        DelayWindow w(t.db, prompter);
        QTRY_COMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Critical);
        QCOMPARE(TextOf(w, "Label3"), QStringLiteral("0"));
    }
};

QTEST_MAIN(StatsWindows)
#include "test_stats_windows.moc"
