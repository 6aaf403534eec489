/*
 * Checks the game's global state from its start-up values to a machine shape ready to play.
 * ResetGameGlobals restores the defaults, and the shape functions set the reels and rows, lay out
 * the cells, fill the strips and scale the pay table. SetStartUpValues and CompleteStartUpState
 * surround the loading of the stored files and are tested in that order. The tests work on shared
 * globals and rely on the fixture for a known starting point.
 */
#include "game/game_state.h"

#include "game/game_timers.h"
#include "game/image_locations.h"
#include "game/machine_shapes.h"
#include "game/pay_table.h"
#include "game/start_up_state.h"
#include "game/symbols.h"
#include "game/value_ranges.h"
#include "game_test_support.h"

namespace {

using GameStateTest = GameTest;

TEST_F(GameStateTest, ResetRestoresTheStartUpValuesAfterAGameChangedThem) {
  // Each value set here differs from its default, in the record as well as in the separate
  // globals, so a field that the reset leaves out is noticed.
  Game.ReelCount = 5;
  Game.BetPerLine = 800;
  Game.PayoutMode = 1;
  Game.CreditValue = Currency::FromScaled(5000);
  Game.CardHistory = "00000000000000";
  Game.PayLines[7].Active = 0;
  Game.Combinations[3].Pay = 99;
  SymbolPays[9][5] = 150;
  ReelGrid[4] = 6;
  ReelStrips[2][10] = 9;
  WildSymbol = 3;
  ProgramClosing = 1;
  ImageLocations.CellCount = 15;

  ResetGameGlobals();

  EXPECT_EQ(Game.ReelCount, 6);
  EXPECT_EQ(Game.LinesPlayed, 25);
  EXPECT_EQ(Game.BetPerLine, 8);
  EXPECT_EQ(Game.PayoutMode, 4);
  EXPECT_EQ(Game.CreditValue.scaled, 200);
  EXPECT_EQ(Game.AutoplayShutoff, 100000);
  EXPECT_EQ(Game.FeatureTimer, 10);
  EXPECT_EQ(Game.ReelSpeed, 2);
  EXPECT_EQ(Game.WinCounter, 1);
  EXPECT_EQ(Game.Multiplier, 1);
  EXPECT_EQ(Game.GameId, 1);
  EXPECT_EQ(Game.FeatureType, -1);
  EXPECT_EQ(Game.CarriedFlag, 1);
  EXPECT_EQ(Game.RouletteChartDraws, 50);
  EXPECT_EQ(Game.Version.str(), "18.180608");
  EXPECT_EQ(Game.CardHistory.str(), "11111111111111");
  const std::int32_t sounds[] = {Game.Music,    Game.FeatureMusic, Game.Greetings,
                                 Game.Sounds,   Game.SpinBeep,     Game.ScatterSound,
                                 Game.JackpotSounds};
  // In the order of the array above: scatter sound and jackpot sounds are the two that start off.
  const std::int32_t expectedSounds[] = {1, 1, 1, 1, 1, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(sounds[i], expectedSounds[i]) << "sound option " << i;
  for (int line = 1; line <= kPayLineCount; ++line) EXPECT_EQ(Game.PayLines[line].Active, 1);
  EXPECT_EQ(Game.Combinations[3].Pay, 0);
  EXPECT_EQ(SymbolPays[9][5], 0);
  EXPECT_EQ(ReelGrid[4], 0);
  EXPECT_EQ(ReelStrips[2][10], 0);
  EXPECT_EQ(WildSymbol, 9);
  EXPECT_EQ(ProgramClosing, 0);
  EXPECT_EQ(ImageLocations.CellCount, 0);
}

TEST_F(GameStateTest, FixedCapacityTextsKeepOnlyWhatFits) {
  Game.PlayerName = "A player name far longer than twenty";
  // Cut after 20 characters, in the middle of "longer".
  EXPECT_EQ(Game.PlayerName.str(), "A player name far lo");
  Game.CardHistory = "123456789012345678";
  EXPECT_EQ(Game.CardHistory.size(), 14u);
  Game.Version = "short";
  EXPECT_EQ(Game.Version.str(), "short");
}

TEST_F(GameStateTest, ReelRecordsGetRandomStopsAndSpin) {
  // A leftover distance, to show that the reset clears it.
  ReelStates[3].Travel = 500;
  ResetReelStates();
  for (int reel = 1; reel <= kMaxReels; ++reel) {
    EXPECT_GE(ReelStates[reel].StopPosition, 0);
    EXPECT_LE(ReelStates[reel].StopPosition, 68);
    EXPECT_EQ(ReelStates[reel].Spinning, 1);
    EXPECT_EQ(ReelStates[reel].Travel, 0);
  }
  // Drawn from the generator in reel order.
  SetRandSeed(20240601);
  const std::int32_t first = Random(69);
  const std::int32_t second = Random(69);
  EXPECT_EQ(ReelStates[1].StopPosition, first);
  EXPECT_EQ(ReelStates[2].StopPosition, second);
}

TEST_F(GameStateTest, PictureNamesOfTheReelImageList) {
  EXPECT_STREQ(ReelPictureName(0), "Left Blank");
  EXPECT_STREQ(ReelPictureName(kScatter), "Scatter");
  EXPECT_STREQ(ReelPictureName(kWildcard), "Wildcard");
  EXPECT_STREQ(ReelPictureName(13), "Present");
  EXPECT_STREQ(ReelPictureName(14), "Flasher");
  EXPECT_STREQ(ReelPictureName(21), "Quintessa");
  EXPECT_STREQ(ReelPictureName(23), "Bonusheart");
  // 15 lies in a gap between named pictures, so a caller has to expect a null pointer inside the
  // range as well as outside it.
  EXPECT_EQ(ReelPictureName(15), nullptr);
  EXPECT_EQ(ReelPictureName(-1), nullptr);
}

// A machine shape, a cell number counted from 1 and the position expected for that cell.
struct CellCase {
  int reels, rows, cell;
  int x, top, bottom;
};

class ImageLocationsTest : public GameTest, public ::testing::WithParamInterface<CellCase> {};

// Cells are numbered row by row, with columns 143 apart and rows 140 high. With 5 reels, cell 7 is
// the second cell of the second row: X = 143, Top = 140, Bottom = 280.
TEST_P(ImageLocationsTest, CellGeometry) {
  const CellCase& c = GetParam();
  Game.ReelCount = c.reels;
  RowCount = c.rows;
  // Set before Init, which has to clear marks left from an earlier game.
  ImageLocations.Cells[c.cell].WinMark = 1;
  ImageLocations.Init();
  EXPECT_EQ(ImageLocations.CellCount, c.reels * c.rows);
  const TImageCell& cell = ImageLocations.Cells[c.cell];
  EXPECT_EQ(cell.X, c.x);
  EXPECT_EQ(cell.Top, c.top);
  EXPECT_EQ(cell.Bottom, c.bottom);
  EXPECT_EQ(cell.FaceDown, 1);
  EXPECT_EQ(cell.JackpotLevel, -1);
  EXPECT_EQ(cell.WinMark, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ImageLocationsTest,
                         ::testing::Values(CellCase{5, 3, 1, 0, 0, 140},
                                           CellCase{5, 3, 7, 143, 140, 280},
                                           CellCase{5, 3, 15, 572, 280, 420},
                                           CellCase{6, 3, 6, 715, 0, 140},
                                           CellCase{6, 3, 13, 0, 280, 420},
                                           CellCase{6, 4, 19, 0, 420, 560},
                                           CellCase{6, 4, 24, 715, 420, 560}));

TEST_F(GameStateTest, FiveReelShapeLaysOutScalesAndRedraws) {
  Game.PayoutMode = 1;
  Game.SpinWin = 340;
  // Switched on so that the change of shape can be seen to stop it.
  FlashTimer.SetEnabled(true);
  Make5Reel();
  EXPECT_EQ(Game.ReelCount, 5);
  EXPECT_EQ(RowCount, 3);
  EXPECT_EQ(ImageLocations.CellCount, 15);
  EXPECT_EQ(Game.ShownWin, 340);
  EXPECT_FALSE(FlashTimer.Enabled());
  EXPECT_EQ(hooks.prepScreens, 1);
  EXPECT_EQ(hooks.reelContentDraws, 1);
  EXPECT_EQ(hooks.reelFlips, 1);
  EXPECT_EQ(Game.CombinationCount, 40);
  // The switch ends with the table scaled by the stored payout mode (150 div 5).
  EXPECT_EQ(SymbolPays[kWildcard][5], 30);
  // Five reels cannot show six of a kind, so that column must be empty.
  EXPECT_EQ(SymbolPays[kWildcard][6], 0);
  for (int reel = 1; reel <= 5; ++reel) {
    for (int position = 1; position <= kStripLength; ++position) {
      ASSERT_TRUE(IsSymbol(ReelStrips[reel][position])) << reel << ":" << position;
    }
  }
}

TEST_F(GameStateTest, SixReelShapesLayOutThreeOrFourRows) {
  Game.PayoutMode = 5;
  Make6Reel();
  EXPECT_EQ(Game.ReelCount, 6);
  EXPECT_EQ(RowCount, 3);
  EXPECT_EQ(ImageLocations.CellCount, 18);
  EXPECT_EQ(Game.CombinationCount, 53);
  EXPECT_EQ(SymbolPays[kWildcard][6], 400);
  EXPECT_EQ(hooks.initScreens, 1);

  // Despite its name this gives six reels with four rows, hence 6 * 4 = 24 cells.
  Make7Reel();
  EXPECT_EQ(Game.ReelCount, 6);
  EXPECT_EQ(RowCount, 4);
  EXPECT_EQ(ImageLocations.CellCount, 24);
  EXPECT_EQ(ImageLocations.Cells[24].Top, 420);
  // Row 4 starts after three rows of six cells: 3 * 6 + 1 = 19.
  EXPECT_EQ(Game.PayLines[4].Cells[1], 19);  // line 4 runs along row 4
  // Still 400 after the second change of shape: the payout mode is applied to fresh pays and not
  // once more to the scaled ones.
  EXPECT_EQ(SymbolPays[kWildcard][6], 400);
  for (int position = 1; position <= kStripLength; ++position) {
    ASSERT_TRUE(IsSymbol(ReelStrips[6][position])) << position;
  }
}

TEST_F(GameStateTest, StartUpValuesThenTheStateAfterTheFilesAreLoaded) {
  Game.PayoutMode = 2;
  WildSymbol = 4;
  // Set by start-up before the defaults: the display mode found and changed, the rows of the
  // drawing set-up.
  DisplayModeChanged = 1;
  SavedDisplayMode = TDisplaySettings{1280, 1024, 24, 75};
  RowCount = 4;
  // Restores the defaults but has to keep what was set before it; RowCount is among the values
  // kept, while WildSymbol and PayoutMode are overwritten.
  SetStartUpValues();
  EXPECT_EQ(DisplayModeChanged, 1);
  EXPECT_EQ(SavedDisplayMode.Width, 1280);
  EXPECT_EQ(SavedDisplayMode.Height, 1024);
  EXPECT_EQ(SavedDisplayMode.ColourDepth, 24);
  EXPECT_EQ(SavedDisplayMode.RefreshRate, 75);
  EXPECT_EQ(RowCount, 4);
  EXPECT_EQ(WildSymbol, 9);
  EXPECT_EQ(Game.PayoutMode, 4);
  EXPECT_EQ(Game.ScatterFrames, 7);
  EXPECT_EQ(Game.WildFrames, 4);

  // As a loaded profile and side settings might leave them.
  Game.FeatureTimer = -5;
  Game.PayoutMode = 5;
  ReelStep = 3;
  Game.PayLines[9].Active = 0;
  Game.PayLines[9].Colour = 0x00FF00;
  // Corrects loaded values and then sets up the five-reel shape, which is why RowCount goes from 4
  // to 3.
  CompleteStartUpState("C:\\Games\\quintessa.exe");

  EXPECT_EQ(Game.FeatureTimer, 1);
  EXPECT_EQ(ReelStep, 20);
  EXPECT_EQ(Game.ProgramPath.str(), "C:\\Games\\quintessa.exe");
  EXPECT_EQ(Game.PayLines[9].Active, 1);
  EXPECT_EQ(Game.PayLines[9].Colour, 0);
  EXPECT_EQ(Game.ReelCount, 5);
  EXPECT_EQ(RowCount, 3);
  // The loaded payout mode 5 is kept and applied: 150 * 2 = 300.
  EXPECT_EQ(SymbolPays[kWildcard][5], 300);
  for (int reel = 1; reel <= kMaxReels; ++reel) {
    EXPECT_GE(ReelStates[reel].StopPosition, 0);
    EXPECT_LE(ReelStates[reel].StopPosition, 68);
  }
}

TEST(StoredCounters, StopAtTheLargestValueTheirFieldHolds) {
  // Each pair is the value before and after. The last one stays where it is, since adding 1 to the
  // largest 32-bit value would overflow.
  const std::int32_t cases[][2] = {{0, 1}, {-1, 0}, {2147483646, 2147483647}, {2147483647, 2147483647}};
  for (const auto& c : cases) {
    std::int32_t counter = c[0];
    CountOneMore(counter);
    EXPECT_EQ(counter, c[1]) << c[0];
  }
}

}  // namespace
