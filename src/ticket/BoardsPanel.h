#pragma once

#include <QGroupBox>
#include <array>

#include "ticket/BoardState.h"

class NumberCell;
class QComboBox;
class QLabel;

// The left frame "Στήλη": the main board (1..45) and the joker board (1..20), each under a
// blue bar with its size chooser and the small picture that strikes out the chosen numbers.
class BoardsPanel : public QGroupBox {
    Q_OBJECT
public:
    BoardsPanel(BoardState& state, QWidget* parent);

    NumberCell* MainCell(int k) const { return m_mainCells[static_cast<size_t>(k)]; }
    NumberCell* JokerCell(int k) const { return m_jokerCells[static_cast<size_t>(k)]; }
    QComboBox* MainSizeChooser() const { return m_mainSizeChooser; }
    QComboBox* JokerSizeChooser() const { return m_jokerSizeChooser; }

private:
    void Redraw();
    // board 0 is the main board, 1 the joker board.
    NumberCell* Cell(int board, int k) const;
    void MakeTabStop(int board, int k);
    void Step(int board, int k, int numbers);

    BoardState& m_state;
    std::array<NumberCell*, BoardState::kMainCount> m_mainCells{};
    std::array<NumberCell*, BoardState::kJokerCount> m_jokerCells{};
    QComboBox* m_mainSizeChooser = nullptr;
    QComboBox* m_jokerSizeChooser = nullptr;
    std::array<int, 2> m_tabStops{};  // the cell of each board that Tab reaches
};
