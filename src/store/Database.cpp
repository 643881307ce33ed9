#include "store/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <filesystem>

namespace {

const char* const kCreateDraws =
    "CREATE TABLE stoixeia (KLIR INTEGER, hmer TEXT, no1 INTEGER, no2 INTEGER, no3 INTEGER, "
    "no4 INTEGER, no5 INTEGER, joker INTEGER, stiles INTEGER, e5_1 INTEGER, k5_1 REAL)";
const char* const kCreateSettings = "CREATE TABLE myset (lastdate TEXT, Num1 REAL)";

const QStringList kSettingsColumns = {"lastdate", "Num1"};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &m_stmt,
                                  nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }

    void Bind(int index, const QVariant& v) {
        if (v.isNull() || !v.isValid()) {
            sqlite3_bind_null(m_stmt, index);
            return;
        }
        switch (v.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
                sqlite3_bind_double(m_stmt, index, v.toDouble());
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UInt:
            case QMetaType::Bool:
                sqlite3_bind_int64(m_stmt, index, v.toLongLong());
                break;
            default: {
                const QByteArray utf8 = v.toString().toUtf8();
                sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                                  SQLITE_TRANSIENT);
            }
        }
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

const QString kInsertDraw = QStringLiteral(
    "INSERT INTO stoixeia (KLIR,hmer,no1,no2,no3,no4,no5,joker,stiles,e5_1,k5_1) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?)");

// A draw's date as StoredValue keeps it: "yyyy-MM-dd" text, NULL for no date. The years a
// draw has are written into `text`, which must outlive the statement's next step; any other
// goes the QVariant way.
void BindDrawDate(Statement& insert, int index, const QDate& date, std::array<char, 10>& text) {
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1 || year > 9999) {
        insert.Bind(index, Database::StoredValue(date));
        return;
    }
    auto put = [&](size_t at, int value, size_t digits) {
        for (size_t i = at + digits; i-- > at; value /= 10)
            text[i] = static_cast<char>('0' + value % 10);
    };
    put(0, year, 4);
    text[4] = '-';
    put(5, month, 2);
    text[7] = '-';
    put(8, day, 2);
    sqlite3_bind_text(insert.get(), index, text.data(), static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

// Appends the draws to stoixeia, in order, inside the caller's transaction. Each value is
// bound as its own type, with the same value and type that binding it as a QVariant gives.
bool InsertDraws(sqlite3* db, const std::vector<Draw>& draws) {
    Statement insert(db, kInsertDraw);
    if (!insert.Ok()) return false;
    sqlite3_stmt* stmt = insert.get();
    std::array<char, 10> date{};
    for (const Draw& d : draws) {
        sqlite3_reset(stmt);
        sqlite3_bind_int(stmt, 1, d.KLIR);
        BindDrawDate(insert, 2, d.hmer, date);
        for (int i = 0; i < 5; ++i) sqlite3_bind_int(stmt, 3 + i, d.no[static_cast<size_t>(i)]);
        sqlite3_bind_int(stmt, 8, d.joker);
        sqlite3_bind_int(stmt, 9, d.stiles);
        sqlite3_bind_int(stmt, 10, d.e5_1);
        sqlite3_bind_double(stmt, 11, static_cast<double>(d.k5_1));
        if (sqlite3_step(stmt) != SQLITE_DONE) return false;
    }
    return true;
}

QVariant ColumnValue(sqlite3_stmt* stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, col)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, col));
        case SQLITE_TEXT:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                  sqlite3_column_bytes(stmt, col)));
        default:
            return QVariant();
    }
}

bool IsIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Pushes a file's bytes to the disk before it is renamed over the real database.
bool SyncFile(const QString& path, bool directory = false) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), directory ? O_RDONLY | O_DIRECTORY : O_RDWR);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString Refused(const QString& path, const QString& why) {
    return QStringLiteral(
               "Το αρχείο δεδομένων «%1» δεν μπορεί να ανοιχτεί: %2.\n\n"
               "Το αρχείο δεν άλλαξε. Το πρόγραμμα θα τερματιστεί.")
        .arg(QDir::toNativeSeparators(path), why);
}

}  // namespace

Database::~Database() {
    Close();
}

QString Database::FilePath() const {
    return QDir(m_folder).filePath(kFileName);
}

