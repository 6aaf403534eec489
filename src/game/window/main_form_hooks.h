// The game hooks of the main window: the game logic's drawing, sounds, labels and queries
// answered by `TFormMainGame`.
#pragma once

#include "game/game_hooks.h"
#include "game/window/main_form.h"

class TFormMainGame::Hooks final : public GameHooks {
 public:
  explicit Hooks(TFormMainGame& form) : form_(form) {}

  // Pending messages run through the application, so that the window's key preview and idle
  // work see them during spins and waits.
  void ProcessMessages() override;

  void ClearReelDisplayAlignment() override;
  void SetReelDisplayEnabled(bool enabled) override;
  std::int32_t ReelDisplayTop() override;
  void ShowReelDisplay() override;
  void BringPanelsToFront() override;
  void SlideOptionsPanelOut() override { form_.SlideOptionsPanel(false); }
  void ShowInformation(const std::string& text) override;
  void SetMainCaption(const std::string& caption) override;
  void SetPayoutMenuCaption(const std::string& caption) override;
  bool HighScoreMenuVisible() override;
  bool ShowWinsInDollars() override;
  bool MainWindowMinimised() override;
  void FlashMainWindow() override;

  void PrepScreen() override { form_.PrepScreen(); }
  void DrawReelContents() override { form_.DrawReelContents(); }
  void InitScreen(bool flip) override { form_.InitScreen(flip); }
  void DrawReelPicture(std::int32_t index, std::int32_t pattern, std::int32_t x, std::int32_t y) override;
  void FlipReelDisplay() override { form_.InitFlip(); }
  void DrawTip(const std::string& text, std::int32_t x, std::int32_t y) override;
  void FlipDesignScreen() override { form_.FlipDesignScreen(); }
  std::int32_t ReelPicturePatternCount(const char* name) override;

  void PlayWave(const std::string& name) override;
  void SetWaveFrequency(const std::string& name, std::int32_t frequency) override;

  // The feature's labels and drawing (feature_screen.cpp).
  void SetMultiplierLabel(const std::string& text) override;
  void SetMultiplierLabelVisible(bool visible) override;
  void SetFeatureLabel(const std::string& text, bool visible) override;
  void SetFeatureLabelVisible(bool visible) override;
  void PlaceFeatureLabels() override;
  void PlaceRespinLabel() override;
  void HideRespinLabel() override;
  void DrawGameScreen(bool flip, double win) override { form_.PaintGameScreen(flip, win); }
  void DrawReelPictureNamed(const std::string& name, std::int32_t pattern, std::int32_t x, std::int32_t y) override;
  void DrawPlainText(const std::string& text, const std::string& font, std::int32_t size, std::int32_t x,
                     std::int32_t y, std::int32_t colour, bool bold, bool italic) override;
  void DimReelDisplay(std::int32_t alpha) override;

  // The gamble's screens and rules (game/window/main_form_gamble.cpp).
  void SlideInImageOverScreen(const std::string& picture, bool stopEarly, bool clear, bool darken,
                              bool copyReel) override;
  void AutoGambleAfterWin() override;

  // The win history and the statistics window (game/window/main_form_statistics.cpp).
  void RecordSpinPoint(double payoutPercent) override;
  void RecordFeatureValue(double payoutPercent) override;
  void RefreshStatisticsWindow() override;
  void RefreshStatisticsLabels() override;

  void ShowFileProblem(const std::string& message) override;

  void CHS() override { form_.CHS(); }

  // The jackpot client (main_form_jackpot.cpp).
  void HideCountdownLabel() override;
  void SendCountdownLabelToBack() override;
  void UpdateJackpotMeters() override;
  bool JackpotClientEnabled() override;
  bool JackpotWon() override;
  std::int32_t JackpotWonLevel() override;
  double JackpotWonAmount() override;
  void AddJackpotStake(double stake) override;
  void HideJackpotPanel() override;
  bool JackpotPanelVisible() override;
  void SetupJackpotGame(std::int32_t level, double amount) override;
  void PlayJackpotCashSound() override;
  void JackpotServiceSwitched(bool on) override;

 private:
  // `LabelFree` centred across the main window at its present width.
  void CentreFeatureLabel();
  TFormMainGame& form_;
};
