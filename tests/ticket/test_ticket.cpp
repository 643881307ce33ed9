/*
 * Tests of the ticket builder, driven through a Bench that wires a board, saved columns, a seeded
 * random source, a recording prompter and the recent-draws list the way the window does. Each test
 * sets options through the builder's setters, presses GenerateColumn, ExcludeRecent or StartDemo,
 * then reads back board cells, the eight figures, the saved columns and the prompter's messages.
 * Database-backed tests first build a FixtureDatabase from inline or CSV draws and pass its
 * Database to the builder. The demo tests use the QTRY macros and qWait so the builder's timer can
 * fire in the event loop.
 */
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <array>
#include <set>

#include "TicketFixtures.h"
#include "common/Numeric.h"
#include "recent/RecentDraws.h"
#include "store/Settings.h"
#include "ticket/BoardState.h"
#include "ticket/Exclusion.h"
#include "ticket/Generator.h"
#include "ticket/MyColumns.h"
#include "ticket/SystemFigures.h"
#include "ticket/TicketBuilder.h"

namespace {

// Returns the 1-based numbers of the chosen main cells, so the size can be compared straight with
// the system size n.
std::set<int> ChosenMain(const BoardState& b) {
    std::set<int> s;
    for (int k = 0; k < BoardState::kMainCount; ++k)
        if (b.IsMainChosen(k)) s.insert(k + 1);
    return s;
}

// Counts cells in the given state on one board, walking kMainCount cells for the main board and
// kJokerCount for the joker board.
int CountCells(const BoardState& b, BoardState::Cell cell, BoardState::Board board) {
    const bool main = board == BoardState::Board::Main;
    int n = 0;
    for (int k = 0; k < (main ? BoardState::kMainCount : BoardState::kJokerCount); ++k)
        n += (main ? b.MainCell(k) : b.JokerCell(k)) == cell ? 1 : 0;
    return n;
}

// Strikes out main numbers by hand (as presses on the cells) until only `keep` are not struck.
void LeaveFree(BoardState& b, int keep) {
    // The 45 here is the main board size, matching the loops below that index cells 0..44.
    int notStruck = 45 - CountCells(b, BoardState::Cell::Struck, BoardState::Board::Main);
    // Walks down from 45, so the highest numbers are struck first and the lowest ones stay free;
    // cells below the stopping point keep whatever state they had, chosen included.
    for (int k = 44; k >= 0 && notStruck > keep; --k) {
        if (b.MainCell(k) == BoardState::Cell::Chosen) b.ToggleMain(k);  // chosen -> allowed
        if (b.MainCell(k) == BoardState::Cell::Allowed) {
            b.ToggleMain(k);
            --notStruck;
        }
    }
}

// Everything a press of "Επέλεξε" touches, wired as the main window wires it.
struct Bench {
    // The builder takes the members declared above it, and members are built in declaration order,
    // so builder must stay last; ResetBoards then runs on fully built members.
    explicit Bench(std::uint64_t seed = 7)
        : random(seed), builder(board, columns, random, prompter, recent) {
        board.ResetBoards();
    }
    // Takes 1-based numbers and presses cell n-1 once, so each number should appear once in the
    // list.
    void Strike(std::initializer_list<int> numbers) {
        for (int n : numbers) board.ToggleMain(n - 1);
    }
    BoardState board;
    MyColumns columns;
    SeededRandom random;
    RecordingPrompter prompter;
    RecentDraws recent;
    TicketBuilder builder;
};

}  // namespace

class TestTicket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every money figure below is a count of columns times this 0,30; for example 21 columns for
    // 7x1 give 6,30.
    void initTestCase() { ColumnPrice = 0.3f; }

    void systemFigures_data();
    void systemFigures();
    void formatPairs_data();
    void formatPairs();

    void columnsComeOnlyFromAllowedNumbers_data();
    void columnsComeOnlyFromAllowedNumbers();
    void constraintsExcludeWhatTheyName_data();
    void constraintsExcludeWhatTheyName();
    void followingDrawsTestMatchesExactlyK();
    void unmeetableConstraintStopsAtTheBound();
    void everyAllowedNumberIsDrawnEquallyOften();
    void aStuckRandomSourceStillEnds();
    void rejectLoopRedrawsTheCellsOnce();

    void strikePreviousRunsOutOnTheTenthPress();
    void tooFewNumbersDrawsNothing();
    void savedColumnsKeepTheSixNewest();
    void systemRowsReleaseTheColumnAndResetK();

    void exclusion_data();
    void exclusion();
    void exclusionOnRealDraws();

    void demoStartsAndStops();
    void demoStopsWhenNumbersRunOut();
};

