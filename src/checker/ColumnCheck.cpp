#include "checker/ColumnCheck.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

#include "checker/SystemCount.h"
#include "common/GreekFormat.h"

namespace {

QString Count(long long value) {
    return greek::Grouped(static_cast<double>(value), 1);
}

}  // namespace

std::vector<int> StoredYears(const std::vector<Draw>& oldestFirst) {
    std::vector<int> years;
    for (const Draw& draw : oldestFirst)
        if (draw.hmer.isValid()) years.push_back(draw.hmer.year());
    std::sort(years.begin(), years.end(), std::greater<>());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

QStringList DrawChoiceTexts(const std::vector<int>& years) {
    QStringList texts{QStringLiteral("Τελευταία κλήρωση"), QStringLiteral("Από τη φύλαξη")};
    for (const int year : years) texts << QString::number(year);
    texts << QStringLiteral("Όλες οι κληρώσεις");
    return texts;
}

DrawChoice DrawChoiceAt(int position, const std::vector<int>& years) {
    const auto yearCount = static_cast<int>(years.size());
    if (position <= 0 || position > yearCount + 2) return {DrawScope::Latest};
    if (position == 1) return {DrawScope::SinceKept};
    if (position == yearCount + 2) return {DrawScope::All};
    return {DrawScope::Year, years[static_cast<size_t>(position - 2)]};
}

std::vector<Draw> SelectDraws(const std::vector<Draw>& oldestFirst, const DrawChoice& choice,
                              const QDate& keptOn) {
    std::vector<Draw> picked;
    if (choice.scope == DrawScope::Latest) {
        if (!oldestFirst.empty()) picked.push_back(oldestFirst.back());
        return picked;
    }
    if (choice.scope == DrawScope::SinceKept && !keptOn.isValid()) return picked;
    for (const Draw& draw : oldestFirst) {
        const QDate day = draw.hmer;
        const bool in =
            choice.scope == DrawScope::All ||
            (choice.scope == DrawScope::SinceKept && day.isValid() && day >= keptOn) ||
            (choice.scope == DrawScope::Year && day.isValid() && day.year() == choice.year);
        if (in) picked.push_back(draw);
    }
    std::reverse(picked.begin(), picked.end());  // newest first
    return picked;
}

namespace {

// The stored tier of a draw by its name, nullptr when not stored.
const DrawPrize* StoredTier(const std::vector<DrawPrize>* tiers, Tier tier) {
    if (!tiers) return nullptr;
    const QString name = TierName(tier);
    for (const DrawPrize& p : *tiers)
        if (p.kat == name) return &p;
    return nullptr;
}

// Prices the wins of a checked draw. Without stored tiers, a 5+1 still has the draw table's own
// record of it.
void PriceRow(DrawCheck& row, const std::vector<DrawPrize>* tiers) {
    for (int t = 0; t < kTierCount; ++t) {
        const long long count = row.counts[static_cast<size_t>(t)];
        if (count == 0) continue;
        const Tier tier = TierAt(t);
        double prize = 0;
        bool rolledOver = false;
        if (const DrawPrize* stored = StoredTier(tiers, tier)) {
            prize = stored->kerdos;
            rolledOver = stored->tzakpot;
        } else if (!tiers && tier == Tier::k5Plus1) {
            prize = row.draw.k5_1;
            rolledOver = row.draw.e5_1 == 0 && row.draw.k5_1 <= 0;
        }
        if (rolledOver)
            row.jackpots += count;
        else if (prize > 0)
            row.won += prize * static_cast<double>(count);
        else
            row.unpriced += count;
    }
}

}  // namespace

CheckResult CheckColumn(const PlayedColumn& column, const std::vector<Draw>& draws,
                        const PrizeBook& prizes, double price) {
    CheckResult result;
    result.column = column;
    result.rows.reserve(draws.size());
    const std::uint64_t mask = NumberMask(column.main);
    const int n = static_cast<int>(column.main.size());
    const int j = static_cast<int>(column.jokers.size());
    // A system of chosen columns counts them one by one; a full one is counted without listing.
    std::vector<std::uint64_t> chosen;
    chosen.reserve(column.chosen.size());
    for (const auto& c : column.chosen)
        chosen.push_back(NumberMask(std::vector<int>(c.begin(), c.end())));
    CheckSummary& sum = result.summary;
    for (const Draw& d : draws) {
        DrawCheck row;
        row.draw = d;
        for (size_t i = 0; i < 5; ++i) row.numbers[i] = d.no[i];
        std::sort(row.numbers.begin(), row.numbers.end());
        for (size_t i = 0; i < 5; ++i) {
            const int number = row.numbers[i];
            row.matched[i] = number >= 0 && number < 64 && (mask >> number) & 1U;
        }
        row.mainHits = std::popcount(mask & DrawMask(d));
        row.jokerHit =
            std::find(column.jokers.begin(), column.jokers.end(), d.joker) != column.jokers.end();
        row.paysTwo = prizes.PaysTwo(d.KLIR);
        row.counts = chosen.empty()
                         ? CountTiers(n, row.mainHits, j, row.jokerHit, row.paysTwo)
                         : CountChosenTiers(chosen, DrawMask(d), j, row.jokerHit, row.paysTwo);
        for (int t = 0; t < kTierCount; ++t)
            sum.wins[static_cast<size_t>(t)] += row.counts[static_cast<size_t>(t)];
        PriceRow(row, prizes.Of(d.KLIR));
        sum.money.won += row.won;
        sum.money.jackpots += row.jackpots;
        sum.money.unpriced += row.unpriced;
        // A hit in a draw nobody won is a jackpot, not a sum; one without a recorded prize adds
        // a hit but no amount: the sum alone would pass for the whole.
        if (const long long hits = row.counts[static_cast<size_t>(Tier::k5Plus1)]; hits > 0) {
            DrawCheck alone = row;
            alone.counts = {};
            alone.counts[static_cast<size_t>(Tier::k5Plus1)] = hits;
            alone.won = 0;
            alone.jackpots = alone.unpriced = 0;
            PriceRow(alone, prizes.Of(d.KLIR));
            sum.fivePlusOneHits += hits;
            sum.fivePlusOnePrize += alone.won;
            sum.fivePlusOneJackpots += alone.jackpots;
            sum.fivePlusOneUnpriced += alone.unpriced;
        }
        sum.fiveDrawnTogether = sum.fiveDrawnTogether || row.mainHits == 5;
        result.rows.push_back(row);
    }
    sum.draws = static_cast<int>(draws.size());
    sum.money.columns = column.ColumnCount();
    sum.money.price = price;
    sum.money.cost = static_cast<double>(sum.money.columns) * price * sum.draws;
    for (int t = 0; t < kTierCount && !sum.best; ++t)
        if (sum.wins[static_cast<size_t>(t)] > 0) sum.best = TierAt(t);
    return result;
}

TierCounts MostWins(long long drawCount) {
    TierCounts most = CountTiers(45, 5, 20, true);
    for (long long& count : most) count *= drawCount;
    return most;
}

QString HitsText(const DrawCheck& row) {
    return QString::number(row.mainHits) + (row.jokerHit ? QStringLiteral("+1") : QString());
}

QString RowTierText(const DrawCheck& row) {
    for (int t = 0; t < kTierCount; ++t)
        if (row.counts[static_cast<size_t>(t)] > 0) return TierName(TierAt(t));
    return {};
}

QString BestTierText(const CheckSummary& summary) {
    if (summary.draws == 0) return QStringLiteral("Καμία κλήρωση σε αυτό το διάστημα");
    return summary.best ? TierName(*summary.best) : QStringLiteral("Καμία επιτυχία");
}

QString PrizeText(const CheckSummary& summary, bool system) {
    if (summary.draws == 0) return {};
    if (const long long hits = summary.fivePlusOneHits; hits > 0) {
        const QString count = hits == 1 ? QStringLiteral("μία επιτυχία")
                                        : QStringLiteral("%1 επιτυχίες").arg(Count(hits));
        const long long jackpots = summary.fivePlusOneJackpots;
        const long long unpriced = summary.fivePlusOneUnpriced;
        const long long priced = hits - jackpots - unpriced;
        if (unpriced == hits)
            return QStringLiteral("5+1: %1, χωρίς καταγεγραμμένο ποσό").arg(count);
        if (jackpots == hits) return QStringLiteral("5+1: %1, τζακ-ποτ").arg(count);
        const QString amount = greek::Grouped(summary.fivePlusOnePrize, 1) + greek::kEuro;
        if (priced == hits) return QStringLiteral("5+1: %1, %2").arg(count, amount);
        QStringList parts;
        if (priced > 0)
            parts << QStringLiteral("%1 από %2 με καταγεγραμμένο ποσό")
                         .arg(amount,
                              priced == 1 ? QStringLiteral("τη μία") : "τις " + Count(priced));
        if (jackpots > 0)
            parts << (jackpots == 1 ? QStringLiteral("ένα τζακ-ποτ")
                                    : QStringLiteral("%1 τζακ-ποτ").arg(Count(jackpots)));
        if (unpriced > 0) parts << QStringLiteral("%1 χωρίς ποσό").arg(Count(unpriced));
        return QStringLiteral("5+1: %1, %2").arg(count, parts.join(QStringLiteral(", ")));
    }
    if (!summary.fiveDrawnTogether)
        return system ? QStringLiteral(
                            "Πέντε κύριοι αριθμοί του συστήματος δεν κληρώθηκαν "
                            "ποτέ μαζί σε αυτές τις κληρώσεις")
                      : QStringLiteral(
                            "Οι πέντε κύριοι αριθμοί της στήλης δεν κληρώθηκαν ποτέ "
                            "μαζί σε αυτές τις κληρώσεις");
    return {};
}

QString EuroAmount(double euro, bool forScripts) {
    return forScripts ? greek::PlainCents(euro) : greek::GroupedCents(euro);
}

QString MoneyText(const CheckMoney& money, int draws) {
    if (draws == 0) return {};
    QString won = EuroAmount(money.won) + greek::kEuro;
    if (money.jackpots > 0)
        won += money.jackpots == 1 ? QStringLiteral(" και ένα τζακ-ποτ")
                                   : QStringLiteral(" και %1 τζακ-ποτ").arg(Count(money.jackpots));
    if (money.unpriced > 0)
        won += money.unpriced == 1 ? QStringLiteral(" (μία επιτυχία χωρίς καταγεγραμμένο ποσό)")
                                   : QStringLiteral(" (%1 επιτυχίες χωρίς καταγεγραμμένο ποσό)")
                                         .arg(Count(money.unpriced));
    const QString cost =
        QStringLiteral("%1%2 (%3 %4 × %5%2 × %6 %7, με την τιμή στήλης των ρυθμίσεων)")
            .arg(EuroAmount(money.cost), greek::kEuro, Count(money.columns),
                 money.columns == 1 ? QStringLiteral("στήλη") : QStringLiteral("στήλες"),
                 EuroAmount(money.price), Count(draws),
                 draws == 1 ? QStringLiteral("κλήρωση") : QStringLiteral("κληρώσεις"));
    const QString rest = EuroAmount(money.Balance()) + greek::kEuro +
                         (money.jackpots > 0 ? QStringLiteral(" χωρίς τα τζακ-ποτ") : QString());
    return QStringLiteral("Κέρδη: %1\nΚόστος: %2\nΥπόλοιπο: %3").arg(won, cost, rest);
}

QString RowMoneyText(const DrawCheck& row) {
    QStringList parts;
    if (row.jackpots > 0) parts << QStringLiteral("τζακ-ποτ");
    if (row.won > 0) parts << EuroAmount(row.won) + greek::kEuro;
    if (row.unpriced > 0) parts << QStringLiteral("χωρίς ποσό");
    return parts.join(QStringLiteral(" + "));
}
