/*
 * Keeps the win history in step with its file and feeds the statistics display. Recording shifts
 * older entries down, puts the newest at index 1 and saves at once; it does not redraw, so a
 * caller that wants the chart updated asks for it separately. Clock, token and file write go
 * through the services object, and figures and charts go to whichever display is installed.
 */
#include "records/win_history.h"

#include <windows.h>

#include "framework/guarded.h"
#include "game/common_data.h"
#include "game/data_files.h"
#include "game/game_state.h"
#include "records/gamble.h"
#include "records/high_scores.h"

TGameWH* GameWH = nullptr;

namespace {

TWinHistoryServices ownServices;
TStatisticsDisplay unfilledDisplay;
// Never null, so callers use the display without a check; with the unfilled one their calls do
// nothing.
TStatisticsDisplay* display = &unfilledDisplay;

template <class T>
void ShiftDown(OneBased<T, kWinHistorySpins>& values) {
  // Runs from the far end so that each value is copied before it is overwritten; upwards, entry 1
  // would fill the whole array. Entry 1 keeps its old value until the caller sets it.
  for (int k = kWinHistorySpins; k >= 2; --k) values[k] = values[k - 1];
}

}  // namespace

std::string WinHistoryPath() { return DataFilePath(kWinHistorySuffix); }

bool TWinHistoryServices::WriteHistoryFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                           std::string& error) {
  return ReplaceFileAtomically(path, bytes, error);
}

std::uint64_t TWinHistoryServices::TickCount() { return GetTickCount64(); }

bool TWinHistoryServices::TokenNumber(std::int32_t& token) {
  if (!HighScores) return false;
  token = HighScores->TokenNumber();
  return true;
}

TStatisticsDisplay& StatisticsDisplay() { return *display; }
void InstallStatisticsDisplay(TStatisticsDisplay* installed) { display = installed ? installed : &unfilledDisplay; }

TGameWH::TGameWH(TWinHistoryServices* services) : services_(services ? *services : ownServices) {
  startTick_ = services_.TickCount();
  LoadHistory();
}

void TGameWH::LoadHistory() {
  const std::string path = WinHistoryPath();
  std::vector<std::uint8_t> bytes;
  // When nothing is read, History keeps what it held; it is not emptied here.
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
  // Spins inside a feature add no point, and nothing is saved for them.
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
  const std::string path = WinHistoryPath();
  if (!file_.DamagedFileInPlace(path)) {
    if (!DeleteFileA(path.c_str())) {
      const DWORD error = GetLastError();
      // A file or folder that does not exist counts as deleted, since no old history can come back
      // from it.
      if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        // The file stays: the empty history is written over it instead, so that a cleared graph
        // does not come back at the next start (a failed save is told to the player).
        ReportIgnoredFailure("Deleting the win history \"" + path + "\"", SystemErrorText(error));
        // Must come before the save, which writes whatever History holds.
        History = TWinHistory();
        SaveHistory();
      }
    }
  }
  // Reached on every path, so the graph is cleared even when a damaged file stays on disk; the
  // chart is drawn from the emptied history.
  History = TWinHistory();
  DrawWinHistoryCharts();
}

std::uint64_t TGameWH::RunMilliseconds() { return services_.TickCount() - startTick_; }

TStatisticsTexts TGameWH::StatsTexts() {
  TStatisticsInputs inputs;
  // Without CommonData the defaults stand: amounts in credits and an empty player name.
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
