#include "ticket/MyColumns.h"

void MyColumns::Clear() {
    m_slots.fill(Slot{});
}

void MyColumns::Push(const QString& main, const QString& joker) {
    for (int s = kSlots - 2; s >= 0; --s)
        m_slots[static_cast<size_t>(s) + 1] = m_slots[static_cast<size_t>(s)];
    m_slots[0] = Slot{main, joker};
}

int MyColumns::FilledCount() const {
    int n = 0;
    for (int s = 0; s < kSlots; ++s) n += IsFilled(s) ? 1 : 0;
    return n;
}