void TestTicket::systemFigures_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("j");
    QTest::addColumn<QStringList>("figures");
    // Price 0,30. Sizes without a standard system keep its four figures at "0".
    QTest::addRow("5x1") << 5 << 1 << QStringList{"1", "0,30", "0", "0", "0", "0"};
    // 7 numbers give C(7,5) = 21 columns, times one joker, and 21 x 0,30 = 6,30.
    QTest::addRow("7x1") << 7 << 1 << QStringList{"21", "6,30", "5", "1,50", "0", "0,00"};
    // C(9,5) = 126 columns times two jokers gives 252, and 252 x 0,30 = 75,60.
    QTest::addRow("9x2") << 9 << 2 << QStringList{"252", "75,60", "18", "5,40", "60", "18,00"};
    // C(10,5) = 252 times 20 jokers gives 5040, and 5040 x 0,30 = 1512,00.
    QTest::addRow("10x20") << 10 << 20
                           << QStringList{"5040", "1512,00", "280", "84,00", "1020", "306,00"};
    QTest::addRow("14x1") << 14 << 1 << QStringList{"2002", "600,60", "0", "0", "0", "0"};
    QTest::addRow("15x2") << 15 << 2 << QStringList{"6006", "1801,80", "236", "70,80", "0", "0,00"};
    // Large figures: never grouped, never in exponent form, and the cents are those of 0,30.
    QTest::addRow("45x1") << 45 << 1 << QStringList{"1221759", "366527,70", "0", "0", "0", "0"};
    QTest::addRow("45x20") << 45 << 20 << QStringList{"24435180", "7330554,00", "0", "0", "0", "0"};
}

void TestTicket::systemFigures() {
    QFETCH(int, n);
    QFETCH(int, j);
    QFETCH(QStringList, figures);
    // Default seed 7, so every row draws the same way on each run.
    Bench b;
    b.builder.ShowSystemRows(n);
    b.builder.SetJokerCount(j);
    // The figures are only set once a column is drawn; the sizes must be given first.
    QVERIFY(b.builder.GenerateColumn());
    QStringList shown;
    // Figures 0..5 are the system figures; 6 and 7, used in other tests, are the struck counts.
    for (int i = 0; i < 6; ++i) shown << b.builder.Figure(i);
    QCOMPARE(shown, figures);
    QCOMPARE(int(ChosenMain(b.board).size()), n);
}

void TestTicket::formatPairs_data() {
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("shown");
    // Each two-digit pair becomes a number right-aligned to width two and joined by commas, so
    // "05" shows as " 5".
    QTest::addRow("five numbers") << "0512233445"
                                  << " 5,12,23,34,45";
    QTest::addRow("one joker") << "07"
                               << " 7";
    QTest::addRow("two jokers") << "1219"
                                << "12,19";
    QTest::addRow("empty main slot") << "0000000000"
                                     << " 0, 0, 0, 0, 0";
    QTest::addRow("empty joker slot") << "20"
                                      << "20";
    // The trailing lone "1" is not a full pair and is dropped, leaving only " 5".
    QTest::addRow("odd length drops the half pair") << "051"
                                                    << " 5";
    QTest::addRow("nothing") << ""
                             << "";
}

void TestTicket::formatPairs() {
    QFETCH(QString, pairs);
    QFETCH(QString, shown);
    QCOMPARE(FormatPairs(pairs), shown);
}

