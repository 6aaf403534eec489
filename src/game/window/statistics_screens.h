// The main window's side of the statistics window: what its keys, buttons and menus open there
// (the later screens' statistics calls) and what the statistics window asks of the main window
// (the console host). The main window makes one and installs it for its life.
#pragma once

#include <string>

#include "game/window/later_screens.h"
#include "records/window/stats_form.h"

class TFormMainGame;

class TStatisticsScreens : public TLaterScreens, public TConsoleHost {
 public:
  explicit TStatisticsScreens(TFormMainGame& form) : form_(form) {}

  // ---- TLaterScreens ----
  // Unless a quiet spin runs, the roulette grid is filled again; then the statistics window opens
  // on the page (`TFormMainGame::OpenBank`).
  void ShowStatistics(const std::string& page) override;
  // The statistics window's figures shown again.
  void RefreshConsoleStatistics() override;

  // ---- TConsoleHost ----
  bool HasRouletteWheel() override;
  void LayOutMainWindow() override;
  void SendBestScore() override;

 private:
  TFormMainGame& form_;
};
