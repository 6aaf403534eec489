/*
 * Moves the displayed win towards the spin's win, one PayTimer tick at a time, and redraws after
 * each step. Game.ShownWin holds the progress between ticks and Game.SpinWin is the target. The
 * credit ceiling and the choice of win music are separate calls that the count-up does not make.
 */
#include "game/win_count_up.h"

#include "framework/random.h"
#include "game/bonus_feature.h"
#include "game/command_line.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/music_player.h"
#include "game/player_profile.h"

std::int32_t LastWinSong = 0;

void UpdateCredits(bool redraw) {
  if (Game.Credits > kCreditCeiling) {
    // Credits of 1,500,000,000,000 become 100,000,000,000, and the bank grows by the same amount.
    Game.Credits = kCreditsAfterCeiling;
    Game.Bank += kCreditsAfterCeiling;
    Hooks().RefreshStatisticsLabels();
    SPP();
  }
  if (redraw) DrawGameScreen(true, Game.ShownWin);
}

void UpdatePayout(double win) { DrawGameScreen(true, win); }

void UpdateFeatureLabel(const std::string& text, bool visible) {
  Hooks().SetFeatureLabel(text, visible);
}

namespace {

// The step from `shown` towards a win above 1000.
double BigWinStep(double shown, double win) {
  if (shown == 0) return 100;  // the first step jumps to 100
  // From 100 the count goes up in fives to 200, then the distance left sets the step: 200 towards
  // 25,000 moves by 2000.
  if (shown >= 200) {
    if (shown <= win - 10000000) return 500000;
    if (shown <= win - 1000000) return 50000;
    if (shown <= win - 100000) return 20000;
    if (shown <= win - 10000) return 2000;
    if (shown <= win - 5000) return 1000;
    if (shown <= win - 200) return 100;
  }
  return 5;
}

}  // namespace

void VisualCountWin() {
  double& shown = Game.ShownWin;
  const double win = Game.SpinWin;
  // The timer stops on the tick after the win was reached, not on the one that reaches it.
  if (shown >= win) {
    PayTimer.SetEnabled(false);
    if (win > 1000) StopMusicNew();
  } else if (win <= 1000) {
    // For a win of 100 the count runs in tens to 50, then in ones.
    shown += shown > win - 51 ? 1 : 10;
  } else {
    const double step = BigWinStep(shown, win);
    shown = shown == 0 ? step : shown + step;
  }
  if (shown > win) shown = win;
  UpdatePayout(shown);
}

void PayTimerTimer() {
  if (ProgramClosing) PayTimer.SetEnabled(false);
  // Equal values send VisualCountWin straight into its finished branch, which also stops the
  // timer.
  if (FirstArgument() == "/nowincounter") Game.ShownWin = Game.SpinWin;
  VisualCountWin();
}

std::int32_t ChooseWinMusic() {
  const double win = Game.SpinWin;
  if (win > 0 && win <= 500) return TMusicPlayer::kShortWinSting;
  if (win > 500 && win <= 1500) return TMusicPlayer::kLongWinSting;
  if (win > 1500) {
    LastWinSong = Random(3) + 1;
    return LastWinSong;
  }
  return 0;
}

void PlayMusicNew() {
  const std::int32_t stream = ChooseWinMusic();
  if (stream != 0 && AudioPlayer) AudioPlayer->Restart(stream);
}
