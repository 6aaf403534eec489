#include "gtest_win.h"

#include "framework/timers.h"
#include "message_pump.h"

namespace {

using message_pump::DrainMessages;
using message_pump::PumpUntil;

TEST(Timers, TicksArriveWhileEnabledAndStopWhenDisabled) {
  TTimer timer(nullptr);
  int ticks = 0;
  TObject* sender = nullptr;
  timer.SetInterval(5);
  timer.OnTimer = [&](TObject* s) {
    ++ticks;
    sender = s;
  };
  EXPECT_TRUE(timer.Running());
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  EXPECT_EQ(sender, &timer);

  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Running());
  int stopped = ticks;
  for (int i = 0; i < 10; ++i) {
    Sleep(10);
    DrainMessages();
  }
  EXPECT_EQ(ticks, stopped);

  timer.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return ticks > stopped; }));
  timer.SetInterval(0);
  EXPECT_FALSE(timer.Running());
}

TEST(Timers, ABusyHandlerDoesNotLeaveTicksQueuedUp) {
  TTimer timer(nullptr);
  timer.SetInterval(5);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 1) Sleep(200);  // forty intervals go by
  };
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 1; }));
  // Whatever is waiting now runs: one pending tick (two if an interval passes while draining),
  // where a queue would hold the forty that went by.
  DrainMessages();
  EXPECT_LT(ticks, 10);
}

TEST(Timers, TicksDuringANestedWaitInsideTheHandlerAreDropped) {
  TTimer timer(nullptr);
  timer.SetInterval(5);
  int ticks = 0;
  int ticksSeenInside = -1;
  timer.OnTimer = [&](TObject*) {
    if (++ticks != 1) return;
    for (int i = 0; i < 20; ++i) {  // a nested wait that lets messages run
      Sleep(10);
      DrainMessages();
    }
    ticksSeenInside = ticks;
  };
  ASSERT_TRUE(PumpUntil([&] { return ticksSeenInside >= 0; }));
  EXPECT_EQ(ticksSeenInside, 1);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 2; }));  // and it keeps running afterwards
}

TEST(Timers, ATimerMayFreeItselfFromItsHandlerAndItsOwnerFreesIt) {
  TComponent owner(nullptr);
  auto* timer = new TTimer(&owner);
  timer->SetInterval(5);
  bool fired = false;
  timer->OnTimer = [&](TObject* sender) {
    fired = true;
    delete sender;
  };
  ASSERT_TRUE(PumpUntil([&] { return fired; }));
  EXPECT_EQ(owner.ComponentCount(), 0);
  for (int i = 0; i < 5; ++i) {
    Sleep(10);
    DrainMessages();
  }
  new TTimer(&owner);  // freed with the owner
}

TEST(Timers, PublishedPropertiesHaveTheirDefaults) {
  TTimer timer(nullptr);
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_TRUE(timer.Running());  // a handler assigned now gets the ticks
  SetPropValue(&timer, "Interval", "250");
  SetPropValue(&timer, "Enabled", "False");
  EXPECT_EQ(timer.Interval(), 250u);
  EXPECT_FALSE(timer.Running());
}

}  // namespace
