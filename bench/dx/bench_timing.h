// The timing loop the benchmarks share: one untimed run to warm the caches, then as many runs
// as fit in the given time (at least one), giving the mean time of one run.
#pragma once

#include <chrono>

template <class F>
double SecondsPerRun(F&& run, double minimumSeconds) {
  run();
  const auto start = std::chrono::steady_clock::now();
  int rounds = 0;
  double seconds = 0;
  do {
    run();
    ++rounds;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (seconds < minimumSeconds);
  return seconds / rounds;
}
