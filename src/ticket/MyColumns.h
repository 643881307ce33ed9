#pragma once

#include <QString>
#include <array>

// The six most recent generated columns, newest in slot 0. Each slot holds the main and the
// joker numbers as two-digit pairs in ascending order ("0512233445", "07"). An empty slot holds
// "0000000000" and "20"; a slot is filled when its main text does not start with "00".
class MyColumns {
public:
    static constexpr int kSlots = 6;
    static inline const QString kEmptyMain = QStringLiteral("0000000000");
    static inline const QString kEmptyJoker = QStringLiteral("20");

    struct Slot {
        QString main = kEmptyMain;
        QString joker = kEmptyJoker;
    };

    MyColumns() { Clear(); }
    void Clear();
    // Shifts every slot down by one (the oldest is lost) and puts the column in slot 0.
    void Push(const QString& main, const QString& joker);
    const Slot& At(int s) const { return m_slots[static_cast<size_t>(s)]; }
    bool IsFilled(int s) const { return !At(s).main.startsWith(QStringLiteral("00")); }
    int FilledCount() const;

private:
    std::array<Slot, kSlots> m_slots;
};
