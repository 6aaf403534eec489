/*
 * Turns the text of input boxes into amounts, seconds or shut-off levels and applies the bank and
 * name commands to the game state. Amount entries go through ReadAmountEntry first, so they share
 * one test of what counts as a number. Results reach the caller's variables only after the checks
 * have passed, so a refused entry leaves them as they were. Saving and messages are left to the
 * caller, which acts on the returned value.
 */
#include "records/console_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/format.h"
#include "game/game_state.h"

bool ReadAmountEntry(const std::string& text, double& amount) {
  double value = 0;
  // The finite test is needed beside the sign test: a NaN compares false with 0 and would
  // otherwise pass.
  if (!TryStrToFloat(text, value) || !std::isfinite(value) || value < 0) return false;
  amount = value;
  return true;
}

bool BorrowFromBank(const std::string& entry) {
  double amount = 0;
  if (!ReadAmountEntry(entry, amount) || amount > kBorrowLimit) return false;
  Game.Credits += amount;
  Game.Bank -= amount;
  return true;
}

TBankResult BankCredits(const std::string& entry) {
  double amount = 0;
  if (!ReadAmountEntry(entry, amount)) return TBankResult::Ignored;
  if (amount > Game.Credits) return TBankResult::MoreThanCredits;
  Game.Credits -= amount;
  Game.Bank += amount;
  return TBankResult::Banked;
}

std::string BankEntryDefault() { return FloatToStr(Game.Credits - 10000); }

void ResetBank() { Game.Bank = 0; }

bool IsObsceneName(const std::string& name) {
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const char* word : {"FUCK", "CUNT", "SHIT"})
    if (upper.find(word) != std::string::npos) return true;
  return false;
}

TRenameResult RenamePlayer(const std::string& entry, std::string* settingsName) {
  if (IsObsceneName(entry)) {
    Game.Credits -= kObsceneNameFine;
    return TRenameResult::Fined;
  }
  Game.PlayerName = entry;
  // The settings copy is cut from the entry itself, not from Game.PlayerName, which holds fewer
  // characters.
  if (settingsName) *settingsName = entry.substr(0, 30);
  return TRenameResult::Renamed;
}

bool ReadTimerEntry(const std::string& text, std::int32_t& seconds) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
  if (begin == end) return false;
  // The value saturates: any whole number above the range ends at its top.
  std::int64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    // Capping at each digit keeps long entries from overflowing. "5000000" stops at 1000000 and
    // ends as 3600; "0" and "-5" both end as 1.
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), 1000000);
  }
  if (negative) value = -value;
  seconds = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 1, 3600));
  return true;
}

bool ShutoffLevelFromEntry(const std::string& entry, bool dollars, double creditValue, double& level) {
  double amount = 0;
  if (!ReadAmountEntry(entry, amount)) return false;
  if (!dollars) {
    level = amount;
    return true;
  }
  if (!(creditValue > 0)) return false;
  const double credits = amount / creditValue;
  // A tiny credit value can make the quotient overflow to infinity, which is refused here.
  if (!std::isfinite(credits)) return false;
  level = credits;
  return true;
}

std::string ShutoffEntryDefault(double level, bool dollars, double creditValue) {
  return FloatToStr(dollars ? level * creditValue : level);
}
