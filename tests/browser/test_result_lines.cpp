// The lines of the results list, the year choices and the summary under the list.
#include <QTest>

#include "browser/ResultLines.h"
#include "settings/WindowTestKit.h"

using results::DateRange;

class ResultLinesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void line_data() {
        QTest::addColumn<Draw>("draw");
        QTest::addColumn<QString>("line");
        QTest::addRow("jackpot, small numbers, short draw number")
            << MakeDraw(7, QDate(2018, 3, 12), {5, 12, 33, 7, 41}, 9, 0, 0, 1234567)
            << "0007 | 12/03/2018 | 5  | 12 | 33 | 7  | 41 || 9  | 01.234.567 | ΤΖΑΚ ΠΟΤ";
        QTest::addRow("three winners of 750")
            << MakeDraw(2345, QDate(2024, 12, 31), {45, 1, 20, 10, 9}, 20, 3, 750, 987)
            << "2345 | 31/12/2024 | 45 | 1  | 20 | 10 | 9  || 20 | 00.000.987 |    3    :0.750€";
        QTest::addRow("two-digit winners, millions")
            << MakeDraw(1500, QDate(2020, 1, 2), {11, 22, 33, 44, 45}, 1, 12, 3000000, 12345678)
            << "1500 | 02/01/2020 | 11 | 22 | 33 | 44 | 45 || 1  | 12.345.678 |    12   "
               ":3.000.000€";
    }
    void line() {
        QFETCH(Draw, draw);
        QTEST(results::DrawLine(draw), "line");
    }

    void yearChoices() {
        QCOMPARE(results::YearChoices(QDate(2025, 1, 1)),
                 (QStringList{"Όλα", "2025", "2024", "2023", "2022", "2021"}));
    }

    // Every year boundary, inside and outside the chosen range.
    void listing_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("yearText");
        QTest::addColumn<QList<int>>("klirs");
        QTest::addColumn<QStringList>("summary");  // count, win draws, share, win total
        QTest::addRow("all: newest first, before 2006 left out")
            << 0 << "Όλα" << QList<int>{6, 5, 4, 3, 2} << QStringList{"5", "3", "60,00%", "7"};
        QTest::addRow("one year, 1 January and 31 December")
            << 2 << "2024" << QList<int>{5, 4} << QStringList{"2", "1", "50,00%", "4"};
        QTest::addRow("a year without draws")
            << 4 << "2022" << QList<int>{} << QStringList{"0", "0", "0,00%", "0"};
    }
    void listing() {
        QFETCH(int, position);
        QFETCH(QString, yearText);
        QFETCH(QList<int>, klirs);
        QFETCH(QStringList, summary);
        TempDatabase t({MakeDraw(1, QDate(2005, 12, 31), {1, 2, 3, 4, 5}, 1, 5),
                        MakeDraw(2, QDate(2006, 1, 1), {1, 2, 3, 4, 5}, 1, 0),
                        MakeDraw(3, QDate(2023, 12, 31), {1, 2, 3, 4, 5}, 1, 2),
                        MakeDraw(5, QDate(2024, 12, 31), {1, 2, 3, 4, 5}, 1, 4),
                        MakeDraw(4, QDate(2024, 1, 1), {1, 2, 3, 4, 5}, 1, 0),
                        MakeDraw(6, QDate(2025, 1, 1), {1, 2, 3, 4, 5}, 1, 1)});
        QVERIFY2(t.error.isEmpty(), qPrintable(t.error));
        Snapshot s = t.db.OpenSnapshot(Database::kSelectDrawsByKlir);
        const results::Listing l =
            results::ListDraws(s, results::RangeForChoice(position, yearText));
        QStringList starts;
        for (const QString& line : l.lines) starts << line.left(4);
        QStringList expected;
        for (int k : klirs) expected << QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
        QCOMPARE(starts, expected);
        QCOMPARE((QStringList{l.countText, l.winDrawsText, l.shareText, l.winTotalText}), summary);
    }

    void shareOfTwentyDraws() {
        std::vector<Draw> draws;
        for (int k = 1; k <= 20; ++k)
            draws.push_back(MakeDraw(k, QDate(2024, 1, 1).addDays(3 * k), {1, 2, 3, 4, 5}, 1,
                                     k % 4 == 0 ? 1 : 0));
        TempDatabase t(draws);
        Snapshot s = t.db.OpenSnapshot(Database::kSelectDrawsByKlir);
        QCOMPARE(results::ListDraws(s, results::RangeForChoice(0, "Όλα")).shareText,
                 QStringLiteral("25,00%"));
    }

    void emptyTable() {
        TempDatabase t;
        Snapshot s = t.db.OpenSnapshot(Database::kSelectDrawsByKlir);
        const results::Listing l = results::ListDraws(s, results::RangeForChoice(0, "Όλα"));
        QVERIFY(l.lines.isEmpty());
        QCOMPARE(l.shareText, QStringLiteral("0,00%"));
    }
};

QTEST_GUILESS_MAIN(ResultLinesTest)
#include "test_result_lines.moc"
