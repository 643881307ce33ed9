#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "checker/PlayedColumn.h"
#include "checker/PrizeTier.h"
#include "store/Draw.h"

// Which stored draws a column is checked against.
enum class DrawScope { Latest, SinceKept, Year, All };
struct DrawChoice {
    DrawScope scope = DrawScope::Latest;
    int year = 0;  // for DrawScope::Year
};

// The years that have stored draws, newest first, from draws read oldest first.
std::vector<int> StoredYears(const std::vector<Draw>& oldestFirst);
// The entries of the draws chooser: the latest draw, the draws since the column was kept, each
// year that has stored draws (newest first), all stored draws.
QStringList DrawChoiceTexts(const std::vector<int>& years);
DrawChoice DrawChoiceAt(int position, const std::vector<int>& years);

// The draws of the choice, newest first, from draws read oldest first. A column that was never
// kept has no draws since its keeping.
std::vector<Draw> SelectDraws(const std::vector<Draw>& oldestFirst, const DrawChoice& choice,
                              const QDate& keptOn);

// One draw checked against a column or a system.
struct DrawCheck {
    Draw draw;
    std::array<int, 5> numbers{};   // the draw's main numbers, ascending
    std::array<bool, 5> matched{};  // which of them the column plays
    int mainHits = 0;
    bool jokerHit = false;
    TierCounts counts{};  // the column's (or the system's columns') wins per tier
};

struct CheckSummary {
    int draws = 0;
    TierCounts wins{};
    std::optional<Tier> best;
    long long fivePlusOneHits = 0;      // columns that hit 5+1, over the draws
    long long fivePlusOneUnpriced = 0;  // of those, hits in draws with no recorded k5_1
    double fivePlusOnePrize = 0;        // k5_1 of the other hits, summed
    bool fiveDrawnTogether = false;     // some draw held five of the column's main numbers
};

struct CheckResult {
    PlayedColumn column;
    std::vector<DrawCheck> rows;  // in the order of the draws given
    CheckSummary summary;
};

CheckResult CheckColumn(const PlayedColumn& column, const std::vector<Draw>& draws);

// The most columns any column or system can win in each tier over that many draws: every number
// played (45 + 20) and every draw's five numbers and joker among them. Totals never exceed it,
// so it sizes whatever shows a total.
TierCounts MostWins(long long drawCount);

// Texts of the result: the hits of a draw ("3+1", "2", "0"), the tier of a single column in a
// draw (empty when it wins nothing), and the summary lines the window shows under the list.
QString HitsText(const DrawCheck& row);
QString RowTierText(const DrawCheck& row);
QString BestTierText(const CheckSummary& summary);
QString PrizeText(const CheckSummary& summary, bool system);
