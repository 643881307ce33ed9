#include "wheel/WheelSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

#include "wheel/WheelVerifier.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bit count in plain arithmetic: the x86-64 baseline the package is built for has no popcnt
// instruction, and the library call it would otherwise become is slower than this.
inline int BitCount(std::uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

inline int LowestBit(std::uint32_t x) {
    return __builtin_ctz(x);
}

std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// xoshiro256** — small, fast and good enough for choosing moves.
class Random {
public:
    explicit Random(std::uint64_t seed) {
        for (auto& word : m_state) word = SplitMix(seed);
    }
    std::uint64_t Next() {
        const std::uint64_t result = Rotate(m_state[1] * 5, 7) * 9;
        const std::uint64_t shifted = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= shifted;
        m_state[3] = Rotate(m_state[3], 45);
        return result;
    }
    // 0 ≤ r < n for n < 2^32.
    std::uint32_t Below(std::uint32_t n) {
        return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // One of the set bits of a non-empty mask.
    std::uint32_t PickBit(std::uint32_t mask) {
        std::uint32_t skip = Below(static_cast<std::uint32_t>(BitCount(mask)));
        while (skip-- > 0) mask &= mask - 1;
        return mask & (~mask + 1);
    }

private:
    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t m_state[4];
};

// Index tuples of every r-subset of {0..n−1}, r per row.
struct Subsets {
    int size = 0;
    int count = 0;
    std::vector<std::uint8_t> index;
};

Subsets ListSubsets(int n, int r) {
    Subsets list;
    list.size = r;
    std::vector<std::uint8_t> current(static_cast<size_t>(r));
    for (int i = 0; i < r; ++i) current[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
    if (r > n) return list;
    while (true) {
        list.index.insert(list.index.end(), current.begin(), current.end());
        ++list.count;
        int i = r - 1;
        while (i >= 0 && current[static_cast<size_t>(i)] == n - r + i) --i;
        if (i < 0) break;
        ++current[static_cast<size_t>(i)];
        for (int j = i + 1; j < r; ++j)
            current[static_cast<size_t>(j)] = static_cast<std::uint8_t>(current[j - 1] + 1);
    }
    return list;
}

// Masks of every subset in `list`, taking the numbers from `elements`.
void SubsetMasks(const Subsets& list, const int* elements, std::vector<std::uint32_t>& out) {
    out.resize(static_cast<size_t>(list.count));
    const std::uint8_t* row = list.index.data();
    for (int s = 0; s < list.count; ++s, row += list.size) {
        std::uint32_t mask = 0;
        for (int i = 0; i < list.size; ++i) mask |= 1u << elements[row[i]];
        out[static_cast<size_t>(s)] = mask;
    }
}

int Elements(std::uint32_t mask, int* out) {
    int n = 0;
    while (mask != 0) {
        out[n++] = LowestBit(mask);
        mask &= mask - 1;
    }
    return n;
}

// What every search of one problem shares, read only.
struct Tables {
    WheelProblem p;
    std::uint32_t all = 0;
    int setCount = 0;                    // C(v,m)
    std::int32_t binom[32][6] = {};      // C(n,r) for the colex rank of an m-set
    std::vector<std::uint32_t> setMask;  // rank → m-set
    Subsets nearFromColumn;              // (t−1) of the k−1 numbers a column keeps in a move
    Subsets restFromOutside;             // (m−t) of the v−k−1 numbers outside both columns
    Subsets nearFromSet;                 // (t−1) of the m numbers of an m-set
    Subsets nearFromFull;                // (t−1) of the k numbers of a column
    std::vector<Subsets> inside;         // j of k, for j = t..min(k,m)
    std::vector<Subsets> outside;        // m−j of v−k, same j

    explicit Tables(const WheelProblem& problem) : p(problem) {
        all = (1u << p.v) - 1;
        for (int n = 0; n < 32; ++n)
            for (int r = 0; r < 6; ++r) binom[n][r] = static_cast<std::int32_t>(Binomial(n, r));
        setCount = static_cast<int>(Binomial(p.v, p.m));
        setMask.resize(static_cast<size_t>(setCount));
        std::uint64_t set = (std::uint64_t{1} << p.m) - 1;
        for (int rank = 0; rank < setCount; ++rank) {
            // Colex order is the order of the masks themselves.
            setMask[static_cast<size_t>(rank)] = static_cast<std::uint32_t>(set);
            set = NextSameSizeSubset(set);
        }
        nearFromColumn = ListSubsets(p.k - 1, p.t - 1);
        restFromOutside = ListSubsets(p.v - p.k - 1, p.m - p.t);
        nearFromSet = ListSubsets(p.m, p.t - 1);
        nearFromFull = ListSubsets(p.k, p.t - 1);
        for (int j = p.t; j <= std::min(p.k, p.m); ++j) {
            inside.push_back(ListSubsets(p.k, j));
            outside.push_back(ListSubsets(p.v - p.k, p.m - j));
        }
    }

    int Rank(std::uint32_t mask) const {
        int rank = 0;
        for (int i = 1; mask != 0; ++i) {
            rank += binom[LowestBit(mask)][i];
            mask &= mask - 1;
        }
        return rank;
    }
};

struct Tuning {
    double hot = 0.3;        // temperature at the start of a cooling cycle
    double cold = 0.1;       // and at its end
    double longest = 2.0e6;  // moves in a cycle: 10⁵ at first, each 1.5 times longer, to this
};

// Temperatures found by trying the published cases: a coverage lost or won moves a count by
// one, and at these temperatures a move that opens one more m-set is kept a few times in a
// hundred. The two searches run at different temperatures: together they cover more cases than
// either alone. For coverings one search cycles warmer and shorter (it is the one that finds 157
// columns for 13 numbers "4 if 4"), the other cooler and longer (16 numbers "3 if 3"). The first
// cycles of a level are short, so that the many easy levels of a large design fall quickly. A
// move of a lotto design ("t if m", m > t) changes many more m-sets at once and wants it warmer.
Tuning TuningFor(const WheelProblem& p, int search) {
    const bool second = search % 2 == 1;
    if (p.m == p.t) return second ? Tuning{0.3, 0.15, 2.0e6} : Tuning{0.4, 0.2, 1.0e6};
    return second ? Tuning{0.65, 0.25} : Tuning{0.5, 0.2};
}

// One search: columns, the number of columns meeting each m-set in t numbers, the list of m-sets
// that none meets, and for each (t−1)-set the columns that hold it.
class Annealer {
public:
    Annealer(const Tables& tables, std::uint64_t seed, Tuning tuning)
        : m_t(tables), m_random(seed), m_tuning(tuning) {
        m_cover.assign(static_cast<size_t>(m_t.setCount), 0);
        m_openAt.assign(static_cast<size_t>(m_t.setCount), -1);
        m_holders.resize(static_cast<size_t>(Binomial(m_t.p.v, m_t.p.t - 1)));
    }

    const std::vector<WheelColumn>& Columns() const { return m_columns; }
    bool Solved() const { return m_open.empty(); }
    std::uint64_t Steps() const { return m_steps; }

    // Columns added one at a time, each the best of a few drawn around an m-set still open, until
    // none is open.
    void Greedy(const std::atomic<bool>& stop) {
        OpenAll();
        constexpr int kTries = 32;
        while (!m_open.empty() && !stop.load(std::memory_order_relaxed)) {
            const std::uint32_t set = m_t.setMask[static_cast<size_t>(m_open[PickOpen()])];
            WheelColumn best = 0;
            int bestGain = -1;
            for (int attempt = 0; attempt < kTries; ++attempt) {
                std::uint32_t column = 0;
                std::uint32_t pool = set;
                for (int i = 0; i < m_t.p.t; ++i) {
                    const std::uint32_t bit = m_random.PickBit(pool);
                    column |= bit;
                    pool &= ~bit;
                }
                while (BitCount(column) < m_t.p.k) column |= m_random.PickBit(m_t.all & ~column);
                int gain = 0;
                ForEachServed(column, [&](int rank) { gain += m_cover[rank] == 0 ? 1 : 0; });
                if (gain > bestGain) {
                    bestGain = gain;
                    best = column;
                }
            }
            AddColumn(best);
        }
    }

    // Starts again from `columns` (a design found before).
    void Reset(const std::vector<WheelColumn>& columns) {
        for (size_t c = 0; c < m_columns.size(); ++c) Unlist(c, m_columns[c]);
        m_columns.clear();
        std::fill(m_cover.begin(), m_cover.end(), 0);
        OpenAll();
        for (const WheelColumn column : columns) AddColumn(column);
    }

    // Drops the `count` columns that alone serve the fewest m-sets (those that serve none
    // first). The counts are taken once for all of them: counting costs a walk over every
    // m-set each column serves, which for a large design is more than the annealing of a level.
    void DropWeakestColumns(size_t count) {
        count = std::min(count, m_columns.size() - 1);
        std::vector<std::pair<std::uint64_t, std::uint32_t>> order(m_columns.size());
        for (size_t c = 0; c < m_columns.size(); ++c) {
            std::uint64_t alone = 0;
            ForEachServed(m_columns[c], [&](int rank) { alone += m_cover[rank] == 1 ? 1 : 0; });
            // Ties fall in a random order.
            order[c] = {(alone << 32) | (m_random.Next() >> 32), static_cast<std::uint32_t>(c)};
        }
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count),
                          order.end());
        std::vector<std::uint32_t> gone(count);
        for (size_t i = 0; i < count; ++i) gone[i] = order[i].second;
        // From the highest index down, so that moving the last column into a freed place never
        // moves one that is still to go.
        std::sort(gone.rbegin(), gone.rend());
        for (const std::uint32_t index : gone) Remove(index);
        ++m_steps;
    }

    // Anneals at the present number of columns until no m-set is open, the stop flag is raised,
    // the step limit is reached or `budget` moves have been made. Cooling runs in cycles from hot
    // to cold, each cycle longer than the last.
    void Anneal(const std::atomic<bool>& stop, const std::atomic<std::uint64_t>& stepLimit,
                std::uint64_t budget = std::numeric_limits<std::uint64_t>::max()) {
        const std::uint64_t begin = m_steps;
        double cycle = 1.0e5;
        while (!m_open.empty()) {
            const auto length = static_cast<std::uint64_t>(cycle);
            const double ratio = std::pow(m_tuning.cold / m_tuning.hot, 1.0 / double(length));
            double temperature = m_tuning.hot;
            for (std::uint64_t i = 0; i < length && !m_open.empty(); ++i) {
                if ((m_steps & 255) == 0 && (stop.load(std::memory_order_relaxed) ||
                                             m_steps >= stepLimit.load(std::memory_order_relaxed) ||
                                             m_steps - begin >= budget))
                    return;
                Step(temperature);
                temperature *= ratio;
            }
            cycle = std::min(cycle * 1.5, m_tuning.longest);
        }
    }

private:
    // One move: an open m-set S is drawn, then a column that holds t−1 of its numbers (no column
    // holds more, or S would not be open), and one of the column's other numbers is swapped for
    // one of S, which gives S its t-th number. The move is kept by the Metropolis rule on the
    // change in the number of open m-sets.
    void Step(double temperature) {
        ++m_steps;
        const std::uint32_t set = m_t.setMask[static_cast<size_t>(m_open[PickOpen()])];
        int elements[5];
        Elements(set, elements);
        SubsetMasks(m_t.nearFromSet, elements, m_setNear);
        std::uint32_t holders = 0;
        for (const std::uint32_t near : m_setNear)
            holders +=
                static_cast<std::uint32_t>(m_holders[static_cast<size_t>(m_t.Rank(near))].size());
        size_t chosen = 0;
        if (holders == 0) {
            // No column holds t−1 of S: bring one a number nearer.
            chosen = m_random.Below(static_cast<std::uint32_t>(m_columns.size()));
        } else {
            std::uint32_t skip = m_random.Below(holders);
            for (const std::uint32_t near : m_setNear) {
                const auto& list = m_holders[static_cast<size_t>(m_t.Rank(near))];
                if (skip < list.size()) {
                    chosen = list[skip];
                    break;
                }
                skip -= static_cast<std::uint32_t>(list.size());
            }
        }
        const WheelColumn column = m_columns[chosen];
        const std::uint32_t out = m_random.PickBit(column & ~set);
        const std::uint32_t in = m_random.PickBit(set & ~column);
        const int delta = Evaluate(column, out, in);
        if (delta <= 0 || m_random.Uniform() < std::exp(-delta / temperature)) {
            for (const int rank : m_lost)
                if (--m_cover[static_cast<size_t>(rank)] == 0) Open(rank);
            for (const int rank : m_gained)
                if (m_cover[static_cast<size_t>(rank)]++ == 0) Close(rank);
            const WheelColumn moved = (column & ~out) | in;
            Unlist(chosen, column);
            List(chosen, moved);
            m_columns[chosen] = moved;
        }
    }

    std::uint32_t PickOpen() { return m_random.Below(static_cast<std::uint32_t>(m_open.size())); }

    void OpenAll() {
        m_open.resize(static_cast<size_t>(m_t.setCount));
        for (int s = 0; s < m_t.setCount; ++s) {
            m_open[static_cast<size_t>(s)] = s;
            m_openAt[static_cast<size_t>(s)] = s;
        }
    }

    void Open(int rank) {
        m_openAt[static_cast<size_t>(rank)] = static_cast<int>(m_open.size());
        m_open.push_back(rank);
    }

    void Close(int rank) {
        const int at = m_openAt[static_cast<size_t>(rank)];
        const int last = m_open.back();
        m_open[static_cast<size_t>(at)] = last;
        m_openAt[static_cast<size_t>(last)] = at;
        m_open.pop_back();
        m_openAt[static_cast<size_t>(rank)] = -1;
    }

    // The (t−1)-sets of a column, each with the columns that hold it.
    template <typename Visit>
    void ForEachNear(WheelColumn column, Visit visit) {
        int elements[5];
        Elements(column, elements);
        SubsetMasks(m_t.nearFromFull, elements, m_columnNear);
        for (const std::uint32_t near : m_columnNear)
            visit(m_holders[static_cast<size_t>(m_t.Rank(near))]);
    }

    void List(size_t index, WheelColumn column) {
        const auto id = static_cast<std::uint32_t>(index);
        ForEachNear(column, [&](std::vector<std::uint32_t>& list) { list.push_back(id); });
    }

    void Unlist(size_t index, WheelColumn column) {
        const auto id = static_cast<std::uint32_t>(index);
        ForEachNear(column, [&](std::vector<std::uint32_t>& list) {
            const auto at = std::find(list.begin(), list.end(), id);
            *at = list.back();
            list.pop_back();
        });
    }

    void Remove(size_t index) {
        ForEachServed(m_columns[index], [&](int rank) {
            if (--m_cover[static_cast<size_t>(rank)] == 0) Open(rank);
        });
        const size_t last = m_columns.size() - 1;
        Unlist(index, m_columns[index]);
        if (index != last) {
            Unlist(last, m_columns[last]);
            List(index, m_columns[last]);
            m_columns[index] = m_columns[last];
        }
        m_columns.pop_back();
    }

    void AddColumn(WheelColumn column) {
        ForEachServed(column, [&](int rank) {
            if (m_cover[static_cast<size_t>(rank)]++ == 0) Close(rank);
        });
        List(m_columns.size(), column);
        m_columns.push_back(column);
    }

    // Every m-set that meets `column` in t numbers or more.
    template <typename Visit>
    void ForEachServed(WheelColumn column, Visit visit) {
        int inside[5];
        int outside[32];
        Elements(column, inside);
        Elements(m_t.all & ~column, outside);
        for (size_t j = 0; j < m_t.inside.size(); ++j) {
            SubsetMasks(m_t.inside[j], inside, m_insideMasks);
            SubsetMasks(m_t.outside[j], outside, m_outsideMasks);
            for (const std::uint32_t a : m_insideMasks)
                for (const std::uint32_t b : m_outsideMasks) visit(m_t.Rank(a | b));
        }
    }

    // The change in open m-sets if `out` left `column` and `in` took its place. Only m-sets with
    // exactly t−1 numbers among the column's other k−1 change: those holding `out` but not `in`
    // lose the column, those holding `in` but not `out` gain it.
    int Evaluate(WheelColumn column, std::uint32_t out, std::uint32_t in) {
        int kept[5];
        int rest[32];
        Elements(column & ~out, kept);
        Elements(m_t.all & ~(column | in), rest);
        SubsetMasks(m_t.nearFromColumn, kept, m_nearMasks);
        SubsetMasks(m_t.restFromOutside, rest, m_restMasks);
        m_lost.clear();
        m_gained.clear();
        int delta = 0;
        for (const std::uint32_t a : m_nearMasks) {
            for (const std::uint32_t b : m_restMasks) {
                const int lost = m_t.Rank(a | b | out);
                const int gained = m_t.Rank(a | b | in);
                delta += m_cover[static_cast<size_t>(lost)] == 1 ? 1 : 0;
                delta -= m_cover[static_cast<size_t>(gained)] == 0 ? 1 : 0;
                m_lost.push_back(lost);
                m_gained.push_back(gained);
            }
        }
        return delta;
    }

    const Tables& m_t;
    Random m_random;
    Tuning m_tuning;
    std::vector<WheelColumn> m_columns;
    std::vector<std::uint32_t> m_cover;
    std::vector<int> m_open;
    std::vector<int> m_openAt;
    std::vector<std::vector<std::uint32_t>> m_holders;
    std::uint64_t m_steps = 0;
    std::vector<int> m_lost, m_gained;
    std::vector<std::uint32_t> m_nearMasks, m_restMasks, m_insideMasks, m_outsideMasks;
    std::vector<std::uint32_t> m_setNear, m_columnNear;
};

// Every k-set: the only design when t = m = k.
std::vector<WheelColumn> FullSystem(const WheelProblem& p) {
    std::vector<WheelColumn> columns;
    const std::uint64_t end = std::uint64_t{1} << p.v;
    for (std::uint64_t set = (std::uint64_t{1} << p.k) - 1; set < end;) {
        columns.push_back(static_cast<WheelColumn>(set));
        set = NextSameSizeSubset(set);
    }
    return columns;
}

}  // namespace

