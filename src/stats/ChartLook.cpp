#include "stats/ChartLook.h"

#include <algorithm>
#include <cmath>

#include "common/GreekFormat.h"

ChartRules ChartRules::MainDelays() {
    return {};
}

ChartRules ChartRules::JokerDelays() {
    ChartRules r;
    r.barTop = 4320;
    r.valueTop = 7920;
    r.lift = Lift::BarTallerThanLabel;
    r.red = Red::ValueLabel;
    r.widenLargeValues = true;
    return r;
}

ChartRules ChartRules::MainRepeats() {
    ChartRules r;
    r.redNumerator = 9;
    r.redDenominator = 10;
    return r;
}

ChartRules ChartRules::JokerRepeats() {
    ChartRules r = MainRepeats();
    r.barTop = 4320;
    r.valueTop = 7920;
    return r;
}

ChartLook LayOutChart(std::span<const int> values, const ChartRules& rules) {
    ChartLook look;
    if (values.empty()) {
        look.average = QStringLiteral("M.O. ") + greek::Fixed2(0);
        return look;
    }
    look.max = std::max(0, *std::max_element(values.begin(), values.end()));
    const double H = ChartRules::kBarHeight;
    const double T = rules.barTop;
    long long sum = 0;
    look.bars.reserve(values.size());
    for (size_t j = 0; j < values.size(); ++j) {
        const int v = values[j];
        BarLook bar;
        // With nothing to scale by (an empty table) every bar stays flat.
        bar.height = look.max > 0 ? static_cast<float>(H / look.max * std::max(v, 0)) : 0.0f;
        bar.top = static_cast<float>((H - bar.height) + T);
        bar.valueText = QString::number(v);
        bar.valueTop = rules.valueTop;
        const bool lift = rules.lift == ChartRules::Lift::ValueAboveThree
                              ? v > 3
                              : bar.top < static_cast<float>(rules.valueTop);
        if (lift) bar.valueTop = static_cast<int>(std::lround(bar.top));
        if (rules.widenLargeValues && v > 99) bar.valueWidth = ChartRules::kWideLabelWidth;
        // Integer arithmetic keeps a value of exactly a third (or nine tenths) of the largest
        // on the quiet side of the line.
        const bool high = static_cast<long long>(v) * rules.redDenominator >
                          static_cast<long long>(look.max) * rules.redNumerator;
        if (high) (rules.red == ChartRules::Red::NumberLabel ? bar.numberRed : bar.valueRed) = true;
        if (look.max > 0 && v == look.max) {
            bar.numberBold = true;
            bar.valueBold = true;
            bar.valueRed = true;
            look.topNumber = static_cast<int>(j) + 1;  // ties: the highest number wins
        }
        sum += v;
        look.bars.push_back(std::move(bar));
    }
    look.average = QStringLiteral("M.O. ") +
                   greek::Fixed2(static_cast<double>(sum) / static_cast<double>(values.size()));
    return look;
}
