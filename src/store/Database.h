#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "store/Draw.h"
#include "store/Snapshot.h"

struct sqlite3;

// The one connection to jdata.mdb, an SQLite file that keeps the program's draw table
// stoixeia and its one-row settings table myset. Every failure comes back as a Greek message
// (empty on success); nothing here shows a window.
class Database {
public:
    static inline const QString kFileName = QStringLiteral("jdata.mdb");
    static inline const QString kCompactName = QStringLiteral("jdataVV.mdb");
    // The only statements the readers and the import send.
    static inline const QString kSelectDrawsByKlir =
        QStringLiteral("select * from stoixeia order by KLIR");
    static inline const QString kSelectDraws = QStringLiteral("select * from stoixeia");
    static inline const QString kDeleteDraws = QStringLiteral("Delete From stoixeia");
    static inline const QString kSelectSettings = QStringLiteral("select * from myset");
    // The price a fresh file starts with: a Joker column costs one euro.
    static constexpr float kDefaultPrice = 1.0f;

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // OpenDbConnection: opens folder/jdata.mdb. A missing file is created with both tables, the
    // settings row and the initial draws. A file that is not this database (not SQLite, corrupt,
    // a table missing, locked, read-only) is refused and left exactly as it was.
    QString Open(const QString& folder);
    // Opens folder/jdata.mdb for reading alone, as the command-line modes do beside a running
    // program: nothing is created or written, and no lock is held between statements. A missing
    // file or one that is not this database is refused with a message; writes then fail.
    QString OpenReadOnly(const QString& folder);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    QString Folder() const { return m_folder; }
    QString FilePath() const;

    // Draws written into a file this program creates (the program ships real draws).
    void SetInitialDraws(std::vector<Draw> draws) { m_initialDraws = std::move(draws); }

    // Reads the whole result of an SQL text into memory.
    Snapshot OpenSnapshot(const QString& sql, QString* error = nullptr);
    // Runs a statement that gives no rows ("Delete From stoixeia").
    QString Execute(const QString& sql);
    // All draws, oldest draw number first.
    std::vector<Draw> ReadDraws(QString* error = nullptr);
    // Replaces every row of stoixeia with the given draws in one transaction: either all of
    // them are stored or the table keeps what it had.
    QString ReplaceDraws(const std::vector<Draw>& draws);

    // Whether the file holds a table of that name (the player's own tables are made on first use).
    bool HasTable(const QString& name);
    // One statement with its values bound to its "?" marks, in order.
    struct BoundStatement {
        QString sql;
        std::vector<QVariant> values;
    };
    // Runs the statements in one transaction: all of them take effect or none does.
    QString ExecuteInTransaction(const std::vector<BoundStatement>& statements);

    // CompactDatabase: closes the connection, writes a compacted copy to jdataVV.mdb (a stale
    // one is removed first), puts it in place of jdata.mdb with one atomic rename and opens the
    // connection again. A failure at any step leaves the original file and reopens it.
    // pause(seconds) lets the window breathe between the steps.
    QString Compact(const std::function<void(double)>& pause);

    // How a value is kept in the file: dates as "YYYY-MM-DD", single-precision values rounded
    // through float.
    static QVariant StoredValue(const QVariant& value);

private:
    friend class Snapshot;
    QString InsertRow(const QString& table, const QStringList& columns,
                      const std::vector<QVariant>& row);
    QString UpdateRow(const QString& table, const QStringList& columns,
                      const std::vector<QVariant>& oldRow, const std::vector<QVariant>& newRow);
    QString CreateFresh(const QString& path);
    enum class Access { ReadWrite, ReadOnly };
    QString OpenExisting(const QString& path, Access access = Access::ReadWrite);
    QString SqliteError(const QString& what) const;

    sqlite3* m_db = nullptr;
    QString m_folder;
    std::vector<Draw> m_initialDraws;
};
