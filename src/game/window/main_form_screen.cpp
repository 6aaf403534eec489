// The main window's screen: where the reel display sits and how large its surface is, the
// composition of the reel display, the backdrop of the design screen with its info bar and
// button panel, and the redraws after resizing, re-activation and lost surfaces.
#include "dx/directdraw_surface.h"
#include "dx/directdraw_surface_canvas.h"
#include "dx/dxdraw.h"
#include "framework/format.h"
#include "framework/guarded.h"
#include "framework/scope_guards.h"
#include "framework/stdctrls.h"
#include "game/common_data.h"
#include "game/bonus_feature.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/image_locations.h"
#include "game/payline_display.h"
#include "game/reel_animation.h"
#include "game/window/display_modes.h"
#include "game/window/main_form.h"
#include "game/window/reel_display_geometry.h"
#include "game/window/screen_pictures.h"
#include "records/gamble.h"
#include "records/jackpot_client.h"
#include "records/window/gamble_screens.h"
#include "records/window/jackpot_screen.h"

namespace {

// Neighbouring columns start 143 pixels apart while a cell is 138 wide, which leaves a 5 pixel gap
// for the separators. Rows have no gap: the second starts at 140, where the first ends.
constexpr std::int32_t kCellWidth = 138;
constexpr std::int32_t kCellHeight = 140;
constexpr std::int32_t kCellStride = 143;

}  // namespace

// Returns null while the display is missing or cannot draw, so callers test the result on every
// use instead of keeping the pointer.
TDirectDrawSurface* TFormMainGame::DesignSurface() {
  return DXDraw && DXDraw->CanDraw() ? DXDraw->Surface() : nullptr;
}

TDirectDrawSurface* TFormMainGame::ReelSurface() {
  return DXDraw1 && DXDraw1->CanDraw() ? DXDraw1->Surface() : nullptr;
}

// Brings alignment, bounds, surface size and pattern widths in line with the current state. It
// draws nothing, and it is called again on each resize and redraw, so the costlier setters below
// run only when a value differs.
void TFormMainGame::PrepScreen() {
  if (!DXDraw || !DXDraw1) return;
  const int screenWidth = GameScreenWidth();
  const int screenHeight = GameScreenHeight();
  const bool windowed = windowMode_.Windowed;
  // Only a full screen of another width sets the factors: 1024 by 768 gives 1.28 for both.
  // Otherwise they keep their values, and a factor still at zero becomes 1.0.
  if (screenWidth != 800 && !windowed) {
    ScaleX = screenWidth / 800.0;
    ScaleY = screenHeight / 600.0;
  }
  if (ScaleX == 0) ScaleX = 1.0;
  if (ScaleY == 0) ScaleY = 1.0;

  // During a quiet spin or with the pay table up the alignment stays as it is. Before the game
  // starts the display fills its parent, and a running spin releases it so that explicit bounds
  // can apply.
  if (!Game.QuietSpin && !Game.PayTableShown) {
    if (!GameStarted)
      DXDraw1->SetAlign(alClient);
    else if (Game.SpinInProgress)
      DXDraw1->SetAlign(alNone);
  }

  TReelDisplayLayoutInput layout;
  layout.ScreenWidth = screenWidth;
  layout.ScreenHeight = screenHeight;
  layout.Windowed = windowed;
  layout.GameStarted = GameStarted != 0;
  layout.ButtonPanelHeight = buttonPanelHeight_;
  layout.BackdropWidth = DXDraw->Width();
  layout.BackdropHeight = DXDraw->Height();
  layout.ScaleX = ScaleX;
  layout.ScaleY = ScaleY;
  bool placed = false;
  const RECT bounds = ReelDisplayBounds(layout, placed);
  // When no place was worked out, the current bounds stand in, so the comparison below finds no
  // difference and the display stays put.
  const int left = placed ? bounds.left : DXDraw1->Left();
  const int top = placed ? bounds.top : DXDraw1->Top();
  const int width = placed ? bounds.right - bounds.left : DXDraw1->Width();
  const int height = placed ? bounds.bottom - bounds.top : DXDraw1->Height();
  // An aligned control gets its bounds from its parent, so they are set here only under alNone.
  if (DXDraw1->Align() == alNone &&
      (left != DXDraw1->Left() || top != DXDraw1->Top() || width != DXDraw1->Width() || height != DXDraw1->Height()))
    DXDraw1->SetBounds(left, top, width, height);

  Guarded("Laying out the reel display", [&] {
    // The surface keeps its own size, set by reel and row count, and doStretch scales it to the
    // control. Drawing code can therefore use fixed cell coordinates at any window size.
    DXDraw1->SetAutoSize(false);
    TDXDrawOptions options = DXDraw1->Options();
    if (!options.Contains(doStretch)) DXDraw1->SetOptions(options.Include(doStretch));
    const SIZE surface = ReelSurfaceSize(Game.ReelCount, RowCount);
    const int surfaceWidth = surface.cx;
    const int surfaceHeight = surface.cy;
    if (DXDraw1->SurfaceWidth() != surfaceWidth || DXDraw1->SurfaceHeight() != surfaceHeight)
      DXDraw1->SetSize(surfaceWidth, surfaceHeight);
  });

  // The pattern widths of the pictures cut into patterns side by side.
  PlaceFeatureLabelsOverReels();
  screen_pictures::SetPatternWidth(DXReel1, "Scatter", 138);
  screen_pictures::SetPatternWidth(DXReel1, "Wildcard", 138);
  screen_pictures::SetPatternWidth(DXReel1, "DRB", 60);
  Guarded("Setting the roulette wheel's pattern width", [&] { screen_pictures::SetPatternWidth(DXMenu, "RTWheelnew", 295); });
}

