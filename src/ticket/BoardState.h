#pragma once

#include <QObject>
#include <array>
#include <cstdint>

// The state of every number on the two boards. A number is allowed (the generator may draw it),
// struck out (the player does not want it) or chosen (it belongs to the column drawn last).
// MainAllowed/JokerAllowed read -1 for allowed and 0 otherwise; a chosen cell is the bold one.
class BoardState : public QObject {
    Q_OBJECT
public:
    enum class Cell : std::uint8_t { Allowed, Struck, Chosen };
    enum class Board { Main, Joker };
    static constexpr int kMainCount = 45;
    static constexpr int kJokerCount = 20;

    explicit BoardState(QObject* parent = nullptr);

    Cell MainCell(int k) const { return m_main[static_cast<size_t>(k)]; }
    Cell JokerCell(int k) const { return m_joker[static_cast<size_t>(k)]; }
    std::int16_t MainAllowed(int k) const { return MainCell(k) == Cell::Allowed ? -1 : 0; }
    std::int16_t JokerAllowed(int k) const { return JokerCell(k) == Cell::Allowed ? -1 : 0; }
    // The same reads for code that handles either board alike.
    static constexpr int Size(Board b) { return b == Board::Main ? kMainCount : kJokerCount; }
    Cell CellOf(Board b, int k) const { return b == Board::Main ? MainCell(k) : JokerCell(k); }

    // Every number allowed.
    void ResetBoards();
    // A press on a cell: allowed -> struck out; struck out or chosen -> allowed.
    void ToggleMain(int k);
    void ToggleJoker(int k);
    // The chosen numbers become struck out.
    void StrikeChosen();
    // The chosen numbers become allowed; struck-out numbers stay struck out.
    void ClearChosen();
    int CountFreeMain() const;
    int CountFreeJoker() const;
    int CountFree(Board b) const { return b == Board::Main ? CountFreeMain() : CountFreeJoker(); }
    bool IsMainChosen(int k) const { return MainCell(k) == Cell::Chosen; }
    bool IsJokerChosen(int k) const { return JokerCell(k) == Cell::Chosen; }

    // The generator marks drawn numbers. These change no look by themselves: a caller that runs
    // many of them in a loop calls Publish() once at the end so the cells redraw once.
    void SetMainChosen(int k) { m_main[static_cast<size_t>(k)] = Cell::Chosen; }
    void SetJokerChosen(int k) { m_joker[static_cast<size_t>(k)] = Cell::Chosen; }
    void SetChosen(Board b, int k) {
        if (b == Board::Main)
            SetMainChosen(k);
        else
            SetJokerChosen(k);
    }
    // Drops the chosen marks of the main board only, without telling the cells (the generator's
    // reject loop).
    void ReleaseMainChosenQuietly();
    // Tells the cells to redraw from the state.
    void Publish() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    std::array<Cell, kMainCount> m_main{};
    std::array<Cell, kJokerCount> m_joker{};
};
