#include "game/window/main_form_high_scores.h"

#include "dx/dxdraw.h"
#include "framework/dialogs.h"
#include "framework/menus.h"
#include "framework/stdctrls.h"
#include "game/window/screen_pictures.h"
#include "records/best_win_check.h"
#include "records/high_scores.h"
#include "records/score_upload.h"
#include "records/window/gamble_screens.h"

namespace {

// A control or a menu item of the main window by name (nullptr when the window has none).
void SetEnabledByName(TFormMainGame& form, const char* name, bool enabled) {
  TComponent* component = form.FindComponent(name);
  if (auto* control = dynamic_cast<TControl*>(component)) control->SetEnabled(enabled);
  if (auto* item = dynamic_cast<TMenuItem*>(component)) item->SetEnabled(enabled);
}

}  // namespace

void TFormMainGame::HighScoreScreens::ShowBestScoreMenu(bool visible) {
  if (auto* item = dynamic_cast<TMenuItem*>(form_.FindComponent("MenuHSAchieved"))) item->SetVisible(visible);
}

void TFormMainGame::HighScoreScreens::SetScoreSending(bool enabled) {
  for (const char* name : {"ButtonSendHS", "MenuHSAchieved", "MitemSendmyhighscores1"})
    SetEnabledByName(form_, name, enabled);
}

void TFormMainGame::HighScoreScreens::RefreshConsoleStatistics() { form_.LaterScreens().RefreshConsoleStatistics(); }

void TFormMainGame::HighScoreScreens::ShowReplyText(const std::string& reply) {
  if (!form_.Memo1) return;
  form_.Memo1->Lines()->Clear();
  form_.Memo1->Lines()->Add(reply);
}

void TFormMainGame::HighScoreScreens::Inform(const std::string& text) { ShowInformation(text); }

void TFormMainGame::HighScoreScreens::ShowError(const std::string& text) { ::ShowError(text); }

void TFormMainGame::HighScoreScreens::BeginServerWait() { EnableWindow(form_.Handle(), FALSE); }

void TFormMainGame::HighScoreScreens::EndServerWait() {
  EnableWindow(form_.Handle(), TRUE);
  SetForegroundWindow(form_.Handle());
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

void TFormMainGame::HighScoreScreens::DrawBackdropText(const std::string& text, int x, int y) {
  form_.DrawBackdropText(text, x, y, 12, 0x000000);
}

void TFormMainGame::HighScoreScreens::FlipBackdrop() { form_.FlipDesignScreen(); }

// ---- The main window's commands -----------------------------------------------------------------

void TFormMainGame::CHS() { ::CHS(); }

void TFormMainGame::SSW() { ::SSW(); }

void TFormMainGame::Viewmytop10highscores1Click(TObject*) {
  if (Game.SpinInProgress || Game.FeatureActive || !HighScores) return;
  HighScores->ShowTop10(true);
}

bool TFormMainGame::TopTenShown() const { return HighScores && HighScores->ViewUp; }
