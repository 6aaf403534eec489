/*
 * Applies the player's options: a setter stores the new value, shows it in the controls and saves
 * it. With `fromStorage` true the value argument is ignored and the value already held is shown
 * again, which is how ApplyAllOptions brings the controls in line. Some options live in the game
 * state and are followed by SPP, others in the settings record with its own Save; the payout mode
 * and the menu bar also go to the side settings file. Some setters change or call others, so their
 * order matters.
 */
#include "game/game_options.h"

#include <algorithm>

#include "game/common_data.h"
#include "game/feature_settings.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/main_caption.h"
#include "game/pay_table.h"
#include "game/player_profile.h"
#include "game/value_ranges.h"
#include "game/win_count_up.h"

TGameOptions* GameOptions = nullptr;

namespace option_controls {
// Ordered by card choice plus one: the first name belongs to choice -1 and the last to choice 5.
const char* const kCardChoiceButtons[7] = {"RDont", "RSpades", "RClubs", "RDiamonds", "RHearts", "RBlack", "RRed"};
}

namespace {

const char kNextStartMessage[] = "This change will take effect when you next start the game.";

// Only 1 counts as on here, while ByteFlag takes any nonzero value: 2 gives 0 from this function
// and 1 from ByteFlag.
std::int32_t OneOrZero(std::int32_t value) { return value == 1 ? 1 : 0; }
std::uint8_t ByteFlag(std::int32_t value) { return value != 0 ? 1 : 0; }

}  // namespace

TCommonData& Settings() {
  // Created on first use, so code that reads CommonData directly can find it null until some
  // caller has come through here.
  if (!CommonData) CommonData = new TCommonData();
  return *CommonData;
}

TGameOptions::TGameOptions() = default;

// Null puts the unfilled controls back, which lets the setters call through `controls_` without
// testing it.
void TGameOptions::SetControls(TOptionControls* controls) { controls_ = controls ? controls : &unfilled_; }

void TGameOptions::SlideOptionsPanel(bool in) { controls_->SlideOptionsPanel(in); }

// The sound options share one pattern: the main window's check box and the statistics window's
// of the same name with "G" after it.
void TGameOptions::SetSoundOption(std::int32_t MainGameData::*field, const std::string& check, std::int32_t value,
                                  bool fromStorage) {
  // A stored value is shown as it is and not brought to 0 or 1, so a stored 2 stays 2 and shows as
  // unchecked.
  if (!fromStorage) Game.*field = OneOrZero(value);
  controls_->ShowChecked(check, Game.*field == 1);
  controls_->ShowChecked(check + "G", Game.*field == 1);
  SPP();
}

void TGameOptions::SetSounds(std::int32_t value, bool fromStorage) {
  SetSoundOption(&MainGameData::Sounds, "CheckSounds", value, fromStorage);
}
void TGameOptions::SetMusic(std::int32_t value, bool fromStorage) {
  SetSoundOption(&MainGameData::Music, "CheckMusic", value, fromStorage);
}
void TGameOptions::SetFeatureMusic(std::int32_t value, bool fromStorage) {
  SetSoundOption(&MainGameData::FeatureMusic, "CheckFMusic", value, fromStorage);
}
void TGameOptions::SetGreetings(std::int32_t value, bool fromStorage) {
  SetSoundOption(&MainGameData::Greetings, "CheckGreetings", value, fromStorage);
}
void TGameOptions::SetSpinBeep(std::int32_t value, bool fromStorage) {
  SetSoundOption(&MainGameData::SpinBeep, "CheckSpinBeep", value, fromStorage);
}
void TGameOptions::SetScatterSound(std::int32_t value, bool fromStorage) {
  SetSoundOption(&MainGameData::ScatterSound, "CheckScatterSound", value, fromStorage);
}
void TGameOptions::SetJackpotSounds(std::int32_t value, bool fromStorage) {
  SetSoundOption(&MainGameData::JackpotSounds, "CheckSoundMaxi", value, fromStorage);
}

// The jackpot sounds are not part of this switch and keep their own setting.
void TGameOptions::SetAllSounds(std::int32_t value) {
  SetSounds(value, false);
  SetMusic(value, false);
  SetFeatureMusic(value, false);
  SetGreetings(value, false);
  SetSpinBeep(value, false);
  SetScatterSound(value, false);
}

void TGameOptions::SetWinCounter(std::int32_t value, bool fromStorage) {
  if (!fromStorage) Game.WinCounter = OneOrZero(value);
  const bool on = Game.WinCounter == 1;
  controls_->ShowChecked("CheckWC", on);
  controls_->ShowChecked("MitemWC", on);
  controls_->ShowChecked("Check_WincounteronG", on);
  SPP();
}

