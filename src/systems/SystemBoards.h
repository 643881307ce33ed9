#pragma once

#include <QGroupBox>
#include <array>

#include "systems/NumberChoice.h"

class NumberCell;
class QLabel;
class QToolButton;

// The systems window's two boards in the main window's cell looks: a number the player plays is
// drawn chosen, one that is not allowed; a fixed number has a look of its own. A press asks the
// window to change the choice; a right press, or a press while "Σταθεροί" is down, asks to fix.
class SystemBoards : public QGroupBox {
    Q_OBJECT
public:
    SystemBoards(const NumberChoice& choice, QWidget* parent);

    NumberCell* MainCell(int number) const { return m_main[static_cast<size_t>(number - 1)]; }
    NumberCell* JokerCell(int number) const { return m_jokers[static_cast<size_t>(number - 1)]; }
    QToolButton* FixedMode() const { return m_fixedMode; }
    // Draws every cell and the counts from the choice.
    void Redraw();

Q_SIGNALS:
    void mainPressed(int number, bool fix);
    void jokerPressed(int number);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const NumberChoice& m_choice;
    std::array<NumberCell*, 45> m_main{};
    std::array<NumberCell*, 20> m_jokers{};
    QLabel* m_mainCount = nullptr;
    QLabel* m_jokerCount = nullptr;
    QLabel* m_hint = nullptr;
    QToolButton* m_fixedMode = nullptr;
};
