#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

class Database;

// A result set read whole into memory: walkable both ways, with an exact row count and
// beginning/end markers. Rows added or changed through it are written to the file at once.
class Snapshot {
public:
    Snapshot() = default;

    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    bool IsBOF() const { return m_pos < 0 || m_rows.empty(); }
    bool IsEOF() const { return m_pos >= RecordCount() || m_rows.empty(); }
    void MoveFirst() { m_pos = 0; }
    void MoveLast() { m_pos = RecordCount() - 1; }
    void MoveNext() {
        if (m_pos < RecordCount()) ++m_pos;
    }
    void MovePrevious() {
        if (m_pos >= 0) --m_pos;
    }
    int Position() const { return m_pos; }

    const QStringList& Columns() const { return m_columns; }
    // A column of the current row; an invalid QVariant off the ends or for an unknown name.
    QVariant Field(const QString& name) const;
    // A date column (stored as "YYYY-MM-DD"); an invalid date when empty.
    QDate DateField(const QString& name) const;
    // By position, for readers that resolve their columns once (ColumnIndex) and walk many rows.
    qsizetype ColumnIndex(const QString& name) const;
    QVariant FieldAt(qsizetype column) const;
    static QDate ToDate(const QVariant& stored);

    // Appends a row and writes it to the file. Returns a Greek message on failure, else empty.
    QString AddNew(const QVariantMap& values);
    // Changes columns of the current row and writes it. Returns a Greek message on failure.
    QString Update(const QVariantMap& values);

private:
    friend class Database;
    Database* m_db = nullptr;
    QString m_table;
    QStringList m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_pos = -1;
};
