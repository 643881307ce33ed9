#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "checker/PlayedColumn.h"

class Database;

// The columns the player keeps between runs, in a table of their own in jdata.mdb. The table is
// made the first time a column is kept; the synchronisation and the compaction never touch it.
namespace kept {

inline const QString kTable = QStringLiteral("mystiles");

struct KeptColumn {
    qint64 id = 0;
    PlayedColumn column;
    QDate keptOn;
    QString name;  // a system kept from the systems window says what it is; empty otherwise
};

// Every kept column, oldest first. A file without the table has none; a row that does not make
// a valid column (edited by hand) is left in the file and not listed.
std::vector<KeptColumn> ReadKept(Database& db, QString* error = nullptr);
// Keeps the column with the day it was kept, creating the table if needed, in one transaction.
// A named entry or a system of chosen columns keeps its name and columns in two more fields of
// the table (onoma, stiles), added the first time one is kept; rows kept before read as they did.
QString Keep(Database& db, const PlayedColumn& column, const QDate& today,
             const QString& name = QString());
QString Remove(Database& db, qint64 id);

}  // namespace kept
