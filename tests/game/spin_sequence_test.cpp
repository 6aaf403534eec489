/*
 * Plays whole spins through Prestartgame and checks the money, the saved profile and the timers
 * around them. A spin first settles the win left by the last one, then takes the stake, turns the
 * reels and leaves its own win pending in SpinWin until the next spin or the exit pays it. The
 * tests steer a spin through the hooks: the redraw callback sets the strips just before the reels
 * move, and the message callback acts in mid-spin. Reloading the profile into reset globals shows
 * what a killed or closed game would have kept. The autoplay tests at the end run the same spins
 * in a loop.
 */
#include "game/spin_sequence.h"

#include "game/bonus_feature.h"
#include "game/hand_over.h"
#include "game/machine_shapes.h"
#include "game/modal_waits.h"
#include "game/player_profile.h"
#include "game/reel_strips.h"
#include "game/start_up_state.h"
#include "game/symbols.h"
#include "handing_worker.h"
#include "spin_test_support.h"

namespace {

// Starts each test with 10000 credits and 8 per line, which on 25 lines is a stake of 200, and
// with a profile folder of its own.
class SpinSequenceTest : public SpinTest {
 protected:
  void SetUp() override {
    SpinTest::SetUp();
    // Defaults come first, because the credits and the bet set below would otherwise be
    // overwritten by them.
    SetStartUpValues();
    Game.DataDir = folder.Path();
    CompleteStartUpState("C:\\Games\\quintessa.exe");
    Game.Credits = 10000;
    Game.BetPerLine = 8;
  }

  // A spin redraws the reels twice: just before they move and once they have stopped.
  bool ReelsAboutToMove() const { return hooks.initScreens % 2 == 1; }

  // Before the reels move, every strip becomes `symbol`: the window the spin stops on is known.
  void StopOnWindowOf(std::int32_t symbol) {
    // Filling every position makes the random stop irrelevant. The redraw after the stop returns
    // early, and the callback stays installed for later spins until it is replaced.
    hooks.onInitScreen = [this, symbol] {
      if (!ReelsAboutToMove()) return;
      for (int reel = 1; reel <= kMaxReels; ++reel) FillStrip(reel, symbol);
    };
  }

  // The game state as the profile holds it after a fresh load.
  void ReloadProfile() {
    // Wiping the globals first means that the values checked afterwards can only have come from
    // the file. DataDir is put back before the load.
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    LoadPlayerProfile();
  }

  // A new start of the program on the same folder: defaults, the profile, the machine.
  void RestartFromProfile() {
    ResetGameGlobals();
    SetStartUpValues();
    Game.DataDir = folder.Path();
    // Loaded between the defaults and the machine set-up, so saved values replace the defaults
    // before the machine is completed.
    LoadPlayerProfile();
    CompleteStartUpState("C:\\Games\\quintessa.exe");
  }

