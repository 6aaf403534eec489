/*
 * Drives TLUXHiTimer through a fake clock, so no check on ticking depends on real time passing.
 * The fixture installs the clock before a test builds its timer; the test then ends a period by
 * hand, with FireMultimedia for the multimedia mode or ReleaseWait for the worker-thread mode.
 * Ticks meant for the user-interface thread run only while the test pumps messages, which is why a
 * PumpUntil or DrainMessages stands between causing a tick and counting it. The counters on the
 * clock (Waits, LastWait, Waiter, Stopped) show what the timer asked for and which thread asked.
 */
#include "gtest_win.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <vector>

#include "controls/hi_timer.h"
#include "controls_test_support.h"
#include "framework/exceptions.h"
#include "framework/threads.h"

using namespace controls_test;

namespace {

// The clock is a default that timers pick up, so it has to be in place before a test constructs
// one. Timers local to a test body are destroyed before the fixture, so the clock outlives them;
// the destructor then takes the pointer back, because it would otherwise dangle into the next
// test.
struct HiTimerTest : public ::testing::Test {
  HiTimerTest() {
    InitThreadSynchronization();
    SetDefaultHiTimerClock(&clock);
  }
  ~HiTimerTest() override { SetDefaultHiTimerClock(nullptr); }
  FakeHiTimerClock clock;
};

TEST_F(HiTimerTest, MultimediaTicksArriveOnTheUserInterfaceThread) {
  TLUXHiTimer timer(nullptr, 25);
  std::vector<DWORD> threads;
  timer.SetUseThread(false);
  timer.SetOnTimer([&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    threads.push_back(GetCurrentThreadId());
  });
  EXPECT_EQ(timer.TimerId(), 0u) << "nothing runs until enabled";
  timer.SetEnabled(true);
  EXPECT_EQ(clock.Delay, 25u);
  EXPECT_EQ(clock.Resolution, 25u);
  const UINT first = timer.TimerId();
  ASSERT_EQ(first, clock.CurrentId);

  // The vector needs no lock: this tick is delivered through the message queue and its handler
  // runs on the thread that pumps, the same one that reads the size.
  clock.FireMultimedia(first);
  ASSERT_TRUE(PumpUntil([&] { return threads.size() == 1; }));
  EXPECT_EQ(threads[0], GetCurrentThreadId());

  // A change restarts the timer; a tick of the old one that was still on its way is dropped.
  timer.SetInterval(40);
  EXPECT_EQ(clock.Stopped, (std::vector<UINT>{first}));
  // One tick carries the stopped id and one the current id. Only the second may count, so the
  // total goes from 1 to 2; the drain afterwards gives a late stale tick its chance to show up as
  // a third.
  clock.FireMultimedia(first);
  clock.FireMultimedia(timer.TimerId());
  ASSERT_TRUE(PumpUntil([&] { return threads.size() == 2; }));
  DrainMessages();
  EXPECT_EQ(threads.size(), 2u);
}

TEST_F(HiTimerTest, ARefusedMultimediaTimerIsReportedAndTheNextStartAsksAgain) {
  TLUXHiTimer timer(nullptr, 25);
  int ticks = 0;
  timer.SetUseThread(false);
  timer.SetOnTimer([&](TObject*) { ++ticks; });
  clock.Refuse = true;
  try {
    timer.SetEnabled(true);
    // Reached only if SetEnabled returns normally, so a missing exception fails the test instead
    // of passing unnoticed.
    ADD_FAILURE() << "the refusal was not reported";
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Not enough timers available");
  }
  EXPECT_EQ(timer.TimerId(), 0u) << "no timer is held";
  EXPECT_EQ(timer.Thread(), nullptr);

  // The next change starts afresh, and the timer the system gives then ticks.
  clock.Refuse = false;
  // Enabled is not set again here: the interval change alone has to start the timer, which shows
  // that the refused start left it enabled.
  timer.SetInterval(30);
  ASSERT_NE(timer.TimerId(), 0u);
  EXPECT_EQ(clock.Delay, 30u);
  clock.FireMultimedia(timer.TimerId());
  EXPECT_TRUE(PumpUntil([&] { return ticks == 1; }));
}

TEST_F(HiTimerTest, IntervalIsKeptInsideTheTimerDevicesPeriodRange) {
  TLUXHiTimer timer(nullptr);
  EXPECT_EQ(timer.Interval(), 1000u);
  // Both ends are clamped rather than refused: 0 becomes 1 and 0xFFFFFFFF becomes 1000000 under
  // the fixture's clock.
  timer.SetInterval(0);
  EXPECT_EQ(timer.Interval(), 1u);
  timer.SetInterval(0xFFFFFFFFu);
  EXPECT_EQ(timer.Interval(), 1000000u);

  // Without a fake clock, a newly built timer must report the range the system itself gives
  // through timeGetDevCaps.
  SetDefaultHiTimerClock(nullptr);
  TLUXHiTimer system(nullptr);
  TIMECAPS caps{};
  ASSERT_EQ(timeGetDevCaps(&caps, sizeof caps), TIMERR_NOERROR);
  EXPECT_EQ(system.PeriodMin(), caps.wPeriodMin);
  EXPECT_EQ(system.PeriodMax(), caps.wPeriodMax);
}

TEST_F(HiTimerTest, WorkerThreadKeepsTheWholeIntervalAndTicksOnTheUserInterfaceThread) {
  // 70000 does not fit in 16 bits: cut down it would be 70000 - 65536 = 4464, which the LastWait
  // check would expose.
  TLUXHiTimer timer(nullptr, 70000);
  std::vector<DWORD> threads;
  timer.SetOnTimer([&](TObject*) { threads.push_back(GetCurrentThreadId()); });
  timer.SetEnabled(true);
  ASSERT_NE(timer.Thread(), nullptr);
  // LastWait and Waiter mean something only once the worker has entered its first wait, so the
  // test waits for that before reading them.
  ASSERT_TRUE(PumpUntil([&] { return clock.Waits == 1; }));
  EXPECT_EQ(clock.LastWait, 70000u) << "above 65,535 ms the interval is not cut to 16 bits";
  EXPECT_NE(clock.Waiter, GetCurrentThreadId());
  clock.ReleaseWait();
  ASSERT_TRUE(PumpUntil([&] { return threads.size() == 1; }));
  EXPECT_EQ(threads[0], GetCurrentThreadId());

  // Two more waits end while the user-interface thread is busy: the second tick finds the
  // first one still waiting to run and is dropped, as ticks never pile up.
  clock.ReleaseWait(2);
  // Sleeps instead of pumping on purpose, as pumping would run the first tick and leave nothing
  // for the second to collide with. Waits stood at 2 after the earlier release, so two more ended
  // waits bring it to 4. The loop gives up after about 5 seconds.
  for (int i = 0; i < 1000 && clock.Waits < 4; ++i) Sleep(5);
  ASSERT_EQ(clock.Waits, 4) << "the worker waits again after each tick";
  DrainMessages();
  ASSERT_TRUE(PumpUntil([&] { return threads.size() >= 2; }));
  DrainMessages();
  EXPECT_EQ(threads.size(), 2u);
}

TEST_F(HiTimerTest, WithoutSynchronizeTheWorkerThreadRunsTheTick) {
  TLUXHiTimer timer(nullptr, 10);
  // Atomic because here the worker writes it while the test thread polls it.
  std::atomic<DWORD> tickThread{0};
  timer.SetSynchronize(false);
  timer.SetOnTimer([&](TObject*) { tickThread = GetCurrentThreadId(); });
  timer.SetEnabled(true);
  clock.ReleaseWait();
  ASSERT_TRUE(PumpUntil([&] { return tickThread != 0; }));
  EXPECT_NE(tickThread, GetCurrentThreadId());
  EXPECT_EQ(tickThread, clock.Waiter);
}

TEST_F(HiTimerTest, TheWorkerNeverOutlivesItsComponent) {
  auto* timer = new TLUXHiTimer(nullptr, 500);
  int ticks = 0;
  timer->SetOnTimer([&](TObject*) { ++ticks; });
  timer->SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return clock.Waits == 1; }));
  // The id is noted before the delete, while the worker is known to be in its wait.
  const DWORD worker = clock.Waiter;
  delete timer;  // while the worker waits
  EXPECT_TRUE(ThreadHasEnded(worker)) << "stopped and joined, not left running";
  // Three releases would let a surviving worker tick; the count must stay 0 even after the queue
  // is drained.
  clock.ReleaseWait(3);
  DrainMessages();
  EXPECT_EQ(ticks, 0);
}

