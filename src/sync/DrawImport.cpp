#include "sync/DrawImport.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "common/GreekFormat.h"
#include "common/Numeric.h"

namespace drawimport {
namespace {

constexpr int kFirstDrawRow = 4;

std::optional<double> CellNumber(const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::Number:
            if (std::isfinite(cell.number)) return cell.number;
            return std::nullopt;
        case Cell::Kind::Text:
            return greek::ParseNumber(cell.text);
        default:
            return std::nullopt;
    }
}

template <typename T>
std::optional<T> InRange(const std::optional<long long>& v, long long low, long long high) {
    if (!v || *v < low || *v > high) return std::nullopt;
    return static_cast<T>(*v);
}

// As text.trimmed().isEmpty(), without making the trimmed copy.
bool IsBlankText(const Cell& cell) {
    return cell.kind == Cell::Kind::Text &&
           std::all_of(cell.text.cbegin(), cell.text.cend(), [](QChar ch) { return ch.isSpace(); });
}

enum class Quick { Date, NotADate, Unsure };

// Reads up to `most` ASCII digits at `at`; the count read, 0 when there is none.
int TakeDigits(QStringView text, qsizetype& at, int most, int& value) {
    int count = 0;
    value = 0;
    while (at < text.size() && count < most && text[at] >= u'0' && text[at] <= u'9') {
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
        ++count;
    }
    return count;
}

bool IsDateSeparator(QChar ch) {
    return ch == u'/' || ch == u'.' || ch == u'-';
}

// The date shapes of TextDateGeneral read by hand when the text is made only of ASCII digits,
// the separators and blanks; Unsure for anything else (a digit of another script, a line break
// before the end), which the general route decides.
Quick QuickTextDate(QStringView text, QDate& date) {
    for (const QChar ch : text)
        if (!(ch >= u'0' && ch <= u'9') && !IsDateSeparator(ch) && ch != u' ') return Quick::Unsure;
    while (!text.isEmpty() && text.front() == u' ') text = text.sliced(1);
    if (const qsizetype space = text.indexOf(u' '); space >= 0) text.truncate(space);
    qsizetype at = 0;
    int first = 0, second = 0, third = 0;
    const int firstDigits = TakeDigits(text, at, 4, first);
    if (firstDigits == 0 || at >= text.size() || !IsDateSeparator(text[at])) return Quick::NotADate;
    const QChar separator = text[at++];
    const int secondDigits = TakeDigits(text, at, 2, second);
    if (secondDigits == 0 || at >= text.size() || !IsDateSeparator(text[at]))
        return Quick::NotADate;
    const QChar separator2 = text[at++];
    const int thirdDigits = TakeDigits(text, at, 4, third);
    if (at != text.size()) return Quick::NotADate;
    if (firstDigits <= 2 && (thirdDigits == 4 || thirdDigits == 2)) {
        date = QDate(thirdDigits == 2 ? third + 2000 : third, second, first);
    } else if (firstDigits == 4 && separator == u'-' && separator2 == u'-' && thirdDigits >= 1 &&
               thirdDigits <= 2) {
        date = QDate(first, second, third);
    } else {
        return Quick::NotADate;
    }
    return date.isValid() ? Quick::Date : Quick::NotADate;
}

// The end of a sheet: column 1 taken as text is empty.
bool EndsSheet(const Cell& first) {
    return first.kind == Cell::Kind::Empty ||
           (first.kind == Cell::Kind::Text && first.text.isEmpty());
}

void ReadSheet(const Sheet& sheet, YearDraws& out) {
    const std::vector<TierColumns> layout = TierLayout(sheet);
    int expected = kFirstDrawRow;
    for (const SheetRow& row : sheet.rows) {
        if (row.row < kFirstDrawRow) continue;
        if (row.row != expected) return;  // a missing row is an empty one
        ++expected;
        const Cell& first = row.cells[0];
        if (EndsSheet(first)) return;
        if (IsBlankText(first)) continue;
        if (auto draw = DrawFromRow(row.cells)) {
            out.draws.push_back(*draw);
            auto prizes =
                layout.empty() ? std::nullopt : PrizesFromRow(row.cells, draw->KLIR, layout);
            out.prizes.push_back(prizes ? std::move(*prizes) : std::vector<DrawPrize>{});
        } else {
            ++out.skipped;
        }
    }
}

// A heading as written, without its blanks: "5 + 1 " is "5+1".
QString Squeezed(const Cell& cell) {
    if (cell.kind == Cell::Kind::Number && std::isfinite(cell.number))
        return QString::number(cell.number);
    if (cell.kind != Cell::Kind::Text) return {};
    QString text;
    for (const QChar ch : cell.text)
        if (!ch.isSpace()) text += ch;
    return text;
}

const SheetRow* RowAt(const Sheet& sheet, int number) {
    for (const SheetRow& row : sheet.rows)
        if (row.row == number) return &row;
    return nullptr;
}

// A text cell without its blanks around, read in place: every tier cell of every draw passes.
QStringView TrimmedText(const Cell& cell) {
    return cell.kind == Cell::Kind::Text ? QStringView(cell.text).trimmed() : QStringView();
}

bool IsDash(const Cell& cell) {
    return TrimmedText(cell) == u"-";
}

bool IsJackpot(const Cell& cell) {
    return TrimmedText(cell).compare(u"ΤΖΑΚ-ΠΟΤ", Qt::CaseInsensitive) == 0;
}

std::optional<std::int32_t> WinnersCell(const Cell& cell) {
    if (IsDash(cell)) return 0;
    return InRange<std::int32_t>(CellInteger(cell), 0, std::numeric_limits<std::int32_t>::max());
}

bool IsDrawSheet(const Sheet& sheet) {
    for (const SheetRow& row : sheet.rows)
        if (row.row == kFirstDrawRow) return DrawFromRow(row.cells).has_value();
    return false;
}

}  // namespace

