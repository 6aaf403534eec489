/*
 * Switches the machine's shape by setting the reel and row counts first, since the cell layout and
 * the paylines that follow are worked out from them. TPLReset comes last because EnterPayLines
 * writes unscaled pays over the table.
 */
#include "game/machine_shapes.h"

#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/image_locations.h"
#include "game/pay_table.h"
#include "game/strip_rebuild.h"

namespace {

void MakeSixReels(int rows) {
  GameHooks& hooks = Hooks();
  RandomizeAllReels();
  Game.ShownWin = Game.SpinWin;
  RandomizeAllReels();
  FlashTimer.SetEnabled(false);
  Game.ReelCount = 6;
  RowCount = rows;
  ImageLocations.Init();
  RandomizeAllReels();
  EnterPayLines();
  EnterPayLines();
  hooks.InitScreen(true);
  TPLReset();
}

}  // namespace

void Make5Reel() {
  GameHooks& hooks = Hooks();
  Game.ShownWin = Game.SpinWin;
  FlashTimer.SetEnabled(false);
  Game.ReelCount = 5;
  RowCount = 3;
  ImageLocations.Init();
  RandomizeAllReels();
  EnterPayLines();
  EnterPayLines();
  hooks.PrepScreen();
  hooks.DrawReelContents();
  hooks.FlipReelDisplay();
  // Every switch ends by scaling the table, or a stored payout mode would be lost at start-up.
  TPLReset();
}

void Make6Reel() { MakeSixReels(3); }

void Make7Reel() { MakeSixReels(4); }

int ShapeInPlay() {
  // Five reels answer 5 whatever the row count; otherwise four rows tell 7 from 6.
  if (Game.ReelCount == 5) return 5;
  return RowCount == 4 ? 7 : 6;
}
