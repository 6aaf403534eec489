/*
 * Finds collection items by name through 256 chains and keeps the chains right as items are made,
 * renamed and destroyed. The collection holds only the chain heads; the links and the recorded
 * hash are in the items. Hashing and comparing both ignore letter case, so a lookup in another
 * case reaches the same chain.
 */
#include "dx/hash_collection.h"

#include <windows.h>

#include <vector>

namespace {

std::string AnsiLowerCase(const std::string& text) {
  std::vector<char> buffer(text.begin(), text.end());
  if (!buffer.empty()) CharLowerBuffA(buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::string(buffer.begin(), buffer.end());
}

bool AnsiSameText(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                        static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace

int HashName(const std::string& Name) {
  const std::string lower = AnsiLowerCase(Name);
  // "Ship" gives 4 * 16 + 115 ('s') + 105 ('i') = 284, and 284 and 255 is 28.
  int result = static_cast<int>(lower.size()) << 4;
  if (lower.size() >= 2)
    result += static_cast<unsigned char>(lower[0]) + static_cast<unsigned char>(lower[lower.size() - 2]);
  return result & 255;
}

THashCollection::THashCollection(TClass ItemClass) : TCollection(ItemClass) {}

// The items unlink themselves from the buckets as they go, so they must go while the buckets
// still exist.
THashCollection::~THashCollection() { Clear(); }

int THashCollection::IndexOf(const std::string& Name) const {
  for (THashCollectionItem* item = buckets_[static_cast<size_t>(HashName(Name))]; item; item = item->Next())
    if (AnsiSameText(item->Name(), Name)) return item->Index();  // the live position, never a stale one
  return -1;
}

THashCollectionItem::THashCollectionItem(TCollection* Collection) : TCollectionItem(Collection) {
  index_ = Index();
  // The name is still empty here, so a new item starts in bucket 0 and moves when it is named.
  AddHash();
}

THashCollectionItem::~THashCollectionItem() {
  if (TCollection* owner = Collection()) {
    // The items behind this one move down by one place, so their cached positions are lowered to
    // match.
    for (int i = Index() + 1; i < owner->Count(); ++i)
      if (auto* item = dynamic_cast<THashCollectionItem*>(owner->Items(i))) --item->index_;
  }
  DeleteHash();
}

void THashCollectionItem::DeclareProperties(TPropertyList& list) {
  list.String("Name", &THashCollectionItem::Name, &THashCollectionItem::SetName);
}

THashCollection* THashCollectionItem::HashCollection() const {
  return dynamic_cast<THashCollection*>(Collection());
}

void THashCollectionItem::AddHash() {
  THashCollection* owner = HashCollection();
  // Set before the owner test, so HashCode is right even for an item outside a hash collection.
  hashCode_ = HashName(name_);
  if (!owner) return;
  THashCollectionItem*& head = owner->buckets_[static_cast<size_t>(hashCode_)];
  if (head) {
    head->prev_ = this;
    next_ = head;
  }
  head = this;
}

// Finds the bucket by the recorded hashCode_, not by the name, which SetName has already changed
// by then. An item with no predecessor is unlinked only if it really heads its bucket, so a second
// call does nothing.
void THashCollectionItem::DeleteHash() {
  THashCollection* owner = HashCollection();
  if (prev_) {
    prev_->next_ = next_;
    if (next_) next_->prev_ = prev_;
  } else if (owner && owner->buckets_[static_cast<size_t>(hashCode_)] == this) {
    owner->buckets_[static_cast<size_t>(hashCode_)] = next_;
    if (next_) next_->prev_ = nullptr;
  }
  prev_ = nullptr;
  next_ = nullptr;
}

void THashCollectionItem::SetName(const std::string& Value) {
  if (Value == name_) return;
  name_ = Value;
  // Must come before AddHash, which overwrites hashCode_ and expects cleared links.
  DeleteHash();
  AddHash();
}

void THashCollectionItem::Assign(TPersistent* Source) {
  if (auto* item = dynamic_cast<THashCollectionItem*>(Source)) {
    SetName(item->Name());
    return;
  }
  TCollectionItem::Assign(Source);
}

std::string THashCollectionItem::DisplayName() const {
  return name_.empty() ? TCollectionItem::DisplayName() : name_;
}

void THashCollectionItem::SetIndex(int Value) {
  if (Value == index_) return;
  TCollectionItem::SetIndex(Value);
  // One move shifts all items between the old and the new place, so every position is recorded
  // again.
  RefreshCachedIndexes();
}

void THashCollectionItem::RefreshCachedIndexes() {
  TCollection* owner = Collection();
  if (!owner) return;
  for (int i = 0; i < owner->Count(); ++i)
    if (auto* item = dynamic_cast<THashCollectionItem*>(owner->Items(i))) item->index_ = i;
}
