// Reduced systems: the verifier against brute force, the lower bounds, the search's designs and
// its determinism, the exact wins table, and the --wheel command line.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <bit>
#include <thread>

#include "wheel/WheelCommand.h"
#include "wheel/WheelProblem.h"
#include "wheel/WheelSearch.h"
#include "wheel/WheelVerifier.h"
#include "wheel/WheelWins.h"

Q_DECLARE_METATYPE(WheelProblem)

namespace {

std::vector<std::uint32_t> AllSubsets(int v, int size) {
    std::vector<std::uint32_t> sets;
    for (std::uint32_t s = 0; s < (1u << v); ++s)
        if (std::popcount(s) == size) sets.push_back(s);
    return sets;
}

// The promise checked the slow way: every m-set against every column.
std::int64_t UncoveredByBruteForce(const WheelProblem& p, const std::vector<WheelColumn>& columns) {
    std::int64_t uncovered = 0;
    for (const std::uint32_t set : AllSubsets(p.v, p.m)) {
        bool met = false;
        for (const WheelColumn c : columns) met = met || std::popcount(c & set) >= p.t;
        uncovered += met ? 0 : 1;
    }
    return uncovered;
}

// A few columns drawn with a small fixed generator, so that the case is the same every run.
std::vector<WheelColumn> ScatteredColumns(const WheelProblem& p, int count, std::uint32_t seed) {
    std::vector<WheelColumn> columns;
    std::uint32_t state = seed;
    while (static_cast<int>(columns.size()) < count) {
        WheelColumn c = 0;
        while (std::popcount(c) < p.k) {
            state = state * 1664525u + 1013904223u;
            c |= 1u << ((state >> 16) % static_cast<std::uint32_t>(p.v));
        }
        columns.push_back(c);
    }
    return columns;
}

WheelSearchOptions Work(std::uint64_t seed, std::uint64_t steps) {
    WheelSearchOptions options;
    options.seed = seed;
    options.seconds = 0;
    options.maxSteps = steps;
    return options;
}

QString NumvioBinary() {
    return QStringLiteral(NUMVIO_BINARY);
}

}  // namespace

class WheelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every k-set that holds fewer than t numbers of the lowest m: that m-set alone is open (any
    // other m-set has a number outside it, around which a column can be built).
    void verifierFindsTheOneOpenSet_data() {
        QTest::addColumn<WheelProblem>("problem");
        QTest::addRow("covering 3 if 3 on 7") << WheelProblem{7, 5, 3, 3};
        QTest::addRow("lotto 2 if 4 on 9") << WheelProblem{9, 5, 2, 4};
        QTest::addRow("lotto 3 if 5 on 10") << WheelProblem{10, 5, 3, 5};
        QTest::addRow("four a column, 2 if 3 on 8") << WheelProblem{8, 4, 2, 3};
    }
    void verifierFindsTheOneOpenSet() {
        QFETCH(WheelProblem, problem);
        const std::uint32_t open = (1u << problem.m) - 1;
        std::vector<WheelColumn> columns;
        for (const std::uint32_t c : AllSubsets(problem.v, problem.k))
            if (std::popcount(c & open) < problem.t) columns.push_back(c);
        QCOMPARE(UncoveredByBruteForce(problem, columns), std::int64_t{1});
        const WheelCheck check = VerifyWheel(problem, columns);
        QVERIFY(!check.valid);
        QCOMPARE(check.uncoveredSets, std::int64_t{1});
        QCOMPARE(check.firstUncovered, open);
    }

    void verifierAgreesWithBruteForce_data() {
        QTest::addColumn<WheelProblem>("problem");
        QTest::addColumn<int>("columns");
        QTest::addRow("2 if 2 on 9, 4 columns") << WheelProblem{9, 5, 2, 2} << 4;
        QTest::addRow("3 if 3 on 10, 12 columns") << WheelProblem{10, 5, 3, 3} << 12;
        QTest::addRow("3 if 4 on 11, 8 columns") << WheelProblem{11, 5, 3, 4} << 8;
        QTest::addRow("4 if 5 on 9, 10 columns") << WheelProblem{9, 5, 4, 5} << 10;
        QTest::addRow("2 if 5 on 12, 2 columns") << WheelProblem{12, 5, 2, 5} << 2;
        QTest::addRow("3 if 3 on 9, threes") << WheelProblem{9, 3, 3, 3} << 40;
    }
    void verifierAgreesWithBruteForce() {
        QFETCH(WheelProblem, problem);
        QFETCH(int, columns);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            const auto design = ScatteredColumns(problem, columns, seed);
            const std::int64_t expected = UncoveredByBruteForce(problem, design);
            const WheelCheck check = VerifyWheel(problem, design);
            QCOMPARE(check.uncoveredSets, expected);
            QCOMPARE(check.valid, expected == 0);
        }
    }

    void verifierRefusesMalformedColumns() {
        const WheelProblem p{6, 5, 2, 2};
        auto full = AllSubsets(6, 5);
        QVERIFY(VerifyWheel(p, full).valid);
        QVERIFY(!VerifyWheel(p, {}).valid);
        auto extra = full;
        extra.push_back(0b1111111);  // a number beyond the six
        QCOMPARE(VerifyWheel(p, extra).malformedColumns, std::int64_t{1});
        QVERIFY(!VerifyWheel(p, extra).valid);
        full.push_back(0b1111);  // four numbers, not five
        QVERIFY(!VerifyWheel(p, full).valid);
    }

    // Schönheim values from the published covering tables; counting bounds by hand.
    void lowerBounds_data() {
        QTest::addColumn<WheelProblem>("problem");
        QTest::addColumn<qint64>("bound");
        QTest::addRow("C(10,5,3)") << WheelProblem{10, 5, 3, 3} << qint64{14};
        QTest::addRow("C(12,5,3)") << WheelProblem{12, 5, 3, 3} << qint64{27};
        QTest::addRow("C(16,5,3)") << WheelProblem{16, 5, 3, 3} << qint64{61};
        QTest::addRow("C(11,5,4) Steiner") << WheelProblem{11, 5, 4, 4} << qint64{66};
        QTest::addRow("C(13,5,4)") << WheelProblem{13, 5, 4, 4} << qint64{149};
        QTest::addRow("C(25,5,4)") << WheelProblem{25, 5, 4, 4} << qint64{2550};
        QTest::addRow("C(9,5,2)") << WheelProblem{9, 5, 2, 2} << qint64{4};
        QTest::addRow("C(16,5,2)") << WheelProblem{16, 5, 2, 2} << qint64{13};
        QTest::addRow("C(22,5,2)") << WheelProblem{22, 5, 2, 2} << qint64{27};
        QTest::addRow("C(10,3,2) threes") << WheelProblem{10, 3, 2, 2} << qint64{17};
        QTest::addRow("full system 5 if 5 on 8") << WheelProblem{8, 5, 5, 5} << qint64{56};
        QTest::addRow("full fours 4 if 4 on 10") << WheelProblem{10, 4, 4, 4} << qint64{210};
        // ⌈C(v,m) / Σ_j C(5,j)·C(v−5,m−j)⌉
        QTest::addRow("2 if 3 on 10") << WheelProblem{10, 5, 2, 3} << qint64{2};   // 120/60
        QTest::addRow("3 if 4 on 9") << WheelProblem{9, 5, 3, 4} << qint64{3};     // 126/45
        QTest::addRow("4 if 5 on 8") << WheelProblem{8, 5, 4, 5} << qint64{4};     // 56/16
        QTest::addRow("3 if 4 on 16") << WheelProblem{16, 5, 3, 4} << qint64{16};  // 1820/115
        QTest::addRow("4 if 5 on 12") << WheelProblem{12, 5, 4, 5} << qint64{22};  // 792/36
        QTest::addRow("2 if 5 on 30") << WheelProblem{30, 5, 2, 5} << qint64{6};   // 142506/26126
        // One column meets every m-set in t numbers.
        QTest::addRow("4 if 5 on 6") << WheelProblem{6, 5, 4, 5} << qint64{1};
        QTest::addRow("3 if 5 on 7") << WheelProblem{7, 5, 3, 5} << qint64{1};
        QTest::addRow("2 if 3 on 6") << WheelProblem{6, 5, 2, 3} << qint64{1};
    }
    void lowerBounds() {
        QFETCH(WheelProblem, problem);
        QFETCH(qint64, bound);
        QCOMPARE(WheelLowerBound(problem), bound);
    }

    // One short search of each kind hands out a design that keeps its promise.
    void searchGivesVerifiedDesign_data() {
        QTest::addColumn<WheelProblem>("problem");
        QTest::addColumn<int>("atMost");
        QTest::addRow("covering C(10,5,3)") << WheelProblem{10, 5, 3, 3} << 17;
        QTest::addRow("covering C(9,5,2)") << WheelProblem{9, 5, 2, 2} << 5;
        QTest::addRow("lotto 2 if 3 on 10") << WheelProblem{10, 5, 2, 3} << 2;
        QTest::addRow("lotto 3 if 4 on 12") << WheelProblem{12, 5, 3, 4} << 13;
        QTest::addRow("lotto 4 if 5 on 8") << WheelProblem{8, 5, 4, 5} << 5;
        QTest::addRow("fours, 3 if 3 on 9") << WheelProblem{9, 4, 3, 3} << 30;
        QTest::addRow("one column, 4 if 5 on 6") << WheelProblem{6, 5, 4, 5} << 1;
        QTest::addRow("full system on 7") << WheelProblem{7, 5, 5, 5} << 21;
    }
    void searchGivesVerifiedDesign() {
        QFETCH(WheelProblem, problem);
        QFETCH(int, atMost);
        const WheelResult result = FindWheel(problem, Work(3, 300000));
        QVERIFY(result.verified);
        QCOMPARE(UncoveredByBruteForce(problem, result.columns), std::int64_t{0});
        QVERIFY2(static_cast<int>(result.columns.size()) <= atMost,
                 qPrintable(QString::number(result.columns.size())));
        QCOMPARE(result.provedMinimum,
                 static_cast<std::int64_t>(result.columns.size()) == result.bound);
        for (const WheelColumn c : result.columns) QCOMPARE(std::popcount(c), problem.k);
    }

    void sameSeedSameDesign() {
        const WheelProblem p{13, 5, 3, 3};
        const WheelResult first = FindWheel(p, Work(42, 200000));
        const WheelResult second = FindWheel(p, Work(42, 200000));
        QVERIFY(first.verified);
        QCOMPARE(first.columns, second.columns);
        QCOMPARE(first.steps, second.steps);
    }

    void cancelStopsAndKeepsTheBest() {
        WheelSearchOptions options;
        options.seconds = 0;  // no limit of its own: only Cancel() ends it
        std::atomic<int> reports{0};
        std::atomic<bool> belowBound{false};
        // Called on the thread that runs the search: only record here, check after the join.
        options.progress = [&](const WheelProgress& progress) {
            if (progress.best > 0 && progress.best < progress.bound) belowBound = true;
            ++reports;
        };
        options.progressInterval = 0.02;
        WheelSearch search(WheelProblem{20, 5, 3, 3}, options);
        WheelResult result;
        std::thread runner([&] { result = search.Run(); });
        QTRY_VERIFY_WITH_TIMEOUT(!search.Best().empty(), 5000);
        QVERIFY(VerifyWheel(WheelProblem{20, 5, 3, 3}, search.Best()).valid);
        search.Cancel();
        runner.join();
        QVERIFY(result.cancelled);
        QVERIFY(result.verified);
        QVERIFY(reports > 0);
        QVERIFY(!belowBound);
    }

    // The wins table against every one of the C(45,5) draws, with the played numbers placed
    // among the 45 as a player would place them and, for columns of four, a fifth number fixed.
    void winsMatchEveryDraw_data() {
        QTest::addColumn<WheelProblem>("problem");
        QTest::addColumn<int>("fixed");
        QTest::addRow("3 if 4 on 9, fives") << WheelProblem{9, 5, 3, 4} << 0;
        QTest::addRow("3 if 3 on 8, fours and one fixed") << WheelProblem{8, 4, 3, 3} << 1;
    }
    void winsMatchEveryDraw() {
        QFETCH(WheelProblem, problem);
        QFETCH(int, fixed);
        const WheelResult design = FindWheel(problem, Work(5, 100000));
        QVERIFY(design.verified);
        // Played numbers 3, 7, 11, … among 1..45; the fixed ones follow them.
        std::vector<int> ball(static_cast<size_t>(problem.v + fixed));
        for (size_t i = 0; i < ball.size(); ++i) ball[i] = 3 + 4 * static_cast<int>(i);
        std::vector<std::uint64_t> columns;
        for (const WheelColumn c : design.columns) {
            std::uint64_t mask = 0;
            for (int i = 0; i < problem.v; ++i)
                if (c & (1u << i)) mask |= std::uint64_t{1} << ball[static_cast<size_t>(i)];
            for (int f = 0; f < fixed; ++f)
                mask |= std::uint64_t{1} << ball[static_cast<size_t>(problem.v + f)];
            columns.push_back(mask);
        }
        std::uint64_t played = 0;
        for (const int b : ball) played |= std::uint64_t{1} << b;

        std::array<std::int64_t, 6> draws{};
        std::array<std::array<std::int64_t, 6>, 6> best{}, with{};
        int d[5];
        for (d[0] = 1; d[0] <= 41; ++d[0])
            for (d[1] = d[0] + 1; d[1] <= 42; ++d[1])
                for (d[2] = d[1] + 1; d[2] <= 43; ++d[2])
                    for (d[3] = d[2] + 1; d[3] <= 44; ++d[3])
                        for (d[4] = d[3] + 1; d[4] <= 45; ++d[4]) {
                            std::uint64_t drawn = 0;
                            for (const int x : d) drawn |= std::uint64_t{1} << x;
                            const int h = std::popcount(drawn & played);
                            ++draws[static_cast<size_t>(h)];
                            int top = 0;
                            for (const std::uint64_t c : columns) {
                                const int hits = std::popcount(c & drawn);
                                top = std::max(top, hits);
                                ++with[static_cast<size_t>(h)][static_cast<size_t>(hits)];
                            }
                            for (int j = 0; j <= top; ++j)
                                ++best[static_cast<size_t>(h)][static_cast<size_t>(j)];
                        }

        const WheelWins wins = ComputeWheelWins(problem, design.columns, fixed);
        std::int64_t total = 0;
        for (size_t h = 0; h <= 5; ++h) {
            const WheelWinRow& row = wins.byDrawn[h];
            QCOMPARE(row.draws, draws[h]);
            total += draws[h];
            for (size_t j = 0; j <= 5; ++j) {
                if (draws[h] == 0) continue;
                QCOMPARE(row.bestAtLeast[j], double(best[h][j]) / double(draws[h]));
                QCOMPARE(row.meanColumnsWith[j], double(with[h][j]) / double(draws[h]));
            }
        }
        QCOMPARE(total, std::int64_t{1221759});
        QCOMPARE(wins.all.draws, total);
        // "t if m" read back from the table: with m drawn among the played, a t-hit always.
        if (fixed == 0)
            QCOMPARE(wins.byDrawn[static_cast<size_t>(problem.m)]
                         .bestAtLeast[static_cast<size_t>(problem.t)],
                     1.0);
    }

    void commandLineRefusesBadInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        const auto wheel = [](const QString& numbers, const QString& guarantee) {
            return QStringList{QStringLiteral("--wheel"), numbers, QStringLiteral("--guarantee"),
                               guarantee};
        };
        QTest::addRow("number 46") << wheel("1-9,46", "3/4") << "εκτός ορίων";
        QTest::addRow("number 0") << wheel("0,1-9", "3/4") << "εκτός ορίων";
        QTest::addRow("repeated") << wheel("1-9,5", "3/4") << "δύο φορές";
        QTest::addRow("overlapping ranges") << wheel("1-6,6-9", "3/4") << "δύο φορές";
        QTest::addRow("reversed range") << wheel("1,2,9-5", "3/4") << "ανάποδα";
        QTest::addRow("empty between commas") << wheel("3,,4,5-9", "3/4") << "Λείπει αριθμός";
        QTest::addRow("trailing comma") << wheel("1-9,", "3/4") << "Λείπει αριθμός";
        QTest::addRow("letters") << wheel("1-9,x", "3/4") << "δεν είναι αριθμός";
        QTest::addRow("open range") << wheel("1-", "3/4") << "δεν είναι αριθμός";
        QTest::addRow("five numbers") << wheel("1-5", "2/2") << "από 6 έως 30";
        QTest::addRow("31 numbers") << wheel("1-31", "2/2") << "από 6 έως 30";
        QTest::addRow("t above m") << wheel("1-9", "4/3") << "T ≤ M";
        QTest::addRow("m above 5") << wheel("1-9", "3/6") << "2 ≤ T ≤ M ≤ 5";
        QTest::addRow("t of 1") << wheel("1-9", "1/3") << "2 ≤ T ≤ M ≤ 5";
        QTest::addRow("guarantee text") << wheel("1-9", "3 αν 4") << "T/M";
        QTest::addRow("no guarantee")
            << QStringList{QStringLiteral("--wheel"), QStringLiteral("1-9")} << "Λείπει η εγγύηση";
        QTest::addRow("no numbers") << QStringList{QStringLiteral("--wheel")} << "Λείπουν";
        QTest::addRow("unknown option") << (wheel("1-9", "3/4") << "--fast"
                                                                << "1")
                                        << "Άγνωστη";
        QTest::addRow("seconds twice") << (wheel("1-9", "3/4") << "--seconds"
                                                               << "1"
                                                               << "--seconds"
                                                               << "2")
                                       << "δύο φορές";
        QTest::addRow("seconds missing") << (wheel("1-9", "3/4") << "--seconds") << "θέλει τιμή";
        QTest::addRow("seconds zero") << (wheel("1-9", "3/4") << "--seconds"
                                                              << "0")
                                      << "χρόνος";
        QTest::addRow("seconds text") << (wheel("1-9", "3/4") << "--seconds"
                                                              << "πολλά")
                                      << "χρόνος";
        QTest::addRow("negative seed") << (wheel("1-9", "3/4") << "--seed"
                                                               << "-1")
                                       << "σπόρος";
    }
    void commandLineRefusesBadInput() {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        WheelRequest request;
        QString error;
        QVERIFY(!ParseWheelArguments(args, request, error));
        QVERIFY2(error.contains(says), qPrintable(error));
    }

    void commandLineReadsNumbersAndOptions() {
        WheelRequest request;
        QString error;
        QVERIFY(ParseWheelArguments(
            {"--wheel", "40, 3,7,11-18", "--seed", "9", "--guarantee", "3/4", "--seconds", "2,5"},
            request, error));
        QCOMPARE(request.numbers, (std::vector<int>{3, 7, 11, 12, 13, 14, 15, 16, 17, 18, 40}));
        QCOMPARE(request.t, 3);
        QCOMPARE(request.m, 4);
        QCOMPARE(request.seconds, 2.5);
        QCOMPARE(request.seed, std::uint64_t{9});
    }

    // The program itself: columns on stdout only, one Greek line on stderr, and no data file, no
    // lock left anywhere it could have put one.
    void commandLineProcess() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString besideBinary = QFileInfo(NumvioBinary()).dir().filePath("jdata.mdb");
        const bool wasThere = QFile::exists(besideBinary);
        QProcess numvio;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        numvio.setProcessEnvironment(env);
        numvio.setWorkingDirectory(home.path());
        numvio.start(NumvioBinary(), {"--wheel", "3,7,11-18", "--guarantee", "2/3", "--seconds",
                                      "30", "--seed", "4"});
        QVERIFY(numvio.waitForFinished(20000));
        QCOMPARE(numvio.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(numvio.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.size(), 3);  // the bound, 2 columns, is reached at once
        QVERIFY(lines.last().isEmpty());
        for (int i = 0; i < 2; ++i) {
            const QStringList numbers = lines.at(i).split(' ');
            QCOMPARE(numbers.size(), 5);
            for (int j = 1; j < 5; ++j) QVERIFY(numbers.at(j - 1).toInt() < numbers.at(j).toInt());
        }
        const QString summary = QString::fromUtf8(numvio.readAllStandardError());
        QCOMPARE(summary.count('\n'), 1);
        QVERIFY2(summary.contains("αποδεδειγμένο ελάχιστο"), qPrintable(summary));
        QVERIFY(QDir(home.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
        QCOMPARE(QFile::exists(besideBinary), wasThere);

        numvio.start(NumvioBinary(), {"--wheel", "1-9,9", "--guarantee", "3/4"});
        QVERIFY(numvio.waitForFinished(10000));
        QCOMPARE(numvio.exitCode(), 2);
        QVERIFY(numvio.readAllStandardOutput().isEmpty());
        QVERIFY(QString::fromUtf8(numvio.readAllStandardError()).contains("δύο φορές"));
    }
};

QTEST_GUILESS_MAIN(WheelTest)
#include "test_wheel.moc"
