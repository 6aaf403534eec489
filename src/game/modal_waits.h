// The modal waits of the whole game: they let messages run (timers, keys, paint) until the
// one-shot `WaitTimer` fires or the program closes.
#pragma once

#include <cstdint>

// Waits `ms` milliseconds; in ultrafast mode it returns after one round of messages.
void Wait(std::uint32_t ms);
// Waits `ms` milliseconds whatever the mode.
void ForceWait(std::uint32_t ms);
// The one shot: switches `WaitTimer` off.
void WaitTimerTimer();
