#pragma once

#include <QObject>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

#include "ticket/Generator.h"
#include "ticket/SystemFigures.h"

class BoardState;
class Database;
class MyColumns;
class Prompter;
class QTimer;
class RandomSource;
class RecentDraws;

// What the player does on the main window with the boards: sizes, "Επέλεξε", "Απόκλεισε",
// "Καθαρισμός", "Διαγραφή", the saved columns and demo mode. It keeps the texts the info panel
// shows and tells the widgets when to read them again; it owns no widget.
class TicketBuilder : public QObject {
    Q_OBJECT
public:
    // Label14(0..7): full system columns and cost, first and second standard system columns and
    // cost, struck-out main and joker numbers.
    static constexpr int kFigureCount = 8;
    static inline const QString kTooFewText = QStringLiteral("Δεν αρκούν οι ελεύθεροι αριθμοί");
    static inline const QString kTooFewTitle = QStringLiteral("Λάθος");
    static constexpr int kDemoInterval = 250;

    TicketBuilder(BoardState& board, MyColumns& columns, RandomSource& random, Prompter& prompter,
                  const RecentDraws& recent, QObject* parent = nullptr);

    const GeneratorOptions& Options() const { return m_options; }
    const MyColumns& Columns() const { return m_columns; }
    const QString& Figure(int index) const { return m_figures[static_cast<size_t>(index)]; }
    // List1: one raw entry per slot ("0512233445 - 07"), rewritten only when a column is stored.
    const QStringList& RawColumns() const { return m_rawColumns; }
    // Label15(s): the display line of a saved slot (" 5,12,23,34,45 |  7").
    QString SavedLine(int slot) const;
    // The standard system of the current size, or nullptr.
    const StandardSystem* Standard() const { return FindStandardSystem(m_options.mainCount); }

    // ShowSystemRows (Combo1): a new n releases the chosen numbers, zeroes the six system
    // figures and asks for Combo4 to be refilled with 1..n-1 (K back to 1).
    void ShowSystemRows(int n);
    void SetJokerCount(int j) { m_options.jokerCount = j; }
    void SetStrikePrevious(bool on);
    void SetNoHorizontal(bool on) { m_options.noHorizontal = on; }
    void SetNoVertical(bool on) { m_options.noVertical = on; }
    void SetFollowingTest(bool on) { m_options.followingTest = on; }
    void SetFollowingCount(int K) { m_options.followingCount = K; }
    void SetExcludedDraws(int N) { m_options.excludedDraws = N; }
    void SetFollowingDraws(int M) { m_options.followingDraws = M; }

    // "Διαγραφή": the chosen numbers become allowed, the six system figures "0".
    void ClearChosen();
    // "Καθαρισμός": every number allowed, all eight figures "0".
    void ClearBoards();
    // The image beside a size chooser: the chosen numbers become struck out.
    void StrikeChosen();
    // "Απόκλεισε": clear the boards, strike out every number of the last N draws, count them.
    void ExcludeRecent(Database& db);

    // "Επέλεξε". With too few allowed numbers it stops demo mode and shows the message; returns
    // whether a column was drawn.
    bool GenerateColumn();
    // ShowSystemFigures: the figures of the column on the boards at the current sizes.
    void ShowSystemFigures();
    // The price of a column changed: the system figures on show are made again at the new
    // ColumnPrice, for the sizes they were made for. Figures that read "0" stay so.
    void RepriceSystemFigures();
    // StoreColumn: pushes the chosen column into MyColumns and rewrites List1.
    void StoreColumn();
    // Command15: empties the six slots; List1 stays as it is.
    void ClearSavedColumns();

    // Demo mode: a column every quarter second until stopped. StartDemo refuses (with the
    // message) when too few numbers are allowed; it unticks and locks Check1 while it runs.
    bool StartDemo();
    void StopDemo();
    bool IsDemoRunning() const;
    // The timer that drives the demo (Timer3). The builder makes its own until given one.
    void SetDemoTimer(QTimer* timer);
    QTimer* DemoTimer() const { return m_demoTimer; }

    int LastRejections() const { return m_lastRejections; }

Q_SIGNALS:
    void figuresChanged();
    // n changed: Combo4 must hold "1".."n-1" with "1" selected and the standard rows follow.
    void systemRowsChanged();
    // MyColumns or List1 changed.
    void columnsChanged();
    // Demo mode switched on or off; Check1 follows (unticked, disabled while running).
    void demoChanged(bool running);
    void strikePreviousChanged(bool on);
    // A column is being drawn (the hourglass): true once enough numbers are known to be free,
    // false when the column is stored. Never true while the "too few numbers" message shows.
    void busy(bool drawing);

private:
    void SetFigures(int from, int to, const QString& text);
    // Figures 0..5 for a system of n main and j joker numbers at ColumnPrice.
    void ApplySystemFigures(int n, int j);

    BoardState& m_board;
    MyColumns& m_columns;
    RandomSource& m_random;
    Prompter& m_prompter;
    const RecentDraws& m_recent;
    GeneratorOptions m_options;
    std::array<QString, kFigureCount> m_figures;
    // The main and joker counts of the system figures on show; none while they read "0".
    std::optional<std::pair<int, int>> m_shownSizes;
    QStringList m_rawColumns;
    QTimer* m_demoTimer = nullptr;
    int m_lastRejections = 0;
};
