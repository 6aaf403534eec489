/*
 * Runs the reel animation, NDR, from known stops and travels and checks where the reels end, what
 * is drawn and which sounds play. Travels are in pixels and a symbol is 140 high, so the whole
 * cells in a travel turn the strip and the 59 pixels left over are settled afterwards. The fixture
 * fills the shared strips and ReelStates before each test; NDR uses the travels up and returns the
 * stop order and each reel's travel. The hooks record pictures, sounds and flips, and their
 * message callback lets a test look in, or close the program, in mid-spin.
 */
#include "game/reel_animation.h"

#include <algorithm>

#include "game/image_locations.h"
#include "game/reel_strips.h"
#include "game/symbols.h"
#include "spin_test_support.h"

namespace {

// The travels of a paid spin on three rows: 60 - 1 + 1260, reel 2 a further 1260, then 2100 ...
constexpr std::int32_t kPlannedTravel[6] = {1319, 2579, 3419, 4539, 5659, 6779};

class ReelAnimationTest : public SpinTest {
 protected:
  void SetUp() override {
    SpinTest::SetUp();
    Game.ReelCount = 5;
    RowCount = 3;
    ReelStep = 20;
    Game.ReelSpeed = 2;
    ImageLocations.Init();
    // Strips without scatters, every position telling its reel and place apart.
    const std::int32_t symbols[] = {kTeddy, kAce, kKing, kChocolates, kFlowers, kNine,
                                    kJack,  kTen, kQueen, kEight,     kPresent};
    // Eleven symbols in rotation, shifted by one from reel to reel, so a stop that is wrong by a
    // single position shows up in the grid.
    for (int reel = 1; reel <= kMaxReels; ++reel) {
      for (int position = 1; position <= kStripLength; ++position) {
        ReelStrips[reel][position] = symbols[(position + reel) % 11];
      }
      ReelStates[reel] = TReelState();
      // Starts at 11, 22, 33 and so on, which leaves room for the planned travels without a wrap:
      // reel 5 goes from 55 by 40 cells to 15.
      ReelStates[reel].StopPosition = (reel * 11) % kStripLength;
      // The table has six entries, so reels past the sixth share the last one.
      ReelStates[reel].Travel = kPlannedTravel[std::min(reel, 6) - 1];
    }
  }

  static TReelFlags Reels(std::initializer_list<int> reels) {
    TReelFlags flags;
    for (int reel : reels) flags[reel] = true;
    return flags;
  }

  std::int32_t Count(const std::string& wave) const {
    return static_cast<std::int32_t>(std::count(hooks.waves.begin(), hooks.waves.end(), wave));
  }
};

// Reel 1 starts at 11 and travels 1319 pixels, 9 cells and 59 over. It stops at 2, and its rows
// show strip positions 3, 4 and 5 from top to bottom.
TEST_F(ReelAnimationTest, ReelsStopInTurnAlignedAndTheGridShowsTheStrips) {
  OneBased<std::int32_t, kMaxReels> startStops;
  for (int reel = 1; reel <= kMaxReels; ++reel) startStops[reel] = ReelStates[reel].StopPosition;

  const TReelAnimationResult result = NDR(Reels({1, 2, 3, 4, 5}));

  EXPECT_FALSE(result.Interrupted);
  EXPECT_EQ(result.StopOrder, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Count("Spin"), 5) << "one stop sound per reel";
  for (int reel = 1; reel <= 5; ++reel) {
    const TReelState& state = ReelStates[reel];
    EXPECT_EQ(result.TravelAtStop[reel], kPlannedTravel[reel - 1]);
    EXPECT_EQ(state.Travel, 0);
    EXPECT_EQ(state.StopState, 1);
    EXPECT_EQ(state.PixelOffset, 0) << "settled into its cell";
    // One symbol per whole cell travelled, the strip running downwards.
    const std::int32_t moved = kPlannedTravel[reel - 1] / 140;
    // In C++ the result of % keeps the sign of the dividend, so the strip length is added and %
    // taken again: start 0 less 9 gives -9, then 60.
    EXPECT_EQ(state.StopPosition, ((startStops[reel] - moved) % kStripLength + kStripLength) %
                                      kStripLength)
        << reel;
    for (int row = 1; row <= 3; ++row) {
      // Cells are numbered row by row from 1: row 2 of reel 3 is cell 8.
      const std::int32_t cell = (row - 1) * 5 + reel;
      EXPECT_EQ(ReelGrid[cell], ReelStrips[reel][GetNextImage(state.StopPosition + row)]);
      EXPECT_EQ(ImageLocations.Cells[cell].LastSymbol, ReelGrid[cell]);
    }
  }
  EXPECT_EQ(ReelStates[6].StopPosition, startStops[6]) << "reel 6 is not in play with 5 reels";
  EXPECT_GT(hooks.reelFlips, 0);
  // Integer division by the ReelSpeed of 2 from SetUp, so an odd last frame adds no flip.
  EXPECT_EQ(hooks.reelFlips, result.Frames / 2) << "every ReelSpeed-th frame";
}

// A reel turning past position 0 of its strip goes on at 68: started near 0 it ends as far
// round the strip as the same travel takes it from anywhere else, and it never stands on a
// position outside 0..68.
TEST_F(ReelAnimationTest, AReelPassingPositionZeroGoesOnAtSixtyEight) {
  // Spins reel 1 alone from the given stop and returns where it ends. The travel is set each time
  // because NDR leaves it at 0, and the callback is renewed because it fills this run's own list.
  auto endFrom = [this](std::int32_t start) {
    ReelStates[1].StopPosition = start;
    ReelStates[1].Travel = kPlannedTravel[0];
    std::vector<std::int32_t> positions;
    hooks.onMessages = [&positions] { positions.push_back(ReelStates[1].StopPosition); };
    NDR(Reels({1}));
    for (std::int32_t position : positions) EXPECT_TRUE(position >= 0 && position <= 68) << position;
    return ReelStates[1].StopPosition;
  };
  const std::int32_t farFromZero = endFrom(50);
  // From 50 the reel cannot reach 0, so plain subtraction works: 9 cells take it to 41.
  const std::int32_t moved = 50 - farFromZero;
  ASSERT_GT(moved, 3) << "the travel turns the reel by several symbols";
  // With 9 cells moved, starts 0, 1, 2 and 8 end at 60, 61, 62 and 68; 8 is the last start that
  // still passes 0.
  for (std::int32_t start : {0, 1, 2, moved - 1}) {
    EXPECT_EQ(endFrom(start), (start - moved + kStripLength) % kStripLength) << "from " << start;
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(ReelGrid[(row - 1) * 5 + 1], ReelStrips[1][GetNextImage(ReelStates[1].StopPosition + row)]);
    }
  }
}

