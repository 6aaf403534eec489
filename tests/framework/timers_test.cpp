#include "gtest_win.h"

#include "framework/timers.h"
#include "message_pump.h"

namespace {

using message_pump::DrainMessages;
using message_pump::PumpUntil;

// The ticks of the system timer.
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
  EXPECT_FALSE(KillTimer(timer.WindowHandle(), 1)) << "the system timer is given back";
  // A tick that was already on its way when the timer stopped runs nothing.
  const int stopped = ticks;
  SendMessageA(timer.WindowHandle(), WM_TIMER, 1, 0);
  EXPECT_EQ(ticks, stopped);

  timer.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return ticks > stopped; }));
  timer.SetInterval(0);
  EXPECT_FALSE(timer.Running());
}

// Ticks are handed to the timer's window by the test itself here, as the system would deliver
// them: what the timer does with them does not hang on the machine's speed.
TEST(Timers, TicksWaitingInTheQueueAreDroppedWhenTheCountStartsAnew) {
  TTimer timer(nullptr);
  timer.SetInterval(3600000);  // no tick of its own during the test
  int ticks = 0;
  timer.OnTimer = [&](TObject*) { ++ticks; };
  for (int i = 0; i < 3; ++i) PostMessageA(timer.WindowHandle(), WM_TIMER, 1, 0);
  timer.SetInterval(3500000);
  DrainMessages();
  EXPECT_EQ(ticks, 0) << "ticks of the old count never arrive";

  PostMessageA(timer.WindowHandle(), WM_TIMER, 1, 0);
  DrainMessages();
  EXPECT_EQ(ticks, 1);
}

TEST(Timers, TicksDuringANestedWaitInsideTheHandlerAreDropped) {
  TTimer timer(nullptr);
  timer.SetInterval(3600000);
  int ticks = 0;
  int ticksSeenInside = -1;
  timer.OnTimer = [&](TObject* sender) {
    if (++ticks != 1) return;
    // A nested wait lets messages run: two ticks arrive meanwhile.
    for (int i = 0; i < 2; ++i) SendMessageA(static_cast<TTimer*>(sender)->WindowHandle(), WM_TIMER, 1, 0);
    ticksSeenInside = ticks;
  };
  SendMessageA(timer.WindowHandle(), WM_TIMER, 1, 0);
  EXPECT_EQ(ticksSeenInside, 1);
  SendMessageA(timer.WindowHandle(), WM_TIMER, 1, 0);
  EXPECT_EQ(ticks, 2) << "and it keeps running afterwards";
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
