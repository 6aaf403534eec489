#include "dx/dxdraw_vertical_blank.h"

#include <windows.h>

int64_t NextRefreshTick(int64_t Now, int64_t Period) {
  if (Period <= 0) return Now;
  return (Now / Period + 1) * Period;
}

void WaitForNextRefreshTick(int RefreshRate) {
  if (RefreshRate < 1) RefreshRate = DefaultRefreshRate;
  LARGE_INTEGER Frequency, Now;
  if (!QueryPerformanceFrequency(&Frequency) || Frequency.QuadPart <= 0) return;
  QueryPerformanceCounter(&Now);
  const int64_t Period = Frequency.QuadPart / RefreshRate;
  const int64_t Target = NextRefreshTick(Now.QuadPart, Period);
  for (;;) {
    QueryPerformanceCounter(&Now);
    const int64_t Left = Target - Now.QuadPart;
    if (Left <= 0) return;
    // Sleep while more than about two milliseconds remain, then give up the slice until the tick.
    const int64_t LeftMs = Left * 1000 / Frequency.QuadPart;
    Sleep(LeftMs > 2 ? static_cast<DWORD>(LeftMs - 2) : 0);
  }
}
