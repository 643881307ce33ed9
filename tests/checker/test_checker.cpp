// The column checker's rules: tiers, system counts, typed columns, the draws a choice covers,
// the summary, kept columns in the file, and the CSV.
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "checker/CheckExport.h"
#include "checker/ColumnCheck.h"
#include "checker/KeptColumns.h"
#include "checker/PlayedColumn.h"
#include "checker/PrizeTier.h"
#include "checker/SystemCount.h"
#include "common/DrawFixtures.h"
#include "store/Database.h"

namespace {

PlayedColumn Column(const QString& text) {
    const ParsedColumn parsed = ParseColumn(text);
    if (!parsed.error.isEmpty()) qWarning("%s", qPrintable(parsed.error));
    return parsed.column;
}

// Every column of the system, one by one, sorted into tiers.
TierCounts CountByEnumeration(const PlayedColumn& c, const Draw& d) {
    TierCounts counts{};
    const auto n = static_cast<int>(c.main.size());
    std::vector<int> pick{0, 1, 2, 3, 4};
    while (true) {
        int hits = 0;
        for (const int i : pick)
            hits += std::count(d.no.begin(), d.no.end(), c.main[static_cast<size_t>(i)]) > 0;
        for (const int joker : c.jokers)
            if (const auto tier = TierFor(hits, joker == d.joker))
                ++counts[static_cast<size_t>(*tier)];
        int k = 4;
        while (k >= 0 && pick[static_cast<size_t>(k)] == n - 5 + k) --k;
        if (k < 0) break;
        ++pick[static_cast<size_t>(k)];
        for (int i = k + 1; i < 5; ++i)
            pick[static_cast<size_t>(i)] = pick[static_cast<size_t>(i - 1)] + 1;
    }
    return counts;
}

}  // namespace

class CheckerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void tierRule_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<bool>("joker");
        QTest::addColumn<QString>("tier");
        const char* const withJoker[] = {"", "1+1", "2+1", "3+1", "4+1", "5+1"};
        const char* const without[] = {"", "", "", "3", "4", "5"};
        for (int hits = 0; hits <= 5; ++hits) {
            QTest::addRow("%d+1", hits) << hits << true << QString(withJoker[hits]);
            QTest::addRow("%d", hits) << hits << false << QString(without[hits]);
        }
    }
    void tierRule() {
        QFETCH(int, hits);
        QFETCH(bool, joker);
        QFETCH(QString, tier);
        const auto t = TierFor(hits, joker);
        QCOMPARE(t ? TierName(*t) : QString(), tier);
    }

    void systemCountsMatchEnumeration_data() {
        // Against the draw 3 11 22 28 41 + 16.
        QTest::addColumn<QString>("system");
        QTest::addRow("single column, 3+1") << "3 11 22 30 40 + 16";
        QTest::addRow("single column, nothing") << "1 2 4 5 6 + 7";
        QTest::addRow("all five in 8 numbers, joker missed") << "1 3 11 22 28 41 44 45 + 7 8";
        QTest::addRow("four of 9, joker among 3") << "2 3 11 22 28 30 31 32 33 + 1 16 20";
        QTest::addRow("two of 12, joker among 4") << "3 11 1 2 4 5 6 7 8 9 10 12 + 16 17 18 19";
        QTest::addRow("none of 7") << "1 2 4 5 6 7 8 + 16";
        QTest::addRow("all five in 15, two jokers") << "1 2 3 4 5 6 7 8 9 10 11 22 28 41 45 + 16 2";
    }
    void systemCountsMatchEnumeration() {
        QFETCH(QString, system);
        const Draw draw = MakeDraw(1, QDate(2025, 1, 7), {3, 11, 22, 28, 41}, 16);
        const PlayedColumn c = Column(system);
        const TierCounts counted = CountTiers(c, draw);
        QCOMPARE(counted, CountByEnumeration(c, draw));
        // The check over draws counts the same way.
        QCOMPARE(CheckColumn(c, {draw}).rows.at(0).counts, counted);
    }

    void largeSystemsAreCountedNotListed() {
        const Draw draw = MakeDraw(1, QDate(2025, 1, 7), {3, 11, 22, 28, 41}, 16);
        PlayedColumn all;
        for (int n = 1; n <= 45; ++n) all.main.push_back(n);
        for (int j = 1; j <= 20; ++j) all.jokers.push_back(j);
        QCOMPARE(all.ColumnCount(), 24435180LL);
        const TierCounts counts = CountTiers(all, draw);
        QCOMPARE(counts[static_cast<size_t>(Tier::k5Plus1)], 1LL);
        QCOMPARE(counts[static_cast<size_t>(Tier::k5)], 19LL);
        QCOMPARE(counts[static_cast<size_t>(Tier::k4Plus1)], 5LL * 40);
        QCOMPARE(counts[static_cast<size_t>(Tier::k1Plus1)], 5LL * Choose(40, 4));
        QCOMPARE(PlayedColumn(Column("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 + 1 2")).ColumnCount(),
                 6006LL);
        // 28 numbers: C(28,5) is 98280 exactly, not one short.
        PlayedColumn wide;
        for (int n = 1; n <= 28; ++n) wide.main.push_back(n);
        wide.jokers = {1};
        QCOMPARE(wide.ColumnCount(), 98280LL);
    }

    void parser_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("columnOrError");
        QTest::addRow("plain column") << "3 11 22 28 41 + 16"
                                      << "3 11 22 28 41 + 16";
        QTest::addRow("unsorted, commas, no blanks around +") << " 41,3 22  11,28+16 "
                                                              << "3 11 22 28 41 + 16";
        QTest::addRow("system") << "3 11 22 28 41 44 45 + 16 7"
                                << "3 11 22 28 41 44 45 + 7 16";
        QTest::addRow("empty") << "  "
                               << "Γράψτε τους αριθμούς της στήλης, για παράδειγμα «3 11 22 28 "
                                  "41 + 16».";
        QTest::addRow("no plus") << "3 11 22 28 41 16"
                                 << "Λείπει το «+» ανάμεσα στους κύριους αριθμούς και στους "
                                    "αριθμούς τζόκερ, για παράδειγμα «3 11 22 28 41 + 16».";
        QTest::addRow("two plus signs")
            << "3 11 22 28 41 + 16 + 7"
            << "Το «+» γράφεται μία φορά, ανάμεσα στους κύριους αριθμούς και στους αριθμούς "
               "τζόκερ.";
        QTest::addRow("not a number") << "3 11 22 2a 41 + 16"
                                      << "Το «2a» δεν είναι αριθμός.";
        QTest::addRow("negative") << "3 11 22 -2 41 + 16"
                                  << "Το «-2» δεν είναι αριθμός.";
        QTest::addRow("main above 45")
            << "3 11 22 46 41 + 16"
            << "Ο αριθμός 46 είναι εκτός ορίων: οι κύριοι αριθμοί είναι από 1 έως 45.";
        QTest::addRow("main 0") << "0 11 22 28 41 + 16"
                                << "Ο αριθμός 0 είναι εκτός ορίων: οι κύριοι αριθμοί είναι από 1 "
                                   "έως 45.";
        QTest::addRow("huge number") << "3 11 22 28 99999999999 + 16"
                                     << "Ο αριθμός 99999999999 είναι εκτός ορίων: οι κύριοι "
                                        "αριθμοί είναι από 1 έως 45.";
        QTest::addRow("joker above 20")
            << "3 11 22 28 41 + 21"
            << "Ο αριθμός τζόκερ 21 είναι εκτός ορίων: οι αριθμοί τζόκερ είναι από 1 έως 20.";
        QTest::addRow("four main") << "3 11 22 28 + 16"
                                   << "Λίγοι κύριοι αριθμοί: δόθηκαν 4, χρειάζονται από 5 έως 45.";
        QString fortySix;
        for (int n = 1; n <= 45; ++n) fortySix += QString::number(n) + ' ';
        QTest::addRow("46 main") << fortySix + "45 + 1"
                                 << "Πολλοί κύριοι αριθμοί: δόθηκαν 46, χρειάζονται από 5 έως 45.";
        QTest::addRow("no joker") << "3 11 22 28 41 +"
                                  << "Λείπει ο αριθμός τζόκερ μετά το «+»: χρειάζονται από 1 έως "
                                     "20 αριθμοί τζόκερ.";
        QTest::addRow("repeated main") << "3 11 22 11 41 + 16"
                                       << "Ο αριθμός 11 γράφτηκε δύο φορές.";
        QTest::addRow("repeated joker") << "3 11 22 28 41 + 16 16"
                                        << "Ο αριθμός τζόκερ 16 γράφτηκε δύο φορές.";
    }
    void parser() {
        QFETCH(QString, text);
        QFETCH(QString, columnOrError);
        const ParsedColumn parsed = ParseColumn(text);
        QCOMPARE(parsed.error.isEmpty() ? parsed.column.Text() : parsed.error, columnOrError);
        if (parsed.error.isEmpty()) {
            // The kept form reads back to the same column.
            QCOMPARE(PlayedColumn::FromPairs(parsed.column.MainPairs(), parsed.column.JokerPairs()),
                     std::optional(parsed.column));
        }
    }

    void keptFormRefusesWhatIsNotAColumn() {
        for (const auto& [main, joker] :
             {std::pair{"03112228", "16"}, std::pair{"0311222846", "16"},
              std::pair{"0311222841", "21"}, std::pair{"0311222811", "16"},
              std::pair{"031122284", "16"}, std::pair{"0311222841", ""}})
            QVERIFY2(!PlayedColumn::FromPairs(main, joker), main);
    }

    void choicesPickTheirDraws() {
        const std::vector<Draw> draws = {
            MakeDraw(10, QDate(2024, 12, 31), {1, 2, 3, 4, 5}, 1),
            MakeDraw(11, QDate(2025, 1, 3), {1, 2, 3, 4, 5}, 1),
            MakeDraw(12, QDate(2025, 1, 7), {1, 2, 3, 4, 5}, 1),
        };
        const QDate today(2025, 3, 1);
        const QStringList texts = DrawChoiceTexts(today);
        QCOMPARE(texts, (QStringList{"Τελευταία κλήρωση", "Από τη φύλαξη", "2025", "2024", "2023",
                                     "2022", "2021", "Όλες οι κληρώσεις"}));
        auto klirs = [&](int position, QDate kept) {
            QList<int> out;
            for (const Draw& d : SelectDraws(draws, DrawChoiceAt(position, today), kept))
                out << d.KLIR;
            return out;
        };
        QCOMPARE(klirs(0, QDate()), (QList<int>{12}));
        QCOMPARE(klirs(1, QDate(2025, 1, 3)), (QList<int>{12, 11}));  // kept on a draw's day
        QCOMPARE(klirs(1, QDate()), QList<int>{});                    // never kept
        QCOMPARE(klirs(2, QDate()), (QList<int>{12, 11}));
        QCOMPARE(klirs(3, QDate()), (QList<int>{10}));
        QCOMPARE(klirs(7, QDate()), (QList<int>{12, 11, 10}));
        QCOMPARE(SelectDraws({}, DrawChoiceAt(0, today), QDate()).size(), size_t{0});
    }

    void summaryOverTheDraws() {
        const std::vector<Draw> newestFirst = {
            MakeDraw(13, QDate(2025, 1, 10), {41, 3, 22, 11, 28}, 16, 2, 750000),  // 5+1
            MakeDraw(12, QDate(2025, 1, 7), {3, 11, 22, 30, 40}, 16),              // 3+1
            MakeDraw(11, QDate(2025, 1, 3), {3, 1, 2, 4, 5}, 9),                   // 1
        };
        const CheckResult r = CheckColumn(Column("3 11 22 28 41 + 16"), newestFirst);
        QCOMPARE(r.rows.size(), size_t{3});
        QCOMPARE(r.rows[0].draw.KLIR, 13);
        QCOMPARE(r.rows[0].numbers, (std::array<int, 5>{3, 11, 22, 28, 41}));
        QCOMPARE(r.rows[1].matched, (std::array<bool, 5>{true, true, true, false, false}));
        QCOMPARE(
            (QStringList{RowTierText(r.rows[0]), RowTierText(r.rows[1]), RowTierText(r.rows[2])}),
            (QStringList{"5+1", "3+1", ""}));
        QCOMPARE(HitsText(r.rows[2]), QStringLiteral("1"));
        QCOMPARE(r.summary.wins[static_cast<size_t>(Tier::k5Plus1)], 1LL);
        QCOMPARE(r.summary.wins[static_cast<size_t>(Tier::k3Plus1)], 1LL);
        QCOMPARE(BestTierText(r.summary), QStringLiteral("5+1"));
        QCOMPARE(PrizeText(r.summary, false), QStringLiteral("5+1 1 φορά: 750.000€"));

        const CheckResult never = CheckColumn(Column("3 11 22 28 41 + 16"), {newestFirst[1]});
        QCOMPARE(BestTierText(never.summary), QStringLiteral("3+1"));
        QCOMPARE(PrizeText(never.summary, false),
                 QStringLiteral("Οι πέντε κύριοι αριθμοί της στήλης δεν κληρώθηκαν ποτέ μαζί σε "
                                "αυτές τις κληρώσεις"));
        const CheckResult none = CheckColumn(Column("3 11 22 28 41 + 16"), {});
        QCOMPARE(BestTierText(none.summary), QStringLiteral("Καμία κλήρωση σε αυτό το διάστημα"));
    }

    void keptColumnsSurviveSynchronisationAndCompaction() {
        QTemporaryDir dir;
        Database db;
        db.SetInitialDraws({MakeDraw(1, QDate(2025, 1, 3), {1, 2, 3, 4, 5}, 1)});
        QCOMPARE(db.Open(dir.path()), QString());
        QString error;
        QVERIFY(kept::ReadKept(db, &error).empty());
        QCOMPARE(error, QString());
        QVERIFY(!db.HasTable(kept::kTable));  // reading makes no table

        const PlayedColumn system = Column("3 11 22 28 41 44 45 + 16 7");
        QCOMPARE(kept::Keep(db, Column("1 2 3 4 5 + 6"), QDate(2025, 1, 2)), QString());
        QCOMPARE(kept::Keep(db, system, QDate(2025, 1, 4)), QString());
        QCOMPARE(db.ReplaceDraws({MakeDraw(7, QDate(2025, 2, 1), {6, 7, 8, 9, 10}, 2)}), QString());
        QCOMPARE(db.Compact({}), QString());
        db.Close();

        Database reopened;  // the open check accepts a file with the extra table
        QCOMPARE(reopened.Open(dir.path()), QString());
        QCOMPARE(reopened.ReadDraws().size(), size_t{1});
        const auto keptNow = kept::ReadKept(reopened, &error);
        QCOMPARE(error, QString());
        QCOMPARE(keptNow.size(), size_t{2});
        QCOMPARE(keptNow[1].column, system);
        QCOMPARE(keptNow[1].keptOn, QDate(2025, 1, 4));

        QCOMPARE(kept::Remove(reopened, keptNow[0].id), QString());
        QCOMPARE(kept::ReadKept(reopened).size(), size_t{1});
    }

    void csvHeaderAndOneLine() {
        const CheckResult r =
            CheckColumn(Column("3 11 22 28 41 44 + 16 7"),
                        {MakeDraw(2852, QDate(2024, 12, 31), {41, 3, 22, 11, 30}, 7)});
        const QByteArray csv = CheckCsv(r);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);  // header, one draw, and the empty rest after the last break
        QCOMPARE(lines[0], QStringLiteral("Κλήρωση;Ημερομηνία;Αριθμοί;Τζόκερ;Επιτυχίες;5+1;5;4+1;"
                                          "4;3+1;3;2+1;1+1"));
        // Four of the six numbers drawn: 4+1 in C(4,4)·C(2,1) = 2 columns with the drawn joker,
        // 4 in 2 more with the other one, 3+1 in C(4,3)·C(2,2) = 4 and 3 in 4.
        QCOMPARE(lines[1], QStringLiteral("2852;31/12/2024;3 11 22 30 41;7;4+1;0;0;2;2;4;4;0;0"));

        QTemporaryDir dir;
        const QString path = dir.filePath("out.csv");
        QCOMPARE(SaveCheckCsv(path, r), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), csv);
        QVERIFY(!SaveCheckCsv(dir.filePath("missing/out.csv"), r).isEmpty());
    }
};

QTEST_GUILESS_MAIN(CheckerTest)
#include "test_checker.moc"
