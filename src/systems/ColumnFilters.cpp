#include "systems/ColumnFilters.h"

#include <QStringList>
#include <algorithm>
#include <bit>

#include "store/Draw.h"

namespace systems {

namespace {

constexpr std::uint64_t Bits(int from, int to, int step = 1) {
    std::uint64_t mask = 0;
    for (int n = from; n <= to; n += step) mask |= std::uint64_t{1} << n;
    return mask;
}

constexpr std::uint64_t kOdd = Bits(1, 45, 2);
constexpr std::uint64_t kLow = Bits(1, 22);
constexpr std::array<std::uint64_t, 5> kDecades = {Bits(1, 9), Bits(10, 19), Bits(20, 29),
                                                   Bits(30, 39), Bits(40, 45)};
constexpr std::array<std::uint64_t, 10> kLastDigits = {
    Bits(10, 45, 10), Bits(1, 45, 10), Bits(2, 45, 10), Bits(3, 45, 10), Bits(4, 45, 10),
    Bits(5, 45, 10),  Bits(6, 45, 10), Bits(7, 45, 10), Bits(8, 45, 10), Bits(9, 45, 10)};

std::uint64_t DrawMaskOf(const Draw& draw) {
    std::uint64_t mask = 0;
    for (const auto n : draw.no)
        if (n >= 1 && n <= 45) mask |= std::uint64_t{1} << n;
    return mask;
}

const std::array<FilterRule, kFilterCount>& Rules() {
    static const std::array<FilterRule, kFilterCount> rules = {{
        {QStringLiteral("Μονοί"), QStringLiteral("Πόσοι από τους πέντε αριθμούς είναι μονοί."), 0,
         5, 1},
        {QStringLiteral("Μικροί (1–22)"),
         QStringLiteral("Πόσοι από τους πέντε αριθμούς είναι από 1 έως 22."), 0, 5, 1},
        {QStringLiteral("Άθροισμα"), QStringLiteral("Το άθροισμα των πέντε αριθμών."), 15, 215, 10},
        {QStringLiteral("Διαδοχικά ζεύγη"),
         QStringLiteral("Πόσα ζεύγη διαδοχικών αριθμών (π.χ. 14 και 15) έχει η στήλη."), 0, 4, 1},
        {QStringLiteral("Ίδια δεκάδα"),
         QStringLiteral("Οι περισσότεροι αριθμοί της στήλης από μία δεκάδα "
                        "(1–9, 10–19, 20–29, 30–39, 40–45)."),
         1, 5, 1},
        {QStringLiteral("Ίδιο τελ. ψηφίο"),
         QStringLiteral("Οι περισσότεροι αριθμοί της στήλης με το ίδιο τελευταίο ψηφίο "
                        "(π.χ. 3, 13 και 43)."),
         1, 5, 1},
        {QStringLiteral("Από την τελευταία"),
         QStringLiteral("Πόσοι αριθμοί της στήλης κληρώθηκαν στην τελευταία κλήρωση."), 0, 5, 1},
        {QStringLiteral("Νέα πεντάδα"),
         QStringLiteral("Κρατά μόνο τις στήλες που δεν έχουν κληρωθεί ποτέ ως πεντάδα."), 0, 1, 1},
    }};
    return rules;
}

}  // namespace

const FilterRule& RuleOf(Filter filter) {
    return Rules()[static_cast<size_t>(Index(filter))];
}

FilterSettings AllOff() {
    FilterSettings settings;
    for (const Filter f : kFilters) {
        Range& r = settings[static_cast<size_t>(Index(f))];
        r.low = RuleOf(f).minValue;
        r.high = RuleOf(f).maxValue;
    }
    // On, "never drawn as five" lets only value 1 by.
    settings[static_cast<size_t>(Index(Filter::NeverDrawn))].low = 1;
    return settings;
}

bool AnyOn(const FilterSettings& settings) {
    return std::any_of(settings.begin(), settings.end(), [](const Range& r) { return r.on; });
}

QString SettingsText(const FilterSettings& settings) {
    QStringList parts;
    for (const Filter f : kFilters) {
        const Range& r = settings[static_cast<size_t>(Index(f))];
        if (!r.on) continue;
        if (f == Filter::NeverDrawn)
            parts << RuleOf(f).name;
        else if (r.low == r.high)
            parts << QStringLiteral("%1 %2").arg(RuleOf(f).name).arg(r.low);
        else
            parts << QStringLiteral("%1 %2–%3").arg(RuleOf(f).name).arg(r.low).arg(r.high);
    }
    return parts.join(QStringLiteral(", "));
}

DrawFacts::DrawFacts(const std::vector<Draw>& oldestFirst) {
    m_fives.reserve(oldestFirst.size());
    for (const Draw& d : oldestFirst) m_fives.push_back(DrawMaskOf(d));
    if (!oldestFirst.empty()) m_latest = m_fives.back();
    std::sort(m_fives.begin(), m_fives.end());
}

bool DrawFacts::DrawnAsFive(std::uint64_t mask) const {
    return std::binary_search(m_fives.begin(), m_fives.end(), mask);
}

FilterValues ValuesOf(std::uint64_t mask, const DrawFacts& facts) {
    FilterValues v{};
    v[Index(Filter::Odd)] = std::popcount(mask & kOdd);
    v[Index(Filter::Low)] = std::popcount(mask & kLow);
    int sum = 0;
    for (std::uint64_t m = mask; m != 0; m &= m - 1) sum += std::countr_zero(m);
    v[Index(Filter::Sum)] = sum;
    v[Index(Filter::Consecutive)] = std::popcount(mask & (mask >> 1));
    int decade = 0;
    for (const std::uint64_t d : kDecades) decade = std::max(decade, std::popcount(mask & d));
    v[Index(Filter::Decade)] = decade;
    int digit = 0;
    for (const std::uint64_t d : kLastDigits) digit = std::max(digit, std::popcount(mask & d));
    v[Index(Filter::LastDigit)] = digit;
    v[Index(Filter::FromLatest)] = std::popcount(mask & facts.LatestMask());
    v[Index(Filter::NeverDrawn)] = facts.DrawnAsFive(mask) ? 0 : 1;
    return v;
}

FilterValues ValuesOf(const Column& column, const DrawFacts& facts) {
    return ValuesOf(MaskOf(column), facts);
}

FilterOutcome ApplyFilters(const std::vector<Column>& columns, const FilterSettings& settings,
                           const DrawFacts& facts) {
    FilterOutcome out;
    out.total = static_cast<long long>(columns.size());
    out.kept.reserve(columns.size());
    for (const Column& c : columns) {
        const FilterValues v = ValuesOf(c, facts);
        bool keep = true;
        for (int f = 0; f < kFilterCount; ++f) {
            const Range& r = settings[static_cast<size_t>(f)];
            const bool in = r.Contains(v[static_cast<size_t>(f)]);
            out.passAlone[static_cast<size_t>(f)] += in ? 1 : 0;
            keep = keep && (!r.on || in);
        }
        if (keep) out.kept.push_back(c);
    }
    out.kept.shrink_to_fit();
    return out;
}

std::array<Histogram, kFilterCount> DrawHistograms(const std::vector<Draw>& oldestFirst) {
    std::array<Histogram, kFilterCount> histograms;
    std::array<long long, kFilterCount> counted{};
    for (const Filter f : kFilters) {
        const int values = RuleOf(f).maxValue - RuleOf(f).minValue + 1;
        histograms[static_cast<size_t>(Index(f))].assign(static_cast<size_t>(values), 0.0);
    }
    // The draws seen so far, sorted, so that each draw can ask whether its five came up before.
    std::vector<std::uint64_t> earlier;
    earlier.reserve(oldestFirst.size());
    std::uint64_t previous = 0;
    for (const Draw& draw : oldestFirst) {
        const std::uint64_t mask = DrawMaskOf(draw);
        if (std::popcount(mask) != 5) continue;  // a row with a repeated or missing number
        DrawFacts none;
        FilterValues v = ValuesOf(mask, none);
        for (const Filter f : {Filter::Odd, Filter::Low, Filter::Sum, Filter::Consecutive,
                               Filter::Decade, Filter::LastDigit}) {
            const int at = v[static_cast<size_t>(Index(f))] - RuleOf(f).minValue;
            histograms[static_cast<size_t>(Index(f))][static_cast<size_t>(at)] += 1;
            ++counted[static_cast<size_t>(Index(f))];
        }
        if (previous != 0) {
            histograms[Index(Filter::FromLatest)]
                      [static_cast<size_t>(std::popcount(mask & previous))] += 1;
            ++counted[Index(Filter::FromLatest)];
            const auto at = std::lower_bound(earlier.begin(), earlier.end(), mask);
            const bool before = at != earlier.end() && *at == mask;
            histograms[Index(Filter::NeverDrawn)][before ? 0 : 1] += 1;
            ++counted[Index(Filter::NeverDrawn)];
            if (!before) earlier.insert(at, mask);
        } else {
            earlier.push_back(mask);
        }
        previous = mask;
    }
    for (size_t f = 0; f < histograms.size(); ++f)
        if (counted[f] > 0)
            for (double& share : histograms[f]) share /= static_cast<double>(counted[f]);
    return histograms;
}

double ShareIn(const Histogram& histogram, Filter filter, const Range& range) {
    double share = 0;
    const int min = RuleOf(filter).minValue;
    for (size_t i = 0; i < histogram.size(); ++i)
        if (range.Contains(min + static_cast<int>(i))) share += histogram[i];
    return share;
}

}  // namespace systems
