// The reel game's calls into the parts of the program around it: the main window's timers,
// labels and caption, the reel drawing, the best-win check, the running bonus feature and the
// player's message boxes. The game logic makes every such call through the installed hooks, so
// that it runs headless in tests and benchmarks; the main window installs its own hooks.
#pragma once

#include <cstdint>
#include <string>

class GameHooks {
 public:
  virtual ~GameHooks() = default;

  // Main window timers and the message queue.
  virtual bool FlashTimerEnabled() { return false; }
  virtual void SetFlashTimerEnabled(bool /*enabled*/) {}
  virtual void StartPayTimer() {}
  virtual void ProcessMessages() {}

  // Info bar, caption and the multiplier label.
  virtual void UpdateCredits(bool /*redraw*/) {}
  virtual void UpdatePayout(double /*win*/) {}
  virtual void UpdateMainCap() {}
  virtual void SetMultiplierLabel(const std::string& /*text*/) {}

  // Reel display.
  virtual void PrepScreen() {}
  virtual void DrawReelContents() {}
  virtual void FlipReelDisplay() {}
  virtual void InitScreen(bool /*flip*/) {}

  // The best-win check after a winning spin.
  virtual void CHS() {}

  // The bonus feature: the stage that runs (0 none, 1..3) and the reel whose strip the second
  // stage turns into scatters next.
  virtual std::int32_t ActiveFeatureStage() { return 0; }
  virtual std::int32_t NextReelToTurn() { return 0; }

  // The number of patterns of a picture of the reel image list ("Scatter", "Wildcard"); 1 when
  // there is no image list.
  virtual std::int32_t ReelPicturePatternCount(const char* /*name*/) { return 1; }

  // A problem with the player's files that the player must hear about (a message box).
  virtual void ShowFileProblem(const std::string& /*message*/) {}
};

// What runs until the main window installs its hooks: not filled in yet, every call does
// nothing and every query answers "off" (no timer, no feature stage).
class UnfilledGameHooks final : public GameHooks {};

// The hooks in use.
GameHooks& Hooks();
// Installs `hooks` (not owned; it must outlive its use); nullptr puts the unfilled hooks back.
void InstallGameHooks(GameHooks* hooks);