QString Database::SqliteError(const QString& what) const {
    return QStringLiteral("%1 (%2)").arg(
        what, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString());
}

void Database::Close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

QVariant Database::StoredValue(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QDate:
            return value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate))
                                            : QVariant();
        case QMetaType::QDateTime:
            return QVariant(value.toDateTime().date().toString(Qt::ISODate));
        case QMetaType::Float:
            return QVariant(static_cast<double>(value.toFloat()));
        default:
            return value;
    }
}

QString Database::Open(const QString& folder) {
    Close();
    m_folder = QDir::cleanPath(folder);
    const QString path = FilePath();
    if (!QFileInfo::exists(path)) {
        const QString error = CreateFresh(path);
        if (!error.isEmpty()) return error;
    }
    return OpenExisting(path);
}

QString Database::OpenReadOnly(const QString& folder) {
    Close();
    m_folder = QDir::cleanPath(folder);
    const QString path = FilePath();
    if (!QFileInfo::exists(path))
        return QStringLiteral(
                   "Δεν υπάρχει αρχείο δεδομένων «%1». Ανοίξτε μία φορά το πρόγραμμα για να "
                   "δημιουργηθεί.")
            .arg(QDir::toNativeSeparators(path));
    return OpenExisting(path, Access::ReadOnly);
}

QString Database::CreateFresh(const QString& path) {
    // Built beside the real name and renamed into place, so a crash never leaves half a file.
    const QString partial = path + QStringLiteral(".new");
    QFile::remove(partial);
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(partial);
    auto fail = [&](const QString& why) {
        sqlite3_close_v2(db);
        QFile::remove(partial);
        return QStringLiteral("Δεν ήταν δυνατό να δημιουργηθεί το αρχείο δεδομένων «%1»: %2.")
            .arg(QDir::toNativeSeparators(path), why);
    };
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errmsg(db)));
    for (const char* sql : {"BEGIN", kCreateDraws, kCreateSettings,
                            "INSERT INTO myset (lastdate, Num1) VALUES (NULL, 1.0)"}) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    if (!InsertDraws(db, m_initialDraws)) return fail(QString::fromUtf8(sqlite3_errmsg(db)));
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close_v2(db);
    db = nullptr;
    SyncFile(partial);
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                            QFile::encodeName(path).toStdString(), ec);
    if (ec) return fail(QString::fromStdString(ec.message()));
    SyncFile(QFileInfo(path).absolutePath(), true);
    return {};
}

QString Database::OpenExisting(const QString& path, Access access) {
    const bool readOnly = access == Access::ReadOnly;
    // Look before opening: SQLite would happily treat any small file as an empty database.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return Refused(path, QStringLiteral("δεν είναι δυνατή η ανάγνωσή του"));
    const QByteArray header = probe.read(16);
    probe.close();
    if (header != QByteArray("SQLite format 3\0", 16))
        return Refused(path, QStringLiteral("δεν είναι αρχείο δεδομένων του προγράμματος"));

    // The connection lives on the window's thread alone: no lock around every call into it.
    sqlite3* db = nullptr;
    const int mode = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, mode | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        return Refused(path, why);
    }
    m_db = db;
    sqlite3_busy_timeout(m_db, 2000);
    auto refuse = [&](const QString& why) {
        Close();
        return Refused(path, why);
    };
    if (!readOnly && sqlite3_db_readonly(m_db, "main") == 1)
        return refuse(QStringLiteral("δεν επιτρέπεται η εγγραφή σε αυτό"));
    {
        Statement check(m_db, QStringLiteral("PRAGMA quick_check"));
        if (!check.Ok()) return refuse(QStringLiteral("είναι κατεστραμμένο ή κλειδωμένο"));
        const int rc = sqlite3_step(check.get());
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            return refuse(QStringLiteral("χρησιμοποιείται από άλλο πρόγραμμα"));
        if (rc != SQLITE_ROW || ColumnValue(check.get(), 0).toString() != QLatin1String("ok"))
            return refuse(QStringLiteral("είναι κατεστραμμένο"));
    }
    for (const auto& [table, columns] :
         {std::pair{QStringLiteral("stoixeia"), DrawColumns::Names()},
          std::pair{QStringLiteral("myset"), kSettingsColumns}}) {
        Statement info(m_db, QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QStringList found;
        while (info.Ok() && sqlite3_step(info.get()) == SQLITE_ROW)
            found << ColumnValue(info.get(), 1).toString();
        for (const QString& col : columns)
            if (!found.contains(col, Qt::CaseInsensitive))
                return refuse(QStringLiteral("λείπει ο πίνακας %1 ή η στήλη %2").arg(table, col));
    }
    if (readOnly) return {};
    // Another program holding the file would make every later write fail; find out now.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return refuse(QStringLiteral("χρησιμοποιείται από άλλο πρόγραμμα"));
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return {};
}

