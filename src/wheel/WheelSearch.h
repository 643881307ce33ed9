#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "wheel/WheelProblem.h"

struct WheelProgress {
    int columnsNow = 0;      // the count the searches are trying to reach now
    int best = 0;            // the smallest design found so far (0 before the first)
    std::int64_t bound = 0;  // WheelLowerBound
    double seconds = 0;      // since Run() began
};

struct WheelSearchOptions {
    std::uint64_t seed = 1;
    // Wall-clock limit; 0 or less: none (then maxSteps or Cancel() ends the search).
    double seconds = 10;
    // Moves per search; 0: no limit. With a limit and no time limit the result depends on the
    // seed alone, never on the machine or on how the threads were scheduled.
    std::uint64_t maxSteps = 0;
    // Stop as soon as a design has this many columns or fewer (0: only at the lower bound).
    std::int64_t stopAt = 0;
    // Independent searches, one thread each, seeded from `seed`; the best of them is the result.
    int searches = 2;
    // Called on the thread that runs Run(): at each new best and every progressInterval seconds.
    std::function<void(const WheelProgress&)> progress;
    double progressInterval = 0.1;
};

struct WheelResult {
    std::vector<WheelColumn> columns;  // SortWheelColumns order; passed VerifyWheel
    std::int64_t bound = 0;
    bool verified = false;
    bool provedMinimum = false;  // columns.size() == bound
    bool cancelled = false;
    double seconds = 0;        // the whole Run()
    double secondsToBest = 0;  // until the winning design was found
    std::uint64_t steps = 0;   // moves, all searches together
};

// Finds a small design for a problem: a greedy start, then simulated annealing on the m-sets
// left without a t-hit at a fixed number of columns; each time no m-set is left, the column that
// serves fewest m-sets alone goes and the annealing goes on with one column less. A level that
// stays open far longer than the way down to it took is given up, and the search starts again
// from a new greedy design, keeping its best.
class WheelSearch {
public:
    WheelSearch(const WheelProblem& problem, WheelSearchOptions options);
    ~WheelSearch();
    WheelSearch(const WheelSearch&) = delete;
    WheelSearch& operator=(const WheelSearch&) = delete;

    // Blocks until the time or the work runs out, a design reaches the lower bound, or Cancel().
    WheelResult Run();
    // From any thread; Run() returns soon after with the best design so far.
    void Cancel();
    // From any thread, at any moment: the best design so far, verified; empty before the first.
    std::vector<WheelColumn> Best() const;

    struct Shared;

private:
    WheelProblem m_problem;
    WheelSearchOptions m_options;
    std::unique_ptr<Shared> m_shared;
};

// The whole search in one call, for callers that need neither progress nor Cancel().
WheelResult FindWheel(const WheelProblem& problem, const WheelSearchOptions& options);
