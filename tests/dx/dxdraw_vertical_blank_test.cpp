#include "gtest_win.h"

#include "dx/dxdraw_vertical_blank.h"

#include <windows.h>

namespace {

TEST(RefreshTick, IsTheNextMultipleOfThePeriod) {
  EXPECT_EQ(NextRefreshTick(0, 100), 100);
  EXPECT_EQ(NextRefreshTick(99, 100), 100);
  EXPECT_EQ(NextRefreshTick(100, 100), 200);
  EXPECT_EQ(NextRefreshTick(12345, 1000), 13000);
}

// Wine's own vertical-blank wait returns at once; the pacing must still hold a frame rate.
TEST(RefreshTick, TenWaitsAtSixtyHertzTakeAboutTenFrames) {
  WaitForNextRefreshTick(60);
  const DWORD Start = GetTickCount();
  for (int I = 0; I < 10; ++I) WaitForNextRefreshTick(60);
  const DWORD Elapsed = GetTickCount() - Start;
  EXPECT_GE(Elapsed, 140u);
  EXPECT_LT(Elapsed, 1000u);  // not two periods per wait
}

}  // namespace
