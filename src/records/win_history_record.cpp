/*
 * Converts the win history to and from its fixed byte layout, all of A followed by all of B, and
 * builds the chart from it. Reading replaces a value that is not finite with its empty value and
 * notes it in the problems list, so one bad entry does not cost the others.
 */
#include "records/win_history_record.h"

#include <cmath>

#include "framework/record_io.h"

namespace {

constexpr std::size_t kAAt = 0;
// Follows 2000 entries of 8 bytes each.
constexpr std::size_t kBAt = 16000;

// Entries count from 1: entry 1 of A is at 0, entry 2000 at 15992.
std::size_t At(std::size_t base, int entry) { return base + static_cast<std::size_t>(entry - 1) * 8; }

}  // namespace

TWinHistory::TWinHistory() {
  for (double& b : B) b = 1.0;
}

std::vector<std::uint8_t> WinHistoryToBytes(const TWinHistory& history) {
  RecordBuffer record(kWinHistorySize);
  for (int k = 1; k <= kWinHistorySpins; ++k) {
    record.PutF64(At(kAAt, k), history.A[k]);
    record.PutF64(At(kBAt, k), history.B[k]);
  }
  return record.Bytes();
}

TWinHistory WinHistoryFromBytes(const std::vector<std::uint8_t>& bytes, std::vector<std::string>& problems) {
  const RecordBuffer record(bytes, kWinHistorySize);
  TWinHistory history;
  auto read = [&](std::size_t base, const char* half, int k, double empty) {
    const double value = record.GetF64(At(base, k));
    if (std::isfinite(value)) return value;
    problems.push_back(std::string(half) + " " + std::to_string(k) + " is not a number");
    return empty;
  };
  for (int k = 1; k <= kWinHistorySpins; ++k) {
    history.A[k] = read(kAAt, "return", k, 0.0);
    history.B[k] = read(kBAt, "feature value", k, 1.0);
  }
  return history;
}

TWinHistoryChart WinHistoryChart(const TWinHistory& history) {
  TWinHistoryChart chart;
  chart.Line.reserve(kWinHistorySpins);
  // Entry 1 is the newest, so counting down puts the oldest spin at x 0 and the newest at 1999.
  for (int k = kWinHistorySpins; k >= 1; --k) {
    chart.Line.push_back(history.A[k]);
    // A point keeps the x of its place, so that the spins after a left-out one stay in line.
    if (history.B[k] > 0) chart.Points.push_back({static_cast<double>(kWinHistorySpins - k), history.B[k]});
  }
  return chart;
}
