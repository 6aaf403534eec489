// Collections of a control's parts.
#include "framework/control_items.h"

// Passes item changes to the control, but swallows the one update that follows an addition made
// outside a batch.
void TControlItems::Notify(TCollectionItem* item, TCollectionNotification action) {
  TOwnedCollection::Notify(item, action);
  if (action == TCollectionNotification::Added && UpdateCount() == 0) skipUpdate_ = true;
}

void TControlItems::Update(TCollectionItem*) {
  if (skipUpdate_) {
    skipUpdate_ = false;
    return;
  }
  changed_();
}