Snapshot Database::OpenSnapshot(const QString& sql, QString* error) {
    Snapshot snap;
    auto failed = [&](const QString& why) {
        if (error) *error = why;
        return Snapshot();
    };
    if (!m_db) return failed(QStringLiteral("Η βάση δεδομένων δεν είναι ανοιχτή."));
    Statement stmt(m_db, sql);
    if (!stmt.Ok()) return failed(SqliteError(QStringLiteral("Σφάλμα ανάγνωσης δεδομένων")));
    const int cols = sqlite3_column_count(stmt.get());
    for (int c = 0; c < cols; ++c)
        snap.m_columns << QString::fromUtf8(sqlite3_column_name(stmt.get(), c));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c) row.push_back(ColumnValue(stmt.get(), c));
        snap.m_rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return failed(SqliteError(QStringLiteral("Σφάλμα ανάγνωσης δεδομένων")));
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    snap.m_table = from.match(sql).captured(1);
    snap.m_db = this;
    snap.m_pos = snap.m_rows.empty() ? -1 : 0;
    if (error) error->clear();
    return snap;
}

QString Database::Execute(const QString& sql) {
    if (!m_db) return QStringLiteral("Η βάση δεδομένων δεν είναι ανοιχτή.");
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return SqliteError(QStringLiteral("Σφάλμα εγγραφής δεδομένων"));
    return {};
}

std::vector<Draw> Database::ReadDraws(QString* error) {
    Snapshot s = OpenSnapshot(kSelectDrawsByKlir, error);
    std::vector<Draw> draws;
    draws.reserve(static_cast<size_t>(s.RecordCount()));
    const DrawColumns columns(s);
    for (s.MoveFirst(); !s.IsEOF(); s.MoveNext()) draws.push_back(columns.Read(s));
    return draws;
}

QString Database::InsertRow(const QString& table, const QStringList& columns,
                            const std::vector<QVariant>& row) {
    if (!m_db) return QStringLiteral("Η βάση δεδομένων δεν είναι ανοιχτή.");
    if (!IsIdentifier(table)) return QStringLiteral("Άκυρος πίνακας.");
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    Statement stmt(m_db,
                   QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    if (!stmt.Ok()) return SqliteError(QStringLiteral("Σφάλμα εγγραφής δεδομένων"));
    for (size_t i = 0; i < row.size(); ++i) stmt.Bind(static_cast<int>(i) + 1, row[i]);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        return SqliteError(QStringLiteral("Σφάλμα εγγραφής δεδομένων"));
    return {};
}

QString Database::UpdateRow(const QString& table, const QStringList& columns,
                            const std::vector<QVariant>& oldRow,
                            const std::vector<QVariant>& newRow) {
    if (!m_db) return QStringLiteral("Η βάση δεδομένων δεν είναι ανοιχτή.");
    if (!IsIdentifier(table)) return QStringLiteral("Άκυρος πίνακας.");
    // The rows carry no key of their own: the row is the first one holding the old values.
    QStringList sets, matches;
    for (const QString& c : columns) {
        sets << c + QStringLiteral("=?");
        matches << c + QStringLiteral(" IS ?");
    }
    Statement stmt(
        m_db,
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE %3 LIMIT 1)")
            .arg(table, sets.join(QLatin1Char(',')), matches.join(QStringLiteral(" AND "))));
    if (!stmt.Ok()) return SqliteError(QStringLiteral("Σφάλμα εγγραφής δεδομένων"));
    int index = 1;
    for (const QVariant& v : newRow) stmt.Bind(index++, v);
    for (const QVariant& v : oldRow) stmt.Bind(index++, v);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE)
        return SqliteError(QStringLiteral("Σφάλμα εγγραφής δεδομένων"));
    if (sqlite3_changes(m_db) != 1)
        return QStringLiteral("Η εγγραφή άλλαξε ή διαγράφηκε στο μεταξύ.");
    return {};
}

