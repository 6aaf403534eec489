// The win history (`TGameWH`, the one global `GameWH`): the return of the run after each of the
// last 2000 spins, and the feature starts among them, behind the statistics window's history
// chart, kept in its record file in the data folder (records/win_history_record.h).
//
// The return of the run is (total bet of the run + net result of the run) / total bet of the
// run x 100.
//
// The history also answers for the statistics window's figures (`UpdateStatsDisplay`) and
// charts: it works out what they show and hands it to the installed statistics display (the
// window), so that headless code (the best-win check, the keys) can ask for a refresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/gamble_history.h"
#include "records/history_file.h"
#include "records/win_history_record.h"
#include "records/roulette_statistics.h"
#include "records/statistics_texts.h"

// The history file's path in the data folder.
std::string WinHistoryPath();

// What the history needs of the program: the file write and the tick counter. By default the
// atomic file write of the data files and the system's tick count; tests put their own in place.
class TWinHistoryServices {
 public:
  virtual ~TWinHistoryServices() = default;
  virtual bool WriteHistoryFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
  // Milliseconds since the system started.
  virtual std::uint64_t TickCount();
  // The high scores' current token number; false while there are none to ask.
  virtual bool TokenNumber(std::int32_t& token);
};

// The statistics window's side: it shows what the history works out. The unfilled display shows
// nothing and is never visible.
class TStatisticsDisplay {
 public:
  virtual ~TStatisticsDisplay() = default;
  virtual void ShowStatistics(const TStatisticsTexts& /*texts*/) {}
  virtual void ShowWinHistory(const TWinHistoryChart& /*chart*/) {}
  virtual void ShowRouletteDraws(const TRouletteDrawsChart& /*chart*/) {}
  // The roulette grid and its five bar charts.
  virtual void ShowRouletteStatistics(const TGambleHistory& /*history*/) {}
  virtual bool DisplayVisible() { return false; }
};

// The display in use (the unfilled one until the window installs itself).
TStatisticsDisplay& StatisticsDisplay();
// Installs `display` (not owned); nullptr puts the unfilled one back.
void InstallStatisticsDisplay(TStatisticsDisplay* display);

class TGameWH {
 public:
  // An empty history, then the file read when there is one. `services` is not owned; nullptr
  // means the program's own. The run's clock starts here.
  explicit TGameWH(TWinHistoryServices* services = nullptr);
  TGameWH(const TGameWH&) = delete;
  TGameWH& operator=(const TGameWH&) = delete;

  TWinHistory History;

  // Reads the file when there is one. A file of the wrong size, or one holding values that are
  // not numbers, is renamed aside (never overwritten) and the player told; the values that
  // could be trusted are kept.
  void LoadHistory();
  // Rewrites the file. A failure is told to the player once (until a save succeeds again); a
  // damaged file that could not be set aside is never overwritten.
  bool SaveHistory();
  // After a spin that is not a quiet spin: outside a bonus feature A and B move one place down
  // (entry 2000 drops off), A[1] := value, B[1] := 1.0; saved.
  void RecordSpinPoint(double value);
  // When a bonus feature starts: B alone moves down, B[1] := value; saved.
  void RecordFeatureValue(double value);
  // "Clear Graph": the file deleted (an empty history written over it when it cannot be), the
  // history emptied and the chart drawn again.
  void ResetHistory();

  // The statistics figures worked out from the game state and shown.
  void UpdateStatsDisplay();
  TStatisticsTexts StatsTexts();
  // The win-history chart drawn from the history.
  void DrawWinHistoryCharts();
  // The roulette draws chart of the gamble's last `plays` plays (nothing without the gamble).
  void DrawRouletteDrawsChart(std::int32_t plays);

  // Milliseconds since the history was made (the program's start).
  std::uint64_t RunMilliseconds();

 private:
  TWinHistoryServices& services_;
  std::uint64_t startTick_ = 0;
  THistoryFile file_{"win history", kWinHistorySize};
};

// The one win history of the program, made at start-up; nullptr until then.
extern TGameWH* GameWH;
