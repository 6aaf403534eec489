/*
 * Checks timers that either share the application's timer pool or own a framework timer. The
 * fixture replaces the pool's tick source with a fake, so time passes only when a test calls Tick,
 * one pool step of 50 ms at a time. A pooled timer is reached through its ident, which leads to
 * the pool item holding its interval and enabled state; a private timer has ident 0. The pool
 * belongs to the application and outlives each test, so timers must be gone by the end of a test.
 */
#include "gtest_win.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/client_timer.h"
#include "controls/lux_application.h"
#include "controls/timer_pool.h"
#include "controls_test_support.h"
#include "framework/timers.h"

using namespace controls_test;

namespace {

// The application's pool on the fake tick source.
struct ClientTimerTest : public ::testing::Test {
  ClientTimerTest() : pool(LUXApplication()->TimerPool()) { pool->SetTickSource(&ticks); }
  // The pool outlives this fixture, so it must stop using the fake source before that member is
  // destroyed.
  ~ClientTimerTest() override { pool->SetTickSource(nullptr); }
  FakeTickSource ticks;
  TLUXTimerPool* pool;
};

TEST_F(ClientTimerTest, PooledIntervalsRoundUpToThePoolsStepWhenStarting) {
  struct Case {
    uint16_t Asked, Runs;
  };
  // 130 rounds up to 150 and 1 to 50. Rounding 65535 up would give 65550, which does not fit 16
  // bits, so the largest multiple that fits, 65500, is used.
  for (const Case& c : {Case{130, 150}, Case{100, 100}, Case{1, 50}, Case{65535, 65500}}) {
    TLUXTimer timer(c.Asked, true, true, nullptr);
    ASSERT_NE(timer.PoolIdent(), 0);
    EXPECT_EQ(LUXApplication()->FindTimerItem(timer.PoolIdent())->Interval(), c.Runs) << c.Asked;
  }
  TLUXTimer timer(100, true, true, nullptr);
  TLUXTimerItem* item = LUXApplication()->FindTimerItem(timer.PoolIdent());
  timer.SetInterval(130);
  EXPECT_EQ(item->Interval(), 100u) << "a later interval that is not a multiple of 50 is ignored";
  timer.SetInterval(200);
  EXPECT_EQ(item->Interval(), 200u);
  timer.SetEnabled(false);
  EXPECT_FALSE(item->Enabled());
}

TEST_F(ClientTimerTest, PooledTicksFireWithTheClientTimerAsSender) {
  std::vector<TObject*> senders;
  TLUXTimer timer(100, true, true, [&](TObject* sender) { senders.push_back(sender); });
  // Four steps of 50 ms make 200 ms, so a 100 ms timer fires twice.
  ticks.Tick(4);
  EXPECT_EQ(senders, (std::vector<TObject*>{&timer, &timer}));
  TLUXTimer disabled(50, true, false, [&](TObject* sender) { senders.push_back(sender); });
  ticks.Tick(2);
  EXPECT_EQ(std::count(senders.begin(), senders.end(), &disabled), 0) << "a timer made disabled does not fire";
}

TEST_F(ClientTimerTest, The251stPooledTimerIsRefusedAndThePoolStaysWhole) {
  const int before = pool->ItemCount();
  ASSERT_EQ(before, 0);
  std::vector<std::unique_ptr<TLUXTimer>> timers;
  // Each timer takes the next ident, from 64768 + 1 up to 64768 + 250.
  for (int i = 0; i < LUXPoolIdentCount; ++i) timers.push_back(std::make_unique<TLUXTimer>(50, true, true, nullptr));
  EXPECT_EQ(timers.front()->PoolIdent(), 64769);
  EXPECT_EQ(timers.back()->PoolIdent(), 65018);
  try {
    TLUXTimer extra(50, true, true, nullptr);
    FAIL() << "a 251st pooled timer";
  } catch (const EOutOfResources& e) {
    EXPECT_STREQ(e.what(), "Not enough timers available");
  }
  // The refused timer must leave no item behind, and the idents already given out must all remain
  // in use.
  EXPECT_EQ(pool->ItemCount(), LUXPoolIdentCount);
  for (int n = 1; n <= LUXPoolIdentCount; ++n) ASSERT_TRUE(LUXApplication()->PoolIdentInUse(n)) << n;

  // After one is freed, a new timer gets the freed (lowest free) ident.
  timers[36].reset();
  timers[99].reset();
  TLUXTimer again(50, true, true, nullptr);
  EXPECT_EQ(again.PoolIdent(), 64768 + 37);
  timers.clear();
  EXPECT_EQ(pool->ItemCount(), 1);
}

// One timer deletes itself while the pool is delivering a tick. The other must still get that same
// tick, so the calls come to two, and one item remains.
TEST_F(ClientTimerTest, AClientTimerMayFreeItselfFromItsOwnTick) {
  int calls = 0;
  auto* self = new TLUXTimer(50, true, true, nullptr);
  TLUXTimer other(50, true, true, [&](TObject*) { ++calls; });
  self->OnTimer = [&](TObject*) {
    ++calls;
    delete self;
  };
  ticks.Tick();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(pool->ItemCount(), 1);
}

TEST(ClientTimer, PrivateTimersUseAFrameworkTimer) {
  std::vector<TObject*> senders;
  TLUXTimer timer(130, false, false, [&](TObject* sender) { senders.push_back(sender); });
  EXPECT_EQ(timer.PoolIdent(), 0);
  TTimer* own = timer.PrivateTimer();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Interval(), 130u) << "no rounding for a private timer";
  EXPECT_FALSE(own->Enabled());
  timer.SetEnabled(true);
  timer.SetInterval(70);
  EXPECT_TRUE(own->Enabled());
  EXPECT_EQ(own->Interval(), 70u);
  // Calling the handler directly stands for a tick, so no real time has to pass. The sender must
  // be the outer timer, not the framework timer inside it.
  own->OnTimer(own);  // a tick of the framework timer
  EXPECT_EQ(senders, (std::vector<TObject*>{&timer}));
}

}  // namespace