void TGameOptions::SetUltrafast(std::int32_t value, bool fromStorage) {
  if (!fromStorage) Game.Ultrafast = OneOrZero(value);
  const bool on = Game.Ultrafast == 1;
  controls_->ShowChecked("MitemUltrafast", on);
  controls_->ShowChecked("Check_UltrafastG", on);
  controls_->ShowChecked("CheckUF", on);
  SPP();
  // Turning ultrafast on switches the win counter off and stores that. The reverse does not hold:
  // SetWinCounter leaves ultrafast alone.
  if (on) SetWinCounter(0, false);
  // Passed as stored, so the speed is kept, apart from the default and limits that SetReelSpeed
  // applies.
  SetReelSpeed(Game.ReelSpeed, true);
}

void TGameOptions::SetReelSpeed(std::int32_t value, bool fromStorage) {
  if (!fromStorage) Game.ReelSpeed = value;
  // Zero stands for no speed chosen and takes the default before the clamp; other values outside
  // the range go to the nearest limit.
  if (Game.ReelSpeed == 0) Game.ReelSpeed = kDefaultReelSpeed;
  Game.ReelSpeed = std::clamp(Game.ReelSpeed, kMinReelSpeed, kMaxReelSpeed);
  controls_->ShowPosition("TrackBarRS", Game.ReelSpeed);
  controls_->ShowText("EditReelSpeed", std::to_string(Game.ReelSpeed));
  SPP();
}

void TGameOptions::SetFeatureTimer(std::int32_t value, bool fromStorage) {
  if (!fromStorage) Game.FeatureTimer = value;
  // The clamp covers stored values as well, so the labels and the SPP below work with the
  // corrected number.
  Game.FeatureTimer = std::clamp(Game.FeatureTimer, kMinFeatureTimer, kMaxFeatureTimer);
  const std::string text = std::to_string(Game.FeatureTimer) + " seconds.";
  controls_->ShowText("LabelFeatureTimer", text);
  controls_->ShowText("LabelFeatureTimerG", text);
  SPP();
}

void TGameOptions::SetPayoutMode(std::int32_t value, bool fromStorage) {
  if (!fromStorage) Game.PayoutMode = value;
  // This must come before SaveFeatureSettings. A mode outside 1..5 in the side file would make the
  // next load treat the whole file as damaged; a 7 becomes 5 here.
  Game.PayoutMode = std::clamp(Game.PayoutMode, kMinPayoutMode, kMaxPayoutMode);
  controls_->ShowPosition("TrackBarTPL", Game.PayoutMode);
  controls_->ShowPosition("TrackBarTPL2", Game.PayoutMode);
  TPLReset();
  if (Game.PayTableShown) controls_->RedrawPayTableAmounts();
  // The caption names the payout mode: it follows every change, and the mode read from the side
  // file at start-up (after the caption was first made).
  UpdateMainCap();
  SPP();
  SaveFeatureSettings();
}

void TGameOptions::SetShowMenuBar(std::int32_t value, bool fromStorage) {
  if (!fromStorage) Game.ShowMenuBar = ByteFlag(value);
  controls_->ShowChecked("CheckShowMenuBar", Game.ShowMenuBar != 0);
  // There is no SPP in this setter: the side settings file is where this option is kept and read
  // back from.
  SaveFeatureSettings();
  if (controls_->ScreenWidth() == 800) controls_->AttachMenuBar(Game.ShowMenuBar != 0);
}

void TGameOptions::SetRunInWindow(std::int32_t, bool fromStorage) {
  TCommonData& settings = Settings();
  // A change flips the option whatever value is passed, so calling this twice with the same value
  // ends where it began.
  if (!fromStorage) Game.RunInWindow = Game.RunInWindow ? 0 : 1;
  controls_->ShowChecked("CheckRunWindow", Game.RunInWindow != 0);
  controls_->ShowChecked("CheckRunWindowG", Game.RunInWindow != 0);
  // Full screen is kept as the opposite of running in a window. This happens for a stored value
  // too, so the game state's option overrides the settings record's.
  settings.ForceFullScreen = Game.RunInWindow ? 0 : 1;
  controls_->ShowChecked("CheckForceFullScreen", settings.ForceFullScreen != 0);
  settings.Save();
  SPP();
  Hooks().InitScreen(true);
  // Only a change by the player brings the message; showing the stored option at start-up stays
  // silent.
  if (!fromStorage) controls_->Inform(kNextStartMessage);
}

void TGameOptions::SetForceFullScreen(std::int32_t, bool fromStorage) {
  TCommonData& settings = Settings();
  if (!fromStorage) settings.ForceFullScreen = settings.ForceFullScreen ? 0 : 1;
  controls_->ShowChecked("CheckForceFullScreen", settings.ForceFullScreen != 0);
  // A stored value is only shown. Going on would save the record, rewrite the window option and
  // bring up the message.
  if (fromStorage) return;
  settings.Save();
  SPP();
  // Set here and not through SetRunInWindow, which would flip the option instead of setting it and
  // would show the message a second time.
  Game.RunInWindow = settings.ForceFullScreen ? 0 : 1;
  controls_->ShowChecked("CheckRunWindow", Game.RunInWindow != 0);
  controls_->ShowChecked("CheckRunWindowG", Game.RunInWindow != 0);
  SPP();
  controls_->Inform(kNextStartMessage);
}

