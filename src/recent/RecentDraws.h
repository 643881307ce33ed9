#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "store/Draw.h"

class Database;
class Snapshot;

// A recent-draw row as the panel shows it, 37 fixed-width characters:
// "! 2831 | 05 | 09 | 40 | 42 | 45 || 05". "! " marks a draw with 5+1 winners; the main numbers
// are in ascending order. The number columns start at 1-based character 10, 15, 20, 25 and 30,
// the joker at 36. Empty when the draw does not fit the columns (a number of more than two
// digits, a draw number of more than four): a row with shifted columns would feed wrong numbers
// to the markers and to the generator's following-draws test.
QString RecentRowText(const Draw& draw);
// "2831: 12/11/2024 ΕΠΙΤΥΧΙΕΣ 5+1 : 1 / ΚΕΡΔΗ : 4.229.301€", or "... ΤΖΑΚ-ΠΟΤ" with no winner.
QString RecentTooltip(const Draw& draw);
// "Τελευταίες κληρώσεις (πρόσφατη:12/11/2024)".
QString RecentCaption(const QDate& newest);

// The 1-based character columns of the row texts that hold numbers.
inline constexpr int kRecentMainColumns[5] = {10, 15, 20, 25, 30};
inline constexpr int kRecentJokerColumn = 36;

// A coloured box over two digits of a row that the clicked row shares.
struct RecentMarker {
    int row = 0;            // the row it sits on
    int column = 0;         // 1-based character position of its first digit
    QString text;           // the two digits
    std::uint32_t rgb = 0;  // text colour 0xRRGGBB
};

// The markers for a click on row `clicked`: on every other row, each of the clicked draw's main
// numbers found among that row's number columns (never in its draw number), in the colour of
// its rank (smallest first), and the clicked joker where the other row's joker equals it.
std::vector<RecentMarker> BuildRecentMarkers(const QStringList& rows, int clicked);

// The 31 rows of the recent draws panel, newest draw first, and the frame caption.
class RecentDraws {
public:
    static constexpr int kRows = 31;
    static inline const QString kBlankRow =
        QStringLiteral(" |0000 | 00 | 00 | 00 | 00 | 00 || 00 |");
    static inline const QString kBlankCaption = QStringLiteral("Τελευταίες κληρώσεις");

    RecentDraws();

    const QStringList& Rows() const { return m_rows; }
    const QStringList& Tooltips() const { return m_tooltips; }
    const QString& Caption() const { return m_caption; }

    // ShowLastDraws: rewrites the caption and the rows from the draw table, newest first.
    // A table with fewer than 31 draws fills what there is; an empty or unreadable table
    // leaves everything as it was. The rows after a draw that does not fit the layout keep
    // their text. Returns how many rows were written.
    int ShowLastDraws(Database& db);
    // The same from a snapshot of "select * from stoixeia order by KLIR".
    int ShowLastDraws(Snapshot& snapshot);

private:
    QStringList m_rows;
    QStringList m_tooltips;
    QString m_caption = kBlankCaption;
};
