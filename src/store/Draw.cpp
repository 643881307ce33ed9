#include "store/Draw.h"

#include <array>

#include "store/Snapshot.h"

const QStringList& DrawColumns::Names() {
    static const QStringList names = {"KLIR", "hmer",  "no1",    "no2",  "no3", "no4",
                                      "no5",  "joker", "stiles", "e5_1", "k5_1"};
    return names;
}

DrawColumns::DrawColumns(const Snapshot& s) {
    for (int i = 0; i < kCount; ++i) m_index[static_cast<size_t>(i)] = s.ColumnIndex(Names()[i]);
}

Draw DrawColumns::Read(const Snapshot& s) const {
    auto field = [&](int i) { return s.FieldAt(m_index[static_cast<size_t>(i)]); };
    Draw d;
    d.KLIR = static_cast<std::int16_t>(field(0).toInt());
    d.hmer = Snapshot::ToDate(field(1));
    for (int i = 0; i < 5; ++i)
        d.no[static_cast<size_t>(i)] = static_cast<std::int16_t>(field(2 + i).toInt());
    d.joker = static_cast<std::int16_t>(field(7).toInt());
    d.stiles = field(8).toInt();
    d.e5_1 = field(9).toInt();
    d.k5_1 = field(10).toFloat();
    return d;
}
