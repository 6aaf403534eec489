#include "controls/change_links.h"

#include <algorithm>

TLUXChangeLink::~TLUXChangeLink() {
  if (sender_) sender_->UnregisterChanges(this);
}

void TLUXChangeLink::Change() {
  if (OnChange) OnChange(sender_);
}

TLUXBaseController::~TLUXBaseController() {
  while (!links_.empty()) UnregisterChanges(links_.front());
}

void TLUXBaseController::DeclareProperties(TPropertyList& props) { DeclarePublishedAbout(props); }

void TLUXBaseController::RegisterChanges(TLUXChangeLink* link) {
  if (!link) return;
  link->SetSender(this);
  links_.push_back(link);
}

void TLUXBaseController::UnregisterChanges(TLUXChangeLink* link) {
  auto found = std::find(links_.begin(), links_.end(), link);
  if (found == links_.end()) return;
  links_.erase(found);
  // A link registered twice stays registered once: it keeps its sender, so that it still
  // unregisters itself when it is freed.
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) link->SetSender(nullptr);
}

void TLUXBaseController::Change() {
  if (Updating() || ComponentState().Contains(csLoading)) return;
  if (OnChange) OnChange(this);
  // A dependent may unregister (or free) links while it is told: walk a copy and tell only the
  // links that are still registered when their turn comes.
  const std::vector<TLUXChangeLink*> snapshot = links_;
  for (size_t i = 0; i < snapshot.size(); ++i) {
    TLUXChangeLink* link = snapshot[i];
    // A link registered twice is told twice, as long as it is still registered.
    const auto before = std::count(snapshot.begin(), snapshot.begin() + static_cast<long>(i), link);
    if (std::count(links_.begin(), links_.end(), link) > before) link->Change();
  }
}
