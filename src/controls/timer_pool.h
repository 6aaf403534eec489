// The shared timer pool: one system timer of period MinInterval on one hidden window serves every
// pooled timer of the program (button auto-repeat, label twinkle, pooled scrolling text).
//
// Each item has an interval that is a whole multiple of MinInterval and fires on the pool ticks
// whose number is a multiple of interval / MinInterval, counted from the pool's last (re)start:
// items of 100 and 150 ms on a 50 ms pool fire on ticks 2, 4, 6 ... and 3, 6, 9 ... An item
// counts its firings and switches itself off when the count reaches MaxCount (-1: no limit).
// A firing calls the item's callback with the pool as sender, or, without one, the pool's
// OnTimer with the item's ident and count.
//
// A tick that arrives while one is being processed (a callback waiting in a nested message loop)
// is dropped. A callback may free or add timers, its own included: the tick it runs in goes on
// with the items that are still there, and items added meanwhile wait for the next tick.
// An exception from a callback reaches the application's exception handler; later ticks run
// as usual.
//
// The pool's tick comes from a TLUXTickSource: the system timer (SetTimer) unless a test puts a
// fake in its place and sends WM_TIMER (id 1) to Handle() itself.
#pragma once

#include <windows.h>

#include <cstdint>

#include "controls/lux_roots.h"
#include "controls/tick_guard.h"

class TLUXTimerPool;

using TLUXTimerPoolEvent = TEvent<TObject*, uint16_t /*Ident*/, int32_t /*Counter*/>;

class TLUXTickSource {
 public:
  virtual ~TLUXTickSource() = default;
  // Starts WM_TIMER messages with wParam id to the window every period milliseconds.
  virtual bool StartTicks(HWND window, UINT_PTR id, UINT period) = 0;
  virtual void StopTicks(HWND window, UINT_PTR id) = 0;
};
// SetTimer and KillTimer.
TLUXTickSource& SystemTickSource();

class TLUXTimerItem : public TObject {
  DECLARE_CLASS(TLUXTimerItem, TObject)
 public:
  // Raises EInvalidOperation "TLUXTimerItem: Invalid Owner or List" without a pool.
  explicit TLUXTimerItem(TLUXTimerPool* pool);
  // Takes the item out of its pool's list.
  ~TLUXTimerItem() override;

  // Switching on is refused while MaxCount is 0; a change resets Counter.
  void SetItemEnabled(bool enabled);
  // Ignored unless a multiple of the pool's MinInterval; 0 means MinInterval. A change resets
  // Counter.
  void SetItemInterval(uint16_t interval);

  bool Enabled() const { return enabled_; }
  uint16_t Interval() const { return interval_; }
  uint32_t Ticks() const { return ticks_; }
  int32_t Counter() const { return counter_; }
  int32_t MaxCount() const { return maxCount_; }
  void SetMaxCount(int32_t maxCount) { maxCount_ = maxCount; }
  uint16_t Ident() const { return ident_; }
  TLUXTimerPool* Pool() const { return pool_; }
  // A number no other item of the program shares, to tell an item from a later one made at the
  // same address.
  uint64_t Serial() const { return serial_; }

  TNotifyEvent Callback;

  // One firing: counts, switches off at MaxCount, then calls back.
  void Tick();

 private:
  friend class TLUXTimerPool;
  int32_t maxCount_ = -1;
  int32_t counter_ = 0;
  bool enabled_ = true;
  uint16_t ident_ = 0;
  uint16_t interval_ = 1000;
  uint32_t ticks_ = 0;
  TLUXTimerPool* pool_;
  uint64_t serial_;
};

class TLUXTimerPool : public TLUXCustomComponent {
  DECLARE_CLASS(TLUXTimerPool, TLUXCustomComponent)
 public:
  explicit TLUXTimerPool(TComponent* owner);
  TLUXTimerPool(TComponent* owner, uint16_t minInterval);
  ~TLUXTimerPool() override;

  static void DeclareProperties(TPropertyList& props);  // About, MinInterval, OnTimer

  // Registers an item and starts the pool; returns the item's list index. Raises Exception
  // "List index out of bounds (%d)" for an ident already registered and "Interval not
  // compatible with MinInterval property!" for an interval that is not a positive multiple of
  // MinInterval; EOutOfResources "Not enough timers available" when the system refuses the
  // timer (the item is then taken out again, so that its ident stays free).
  int AddTimerPoolItem(uint16_t ident, uint16_t interval, TNotifyEvent callback);
  // Disables, frees and unlists the item; the pool stops when the list becomes empty.
  void RemoveTimerPoolItem(uint16_t ident);
  void RemoveAllTimerPoolItems();
  TLUXTimerItem* FindTimerItem(uint16_t ident) const;
  int IndexOfIdent(uint16_t ident) const;
  int EnabledItemCount() const;
  int ItemCount() const { return items_.Count(); }
  TLUXTimerItem* Items(int index) const { return items_.Items(index); }

  // Stops the system timer and, when activate is set and an item is enabled, starts it again
  // with the tick counter at 1.
  void UpdatePoolTimer(bool activate);

  // Changed only while the pool is read from a stored form or designed; ignored at run time.
  uint16_t MinInterval() const { return minInterval_; }
  void SetMinInterval(uint16_t interval);

  bool Active() const { return active_; }
  bool Busy() const { return guard_.Busy; }
  int32_t TickCounter() const { return tickCounter_; }
  // The hidden window (nullptr until the pool was first started).
  HWND Handle() const { return window_; }

  TLUXTickSource* TickSource() const { return tickSource_; }
  void SetTickSource(TLUXTickSource* source);

  TLUXTimerPoolEvent OnTimer;

 private:
  friend class TLUXTimerItem;
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void PoolTick();
  bool Listed(const TLUXTimerItem* item, uint64_t serial) const;
  void StopSystemTimer();

  bool active_ = false;
  HWND window_ = nullptr;
  int32_t tickCounter_ = 0;
  uint16_t minInterval_ = 1000;
  TObjectList<TLUXTimerItem> items_{true};
  bool removing_ = false;
  // Counts the (re)starts, so that a tick sees whether a callback restarted the pool.
  unsigned restarts_ = 0;
  TLUXTickSource* tickSource_;
  TLUXTickGuard guard_;
};
