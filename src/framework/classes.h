// The object model of the application framework.
//
//  - TObject: class identity at run time. Every framework class declares itself with
//    DECLARE_CLASS(Self, Parent) inside its body; that gives ClassName(), ClassParent(),
//    InheritsFrom() and a class record (TClass) that names the class, knows its parent, can
//    construct an instance (a virtual constructor: components take their owner, collection items
//    their collection) and lists the class's published properties. A class record registers
//    itself by name the first time it is used; RegisterClass() does it ahead of use.
//  - Published properties: a class that publishes properties declares
//        static void DeclareProperties(TPropertyList& Props);
//    and adds accessor pairs there (Props.Integer("Tag", &TComponent::Tag, &TComponent::SetTag)).
//    Properties can be read and written by name (GetPropValue/SetPropValue, GetObjectProp ...)
//    and stored forms go through the same table.
//  - Events are TEvent<Args...> fields (TNotifyEvent = TEvent<TObject*>): a callable plus the name
//    of the handler it was bound to. A root component (a form) declares its handlers by name with
//    DeclareHandler("Button1Click", &TFormX::Button1Click) and its component fields with
//    DeclareField("Button1", Button1); a stored form binds both by name.
//  - Accessor naming: a property X is read by X() and written by SetX(v).
#pragma once

#include <windows.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/exceptions.h"
#include "framework/format.h"  // EConvertError

class TObject;
class TPersistent;
class TComponent;
class TCollection;
class TCollectionItem;
class TFiler;
class TReader;
class TWriter;
class TStream;
class TClassInfo;
class TPropertyList;

using TClass = const TClassInfo*;

// ---------------------------------------------------------------------------------------------
// Sets: a set of up to 64 members of an enumeration whose values are 0..63.

template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) bits_ |= Bit(e);
  }
  static constexpr TSet FromBits(uint64_t bits) {
    TSet s;
    s.bits_ = bits;
    return s;
  }
  constexpr uint64_t Bits() const { return bits_; }
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  TSet& Include(E e) {
    bits_ |= Bit(e);
    return *this;
  }
  TSet& Exclude(E e) {
    bits_ &= ~Bit(e);
    return *this;
  }
  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
  TSet& operator+=(TSet o) {
    bits_ |= o.bits_;
    return *this;
  }
  TSet& operator-=(TSet o) {
    bits_ &= ~o.bits_;
    return *this;
  }
  constexpr bool operator==(TSet o) const { return bits_ == o.bits_; }
  constexpr bool operator!=(TSet o) const { return bits_ != o.bits_; }

 private:
  static constexpr uint64_t Bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
  uint64_t bits_ = 0;
};

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

// Runs `body` between target.BeginUpdate() and target.EndUpdate() (collections, string lists):
// EndUpdate runs whether or not the body raises, and the body's exception goes on. An exception
// raised by EndUpdate itself is not swallowed either.
template <class T, class F>
void WithinUpdate(T& target, F&& body) {
  target.BeginUpdate();
  try {
    body();
  } catch (...) {
    target.EndUpdate();
    throw;
  }
  target.EndUpdate();
}

// ---------------------------------------------------------------------------------------------
// Events

// A handler made known by name (see TComponent::DeclareHandler). Function holds a
// std::function<void(Args...)> of the handler's own signature.
struct TMethodBinding {
  std::string Name;
  std::any Function;
};

template <class... Args>
class TEvent {
 public:
  using Function = std::function<void(Args...)>;

  TEvent() = default;
  TEvent(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, TEvent>>>
  TEvent(F f) : function_(std::move(f)) {}

  TEvent& operator=(std::nullptr_t) {
    function_ = nullptr;
    name_.clear();
    return *this;
  }
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, TEvent>>>
  TEvent& operator=(F f) {
    function_ = std::move(f);
    name_.clear();
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(function_); }
  void operator()(Args... args) const {
    if (function_) function_(std::forward<Args>(args)...);
  }

  // The name of the handler bound from a stored form (empty for a handler set in code).
  const std::string& HandlerName() const { return name_; }
  // Binds a named handler; false when its signature is not this event's.
  bool Bind(const TMethodBinding& method) {
    const Function* f = std::any_cast<Function>(&method.Function);
    if (!f) return false;
    function_ = *f;
    name_ = method.Name;
    return true;
  }

 private:
  Function function_;
  std::string name_;
};

// A handler that calls a method of an object: OnClick = MethodOf(this, &TFormX::ButtonClick).
template <class C, class... A>
std::function<void(A...)> MethodOf(C* object, void (C::*method)(A...)) {
  return [object, method](A... args) { (object->*method)(std::forward<A>(args)...); };
}

using TNotifyEvent = TEvent<TObject*>;

// ---------------------------------------------------------------------------------------------
// Enumeration type information: the identifiers of an enumeration, in ordinal order.

struct TEnumInfo {
  const char* Name;
  std::vector<const char*> Identifiers;

