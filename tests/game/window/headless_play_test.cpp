#include "game/headless_play.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../../dx/manual_refresh_clock.h"
#include "framework/forms.h"
#include "framework/random.h"
#include "game/game_state.h"
#include "game/image_locations.h"
#include "game/spin_sequence.h"
#include "game/strip_rebuild.h"
#include "game/window/main_form.h"
#include "gtest_win.h"
#include "scratch_folder.h"
#include "started_game.h"
#include "records/best_win_check.h"

namespace {

// Everything a spin reads or changes of the game's global state.
struct GameSnapshot {
  MainGameData game;
  OneBased<std::int32_t, kMaxCells> grid;
  OneBased<TReelStrip, kMaxReels> strips;
  OneBased<TReelState, kMaxReels> states;
  TImageLocations locations;

  static GameSnapshot Take() { return {Game, ReelGrid, ReelStrips, ReelStates, ImageLocations}; }
  void Restore() const {
    Game = game;
    ReelGrid = grid;
    ReelStrips = strips;
    ReelStates = states;
    ImageLocations = locations;
  }
};

// How a spin ended.
struct SpinEnd {
  std::vector<std::int32_t> grid;
  double spinWin, credits;
  std::int32_t gamesPlayed;
  std::uint32_t seed;

  static SpinEnd Now() {
    SpinEnd end{{}, Game.SpinWin, Game.Credits, Game.GamesPlayed, RandSeed};
    for (int cell = 1; cell <= Game.ReelCount * RowCount; ++cell) end.grid.push_back(ReelGrid[cell]);
    return end;
  }
};

// The main window started in a data folder of its own, its reel animation paced by a refresh
// clock that moves only as the pacing sleeps (the frames are drawn and flipped, without waiting
// for the display's refresh).
class HeadlessPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = scratch_.Path();
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, folder_));
    ResetGameGlobals();
  }
  void TearDown() override {
    delete FormMainGame;
    Application->ProcessMessages();
    Application->ResetTerminated();
  }

  TManualRefreshClock refresh_;
  ScratchFolder scratch_{"quintessa-headless-test"};  // the data folder, removed with its files afterwards
  std::string folder_;
  CurrentFolder current_{scratch_.Path()};  // the current folder while the test runs
};

}  // namespace

// From the same state and seed, a paid spin played without a window ends as the windowed spin
// does: the same symbols on the window, the same win and credits, the generator at the same
// seed (every draw made, the profile's filler and the spin tips included). Spins at normal speed
// and in ultrafast mode, some winning, some not.
TEST_F(HeadlessPlayTest, ASpinWithoutAWindowEndsAsTheWindowedSpin) {
  TFormMainGame* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form, nullptr);
  ASSERT_FALSE(form->StartAborted());
  ShowAndGreet(form);
  Game.Credits = 100000;
  Game.AutoCutoff = 0;
  // No feature: its free games would keep the windowed spin waiting for seconds.
  Game.FeaturesDisallowed = 1;
  // A flip every twentieth frame of the reel animation (the player's slowest flipping).
  Game.ReelSpeed = 20;
  // The strips and stops from a seed of the test's own, not the clock's.
  SetRandSeed(7);
  ResetReelStates();
  RandomizeAllReels();

  // Wins and losses seen at normal speed [0] and in ultrafast mode [1].
  int wins[2] = {0, 0}, losses[2] = {0, 0};
  auto seenEnough = [&] { return wins[0] && wins[1] && losses[0] && losses[1]; };
  for (std::uint32_t seed = 1; seed <= 60 && !seenEnough(); ++seed) {
    const int ultrafast = seed % 2;
    Game.Ultrafast = ultrafast;
    Game.SpinWin = 0;  // nothing to count up or wait for before the spin
    const GameSnapshot before = GameSnapshot::Take();
    SetRandSeed(seed);
    Prestartgame();
    const SpinEnd windowed = SpinEnd::Now();
    const GameSnapshot after = GameSnapshot::Take();

    before.Restore();
    SetRandSeed(seed);
    {
      THeadlessPlay play;
      play.Hooks().BestWinCheck = CHS;
      Prestartgame();
    }
    const SpinEnd headless = SpinEnd::Now();
    EXPECT_EQ(headless.grid, windowed.grid) << "seed " << seed;
    EXPECT_DOUBLE_EQ(headless.spinWin, windowed.spinWin) << "seed " << seed;
    EXPECT_DOUBLE_EQ(headless.credits, windowed.credits) << "seed " << seed;
    EXPECT_EQ(headless.gamesPlayed, windowed.gamesPlayed) << "seed " << seed;
    EXPECT_EQ(headless.seed, windowed.seed) << "seed " << seed;
    EXPECT_NE(windowed.seed, seed) << "the spin drew";
    (windowed.spinWin > 0 ? wins : losses)[ultrafast] += 1;
    // The window goes on from its own spin.
    after.Restore();
  }
  EXPECT_TRUE(seenEnough()) << "wins and losses at both speeds";
}
