/*
 * Plays whole double-ups and roulette gambles on a recording screen and services, and compares the
 * order of what is drawn, sounded, saved and waited for. The plays act on the global Game, with
 * the pending win in SpinWin, and chosen seeds make the card or number known. The hooks run inside
 * the waits and the message pump, so a test can click, close the program or copy the data folder
 * in the middle of a play. This shows that a win is gambled once and paid once.
 */
#include "records/gamble.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "records/card_rules.h"
#include "records/roulette_rules.h"
#include "gamble_test_support.h"

namespace {

// Seeds whose first Random(4) is the card named.
constexpr std::uint32_t kDrawsClubs = 1000;
constexpr std::uint32_t kDrawsHearts = 1014;
constexpr std::uint32_t kDrawsDiamonds = 1007;
constexpr std::uint32_t kDrawsSpades = 1021;
// Seeds whose draws for a chip placed with fewer than 950 plays in the history (the hint of the
// board drawn with the chip, then Random(2) + 6 turns, then Random(38)) give the number named.
constexpr std::uint32_t kSevenTurnsThen12 = 55;
// A seed holds for one order of draws: a draw added or dropped ahead of the number changes what
// comes out, and the seed must then be found anew.
constexpr std::uint32_t kSevenTurnsThenZero = 45;
constexpr std::uint32_t kSevenTurnsThenDoubleZero = 236;
constexpr std::uint32_t kSixTurnsThen21 = 20;
constexpr std::uint32_t kSevenTurnsThen13 = 18;
// The same in ultrafast mode (one turn, no draw for it): 0.
constexpr std::uint32_t kUltrafastZero = 18;
// The seed whose number hint from an empty history is 17 (the board recommends 16).
constexpr std::uint32_t kHint17 = 20240601;

// The centre of a card button and of a roulette spot, in surface pixels.
POINT CardButton(const TGamble& gamble, int choice) {
  // The rectangles must have been laid out by opening the screen; from an empty one the centre
  // would be 0,0 and the click would miss.
  const TGambleRect& r = gamble.CardButtons[static_cast<std::size_t>(choice)];
  return POINT{(r.X1 + r.X2) / 2, (r.Y1 + r.Y2) / 2};
}
POINT Spot(const TGamble& gamble, int spot) {
  const TGambleRect& r = gamble.Spots[static_cast<std::size_t>(spot)];
  return POINT{(r.X1 + r.X2) / 2, (r.Y1 + r.Y2) / 2};
}

// Holds a gamble ready to start on a win of 100 and the means to play it: clicks, seeded plays, a
// closing in mid-play and counts over the log.
class GambleSequence : public GambleTest {
 protected:
  void SetUp() override {
    GambleTest::SetUp();
    Game.SpinWin = 100;
    // Differs from the win, so that a test can see the opening of the gamble bring the shown
    // amount up to 100.
    Game.ShownWin = 40;
    // A win of 100 could reach 3500 at 35 times the stake, so with 5000 here the board opens
    // without its HSP mark.
    Game.BestWin = 5000;
    Game.BestFeatureWin = 5000;
    Game.CardHistory = "01230123012301";
    gamble = std::make_unique<TGamble>(&screen, &services);
    log.clear();
  }

