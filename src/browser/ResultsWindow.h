#pragma once

#include "widgets/SecondaryWindow.h"

class Clock;
class Database;
class Prompter;
class QComboBox;
class QLabel;
class QListWidget;

// Form6 "Αποτελέσματα κληρώσεων": the stored draws, newest first, all of them or one year's,
// with the 5+1 summary below the list and, on request, the prize table of the chosen draw.
class ResultsWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    ResultsWindow(Database& db, const Clock& clock, Prompter& prompter, QWidget* parent = nullptr);

private:
    // Click of Combo1: the list and the summary for the chosen entry.
    void ListDraws(int position);
    // Rebuilds the list; returns the reading error, if any.
    QString Fill(int position);
    void Report(const QString& error);
    // "Κέρδη κλήρωσης": the prize table of the draw chosen in the list.
    void ShowPrizes();

    Database& m_db;
    Prompter& m_prompter;
    QListWidget* m_list = nullptr;
    QComboBox* m_years = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_winDraws = nullptr;
    QLabel* m_share = nullptr;
    QLabel* m_winTotal = nullptr;
};
