#include "framework/window_hooks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

struct TWindowHook::Entry {
  std::uint64_t Id = 0;
  TWindowHookProc Proc;
  bool Removed = false;
};

struct TWindowHook::Chain {
  TControl* Control = nullptr;  // nullptr once the control has gone
  TWndMethod Original;          // the control's procedure before the first hook
  std::vector<std::shared_ptr<Entry>> Entries;  // oldest first
  std::uint64_t NextId = 1;
  int Dispatching = 0;  // messages being handled through the chain now
};

namespace {

using Chain = TWindowHook::Chain;
using Entry = TWindowHook::Entry;

// Runs the newest hook still on the chain that was put on before `below` (an entry id), or the
// control's own procedure when there is none. The next step is looked up when it is taken, so
// a hook taken off meanwhile is skipped.
void CallBelow(const std::shared_ptr<Chain>& chain, std::uint64_t below, TMessage& message) {
  for (auto it = chain->Entries.rbegin(); it != chain->Entries.rend(); ++it) {
    const std::shared_ptr<Entry> entry = *it;  // kept alive while it runs, even if taken off
    if (entry->Id >= below || entry->Removed) continue;
    const std::uint64_t id = entry->Id;
    entry->Proc(message, [chain, id](TMessage& next) { CallBelow(chain, id, next); });
    return;
  }
  if (chain->Original) chain->Original(message);
}

// Marks the chain's control gone when the control's procedure (holding the dispatcher) goes.
struct ControlLifetime {
  std::weak_ptr<Chain> Of;
  ~ControlLifetime() {
    if (auto chain = Of.lock()) chain->Control = nullptr;
  }
};

// What the control's `WindowProc` holds while hooks are on it.
struct Dispatcher {
  std::shared_ptr<Chain> Hooks;
  std::shared_ptr<ControlLifetime> Lifetime;

  void operator()(TMessage& message) const {
    // The dispatcher itself may be replaced while the message runs: only locals from here on.
    const std::shared_ptr<Chain> chain = Hooks;
    ++chain->Dispatching;
    try {
      CallBelow(chain, UINT64_MAX, message);
    } catch (...) {
      --chain->Dispatching;
      throw;
    }
    --chain->Dispatching;
  }
};

}  // namespace

TWindowHook::TWindowHook(TControl* control, TWindowHookProc hook) {
  if (!control) return;
  if (const Dispatcher* running = control->WindowProc.target<Dispatcher>()) {
    chain_ = running->Hooks;
  } else {
    chain_ = std::make_shared<Chain>();
    chain_->Control = control;
    chain_->Original = control->WindowProc;
    auto lifetime = std::make_shared<ControlLifetime>();
    lifetime->Of = chain_;
    control->WindowProc = Dispatcher{chain_, lifetime};
  }
  entry_ = std::make_shared<Entry>();
  entry_->Id = chain_->NextId++;
  entry_->Proc = std::move(hook);
  chain_->Entries.push_back(entry_);
}

TWindowHook::~TWindowHook() {
  if (!chain_) return;
  entry_->Removed = true;
  auto& entries = chain_->Entries;
  entries.erase(std::remove(entries.begin(), entries.end(), entry_), entries.end());
  // The last hook off gives the control its own procedure back (not while a message runs
  // through the chain: the dispatcher is still in use then, and forwards to it meanwhile).
  if (entries.empty() && chain_->Control && chain_->Dispatching == 0) {
    const Dispatcher* running = chain_->Control->WindowProc.target<Dispatcher>();
    if (running && running->Hooks == chain_) chain_->Control->WindowProc = chain_->Original;
  }
}
