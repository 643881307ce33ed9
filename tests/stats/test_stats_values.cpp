// Delay and repetition values, and how a chart of them is laid out.
#include <QTest>

#include "settings/WindowTestKit.h"
#include "stats/ChartLook.h"
#include "stats/DrawStats.h"

namespace {

// Four draws; stored out of order so that only the draw number decides which one is newest.
std::vector<Draw> FourDraws() {
    // By draw number, 104 holds 1 and 20 to 23 with joker 3, 103 holds 10 to 13 and 2 with joker
    // 1, 102 holds 1 and 6 to 9 with joker 2, and 101 holds 1 to 5 with joker 1; every expected
    // delay and count below is read off this order.
    return {MakeDraw(103, QDate(2024, 1, 10), {10, 11, 12, 13, 2}, 1),
            MakeDraw(101, QDate(2024, 1, 3), {1, 2, 3, 4, 5}, 1),
            MakeDraw(104, QDate(2024, 1, 14), {1, 20, 21, 22, 23}, 3),
            MakeDraw(102, QDate(2024, 1, 7), {1, 6, 7, 8, 9}, 2)};
}

// Data rows name their rule set as text; this maps the name back, and any name not matched falls
// through to JokerRepeats.
ChartRules RulesNamed(const QString& name) {
    if (name == QLatin1String("mainDelays")) return ChartRules::MainDelays();
    if (name == QLatin1String("jokerDelays")) return ChartRules::JokerDelays();
    if (name == QLatin1String("mainRepeats")) return ChartRules::MainRepeats();
    return ChartRules::JokerRepeats();
}

}  // namespace

class StatsValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The stats are computed once, from a temporary database holding the four draws read through
    // the draw-number query, and every test below shares them; a non-empty TempDatabase error
    // fails the whole case with its text.
    void initTestCase() {
        TempDatabase t(FourDraws());
        QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
        Snapshot s = t.db.OpenSnapshot(Database::kSelectDrawsByKlir);
        m_stats = ComputeDrawStats(s);
    }

    void mainNumbers_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("count");
        // Delay counts the draws newer than the latest one holding the number, count the draws
        // holding it: 2 last came in 103, with only 104 after it, so delay 1 and count 2. 6 is
        // only in 102, two draws back, and a number never drawn gets the full draw count, 4.
        QTest::addRow("in the newest draw") << 1 << 0 << 3;
        QTest::addRow("one draw back") << 2 << 1 << 2;
        QTest::addRow("only in the oldest draw") << 3 << 3 << 1;
        QTest::addRow("second oldest") << 6 << 2 << 1;
        QTest::addRow("newest draw, once") << 23 << 0 << 1;
        QTest::addRow("never drawn: the count of draws") << 45 << 4 << 0;
    }
    void mainNumbers() {
        QFETCH(int, number);
        QFETCH(int, delay);
        QFETCH(int, count);
        // Both arrays are indexed from 0, so number n sits at n - 1.
        QCOMPARE(m_stats.mainDelay[number - 1], delay);
        QCOMPARE(m_stats.mainCount[number - 1], count);
    }

    void jokers_data() {
        QTest::addColumn<int>("joker");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("count");
        // Joker 1 is in 103 and 101, so one draw back with count 2; joker 2 is only in 102, two
        // back.
        QTest::addRow("newest") << 3 << 0 << 1;
        QTest::addRow("twice, last one back") << 1 << 1 << 2;
        QTest::addRow("once, two back") << 2 << 2 << 1;
        QTest::addRow("never") << 20 << 4 << 0;
    }
    void jokers() {
        QFETCH(int, joker);
        QFETCH(int, delay);
        QFETCH(int, count);
        QCOMPARE(m_stats.jokerDelay[joker - 1], delay);
        QCOMPARE(m_stats.jokerCount[joker - 1], count);
    }

    // The expected range is the lowest and highest draw numbers, 101 and 104, although the stored
    // list starts with 103.
    void drawRange() {
        QCOMPARE(m_stats.draws, 4);
        QCOMPARE(m_stats.firstKlir, 101);
        QCOMPARE(m_stats.lastKlir, 104);
    }

    // Draw 1 loses 0, 46 and -3 and keeps 45 and 1; draw 2 adds five numbers, seven in all. Jokers
    // 21 and 0 are dropped, while joker 20 counts above. A dropped value still leaves its draw
    // counted, so 45 is one draw back and joker 1, never drawn, has delay 2.
    void numbersOutOfRangeAreSkipped() {
        const DrawStats s = ComputeDrawStats(
            std::vector<Draw>{MakeDraw(1, QDate(2024, 1, 1), {0, 46, -3, 45, 1}, 21),
                              MakeDraw(2, QDate(2024, 1, 2), {2, 3, 4, 5, 6}, 0)});
        QCOMPARE(s.draws, 2);
        QCOMPARE(s.mainCount[44], 1);
        QCOMPARE(s.mainDelay[44], 1);
        int mainTotal = 0, jokerTotal = 0;
        for (int c : s.mainCount) mainTotal += c;
        for (int c : s.jokerCount) jokerTotal += c;
        QCOMPARE(mainTotal, 7);
        QCOMPARE(jokerTotal, 0);
        QCOMPARE(s.jokerDelay[0], 2);
    }

    // With no draws every delay equals the draw count, 0, so the chart has maximum 0, no top
    // number, an average of 0,00 with a decimal comma, and flat, unmarked bars.
    void emptyTableGivesEmptyCharts() {
        TempDatabase t;
        Snapshot snap = t.db.OpenSnapshot(Database::kSelectDrawsByKlir);
        const DrawStats s = ComputeDrawStats(snap);
        QCOMPARE(s.draws, 0);
        for (int d : s.mainDelay) QCOMPARE(d, 0);
        const ChartLook look = LayOutChart(s.mainDelay, ChartRules::MainDelays());
        QCOMPARE(look.max, 0);
        QCOMPARE(look.topNumber, 0);
        QCOMPARE(look.average, QStringLiteral("M.O. 0,00"));
        for (const BarLook& bar : look.bars) {
            QCOMPARE(bar.height, 0.0f);
            QVERIFY(!bar.numberBold && !bar.valueBold && !bar.valueRed && !bar.numberRed);
        }
    }

    // One bar of a chart: where its value label goes and what is marked.
    void bar_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("valueTop");
        QTest::addColumn<int>("valueWidth");
        QTest::addColumn<bool>("numberRed");
        QTest::addColumn<bool>("valueRed");
        QTest::addColumn<bool>("bold");
        // A third of the maximum 9 is 3: value 3 sits exactly on that limit and stays unmarked,
        // while 4 is above it and reddens the number. In every row the largest value comes first,
        // which the full-height check on bars[0] relies on.
        const QList<int> nine = {9, 3, 4, 0};
        QTest::addRow("delay of exactly a third stays blue")
            << "mainDelays" << nine << 1 << 3600 << 255 << false << false << false;
        QTest::addRow("delay above a third turns red, lifted")
            << "mainDelays" << nine << 2 << 2142 << 255 << true << false << false;
        QTest::addRow("zero delay at the design place")
            << "mainDelays" << nine << 3 << 3600 << 255 << false << false << false;
        QTest::addRow("longest delay bold, red value")
            << "mainDelays" << nine << 0 << 0 << 255 << true << true << true;
        QTest::addRow("main value 3 not lifted on a full bar")
            << "mainDelays" << QList<int>{3, 1} << 0 << 3600 << 255 << true << true << true;
        // Lifting depends on the bar's height against its label: 1 of 5 gives a bar a fifth of
        // full height, while 1 of 20 gives only a twentieth.
        QTest::addRow("joker 1 of 5 lifted: bar taller than its label")
            << "jokerDelays" << QList<int>{5, 1} << 1 << 7404 << 255 << false << false << false;
        QTest::addRow("joker 1 of 20 stays: bar lower than its label")
            << "jokerDelays" << QList<int>{20, 1} << 1 << 7920 << 255 << false << false << false;
        QTest::addRow("joker delay above a third reddens the value")
            << "jokerDelays" << QList<int>{9, 4} << 1 << 6462 << 255 << false << true << false;
        QTest::addRow("joker delay of 100 gets a wide label")
            << "jokerDelays" << QList<int>{100, 99} << 0 << 4320 << 375 << false << true << true;
        QTest::addRow("joker delay of 99 keeps its width")
            << "jokerDelays" << QList<int>{100, 99} << 1 << 4359 << 255 << false << true << false;
        // Repeat charts mark values above 0.9 of the maximum: 9 is exactly 0.9 x 10 and stays
        // blue, while 28 is above 0.9 x 30 = 27.
        QTest::addRow("repeat count of exactly 0.9 x max stays blue")
            << "mainRepeats" << QList<int>{10, 9} << 1 << 386 << 255 << false << false << false;
        QTest::addRow("repeat count above 0.9 x max turns red")
            << "mainRepeats" << QList<int>{30, 28, 27} << 1 << 257 << 255 << true << false << false;
        QTest::addRow("joker repeat of 100 keeps its width")
            << "jokerRepeats" << QList<int>{100, 1} << 0 << 4320 << 255 << true << true << true;
    }
    void bar() {
        QFETCH(QString, rules);
        QFETCH(QList<int>, values);
        QFETCH(int, index);
        const std::vector<int> v(values.begin(), values.end());
        const ChartRules r = RulesNamed(rules);
        const ChartLook look = LayOutChart(v, r);
        const BarLook& bar = look.bars[static_cast<size_t>(index)];
        // The one bold column is checked against both numberBold and valueBold, so each row
        // expects the two flags to agree.
        QTEST(bar.valueTop, "valueTop");
        QTEST(bar.valueWidth, "valueWidth");
        QTEST(bar.numberRed, "numberRed");
        QTEST(bar.valueRed, "valueRed");
        QTEST(bar.numberBold, "bold");
        QTEST(bar.valueBold, "bold");
        // Every bar stands on the chart's base line, the largest fills the whole height.
        for (const BarLook& b : look.bars)
            QCOMPARE(qRound(b.top + b.height), r.barTop + ChartRules::kBarHeight);
        QCOMPARE(look.bars[0].height, static_cast<float>(ChartRules::kBarHeight));
    }

    // Value 7 ties at indexes 0, 2 and 4, and all three are marked; topNumber names the highest of
    // them, number 5 at index 4. The average is 24 / 6 = 4,00.
    void tiesMarkAllAndNameTheHighest() {
        const ChartLook look =
            LayOutChart(std::vector<int>{7, 2, 7, 0, 7, 1}, ChartRules::MainRepeats());
        QCOMPARE(look.max, 7);
        QCOMPARE(look.topNumber, 5);
        for (size_t j : {0u, 2u, 4u})
            QVERIFY(look.bars[j].numberBold && look.bars[j].valueBold && look.bars[j].valueRed);
        QVERIFY(!look.bars[1].numberBold);
        QCOMPARE(look.bars[3].height, 0.0f);
        QCOMPARE(look.average, QStringLiteral("M.O. 4,00"));
    }

    // Main delays of five numbers at 0, five at 1, four at 2, three at 3 and the 28 never drawn at
    // 4 give 134 / 45 = 2.977…, shown as 2,98. Joker counts give (2 + 1 + 1) / 20 = 0,20, so the
    // average runs over every number, drawn or not.
    void averageOverAllNumbers() {
        QCOMPARE(LayOutChart(m_stats.mainDelay, ChartRules::MainDelays()).average,
                 QStringLiteral("M.O. 2,98"));
        QCOMPARE(LayOutChart(m_stats.jokerCount, ChartRules::JokerRepeats()).average,
                 QStringLiteral("M.O. 0,20"));
    }

private:
    DrawStats m_stats;
};

QTEST_GUILESS_MAIN(StatsValues)
#include "test_stats_values.moc"
