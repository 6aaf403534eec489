#include "game/spin_sequence.h"

#include "framework/random.h"
#include "game/bonus_feature.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/hand_over.h"
#include "game/main_caption.h"
#include "game/modal_waits.h"
#include "game/music_player.h"
#include "game/player_profile.h"
#include "game/sound_effects.h"
#include "game/strip_rebuild.h"
#include "game/value_ranges.h"
#include "game/win_count_up.h"
#include "game/win_evaluation.h"

namespace {

OneBased<std::int32_t, kMaxReels> Travels(std::int32_t base, const std::int32_t (&offsets)[6]) {
  OneBased<std::int32_t, kMaxReels> travel;
  for (int reel = 1; reel <= 6; ++reel) travel[reel] = base + offsets[reel - 1];
  return travel;
}

struct TipEntry {
  std::int32_t draw;
  const char* text;
  std::int32_t x;
};

const TipEntry tips[] = {
    {1, "3, 4 or 5 scattered hearts triggers the Heart Bonus Feature!", 175},
    {3, "Press T to see your highscores.", 275},
    {4, "Press the spacebar to instantly count up a win.", 240},
    {6, "Press B to bank your excess credits.", 260},
    {7, "Press U to turn ultrafast mode on or off.", 275},
    {8, "Press A to turn autoplay on or off.", 275},
    {9, "Press PAUSE to pause the game in progress.", 240},
    {11, "Press W to toggle the wincounter on or off.", 230},
};

}  // namespace

double SessionPayoutPercent() {
  const double staked = static_cast<double>(Game.SessionStake);
  return staked != 0 ? (staked + Game.SessionNet) / staked * 100 : 0;
}

TReelFlags PaidSpinReels() {
  TReelFlags spin;
  for (int reel = 1; reel <= 5; ++reel) spin[reel] = true;
  spin[6] = Game.ReelCount >= 6;
  return spin;
}

const char* SpinTip(std::int32_t draw, std::int32_t& x) {
  for (const TipEntry& tip : tips) {
    if (tip.draw == draw) {
      x = tip.x;
      return tip.text;
    }
  }
  return nullptr;
}

void Prestartgame() {
  if (ProgramClosing) return;
  GameHooks& hooks = Hooks();
  CloseFeatureStartMenu();
  hooks.UpdateJackpotMeters();
  hooks.ClearReelDisplayAlignment();
  RedrawGameScreen();

  PayTimer.SetEnabled(false);
  FlashTimer.SetEnabled(false);
  Game.ShownWin = Game.SpinWin;
  UpdateCredits(true);
  UpdatePayout(Game.SpinWin);
  hooks.SlideOptionsPanelOut();

  if (!hooks.JackpotWon() && !Game.FeatureActive && !Game.SpinInProgress && !Game.QuietSpin) {
    StartGame();
  }
}

