/*
 * Pins down the rules of the roulette gamble as tables of input and expected result: what a bet
 * pays, how a number is drawn, which counters a play moves, what is called out and shown, and how
 * the hint and the automatic choice pick a spot. Where chance is involved the test sets the random
 * seed first, so a change in the number or order of draws inside a rule shows up as a failure
 * here.
 */
#include "records/roulette_rules.h"

#include <algorithm>

#include "framework/random.h"
#include "gtest_win.h"

using namespace roulette;

namespace {

// A drawn 0 is coded 46 and a drawn 00 is coded 47, since plain 0 stands for no number. A
// multiplier of 0 means that the bet lost.
struct BetCase {
  std::int32_t spot;
  std::int32_t drawn;
  std::int32_t multiplier;
};

// Every kind of bet against 0, 00, a red and a black number and the edges of the ranges.
const BetCase kBets[] = {
    // The spot itself pays 35, 0 and 00 included; 0 and 00 win nothing else.
    {12, 12, 35}, {46, 46, 35}, {47, 47, 35}, {1, 1, 35}, {36, 36, 35},
    {46, 47, 0}, {47, 46, 0}, {12, 13, 0},
    {kEven, 46, 0}, {kOdd, 46, 0}, {kRed, 46, 0}, {kBlack, 46, 0}, {kLowHalf, 46, 0}, {kHighHalf, 46, 0},
    {kFirstDozen, 46, 0}, {kSecondDozen, 46, 0}, {kThirdDozen, 46, 0},
    {kColumnOfThree, 46, 0}, {kColumnOfOne, 46, 0}, {kColumnOfTwo, 46, 0},
    {kEven, 47, 0}, {kOdd, 47, 0}, {kBlack, 47, 0}, {kColumnOfOne, 47, 0}, {1, 47, 0},
    // 12 is red, even, in the first dozen and the column of n mod 3 = 0.
    {kFirstDozen, 12, 3}, {kColumnOfThree, 12, 3}, {kRed, 12, 2}, {kEven, 12, 2}, {kLowHalf, 12, 2},
    {kOdd, 12, 0}, {kBlack, 12, 0}, {kHighHalf, 12, 0}, {kSecondDozen, 12, 0}, {kColumnOfOne, 12, 0},
    {kColumnOfTwo, 12, 0},
    // 13 is black and odd, column n mod 3 = 1, second dozen.
    {kBlack, 13, 2}, {kRed, 13, 0}, {kOdd, 13, 2}, {kEven, 13, 0}, {kColumnOfOne, 13, 3}, {kSecondDozen, 13, 3},
    // 35: black, odd, column n mod 3 = 2, third dozen, high half.
    {kColumnOfTwo, 35, 3}, {kThirdDozen, 35, 3}, {kHighHalf, 35, 2}, {kBlack, 35, 2}, {kColumnOfThree, 35, 0},
    // The edges of halves and dozens.
    {kLowHalf, 18, 2}, {kHighHalf, 18, 0}, {kHighHalf, 19, 2}, {kLowHalf, 19, 0},
    {kSecondDozen, 24, 3}, {kThirdDozen, 24, 0}, {kThirdDozen, 25, 3}, {kFirstDozen, 13, 0},
    {kRed, 36, 2}, {kColumnOfThree, 36, 3}, {kRed, 1, 2}, {kColumnOfOne, 1, 3},
};

}  // namespace

TEST(RouletteRules, EveryBetPaysItsMultiplierOrNothing) {
  for (const BetCase& bet : kBets) {
    EXPECT_EQ(EvaluateRouletteBet(bet.spot, bet.drawn), bet.multiplier) << "spot " << bet.spot << ", drawn " << bet.drawn;
  }
}

TEST(RouletteRules, EighteenNumbersAreBlackAndTheRestOfOneToThirtySixRed) {
  const std::int32_t black[] = {2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35};
  int blackCount = 0;
  for (std::int32_t n = 1; n <= 36; ++n) {
    // Both colours are compared with the one list, so a number that was both or neither would
    // fail.
    const bool listed = std::find(std::begin(black), std::end(black), n) != std::end(black);
    EXPECT_EQ(IsBlack(n), listed) << n;
    EXPECT_EQ(IsRed(n), !listed) << n;
    blackCount += IsBlack(n);
  }
  EXPECT_EQ(blackCount, 18);
  // Red cannot be worked out as "not black": these three codes have no colour at all.
  for (std::int32_t code : {0, 46, 47}) {
    EXPECT_FALSE(IsBlack(code));
    EXPECT_FALSE(IsRed(code));
  }
}

