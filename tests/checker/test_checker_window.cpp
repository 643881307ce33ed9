// The column checker window: reached from the menu and back, and what its buttons do.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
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
#include "settings/WindowTestKit.h"
#include "shell/MainWindow.h"
#include "store/Settings.h"
#include "sync/ShippedDraws.h"
#include "ticket/MyColumns.h"

namespace {

QWidget* VisibleForm(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

class CheckerWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void menuEntryOpensTheWindowAndReturnsToTheMenu() {
        StartedMainWindow started;
        QCOMPARE(started.error, QString());
        MainWindow& main = *started.window;
        main.show();
        main.findChild<QToolButton*>("Command3")->click();  // one column of this run

        main.findChild<QToolButton*>("Command9")->click();
        auto* entry = main.findChild<QToolButton*>("Command6");
        QVERIFY(entry);
        QCOMPARE(entry->geometry(), TwRect(6480, 3000, 855, 855));
        QCOMPARE(entry->size(), main.findChild<QToolButton*>("Command5")->size());
        entry->click();
        QVERIFY(!main.isVisible());
        QWidget* form = VisibleForm("Form7");
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Έλεγχος στηλών"));
        auto* columns = form->findChild<QListWidget*>("List1");
        QCOMPARE(columns->count(), 1);
        QVERIFY(columns->item(0)->text().startsWith(QStringLiteral("Τρέχουσα")));

        // Typing starts in the entry box, not in the list.
        QCOMPARE(form->focusWidget(), form->findChild<QLineEdit*>("Text1"));
        QTest::keyClicks(form->focusWidget(), "3 11 22 28 41 + 16");
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
        QCOMPARE(columns->count(), 2);

        form->findChild<QToolButton*>("Command9")->click();
        QVERIFY(main.isVisible());
        QVERIFY(main.findChild<QWidget*>("Frame3")->isVisible());
        QVERIFY(started.prompter.messages.empty());

        // Back again: the typed column is still there, after this run's.
        main.findChild<QToolButton*>("Command9")->click();
        main.findChild<QToolButton*>("Command6")->click();
        QTRY_VERIFY(VisibleForm("Form7") && VisibleForm("Form7") != form);
        columns = VisibleForm("Form7")->findChild<QListWidget*>("List1");
        QCOMPARE(columns->count(), 2);
        QCOMPARE(columns->item(1)->text(), QStringLiteral("Νέα        3 11 22 28 41 + 16"));
    }

    void typeCheckKeepExportAndRemove() {
        TempDatabase t({MakeDraw(10, QDate(2024, 12, 31), {41, 3, 22, 11, 28}, 16, 1, 90000),
                        MakeDraw(11, QDate(2025, 1, 3), {3, 11, 22, 30, 40}, 16),
                        MakeDraw(12, QDate(2025, 1, 7), {1, 2, 4, 5, 6}, 9)});
        FixedClock clock(QDateTime(QDate(2025, 1, 5), QTime(12, 0)));
        RecordingPrompter prompter;
        MyColumns none;
        TypedColumns typed;
        CheckerWindow w(t.db, clock, none, typed, prompter);
        auto* text = w.findChild<QLineEdit*>("Text1");
        auto* columns = w.findChild<QListWidget*>("List1");
        auto* results = w.findChild<QTableWidget*>("List2");
        auto* draws = w.findChild<QComboBox*>("Combo1");
        auto label = [&](const QString& name) { return w.findChild<QLabel*>(name)->text(); };
        auto choose = [&](int position) {
            draws->setCurrentIndex(position);
            Q_EMIT draws->activated(position);
        };

        Type(text, "3 11 22 28 41 + 21");
        QCOMPARE(prompter.messages.size(), size_t{1});
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("τζόκερ 21")));
        QCOMPARE(columns->count(), 0);
        QCOMPARE(text->text(), QStringLiteral("3 11 22 28 41 + 21"));  // kept for correcting

        Type(text, "3 11 22 28 41 + 16");
        QCOMPARE(columns->count(), 1);
        QCOMPARE(results->rowCount(), 1);  // the latest draw: nothing won
        QCOMPARE(label("Label1(5)"), QStringLiteral("Καμία επιτυχία"));

