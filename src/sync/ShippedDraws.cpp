#include "sync/ShippedDraws.h"

#include <cstdint>

namespace {

struct ShippedRow {
    std::int16_t klir;
    int year, month, day;
    std::int16_t no[5];
    std::int16_t joker;
    std::int32_t stiles;
    std::int32_t e5_1;
    float k5_1;
};

constexpr ShippedRow kRows[] = {
#include "sync/ShippedDrawsTable.inc"
};

struct ShippedPrize {
    std::int16_t klir;
    const char* kat;
    std::int32_t epit;
    double kerdos;
    bool tzakpot;
};

constexpr ShippedPrize kPrizes[] = {
#include "sync/ShippedPrizesTable.inc"
};

}  // namespace

std::vector<Draw> ShippedDraws() {
    std::vector<Draw> draws;
    draws.reserve(std::size(kRows));
    for (const ShippedRow& row : kRows) {
        Draw d;
        d.KLIR = row.klir;
        d.hmer = QDate(row.year, row.month, row.day);
        for (size_t i = 0; i < 5; ++i) d.no[i] = row.no[i];
        d.joker = row.joker;
        d.stiles = row.stiles;
        d.e5_1 = row.e5_1;
        d.k5_1 = row.k5_1;
        draws.push_back(d);
    }
    return draws;
}

std::vector<DrawPrize> ShippedPrizes() {
    std::vector<DrawPrize> prizes;
    prizes.reserve(std::size(kPrizes));
    for (const ShippedPrize& row : kPrizes)
        prizes.push_back(
            {row.klir, QString::fromLatin1(row.kat), row.epit, row.kerdos, row.tzakpot});
    return prizes;
}
