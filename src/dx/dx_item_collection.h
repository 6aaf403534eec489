// What the picture and wave collections have in common: items of one class, found by name, whose
// resources follow the DirectX component the collection is bound to. TItem gives Initialize(),
// Finalize() and Restore(); TSource gives Initialized().
#pragma once

#include <string>

#include "dx/hash_collection.h"
#include "framework/classes.h"
#include "framework/format.h"

template <class TItem, class TSource>
class TDXItemCollection : public THashCollection {
 public:
  explicit TDXItemCollection(TPersistent* Owner) : THashCollection(TItem::StaticClass()), owner_(Owner) {}
  ~TDXItemCollection() override { Finalize(); }

  TPersistent* GetOwner() const override { return owner_; }
  TItem* Items(int Index) const { return static_cast<TItem*>(THashCollection::Items(Index)); }

  // Releases every item's resources and lets go of the bound component.
  void Finalize() {
    for (int i = 0; i < Count(); ++i) Items(i)->Finalize();
    source_ = nullptr;
  }
  // Rebuilds every item's resources.
  void Restore() {
    for (int i = 0; i < Count(); ++i) Items(i)->Restore();
  }
  // True when bound to a component that is initialised.
  bool Initialized() const { return source_ && source_->Initialized(); }

 protected:
  TSource* Source() const { return source_; }
  // Releases the items and binds to Value; the items are readied by InitializeItems.
  void Bind(TSource* Value) {
    Finalize();
    source_ = Value;
  }
  void InitializeItems() {
    for (int i = 0; i < Count(); ++i) Items(i)->Initialize();
  }
  // The item of that name, letter case ignored; EError with Message (its %s the name) otherwise.
  template <class EError>
  TItem* FindOrRaise(const std::string& Name, const char* Message) const {
    const int index = IndexOf(Name);
    if (index < 0) throw EError(Format(Message, {Name}));
    return Items(index);
  }

 private:
  TSource* source_ = nullptr;
  TPersistent* owner_;
};
