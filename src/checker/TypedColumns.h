#pragma once

#include <algorithm>
#include <vector>

#include "checker/PlayedColumn.h"

// The columns and systems the player typed into the column checker ("Νέα"), in the order typed.
// The main window keeps them for the whole run: the checker window is made afresh each time it
// is opened, and what was typed must still be there when the player comes back to it.
class TypedColumns {
public:
    const std::vector<PlayedColumn>& All() const { return m_columns; }
    // Adds the column at the end unless it is there already.
    void Add(const PlayedColumn& column) {
        if (std::find(m_columns.begin(), m_columns.end(), column) == m_columns.end())
            m_columns.push_back(column);
    }
    void Remove(const PlayedColumn& column) {
        m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), column), m_columns.end());
    }

private:
    std::vector<PlayedColumn> m_columns;
};