void TestTicket::columnsComeOnlyFromAllowedNumbers_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("j");
    QTest::addColumn<int>("struckMain");
    QTest::addColumn<int>("struckJoker");
    QTest::addRow("5+1, a third struck") << 5 << 1 << 15 << 7;
    QTest::addRow("12+3, half struck") << 12 << 3 << 22 << 10;
    QTest::addRow("exactly five left") << 5 << 1 << 40 << 19;
    QTest::addRow("whole boards") << 45 << 20 << 0 << 0;
}

// Each row strikes a given number of cells on both boards, then checks that fifty presses never
// choose a struck cell and never change the struck counts.
void TestTicket::columnsComeOnlyFromAllowedNumbers() {
    QFETCH(int, n);
    QFETCH(int, j);
    QFETCH(int, struckMain);
    QFETCH(int, struckJoker);
    Bench b(11);
    // Strike every third number or so, spread over the boards.
    for (int i = 0; i < struckMain; ++i) b.board.ToggleMain((i * 7) % 45);
    for (int i = 0; i < struckJoker; ++i) b.board.ToggleJoker((i * 3) % 20);
    QCOMPARE(b.board.CountFreeMain(), 45 - struckMain);
    b.builder.ShowSystemRows(n);
    b.builder.SetJokerCount(j);
    // Each press replaces the previous chosen column, so the chosen counts stay at n and j and
    // strikePrevious, off by default, strikes nothing.
    for (int press = 0; press < 50; ++press) {
        QVERIFY(b.builder.GenerateColumn());
        QCOMPARE(CountCells(b.board, BoardState::Cell::Chosen, BoardState::Board::Main), n);
        QCOMPARE(CountCells(b.board, BoardState::Cell::Chosen, BoardState::Board::Joker), j);
        QCOMPARE(CountCells(b.board, BoardState::Cell::Struck, BoardState::Board::Main),
                 struckMain);
        QCOMPARE(CountCells(b.board, BoardState::Cell::Struck, BoardState::Board::Joker),
                 struckJoker);
        // Figures 6 and 7 report how many main and joker numbers are struck.
        QCOMPARE(b.builder.Figure(6), QString::number(struckMain));
        QCOMPARE(b.builder.Figure(7), QString::number(struckJoker));
    }
    QVERIFY(b.prompter.messages.empty());
    // The saved text lists exactly the chosen numbers, ascending.
    QCOMPARE(b.columns.At(0).main.size(), 2 * n);
    QCOMPARE(b.columns.At(0).joker.size(), 2 * j);
    // With whole boards the line holds 45 main and 20 joker numbers, so 44 plus 19 commas.
    if (n == 45) QCOMPARE(b.builder.SavedLine(0).count(QLatin1Char(',')), 44 + 19);
}

void TestTicket::constraintsExcludeWhatTheyName_data() {
    QTest::addColumn<int>("distance");
    QTest::addRow("Check2: m and m+1, also across rows (5 and 6)") << 1;
    QTest::addRow("Check3: m and m+5, one above the other") << 5;
}

void TestTicket::constraintsExcludeWhatTheyName() {
    QFETCH(int, distance);
    // Counts each chosen m whose partner m + distance is chosen too.
    auto pairsIn = [distance](const std::set<int>& chosen) {
        int pairs = 0;
        for (int m : chosen) pairs += chosen.count(m + distance) ? 1 : 0;
        return pairs;
    };
    // Ten numbers out of 45 hold such a pair in most draws, so both halves see plenty of cases.
    for (const bool ticked : {false, true}) {
        Bench b(3);
        b.builder.ShowSystemRows(10);
        // Only the constraint matching this row's distance is ticked.
        b.builder.SetNoHorizontal(ticked && distance == 1);
        b.builder.SetNoVertical(ticked && distance == 5);
        int withPair = 0;
        for (int press = 0; press < 300; ++press) {
            QVERIFY(b.builder.GenerateColumn());
            withPair += pairsIn(ChosenMain(b.board)) > 0 ? 1 : 0;
        }
        if (ticked)
            QCOMPARE(withPair, 0);
        else
            QVERIFY2(withPair > 100, "unconstrained columns should often hold the pair");
    }
}

