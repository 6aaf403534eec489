#include "gtest_win.h"

#include <string>
#include <vector>

#include "game/reel_strips.h"
#include "jackpot_test_support.h"

namespace {

class PickGameTest : public JackpotTest {
 protected:
  void SetUp() override {
    JackpotTest::SetUp();
    // The tiles' reels turn back with a reel animation of a thousand frames; nothing here
    // waits for a message of the thread.
    hooks.runsMessages = false;
  }
  void SetShape(std::int32_t reels, std::int32_t rows) {
    Game.ReelCount = reels;
    RowCount = rows;
    ImageLocations.Init();
  }
  std::int32_t Cells() const { return Game.ReelCount * RowCount; }
  std::vector<std::int32_t> Levels() const {
    std::vector<std::int32_t> levels;
    for (int cell = 1; cell <= Cells(); ++cell) levels.push_back(ImageLocations.Cells[cell].JackpotLevel);
    return levels;
  }
  // A click in the middle of a cell.
  void Click(std::int32_t cell) {
    const TImageCell& tile = ImageLocations.Cells[cell];
    client->JackpotMouseDown(tile.X + 69, tile.Top + 70);
  }
  // The position (from 0) of the reveal that brings the won level to six, revealing cell by cell.
  static std::size_t EndingReveal(const std::vector<std::int32_t>& levels, std::int32_t won) {
    int count = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (levels[i] == won && ++count == 6) return i;
    }
    return levels.size();
  }
  void StartWonGame(std::int32_t level, double amount) {
    client->SetWon(true);
    client->Amount = amount;
    client->SetupJackpotGame(level);
  }
};

TEST_F(PickGameTest, TheTilesAreLaidOutSoThatOnlyTheWonLevelCanReachSix) {
  struct Shape {
    std::int32_t reels, rows;
  };
  for (const Shape& shape : {Shape{5, 3}, Shape{6, 3}, Shape{6, 4}}) {
    for (std::int32_t won = 0; won < 4; ++won) {
      for (std::uint32_t seed : {1u, 77u, 4096u, 20240817u, 0xDEADBEEFu}) {
        SetShape(shape.reels, shape.rows);
        SetRandSeed(seed);
        client = std::make_unique<TKV>(&screen, &services);
        StartWonGame(won, 10);
        const std::vector<std::int32_t> levels = Levels();
        int counts[4] = {0, 0, 0, 0};
        for (std::int32_t level : levels) {
          ASSERT_GE(level, 0);
          ASSERT_LT(level, 4);
          ++counts[level];
        }
        const std::string where = std::to_string(shape.reels) + "x" + std::to_string(shape.rows) + " won " +
                                  std::to_string(won) + " seed " + std::to_string(seed);
        EXPECT_GE(counts[won], 7) << where;
        for (int other = 0; other < 4; ++other) {
          if (other != won) {
            EXPECT_LE(counts[other], 5) << where;
          }
        }
        for (int cell = 1; cell <= Cells(); ++cell) EXPECT_EQ(ImageLocations.Cells[cell].FaceDown, 1) << where;

        // The same seed lays the same tiles.
        client = std::make_unique<TKV>(&screen, &services);
        SetRandSeed(seed);
        StartWonGame(won, 10);
        EXPECT_EQ(Levels(), levels) << where;
      }
    }
  }
}

TEST_F(PickGameTest, SettingUpTurnsTheReelsIntoCoveredTilesAndStartsTheCountdown) {
  Game.Ultrafast = 1;
  Game.Autoplay = 1;
  Game.FeatureTimer = 12;
  StartWonGame(1, 250);
  // Ultrafast off while the reels turn back, then on again; autoplay off and remembered.
  EXPECT_EQ(services.ultrafastSwitches, (std::vector<bool>{false, true}));
  EXPECT_TRUE(client->UltrafastWasOn);
  EXPECT_EQ(Game.Ultrafast, 1);
  EXPECT_TRUE(client->AutoplayWasOn);
  EXPECT_EQ(Game.Autoplay, 0);
  for (int reel = 1; reel <= 5; ++reel) {
    for (int position = 1; position <= kStripLength; ++position) ASSERT_EQ(ReelStrips[reel][position], 24);
  }
  // Every covered tile drawn cell by cell, 25 ms apart, then the whole display dimmed.
  std::vector<std::string> tiles;
  for (int cell = 1; cell <= 15; ++cell) {
    const TImageCell& tile = ImageLocations.Cells[cell];
    tiles.push_back("KVPeelback 0 (" + std::to_string(tile.X) + ", " + std::to_string(tile.Top) + ")");
  }
  EXPECT_EQ(screen.drawn, tiles);
  EXPECT_EQ(services.waits, std::vector<std::uint32_t>(15, 25));
  EXPECT_EQ(screen.dims, std::vector<std::int32_t>{190});
  EXPECT_TRUE(screen.instruction);
  EXPECT_TRUE(screen.reelInput);
  EXPECT_FALSE(screen.backdropInput);
  EXPECT_FALSE(screen.closeBox);
  EXPECT_TRUE(screen.countdownShown);
  EXPECT_EQ(screen.countdownText, " 12 ");
  EXPECT_TRUE(screen.countdownTimer);
  EXPECT_TRUE(client->TilesTakeClicks());
}

