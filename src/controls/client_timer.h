// TLUXTimer: the timer a control makes for a timed effect, either a pooled tick of the
// application's shared pool (UsePool) or a private framework timer. OnTimer fires with the
// client timer as sender in both modes.
//
// A pooled interval is rounded up to a multiple of 50 ms when the timer starts (130 runs at 150);
// a later change that is not a multiple of 50 is ignored (the pool's items take only multiples).
// A pooled timer that finds no free pool ident (250 already run) raises EOutOfResources "Not
// enough timers available" from its constructor.
#pragma once

#include <cstdint>

#include "framework/classes.h"

class TTimer;

class TLUXTimer : public TObject {
  DECLARE_CLASS(TLUXTimer, TObject)
 public:
  TLUXTimer(uint16_t interval, bool usePool, bool enabled, TNotifyEvent onTimer);
  ~TLUXTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  uint16_t Interval() const { return interval_; }
  void SetInterval(uint16_t interval);
  bool UsePool() const { return usePool_; }
  // The pool ident of a pooled timer (0 for a private one).
  uint16_t PoolIdent() const { return poolIdent_; }
  // The framework timer of a private timer (nullptr for a pooled one).
  TTimer* PrivateTimer() const { return privateTimer_; }

  TNotifyEvent OnTimer;

 private:
  void StartClientTimer();
  void StopClientTimer();
  void TimerTick(TObject* sender);

  TTimer* privateTimer_ = nullptr;
  uint16_t poolIdent_ = 0;
  bool usePool_;
  bool enabled_;
  uint16_t interval_;
};
