/*
 * Composes the window caption and the payout summary as text from the game state and the hooks.
 * The caption grows from left to right: marks, name and version, payout mode, best win, then a
 * feature part that depends on whether a feature is running. UpdateMainCap does not even build it
 * when the hooks show no captions, as in headless play.
 */
#include "game/main_caption.h"

#include <algorithm>

#include "framework/currency.h"
#include "framework/format.h"
#include "framework/rounding.h"
#include "game/game_hooks.h"
#include "game/game_state.h"

std::string FeatureProbabilityWord(std::int64_t percent) {
  struct Band {
    std::int64_t upTo;
    const char* word;
  };
  static const Band bands[] = {
      {10, "Very Low"},          {30, "Low"},       {50, "Low-Moderate"},
      {60, "Moderate"},          {70, "Moderate-High"}, {80, "High"},
      {90, "High-Very High"},    {100, "Very High-Excellent"}, {140, "Excellent"},
      {180, "Excellent-Fantastic"}, {290, "Fantastic"}, {20000, "Due Immediately"},
  };
  // The bands stand in rising order of their upper bounds, so the first that fits is the answer:
  // 30 gives Low, 31 gives Low-Moderate. Zero or less falls into the first band, and a figure
  // above 20000 gives an empty word.
  for (const Band& band : bands) {
    if (percent <= band.upTo) return band.word;
  }
  return std::string();
}

std::string MainCaptionText() {
  GameHooks& hooks = Hooks();
  const double best = std::max(Game.BestWin, Game.BestFeatureWin);
  const bool dollars = hooks.ShowWinsInDollars();
  const double creditValue = Game.CreditValue.ToDouble();

  std::string marks = " ";
  if (hooks.HighScoreMenuVisible()) {
    marks += "*";
  } else if (Game.SpinWin >= 0.9 * best) {
    marks += "^";
  }
  if (hooks.JackpotWon()) marks += "!";
  if (Game.FeatureActive) marks += "$ ";

  std::string text = marks + Game.GameName + "  [v." + Game.Version.str() + "] " + "(M" +
                     std::to_string(Game.PayoutMode) + ") ";
  if (best > 0) {
    text += "   [Current highscore: ";
    text += dollars ? Format("%-.2m", {best * creditValue}) : Format("%-.0n", {best});
  }
  if (Game.GamesAtLastFeature >= 1 && Game.GamesPlayed >= 1) {
    // Features per game so far, times the games since the last feature plus 5, in percent. With 4
    // features in 400 games, the last at game 305, this is 0.01 x 100 x 100 = 100, worded Very
    // High-Excellent. The test above keeps GamesPlayed from being a zero divisor.
    const double figure = static_cast<double>(Game.FeaturesTriggered) / Game.GamesPlayed *
                          (static_cast<double>(Game.GamesPlayed) - Game.GamesAtLastFeature + 5) *
                          100;
    if (Game.FeatureActive) {
      // Without a best win there is nothing to beat: the share is 0 rather than a division by 0.
      const double share = best > 0 ? Game.SpinWin / best * 100 : 0;
      const std::string percent = Format("%-.0n", {share}) + "%";
      if (dollars) {
        text += ", Dollars to beat HighScore: " +
                Format("%-.2m", {(best - Game.SpinWin) * creditValue}) + " " + percent;
      } else {
        text += ", Credits to beat HighScore: " + Format("%-.0n", {best - Game.SpinWin}) + " " +
                percent;
      }
    } else {
      text += ", Feature Probability: " + FeatureProbabilityWord(Round(figure));
    }
  }
  return text + "]";
}

void UpdateMainCap() {
  if (Hooks().ShowsCaptions()) Hooks().SetMainCaption(MainCaptionText());
}

std::string PayoutMenuCaption() {
  // Before anything is staked the return is shown as 0%, not as the 0/0 of the formula.
  const double staked = static_cast<double>(Game.SessionStake);
  // A stake of 200 with a net result of -20 gives 180 / 200, shown as 90%.
  const double percent = staked != 0 ? (staked + Game.SessionNet) / staked * 100 : 0;
  const double net =
      Currency::FromDouble(Game.SessionNet * Game.CreditValue.ToDouble()).ToDouble();
  return "[Payout: " + Format("%4n", {percent}) + "%" + " [" + Format("%2m", {net}) + "] " +
         ", Last feature: " + std::to_string(Game.GamesPlayed - Game.GamesAtLastFeature) +
         ", Played: " + Format("%-.0n", {Game.GamesPlayed}) + "]";
}
