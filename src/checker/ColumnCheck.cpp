#include "checker/ColumnCheck.h"

#include <algorithm>
#include <bit>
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

CheckResult CheckColumn(const PlayedColumn& column, const std::vector<Draw>& draws) {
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
        row.counts = chosen.empty() ? CountTiers(n, row.mainHits, j, row.jokerHit)
                                    : CountChosenTiers(chosen, DrawMask(d), j, row.jokerHit);
        for (int t = 0; t < kTierCount; ++t)
            sum.wins[static_cast<size_t>(t)] += row.counts[static_cast<size_t>(t)];
        // A draw without a recorded prize (nobody won, or the workbook left it out) adds a hit
        // but no amount: the sum alone would pass for the whole.
        if (const long long hits = row.counts[static_cast<size_t>(Tier::k5Plus1)]; hits > 0) {
            sum.fivePlusOneHits += hits;
            if (d.k5_1 > 0)
                sum.fivePlusOnePrize += static_cast<double>(d.k5_1) * static_cast<double>(hits);
            else
                sum.fivePlusOneUnpriced += hits;
        }
        sum.fiveDrawnTogether = sum.fiveDrawnTogether || row.mainHits == 5;
        result.rows.push_back(row);
    }
    sum.draws = static_cast<int>(draws.size());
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
        const long long unpriced = summary.fivePlusOneUnpriced;
        if (unpriced == hits)
            return QStringLiteral("5+1: %1, χωρίς καταγεγραμμένο ποσό").arg(count);
        const QString amount = greek::Grouped(summary.fivePlusOnePrize, 1) + greek::kEuro;
        if (unpriced == 0) return QStringLiteral("5+1: %1, %2").arg(count, amount);
        const long long priced = hits - unpriced;
        return QStringLiteral("5+1: %1, %2 από %3 με καταγεγραμμένο ποσό (%4 χωρίς ποσό)")
            .arg(count, amount, priced == 1 ? QStringLiteral("τη μία") : "τις " + Count(priced),
                 Count(unpriced));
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