  // The ordinal of an identifier (case-insensitive), or -1.
  int ValueOf(const std::string& identifier) const;
  // The identifier of an ordinal; an empty text when out of range.
  std::string NameOf(int64_t ordinal) const;
};

extern const TEnumInfo BooleanEnumInfo;  // False, True
extern const TEnumInfo ShiftStateEnumInfo;

// ---------------------------------------------------------------------------------------------
// Published properties

enum class TTypeKind { Integer, Int64, Float, Enumeration, Set, String, Class, Method };

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = TTypeKind::Integer;
  const TEnumInfo* EnumType = nullptr;  // Enumeration (Boolean too): the identifiers; Set: its members
  TClass PropClass = nullptr;           // Class: the declared class of the value

  std::function<int64_t(const TObject*)> GetOrd;  // Integer, Int64, Enumeration, Set (bits)
  std::function<void(TObject*, int64_t)> SetOrd;
  std::function<double(const TObject*)> GetFloat;
  std::function<void(TObject*, double)> SetFloat;
  std::function<std::string(const TObject*)> GetStr;
  std::function<void(TObject*, const std::string&)> SetStr;
  std::function<TObject*(const TObject*)> GetObj;
  std::function<void(TObject*, TObject*)> SetObj;
  std::function<std::string(const TObject*)> GetMethodName;
  // Binds a named handler (nullptr clears); false when the signature does not fit.
  std::function<bool(TObject*, const TMethodBinding*)> SetMethod;

  // Integer properties with names for some values (colours "clBtnFace"): stored forms and
  // SetPropValue accept the names, stored forms write them where one exists.
  std::function<bool(const std::string&, int64_t&)> IdentToInt;
  std::function<bool(int64_t, std::string&)> IntToIdent;

  // Stored forms write an ordinal value only when it differs from the default.
  bool HasDefault = false;
  int64_t DefaultOrd = 0;
  // When set, the property is stored only when this answers true.
  std::function<bool(const TObject*)> IsStored;

  bool Readable() const;
  bool Writable() const;

  TPropInfo& Default(int64_t value) {
    HasDefault = true;
    DefaultOrd = value;
    return *this;
  }
  template <class T>
  TPropInfo& Idents(bool (*toInt)(const std::string&, T&), bool (*toIdent)(T, std::string&)) {
    IdentToInt = [toInt](const std::string& ident, int64_t& value) {
      T v{};
      if (!toInt(ident, v)) return false;
      value = static_cast<int64_t>(v);
      return true;
    };
    IntToIdent = [toIdent](int64_t value, std::string& ident) { return toIdent(static_cast<T>(value), ident); };
    return *this;
  }
  TPropInfo& NoDefault() {
    HasDefault = false;
    return *this;
  }
  template <class C>
  TPropInfo& StoredIf(bool (C::*test)() const) {
    IsStored = [test](const TObject* o) { return (static_cast<const C*>(o)->*test)(); };
    return *this;
  }
  TPropInfo& NotStored() {
    IsStored = [](const TObject*) { return false; };
    return *this;
  }
};

