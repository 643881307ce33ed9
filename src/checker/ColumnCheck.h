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
    TierCounts counts{};   // the column's (or the system's columns') wins per tier
    bool paysTwo = false;  // the draw paid tier "2"
    // What those wins were paid: the columns of each tier times the draw's prize of the tier.
    double won = 0;
    long long jackpots = 0;  // wins in a tier nobody won that draw (its money rolled over)
    long long unpriced = 0;  // wins in a tier whose prize is not stored
};

// The money of a check: what the columns won, at the prizes the draws paid, against what
// playing them in every draw would have cost at the set price of a column.
struct CheckMoney {
    double won = 0;          // euro, the wins with a stored prize
    long long jackpots = 0;  // wins in a tier whose money rolled over: no sum can be said
    long long unpriced = 0;  // wins in a draw whose prize of that tier is not stored
    long long columns = 0;   // columns played in each draw
    double price = 0;        // euro a column, as set
    double cost = 0;         // columns × price × draws
    double Balance() const { return won - cost; }
};

struct CheckSummary {
    int draws = 0;
    TierCounts wins{};
    std::optional<Tier> best;
    long long fivePlusOneHits = 0;      // columns that hit 5+1, over the draws
    long long fivePlusOneJackpots = 0;  // of those, hits in draws where nobody won it
    long long fivePlusOneUnpriced = 0;  // hits in draws with no recorded 5+1 prize
    double fivePlusOnePrize = 0;        // the prize of the other hits, summed
    bool fiveDrawnTogether = false;     // some draw held five of the column's main numbers
    CheckMoney money;
};

struct CheckResult {
    PlayedColumn column;
    std::vector<DrawCheck> rows;  // in the order of the draws given
    CheckSummary summary;
};

// Checks the column against the draws, each with the tiers it paid (prizes: the stored tiers),
// and prices the wins; price is the set price of one column.
CheckResult CheckColumn(const PlayedColumn& column, const std::vector<Draw>& draws,
                        const PrizeBook& prizes = {}, double price = 0);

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
// The euro lines: what was won (jackpot wins named as "τζακ-ποτ", never summed), what playing
// cost and at which price, and the balance.
QString MoneyText(const CheckMoney& money, int draws);
// What a draw's wins were paid ("12,50 €", "τζακ-ποτ", "τζακ-ποτ + 2,00 €", "χωρίς ποσό"),
// empty when it won nothing.
QString RowMoneyText(const DrawCheck& row);
// An amount with two decimals: "1.234,50" (Greek grouping) or, for scripts, "1234.50".
QString EuroAmount(double euro, bool forScripts = false);
