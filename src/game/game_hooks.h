// The reel game's calls into the parts of the program around it: the main window's controls,
// labels and caption, the two drawing surfaces, the wave list of sound effects, the best-win
// check, the gamble, the jackpot client, the statistics window and the player's message
// boxes. The game logic makes every such call through the installed hooks, so that it runs
// headless in tests and benchmarks; the main window installs its own hooks.
//
// The game's own timers (count-up, flashing, waits) and the thread's message queue are not
// hooks: they run on the game clock (game/game_clock.h: Win32 thread timers and the thread's
// queue in the program, a manual clock in tests), which works with or without a window.
#pragma once

#include <cstdint>
#include <string>

class GameHooks {
 public:
  virtual ~GameHooks() = default;

  // Lets pending messages of the thread run. By default the thread's own queue is emptied
  // through Win32 (timers included); the main window may add its application's idle work.
  virtual void ProcessMessages();

  // ---- Main window controls --------------------------------------------------------------
  // The multiplier label `LabelMultiplier`: its text and whether it shows.
  virtual void SetMultiplierLabel(const std::string& /*text*/) {}
  virtual void SetMultiplierLabelVisible(bool /*visible*/) {}
  // The feature label `LabelFree`, placed 5 pixels above the reel display: its text and whether
  // it shows, or only whether it shows.
  virtual void SetFeatureLabel(const std::string& /*text*/, bool /*visible*/) {}
  virtual void SetFeatureLabelVisible(bool /*visible*/) {}
  // The labels placed for a feature stage: `LabelFree` centred across the main window,
  // `LabelMultiplier` 3 pixels above the reel display.
  virtual void PlaceFeatureLabels() {}
  // `LabelRespin` placed just above the reel display and hidden (at every free game), or only
  // hidden (at a stage's end).
  virtual void PlaceRespinLabel() {}
  virtual void HideRespinLabel() {}
  // The jackpot pick game's countdown label `LabelCountdown`.
  virtual void HideCountdownLabel() {}
  virtual void SendCountdownLabelToBack() {}
  // The reel display `DXDraw1`: its alignment cleared, mouse input on or off, its top edge in
  // design-screen pixels, and shown in front of the design screen `DXDraw`.
  virtual void ClearReelDisplayAlignment() {}
  virtual void SetReelDisplayEnabled(bool /*enabled*/) {}
  virtual std::int32_t ReelDisplayTop() { return 0; }
  virtual void ShowReelDisplay() {}
  // `PanelControl` and `PanelScroll` brought to the front.
  virtual void BringPanelsToFront() {}
  // The options panel slid out (`TGameOptions.SlideOptionsPanel`).
  virtual void SlideOptionsPanelOut() {}
  // Captions: the menu item `MenuPayout` and the main window itself. Play without a window has
  // none to show and answers false to `ShowsCaptions`: their texts are not made.
  virtual bool ShowsCaptions() { return true; }
  virtual void SetPayoutMenuCaption(const std::string& /*caption*/) {}
  virtual void SetMainCaption(const std::string& /*caption*/) {}
  // Whether the menu item `MenuHSAchieved` ("H", a best win waiting to be sent) shows.
  virtual bool HighScoreMenuVisible() { return false; }
  // An information box with OK over the main window; returns when the player has closed it.
  virtual void ShowInformation(const std::string& /*text*/) {}
  // The settings record's option to show amounts in dollars instead of credits.
  virtual bool ShowWinsInDollars() { return false; }
  // The main window minimised, and one flash of its taskbar button (FlashWindow, invert on).
  virtual bool MainWindowMinimised() { return false; }
  virtual void FlashMainWindow() {}

