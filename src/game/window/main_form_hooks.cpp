/*
 * Carries the game logic's requests to the main window's controls, surfaces, sounds and message
 * boxes, and answers its questions about the window's state. The calls reach the window through
 * form_, and parts that may be missing are tested first: an order is then dropped and a question
 * gets a neutral answer such as false, 0 or 1. Drawing hooks only put pictures or text on a
 * surface; flipping is a hook of its own. The order in which controls are raised matters, since
 * the last one raised covers the others.
 */
#include "game/window/main_form_hooks.h"

#include "dx/directdraw_surface_canvas.h"
#include "dx/dxdraw.h"
#include "dx/wave_collection.h"
#include "framework/dialogs.h"
#include "framework/extctrls.h"
#include "framework/guarded.h"
#include "framework/menus.h"
#include "framework/scope_guards.h"
#include "game/common_data.h"
#include "game/game_state.h"
#include "game/window/screen_pictures.h"
#include "records/window/gamble_screens.h"
#include "records/window/jackpot_screen.h"

void TFormMainGame::Hooks::ProcessMessages() {
  Application->ProcessMessages();
  // A WM_QUIT seen here belongs to the message loop: the program is closing.
  if (Application->Terminated()) ProgramClosing = 1;
}

void TFormMainGame::Hooks::ClearReelDisplayAlignment() {
  if (form_.DXDraw1) form_.DXDraw1->SetAlign(alNone);
}

void TFormMainGame::Hooks::SetReelDisplayEnabled(bool enabled) {
  if (form_.DXDraw1) form_.DXDraw1->SetEnabled(enabled);
}

std::int32_t TFormMainGame::Hooks::ReelDisplayTop() {
  if (!form_.DXDraw1 || !form_.DXDraw) return 0;
  // In design-screen pixels.
  const int height = form_.DXDraw->Height();
  // Multiplying before dividing keeps the precision of whole numbers: a top of 90 in a display
  // 1200 high gives 90 * 600 / 1200 = 45. A display without height would divide by zero, so the
  // top is then returned unscaled.
  return height > 0 ? form_.DXDraw1->Top() * 600 / height : form_.DXDraw1->Top();
}

void TFormMainGame::Hooks::ShowReelDisplay() {
  if (!form_.DXDraw1) return;
  form_.DXDraw1->Show();
  form_.DXDraw1->BringToFront();
  // The jackpot bar and message, when they show, stay over the reel display, and an open option
  // panel over them.
  if (TJackpotScreens* screens = form_.JackpotScreens()) {
    screens->RaiseOverReels();
  } else {
    // Needed only in this branch: CreateJackpotClient gives the jackpot screens this same method
    // as their RaiseOpenedPanels callback.
    form_.KeepOptionPanelOnTop();
  }
}

void TFormMainGame::Hooks::BringPanelsToFront() {
  if (TControl* scroll = dynamic_cast<TControl*>(form_.FindComponent("PanelScroll"))) scroll->BringToFront();
  // Last, so that the message never covers the option panel.
  if (form_.PanelControl) form_.PanelControl->BringToFront();
}

void TFormMainGame::Hooks::ShowInformation(const std::string& text) { PlayerMessageBox(text, MB_OK | MB_ICONINFORMATION); }

void TFormMainGame::Hooks::SetPayoutMenuCaption(const std::string& caption) {
  if (auto* item = dynamic_cast<TMenuItem*>(form_.FindComponent("MenuPayout"))) item->SetCaption(caption);
}

bool TFormMainGame::Hooks::HighScoreMenuVisible() {
  auto* item = dynamic_cast<TMenuItem*>(form_.FindComponent("MenuHSAchieved"));
  // A missing menu item counts as not visible.
  return item && item->Visible();
}

void TFormMainGame::Hooks::SetMainCaption(const std::string& caption) { form_.SetCaption(caption); }

bool TFormMainGame::Hooks::ShowWinsInDollars() { return CommonData && CommonData->ShowWinsDollars; }

bool TFormMainGame::Hooks::MainWindowMinimised() {
  // The handle is tested first, so a window not yet created counts as not minimised.
  return form_.HandleAllocated() && IsIconic(form_.WindowHandle());
}

void TFormMainGame::Hooks::FlashMainWindow() {
  // TRUE inverts the title bar's state once for each call; steady flashing takes repeated calls.
  if (form_.HandleAllocated()) FlashWindow(form_.WindowHandle(), TRUE);
}

void TFormMainGame::Hooks::DrawReelPicture(std::int32_t index, std::int32_t pattern, std::int32_t x, std::int32_t y) {
  screen_pictures::DrawAt(form_.DXReel1, index, form_.ReelSurface(), x, y, pattern);
}

void TFormMainGame::Hooks::DrawTip(const std::string& text, std::int32_t x, std::int32_t y) {
  if (TGambleScreens* screens = form_.GambleScreens())
    screens->DrawOutlinedText(text, "Arial", 12, x, y, 0xFFFFFF, 0x000000, false, false, form_.DesignSurface());
}

std::int32_t TFormMainGame::Hooks::ReelPicturePatternCount(const char* name) {
  const int count = screen_pictures::PatternCount(form_.DXReel1, name);
  // Counts of 0 or less become 1, so a caller may divide by the result or step through the
  // patterns.
  return count > 0 ? count : 1;
}

// A name that is not in the list plays nothing (the wave list's error goes to the debug channel).
void TFormMainGame::Hooks::PlayWave(const std::string& name) {
  if (!form_.Wavesounds) return;
  Guarded("Playing a sound effect", [&] { form_.Wavesounds->Items()->Find(name)->Play(false); });
}

void TFormMainGame::Hooks::SetWaveFrequency(const std::string& name, std::int32_t frequency) {
  if (!form_.Wavesounds) return;
  // As in PlayWave, a failing lookup ends inside Guarded, and the game logic carries on with the
  // frequency unchanged.
  Guarded("Setting a sound effect's frequency", [&] { form_.Wavesounds->Items()->Find(name)->SetFrequency(frequency); });
}

void TFormMainGame::Hooks::ShowFileProblem(const std::string& message) {
  ShowMessageBox(message, Application->Title(), MB_OK | MB_ICONWARNING);
}