void StartGame() {
  const TGameAction action;
  GameHooks& hooks = Hooks();
  if (!Game.FeatureActive) hooks.SetMultiplierLabelVisible(false);
  // The win's gambled mark goes when the win is paid below (PayPendingWin), not here: the save
  // before the payment keeps it with the win, so that a kill in between cannot free a gambled
  // win for another gamble. Until then the spin under way keeps every gamble shut.
  // The flashing of the last win starts again from no line.
  Game.FlashLine = 0;
  hooks.SetReelDisplayEnabled(false);
  hooks.BringPanelsToFront();

  if (Game.PlayJackpots) {
    if (hooks.JackpotClientEnabled()) {
      hooks.AddJackpotStake(static_cast<double>(Game.LinesPlayed) * Game.BetPerLine);
    }
  } else {
    hooks.HideJackpotPanel();
  }

  AutoTimer.SetEnabled(false);
  if (Game.BetPerLine > kMaxBetPerLine) Game.BetPerLine = kMaxBetPerLine;
  StopMusicNew();
  if (hooks.ShowsCaptions()) hooks.SetPayoutMenuCaption(PayoutMenuCaption());

  Game.SpinInProgress = 1;
  SPP();
  RandomizeAllReels();
  hooks.PrepScreen();
  PayTimer.SetEnabled(false);
  FlashTimer.SetEnabled(false);

  if (!Game.QuietSpin && !Game.FeatureActive) {
    UpdatePayout(Game.SpinWin);
    if (Game.SpinWin > 0) Wait(250);
    // A close during the wait has settled the pending win itself: no new spin starts.
    if (ProgramClosing) {
      Game.SpinInProgress = 0;
      return;
    }
    UpdateFeatureLabel("", false);
    RandomizeAllReels();

    PayPendingWin();
    Game.FeatureActive = 0;
    Game.Multiplier = 1;

    const double stake = static_cast<double>(Game.LinesPlayed) * Game.BetPerLine;
    if (stake >= Game.Credits) {
      Borrow1000CreditsfromZelmoraBank1Click();
      UpdateCredits(true);
    }
    Game.Credits -= stake;
    Game.TotalStaked += stake;
    Game.SessionStake += static_cast<std::int64_t>(stake);
    Game.SessionNet -= stake;
    Game.LifetimeNet -= stake;
    CountOneMore(Game.GamesPlayed);
    UpdateCredits(true);
    hooks.ProcessMessages();

    StandardSpin(PaidSpinReels(), 1);
    Game.QuietSpin = 0;
    UpdateCredits(true);
  }

  Game.SpinInProgress = 0;
  if (hooks.ShowsCaptions()) hooks.SetPayoutMenuCaption(PayoutMenuCaption());

  if (Game.PlayJackpots && hooks.JackpotClientEnabled() && hooks.JackpotWon() &&
      hooks.JackpotWonAmount() > 0) {
    hooks.SetupJackpotGame(hooks.JackpotWonLevel(), hooks.JackpotWonAmount());
  }
}

bool StandardSpin(const TReelFlags& spin, std::int32_t turns) {
  const std::int32_t base = ReelStep * RowCount - 1;
  // The first draw is made for every shape; only four rows use it.
  const std::int32_t rowDraw = Random(3);
  std::int32_t extra = turns * 1260;
  if (RowCount == 4) extra = rowDraw == 2 ? turns * 1960 : turns * 1680;
  const std::int32_t secondReel = Random(3) == 2 ? 980 : 1260;
  const std::int32_t offsets[6] = {0, secondReel, 2100, 3220, 4340, 5460};
  return InitiateGame(spin, false, Travels(base + extra, offsets));
}

bool BackwardSpin(const TReelFlags& spin) {
  const std::int32_t offsets[6] = {19460, 16520, 13720, 10780, 7840, 4900};
  return InitiateGame(spin, false, Travels(ReelStep * RowCount - 1, offsets));
}

