// The options object `TGameOptions`: one setter per option. The main window and the statistics
// window call the setters from their check boxes, menu items, track bars and spin buttons; each
// setter stores the value (unless it comes from storage), shows it in the option's controls on
// both windows, and saves the store that owns it: the profile (`SPP`) for options of the game
// state, the registry's settings record (`TCommonData`) for its options, and the side settings
// file for the payout mode and the menu bar. `ApplyAllOptions` runs every setter from storage to
// bring the controls in line at start-up.
//
// The setters reach the windows only through `TOptionControls`, which the windows fill: the
// controls are named as the windows' stored forms name them, so that one call shows an option on
// every window that has a control of that name.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "game/common_data.h"
#include "game/game_state.h"

// What the option setters ask of the windows. The unfilled base changes nothing on any screen
// and answers "no" (no pictures, screen width 0).
class TOptionControls {
 public:
  virtual ~TOptionControls() = default;
  // A check box or menu item called `name`, on whichever window has one, shows `checked`. Such a
  // write never runs the control's click handler.
  virtual void ShowChecked(const std::string& /*name*/, bool /*checked*/) {}
  // A track bar's position.
  virtual void ShowPosition(const std::string& /*name*/, std::int32_t /*position*/) {}
  // A label's or edit's text.
  virtual void ShowText(const std::string& /*name*/, const std::string& /*text*/) {}
  virtual void ShowVisible(const std::string& /*name*/, bool /*visible*/) {}
  virtual void ShowEnabled(const std::string& /*name*/, bool /*enabled*/) {}
  // The option panel `PanelControl` slid in (shown whole) or out (only its caption shows).
  virtual void SlideOptionsPanel(bool /*in*/) {}
  // The menu bar `MainMenu1` attached to the main window, or taken away.
  virtual void AttachMenuBar(bool /*attached*/) {}
  virtual std::int32_t ScreenWidth() { return 0; }
  // An information box; returns when the player has closed it.
  virtual void Inform(const std::string& /*text*/) {}
  // Whether the reel image list holds the picture at an index above 0.
  virtual bool ReelPictureAvailable(const std::string& /*name*/) { return false; }
  // The pay-table screen's amounts drawn again (it is up while `PayTableShown` is set).
  virtual void RedrawPayTableAmounts() {}
  // The jackpot bar `PanelKV` shown or hidden, and the jackpot timer `TimerKV` started.
  virtual void ShowJackpotPanel(bool /*visible*/) {}
  virtual void StartJackpotTimer() {}
};

// The gamble's stored automatic choices that the option panel shows.
struct TGambleChoices {
  std::int32_t CardChoice = -1;     // -1 none, 0..5 the suit or colour guessed
  std::int32_t RouletteIndex = 0;   // index in the automatic roulette list
  bool AutoRoulette = false;
};

// The check boxes and menu items of each option, as both windows name them.
namespace option_controls {
extern const char* const kCardChoiceButtons[7];  // RDont (-1), RSpades (0) ... RRed (5)
}

class TGameOptions {
 public:
  TGameOptions();

  // The windows' controls (not owned; nullptr puts the unfilled ones back).
  void SetControls(TOptionControls* controls);
  TOptionControls& Controls() { return *controls_; }
  // Where ApplyAllOptions finds the gamble's stored choices; until set, none are stored.
  void SetGambleChoicesSource(std::function<TGambleChoices()> source) { gambleChoices_ = std::move(source); }

  void SlideOptionsPanel(bool in);

  // Options of the game state, saved in the profile. Each stores 1 when the value is 1, else 0.
  void SetSounds(std::int32_t value, bool fromStorage);
  void SetMusic(std::int32_t value, bool fromStorage);
  void SetFeatureMusic(std::int32_t value, bool fromStorage);
  void SetGreetings(std::int32_t value, bool fromStorage);
  void SetSpinBeep(std::int32_t value, bool fromStorage);
  void SetScatterSound(std::int32_t value, bool fromStorage);
  void SetJackpotSounds(std::int32_t value, bool fromStorage);
  // The six sound options but the jackpot sounds, each not from storage.
  void SetAllSounds(std::int32_t value);
  void SetWinCounter(std::int32_t value, bool fromStorage);
  // Switching ultrafast on also switches the win counter off; always ends with the reel speed
  // applied from storage.
  void SetUltrafast(std::int32_t value, bool fromStorage);
  // 0 becomes 2; kept within 1..20.
  void SetReelSpeed(std::int32_t value, bool fromStorage);
  // Kept within 1..3600.
  void SetFeatureTimer(std::int32_t value, bool fromStorage);
  // Kept within 1..5; the pay table is rebuilt for it; saved in the profile and the side file.
  void SetPayoutMode(std::int32_t value, bool fromStorage);
  // The jackpot client hears of the change (switched off, a won jackpot whose pick game has not
  // started is dropped).
  void SetJackpotService(std::int32_t value, bool fromStorage);
  // Side settings file.
  void SetShowMenuBar(std::int32_t value, bool fromStorage);
  // These three invert their option when not from storage and ignore the value passed.
  void SetRunInWindow(std::int32_t value, bool fromStorage);
  void SetForceFullScreen(std::int32_t value, bool fromStorage);
  void SetShowWinsDollars(std::int32_t value, bool fromStorage);
  // Options of the settings record.
  void SetAutoplayOffAtFeature(std::int32_t value, bool fromStorage);
  void SetShowMenu(std::int32_t value, bool fromStorage);
  void SetAnimateSunDisk(std::int32_t value, bool fromStorage);
  // The controls that send the best score, enabled or not.
  void SetScoreSending(bool enabled);
  void ShowGambleSettings(const TGambleChoices& choices);
  // Every setter from storage, in the start-up order, the menu-bar option last; then the
  // profile saved and pending messages run.
  void ApplyAllOptions();

 private:
  void SetSoundOption(std::int32_t MainGameData::*field, const std::string& check, std::int32_t value,
                      bool fromStorage);
  void SetSettingsFlag(std::uint8_t TCommonData::*field, std::initializer_list<const char*> checks,
                       std::int32_t value, bool fromStorage);

  TOptionControls unfilled_;
  TOptionControls* controls_ = &unfilled_;
  std::function<TGambleChoices()> gambleChoices_;
};

// The one options object, made at start-up; nullptr before.
extern TGameOptions* GameOptions;
// The settings record, made (and loaded) first when start-up has not made it yet.
TCommonData& Settings();
