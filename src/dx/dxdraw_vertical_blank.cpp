/*
 * Blocks the caller until the next tick of a fixed refresh grid: the wait reads the installed
 * clock, works out the tick that follows, and sleeps in shrinking steps until it has passed. The
 * clock sits behind one replaceable pointer, which is read once at the start of each wait.
 */
#include "dx/dxdraw_vertical_blank.h"

#include <windows.h>

namespace {

class TPerformanceCounterClock final : public TRefreshClock {
 public:
  int64_t Frequency() override {
    LARGE_INTEGER Value;
    return QueryPerformanceFrequency(&Value) ? Value.QuadPart : 0;
  }
  int64_t Now() override {
    LARGE_INTEGER Value;
    QueryPerformanceCounter(&Value);
    return Value.QuadPart;
  }
  void Sleep(uint32_t Ms) override { ::Sleep(Ms); }
};

TPerformanceCounterClock SystemClock;
TRefreshClock* Installed = &SystemClock;

}  // namespace

TRefreshClock& RefreshClock() { return *Installed; }

void InstallRefreshClock(TRefreshClock* Clock) { Installed = Clock ? Clock : &SystemClock; }

int64_t NextRefreshTick(int64_t Now, int64_t Period) {
  if (Period <= 0) return Now;
  // Strictly after Now: with Period 100, a Now of 250 gives 300, and a Now of 300 gives 400.
  return (Now / Period + 1) * Period;
}

void WaitForNextRefreshTick(int RefreshRate) {
  if (RefreshRate < 1) RefreshRate = DefaultRefreshRate;
  TRefreshClock& Clock = RefreshClock();
  const int64_t Frequency = Clock.Frequency();
  if (Frequency <= 0) return;
  // Becomes 0 when the rate exceeds the counter frequency; NextRefreshTick then returns Now, so
  // there is nothing to wait for.
  const int64_t Period = Frequency / RefreshRate;
  const int64_t Target = NextRefreshTick(Clock.Now(), Period);
  for (;;) {
    const int64_t Left = Target - Clock.Now();
    if (Left <= 0) return;
    // Sleep while more than about two milliseconds remain, then give up the slice until the tick.
    const int64_t LeftMs = Left * 1000 / Frequency;
    Clock.Sleep(LeftMs > 2 ? static_cast<uint32_t>(LeftMs - 2) : 0);
  }
}
