/*
 * Ties a holder to one picture of an image list: a single change link, owned here, moves from list
 * to list and passes a list's changes on to the holder's callback. The holder must forward its
 * Notification to Removed, since the free notice is requested in the holder's name and not for
 * this object.
 */
#include "controls/image_reference.h"

#include "controls/resource_lists.h"

TLUXImageReference::TLUXImageReference(TComponent* holder, std::function<void()> changed)
    : holder_(holder), changed_(std::move(changed)), link_(std::make_unique<TLUXChangeLink>()) {
  link_->OnChange = [this](TObject*) { changed_(); };
}

TLUXImageReference::~TLUXImageReference() {
  link_->OnChange = nullptr;
  if (list_) list_->UnregisterChanges(link_.get());
}

void TLUXImageReference::SetList(TLUXCustomImageList* list) {
  if (list_) list_->UnregisterChanges(link_.get());
  list_ = list;
  if (list_) {
    list_->RegisterChanges(link_.get());
    list_->FreeNotification(holder_);
  }
  changed_();
}

void TLUXImageReference::SetImageIndex(int32_t value) {
  if (value < 0 || value == imageIndex_) return;
  imageIndex_ = value;
  if (list_) changed_();
}

void TLUXImageReference::SetListIndex(int32_t value) {
  if (value < 0 || value == listIndex_) return;
  listIndex_ = value;
  if (list_) changed_();
}

bool TLUXImageReference::Empty() const { return !list_ || !list_->ImageExists(listIndex_, imageIndex_); }

bool TLUXImageReference::ListStored() const { return ImageListReferenceText(list_).empty(); }

void TLUXImageReference::Removed(TComponent* component) {
  // The list is already going away, so the link is not unregistered from it and `changed_` is not
  // called.
  if (component && component == list_) list_ = nullptr;
}

void TLUXImageReference::DefineProperties(TFiler* filer) {
  DefineImageListReference(filer, list_, [this](TLUXCustomImageList* list) { SetList(list); });
}
