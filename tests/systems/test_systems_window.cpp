// The systems window: reached from the menu and back, and what the player does there.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "checker/CheckerWindow.h"
#include "checker/KeptColumns.h"
#include "checker/TypedColumns.h"
#include "common/Clock.h"
#include "common/RandomSource.h"
#include "common/StartedMainWindow.h"
#include "common/Twips.h"
#include "printing/RecordingPrinter.h"
#include "settings/WindowTestKit.h"
#include "shell/MainWindow.h"
#include "store/Settings.h"
#include "systems/SystemsWindow.h"
#include "ticket/MyColumns.h"
#include "ticket/NumberCell.h"

namespace {

QWidget* VisibleForm(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void Press(QWidget* window, const QString& cell, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(window->findChild<QWidget*>(cell), button);
}

}  // namespace

class SystemsWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void menuEntryOpensTheWindowAndReturnsToTheMenu() {
        StartedMainWindow started;
        QCOMPARE(started.error, QString());
        MainWindow& main = *started.window;
        main.show();

        main.findChild<QToolButton*>("Command9")->click();
        auto* entry = main.findChild<QToolButton*>("Command7");
        QVERIFY(entry);
        QCOMPARE(entry->geometry(), TwRect(6480, 3960, 855, 855));
        QCOMPARE(entry->size(), main.findChild<QToolButton*>("Command6")->size());
        entry->click();
        QVERIFY(!main.isVisible());
        QWidget* form = VisibleForm("Form8");
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Συστήματα"));
        QCOMPARE(form->size(), QSize(Tw(12555), Tw(9960)));

        form->findChild<QToolButton*>("Command9")->click();
        QVERIFY(main.isVisible());
        QVERIFY(main.findChild<QWidget*>("Frame3")->isVisible());
        QVERIFY(started.prompter.messages.empty());
    }

