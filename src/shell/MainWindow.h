#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "checker/TypedColumns.h"
#include "printing/Printer.h"
#include "shell/MenuPanel.h"
#include "ticket/BoardState.h"
#include "ticket/MyColumns.h"

class BoardsPanel;
class Clock;
class Database;
class HelpPanel;
class InfoPanel;
class Prompter;
class Printer;
class QGroupBox;
class SyncPanel;
class QTimer;
class QToolButton;
class RandomSource;
class TicketControls;

struct MainWindowOptions {
    QString dataFolder;    // where jdata.mdb lives
    QString resultServer;  // scheme and host of the operator's result-file server
    QString readerPath;    // the child process that reads downloaded workbooks
};

// Form1: the program's home. It owns the board state, the saved columns and the one database
// connection's use for the whole run; every other window is reached from it and returns to it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(Database& db, const Clock& clock, RandomSource& random, Prompter& prompter,
               MainWindowOptions options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence. Returns a Greek message when the database cannot be opened; the
    // caller shows it and ends the program.
    QString Load();

    BoardState& Boards() { return m_board; }
    MyColumns& Columns() { return m_columns; }
    InfoPanel* Info() const { return m_infoPanel; }
    BoardsPanel* BoardsFrame() const { return m_boardsPanel; }
    // The ticket builder's controls: generator, exclusion, saved columns, recent draws, demo.
    TicketControls* Ticket() const { return m_ticket; }

    // "Διαγραφή": the chosen numbers become allowed again; the six system figures read "0".
    void ClearChosen();
    // "Καθαρισμός": every number allowed; all eight figures read "0".
    void ClearBoards();

    // Hides this window and shows a secondary one; its returnRequested() signal brings this
    // window back as it was left (an open menu stays open). The secondary window has no parent,
    // so it stands on its own while this one is hidden; one still open goes with this window.
    void SwitchTo(QWidget* secondary);
    // Opens one of the secondary windows by its name ("Form2".."Form8") through SwitchTo.
    void OpenForm(const QString& name);

    // The menu and help panels are built when first opened; these build them if need be.
    MenuPanel* Menu();
    HelpPanel* Help();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private Q_SLOTS:
    void OnSecondaryReturn();
    void OnSwitchRequested(const QString& formName);

private:
    void BuildBottomRow();
    void SetTabOrder();
    // The help or menu panel when one is shown over the window (help above menu).
    QWidget* CoveringPanel() const;
    void ReturnFrom(QWidget* secondary);
    void OnStartupSyncTimer();
    void Exit();
    // SyncResults on the progress panel, then ShowLastDraws.
    void RunSync();
    // The sign beside the recent draws' date while the latest update has failed.
    void ShowUpdateSign();
    void OnMenu(MenuPanel::Entry entry);
    SyncPanel* Progress();
    // The secondary window of that name, made afresh; nullptr for an unknown name.
    QWidget* MakeForm(const QString& name);

    Database& m_db;
    const Clock& m_clock;
    RandomSource& m_random;
    Prompter& m_prompter;
    MainWindowOptions m_options;

    BoardState m_board;
    MyColumns m_columns;
    TypedColumns m_typedColumns;  // the column checker's typed columns, kept for the run

    BoardsPanel* m_boardsPanel = nullptr;
    InfoPanel* m_infoPanel = nullptr;
    QGroupBox* m_recentFrame = nullptr;
    QWidget* m_exclusionBox = nullptr;
    QToolButton* m_generateButton = nullptr;     // Επέλεξε
    QToolButton* m_excludeButton = nullptr;      // Απόκλεισε
    QToolButton* m_clearBoardsButton = nullptr;  // Καθαρισμός
    QToolButton* m_clearChosenButton = nullptr;  // Διαγραφή
    QToolButton* m_moreButton = nullptr;         // Περισσότερα
    QToolButton* m_exitButton = nullptr;         // Έξοδος
    QTimer* m_startupSyncTimer = nullptr;        // one-shot start-up synchronisation
    QTimer* m_demoTimer = nullptr;               // demo mode
    TicketControls* m_ticket = nullptr;
    std::unique_ptr<Printer> m_printer;  // the print window's printer, made when it opens
    SyncPanel* m_syncPanel = nullptr;
    bool m_syncing = false;
    bool m_closeAfterSync = false;
    MenuPanel* m_menuPanel = nullptr;
    HelpPanel* m_helpPanel = nullptr;
    QPointer<QWidget> m_secondary;  // the secondary window on screen, deleted with this one
};