std::optional<long long> CellInteger(const Cell& cell) {
    const auto v = CellNumber(cell);
    if (!v || std::fabs(*v) > 9.0e15) return std::nullopt;
    return RoundHalfEven(*v);
}

std::optional<double> CellAmount(const Cell& cell) {
    const auto v = CellNumber(cell);
    if (!v || *v < 0 || *v > std::numeric_limits<float>::max()) return std::nullopt;
    return v;
}

std::optional<QDate> CellDate(const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::Date:
            return cell.date.isValid() ? std::optional<QDate>(cell.date) : std::nullopt;
        case Cell::Kind::Number: {
            // Day numbers of the 1900 date system, as a workbook keeps an unformatted date.
            if (!std::isfinite(cell.number) || cell.number < 1 || cell.number > 2958465)
                return std::nullopt;
            return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(cell.number)));
        }
        case Cell::Kind::Text: {
            QDate date;
            switch (QuickTextDate(cell.text, date)) {
                case Quick::Date:
                    return date;
                case Quick::NotADate:
                    return std::nullopt;
                case Quick::Unsure:
                    return TextDateGeneral(cell.text);
            }
            break;
        }
        case Cell::Kind::Empty:
            break;
    }
    return std::nullopt;
}

std::optional<QDate> TextDateGeneral(const QString& text) {
    static const QRegularExpression dmy(
        QStringLiteral(R"(^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{4}|\d{2})$)"));
    static const QRegularExpression ymd(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    if (space > 0) trimmed.truncate(space);
    QDate date;
    if (const auto m = dmy.match(trimmed); m.hasMatch()) {
        int year = m.captured(3).toInt();
        if (m.captured(3).size() == 2) year += 2000;
        date = QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    } else if (const auto m2 = ymd.match(trimmed); m2.hasMatch()) {
        date = QDate(m2.captured(1).toInt(), m2.captured(2).toInt(), m2.captured(3).toInt());
    }
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<Draw> DrawFromRow(const CellRow& row) {
    Draw d;
    const auto klir =
        InRange<std::int16_t>(CellInteger(row[0]), 1, std::numeric_limits<std::int16_t>::max());
    const auto date = CellDate(row[1]);
    if (!klir || !date) return std::nullopt;
    d.KLIR = *klir;
    d.hmer = *date;
    std::uint64_t seen = 0;  // bit n: main number n
    for (size_t i = 0; i < 5; ++i) {
        const auto n = InRange<std::int16_t>(CellInteger(row[2 + i]), 1, 45);
        if (!n) return std::nullopt;
        const std::uint64_t bit = std::uint64_t{1} << *n;
        if (seen & bit) return std::nullopt;
        seen |= bit;
        d.no[i] = *n;
    }
    const auto joker = InRange<std::int16_t>(CellInteger(row[7]), 1, 20);
    const auto stiles =
        InRange<std::int32_t>(CellInteger(row[8]), 0, std::numeric_limits<std::int32_t>::max());
    if (!joker || !stiles) return std::nullopt;
    d.joker = *joker;
    d.stiles = *stiles;
    // A dash or "ΤΖΑΚ-ΠΟΤ" here means nobody won 5+1: both stay 0.
    d.e5_1 = InRange<std::int32_t>(CellInteger(row[9]), 0, std::numeric_limits<std::int32_t>::max())
                 .value_or(0);
    d.k5_1 = static_cast<float>(CellAmount(row[10]).value_or(0.0));
    return d;
}

const QStringList& PrizeTierNames() {
    static const QStringList names = {
        QStringLiteral("5+1"), QStringLiteral("5"),   QStringLiteral("4+1"),
        QStringLiteral("4"),   QStringLiteral("3+1"), QStringLiteral("3"),
        QStringLiteral("2+1"), QStringLiteral("1+1"), QStringLiteral("2")};
    return names;
}

std::vector<TierColumns> TierLayout(const Sheet& sheet) {
    constexpr qsizetype kOldGameTiers = 8;
    const SheetRow* names = RowAt(sheet, 2);
    const SheetRow* heads = RowAt(sheet, 3);
    if (!names || !heads) return {};
    std::vector<TierColumns> layout;
    QStringList seen;
    // The tiers follow the columns of the draw itself (draw number to columns played).
    for (int c = 9; c + 1 < kDrawColumns; ++c) {
        const QString kat = Squeezed(names->cells[static_cast<size_t>(c)]);
        if (!PrizeTierNames().contains(kat)) continue;
        if (seen.contains(kat) ||
            Squeezed(heads->cells[static_cast<size_t>(c)]) != QStringLiteral("ΕΠ/ΧΙΕΣ") ||
            Squeezed(heads->cells[static_cast<size_t>(c + 1)]) != QStringLiteral("ΚΕΡΔΗ"))
            return {};
        seen << kat;
        layout.push_back({kat, c, c + 1});
        ++c;
    }
    for (qsizetype t = 0; t < kOldGameTiers; ++t)
        if (!seen.contains(PrizeTierNames()[t])) return {};
    return layout;
}

std::optional<std::vector<DrawPrize>> PrizesFromRow(const CellRow& row, std::int16_t klir,
                                                    const std::vector<TierColumns>& layout) {
    std::vector<DrawPrize> prizes;
    prizes.reserve(layout.size());
    for (const TierColumns& tier : layout) {
        if (tier.winners < 0 || tier.prize < 0 || tier.winners >= kDrawColumns ||
            tier.prize >= kDrawColumns)
            return std::nullopt;
        const Cell& prizeCell = row[static_cast<size_t>(tier.prize)];
        const auto winners = WinnersCell(row[static_cast<size_t>(tier.winners)]);
        if (!winners) return std::nullopt;
        DrawPrize p;
        p.KLIR = klir;
        p.kat = tier.kat;
        p.epit = *winners;
        if (IsJackpot(prizeCell)) {
            // Nobody won: the money went to the next draw.
            if (p.epit != 0) return std::nullopt;
            p.tzakpot = true;
        } else if (!IsDash(prizeCell)) {
            const auto amount = CellAmount(prizeCell);
            if (!amount) return std::nullopt;
            p.kerdos = *amount;
        }
        prizes.push_back(std::move(p));
    }
    return prizes;
}

YearDraws DrawsFromWorkbook(const Workbook& book) {
    YearDraws out;
    for (size_t i = 0; i < book.sheets.size(); ++i)
        if (i == 0 || IsDrawSheet(book.sheets[i])) ReadSheet(book.sheets[i], out);
    return out;
}

std::vector<Draw> MergeDraws(const std::vector<Draw>& read, const std::vector<Draw>& stored,
                             int firstYear) {
    std::vector<Draw> merged;
    std::set<int> seen;
    for (const Draw& d : read)
        if (seen.insert(d.KLIR).second) merged.push_back(d);
    for (const Draw& d : stored)
        if (d.hmer.isValid() && d.hmer.year() >= firstYear && seen.insert(d.KLIR).second)
            merged.push_back(d);
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Draw& a, const Draw& b) { return a.KLIR < b.KLIR; });
    return merged;
}