  // ---- Drawing -------------------------------------------------------------------------------
  virtual void PrepScreen() {}
  virtual void DrawReelContents() {}
  virtual void InitScreen(bool /*flip*/) {}
  // A scene on the reel display begins and ends around each pass of the reel animation.
  virtual void BeginReelScene() {}
  virtual void EndReelScene() {}
  // Draws picture `index` of the reel image list (a symbol 1..13, "Flasher" 14, the feature
  // symbols 21 and 23) with `pattern` at (x, y) on the reel display's back surface.
  virtual void DrawReelPicture(std::int32_t /*index*/, std::int32_t /*pattern*/, std::int32_t /*x*/,
                               std::int32_t /*y*/) {}
  virtual void FlipReelDisplay() {}
  // A spin tip on the design screen: white text, one-pixel black outline, "Arial" 12.
  virtual void DrawTip(const std::string& /*text*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
  virtual void FlipDesignScreen() {}
  // The backdrop of the design screen: its background and overlays for the feature stage, the
  // button panel and the info bar with `win` as the shown win; flipped when asked.
  virtual void DrawGameScreen(bool /*flip*/, double /*win*/) {}
  // Draws the named picture of the reel image list with `pattern` at (x, y) on the reel
  // display's back surface (a name missing from the list draws nothing).
  virtual void DrawReelPictureNamed(const std::string& /*name*/, std::int32_t /*pattern*/, std::int32_t /*x*/,
                                    std::int32_t /*y*/) {}
  // One-colour text on the reel display's back surface, transparent background
  // (`TGamble.DrawPlainText`).
  virtual void DrawPlainText(const std::string& /*text*/, const std::string& /*font*/, std::int32_t /*size*/,
                             std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*colour*/, bool /*bold*/,
                             bool /*italic*/) {}
  // The whole reel display's back surface darkened with black at `alpha` (0..255).
  virtual void DimReelDisplay(std::int32_t /*alpha*/) {}
  // The number of patterns of a picture of the reel image list ("Scatter", "Wildcard"); 1 when
  // there is no image list.
  virtual std::int32_t ReelPicturePatternCount(const char* /*name*/) { return 1; }

  // ---- Sound effects of the wave list `Wavesounds` --------------------------------------------
  // Plays the named wave on a free duplicate (names are found without regard to case); a name
  // that is not in the list plays nothing.
  virtual void PlayWave(const std::string& /*name*/) {}
  // Sets the named wave's playback frequency (Hz) for its next plays.
  virtual void SetWaveFrequency(const std::string& /*name*/, std::int32_t /*frequency*/) {}

  // ---- Gamble (`TGamble`) -------------------------------------------------------------------
  // A picture slid in from the top over a snapshot of the screen (`SlideInImageOverScreen`):
  // with `copyReel` the reels are copied onto the backdrop first, with `darken` the snapshot is
  // darkened, with `clear` the backdrop is cleared at every step, with `stopEarly` the slide ends
  // just inside the top edge. It comes with the gamble screens; unfilled, nothing slides in.
  virtual void SlideInImageOverScreen(const std::string& /*picture*/, bool /*stopEarly*/, bool /*clear*/,
                                      bool /*darken*/, bool /*copyReel*/) {}
  // The automatic gamble of a win at the end of a feature (`AutoGambleAfterWin`). It comes with
  // the gamble rules; unfilled, the win is not gambled.
  virtual void AutoGambleAfterWin() {}

  // ---- Jackpot client (`TKV`) ----------------------------------------------------------------
  virtual void UpdateJackpotMeters() {}
  virtual bool JackpotClientEnabled() { return false; }
  // A jackpot was won and waits for its pick game; its level and amount.
  virtual bool JackpotWon() { return false; }
  virtual std::int32_t JackpotWonLevel() { return 0; }
  virtual double JackpotWonAmount() { return 0; }
  // Adds a spin's stake to the client's stake since its last poll and enables `TimerKV`.
  virtual void AddJackpotStake(double /*stake*/) {}
  virtual void HideJackpotPanel() {}
  // Whether `PanelKV`, the jackpot meters, shows.
  virtual bool JackpotPanelVisible() { return false; }
  virtual void SetupJackpotGame(std::int32_t /*level*/, double /*amount*/) {}
  virtual void PlayJackpotCashSound() {}
  // The option to play the jackpot has changed (switched off, a won jackpot whose pick game has
  // not started is dropped).
  virtual void JackpotServiceSwitched(bool /*on*/) {}

  // ---- Statistics window and win history -----------------------------------------------------
  virtual void RecordSpinPoint(double /*payoutPercent*/) {}
  // The return of the session in percent, recorded when a feature starts.
  virtual void RecordFeatureValue(double /*payoutPercent*/) {}
  // While the statistics window shows: its labels, win-history charts and roulette chart.
  virtual void RefreshStatisticsWindow() {}
  virtual void RefreshStatisticsLabels() {}

  // The best-win check after a winning spin.
  virtual void CHS() {}

  // A problem with the player's files that the player must hear about (a message box).
  virtual void ShowFileProblem(const std::string& /*message*/) {}
};

// What runs until the main window installs its hooks: not filled in yet, every call does
// nothing and every query answers "off" (no feature stage, no jackpot, nothing minimised),
// except that pending messages of the thread still run.
class UnfilledGameHooks final : public GameHooks {};

// The hooks in use.
GameHooks& Hooks();
// Installs `hooks` (not owned; it must outlive its use); nullptr puts the unfilled hooks back.
void InstallGameHooks(GameHooks* hooks);