void TestTicket::followingDrawsTestMatchesExactlyK() {
    Bench b(5);
    FixtureDatabase fixture(RealDraws());
    // Loads the recent draws the following test reads; the full kRows rows must come back.
    QCOMPARE(b.recent.ShowLastDraws(fixture.db), RecentDraws::kRows);
    // N = 1, M = 1: the second-newest draw, 2851: 28 34 35 42 45.
    const std::set<int> second{28, 34, 35, 42, 45};
    // With K = 2 every column must share exactly two numbers with the tested draw.
    b.builder.SetFollowingTest(true);
    b.builder.SetFollowingCount(2);
    b.builder.SetExcludedDraws(1);
    b.builder.SetFollowingDraws(1);
    for (int press = 0; press < 40; ++press) {
        QVERIFY(b.builder.GenerateColumn());
        // Staying below the bound shows the column met the test rather than being kept after
        // giving up.
        QVERIFY(b.builder.LastRejections() < Generator::kRejectionBound);
        int shared = 0;
        for (int m : ChosenMain(b.board)) shared += second.count(m) ? 1 : 0;
        QCOMPARE(shared, 2);
    }
    // M = 2 widens the test to 2850 as well (01 09 21 30 36); a number in both counts once.
    const std::set<int> both{28, 34, 35, 42, 45, 1, 9, 21, 30, 36};
    // M = 2 tests two draws, and K = 3 asks for exactly three shared numbers with their union.
    b.builder.SetFollowingDraws(2);
    b.builder.SetFollowingCount(3);
    for (int press = 0; press < 40; ++press) {
        QVERIFY(b.builder.GenerateColumn());
        int shared = 0;
        for (int m : ChosenMain(b.board)) shared += both.count(m) ? 1 : 0;
        QCOMPARE(shared, 3);
    }
}

void TestTicket::unmeetableConstraintStopsAtTheBound() {
    // No 24 of 1..45 avoid two consecutive numbers: the loop gives up at the bound, keeps the
    // last draw as the column and says nothing.
    Bench b;
    b.builder.ShowSystemRows(24);
    b.builder.SetNoHorizontal(true);
    QVERIFY(b.builder.GenerateColumn());
    // Exactly kRejectionBound rejections show the loop ran to its limit and stopped there.
    QCOMPARE(b.builder.LastRejections(), Generator::kRejectionBound);
    QCOMPARE(int(ChosenMain(b.board).size()), 24);
    // The draw is still a 24-number system: C(24,5) = 42504 columns with one joker.
    QCOMPARE(b.builder.Figure(0), QStringLiteral("42504"));
    QCOMPARE(b.columns.FilledCount(), 1);
    QVERIFY(b.prompter.messages.empty());
    // Two failing tests in a pass may carry the counter past 2999; it still ends there.
    Bench both;
    both.builder.ShowSystemRows(24);
    both.builder.SetNoHorizontal(true);
    both.builder.SetNoVertical(true);
    QVERIFY(both.builder.GenerateColumn());
    // With both tests failing, the counter may end one past the bound, never further.
    QVERIFY(both.builder.LastRejections() >= Generator::kRejectionBound);
    QVERIFY(both.builder.LastRejections() <= Generator::kRejectionBound + 1);
}

void TestTicket::everyAllowedNumberIsDrawnEquallyOften() {
    // A biased draw (a number never reached, or the edges favoured) shows up as a chi-square far
    // above its degrees of freedom. Five numbers are struck so the test also covers skipping.
    Bench b(20240611);
    b.Strike({1, 2, 23, 44, 45});
    // 8000 presses of 5 numbers spread over the 40 allowed numbers give 1000 expected draws each,
    // the value computed below.
    constexpr int kPresses = 8000;
    std::array<int, 46> seen{};
    for (int press = 0; press < kPresses; ++press) {
        QVERIFY(b.builder.GenerateColumn());
        for (int m : ChosenMain(b.board)) ++seen[static_cast<size_t>(m)];
    }
    // Struck numbers must never be chosen.
    for (int m : {1, 2, 23, 44, 45}) QCOMPARE(seen[static_cast<size_t>(m)], 0);
    const double expected = kPresses * 5.0 / 40.0;
    double chi2 = 0.0;
    for (int m = 1; m <= 45; ++m) {
        if (m == 1 || m == 2 || m == 23 || m == 44 || m == 45) continue;
        const double d = seen[static_cast<size_t>(m)] - expected;
        chi2 += d * d / expected;
    }
    // 39 degrees of freedom: 72 is beyond the 0.1% tail.
    QVERIFY2(chi2 < 72.0, qPrintable(QStringLiteral("chi-square %1").arg(chi2)));
}

