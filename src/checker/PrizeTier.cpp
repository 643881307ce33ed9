#include "checker/PrizeTier.h"

#include <algorithm>

std::optional<Tier> TierFor(int mainHits, bool jokerHit, bool paysTwo) {
    switch (mainHits) {
        case 5:
            return jokerHit ? Tier::k5Plus1 : Tier::k5;
        case 4:
            return jokerHit ? Tier::k4Plus1 : Tier::k4;
        case 3:
            return jokerHit ? Tier::k3Plus1 : Tier::k3;
        case 2:
            if (jokerHit) return Tier::k2Plus1;
            return paysTwo ? std::optional(Tier::k2) : std::nullopt;
        case 1:
            return jokerHit ? std::optional(Tier::k1Plus1) : std::nullopt;
        default:
            return std::nullopt;
    }
}

QString TierName(Tier tier) {
    static const std::array<const char*, kTierCount> names = {"5+1", "5",   "4+1", "4", "3+1",
                                                              "3",   "2+1", "1+1", "2"};
    return QString::fromLatin1(names[static_cast<size_t>(tier)]);
}

std::optional<Tier> TierNamed(const QString& name) {
    for (int t = 0; t < kTierCount; ++t)
        if (TierName(TierAt(t)) == name) return TierAt(t);
    return std::nullopt;
}

PrizeBook::PrizeBook(const std::vector<DrawPrize>& prizes) {
    for (const DrawPrize& p : prizes) m_byDraw[p.KLIR].push_back(p);
}

const std::vector<DrawPrize>* PrizeBook::Of(int klir) const {
    const auto found = m_byDraw.find(klir);
    return found == m_byDraw.end() ? nullptr : &found->second;
}

bool PrizeBook::PaysTwo(int klir) const {
    const std::vector<DrawPrize>* tiers = Of(klir);
    if (!tiers) return klir >= kFirstDrawPayingTwo;
    return std::any_of(tiers->begin(), tiers->end(),
                       [](const DrawPrize& p) { return p.kat == QLatin1String("2"); });
}
