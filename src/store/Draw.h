#pragma once

#include <QDate>
#include <QStringList>
#include <array>
#include <cstdint>

class Snapshot;

// One row of the draw table stoixeia.
struct Draw {
    std::int16_t KLIR = 0;             // the operator's draw number
    QDate hmer;                        // date of the draw
    std::array<std::int16_t, 5> no{};  // main numbers no1..no5, in the operator's order
    std::int16_t joker = 0;
    std::int32_t stiles = 0;  // columns played
    std::int32_t e5_1 = 0;    // 5+1 winners; 0 is a jackpot draw
    float k5_1 = 0.0f;        // prize per 5+1 winner in euro

    bool operator==(const Draw&) const = default;
};

// The columns of a draw in a snapshot, looked up once so that a reader walking many rows does
// not search for every field of every row by its name.
class DrawColumns {
public:
    // The columns of stoixeia, in table order.
    static const QStringList& Names();

    explicit DrawColumns(const Snapshot& snapshot);
    // The draw at the snapshot's current row.
    Draw Read(const Snapshot& snapshot) const;

private:
    static constexpr int kCount = 11;
    std::array<qsizetype, kCount> m_index{};
};
