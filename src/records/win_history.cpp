#include "records/win_history.h"

#include <windows.h>

#include <cmath>

#include "framework/record_io.h"
#include "game/common_data.h"
#include "game/data_files.h"
#include "game/game_state.h"
#include "records/gamble.h"

TGameWH* GameWH = nullptr;

namespace {

constexpr std::size_t kAAt = 0;
constexpr std::size_t kBAt = 16000;

std::size_t At(std::size_t base, int entry) { return base + static_cast<std::size_t>(entry - 1) * 8; }

TWinHistoryServices ownServices;
TStatisticsDisplay unfilledDisplay;
TStatisticsDisplay* display = &unfilledDisplay;

template <class T>
void ShiftDown(OneBased<T, kWinHistorySpins>& values) {
  for (int k = kWinHistorySpins; k >= 2; --k) values[k] = values[k - 1];
}

}  // namespace

TWinHistory::TWinHistory() {
  for (double& b : B) b = 1.0;
}

std::string WinHistoryPath() { return DataFilePath(kWinHistorySuffix); }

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
  for (int k = kWinHistorySpins; k >= 1; --k) {
    chart.Line.push_back(history.A[k]);
    // A point keeps the x of its place, so that the spins after a left-out one stay in line.
    if (history.B[k] > 0) chart.Points.push_back({static_cast<double>(kWinHistorySpins - k), history.B[k]});
  }
  return chart;
}

bool TWinHistoryServices::WriteHistoryFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                           std::string& error) {
  return ReplaceFileAtomically(path, bytes, error);
}

std::uint64_t TWinHistoryServices::TickCount() { return GetTickCount64(); }

TStatisticsDisplay& StatisticsDisplay() { return *display; }
void InstallStatisticsDisplay(TStatisticsDisplay* installed) { display = installed ? installed : &unfilledDisplay; }

TGameWH::TGameWH(TWinHistoryServices* services) : services_(services ? *services : ownServices) {
  startTick_ = services_.TickCount();
  LoadHistory();
}

void TGameWH::LoadHistory() {
  const std::string path = WinHistoryPath();
  std::vector<std::uint8_t> bytes;
  if (!file_.Read(path, bytes)) return;
  std::vector<std::string> problems;
  History = WinHistoryFromBytes(bytes, problems);
  file_.SetAsideForValues(path, problems);
}

bool TGameWH::SaveHistory() {
  return file_.Save(WinHistoryPath(), WinHistoryToBytes(History),
                    [&](const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
                      return services_.WriteHistoryFile(path, bytes, error);
                    });
}

void TGameWH::RecordSpinPoint(double value) {
  if (Game.FeatureActive) return;
  ShiftDown(History.A);
  ShiftDown(History.B);
  History.A[1] = value;
  History.B[1] = 1.0;
  SaveHistory();
}

void TGameWH::RecordFeatureValue(double value) {
  ShiftDown(History.B);
  History.B[1] = value;
  SaveHistory();
}

void TGameWH::ResetHistory() {
  // A damaged file left in its place stays: it is the player's, and only set aside files are
  // ours to start again.
  if (!file_.DamagedFileInPlace()) DeleteFileA(WinHistoryPath().c_str());
  History = TWinHistory();
  DrawWinHistoryCharts();
}

std::uint64_t TGameWH::RunMilliseconds() { return services_.TickCount() - startTick_; }

TStatisticsTexts TGameWH::StatsTexts() {
  TStatisticsInputs inputs;
  if (CommonData) {
    inputs.Dollars = CommonData->ShowWinsDollars != 0;
    inputs.SettingsPlayerName = CommonData->StatsPlayerName;
  }
  inputs.RunMilliseconds = RunMilliseconds();
  inputs.HasTokenNumber = services_.TokenNumber(inputs.TokenNumber);
  return StatisticsTexts(Game, inputs);
}

void TGameWH::UpdateStatsDisplay() { StatisticsDisplay().ShowStatistics(StatsTexts()); }

void TGameWH::DrawWinHistoryCharts() { StatisticsDisplay().ShowWinHistory(WinHistoryChart(History)); }

void TGameWH::DrawRouletteDrawsChart(std::int32_t plays) {
  if (Gamble) StatisticsDisplay().ShowRouletteDraws(RouletteDrawsChart(Gamble->History, plays));
}
