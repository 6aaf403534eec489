#include "game/game_timers.h"

#include "spin_test_support.h"

namespace {

// Lets the thread's messages run until `done` (bounded by rounds, not by time, so a timer that
// never fires fails).
template <typename Done>
bool PumpUntil(Done done) {
  for (int round = 0; round < 20000 && !done(); ++round) {
    Hooks().ProcessMessages();
    if (!done()) IdleUntilMessage();
  }
  return done();
}

// The system's clock: real thread timers, their ticks delivered through the thread's queue.
TEST_F(SpinTest, TimersTickThroughTheThreadsMessageQueue) {
  ResetMainTimers();
  InstallGameClock(nullptr);
  Game.SpinWin = 30;
  PayTimer.SetInterval(1);
  PayTimer.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([] { return !PayTimer.Enabled(); })) << "the count-up ran to its end";
  EXPECT_EQ(Game.ShownWin, 30);
  EXPECT_EQ(hooks.gameScreenDraws.back(), 30);
}

TEST_F(SpinTest, AStoppedTimerNoLongerTicks) {
  Game.SpinWin = 1000;
  PayTimer.SetEnabled(true);
  clock.Advance(100);  // ticks at 40 and 80: 10 credits each
  ASSERT_EQ(Game.ShownWin, 20);

  PayTimer.SetEnabled(false);
  EXPECT_FALSE(clock.Runs(PayTimer)) << "the clock's timer is given back";
  clock.Advance(1000);
  EXPECT_EQ(Game.ShownWin, 20);

  // Stopping every timer at once does the same, and puts the start-up intervals back.
  PayTimer.SetInterval(5);
  PayTimer.SetEnabled(true);
  FlashTimer.SetEnabled(true);
  AutoTimer.SetEnabled(true);
  clock.Advance(5);
  ASSERT_EQ(Game.ShownWin, 30);
  ResetMainTimers();
  for (const TGameTimer* timer : {&PayTimer, &FlashTimer, &AutoTimer}) {
    EXPECT_FALSE(timer->Enabled()) << timer->Name();
    EXPECT_FALSE(clock.Runs(*timer)) << timer->Name();
  }
  EXPECT_EQ(PayTimer.Interval(), 40u);
  clock.Advance(1000);
  EXPECT_EQ(Game.ShownWin, 30);
}

TEST_F(SpinTest, ANewIntervalStartsTheRunningPeriodAnewAndTicksNeverQueue) {
  Game.SpinWin = 1000;
  PayTimer.SetEnabled(true);
  clock.Advance(30);
  PayTimer.SetInterval(100);  // the tick due at 40 moves to 130
  clock.Advance(99);
  EXPECT_EQ(Game.ShownWin, 0);
  clock.Advance(1);
  EXPECT_EQ(Game.ShownWin, 10);

  // Five periods during which no message runs bring one tick, not five.
  clock.Stall(500);
  EXPECT_EQ(Game.ShownWin, 20);
  clock.Advance(99);
  EXPECT_EQ(Game.ShownWin, 20) << "the next tick is a whole period later";
  clock.Advance(1);
  EXPECT_EQ(Game.ShownWin, 30);
}

}  // namespace
