#include "ticket/SystemFigures.h"

#include <cmath>

#include "common/GreekFormat.h"
#include "common/Numeric.h"

namespace {

constexpr std::array<StandardSystem, 8> kStandardSystems{{
    {7, "45", 5, nullptr, 0},
    {8, "35", 6, nullptr, 0},
    {9, "34", 9, "25", 30},
    {10, "24", 14, "23", 51},
    {11, "15", 22, nullptr, 0},
    {12, "14", 38, nullptr, 0},
    {13, "13", 54, nullptr, 0},
    {15, "12", 118, nullptr, 0},
}};

QString PlainInteger(double value) {
    return QString::number(std::llround(value));
}

// The price is kept in single precision, where 0.30 is 0.300000011920929. Multiplied as it is
// by a million columns that error reaches the cents (1221759 columns would cost 366527,71
// instead of 366527,70), so the price goes back to the decimal the player typed first.
double DecimalPrice(float price) {
    return QString::number(price, 'g', 7).toDouble();
}

}  // namespace

const StandardSystem* FindStandardSystem(int n) {
    for (const StandardSystem& s : kStandardSystems)
        if (s.n == n) return &s;
    return nullptr;
}

SystemFigureTexts ComputeSystemFigures(int n, int j, float price) {
    SystemFigureTexts texts;
    texts.fill(QStringLiteral("0"));
    // Fewer than five numbers make no column (and would make Comb5 a fraction).
    const double columns = n < 5 || j < 1 ? 0.0 : Comb5(n) * j;
    texts[0] = PlainInteger(columns);
    const double unit = DecimalPrice(price);
    // The cost is taken from the integer shown, so the two figures always agree.
    texts[1] = greek::Fixed2(static_cast<double>(std::llround(columns)) * unit);
    if (const StandardSystem* s = FindStandardSystem(n); s && j >= 1) {
        texts[2] = QString::number(s->firstColumns * j);
        texts[3] = greek::Fixed2(s->firstColumns * j * unit);
        texts[4] = QString::number(s->secondColumns * j);
        texts[5] = greek::Fixed2(s->secondColumns * j * unit);
    }
    return texts;
}
