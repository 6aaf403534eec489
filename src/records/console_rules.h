// The rules of the statistics window's bank, name, timer and shut-off commands, apart from the
// window: what an entry of an input box is worth and what it does to the game state. The window
// asks, shows the messages these rules call for, plays the sounds and saves.
//
// An entry of an amount must be a finite number, not negative; any other text is ignored
// without a message and changes nothing. A cancelled input box changes nothing at all.
#pragma once

#include <cstdint>
#include <string>

// The most a player may borrow at once.
constexpr double kBorrowLimit = 20000000000.0;
// What an obscene name and a timer entry that is not a whole number cost.
constexpr double kObsceneNameFine = 1000000.0;
constexpr double kTimerEntryFine = 10000.0;

// A finite, not negative number (leading and trailing blanks allowed); false for anything else.
bool ReadAmountEntry(const std::string& text, double& amount);

// "Borrow Credits from Bank": an amount of at most kBorrowLimit moves from the bank to the
// credits (the bank may go below 0, as with every loan of the game). True when it moved.
bool BorrowFromBank(const std::string& entry);

enum class TBankResult { Banked, MoreThanCredits, Ignored };
// "Bank My Wins": an amount of at most the credits moves from the credits to the bank.
TBankResult BankCredits(const std::string& entry);
// The default of the bank box: the credits less 10,000 (general float text).
std::string BankEntryDefault();

// "Reset My Bank" (after the player's OK): the bank becomes 0.
void ResetBank();

enum class TRenameResult { Renamed, Fined };
// "Change Player Name": a name holding "FUCK", "CUNT" or "SHIT" (any letter case) costs
// kObsceneNameFine credits (the credits may go below 0) and keeps the old name; any other text
// becomes the game state's player name (cut to 20 characters) and the settings record's
// `settingsName` (cut to 30; nullptr for none).
TRenameResult RenamePlayer(const std::string& entry, std::string* settingsName);
bool IsObsceneName(const std::string& name);

// The feature timer's box: a whole number (a sign allowed, blanks around it), kept within
// 1..3600 however large; false for anything else.
bool ReadTimerEntry(const std::string& text, std::int32_t& seconds);

// The autoplay shut-off's box: in credit mode the amount is the level; in dollar mode the amount
// divided by the credit value. False (the level keeps its value) for an entry that is not an
// amount, and in dollar mode when the credit value is not above 0.
bool ShutoffLevelFromEntry(const std::string& entry, bool dollars, double creditValue, double& level);
// The default of the shut-off box: the level as the player enters it (in dollars in dollar mode).
std::string ShutoffEntryDefault(double level, bool dollars, double creditValue);
