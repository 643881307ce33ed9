#pragma once

#include <QString>
#include <cstdint>

// One prize tier of one draw, a row of the table kerdi: how many columns won it and what each
// was paid. A draw whose tiers could not be read has no rows there.
struct DrawPrize {
    std::int16_t KLIR = 0;  // the draw
    QString kat;            // the tier as the operator names it: "5+1", "5", "4+1", ... "2"
    std::int32_t epit = 0;  // winning columns; 0 when nobody won
    double kerdos = 0.0;    // euro per winning column; 0 when nobody won
    bool tzakpot = false;   // nobody won and the tier's money rolled over to the next draw

    bool operator==(const DrawPrize&) const = default;
};
