#include "store/Draw.h"

#include "store/Snapshot.h"

Draw DrawAt(const Snapshot& s) {
    Draw d;
    d.KLIR = static_cast<std::int16_t>(s.Field("KLIR").toInt());
    d.hmer = s.DateField("hmer");
    static const char* const kMain[5] = {"no1", "no2", "no3", "no4", "no5"};
    for (int i = 0; i < 5; ++i) d.no[i] = static_cast<std::int16_t>(s.Field(kMain[i]).toInt());
    d.joker = static_cast<std::int16_t>(s.Field("joker").toInt());
    d.stiles = s.Field("stiles").toInt();
    d.e5_1 = s.Field("e5_1").toInt();
    d.k5_1 = s.Field("k5_1").toFloat();
    return d;
}