    // The last drawn column copied, a number fixed, a joker added, a filter set: the figures,
    // the list and what leaves the window follow.
    void chooseFilterAndLeave() {
        TempDatabase t({MakeDraw(10, QDate(2024, 12, 31), {41, 3, 22, 11, 28}, 16),
                        MakeDraw(11, QDate(2025, 1, 3), {3, 11, 22, 30, 40}, 16)});
        FixedClock clock(QDateTime(QDate(2025, 1, 5), QTime(12, 0)));
        RecordingPrompter prompter;
        RecordingPrinter printer;
        MyColumns run;
        run.Push(QStringLiteral("030711223041"), QStringLiteral("04"));  // a 6-number system
        ColumnPrice = 0.5f;
        SystemsWindow w(t.db, clock, run, printer, prompter);
        auto text = [&](const QString& name) { return w.findChild<QLabel*>(name)->text(); };
        auto* list = w.findChild<QListView*>("List1");

        w.findChild<QToolButton*>("Command4")->click();  // nothing chosen: said, not printed
        QCOMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(printer.ends, 0);

        w.findChild<QToolButton*>("Command1")->click();
        QCOMPARE(text("Label14(0)"), QStringLiteral("6 × 1 = 6 στήλες · 3,00€"));
        Press(&w, "Label1(6)", Qt::RightButton);  // 7 fixed
        auto* seven = w.findChild<NumberCell*>("Label1(6)");
        QVERIFY(seven->CurrentLook().bold);
        QCOMPARE(seven->CurrentLook().background, QColor(0, 150, 0));
        Press(&w, "LabelZ(15)");  // joker 16 too
        QCOMPARE(text("Label14(0)"), QStringLiteral("5 × 2 = 10 στήλες · 5,00€"));
        QCOMPARE(list->model()->rowCount(), 5);

        // Numbers of the latest draw (3 11 22 30 40): at most 3, which 3 7 11 22 30 exceeds.
        auto* check = w.findChild<QCheckBox*>("Check1(6)");
        auto* high = w.findChild<QSpinBox*>("Spin2(6)");
        high->setValue(3);
        QVERIFY(check->isChecked());  // setting a range turns the filter on
        QCOMPARE(text("Label5(6)"), QStringLiteral("80,0%"));
        QCOMPARE(list->model()->rowCount(), 5);  // still the full way
        w.findChild<QRadioButton*>("Option1(1)")->setChecked(true);
        QCOMPARE(text("Label14(1)"), QStringLiteral("4 × 2 = 8 στήλες · 4,00€"));
        QCOMPARE(list->model()->rowCount(), 4);
        QCOMPARE(list->model()->index(3, 0).data().toString(),
                 QStringLiteral("4.   7,11,22,30,41"));

        QTemporaryDir out;
        w.SetCsvPathChooser([&](QWidget*, const QString&) { return out.filePath("s"); });
        w.findChild<QToolButton*>("Command5")->click();
        QFile csv(out.filePath("s.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(csv.readAll());
        QVERIFY(written.contains(QStringLiteral("Φίλτρα;Από την τελευταία 0–3\r\n")));
        QVERIFY(written.endsWith(QStringLiteral("\r\n4;7;11;22;30;41;4 16\r\n")));

        w.findChild<QToolButton*>("Command4")->click();
        QCOMPARE(printer.ends, 1);
        QVERIFY(prompter.questions.isEmpty());  // one page goes out without a question
        QVERIFY(printer.Page().contains(QStringLiteral(
            "50|Courier new 12|1.  3, 7,11,22,41  2.  3, 7,11,30,41  3.  3, 7,22,30,41")));

        w.findChild<QToolButton*>("Command3")->click();  // Φύλαξη
        const auto keptNow = kept::ReadKept(t.db);
        QCOMPARE(keptNow.size(), size_t{1});
        QCOMPARE(keptNow[0].column.chosen.size(), size_t{4});
        QCOMPARE(keptNow[0].column.jokers, (std::vector<int>{4, 16}));
        QCOMPARE(keptNow[0].name, QStringLiteral("Φιλτραρισμένο · 6 αριθμοί"));
        {
            // The checker lists it by its name, with the columns it stands for.
            TypedColumns typed;
            CheckerWindow checker(t.db, clock, run, typed, prompter);
            auto* entries = checker.findChild<QListWidget*>("List1");
            const QString last = entries->item(entries->count() - 1)->text();
            QVERIFY2(last.contains(QStringLiteral("Φιλτραρισμένο · 6 αριθμοί")), qPrintable(last));
            QVERIFY2(last.endsWith(QStringLiteral("(8 στήλες)")), qPrintable(last));
        }

        w.findChild<QToolButton*>("Command6")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("3 7 11 22 41 + 4 16\n3 7 11 30 41 + 4 16\n"
                                "3 7 22 30 41 + 4 16\n7 11 22 30 41 + 4 16\n"));
    }

    // The reduced way on its own thread: the window answers while it runs, the result says
    // whether it is the proved minimum, and filters over it say what is left of the promise.
    void reducedWayAndItsPromise() {
        TempDatabase t({MakeDraw(11, QDate(2025, 1, 3), {3, 11, 22, 30, 40}, 16)});
        FixedClock clock(QDateTime(QDate(2025, 1, 5), QTime(12, 0)));
        RecordingPrompter prompter;
        RecordingPrinter printer;
        MyColumns run;
        ColumnPrice = 1.0f;
        SystemsWindow w(t.db, clock, run, printer, prompter);
        auto text = [&](const QString& name) { return w.findChild<QLabel*>(name)->text(); };
        for (int n = 1; n <= 6; ++n) Press(&w, QStringLiteral("Label1(%1)").arg(n - 1));
        Press(&w, "LabelZ(0)");
        auto* guarantees = w.findChild<QComboBox*>("Combo1");
        QCOMPARE(guarantees->itemText(0), QStringLiteral("2 αν 2"));
        guarantees->setCurrentIndex(0);
        w.findChild<QToolButton*>("Command10")->click();
        QVERIFY(w.Searching());
        QVERIFY(w.findChild<QRadioButton*>("Option1(2)")->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!w.Searching(), 20000);
        // Every pair of six numbers in a column of five: three columns, and no fewer can do.
        QCOMPARE(text("Label14(2)"), QStringLiteral("3 × 1 = 3 στήλες · 3,00€"));
        QCOMPARE(text("Label15"), QStringLiteral("Αν κληρωθούν 2 από τους αριθμούς σας, 2 σε μία "
                                                 "στήλη. Αποδεδειγμένα οι λιγότερες στήλες."));
        QCOMPARE(w.Columns().size(), size_t{3});

        // Odd numbers at most 2 of 5 leaves the column without 1 3 5 together.
        w.findChild<QSpinBox*>("Spin2(0)")->setValue(2);
        w.findChild<QCheckBox*>("Check2")->setChecked(true);
        QVERIFY(w.Columns().size() < 3);
        QVERIFY(text("Label15").startsWith(QStringLiteral("Με τα φίλτρα καλύπτει το ")));
        QVERIFY(w.Sheet().promise.startsWith(QStringLiteral("με τα φίλτρα καλύπτει το ")));

        {
            // Left while a long search runs: the window stops it and waits for its thread.
            SystemsWindow busy(t.db, clock, run, printer, prompter);
            for (int n = 1; n <= 16; ++n) Press(&busy, QStringLiteral("Label1(%1)").arg(n - 1));
            auto* promise = busy.findChild<QComboBox*>("Combo1");
            promise->setCurrentIndex(promise->findText(QStringLiteral("3 αν 4")));
            busy.findChild<QToolButton*>("Command10")->click();
            QVERIFY(busy.Searching());
            QTest::qWait(50);
        }

        Press(&w, "Label1(6)");  // another number: the reduced system was for the six
        QVERIFY(w.Columns().empty());
        QCOMPARE(text("Label14(2)"), QString());
        QVERIFY(prompter.messages.empty());
    }
};

QTEST_MAIN(SystemsWindowTest)
#include "test_systems_window.moc"
