// A refresh clock that moves only when the pacing sleeps: a sleep of n milliseconds moves it on
// by exactly n milliseconds (a sleep of 0 by one count), however busy the machine is.
#pragma once

#include <cstdint>
#include <vector>

#include "dx/dxdraw_vertical_blank.h"

class TManualRefreshClock final : public TRefreshClock {
 public:
  // One count per microsecond.
  static constexpr int64_t kFrequency = 1000000;

  explicit TManualRefreshClock(int64_t Start = 0) : now_(Start) { InstallRefreshClock(this); }
  ~TManualRefreshClock() override { InstallRefreshClock(nullptr); }

  int64_t Frequency() override { return kFrequency; }
  int64_t Now() override { return now_; }
  void Sleep(uint32_t Ms) override {
    Sleeps.push_back(Ms);
    now_ += Ms == 0 ? 1 : static_cast<int64_t>(Ms) * kFrequency / 1000;
  }

  std::vector<uint32_t> Sleeps;

 private:
  int64_t now_;
};
