/*
 * Checks the double-up's card rules: which guess wins on which card and at what multiplier, and
 * how a drawn card enters the history text.
 */
#include "records/card_rules.h"

#include "gtest_win.h"

using namespace cards;

TEST(CardRules, EachGuessWinsOnItsCardsAtItsMultiplier) {
  // Rows: guess; columns: the cards spades, clubs, diamonds, hearts.
  const struct {
    std::int32_t guess;
    bool wins[4];
    std::int32_t multiplier;
  } guesses[] = {
      {kSpades, {true, false, false, false}, 4},  {kClubs, {false, true, false, false}, 4},
      {kDiamonds, {false, false, true, false}, 4}, {kHearts, {false, false, false, true}, 4},
      {kBlack, {true, true, false, false}, 2},    {kRed, {false, false, true, true}, 2},
  };
  for (const auto& g : guesses) {
    for (std::int32_t card = 0; card < 4; ++card) {
      EXPECT_EQ(GuessWins(g.guess, card), g.wins[card]) << "guess " << g.guess << ", card " << card;
    }
    EXPECT_EQ(GuessMultiplier(g.guess), g.multiplier);
  }
}

TEST(CardRules, TheHistoryKeepsTheFourteenNewestCardsNewestFirst) {
  EXPECT_EQ(PushCardHistory("11111111111111", 3), "31111111111111");
  // The differing digits show the order: 2 goes in front and the closing 1 drops off, so the
  // length stays at 14.
  EXPECT_EQ(PushCardHistory("01230123012301", 2), "20123012301230");
  EXPECT_EQ(PushCardHistory("", 0), "0");
}
