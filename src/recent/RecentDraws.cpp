#include "recent/RecentDraws.h"

#include <algorithm>
#include <array>

#include "common/GreekFormat.h"
#include "common/Numeric.h"
#include "store/Database.h"
#include "store/Snapshot.h"

namespace {

// Marker colours by the rank of the clicked main number: dark red, dark green, dark blue,
// olive, purple; the joker's marker is red.
constexpr std::array<std::uint32_t, 5> kMainMarkerColours{0x800000, 0x004000, 0x0000C0, 0x808000,
                                                          0xC000C0};
constexpr std::uint32_t kJokerMarkerColour = 0xFF0000;

bool FitsTwoDigits(int value) {
    return value >= 0 && value <= 99;
}

}  // namespace

QString RecentRowText(const Draw& draw) {
    if (draw.KLIR < 0 || draw.KLIR > 9999 || !FitsTwoDigits(draw.joker)) return {};
    std::array<int, 5> main{};
    for (size_t i = 0; i < main.size(); ++i) {
        if (!FitsTwoDigits(draw.no[i])) return {};
        main[i] = draw.no[i];
    }
    std::sort(main.begin(), main.end());
    QString text = draw.e5_1 != 0 ? QStringLiteral("! ") : QStringLiteral("  ");
    text += QStringLiteral("%1").arg(draw.KLIR, 4, 10, QLatin1Char('0'));
    for (const int number : main) text += QStringLiteral(" | ") + TwoDigits(number);
    text += QStringLiteral(" || ") + TwoDigits(draw.joker);
    return text;
}

QString RecentTooltip(const Draw& draw) {
    QString text = QStringLiteral("%1: ").arg(draw.KLIR, 4, 10, QLatin1Char('0')) +
                   greek::Date(draw.hmer) + QLatin1Char(' ');
    if (draw.e5_1 == 0) return text + QStringLiteral("ΤΖΑΚ-ΠΟΤ");
    return text + QStringLiteral("ΕΠΙΤΥΧΙΕΣ 5+1 : ") + QString::number(draw.e5_1) +
           QStringLiteral(" / ΚΕΡΔΗ : ") + greek::Grouped(static_cast<double>(draw.k5_1), 4) +
           greek::kEuro;
}

QString RecentCaption(const QDate& newest) {
    return QStringLiteral("Τελευταίες κληρώσεις (πρόσφατη:") + greek::Date(newest) +
           QLatin1Char(')');
}

std::vector<RecentMarker> BuildRecentMarkers(const QStringList& rows, int clicked) {
    std::vector<RecentMarker> markers;
    if (clicked < 0 || clicked >= rows.size()) return markers;
    const QString& source = rows[clicked];
    std::array<QString, 5> mainFields;
    for (size_t p = 0; p < mainFields.size(); ++p)
        mainFields[p] = source.mid(kRecentMainColumns[p] - 1, 2);
    const QString jokerField = source.mid(kRecentJokerColumn - 1, 2);

    // Main numbers are looked for only in the number columns, so digits of a draw number or
    // a joker never take a marker; a main number never matches another row's joker either.
    for (int j = 0; j < rows.size(); ++j) {
        if (j == clicked) continue;
        for (size_t p = 0; p < mainFields.size(); ++p) {
            if (mainFields[p].size() != 2) continue;
            for (const int column : kRecentMainColumns) {
                if (rows[j].mid(column - 1, 2) == mainFields[p]) {
                    markers.push_back({j, column, mainFields[p], kMainMarkerColours[p]});
                    break;
                }
            }
        }
    }
    for (int j = 0; j < rows.size(); ++j) {
        if (j == clicked || jokerField.size() != 2) continue;
        if (rows[j].mid(kRecentJokerColumn - 1, 2) == jokerField)
            markers.push_back({j, kRecentJokerColumn, jokerField, kJokerMarkerColour});
    }
    return markers;
}

RecentDraws::RecentDraws() {
    for (int k = 0; k < kRows; ++k) {
        m_rows << kBlankRow;
        m_tooltips << QString();
    }
}

int RecentDraws::ShowLastDraws(Database& db) {
    Snapshot snapshot = db.OpenSnapshot(Database::kSelectDrawsByKlir);
    return ShowLastDraws(snapshot);
}

int RecentDraws::ShowLastDraws(Snapshot& snapshot) {
    snapshot.MoveFirst();
    snapshot.MoveLast();
    if (snapshot.IsBOF() || snapshot.IsEOF()) return 0;
    m_caption = RecentCaption(snapshot.DateField(QStringLiteral("hmer")));
    int written = 0;
    const DrawColumns columns(snapshot);
    for (int k = 0; k < kRows && !snapshot.IsBOF(); ++k) {
        const Draw draw = columns.Read(snapshot);
        const QString text = RecentRowText(draw);
        if (text.isEmpty()) break;
        m_rows[k] = text;
        m_tooltips[k] = RecentTooltip(draw);
        ++written;
        snapshot.MovePrevious();
    }
    return written;
}
