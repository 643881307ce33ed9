#include "checker/PlayedColumn.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "common/Numeric.h"

namespace {

constexpr int kMaxMain = 45;
constexpr int kMaxJoker = 20;

QString Joined(const std::vector<int>& numbers, const QString& separator) {
    QStringList parts;
    for (const int n : numbers) parts << QString::number(n);
    return parts.join(separator);
}

QString Pairs(const std::vector<int>& numbers) {
    QString text;
    for (const int n : numbers) text += TwoDigits(n);
    return text;
}

// How much of a faulty item a message repeats: a pasted run of digits must not make the
// message box as wide as the screen.
constexpr qsizetype kQuotedMost = 12;

QString Quoted(const QString& item) {
    if (item.size() <= kQuotedMost) return item;
    QString piece = item.left(kQuotedMost - 1);
    if (piece.back().isHighSurrogate()) piece.chop(1);
    return piece + QChar(0x2026);
}

// The text as the player sees it: a pasted no-break, thin or other wide space separates like a
// blank, full-width digits, plus signs and commas read as the plain ones (compatibility
// normalisation), a digit of any script is its value, and invisible format characters (zero-
// width spaces, byte-order marks) are dropped.
QString Plain(const QString& text) {
    const QString compatible = text.normalized(QString::NormalizationForm_KC);
    QString plain;
    plain.reserve(compatible.size());
    for (const QChar c : compatible) {
        if (c.category() == QChar::Other_Format) continue;
        if (c.isSpace())
            plain += QLatin1Char(' ');
        else if (c.isDigit() && c.digitValue() >= 0)
            plain += QLatin1Char(static_cast<char>('0' + c.digitValue()));
        else
            plain += c;
    }
    return plain;
}

QStringList Items(const QString& side) {
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    return side.split(separators, Qt::SkipEmptyParts);
}

// The fault of an item that is not a plain number: several numbers run together with some other
// mark between them ("1-2-3-4-5") or anything else ("abc", "2a", "-2").
QString NotANumber(const QString& item) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (digits.match(item).hasMatch()) return {};
    static const QRegularExpression joined(QStringLiteral("^[0-9]+(?:[^0-9\\p{L}]+[0-9]+)+$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (joined.match(item).hasMatch())
        return QStringLiteral(
                   "Το «%1» δεν είναι ένας αριθμός: οι αριθμοί χωρίζονται με κενά ή κόμματα, "
                   "για παράδειγμα «3 11 22 28 41 + 16».")
            .arg(Quoted(item));
    return QStringLiteral("Το «%1» δεν είναι αριθμός.").arg(Quoted(item));
}

// Reads one side of the "+" whose items are all numbers; the error names the first number
// out of range.
QString ReadNumbers(const QString& side, bool joker, std::vector<int>& out) {
    const int top = joker ? kMaxJoker : kMaxMain;
    for (const QString& token : Items(side)) {
        bool ok = false;
        const int value = token.toInt(&ok);
        if (!ok || value < 1 || value > top)
            return joker ? QStringLiteral(
                               "Ο αριθμός τζόκερ %1 είναι εκτός ορίων: οι αριθμοί "
                               "τζόκερ είναι από 1 έως 20.")
                               .arg(Quoted(token))
                         : QStringLiteral(
                               "Ο αριθμός %1 είναι εκτός ορίων: οι κύριοι αριθμοί "
                               "είναι από 1 έως 45.")
                               .arg(Quoted(token));
        out.push_back(value);
    }
    return {};
}

// Counts first, then repeats: "1 2 3 4 + 5" is short of numbers, "1 1 2 3 4 + 5" repeats one.
QString CheckCounts(std::vector<int>& main, std::vector<int>& jokers) {
    const auto n = static_cast<int>(main.size());
    const auto j = static_cast<int>(jokers.size());
    if (n < 5)
        return QStringLiteral("Λίγοι κύριοι αριθμοί: δόθηκαν %1, χρειάζονται από 5 έως 45.").arg(n);
    if (n > kMaxMain)
        return QStringLiteral("Πολλοί κύριοι αριθμοί: δόθηκαν %1, χρειάζονται από 5 έως 45.")
            .arg(n);
    if (j < 1)
        return QStringLiteral(
            "Λείπει ο αριθμός τζόκερ μετά το «+»: χρειάζονται από 1 έως 20 αριθμοί τζόκερ.");
    if (j > kMaxJoker)
        return QStringLiteral("Πολλοί αριθμοί τζόκερ: δόθηκαν %1, χρειάζονται από 1 έως 20.")
            .arg(j);
    for (auto* list : {&main, &jokers}) {
        std::vector<int> sorted = *list;
        std::sort(sorted.begin(), sorted.end());
        const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
        if (twice != sorted.end())
            return list == &main
                       ? QStringLiteral("Ο αριθμός %1 γράφτηκε δύο φορές.").arg(*twice)
                       : QStringLiteral("Ο αριθμός τζόκερ %1 γράφτηκε δύο φορές.").arg(*twice);
        *list = std::move(sorted);
    }
    return {};
}

std::optional<std::vector<int>> FromPairText(const QString& pairs) {
    static const QRegularExpression digits(QStringLiteral("^([0-9][0-9])+$"));
    if (!digits.match(pairs).hasMatch()) return std::nullopt;
    std::vector<int> numbers;
    for (qsizetype i = 0; i < pairs.size(); i += 2) numbers.push_back(pairs.mid(i, 2).toInt());
    return numbers;
}

}  // namespace

long long PlayedColumn::ColumnCount() const {
    const long long mains = chosen.empty() ? Choose(static_cast<int>(main.size()), 5)
                                           : static_cast<long long>(chosen.size());
    return mains * static_cast<long long>(jokers.size());
}

QString PlayedColumn::ChosenPairs() const {
    QString text;
    text.reserve(static_cast<qsizetype>(chosen.size()) * 11);
    for (const auto& c : chosen) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        for (const std::uint8_t n : c) text += TwoDigits(n);
    }
    return text;
}

