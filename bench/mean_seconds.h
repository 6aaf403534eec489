// The mean time of one run of `run` over `rounds` runs (at least one), for the benchmarks of any
// folder.
#pragma once

#include <algorithm>
#include <chrono>

template <class F>
double MeanSeconds(int rounds, F&& run) {
  rounds = std::max(rounds, 1);
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}
