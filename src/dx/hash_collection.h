// A collection whose items are found by name: each item sits in one of 256 buckets chosen from
// its lower-cased name, in a doubly linked chain, most recently hashed first. The picture and wave
// collections are built on it.
#pragma once

#include <array>
#include <string>

#include "framework/classes.h"

class THashCollectionItem;

// The bucket number 0..255 of a name: (length shl 4), plus the codes of the first and of the
// next-to-last character when the name has two or more, and 255; the name is lower-cased first.
int HashName(const std::string& Name);

class THashCollection : public TCollection {
  DECLARE_CLASS(THashCollection, TCollection)
 public:
  explicit THashCollection(TClass ItemClass);
  ~THashCollection() override;

  // The position of the item with that name (letter case ignored), or -1. With two items of the
  // same name, the one named last is found.
  int IndexOf(const std::string& Name) const;

 private:
  friend class THashCollectionItem;
  std::array<THashCollectionItem*, 256> buckets_{};
};

class THashCollectionItem : public TCollectionItem {
  DECLARE_CLASS(THashCollectionItem, TCollectionItem)
 public:
  explicit THashCollectionItem(TCollection* Collection);
  ~THashCollectionItem() override;

  static void DeclareProperties(TPropertyList& list);

  const std::string& Name() const { return name_; }
  // A text that differs in any character (letter case counts) is stored and rehashed; the item
  // becomes the first of its chain. The same text does nothing.
  void SetName(const std::string& Value);

  // Copies only the name from another hash item; any other source goes to the inherited Assign.
  void Assign(TPersistent* Source) override;
  // The name, or the inherited display name when the name is empty.
  std::string DisplayName() const override;
  // Moves the item to position Value; every item's cached position follows.
  void SetIndex(int Value);

  int HashCode() const { return hashCode_; }
  // The position this item last recorded for itself.
  int CachedIndex() const { return index_; }
  THashCollectionItem* Previous() const { return prev_; }
  THashCollectionItem* Next() const { return next_; }

 private:
  THashCollection* HashCollection() const;
  void AddHash();
  void DeleteHash();
  void RefreshCachedIndexes();

  int hashCode_ = 0;
  int index_ = 0;
  std::string name_;
  THashCollectionItem* prev_ = nullptr;
  THashCollectionItem* next_ = nullptr;
};
