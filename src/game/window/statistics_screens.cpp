/*
 * Passes calls between the main window and the statistics window, skipping those whose global
 * object is null.
 */
#include "game/window/statistics_screens.h"

#include "game/game_state.h"
#include "game/window/main_form.h"
#include "records/gamble.h"
#include "records/win_history.h"
#include "records/window/gamble_screens.h"

void TStatisticsScreens::ShowStatistics(const std::string& page) {
  if (Gamble && !Game.QuietSpin) Gamble->FillRouletteHistoryGrid();
  form_.OpenBank(page);
}

void TStatisticsScreens::RefreshConsoleStatistics() {
  if (GameWH) GameWH->UpdateStatsDisplay();
}

bool TStatisticsScreens::HasRouletteWheel() {
  TGambleScreens* screens = form_.GambleScreens();
  // Missing gamble screens count as no wheel, so the null pointer is never followed.
  return screens && screens->HasRouletteWheel();
}

void TStatisticsScreens::LayOutMainWindow() { form_.FormResize(&form_); }

void TStatisticsScreens::SendBestScore() { form_.SSW(); }
