// The settings window: the price as typed, stored and shown, and the years line.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "common/Clock.h"
#include "settings/PriceText.h"
#include "settings/SettingsWindow.h"
#include "settings/WindowTestKit.h"
#include "store/Settings.h"

namespace {

const FixedClock kClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));

}  // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void priceFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("price");
        QTest::addRow("Greek decimal comma") << "1,25" << 1.25f;
        QTest::addRow("decimal point") << "0.30" << 0.3f;
        QTest::addRow("decimal point, one digit") << "1.5" << 1.5f;
        QTest::addRow("one point is decimal, not a group") << "1.250" << 1.25f;
        QTest::addRow("point before digits") << ".5" << 0.5f;
        QTest::addRow("groups with a comma") << "1.250,5" << 1250.5f;
        QTest::addRow("several points are groups") << "1.250.000" << 1250000.0f;
        QTest::addRow("point and comma misplaced") << "1,5.0" << 0.5f;
        QTest::addRow("two points badly grouped") << "1.5.0" << 0.5f;
        QTest::addRow("blanks around") << " 3 " << 3.0f;
        QTest::addRow("negative kept") << "-2,5" << -2.5f;
        QTest::addRow("zero kept") << "0" << 0.0f;
        QTest::addRow("letters") << "abc" << 0.5f;
        QTest::addRow("empty") << "" << 0.5f;
        QTest::addRow("too large for a price") << "1e40" << 0.5f;
    }
    void priceFromText() {
        QFETCH(QString, text);
        QTEST(PriceFromText(text), "price");
    }

    void opensWithStoredPriceAndYears() {
        TempDatabase t;
        QVERIFY(SavePrice(t.db, 0.3f).isEmpty());
        RecordingPrompter prompter;
        SettingsWindow w(t.db, kClock, prompter);
        QCOMPARE(w.objectName(), QStringLiteral("Form2"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Γενικές ρυθμίσεις"));
        QCOMPARE(w.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("0,30"));
        QCOMPARE(w.findChild<QLabel*>("Label1(8)")->text(),
                 QStringLiteral("Έτη κληρώσεων : 2020 - 2025"));
    }

    void saveStoresAndReturns_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addRow("1,25") << "1,25" << 1.25f << "1,25";
        QTest::addRow("0.30 with a point") << "0.30" << 0.3f << "0,30";
        QTest::addRow("letters store 0.5") << "abc" << 0.5f << "0,50";
        QTest::addRow("negative as typed") << "-1,5" << -1.5f << "-1,50";
    }
    void saveStoresAndReturns() {
        QFETCH(QString, typed);
        QFETCH(float, stored);
        TempDatabase t;
        ColumnPrice = 1.0f;
        RecordingPrompter prompter;
        SettingsWindow w(t.db, kClock, prompter);
        QSignalSpy saved(&w, &SettingsWindow::priceSaved);
        QSignalSpy returns(&w, &SettingsWindow::returnRequested);
        auto* box = w.findChild<QLineEdit*>("Text1");
        box->clear();
        QTest::keyClicks(box, typed);
        w.findChild<QToolButton*>("Command1")->click();
        QCOMPARE(ReadSettings(t.db).Num1, stored);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toFloat(), stored);
        QCOMPARE(returns.count(), 1);
        QVERIFY(prompter.messages.empty());
        // The cost figures keep the price read at start-up.
        QCOMPARE(ColumnPrice, 1.0f);
        // The next opening shows what was stored.
        SettingsWindow again(t.db, kClock, prompter);
        QTEST(again.findChild<QLineEdit*>("Text1")->text(), "shown");
    }

    void returnStoresNothing() {
        TempDatabase t;
        RecordingPrompter prompter;
        SettingsWindow w(t.db, kClock, prompter);
        QSignalSpy saved(&w, &SettingsWindow::priceSaved);
        QSignalSpy returns(&w, &SettingsWindow::returnRequested);
        w.findChild<QLineEdit*>("Text1")->setText(QStringLiteral("9,99"));
        w.findChild<QToolButton*>("Command9")->click();
        QCOMPARE(returns.count(), 1);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(ReadSettings(t.db).Num1, Database::kDefaultPrice);
    }

    // A close asked for by the window manager must not strand the hidden main window.
    void windowManagerCloseGoesBack() {
        TempDatabase t;
        RecordingPrompter prompter;
        auto* w = new SettingsWindow(t.db, kClock, prompter);
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QPointer<SettingsWindow> alive(w);
        QSignalSpy returns(w, &SettingsWindow::returnRequested);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->windowHandle()->close();
        QTRY_COMPARE(returns.count(), 1);
        QVERIFY(w->isVisible());
        // The main window's answer closes it for good.
        w->close();
        QTRY_VERIFY(alive.isNull());
    }

    void failedSaveIsReportedAndKeepsTheWindow() {
        TempDatabase t;
        RecordingPrompter prompter;
        SettingsWindow w(t.db, kClock, prompter);
        QSignalSpy saved(&w, &SettingsWindow::priceSaved);
        QSignalSpy returns(&w, &SettingsWindow::returnRequested);
        w.findChild<QLineEdit*>("Text1")->setText(QStringLiteral("2,00"));
        t.db.Close();
        w.findChild<QToolButton*>("Command1")->click();
        QCOMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Critical);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(returns.count(), 0);
        QCOMPARE(w.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("2,00"));
    }
};

QTEST_MAIN(SettingsWindowTest)
#include "test_settings_window.moc"