// Collects the published properties a class declares (in DeclareProperties).
class TPropertyList {
 public:
  template <class C, class R, class A>
  TPropInfo& Integer(const char* name, R (C::*get)() const, void (C::*set)(A)) {
    TPropInfo& p = Add(name, TTypeKind::Integer);
    p.GetOrd = [get](const TObject* o) { return static_cast<int64_t>((static_cast<const C*>(o)->*get)()); };
    if (set)
      p.SetOrd = [set](TObject* o, int64_t v) { (static_cast<C*>(o)->*set)(static_cast<std::decay_t<A>>(v)); };
    return p.Default(0);
  }
  template <class C, class R>
  TPropInfo& Integer(const char* name, R (C::*get)() const, std::nullptr_t) {
    TPropInfo& p = Add(name, TTypeKind::Integer);
    p.GetOrd = [get](const TObject* o) { return static_cast<int64_t>((static_cast<const C*>(o)->*get)()); };
    return p.Default(0);
  }
  template <class C, class R, class A>
  TPropInfo& Int64(const char* name, R (C::*get)() const, void (C::*set)(A)) {
    TPropInfo& p = Integer(name, get, set);
    p.Kind = TTypeKind::Int64;
    return p;
  }
  template <class C, class A>
  TPropInfo& Boolean(const char* name, bool (C::*get)() const, void (C::*set)(A)) {
    TPropInfo& p = Add(name, TTypeKind::Enumeration);
    p.EnumType = &BooleanEnumInfo;
    p.GetOrd = [get](const TObject* o) { return static_cast<int64_t>((static_cast<const C*>(o)->*get)()); };
    p.SetOrd = [set](TObject* o, int64_t v) { (static_cast<C*>(o)->*set)(v != 0); };
    return p.Default(0);
  }
  template <class C>
  TPropInfo& Boolean(const char* name, bool (C::*get)() const, std::nullptr_t) {
    TPropInfo& p = Add(name, TTypeKind::Enumeration);
    p.EnumType = &BooleanEnumInfo;
    p.GetOrd = [get](const TObject* o) { return static_cast<int64_t>((static_cast<const C*>(o)->*get)()); };
    return p.Default(0);
  }
  template <class C, class E, class A>
  TPropInfo& Enum(const char* name, E (C::*get)() const, void (C::*set)(A), const TEnumInfo& info) {
    TPropInfo& p = Add(name, TTypeKind::Enumeration);
    p.EnumType = &info;
    p.GetOrd = [get](const TObject* o) { return static_cast<int64_t>((static_cast<const C*>(o)->*get)()); };
    p.SetOrd = [set](TObject* o, int64_t v) { (static_cast<C*>(o)->*set)(static_cast<std::decay_t<A>>(v)); };
    return p.Default(0);
  }
  template <class C, class E, class A>
  TPropInfo& Set(const char* name, TSet<E> (C::*get)() const, void (C::*set)(A), const TEnumInfo& members) {
    TPropInfo& p = Add(name, TTypeKind::Set);
    p.EnumType = &members;
    p.GetOrd = [get](const TObject* o) { return static_cast<int64_t>((static_cast<const C*>(o)->*get)().Bits()); };
    p.SetOrd = [set](TObject* o, int64_t v) {
      (static_cast<C*>(o)->*set)(TSet<E>::FromBits(static_cast<uint64_t>(v)));
    };
    return p.Default(0);
  }
  template <class C, class R, class A>
  TPropInfo& Float(const char* name, R (C::*get)() const, void (C::*set)(A)) {
    TPropInfo& p = Add(name, TTypeKind::Float);
    p.GetFloat = [get](const TObject* o) { return static_cast<double>((static_cast<const C*>(o)->*get)()); };
    p.SetFloat = [set](TObject* o, double v) { (static_cast<C*>(o)->*set)(static_cast<std::decay_t<A>>(v)); };
    return p;
  }
  template <class C, class R, class A>
  TPropInfo& String(const char* name, R (C::*get)() const, void (C::*set)(A)) {
    TPropInfo& p = Add(name, TTypeKind::String);
    p.GetStr = [get](const TObject* o) { return std::string((static_cast<const C*>(o)->*get)()); };
    p.SetStr = [set](TObject* o, const std::string& v) { (static_cast<C*>(o)->*set)(v); };
    return p;
  }
  template <class C, class R>
  TPropInfo& String(const char* name, R (C::*get)() const, std::nullptr_t) {
    TPropInfo& p = Add(name, TTypeKind::String);
    p.GetStr = [get](const TObject* o) { return std::string((static_cast<const C*>(o)->*get)()); };
    return p;
  }
  // An object property. A value whose class descends from TComponent is stored as a reference
  // by name; any other persistent value is an owned sub-object whose properties are stored as
  // dotted names ("Font.Name") and whose setter is expected to copy (Assign) the value given.
  template <class C, class V, class A>
  TPropInfo& Object(const char* name, V* (C::*get)() const, void (C::*set)(A)) {
    TPropInfo& p = Add(name, TTypeKind::Class);
    p.PropClass = V::StaticClass();
    p.GetObj = [get](const TObject* o) -> TObject* { return (static_cast<const C*>(o)->*get)(); };
    if (set)
      p.SetObj = [set](TObject* o, TObject* v) {
        (static_cast<C*>(o)->*set)(dynamic_cast<std::remove_pointer_t<std::decay_t<A>>*>(v));
      };
    return p;
  }
  template <class C, class V>
  TPropInfo& Object(const char* name, V* (C::*get)() const, std::nullptr_t) {
    TPropInfo& p = Add(name, TTypeKind::Class);
    p.PropClass = V::StaticClass();
    p.GetObj = [get](const TObject* o) -> TObject* { return (static_cast<const C*>(o)->*get)(); };
    return p;
  }
  template <class C, class... Args>
  TPropInfo& Event(const char* name, TEvent<Args...> C::*field) {
    TPropInfo& p = Add(name, TTypeKind::Method);
    p.GetMethodName = [field](const TObject* o) { return (static_cast<const C*>(o)->*field).HandlerName(); };
    p.SetMethod = [field](TObject* o, const TMethodBinding* m) {
      TEvent<Args...>& event = static_cast<C*>(o)->*field;
      if (!m) {
        event = nullptr;
        return true;
      }
      return event.Bind(*m);
    };
    return p;
  }

