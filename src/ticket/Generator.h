#pragma once

#include <QStringList>

#include "ticket/BoardState.h"

class RandomSource;

// What the player set before pressing "Επέλεξε".
struct GeneratorOptions {
    int mainCount = 5;            // n, from Combo1
    int jokerCount = 1;           // j, from Combo2
    bool strikePrevious = false;  // Check1: the previous column becomes struck out first
    bool noHorizontal = false;    // Check2: no m and m+1 together
    bool noVertical = false;      // Check3: no m and m+5 together (one above the other)
    bool followingTest = false;   // Check4: K of the column among the M draws after the last N
    int followingCount = 1;       // K, from Combo4
    int excludedDraws = 1;        // N, from Combo3
    int followingDraws = 1;       // M, from Combo5
};

// Two chosen main numbers m and m+1 (Check2) / m and m+5 (Check3), m counted from 0.
bool HasHorizontalNeighbours(const BoardState& board);
bool HasVerticalNeighbours(const BoardState& board);

// Whether exactly K of the chosen main numbers came up in the M draws that follow the N newest,
// reading the main-number columns of the recent-draw rows (row r is the (r+1)-th newest draw).
// A number seen in several of those draws counts once. Rows that are missing read as no numbers.
bool FollowingDrawsMatch(const BoardState& board, const QStringList& recentRows, int K, int N,
                         int M);

// The chosen numbers of one board as two-digit pairs in ascending order ("0512233445").
QString ChosenMainPairs(const BoardState& board);
QString ChosenJokerPairs(const BoardState& board);

// Draws a random column on the board state. The whole draw-test-reject loop runs on the state
// with the board's signal held back, and the board publishes once at the end, so the cells are
// restyled once per press however many drawn sets were rejected.
class Generator {
public:
    static constexpr int kRejectionBound = 2999;

    Generator(BoardState& board, RandomSource& random) : m_board(board), m_random(random) {}

    struct Outcome {
        bool drawn = false;  // false: too few allowed numbers, nothing drawn
        int rejections = 0;  // the rejection counter when the loop ended
    };
    // Steps of one press: strike the previous column when asked, release the chosen numbers,
    // check that enough numbers are free, draw the main numbers until the constraints pass (or
    // the bound is reached: the last draw then stays), then the jokers.
    Outcome GenerateColumn(const GeneratorOptions& options, const QStringList& recentRows);

private:
    int DrawIndex(int count);
    // Draws count numbers of one board by rejection: r picks a number, a number not allowed is
    // drawn again.
    void DrawNumbers(BoardState::Board which, int count);

    BoardState& m_board;
    RandomSource& m_random;
};
