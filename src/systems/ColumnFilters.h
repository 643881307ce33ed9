#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "systems/SystemColumns.h"

struct Draw;

// The filters that narrow a system, each a range of one value of a column, and what the stored
// draws say about that value.
namespace systems {

enum class Filter : std::uint8_t {
    Odd,          // odd numbers in the column
    Low,          // numbers of 1..22
    Sum,          // the sum of the five
    Consecutive,  // pairs of neighbouring numbers (n, n + 1)
    Decade,       // the most numbers from one decade: 1–9, 10–19, …, 40–45
    LastDigit,    // the most numbers with one last digit
    FromLatest,   // numbers of the latest draw
    NeverDrawn,   // 1 when the five were never drawn together, else 0
};
inline constexpr int kFilterCount = 8;
inline constexpr std::array<Filter, kFilterCount> kFilters = {
    Filter::Odd,    Filter::Low,       Filter::Sum,        Filter::Consecutive,
    Filter::Decade, Filter::LastDigit, Filter::FromLatest, Filter::NeverDrawn};
inline constexpr int Index(Filter f) {
    return static_cast<int>(f);
}

struct FilterRule {
    QString name;  // the row's caption
    QString tip;   // what the value is, in a sentence
    int minValue;  // the smallest value a column can have
    int maxValue;  // and the largest
    int chartBin;  // values per bar of the small chart (the sum has 201 values)
};
const FilterRule& RuleOf(Filter filter);

// One filter's setting: off, or the values a column may have (both ends included). "Never drawn
// as five" has one setting when on: the value 1.
struct Range {
    bool on = false;
    int low = 0;
    int high = 0;
    bool Contains(int value) const { return value >= low && value <= high; }
};
using FilterSettings = std::array<Range, kFilterCount>;
// Every filter off, each range spanning its values.
FilterSettings AllOff();
bool AnyOn(const FilterSettings& settings);
// "Μονοί 2–3, Άθροισμα 90–150": the filters that are on, for a page or a file.
QString SettingsText(const FilterSettings& settings);

// What the filters need of the stored draws: the latest draw's numbers and every five drawn.
class DrawFacts {
public:
    DrawFacts() = default;
    explicit DrawFacts(const std::vector<Draw>& oldestFirst);
    std::uint64_t LatestMask() const { return m_latest; }
    bool HasDraws() const { return !m_fives.empty(); }
    bool DrawnAsFive(std::uint64_t mask) const;

private:
    std::uint64_t m_latest = 0;
    std::vector<std::uint64_t> m_fives;  // sorted, for a binary search
};

using FilterValues = std::array<int, kFilterCount>;
// Every filter's value of one column, in one pass over its numbers.
FilterValues ValuesOf(const Column& column, const DrawFacts& facts);
FilterValues ValuesOf(std::uint64_t mask, const DrawFacts& facts);

struct FilterOutcome {
    std::vector<Column> kept;                         // the columns every filter that is on lets by
    std::array<long long, kFilterCount> passAlone{};  // per filter, the columns its range lets by
    long long total = 0;                              // the columns given
};
FilterOutcome ApplyFilters(const std::vector<Column>& columns, const FilterSettings& settings,
                           const DrawFacts& facts);

// For each filter, the share of the stored draws at each of its values (index value − minValue).
// The latest-draw filter counts each draw against the one before it, and "never drawn" asks
// whether the draw's five had come up in an earlier draw; the first draw has no earlier one.
using Histogram = std::vector<double>;
std::array<Histogram, kFilterCount> DrawHistograms(const std::vector<Draw>& oldestFirst);
// The share of the histogram's draws whose value lies in the range.
double ShareIn(const Histogram& histogram, Filter filter, const Range& range);

}  // namespace systems