  const std::vector<TPropInfo>& Items() const { return items_; }

 private:
  TPropInfo& Add(const char* name, TTypeKind kind);
  std::vector<TPropInfo> items_;
};

// ---------------------------------------------------------------------------------------------
// Class records

class TClassInfo {
 public:
  using Factory = TObject* (*)(TObject* owner);
  using PropertyDeclarer = void (*)(TPropertyList&);

  TClassInfo(const char* name, TClass parent, Factory factory, PropertyDeclarer declarer);
  TClassInfo(const TClassInfo&) = delete;
  TClassInfo& operator=(const TClassInfo&) = delete;

  const std::string& ClassName() const { return name_; }
  TClass ClassParent() const { return parent_; }
  bool InheritsFrom(TClass ancestor) const;
  // Case-insensitive name test along the chain of ancestors ("is a TCustomCheckBox").
  bool InheritsFrom(const std::string& ancestorName) const;

  // A new instance: a component gets the owner, a collection item the collection (owner).
  // Raises EInvalidOperation for a class that cannot be made this way (abstract).
  TObject* CreateInstance(TObject* owner = nullptr) const;
  bool CanCreate() const { return factory_ != nullptr; }

  // Published properties of the class and its ancestors, ancestors' first.
  const std::vector<const TPropInfo*>& Properties() const;
  const TPropInfo* FindProperty(const std::string& name) const;  // case-insensitive, or nullptr

 private:
  std::string name_;
  TClass parent_;
  Factory factory_;
  PropertyDeclarer declarer_;
  mutable std::unique_ptr<TPropertyList> own_;
  mutable std::vector<const TPropInfo*> all_;
  mutable bool built_ = false;
};

// How DECLARE_CLASS makes instances: components take their owner, collection items their
// collection, other classes nothing; abstract classes and those without such a constructor
// cannot be made through their class record.
template <class T>
constexpr int ConstructionKind() {
  if constexpr (std::is_abstract_v<T>)
    return 0;
  else if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*>)
    return 1;
  else if constexpr (std::is_base_of_v<TCollectionItem, T> && std::is_constructible_v<T, TCollection*>)
    return 2;
  else if constexpr (!std::is_base_of_v<TComponent, T> && !std::is_base_of_v<TCollectionItem, T> &&
                     std::is_default_constructible_v<T>)
    return 3;
  else
    return 0;
}

template <class T>
TObject* ConstructObject(TObject* owner) {
  constexpr int kind = ConstructionKind<T>();
  if constexpr (kind == 1)
    return new T(dynamic_cast<TComponent*>(owner));
  else if constexpr (kind == 2)
    return new T(dynamic_cast<TCollection*>(owner));
  else if constexpr (kind == 3)
    return new T();
  else
    return nullptr;
}

template <class T>
constexpr TObject* (*ConstructorOf())(TObject*) {
  if constexpr (ConstructionKind<T>() == 0)
    return nullptr;
  else
    return &ConstructObject<T>;
}

