#pragma once

#include <QString>
#include <span>
#include <vector>

// Where each bar and label of one bar chart goes and how it looks, in twips of the chart area.
// Both statistics windows draw their two charts through the same rules and differ only in the
// rules below.
struct ChartRules {
    enum class Lift {
        ValueAboveThree,    // the value moves to the top of its bar when it is greater than 3
        BarTallerThanLabel  // ... when the bar reaches above the value label's own place
    };
    enum class Red {
        NumberLabel,  // a high value reddens the number under the bar
        ValueLabel    // ... or the value itself
    };

    int barTop = 0;       // design top of the bars
    int valueTop = 3600;  // design top of the value labels
    Lift lift = Lift::ValueAboveThree;
    Red red = Red::NumberLabel;
    // A value is "high" when value > max * numerator / denominator, compared exactly.
    int redNumerator = 1;
    int redDenominator = 3;
    bool widenLargeValues = false;  // a value above 99 gets a wider label

    static constexpr int kBarHeight = 3855;
    static constexpr int kLabelWidth = 255;
    static constexpr int kWideLabelWidth = 375;

    static ChartRules MainDelays();
    static ChartRules JokerDelays();
    static ChartRules MainRepeats();
    static ChartRules JokerRepeats();
};

struct BarLook {
    float top = 0;     // twips; bars all stand on barTop + kBarHeight
    float height = 0;  // 0 for a value of 0
    int valueTop = 0;
    int valueWidth = ChartRules::kLabelWidth;
    QString valueText;
    bool valueRed = false;  // otherwise the light blue of the values
    bool valueBold = false;
    bool numberRed = false;  // otherwise the blue of the number labels
    bool numberBold = false;
};

struct ChartLook {
    std::vector<BarLook> bars;
    int max = 0;
    int topNumber = 0;  // the highest number holding the largest value; 0 when the chart is empty
    QString average;    // "M.O. 0,00"
};

// An empty table gives all values 0: no bar has height and nothing is marked as the largest.
ChartLook LayOutChart(std::span<const int> values, const ChartRules& rules);
