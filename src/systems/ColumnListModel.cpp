#include "systems/ColumnListModel.h"

void ColumnListModel::SetColumns(std::vector<systems::Column> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    m_width = static_cast<int>(QString::number(m_columns.size()).size());
    endResetModel();
}

int ColumnListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ColumnListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 ||
        static_cast<size_t>(index.row()) >= m_columns.size())
        return {};
    return QStringLiteral("%1.  %2")
        .arg(index.row() + 1, m_width)
        .arg(systems::ColumnPairsText(m_columns[static_cast<size_t>(index.row())]));
}
