// What the best-win check, the top ten and the score upload ask of the main window: the "H" menu
// item and the send controls, the reply memo `Memo1`, message boxes, the top-ten screen drawn on
// the design screen, and the box that shows the upload's wait for the server. The main window's
// commands for them, and its "high score possible" badge, are defined with them.
#pragma once

#include "game/window/main_form.h"
#include "records/high_score_window.h"

class TFormMainGame::HighScoreScreens final : public THighScoreWindow {
 public:
  explicit HighScoreScreens(TFormMainGame& form) : form_(form) {}

  void ShowBestScoreMenu(bool visible) override;
  void SetScoreSending(bool enabled) override;
  void RefreshConsoleStatistics() override;
  void ShowReplyText(const std::string& reply) override;
  void Inform(const std::string& text) override;
  void ShowError(const std::string& text) override;
  // The browser window `TFormHelp` on the page, shown modally.
  void ShowPage(const std::string& address) override;
  // On the game's server (the one host setting, game/game_server.h).
  std::string ServerUrl(const std::string& path) override;
  // The wait box (game/window/server_wait_box.h) over the main window; without it, the window
  // disabled while the request runs.
  bool WaitForServer(TServerWait& wait) override;
  void BringBackdropToFront() override;
  void OpenPictureFromMiddle(const std::string& name, int step) override;
  void DrawBackdropPicture(const std::string& name, int x, int y) override;
  // Each entry's row 40 pixels below the one before, from y 124: its date at x 170, the star at
  // 300 and the amount at 420, in bold black "Arial" 12.
  void DrawTopTenRow(int entry, const TTopTenRow& row) override;
  void FlipBackdrop() override;

 private:
  TFormMainGame& form_;
};
