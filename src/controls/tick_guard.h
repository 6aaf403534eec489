// The guard around a timer tick that runs on a hidden window: a tick that arrives while one is
// running (its handler waits in a nested message loop) is dropped, and the handler may free the
// timer that ticks, in which case nothing of it is touched afterwards.
#pragma once

// The state a timer keeps for the guard. Its destructor calls Freed().
struct TLUXTickGuard {
  bool Busy = false;
  // Points at the running tick's flag, which the timer clears when it is freed meanwhile.
  bool* Alive = nullptr;

  void Freed() {
    if (Alive) *Alive = false;
  }

  // Runs tick unless one runs already; an exception goes on to the caller (the hidden window
  // hands it to the application's exception handler) with Busy cleared.
  template <class F>
  void Run(F&& tick) {
    if (Busy) return;
    bool alive = true;
    bool* outer = Alive;
    Alive = &alive;
    Busy = true;
    try {
      tick();
    } catch (...) {
      if (alive) Leave(outer);
      throw;
    }
    if (alive) Leave(outer);
  }

 private:
  void Leave(bool* outer) {
    Busy = false;
    Alive = outer;
  }
};
