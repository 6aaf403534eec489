// The tie between a list component (pictures, waves) and the DirectX component that drives it.
//
// While bound, the list hears the driving component's notices and keeps its items in step:
// readied on initialise, rebuilt on restore, released on finalise. When the driving component
// is destroyed or removed the list lets go of it. Changing the binding always releases the items
// first, since what they hold belongs to the component they were bound to.
#pragma once

#include "framework/classes.h"

// TSource: the driving component (AddNotifyHandler / RemoveNotifyHandler taking a client key and
// a handler of (TSource*, TNotify)). TItems: the list's collection (Initialize(TSource*),
// Finalize(), Restore()).
template <class TSource, class TNotify, class TItems>
class TDXListBinding {
 public:
  // The driving component's notice codes for the four events the list follows.
  struct TNotices {
    TNotify Destroying;
    TNotify Initialize;
    TNotify Finalize;
    TNotify Restore;
  };

  TDXListBinding(TComponent* List, TItems* Items, TNotices Notices)
      : list_(List), items_(Items), notices_(Notices) {}
  TDXListBinding(const TDXListBinding&) = delete;
  TDXListBinding& operator=(const TDXListBinding&) = delete;

  TSource* Source() const { return source_; }

  void SetSource(TSource* Value) {
    if (source_ == Value) return;
    if (source_) {
      source_->RemoveNotifyHandler(this);
      list_->RemoveFreeNotification(source_);
    }
    items_->Finalize();
    source_ = Value;
    if (source_) {
      list_->FreeNotification(source_);
      source_->AddNotifyHandler(this, [this](TSource* Sender, TNotify Notice) { NotifyEvent(Sender, Notice); });
    }
  }

  // To be called from the list's own Notification, after the inherited one.
  void Notification(TComponent* Component, TOperation Operation) {
    if (Operation == opRemove && Component == source_) SetSource(nullptr);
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

  TComponent* list_;
  TItems* items_;
  TNotices notices_;
  TSource* source_ = nullptr;
};