std::vector<DrawPrize> MergePrizes(const std::vector<Draw>& merged, const std::vector<Draw>& read,
                                   const std::vector<std::vector<DrawPrize>>& readPrizes,
                                   const std::vector<DrawPrize>& stored) {
    std::map<int, size_t> firstRead;
    for (size_t i = 0; i < read.size(); ++i) firstRead.try_emplace(read[i].KLIR, i);
    std::map<int, std::vector<const DrawPrize*>> kept;
    for (const DrawPrize& p : stored) kept[p.KLIR].push_back(&p);
    std::vector<DrawPrize> out;
    for (const Draw& d : merged) {
        if (const auto at = firstRead.find(d.KLIR); at != firstRead.end() &&
                                                    at->second < readPrizes.size() &&
                                                    !readPrizes[at->second].empty()) {
            const auto& tiers = readPrizes[at->second];
            out.insert(out.end(), tiers.begin(), tiers.end());
        } else if (const auto old = kept.find(d.KLIR); old != kept.end()) {
            for (const DrawPrize* p : old->second) out.push_back(*p);
        }
    }
    return out;
}

std::vector<int> MissingDrawNumbers(const std::vector<Draw>& draws, int firstYear) {
    std::set<int> numbers;
    for (const Draw& d : draws)
        if (d.hmer.isValid() && d.hmer.year() >= firstYear) numbers.insert(d.KLIR);
    std::vector<int> missing;
    int previous = numbers.empty() ? 0 : *numbers.begin();
    for (const int n : numbers) {
        for (int k = previous + 1; k < n; ++k) missing.push_back(k);
        previous = n;
    }
    return missing;
}

}  // namespace drawimport