QString Database::ReplaceDraws(const std::vector<Draw>& draws) {
    if (!m_db) return QStringLiteral("Η βάση δεδομένων δεν είναι ανοιχτή.");
    auto rollback = [&](const QString& what) {
        const QString error = SqliteError(what);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    };
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return SqliteError(QStringLiteral("Η βάση δεδομένων είναι απασχολημένη"));
    if (sqlite3_exec(m_db, kDeleteDraws.toUtf8().constData(), nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return rollback(QStringLiteral("Σφάλμα διαγραφής κληρώσεων"));
    if (!InsertDraws(m_db, draws)) return rollback(QStringLiteral("Σφάλμα εγγραφής κληρώσεων"));
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return rollback(QStringLiteral("Σφάλμα αποθήκευσης κληρώσεων"));
    return {};
}

bool Database::HasTable(const QString& name) {
    if (!m_db) return false;
    Statement find(m_db,
                   QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    if (!find.Ok()) return false;
    find.Bind(1, name);
    return sqlite3_step(find.get()) == SQLITE_ROW;
}

QString Database::ExecuteInTransaction(const std::vector<BoundStatement>& statements) {
    if (!m_db) return QStringLiteral("Η βάση δεδομένων δεν είναι ανοιχτή.");
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return SqliteError(QStringLiteral("Η βάση δεδομένων είναι απασχολημένη"));
    for (const BoundStatement& s : statements) {
        Statement stmt(m_db, s.sql);
        bool ok = stmt.Ok();
        for (size_t i = 0; ok && i < s.values.size(); ++i)
            stmt.Bind(static_cast<int>(i) + 1, s.values[i]);
        if (!ok || sqlite3_step(stmt.get()) != SQLITE_DONE) {
            const QString error = SqliteError(QStringLiteral("Σφάλμα εγγραφής δεδομένων"));
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return error;
        }
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString error = SqliteError(QStringLiteral("Σφάλμα αποθήκευσης δεδομένων"));
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return error;
    }
    return {};
}

QString Database::Compact(const std::function<void(double)>& pause) {
    const QString folder = m_folder;
    const QString path = FilePath();
    const QString temp = QDir(folder).filePath(kCompactName);
    Close();
    QCoreApplication::processEvents();

    auto recover = [&](const QString& why) {
        QFile::remove(temp);
        const QString reopen = Open(folder);
        return reopen.isEmpty() ? why : why + QStringLiteral("\n") + reopen;
    };
    // A copy left by an earlier crash would make VACUUM INTO refuse to write.
    if (QFileInfo::exists(temp) && !QFile::remove(temp))
        return recover(
            QStringLiteral("Δεν ήταν δυνατό να διαγραφεί το παλιό αρχείο «%1».").arg(kCompactName));
    {
        sqlite3* src = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &src, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            sqlite3_close_v2(src);
            return recover(QStringLiteral("Δεν ήταν δυνατή η συμπίεση του αρχείου δεδομένων."));
        }
        sqlite3_busy_timeout(src, 2000);
        bool ok = false;
        {
            Statement vacuum(src, QStringLiteral("VACUUM INTO ?"));
            if (vacuum.Ok()) {
                vacuum.Bind(1, QVariant(temp));
                ok = sqlite3_step(vacuum.get()) == SQLITE_DONE;
            }
        }
        sqlite3_close_v2(src);
        if (!ok || !SyncFile(temp))
            return recover(QStringLiteral("Δεν ήταν δυνατή η συμπίεση του αρχείου δεδομένων."));
    }
    if (pause) pause(0.5);
    // rename() replaces jdata.mdb in one step: at every moment one whole database is there.
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temp).toStdString(),
                            QFile::encodeName(path).toStdString(), ec);
    if (ec)
        return recover(QStringLiteral("Δεν ήταν δυνατή η αντικατάσταση του αρχείου δεδομένων."));
    SyncFile(folder, true);
    if (pause) pause(0.5);
    return Open(folder);
}
