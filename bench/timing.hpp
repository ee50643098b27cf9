// Wall-clock timing for the benchmarks.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace bench {

// Seconds one call of `run` takes.
inline double SecondsOf(const std::function<void()>& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// The fastest of three runs, in seconds: the run least disturbed by other load.
inline double BestOf3(const std::function<void()>& run) {
    double best = SecondsOf(run);
    for (int i = 1; i < 3; ++i) best = std::min(best, SecondsOf(run));
    return best;
}

}  // namespace bench
