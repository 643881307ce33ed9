#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The numbers the player plays in the systems window: up to 30 main numbers, up to three of them
// fixed (in every column), and the joker numbers.
class NumberChoice {
public:
    static constexpr int kMaxNumbers = 30;
    static constexpr int kMaxFixed = 3;
    enum class Mark : std::uint8_t { Free, Chosen, Fixed };

    Mark MainMark(int number) const { return m_main[static_cast<size_t>(number - 1)]; }
    bool IsJoker(int number) const { return m_joker[static_cast<size_t>(number - 1)]; }

    // A press on a main number: free -> chosen; chosen or fixed -> free. Returns a Greek message
    // (and changes nothing) when the number cannot be taken.
    QString ToggleMain(int number);
    // Marks a number fixed (choosing it if need be), or a fixed one back to only chosen.
    QString ToggleFixed(int number);
    void ToggleJoker(int number);
    // Takes a whole column or system as it stands, fixed marks dropped.
    QString SetNumbers(const std::vector<int>& main, const std::vector<int>& jokers);
    void Clear();

    std::vector<int> Numbers() const;  // every chosen main number, fixed ones included
    std::vector<int> Fixed() const;
    std::vector<int> Others() const;  // the chosen numbers that are not fixed
    std::vector<int> Jokers() const;

private:
    int Count(Mark mark) const;

    std::array<Mark, 45> m_main{};
    std::array<bool, 20> m_joker{};
};