// Published properties are declared only by the class itself: a class that declares none
// inherits the name of its parent's function, which must not be listed twice.
template <class Self, class Parent>
TClassInfo::PropertyDeclarer OwnPropertyDeclarer() {
  TClassInfo::PropertyDeclarer self = &Self::DeclareProperties;
  TClassInfo::PropertyDeclarer parent = &Parent::DeclareProperties;
  return self == parent ? nullptr : self;
}

#define DECLARE_CLASS(Self, Parent)                                                              \
 public:                                                                                         \
  using inherited = Parent;                                                                      \
  static TClass StaticClass() {                                                                  \
    static const TClassInfo info(#Self, Parent::StaticClass(), ConstructorOf<Self>(),            \
                                 OwnPropertyDeclarer<Self, Parent>());                           \
    return &info;                                                                                \
  }                                                                                              \
  TClass ClassType() const override { return StaticClass(); }                                    \
                                                                                                 \
 private:

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClass StaticClass();
  static void DeclareProperties(TPropertyList&) {}
  virtual TClass ClassType() const { return StaticClass(); }

  const std::string& ClassName() const;
  TClass ClassParent() const;
  bool InheritsFrom(TClass ancestor) const;
  bool InheritsFrom(const std::string& ancestorName) const;
  template <class T>
  bool Is() const {
    return dynamic_cast<const T*>(this) != nullptr;
  }
};

// Frees the object and sets the pointer to nullptr.
template <class T>
void FreeAndNil(T*& object) {
  T* o = object;
  object = nullptr;
  delete o;
}

// The class registry: classes found by name for stored forms and by code that asks "is a".
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
std::vector<TClass> RegisteredClasses();  // every class registered by name, in name order
TClass GetClass(const std::string& name);   // nullptr when unknown (case-insensitive)
TClass FindClass(const std::string& name);  // raises EClassNotFound "Class %s not found"

// ---------------------------------------------------------------------------------------------
// Property access by name (published properties). Dotted names reach sub-objects
// ("Font.Name", "Bevel.Mode"). Unknown properties raise EPropertyError naming the class.

const TPropInfo* GetPropInfo(const TObject* object, const std::string& name);  // nullptr if absent
bool IsPublishedProp(const TObject* object, const std::string& name);
// The value as text: integers in decimal, enumerations and Booleans by identifier, sets as
// "[a,b]", floats as FloatToStr, objects by component name (or empty), events by handler name.
std::string GetPropValue(const TObject* object, const std::string& name);
// Writes a value given as text (the same forms as above; integers also from "$hex").
void SetPropValue(TObject* object, const std::string& name, const std::string& value);
int64_t GetOrdProp(const TObject* object, const std::string& name);
void SetOrdProp(TObject* object, const std::string& name, int64_t value);
std::string GetStrProp(const TObject* object, const std::string& name);
void SetStrProp(TObject* object, const std::string& name, const std::string& value);
double GetFloatProp(const TObject* object, const std::string& name);
void SetFloatProp(TObject* object, const std::string& name, double value);
std::string GetEnumProp(const TObject* object, const std::string& name);
void SetEnumProp(TObject* object, const std::string& name, const std::string& identifier);
TObject* GetObjectProp(const TObject* object, const std::string& name);
void SetObjectProp(TObject* object, const std::string& name, TObject* value);

// ---------------------------------------------------------------------------------------------
// Persistent objects

class TPersistent : public TObject {
  DECLARE_CLASS(TPersistent, TObject)
 public:
  TPersistent() = default;
  // Copies the source; when this class cannot, asks the source (AssignTo); when neither can,
  // raises EConvertError "Cannot assign a <source class> to a <this class>".
  virtual void Assign(TPersistent* source);
  // The path of names used in messages ("FormMain.Button1.Font").
  virtual std::string GetNamePath() const;
  virtual TPersistent* GetOwner() const { return nullptr; }

  // Properties that are not published but stored: binary data, hidden values. Called by the
  // stored-form reader and writer, see filer.h.
  virtual void DefineProperties(TFiler* filer);

 protected:
  virtual void AssignTo(TPersistent* dest);
  [[noreturn]] void AssignError(TPersistent* source);
};

// ---------------------------------------------------------------------------------------------
// Components