bool InitiateGame(const TReelFlags& spin, bool noEvaluation,
                  const OneBased<std::int32_t, kMaxReels>& travel) {
  const TGameAction action;
  GameHooks& hooks = Hooks();
  hooks.HideCountdownLabel();
  const std::int32_t tipY = hooks.ReelDisplayTop() - 25;
  UpdateMainCap();
  hooks.ShowReelDisplay();

  if (!Game.QuietSpin) {
    hooks.SendCountdownLabelToBack();
    GameStarted = 1;
    hooks.SetMultiplierLabel(MultiplierLabelText());
    if (!noEvaluation) {
      hooks.RecordSpinPoint(SessionPayoutPercent());
      hooks.RefreshStatisticsWindow();
    }
    hooks.ProcessMessages();
    FlashTimer.Tag = 15;
    Game.SpinInProgress = 1;
  }

  for (int reel = 1; reel <= 6; ++reel) {
    const bool spins = spin[reel] && (reel <= 5 || Game.ReelCount >= 6);
    ReelStates[reel].Spinning = spins;
    if (spins) ReelStates[reel].Travel = travel[reel];
  }
  Game.ScatterCount = 0;
  Game.ScatterWon = 0;

  if (!Game.QuietSpin) UpdatePayout(Game.SpinWin);
  FlashTimer.SetEnabled(false);
  PayTimer.SetEnabled(false);
  hooks.InitScreen(true);

  if (!Game.FeatureActive && !Game.Ultrafast) {
    std::int32_t x = 0;
    if (const char* tip = SpinTip(Random(150), x)) hooks.DrawTip(tip, x, tipY);
    hooks.FlipDesignScreen();
  }

  TReelFlags animated;
  for (int reel = 1; reel <= kMaxReels; ++reel) animated[reel] = ReelStates[reel].Spinning != 0;
  NDR(animated);
  // A close while the reels turned does not undo the spin: its outcome was fixed when the
  // travels were drawn, and the animation has run to that outcome without drawing. It is
  // evaluated and counted like any spin, without screen, music or feature.
  const bool closing = ProgramClosing != 0;

  if (!Game.QuietSpin) {
    Game.ScatterCount = CountWindowScatters();
    if (!closing) hooks.InitScreen(true);
  }
  PayScatters();
  if (!noEvaluation && !Game.QuietSpin) CalcnPayWins();
  if (!closing && Game.SpinWin > 0 && Game.Music == 1 && !Game.FeatureActive) PlayMusicNew();
  if (!closing && !Game.QuietSpin && !noEvaluation && !Game.FeaturesDisallowed && !Game.FeatureActive &&
      Game.ScatterCount >= RowCount) {
    if (Wexmoor) Wexmoor->StartBonusFeature();
  }
  Game.SpinInProgress = 0;
  if (closing) {
    // The closing routine ran while the reels turned: its payment came before this win. The
    // win is saved as pending first, then paid as the closing routine pays.
    PayTimer.SetEnabled(false);
    FlashTimer.SetEnabled(false);
    Game.ShownWin = Game.SpinWin;
    SPP();
    PayPendingWinAtExit();
    return false;
  }
  SPP();
  return true;
}

void PayPendingWin() {
  Game.Credits += Game.SpinWin;
  Game.SessionNet += Game.SpinWin;
  Game.LifetimeNet += Game.SpinWin;
  Game.SpinWin = 0;
  Game.ShownWin = 0;
  Game.GambledThisWin = 0;
}

void PayPendingWinAtExit() {
  PayPendingWin();
  SPP();
}

void Borrow1000CreditsfromZelmoraBank1Click() {
  PlaySoundByName("Cash", 0);
  Game.Credits += kBankLoan;
  Game.Bank -= kBankLoan;
  SPP();
  UpdateCredits(true);
}

void AutoPlay() {
  if (Game.FeatureActive && !Game.Autoplay) return;  // during a feature it only switches off
  Game.Autoplay = !Game.Autoplay;
  ShowAutoplayState();
  if (!Game.Autoplay || Game.SpinInProgress || Game.QuietSpin) return;
  while (Game.Autoplay && !ProgramClosing) {
    const std::int32_t gamesBefore = Game.GamesPlayed;
    if (!PayTimer.Enabled() && !Game.SpinInProgress && !Game.FeatureActive) Prestartgame();
    Hooks().ProcessMessages();
    // Nothing could start (the count-up runs, a feature or a won jackpot waits): sleep a little.
    if (Game.GamesPlayed == gamesBefore) IdleUntilMessage();
  }
}

void ShowAutoplayState() {
  if (ProgramClosing || Game.PayTableShown || Game.HelpShown || FeatureStartMenuUp()) return;
  DrawGameScreen(true, Game.ShownWin);
}

void StartAutoplay1Click() { AutoPlay(); }

void ButtonAutoSpinClick() { AutoPlay(); }

void AutoplayOffAfterFeature(bool settingOn) {
  if (!Game.FeatureActive && settingOn && Game.Autoplay) {
    AutoPlay();
    AutoTimer.SetEnabled(true);
  }
}

void AutoTimerTimer() {
  if (Hooks().MainWindowMinimised()) {
    Hooks().FlashMainWindow();
  } else {
    AutoTimer.SetEnabled(false);
  }
}

void PauseGame1Click() {
  Hooks().ShowInformation("Game is Paused, press Enter or click OK to continue.");
}
