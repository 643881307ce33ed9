#include "checker/KeptColumns.h"

#include <QStringList>

#include "store/Database.h"
#include "store/Snapshot.h"

namespace kept {

namespace {
const QString kCreate = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS mystiles (id INTEGER PRIMARY KEY, arithmoi TEXT NOT NULL, "
    "tzoker TEXT NOT NULL, hmer TEXT NOT NULL)");
// The fields a named system needs, beside the ones every row has.
const QStringList kSystemFields = {QStringLiteral("onoma"), QStringLiteral("stiles")};

// The statements that add whichever of those fields the table lacks.
std::vector<Database::BoundStatement> AddSystemFields(Database& db) {
    std::vector<Database::BoundStatement> add;
    QStringList present;
    if (db.HasTable(kTable)) {
        Snapshot info = db.OpenSnapshot(QStringLiteral("PRAGMA table_info(mystiles)"));
        const qsizetype name = info.ColumnIndex(QStringLiteral("name"));
        for (info.MoveFirst(); !info.IsEOF(); info.MoveNext())
            present << info.FieldAt(name).toString().toLower();
    }
    for (const QString& field : kSystemFields)
        if (!present.contains(field))
            add.push_back(
                {QStringLiteral("ALTER TABLE mystiles ADD COLUMN %1 TEXT").arg(field), {}});
    return add;
}
}  // namespace

std::vector<KeptColumn> ReadKept(Database& db, QString* error) {
    std::vector<KeptColumn> columns;
    if (error) error->clear();
    if (!db.HasTable(kTable)) return columns;
    Snapshot s = db.OpenSnapshot(QStringLiteral("select * from mystiles order by id"), error);
    const qsizetype id = s.ColumnIndex(QStringLiteral("id"));
    const qsizetype main = s.ColumnIndex(QStringLiteral("arithmoi"));
    const qsizetype joker = s.ColumnIndex(QStringLiteral("tzoker"));
    const qsizetype day = s.ColumnIndex(QStringLiteral("hmer"));
    // Absent from a table that never kept a system: those rows read as plain columns.
    const qsizetype name = s.ColumnIndex(QStringLiteral("onoma"));
    const qsizetype chosen = s.ColumnIndex(QStringLiteral("stiles"));
    for (s.MoveFirst(); !s.IsEOF(); s.MoveNext()) {
        auto column =
            PlayedColumn::FromPairs(s.FieldAt(main).toString(), s.FieldAt(joker).toString());
        if (!column) continue;
        const QString chosenPairs = s.FieldAt(chosen).toString();
        if (!chosenPairs.isEmpty()) {
            auto list = PlayedColumn::ChosenFromPairs(chosenPairs, column->main);
            if (!list || list->empty()) continue;
            column->chosen = std::move(*list);
        }
        columns.push_back({s.FieldAt(id).toLongLong(), std::move(*column),
                           Snapshot::ToDate(s.FieldAt(day)), s.FieldAt(name).toString()});
    }
    return columns;
}

QString Keep(Database& db, const PlayedColumn& column, const QDate& today, const QString& name) {
    if (column.chosen.empty() && name.isEmpty())
        return db.ExecuteInTransaction(
            {{kCreate, {}},
             {QStringLiteral("INSERT INTO mystiles (arithmoi, tzoker, hmer) VALUES (?, ?, ?)"),
              {column.MainPairs(), column.JokerPairs(), Database::StoredValue(today)}}});
    std::vector<Database::BoundStatement> statements{{kCreate, {}}};
    for (auto& add : AddSystemFields(db)) statements.push_back(std::move(add));
    statements.push_back(
        {QStringLiteral("INSERT INTO mystiles (arithmoi, tzoker, hmer, onoma, stiles) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {column.MainPairs(), column.JokerPairs(), Database::StoredValue(today), name,
          column.ChosenPairs()}});
    return db.ExecuteInTransaction(statements);
}

QString Remove(Database& db, qint64 id) {
    if (!db.HasTable(kTable)) return {};
    return db.ExecuteInTransaction(
        {{QStringLiteral("DELETE FROM mystiles WHERE id = ?"), {QVariant(id)}}});
}

}  // namespace kept
