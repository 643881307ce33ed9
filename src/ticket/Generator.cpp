#include "ticket/Generator.h"

#include <QSignalBlocker>
#include <algorithm>
#include <array>

#include "common/Numeric.h"
#include "common/RandomSource.h"
#include "ticket/BoardState.h"

namespace {

bool HasChosenPair(const BoardState& board, int distance) {
    for (int m = 0; m + distance < BoardState::kMainCount; ++m)
        if (board.IsMainChosen(m) && board.IsMainChosen(m + distance)) return true;
    return false;
}

// 0-based start of the five main-number columns of a recent-draw row.
constexpr std::array<qsizetype, 5> kMainColumns{9, 14, 19, 24, 29};
constexpr int kRecentRowCount = 31;

// How many draws of r may miss in a row before the draw falls back to picking among the free
// numbers directly. A fair source never gets near this; one stuck on a struck-out number would
// otherwise spin for ever.
constexpr int kMissLimit = 100000;

}  // namespace

bool HasHorizontalNeighbours(const BoardState& board) {
    return HasChosenPair(board, 1);
}
bool HasVerticalNeighbours(const BoardState& board) {
    return HasChosenPair(board, 5);
}

bool FollowingDrawsMatch(const BoardState& board, const QStringList& recentRows, int K, int N,
                         int M) {
    std::array<bool, 100> following{};
    const int last =
        std::min<int>({N + M - 1, kRecentRowCount - 1, static_cast<int>(recentRows.size()) - 1});
    for (int r = std::max(N, 0); r <= last; ++r) {
        const QString& row = recentRows[r];
        for (const qsizetype col : kMainColumns) {
            const QStringView field = QStringView(row).mid(col, 2);
            // Only two digits can equal a chosen number's two-digit text.
            if (field.size() != 2 || !field[0].isDigit() || !field[1].isDigit()) continue;
            following[static_cast<size_t>(field.toInt())] = true;
        }
    }
    int count = 0;
    for (int k = 0; k < BoardState::kMainCount; ++k)
        if (board.IsMainChosen(k) && following[static_cast<size_t>(k) + 1]) ++count;
    return count == K;
}

QString ChosenMainPairs(const BoardState& board) {
    QString text;
    for (int k = 0; k < BoardState::kMainCount; ++k)
        if (board.IsMainChosen(k)) text += TwoDigits(k + 1);
    return text;
}

QString ChosenJokerPairs(const BoardState& board) {
    QString text;
    for (int k = 0; k < BoardState::kJokerCount; ++k)
        if (board.IsJokerChosen(k)) text += TwoDigits(k + 1);
    return text;
}

int Generator::DrawIndex(int count) {
    // The integer part of r * count; a source that returned 1.0 (or less than 0) stays in range.
    return std::clamp(static_cast<int>(m_random.Next() * count), 0, count - 1);
}

void Generator::DrawNumbers(BoardState::Board which, int count) {
    auto allowed = [&](int k) { return m_board.CellOf(which, k) == BoardState::Cell::Allowed; };
    int drawn = 0;
    int misses = 0;
    while (drawn < count) {
        int k = DrawIndex(BoardState::Size(which));
        if (!allowed(k)) {
            if (++misses < kMissLimit) continue;
            int pick = DrawIndex(m_board.CountFree(which));
            for (k = 0; !allowed(k) || pick-- > 0; ++k) {
            }
        }
        misses = 0;
        m_board.SetChosen(which, k);
        ++drawn;
    }
}

Generator::Outcome Generator::GenerateColumn(const GeneratorOptions& options,
                                             const QStringList& recentRows) {
    Outcome outcome;
    {
        const QSignalBlocker quiet(&m_board);
        if (options.strikePrevious) m_board.StrikeChosen();
        m_board.ClearChosen();
        const int n = options.mainCount;
        const int j = options.jokerCount;
        // A size of 0 or less would draw an empty column; treat it like too few numbers.
        if (n < 1 || j < 1 || m_board.CountFreeMain() < n || m_board.CountFreeJoker() < j) {
            outcome.drawn = false;
        } else {
            for (;;) {
                DrawNumbers(BoardState::Board::Main, n);
                bool rejected = false;
                if (options.noHorizontal && HasHorizontalNeighbours(m_board)) {
                    rejected = true;
                    ++outcome.rejections;
                }
                if (options.noVertical && HasVerticalNeighbours(m_board)) {
                    rejected = true;
                    ++outcome.rejections;
                }
                if (options.followingTest &&
                    !FollowingDrawsMatch(m_board, recentRows, options.followingCount,
                                         options.excludedDraws, options.followingDraws)) {
                    rejected = true;
                    ++outcome.rejections;
                }
                if (!rejected || outcome.rejections >= kRejectionBound) break;
                m_board.ReleaseMainChosenQuietly();
            }
            DrawNumbers(BoardState::Board::Joker, j);
            outcome.drawn = true;
        }
    }
    m_board.Publish();
    return outcome;
}
