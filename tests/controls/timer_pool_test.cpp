/*
 * Drives a TLUXTimerPool from a fake tick source, so that time moves on when a test calls Tick and
 * no real timer is waited for. The fixture numbers the ticks, and its recorders note under an
 * item's ident the ticks at which it fired; the tests compare those lists with the expected ones.
 * The cases cover which intervals are accepted, when a count starts again, and callbacks that add
 * or free timers, free the pool, tick again or throw.
 */
#include "gtest_win.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/timer_pool.h"
#include "controls_test_support.h"

using namespace controls_test;

namespace {

// A pool of 50 ms on the fake tick source, and the ticks at which each ident fired.
struct PoolFixture : public ::testing::Test {
  PoolFixture() { pool.SetTickSource(&ticks); }
  TNotifyEvent Recorder(uint16_t ident) {
    return [this, ident](TObject* sender) {
      EXPECT_EQ(sender, &pool);
      fired[ident].push_back(tick);
    };
  }
  // The number is raised before the tick is delivered, so a recorder sees 1 during the first tick.
  void RunTicks(int count) {
    for (int i = 0; i < count; ++i) {
      ++tick;
      ticks.Tick();
    }
  }
  FakeTickSource ticks;
  // Declared after the tick source and so destroyed before it; the pool's pointer to the source
  // stays valid for the pool's whole life.
  TLUXTimerPool pool{nullptr, 50};
  int tick = 0;
  std::map<uint16_t, std::vector<int>> fired;
};

TEST_F(PoolFixture, ItemsFireOnTicksAlignedToThePoolsLastStart) {
  pool.AddTimerPoolItem(7, 100, Recorder(7));
  pool.AddTimerPoolItem(9, 150, Recorder(9));
  EXPECT_TRUE(pool.Active());
  EXPECT_EQ(ticks.Period, 50u);
  EXPECT_EQ(ticks.Starts, 2) << "every registration restarts the count";
  // Both counts run from the second registration: 100 / 50 makes item 7 due at every second tick,
  // and 150 / 50 makes item 9 due at every third.
  RunTicks(9);
  EXPECT_EQ(fired[7], (std::vector<int>{2, 4, 6, 8}));
  EXPECT_EQ(fired[9], (std::vector<int>{3, 6, 9}));
  // Ticks is the interval in pool ticks, 150 / 50; Counter is the number of firings so far. They
  // are equal here by chance.
  EXPECT_EQ(pool.FindTimerItem(9)->Ticks(), 3u);
  EXPECT_EQ(pool.FindTimerItem(9)->Counter(), 3);
}

TEST_F(PoolFixture, RegistrationRefusesWhatThePoolCannotServe) {
  pool.AddTimerPoolItem(1, 50, Recorder(1));
  try {
    pool.AddTimerPoolItem(1, 100, Recorder(1));
    FAIL() << "a second item with ident 1";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (%d)");
  }
  // 130, 30 and 75 are not multiples of 50. 0 is refused at registration, although SetItemInterval
  // takes it and falls back to the pool's 50.
  for (uint16_t interval : {130, 30, 0, 75}) {
    try {
      pool.AddTimerPoolItem(2, interval, Recorder(2));
      FAIL() << interval;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Interval not compatible with MinInterval property!");
    }
  }
  EXPECT_EQ(pool.ItemCount(), 1);

  // A refused start has to undo the registration as well as throw; otherwise the retry below would
  // meet its own ident as a duplicate.
  ticks.Refuse = true;
  EXPECT_THROW(pool.AddTimerPoolItem(3, 100, Recorder(3)), EOutOfResources);
  EXPECT_EQ(pool.IndexOfIdent(3), -1) << "a timer that cannot run is not kept";
  ticks.Refuse = false;
  EXPECT_EQ(pool.AddTimerPoolItem(3, 100, Recorder(3)), 1);
  EXPECT_THROW(TLUXTimerItem(nullptr), EInvalidOperation);
}

TEST_F(PoolFixture, ItemIntervalAndEnabledRules) {
  pool.AddTimerPoolItem(4, 100, Recorder(4));
  TLUXTimerItem* item = pool.FindTimerItem(4);
  RunTicks(2);
  ASSERT_EQ(item->Counter(), 1);
  item->SetItemInterval(130);  // not a multiple of 50: ignored
  EXPECT_EQ(item->Interval(), 100u);
  EXPECT_EQ(item->Counter(), 1);
  item->SetItemInterval(200);
  EXPECT_EQ(item->Ticks(), 4u);
  EXPECT_EQ(item->Counter(), 0) << "a change starts the count again";
  item->SetItemInterval(0);
  EXPECT_EQ(item->Interval(), 50u);

  item->SetMaxCount(0);
  item->SetItemEnabled(false);
  item->SetItemEnabled(true);
  EXPECT_FALSE(item->Enabled()) << "MaxCount 0 cannot be switched on";

  item->SetMaxCount(3);
  item->SetItemEnabled(true);
  fired.clear();
  // At 50 ms the item is due at every tick, so six ticks would give six firings without the limit
  // of 3.
  RunTicks(6);
  EXPECT_EQ(fired[4].size(), 3u) << "three firings, then it switches itself off";
  EXPECT_FALSE(item->Enabled());
  EXPECT_TRUE(ticks.Running) << "a disabled item does not stop the pool";
}

TEST_F(PoolFixture, WithoutCallbackThePoolsOnTimerFires) {
  std::vector<std::pair<uint16_t, int32_t>> heard;
  pool.OnTimer = [&](TObject* sender, uint16_t ident, int32_t counter) {
    EXPECT_EQ(sender, &pool);
    heard.emplace_back(ident, counter);
  };
  // The ident lies above 32767, so it would come back changed if it passed through a signed 16-bit
  // value on its way to OnTimer.
  pool.AddTimerPoolItem(64770, 50, nullptr);
  RunTicks(2);
  EXPECT_EQ(heard, (std::vector<std::pair<uint16_t, int32_t>>{{64770, 1}, {64770, 2}}));
}

TEST_F(PoolFixture, ACallbackThatFreesTimersLeavesTheTickItRunsInSound) {
  pool.AddTimerPoolItem(1, 50, [&](TObject*) {
    fired[1].push_back(tick);
    pool.RemoveTimerPoolItem(2);  // another item, not yet reached in this tick
    pool.RemoveTimerPoolItem(1);  // and itself
  });
  pool.AddTimerPoolItem(2, 50, Recorder(2));
  pool.AddTimerPoolItem(3, 50, Recorder(3));
  RunTicks(1);
  EXPECT_EQ(fired[1], (std::vector<int>{1}));
  EXPECT_TRUE(fired[2].empty()) << "the freed item does not fire";
  EXPECT_EQ(fired[3], (std::vector<int>{1})) << "the item after them still fires in the same tick";
  EXPECT_EQ(pool.ItemCount(), 1);
  RunTicks(2);
  EXPECT_EQ(fired[3], (std::vector<int>{1, 2, 3}));
  pool.RemoveTimerPoolItem(3);
  EXPECT_FALSE(pool.Active()) << "removing the last item stops the pool";
  EXPECT_FALSE(ticks.Running);
}

TEST_F(PoolFixture, ATimerAddedDuringATickWaitsForTheNextOne) {
  bool added = false;
  pool.AddTimerPoolItem(1, 50, [&](TObject*) {
    fired[1].push_back(tick);
    if (!added) {
      added = true;
      pool.AddTimerPoolItem(2, 100, Recorder(2));
    }
  });
  RunTicks(1);
  EXPECT_TRUE(fired[2].empty());
  EXPECT_EQ(pool.TickCounter(), 1) << "the restart's count is not disturbed by the tick it happened in";
  // Tick 1, in which the restart happened, does not count for item 2. Ticks 2 to 5 are its pool
  // ticks 1 to 4, and at 100 / 50 = 2 it is due at the second and the fourth.
  RunTicks(4);
  EXPECT_EQ(fired[2], (std::vector<int>{3, 5})) << "pool ticks 2 and 4 after the restart";
}

TEST_F(PoolFixture, ATickDuringATickIsDropped) {
  int depth = 0, maxDepth = 0;
  pool.AddTimerPoolItem(1, 50, [&](TObject*) {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    fired[1].push_back(tick);
    // If this tick were served, the callback would call itself without end. It is dropped rather
    // than saved up, so two outer ticks give two firings.
    ticks.Tick();  // as if a nested message loop let the next tick in
    --depth;
  });
  RunTicks(2);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(fired[1].size(), 2u);
}

TEST_F(PoolFixture, ACallbackThatFreesThePoolEndsTheTickQuietly) {
  auto* doomed = new TLUXTimerPool(nullptr, 50);
  doomed->SetTickSource(&ticks);
  int calls = 0;
  doomed->AddTimerPoolItem(1, 50, [&](TObject*) {
    ++calls;
    delete doomed;
  });
  doomed->AddTimerPoolItem(2, 50, [&](TObject*) { ++calls; });
  // After the first callback the pool is gone, so the tick must neither read its members again nor
  // go on to item 2, which would raise calls to 2.
  ticks.Tick();
  EXPECT_EQ(calls, 1);
}

TEST_F(PoolFixture, ACallbackExceptionReachesTheApplicationAndTicksGoOn) {
  ExceptionRecorder recorder;
  int calls = 0;
  pool.AddTimerPoolItem(1, 50, [&](TObject*) {
    if (++calls == 1) throw Exception("reel jammed");
  });
  // The exception must not come out of Tick, or it would end the test here. Busy has to be cleared
  // on this path too.
  RunTicks(3);
  EXPECT_EQ(ExceptionRecorder::Messages(), (std::vector<std::string>{"reel jammed"}));
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(pool.Busy());
}

TEST(TimerPool, MinIntervalChangesOnlyWhileLoading) {
  TLUXTimerPool pool(nullptr);
  EXPECT_EQ(pool.MinInterval(), 1000u);
  pool.SetMinInterval(100);
  EXPECT_EQ(pool.MinInterval(), 1000u) << "ignored at run time";
  pool.SetComponentStateFlag(csLoading, true);
  pool.SetMinInterval(100);
  pool.SetMinInterval(0);
  pool.SetComponentStateFlag(csLoading, false);
  EXPECT_EQ(pool.MinInterval(), 100u) << "read from a stored form; 0 would leave nothing to divide by";
}

}  // namespace
