#pragma once

#include <array>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "systems/ColumnFilters.h"
#include "systems/NumberChoice.h"
#include "systems/SystemSheet.h"
#include "systems/SystemWheel.h"
#include "widgets/SecondaryWindow.h"

class Clock;
class ColumnListModel;
class Database;
class FilterChart;
class MyColumns;
class Printer;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QTableView;
class QToolButton;
class SystemBoards;
class WinsTable;
class WheelSearch;
struct WheelProgress;
struct WheelResult;

// Form8 "Συστήματα": the player's numbers as a full, filtered or reduced system, the filters with
// what the stored draws say about each, what each way wins, the columns, and ways to keep,
// print, export and copy them. The reduced system is searched on a thread of its own.
class SystemsWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    // Asks for a file name (a dialog in the program, a fixed path in tests); empty cancels.
    using PathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    enum class Way { Full, Filtered, Reduced };
    // How long a search for a reduced system may run before it hands over its best.
    static constexpr double kSearchSeconds = 15;

    SystemsWindow(Database& db, const Clock& clock, const MyColumns& columns, Printer& printer,
                  Prompter& prompter, QWidget* parent = nullptr);
    ~SystemsWindow() override;
    void SetCsvPathChooser(PathChooser chooser) { m_chooseCsvPath = std::move(chooser); }
    void SetPdfPathChooser(PathChooser chooser) { m_choosePdfPath = std::move(chooser); }

    // The columns of the chosen way, as the list shows them.
    const std::vector<systems::Column>& Columns() const;
    systems::SystemSheet Sheet() const;
    bool Searching() const { return m_search != nullptr; }

private:
    struct FilterRow {
        QCheckBox* on = nullptr;
        QSpinBox* low = nullptr;
        QSpinBox* high = nullptr;
        FilterChart* chart = nullptr;
        QLabel* share = nullptr;
    };

    void BuildWays();
    void BuildReduced(QWidget* frame);
    void BuildFilters();
    void BuildWins();
    void BuildColumns();
    void BuildButtons();

    void OnMainPressed(int number, bool fix);
    void OnJokerPressed(int number);
    void CopyLastColumn();
    void ClearNumbers();
    // The numbers changed: the full system again, then the filters.
    void NumbersChanged();
    // A filter changed: the filters again over the full system.
    void FiltersChanged();
    void ShowWay();
    Way CurrentWay() const;
    // Says what is missing before the columns can leave the window; false when something is.
    bool ReadyToLeave(const QString& caption);

    // The reduced way: the promises for the numbers now, the search and its end.
    void FillGuarantees();
    systems::Guarantee ChosenGuarantee() const;
    void StartSearch();
    // Stops a running search and waits for its thread; its result is dropped.
    void StopSearch();
    void OnSearchProgress(int generation, const WheelProgress& progress);
    void OnSearchDone(int generation, const WheelResult& result);
    // Drops the reduced system (the numbers or the promise changed).
    void ForgetReduced();
    void ShowReducedState();
    void ShowWins();

    void Keep();
    void Print();
    void ExportCsv();
    void CopyToClipboard();

    Database& m_db;
    const Clock& m_clock;
    const MyColumns& m_runColumns;
    Printer& m_printer;
    Prompter& m_prompter;
    PathChooser m_chooseCsvPath;
    PathChooser m_choosePdfPath;

    NumberChoice m_choice;
    systems::DrawFacts m_facts;
    std::array<systems::Histogram, systems::kFilterCount> m_histograms;
    systems::FilterSettings m_settings = systems::AllOff();
    std::vector<systems::Column> m_full;
    systems::FilterOutcome m_filtered;

    // The reduced system and what it was built for.
    std::vector<systems::Column> m_reduced;
    systems::FilterOutcome m_reducedFiltered;
    systems::Guarantee m_reducedGuarantee;
    std::vector<int> m_reducedOthers;
    std::vector<int> m_reducedFixed;
    std::int64_t m_reducedBound = 0;
    bool m_reducedProved = false;
    bool m_reducedCancelled = false;
    systems::Coverage m_coverage;  // of the filtered reduced system
    std::unique_ptr<WheelSearch> m_search;
    std::thread m_worker;
    int m_generation = 0;
    std::vector<int> m_winsFor;  // the numbers the table of wins was counted among  // a search's
                                 // result counts only while no newer search began

    SystemBoards* m_boards = nullptr;
    QLabel* m_price = nullptr;
    std::array<QRadioButton*, 3> m_ways{};
    std::array<QLabel*, 3> m_wayFigures{};
    QComboBox* m_guarantees = nullptr;
    QCheckBox* m_reducedWithFilters = nullptr;
    QToolButton* m_startSearch = nullptr;
    QToolButton* m_stopSearch = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_reducedState = nullptr;
    QTableView* m_wins = nullptr;
    WinsTable* m_winsTable = nullptr;
    std::array<FilterRow, systems::kFilterCount> m_filterRows{};
    QLabel* m_columnsCount = nullptr;
    QListView* m_list = nullptr;
    ColumnListModel* m_model = nullptr;
};
