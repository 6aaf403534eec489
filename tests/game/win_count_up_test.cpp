#include "game/win_count_up.h"

#include <vector>

#include "game/command_line.h"
#include "game/player_profile.h"
#include "spin_test_support.h"

namespace {

// Counts `win` up from 0 with the timer's ticks and returns every shown value.
std::vector<double> CountUp(double win) {
  Game.SpinWin = win;
  Game.ShownWin = 0;
  PayTimer.SetEnabled(true);
  std::vector<double> shown;
  for (int tick = 0; tick < 100000 && PayTimer.Enabled(); ++tick) {
    PayTimerTimer();
    if (PayTimer.Enabled() || shown.empty() || shown.back() != Game.ShownWin) {
      shown.push_back(Game.ShownWin);
    }
  }
  return shown;
}

std::vector<double> Steps(double from, double to, double by) {
  std::vector<double> values;
  for (double value = from; value <= to; value += by) values.push_back(value);
  return values;
}

std::vector<double> Join(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class WinCountUpTest : public SpinTest {
 protected:
  void SetUp() override {
    SpinTest::SetUp();
    SetFirstArgument("");
  }
  void TearDown() override {
    SetFirstArgument("");
    SpinTest::TearDown();
  }
};

TEST_F(WinCountUpTest, SmallWinsCountByTensThenByOnesOverTheLastFifty) {
  EXPECT_EQ(CountUp(60), Join({{10}, Steps(11, 60, 1)}));
  EXPECT_EQ(CountUp(200), Join({Steps(10, 150, 10), Steps(151, 200, 1)}));
  EXPECT_EQ(CountUp(5), Steps(1, 5, 1)) << "within fifty of the win from the start";
  EXPECT_FALSE(PayTimer.Enabled());
}

TEST_F(WinCountUpTest, WinsAboveAThousandJumpToAHundredThenStepByTheDistanceLeft) {
  EXPECT_EQ(CountUp(1008), Join({{100}, Steps(105, 200, 5), Steps(300, 900, 100),
                                 Steps(905, 1005, 5), {1008}}));
  // A large win takes the big steps first and ends exactly on the win.
  const std::vector<double> shown = CountUp(12345678);
  ASSERT_GE(shown.size(), 25u);
  EXPECT_EQ(shown[0], 100);
  EXPECT_EQ(shown[20], 200);
  EXPECT_EQ(shown[21], 500200) << "at least 10,000,000 to go: steps of 500,000";
  EXPECT_EQ(shown.back(), 12345678);
  for (std::size_t i = 1; i < shown.size(); ++i) ASSERT_GT(shown[i], shown[i - 1]);
}

// One step from a shown amount towards a win above 1000: the step is chosen by what is left.
TEST_F(WinCountUpTest, EachStepOfABigWinIsChosenByWhatIsLeft) {
  struct Case {
    double win, shown, next;
  };
  const Case cases[] = {
      {5000000, 0, 100},                   // the first step
      {5000000, 150, 155},                 // below 200: fives
      {20000000, 200, 500200},             // ten million or more to go
      {10000200, 200, 500200},             // exactly ten million to go
      {10000199, 200, 50200},              // just under ten million
      {2000000, 200, 50200},               // a million or more
      {2000200, 1000200, 1050200},         // exactly a million to go
      {2000199, 1000200, 1020200},         // just under a million
      {150000, 200, 20200},                // a hundred thousand or more
      {50000, 200, 2200},                  // ten thousand or more
      {8000, 200, 1200},                   // five thousand or more
      {3000, 200, 300},                    // two hundred or more
      {3000, 2850, 2855},                  // less than two hundred
      {1000002, 1000000, 1000002},         // a step never passes the win
  };
  for (const Case& c : cases) {
    Game.SpinWin = c.win;
    Game.ShownWin = c.shown;
    PayTimer.SetEnabled(true);
    PayTimerTimer();
    EXPECT_EQ(Game.ShownWin, c.next) << c.shown << " of " << c.win;
  }
}

TEST_F(WinCountUpTest, EveryStepDrawsTheShownWinAndTheLastSwitchesTheTimerOff) {
  Game.SpinWin = 30;
  Game.ShownWin = 29;
  PayTimer.SetEnabled(true);
  PayTimerTimer();
  EXPECT_EQ(Game.ShownWin, 30);
  EXPECT_TRUE(PayTimer.Enabled()) << "reaching the win is noticed by the next tick";
  PayTimerTimer();
  EXPECT_FALSE(PayTimer.Enabled());
  EXPECT_EQ(hooks.gameScreenDraws, (std::vector<double>{30, 30}));
}

TEST_F(WinCountUpTest, NoWinCounterArgumentShowsTheWholeWinAtOnce) {
  SetFirstArgument("/nowincounter");
  Game.SpinWin = 5000;
  PayTimer.SetEnabled(true);
  PayTimerTimer();
  EXPECT_EQ(Game.ShownWin, 5000);
  EXPECT_FALSE(PayTimer.Enabled());

  // Spelled otherwise it counts as usual.
  SetFirstArgument("/NoWinCounter");
  Game.ShownWin = 0;
  PayTimer.SetEnabled(true);
  PayTimerTimer();
  EXPECT_EQ(Game.ShownWin, 100);
}

TEST_F(WinCountUpTest, WhileClosingTheLastTickStillSteps) {
  ProgramClosing = 1;
  Game.SpinWin = 400;
  PayTimer.SetEnabled(true);
  PayTimerTimer();
  EXPECT_FALSE(PayTimer.Enabled());
  EXPECT_EQ(Game.ShownWin, 10);
}

TEST_F(WinCountUpTest, TheCeilingMovesCreditsToTheBankAndSavesTheProfile) {
  ScratchFolder folder;
  Game.DataDir = folder.Path();
  Game.Credits = 1000000000000.0;
  Game.Bank = 5;
  UpdateCredits(false);
  EXPECT_EQ(Game.Credits, 100000000000.0);
  EXPECT_EQ(Game.Bank, 100000000005.0);
  EXPECT_TRUE(FileExists(ProfilePath()));
  EXPECT_TRUE(hooks.gameScreenDraws.empty()) << "no redraw asked";

  Game.Credits = 999999999999.0;  // at the ceiling, not above it
  Game.ShownWin = 12;
  UpdateCredits(true);
  EXPECT_EQ(Game.Credits, 999999999999.0);
  EXPECT_EQ(hooks.gameScreenDraws, std::vector<double>{12});
}

TEST_F(WinCountUpTest, WinMusicByTheSizeOfTheWin) {
  struct Case {
    double win;
    std::int32_t stream;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 7}, Case{500, 7}, Case{501, 6}, Case{1500, 6}}) {
    Game.SpinWin = c.win;
    EXPECT_EQ(ChooseWinMusic(), c.stream) << c.win;
  }
  Game.SpinWin = 1501;
  std::vector<int> songs(4);
  for (int spin = 0; spin < 60; ++spin) {
    const std::int32_t song = ChooseWinMusic();
    ASSERT_GE(song, 1);
    ASSERT_LE(song, 3);
    EXPECT_EQ(song, LastWinSong);
    ++songs[song];
  }
  EXPECT_GT(songs[1], 0);
  EXPECT_GT(songs[2], 0);
  EXPECT_GT(songs[3], 0);
}

}  // namespace