void TGameOptions::SetShowWinsDollars(std::int32_t, bool fromStorage) {
  TCommonData& settings = Settings();
  // Another flip that ignores the passed value. The statistics labels and the credits are
  // refreshed below because their amounts may change unit.
  if (!fromStorage) settings.ShowWinsDollars = settings.ShowWinsDollars ? 0 : 1;
  controls_->ShowChecked("CheckShowWinsDollars", settings.ShowWinsDollars != 0);
  settings.Save();
  Hooks().RefreshStatisticsLabels();
  UpdateCredits(true);
}

// The options of the settings record that only store, show and save.
void TGameOptions::SetSettingsFlag(std::uint8_t TCommonData::*field, std::initializer_list<const char*> checks,
                                   std::int32_t value, bool fromStorage) {
  TCommonData& settings = Settings();
  if (!fromStorage) settings.*field = ByteFlag(value);
  for (const char* check : checks) controls_->ShowChecked(check, settings.*field != 0);
  // Saved on the storage path as well, so ApplyAllOptions writes the settings record once for each
  // option that comes through here.
  settings.Save();
}

void TGameOptions::SetAutoplayOffAtFeature(std::int32_t value, bool fromStorage) {
  SetSettingsFlag(&TCommonData::AutoplayOffAtFeature, {"FMGCheckAPOffFeature", "CheckAPOffFeature"}, value,
                  fromStorage);
}

void TGameOptions::SetShowMenu(std::int32_t value, bool fromStorage) {
  SetSettingsFlag(&TCommonData::ShowStartMenu, {"CheckShowMenu"}, value, fromStorage);
}

void TGameOptions::SetAnimateSunDisk(std::int32_t value, bool fromStorage) {
  SetSettingsFlag(&TCommonData::AnimateSunDisk, {"CheckAnimateSunDisk"}, value, fromStorage);
}

void TGameOptions::SetJackpotService(std::int32_t value, bool fromStorage) {
  if (!fromStorage) Game.PlayJackpots = ByteFlag(value);
  const bool on = Game.PlayJackpots != 0;
  controls_->ShowChecked("CheckPJ1", on);
  controls_->ShowChecked("MitemPJ1", on);
  // The jackpot's controls show only in a game whose reel pictures include the jackpot badge.
  const bool offered = controls_->ReelPictureAvailable("kvb");
  for (const char* name : {"MitemPJ1", "CheckPJ1", "LabelPJ1"}) controls_->ShowVisible(name, offered);
  if (GameStarted) controls_->ShowJackpotPanel(on);
  SPP();
  Hooks().JackpotServiceSwitched(on);
  // The timer needs both the player's option and an enabled client. The hooks hear of the switch
  // first.
  if (on && Hooks().JackpotClientEnabled()) controls_->StartJackpotTimer();
}

void TGameOptions::SetScoreSending(bool enabled) {
  for (const char* name : {"ButtonSendHS", "MenuHSAchieved", "ButtonSendScoresGMC", "MitemSendmyhighscores1"})
    controls_->ShowEnabled(name, enabled);
}

void TGameOptions::ShowGambleSettings(const TGambleChoices& choices) {
  // The range check keeps the index within the seven names: -1 gives 0, "RDont", and 5 gives 6,
  // "RRed". Any other choice leaves the buttons as they are.
  if (choices.CardChoice >= -1 && choices.CardChoice <= 5)
    controls_->ShowChecked(option_controls::kCardChoiceButtons[choices.CardChoice + 1], true);
  controls_->ShowPosition("ComboRoulette", choices.RouletteIndex);
  controls_->ShowChecked("CheckRoulette", choices.AutoRoulette);
}

void TGameOptions::ApplyAllOptions() {
  // The zeros are placeholders that the setters ignore. Ultrafast goes first because it can switch
  // the win counter off, and the next call then shows the result.
  SetUltrafast(0, true);
  SetWinCounter(0, true);
  SetReelSpeed(0, true);
  SetPayoutMode(0, true);
  SetSounds(0, true);
  SetMusic(0, true);
  SetFeatureMusic(0, true);
  SetGreetings(0, true);
  SetSpinBeep(0, true);
  SetFeatureTimer(Game.FeatureTimer, true);
  SetScatterSound(0, true);
  SetJackpotSounds(0, true);
  SetRunInWindow(0, true);
  SetAutoplayOffAtFeature(0, true);
  SetJackpotService(0, true);
  SetShowWinsDollars(0, true);
  SetShowMenu(0, true);
  SetAnimateSunDisk(0, true);
  // Runs after SetRunInWindow, which has already derived this option from the window option, so it
  // shows the final value.
  SetForceFullScreen(0, true);
  // The menu-bar option too: it is read back from the side file and must show (and, on a screen
  // 800 wide, attach the menu bar) from the start.
  SetShowMenuBar(0, true);
  // Without a source for the gamble choices, a default set is shown.
  ShowGambleSettings(gambleChoices_ ? gambleChoices_() : TGambleChoices{});
  SPP();
  // Pending messages get their turn here, after the last option has been applied.
  Hooks().ProcessMessages();
}
