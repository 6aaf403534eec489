// The pay-table screen: the picture "Paytable" over the whole design screen with the pay of every
// symbol and count as money for the current bet per line, opened from the button panel and
// closed by a click on the backdrop. A win still pending when it opens or closes is paid into the
// credits first: the screen clears the spin win, and a win cleared unpaid would be lost.
#include "dx/directdraw_surface.h"
#include "dx/directdraw_surface_canvas.h"
#include "dx/dxdraw.h"
#include "framework/extctrls.h"
#include "framework/scope_guards.h"
#include "framework/stdctrls.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/music_player.h"
#include "game/payline_display.h"
#include "game/player_profile.h"
#include "game/spin_sequence.h"
#include "game/win_count_up.h"
#include "game/window/main_form.h"
#include "game/window/screen_pictures.h"

namespace {

constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kBlack = 0x000000;

// Outlined text on a surface: the outline colour at six offsets around the point, then the text.
void DrawOutlinedText(TDirectDrawSurface* surface, const std::string& text, std::int32_t size, std::int32_t x,
                      std::int32_t y, std::int32_t colour, std::int32_t outline) {
  const TRelease<TCanvas> canvas(surface->Canvas());
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->SetName("Arial");
  canvas->Font()->SetSize(size);
  canvas->Font()->SetStyle(TFontStyles{fsBold});
  canvas->Font()->SetColor(outline);
  static constexpr POINT kOffsets[] = {{0, -1}, {0, 1}, {-1, -1}, {-1, 0}, {1, 1}, {1, 0}};
  for (const POINT& offset : kOffsets) canvas->TextOut(x + offset.x, y + offset.y, text);
  canvas->Font()->SetColor(colour);
  canvas->TextOut(x, y, text);
}

// The pending win paid and saved before the screen clears it.
void SettlePendingWin() {
  if (Game.SpinWin == 0) return;
  PayPendingWin();
  SPP();
}

}  // namespace

void TFormMainGame::NewShowPayTable() {
  Game.PayTableShown = 0;
  if (Game.SpinInProgress || Game.FeatureActive) return;
  if (DXDraw) DXDraw->BringToFront();
  Application->ProcessMessages();
  if (DXDraw1) DXDraw1->Hide();
  ::Hooks().SlideInImageOverScreen("Paytable", false, false, false, false);
  // The option panel only: the jackpot's message strip stays under the pay table.
  if (PanelControl) PanelControl->BringToFront();

  FlashTimer.SetEnabled(false);
  PayTimer.SetEnabled(false);
  StopMusicNew();
  SettlePendingWin();

  if (DXDraw) DXDraw->SetAlign(alClient);
  TDirectDrawSurface* surface = DesignSurface();
  if (surface) {
    surface->Fill(0);
    screen_pictures::Draw(DXMenu, "Paytable", surface, 0, 0, 0);
    for (const TPayBlockPlace& block : PayTableBlocks()) NewDrawPayImages(block.X, block.Y, block.Symbol);
  }
  FlipDesignScreen();
  Game.PayTableShown = 1;
}

void TFormMainGame::NewDrawPayImages(std::int32_t x, std::int32_t y, std::int32_t symbol) {
  TDirectDrawSurface* surface = DesignSurface();
  if (!surface) return;
  for (const TPayBlockRow& row : PayBlockRows(x, y, symbol))
    DrawOutlinedText(surface, row.Text, 9, row.X, row.Y, kWhite, kBlack);
}

void TFormMainGame::NewDrawPaytableAmounts() {
  TDirectDrawSurface* surface = DesignSurface();
  if (!surface) return;
  surface->Fill(0);
  screen_pictures::Draw(DXMenu, "Paytable", surface, 0, 0, 0);
  for (const TPayBlockPlace& block : PayTableAmountBlocks()) NewDrawPayImages(block.X, block.Y, block.Symbol);
  FlipDesignScreen();
}

void TFormMainGame::NewClosePayTable() {
  Game.PayTableShown = 0;
  SettlePendingWin();
  InitScreen(true);
  // The reels over the pay table, and the jackpot's bar and message back over them.
  ::Hooks().ShowReelDisplay();
  UpdateCredits(true);
}

void TFormMainGame::ClosePayTable() {
  if (Game.PayTableShown) {
    Game.PayTableShown = 0;
    GameStarted = 1;
    if (DXDraw1) DXDraw1->SetAlign(alNone);
    if (DXDraw) DXDraw->SendToBack();
    if (ButtonClosePaytable) ButtonClosePaytable->Hide();
    RedrawGameScreen();
  }
  ::Hooks().ShowReelDisplay();
  PrepScreen();
  InitScreen(true);
}

void TFormMainGame::ButtonClosePaytableClick(TObject*) {
  ClosePayTable();
  SettlePendingWin();
  UpdateCredits(true);
}
