// Pacing for the vertical-blank wait.
//
// Under Wine the DirectDraw wait returns at once and the monitor frequency reads 0, yet the
// reel animation is paced by nothing but that wait. So after DirectDraw's own wait we also wait
// for the next tick of the refresh period, measured on the refresh clock (the performance
// counter; tests put a clock of their own in its place).
#pragma once

#include <cstdint>

// Refresh rate used when the display reports none.
constexpr int DefaultRefreshRate = 60;

// The clock the pacing reads and sleeps on.
class TRefreshClock {
 public:
  virtual ~TRefreshClock() = default;
  // Counts per second; 0 when there is no counter (then nothing is paced).
  virtual int64_t Frequency() = 0;
  virtual int64_t Now() = 0;
  // Gives up the processor for about Ms milliseconds (0: the rest of the time slice).
  virtual void Sleep(uint32_t Ms) = 0;
};

// The clock in use (the performance counter and the system's sleep unless another is
// installed), and its replacement (nullptr puts the system's back; not owned).
TRefreshClock& RefreshClock();
void InstallRefreshClock(TRefreshClock* Clock);

// The first tick of a grid of period Period (counter units, starting at 0) that lies strictly
// after Now.
int64_t NextRefreshTick(int64_t Now, int64_t Period);

// Blocks until the next tick of a RefreshRate Hz grid on the refresh clock. A rate below 1
// counts as DefaultRefreshRate.
void WaitForNextRefreshTick(int RefreshRate);
