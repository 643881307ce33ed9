#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "recent/RecentDraws.h"
#include "recent/RecentDrawsPanel.h"
#include "ticket/TicketFixtures.h"

class TestRecent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void rowText_data();
    void rowText();
    void tooltip_data();
    void tooltip();
    void fillsTheNewestFirstFromRealDraws();
    void shortAndEmptyTablesKeepWhatTheyHad();
    void markers_data();
    void markers();
    void updateSignBesideTheCaption();
};

void TestRecent::rowText_data() {
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QString>("row");
    QTest::addRow("main numbers stored out of order")
        << MakeDraw(987, QDate(2024, 1, 2), {41, 3, 17, 29, 8}, 5, 0)
        << "  0987 | 03 | 08 | 17 | 29 | 41 || 05";
    QTest::addRow("5+1 winners marked")
        << MakeDraw(2831, QDate(2024, 1, 2), {45, 9, 5, 42, 40}, 5, 1, 4229300.85f)
        << "! 2831 | 05 | 09 | 40 | 42 | 45 || 05";
    // A number that does not fit two digits would shift every column after it.
    QTest::addRow("three-digit number refused")
        << MakeDraw(1, QDate(2024, 1, 2), {100, 2, 3, 4, 5}, 1, 0) << "";
    QTest::addRow("negative joker refused")
        << MakeDraw(1, QDate(2024, 1, 2), {1, 2, 3, 4, 5}, -1, 0) << "";
    QTest::addRow("five-digit draw number refused")
        << MakeDraw(10000, QDate(2024, 1, 2), {1, 2, 3, 4, 5}, 1, 0) << "";
}

void TestRecent::rowText() {
    QFETCH(Draw, draw);
    QFETCH(QString, row);
    QCOMPARE(RecentRowText(draw), row);
    if (!row.isEmpty()) QCOMPARE(row.size(), 37);
}

void TestRecent::tooltip_data() {
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QString>("tooltip");
    QTest::addRow("jackpot") << MakeDraw(2852, QDate(2024, 12, 31), {1, 2, 3, 4, 5}, 1, 0)
                             << "2852: 31/12/2024 ΤΖΑΚ-ΠΟΤ";
    QTest::addRow("winners, grouped prize")
        << MakeDraw(2831, QDate(2024, 11, 12), {1, 2, 3, 4, 5}, 1, 1, 4229300.85f)
        << "2831: 12/11/2024 ΕΠΙΤΥΧΙΕΣ 5+1 : 1 / ΚΕΡΔΗ : 4.229.301€";
    QTest::addRow("small prize zero-filled")
        << MakeDraw(7, QDate(2000, 3, 5), {1, 2, 3, 4, 5}, 1, 12, 750.0f)
        << "0007: 05/03/2000 ΕΠΙΤΥΧΙΕΣ 5+1 : 12 / ΚΕΡΔΗ : 0.750€";
}

void TestRecent::tooltip() {
    QFETCH(Draw, draw);
    QFETCH(QString, tooltip);
    QCOMPARE(RecentTooltip(draw), tooltip);
}

void TestRecent::fillsTheNewestFirstFromRealDraws() {
    std::vector<Draw> draws = RealDraws();
    QCOMPARE(int(draws.size()), 40);
    // Stored newest first: the panel still orders by draw number.
    std::reverse(draws.begin(), draws.end());
    FixtureDatabase fixture(draws);
    RecentDraws recent;
    QCOMPARE(recent.ShowLastDraws(fixture.db), 31);
    QCOMPARE(recent.Caption(), QStringLiteral("Τελευταίες κληρώσεις (πρόσφατη:31/12/2024)"));
    QCOMPARE(recent.Rows().at(0), QStringLiteral("  2852 | 15 | 22 | 23 | 25 | 28 || 10"));
    QCOMPARE(recent.Rows().at(21), QStringLiteral("! 2831 | 05 | 09 | 40 | 42 | 45 || 05"));
    QCOMPARE(recent.Tooltips().at(21),
             QStringLiteral("2831: 12/11/2024 ΕΠΙΤΥΧΙΕΣ 5+1 : 1 / ΚΕΡΔΗ : 4.229.301€"));
    QVERIFY(recent.Rows().at(30).startsWith(QStringLiteral("  2822 ")));
}