TEST(RouletteRules, TheWheelDrawsOneToThirtySixZeroAndDoubleZero) {
  // Seeds whose first Random(38) is 0, 11, 35, 36 and 37.
  const struct {
    std::uint32_t seed;
    std::int32_t drawn;
  } draws[] = {{1084, 1}, {1189, 12}, {1273, 36}, {1210, 46}, {1147, 47}};
  // Random(38) gives 0 to 37. Results 0 to 35 become the numbers 1 to 36, so 11 draws 12, while 36
  // becomes 46 (0) and 37 becomes 47 (00).
  for (const auto& draw : draws) {
    SetRandSeed(draw.seed);
    EXPECT_EQ(DrawRouletteNumber(), draw.drawn) << draw.seed;
  }
}

TEST(RouletteRules, TheWheelTurnsSixOrSevenTimesAndOnceWithoutADrawInUltrafastMode) {
  SetRandSeed(1000);
  EXPECT_EQ(WheelTurns(false), 6);
  SetRandSeed(1007);
  EXPECT_EQ(WheelTurns(false), 7);
  // This seed has just given seven turns, so the single turn comes from the mode, and the
  // unchanged seed proves that no random number was used up.
  SetRandSeed(1007);
  EXPECT_EQ(WheelTurns(true), 1);
  EXPECT_EQ(RandSeed, 1007u);
}

TEST(RouletteRules, APlayMovesItsKindsCounters) {
  const struct {
    std::int32_t spot, drawn;
    bool won;
    int plays, result;  // counters expected at 1 (0: none)
  } plays[] = {
      {kEven, 12, true, kEvenOddPlays, kEvenOddWins},     {kOdd, 12, false, kEvenOddPlays, kEvenOddLosses},
      {kRed, 12, true, kRedBlackPlays, kRedBlackWins},    {kBlack, 12, false, kRedBlackPlays, kRedBlackLosses},
      {kFirstDozen, 12, true, kDozenPlays, kDozenWins},   {kThirdDozen, 12, false, kDozenPlays, kDozenLosses},
      {kLowHalf, 12, true, kHalfPlays, kHalfWins},        {kHighHalf, 12, false, kHalfPlays, kHalfLosses},
      {7, 7, true, kNumberPlays, kNumberHits},            {46, 12, false, kNumberPlays, kNumberMisses},
      {47, 47, true, kNumberPlays, kNumberHits},          {kColumnOfThree, 12, true, 0, 0},
  };
  // Each play starts from fresh counters, and all of them are checked, so a counter moved by
  // mistake fails too. The loop starts at 1, so the 0 in the column bet's row matches nothing:
  // that bet moves no counter. Bets on 46 and 47 count as number bets.
  for (const auto& play : plays) {
    OneBased<std::int32_t, kCounterCount> counters;
    CountPlay(counters, play.spot, play.drawn, play.won);
    for (int counter = 1; counter <= kCounterCount; ++counter) {
      const bool moved = counter == play.plays || counter == play.result;
      EXPECT_EQ(counters[counter], moved ? 1 : 0) << "spot " << play.spot << ", counter " << counter;
    }
  }
}

TEST(RouletteRules, TheCallOutSaysTensThenUnits) {
  using Files = std::vector<std::string>;
  EXPECT_EQ(CallOutFiles(47), Files{"voice\\doublezero.ogg"});
  EXPECT_EQ(CallOutFiles(46), Files{"voice\\zero.ogg"});
  EXPECT_EQ(CallOutFiles(7), Files{"voice\\seven.ogg"});
  EXPECT_EQ(CallOutFiles(13), Files{"voice\\thirteen.ogg"});
  EXPECT_EQ(CallOutFiles(20), Files{"voice\\twenty.ogg"});
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces. Up to 20 and at 30 one file is enough; 21 needs the tens and then the units.
  EXPECT_EQ(CallOutFiles(21), (Files{"voice\\twenty.ogg", "voice\\one.ogg"}));
  EXPECT_EQ(CallOutFiles(29), (Files{"voice\\twenty.ogg", "voice\\nine.ogg"}));
  EXPECT_EQ(CallOutFiles(30), Files{"voice\\thirty.ogg"});
  EXPECT_EQ(CallOutFiles(31), (Files{"voice\\thirty.ogg", "voice\\one.ogg"}));
  EXPECT_EQ(CallOutFiles(36), (Files{"voice\\thirty.ogg", "voice\\six.ogg"}));
  // Code 0 is no drawn number, so nothing is called out.
  EXPECT_TRUE(CallOutFiles(0).empty());
}