void TestTicket::aStuckRandomSourceStillEnds() {
    // A source that keeps returning a struck-out number must not hang the window.
    BoardState board;
    board.ResetBoards();
    board.ToggleMain(0);
    board.ToggleJoker(0);
    // A source stuck at 0.0 keeps pointing at the struck first cell; the generator has to move on
    // to allowed cells, here 2, 3, 4 and joker 2.
    ScriptedRandom stuck({0.0});
    Generator generator(board, stuck);
    GeneratorOptions options;
    options.mainCount = 3;
    // Three numbers are asked for, and no constraints are passed.
    const Generator::Outcome outcome = generator.GenerateColumn(options, {});
    QVERIFY(outcome.drawn);
    QCOMPARE(ChosenMain(board), (std::set<int>{2, 3, 4}));
    QVERIFY(board.IsJokerChosen(1));
    // A source returning 1.0 stays on the board instead of reading past it.
    ScriptedRandom one({1.0, 0.5});
    Generator edge(board, one);
    QVERIFY(edge.GenerateColumn(options, {}).drawn);
    QVERIFY(board.IsMainChosen(44));
}

// Runs a 24-number draw with the consecutive-number constraint, which hits the rejection bound,
// and checks the board announces one change however many times the cells were redrawn.
void TestTicket::rejectLoopRedrawsTheCellsOnce() {
    Bench b;
    b.builder.ShowSystemRows(24);
    b.builder.SetNoHorizontal(true);
    b.builder.SetStrikePrevious(true);
    // Counts board change signals across the whole press, all 3000 rejections included.
    QSignalSpy redraws(&b.board, &BoardState::changed);
    QVERIFY(b.builder.GenerateColumn());
    QCOMPARE(b.builder.LastRejections(), Generator::kRejectionBound);
    // One change signal per press, not one per rejected draw.
    QCOMPARE(redraws.count(), 1);
}

// With strikePrevious on, each press strikes the last column before drawing, so press p leaves 45
// - 5p numbers free and shows 5(p-1) struck.
void TestTicket::strikePreviousRunsOutOnTheTenthPress() {
    Bench b;
    b.builder.SetStrikePrevious(true);
    for (int press = 1; press <= 9; ++press) {
        QVERIFY2(b.builder.GenerateColumn(), qPrintable(QString::number(press)));
        QCOMPARE(b.board.CountFreeMain(), 45 - 5 * press);
        QCOMPARE(b.builder.Figure(6), QString::number(5 * (press - 1)));
    }
    QVERIFY(b.prompter.messages.empty());
    // The tenth press strikes the ninth column, leaving no free numbers, so it fails with one
    // message.
    QVERIFY(!b.builder.GenerateColumn());
    QCOMPARE(int(b.prompter.messages.size()), 1);
    // The text, title and Critical icon must match exactly what the window shows.
    QCOMPARE(b.prompter.messages[0].text, QStringLiteral("Δεν αρκούν οι ελεύθεροι αριθμοί"));
    QCOMPARE(b.prompter.messages[0].title, QStringLiteral("Λάθος"));
    QVERIFY(b.prompter.messages[0].icon == Prompter::Icon::Critical);
    // The ninth column was struck out before the check failed.
    QCOMPARE(CountCells(b.board, BoardState::Cell::Struck, BoardState::Board::Main), 45);
    // One joker struck per earlier column gives 9.
    QCOMPARE(CountCells(b.board, BoardState::Cell::Struck, BoardState::Board::Joker), 9);
    // Nine columns were drawn but the store keeps only six.
    QCOMPARE(b.columns.FilledCount(), 6);
}

