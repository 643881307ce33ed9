#pragma once

#include <QDate>
#include <array>

#include "store/Draw.h"

// One draw for a test table.
inline Draw MakeDraw(int klir, QDate day, std::array<int, 5> numbers, int joker, int e5_1 = 1,
                     float k5_1 = 0, int stiles = 1000) {
    Draw d;
    d.KLIR = static_cast<std::int16_t>(klir);
    d.hmer = day;
    for (size_t i = 0; i < 5; ++i) d.no[i] = static_cast<std::int16_t>(numbers[i]);
    d.joker = static_cast<std::int16_t>(joker);
    d.e5_1 = e5_1;
    d.k5_1 = k5_1;
    d.stiles = stiles;
    return d;
}