TEST_F(ReelAnimationTest, AStoppedReelSitsLowAndCreepsUpOnePixelPerFrame) {
  NDR(Reels({1}));
  ASSERT_EQ(hooks.waves, std::vector<std::string>{"Spin"});
  // The reel's top row pass (drawn at offset - 140) from the frame its travel ran out.
  std::vector<std::int32_t> offsets;
  // Starting at the picture count noted for the stop sound leaves out the pictures of the turning
  // reel.
  for (std::size_t i = hooks.picturesBeforeWave[0]; i < hooks.pictures.size(); ++i) {
    const DrawnPicture& picture = hooks.pictures[i];
    // Reel 1 is drawn at x 0, and a negative y marks the pass above the window: -81 is offset 59,
    // -140 is offset 0.
    if (picture.x == 0 && picture.y < 0) offsets.push_back(picture.y + 140);
  }
  ASSERT_FALSE(offsets.empty());
  EXPECT_EQ(offsets.front(), 59) << "sat 60 pixels low, the offset its travel left";
  EXPECT_EQ(offsets.back(), 0);
  for (std::size_t i = 1; i < offsets.size(); ++i) EXPECT_EQ(offsets[i], offsets[i - 1] - 1);
}

// The reels that show a scatter, the pixels each reel then travels beyond kPlannedTravel, and the
// number of scatterin sounds.
struct AnticipationCase {
  const char* name;
  std::vector<int> scatterReels;
  bool feature;
  std::vector<std::int32_t> extraTravel;  // reels 1..5
  std::int32_t scatterinSounds;
};

class AnticipationTest : public ReelAnimationTest,
                         public ::testing::WithParamInterface<AnticipationCase> {};

