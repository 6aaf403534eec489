/*
 * Turns the game state and a few inputs into finished strings, without reading a clock, a file or
 * a window. One lambda fixes the credit value and the dollar choice, so the amounts in a set of
 * texts share one unit. Counts and percentages do not depend on that choice.
 */
#include "records/statistics_texts.h"

#include "framework/format.h"
#include "game/game_state.h"

std::string CountText(double count) { return Format("%-.0n", {count}); }

std::string AmountText(double credits, double creditValue, bool dollars) {
  return dollars ? Format("%2m", {credits * creditValue}) : Format("%-.0n", {credits});
}

// A net loss is negative: 200 staked with a net of -50 gives (200 - 50) / 200 * 100 = 75. The test
// for 0 keeps the division from yielding infinity or a NaN.
std::string ReturnText(double staked, double net) {
  const double percent = staked != 0 ? (staked + net) / staked * 100 : 0;
  return Format("%4f", {percent}) + "%";
}

TStatisticsTexts StatisticsTexts(const MainGameData& game, const TStatisticsInputs& inputs) {
  const double creditValue = game.CreditValue.ToDouble();
  auto amount = [&](double credits) { return AmountText(credits, creditValue, inputs.Dollars); };

  TStatisticsTexts t;
  // Milliseconds to hours: 5400000 / 1000 / 3600 = 1.5.
  t.Runtime = Format("%-.3f", {static_cast<double>(inputs.RunMilliseconds) / 1000.0 / 3600.0});
  t.Caption = "Game options and statistics: " + game.GameName + "   " + "500097";
  t.LastFeature = CountText(static_cast<double>(game.GamesPlayed) - game.GamesAtLastFeature);
  // Nothing in the game counts double-ups: these show the profile's two carried counters, kept
  // as they were stored.
  t.DoubleUpsWon = CountText(game.CarriedG);
  t.DoubleUpsLost = CountText(game.CarriedH);
  t.PlayerName = inputs.SettingsPlayerName;
  t.GamesPlayed = CountText(game.GamesPlayed);
  t.GroupCaption = inputs.Dollars ? "Game Statistics: In Dollars" : "Game Statistics: In Credits";
  t.LargestWin = amount(game.BestWin);
  // Without a token the hint is empty rather than "0".
  t.LargestWinHint = inputs.HasTokenNumber ? IntToStr(inputs.TokenNumber) : std::string();
  t.LargestFeatureWin = amount(game.BestFeatureWin);
  t.BankBalance = amount(game.Bank);
  t.Credits = amount(game.Credits);
  t.SessionBet = amount(static_cast<double>(game.SessionStake));
  t.SessionWinLoss = amount(game.SessionNet);
  t.HistoryWinLoss = amount(game.LifetimeNet);
  t.AutoplayCutoff = amount(game.AutoplayShutoff);
  t.HistoricalReturn = ReturnText(game.TotalStaked, game.LifetimeNet);
  t.SessionReturn = ReturnText(static_cast<double>(game.SessionStake), game.SessionNet);
  // In 64 bits: the one quotient of 32-bit counts that overflows (the lowest by -1) cannot trap.
  const std::int64_t average =
      game.FeaturesTriggered != 0 ? std::int64_t{game.GamesPlayed} / game.FeaturesTriggered : 0;
  // The average is an integer quotient with its fraction dropped: 361 games and 3 features show "3
  // (Av. 120 spins)".
  t.FeaturesAwarded = IntToStr(game.FeaturesTriggered) + " (Av. " + IntToStr(average) + " spins)";
  return t;
}