TEST_F(HiTimerTest, AChangeStopsAndJoinsTheRunningWorkerFirst) {
  TLUXHiTimer timer(nullptr, 500);
  int ticks = 0;
  timer.SetOnTimer([&](TObject*) { ++ticks; });
  timer.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return clock.Waits == 1; }));
  const DWORD first = clock.Waiter;
  timer.SetInterval(800);
  EXPECT_TRUE(ThreadHasEnded(first));
  ASSERT_TRUE(PumpUntil([&] { return clock.Waits == 2; }));
  EXPECT_EQ(clock.LastWait, 800u);
  timer.SetEnabled(false);
  EXPECT_EQ(timer.Thread(), nullptr);
  EXPECT_TRUE(ThreadHasEnded(clock.Waiter));
}

TEST_F(HiTimerTest, AHandlerMayStopOrFreeItsTimerFromInsideATick) {
  TLUXHiTimer stopping(nullptr, 10);
  int stops = 0;
  stopping.SetOnTimer([&](TObject*) {
    ++stops;
    stopping.SetEnabled(false);
  });
  stopping.SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return clock.Waits == 1; }));
  clock.ReleaseWait();
  ASSERT_TRUE(PumpUntil([&] { return stops == 1; }));
  EXPECT_EQ(stopping.Thread(), nullptr);
  EXPECT_TRUE(ThreadHasEnded(clock.Waiter));
  // The stopped worker may have begun its next wait before the handler stopped it.
  const int waitsBefore = clock.Waits;

  auto* freed = new TLUXHiTimer(nullptr, 10);
  bool gone = false;
  freed->SetOnTimer([&](TObject*) {
    delete freed;
    gone = true;
  });
  freed->SetEnabled(true);
  ASSERT_TRUE(PumpUntil([&] { return clock.Waits == waitsBefore + 1; }));
  clock.ReleaseWait();
  ASSERT_TRUE(PumpUntil([&] { return gone; }));
  EXPECT_TRUE(ThreadHasEnded(clock.Waiter));
}

