// Collections of a control's parts (status panels, list-view columns, header sections): every
// change of the items is passed on to the control, which copies them into its window.
//
// A collection reports an item as added while the item's base is being built, before the item's
// own fields exist, so that report is skipped: each item reports itself (Changed(true)) at the
// end of its constructor. While updates wait neither report comes; the end of the update reports
// all the items at once.
#pragma once

#include <functional>

#include "framework/classes.h"

class TControlItems : public TOwnedCollection {
  DECLARE_CLASS(TControlItems, TOwnedCollection)
 public:
  TControlItems(TPersistent* owner, TClass itemClass, std::function<void()> changed)
      : TOwnedCollection(owner, itemClass), changed_(std::move(changed)) {}

 protected:
  void Update(TCollectionItem* item) override;
  void Notify(TCollectionItem* item, TCollectionNotification action) override;

 private:
  std::function<void()> changed_;
  bool skipUpdate_ = false;
};