TEST_F(PickGameTest, ClickingRevealsTileByTileUntilTheWonLevelShowsSixThenTheChequeShows) {
  Game.Sounds = 1;
  StartWonGame(2, 1234.5);
  const std::vector<std::int32_t> levels = Levels();
  const std::size_t ending = EndingReveal(levels, 2);
  ASSERT_LT(ending, levels.size());
  screen.drawn.clear();
  services.waits.clear();
  const std::uint64_t started = services.now;

  int counts[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i <= ending; ++i) {
    const std::int32_t cell = static_cast<std::int32_t>(i) + 1;
    const TImageCell& tile = ImageLocations.Cells[cell];
    screen.drawn.clear();
    Click(cell);
    ++counts[levels[i]];
    EXPECT_EQ(ImageLocations.Cells[cell].FaceDown, 0);
    // The peel: the eight patterns of the tile, then the tile's level.
    ASSERT_EQ(screen.drawn.size(), 9u) << "cell " << cell;
    const std::string at = " (" + std::to_string(tile.X) + ", " + std::to_string(tile.Top) + ")";
    EXPECT_EQ(screen.drawn[0], "KVPeelback 0" + at);
    EXPECT_EQ(screen.drawn[7], "KVPeelback 7" + at);
    EXPECT_EQ(screen.drawn[8], "JackpotsSelected " + std::to_string(levels[i]) + at);
    if (i < ending) {
      EXPECT_TRUE(client->TilesTakeClicks()) << "cell " << cell;
      for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(screen.captions[level],
                  std::string(kJackpotLevelNames[level]) + " [ " + std::to_string(counts[level]) + " ]");
      }
    }
  }
  EXPECT_TRUE(client->PickOver);
  EXPECT_EQ(client->Revealed[2], 6);
  EXPECT_FALSE(client->Won());
  EXPECT_FALSE(client->TilesTakeClicks());
  EXPECT_FALSE(client->PickGameActive());
  EXPECT_EQ(screen.cheques, std::vector<std::string>{"$ 1234.50"});
  EXPECT_TRUE(screen.frozen[2]);
  EXPECT_FALSE(screen.frozen[1]);
  EXPECT_EQ(services.musicStops, 1);
  // Each reveal chimed; the cheque chimed once.
  EXPECT_EQ(services.files, [&] {
    std::vector<std::string> files(ending + 1, "JChime.ogg");
    files.push_back("Chime.ogg");
    return files;
  }());
  // 8 frames of 30 ms per reveal, then 750 ms before the cheque.
  std::vector<std::uint32_t> waits;
  for (std::size_t i = 0; i <= ending; ++i) waits.insert(waits.end(), 8, 30);
  waits.push_back(750);
  EXPECT_EQ(services.waits, waits);
  EXPECT_EQ(client->EndTick(), started + 30 * 8 * (ending + 1) + 750);
  EXPECT_EQ(client->ChequeTick(), client->EndTick());
  for (int level = 0; level < 4; ++level) EXPECT_EQ(screen.captions[level], kJackpotLevelNames[level]);
  EXPECT_FALSE(screen.instruction);
  EXPECT_TRUE(screen.reelInput);
  EXPECT_TRUE(screen.backdropInput);
  EXPECT_TRUE(screen.closeBox);
  EXPECT_FALSE(FlashTimer.Enabled());
  // The next spin's redraw lets the meters repaint again.
  screen.EndMeterUpdates();
  EXPECT_FALSE(screen.frozen[2]);
}

