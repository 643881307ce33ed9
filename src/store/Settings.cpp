#include "store/Settings.h"

#include "common/GreekFormat.h"
#include "store/Database.h"

namespace {

// Writes columns of the one settings row, adding the row if a damaged file lost it.
QString WriteSettings(Database& db, const QVariantMap& values) {
    QString error;
    Snapshot s = db.OpenSnapshot(Database::kSelectSettings, &error);
    if (!error.isEmpty()) return error;
    if (s.RecordCount() == 0) {
        QVariantMap row = values;
        if (!row.contains(QStringLiteral("Num1")))
            row.insert(QStringLiteral("Num1"), Database::kDefaultPrice);
        return s.AddNew(row);
    }
    s.MoveFirst();
    return s.Update(values);
}

}  // namespace

SettingsRow ReadSettings(Database& db, QString* error) {
    SettingsRow row;
    Snapshot s = db.OpenSnapshot(Database::kSelectSettings, error);
    if (s.RecordCount() == 0) return row;
    s.MoveFirst();
    row.lastdate = s.DateField(QStringLiteral("lastdate"));
    bool ok = false;
    const float price = s.Field(QStringLiteral("Num1")).toFloat(&ok);
    if (ok && !s.Field(QStringLiteral("Num1")).isNull()) row.Num1 = price;
    return row;
}

QDate LoadSettings(Database& db, QString* error) {
    const SettingsRow row = ReadSettings(db, error);
    ColumnPrice = row.Num1;
    return row.lastdate;
}

QString SaveLastDate(Database& db, const QDate& today) {
    return WriteSettings(db, {{QStringLiteral("lastdate"), today}});
}

QString SavePrice(Database& db, float price) {
    const QString error = WriteSettings(db, {{QStringLiteral("Num1"), price}});
    if (error.isEmpty()) ColumnPrice = price;
    return error;
}

bool NeedsSync(const QDate& lastdate, const QDate& today) {
    return greek::Date(lastdate) != greek::Date(today);
}
