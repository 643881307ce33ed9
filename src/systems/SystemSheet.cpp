#include "systems/SystemSheet.h"

#include <QDir>
#include <QSaveFile>

#include "common/GreekFormat.h"
#include "printing/PrintLayout.h"

namespace systems {

namespace {

using printing::kLeft;
// The printed lines are as wide as the rule, in Courier 12 a little over 66 characters.
constexpr int kLineWidth = 66;
const QString kSystemTitle = QStringLiteral("Σύστημα για το παιχνίδι του ΟΠΑΠ, Τζόκερ");

// Breaks a line at blanks so that no piece is longer than the printed width.
QStringList Wrapped(const QString& line) {
    QStringList out;
    QString current;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!current.isEmpty() && current.size() + 1 + word.size() > kLineWidth) {
            out << current;
            current = QStringLiteral("  ");  // a carried-on line stands in a little
        } else if (!current.isEmpty() && current != QStringLiteral("  ")) {
            current += QLatin1Char(' ');
        }
        current += word;
    }
    if (!current.isEmpty()) out << current;
    return out;
}

QString CountedNumbers(const std::vector<int>& numbers) {
    return QStringLiteral("(%1): %2").arg(numbers.size()).arg(NumbersText(numbers));
}

}  // namespace

QString ColumnsAndCost(long long columns, long long jokers, double price) {
    const long long played = columns * jokers;
    return QStringLiteral("%1 × %2 = %3 %4 · %5")
        .arg(greek::Grouped(static_cast<double>(columns), 1))
        .arg(jokers)
        .arg(greek::Grouped(static_cast<double>(played), 1))
        .arg(played == 1 ? QStringLiteral("στήλη") : QStringLiteral("στήλες"))
        .arg(greek::Price(static_cast<double>(played) * price));
}

QStringList DescriptionLines(const SystemSheet& sheet) {
    QStringList lines;
    lines << QStringLiteral("Αριθμοί ") + CountedNumbers(sheet.numbers);
    if (!sheet.fixed.empty()) lines << QStringLiteral("Σταθεροί: ") + NumbersText(sheet.fixed);
    lines << QStringLiteral("Τζόκερ ") + CountedNumbers(sheet.jokers);
    lines << QStringLiteral("Τρόπος: ") + sheet.way;
    if (!sheet.promise.isEmpty()) lines << QStringLiteral("Εγγύηση: ") + sheet.promise;
    if (!sheet.filters.isEmpty()) lines << QStringLiteral("Φίλτρα: ") + sheet.filters;
    lines << QStringLiteral("Στήλες: ") +
                 ColumnsAndCost(static_cast<long long>(sheet.columns.size()),
                                static_cast<long long>(sheet.jokers.size()), sheet.price);
    return lines;
}

PageShape ShapeFor(Printer::Orientation orientation) {
    return orientation == Printer::Orientation::Portrait ? PageShape{3, 44} : PageShape{4, 27};
}

QStringList PrintRows(const std::vector<Column>& columns, int perRow) {
    QStringList rows;
    const int width = static_cast<int>(QString::number(columns.size()).size());
    QString row;
    for (size_t i = 0; i < columns.size(); ++i) {
        const int place = static_cast<int>(i % static_cast<size_t>(perRow));
        if (place > 0) row += QStringLiteral("  ");
        row += QStringLiteral("%1. %2").arg(i + 1, width).arg(ColumnPairsText(columns[i]));
        if (place == perRow - 1) {
            rows << row;
            row.clear();
        }
    }
    if (!row.isEmpty()) rows << row;
    return rows;
}

namespace {

// The description as printed, and how many rows of columns the first page has room for beside it.
QStringList PrintedDescription(const SystemSheet& sheet) {
    QStringList description;
    for (const QString& line : DescriptionLines(sheet)) description << Wrapped(line);
    return description;
}

int FirstPageRows(const PageShape& shape, const QStringList& description) {
    // The first page gives room to the description and the empty line under it.
    return std::max(1, shape.rowsPerPage - static_cast<int>(description.size()) - 1);
}

int Pages(qsizetype rows, int firstPageRows, const PageShape& shape) {
    if (rows <= firstPageRows) return 1;
    return 1 + static_cast<int>((rows - firstPageRows + shape.rowsPerPage - 1) / shape.rowsPerPage);
}

}  // namespace