enum TComponentStateFlag {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
  DECLARE_CLASS(TComponent, TPersistent)
 public:
  explicit TComponent(TComponent* owner);
  // Notifies those that asked for free notification, frees every owned component (last first)
  // and leaves the owner. This runs after the derived classes' destructors: a class whose owned
  // components reach back to it while they are freed (a form and its controls) calls
  // Destroying() and DestroyComponents() at the start of its own destructor.
  ~TComponent() override;

  static void DeclareProperties(TPropertyList& props);  // Name, Tag

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // Raises EComponentError for a name that is not an identifier ("'%s' is not a valid component
  // name") or that another component of the same owner has ("A component named %s already
  // exists").
  void SetName(const std::string& name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;  // EListError when out of range
  int ComponentIndex() const;
  TComponent* FindComponent(const std::string& name) const;  // owned, case-insensitive
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();
  void Destroying();  // marks this and the owned components as being destroyed

  TComponentState ComponentState() const { return state_; }
  void SetComponentStateFlag(TComponentStateFlag flag, bool on);

  // Asks for Notification(component, opRemove) when the component is freed (and the other way
  // round: both sides are told). Free notifications are removed when either side goes.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Called after a stored form was read, once every property and reference is in place.
  virtual void Loaded();
  // Called by the reader as soon as this component's own stored properties and nested objects
  // are read, before references are resolved and before Loaded.
  virtual void ReadStateFinished() {}
  // Told of components inserted into or removed from the owner, and of freed components this
  // one asked to be told about.
  virtual void Notification(TComponent* component, TOperation operation);

  // The parent in the stored form's nesting (a control's Parent); components without one answer
  // nullptr and are stored at the level of their owner.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* parent);
  // The components stored nested inside this one (a root: its owned components without parent;
  // a control: its child controls owned by the root).
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const;

  std::string GetNamePath() const override;
  TPersistent* GetOwner() const override { return owner_; }

  // Handlers and component fields declared by name (a form's event handlers and the fields that
  // point at its components).
  const TMethodBinding* MethodAddress(const std::string& name) const;
  TClass FieldClass(const std::string& name) const;  // the declared class of a field, or nullptr
  // Sets the declared field of that name (if any) to the component; checks the class.
  void SetFieldReference(const std::string& name, TComponent* component);

  // Runs when the component has been read from a stored form or made in code and wants the
  // state flag cleared; used by the reader.
  void ClearLoadingState();

 protected:
  template <class C, class... A>
  void DeclareHandler(const char* name, void (C::*method)(A...)) {
    AddMethod(TMethodBinding{name, std::function<void(A...)>(MethodOf(static_cast<C*>(this), method))});
  }
  template <class T>
  void DeclareField(const char* name, T*& field) {
    AddField(name, T::StaticClass(), [&field](TComponent* c) { field = static_cast<T*>(c); });
  }
  virtual void ValidateRename(TComponent* component, const std::string& currentName,
                              const std::string& newName);

 private:
  struct FieldBinding {
    std::string Name;
    TClass Class;
    std::function<void(TComponent*)> Set;
  };
  void AddMethod(TMethodBinding binding);
  void AddField(const char* name, TClass cls, std::function<void(TComponent*)> set);
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void ClearFieldsFor(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  int tag_ = 0;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  TComponentState state_;
  std::vector<TMethodBinding> methods_;
  std::vector<FieldBinding> fields_;
};

// ---------------------------------------------------------------------------------------------
// Collections: owned lists of items of one class (image list pictures, waves ...).

enum class TCollectionNotification { Added, Extracting, Deleting };

class TCollectionItem : public TPersistent {
  DECLARE_CLASS(TCollectionItem, TPersistent)
 public:
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return collection_; }
  void SetCollection(TCollection* collection);
  int Index() const;
  void SetIndex(int index);
  int ID() const { return id_; }
  virtual std::string DisplayName() const;
  std::string GetNamePath() const override;
  TPersistent* GetOwner() const override;

 protected:
  // Tells the collection that this item (or, with allItems, every item) changed.
  void Changed(bool allItems);

 private:
  friend class TCollection;
  TCollection* collection_ = nullptr;
  int id_ = 0;
};

class TCollection : public TPersistent {
  DECLARE_CLASS(TCollection, TPersistent)
 public:
  // itemClass must descend from TCollectionItem and be constructible from a collection.
  explicit TCollection(TClass itemClass);
  ~TCollection() override;

