#include "common/GreekFormat.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace greek {
namespace {

enum class Quick { Number, NotANumber, Unsure };

// Up to fifteen digits stay below 2^53, so the digits are exact in a double and one division
// by an exact power of ten rounds just as a full decimal conversion does.
constexpr int kQuickDigits = 15;
constexpr std::array<double, kQuickDigits + 1> kPowersOfTen = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IsAsciiDigit(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}

// The shapes the operator writes ("2227", "1.356.178", "2.432.537,5", "-", "ΤΖΑΚ-ΠΟΤ") read
// without a QLocale. Unsure for anything else, which the general reading then decides.
Quick QuickNumber(QStringView text, double& value) {
    // Blanks ASCII only: another character at either end may be a blank that trimmed() drops.
    while (!text.isEmpty() && text.front().unicode() < 0x80 && text.front().isSpace())
        text = text.sliced(1);
    while (!text.isEmpty() && text.back().unicode() < 0x80 && text.back().isSpace()) text.chop(1);
    if (text.isEmpty()) return Quick::NotANumber;

    // No digit and no Latin letter ("inf", "nan", an exponent), only punctuation and Greek
    // letters: nothing a number can be made of.
    bool numberFree = true;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        const bool greekLetter = u >= 0x0370 && u <= 0x03FF && ch.isLetter();
        const bool asciiSign = u < 0x80 && !ch.isLetterOrNumber() && !ch.isSpace() && u >= 0x20;
        if (!greekLetter && !asciiSign) {
            numberFree = false;
            break;
        }
    }
    if (numberFree) return Quick::NotANumber;

    // -?D+(.DDD)*(,D+)? with ASCII digits only.
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = text[0] == u'-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    auto take = [&](qsizetype& at) {
        if (++count > kQuickDigits) return false;
        digits = digits * 10 + (text[at].unicode() - u'0');
        ++at;
        return true;
    };
    const qsizetype firstGroup = i;
    while (i < n && IsAsciiDigit(text[i].unicode()))
        if (!take(i)) return Quick::Unsure;
    if (i == firstGroup) return Quick::Unsure;
    while (i < n && text[i] == u'.') {
        ++i;
        for (int k = 0; k < 3; ++k)
            if (i >= n || !IsAsciiDigit(text[i].unicode()) || !take(i)) return Quick::Unsure;
        if (i < n && IsAsciiDigit(text[i].unicode())) return Quick::Unsure;
    }
    if (i < n && text[i] == u',') {
        ++i;
        const qsizetype fraction = i;
        while (i < n && IsAsciiDigit(text[i].unicode()))
            if (!take(i)) return Quick::Unsure;
        decimals = static_cast<int>(i - fraction);
        if (decimals == 0) return Quick::Unsure;
    }
    if (i != n) return Quick::Unsure;
    value = static_cast<double>(digits);
    if (decimals > 0) value /= kPowersOfTen[static_cast<size_t>(decimals)];
    if (negative) value = -value;
    return Quick::Number;
}

}  // namespace

const QLocale& Locale() {
    static const QLocale locale = [] {
        QLocale l(QLocale::Greek, QLocale::Greece);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

QString Fixed2(double value) {
    // Rounding first keeps -0.001 from printing as "-0,00".
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;
    return Locale().toString(rounded, 'f', 2);
}

QString Grouped(double value, int minDigits) {
    const long long whole = std::llround(value);
    const bool negative = whole < 0;
    QString digits = QString::number(negative ? -whole : whole);
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), QLatin1Char('0')));
    for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3) digits.insert(pos, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

namespace {

// Whole cents, so that a sum of many amounts shows no stray digits.
QString Cents(double value, bool grouped) {
    const long long cents = std::llround(value * 100.0);
    const long long magnitude = cents < 0 ? -cents : cents;
    const QString whole = grouped ? Grouped(static_cast<double>(magnitude / 100), 1)
                                  : QString::number(magnitude / 100);
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole +
           (grouped ? QLatin1Char(',') : QLatin1Char('.')) +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString GroupedCents(double value) {
    return Cents(value, true);
}

QString PlainCents(double value) {
    return Cents(value, false);
}

QString Date(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString Price(double value) {
    return Fixed2(value) + kEuro;
}

std::optional<double> ParseNumber(const QString& text) {
    double value = 0;
    switch (QuickNumber(text, value)) {
        case Quick::Number:
            return value;
        case Quick::NotANumber:
            return std::nullopt;
        case Quick::Unsure:
            break;
    }
    return ParseNumberGeneral(text);
}

std::optional<double> ParseNumberGeneral(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Groups are "." every three digits; the decimal part follows the one ",".
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? t : t.left(comma);
    const QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
    if (fraction.contains(QLatin1Char(',')) || fraction.contains(QLatin1Char('.')))
        return std::nullopt;
    if (whole.contains(QLatin1Char('.'))) {
        const QStringList groups = whole.split(QLatin1Char('.'));
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3) return std::nullopt;
        whole = groups.join(QString());
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(
        fraction.isEmpty() && comma < 0 ? whole : whole + QLatin1Char('.') + fraction, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace greek
