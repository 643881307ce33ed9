#pragma once

#include <QObject>
#include <array>

#include "recent/RecentDraws.h"

class BoardState;
class Database;
class InfoPanel;
class MyColumns;
class Prompter;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QToolButton;
class QWidget;
class RandomSource;
class RecentDrawsPanel;
class TicketBuilder;

// The main window's ticket controls: the size choosers, the info panel's figures, saved columns
// and generator options, the recent draws frame, "Επέλεξε", "Απόκλεισε" with its chooser, the
// demo stop panel and List1. It finds the window's frames and buttons by their names and
// creates what goes inside them; the TicketBuilder does the work.
class TicketControls : public QObject {
    Q_OBJECT
public:
    TicketControls(QWidget* form, BoardState& board, MyColumns& columns, RandomSource& random,
                   Prompter& prompter, Database& db);
    ~TicketControls() override;

    TicketBuilder& Builder() { return *m_builder; }
    const RecentDraws& Recent() const { return m_recent; }
    RecentDrawsPanel* RecentPanel() const { return m_recentPanel; }
    // List1: the saved columns in raw form, hidden until the menu shows it.
    QListWidget* RawList() const { return m_rawColumnsList; }

    // ShowLastDraws: refills the recent draws frame from the draw table.
    void ShowLastDraws();
    // The start-up part of the controls, in order: List1 emptied, Combo1 "5".."45" (its first
    // selection runs ShowSystemRows), Combo2 "1".."20", Combo5 "1".."5", the row ramp, Combo3
    // "1".."25"; each with its first entry selected.
    void FillChoosers();

    // "Επέλεξε"; the pointer shows the hourglass while the column is drawn.
    void Generate();
    // "Απόκλεισε".
    void Exclude();
    // The menu's demo entry; false (with the message shown) when too few numbers are free.
    bool StartDemo();
    void StopDemo();

private:
    void BuildSavedColumns(QWidget* lowerBox);
    void BuildExclusionChooser(QWidget* exclusionBox);
    void BuildDemoPanel(QWidget* form);
    void ShowFigures();
    void ShowSystemRows();
    void ShowColumns();
    void OnDemoChanged(bool running);

    QWidget* m_form;
    Database& m_db;
    InfoPanel* m_info = nullptr;
    RecentDraws m_recent;
    TicketBuilder* m_builder = nullptr;
    RecentDrawsPanel* m_recentPanel = nullptr;
    QComboBox* m_mainSizeChooser = nullptr;
    QComboBox* m_jokerSizeChooser = nullptr;
    QComboBox* m_excludedDrawsChooser = nullptr;
    QComboBox* m_followingCountChooser = nullptr;
    QComboBox* m_followingDrawsChooser = nullptr;
    std::array<QCheckBox*, 4> m_checks{};
    std::array<QLabel*, 6> m_lines{};
    QToolButton* m_clearSavedButton = nullptr;
    QWidget* m_demoStopPanel = nullptr;
    QToolButton* m_demoStopButton = nullptr;
    QListWidget* m_rawColumnsList = nullptr;
};
