// The card double-up's rules, apart from any screen. Cards: 0 spades, 1 clubs, 2 diamonds,
// 3 hearts. Guesses: 0..3 one suit, 4 black (spades or clubs), 5 red (diamonds or hearts).
#pragma once

#include <cstdint>
#include <string>

namespace cards {

constexpr std::int32_t kSpades = 0;
constexpr std::int32_t kClubs = 1;
constexpr std::int32_t kDiamonds = 2;
constexpr std::int32_t kHearts = 3;
constexpr std::int32_t kBlack = 4;
constexpr std::int32_t kRed = 5;
constexpr std::int32_t kGuessCount = 6;
// The history of drawn suits kept in the game state: this many digits, newest first.
constexpr std::size_t kHistoryLength = 14;

bool IsGuess(std::int32_t guess);
// Whether `guess` wins on `card`.
bool GuessWins(std::int32_t guess, std::int32_t card);
// What a won guess multiplies the win by: 4 for a suit, 2 for a colour.
std::int32_t GuessMultiplier(std::int32_t guess);
// The card history with `card`'s digit in front; the oldest digit drops off.
std::string PushCardHistory(const std::string& history, std::int32_t card);

}  // namespace cards
