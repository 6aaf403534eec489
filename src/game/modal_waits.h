// The modal waits of the whole game: they let messages run (timers, keys, paint) until their
// time is up or the program closes. Waits nest: a button pressed during a wait may run a wait of
// its own, and each wait keeps its own length and end condition, so that the inner one never
// ends the outer one early or late.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class TGameTimer;
struct TRunningWait;

// Waits `ms` milliseconds; in ultrafast mode it returns after one round of messages.
void Wait(std::uint32_t ms);
// Waits `ms` milliseconds whatever the mode.
void ForceWait(std::uint32_t ms);
// A wait with an end of its own instead of a length (a click on the backdrop, the end of an
// animation): lets messages run, calling `eachRound` first on every round when given (a wait
// that flips the screen as it waits), until `done` answers true or the program closes. It nests
// with the other waits like they do with each other.
void WaitUntil(const std::function<bool()>& done, const std::function<void()>& eachRound = {});
// The number of waits running now, of every kind (nested ones count each).
std::size_t ModalWaitDepth();

// `WaitTimer`: the one-shot timer of the modal waits. Every wait arms a shot of its own, set to
// its own length on the game clock, and ends when that shot has fired (`WaitTimerTimer` switches
// it off), when ultrafast mode ends a `Wait`, or when the program closes.
class TWaitTimer {
 public:
  // Whether any running wait's shot is still armed.
  bool Enabled() const;
  // Switching it off disarms the shot of every running wait: they all end at their next look.
  // Switching it on does nothing; only a wait arms a shot.
  void SetEnabled(bool enabled);
  // The number of waits running now (nested ones count each).
  std::size_t Depth() const { return shots_.size(); }

 private:
  friend struct TRunningWait;
  std::vector<TGameTimer*> shots_;  // innermost last
};
extern TWaitTimer WaitTimer;

// The one shot of a wait: switches that wait's shot off.
void WaitTimerTimer(TGameTimer& shot);
