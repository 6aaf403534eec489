#include "game/modal_waits.h"

#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"

namespace {

void WaitFor(std::uint32_t ms, bool ultrafastEnds) {
  WaitTimer.SetInterval(ms);
  WaitTimer.SetEnabled(true);
  for (;;) {
    Hooks().ProcessMessages();
    if (ultrafastEnds && Game.Ultrafast) WaitTimer.SetEnabled(false);
    if (!WaitTimer.Enabled() || ProgramClosing) break;
    IdleUntilMessage();
  }
}

}  // namespace

void Wait(std::uint32_t ms) { WaitFor(ms, true); }

void ForceWait(std::uint32_t ms) { WaitFor(ms, false); }

void WaitTimerTimer() { WaitTimer.SetEnabled(false); }
