/*
 * Checks the texts of the statistics window against a game record and a set of inputs with known
 * figures, without a window. KnownRecord and Inputs build the two arguments, and StatisticsTexts
 * turns them into one text per figure, in credits or in dollars. The tests cover every listed text
 * in both units, the averages and returns with nothing to divide by, and the hint when no token
 * number is known.
 */
#include "records/statistics_texts.h"

#include "game/game_state.h"
#include "gtest_win.h"

namespace {

// A record whose every figure differs from the others.
MainGameData KnownRecord() {
  MainGameData g;
  g.GameName = "Quintessa Hearts";
  g.GamesPlayed = 12345;
  // The last feature is shown as a distance: 12345 games minus 12000 gives 345.
  g.GamesAtLastFeature = 12000;
  g.CarriedG = 17;
  g.CarriedH = 23;
  g.PlayerName = "Game name, not shown";
  g.BestWin = 98765;
  g.BestFeatureWin = 250000;
  g.Bank = -1500;
  // The fraction shows where rounding happens. Credits round to 123,457, while dollars come from
  // the unrounded value: 123456.6 times 0.02 is 2469.132, shown as $2,469.13; the rounded credits
  // would give $2,469.14.
  g.Credits = 123456.6;
  // The return is the stake plus the net result, divided by the stake: 37500 of 40000 is 93.75%,
  // and for the lifetime figures below 72000 of 80000 is 90.00%.
  g.SessionStake = 40000;
  g.SessionNet = -2500;
  g.TotalStaked = 80000;
  g.LifetimeNet = -8000;
  g.AutoplayShutoff = 10000000;
  g.FeaturesTriggered = 7;
  g.CreditValue = Currency::FromScaled(200);  // 0.02
  return g;
}

// Only the unit varies between the two calls; the run time of 2700000 of the 3600000 milliseconds
// in an hour gives "0.750".
TStatisticsInputs Inputs(bool dollars) {
  TStatisticsInputs in;
  in.Dollars = dollars;
  in.SettingsPlayerName = "Ada Lovelace";
  in.RunMilliseconds = 2700000;  // three quarters of an hour
  in.HasTokenNumber = true;
  in.TokenNumber = 42;
  return in;
}

}  // namespace

TEST(StatisticsTexts, EachFigureOfAKnownRecordInCreditsAndInDollars) {
  const MainGameData game = KnownRecord();
  const TStatisticsTexts c = StatisticsTexts(game, Inputs(false));
  const TStatisticsTexts d = StatisticsTexts(game, Inputs(true));
  struct Row {
    const char* figure;
    std::string TStatisticsTexts::*text;
    const char* credits;
    const char* dollars;
  } rows[] = {
      {"Labelruntime", &TStatisticsTexts::Runtime, "0.750", "0.750"},
      {"caption", &TStatisticsTexts::Caption, "Game options and statistics: Quintessa Hearts   500097",
       "Game options and statistics: Quintessa Hearts   500097"},
      {"EditLastFeature", &TStatisticsTexts::LastFeature, "345", "345"},
      {"EditDoubleUpsWon", &TStatisticsTexts::DoubleUpsWon, "17", "17"},
      {"EditDoubleUpsLost", &TStatisticsTexts::DoubleUpsLost, "23", "23"},
      {"EditPlayerName", &TStatisticsTexts::PlayerName, "Ada Lovelace", "Ada Lovelace"},
      {"Edit1", &TStatisticsTexts::GamesPlayed, "12,345", "12,345"},
      {"GroupStats", &TStatisticsTexts::GroupCaption, "Game Statistics: In Credits", "Game Statistics: In Dollars"},
      {"EditLargestWin", &TStatisticsTexts::LargestWin, "98,765", "$1,975.30"},
      {"EditLargestWin hint", &TStatisticsTexts::LargestWinHint, "42", "42"},
      {"EditLargestFeatureWin", &TStatisticsTexts::LargestFeatureWin, "250,000", "$5,000.00"},
      {"EditBankBalance", &TStatisticsTexts::BankBalance, "-1,500", "($30.00)"},
      {"EditKitty", &TStatisticsTexts::Credits, "123,457", "$2,469.13"},
      {"Credbet", &TStatisticsTexts::SessionBet, "40,000", "$800.00"},
      {"EditSessionWinLoss", &TStatisticsTexts::SessionWinLoss, "-2,500", "($50.00)"},
      {"EditHistoryWinLoss", &TStatisticsTexts::HistoryWinLoss, "-8,000", "($160.00)"},
      {"EditAutoplaycutoff", &TStatisticsTexts::AutoplayCutoff, "10,000,000", "$200,000.00"},
      {"LabelHistoricalReturn", &TStatisticsTexts::HistoricalReturn, "90.00%", "90.00%"},
      {"AVReturn", &TStatisticsTexts::SessionReturn, "93.75%", "93.75%"},
      {"EditFeaturesAwarded", &TStatisticsTexts::FeaturesAwarded, "7 (Av. 1763 spins)", "7 (Av. 1763 spins)"},
  };
  // Each row names a member by pointer, so one loop checks it in both results. Figures that are no
  // amounts, such as counts and returns, have the same text twice. The average of 12345 games over
  // 7 features is 1763.57 and is cut to 1763, not rounded.
  for (const Row& row : rows) {
    EXPECT_EQ(c.*row.text, row.credits) << row.figure << " in credits";
    EXPECT_EQ(d.*row.text, row.dollars) << row.figure << " in dollars";
  }
}

TEST(StatisticsTexts, FiguresWithNothingToDivideByShowZero) {
  MainGameData game = KnownRecord();
  game.SessionStake = 0;
  game.SessionNet = 0;
  game.TotalStaked = 0;
  game.LifetimeNet = 250;  // a lifetime win with nothing staked (a profile carried over)
  game.FeaturesTriggered = 0;
  const TStatisticsTexts t = StatisticsTexts(game, Inputs(false));
  EXPECT_EQ(t.SessionReturn, "0.00%");
  EXPECT_EQ(t.HistoricalReturn, "0.00%");
  EXPECT_EQ(t.FeaturesAwarded, "0 (Av. 0 spins)");

  // The one quotient of the counts that overflows 32 bits.
  game.GamesPlayed = INT32_MIN;
  // INT32_MIN divided by -1 is 2147483648, one more than a 32-bit integer holds, so the division
  // has to be done in a wider type.
  game.FeaturesTriggered = -1;
  EXPECT_EQ(StatisticsTexts(game, Inputs(false)).FeaturesAwarded, "-1 (Av. 2147483648 spins)");
}

TEST(StatisticsTexts, WithoutATokenTheLargestWinHasNoHint) {
  TStatisticsInputs in = Inputs(false);
  // The number 42 is still in the inputs; the flag alone must decide that the hint stays empty.
  in.HasTokenNumber = false;
  EXPECT_EQ(StatisticsTexts(KnownRecord(), in).LargestWinHint, "");
}
