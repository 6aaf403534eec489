#include "gtest_win.h"

#include "dx/dxdraw_vertical_blank.h"

#include <windows.h>

#include "manual_refresh_clock.h"

namespace {

TEST(RefreshTick, IsTheNextMultipleOfThePeriod) {
  EXPECT_EQ(NextRefreshTick(0, 100), 100);
  EXPECT_EQ(NextRefreshTick(99, 100), 100);
  EXPECT_EQ(NextRefreshTick(100, 100), 200);
  EXPECT_EQ(NextRefreshTick(12345, 1000), 13000);
}

// Wine's own vertical-blank wait returns at once; the pacing must still hold a frame rate: each
// wait ends on the next tick of the grid, never before it and not a tick later.
TEST(RefreshTick, EachWaitEndsOnTheNextTickOfTheGrid) {
  struct Case {
    int Rate;
    int64_t Start;
    int64_t Period;  // in counts of the manual clock
  };
  for (const Case& C : {Case{60, 0, 16666}, Case{60, 5000, 16666}, Case{75, 13332, 13333}, Case{0, 16665, 16666},
                        Case{-5, 1, 16666}}) {
    TManualRefreshClock Clock(C.Start);
    int64_t Tick = NextRefreshTick(C.Start, C.Period);
    for (int Wait = 0; Wait < 10; ++Wait) {
      const int64_t Before = Clock.Now();
      const std::size_t SleepsBefore = Clock.Sleeps.size();
      WaitForNextRefreshTick(C.Rate);
      EXPECT_EQ(Clock.Now(), Tick) << "rate " << C.Rate << " from " << C.Start << ", wait " << Wait;
      // It sleeps through all but the last few milliseconds instead of spinning.
      int64_t SleptMs = 0;
      for (std::size_t I = SleepsBefore; I < Clock.Sleeps.size(); ++I) SleptMs += Clock.Sleeps[I];
      EXPECT_GE(SleptMs * 1000, Tick - Before - 3000) << "rate " << C.Rate << ", wait " << Wait;
      Tick += C.Period;
    }
  }
}

TEST(RefreshTick, WithoutACounterNothingIsPaced) {
  struct TNoCounter final : TRefreshClock {
    int64_t Frequency() override { return 0; }
    int64_t Now() override { return 0; }
    void Sleep(uint32_t) override { ++Sleeps; }
    int Sleeps = 0;
  } Clock;
  InstallRefreshClock(&Clock);
  WaitForNextRefreshTick(60);
  InstallRefreshClock(nullptr);
  EXPECT_EQ(Clock.Sleeps, 0);
}

}  // namespace
