#include "stats/DrawStats.h"

#include "store/Snapshot.h"

namespace {

// Collects one draw at a time; the position of the draw in the walk is all a delay needs.
class Accumulator {
public:
    void Add(const Draw& d) {
        const int index = m_stats.draws++;
        if (index == 0) m_stats.firstKlir = d.KLIR;
        m_stats.lastKlir = d.KLIR;
        for (const auto n : d.no) {
            if (n < 1 || n > DrawStats::kMain) continue;
            // A number written twice in one draw still counts that draw once.
            if (m_lastMain[static_cast<size_t>(n - 1)] == index) continue;
            m_lastMain[static_cast<size_t>(n - 1)] = index;
            ++m_stats.mainCount[static_cast<size_t>(n - 1)];
        }
        if (d.joker >= 1 && d.joker <= DrawStats::kJoker) {
            m_lastJoker[static_cast<size_t>(d.joker - 1)] = index;
            ++m_stats.jokerCount[static_cast<size_t>(d.joker - 1)];
        }
    }

    DrawStats Finish() {
        const int newest = m_stats.draws - 1;
        // Never drawn: last seen at index -1, which gives exactly the number of draws.
        for (size_t i = 0; i < m_lastMain.size(); ++i)
            m_stats.mainDelay[i] = newest - m_lastMain[i];
        for (size_t i = 0; i < m_lastJoker.size(); ++i)
            m_stats.jokerDelay[i] = newest - m_lastJoker[i];
        return m_stats;
    }

private:
    DrawStats m_stats;
    std::array<int, DrawStats::kMain> m_lastMain = Filled<DrawStats::kMain>();
    std::array<int, DrawStats::kJoker> m_lastJoker = Filled<DrawStats::kJoker>();

    template <size_t N>
    static std::array<int, N> Filled() {
        std::array<int, N> a;
        a.fill(-1);
        return a;
    }
};

}  // namespace

DrawStats ComputeDrawStats(Snapshot& snapshot) {
    Accumulator acc;
    const DrawColumns columns(snapshot);
    for (snapshot.MoveFirst(); !snapshot.IsEOF(); snapshot.MoveNext())
        acc.Add(columns.Read(snapshot));
    return acc.Finish();
}

DrawStats ComputeDrawStats(const std::vector<Draw>& draws) {
    Accumulator acc;
    for (const Draw& d : draws) acc.Add(d);
    return acc.Finish();
}
