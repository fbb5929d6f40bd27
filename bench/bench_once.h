#pragma once
// The bench.* tests run every benchmark once (PARKOUR_BENCH_ONCE set), so a benchmark that no
// longer runs is seen in CI at once instead of rotting; the figures of such a run mean nothing.
// Each benchmark's own iterations, repetitions and minimum time pass through these.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace pk::bench {

inline bool once() {
  static const bool asked = std::getenv("PARKOUR_BENCH_ONCE") != nullptr;
  return asked;
}
inline benchmark::IterationCount iterations(benchmark::IterationCount n) { return once() ? 1 : n; }
inline int repetitions(int n) { return once() ? 1 : n; }
// A minimum time the first iteration always reaches: one iteration is run.
inline double minTime(double seconds) { return once() ? 1e-9 : seconds; }

}  // namespace pk::bench
