#pragma once

#include <QWidget>

#include "ticket/BoardState.h"

// One numbered cell of a board: the number on its background with the thin frame drawn over
// it. It draws the look of its number's state and reports presses; it keeps no state of its own.
// From the keyboard, Space presses it as a click does and the arrow keys ask to move to a
// neighbouring cell; while it has the focus a second frame inside the first shows it.
class NumberCell : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor border;
        bool hatched;  // diagonal cross hatch over the number
        QColor text;
        bool bold;
        QColor background;
    };
    static Look LookOf(BoardState::Cell state);

    NumberCell(int number, QWidget* parent);
    int Number() const { return m_number; }
    void SetState(BoardState::Cell state);
    // A look that no board state has (the systems window's fixed numbers); the next SetState
    // puts the state's own look back.
    void SetLook(const Look& look);
    BoardState::Cell State() const { return m_state; }
    const Look& CurrentLook() const { return m_look; }

Q_SIGNALS:
    void pressed();
    // An arrow key: the cell that many numbers on (-1 left, +1 right, -5 up, +5 down).
    void stepRequested(int numbers);
    void focused();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_number;
    BoardState::Cell m_state = BoardState::Cell::Allowed;
    Look m_look;
    bool m_ownLook = false;
};
