/*
 * Drives many software timers from one window timer. AddTimerPoolItem lists an item and restarts
 * the timer; each WM_TIMER then goes from HandleMessage through the guard to PoolTick, which picks
 * the items due on the current tick number and lets TLUXTimerItem::Tick count and call back.
 * Callbacks may delete items or the pool, so PoolTick checks a flag and the list before it goes
 * on. A restart sets the tick number back to 1 for all items, which shifts the phase of those
 * already running.
 */
#include "controls/timer_pool.h"

#include <utility>
#include <vector>

#include "controls/library_messages.h"
#include "framework/utility_window.h"

namespace {

const UINT_PTR PoolTimerId = 1;

class SystemTimerSource : public TLUXTickSource {
 public:
  bool StartTicks(HWND window, UINT_PTR id, UINT period) override { return SetTimer(window, id, period, nullptr) != 0; }
  void StopTicks(HWND window, UINT_PTR id) override { KillTimer(window, id); }
};

// Adds one; a counter that would turn negative starts again at 0.
int32_t WrappingIncrement(int32_t value) {
  // Adding as unsigned avoids signed overflow: 2147483647 turns negative in the cast and so gives
  // 0.
  const auto next = static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
  return next < 0 ? 0 : next;
}

uint64_t NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

[[maybe_unused]] const bool registered = (RegisterClass(TLUXTimerPool::StaticClass()), true);

}  // namespace

TLUXTickSource& SystemTickSource() {
  static SystemTimerSource source;
  return source;
}

// ---------------------------------------------------------------------------------------------
// Items

TLUXTimerItem::TLUXTimerItem(TLUXTimerPool* pool) : pool_(pool), serial_(NextSerial()) {
  if (!pool) throw EInvalidOperation(ClassName() + ": Invalid Owner or List");
  ticks_ = interval_ / pool->MinInterval();
}

TLUXTimerItem::~TLUXTimerItem() {
  if (pool_) pool_->items_.Extract(this);
}

// Changes the item alone: in a pool whose system timer is stopped, an item switched on here waits
// for UpdatePoolTimer(true).
void TLUXTimerItem::SetItemEnabled(bool enabled) {
  if (enabled == enabled_) return;
  if (enabled && maxCount_ == 0) return;
  enabled_ = enabled;
  counter_ = 0;
}

void TLUXTimerItem::SetItemInterval(uint16_t interval) {
  if (interval == interval_) return;
  const uint16_t step = pool_->MinInterval();
  // 0 passes this test, as 0 % step is 0, and is replaced below. With a step of 50, 150 gives 3
  // ticks and 120 is refused.
  if (interval % step != 0) return;
  if (interval == 0) interval = step;
  interval_ = interval;
  ticks_ = interval / step;
  counter_ = 0;
}

void TLUXTimerItem::Tick() {
  if (enabled_) {
    counter_ = WrappingIncrement(counter_);
    // Done before the callback, so the handler of the last firing already sees the item disabled
    // and may switch it on again. The counter is never negative, so a limit of -1 never matches.
    if (counter_ == maxCount_) enabled_ = false;
  }
  // Called through copies: the handler may free this item (and with it Callback) or the pool.
  if (Callback) {
    const TNotifyEvent callback = Callback;
    callback(pool_);
  } else if (pool_->OnTimer) {
    const TLUXTimerPoolEvent onTimer = pool_->OnTimer;
    onTimer(pool_, ident_, counter_);
  }
}

// ---------------------------------------------------------------------------------------------
// Pool

TLUXTimerPool::TLUXTimerPool(TComponent* owner) : TLUXCustomComponent(owner), tickSource_(&SystemTickSource()) {}

TLUXTimerPool::TLUXTimerPool(TComponent* owner, uint16_t minInterval) : TLUXTimerPool(owner) {
  if (minInterval > 0) minInterval_ = minInterval;
}

TLUXTimerPool::~TLUXTimerPool() {
  // The order matters: a running tick learns first that the pool is gone, then the timer is
  // stopped while its window still exists, and the window goes last.
  guard_.Freed();
  RemoveAllTimerPoolItems();
  DeallocateHWnd(window_);
  window_ = nullptr;
}

void TLUXTimerPool::DeclareProperties(TPropertyList& props) {
  DeclarePublishedAbout(props);
  props.Integer("MinInterval", &TLUXTimerPool::MinInterval, &TLUXTimerPool::SetMinInterval).Default(1000);
  props.Event("OnTimer", &TLUXTimerPool::OnTimer);
}

void TLUXTimerPool::SetMinInterval(uint16_t interval) {
  const TComponentState state = ComponentState();
  if (!state.Contains(csLoading) && !state.Contains(csDesigning)) return;
  // Every interval is a multiple of this step: 0 would leave nothing to divide by.
  if (interval == 0) return;
  minInterval_ = interval;
}