TEST_F(PickGameTest, WhenTheCountdownRunsOutTheTilesArePickedAutomatically) {
  Game.FeatureTimer = 3;
  StartWonGame(0, 80);
  services.waits.clear();
  client->TimerCountTimer();
  EXPECT_EQ(screen.countdownText, " 2 ");
  client->TimerCountTimer();
  EXPECT_EQ(screen.countdownText, " 1 ");
  EXPECT_TRUE(screen.countdownTimer);
  EXPECT_FALSE(client->PickOver);
  client->TimerCountTimer();
  EXPECT_EQ(screen.countdownText, " 0 ");
  EXPECT_FALSE(screen.countdownTimer);
  EXPECT_TRUE(client->AutoPick);
  EXPECT_FALSE(screen.countdownShown);
  EXPECT_TRUE(client->PickOver);
  EXPECT_EQ(client->Revealed[0], 6);
  for (int other = 1; other < 4; ++other) EXPECT_LE(client->Revealed[other], 5);
  EXPECT_EQ(screen.cheques, std::vector<std::string>{"$ 80.00"});
  // Every reveal, the last among them, is followed by a pause of 250 ms.
  int reveals = 0;
  for (int level = 0; level < 4; ++level) reveals += client->Revealed[level];
  std::size_t pauses = 0;
  for (std::uint32_t wait : services.waits) pauses += wait == 250;
  EXPECT_EQ(pauses, static_cast<std::size_t>(reveals));
}

TEST_F(PickGameTest, ClicksReachTheTilesOnlyWhileAPickGameIsSetUp) {
  // Before any pick game, even with a win pending.
  client->SetWon(true);
  Click(1);
  EXPECT_TRUE(screen.drawn.empty());
  EXPECT_EQ(ImageLocations.Cells[1].FaceDown, 1);

  StartWonGame(3, 5);
  screen.drawn.clear();
  // The gap between two reels holds no tile.
  client->JackpotMouseDown(140, 70);
  EXPECT_TRUE(screen.drawn.empty());
  // A revealed tile stays revealed and counts once.
  Click(4);
  const std::int32_t level = ImageLocations.Cells[4].JackpotLevel;
  Click(4);
  EXPECT_EQ(client->Revealed[level], 1);

  // After the cheque, clicks reveal nothing more.
  for (int cell = 1; cell <= Cells() && !client->PickOver; ++cell) Click(cell);
  ASSERT_TRUE(client->PickOver);
  screen.drawn.clear();
  for (int cell = 1; cell <= Cells(); ++cell) Click(cell);
  EXPECT_TRUE(screen.drawn.empty());
}

TEST_F(PickGameTest, TheCountdownStopsAtTheFirstClickAndWhenTheProgramCloses) {
  StartWonGame(1, 5);
  Click(2);
  EXPECT_FALSE(screen.countdownTimer);
  EXPECT_FALSE(screen.countdownShown);

  client = std::make_unique<TKV>(&screen, &services);
  StartWonGame(1, 5);
  ProgramClosing = 1;
  client->TimerCountTimer();
  EXPECT_FALSE(screen.countdownTimer);
  EXPECT_FALSE(client->AutoPick);
}

TEST_F(PickGameTest, AWinServedBetweenSpinsStartsItsPickGameWithoutWaitingForASpin) {
  services.poll = [](const TPollRequest&, TNMHTTP&) { return Answer("JWIN640.25*4*"); };
  screen.mayStart = false;
  client->TimerKVTimer();
  ASSERT_TRUE(FinishPoll());
  // Another screen holds the reel display: the win waits, blocking no spin, and no poll starts.
  EXPECT_TRUE(client->WinWaiting());
  EXPECT_FALSE(client->Won());
  EXPECT_FALSE(client->PickGameActive());
  TickAfter(60000);
  EXPECT_FALSE(client->Polling());
  // The same while the game is not between spins.
  screen.mayStart = true;
  services.betweenSpins = false;
  TickAfter(90);
  EXPECT_FALSE(client->PickGameActive());
  // Between spins with the reel display free, the next tick starts the pick game of the won level.
  services.betweenSpins = true;
  TickAfter(90);
  EXPECT_TRUE(client->Won());
  EXPECT_FALSE(client->WinWaiting());
  EXPECT_TRUE(client->TilesTakeClicks());
  EXPECT_EQ(client->Level, 3);
  EXPECT_DOUBLE_EQ(client->Amount, 640.25);
  // While it runs no poll starts.
  TickAfter(60000);
  EXPECT_FALSE(client->Polling());
  for (int cell = 1; cell <= Cells() && !client->PickOver; ++cell) Click(cell);
  EXPECT_EQ(screen.cheques, std::vector<std::string>{"$ 640.25"});
  EXPECT_EQ(client->Revealed[3], 6);
}

TEST_F(PickGameTest, TheOwnersCommandPlaysAMaxiPickGame) {
  client->GenerateDrumvale();
  EXPECT_TRUE(client->TilesTakeClicks());
  EXPECT_EQ(client->Level, 2);
  for (int cell = 1; cell <= Cells() && !client->PickOver; ++cell) Click(cell);
  EXPECT_EQ(client->Revealed[2], 6);
  EXPECT_EQ(screen.cheques, std::vector<std::string>{"$ 0.00"});
}

}  // namespace
