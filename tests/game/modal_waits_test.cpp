#include "game/modal_waits.h"

#include <algorithm>

#include "spin_test_support.h"

namespace {

// A timer that does nothing but tick every 10 ms: the manual clock then stops at every tenth
// millisecond, and the waits let messages run there.
class Heartbeat {
 public:
  Heartbeat() : beat_("Heartbeat", 10, [] {}) { beat_.SetEnabled(true); }

 private:
  TGameTimer beat_;
};

// A wait started from inside another, at a moment of the outer wait, as a button pressed
// during a wait starts one.
struct NestedCase {
  const char* name;
  bool outerForced;
  std::uint32_t outerMs;
  std::uint64_t innerAt;  // ms after the outer wait began
  bool innerForced;
  std::uint32_t innerMs;
  bool ultrafast;
  std::uint64_t innerEnds;  // ms after the outer wait began
  std::uint64_t outerEnds;
};

void PrintTo(const NestedCase& c, std::ostream* out) { *out << c.name; }

class NestedWaitTest : public SpinTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedWaitTest, EachWaitKeepsItsOwnLength) {
  const NestedCase& c = GetParam();
  Heartbeat beat;
  Game.Ultrafast = c.ultrafast;
  const std::uint64_t start = clock.Now();
  bool innerStarted = false;
  std::uint64_t innerEnded = 0;
  hooks.onMessages = [&] {
    if (innerStarted || clock.Now() - start < c.innerAt) return;
    innerStarted = true;
    if (c.innerForced) {
      ForceWait(c.innerMs);
    } else {
      Wait(c.innerMs);
    }
    innerEnded = clock.Now() - start;
  };
  if (c.outerForced) {
    ForceWait(c.outerMs);
  } else {
    Wait(c.outerMs);
  }
  ASSERT_TRUE(innerStarted);
  EXPECT_EQ(innerEnded, c.innerEnds);
  EXPECT_EQ(clock.Now() - start, c.outerEnds);
  EXPECT_EQ(WaitTimer.Depth(), 0u);
  EXPECT_FALSE(WaitTimer.Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Waits, NestedWaitTest,
    ::testing::Values(
        // A short forced wait inside a spin's wait leaves the outer its full length.
        NestedCase{"forcedInsideWait", false, 250, 10, true, 50, false, 60, 250},
        NestedCase{"waitInsideWait", false, 250, 100, false, 20, false, 120, 250},
        NestedCase{"waitInsideForced", true, 300, 0, false, 299, false, 299, 300},
        // An inner wait that outlasts the outer one: the outer ends as soon as the inner returns.
        NestedCase{"innerOutlastsOuter", false, 100, 10, true, 300, false, 310, 310},
        // Ultrafast: a forced wait keeps its time, a Wait ends after one round.
        NestedCase{"forcedInsideForcedUltrafast", true, 200, 50, true, 30, true, 80, 200},
        NestedCase{"waitInsideForcedUltrafast", true, 200, 50, false, 1000, true, 50, 200}),
    [](const ::testing::TestParamInfo<NestedCase>& info) { return std::string(info.param.name); });

TEST_F(SpinTest, UltrafastEndsWaitAfterOneRoundButNeverForceWait) {
  Game.Ultrafast = 1;
  const int rounds = hooks.messageRounds;
  std::uint64_t start = clock.Now();
  Wait(60000);
  EXPECT_EQ(hooks.messageRounds, rounds + 1);
  EXPECT_EQ(clock.Now(), start);

  start = clock.Now();
  ForceWait(300);
  EXPECT_EQ(clock.Now() - start, 300u) << "a forced wait keeps its time in ultrafast mode";
  EXPECT_GT(hooks.messageRounds, rounds + 2) << "and lets messages run meanwhile";
}

TEST_F(SpinTest, ClosingEndsEveryWaitAtOnce) {
  Heartbeat beat;
  const std::uint64_t start = clock.Now();
  std::uint64_t innerEnded = 0;
  hooks.onMessages = [&] {
    if (clock.Now() - start == 40 && WaitTimer.Depth() == 1) {
      ForceWait(1000);
      innerEnded = clock.Now() - start;
    } else if (clock.Now() - start == 90) {
      ProgramClosing = 1;
    }
  };
  ForceWait(60000);
  EXPECT_EQ(innerEnded, 90u);
  EXPECT_EQ(clock.Now() - start, 90u);

  // Switching the wait timer off (the window's closing) ends every running wait too.
  ProgramClosing = 0;
  const std::uint64_t again = clock.Now();
  hooks.onMessages = [&] {
    if (clock.Now() - again == 10 && WaitTimer.Depth() == 1) {
      ForceWait(500);
    } else if (clock.Now() - again == 20) {
      WaitTimer.SetEnabled(false);
    }
  };
  Wait(5000);
  EXPECT_EQ(clock.Now() - again, 20u);
}

// Waits with an end of their own (a click) nest with the timed ones both ways round.
TEST_F(SpinTest, AWaitForAClickAndATimedWaitNestEitherWay) {
  Heartbeat beat;
  const std::uint64_t start = clock.Now();
  auto at = [&] { return clock.Now() - start; };
  bool clicked = false;
  std::uint64_t clickWaitEnded = 0;
  std::size_t deepest = 0;
  hooks.onMessages = [&] {
    deepest = std::max(deepest, ModalWaitDepth());
    if (at() == 120) clicked = true;
    if (at() == 50 && ModalWaitDepth() == 1) {
      WaitUntil([&] { return clicked; });
      clickWaitEnded = at();
    }
  };
  Wait(300);
  EXPECT_EQ(clickWaitEnded, 120u);
  EXPECT_EQ(at(), 300u) << "the timed wait keeps its length";
  EXPECT_EQ(deepest, 2u);

  // A timed wait inside a wait for a condition; the condition's wait draws on every round.
  const std::uint64_t again = clock.Now();
  std::uint64_t timedEnded = 0;
  int rounds = 0;
  hooks.onMessages = [&] {
    if (clock.Now() - again == 30 && ModalWaitDepth() == 1) {
      ForceWait(100);
      timedEnded = clock.Now() - again;
    }
  };
  WaitUntil([&] { return clock.Now() - again >= 200; }, [&] {
    ++rounds;
    clock.Advance(10);  // a round that draws takes its time
  });
  EXPECT_EQ(timedEnded, 130u);
  EXPECT_EQ(clock.Now() - again, 200u);
  EXPECT_GT(rounds, 0);
  EXPECT_EQ(ModalWaitDepth(), 0u);

  // Closing ends it at once.
  hooks.onMessages = [] { ProgramClosing = 1; };
  WaitUntil([] { return false; });
  EXPECT_EQ(ModalWaitDepth(), 0u);
}

TEST_F(SpinTest, AWaitWithoutASystemTimerEndsByTheClock) {
  clock.RefuseTimers = true;
  const std::uint64_t start = clock.Now();
  ForceWait(70);
  EXPECT_EQ(clock.Now() - start, 70u);
  EXPECT_EQ(WaitTimer.Depth(), 0u);
}

}  // namespace