// Draws one column, strikes down to four free numbers, and checks the press is refused with
// nothing changed but the released chosen cells.
void TestTicket::tooFewNumbersDrawsNothing() {
    Bench b;
    QVERIFY(b.builder.GenerateColumn());
    // Kept so the saved column can be checked as untouched after the failed press.
    const MyColumns::Slot before = b.columns.At(0);
    // Four numbers not struck out, some of them still chosen from the column just drawn.
    LeaveFree(b.board, 4);
    // Counts busy signals during the refused press.
    QSignalSpy busy(&b.builder, &TicketBuilder::busy);
    QVERIFY(!b.builder.GenerateColumn());
    QCOMPARE(int(b.prompter.messages.size()), 1);
    // No hourglass over the message.
    QCOMPARE(busy.count(), 0);
    // The chosen numbers were released and nothing new was drawn.
    QCOMPARE(int(ChosenMain(b.board).size()), 0);
    // The four free numbers stay allowed and the other 41 stay struck.
    QCOMPARE(b.board.CountFreeMain(), 4);
    QCOMPARE(CountCells(b.board, BoardState::Cell::Struck, BoardState::Board::Main), 41);
    // The six system figures go back to "0".
    for (int i = 0; i < 6; ++i) QCOMPARE(b.builder.Figure(i), QStringLiteral("0"));
    QCOMPARE(b.columns.FilledCount(), 1);
    QCOMPARE(b.columns.At(0).main, before.main);
}

// Seven presses into a six-slot store: the oldest column drops out, slot 0 holds the newest.
void TestTicket::savedColumnsKeepTheSixNewest() {
    Bench b;
    QSignalSpy changed(&b.builder, &TicketBuilder::columnsChanged);
    QStringList mains;
    for (int press = 0; press < 7; ++press) {
        QVERIFY(b.builder.GenerateColumn());
        // Prepending keeps the newest column at index 0, matching slot order.
        mains.prepend(ChosenMainPairs(b.board));
    }
    // columnsChanged is emitted once per press, the one that evicts a column included.
    QCOMPARE(changed.count(), 7);
    QCOMPARE(b.columns.FilledCount(), 6);
    for (int s = 0; s < 6; ++s) QCOMPARE(b.columns.At(s).main, mains[s]);
    // Raw entries join main and joker pairs with " - ", while SavedLine formats both with
    // FormatPairs and joins them with " | ".
    const QString raw = b.builder.RawColumns().at(0);
    QCOMPARE(raw, b.columns.At(0).main + " - " + b.columns.At(0).joker);
    QCOMPARE(b.builder.SavedLine(0),
             FormatPairs(b.columns.At(0).main) + " | " + FormatPairs(b.columns.At(0).joker));

    // Command15 empties the store; List1 keeps its entries until the next column.
    b.builder.ClearSavedColumns();
    QCOMPARE(b.columns.FilledCount(), 0);
    // A cleared slot holds the fixed empty texts checked here.
    QCOMPARE(b.columns.At(3).main, QStringLiteral("0000000000"));
    QCOMPARE(b.columns.At(3).joker, QStringLiteral("20"));
    QCOMPARE(b.builder.RawColumns().at(0), raw);
    QVERIFY(b.builder.GenerateColumn());
    // The new column goes to slot 0 and pushes the cleared slot 0 down, so its empty text now
    // shows at index 1.
    QCOMPARE(b.builder.RawColumns().at(1), QStringLiteral("0000000000 - 20"));
}