// Composes the reel display from back to front: backdrop, separators, lines, symbols. Without a
// usable surface it returns before drawing or flipping. Passing false for flip leaves the picture
// unshown, so a caller can draw more over it first.
void TFormMainGame::InitScreen(bool flip) {
  if (ButtonClosePaytable) ButtonClosePaytable->Hide();
  Guarded("Preparing the screen", [&] { PrepScreen(); });
  if (jackpotScreens_) jackpotScreens_->PlaceAboveReels();
  TDirectDrawSurface* surface = ReelSurface();
  if (!surface) return;
  surface->Fill(0);
  // The reel surface shows the slice of the backdrop picture its place on the window covers.
  const int sliceLeft = DXDraw1->Left();
  const int sliceTop = DXDraw1->Top();
  // The negative offsets shift the picture: with the display at 50, 40, the picture's pixel 50, 40
  // lands on the surface's 0, 0.
  Guarded("Drawing the reel window's backdrop", [&] { screen_pictures::Draw(DXMenu, "GameBG", surface, -sliceLeft, -sliceTop, 0); });
  // The second and third stages of the bonus feature have backdrops of their own.
  const std::int32_t stage = FeatureStage();
  if (stage == 2) Guarded("Drawing the feature backdrop", [&] { screen_pictures::Draw(DXMenu, "GameBG-feature", surface, -sliceLeft, -sliceTop, 0); });
  if (stage == 3) Guarded("Drawing the feature backdrop", [&] { screen_pictures::Draw(DXMenu, "GameBG-feature2", surface, -sliceLeft, -sliceTop, 0); });
  Guarded("Drawing the reel separators", [&] { DrawReelSeparators(); });
  // The lines' colours show in the gaps between the reels; the symbols cover the rest.
  DrawPayLine(1, LastShownPayLine(), 0);
  SetReelContents();
  DXDraw1->BeginScene();
  DrawReelContents();
  DXDraw1->EndScene();
  if (flip) InitFlip();
}