void TLUXTimerPool::SetTickSource(TLUXTickSource* source) {
  const bool wasActive = active_;
  // The old source must stop its own timer before the pointer changes. The pool does not delete a
  // source, and one in use must outlive the pool.
  StopSystemTimer();
  tickSource_ = source ? source : &SystemTickSource();
  if (wasActive) UpdatePoolTimer(true);
}

int TLUXTimerPool::AddTimerPoolItem(uint16_t ident, uint16_t interval, TNotifyEvent callback) {
  if (items_.Count() > 0 && FindTimerItem(ident)) throw Exception("List index out of bounds (%d)");
  if (interval < minInterval_ || interval % minInterval_ != 0)
    throw Exception(LoadLibraryMessage(SLUXIntervalNotCompatible));
  auto* item = new TLUXTimerItem(this);
  item->ident_ = ident;
  const int index = items_.Add(item);
  item->SetItemInterval(interval);
  item->Callback = std::move(callback);
  try {
    UpdatePoolTimer(true);
  } catch (...) {
    // The caller learns that the timer does not run; the ident must not stay taken.
    delete item;
    throw;
  }
  return index;
}

void TLUXTimerPool::RemoveTimerPoolItem(uint16_t ident) {
  // Makes PoolTick ignore a tick that arrives while the item is being taken apart.
  removing_ = true;
  if (TLUXTimerItem* item = FindTimerItem(ident)) {
    item->SetItemEnabled(false);
    item->Callback = nullptr;
    delete item;
    // Only an empty list stops the timer here; disabled items left in it do not.
    if (items_.Count() == 0) UpdatePoolTimer(false);
  }
  removing_ = false;
}

void TLUXTimerPool::RemoveAllTimerPoolItems() {
  StopSystemTimer();
  while (items_.Count() > 0) items_.Delete(items_.Count() - 1);
}

TLUXTimerItem* TLUXTimerPool::FindTimerItem(uint16_t ident) const {
  const int index = IndexOfIdent(ident);
  return index >= 0 ? items_.Items(index) : nullptr;
}

int TLUXTimerPool::IndexOfIdent(uint16_t ident) const {
  for (int i = 0; i < items_.Count(); ++i)
    if (items_.Items(i)->Ident() == ident) return i;
  return -1;
}

int TLUXTimerPool::EnabledItemCount() const {
  int count = 0;
  for (TLUXTimerItem* item : items_)
    if (item->Enabled()) ++count;
  return count;
}

void TLUXTimerPool::StopSystemTimer() {
  if (active_ && window_) tickSource_->StopTicks(window_, PoolTimerId);
  active_ = false;
}

void TLUXTimerPool::UpdatePoolTimer(bool activate) {
  if (ComponentState().Contains(csDesigning)) return;
  if (activate && !window_) {
    // The handler captures this, so the window must not outlive the pool. It is kept when the
    // timer stops and used again at the next start.
    window_ = AllocateHWnd([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
      return HandleMessage(message, wParam, lParam, result);
    });
  }
  StopSystemTimer();
  if (!activate || EnabledItemCount() == 0) return;
  if (!tickSource_->StartTicks(window_, PoolTimerId, minInterval_))
    throw EOutOfResources("Not enough timers available");
  // The first tick is number 1, since 0 is a multiple of every step and would fire all enabled
  // items at once.
  tickCounter_ = 1;
  active_ = true;
  ++restarts_;
}

bool TLUXTimerPool::HandleMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_TIMER || wParam != PoolTimerId) return false;
  result = 0;
  guard_.Run([this] { PoolTick(); });
  return true;
}

// The item pointer may dangle, so it is only compared; the serial is read through the listed
// pointer. The serial tells a new item at a reused address from the old one.
bool TLUXTimerPool::Listed(const TLUXTimerItem* item, uint64_t serial) const {
  for (const TLUXTimerItem* listed : items_)
    if (listed == item && listed->Serial() == serial) return true;
  return false;
}

void TLUXTimerPool::PoolTick() {
  if (removing_) return;
  // The items as the tick starts. A callback may free items (its own or others) or add new
  // ones: each item of the snapshot fires only while it is still listed, and new items wait for
  // the next tick. The tick number is the one this tick started with.
  std::vector<std::pair<TLUXTimerItem*, uint64_t>> snapshot;
  for (TLUXTimerItem* item : items_) snapshot.emplace_back(item, item->Serial());
  const int32_t tick = tickCounter_;
  const unsigned restarts = restarts_;
  // Copied out because the pool, guard included, may be gone after a callback; the flag itself
  // lives in the frame of Run.
  const bool* alive = guard_.Alive;
  for (const auto& [item, serial] : snapshot) {
    if (!Listed(item, serial)) continue;
    if (item->Enabled() && item->Ticks() > 0 && tick % static_cast<int32_t>(item->Ticks()) == 0) {
      item->Tick();
      if (alive && !*alive) return;
    }
  }
  // A callback that restarted the pool (a timer added) set the counter to 1 for the next tick.
  if (restarts_ != restarts) return;
  tickCounter_ = WrappingIncrement(tickCounter_);
}
