#include "game/modal_waits.h"

#include <windows.h>

#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"

namespace {

void WaitFor(std::uint32_t ms, bool ultrafastEnds) {
  WaitTimer.SetInterval(ms);
  WaitTimer.SetEnabled(true);
  // Should the system have no timer left to give, the wait ends by the clock instead.
  const ULONGLONG deadline = GetTickCount64() + ms;
  for (;;) {
    Hooks().ProcessMessages();
    if (ultrafastEnds && Game.Ultrafast) WaitTimer.SetEnabled(false);
    if (WaitTimer.Enabled() && !WaitTimer.Running() && GetTickCount64() >= deadline) {
      WaitTimer.SetEnabled(false);
    }
    if (!WaitTimer.Enabled() || ProgramClosing) break;
    IdleUntilMessage();
  }
}

}  // namespace

void Wait(std::uint32_t ms) { WaitFor(ms, true); }

void ForceWait(std::uint32_t ms) { WaitFor(ms, false); }

void WaitTimerTimer() { WaitTimer.SetEnabled(false); }
