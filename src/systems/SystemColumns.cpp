#include "systems/SystemColumns.h"

#include <QStringList>
#include <algorithm>

#include "common/Numeric.h"

namespace systems {

std::uint64_t MaskOf(const Column& column) {
    std::uint64_t mask = 0;
    for (const std::uint8_t n : column) mask |= std::uint64_t{1} << n;
    return mask;
}

std::uint64_t MaskOf(const std::vector<int>& numbers) {
    std::uint64_t mask = 0;
    for (const int n : numbers)
        if (n >= 0 && n < 64) mask |= std::uint64_t{1} << n;
    return mask;
}

std::vector<Column> FullSystem(const std::vector<int>& numbers, const std::vector<int>& fixed) {
    std::vector<Column> columns;
    const int n = static_cast<int>(numbers.size());
    if (n < 5 || fixed.size() > 5) return columns;
    const std::uint64_t fixedMask = MaskOf(fixed);
    columns.reserve(static_cast<size_t>(FullSystemSize(n, static_cast<int>(fixed.size()))));
    // Walks every 5 of the n positions in order; a column that lacks a fixed number is skipped,
    // which keeps the columns in the order the player reads them.
    std::array<int, 5> at = {0, 1, 2, 3, 4};
    while (true) {
        Column c;
        for (int i = 0; i < 5; ++i) c[i] = static_cast<std::uint8_t>(numbers[at[i]]);
        if ((MaskOf(c) & fixedMask) == fixedMask) columns.push_back(c);
        int i = 4;
        while (i >= 0 && at[i] == n - 5 + i) --i;
        if (i < 0) break;
        ++at[i];
        for (int j = i + 1; j < 5; ++j) at[j] = at[j - 1] + 1;
    }
    return columns;
}

long long FullSystemSize(int numberCount, int fixedCount) {
    return Choose(numberCount - fixedCount, 5 - fixedCount);
}

std::vector<Column> WithFixed(const std::vector<std::vector<int>>& partial,
                              const std::vector<int>& fixed) {
    std::vector<Column> columns;
    columns.reserve(partial.size());
    for (const std::vector<int>& p : partial) {
        if (p.size() + fixed.size() != 5) continue;
        std::vector<int> all = p;
        all.insert(all.end(), fixed.begin(), fixed.end());
        std::sort(all.begin(), all.end());
        Column c;
        for (size_t i = 0; i < 5; ++i) c[i] = static_cast<std::uint8_t>(all[i]);
        columns.push_back(c);
    }
    return columns;
}

namespace {
// The five numbers with a separator; padded, each in two characters with a blank before 1..9.
QString Joined(const Column& column, QChar separator, bool padded) {
    QString text;
    text.reserve(14);
    for (size_t i = 0; i < column.size(); ++i) {
        if (i > 0) text += separator;
        if (padded && column[i] < 10) text += QLatin1Char(' ');
        text += QString::number(column[i]);
    }
    return text;
}
}  // namespace

QString ColumnPairsText(const Column& column) {
    return Joined(column, QLatin1Char(','), true);
}

QString ColumnPlainText(const Column& column) {
    return Joined(column, QLatin1Char(' '), false);
}

QString NumbersText(const std::vector<int>& numbers, QChar separator) {
    QStringList parts;
    for (const int n : numbers) parts << QString::number(n);
    return parts.join(separator);
}

}  // namespace systems
