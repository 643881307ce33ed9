#pragma once

#include <QDate>
#include <QString>

class Database;

// The price of one column in euro, read from the settings row at start-up (0 before that) and
// kept equal to the stored price by SavePrice. Whatever costs columns reads it when it computes,
// never a copy taken earlier, so a new price counts at once.
inline float ColumnPrice = 0.0f;

struct SettingsRow {
    QDate lastdate;     // day of the last automatic synchronisation; invalid when never
    float Num1 = 1.0f;  // price of one column in euro
};

// LoadSettings without the label: reads the settings row. A file without the row (or with
// empty values) reads as a fresh one: no synchronisation day, the default price.
SettingsRow ReadSettings(Database& db, QString* error = nullptr);
// LoadSettings: reads the row, sets ColumnPrice and returns the day of the last synchronisation.
QDate LoadSettings(Database& db, QString* error = nullptr);
// SaveLastDate: records today as the day of the last automatic synchronisation.
QString SaveLastDate(Database& db, const QDate& today);
// Stores a new column price and, once it is stored, makes it ColumnPrice.
QString SavePrice(Database& db, float price);
// Whether start-up must synchronise: the stored day, as "dd/mm/yyyy", differs from today's.
bool NeedsSync(const QDate& lastdate, const QDate& today);
