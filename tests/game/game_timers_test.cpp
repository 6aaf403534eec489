#include "game/game_timers.h"

#include "spin_test_support.h"

namespace {

// Lets the thread's messages run until `done` (bounded, so a timer that never fires fails).
template <typename Done>
bool PumpUntil(Done done) {
  for (int round = 0; round < 20000 && !done(); ++round) {
    Hooks().ProcessMessages();
    if (!done()) IdleUntilMessage();
  }
  return done();
}

TEST_F(SpinTest, TimersTickThroughTheThreadsMessageQueue) {
  Game.SpinWin = 30;
  PayTimer.SetInterval(1);
  PayTimer.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([] { return !PayTimer.Enabled(); })) << "the count-up ran to its end";
  EXPECT_EQ(Game.ShownWin, 30);
  EXPECT_EQ(hooks.gameScreenDraws.back(), 30);
}

TEST_F(SpinTest, AStoppedTimerNoLongerTicks) {
  Game.SpinWin = 1000;
  PayTimer.SetInterval(1);
  PayTimer.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([] { return Game.ShownWin > 0; }));
  ResetMainTimers();
  EXPECT_FALSE(PayTimer.Enabled());
  EXPECT_EQ(PayTimer.Interval(), 40u);
  const double shown = Game.ShownWin;
  WaitTimer.SetInterval(20);
  WaitTimer.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([] { return !WaitTimer.Enabled(); })) << "the wait's one shot fired";
  EXPECT_EQ(Game.ShownWin, shown);
}

}  // namespace
