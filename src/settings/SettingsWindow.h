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
    // The price now stored, and already ColumnPrice: whoever shows a figure made with the price
    // shows it again.
    void priceSaved(float price);

private:
    void Save();

    Database& m_db;
    Prompter& m_prompter;
    QLineEdit* m_priceBox = nullptr;
};
