#include "checker/PrizeTier.h"

std::optional<Tier> TierFor(int mainHits, bool jokerHit) {
    switch (mainHits) {
        case 5:
            return jokerHit ? Tier::k5Plus1 : Tier::k5;
        case 4:
            return jokerHit ? Tier::k4Plus1 : Tier::k4;
        case 3:
            return jokerHit ? Tier::k3Plus1 : Tier::k3;
        case 2:
            return jokerHit ? std::optional(Tier::k2Plus1) : std::nullopt;
        case 1:
            return jokerHit ? std::optional(Tier::k1Plus1) : std::nullopt;
        default:
            return std::nullopt;
    }
}

QString TierName(Tier tier) {
    static const std::array<const char*, kTierCount> names = {"5+1", "5", "4+1", "4",
                                                              "3+1", "3", "2+1", "1+1"};
    return QString::fromLatin1(names[static_cast<size_t>(tier)]);
}
