/*
 * Runs a periodic callback on either a pool item of the application or a private TTimer, chosen
 * once at construction. The constructor starts the timer and the destructor stops it; both kinds
 * tick into TimerTick, which forwards to OnTimer. A pool ident of 0 and a null private timer mean
 * that nothing is running, which lets StopClientTimer be called at any time.
 */
#include "controls/client_timer.h"

#include "controls/lux_application.h"
#include "controls/timer_pool.h"
#include "framework/timers.h"

namespace {
constexpr uint16_t PoolStep = 50;
}

TLUXTimer::TLUXTimer(uint16_t interval, bool usePool, bool enabled, TNotifyEvent onTimer)
    : OnTimer(std::move(onTimer)), usePool_(usePool), enabled_(enabled), interval_(interval) {
  StartClientTimer();
}

TLUXTimer::~TLUXTimer() { StopClientTimer(); }

void TLUXTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (usePool_) {
    if (TLUXTimerItem* item = LUXApplication()->FindTimerItem(poolIdent_)) item->SetItemEnabled(enabled);
  } else if (privateTimer_) {
    privateTimer_->SetEnabled(enabled);
  }
}

void TLUXTimer::SetInterval(uint16_t interval) {
  if (interval == interval_) return;
  interval_ = interval;
  if (usePool_) {
    if (TLUXTimerItem* item = LUXApplication()->FindTimerItem(poolIdent_)) item->SetItemInterval(interval);
  } else if (privateTimer_) {
    privateTimer_->SetInterval(interval);
  }
}

void TLUXTimer::StartClientTimer() {
  StopClientTimer();
  if (usePool_) {
    // Rounded up in unsigned arithmetic and then capped: 65535 would become 65550, which wraps to
    // 14 in 16 bits, so 65500 is used. interval_ keeps the requested value.
    const unsigned rounded = (interval_ + PoolStep - 1u) / PoolStep * PoolStep;
    const auto interval = static_cast<uint16_t>(rounded > 65500 ? 65500 : rounded);
    TLUXApplication* application = LUXApplication();
    poolIdent_ = application->AddPoolTimer(interval, MethodOf(this, &TLUXTimer::TimerTick));
    if (poolIdent_ == 0) throw EOutOfResources("Not enough timers available");
    if (TLUXTimerItem* item = application->FindTimerItem(poolIdent_)) item->SetItemEnabled(enabled_);
  } else {
    privateTimer_ = new TTimer(nullptr);
    // Kept off until interval and handler are set, so no tick arrives half configured. The timer
    // has no owner, so StopClientTimer must free it.
    privateTimer_->SetEnabled(false);
    privateTimer_->SetInterval(interval_);
    privateTimer_->OnTimer = MethodOf(this, &TLUXTimer::TimerTick);
    privateTimer_->SetEnabled(enabled_);
  }
}

void TLUXTimer::StopClientTimer() {
  if (poolIdent_ != 0) {
    TLUXApplication* application = LUXApplication();
    if (TLUXTimerItem* item = application->FindTimerItem(poolIdent_)) {
      item->SetItemEnabled(false);
      // Detached before removal, so the item cannot call into a destroyed timer.
      item->Callback = nullptr;
    }
    application->RemovePoolTimer(poolIdent_);
    poolIdent_ = 0;
  }
  if (privateTimer_) {
    privateTimer_->SetEnabled(false);
    FreeAndNil(privateTimer_);
  }
}

void TLUXTimer::TimerTick(TObject*) {
  // Through a copy: the handler may free this timer.
  const TNotifyEvent onTimer = OnTimer;
  if (onTimer) onTimer(this);
}
