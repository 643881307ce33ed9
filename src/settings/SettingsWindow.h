#pragma once

#include "widgets/SecondaryWindow.h"

class Clock;
class Database;
class Prompter;
class QLineEdit;

// Form2 "Γενικές ρυθμίσεις": the price of one column and the years whose draws are kept.
class SettingsWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    SettingsWindow(Database& db, const Clock& clock, Prompter& prompter, QWidget* parent = nullptr);

Q_SIGNALS:
    // The price now stored; the main window shows it on its price label. ColumnPrice, which
    // the cost figures use, keeps the price read at start-up until the next start.
    void priceSaved(float price);

private:
    void Save();

    Database& m_db;
    Prompter& m_prompter;
    QLineEdit* m_priceBox = nullptr;
};