// Once two reels have stopped on a scatter, the next reel travels 1400 pixels further, the one
// after it 2800, then 4200, with one sound for each stretched reel. As 1400 is ten whole cells,
// the 59 pixels left over do not change.
TEST_P(AnticipationTest, TwoScatterReelsStretchTheLaterReels) {
  const AnticipationCase& c = GetParam();
  Game.ScatterSound = 1;
  Game.FeatureActive = c.feature;
  // A strip of nothing but scatters shows one wherever the reel stops.
  for (int reel : c.scatterReels) FillStrip(reel, kScatter);

  const TReelAnimationResult result = NDR(Reels({1, 2, 3, 4, 5}));

  EXPECT_EQ(result.StopOrder, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  // Scatter reels are counted during a feature too, although nothing is stretched then.
  EXPECT_EQ(result.ScatterReels, static_cast<std::int32_t>(c.scatterReels.size()));
  for (int reel = 1; reel <= 5; ++reel) {
    EXPECT_EQ(result.TravelAtStop[reel] - kPlannedTravel[reel - 1], c.extraTravel[reel - 1])
        << "reel " << reel;
  }
  EXPECT_EQ(Count("scatterin"), c.scatterinSounds);
  EXPECT_EQ(Count("Spin"), 5);
}

// Scatters on reels 2 and 3 leave reels 4 and 5 to stretch, by 1400 and 2800. Scatters on 4 and 5
// leave no reel still turning, so nothing is added.
INSTANTIATE_TEST_SUITE_P(
    ScatterReels, AnticipationTest,
    ::testing::Values(
        AnticipationCase{"ReelsOneAndTwo", {1, 2}, false, {0, 0, 1400, 2800, 4200}, 3},
        AnticipationCase{"ReelOneOnly", {1}, false, {0, 0, 0, 0, 0}, 0},
        AnticipationCase{"ReelsTwoAndThree", {2, 3}, false, {0, 0, 0, 1400, 2800}, 2},
        AnticipationCase{"ReelsOneAndFour", {1, 4}, false, {0, 0, 0, 0, 1400}, 1},
        AnticipationCase{"LastTwoReels", {4, 5}, false, {0, 0, 0, 0, 0}, 0},
        AnticipationCase{"DuringAFeature", {1, 2, 3}, true, {0, 0, 0, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<AnticipationCase>& info) { return info.param.name; });

TEST_F(ReelAnimationTest, ScatterinNeedsTheScatterSoundOptionButTheStretchDoesNot) {
  Game.ScatterSound = 0;
  FillStrip(1, kScatter);
  FillStrip(2, kScatter);
  const TReelAnimationResult result = NDR(Reels({1, 2, 3, 4, 5}));
  EXPECT_EQ(Count("scatterin"), 0);
  EXPECT_EQ(result.TravelAtStop[5] - kPlannedTravel[4], 4200);
}

TEST_F(ReelAnimationTest, UltrafastMovesWholeCellsNeverSettlesAndNeverFlips) {
  Game.Ultrafast = 1;
  OneBased<std::int32_t, kMaxReels> startStops;
  for (int reel = 1; reel <= kMaxReels; ++reel) startStops[reel] = ReelStates[reel].StopPosition;
  const TReelAnimationResult result = NDR(Reels({1, 2, 3, 4, 5}));
  EXPECT_EQ(hooks.reelFlips, 0);
  for (int reel = 1; reel <= 5; ++reel) {
    EXPECT_EQ(ReelStates[reel].PixelOffset, 0);
    const std::int32_t moved = kPlannedTravel[reel - 1] / 140;
    EXPECT_EQ(ReelStates[reel].StopPosition,
              ((startStops[reel] - moved) % kStripLength + kStripLength) % kStripLength);
  }
  // 5659 / 140 is 40 cells, which makes 42 frames in all.
  EXPECT_EQ(result.Frames, kPlannedTravel[4] / 140 + 2) << "one cell per frame, then the stop";
}

TEST_F(ReelAnimationTest, AReelThatDoesNotSpinIsNeitherDrawnNorMoved) {
  const std::int32_t stop = ReelStates[3].StopPosition;
  const TReelAnimationResult result = NDR(Reels({1, 2, 4, 5}));
  EXPECT_EQ(ReelStates[3].StopPosition, stop);
  EXPECT_TRUE(std::none_of(hooks.pictures.begin(), hooks.pictures.end(),
                           [](const DrawnPicture& p) { return p.x == 2 * 143; }));
  EXPECT_EQ(result.StopOrder, (std::vector<std::int32_t>{1, 2, 4, 5}));
}

// Where the reels stop is fixed by their travels: a close during the animation runs the rest of
// it without drawing, and the reels end exactly where the drawn spin ends them, the stretch of
// two scatter reels included.
struct CloseCase {
  const char* name;
  std::vector<int> scatterReels;
  // The round of messages, counted from 1, in which the program starts closing.
  int closeAfterFrames;
  bool ultrafast;
};

class AnimationCloseTest : public ReelAnimationTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AnimationCloseTest, TheRemainingFramesRunUndrawnToTheSameStops) {
  const CloseCase& c = GetParam();
  Game.Ultrafast = c.ultrafast;
  Game.ScatterSound = 1;
  for (int reel : c.scatterReels) FillStrip(reel, kScatter);
  // Kept whole, travels included, because the first run uses them up and the second must start
  // from the same state.
  const OneBased<TReelState, kMaxReels> start = ReelStates;

  const TReelAnimationResult drawn = NDR(Reels({1, 2, 3, 4, 5}));
  const OneBased<TReelState, kMaxReels> drawnEnd = ReelStates;
  const OneBased<std::int32_t, kMaxCells> drawnGrid = ReelGrid;

  ReelStates = start;
  // Emptied so that a matching grid can only come from the second run.
  ReelGrid = {};
  hooks = SpinHooks();
  int frames = 0;
  std::size_t picturesAtClose = 0, wavesAtClose = 0;
  int flipsAtClose = 0;
  hooks.onMessages = [&] {
    // The counts are taken at the moment of closing. A further round would push frames past
    // closeAfterFrames and fail the check below.
    if (++frames < c.closeAfterFrames) return;
    ProgramClosing = 1;
    picturesAtClose = hooks.pictures.size();
    wavesAtClose = hooks.waves.size();
    flipsAtClose = hooks.reelFlips;
  };
  const TReelAnimationResult closed = NDR(Reels({1, 2, 3, 4, 5}));

  ASSERT_TRUE(closed.Interrupted);
  // Guards the case itself: a close after the last drawn frame would prove nothing.
  ASSERT_LT(c.closeAfterFrames, drawn.Frames);
  EXPECT_EQ(closed.Frames, drawn.Frames);
  EXPECT_EQ(closed.StopOrder, drawn.StopOrder);
  EXPECT_EQ(closed.ScatterReels, drawn.ScatterReels);
  for (int reel = 1; reel <= 5; ++reel) {
    EXPECT_EQ(closed.TravelAtStop[reel], drawn.TravelAtStop[reel]) << reel;
    EXPECT_EQ(ReelStates[reel].StopPosition, drawnEnd[reel].StopPosition) << reel;
    EXPECT_EQ(ReelStates[reel].Travel, 0) << reel;
  }
  for (int cell = 1; cell <= 15; ++cell) EXPECT_EQ(ReelGrid[cell], drawnGrid[cell]) << cell;
  EXPECT_EQ(frames, c.closeAfterFrames) << "no message runs once closing";
  EXPECT_EQ(hooks.pictures.size(), picturesAtClose) << "nothing is drawn once closing";
  EXPECT_EQ(hooks.waves.size(), wavesAtClose) << "nothing is played once closing";
  EXPECT_EQ(hooks.reelFlips, flipsAtClose);
}

INSTANTIATE_TEST_SUITE_P(
    Closes, AnimationCloseTest,
    ::testing::Values(CloseCase{"AtTheFirstFrame", {}, 1, false},
                      CloseCase{"WhileTheFirstReelsStop", {}, 70, false},
                      CloseCase{"BeforeTwoScatterReelsStretchTheRest", {1, 2}, 3, false},
                      CloseCase{"AfterTheStretch", {1, 2}, 200, false},
                      CloseCase{"InUltrafastMode", {2, 3}, 5, true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// At speed 1 a taller grid, a wider screen or shown jackpots leave fewer passes: at width 800
// three rows get 6, four rows 3, and four rows with jackpots 2.
TEST(DrawPassesTest, OnlyReelSpeedOneDrawsMoreThanOnce) {
  struct Case {
    std::int32_t speed, rows, width;
    bool jackpots;
    std::int32_t passes;
  };
  const Case cases[] = {
      {2, 3, 800, false, 1}, {1, 3, 800, false, 6},  {1, 4, 800, false, 3},
      {1, 4, 800, true, 2},  {1, 3, 1024, false, 3}, {1, 4, 1024, false, 1},
      {1, 3, 640, false, 6}, {1, 4, 640, false, 2},
  };
  for (const Case& c : cases) {
    Game.ReelSpeed = c.speed;
    RowCount = c.rows;
    Game.PlayJackpots = c.jackpots;
    EXPECT_EQ(DrawPassesPerFrame(c.width), c.passes)
        << c.speed << " " << c.rows << " " << c.width << " " << c.jackpots;
  }
  // There is no fixture here, so the test puts the globals back itself.
  ResetGameGlobals();
}

TEST_F(ReelAnimationTest, GridOfSixByFourWrapsAroundTheStripEnd) {
  Game.ReelCount = 6;
  RowCount = 4;
  ImageLocations.Init();
  ReelStates[6].StopPosition = 67;
  SetReelContents();
  // Stop 67 puts rows 1 and 2 on positions 68 and 69, and rows 3 and 4 wrap from 70 and 71 to 1
  // and 2. Reel 6 owns the last cell of each row of six.
  EXPECT_EQ(ReelGrid[6], ReelStrips[6][68]);
  EXPECT_EQ(ReelGrid[12], ReelStrips[6][69]);
  EXPECT_EQ(ReelGrid[18], ReelStrips[6][1]);
  EXPECT_EQ(ReelGrid[24], ReelStrips[6][2]);
}

}  // namespace