struct WheelSearch::Shared {
    struct Slot {
        std::vector<WheelColumn> best;
        std::uint64_t foundAtStep = 0;
        double foundAtSeconds = 0;
        int level = 0;
        std::uint64_t steps = 0;
        bool done = false;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Slot> slots;
    std::atomic<bool> stop{false};
    std::atomic<bool> cancelled{false};
    // A search that reaches the bound at step s wins over any that would reach it later, so the
    // others need not go past s; a work limit is the same kind of cap.
    std::atomic<std::uint64_t> stepLimit{std::numeric_limits<std::uint64_t>::max()};
    Clock::time_point start = Clock::now();

    mutable std::mutex verifiedMutex;
    std::vector<WheelColumn> verifiedCandidate;  // the design verifiedBest was made from
    std::vector<WheelColumn> verifiedBest;

    // The slot whose design wins: fewest columns, then found at the earliest step, then the
    // lowest index. Call with `mutex` held.
    int Winner() const {
        int winner = -1;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
            const Slot& s = slots[static_cast<size_t>(i)];
            if (s.best.empty()) continue;
            if (winner < 0) {
                winner = i;
                continue;
            }
            const Slot& w = slots[static_cast<size_t>(winner)];
            if (s.best.size() < w.best.size() ||
                (s.best.size() == w.best.size() && s.foundAtStep < w.foundAtStep))
                winner = i;
        }
        return winner;
    }
};

