#include <QSignalSpy>
#include <QTest>

#include "ticket/BoardState.h"

using Cell = BoardState::Cell;

// Each case runs a few operations on a fresh board (every number allowed) and checks the
// numbers it names. Letters: t = press (toggle), c = mark chosen, s = StrikeChosen,
// r = ClearChosen, x = ResetBoards.
class BoardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void transitions_data() {
        QTest::addColumn<QString>("steps");      // "t3 t3" = press main 3 twice
        QTest::addColumn<QList<int>>("struck");  // main numbers expected struck out (1-based)
        QTest::addColumn<QList<int>>("chosen");  // main numbers expected chosen
        QTest::addColumn<int>("freeMain");
        QTest::addRow("press twice is allowed again")
            << "t3 t3" << QList<int>{} << QList<int>{} << 45;
        QTest::addRow("press strikes out") << "t3 t45" << QList<int>{3, 45} << QList<int>{} << 43;
        QTest::addRow("pressing a chosen cell allows it")
            << "c5 c9 t5" << QList<int>{} << QList<int>{9} << 44;
        QTest::addRow("strike chosen with none chosen")
            << "t1 s" << QList<int>{1} << QList<int>{} << 44;
        QTest::addRow("strike chosen keeps the free count")
            << "c5 c9 s" << QList<int>{5, 9} << QList<int>{} << 43;
        QTest::addRow("release keeps struck numbers")
            << "t2 c5 c9 r" << QList<int>{2} << QList<int>{} << 44;
        QTest::addRow("reset allows everything") << "t2 c5 x" << QList<int>{} << QList<int>{} << 45;
    }
    void transitions() {
        QFETCH(QString, steps);
        QFETCH(QList<int>, struck);
        QFETCH(QList<int>, chosen);
        QFETCH(int, freeMain);
        BoardState b;
        b.ResetBoards();
        for (const QString& step : steps.split(' ')) {
            const int k = step.mid(1).toInt() - 1;
            switch (step[0].toLatin1()) {
                case 't':
                    b.ToggleMain(k);
                    break;
                case 'c':
                    b.SetMainChosen(k);
                    break;
                case 's':
                    b.StrikeChosen();
                    break;
                case 'r':
                    b.ClearChosen();
                    break;
                case 'x':
                    b.ResetBoards();
                    break;
            }
        }
        for (int k = 0; k < BoardState::kMainCount; ++k) {
            const Cell expected = struck.contains(k + 1)   ? Cell::Struck
                                  : chosen.contains(k + 1) ? Cell::Chosen
                                                           : Cell::Allowed;
            QCOMPARE(b.MainCell(k), expected);
            QCOMPARE(b.MainAllowed(k), expected == Cell::Allowed ? -1 : 0);
        }
        QCOMPARE(b.CountFreeMain(), freeMain);
        QCOMPARE(b.CountFreeJoker(), 20);
    }

    void jokerBoardIsSeparate() {
        BoardState b;
        b.ResetBoards();
        b.ToggleJoker(19);
        b.SetJokerChosen(0);
        QCOMPARE(b.CountFreeJoker(), 18);
        QCOMPARE(b.CountFreeMain(), 45);
        b.StrikeChosen();
        QCOMPARE(b.JokerCell(0), Cell::Struck);
        b.ToggleJoker(0);
        QCOMPARE(b.JokerCell(0), Cell::Allowed);
        QCOMPARE(b.CountFreeJoker(), 19);
    }

    void quietMarksRedrawOnce() {
        BoardState b;
        b.ResetBoards();
        QSignalSpy spy(&b, &BoardState::changed);
        for (int round = 0; round < 100; ++round) {
            b.ReleaseMainChosenQuietly();
            for (int k = 0; k < 5; ++k) b.SetMainChosen((round + k * 7) % 45);
        }
        QCOMPARE(spy.count(), 0);
        b.Publish();
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(BoardsTest)
#include "test_boards.moc"
