// The paylines on the reel display: their coloured polylines (in the gaps between the reels of
// every redraw, and over the dimmed reels from the "&Pays" menu) and the shading of one line's
// cells when its button beside the reel window is clicked.
#include "dx/directdraw_surface.h"
#include "dx/directdraw_surface_canvas.h"
#include "framework/scope_guards.h"
#include "game/bonus_feature.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/music_player.h"
#include "game/payline_display.h"
#include "game/sound_effects.h"
#include "game/window/main_form.h"

namespace {

// The stride is the 138-pixel cell plus the 5-pixel gap between reels, the same figures
// ReelSurfaceSize uses. Rows have no gap, so 140 is both their height and their stride.
constexpr std::int32_t kCellStride = 143;
constexpr std::int32_t kCellWidth = 138;
constexpr std::int32_t kCellHeight = 140;

}  // namespace

// Draws lines `first` to `last`, both included, onto the reel surface without showing them: the
// caller flips. `skip` leaves one line out; 0 leaves out none when the numbers start at 1.
void TFormMainGame::DrawPayLine(std::int32_t first, std::int32_t last, std::int32_t skip) {
  TDirectDrawSurface* surface = ReelSurface();
  if (!surface) return;
  const TRelease<TCanvas> canvas(surface->Canvas());
  canvas->Brush()->SetStyle(bsClear);
  canvas->Pen()->SetWidth(3);
  for (std::int32_t line = first; line <= last; ++line) {
    if (line == skip) continue;
    const std::vector<POINT> points = PayLinePoints(line);
    // A polyline needs two points, so a line number without a course is passed over.
    if (points.size() < 2) continue;
    canvas->Pen()->SetColor(PayLineColour(line));
    canvas->Polyline(points);
  }
}

void TFormMainGame::DrawAlphaPayLines(std::int32_t first, std::int32_t last) {
  if (Game.FeatureActive || Game.SpinInProgress) return;
  FlashTimer.SetEnabled(false);
  StopMusicNew();
  // The order matters: the dimmed reels go down first, the lines over them, and the flip shows
  // both together.
  InitAlphaScreen(false);
  DrawPayLine(first, last, 0);
  InitFlip();
}

void TFormMainGame::HighlightPayline(std::int32_t line) {
  if (Game.Sounds == 1) ::Hooks().PlayWave("Spinstart");
  FlashTimer.SetEnabled(false);
  InitScreen(false);
  if (TDirectDrawSurface* surface = ReelSurface()) {
    for (const std::int32_t cell : PayLineCells(line)) {
      // Cells count from 1, row by row. With 5 reels, cell 8 gives reel 7 % 5 + 1 = 3 and row 7 /
      // 5 + 1 = 2.
      const std::int32_t reel = (cell - 1) % Game.ReelCount + 1;
      const std::int32_t row = (cell - 1) / Game.ReelCount + 1;
      // Reel 3, row 2 becomes left 286, top 140, right 424, bottom 280; the gap from 424 to 429
      // stays unshaded.
      const RECT rect{(reel - 1) * kCellStride, (row - 1) * kCellHeight, (reel - 1) * kCellStride + kCellWidth,
                      row * kCellHeight};
      surface->FillRectAlpha(rect, 0, 140);
    }
  }
  // Runs without a reel surface too; only the shading is skipped then.
  InitFlip();
}

void TFormMainGame::ShowPaylines4Click(TObject*) { DrawAlphaPayLines(1, 5); }
void TFormMainGame::ShowPaylines5Click(TObject*) { DrawAlphaPayLines(6, 10); }
void TFormMainGame::ShowPaylines6Click(TObject*) { DrawAlphaPayLines(11, 15); }
void TFormMainGame::MitemPaylines3Click(TObject*) { DrawAlphaPayLines(16, 20); }
void TFormMainGame::MitemPaylines2125Click(TObject*) { DrawAlphaPayLines(21, 25); }
void TFormMainGame::MitemPaylines4Click(TObject*) { DrawAlphaPayLines(26, 30); }
void TFormMainGame::ShowAllPaylines1Click(TObject*) { DrawAlphaPayLines(1, LastShownPayLine()); }
// This and the four handlers below repeat ranges used above, so a changed range has to be changed
// in both places.
void TFormMainGame::ShowPaylines151Click(TObject*) { DrawAlphaPayLines(1, 5); }
void TFormMainGame::ShowPaylines6101Click(TObject*) { DrawAlphaPayLines(6, 10); }
void TFormMainGame::ShowPaylines11151Click(TObject*) { DrawAlphaPayLines(11, 15); }
void TFormMainGame::ShowPaylines16201Click(TObject*) { DrawAlphaPayLines(16, 20); }
void TFormMainGame::MitemPaylines2630Click(TObject*) { DrawAlphaPayLines(26, 30); }
