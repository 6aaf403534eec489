// The main window and the statistics window: opening it on a page, and the win history's records
// and refreshes that the game asks for.
#include "framework/format.h"
#include "game/game_state.h"
#include "game/window/main_form.h"
#include "game/window/main_form_hooks.h"
#include "records/win_history.h"
#include "records/window/stats_form.h"

void TFormMainGame::OpenBank(const std::string& page) {
  if (auto* label = dynamic_cast<TControl*>(FindComponent("EditReelSpeed"))) label->SetText(IntToStr(Game.ReelSpeed));
  if (FormGStats) FormGStats->OpenBank(page);
}

// ---- The game's calls --------------------------------------------------------------------------

void TFormMainGame::Hooks::RecordSpinPoint(double payoutPercent) {
  if (GameWH) GameWH->RecordSpinPoint(payoutPercent);
}

void TFormMainGame::Hooks::RecordFeatureValue(double payoutPercent) {
  if (GameWH) GameWH->RecordFeatureValue(payoutPercent);
}

void TFormMainGame::Hooks::RefreshStatisticsWindow() {
  if (!GameWH || !StatisticsDisplay().DisplayVisible()) return;
  GameWH->UpdateStatsDisplay();
  GameWH->DrawWinHistoryCharts();
  GameWH->DrawRouletteDrawsChart(Game.RouletteChartDraws);
}

void TFormMainGame::Hooks::RefreshStatisticsLabels() {
  if (GameWH) GameWH->UpdateStatsDisplay();
}