// Strikes 40, draws a 9x2 system, then switches to 12 rows and checks that the chosen column is
// released, K goes back to 1 and the figures clear while the struck number stays.
void TestTicket::systemRowsReleaseTheColumnAndResetK() {
    Bench b;
    b.Strike({40});
    b.builder.ShowSystemRows(9);
    b.builder.SetJokerCount(2);
    QVERIFY(b.builder.GenerateColumn());
    b.builder.SetFollowingCount(4);
    // Changing j changes nothing until the next column.
    b.builder.SetJokerCount(3);
    // 252 is still the 9x2 count, so the new joker count has not been applied.
    QCOMPARE(b.builder.Figure(0), QStringLiteral("252"));
    QSignalSpy rows(&b.builder, &TicketBuilder::systemRowsChanged);
    b.builder.ShowSystemRows(12);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(int(ChosenMain(b.board).size()), 0);
    QCOMPARE(b.board.MainCell(39), BoardState::Cell::Struck);
    // Changing the system size puts the following count back to 1.
    QCOMPARE(b.builder.Options().followingCount, 1);
    for (int i = 0; i < 6; ++i) QCOMPARE(b.builder.Figure(i), QStringLiteral("0"));
    // The hand-struck 40 is still counted.
    QCOMPARE(b.builder.Figure(6), QStringLiteral("1"));
    QCOMPARE(QString(b.builder.Standard()->firstCode), QStringLiteral("14"));
    QVERIFY(!b.builder.Standard()->HasSecondCode());
}

void TestTicket::exclusion_data() {
    QTest::addColumn<std::vector<Draw>>("draws");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("struckMain");
    QTest::addColumn<QList<int>>("struckJoker");
    // Stored out of KLIR order on purpose: "newest" means the highest draw number.
    const std::vector<Draw> three{MakeDraw(12, QDate(2024, 1, 2), {1, 2, 3, 4, 5}, 1, 0),
                                  MakeDraw(10, QDate(2024, 1, 2), {40, 41, 42, 43, 44}, 20, 0),
                                  MakeDraw(11, QDate(2024, 1, 2), {5, 4, 30, 31, 32}, 1, 0)};
    // Only the newest draw, KLIR 12, is struck: numbers 1..5 and joker 1.
    QTest::addRow("N=1, newest only") << three << 1 << QList<int>{1, 2, 3, 4, 5} << QList<int>{1};
    // KLIR 12 and 11 share 4 and 5 and joker 1; each is struck once.
    QTest::addRow("N=2, repeated numbers struck once")
        << three << 2 << QList<int>{1, 2, 3, 4, 5, 30, 31, 32} << QList<int>{1};
    QTest::addRow("N=25 on three draws stops at the oldest")
        << three << 25 << QList<int>{1, 2, 3, 4, 5, 30, 31, 32, 40, 41, 42, 43, 44}
        << QList<int>{1, 20};
    // 0, 46, -3 and joker 21 lie outside the boards and are skipped.
    QTest::addRow("out-of-range numbers skipped")
        << std::vector<Draw>{MakeDraw(1, QDate(2024, 1, 2), {0, 46, -3, 45, 7}, 21, 0)} << 1
        << QList<int>{7, 45} << QList<int>{};
    QTest::addRow("empty table") << std::vector<Draw>{} << 5 << QList<int>{} << QList<int>{};
}

void TestTicket::exclusion() {
    QFETCH(std::vector<Draw>, draws);
    QFETCH(int, n);
    QFETCH(QList<int>, struckMain);
    QFETCH(QList<int>, struckJoker);
    FixtureDatabase fixture(draws);
    Bench b;
    // Hand-struck numbers and a drawn column are all allowed again first.
    b.Strike({9, 10, 11});
    QVERIFY(b.builder.GenerateColumn());
    b.builder.SetExcludedDraws(n);
    QSignalSpy redraws(&b.board, &BoardState::changed);
    b.builder.ExcludeRecent(fixture.db);
    // The whole exclusion redraws the board once.
    QCOMPARE(redraws.count(), 1);
    QList<int> main, joker;
    for (int k = 0; k < 45; ++k) {
        QVERIFY(b.board.MainCell(k) != BoardState::Cell::Chosen);
        if (b.board.MainCell(k) == BoardState::Cell::Struck) main << k + 1;
    }
    for (int k = 0; k < 20; ++k)
        if (b.board.JokerCell(k) == BoardState::Cell::Struck) joker << k + 1;
    QCOMPARE(main, struckMain);
    QCOMPARE(joker, struckJoker);
    QCOMPARE(b.builder.Figure(6), QString::number(struckMain.size()));
    QCOMPARE(b.builder.Figure(7), QString::number(struckJoker.size()));
    // Exclusion also clears the six system figures.
    for (int i = 0; i < 6; ++i) QCOMPARE(b.builder.Figure(i), QStringLiteral("0"));
}