        choose(draws->count() - 1);  // all draws, newest first
        QCOMPARE(results->rowCount(), 3);
        QCOMPARE(results->item(1, 0)->text(), QStringLiteral("0011"));
        QCOMPARE(results->item(1, 9)->text(), QStringLiteral("3+1"));
        for (int c = 2; c <= 7; ++c)  // 3 11 22 30 40 + 16: the first three and the joker
            QCOMPARE(results->item(1, c)->font().bold(), c <= 4 || c == 7);
        QCOMPARE(results->item(2, 9)->text(), QStringLiteral("5+1"));
        QCOMPARE(label("Label4(0)"), QStringLiteral("1"));  // 5+1 wins
        QCOMPARE(label("Label4(4)"), QStringLiteral("1"));  // 3+1 wins
        QCOMPARE(label("Label1(5)"), QStringLiteral("5+1"));
        QCOMPARE(label("Label1(6)"), QStringLiteral("5+1: μία επιτυχία, 90.000€"));
        // The draws carry no stored tiers: the 5+1 is paid from the draw, the 3+1 has no amount.
        QCOMPARE(results->item(2, 10)->text(), QStringLiteral("90.000,00€"));
        QCOMPARE(results->item(1, 10)->text(), QStringLiteral("χωρίς ποσό"));
        QCOMPARE(label("Label5"),
                 QStringLiteral("Κέρδη: 90.000,00€ (μία επιτυχία χωρίς καταγεγραμμένο ποσό)\n"
                                "Κόστος: 3,00€ (1 στήλη × 1,00€ × 3 κληρώσεις, με την τιμή στήλης "
                                "των ρυθμίσεων)\nΥπόλοιπο: 89.997,00€"));
        // A price set in the settings counts at once.
        QCOMPARE(SavePrice(t.db, 0.5f), QString());
        choose(draws->count() - 1);
        QVERIFY(label("Label5").contains(QStringLiteral("Κόστος: 1,50€ (1 στήλη × 0,50€")));
        QCOMPARE(results->horizontalHeaderItem(2)->text(), QStringLiteral("1ος"));
        QCOMPARE(results->horizontalHeaderItem(6)->text(), QStringLiteral("5ος"));

        QTemporaryDir out;
        QString suggested;
        w.SetCsvPathChooser([&](QWidget*, const QString& s) {
            suggested = s;
            return out.filePath("check.csv");
        });
        auto* exportButton = w.findChild<QToolButton*>("Command4");
        QCOMPARE(exportButton->text(), QStringLiteral("Εξαγωγή CSV…"));
        exportButton->click();
        QVERIFY(suggested.endsWith(".csv"));
        QFile csv(out.filePath("check.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray written = csv.readAll();
        QCOMPARE(written.count("\r\n"), 11);  // what was checked, the header, the three draws
        QVERIFY(written.contains("\r\nΚληρώσεις;3;Όλες οι κληρώσεις;"));

        w.findChild<QToolButton*>("Command2")->click();  // Φύλαξη
        QCOMPARE(kept::ReadKept(t.db).size(), size_t{1});
        QCOMPARE(columns->count(), 1);  // the typed column became the kept one
        QVERIFY(columns->currentItem()->text().startsWith(QStringLiteral("05/01/2025")));
        w.findChild<QToolButton*>("Command2")->click();  // twice: said, not kept again
        QCOMPARE(kept::ReadKept(t.db).size(), size_t{1});

        choose(1);  // since it was kept: the draw of 7 January only
        QCOMPARE(results->rowCount(), 1);
        QCOMPARE(results->item(0, 0)->text(), QStringLiteral("0012"));

        Type(text, "1 2 3 4 5 6 + 9 8");  // a system of 12 columns
        QCOMPARE(columns->count(), 2);
        QVERIFY(columns->currentItem()->text().endsWith(QStringLiteral("(12 στήλες)")));
        QCOMPARE(label("Label1(6)"), QStringLiteral("Η στήλη δεν είναι φυλαγμένη: διαλέξτε άλλες "
                                                    "κληρώσεις ή φυλάξτε τη με «Φύλαξη»."));
        choose(0);  // the latest draw, 1 2 4 5 6 + 9: 5+1 once, 5 once, 4+1 five times, 4 five
        QCOMPARE(results->columnCount(), 19);  // the draw, nine tiers and what they won
        QCOMPARE(results->item(0, 9)->text(), QStringLiteral("1"));
        QCOMPARE(results->item(0, 11)->text(), QStringLiteral("5"));
        QCOMPARE(label("Label1(3)"), QStringLiteral("12"));

        const size_t shown = prompter.messages.size();
        w.findChild<QToolButton*>("Command3")->click();  // a typed column cannot be removed
        QCOMPARE(prompter.messages.size(), shown + 1);
        QVERIFY(prompter.questions.isEmpty());

        columns->setCurrentRow(1);  // the kept one
        prompter.answer = false;
        w.findChild<QToolButton*>("Command3")->click();
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.preselections.back(), Prompter::Answer::No);  // Enter keeps it
        QCOMPARE(kept::ReadKept(t.db).size(), size_t{1});
        prompter.answer = true;
        w.findChild<QToolButton*>("Command3")->click();
        QVERIFY(kept::ReadKept(t.db).empty());
        QCOMPARE(columns->count(), 1);
    }