TEST(RouletteRules, TheNumberHintFromFixedSeeds) {
  OneBased<std::int32_t, 1000> empty;
  OneBased<std::int32_t, 1000> thirtySixes;
  OneBased<std::int32_t, 1000> mixed;
  // Slots 950 to 1000 are the 51 oldest plays. For thirtySixes they sum to 51 * 36 = 1836, and
  // 1836 div 50 = 36.
  for (int k = 950; k <= 1000; ++k) {
    thirtySixes[k] = 36;
    // 0 and 00 are left out of the sum: 26 entries of 20 count, 520 div 50 = 10.
    mixed[k] = k % 2 ? 46 : 20;
  }
  // Were this entry counted, the sum would be 556 and the start 11 instead of 10, which would move
  // the expected hint from 27 to 28.
  mixed[949] = 36;  // newer than the oldest 51: not counted
  mixed[1] = 36;
  const struct {
    std::uint32_t seed;
    const OneBased<std::int32_t, 1000>* drawn;
    std::int32_t hint;
    std::uint32_t seedAfter;
  } hints[] = {
      {20240601, &empty, 17, 3925312368u},        // starts from 0, moved up
      {20240601, &thirtySixes, 37, 3925312368u},  // 36 moved above 37: capped
      {20240601, &mixed, 27, 3925312368u},
      {47514, &empty, 14, 0},                     // still 0: a random number instead
      {15838, &empty, 1, 0},                      // below 2: 1, recommending 0
      {777, &thirtySixes, 27, 2903070049u},
  };
  // The first three rows share a seed and differ only in where they start: 0 + 17 = 17, 36 + 17 =
  // 53 capped to 37, and 10 + 17 = 27. Their equal end seeds show that the history does not change
  // how many draws are made. With seed 777 the move goes down, 36 - 9 = 27.
  for (const auto& h : hints) {
    SetRandSeed(h.seed);
    EXPECT_EQ(NumberHint(*h.drawn), h.hint) << h.seed;
    // A seedAfter of 0 means that the end seed is not checked for that row.
    if (h.seedAfter) {
      EXPECT_EQ(RandSeed, h.seedAfter) << "draws made for seed " << h.seed;
    }
  }
}

TEST(RouletteRules, TheAutomaticChoiceListPlaysItsSpot) {
  // The list begins with 00 and 0, so entry n from 2 on plays the number n - 1. A hint is an entry
  // of the same list, which is why its cap of 37 plays 36.
  EXPECT_EQ(AutoRouletteSpot(0, 5), kDoubleZero);
  EXPECT_EQ(AutoRouletteSpot(1, 5), kZero);
  EXPECT_EQ(AutoRouletteSpot(2, 5), 1);
  EXPECT_EQ(AutoRouletteSpot(37, 5), 36);
  EXPECT_EQ(AutoRouletteSpot(kChooseByHint, 0), kDoubleZero);
  EXPECT_EQ(AutoRouletteSpot(kChooseByHint, 1), kZero);
  EXPECT_EQ(AutoRouletteSpot(kChooseByHint, 2), 1);
  EXPECT_EQ(AutoRouletteSpot(kChooseByHint, 37), 36);
  // At random: Random(37) = 0 plays 0 (seed 1084 draws 0), otherwise that number.
  SetRandSeed(1084);
  EXPECT_EQ(AutoRouletteSpot(kChooseAtRandom, 5), kZero);
  SetRandSeed(1273);  // Random(37) = 35
  // The random number is the spot itself and not a list entry, which would have played 34. The
  // hint of 5 has no effect here.
  EXPECT_EQ(AutoRouletteSpot(kChooseAtRandom, 5), 35);
}

TEST(RouletteRules, TextsAndColoursOfDrawnNumbers) {
  // Marker texts are padded to two characters, with a space before the single 0 so that it differs
  // from 00; drawn texts are not padded.
  EXPECT_EQ(MarkerText(7), "07");
  EXPECT_EQ(MarkerText(46), " 0");
  EXPECT_EQ(MarkerText(47), "00");
  EXPECT_EQ(MarkerText(10), "10");
  EXPECT_EQ(DrawnText(46), "0");
  EXPECT_EQ(DrawnText(47), "00");
  EXPECT_EQ(DrawnText(7), "7");
  // Pattern 0 is red, 1 is black and 2 is shared by 0 and 00.
  EXPECT_EQ(ColourPattern(46), 2);
  EXPECT_EQ(ColourPattern(47), 2);
  EXPECT_EQ(ColourPattern(12), 0);
  EXPECT_EQ(ColourPattern(13), 1);
}
