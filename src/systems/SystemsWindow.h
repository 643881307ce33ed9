#pragma once

#include <array>
#include <functional>
#include <vector>

#include "systems/ColumnFilters.h"
#include "systems/NumberChoice.h"
#include "systems/SystemSheet.h"
#include "widgets/SecondaryWindow.h"

class Clock;
class ColumnListModel;
class Database;
class FilterChart;
class MyColumns;
class Printer;
class Prompter;
class QCheckBox;
class QLabel;
class QListView;
class QRadioButton;
class QSpinBox;
class SystemBoards;

// Form8 "Συστήματα": the player's numbers as a full or filtered system, the filters with what
// the stored draws say about each, the columns, and ways to keep, print, export and copy them.
class SystemsWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    // Asks for a file name (a dialog in the program, a fixed path in tests); empty cancels.
    using PathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    enum class Way { Full, Filtered };

    SystemsWindow(Database& db, const Clock& clock, const MyColumns& columns, Printer& printer,
                  Prompter& prompter, QWidget* parent = nullptr);
    void SetCsvPathChooser(PathChooser chooser) { m_chooseCsvPath = std::move(chooser); }
    void SetPdfPathChooser(PathChooser chooser) { m_choosePdfPath = std::move(chooser); }

    // The columns of the chosen way, as the list shows them.
    const std::vector<systems::Column>& Columns() const;
    systems::SystemSheet Sheet() const;

private:
    struct FilterRow {
        QCheckBox* on = nullptr;
        QSpinBox* low = nullptr;
        QSpinBox* high = nullptr;
        FilterChart* chart = nullptr;
        QLabel* share = nullptr;
    };

    void BuildWays();
    void BuildFilters();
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

    SystemBoards* m_boards = nullptr;
    QLabel* m_price = nullptr;
    std::array<QRadioButton*, 2> m_ways{};
    std::array<QLabel*, 2> m_wayFigures{};
    std::array<FilterRow, systems::kFilterCount> m_filterRows{};
    QLabel* m_columnsCount = nullptr;
    QListView* m_list = nullptr;
    ColumnListModel* m_model = nullptr;
};