std::optional<std::vector<std::array<std::uint8_t, 5>>> PlayedColumn::ChosenFromPairs(
    const QString& pairs, const std::vector<int>& main) {
    std::vector<std::array<std::uint8_t, 5>> columns;
    for (const QStringView item : QStringView(pairs).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (item.size() != 10) return std::nullopt;
        std::array<std::uint8_t, 5> c{};
        for (qsizetype i = 0; i < 5; ++i) {
            bool ok = false;
            const int n = item.mid(2 * i, 2).toInt(&ok);
            if (!ok || !std::binary_search(main.begin(), main.end(), n)) return std::nullopt;
            if (i > 0 && n <= c[static_cast<size_t>(i - 1)]) return std::nullopt;
            c[static_cast<size_t>(i)] = static_cast<std::uint8_t>(n);
        }
        columns.push_back(c);
    }
    return columns;
}

QString PlayedColumn::Text() const {
    const QString blank(QLatin1Char(' '));
    return Joined(main, blank) + QStringLiteral(" + ") + Joined(jokers, blank);
}

QString PlayedColumn::MainPairs() const {
    return Pairs(main);
}

QString PlayedColumn::JokerPairs() const {
    return Pairs(jokers);
}

std::optional<PlayedColumn> PlayedColumn::FromPairs(const QString& mainPairs,
                                                    const QString& jokerPairs) {
    auto main = FromPairText(mainPairs);
    auto jokers = FromPairText(jokerPairs);
    if (!main || !jokers) return std::nullopt;
    const auto inRange = [](const std::vector<int>& v, int top) {
        return std::all_of(v.begin(), v.end(), [top](int n) { return n >= 1 && n <= top; });
    };
    if (!inRange(*main, kMaxMain) || !inRange(*jokers, kMaxJoker)) return std::nullopt;
    if (!CheckCounts(*main, *jokers).isEmpty()) return std::nullopt;
    return PlayedColumn{std::move(*main), std::move(*jokers), {}};
}

ParsedColumn ParseColumn(const QString& text) {
    ParsedColumn parsed;
    const QString trimmed = Plain(text).trimmed();
    if (trimmed.isEmpty()) {
        parsed.error =
            QStringLiteral("Γράψτε τους αριθμούς της στήλης, για παράδειγμα «3 11 22 28 41 + 16».");
        return parsed;
    }
    const QStringList sides = trimmed.split(QLatin1Char('+'));
    // An item that is no number at all says so before any question of the "+": "abc" is not
    // a column without its joker.
    for (const QString& side : sides)
        for (const QString& item : Items(side)) {
            parsed.error = NotANumber(item);
            if (!parsed.error.isEmpty()) return parsed;
        }
    if (sides.size() < 2) {
        parsed.error = QStringLiteral(
            "Λείπει το «+» ανάμεσα στους κύριους αριθμούς και στους αριθμούς τζόκερ, για "
            "παράδειγμα «3 11 22 28 41 + 16».");
        return parsed;
    }
    if (sides.size() > 2) {
        parsed.error = QStringLiteral(
            "Το «+» γράφεται μία φορά, ανάμεσα στους κύριους αριθμούς και στους αριθμούς τζόκερ.");
        return parsed;
    }
    PlayedColumn column;
    parsed.error = ReadNumbers(sides[0], false, column.main);
    if (parsed.error.isEmpty()) parsed.error = ReadNumbers(sides[1], true, column.jokers);
    if (parsed.error.isEmpty()) parsed.error = CheckCounts(column.main, column.jokers);
    if (parsed.error.isEmpty()) parsed.column = std::move(column);
    return parsed;
}

QString ColumnFormHint() {
    return QStringLiteral("Κύριοι 1–45, «+», τζόκερ 1–20, με κενά ή κόμματα ανάμεσα");
}
