#include "checker/KeptColumns.h"

#include "store/Database.h"
#include "store/Snapshot.h"

namespace kept {

namespace {
const QString kCreate = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS mystiles (id INTEGER PRIMARY KEY, arithmoi TEXT NOT NULL, "
    "tzoker TEXT NOT NULL, hmer TEXT NOT NULL)");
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
    for (s.MoveFirst(); !s.IsEOF(); s.MoveNext()) {
        const auto column =
            PlayedColumn::FromPairs(s.FieldAt(main).toString(), s.FieldAt(joker).toString());
        if (!column) continue;
        columns.push_back({s.FieldAt(id).toLongLong(), *column, Snapshot::ToDate(s.FieldAt(day))});
    }
    return columns;
}

QString Keep(Database& db, const PlayedColumn& column, const QDate& today) {
    return db.ExecuteInTransaction(
        {{kCreate, {}},
         {QStringLiteral("INSERT INTO mystiles (arithmoi, tzoker, hmer) VALUES (?, ?, ?)"),
          {column.MainPairs(), column.JokerPairs(), Database::StoredValue(today)}}});
}

QString Remove(Database& db, qint64 id) {
    if (!db.HasTable(kTable)) return {};
    return db.ExecuteInTransaction(
        {{QStringLiteral("DELETE FROM mystiles WHERE id = ?"), {QVariant(id)}}});
}

}  // namespace kept
