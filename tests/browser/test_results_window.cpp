// The results window: the year chooser rebuilds the list and the summary.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "browser/ResultsWindow.h"
#include "common/Clock.h"
#include "settings/WindowTestKit.h"

class ResultsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chooserRebuildsTheList() {
        TempDatabase t({MakeDraw(10, QDate(2024, 12, 31), {1, 2, 3, 4, 5}, 1, 2, 750),
                        MakeDraw(11, QDate(2025, 1, 3), {1, 2, 3, 4, 5}, 1, 0)});
        RecordingPrompter prompter;
        FixedClock clock(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
        ResultsWindow w(t.db, clock, prompter);
        QCOMPARE(w.objectName(), QStringLiteral("Form6"));
        auto* combo = w.findChild<QComboBox*>("Combo1");
        auto* list = w.findChild<QListWidget*>("List1");
        auto label = [&](int k) {
            return w.findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(k))->text();
        };
        QCOMPARE(combo->count(), 6);
        QCOMPARE(combo->currentText(), QStringLiteral("Όλα"));
        QCOMPARE(list->count(), 2);
        QVERIFY(list->item(0)->text().endsWith(QStringLiteral(" | ΤΖΑΚ ΠΟΤ")));
        QCOMPARE(label(1), QStringLiteral("2"));
        QCOMPARE(label(4), QStringLiteral("50,00%"));

        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);  // 2025
        QTest::keyClick(combo, Qt::Key_Down);  // 2024
        QCOMPARE(combo->currentText(), QStringLiteral("2024"));
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().endsWith(QStringLiteral("    2    :0.750€")));
        QCOMPARE((QStringList{label(1), label(3), label(4), label(5)}),
                 (QStringList{"1", "1", "100,00%", "2"}));

        combo->setCurrentIndex(5);  // 2021: nothing stored
        Q_EMIT combo->activated(5);
        QCOMPARE(list->count(), 0);
        QCOMPARE(label(4), QStringLiteral("0,00%"));
        QVERIFY(prompter.messages.empty());

        QSignalSpy returns(&w, &ResultsWindow::returnRequested);
        w.findChild<QToolButton*>("Command9")->click();
        QCOMPARE(returns.count(), 1);
    }

    void prizeTableOfTheChosenDraw() {
        const std::vector<Draw> draws = {MakeDraw(2852, QDate(2024, 12, 31), {1, 2, 3, 4, 5}, 1, 0),
                                         MakeDraw(2853, QDate(2025, 1, 2), {1, 2, 3, 4, 5}, 1, 0)};
        TempDatabase t(draws);
        QCOMPARE(t.db.ReplaceDraws(draws, {{2852, "5+1", 0, 0, true},
                                           {2852, "5", 7, 100000, false},
                                           {2852, "4+1", 1, 2500, false},
                                           {2852, "2", 273818, 1, false}}),
                 QString());
        RecordingPrompter prompter;
        FixedClock clock(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
        ResultsWindow w(t.db, clock, prompter);
        auto* list = w.findChild<QListWidget*>("List1");
        auto* prizes = w.findChild<QToolButton*>("CommandPrizes");
        QVERIFY(prizes->geometry().right() < w.findChild<QToolButton*>("Command9")->x());

        prizes->click();  // nothing chosen yet
        QCOMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("Διαλέξτε πρώτα μια κλήρωση από τη λίστα."));

        list->setCurrentRow(1);  // newest first: 2852
        prizes->click();
        QCOMPARE(prompter.messages.size(), size_t{2});
        QCOMPARE(prompter.messages[1].text,
                 QStringLiteral("Κλήρωση 2852 της 31/12/2024\n\n5+1:\tκανένας νικητής, τζακ-ποτ\n"
                                "5:\t7 στήλες × 100.000,00€\n4+1:\t1 στήλη × 2.500,00€\n"
                                "2:\t273.818 στήλες × 1,00€"));

        // A double click on a draw whose tiers are not stored says so.
        QListWidgetItem* newest = list->item(0);
        list->setCurrentItem(newest);
        Q_EMIT list->itemDoubleClicked(newest);
        QVERIFY(prompter.messages.back().text.startsWith(
            QStringLiteral("Κλήρωση 2853 της 02/01/2025\n\nΟι κατηγορίες κερδών")));
    }

    void unreadableTableIsReported() {
        TempDatabase t;
        t.db.Close();
        RecordingPrompter prompter;
        FixedClock clock(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
        ResultsWindow w(t.db, clock, prompter);
        QTRY_COMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Critical);
        QCOMPARE(w.findChild<QLabel*>("Label1(4)")->text(), QStringLiteral("0,00%"));
    }
};

QTEST_MAIN(ResultsWindowTest)
#include "test_results_window.moc"
