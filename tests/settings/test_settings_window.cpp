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

// Types the price into the box and stores it with Enter or with "Αποθήκευση".
QLineEdit* TypeAndStore(SettingsWindow& w, const QString& typed, bool enter) {
    auto* box = w.findChild<QLineEdit*>("Text1");
    box->clear();
    QTest::keyClicks(box, typed);
    if (enter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        w.findChild<QToolButton*>("Command1")->click();
    return box;
}

}  // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void priceFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<float>("price");
        QTest::addRow("Greek decimal comma") << "2,50" << true << 2.5f;
        QTest::addRow("decimal point") << "2.50" << true << 2.5f;
        QTest::addRow("one decimal") << "1,5" << true << 1.5f;
        QTest::addRow("whole euros") << "3" << true << 3.0f;
        QTest::addRow("comma before digits") << ",30" << true << 0.3f;
        QTest::addRow("point before digits") << ".5" << true << 0.5f;
        QTest::addRow("blanks around") << " 0,30 " << true << 0.3f;
        QTest::addRow("with the euro sign") << "2,50€" << true << 2.5f;
        QTest::addRow("lowest") << "0,01" << true << 0.01f;
        QTest::addRow("highest, Greek groups") << "1.000,00" << true << 1000.0f;
        QTest::addRow("highest, plain") << "1000.00" << true << 1000.0f;
        QTest::addRow("leading zeros") << "0002,50" << true << 2.5f;
        QTest::addRow("empty") << "" << false << 0.0f;
        QTest::addRow("blanks only") << "   " << false << 0.0f;
        QTest::addRow("letters") << "abc" << false << 0.0f;
        QTest::addRow("number and letters") << "2,50 ευρώ" << false << 0.0f;
        QTest::addRow("zero") << "0" << false << 0.0f;
        QTest::addRow("zero with decimals") << "0,00" << false << 0.0f;
        QTest::addRow("negative") << "-2,5" << false << 0.0f;
        QTest::addRow("plus sign") << "+2,5" << false << 0.0f;
        QTest::addRow("above the highest") << "1000,01" << false << 0.0f;
        QTest::addRow("twenty digits") << "99999999999999999999" << false << 0.0f;
        QTest::addRow("three decimals") << "2,505" << false << 0.0f;
        QTest::addRow("a point and three digits") << "1.000" << false << 0.0f;
        QTest::addRow("point and comma misplaced") << "1,5.0" << false << 0.0f;
        QTest::addRow("two points") << "1.5.0" << false << 0.0f;
        QTest::addRow("bad groups") << "1.00,00" << false << 0.0f;
        QTest::addRow("lone comma") << "," << false << 0.0f;
        QTest::addRow("exponent") << "1e2" << false << 0.0f;
        QTest::addRow("other digits") << "\u0662,50" << false << 0.0f;
    }
    void priceFromText() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        const std::optional<float> price = PriceFromText(text);
        QCOMPARE(price.has_value(), taken);
        if (taken) QTEST(*price, "price");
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
        QTest::addColumn<bool>("enter");  // Enter in the box instead of "Αποθήκευση"
        QTest::addRow("1,25") << "1,25" << 1.25f << "1,25" << false;
        QTest::addRow("0.30 with a point") << "0.30" << 0.3f << "0,30" << false;
        QTest::addRow("2,50 and Enter") << "2,50" << 2.5f << "2,50" << true;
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
        QFETCH(bool, enter);
        TypeAndStore(w, typed, enter);
        QCOMPARE(ReadSettings(t.db).Num1, stored);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toFloat(), stored);
        QCOMPARE(returns.count(), 1);
        QVERIFY(prompter.messages.empty());
        // The cost figures use the stored price from now on.
        QCOMPARE(ColumnPrice, stored);
        // The next opening shows what was stored.
        SettingsWindow again(t.db, kClock, prompter);
        QTEST(again.findChild<QLineEdit*>("Text1")->text(), "shown");
    }

    // A text that is not a price is refused with the rule: nothing stored, nothing announced,
    // the window stays with the text as typed.
    void refusedPriceStoresNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addRow("letters") << "abc" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("zero") << "0" << false;
        QTest::addRow("negative") << "-1,5" << false;
        QTest::addRow("too large") << "99999999999999999999" << false;
        QTest::addRow("letters and Enter") << "abc" << true;
    }
    void refusedPriceStoresNothing() {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        TempDatabase t;
        QVERIFY(SavePrice(t.db, 0.3f).isEmpty());
        RecordingPrompter prompter;
        SettingsWindow w(t.db, kClock, prompter);
        QSignalSpy saved(&w, &SettingsWindow::priceSaved);
        QSignalSpy returns(&w, &SettingsWindow::returnRequested);
        QLineEdit* box = TypeAndStore(w, typed, enter);
        QCOMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(prompter.messages[0].text, kPriceRule);
        QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Warning);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(returns.count(), 0);
        QCOMPARE(ReadSettings(t.db).Num1, 0.3f);
        QCOMPARE(ColumnPrice, 0.3f);
        QCOMPARE(box->text(), typed.left(box->maxLength()));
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
