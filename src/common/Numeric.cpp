#include "common/Numeric.h"

#include <cmath>

double Factorial(int n) {
    double result = 1.0;
    for (int i = 2; i <= n; ++i) result *= i;
    return result;
}

double Comb5(int n) {
    return Factorial(n) / (Factorial(n - 5) * Factorial(5));
}

long long Choose(int n, int k) {
    if (k < 0 || k > n) return 0;
    long long result = 1;
    // Each partial product is itself a binomial coefficient, so the division is exact.
    for (int i = 1; i <= k; ++i) result = result * (n - k + i) / i;
    return result;
}

QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString Pad2(int value) {
    if (value >= 0 && value < 10) return QString::number(value) + QLatin1Char(' ');
    return TwoDigits(value);
}

QString FormatPairs(const QString& pairs) {
    QString result;
    result.reserve(pairs.size() + pairs.size() / 2);
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        const QStringView pair = QStringView(pairs).mid(i, 2);
        if (pair.startsWith(QLatin1Char('0'))) result += QLatin1Char(' ');
        result += QString::number(pair.toInt());
        result += QLatin1Char(',');
    }
    result.chop(1);
    return result;
}

long long RoundHalfEven(double value) {
    return static_cast<long long>(std::nearbyint(value));
}
