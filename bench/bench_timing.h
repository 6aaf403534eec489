// The timing loops the benchmarks of every folder share.
#pragma once

#include <algorithm>
#include <chrono>

// One untimed run to warm the caches, then as many runs as fit in the given time (at least one),
// giving the mean time of one run.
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

// The mean time of one run of `run` over `rounds` runs (at least one), none untimed: for work
// whose single run may take seconds.
template <class F>
double MeanSeconds(int rounds, F&& run) {
  rounds = std::max(rounds, 1);
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}