int PageCount(const SystemSheet& sheet, Printer::Orientation orientation) {
    const PageShape shape = ShapeFor(orientation);
    const auto rows =
        static_cast<qsizetype>((sheet.columns.size() + static_cast<size_t>(shape.perRow) - 1) /
                               static_cast<size_t>(shape.perRow));
    return Pages(rows, FirstPageRows(shape, PrintedDescription(sheet)), shape);
}

QString PrintSystem(Printer& p, const SystemSheet& sheet, Printer::Orientation orientation) {
    const PageShape shape = ShapeFor(orientation);
    const QStringList rows = PrintRows(sheet.columns, shape.perRow);
    const QStringList description = PrintedDescription(sheet);
    const int firstPageRows = FirstPageRows(shape, description);
    const int pages = Pages(rows.size(), firstPageRows, shape);

    p.SetOrientation(orientation);
    qsizetype next = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) p.NewPage();
        printing::PrintPageTop(p, kSystemTitle);
        if (page == 1) {
            for (const QString& line : description) {
                p.SetCurrentX(kLeft);
                p.PrintLine(line);
            }
            p.PrintLine();
        }
        const qsizetype room = page == 1 ? firstPageRows : shape.rowsPerPage;
        for (qsizetype i = 0; i < room && next < rows.size(); ++i, ++next) {
            p.SetCurrentX(kLeft);
            p.PrintLine(rows[next]);
        }
        p.PrintLine();
        p.SetCurrentX(kLeft);
        p.PrintLine(QStringLiteral("Σελίδα %1 από %2").arg(page).arg(pages));
        printing::PrintPageRule(p);
    }
    return p.EndDoc();
}

QByteArray SystemCsv(const SystemSheet& sheet) {
    const QString end = QStringLiteral("\r\n");
    QString text;
    auto field = [&](const QString& name, const QString& value) {
        text += name + QLatin1Char(';') + value + end;
    };
    field(QStringLiteral("Numvio"), QStringLiteral("Σύστημα Τζόκερ"));
    field(QStringLiteral("Αριθμοί"), NumbersText(sheet.numbers));
    if (!sheet.fixed.empty()) field(QStringLiteral("Σταθεροί"), NumbersText(sheet.fixed));
    field(QStringLiteral("Τζόκερ"), NumbersText(sheet.jokers));
    field(QStringLiteral("Τρόπος"), sheet.way);
    if (!sheet.promise.isEmpty()) field(QStringLiteral("Εγγύηση"), sheet.promise);
    if (!sheet.filters.isEmpty()) field(QStringLiteral("Φίλτρα"), sheet.filters);
    field(QStringLiteral("Στήλες"), QString::number(sheet.columns.size()));
    field(QStringLiteral("Στήλες με τα τζόκερ"), QString::number(sheet.PlayedColumns()));
    field(QStringLiteral("Κόστος"), greek::Fixed2(sheet.Cost()));
    text += end;
    text += QStringLiteral("Στήλη;1ος;2ος;3ος;4ος;5ος;Τζόκερ") + end;
    const QString jokers = NumbersText(sheet.jokers);
    for (size_t i = 0; i < sheet.columns.size(); ++i) {
        text += QString::number(i + 1);
        for (const std::uint8_t n : sheet.columns[i]) text += QLatin1Char(';') + QString::number(n);
        text += QLatin1Char(';') + jokers + end;
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString SaveSystemCsv(const QString& path, const SystemSheet& sheet) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SystemCsv(sheet)) < 0 || !file.commit())
        return QStringLiteral("Δεν ήταν δυνατή η αποθήκευση του αρχείου «%1»: %2.")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

QString ClipboardText(const SystemSheet& sheet) {
    const QString jokers = QStringLiteral(" + ") + NumbersText(sheet.jokers);
    QString text;
    text.reserve(static_cast<qsizetype>(sheet.columns.size()) * 24);
    for (const Column& c : sheet.columns) text += ColumnPlainText(c) + jokers + QLatin1Char('\n');
    return text;
}

}  // namespace systems