void TestTicket::exclusionOnRealDraws() {
    // The 25 newest draws of 2024: many numbers repeat, every joker but a few comes up.
    const std::vector<Draw> draws = RealDraws();
    // Relies on NUMVIO_TEST_DATA pointing at the CSV; RealDraws returns no draws when the file
    // cannot be opened, and this check then fails.
    QCOMPARE(int(draws.size()), 40);
    std::set<int> main, joker;
    // RealDraws keeps file order, oldest first, so the last 25 entries are the newest; the sets
    // count repeated numbers once.
    for (size_t i = draws.size() - 25; i < draws.size(); ++i) {
        for (auto m : draws[i].no) main.insert(m);
        joker.insert(draws[i].joker);
    }
    FixtureDatabase fixture(draws);
    Bench b;
    b.builder.SetExcludedDraws(25);
    b.builder.ExcludeRecent(fixture.db);
    QCOMPARE(b.builder.Figure(6), QString::number(main.size()));
    QCOMPARE(b.builder.Figure(7), QString::number(joker.size()));
    // Every distinct number in those draws is struck, so this many remain free.
    QCOMPARE(b.board.CountFreeMain(), 45 - int(main.size()));
}

// Starts the demo with strikePrevious ticked, waits for two columns, stops it, then checks a
// restart is refused once only four numbers are free.
void TestTicket::demoStartsAndStops() {
    Bench b;
    b.builder.SetStrikePrevious(true);
    QSignalSpy demo(&b.builder, &TicketBuilder::demoChanged);
    QVERIFY(b.builder.StartDemo());
    QVERIFY(b.builder.IsDemoRunning());
    QCOMPARE(b.builder.DemoTimer()->interval(), 250);
    // The demo must not strike out its own columns.
    QVERIFY(!b.builder.Options().strikePrevious);
    // Waits in the event loop for at least two timer ticks.
    QTRY_VERIFY_WITH_TIMEOUT(b.columns.FilledCount() >= 2, 5000);
    // Nothing is struck; only the current column's five chosen cells are not free.
    QCOMPARE(b.board.CountFreeMain(), 40);
    b.builder.StopDemo();
    QVERIFY(!b.builder.IsDemoRunning());
    QCOMPARE(demo.count(), 2);
    // The second demoChanged, sent on stop, carries false.
    QCOMPARE(demo.at(1).at(0).toBool(), false);
    // The last column stays chosen and saved.
    QCOMPARE(int(ChosenMain(b.board).size()), 5);
    QCOMPARE(ChosenMainPairs(b.board), b.columns.At(0).main);

    // Too few numbers: refused with the message, the timer stays off.
    LeaveFree(b.board, 4);
    QVERIFY(!b.builder.StartDemo());
    QVERIFY(!b.builder.IsDemoRunning());
    QCOMPARE(int(b.prompter.messages.size()), 1);
    // A refused start sends no demoChanged.
    QCOMPARE(demo.count(), 2);
}

// Runs the demo, strikes numbers by hand until four are free, and checks the demo stops itself
// with one message.
void TestTicket::demoStopsWhenNumbersRunOut() {
    Bench b;
    QVERIFY(b.builder.StartDemo());
    QTRY_VERIFY_WITH_TIMEOUT(b.columns.FilledCount() >= 1, 5000);
    // The player strikes numbers by hand while the demo runs, until only four are free.
    LeaveFree(b.board, 4);
    QTRY_VERIFY_WITH_TIMEOUT(!b.builder.IsDemoRunning(), 5000);
    QCOMPARE(int(b.prompter.messages.size()), 1);
    // No further tick shows the message again.
    QTest::qWait(600);
    QCOMPARE(int(b.prompter.messages.size()), 1);
}

QTEST_GUILESS_MAIN(TestTicket)
#include "test_ticket.moc"