  TClass ItemClass() const { return itemClass_; }
  TCollectionItem* Add();
  TCollectionItem* Insert(int index);
  void Delete(int index);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  TCollectionItem* Items(int index) const;  // EListError when out of range
  TCollectionItem* FindItemID(int id) const;
  void Exchange(int index1, int index2);
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }
  // Copies the items: clears this collection and adds one item per source item, Assign-ed.
  void Assign(TPersistent* source) override;
  std::string GetNamePath() const override;
  // The component name under which the collection is published, for GetNamePath.
  void SetPropName(const std::string& name) { propName_ = name; }

 protected:
  friend class TCollectionItem;
  // A change of one item, or of all (item nullptr); not called while updates are suspended.
  virtual void Update(TCollectionItem* item);
  virtual void Notify(TCollectionItem* item, TCollectionNotification action);
  void Changed();

 private:
  void InsertItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item);

  TClass itemClass_;
  std::vector<TCollectionItem*> items_;
  int nextId_ = 0;
  int updateCount_ = 0;
  std::string propName_;
};

// A collection that belongs to a persistent object (its owner for names and streaming).
class TOwnedCollection : public TCollection {
  DECLARE_CLASS(TOwnedCollection, TCollection)
 public:
  TOwnedCollection(TPersistent* owner, TClass itemClass) : TCollection(itemClass), owner_(owner) {}
  TPersistent* GetOwner() const override { return owner_; }

 private:
  TPersistent* owner_;
};

// ---------------------------------------------------------------------------------------------
// Lists

// A list of pointers that checks its indices (EListError "List index out of bounds (%d)").
template <class T>
class TListOf {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  T* Items(int index) const {
    Check(index);
    return items_[index];
  }
  T* operator[](int index) const { return Items(index); }
  void SetItem(int index, T* item) {
    Check(index);
    items_[index] = item;
  }
  int Add(T* item) {
    items_.push_back(item);
    return Count() - 1;
  }
  void Insert(int index, T* item) {
    if (index < 0 || index > Count()) Error(index);
    items_.insert(items_.begin() + index, item);
  }
  void Delete(int index) {
    Check(index);
    items_.erase(items_.begin() + index);
  }
  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[i] == item) return i;
    return -1;
  }
  // Removes the first entry that is item; its former index, or -1.
  int Remove(const T* item) {
    int i = IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
  }
  T* Extract(const T* item) {
    int i = IndexOf(item);
    if (i < 0) return nullptr;
    T* found = items_[i];
    Delete(i);
    return found;
  }
  void Exchange(int index1, int index2) {
    Check(index1);
    Check(index2);
    std::swap(items_[index1], items_[index2]);
  }
  void Move(int from, int to) {
    if (from == to) return;
    Check(from);
    Check(to);
    T* item = items_[from];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, item);
  }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }
  void Clear() { items_.clear(); }
  // Removes the nullptr entries.
  void Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }
  template <class Less>
  void Sort(Less less) {
    std::stable_sort(items_.begin(), items_.end(), less);
  }
  typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T*>::const_iterator end() const { return items_.end(); }

 private:
  void Check(int index) const {
    if (index < 0 || index >= Count()) Error(index);
  }
  [[noreturn]] static void Error(int index);
  std::vector<T*> items_;
};

[[noreturn]] void RaiseListIndexError(int index);
template <class T>
void TListOf<T>::Error(int index) {
  RaiseListIndexError(index);
}

using TList = TListOf<void>;

// A typed list that frees its objects when they are removed (Delete, Clear, destruction) when
// OwnsObjects is set.
template <class T>
class TObjectList : public TListOf<T> {
 public:
  explicit TObjectList(bool ownsObjects = true) : ownsObjects_(ownsObjects) {}
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;
  ~TObjectList() { Clear(); }
  bool OwnsObjects() const { return ownsObjects_; }
  void SetOwnsObjects(bool owns) { ownsObjects_ = owns; }
  void Delete(int index) {
    T* item = this->Items(index);
    TListOf<T>::Delete(index);
    if (ownsObjects_) delete item;
  }
  int Remove(const T* item) {
    int i = this->IndexOf(item);
    if (i >= 0) Delete(i);
    return i;
  }
  void Clear() {
    while (this->Count() > 0) Delete(this->Count() - 1);
  }

