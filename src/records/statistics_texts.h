// The texts of the statistics window's figures, worked out from the game state alone.
//
// Counts are written with "%-.0n" (thousands separators, no decimals). Amounts are written the
// same way in credits, or, when the player has chosen to see amounts in dollars, as money with
// "%2m" of the amount times the credit value. Percentages are written with "%4f" and "%". A
// figure whose divisor is 0 (no stake yet, no feature yet) shows 0.
#pragma once

#include <cstdint>
#include <string>

struct MainGameData;

struct TStatisticsInputs {
  bool Dollars = false;             // amounts as money
  std::string SettingsPlayerName;   // the name kept in the settings record
  std::uint64_t RunMilliseconds = 0;
  bool HasTokenNumber = false;      // the high scores' current token, when there are any
  std::int32_t TokenNumber = 0;
};

struct TStatisticsTexts {
  std::string Runtime;              // Labelruntime: hours since the start, "%-.3f"
  std::string Caption;              // the window's caption
  std::string LastFeature;          // EditLastFeature: games since the last feature
  std::string DoubleUpsWon;         // EditDoubleUpsWon
  std::string DoubleUpsLost;        // EditDoubleUpsLost
  std::string PlayerName;           // EditPlayerName
  std::string GamesPlayed;          // Edit1
  std::string GroupCaption;         // GroupStats: "Game Statistics: In Credits" / "... In Dollars"
  std::string LargestWin;           // EditLargestWin
  std::string LargestWinHint;       //   its hint: the current token number
  std::string LargestFeatureWin;    // EditLargestFeatureWin
  std::string BankBalance;          // EditBankBalance
  std::string Credits;              // EditKitty
  std::string SessionBet;           // Credbet: total bet of the run
  std::string SessionWinLoss;       // EditSessionWinLoss
  std::string HistoryWinLoss;       // EditHistoryWinLoss
  std::string AutoplayCutoff;       // EditAutoplaycutoff
  std::string HistoricalReturn;     // LabelHistoricalReturn
  std::string SessionReturn;        // AVReturn
  std::string FeaturesAwarded;      // EditFeaturesAwarded: "3 (Av. 120 spins)"
};

TStatisticsTexts StatisticsTexts(const MainGameData& game, const TStatisticsInputs& inputs);

// A count: "%-.0n".
std::string CountText(double count);
// An amount in credits: "%-.0n" in credit mode, "%2m" of amount x credit value in dollar mode.
std::string AmountText(double credits, double creditValue, bool dollars);
// (stake + net) / stake x 100 with "%4f" and "%"; "0.00%" when nothing was staked.
std::string ReturnText(double staked, double net);
