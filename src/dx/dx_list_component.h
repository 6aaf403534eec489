// What the picture and wave list components have in common: a collection of items they own, and
// their tie to the DirectX component that drives them.
//
// While bound, the list hears the driving component's notices and keeps its items in step:
// readied on initialise, rebuilt on restore, released on finalise. When the driving component
// is destroyed or removed the list lets go of it. Changing the binding always releases the items
// first, since what they hold belongs to the component they were bound to.
#pragma once

#include "framework/classes.h"

// TItems: the list's collection (made with the list as owner; Initialize(TSource*), Finalize(),
// Restore()). TSource: the driving component (AddNotifyHandler / RemoveNotifyHandler taking a
// client key and a handler of (TSource*, TNotify)).
template <class TItems, class TSource, class TNotify>
class TDXListComponent : public TComponent {
 public:
  ~TDXListComponent() override {
    SetSource(nullptr);
    delete items_;
  }

  void Notification(TComponent* Component, TOperation Operation) override {
    TComponent::Notification(Component, Operation);
    if (Operation == opRemove && Component == source_) SetSource(nullptr);
  }

 protected:
  // The driving component's notice codes for the four events the list follows.
  struct TNotices {
    TNotify Destroying;
    TNotify Initialize;
    TNotify Finalize;
    TNotify Restore;
  };

  TDXListComponent(TComponent* Owner, TNotices Notices)
      : TComponent(Owner), items_(new TItems(this)), notices_(Notices) {}

  TItems* ListItems() const { return items_; }
  TSource* Source() const { return source_; }

  void SetSource(TSource* Value) {
    if (source_ == Value) return;
    if (source_) {
      source_->RemoveNotifyHandler(this);
      RemoveFreeNotification(source_);
    }
    items_->Finalize();
    source_ = Value;
    if (source_) {
      FreeNotification(source_);
      source_->AddNotifyHandler(this, [this](TSource* Sender, TNotify Notice) { NotifyEvent(Sender, Notice); });
    }
  }

 private:
  void NotifyEvent(TSource* Sender, TNotify Notice) {
    if (Notice == notices_.Destroying)
      SetSource(nullptr);
    else if (Notice == notices_.Initialize)
      items_->Initialize(Sender);
    else if (Notice == notices_.Finalize)
      items_->Finalize();
    else if (Notice == notices_.Restore)
      items_->Restore();
  }

  TItems* items_;
  TNotices notices_;
  TSource* source_ = nullptr;
};