  void Click(POINT p) { gamble->GambleMouseDown(p.x, p.y); }
  void ClickCard(int choice, std::uint32_t seed) {
    // Seeding comes last before the click, because the card is the first number drawn after it.
    SetRandSeed(seed);
    Click(CardButton(*gamble, choice));
  }
  // Opens the board with a known hint, then plays `spot` with the draws of `seed`.
  void PlayRoulette(int spot, std::uint32_t seed) {
    // Opening the board draws the hint, so the generator is seeded twice: once for the hint and
    // again for the draws of the play.
    SetRandSeed(kHint17);
    gamble->StartGamble();
    SetRandSeed(seed);
    Click(Spot(*gamble, spot));
  }
  // The closing routine of the main window as it pays a pending win, when the wait named comes.
  void CloseAt(const std::string& wait) {
    services.onWait = [this, wait](std::uint32_t) {
      // The wait is in the log by the time the hook runs, so the last entry tells where the play
      // stands. Once ProgramClosing is set the win is not added again, even if the same wait
      // recurs.
      if (log.back() != wait || ProgramClosing) return;
      ProgramClosing = 1;
      Game.Credits += Game.SpinWin;
    };
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

  std::unique_ptr<TGamble> gamble;
};

// The wheel's frames (two per turn in the recording screen) with the waits that slow it down.
Log Wheel(int turns, bool ultrafast = false) {
  Log wheel;
  if (!ultrafast) wheel.push_back("sound RouletteStart");
  for (int turn = 1; turn <= turns; ++turn) {
    // The closing sound starts with the turn before the last: turn 6 of 7. A single turn has no
    // such turn, so an ultrafast wheel is silent throughout.
    if (turn == turns - 1) wheel.push_back("sound RouletteEnd");
    for (int pattern = 0; pattern < 2; ++pattern) {
      wheel.push_back("wheel " + std::to_string(pattern));
      wheel.push_back("flip");
      // Each turn waits longer than the one before: 10 in the first and 70 in the seventh.
      wheel.push_back("wait " + std::to_string(10 * turn));
    }
  }
  return wheel;
}

Log Flashes() {
  Log flashes;
  for (int frame = 1; frame <= 10; ++frame) {
    flashes.push_back("flash " + std::to_string(frame));
    flashes.push_back("flip");
    flashes.push_back("wait 100");
  }
  return flashes;
}

Log Join(std::initializer_list<Log> parts) {
  Log joined;
  for (const Log& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

}  // namespace

TEST_F(GambleSequence, TheCardScreenOpensOnlyOnAWinNotYetGambledOutsideAFeature) {
  const struct {
    double win;
    std::uint8_t feature, gambled;
    bool opens;
  } cases[] = {{100, 0, 0, true}, {0, 0, 0, false}, {-5, 0, 0, false}, {100, 1, 0, false}, {100, 0, 1, false}};
  for (const auto& c : cases) {
    Game.SpinWin = c.win;
    Game.FeatureActive = c.feature;
    Game.GambledThisWin = c.gambled;
    log.clear();
    gamble->ButtonDoubleUpClick();
    // The screen offers twice and four times the win: 200 for a colour and 400 for a suit.
    EXPECT_EQ(Count("card screen GAMBLES WON: 0 200/400"), c.opens ? 1 : 0) << c.win << " " << int(c.feature);
    // A refusal leaves the mark as it stood; opening sets it.
    EXPECT_EQ(Game.GambledThisWin, c.opens ? 1 : c.gambled);
    Game.SpinWin = c.win;
    log.clear();
    // The card screen may just have marked the win as gambled, so the mark goes back before the
    // roulette is tried.
    Game.GambledThisWin = c.gambled;
    gamble->StartGamble();
    EXPECT_EQ(Count("roulette surface"), c.opens ? 1 : 0);
  }
}

TEST_F(GambleSequence, AWonDoubleUpMultipliesTheWinAndOffersTheCardsAgain) {
  gamble->ButtonDoubleUpClick();
  EXPECT_EQ(log, (Log{"stop music", "label hidden", "clear", "reels on", "card screen GAMBLES WON: 0 200/400",
                      "card history 01230123012301", "flip"}));
  EXPECT_EQ(Game.ShownWin, 100);
  EXPECT_EQ(gamble->ScreenKind, TGamble::kCardScreen);
  // No card is drawn and no guess made yet; both marks lie outside the codes from 0 up.
  EXPECT_EQ(gamble->Card, -1);
  EXPECT_EQ(gamble->Guess, -2);

  log.clear();
  ClickCard(cards::kBlack, kDrawsClubs);  // black with clubs: x 2
  // The profile is saved before the card shows, so what the player sees is already on disk. The
  // new card, 1 for clubs, stands first in the history, and the next offer is worked out from the
  // won 200.
  EXPECT_EQ(log, (Log{"sound Spin", "save profile", "card history 10123012301230", "messages", "card 1",
                      "reels off", "info bar 200", "best-win check", "GAMBLE WON!", "flip", "pitch Congrats 35800",
                      "sound Congrats", "wait 1000", "clear", "reels on", "card screen GAMBLES WON: 1 400/800",
                      "card history 10123012301230", "flip"}));
  EXPECT_EQ(Game.SpinWin, 200);
  EXPECT_EQ(Game.CardHistory.str(), "10123012301230");
  EXPECT_EQ(gamble->SeriesWins, 1);
  EXPECT_TRUE(gamble->TakesClicks());

  // The second won double-up of the series runs no best-win check.
  log.clear();
  ClickCard(cards::kHearts, kDrawsHearts);  // hearts with hearts: x 4
  EXPECT_EQ(Game.SpinWin, 800);
  EXPECT_EQ(Count("best-win check"), 0);
  EXPECT_EQ(Count("card screen GAMBLES WON: 2 1,600/3,200"), 1);

  // The profile kept the card history at once.
  ResetGameGlobals();
  Game.DataDir = folder.Path();
  LoadPlayerProfile();
  EXPECT_EQ(Game.CardHistory.str(), "31012301230123");
}

TEST_F(GambleSequence, ALostDoubleUpTakesTheWinAndRestoresTheReels) {
  gamble->ButtonDoubleUpClick();
  log.clear();
  ClickCard(cards::kRed, kDrawsClubs);  // red with clubs loses
  EXPECT_EQ(log, (Log{"sound Spin", "save profile", "card history 10123012301230", "messages", "card 1", "info bar 0",
                      "GAMBLE LOST!", "flip", "sound Bounce", "reels off", "wait 1000", "prep screen",
                      "init screen, flip"}));
  EXPECT_EQ(Game.SpinWin, 0);
  EXPECT_EQ(Game.ShownWin, 0);
  EXPECT_FALSE(gamble->TakesClicks());
  log.clear();
  // The win is gone and the reels are back, so a click where the button was does nothing.
  Click(CardButton(*gamble, cards::kRed));
  EXPECT_TRUE(log.empty());
}

TEST_F(GambleSequence, CardOutcomesFromSeededDraws) {
  const struct {
    int guess;
    std::uint32_t seed;
    double win;
  } plays[] = {
      {cards::kBlack, kDrawsClubs, 200},  {cards::kBlack, kDrawsSpades, 200}, {cards::kBlack, kDrawsHearts, 0},
      {cards::kRed, kDrawsDiamonds, 200}, {cards::kRed, kDrawsClubs, 0},      {cards::kHearts, kDrawsHearts, 400},
      {cards::kSpades, kDrawsSpades, 400}, {cards::kSpades, kDrawsClubs, 0},  {cards::kDiamonds, kDrawsDiamonds, 400},
      {cards::kClubs, kDrawsClubs, 400},
  };
  for (const auto& play : plays) {
    // Each play changes the win and marks it as gambled, so both are set anew; otherwise the next
    // screen would not open.
    Game.SpinWin = 100;
    Game.GambledThisWin = 0;
    gamble->ButtonDoubleUpClick();
    ClickCard(play.guess, play.seed);
    EXPECT_EQ(Game.SpinWin, play.win) << "guess " << play.guess << ", seed " << play.seed;
  }
}

TEST_F(GambleSequence, ASecondClickDuringACardPlayIsIgnoredAndNoSpinCanStart) {
  gamble->ButtonDoubleUpClick();
  std::vector<int> quietDuringWaits;
  // Clicks another guess from inside the message pump and the wait, where a real second click
  // would arrive, and notes whether a spin is held off at that moment.
  auto clickAgain = [&] {
    quietDuringWaits.push_back(Game.QuietSpin);
    Click(CardButton(*gamble, cards::kHearts));
  };
  hooks.onMessages = clickAgain;
  services.onWait = [&](std::uint32_t) { clickAgain(); };
  ClickCard(cards::kBlack, kDrawsClubs);
  EXPECT_EQ(Count("sound Spin"), 1);
  EXPECT_EQ(Game.SpinWin, 200);
  // One pass of the message pump and one wait, both with QuietSpin at 1; it goes back to 0 when
  // the play ends.
  EXPECT_EQ(quietDuringWaits, (std::vector<int>{1, 1}));
  EXPECT_EQ(Game.QuietSpin, 0);
  EXPECT_TRUE(gamble->TakesClicks());  // the card screen is back for the next guess
}

TEST_F(GambleSequence, ClosingDuringACardPlayPaysTheOutcomeOnce) {
  gamble->ButtonDoubleUpClick();
  Game.Credits = 1000;
  hooks.onMessages = [] {
    ProgramClosing = 1;
    Game.Credits += Game.SpinWin;
  };
  ClickCard(cards::kSpades, kDrawsSpades);
  // The pump runs after the outcome is in SpinWin, so closing there pays 1000 + 400, the won
  // amount and not the stake.
  EXPECT_EQ(Game.Credits, 1400);
  EXPECT_EQ(Game.SpinWin, 400);
  EXPECT_EQ(log.back(), "messages");  // nothing more is drawn or played
  EXPECT_EQ(Game.QuietSpin, 0);
}

TEST_F(GambleSequence, TheCardScreenTakesNoClicksOnceASpinHasPaidItsWin) {
  gamble->ButtonDoubleUpClick();
  ClickCard(cards::kBlack, kDrawsClubs);
  ASSERT_TRUE(gamble->TakesClicks());
  Game.GambledThisWin = 0;  // the next spin paid the win
  Game.SpinWin = 50;
  log.clear();
  // The buttons are still laid out, but the cleared mark of the gambled win makes the click count
  // for nothing.
  Click(CardButton(*gamble, cards::kBlack));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Game.SpinWin, 50);
}

TEST_F(GambleSequence, ARoulettePlayFromChipToPayment) {
  SetRandSeed(kHint17);
  gamble->StartGamble();
  EXPECT_EQ(log, (Log{"stop music", "label hidden", "reels on", "clear", "roulette surface",
                      "board 100 ($2.00) | System recommends you choose number 16", "flip"}));
  // The hint is one more than the number it stands for: the board recommends 16.
  EXPECT_EQ(gamble->Hint, 17);
  EXPECT_EQ(gamble->SavedSurfaceWidth, 710);
  EXPECT_TRUE(gamble->TakesClicks());

  log.clear();
  SetRandSeed(kSevenTurnsThen12);
  Click(Spot(*gamble, roulette::kFirstDozen));
  // The number falls after the seventh turn and is saved to profile and history before it is
  // shown. A hit on the first dozen pays three times 100. The best win is 5000, and 35 x 300 =
  // 10500 could beat it, so the board now carries HSP.
  const Log expected = Join({
      {"reels off", "sound Spin", "board 100 ($2.00)", "chip at 368"},
      Wheel(7),
      {"save profile", "save history", "drawn 12", "flip", "voice voice\\twelve.ogg", "board 100 ($2.00)"},
      Flashes(),
      {"reels off", "sound Congrats", "board 300 ($6.00) | HSP", "drawn 12", "best-win check", "flip", "reels on",
       "statistics", "wait 2200", "leave board", "prep screen", "init screen, flip", "info bar 300"},
  });
  EXPECT_EQ(log, expected);
  EXPECT_EQ(Game.SpinWin, 300);
  EXPECT_EQ(gamble->AmountGambled, 100);
  EXPECT_EQ(gamble->FinalWin, 300);
  EXPECT_EQ(gamble->Drawn, 12);
  EXPECT_EQ(gamble->WheelBusy, 0);
  EXPECT_EQ(Game.QuietSpin, 0);
  EXPECT_FALSE(gamble->TakesClicks());
  EXPECT_EQ(gamble->History.RecentDrawn[1], 12);
  EXPECT_EQ(gamble->History.RecentSpots[1], roulette::kFirstDozen);
  EXPECT_EQ(gamble->History.Drawn[1], 12);
  EXPECT_EQ(gamble->History.Spots[1], roulette::kFirstDozen);
  EXPECT_EQ(gamble->History.Amounts[1], 100);
  EXPECT_EQ(gamble->History.FinalWins[1], 300);
  EXPECT_EQ(gamble->History.Counters[roulette::kDozenPlays], 1);
  EXPECT_EQ(gamble->History.Counters[roulette::kDozenWins], 1);
  // There is no second play on the same win.
  log.clear();
  // The win was marked as gambled, and the payment of 300 does not clear the mark.
  gamble->StartGamble();
  Click(Spot(*gamble, 12));
  EXPECT_TRUE(log.empty());
}

TEST_F(GambleSequence, ALostRoulettePlayTakesTheWin) {
  PlayRoulette(roulette::kRed, kSevenTurnsThenZero);
  EXPECT_EQ(Game.SpinWin, 0);
  EXPECT_EQ(Game.ShownWin, 0);
  EXPECT_EQ(gamble->FinalWin, 0);
  EXPECT_EQ(Only({"sound", "voice", "save", "board", "info bar"}),
            (Log{"board 100 ($2.00) | System recommends you choose number 16", "sound Spin", "board 100 ($2.00)",
                 "sound RouletteStart", "sound RouletteEnd", "save profile", "save history",
                 "voice voice\\zero.ogg", "board 100 ($2.00)", "board 0 ($0.00)", "sound Bounce", "info bar 0"}));
  EXPECT_EQ(gamble->History.Counters[roulette::kRedBlackPlays], 1);
  EXPECT_EQ(gamble->History.Counters[roulette::kRedBlackLosses], 1);
}

TEST_F(GambleSequence, RouletteOutcomesFromSeededDraws) {
  // 0 and 00 are the codes 46 and 47; each pays 35 times on its own spot, and 00 loses for even.
  const struct {
    int spot;
    std::uint32_t seed;
    std::int32_t drawn;
    double win;
    std::vector<std::string> voice;
  } plays[] = {
      {roulette::kZero, kSevenTurnsThenZero, 46, 3500, {"voice voice\\zero.ogg"}},
      {roulette::kDoubleZero, kSevenTurnsThenZero, 46, 0, {"voice voice\\zero.ogg"}},
      {roulette::kDoubleZero, kSevenTurnsThenDoubleZero, 47, 3500, {"voice voice\\doublezero.ogg"}},
      {roulette::kEven, kSevenTurnsThenDoubleZero, 47, 0, {"voice voice\\doublezero.ogg"}},
      {12, kSevenTurnsThen12, 12, 3500, {"voice voice\\twelve.ogg"}},
      {roulette::kColumnOfThree, kSevenTurnsThen12, 12, 300, {"voice voice\\twelve.ogg"}},
      {roulette::kEven, kSevenTurnsThen12, 12, 200, {"voice voice\\twelve.ogg"}},
      {roulette::kBlack, kSevenTurnsThen13, 13, 200, {"voice voice\\thirteen.ogg"}},
      {roulette::kHighHalf, kSixTurnsThen21, 21, 200, {"voice voice\\twenty.ogg", "voice voice\\one.ogg"}},
      {roulette::kOdd, kSixTurnsThen21, 21, 200, {"voice voice\\twenty.ogg", "voice voice\\one.ogg"}},
  };
  for (const auto& play : plays) {
    Game.SpinWin = 100;
    Game.GambledThisWin = 0;
    log.clear();
    PlayRoulette(play.spot, play.seed);
    EXPECT_EQ(gamble->Drawn, play.drawn) << play.seed;
    EXPECT_EQ(Game.SpinWin, play.win) << "spot " << play.spot << ", drawn " << play.drawn;
    EXPECT_EQ(Only({"voice"}), play.voice);
  }
  // Twenty-one is called out in two words with a forced wait between them.
  const auto twenty = std::find(log.begin(), log.end(), "voice voice\\twenty.ogg");
  ASSERT_NE(twenty, log.end());
  EXPECT_EQ(*(twenty + 1), "force wait 420");
  // The object lives through all the rows, so its counters add up: four bets on a number, three of
  // them hits (0, 00 and 12), and three on even or odd, two of them won (12 and 21).
  EXPECT_EQ(gamble->History.Counters[roulette::kNumberPlays], 4);
  EXPECT_EQ(gamble->History.Counters[roulette::kNumberHits], 3);
  EXPECT_EQ(gamble->History.Counters[roulette::kEvenOddPlays], 3);
  EXPECT_EQ(gamble->History.Counters[roulette::kEvenOddWins], 2);
}

TEST_F(GambleSequence, WithoutVoiceOrInUltrafastModeThePlayIsShorter) {
  Game.Greetings = 0;
  Game.Ultrafast = 1;
  SetRandSeed(kHint17);
  gamble->StartGamble();
  // Ultrafast mode draws no number of turns, so the roulette number comes one draw earlier and
  // needs a seed of its own.
  SetRandSeed(kUltrafastZero);
  log.clear();
  Click(Spot(*gamble, roulette::kZero));
  EXPECT_EQ(gamble->Drawn, 46);
  EXPECT_EQ(Game.SpinWin, 3500);
  EXPECT_EQ(Only({"sound", "voice", "wheel"}), (Log{"sound Spin", "wheel 0", "wheel 1", "sound Congrats"}));
}

TEST_F(GambleSequence, ClosingDuringARoulettePlaySettlesItOnce) {
  // Before the number is drawn the win stays the win; after it, the outcome is paid; either way
  // the closing routine pays once and the history holds the play at most once.
  const struct {
    const char* closeAt;
    double credits;
    bool recorded;
  } cases[] = {
      {"wait 10", 1100, false},   // the wheel's first frame
      {"wait 70", 1100, false},   // its last frame
      {"wait 100", 1300, true},   // the result flashing
      {"wait 2200", 1300, true},  // after the payment
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closeAt);
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    // A play recorded by the case before would be read back from the file by the new object and
    // spoil the checks of entry 1.
    DeleteFileA(GambleHistoryPath().c_str());
    Game.SpinWin = 100;
    Game.Credits = 1000;
    gamble = std::make_unique<TGamble>(&screen, &services);
    CloseAt(c.closeAt);
    PlayRoulette(roulette::kFirstDozen, kSevenTurnsThen12);
    EXPECT_EQ(Game.Credits, c.credits);
    // Holds because the closing routine adds SpinWin to 1000 once: 100 before the draw, 300 after
    // it.
    EXPECT_EQ(Game.SpinWin, c.credits - 1000);
    EXPECT_EQ(Game.QuietSpin, 0);
    EXPECT_EQ(gamble->History.Drawn[1], c.recorded ? 12 : 0);
    EXPECT_EQ(gamble->History.Drawn[2], 0);
    EXPECT_EQ(gamble->History.RecentDrawn[1], c.recorded ? 12 : 0);
    EXPECT_EQ(gamble->History.RecentDrawn[2], 0);
    EXPECT_EQ(gamble->History.Counters[roulette::kDozenPlays], c.recorded ? 1 : 0);
    EXPECT_EQ(Count("leave board"), 0);
    // Left at 1 it would keep the next case's closing hook from paying.
    ProgramClosing = 0;
    services.onWait = nullptr;
  }
  // The call-out's forced wait between two words.
  ResetGameGlobals();
  Game.DataDir = folder.Path();
  DeleteFileA(GambleHistoryPath().c_str());
  Game.SpinWin = 100;
  gamble = std::make_unique<TGamble>(&screen, &services);
  log.clear();
  CloseAt("force wait 420");
  PlayRoulette(roulette::kOdd, kSixTurnsThen21);
  // Odd wins on 21 and doubles 100; the second word is not spoken once the program closes.
  EXPECT_EQ(Game.Credits, 200);
  EXPECT_EQ(Only({"voice"}), (Log{"voice voice\\twenty.ogg"}));
  EXPECT_EQ(gamble->History.Drawn[1], 21);
  EXPECT_EQ(gamble->History.Counters[roulette::kEvenOddWins], 1);
}

TEST_F(GambleSequence, TheBoardIsLeftByItsCornerAndTakesNoClicksWhileTheWheelTurns) {
  SetRandSeed(kHint17);
  gamble->StartGamble();
  // Stands for a turning wheel, during which neither a spot nor the leaving corner may react.
  gamble->WheelBusy = 1;
  log.clear();
  Click(Spot(*gamble, 7));
  Click(POINT{700, 560});
  EXPECT_TRUE(log.empty());
  gamble->WheelBusy = 0;
  Click(POINT{700, 560});
  EXPECT_EQ(log, (Log{"leave board", "prep screen", "init screen, flip", "info bar 100"}));
  // Leaving without placing a chip costs nothing, yet the board takes no more clicks.
  EXPECT_EQ(Game.SpinWin, 100);
  EXPECT_FALSE(gamble->TakesClicks());
  log.clear();
  Click(Spot(*gamble, 7));
  EXPECT_TRUE(log.empty());
}

TEST_F(GambleSequence, TheBoardPointsAtAPossibleHighScore) {
  // The mark appears when 35 times the win reaches the best win: 100 x 35 = 3500 does so for 3500
  // and falls short of 3501. Reaching the best feature win of 3000 is not enough by itself.
  Game.BestWin = 3500;
  Game.BestFeatureWin = 3000;
  gamble->StartGamble();
  EXPECT_EQ(Count("board 100 ($2.00) | System recommends you choose number " + std::to_string(gamble->Hint - 1) +
                  " | HSP"),
            1);
  Game.BestWin = 3501;
  Game.GambledThisWin = 0;
  log.clear();
  gamble->StartGamble();
  EXPECT_EQ(Only({"board"}).size(), 1u);
  EXPECT_EQ(Only({"board"})[0].find("HSP"), std::string::npos);
}

TEST_F(GambleSequence, AFailedSaveLetsTheGambleFinishAndIsToldOnce) {
  Game.DataDir = folder.Path() + "\\missing";
  PlayRoulette(roulette::kFirstDozen, kSevenTurnsThen12);
  EXPECT_EQ(Count("leave board"), 1);
  EXPECT_EQ(Game.SpinWin, 300);
  int historyProblems = 0;
  // The profile cannot be saved either, so its messages are passed over and those about the gamble
  // history counted.
  for (const std::string& problem : hooks.problems) historyProblems += problem.find("gamble history") != std::string::npos;
  EXPECT_EQ(historyProblems, 1);
  EXPECT_EQ(Count("save history"), 1);
}

TEST_F(GambleSequence, TheAutomaticGambleFollowsTheStoredChoices) {
  // With both choices stored the roulette goes first; where the screen has no wheel the card
  // choice takes its place, and with neither usable nothing happens.
  const struct {
    double win;
    std::int32_t card;
    std::int32_t rouletteOn;
    bool wheel;
    const char* label;  // nullptr: nothing happens
  } cases[] = {
      {0, 3, 1, true, nullptr},
      {100, -1, 0, true, nullptr},
      {100, 3, 0, true, "label AutoDoubleup in Progress"},
      {100, 3, 1, true, "label AutoRoulette in Progress"},
      {100, 2, 1, false, "label AutoDoubleup in Progress"},
      {100, -1, 1, false, nullptr},
  };
  for (const auto& c : cases) {
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    Game.SpinWin = c.win;
    gamble->History.AutoCardChoice = c.card;
    gamble->History.AutoRoulette = c.rouletteOn;
    gamble->History.AutoRouletteChoice = 7;
    screen.hasWheel = c.wheel;
    log.clear();
    gamble->AutoGambleAfterWin();
    if (!c.label) {
      EXPECT_TRUE(log.empty()) << c.win << " " << c.card << " " << c.rouletteOn;
    } else {
      ASSERT_FALSE(log.empty());
      // The first entry tells which gamble began; the rest of the play depends on the draw and is
      // not compared.
      EXPECT_EQ(log.front(), c.label);
    }
  }
}

TEST_F(GambleSequence, AnAutomaticDoubleUpPlaysOnceAndAWonWinCannotBeDoubledAgain) {
  gamble->History.AutoCardChoice = cards::kHearts;
  SetRandSeed(kDrawsHearts);
  gamble->AutoDoubleup();
  EXPECT_EQ(Game.SpinWin, 400);
  EXPECT_EQ(Count("sound Spin"), 1);
  EXPECT_EQ(Only({"label", "wait"}), (Log{"label AutoDoubleup in Progress", "wait 1000", "wait 2000",
                                          "label Auto Doubleup Complete"}));
  EXPECT_EQ(log[log.size() - 3], "prep screen");
  EXPECT_EQ(Game.GambledThisWin, 1);
  EXPECT_FALSE(gamble->TakesClicks());
  log.clear();
  gamble->ButtonDoubleUpClick();
  // The won 400 is still pending, but it has been gambled, so neither screen opens by hand.
  gamble->StartGamble();
  EXPECT_TRUE(log.empty());

  // A lost one leaves nothing to gamble.
  Game.SpinWin = 100;
  Game.GambledThisWin = 0;
  SetRandSeed(kDrawsClubs);
  gamble->AutoDoubleup();
  EXPECT_EQ(Game.SpinWin, 0);
}

TEST_F(GambleSequence, AnAutomaticRoulettePlaysTheStoredChoiceOrTheHint) {
  gamble->History.AutoRoulette = 1;
  gamble->History.AutoRouletteChoice = roulette::kChooseByHint;
  SetRandSeed(kHint17);
  gamble->AutoRoulette();
  EXPECT_EQ(gamble->BetSpot, 16) << "the number the board recommended as it opened (hint 17)";
  EXPECT_EQ(Game.GambledThisWin, 1);
  EXPECT_EQ(Only({"label"}), (Log{"label AutoRoulette in Progress", "label hidden", "label Auto Roulette Complete"}));
  EXPECT_EQ(Count("leave board"), 1);

  // The list's numbers: index 2..37 play 1..36.
  Game.SpinWin = 100;
  Game.GambledThisWin = 0;
  // An index is one more than its number, so 13 plays 12.
  gamble->History.AutoRouletteChoice = 13;
  gamble->AutoRoulette();
  EXPECT_EQ(gamble->BetSpot, 12);

  // A win already gambled is not played again.
  log.clear();
  gamble->AutoRoulette();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(gamble->WheelBusy, 1);
}

TEST_F(GambleSequence, TheGambleScreenIsDrawnAgainWhenTheReelDisplayIsRebuilt) {
  gamble->ButtonDoubleUpClick();
  // The width of six reels, in place of the 710 the screen was opened with.
  screen.width = 853;
  log.clear();
  gamble->RedrawGambleScreen();
  EXPECT_EQ(Only({"clear", "card screen"}), (Log{"clear", "card screen GAMBLES WON: 0 200/400"}));
  // The buttons follow the six-reel surface.
  EXPECT_EQ(gamble->CardButtons[3].X1, 853 - 60 - 10);
}

namespace {

// The profile and the history file as a crash would leave them, and what a fresh game makes of
// them.
struct FolderCopy {
  std::vector<std::uint8_t> profile, history;
  // A file that is not there yet comes back as an empty vector, which the tests take to mean that
  // nothing has been saved.
  static FolderCopy Take() { return {ReadFileBytes(ProfilePath()), ReadFileBytes(GambleHistoryPath())}; }
};

}  // namespace

TEST_F(GambleSequence, NothingOpensOrPlaysAgainWhileAGambleIsUnderWay) {
  // Every way into a gamble, and a click on each screen, tried inside every wait of a gamble.
  const struct {
    const char* name;
    std::function<void()> play;
    int openings;  // the gamble's own: the music stops when a gamble opens by hand
    double win;    // -1: as the number drawn pays
  } gambles[] = {
      {"card double-up", [this] { gamble->ButtonDoubleUpClick(); ClickCard(cards::kHearts, kDrawsHearts); }, 1, 400},
      {"roulette", [this] { PlayRoulette(roulette::kFirstDozen, kSevenTurnsThen12); }, 1, 300},
      {"automatic double-up",
       [this] {
         gamble->History.AutoCardChoice = cards::kHearts;
         SetRandSeed(kDrawsHearts);
         gamble->AutoGambleAfterWin();
       },
       0, 400},
      {"automatic roulette",
       [this] {
         gamble->History.AutoRoulette = 1;
         gamble->History.AutoRouletteChoice = 13;  // 12
         gamble->AutoGambleAfterWin();
       },
       0, -1},
  };
  for (const auto& g : gambles) {
    SCOPED_TRACE(g.name);
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    Game.SpinWin = 100;
    // The plays reach the object through this, so they work on the new one, not on the one of the
    // row before.
    gamble = std::make_unique<TGamble>(&screen, &services);
    // Gives the intruding AutoGambleAfterWin a stored choice to act on; without one it would do
    // nothing in any case.
    gamble->History.AutoCardChoice = cards::kClubs;
    log.clear();
    int intrusions = 0;
    services.onWait = [&](std::uint32_t) {
      ++intrusions;
      gamble->ButtonDoubleUpClick();
      gamble->StartGamble();
      gamble->AutoGambleAfterWin();
      Click(CardButton(*gamble, cards::kClubs));
      Click(Spot(*gamble, 7));
    };
    g.play();
    services.onWait = nullptr;
    ASSERT_GT(intrusions, 0);
    EXPECT_EQ(Count("sound Spin"), 1) << "one play";
    EXPECT_EQ(Count("stop music"), g.openings);
    EXPECT_EQ(Count("roulette surface"), gamble->ScreenKind == TGamble::kRouletteScreen ? 1 : 0);
    // The automatic roulette runs without a chosen seed, so its win is worked out from the number
    // that came: 12 pays 35 times or nothing.
    EXPECT_EQ(Game.SpinWin, g.win >= 0 ? g.win : 100.0 * roulette::EvaluateRouletteBet(12, gamble->Drawn));
    EXPECT_EQ(Game.GambledThisWin, 1);
    EXPECT_EQ(Game.QuietSpin, 0);
  }
}

TEST_F(GambleSequence, OpeningTheRouletteAgainDuringAPlayLeavesItsWheelAndBoardAsTheyWere) {
  // Each play run twice from the same start: alone, and with the roulette opened again by hand
  // and automatically inside every wait. The second openings must change nothing the play shows.
  const struct {
    const char* name;
    std::function<void()> play;
  } plays[] = {
      {"roulette", [this] { PlayRoulette(roulette::kFirstDozen, kSevenTurnsThen12); }},
      {"automatic roulette",
       [this] {
         gamble->History.AutoRoulette = 1;
         gamble->History.AutoRouletteChoice = 13;
         gamble->AutoGambleAfterWin();
       }},
  };
  for (const auto& p : plays) {
    SCOPED_TRACE(p.name);
    auto run = [&](bool openAgain) {
      ResetGameGlobals();
      Game.DataDir = folder.Path();
      Game.SpinWin = 100;
      // With no history file and the same seed, both runs draw the same hints, turns and number,
      // so their logs can be compared entry by entry.
      DeleteFileA(GambleHistoryPath().c_str());
      SetRandSeed(1);
      gamble = std::make_unique<TGamble>(&screen, &services);
      log.clear();
      int waits = 0;
      services.onWait = [&](std::uint32_t) {
        ++waits;
        if (openAgain) {
          gamble->StartGamble();
          gamble->AutoGambleAfterWin();
          // Called directly too, because the first play stores no automatic choice and
          // AutoGambleAfterWin would then do nothing.
          gamble->AutoRoulette();
        }
        EXPECT_EQ(gamble->WheelBusy, 1) << "wait " << waits;
      };
      p.play();
      services.onWait = nullptr;
      EXPECT_GT(waits, 0);
      EXPECT_EQ(gamble->WheelBusy, 0) << "the play has ended";
      return log;
    };
    const Log alone = run(false);
    const Log openedAgain = run(true);
    // Any drawing, sound or wait added by an intrusion would show as a difference.
    EXPECT_EQ(openedAgain, alone);
  }
}

TEST_F(GambleSequence, AGambledWinStaysGambledThroughAKill) {
  // The data folder is copied at the first wait after the card or number is drawn, as a kill
  // there leaves it, and loaded by a fresh game: the win it holds cannot be gambled again.
  const struct {
    const char* name;
    std::function<void()> play;
    double won;
  } gambles[] = {
      {"card double-up", [this] { gamble->ButtonDoubleUpClick(); ClickCard(cards::kHearts, kDrawsHearts); }, 400},
      {"roulette", [this] { PlayRoulette(roulette::kFirstDozen, kSevenTurnsThen12); }, 300},
      {"automatic double-up",
       [this] {
         gamble->History.AutoCardChoice = cards::kHearts;
         SetRandSeed(kDrawsHearts);
         gamble->AutoGambleAfterWin();
       },
       400},
  };
  for (const auto& g : gambles) {
    SCOPED_TRACE(g.name);
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    // The profile of the case before holds a settled win; without the deletion the first copy
    // could be of that file.
    DeleteFileA(ProfilePath().c_str());
    Game.SpinWin = 100;
    Game.Credits = 5000;
    gamble = std::make_unique<TGamble>(&screen, &services);
    FolderCopy killed;
    services.onWait = [&](std::uint32_t) {
      // A win other than 100 means that the outcome is settled, so the copy is of the first wait
      // after the draw and later waits leave it alone.
      if (killed.profile.empty() && Game.SpinWin != 100) killed = FolderCopy::Take();
    };
    g.play();
    services.onWait = nullptr;
    ASSERT_EQ(Game.SpinWin, g.won);
    ASSERT_FALSE(killed.profile.empty());

    // A folder of its own keeps the restarted game away from what the running one saved after the
    // copy.
    ScratchFolder restarted{"quintessa-restart"};
    ResetGameGlobals();
    // ProfilePath follows DataDir, so the folder is set before the copy is written.
    Game.DataDir = restarted.Path();
    WriteFileBytes(ProfilePath(), killed.profile);
    LoadPlayerProfile();
    EXPECT_EQ(Game.SpinWin, g.won) << "the outcome is pending";
    EXPECT_EQ(Game.Credits, 5000);
    EXPECT_EQ(Game.GambledThisWin, 1);
    TGamble fresh(&screen, &services);
    fresh.History.AutoCardChoice = cards::kHearts;
    log.clear();
    fresh.ButtonDoubleUpClick();
    fresh.StartGamble();
    EXPECT_EQ(Only({"card screen", "roulette surface", "sound Spin"}), Log{});
    EXPECT_EQ(Game.SpinWin, g.won);
  }
}

TEST_F(GambleSequence, OneRoulettePlayReachesTheHistoryFileWholeInOneSave) {
  // The history file copied at every wait of a play: before the draw it holds nothing of the
  // play, from the draw on all of it, with the profile holding the outcome.
  std::vector<FolderCopy> copies;
  services.onWait = [&](std::uint32_t) { copies.push_back(FolderCopy::Take()); };
  PlayRoulette(roulette::kFirstDozen, kSevenTurnsThen12);
  services.onWait = nullptr;
  ASSERT_EQ(Game.SpinWin, 300);
  EXPECT_EQ(Count("save history"), 1);
  int drawn = 0;
  for (const FolderCopy& copy : copies) {
    if (copy.history.empty()) {
      // The fourteen waits of the seven turns come before the first save; once a copy has a
      // history, no later one may lack it.
      EXPECT_EQ(drawn, 0) << "the file is never taken away once written";
      continue;
    }
    ++drawn;
    std::vector<std::string> problems;
    const TGambleHistory h = GambleHistoryFromBytes(copy.history, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(h.RecentDrawn[1], 12);
    EXPECT_EQ(h.RecentSpots[1], roulette::kFirstDozen);
    EXPECT_EQ(h.Drawn[1], 12);
    EXPECT_EQ(h.Spots[1], roulette::kFirstDozen);
    EXPECT_EQ(h.Amounts[1], 100);
    EXPECT_EQ(h.FinalWins[1], 300);
    EXPECT_NE(h.Dates[1].str(), "");
    EXPECT_EQ(h.Counters[roulette::kDozenPlays], 1);
    EXPECT_EQ(h.Counters[roulette::kDozenWins], 1);
    ASSERT_EQ(copy.profile.size(), 8139u);
    double pending = 0;
    // The pending win lies at byte 2052 of the profile as a double; 300 there shows that profile
    // and history tell the same outcome.
    std::memcpy(&pending, copy.profile.data() + 2052, 8);
    EXPECT_EQ(pending, 300);
  }
  EXPECT_EQ(drawn, 10 + 1) << "the ten flashes and the pause after the payment";
}

TEST_F(GambleSequence, TheGambleDrawsOnlyItsCardsNumbersAndHints) {
  // A card play draws its card and nothing else: its save of the outcome draws no filler.
  SetRandSeed(kDrawsHearts);
  Random(4);
  // Where the generator stands after one draw of four; ClickCard seeds again with the same value,
  // so the opening of the screen does not count.
  const std::uint32_t afterOneCard = RandSeed;
  gamble->ButtonDoubleUpClick();
  ClickCard(cards::kHearts, kDrawsHearts);
  EXPECT_EQ(RandSeed, afterOneCard);

  // A roulette play draws the hint of every drawing of the new board (with the chip, as the
  // result shows, as it is paid), the turns and the number; the hints come from the history as
  // it stood before the play.
  Game.SpinWin = 100;
  Game.GambledThisWin = 0;
  gamble->History.Drawn[1000] = 36;  // the oldest plays feed the hint: 36 + 25 = 61, 61 div 50 = 1
  gamble->History.Drawn[950] = 25;
  // A copy, since the play puts its number into entry 1 and moves the others down.
  const OneBased<std::int32_t, kRecordedPlays> before = gamble->History.Drawn;
  SetRandSeed(kHint17);
  gamble->StartGamble();
  const std::int32_t opened = gamble->Hint;
  const std::uint32_t seed = RandSeed;
  // Repeats the draws of the play in their order: hint, turns, number, hint, hint. The order
  // counts, because each draw depends on the state the one before left.
  roulette::NumberHint(before);
  const std::int32_t turns = roulette::WheelTurns(false);
  const std::int32_t drawn = roulette::DrawRouletteNumber();
  roulette::NumberHint(before);
  const std::int32_t lastHint = roulette::NumberHint(before);
  const std::uint32_t afterPlay = RandSeed;
  // Winds the generator back, so that the real play starts where the rehearsal did.
  RandSeed = seed;
  Click(Spot(*gamble, roulette::kRed));
  EXPECT_EQ(gamble->Drawn, drawn);
  // Frame 0 comes once in each turn, so its count is the number of turns.
  EXPECT_EQ(Count("wheel 0"), turns);
  EXPECT_EQ(RandSeed, afterPlay);
  EXPECT_EQ(gamble->Hint, lastHint) << "opened with " << opened;
  EXPECT_EQ(gamble->History.Drawn[1], drawn);
}
