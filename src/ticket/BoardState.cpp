#include "ticket/BoardState.h"

#include <algorithm>

namespace {

template <size_t N>
void Toggle(std::array<BoardState::Cell, N>& cells, int k) {
    auto& c = cells[static_cast<size_t>(k)];
    c = c == BoardState::Cell::Allowed ? BoardState::Cell::Struck : BoardState::Cell::Allowed;
}

template <size_t N>
void Replace(std::array<BoardState::Cell, N>& cells, BoardState::Cell from, BoardState::Cell to) {
    std::replace(cells.begin(), cells.end(), from, to);
}

template <size_t N>
int CountAllowed(const std::array<BoardState::Cell, N>& cells) {
    return static_cast<int>(std::count(cells.begin(), cells.end(), BoardState::Cell::Allowed));
}

}  // namespace

BoardState::BoardState(QObject* parent) : QObject(parent) {}

void BoardState::ResetBoards() {
    m_main.fill(Cell::Allowed);
    m_joker.fill(Cell::Allowed);
    Publish();
}

void BoardState::ToggleMain(int k) {
    if (k < 0 || k >= kMainCount) return;
    Toggle(m_main, k);
    Publish();
}

void BoardState::ToggleJoker(int k) {
    if (k < 0 || k >= kJokerCount) return;
    Toggle(m_joker, k);
    Publish();
}

void BoardState::StrikeChosen() {
    Replace(m_main, Cell::Chosen, Cell::Struck);
    Replace(m_joker, Cell::Chosen, Cell::Struck);
    Publish();
}

void BoardState::ClearChosen() {
    Replace(m_main, Cell::Chosen, Cell::Allowed);
    Replace(m_joker, Cell::Chosen, Cell::Allowed);
    Publish();
}

void BoardState::ReleaseMainChosenQuietly() {
    Replace(m_main, Cell::Chosen, Cell::Allowed);
}

int BoardState::CountFreeMain() const {
    return CountAllowed(m_main);
}
int BoardState::CountFreeJoker() const {
    return CountAllowed(m_joker);
}
