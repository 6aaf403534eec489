/*
 * Puts the high-score logic's requests on the main window and holds the window commands that start
 * that logic. Requests arrive through the THighScoreWindow overrides and go on to a named control,
 * a message box, a browser page or the design surface. Controls and helper objects that may be
 * absent are tested first, and the request is then dropped. For the top ten, the backdrop and rows
 * are drawn in separate calls and FlipBackdrop is the last step. The commands at the end work the
 * other way, from the window to HighScores and the upload.
 */
#include "game/window/main_form_high_scores.h"

#include <memory>

#include "dx/dxdraw.h"
#include "framework/menus.h"
#include "framework/stdctrls.h"
#include "framework/web_browser.h"
#include "game/command_line.h"
#include "game/game_options.h"
#include "game/game_server.h"
#include "game/window/help_form.h"
#include "game/window/screen_pictures.h"
#include "game/window/server_wait_box.h"
#include "records/best_win_check.h"
#include "records/high_scores.h"
#include "records/score_upload.h"
#include "records/window/gamble_screens.h"

void TFormMainGame::HighScoreScreens::ShowBestScoreMenu(bool visible) {
  // The cast gives null both for a missing component and for one of another class, so either way
  // nothing happens.
  if (auto* item = dynamic_cast<TMenuItem*>(form_.FindComponent("MenuHSAchieved"))) item->SetVisible(visible);
}

void TFormMainGame::HighScoreScreens::SetScoreSending(bool enabled) {
  if (GameOptions) GameOptions->SetScoreSending(enabled);
}

void TFormMainGame::HighScoreScreens::RefreshConsoleStatistics() { form_.LaterScreens().RefreshConsoleStatistics(); }

void TFormMainGame::HighScoreScreens::ShowReplyText(const std::string& reply) {
  if (!form_.Memo1) return;
  form_.Memo1->Lines()->Clear();
  form_.Memo1->Lines()->Add(reply);
}

void TFormMainGame::HighScoreScreens::Inform(const std::string& text) {
  PlayerMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void TFormMainGame::HighScoreScreens::ShowError(const std::string& text) { PlayerMessageBox(text, MB_OK | MB_ICONERROR); }

void TFormMainGame::HighScoreScreens::ShowPage(const std::string& address) {
  std::unique_ptr<TFormHelp> page(new TFormHelp(&form_));
  if (page->WebBrowser1) page->WebBrowser1->Navigate(address);
  page->ShowModal();
}

std::string TFormMainGame::HighScoreScreens::ServerUrl(const std::string& path) { return GameServerUrl(path); }

bool TFormMainGame::HighScoreScreens::WaitForServer(TServerWait& wait) {
  // Done and Cancelled settle the answer here. Only NotShown goes on to the plain wait below,
  // which offers no cancelling and so ends in true.
  switch (ShowServerWaitBox(form_.Handle(), wait)) {
    case TServerWaitEnd::Done: return true;
    case TServerWaitEnd::Cancelled: return false;
    case TServerWaitEnd::NotShown: break;
  }
  // EnableWindow tells whether the window was already disabled. It is enabled again below only if
  // this call disabled it, so a block set by someone else outlives the wait.
  const bool wasDisabled = EnableWindow(form_.Handle(), FALSE) != FALSE;
  THighScoreWindow::WaitForServer(wait);
  if (!wasDisabled) EnableWindow(form_.Handle(), TRUE);
  SetForegroundWindow(form_.Handle());
  return true;
}

void TFormMainGame::HighScoreScreens::BringBackdropToFront() {
  if (form_.DXDraw) form_.DXDraw->BringToFront();
}

void TFormMainGame::HighScoreScreens::OpenPictureFromMiddle(const std::string& name, int step) {
  if (TGambleScreens* screens = form_.GambleScreens()) screens->DrawImageSequence(name, step, 0, form_.DXDraw);
}

void TFormMainGame::HighScoreScreens::DrawBackdropPicture(const std::string& name, int x, int y) {
  screen_pictures::Draw(form_.DXMenu, name, form_.DesignSurface(), x, y, 0);
}

void TFormMainGame::HighScoreScreens::DrawTopTenRow(int entry, const TTopTenRow& row) {
  constexpr int kFirstRowTop = 124;
  constexpr int kRowHeight = 40;
  constexpr int kDateLeft = 170;
  constexpr int kStarLeft = 300;
  constexpr int kAmountLeft = 420;
  constexpr int kTextSize = 12;
  // Entries count from 1: entry 1 stands at y 124, entry 3 at 2 * 40 + 124 = 204.
  const int y = (entry - 1) * kRowHeight + kFirstRowTop;
  form_.DrawBackdropText(row.Date, kDateLeft, y, kTextSize, 0x000000);
  if (row.Best) form_.DrawBackdropText("*", kStarLeft, y, kTextSize, 0x000000);
  form_.DrawBackdropText(row.Amount, kAmountLeft, y, kTextSize, 0x000000);
}

void TFormMainGame::HighScoreScreens::FlipBackdrop() { form_.FlipDesignScreen(); }

// ---- The main window's commands -----------------------------------------------------------------

void TFormMainGame::CHS() { ::CHS(); }

// The leading :: picks the free function; without it the method would call itself without end.
void TFormMainGame::SSW() { ::SSW(); }

void TFormMainGame::Viewmytop10highscores1Click(TObject*) {
  // Not over a spin, a feature or a jackpot's pick game.
  if (Game.SpinInProgress || Game.FeatureActive || ::Hooks().JackpotWon() || !HighScores) return;
  HighScores->ShowTop10(true);
}

bool TFormMainGame::TopTenShown() const { return HighScores && HighScores->ViewUp; }

bool TFormMainGame::LoadPictureSwitch() {
  // The switch may stand in any of the first three arguments. The first match returns the loader's
  // own result, so later arguments are not looked at.
  for (int index = 1; index <= 3; ++index) {
    if (CommandLineArgument(index) == kPictureSwitch)
      return screen_pictures::LoadPictureFromFile(DXReel1, "ImageHSP", kPictureSwitchFile, kBadgeMaxPixels,
                                                 kBadgeMaxFileBytes);
  }
  return false;
}
