// The win history's record: the return of the run after each of the last 2000 spins and the
// feature starts among them, as kept in memory and in its file of 32,000 bytes (little-endian,
// no header):
//
//   0      2000 x f64  A: the return of the run in percent after each spin, newest first
//                      (0 when empty)
//   16000  2000 x f64  B: 1.0 for each spin; the return of the run when a bonus feature
//                      started; newest first (1.0 when empty)
//
// and the points of its chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/one_based.h"

constexpr char kWinHistorySuffix[] = "-ghs.txt";
constexpr std::size_t kWinHistorySize = 32000;
constexpr int kWinHistorySpins = 2000;

struct TWinHistory {
  OneBased<double, kWinHistorySpins> A;  // return after each spin, newest first
  OneBased<double, kWinHistorySpins> B;  // 1.0 per spin, or the return at a feature start
  // Empty: A all 0, B all 1.0.
  TWinHistory();
};

std::vector<std::uint8_t> WinHistoryToBytes(const TWinHistory& history);
// Reads a record of exactly kWinHistorySize bytes. A value that is not a finite number is not
// trusted: it becomes the empty value of its half (0 in A, 1.0 in B) and is named in `problems`.
TWinHistory WinHistoryFromBytes(const std::vector<std::uint8_t>& bytes, std::vector<std::string>& problems);

// The points of the win-history chart: the line of A from the oldest spin (x 0) to the newest
// (x 1999), and the points of B above 0 at the x of their place.
struct TWinHistoryChart {
  std::vector<double> Line;
  struct Point {
    double X, Y;
  };
  std::vector<Point> Points;
};
TWinHistoryChart WinHistoryChart(const TWinHistory& history);
