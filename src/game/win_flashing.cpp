/*
 * Steps the animation of a stopped spin's win on the reel display. Each timer tick advances a
 * counter kept in the timer's `Tag`; when it wraps to 0 the next won line is picked, and that
 * line's cells, symbol and length go to the drawing step. The drawing step advances the shared
 * frame counters in `Game`, paints over the winning cells, wilds and scatters, and flips the
 * display once at the end.
 */
#include "game/win_flashing.h"

#include <algorithm>

#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/symbols.h"

namespace {

// The next won line after `FlashLine`, searching upwards and wrapping to line 1; `FlashLine`
// stays when no line is won.
void MoveToNextWonLine() {
  const std::int32_t last = Game.FeatureActive ? kPayLineCount : kPlayedLineCount;
  bool anyWon = false;
  for (int line = 1; line <= last; ++line) anyWon = anyWon || Game.PayLines[line].Won;
  // Without this exit the loop below would never end, as it stops only at a won line.
  if (!anyWon) return;
  std::int32_t line = Game.FlashLine;
  do {
    line = line >= last || line < 0 ? 1 : line + 1;
  } while (!Game.PayLines[line].Won);
  Game.FlashLine = line;
}

}  // namespace

void FlashTimerTimer() {
  if (ProgramClosing) {
    FlashTimer.SetEnabled(false);
    return;
  }
  const std::int32_t last = Game.FeatureActive ? 20 : 16;
  FlashTimer.Tag = FlashTimer.Tag >= last ? 0 : FlashTimer.Tag + 1;
  // A win by scatters alone has no line to move to, so `FlashLine` stays as it is.
  if (FlashTimer.Tag == 0 && !Game.ScatterOnlyWin) MoveToNextWonLine();

  std::int32_t cells[kMaxReels] = {};
  std::int32_t winSymbol = 0;
  std::int32_t winLength = 0;
  // With no such line the cells stay 0 and the length 0: no cell counts as winning, but wilds and
  // scatters are still drawn.
  if (Game.PayLines.Contains(Game.FlashLine)) {
    const TPayLine& line = Game.PayLines[Game.FlashLine];
    for (int reel = 1; reel <= kMaxReels; ++reel) cells[reel - 1] = line.Cells[reel];
    winSymbol = line.WinSymbol;
    winLength = line.WinLength;
  }
  FlashDrawReel(cells, winSymbol, winLength);
}

void FlashDrawReel(const std::int32_t* cells, std::int32_t winSymbol, std::int32_t winLength) {
  GameHooks& hooks = Hooks();
  Game.WildFrames = hooks.ReelPicturePatternCount("Wildcard") - 1;
  if (++Game.ScatterFrame > Game.ScatterFrames + 11) Game.ScatterFrame = 1;
  // Going from 999 to 2 keeps odd and even counts alternating, which the on and off phases below
  // depend on.
  if (++Game.FlashCounter == 1000) Game.FlashCounter = 2;
  if (++Game.WildFrame > Game.WildFrames) Game.WildFrame = 0;

  const std::int32_t flashPicture = Game.FlashToggle == 0 ? kFlasherPicture : winSymbol;
  // Keeps `isWinning` inside the `kMaxReels` entries of `cells`, whatever length the line carries.
  const std::int32_t runLength = std::clamp<std::int32_t>(winLength, 0, kMaxReels);
  auto isWinning = [&](std::int32_t cell) {
    for (int reel = 0; reel < runLength; ++reel) {
      if (cells[reel] == cell) return true;
    }
    return false;
  };
  // The scatters needed depend on the machine: 2 with 5 reels, 3 with 6.
  const bool flashScatters = Game.ScatterWon && Game.ScatterCount >= Game.ReelCount - 3;
  const bool flashOn = Game.FlashCounter % 2 == 1;

  for (int row = 1; row <= RowCount && row <= kMaxRows; ++row) {
    for (int column = 1; column <= Game.ReelCount && column <= kMaxReels; ++column) {
      // Cells are numbered row by row from 1: with 5 reels, row 2, column 3 is cell 8, drawn at x
      // 286, y 140.
      const std::int32_t cell = (row - 1) * Game.ReelCount + column;
      if (!ReelGrid.Contains(cell)) continue;
      const std::int32_t symbol = ReelGrid[cell];
      const std::int32_t x = (column - 1) * 143;
      const std::int32_t y = (row - 1) * 140;
      const bool winning = isWinning(cell);
      if (winning && symbol != kScatter && flashOn) hooks.DrawReelPicture(flashPicture, 0, x, y);
      // A wild is drawn after the flash picture: a winning wild shows its animation instead.
      if (symbol == kWildcard) hooks.DrawReelPicture(kWildcard, winning ? Game.WildFrame : 0, x, y);
      if (flashScatters && symbol == kScatter) {
        hooks.DrawReelPicture(kScatter, Game.ScatterFrame, x, y);
      }
    }
  }
  // Switches between the flasher picture and the winning symbol every fourth count. As flashes
  // fall on odd counts, each picture shows twice before the other takes over.
  if (Game.FlashCounter % 4 == 0) Game.FlashToggle = !Game.FlashToggle;
  hooks.FlipReelDisplay();
}
