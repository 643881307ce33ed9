#pragma once

#include <functional>
#include <vector>

#include "checker/ColumnCheck.h"
#include "widgets/SecondaryWindow.h"

class Clock;
class Database;
class MyColumns;
class Prompter;
class TypedColumns;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

// Form7 "Έλεγχος στηλών": the player's columns (this run's, typed ones, kept ones) checked
// against the stored draws, with the prize tiers per draw and a summary over the chosen draws.
// The typed columns live in `typed`, which outlives the window.
class CheckerWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    // Asks where to save the CSV (a file dialog in the program, a fixed path in tests); an
    // empty answer cancels.
    using CsvPathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

    CheckerWindow(Database& db, const Clock& clock, const MyColumns& columns, TypedColumns& typed,
                  Prompter& prompter, QWidget* parent = nullptr);
    void SetCsvPathChooser(CsvPathChooser chooser) { m_chooseCsvPath = std::move(chooser); }
    const CheckResult& Result() const { return m_result; }

private:
    enum class Origin { ThisRun, Typed, Kept };
    struct Entry {
        PlayedColumn column;
        Origin origin = Origin::ThisRun;
        qint64 keptId = 0;
        QDate keptOn;
        QString name;  // a kept system's name, shown in place of its numbers
    };

    void BuildColumnsArea();
    void BuildResultArea();
    void BuildSummary();
    // Fills the columns list: this run's, the typed ones, then the kept ones; selects the row.
    // Returns the error of reading the kept ones, if any.
    QString FillColumns(int select);
    void ReportKeptError(const QString& error);
    // An entry as the list shows it: its numbers cut short with "…" when the row is too narrow
    // for them (the whole entry is then its tooltip).
    QString EntryText(const Entry& entry, bool* cut = nullptr) const;
    // The summary's cells as wide as the largest totals the stored draws allow.
    void SizeSummary();
    const Entry* Current() const;
    int RowOf(const PlayedColumn& column) const;

    void AddTyped();
    void KeepCurrent();
    void RemoveCurrent();
    void Export();
    // The selected column against the chosen draws: the list and the summary.
    void Check();
    void ShowSummary(const QString& note);

    Database& m_db;
    const Clock& m_clock;
    const MyColumns& m_runColumns;
    TypedColumns& m_typed;
    Prompter& m_prompter;
    CsvPathChooser m_chooseCsvPath;

    std::vector<Draw> m_draws;     // every stored draw, oldest first, read when the window opens
    PrizeBook m_prizes;            // their stored prize tiers, read with them
    std::vector<int> m_years;      // the years of the stored draws, newest first
    std::vector<Entry> m_entries;  // one per row of the columns list
    CheckResult m_result;

    QListWidget* m_columnsList = nullptr;
    QLineEdit* m_typedText = nullptr;
    QComboBox* m_drawsChooser = nullptr;
    QTableWidget* m_resultList = nullptr;
    std::array<QLabel*, kTierCount> m_tierNames{};
    std::array<QLabel*, kTierCount> m_tierWins{};
    QLabel* m_drawCountCaption = nullptr;
    QLabel* m_drawCount = nullptr;
    QLabel* m_systemColumnsCaption = nullptr;
    QLabel* m_systemColumns = nullptr;
    QLabel* m_bestTier = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_money = nullptr;  // won, cost and balance in euro
};