WheelSearch::WheelSearch(const WheelProblem& problem, WheelSearchOptions options)
    : m_problem(problem), m_options(std::move(options)), m_shared(std::make_unique<Shared>()) {
    m_options.searches = std::clamp(m_options.searches, 1, 8);
}

WheelSearch::~WheelSearch() = default;

void WheelSearch::Cancel() {
    m_shared->cancelled = true;
    m_shared->stop = true;
    std::lock_guard lock(m_shared->mutex);
    m_shared->wake.notify_all();
}

std::vector<WheelColumn> WheelSearch::Best() const {
    std::vector<WheelColumn> candidate;
    {
        std::lock_guard lock(m_shared->mutex);
        const int winner = m_shared->Winner();
        if (winner >= 0) candidate = m_shared->slots[static_cast<size_t>(winner)].best;
    }
    std::lock_guard lock(m_shared->verifiedMutex);
    if (!candidate.empty() && candidate != m_shared->verifiedCandidate) {
        if (VerifyWheel(m_problem, candidate).valid) {
            m_shared->verifiedBest = candidate;
            SortWheelColumns(m_shared->verifiedBest);
        }
        m_shared->verifiedCandidate = std::move(candidate);
    }
    return m_shared->verifiedBest;
}

WheelResult WheelSearch::Run() {
    Shared& shared = *m_shared;
    shared.start = Clock::now();
    WheelResult result;
    result.bound = WheelLowerBound(m_problem);
    const std::int64_t enough = std::max(result.bound, m_options.stopAt);
    if (!IsValidWheelProblem(m_problem)) return result;
    const auto elapsed = [&] {
        return std::chrono::duration<double>(Clock::now() - shared.start).count();
    };
    if (m_options.maxSteps > 0) shared.stepLimit = m_options.maxSteps;

    shared.slots.assign(static_cast<size_t>(m_options.searches), Shared::Slot{});
    const bool full = m_problem.t == m_problem.m && m_problem.m == m_problem.k;
    std::vector<std::thread> threads;
    std::unique_ptr<Tables> tables;
    if (full) {
        shared.slots[0].best = FullSystem(m_problem);
        for (auto& slot : shared.slots) slot.done = true;
    } else {
        tables = std::make_unique<Tables>(m_problem);
        for (int i = 0; i < m_options.searches; ++i) {
            threads.emplace_back([this, i, enough, &tables, &shared, &elapsed] {
                std::uint64_t seedState = m_options.seed * 0x2545f4914f6cdd1dull + 0x51ed27u * i;
                const Tuning tuning = TuningFor(m_problem, i);
                Annealer annealer(*tables, SplitMix(seedState), tuning);
                Shared::Slot& slot = shared.slots[static_cast<size_t>(i)];
                const auto publish = [&] {
                    std::lock_guard lock(shared.mutex);
                    slot.best = annealer.Columns();
                    slot.foundAtStep = annealer.Steps();
                    slot.foundAtSeconds = elapsed();
                    if (static_cast<std::int64_t>(slot.best.size()) <= enough) {
                        std::uint64_t limit = shared.stepLimit.load();
                        while (slot.foundAtStep < limit &&
                               !shared.stepLimit.compare_exchange_weak(limit, slot.foundAtStep)) {
                        }
                    }
                    shared.wake.notify_all();
                };
                // Only a cancel stops the greedy start: a time limit, however short, still gets
                // a design.
                annealer.Greedy(shared.cancelled);
                if (annealer.Solved()) publish();
                // While levels fall in a few moves, several columns go at once; a level taken
                // that way and not solved soon goes back to the last design and one column.
                // A level that takes much longer than the whole way down to it took is left:
                // the search starts again from a new greedy design, and only designs smaller
                // than its best are kept.
                int drop = 1;
                std::vector<WheelColumn> last = annealer.Columns();
                std::uint64_t descentStart = 0;
                while (annealer.Solved() &&
                       static_cast<std::int64_t>(annealer.Columns().size()) > enough &&
                       !shared.stop && annealer.Steps() < shared.stepLimit) {
                    const std::uint64_t before = annealer.Steps();
                    const std::uint64_t quick = 50 * annealer.Columns().size() + 1000;
                    annealer.DropWeakestColumns(
                        std::min(static_cast<size_t>(drop),
                                 annealer.Columns().size() - static_cast<size_t>(enough)));
                    {
                        std::lock_guard lock(shared.mutex);
                        slot.level = static_cast<int>(annealer.Columns().size());
                    }
                    if (drop > 1) {
                        annealer.Anneal(shared.stop, shared.stepLimit, 4 * quick);
                        if (!annealer.Solved()) {
                            if (shared.stop || annealer.Steps() >= shared.stepLimit) break;
                            annealer.Reset(last);
                            drop = 1;
                            continue;
                        }
                    } else {
                        const std::uint64_t patience =
                            std::max<std::uint64_t>(4'000'000, 3 * (before - descentStart));
                        annealer.Anneal(shared.stop, shared.stepLimit, patience);
                    }
                    if (!annealer.Solved()) {
                        if (shared.stop || annealer.Steps() >= shared.stepLimit) break;
                        annealer.Reset({});
                        descentStart = annealer.Steps();
                        annealer.Greedy(shared.cancelled);
                        last = annealer.Columns();
                        drop = 1;
                        continue;
                    }
                    if (slot.best.empty() || annealer.Columns().size() < slot.best.size())
                        publish();
                    last = annealer.Columns();
                    drop = annealer.Steps() - before < quick ? std::min(drop * 2, 32) : 1;
                }
                std::lock_guard lock(shared.mutex);
                slot.steps = annealer.Steps();
                slot.done = true;
                shared.wake.notify_all();
            });
        }
    }

    const bool timed = m_options.seconds > 0;
    const auto deadline = shared.start + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(m_options.seconds));
    {
        std::unique_lock lock(shared.mutex);
        while (true) {
            const bool allDone = std::all_of(shared.slots.begin(), shared.slots.end(),
                                             [](const Shared::Slot& s) { return s.done; });
            if (allDone) break;
            if (timed && Clock::now() >= deadline) shared.stop = true;
            auto until = Clock::now() +
                         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                             std::max(0.01, m_options.progressInterval)));
            if (timed && !shared.stop) until = std::min(until, deadline);
            shared.wake.wait_until(lock, until);
            if (m_options.progress) {
                WheelProgress progress;
                progress.bound = result.bound;
                progress.seconds = elapsed();
                const int winner = shared.Winner();
                if (winner >= 0)
                    progress.best =
                        static_cast<int>(shared.slots[static_cast<size_t>(winner)].best.size());
                for (const auto& slot : shared.slots)
                    if (slot.level > 0 &&
                        (progress.columnsNow == 0 || slot.level < progress.columnsNow))
                        progress.columnsNow = slot.level;
                if (progress.columnsNow == 0) progress.columnsNow = progress.best;
                lock.unlock();
                m_options.progress(progress);
                lock.lock();
            }
        }
    }
    for (auto& thread : threads) thread.join();

    int winner = -1;
    {
        std::lock_guard lock(shared.mutex);
        winner = shared.Winner();
        for (const auto& slot : shared.slots) result.steps += slot.steps;
        if (winner >= 0) {
            result.columns = shared.slots[static_cast<size_t>(winner)].best;
            result.secondsToBest = shared.slots[static_cast<size_t>(winner)].foundAtSeconds;
        }
    }
    result.verified = !result.columns.empty() && VerifyWheel(m_problem, result.columns).valid;
    if (!result.verified) result.columns.clear();
    SortWheelColumns(result.columns);
    result.provedMinimum =
        result.verified && static_cast<std::int64_t>(result.columns.size()) <= result.bound;
    result.cancelled = shared.cancelled;
    result.seconds = elapsed();
    return result;
}

WheelResult FindWheel(const WheelProblem& problem, const WheelSearchOptions& options) {
    WheelSearch search(problem, options);
    return search.Run();
}
