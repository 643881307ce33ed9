#include "checker/ColumnCheck.h"

#include <algorithm>
#include <bit>

#include "browser/ResultLines.h"
#include "checker/SystemCount.h"
#include "common/GreekFormat.h"

QStringList DrawChoiceTexts(const QDate& today) {
    QStringList texts{QStringLiteral("Τελευταία κλήρωση"), QStringLiteral("Από τη φύλαξη")};
    texts << results::YearChoices(today).mid(1);
    texts << QStringLiteral("Όλες οι κληρώσεις");
    return texts;
}

DrawChoice DrawChoiceAt(int position, const QDate& today) {
    const QStringList texts = DrawChoiceTexts(today);
    if (position <= 0 || position >= texts.size()) return {DrawScope::Latest};
    if (position == 1) return {DrawScope::SinceKept};
    if (position == texts.size() - 1) return {DrawScope::All};
    return {DrawScope::Year, texts[position].toInt()};
}

std::vector<Draw> SelectDraws(const std::vector<Draw>& oldestFirst, const DrawChoice& choice,
                              const QDate& keptOn) {
    std::vector<Draw> picked;
    if (choice.scope == DrawScope::Latest) {
        if (!oldestFirst.empty()) picked.push_back(oldestFirst.back());
        return picked;
    }
    if (choice.scope == DrawScope::SinceKept && !keptOn.isValid()) return picked;
    const results::DateRange year = results::RangeForChoice(1, QString::number(choice.year));
    for (const Draw& draw : oldestFirst) {
        const QDate day = draw.hmer;
        const bool in = choice.scope == DrawScope::All ||
                        (choice.scope == DrawScope::SinceKept && day.isValid() && day >= keptOn) ||
                        (choice.scope == DrawScope::Year && day.isValid() && day >= year.first &&
                         day <= year.last);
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
        row.counts = CountTiers(n, row.mainHits, j, row.jokerHit);
        for (int t = 0; t < kTierCount; ++t)
            sum.wins[static_cast<size_t>(t)] += row.counts[static_cast<size_t>(t)];
        if (row.counts[static_cast<size_t>(Tier::k5Plus1)] > 0) {
            ++sum.fivePlusOneDraws;
            sum.fivePlusOnePrize +=
                static_cast<double>(d.k5_1) * static_cast<double>(row.counts[0]);
        }
        sum.fiveDrawnTogether = sum.fiveDrawnTogether || row.mainHits == 5;
        result.rows.push_back(row);
    }
    sum.draws = static_cast<int>(draws.size());
    for (int t = 0; t < kTierCount && !sum.best; ++t)
        if (sum.wins[static_cast<size_t>(t)] > 0) sum.best = TierAt(t);
    return result;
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
    if (summary.fivePlusOneDraws > 0) {
        const QString times = summary.fivePlusOneDraws == 1
                                  ? QStringLiteral("1 φορά")
                                  : QStringLiteral("%1 φορές").arg(summary.fivePlusOneDraws);
        if (summary.fivePlusOnePrize <= 0)
            return QStringLiteral("5+1 %1, χωρίς καταγεγραμμένο ποσό").arg(times);
        return QStringLiteral("5+1 %1: %2%3")
            .arg(times, greek::Grouped(summary.fivePlusOnePrize, 1))
            .arg(greek::kEuro);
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
