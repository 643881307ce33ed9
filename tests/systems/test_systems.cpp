// The systems window's rules: the filters' values and ranges, the stored draws' shares, the full
// system with fixed numbers, the printed pages and the CSV.
#include <QTemporaryDir>
#include <QTest>
#include <bit>
#include <cmath>
#include <numeric>

#include "checker/ColumnCheck.h"
#include "checker/KeptColumns.h"
#include "common/DrawFixtures.h"
#include "printing/RecordingPrinter.h"
#include "store/Database.h"
#include "systems/ColumnFilters.h"
#include "systems/NumberChoice.h"
#include "systems/SystemColumns.h"
#include "systems/SystemSheet.h"
#include "systems/SystemWheel.h"
#include "wheel/WheelSearch.h"

using namespace systems;

namespace {

Column Col(std::array<int, 5> n) {
    Column c;
    for (size_t i = 0; i < 5; ++i) c[i] = static_cast<std::uint8_t>(n[i]);
    return c;
}

std::vector<Draw> Draws(std::initializer_list<std::array<int, 5>> fives) {
    std::vector<Draw> draws;
    int klir = 100;
    for (const auto& f : fives) draws.push_back(MakeDraw(klir++, QDate(2025, 1, 1), f, 1));
    return draws;
}

}  // namespace

using Five = std::array<int, 5>;
Q_DECLARE_METATYPE(systems::Filter)
Q_DECLARE_METATYPE(Five)

class SystemsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each filter's value of a column; the stored draws end with 1 2 3 4 5, and 10 20 30 40 45
    // was drawn earlier.
    void filterValue_data() {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<Five>("column");
        QTest::addColumn<int>("value");
        using A = std::array<int, 5>;
        QTest::addRow("odd: none") << Filter::Odd << A{2, 4, 6, 8, 10} << 0;
        QTest::addRow("odd: 1 and 45 count") << Filter::Odd << A{1, 2, 4, 6, 45} << 2;
        QTest::addRow("low: 22 is low") << Filter::Low << A{1, 21, 22, 23, 45} << 3;
        QTest::addRow("low: 23 is not") << Filter::Low << A{23, 24, 25, 26, 27} << 0;
        QTest::addRow("sum: smallest") << Filter::Sum << A{1, 2, 3, 4, 5} << 15;
        QTest::addRow("sum: largest") << Filter::Sum << A{41, 42, 43, 44, 45} << 215;
        QTest::addRow("consecutive: a run of three is two pairs")
            << Filter::Consecutive << A{7, 8, 9, 20, 30} << 2;
        QTest::addRow("consecutive: 9 and 10 cross a decade")
            << Filter::Consecutive << A{9, 10, 12, 14, 44} << 1;
        QTest::addRow("consecutive: five in a row") << Filter::Consecutive << A{1, 2, 3, 4, 5} << 4;
        QTest::addRow("decade: 1-9 is one decade") << Filter::Decade << A{1, 5, 9, 10, 20} << 3;
        QTest::addRow("decade: 40-45 is one decade") << Filter::Decade << A{40, 41, 45, 9, 39} << 3;
        QTest::addRow("decade: one of each") << Filter::Decade << A{1, 10, 20, 30, 40} << 1;
        QTest::addRow("last digit: 3 13 43") << Filter::LastDigit << A{3, 13, 43, 5, 8} << 3;
        QTest::addRow("last digit: 10 20 30 40") << Filter::LastDigit << A{10, 20, 30, 40, 1} << 4;
        QTest::addRow("last digit: all differ") << Filter::LastDigit << A{1, 2, 3, 4, 5} << 1;
        QTest::addRow("latest: two shared") << Filter::FromLatest << A{1, 2, 30, 40, 45} << 2;
        QTest::addRow("latest: all five") << Filter::FromLatest << A{1, 2, 3, 4, 5} << 5;
        QTest::addRow("never drawn: an earlier draw")
            << Filter::NeverDrawn << A{10, 20, 30, 40, 45} << 0;
        QTest::addRow("never drawn: the latest draw")
            << Filter::NeverDrawn << A{1, 2, 3, 4, 5} << 0;
        QTest::addRow("never drawn: four of a draw")
            << Filter::NeverDrawn << A{10, 20, 30, 40, 44} << 1;
    }
    void filterValue() {
        QFETCH(Filter, filter);
        QFETCH(Five, column);
        QFETCH(int, value);
        const DrawFacts facts(Draws({{45, 30, 10, 40, 20}, {5, 4, 3, 2, 1}}));
        std::array<int, 5> sorted = column;
        std::sort(sorted.begin(), sorted.end());
        const int got = ValuesOf(Col(sorted), facts)[static_cast<size_t>(Index(filter))];
        QCOMPARE(got, value);
        QVERIFY(got >= RuleOf(filter).minValue && got <= RuleOf(filter).maxValue);
    }

    // A range keeps both its ends; filters that are on all have to agree; one that is off lets
    // every column by but its own share is still counted.
    void rangesCombine() {
        const std::vector<Column> columns = FullSystem({1, 2, 3, 4, 5, 6, 7}, {});
        QCOMPARE(columns.size(), size_t{21});
        FilterSettings s = AllOff();
        FilterOutcome all = ApplyFilters(columns, s, DrawFacts());
        QCOMPARE(all.kept.size(), columns.size());

        Range& odd = s[Index(Filter::Odd)];
        odd = {true, 3, 3};  // of 1..7 (four odd, three even): C(4,3)·C(3,2) = 12
        FilterOutcome one = ApplyFilters(columns, s, DrawFacts());
        QCOMPARE(one.kept.size(), size_t{12});
        QCOMPARE(one.passAlone[Index(Filter::Odd)], 12);

        Range& sum = s[Index(Filter::Sum)];
        sum = {false, 15, 16};  // off: 1+2+3+4+5 and 1+2+3+4+6
        FilterOutcome off = ApplyFilters(columns, s, DrawFacts());
        QCOMPARE(off.kept.size(), size_t{12});
        QCOMPARE(off.passAlone[Index(Filter::Sum)], 2);

        sum.on = true;  // odd 3 and sum 15..16: 1 2 3 4 5 only
        FilterOutcome both = ApplyFilters(columns, s, DrawFacts());
        QCOMPARE(both.kept, std::vector<Column>{Col({1, 2, 3, 4, 5})});
        QCOMPARE(SettingsText(s), QStringLiteral("Μονοί 3, Άθροισμα 15–16"));
    }

    // The stored draws' shares: the latest-draw value counts each draw against the one before
    // it, and "never drawn" asks whether a draw's five came up in an earlier draw.
    void histogramsOfDraws() {
        const auto draws =
            Draws({{1, 2, 3, 4, 5}, {1, 2, 30, 40, 45}, {5, 4, 3, 2, 1}, {11, 13, 15, 17, 19}});
        const auto h = DrawHistograms(draws);
        QCOMPARE(h[Index(Filter::Odd)][3], 0.5);  // 1..5 twice
        QCOMPARE(h[Index(Filter::Odd)][5], 0.25);
        QCOMPARE(h[Index(Filter::Sum)][15 - 15], 0.5);
        // Against the draw before: 2, 2, 0 numbers shared.
        QCOMPARE(h[Index(Filter::FromLatest)][2], 2.0 / 3);
        QCOMPARE(h[Index(Filter::FromLatest)][0], 1.0 / 3);
        // The third draw repeats the first.
        QCOMPARE(h[Index(Filter::NeverDrawn)][0], 1.0 / 3);
        QCOMPARE(h[Index(Filter::NeverDrawn)][1], 2.0 / 3);
        double total = 0;
        for (const double share : h[Index(Filter::Decade)]) total += share;
        QCOMPARE(total, 1.0);
        QCOMPARE(ShareIn(h[Index(Filter::Odd)], Filter::Odd, Range{true, 3, 5}), 0.75);
    }

    void fullSystemKeepsFixedNumbers() {
        const std::vector<Column> all = FullSystem({3, 7, 11, 19, 22, 30, 41}, {7, 30});
        QCOMPARE(static_cast<long long>(all.size()), FullSystemSize(7, 2));
        QCOMPARE(all.size(), size_t{10});
        for (const Column& c : all) {
            QVERIFY(std::is_sorted(c.begin(), c.end()));
            QVERIFY(std::find(c.begin(), c.end(), 7) != c.end());
            QVERIFY(std::find(c.begin(), c.end(), 30) != c.end());
        }
        QVERIFY(std::is_sorted(all.begin(), all.end()));
        std::vector<int> thirty(30);
        std::iota(thirty.begin(), thirty.end(), 1);
        QCOMPARE(FullSystem(thirty, {}).size(), size_t{142506});
        QCOMPARE(WithFixed({{3, 11, 41}}, {30, 7}), std::vector<Column>{Col({3, 7, 11, 30, 41})});
    }

    void choiceLimits() {
        NumberChoice c;
        for (int n = 1; n <= NumberChoice::kMaxNumbers; ++n) QVERIFY(c.ToggleMain(n).isEmpty());
        QVERIFY(!c.ToggleMain(31).isEmpty());
        QCOMPARE(c.MainMark(31), NumberChoice::Mark::Free);
        QVERIFY(!c.ToggleFixed(31).isEmpty());  // fixing a new number would make 31
        for (int n : {4, 8, 9}) QVERIFY(c.ToggleFixed(n).isEmpty());
        QVERIFY(!c.ToggleFixed(10).isEmpty());
        QCOMPARE(c.Fixed(), (std::vector<int>{4, 8, 9}));
        QCOMPARE(c.Others().size(), size_t{27});
        QVERIFY(c.ToggleFixed(8).isEmpty());  // back to only chosen
        QCOMPARE(c.MainMark(8), NumberChoice::Mark::Chosen);
        QVERIFY(c.ToggleMain(9).isEmpty());  // a fixed number pressed is let go
        QCOMPARE(c.MainMark(9), NumberChoice::Mark::Free);
    }

    // The printed pages: the print window's header on each page, what the system is on the
    // first, the rows of columns, the page's place, and the closing rule.
    void printedPages() {
        SystemSheet sheet;
        sheet.way = QStringLiteral("Πλήρες");
        sheet.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        sheet.jokers = {4, 16};
        sheet.price = 0.5;
        sheet.columns = FullSystem(sheet.numbers, {});  // 1.287 columns
        RecordingPrinter printer;
        QCOMPARE(PrintSystem(printer, sheet, Printer::Orientation::Portrait), QString());
        QCOMPARE(printer.ends, 1);
        const QStringList page = printer.Page();
        const QString courier = QStringLiteral("50|Courier new 12|");
        const QStringList expectedTop = {
            QString(),
            QString(),
            QStringLiteral("50|Arial 14 bold|Numvio by Brightfold Software"),
            QString(),
            QStringLiteral("50|Arial 14|Σύστημα για το παιχνίδι του ΟΠΑΠ, Τζόκερ"),
            QString(),
            QStringLiteral("50|Arial 14|") + QString(66, QLatin1Char('_')),
            QString(),
            courier + QStringLiteral("Αριθμοί (13): 1 2 3 4 5 6 7 8 9 10 11 12 13"),
            courier + QStringLiteral("Τζόκερ (2): 4 16"),
            courier + QStringLiteral("Τρόπος: Πλήρες"),
            courier + QStringLiteral("Στήλες: 1.287 × 2 = 2.574 στήλες · 1287,00€"),
            QString(),
            courier +
                QStringLiteral("   1.  1, 2, 3, 4, 5     2.  1, 2, 3, 4, 6     3.  1, 2, 3, 4, 7"),
        };
        QCOMPARE(page.mid(0, expectedTop.size()), expectedTop);
        // 1.287 columns three a row are 429 rows: 39 on the first page, 44 on each next one.
        QCOMPARE(printer.pages, 1 + (429 - 39 + 43) / 44);
        QCOMPARE(PageCount(sheet, Printer::Orientation::Portrait), printer.pages);
        const qsizetype secondPage = page.indexOf(QStringLiteral("--"));
        QCOMPARE(page.at(secondPage - 1),
                 QStringLiteral("50|Arial 14|") + QString(66, QLatin1Char('_')));
        QCOMPARE(page.at(secondPage - 2), courier + QStringLiteral("Σελίδα 1 από 10"));
        QCOMPARE(page.at(secondPage + 3),
                 QStringLiteral("50|Arial 14 bold|Numvio by Brightfold Software"));
        QCOMPARE(page.at(secondPage + 9),
                 courier + QStringLiteral(
                               " 118.  1, 2, 6, 8,11   119.  1, 2, 6, 8,12   120.  1, 2, 6, 8,13"));
        for (const QString& line : page) QVERIFY2(line.size() <= 18 + 70, qPrintable(line));
        QCOMPARE(page.last(), QStringLiteral("50|Arial 14|") + QString(66, QLatin1Char('_')));
        QCOMPARE(page.at(page.size() - 2), courier + QStringLiteral("Σελίδα 10 από 10"));
    }

    // A system of chosen columns kept beside a column kept before the table had the system's
    // fields: both read back, and the checker counts the system over exactly its columns.
    void keptSystemIsCountedByTheChecker() {
        const std::vector<Draw> draws = {MakeDraw(10, QDate(2025, 1, 3), {3, 11, 22, 30, 40}, 16),
                                         MakeDraw(11, QDate(2025, 1, 7), {3, 7, 11, 22, 41}, 4),
                                         MakeDraw(12, QDate(2025, 1, 10), {1, 2, 3, 4, 5}, 9)};
        QTemporaryDir dir;
        Database db;
        db.SetInitialDraws(draws);
        QCOMPARE(db.Open(dir.path()), QString());
        const PlayedColumn single{{3, 11, 22, 28, 41}, {16}, {}};
        QCOMPARE(kept::Keep(db, single, QDate(2025, 1, 1)), QString());

        const std::vector<int> numbers = {3, 7, 11, 22, 30, 41};
        FilterSettings s = AllOff();
        s[Index(Filter::Odd)] = {true, 3, 3};
        const std::vector<Column> chosen =
            ApplyFilters(FullSystem(numbers, {}), s, DrawFacts()).kept;
        QCOMPARE(chosen.size(), size_t{4});  // three of the odd 3 7 11 41 with 22 and 30
        PlayedColumn system{numbers, {4, 16}, chosen};
        QCOMPARE(kept::Keep(db, system, QDate(2025, 1, 2), QStringLiteral("Φιλτραρισμένο · 6")),
                 QString());

        const auto keptNow = kept::ReadKept(db);
        QCOMPARE(keptNow.size(), size_t{2});
        QCOMPARE(keptNow[0].column, single);
        QVERIFY(keptNow[0].name.isEmpty());
        QCOMPARE(keptNow[1].column, system);
        QCOMPARE(keptNow[1].name, QStringLiteral("Φιλτραρισμένο · 6"));
        QCOMPARE(keptNow[1].column.ColumnCount(), 8LL);

        // Against each draw, every chosen column with each joker, one by one.
        const CheckResult result = CheckColumn(keptNow[1].column, draws);
        for (const DrawCheck& row : result.rows) {
            TierCounts expected{};
            for (const Column& c : chosen) {
                int hits = 0;
                for (const auto n : c)
                    hits += std::count(row.draw.no.begin(), row.draw.no.end(), n) > 0;
                for (const int joker : {4, 16})
                    if (const auto tier = TierFor(hits, joker == row.draw.joker))
                        ++expected[static_cast<size_t>(*tier)];
            }
            QCOMPARE(row.counts, expected);
        }
        // The second draw, 3 7 11 22 41 + 4, has four odd numbers: no chosen column holds all
        // five, so the best is 4+1, and a full system of the six numbers would have won 5+1.
        QCOMPARE(result.summary.wins[static_cast<size_t>(Tier::k5Plus1)], 0);
        QCOMPARE(CheckColumn(PlayedColumn{numbers, {4, 16}, {}}, draws)
                     .summary.wins[static_cast<size_t>(Tier::k5Plus1)],
                 1);
    }

    void guaranteesOnOffer_data() {
        QTest::addColumn<int>("others");
        QTest::addColumn<int>("fixed");
        QTest::addColumn<QStringList>("names");
        QTest::addRow("12 numbers")
            << 12 << 0 << QStringList{"2 αν 2", "2 αν 3", "3 αν 3", "2 αν 4", "3 αν 4",
                                      "4 αν 4", "2 αν 5", "3 αν 5", "4 αν 5"};
        QTest::addRow("one fixed")
            << 10 << 1
            << QStringList{"3 αν σταθερά + 2", "3 αν σταθερά + 3", "4 αν σταθερά + 3",
                           "3 αν σταθερά + 4", "4 αν σταθερά + 4"};
        QTest::addRow("two fixed")
            << 10 << 2 << QStringList{"4 αν σταθερά + 2", "4 αν σταθερά + 3"};
        QTest::addRow("three fixed: only the full system") << 10 << 3 << QStringList{};
        QTest::addRow("too few for the engine") << 5 << 0 << QStringList{};
    }
    void guaranteesOnOffer() {
        QFETCH(int, others);
        QFETCH(int, fixed);
        QFETCH(QStringList, names);
        QStringList got;
        for (const Guarantee& g : GuaranteeChoices(others, fixed)) got << GuaranteeName(g, fixed);
        QCOMPARE(got, names);
    }

    void promiseInThePlayersWords() {
        QCOMPARE(PromiseText({3, 4}, 0),
                 QStringLiteral("αν κληρωθούν 4 από τους αριθμούς σας, 3 σε μία στήλη"));
        QCOMPARE(PromiseText({3, 3}, 1),
                 QStringLiteral("αν κληρωθεί το σταθερό και 3 από τα υπόλοιπα, 4 σε μία στήλη"));
        QCOMPARE(PromiseText({2, 3}, 2),
                 QStringLiteral("αν κληρωθούν τα σταθερά και 3 από τα υπόλοιπα, 4 σε μία στήλη"));
    }

    // With a fixed number the engine builds over the others with columns of four; put back, the
    // columns keep the promise as the player reads it, checked here over every such draw.
    void fixedNumbersKeepThePromise() {
        const std::vector<int> others = {2, 5, 9, 14, 18, 23, 27, 31, 36, 44};
        const std::vector<int> fixed = {7};
        const Guarantee g{3, 3};  // the fixed one and 3 of the others drawn: 4 in one column
        WheelSearchOptions options;
        options.seconds = 0;
        options.maxSteps = 20000;
        options.searches = 1;
        const WheelResult found = FindWheel(ProblemFor(10, 1, g), options);
        QVERIFY(found.verified);
        const std::vector<Column> columns = FromWheel(found.columns, others, fixed);
        QCOMPARE(columns.size(), found.columns.size());
        for (size_t a = 0; a < others.size(); ++a)
            for (size_t b = a + 1; b < others.size(); ++b)
                for (size_t c = b + 1; c < others.size(); ++c) {
                    const std::uint64_t drawn =
                        MaskOf(std::vector<int>{7, others[a], others[b], others[c]});
                    int best = 0;
                    for (const Column& col : columns) {
                        QVERIFY(std::find(col.begin(), col.end(), 7) != col.end());
                        best = std::max(best, std::popcount(MaskOf(col) & drawn));
                    }
                    QVERIFY(best >= 4);
                }
    }

    // Filters take columns out of a reduced system: the promise is measured again over every
    // case, said as a share never rounded up, and never claimed whole when it is not.
    void guaranteeAfterFilters() {
        const std::vector<int> numbers = {1, 4, 8, 12, 17, 21, 26, 30, 33, 39};
        const Guarantee g{3, 4};
        WheelSearchOptions options;
        options.seconds = 0;
        options.maxSteps = 20000;
        options.searches = 1;
        const WheelProblem problem = ProblemFor(10, 0, g);
        const WheelResult found = FindWheel(problem, options);
        QVERIFY(found.verified);
        const std::vector<Column> reduced = FromWheel(found.columns, numbers, {});
        const Coverage whole = MeasureGuarantee(problem, ToWheel(reduced, numbers));
        QVERIFY(whole.All());
        QCOMPARE(CoverageText(whole, g, 0), QStringLiteral("καλύπτει όλες τις περιπτώσεις 3 αν 4"));

        FilterSettings s = AllOff();
        s[Index(Filter::Sum)] = {true, 60, 110};
        const std::vector<Column> kept = ApplyFilters(reduced, s, DrawFacts()).kept;
        QVERIFY(!kept.empty() && kept.size() < reduced.size());
        const Coverage after = MeasureGuarantee(problem, ToWheel(kept, numbers));
        // Every 4 of the 10 numbers, looked at one by one.
        long long covered = 0;
        long long total = 0;
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b)
                for (int c = b + 1; c < 10; ++c)
                    for (int d = c + 1; d < 10; ++d) {
                        ++total;
                        const std::uint64_t drawn = MaskOf(
                            std::vector<int>{numbers[a], numbers[b], numbers[c], numbers[d]});
                        covered += std::any_of(kept.begin(), kept.end(), [&](const Column& col) {
                            return std::popcount(MaskOf(col) & drawn) >= 3;
                        });
                    }
        QCOMPARE(after.total, total);
        QCOMPARE(after.covered, covered);
        QVERIFY(!after.All());
        const double tenths = std::floor(1000.0 * covered / total) / 10;
        QCOMPARE(CoverageText(after, g, 0),
                 QStringLiteral("καλύπτει το %1% των περιπτώσεων 3 αν 4")
                     .arg(QLocale(QLocale::Greek).toString(tenths, 'f', 1)));
        QCOMPARE(CoverageText({2099, 2100}, g, 0),
                 QStringLiteral("καλύπτει το 99,9% των περιπτώσεων 3 αν 4"));
    }

    void csvAndClipboard() {
        SystemSheet sheet;
        sheet.way = QStringLiteral("Φιλτραρισμένο");
        sheet.filters = QStringLiteral("Μονοί 2–3");
        sheet.numbers = {3, 7, 11, 22, 41, 44};
        sheet.fixed = {7};
        sheet.jokers = {4, 16};
        sheet.price = 1;
        sheet.columns = {Col({3, 7, 11, 22, 41}), Col({3, 7, 11, 22, 44})};
        const QByteArray csv = SystemCsv(sheet);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(csv.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines, (QStringList{
                            QStringLiteral("Numvio;Σύστημα Τζόκερ"),
                            QStringLiteral("Αριθμοί;3 7 11 22 41 44"),
                            QStringLiteral("Σταθεροί;7"),
                            QStringLiteral("Τζόκερ;4 16"),
                            QStringLiteral("Τρόπος;Φιλτραρισμένο"),
                            QStringLiteral("Φίλτρα;Μονοί 2–3"),
                            QStringLiteral("Στήλες;2"),
                            QStringLiteral("Στήλες με τα τζόκερ;4"),
                            QStringLiteral("Κόστος;4,00"),
                            QString(),
                            QStringLiteral("Στήλη;1ος;2ος;3ος;4ος;5ος;Τζόκερ"),
                            QStringLiteral("1;3;7;11;22;41;4 16"),
                            QStringLiteral("2;3;7;11;22;44;4 16"),
                            QString(),
                        }));
        QCOMPARE(ClipboardText(sheet),
                 QStringLiteral("3 7 11 22 41 + 4 16\n3 7 11 22 44 + 4 16\n"));
    }
};

QTEST_GUILESS_MAIN(SystemsTest)
#include "test_systems.moc"