  ScratchFolder folder;
};

TEST_F(SpinSequenceTest, APaidSpinTakesTheStakePaysTheWindowAndSavesTheProfile) {
  StopOnWindowOf(kKing);
  Prestartgame();

  EXPECT_EQ(Game.Credits, 10000 - 200) << "the win waits for the next spin";
  EXPECT_EQ(Game.TotalStaked, 200);
  EXPECT_EQ(Game.SessionStake, 200);
  EXPECT_EQ(Game.SessionNet, -200);
  EXPECT_EQ(Game.LifetimeNet, -200);
  EXPECT_EQ(Game.GamesPlayed, 1);
  EXPECT_EQ(Game.Bank, 0);
  // An ASSERT, because the win below means nothing unless the window is the forced one.
  for (int cell = 1; cell <= 15; ++cell) ASSERT_EQ(ReelGrid[cell], kKing) << cell;
  EXPECT_EQ(Game.SpinWin, 25 * 20 * 8) << "every line pays five Kings";
  EXPECT_EQ(Game.SpinInProgress, 0);
  EXPECT_EQ(GameStarted, 1);
  EXPECT_TRUE(PayTimer.Enabled()) << "the count-up runs";
  EXPECT_TRUE(FlashTimer.Enabled());
  EXPECT_EQ(hooks.chsCalls, 1);
  // The 4000 just won is still pending, so the caption shows a payout of 0.00% and the 200 credits
  // lost as ($4.00).
  EXPECT_EQ(hooks.payoutCaption, "[Payout: 0.00% [($4.00)] , Last feature: 1, Played: 1]");
  EXPECT_NE(hooks.caption.find("(M4)"), std::string::npos);

  ReloadProfile();
  EXPECT_EQ(Game.Credits, 9800);
  EXPECT_EQ(Game.GamesPlayed, 1);
  EXPECT_EQ(Game.TotalStaked, 200);
}

// The pending 340 is paid as it stands: it is neither multiplied by the old Multiplier of 3 nor
// cut to the 12 counted up so far. Credits go to 10340 and then, less the stake, to 10140.
TEST_F(SpinSequenceTest, TheNextSpinSettlesThePendingWinFirst) {
  Game.SpinWin = 340;
  Game.Multiplier = 3;
  Game.ShownWin = 12;
  StopOnWindowOf(kTen);  // three Tens or more pay: 25 lines x 6 x 8
  Prestartgame();
  EXPECT_EQ(Waits(), std::vector<std::uint32_t>{250}) << "a pending win waits 250 ms before it is settled";
  EXPECT_EQ(Game.Credits, 10000 + 340 - 200);
  EXPECT_EQ(Game.SessionNet, 340 - 200);
  EXPECT_EQ(Game.Multiplier, 1);
  EXPECT_EQ(Game.SpinWin, 25 * 6 * 8);
}

TEST_F(SpinSequenceTest, NoPendingWinNoWaitAndUltrafastNeverWaits) {
  Prestartgame();
  EXPECT_TRUE(Waits().empty());

  // In ultrafast mode the wait ends by itself, before its time.
  Game.Ultrafast = 1;
  // Replaces whatever the first spin won, so that the amount to be settled is known.
  Game.SpinWin = 1;
  const double credits = Game.Credits;
  const std::uint64_t start = clock.Now();
  Prestartgame();
  // The wait is still asked for; the clock check below shows that it took no time.
  EXPECT_EQ(Waits(), std::vector<std::uint32_t>{250});
  EXPECT_EQ(clock.Now(), start) << "no time passed";
  EXPECT_EQ(Game.Credits, credits + 1 - 200);
}

// The credits before a spin of 200, then the credits and the bank after it, and whether the Cash
// sound plays. A negative bank is what the player owes.
struct BorrowCase {
  double credits;
  double creditsAfter;
  double bankAfter;
  bool cash;
};

class BankBorrowTest : public SpinSequenceTest, public ::testing::WithParamInterface<BorrowCase> {};

// The bank lends 500000 as soon as the stake would use up all credits, so exactly 200 already
// borrows: 200 + 500000 - 200 = 500000. With 201 the stake is paid and 1 is left.
TEST_P(BankBorrowTest, TheBankLendsWhenTheStakeReachesTheCredits) {
  const BorrowCase& c = GetParam();
  Game.Credits = c.credits;
  Game.Ultrafast = 1;
  Prestartgame();
  EXPECT_EQ(Game.Credits, c.creditsAfter);
  EXPECT_EQ(Game.Bank, c.bankAfter);
  EXPECT_EQ(std::count(hooks.waves.begin(), hooks.waves.end(), "Cash"), c.cash ? 1 : 0);
  ReloadProfile();
  EXPECT_EQ(Game.Bank, c.bankAfter);
}

INSTANTIATE_TEST_SUITE_P(Credits, BankBorrowTest,
                         ::testing::Values(BorrowCase{200, 500000, -500000, true},
                                           BorrowCase{0, 499800, -500000, true},
                                           BorrowCase{199.5, 499999.5, -500000, true},
                                           BorrowCase{201, 1, 0, false}));

// The cut comes first, so the stake is 25 x 800 = 20000 and not 25000.
TEST_F(SpinSequenceTest, BetsAboveEightHundredAreCutBeforeTheStake) {
  Game.BetPerLine = 1000;
  Game.Credits = 100000;
  Game.Ultrafast = 1;
  Prestartgame();
  EXPECT_EQ(Game.BetPerLine, 800);
  EXPECT_EQ(Game.Credits, 100000 - 25 * 800);
}

TEST_F(SpinSequenceTest, AFixedSeedReplaysTheSameSpin) {
  auto spinFromSeed = [this] {
    ResetGameGlobals();
    SetStartUpValues();
    Game.DataDir = folder.Path();
    // Seeded before the machine is completed, so that random draws made there repeat as well.
    SetRandSeed(777);
    CompleteStartUpState("C:\\Games\\quintessa.exe");
    Game.Credits = 10000;
    hooks.tips.clear();
    Prestartgame();
    std::vector<std::int32_t> seen;
    for (int cell = 1; cell <= 15; ++cell) seen.push_back(ReelGrid[cell]);
    for (int reel = 1; reel <= 5; ++reel) seen.push_back(ReelStates[reel].StopPosition);
    seen.push_back(static_cast<std::int32_t>(Game.SpinWin));
    // Tips are counted too, so a change in the number or order of random draws is more likely to
    // show.
    seen.push_back(static_cast<std::int32_t>(hooks.tips.size()));
    return seen;
  };
  const std::vector<std::int32_t> first = spinFromSeed();
  EXPECT_EQ(spinFromSeed(), first);
}

TEST_F(SpinSequenceTest, ClosingWhileTheReelsTurnFinishesTheSpinAndTheExitPaysIt) {
  Game.Credits = 200;  // the bank lends first; the loan stays
  StopOnWindowOf(kKing);
  int closesSeen = 0;
  hooks.onMessages = [&] {
    // Waits for the first drawn scene, when the stake has been taken and the reels turn. The
    // second test keeps later rounds from closing again.
    if (hooks.scenes == 0 || ProgramClosing) return;
    ++closesSeen;
    CloseTheMainWindow();
  };
  Prestartgame();

  ASSERT_EQ(closesSeen, 1);
  const double win = 25 * 20 * 8;  // every line pays five Kings
  // The loan raises credits and debt alike and stays out of the net results, which show only 4000
  // - 200 = 3800.
  EXPECT_EQ(Game.Credits, 500000 + 200 - 200 + win) << "the stake kept, the decided win paid";
  EXPECT_EQ(Game.Bank, -500000);
  EXPECT_EQ(Game.TotalStaked, 200);
  EXPECT_EQ(Game.SessionStake, 200);
  EXPECT_EQ(Game.SessionNet, win - 200);
  EXPECT_EQ(Game.LifetimeNet, win - 200);
  EXPECT_EQ(Game.GamesPlayed, 1);
  EXPECT_EQ(Game.SpinWin, 0);
  EXPECT_EQ(Game.SpinInProgress, 0);
  EXPECT_EQ(hooks.chsCalls, 1) << "the spin was evaluated and counted";
  EXPECT_FALSE(PayTimer.Enabled()) << "no count-up once closing";
  EXPECT_FALSE(FlashTimer.Enabled());
  for (int cell = 1; cell <= 15; ++cell) EXPECT_EQ(ReelGrid[cell], kKing) << cell;

  // A win paid at exit but saved as pending would be paid a second time after the next start.
  ReloadProfile();
  EXPECT_EQ(Game.Credits, 500000 + win) << "the payment is saved";
  EXPECT_EQ(Game.SpinWin, 0) << "and nothing is left pending to be paid again";
  EXPECT_EQ(Game.LifetimeNet, win - 200);
}

TEST_F(SpinSequenceTest, AClosedSpinEndsAsTheDrawnSpinWouldHave) {
  // Two runs from one seed: the first is drawn to its end and its win paid at exit, the second
  // is closed while its first reels turn. Both end with the same reels and the same money.
  struct Outcome {
    // What must be the same however the spin ended.
    OneBased<std::int32_t, kMaxCells> grid;
    double credits, lifetimeNet;
  };
  auto run = [this](bool closeMidway) {
    ResetGameGlobals();
    SetStartUpValues();
    Game.DataDir = folder.Path();
    SetRandSeed(4242);
    CompleteStartUpState("C:\\Games\\quintessa.exe");
    Game.Credits = 10000;
    Game.ScatterSound = 1;
    // Renewed for each run, so that scene 40 is counted from the start of this spin.
    hooks = SpinHooks();
    hooks.onMessages = [this, closeMidway] {
      if (closeMidway && hooks.scenes == 40 && !ProgramClosing) CloseTheMainWindow();
    };
    Prestartgame();
    // The drawn run is closed here, so that both runs have their win paid by the exit and the
    // credits can be compared.
    if (!ProgramClosing) CloseTheMainWindow();
    return Outcome{ReelGrid, Game.Credits, Game.LifetimeNet};
  };
  const Outcome drawn = run(false);
  const Outcome closed = run(true);
  // Belongs to the second run, whose hooks started at zero: had that spin been refused, no scene
  // would have been drawn.
  ASSERT_GT(hooks.scenes, 0);
  for (int cell = 1; cell <= 15; ++cell) EXPECT_EQ(closed.grid[cell], drawn.grid[cell]) << cell;
  EXPECT_EQ(closed.credits, drawn.credits);
  EXPECT_EQ(closed.lifetimeNet, drawn.lifetimeNet);
}

TEST_F(SpinSequenceTest, AWinSavedByASpinIsPendingAfterALoadAndTheNextSpinPaysIt) {
  StopOnWindowOf(kKing);
  Prestartgame();
  const double win = 25 * 20 * 8;
  ASSERT_EQ(Game.SpinWin, win);
  // The program is killed here: nothing more is saved. The next start loads the profile.
  RestartFromProfile();
  // The stake was saved as taken, while the 4000 won is held only in SpinWin.
  EXPECT_EQ(Game.Credits, 10000 - 200);
  EXPECT_EQ(Game.SpinWin, win) << "pending again";
  EXPECT_EQ(Game.ShownWin, win) << "and shown";

  StopOnWindowOf(kTeddy);  // five Teddies: 25 lines x 40 x 8
  const std::size_t waitsBefore = Waits().size();
  Prestartgame();
  ASSERT_EQ(Waits().size(), waitsBefore + 1) << "the pending win is settled as any other";
  EXPECT_EQ(Waits().back(), 250u);
  // 9800 + 4000 - 200 = 13600; the 8000 of the new spin is pending in its turn.
  EXPECT_EQ(Game.Credits, 10000 - 200 + win - 200);
  EXPECT_EQ(Game.LifetimeNet, -200 + win - 200);
  ReloadProfile();
  EXPECT_EQ(Game.Credits, 10000 - 200 + win - 200) << "paid once, and only once";
  EXPECT_EQ(Game.SpinWin, 25 * 40 * 8);
}

TEST_F(SpinSequenceTest, AGambledWinKeepsItsMarkUntilTheNextSpinPaysIt) {
  // A gambled win of 320 pending; the next spin saves before it pays it, then waits: a kill in
  // that wait must leave the win gambled.
  Game.SpinWin = 320;
  Game.GambledThisWin = 1;
  std::vector<std::uint8_t> killed;
  hooks.onMessages = [&] {
    // Being inside a modal wait places this after the spin's first save and before the payment.
    // The empty test keeps the first such copy and ignores later rounds.
    if (ModalWaitDepth() > 0 && killed.empty()) killed = ReadBytes(ProfilePath());
  };
  StopOnWindowOf(kKing);
  Prestartgame();
  // Checked first, so that the index below lies inside the file and the layout has its expected
  // size.
  ASSERT_EQ(killed.size(), 8139u);
  EXPECT_EQ(killed[1809], 1) << "the gambled mark beside the pending win";
  EXPECT_EQ(Game.Credits, 10000 + 320 - 200);
  EXPECT_EQ(Game.GambledThisWin, 0) << "the new win may be gambled";
  ReloadProfile();
  EXPECT_EQ(Game.SpinWin, 25 * 20 * 8);
  EXPECT_EQ(Game.GambledThisWin, 0);
}

TEST_F(SpinSequenceTest, EveryProfileSavedDuringPlayHoldsEachWinExactlyOnce) {
  // Seeded spins on the real strips; the profile file is read at every round of messages and
  // after every spin, so that each save is seen as a killed game would leave it. Loaded, its
  // credits, bank and pending win must equal the start less the stakes it counts plus the wins
  // of the spins it counts: never a win twice, never one lost.
  SetRandSeed(99);
  Game.Ultrafast = 1;
  Game.Credits = 250;  // the bank lends along the way
  // Credits and bank are added together, so a loan leaves the sum unchanged.
  const double startMoney = Game.Credits + Game.Bank;
  std::vector<double> wins;  // the win of each spin in turn
  std::vector<std::vector<std::uint8_t>> saved;
  auto takeProfile = [&] {
    std::vector<std::uint8_t> bytes = ReadBytes(ProfilePath());
    // Kept only when the bytes differ from the last copy; most rounds of messages see the same
    // file again.
    if (!bytes.empty() && (saved.empty() || saved.back() != bytes)) saved.push_back(std::move(bytes));
  };
  hooks.onMessages = takeProfile;
  int winningSpins = 0;
  for (int spin = 0; spin < 60; ++spin) {
    Prestartgame();
    // Once Prestartgame returns, SpinWin holds the win of this spin; the one before it has been
    // paid.
    wins.push_back(Game.SpinWin);
    if (Game.SpinWin > 0) ++winningSpins;
    takeProfile();
  }
  ASSERT_GT(winningSpins, 5);
  // More than 100 different files from 60 spins, so saves made inside a spin are covered and not
  // only the last one of each.
  ASSERT_GT(saved.size(), 100u);
  ASSERT_LT(Game.Bank, 0) << "the bank lent during the run";

  for (const std::vector<std::uint8_t>& bytes : saved) {
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    WriteBytes(ProfilePath(), bytes);
    LoadPlayerProfile();
    // Every spin stakes 200 (a first load with no game counted counts one, so the stakes tell).
    const int spinsCounted = static_cast<int>(Game.TotalStaked / 200);
    // A part stake would mean that the file was saved with the bet only half booked.
    ASSERT_EQ(Game.TotalStaked, 200.0 * spinsCounted);
    ASSERT_LE(spinsCounted, static_cast<int>(wins.size()));
    double decided = 0;
    for (int i = 0; i < spinsCounted; ++i) decided += wins[i];
    // For example, 250 credits, one spin and a win w give 50 credits with w pending, and 250 - 200
    // + w is the same. A file that counts the stake but not yet the win, or holds a paid win as
    // pending, breaks the equation.
    ASSERT_EQ(Game.Credits + Game.Bank + Game.SpinWin, startMoney - Game.TotalStaked + decided)
        << "after " << spinsCounted << " spins";
  }
}

// The exit pays the full 300, although the count-up had only reached 120, and adds it to both net
// results: -200 + 300 = 100.
TEST_F(SpinSequenceTest, TheExitPaysThePendingWinIntoTheLifetimeResultToo) {
  Game.SpinWin = 300;
  Game.ShownWin = 120;
  Game.LifetimeNet = -200;
  Game.SessionNet = -200;
  CloseTheMainWindow();
  EXPECT_EQ(Game.Credits, 10300);
  EXPECT_EQ(Game.LifetimeNet, 100);
  EXPECT_EQ(Game.SessionNet, 100);
  EXPECT_EQ(Game.SpinWin, 0);
  ReloadProfile();
  EXPECT_EQ(Game.Credits, 10300);
  EXPECT_EQ(Game.LifetimeNet, 100);
  EXPECT_EQ(Game.SpinWin, 0);
}

// 2147483647 is the largest 32-bit signed value. The second spin is played as usual, but the count
// stays there instead of overflowing.
TEST_F(SpinSequenceTest, GamesPlayedStopsAtItsLargestValue) {
  Game.GamesPlayed = 2147483646;
  Game.Ultrafast = 1;
  Prestartgame();
  EXPECT_EQ(Game.GamesPlayed, 2147483647);
  Prestartgame();
  EXPECT_EQ(Game.GamesPlayed, 2147483647);
  ReloadProfile();
  EXPECT_EQ(Game.GamesPlayed, 2147483647);
}

// A worker's result handed over while the reels turn reaches the game only once the spin has
// been evaluated, although the jackpot timer (the hand-over point) ticks all through the spin.
TEST_F(SpinSequenceTest, WorkHandedOverDuringASpinRunsOnlyAfterItsEvaluation) {
  std::unique_ptr<THandingWorker> worker;
  std::vector<std::string> seen;
  int refusedTicks = 0;
  hooks.onMessages = [&] {
    // Hands over once, in the first round of messages after a scene was drawn.
    if (!worker && hooks.scenes > 0) {
      // The stake is taken, the reels turn, nothing is paid yet.
      worker = THandingWorker::HandOver([&] {
        // The text is made when the work runs, not when it is handed over, so it shows the state
        // the game had by then.
        seen.push_back("games " + std::to_string(Game.GamesPlayed) + ", evaluated " +
                       std::to_string(hooks.chsCalls) + ", spinning " + std::to_string(Game.SpinInProgress));
      });
    }
    // Stands in for the jackpot timer's tick. During the spin the call must return false and leave
    // the work waiting.
    if (worker && !RunHandedOverWork()) ++refusedTicks;
  };
  StopOnWindowOf(kKing);
  Prestartgame();
  ASSERT_TRUE(worker) << "the spin let messages run while the reels turned";
  EXPECT_GT(refusedTicks, 0);
  EXPECT_TRUE(seen.empty()) << "nothing reached the game during the spin: " << (seen.empty() ? "" : seen[0]);

  EXPECT_TRUE(RunHandedOverWork()) << "the next tick comes between spins";
  EXPECT_EQ(seen, std::vector<std::string>{"games 1, evaluated 1, spinning 0"});
}

// The close arrives during the 250 ms wait, before the win is settled and the stake taken, so
// credits, win and game count all stay as they were.
TEST_F(SpinSequenceTest, ClosingDuringThePendingWinWaitStartsNoSpin) {
  Game.SpinWin = 300;
  hooks.onMessages = [] { ProgramClosing = 1; };
  Prestartgame();
  EXPECT_EQ(Game.Credits, 10000);
  EXPECT_EQ(Game.SpinWin, 300) << "left for the closing routine to pay";
  EXPECT_EQ(Game.GamesPlayed, 0);
  EXPECT_EQ(Game.SpinInProgress, 0);

  Prestartgame();  // once closing, nothing starts at all
  EXPECT_EQ(Game.GamesPlayed, 0);
}

TEST_F(SpinSequenceTest, NothingStartsDuringASpinAFeatureAQuietSpinOrAWonJackpot) {
  struct Blocker {
    const char* name;
    std::function<void()> set;
  };
  // A won jackpot is reported by the hooks and not by a field of Game, so it takes a hooks object
  // of its own.
  struct JackpotHooks : SpinHooks {
    bool JackpotWon() override { return true; }
  } jackpotHooks;
  const Blocker blockers[] = {
      {"spin", [] { Game.SpinInProgress = 1; }},
      {"feature", [] { Game.FeatureActive = 1; }},
      {"quiet", [] { Game.QuietSpin = 1; }},
      {"jackpot", [&] { InstallGameHooks(&jackpotHooks); }},
  };
  for (const Blocker& blocker : blockers) {
    // Clears the previous blocker, so that each is tested alone.
    Game.SpinInProgress = Game.FeatureActive = Game.QuietSpin = 0;
    blocker.set();
    Prestartgame();
    EXPECT_EQ(Game.GamesPlayed, 0) << blocker.name;
    EXPECT_EQ(Game.Credits, 10000) << blocker.name;
    // Puts the fixture's hooks back, as jackpotHooks is local to this test.
    InstallGameHooks(&hooks);
  }
}

TEST_F(SpinSequenceTest, ScattersOnTheWindowPayAndStartTheFeature) {
  TWexmoor feature;
  // Points to a local object, so it is set to null again before the test ends.
  Wexmoor = &feature;
  StopOnWindowOf(kScatter);
  Game.Ultrafast = 1;
  Game.WinCounter = 0;
  Game.FeaturesDisallowed = 1;
  Prestartgame();
  EXPECT_EQ(Game.ScatterCount, 5);
  // 10 x 200 = 2000, pending like a line win.
  EXPECT_EQ(Game.SpinWin, 10 * 8 * 25) << "five scatters pay 10 times the stake";
  EXPECT_EQ(Game.FeaturesTriggered, 0) << "the owner switch keeps the feature away";

  Game.FeaturesDisallowed = 0;
  Prestartgame();
  EXPECT_EQ(Game.FeaturesTriggered, 1);
  // The feature is played inside Prestartgame, so it is already over when the call returns.
  EXPECT_EQ(Game.FeatureActive, 0) << "the feature ran to its end";
  EXPECT_EQ(Game.GamesAtLastFeature, Game.GamesPlayed);
  Wexmoor = nullptr;
}

TEST_F(SpinSequenceTest, EverySpinStartsTheFlashingFromNoLine) {
  // The last win was flashing line 7; the new spin must not resume there.
  Game.FlashLine = 7;
  std::int32_t lineAsTheReelsMove = -1;
  hooks.onInitScreen = [&] {
    // Read in the redraw before the reels move, because the flashing of the new win may change the
    // line by the end of the spin.
    if (ReelsAboutToMove()) lineAsTheReelsMove = Game.FlashLine;
  };
  Prestartgame();
  EXPECT_EQ(lineAsTheReelsMove, 0);
}

TEST_F(SpinSequenceTest, StandardAndBackwardTravels) {
  std::vector<std::vector<std::int32_t>> travels;
  hooks.onInitScreen = [&] {
    if (!ReelsAboutToMove()) return;
    std::vector<std::int32_t> row;
    for (int reel = 1; reel <= 6; ++reel) row.push_back(ReelStates[reel].Travel);
    travels.push_back(row);
  };
  Game.Ultrafast = 1;
  const TReelFlags five = PaidSpinReels();
  // Zeroed so that a 0 for reel 6 shows that the spin gave it no travel.
  for (int reel = 1; reel <= 6; ++reel) ReelStates[reel].Travel = 0;
  ASSERT_TRUE(StandardSpin(five, 1));
  ASSERT_EQ(travels.size(), 1u);
  EXPECT_EQ(travels[0][0], 1319);
  // The gap to reel 2 varies between 7 and 9 cells of 140, so both values are accepted.
  EXPECT_TRUE(travels[0][1] == 1319 + 980 || travels[0][1] == 1319 + 1260);
  EXPECT_EQ(travels[0][2], 1319 + 2100);
  EXPECT_EQ(travels[0][3], 1319 + 3220);
  EXPECT_EQ(travels[0][4], 1319 + 4340);
  EXPECT_EQ(travels[0][5], 0) << "reel 6 is not in play";

  ASSERT_TRUE(StandardSpin(five, 2));
  // The second argument sets the number of turns: 2 x 1260 instead of 1260, with the same 59
  // pixels over.
  EXPECT_EQ(travels[1][0], 59 + 2520);

  ASSERT_TRUE(BackwardSpin(five));
  // Reel 5 has the shortest travel and reel 1 the longest, so the reels run out from right to
  // left. Each first number is the same 59 followed by whole cells, such as 56 x 140 = 7840.
  EXPECT_EQ(travels[2], (std::vector<std::int32_t>{59 + 19460, 59 + 16520, 59 + 13720,
                                                   59 + 10780, 59 + 7840, 0}));
}

TEST_F(SpinSequenceTest, SixByFourSpinsAllSixReelsWithTheLongerTurn) {
  Make7Reel();
  // ReelsAboutToMove goes by an odd count, so an extra redraw would swap its two answers.
  hooks.initScreens = 0;  // the shape switch redrew the reels once
  std::vector<std::int32_t> travel;
  hooks.onInitScreen = [&] {
    if (!ReelsAboutToMove() || !travel.empty()) return;
    for (int reel = 1; reel <= 6; ++reel) travel.push_back(ReelStates[reel].Travel);
  };
  Game.Ultrafast = 1;
  Prestartgame();
  ASSERT_EQ(travel.size(), 6u);
  // The first reel turns 12 or 14 cells, with 79 pixels over instead of the 59 of three rows.
  EXPECT_TRUE(travel[0] == 79 + 1680 || travel[0] == 79 + 1960) << travel[0];
  EXPECT_EQ(travel[5], travel[0] + 5460);
  EXPECT_EQ(Game.GamesPlayed, 1);
  for (int reel = 1; reel <= 6; ++reel) {
    for (int row = 1; row <= 4; ++row) {
      // Six cells to a row: row 2 of reel 1 is cell 7.
      EXPECT_EQ(ReelGrid[(row - 1) * 6 + reel],
                ReelStrips[reel][GetNextImage(ReelStates[reel].StopPosition + row)]);
    }
  }
}

TEST_F(SpinSequenceTest, PauseShowsItsBox) {
  PauseGame1Click();
  EXPECT_EQ(hooks.information,
            std::vector<std::string>{"Game is Paused, press Enter or click OK to continue."});
}

TEST(SpinTipTest, TipsForTheirDrawsOnly) {
  std::int32_t x = 0;
  // Checked for null first, since EXPECT_STREQ would otherwise report only a text that differs.
  ASSERT_NE(SpinTip(1, x), nullptr);
  EXPECT_STREQ(SpinTip(1, x), "3, 4 or 5 scattered hearts triggers the Heart Bonus Feature!");
  EXPECT_EQ(x, 175);
  EXPECT_STREQ(SpinTip(11, x), "Press W to toggle the wincounter on or off.");
  EXPECT_EQ(x, 230);
  // A draw without a tip gives null, which the caller has to expect.
  for (int draw : {0, 2, 5, 10, 12, 149}) EXPECT_EQ(SpinTip(draw, x), nullptr) << draw;
}

// ---- Autoplay ------------------------------------------------------------------------------

class AutoplayTest : public SpinSequenceTest {
 protected:
  void SetUp() override {
    // The base comes first, because it sets the 10000 credits that are raised below.
    SpinSequenceTest::SetUp();
    Game.Ultrafast = 1;
    Game.WinCounter = 0;
    Game.Credits = 1000000;
  }
};

// AutoPlay is a switch, and the call that turns it on returns only when the loop has ended. The
// second call therefore has to come from the message callback, with the Autoplay test keeping it
// from switching on again.
TEST_F(AutoplayTest, RunsUntilSwitchedOffAgain) {
  hooks.onMessages = [] {
    if (Game.GamesPlayed == 3 && Game.Autoplay) AutoPlay();
  };
  AutoPlay();
  EXPECT_EQ(Game.Autoplay, 0);
  EXPECT_EQ(Game.GamesPlayed, 3);
}

TEST_F(AutoplayTest, WaitsForTheCountUpToFinish) {
  Game.SpinWin = 1000;  // far from counted up: the count-up ticks meanwhile but does not end
  PayTimer.SetEnabled(true);
  int roundsWhileCounting = 0;
  hooks.onMessages = [&] {
    // GamesPlayed is tested so that only rounds before the first spin count. Stopping the timer in
    // round 25 is what lets the loop go on.
    if (PayTimer.Enabled() && Game.GamesPlayed == 0 && ++roundsWhileCounting == 25) {
      PayTimer.SetEnabled(false);  // the count-up reached the win
    }
    if (Game.GamesPlayed == 1 && Game.Autoplay) AutoPlay();
  };
  AutoPlay();
  EXPECT_EQ(roundsWhileCounting, 25) << "no spin started while the count-up ran";
  EXPECT_EQ(Game.GamesPlayed, 1);
}

TEST_F(AutoplayTest, ClosingEndsTheLoop) {
  hooks.onMessages = [] {
    // Closes between two spins, so the second is complete and the count of 2 shows that no third
    // began.
    if (Game.GamesPlayed == 2 && !Game.SpinInProgress) ProgramClosing = 1;
  };
  AutoPlay();
  EXPECT_EQ(Game.GamesPlayed, 2);
}

TEST_F(AutoplayTest, TheButtonPanelShowsTheNewStateAtOnce) {
  // A spin runs, so switching on starts no loop of its own here.
  Game.SpinInProgress = 1;
  Game.ShownWin = 120;
  const struct {
    const char* name;
    std::function<void()> cover;  // what lies over the backdrop
    std::size_t draws;
  } cases[] = {
      {"nothing", [] {}, 1},
      {"the pay table", [] { Game.PayTableShown = 1; }, 0},
      {"the help screen", [] { Game.HelpShown = 1; }, 0},
  };
  for (const auto& c : cases) {
    Game.PayTableShown = Game.HelpShown = 0;
    c.cover();
    // Tried in both directions, as the panel has to be redrawn for switching off as well as on.
    for (const std::uint8_t before : {0, 1}) {
      Game.Autoplay = before;
      hooks.gameScreenDraws.clear();
      AutoPlay();
      EXPECT_NE(Game.Autoplay, before) << c.name;
      // Nothing may be drawn while the pay table or help is shown, since the backdrop would paint
      // over it.
      ASSERT_EQ(hooks.gameScreenDraws.size(), c.draws) << c.name << ", switched " << (before ? "off" : "on");
      if (c.draws) {
        EXPECT_EQ(hooks.gameScreenDraws[0], 120) << "the shown win stays as it is";
      }
    }
  }
}

// Off stays off, so a feature cannot be used to start a loop, and on becomes off without a game
// being played.
TEST_F(AutoplayTest, DuringAFeatureItCanOnlyBeSwitchedOff) {
  Game.FeatureActive = 1;
  AutoPlay();
  EXPECT_EQ(Game.Autoplay, 0);
  Game.Autoplay = 1;
  AutoPlay();
  EXPECT_EQ(Game.Autoplay, 0);
  EXPECT_EQ(Game.GamesPlayed, 0);
}

// Autoplay goes off only when the setting is on and the feature has ended, and that also starts
// AutoTimer. Each tick flashes the window while it is minimised; the first tick that finds it
// restored stops the timer without another flash.
TEST_F(AutoplayTest, SwitchedOffAfterAFeatureThenTheMinimisedWindowFlashes) {
  Game.Autoplay = 1;
  AutoplayOffAfterFeature(false);
  EXPECT_EQ(Game.Autoplay, 1) << "the setting is off";
  Game.FeatureActive = 1;
  AutoplayOffAfterFeature(true);
  EXPECT_EQ(Game.Autoplay, 1) << "not while the feature runs";
  Game.FeatureActive = 0;
  AutoplayOffAfterFeature(true);
  EXPECT_EQ(Game.Autoplay, 0);
  EXPECT_TRUE(AutoTimer.Enabled());

  hooks.minimised = true;
  AutoTimerTimer();
  AutoTimerTimer();
  EXPECT_EQ(hooks.windowFlashes, 2);
  EXPECT_TRUE(AutoTimer.Enabled());
  hooks.minimised = false;
  AutoTimerTimer();
  EXPECT_FALSE(AutoTimer.Enabled());
  EXPECT_EQ(hooks.windowFlashes, 2);
}

}  // namespace
