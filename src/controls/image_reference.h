// A control's reference to a picture of an image list: the list (not owned; the holder asks to
// be told when it is freed), the item (ListIndex) and the picture in it (ImageIndex), and the
// change link through which the list tells the holder that it changed.
//
// Stored forms keep the list as the published ImageList, except the library's two built-in
// lists, which are kept as the hidden "Internal" (their signature text) instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "controls/change_links.h"
#include "framework/classes.h"

class TLUXCustomImageList;

class TLUXImageReference {
 public:
  // changed: called when the list, the picture or the list's contents change.
  TLUXImageReference(TComponent* holder, std::function<void()> changed);
  ~TLUXImageReference();
  TLUXImageReference(const TLUXImageReference&) = delete;
  TLUXImageReference& operator=(const TLUXImageReference&) = delete;

  TLUXCustomImageList* List() const { return list_; }
  // Moves the change link to the new list, asks to be told when it is freed, then `changed`.
  void SetList(TLUXCustomImageList* list);
  // Negative and unchanged values are ignored; a change calls `changed` when a list is set.
  int32_t ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int32_t value);
  int32_t ListIndex() const { return listIndex_; }
  void SetListIndex(int32_t value);
  // No list, or the list has no picture (ListIndex, ImageIndex).
  bool Empty() const;
  // Whether the published ImageList is stored: a list that is not a built-in one.
  bool ListStored() const;

  // The holder's Notification: a freed list is forgotten.
  void Removed(TComponent* component);
  // The holder's DefineProperties: "Internal".
  void DefineProperties(TFiler* filer);

 private:
  TComponent* holder_;
  std::function<void()> changed_;
  TLUXCustomImageList* list_ = nullptr;
  int32_t imageIndex_ = 0;
  int32_t listIndex_ = 0;
  std::unique_ptr<TLUXChangeLink> link_;
};