void TFormMainGame::InitFlip() {
  if (DXDraw1 && DXDraw1->CanDraw()) DXDraw1->Flip();
  // The jackpot's message runs over the reels only while they show the reels.
  if (jackpotScreens_) jackpotScreens_->KeepMessageOverReels();
}

void TFormMainGame::DrawReelContents() {
  TDirectDrawSurface* surface = ReelSurface();
  if (!surface) return;
  for (int row = 1; row <= RowCount && row <= kMaxRows; ++row) {
    for (int reel = 1; reel <= Game.ReelCount && reel <= kMaxReels; ++reel) {
      // Cells are numbered from 1, row by row. With 5 reels, row 2 and reel 3 give cell 8, drawn
      // at x 286 and y 140.
      const std::int32_t cell = (row - 1) * Game.ReelCount + reel;
      // A cell without an entry is skipped, which leaves the backdrop visible there.
      if (!ReelGrid.Contains(cell)) continue;
      screen_pictures::DrawAt(DXReel1, ReelGrid[cell], surface, (reel - 1) * kCellStride, (row - 1) * kCellHeight, 0);
      // Drawing also clears the cell's win mark, so marks set before this call do not outlast it.
      ImageLocations.Cells[cell].WinMark = 0;
    }
  }
}

void TFormMainGame::DrawReelSeparators() {
  TDirectDrawSurface* surface = ReelSurface();
  if (!surface) return;
  // Each separator lies inside the gap after its reel: the first cell ends at 138 and the second
  // starts at 143, with the separator at 139.
  const int xs[] = {139, 282, 425, 568, 711};
  for (int i = 0; i < 5; ++i) {
    // The fourth separator needs at least 5 reels and the fifth at least 6, so 5 reels get four.
    if (i == 3 && Game.ReelCount <= 4) break;
    if (i == 4 && Game.ReelCount < 6) break;
    screen_pictures::Draw(DXReel1, "RS", surface, xs[i], 0, 0);
  }
}

namespace {

// Blends the symbols over plain black, without backdrop, separators or lines, and leaves the win
// marks alone.
void DrawAlphaReels(TFormMainGame& form, int alpha, bool flip) {
  TDirectDrawSurface* surface = form.ReelSurface();
  if (!surface) return;
  surface->Fill(0);
  for (int row = 1; row <= RowCount && row <= kMaxRows; ++row) {
    for (int reel = 1; reel <= Game.ReelCount && reel <= kMaxReels; ++reel) {
      const std::int32_t cell = (row - 1) * Game.ReelCount + reel;
      if (!ReelGrid.Contains(cell)) continue;
      // The right edge uses the cell width, not the stride, to keep the gap clear: reel 2 in row 1
      // spans 143 to 281.
      const RECT rect{(reel - 1) * kCellStride, (row - 1) * kCellHeight, (reel - 1) * kCellStride + kCellWidth,
                      row * kCellHeight};
      screen_pictures::DrawAlphaAt(form.DXReel1, ReelGrid[cell], surface, rect, 0, alpha);
    }
  }
  if (flip) form.InitFlip();
}

}  // namespace

void TFormMainGame::InitAlphaScreen(bool flip) { DrawAlphaReels(*this, 145, flip); }
void TFormMainGame::InitAlphaScreenDark(bool flip) { DrawAlphaReels(*this, 75, flip); }

// PrepScreen sets these widths too, so a changed width must be changed in both places.
void TFormMainGame::InitDirectX() {
  screen_pictures::SetPatternWidth(DXReel1, "Scatter", 138);
  screen_pictures::SetPatternWidth(DXReel1, "Wildcard", 138);
  Guarded("Setting the roulette wheel's pattern width", [&] { screen_pictures::SetPatternWidth(DXMenu, "RTWheelnew", 295); });
}

