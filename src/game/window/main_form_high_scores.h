// What the best-win check, the top ten and the score upload ask of the main window: the "H" menu
// item and the send controls, the reply memo `Memo1`, message boxes, the top-ten screen drawn on
// the design screen, and the window taken off input while the upload waits for the server.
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
  // The browser window comes with the menus and the game server setting: until then no page is
  // shown and no server is known, so nothing is sent.
  void BeginServerWait() override;
  void EndServerWait() override;
  void BringBackdropToFront() override;
  void OpenPictureFromMiddle(const std::string& name, int step) override;
  void DrawBackdropPicture(const std::string& name, int x, int y) override;
  void DrawBackdropText(const std::string& text, int x, int y) override;
  void FlipBackdrop() override;

 private:
  TFormMainGame& form_;
};
