// Where results of worker threads reach the game. Work a worker hands to the user-interface
// thread (TThread::Synchronize and Queue, framework/threads.h) runs only at the game's hand-over
// point, never from the message pumps the game runs inside its actions: not between taking a
// stake and paying the spin, not in the middle of a feature, and not inside a handler that is
// half done (an action that lets messages run halfway does so inside a spin, a modal wait or a
// game action marked below).
#pragma once

// Marks a stretch of the game that lets messages run and must not see a hand-over halfway
// (a spin from its stake to its save, with the steps after its evaluation). Stretches nest.
class TGameAction {
 public:
  TGameAction();
  ~TGameAction();
  TGameAction(const TGameAction&) = delete;
  TGameAction& operator=(const TGameAction&) = delete;
};

// Whether the game is between spins: no game action, paid or quiet spin under way, no feature
// running, no modal wait running.
bool BetweenSpins();
// The hand-over point: runs the work handed over so far when the game is between spins, and
// answers whether any ran. The jackpot client's `TimerKV` tick calls it; until then the work
// waits (a worker in Synchronize waits with it).
bool RunHandedOverWork();
