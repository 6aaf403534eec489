// Pacing for the vertical-blank wait.
//
// Under Wine the DirectDraw wait returns at once and the monitor frequency reads 0, yet the
// reel animation is paced by nothing but that wait. So after DirectDraw's own wait we also wait
// for the next tick of the refresh period, measured with the performance counter.
#pragma once

#include <cstdint>

// Refresh rate used when the display reports none.
constexpr int DefaultRefreshRate = 60;

// The first tick of a grid of period Period (counter units, starting at 0) that lies strictly
// after Now.
int64_t NextRefreshTick(int64_t Now, int64_t Period);

// Blocks until the next tick of a RefreshRate Hz grid on the performance counter. A rate below
// 1 counts as DefaultRefreshRate.
void WaitForNextRefreshTick(int RefreshRate);