TEST_F(HiTimerTest, AMultimediaTickExceptionReachesTheApplicationAndTicksGoOn) {
  ExceptionRecorder recorder;
  TLUXHiTimer timer(nullptr, 20);
  int calls = 0;
  timer.SetUseThread(false);
  timer.SetOnTimer([&](TObject*) {
    // The count goes up before the throw, so the pump below can see that the failing call took
    // place.
    if (++calls == 1) throw Exception("lamp failed");
  });
  timer.SetEnabled(true);
  clock.FireMultimedia(timer.TimerId());
  ASSERT_TRUE(PumpUntil([&] { return calls == 1; }));
  clock.FireMultimedia(timer.TimerId());
  ASSERT_TRUE(PumpUntil([&] { return calls == 2; }));
  EXPECT_EQ(ExceptionRecorder::Messages(), (std::vector<std::string>{"lamp failed"}));
}

TEST_F(HiTimerTest, AStoredFormStartsTheTimerOnlyOnceRead) {
  TLUXHiTimer timer(nullptr);
  timer.SetComponentStateFlag(csLoading, true);
  timer.SetUseThread(false);
  timer.SetOnTimer([](TObject*) {});
  timer.SetEnabled(true);
  EXPECT_EQ(timer.TimerId(), 0u);
  // Set after Enabled but still before loading ends: the timer must start once with 60, not
  // earlier with the default interval of 1000.
  timer.SetInterval(60);
  timer.SetComponentStateFlag(csLoading, false);
  timer.Loaded();
  EXPECT_NE(timer.TimerId(), 0u);
  EXPECT_EQ(clock.Delay, 60u);
}

}  // namespace
