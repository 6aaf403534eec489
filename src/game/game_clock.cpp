#include "game/game_clock.h"

#include <windows.h>

#include <map>

#include "game/game_timers.h"

namespace {

class TSystemClock final : public TGameClock {
 public:
  std::uint64_t Now() override { return GetTickCount64(); }

  bool StartTimer(TGameTimer& timer) override {
    StopTimer(timer);
    // A thread timer of its own: WM_TIMER with no window, dispatched to TimerProc.
    const UINT_PTR id = SetTimer(nullptr, 0, timer.Interval() == 0 ? 1 : timer.Interval(), TimerProc);
    if (id == 0) return false;
    Running()[id] = &timer;
    return true;
  }

  void StopTimer(TGameTimer& timer) override {
    auto& running = Running();
    for (auto it = running.begin(); it != running.end(); ++it) {
      if (it->second == &timer) {
        KillTimer(nullptr, it->first);
        running.erase(it);
        return;
      }
    }
  }

  void Idle(std::uint64_t deadline) override {
    const std::uint64_t now = Now();
    const DWORD left = deadline > now ? static_cast<DWORD>(deadline - now) : 0;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
  }

 private:
  // The running timers by their system id. A function-local map: it is used from global
  // timers' calls and must exist before them.
  static std::map<UINT_PTR, TGameTimer*>& Running() {
    static auto* running = new std::map<UINT_PTR, TGameTimer*>;  // never freed: see ~TGameTimer
    return *running;
  }

  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Running().find(id);
    // A tick of a timer stopped meanwhile (its message was already on its way) runs nothing.
    if (found != Running().end() && found->second->Enabled()) found->second->Tick();
  }
};

TSystemClock systemClock;
TGameClock* installedClock = &systemClock;

}  // namespace

TGameClock& Clock() { return *installedClock; }

void InstallGameClock(TGameClock* clock) { installedClock = clock ? clock : &systemClock; }