void TestRecent::shortAndEmptyTablesKeepWhatTheyHad() {
    RecentDraws recent;
    {
        FixtureDatabase empty({});
        QCOMPARE(recent.ShowLastDraws(empty.db), 0);
        QCOMPARE(recent.Caption(), RecentDraws::kBlankCaption);
        QCOMPARE(recent.Rows().at(0), RecentDraws::kBlankRow);
    }
    FixtureDatabase three({MakeDraw(3, QDate(2024, 1, 9), {1, 2, 3, 4, 5}, 1, 0),
                           MakeDraw(4, QDate(2024, 1, 2), {6, 7, 8, 9, 10}, 2, 0),
                           MakeDraw(5, QDate(2024, 1, 2), {11, 12, 13, 14, 15}, 3, 0)});
    QCOMPARE(recent.ShowLastDraws(three.db), 3);
    QCOMPARE(recent.Rows().at(2), QStringLiteral("  0003 | 01 | 02 | 03 | 04 | 05 || 01"));
    QCOMPARE(recent.Rows().at(3), RecentDraws::kBlankRow);
    QCOMPARE(recent.Tooltips().at(3), QString());
    const QStringList filled = recent.Rows();
    const QString caption = recent.Caption();
    FixtureDatabase empty({});
    QCOMPARE(recent.ShowLastDraws(empty.db), 0);
    QCOMPARE(recent.Rows(), filled);
    QCOMPARE(recent.Caption(), caption);
    // A draw that does not fit the columns ends the fill; older rows keep their text.
    FixtureDatabase broken({MakeDraw(8, QDate(2024, 1, 2), {1, 2, 3, 4, 5}, 1, 0),
                            MakeDraw(9, QDate(2024, 1, 2), {1, 2, 3, 4, 500}, 1, 0),
                            MakeDraw(10, QDate(2024, 1, 2), {20, 21, 22, 23, 24}, 4, 0)});
    QCOMPARE(recent.ShowLastDraws(broken.db), 1);
    QVERIFY(recent.Rows().at(0).startsWith(QStringLiteral("  0010")));
    QCOMPARE(recent.Rows().at(1), filled.at(1));
}

void TestRecent::markers_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("clicked");
    // Each marker as "row:column:text:colour".
    QTest::addColumn<QStringList>("expected");
    const QStringList rows{
        QStringLiteral("  0707 | 03 | 07 | 17 | 29 | 41 || 07"),
        QStringLiteral(
            "! 0017 | 01 | 02 | 04 | 05 | 06 || 03"),  // 17 and 07 only in the draw number
        QStringLiteral("  0900 | 07 | 10 | 11 | 12 | 41 || 01"),
        QStringLiteral("  0901 | 13 | 14 | 15 | 16 | 18 || 07"),  // joker 07 only
    };
    QTest::addRow("main numbers by rank, joker against joker")
        << rows << 0 << QStringList{"2:10:07:004000", "2:30:41:c000c0", "3:36:07:ff0000"};
    // The clicked row's main 07 never marks row 0's joker 07, its joker 01 no main number.
    QTest::addRow("main never marks a joker")
        << rows << 2 << QStringList{"0:15:07:800000", "0:30:41:c000c0"};
    QTest::addRow("nothing shared") << rows << 1 << QStringList{};
    QTest::addRow("row outside the panel") << rows << 31 << QStringList{};
}

void TestRecent::markers() {
    QFETCH(QStringList, rows);
    QFETCH(int, clicked);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const RecentMarker& m : BuildRecentMarkers(rows, clicked))
        got << QStringLiteral("%1:%2:%3:%4")
                   .arg(m.row)
                   .arg(m.column)
                   .arg(m.text)
                   .arg(m.rgb, 6, 16, QLatin1Char('0'));
    QCOMPARE(got, expected);
    // The same click again gives the same markers.
    QCOMPARE(int(BuildRecentMarkers(rows, clicked).size()), int(expected.size()));
}

// While the latest update has failed a small sign sits just after the caption, its tooltip
// saying why; it goes when the warning does.
void TestRecent::updateSignBesideTheCaption() {
    QGroupBox frame;
    frame.resize(330, 520);
    RecentDraws model;
    RecentDrawsPanel panel(&frame, model);
    frame.setTitle(RecentCaption(QDate(2025, 1, 30)));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    panel.ShowUpdateWarning("Η ενημέρωση απέτυχε.");
    QLabel* sign = panel.UpdateSign();
    QVERIFY(sign && sign->isVisible());
    QCOMPARE(sign->toolTip(), QStringLiteral("Η ενημέρωση απέτυχε."));
    // After the caption's text, on its line, above the first row.
    const int captionEnd = QFontMetrics(frame.font()).horizontalAdvance(frame.title());
    QVERIFY2(sign->x() >= captionEnd, qPrintable(QString::number(sign->x())));
    QVERIFY(sign->geometry().bottom() < frame.findChild<QLabel*>("Label6(0)")->y());
    panel.ShowUpdateWarning({});
    QVERIFY(!sign->isVisible());
}

QTEST_MAIN(TestRecent)
#include "test_recent.moc"
