#pragma once

#include <QAbstractListModel>
#include <vector>

#include "systems/SystemColumns.h"

// The columns of the system for a list view: each row's text is made when the view asks for it,
// so a list of 142.506 columns costs no more to show than one of ten.
class ColumnListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ColumnListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void SetColumns(std::vector<systems::Column> columns);
    const std::vector<systems::Column>& Columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<systems::Column> m_columns;
    int m_width = 1;  // digits of the largest row number
};
