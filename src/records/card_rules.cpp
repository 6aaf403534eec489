/*
 * Stateless rules that judge a guess against a card and maintain the history string.
 */
#include "records/card_rules.h"

namespace cards {

bool IsGuess(std::int32_t guess) { return guess >= 0 && guess < kGuessCount; }

bool GuessWins(std::int32_t guess, std::int32_t card) {
  if (guess == kBlack) return card == kSpades || card == kClubs;
  if (guess == kRed) return card == kDiamonds || card == kHearts;
  // Suit guesses share the cards' numbers, so equality decides.
  return guess == card;
}

std::int32_t GuessMultiplier(std::int32_t guess) { return guess == kBlack || guess == kRed ? 2 : 4; }

std::string PushCardHistory(const std::string& history, std::int32_t card) {
  // Card 2 before "013" gives "2013"; a fifteenth digit is cut from the end.
  std::string pushed = std::string(1, static_cast<char>('0' + card)) + history;
  if (pushed.size() > kHistoryLength) pushed.resize(kHistoryLength);
  return pushed;
}

}  // namespace cards