    void theLargestTotalsShowWhole() {
        // Every number played over every shipped draw: the largest totals there can be.
        std::vector<Draw> draws = ShippedDraws();
        std::sort(draws.begin(), draws.end(),
                  [](const Draw& a, const Draw& b) { return a.KLIR < b.KLIR; });
        TempDatabase t(draws);
        QCOMPARE(t.db.ReplaceDraws(draws, ShippedPrizes()), QString());
        FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
        RecordingPrompter prompter;
        MyColumns none;
        TypedColumns typed;
        CheckerWindow w(t.db, clock, none, typed, prompter);
        w.show();
        auto* chooser = w.findChild<QComboBox*>("Combo1");
        QStringList offered;
        for (int i = 0; i < chooser->count(); ++i) offered << chooser->itemText(i);
        // The years of the stored draws, not the calendar's last five.
        QCOMPARE(offered, (QStringList{"Τελευταία κλήρωση", "Από τη φύλαξη", "2025", "2024", "2023",
                                       "2022", "2021", "2020", "Όλες οι κληρώσεις"}));

        QString all;
        for (int n = 1; n <= 45; ++n) all += QString::number(n) + ' ';
        all += '+';
        for (int j = 1; j <= 20; ++j) all += ' ' + QString::number(j);
        Type(w.findChild<QLineEdit*>("Text1"), all);
        chooser->setCurrentIndex(chooser->count() - 1);
        Q_EMIT chooser->activated(chooser->count() - 1);

        auto whole = [](QLabel* label) {
            return QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                   label->contentsRect().width();
        };
        auto* oneAndJoker = w.findChild<QLabel*>("Label4(7)");
        QCOMPARE(oneAndJoker->text(), QStringLiteral("357.334.900"));
        for (int t = 0; t < kTierCount; ++t) {
            auto* total = w.findChild<QLabel*>(QStringLiteral("Label4(%1)").arg(t));
            QVERIFY2(whole(total), qPrintable(total->text()));
            if (t > 0)  // side by side, not over one another
                QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label4(%1)").arg(t - 1))
                            ->geometry()
                            .right() < total->geometry().left());
        }
        QVERIFY(whole(w.findChild<QLabel*>("Label1(3)")));  // 24.435.180 columns
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("Label4(%1)").arg(kTierCount - 1))
                    ->geometry()
                    .right() < w.findChild<QToolButton*>("Command4")->geometry().left());

        // The long system is cut short in the list, whole in its tooltip, with no scroll bar.
        auto* columns = w.findChild<QListWidget*>("List1");
        QListWidgetItem* item = columns->currentItem();
        QVERIFY(item->text().contains(QChar(0x2026)));
        QVERIFY(item->text().endsWith(QStringLiteral("(24.435.180 στήλες)")));
        QCOMPARE(item->toolTip(), ParseColumn(all).column.Text());
        QVERIFY(QFontMetrics(columns->font()).horizontalAdvance(item->text()) <
                columns->viewport()->width());
        QVERIFY(!columns->horizontalScrollBar()->isVisible());
    }

    void unreadableDrawsAreReportedOnceShown() {
        TempDatabase t;
        t.db.Close();
        FixedClock clock(QDateTime(QDate(2025, 1, 5), QTime(12, 0)));
        RecordingPrompter prompter;
        MyColumns none;
        TypedColumns typed;
        CheckerWindow w(t.db, clock, none, typed, prompter);
        QVERIFY(prompter.messages.empty());
        QTRY_COMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Critical);
        Type(w.findChild<QLineEdit*>("Text1"), "3 11 22 28 41 + 16");
        w.findChild<QToolButton*>("Command2")->click();  // keeping fails with a message
        QCOMPARE(prompter.messages.size(), size_t{2});
        QVERIFY(prompter.messages[1].text.startsWith(QStringLiteral("Η στήλη δεν φυλάχτηκε.")));
    }
};

QTEST_MAIN(CheckerWindowTest)
#include "test_checker_window.moc"
