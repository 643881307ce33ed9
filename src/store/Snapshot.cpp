#include "store/Snapshot.h"

#include "store/Database.h"

qsizetype Snapshot::ColumnIndex(const QString& name) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Snapshot::FieldAt(qsizetype column) const {
    if (IsBOF() || IsEOF() || column < 0 || column >= m_columns.size()) return {};
    return m_rows[static_cast<size_t>(m_pos)][static_cast<size_t>(column)];
}

QVariant Snapshot::Field(const QString& name) const {
    return FieldAt(ColumnIndex(name));
}

QDate Snapshot::ToDate(const QVariant& stored) {
    if (stored.isNull()) return {};
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

QDate Snapshot::DateField(const QString& name) const {
    return ToDate(Field(name));
}

QString Snapshot::AddNew(const QVariantMap& values) {
    if (!m_db) return QStringLiteral("Το σύνολο εγγραφών δεν είναι ανοιχτό.");
    std::vector<QVariant> row(static_cast<size_t>(m_columns.size()));
    for (auto it = values.begin(); it != values.end(); ++it) {
        const qsizetype col = ColumnIndex(it.key());
        if (col < 0) return QStringLiteral("Άγνωστη στήλη %1.").arg(it.key());
        row[static_cast<size_t>(col)] = Database::StoredValue(it.value());
    }
    const QString error = m_db->InsertRow(m_table, m_columns, row);
    if (!error.isEmpty()) return error;
    m_rows.push_back(std::move(row));
    m_pos = RecordCount() - 1;
    return {};
}

QString Snapshot::Update(const QVariantMap& values) {
    if (!m_db) return QStringLiteral("Το σύνολο εγγραφών δεν είναι ανοιχτό.");
    if (IsBOF() || IsEOF()) return QStringLiteral("Δεν υπάρχει τρέχουσα εγγραφή.");
    auto& row = m_rows[static_cast<size_t>(m_pos)];
    std::vector<QVariant> changed = row;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const qsizetype col = ColumnIndex(it.key());
        if (col < 0) return QStringLiteral("Άγνωστη στήλη %1.").arg(it.key());
        changed[static_cast<size_t>(col)] = Database::StoredValue(it.value());
    }
    const QString error = m_db->UpdateRow(m_table, m_columns, row, changed);
    if (!error.isEmpty()) return error;
    row = std::move(changed);
    return {};
}