void TFormMainGame::FormResize(TObject*) {
  // Layout comes first, so that the redraws below work with the new bounds and scale.
  Guarded("Preparing the screen", [&] { PrepScreen(); });
  Guarded("Redrawing the game screen", [&] { RedrawGameScreen(); });
  Guarded("Drawing the game screen", [&] { DrawGameScreen(true, Game.ShownWin); });
}

namespace {

const UINT kRedrawMessage = WM_APP + 0x51;
// These are separate bits, tested with a mask in RunRequestedRedraw.
constexpr WPARAM kRedrawDesign = 1;
constexpr WPARAM kRedrawReels = 2;

}  // namespace

void TFormMainGame::DXDraw1RestoreSurface(TObject*) { RequestRedraw(kRedrawReels); }

void TFormMainGame::DXDrawRestoreSurface(TObject*) { RequestRedraw(kRedrawDesign); }

// Posts the request instead of drawing at once, so the restore handler returns before any drawing
// starts. Without a window handle there is nowhere to post, and the request is dropped.
void TFormMainGame::RequestRedraw(WPARAM screens) {
  if (HandleAllocated()) PostMessageA(WindowHandle(), kRedrawMessage, screens, 0);
}

void TFormMainGame::RunRequestedRedraw(WPARAM screens) {
  // A posted request can still arrive after closing has begun.
  if (ProgramClosing) return;
  if (screens & kRedrawReels) {
    Guarded("Redrawing the game screen", [&] { RedrawGameScreen(); });
    Guarded("Preparing the screen", [&] { PrepScreen(); });
    // The screen that was up comes back: a gamble screen that takes clicks, the pick game's
    // tiles or the jackpot's cheque over the reels, or the reels.
    if (Gamble && Gamble->TakesClicks()) {
      Guarded("Redrawing the gamble screen", [&] { Gamble->RedrawGambleScreen(); });
    } else if (JackpotClient && (JackpotClient->ChequeShown() || JackpotClient->TilesTakeClicks())) {
      // The reels are drawn without a flip because the pick game or cheque still has to go on top.
      Guarded("Drawing the reels", [&] { InitScreen(false); });
      Guarded("Redrawing the pick game or the cheque", [&] { JackpotClient->RedrawPickGameOrCheque(); });
    } else {
      Guarded("Drawing the reels", [&] { InitScreen(true); });
    }
  } else if (screens & kRedrawDesign) {
    Guarded("Drawing the game screen", [&] { DrawGameScreen(true, Game.ShownWin); });
  }
}

// The redraw message is fully handled here and does not reach the base class; everything else
// does.
void TFormMainGame::WndProc(TMessage& message) {
  if (message.Msg == kRedrawMessage) {
    RunRequestedRedraw(message.WParam);
    message.Result = 0;
    return;
  }
  TDXForm::WndProc(message);
}

void TFormMainGame::DrawBackdropText(const std::string& text, std::int32_t x, std::int32_t y, std::int32_t size,
                                     std::int32_t colour) {
  if (gambleScreens_) gambleScreens_->DrawBackdropText(text, "Arial", size, x, y, colour, 0, true, false);
}

void TFormMainGame::DrawButtonPanel() {
  TDirectDrawSurface* surface = DesignSurface();
  if (!surface) return;
  const int height = screen_pictures::Height(DXMenu, "buttons");
  // The panel sits on the bottom edge of the 600 pixel high design: a height of 100 puts it at y
  // 500. Autoplay selects pattern 5. Showing the result is left to a later flip.
  screen_pictures::Draw(DXMenu, "buttons", surface, 0, 600 - height, Game.Autoplay ? 5 : 0);
}

// The leading colons select the free function; without them the method would call itself
// endlessly.
void TFormMainGame::DrawGameScreen(bool flip, double win) { ::DrawGameScreen(flip, win); }

void TFormMainGame::RedrawGameScreen() { ::RedrawGameScreen(); }

void TFormMainGame::FlipDesignScreen() {
  if (DXDraw && DXDraw->CanDraw()) DXDraw->Flip();
}