 private:
  bool ownsObjects_;
};

// ---------------------------------------------------------------------------------------------
// String lists

// A list of texts, each with an object. The abstract base lets controls keep their items in
// their windows (list box items) and still be used like any string list.
class TStrings : public TPersistent {
  DECLARE_CLASS(TStrings, TPersistent)
 public:
  TStrings() = default;

  virtual int Count() const = 0;
  virtual std::string Strings(int index) const = 0;
  virtual void SetStrings(int index, const std::string& value);
  virtual TObject* Objects(int index) const;
  virtual void SetObjects(int index, TObject* object);
  virtual void Insert(int index, const std::string& text) = 0;
  virtual void InsertObject(int index, const std::string& text, TObject* object);
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  virtual int Add(const std::string& text);
  int AddObject(const std::string& text, TObject* object);
  void AddStrings(const TStrings& other);
  virtual int IndexOf(const std::string& text) const;  // case-insensitive, or -1
  int IndexOfObject(const TObject* object) const;
  void Move(int from, int to);
  void Exchange(int index1, int index2);

  // "name=value" lines.
  int IndexOfName(const std::string& name) const;
  std::string Names(int index) const;
  std::string Values(const std::string& name) const;
  void SetValues(const std::string& name, const std::string& value);
  std::string ValueFromIndex(int index) const;

  // All lines, each ended by CR LF; setting splits at CR LF, LF or CR.
  std::string Text() const;
  virtual void SetText(const std::string& text);
  // Comma-separated, texts with blanks, commas or quotes in double quotes.
  std::string CommaText() const;
  void SetCommaText(const std::string& text);

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

  void Assign(TPersistent* source) override;
  bool Equals(const TStrings& other) const;
  // Stored forms keep the lines as the defined property "Strings".
  void DefineProperties(TFiler* filer) override;

 protected:
  // Called when updates start (true) and end (false).
  virtual void SetUpdateState(bool updating) {}
  [[noreturn]] void Error(const char* format, int index) const;

 private:
  int updateCount_ = 0;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
  DECLARE_CLASS(TStringList, TStrings)
 public:
  TStringList() = default;
  ~TStringList() override;

  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Strings(int index) const override;
  void SetStrings(int index, const std::string& value) override;
  TObject* Objects(int index) const override;
  void SetObjects(int index, TObject* object) override;
  void Insert(int index, const std::string& text) override;
  void InsertObject(int index, const std::string& text, TObject* object) override;
  void Delete(int index) override;
  void Clear() override;
  int Add(const std::string& text) override;
  int IndexOf(const std::string& text) const override;

  // Binary search in a sorted list; index is where the text is or would be.
  bool Find(const std::string& text, int& index) const;
  void Sort();
  void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);
  // Frees the objects of deleted lines and of the list itself.
  bool OwnsObjects() const { return ownsObjects_; }
  void SetOwnsObjects(bool owns) { ownsObjects_ = owns; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  void SetUpdateState(bool updating) override;
  virtual void Changed();
  virtual void Changing();

 private:
  struct Item {
    std::string Text;
    TObject* Object;
  };
  int Compare(const std::string& a, const std::string& b) const;
  void InsertItem(int index, const std::string& text, TObject* object);
  void CheckIndex(int index) const;
  std::vector<Item> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
  bool caseSensitive_ = false;
  bool ownsObjects_ = false;
};

// ---------------------------------------------------------------------------------------------
// A growable array of bits.

class TBits : public TObject {
  DECLARE_CLASS(TBits, TObject)
 public:
  TBits() = default;
  int Size() const { return static_cast<int>(bits_.size()); }
  // Raises EBitsError "Bits index out of range" for a negative size.
  void SetSize(int size);
  // Reading past the end answers false; writing past the end grows the array.
  bool Bits(int index) const;
  void SetBits(int index, bool value);
  // The first clear bit (Size when all are set).
  int OpenBit() const;

 private:
  std::vector<bool> bits_;
};

// ---------------------------------------------------------------------------------------------
// Small text helpers shared by the framework.

bool SameText(const std::string& a, const std::string& b);  // ASCII case-insensitive
int CompareText(const std::string& a, const std::string& b);
std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);
std::string Trim(const std::string& text);  // drops blanks and control characters at both ends
bool IsValidIdent(const std::string& text);
