/*
 * Supplies the base of the object model: a registry of classes by name, properties reached by
 * textual name, the ownership tree of components, and collections and string lists. A class record
 * builds its property list on first use from its parent's list and its own declarations; the
 * property functions then follow dotted names through those lists to the object that holds the
 * value. A component joins its owner's list when constructed and leaves it when destroyed, with
 * Notification carrying the news to the others. Collections and string lists hold back change
 * reports between BeginUpdate and EndUpdate, which nest. The registry and the building of property
 * lists are each guarded by a lock of their own.
 */
#include "framework/classes.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>

#include "framework/filer.h"
#include "framework/format.h"
#include "framework/streams.h"

// ---------------------------------------------------------------------------------------------
// Exceptions

void Abort() { throw EAbort("Operation aborted"); }

// Gives the system's text for an error code, ending in exactly one full stop: "Access is
// denied.\r\n" is trimmed to "Access is denied" and gets its stop back. A code the system has no
// text for gives "System Error.  Code: n." instead, so the result is not blank.
std::string SysErrorMessage(DWORD errorCode) {
  char* buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence the
  // cast of a pointer to a pointer and the LocalFree below. IGNORE_INSERTS is needed because some
  // messages hold placeholders such as %1 and no arguments are passed for them.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                                nullptr, errorCode, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
  std::string text;
  if (length && buffer) text.assign(buffer, length);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  if (text.empty()) text = "System Error.  Code: " + std::to_string(errorCode);
  return text + ".";
}

// The error code is read before any message text is built, since later system calls may replace
// the thread's last error.
void RaiseLastOSError() { RaiseLastOSError(GetLastError()); }

void RaiseLastOSError(DWORD errorCode) {
  // Code 0 means that the failing call left no error behind, so the message doesn't quote a code;
  // the exception still carries 0.
  if (errorCode == 0) throw EOSError("A call to an OS function failed", 0);
  throw EOSError("System Error.  Code: " + std::to_string(errorCode) + ".\r\n" + SysErrorMessage(errorCode),
                 errorCode);
}

void RaiseListIndexError(int index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// ---------------------------------------------------------------------------------------------
// Text helpers

bool SameText(const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }

// Orders two texts without regard to case: negative, zero or positive. The size of a non-zero
// result has no meaning, since it may be a difference of characters. When one text begins the
// other, the shorter comes first: "Form" against "form1" gives -1.
int CompareText(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // The cast matters: toupper is undefined for negative values, which a plain char above 127 may
    // be.
    int ca = std::toupper(static_cast<unsigned char>(a[i]));
    int cb = std::toupper(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Only a to z change and other bytes stay as they are, so the registry keys made with this don't
// depend on the locale.
std::string UpperCase(const std::string& text) {
  std::string r = text;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string LowerCase(const std::string& text) {
  std::string r = text;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Control characters count as blanks too, since everything up to the space character is cut at
// both ends. A text of blanks only gives an empty string.
std::string Trim(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

bool IsValidIdent(const std::string& text) {
  if (text.empty()) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(text[0])) return false;
  for (char c : text)
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Enumerations

int TEnumInfo::ValueOf(const std::string& identifier) const {
  // The ordinal of an identifier is its place in the list. Case is ignored, and -1 reports an
  // unknown name.
  for (size_t i = 0; i < Identifiers.size(); ++i)
    if (SameText(Identifiers[i], identifier)) return static_cast<int>(i);
  return -1;
}

// An ordinal without a name gives an empty string rather than an error; GetPropValue relies on
// this to fall back to the number.
std::string TEnumInfo::NameOf(int64_t ordinal) const {
  if (ordinal < 0 || ordinal >= static_cast<int64_t>(Identifiers.size())) return std::string();
  return Identifiers[static_cast<size_t>(ordinal)];
}

const TEnumInfo BooleanEnumInfo{"Boolean", {"False", "True"}};
// For a set the place of a name is its bit number: ssCtrl is at place 2, so a set holding only it
// has the value 4.
const TEnumInfo ShiftStateEnumInfo{"TShiftState", {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"}};

// ---------------------------------------------------------------------------------------------
// Properties and class records

bool TPropInfo::Readable() const {
  // A property can be read when the getter for its kind is set. Integers, 64-bit integers,
  // enumerations and sets share the ordinal getter, which is why they fall to the default case;
  // Writable groups the setters in the same way.
  switch (Kind) {
    case TTypeKind::Float: return static_cast<bool>(GetFloat);
    case TTypeKind::String: return static_cast<bool>(GetStr);
    case TTypeKind::Class: return static_cast<bool>(GetObj);
    case TTypeKind::Method: return static_cast<bool>(GetMethodName);
    default: return static_cast<bool>(GetOrd);
  }
}

bool TPropInfo::Writable() const {
  switch (Kind) {
    case TTypeKind::Float: return static_cast<bool>(SetFloat);
    case TTypeKind::String: return static_cast<bool>(SetStr);
    case TTypeKind::Class: return static_cast<bool>(SetObj);
    case TTypeKind::Method: return static_cast<bool>(SetMethod);
    default: return static_cast<bool>(SetOrd);
  }
}

TPropInfo& TPropertyList::Add(const char* name, TTypeKind kind) {
  // Declaring a name again in the same list wipes the earlier record, accessors included, but
  // keeps its place. The caller fills in the accessors through the returned reference.
  for (TPropInfo& p : items_)
    if (SameText(p.Name, name)) {
      p = TPropInfo();
      p.Name = name;
      p.Kind = kind;
      return p;
    }
  items_.emplace_back();
  items_.back().Name = name;
  items_.back().Kind = kind;
  return items_.back();
}

namespace {

struct ClassRegistry {
  std::recursive_mutex Lock;
  std::map<std::string, TClass> ByName;  // upper-case name
};

// A static local is built on first use, so class records created during static initialisation
// elsewhere find a ready registry whatever the order of initialisation.
ClassRegistry& Registry() {
  static ClassRegistry registry;
  return registry;
}

// This has to be a recursive lock: Properties holds it while it asks the parent class for its
// list, which takes it again on the same thread.
std::recursive_mutex& PropertyLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace

// Creating a class record also enters it in the registry. A name already taken is passed over
// silently here, whereas RegisterClass raises an error for a different class of the same name.
TClassInfo::TClassInfo(const char* name, TClass parent, Factory factory, PropertyDeclarer declarer)
    : name_(name), parent_(parent), factory_(factory), declarer_(declarer) {
  ClassRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> guard(r.Lock);
  r.ByName.emplace(UpperCase(name_), this);  // the first class of a name keeps it
}

// The walk starts at the class itself, so a class counts as inheriting from itself. A null
// ancestor gives false.
bool TClassInfo::InheritsFrom(TClass ancestor) const {
  for (TClass c = this; c; c = c->parent_)
    if (c == ancestor) return true;
  return false;
}

bool TClassInfo::InheritsFrom(const std::string& ancestorName) const {
  for (TClass c = this; c; c = c->parent_)
    if (SameText(c->name_, ancestorName)) return true;
  return false;
}

// Abstract classes have no factory and can be looked up but not created. What the owner argument
// stands for is up to the factory: TCollection::Add passes the collection.
TObject* TClassInfo::CreateInstance(TObject* owner) const {
  if (!factory_) throw EInvalidOperation("Cannot create an instance of the class " + name_);
  return factory_(owner);
}

// Builds the list on the first call and returns the same one afterwards. Inherited properties come
// first: if the parent has Name and Tag, and the class declares Tag again and adds Caption, the
// list is Name, the class's own Tag, Caption.
const std::vector<const TPropInfo*>& TClassInfo::Properties() const {
  std::lock_guard<std::recursive_mutex> guard(PropertyLock());
  if (!built_) {
    if (declarer_) {
      // The combined list holds pointers into this list and into the parent's, so neither may be
      // altered once the combined list is built.
      own_ = std::make_unique<TPropertyList>();
      declarer_(*own_);
    }
    // A property the class declares again (a descendant with its own default) takes the
    // ancestor's place, so stored forms keep writing properties in the same order.
    std::vector<bool> placed(own_ ? own_->Items().size() : 0, false);
    if (parent_) {
      for (const TPropInfo* p : parent_->Properties()) {
        const TPropInfo* use = p;
        if (own_)
          for (size_t i = 0; i < own_->Items().size(); ++i)
            if (SameText(own_->Items()[i].Name, p->Name)) {
              use = &own_->Items()[i];
              placed[i] = true;
            }
        all_.push_back(use);
      }
    }
    if (own_)
      for (size_t i = 0; i < own_->Items().size(); ++i)
        if (!placed[i]) all_.push_back(&own_->Items()[i]);
    // Set last, so that an exception from a declarer leaves the list unbuilt and the next call
    // starts again.
    built_ = true;
  }
  return all_;
}

const TPropInfo* TClassInfo::FindProperty(const std::string& name) const {
  for (const TPropInfo* p : Properties())
    if (SameText(p->Name, name)) return p;
  return nullptr;
}

// The root of every class chain: its null parent ends the walks in InheritsFrom, and it has
// neither factory nor property declarer.
TClass TObject::StaticClass() {
  static const TClassInfo info("TObject", nullptr, nullptr, nullptr);
  return &info;
}

const std::string& TObject::ClassName() const { return ClassType()->ClassName(); }
TClass TObject::ClassParent() const { return ClassType()->ClassParent(); }
bool TObject::InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
bool TObject::InheritsFrom(const std::string& ancestorName) const {
  return ClassType()->InheritsFrom(ancestorName);
}

void RegisterClass(TClass cls) {
  if (!cls) return;
  ClassRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> guard(r.Lock);
  auto it = r.ByName.find(UpperCase(cls->ClassName()));
  // Registering the same class twice is harmless; only a different class under the same name,
  // compared without case, is refused.
  if (it != r.ByName.end() && it->second != cls)
    throw EFilerError("A class named " + cls->ClassName() + " already exists");
  r.ByName[UpperCase(cls->ClassName())] = cls;
}

void RegisterClasses(std::initializer_list<TClass> classes) {
  for (TClass c : classes) RegisterClass(c);
}

void UnRegisterClass(TClass cls) {
  if (!cls) return;
  ClassRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> guard(r.Lock);
  // The entry goes only when it belongs to this very class. A class that came second to a name
  // therefore can't remove the one that holds it.
  auto it = r.ByName.find(UpperCase(cls->ClassName()));
  if (it != r.ByName.end() && it->second == cls) r.ByName.erase(it);
}

std::vector<TClass> RegisteredClasses() {
  ClassRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> guard(r.Lock);
  // The list is copied under the lock so that callers can go through it without holding the lock.
  // The order is that of the map: by upper-case name.
  std::vector<TClass> out;
  for (const auto& entry : r.ByName) out.push_back(entry.second);
  return out;
}

TClass GetClass(const std::string& name) {
  ClassRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> guard(r.Lock);
  auto it = r.ByName.find(UpperCase(name));
  return it == r.ByName.end() ? nullptr : it->second;
}

// The raising counterpart of GetClass, for callers that can't go on without the class; GetClass
// returns null for an unknown name.
TClass FindClass(const std::string& name) {
  TClass c = GetClass(name);
  if (!c) throw EClassNotFound("Class " + name + " not found");
  return c;
}

// ---------------------------------------------------------------------------------------------
// Property access by name

namespace {

// The object that holds the last part of a dotted name, and that part.
const TObject* ResolvePath(const TObject* object, const std::string& name, std::string& last) {
  // Follows every part but the last. For "Title.Font.Name" it reads Title, then Font from that
  // object, and returns the font with last set to "Name". A name without a dot returns the
  // starting object itself.
  const TObject* current = object;
  size_t start = 0;
  for (;;) {
    size_t dot = name.find('.', start);
    if (dot == std::string::npos) {
      last = name.substr(start);
      return current;
    }
    std::string part = name.substr(start, dot - start);
    // This catches a null object in the middle of a path. If the object just before the last part
    // is null, the function returns null instead and the caller decides what that means.
    if (!current) throw EPropertyError("Property " + name + " cannot be reached: an object on its path is nil");
    const TPropInfo* p = current->ClassType()->FindProperty(part);
    if (!p) throw EPropertyError("Property " + part + " does not exist in " + current->ClassName());
    if (p->Kind != TTypeKind::Class) throw EPropertyError("Property " + part + " of " + current->ClassName() + " is not an object");
    current = p->GetObj(current);
    start = dot + 1;
  }
}

// The common entry of the property functions: it yields both the property record and the object
// that holds it, or raises EPropertyError. The accessors must be called with holder, not with the
// object passed in, as the two differ for dotted names.
const TPropInfo& RequireProp(const TObject* object, const std::string& name, const TObject*& holder) {
  if (!object) throw EPropertyError("Cannot access property " + name + " of nil");
  std::string last;
  holder = ResolvePath(object, name, last);
  if (!holder) throw EPropertyError("Property " + name + " cannot be reached: an object on its path is nil");
  const TPropInfo* p = holder->ClassType()->FindProperty(last);
  if (!p) throw EPropertyError("Property " + last + " does not exist in " + holder->ClassName());
  return *p;
}

[[noreturn]] void NotWritable(const TPropInfo& p, const TObject* holder) {
  throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is read-only");
}

[[noreturn]] void BadValue(const TPropInfo& p, const TObject* holder, const std::string& value) {
  throw EPropertyError("'" + value + "' is not a valid value for property " + p.Name + " of " + holder->ClassName());
}

// Reads decimal text, or hexadecimal after a '$': "$FF" gives 255. Returns false on bad text and
// raises nothing.
bool ParseInteger(const std::string& text, int64_t& value) {
  std::string t = Trim(text);
  if (!t.empty() && t[0] == '$') {
    // One to sixteen digits after the '$' fit 64 bits exactly, so the shifting below can't lose a
    // digit. All sixteen being F gives -1, since the bits are taken over as a signed number.
    if (t.size() < 2 || t.size() > 17) return false;
    uint64_t v = 0;
    for (size_t i = 1; i < t.size(); ++i) {
      char c = t[i];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return false;
      v = v * 16 + static_cast<uint64_t>(d);
    }
    value = static_cast<int64_t>(v);
    return true;
  }
  return TryStrToInt64(t, value);
}

// Names are written in order of bit number, not in the order they were set: bits 0 and 2 of a
// TShiftState give "[ssShift,ssCtrl]". An empty set gives "[]".
std::string SetToText(const TEnumInfo* info, uint64_t bits) {
  std::string s = "[";
  bool first = true;
  for (int i = 0; i < 64; ++i)
    if (bits & (uint64_t(1) << i)) {
      if (!first) s += ",";
      s += info ? info->NameOf(i) : std::to_string(i);
      first = false;
    }
  return s + "]";
}

// The brackets are optional, but an opening one needs its partner. "[ssCtrl, ssShift]" gives 4 + 1
// = 5; order, case and blanks around the names don't matter, and a repeated name just sets its bit
// again.
bool TextToSet(const TEnumInfo* info, const std::string& text, uint64_t& bits) {
  std::string t = Trim(text);
  if (!t.empty() && t.front() == '[') {
    if (t.back() != ']') return false;
    t = t.substr(1, t.size() - 2);
  }
  bits = 0;
  size_t start = 0;
  // The comparison includes the end of the text so that an empty text still makes one pass, finds
  // no item and ends as the empty set.
  while (start <= t.size()) {
    size_t comma = t.find(',', start);
    std::string item = Trim(t.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!item.empty()) {
      int v = info ? info->ValueOf(item) : -1;
      // An unknown name arrives as -1. The upper bound keeps the shift below within the 64 bits.
      if (v < 0 || v > 63) return false;
      bits |= uint64_t(1) << v;
    } else if (comma != std::string::npos) {
      return false;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// The root whose components and handlers a property value names.
const TComponent* RootOf(const TObject* object) {
  // Climbs from an object to the nearest component through GetOwner, then through the owners to
  // the topmost one. For a font held by a button on a form, where each names its owner, this ends
  // at the form. Without a component on the way the result is null.
  const TPersistent* p = dynamic_cast<const TPersistent*>(object);
  const TComponent* component = nullptr;
  while (p) {
    if (auto c = dynamic_cast<const TComponent*>(p)) {
      component = c;
      break;
    }
    p = p->GetOwner();
  }
  while (component && component->Owner()) component = component->Owner();
  return component;
}

}  // namespace

// Serves as a question, so a broken path or a null object gives null where the other functions
// raise an error.
const TPropInfo* GetPropInfo(const TObject* object, const std::string& name) {
  if (!object) return nullptr;
  try {
    std::string last;
    const TObject* holder = ResolvePath(object, name, last);
    return holder ? holder->ClassType()->FindProperty(last) : nullptr;
  } catch (const EPropertyError&) {
    return nullptr;
  }
}

bool IsPublishedProp(const TObject* object, const std::string& name) { return GetPropInfo(object, name) != nullptr; }

std::string GetPropValue(const TObject* object, const std::string& name) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  // Checked before the switch so that each case can call its getter directly.
  if (!p.Readable()) throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " cannot be read");
  switch (p.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Int64: return std::to_string(p.GetOrd(holder));
    case TTypeKind::Enumeration: {
      int64_t v = p.GetOrd(holder);
      std::string n = p.EnumType ? p.EnumType->NameOf(v) : std::string();
      // An ordinal outside the declared names is shown as its number.
      return n.empty() ? std::to_string(v) : n;
    }
    case TTypeKind::Set: return SetToText(p.EnumType, static_cast<uint64_t>(p.GetOrd(holder)));
    case TTypeKind::Float: return FloatToStr(p.GetFloat(holder));
    case TTypeKind::String: return p.GetStr(holder);
    case TTypeKind::Class: {
      // A component is represented by its name, the form in which SetPropValue takes it back. Any
      // other object, and null, give an empty string; its inner values are reached with a dotted
      // name.
      TObject* o = p.GetObj(holder);
      if (auto c = dynamic_cast<TComponent*>(o)) return c->Name();
      return std::string();
    }
    case TTypeKind::Method: return p.GetMethodName(holder);
  }
  return std::string();
}

void SetPropValue(TObject* object, const std::string& name, const std::string& value) {
  const TObject* constHolder;
  const TPropInfo& p = RequireProp(object, name, constHolder);
  // The path is resolved through const objects so that readers and writers share one function; the
  // object came in as non-const here.
  TObject* holder = const_cast<TObject*>(constHolder);
  if (!p.Writable()) NotWritable(p, holder);
  switch (p.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Int64: {
      int64_t v;
      // The text is tried as a number first, and only then as one of the property's named
      // constants, if it has a translator for them.
      if (!ParseInteger(value, v) && !(p.IdentToInt && p.IdentToInt(Trim(value), v))) BadValue(p, holder, value);
      // A 32-bit property takes what stored forms take (colours may use the top bit): larger
      // values would be cut to some other number.
      if (p.Kind == TTypeKind::Integer && (v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX)))
        BadValue(p, holder, value);
      p.SetOrd(holder, v);
      return;
    }
    case TTypeKind::Enumeration: {
      // The name is tried first and the number second, and a number must lie within the declared
      // names: for Boolean "true" and "1" both set 1, while "2" is refused.
      int v = p.EnumType ? p.EnumType->ValueOf(Trim(value)) : -1;
      int64_t n;
      if (v >= 0)
        p.SetOrd(holder, v);
      else if (ParseInteger(value, n) && p.EnumType && n >= 0 && n < static_cast<int64_t>(p.EnumType->Identifiers.size()))
        p.SetOrd(holder, n);
      else
        BadValue(p, holder, value);
      return;
    }
    case TTypeKind::Set: {
      uint64_t bits;
      if (!TextToSet(p.EnumType, value, bits)) BadValue(p, holder, value);
      p.SetOrd(holder, static_cast<int64_t>(bits));
      return;
    }
    case TTypeKind::Float: {
      double v;
      if (!TryStrToFloat(value, v)) BadValue(p, holder, value);
      p.SetFloat(holder, v);
      return;
    }
    case TTypeKind::String: p.SetStr(holder, value); return;
    case TTypeKind::Class: {
      // An object is given by the name of a component, and an empty text clears the reference. The
      // search covers the root and the components it owns directly, and the one found must fit the
      // property's class.
      std::string n = Trim(value);
      if (n.empty()) {
        p.SetObj(holder, nullptr);
        return;
      }
      const TComponent* root = RootOf(holder);
      // The root is compared separately because FindComponent looks only among a component's owned
      // components, not at the component itself.
      TComponent* c = root ? (SameText(root->Name(), n) ? const_cast<TComponent*>(root) : root->FindComponent(n)) : nullptr;
      if (!c || !c->InheritsFrom(p.PropClass)) BadValue(p, holder, value);
      p.SetObj(holder, c);
      return;
    }
    case TTypeKind::Method: {
      std::string n = Trim(value);
      if (n.empty()) {
        p.SetMethod(holder, nullptr);
        return;
      }
      // This loop runs at most once. It serves to give the root a name for its body; with no root,
      // or no handler of that name, control reaches the error below.
      for (const TComponent* c = dynamic_cast<const TComponent*>(RootOf(holder)); c; c = nullptr) {
        if (const TMethodBinding* m = c->MethodAddress(n)) {
          // SetMethod answers false when the handler's signature doesn't suit the event, which is
          // reported apart from a handler that isn't found.
          if (!p.SetMethod(holder, m))
            throw EPropertyError("Handler " + n + " does not fit event " + p.Name + " of " + holder->ClassName());
          return;
        }
      }
      throw EPropertyError("Handler " + n + " for event " + p.Name + " of " + holder->ClassName() + " not found");
    }
  }
}

int64_t GetOrdProp(const TObject* object, const std::string& name) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::Integer && p.Kind != TTypeKind::Int64 && p.Kind != TTypeKind::Enumeration &&
      p.Kind != TTypeKind::Set)
    throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not ordinal");
  if (!p.GetOrd) throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " cannot be read");
  return p.GetOrd(holder);
}

// Hands the number to the setter as it is. The checks against 32 bits or against the enumeration's
// names are made in SetPropValue, not here.
void SetOrdProp(TObject* object, const std::string& name, int64_t value) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::Integer && p.Kind != TTypeKind::Int64 && p.Kind != TTypeKind::Enumeration &&
      p.Kind != TTypeKind::Set)
    throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not ordinal");
  if (!p.SetOrd) NotWritable(p, holder);
  p.SetOrd(const_cast<TObject*>(holder), value);
}

std::string GetStrProp(const TObject* object, const std::string& name) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::String) throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not a string");
  return p.GetStr(holder);
}

void SetStrProp(TObject* object, const std::string& name, const std::string& value) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::String) throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not a string");
  if (!p.SetStr) NotWritable(p, holder);
  p.SetStr(const_cast<TObject*>(holder), value);
}

double GetFloatProp(const TObject* object, const std::string& name) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::Float) throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not a float");
  return p.GetFloat(holder);
}

void SetFloatProp(TObject* object, const std::string& name, double value) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::Float) throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not a float");
  if (!p.SetFloat) NotWritable(p, holder);
  p.SetFloat(const_cast<TObject*>(holder), value);
}

std::string GetEnumProp(const TObject* object, const std::string& name) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::Enumeration)
    throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not an enumeration");
  return p.EnumType->NameOf(p.GetOrd(holder));
}

// Takes identifiers only, unlike SetPropValue, which accepts an ordinal written as a number too.
void SetEnumProp(TObject* object, const std::string& name, const std::string& identifier) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::Enumeration)
    throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not an enumeration");
  int v = p.EnumType->ValueOf(identifier);
  if (v < 0) BadValue(p, holder, identifier);
  if (!p.SetOrd) NotWritable(p, holder);
  p.SetOrd(const_cast<TObject*>(holder), v);
}

TObject* GetObjectProp(const TObject* object, const std::string& name) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::Class) throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not an object");
  return p.GetObj(holder);
}

void SetObjectProp(TObject* object, const std::string& name, TObject* value) {
  const TObject* holder;
  const TPropInfo& p = RequireProp(object, name, holder);
  if (p.Kind != TTypeKind::Class) throw EPropertyError("Property " + p.Name + " of " + holder->ClassName() + " is not an object");
  if (!p.SetObj) NotWritable(p, holder);
  // Null passes, as it clears the property; any other object must descend from the declared class,
  // because the setter takes it for one.
  if (value && !value->InheritsFrom(p.PropClass))
    throw EPropertyError("A " + value->ClassName() + " cannot be the value of " + p.Name + " of " + holder->ClassName());
  p.SetObj(const_cast<TObject*>(holder), value);
}

// ---------------------------------------------------------------------------------------------
// TPersistent

void TPersistent::Assign(TPersistent* source) {
  // Copying can be taught to either side. A class that knows the source overrides Assign and comes
  // here for the rest; the source is then asked through AssignTo, whose default raises the error.
  // A null source has nobody to ask and fails at once.
  if (source)
    source->AssignTo(this);
  else
    AssignError(nullptr);
}

// The error is raised on the destination so that the message names both classes the right way
// round: the source first, then the target.
void TPersistent::AssignTo(TPersistent* dest) { dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* source) {
  std::string sourceName = source ? source->ClassName() : std::string("nil");
  throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

std::string TPersistent::GetNamePath() const { return ClassName(); }

void TPersistent::DefineProperties(TFiler*) {}

// ---------------------------------------------------------------------------------------------
// TComponent

TComponent::TComponent(TComponent* owner) {
  // The owner hears opInsert while only the TComponent part of this object exists, so it must not
  // use the descendant's members at that point. The name is still empty, so name checks and field
  // binding wait for SetName.
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Marks this component and all it owns before anything is taken apart, so code that reacts to
  // the notifications below can see that they are going away.
  Destroying();
  // Those that asked to be told (and this one's requests to be told) go first.
  while (!freeNotifies_.empty()) {
    // Both ends of the link are removed before the other side is told. The list shrinks on each
    // pass whatever the reaction does, and the other component keeps no pointer to this one.
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    auto& theirs = other->freeNotifies_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  // The owner is still set only when the component is deleted directly; DestroyComponents detaches
  // its components before it deletes them.
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DeclareProperties(TPropertyList& props) {
  props.String("Name", &TComponent::Name, &TComponent::SetName).NotStored();
  props.Integer("Tag", &TComponent::Tag, &TComponent::SetTag);
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("'" + name + "' is not a valid component name");
  // The name is validated before anything changes, so a clash leaves the old name and the field
  // references untouched. Without an owner the null component makes the base check pass.
  if (owner_)
    owner_->ValidateRename(this, name_, name);
  else
    ValidateRename(nullptr, name_, name);
  // The owner's field of the old name is emptied first and the field of the new name filled after
  // the change, so a form's members follow its components by name.
  if (owner_ && !name_.empty()) owner_->SetFieldReference(name_, nullptr);
  name_ = name;
  if (owner_ && !name_.empty()) owner_->SetFieldReference(name_, this);
}

void TComponent::ValidateRename(TComponent* component, const std::string& currentName, const std::string& newName) {
  // Unnamed components may be many, and a change of case alone isn't a clash: "button1" to
  // "Button1" passes. Names need to be unique only among the components of one owner.
  if (component && !newName.empty() && !SameText(currentName, newName)) {
    TComponent* other = FindComponent(newName);
    if (other && other != component) throw EComponentError("A component named " + newName + " already exists");
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) RaiseListIndexError(index);
  return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& list = owner_->components_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->name_, name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component) return;
  // A component has one owner at most, so it leaves the old one first. The opInsert notice comes
  // last, when the component is already listed and its field is set.
  if (component->owner_) component->owner_->RemoveComponent(component);
  ValidateRename(component, std::string(), component->name_);
  Insert(component);
  if (!component->name_.empty()) SetFieldReference(component->name_, component);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  // The reverse order of insertion: listeners are told while the component is still in the list
  // and still has its owner.
  Notification(component, opRemove);
  ClearFieldsFor(component);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it != components_.end()) components_.erase(it);
  component->owner_ = nullptr;
}

// Destroys from the end of the list, so the last added goes first. The list is read afresh on each
// pass because a destructor may take further components with it.
void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* c = components_.back();
    // Only a component that somebody asked to be told about gets the full removal with its
    // notices; the others are just detached. Either way its owner is null before the delete, so
    // its destructor doesn't come back here.
    if (c->state_.Contains(csFreeNotification))
      RemoveComponent(c);
    else {
      ClearFieldsFor(c);
      Remove(c);
    }
    delete c;
  }
}

void TComponent::Destroying() {
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (TComponent* c : components_) c->Destroying();
}

void TComponent::SetComponentStateFlag(TComponentStateFlag flag, bool on) {
  if (on)
    state_.Include(flag);
  else
    state_.Exclude(flag);
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // Components of one owner need no link, since the owner passes removals on to all it owns; the
  // flag alone makes DestroyComponents send them. Otherwise the link is made on both sides: A
  // lists B, B lists A, and the third call finds B listed and stops.
  if (!owner_ || component->owner_ != owner_) {
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
      freeNotifies_.push_back(component);
      component->FreeNotification(this);
    }
  }
  state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), component);
  if (it == freeNotifies_.end()) return;
  freeNotifies_.erase(it);
  // Undoes the other half of the link. That call finds this component gone from its list's
  // counterpart and ends there, so the mutual calls can't run on.
  component->RemoveFreeNotification(this);
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::Notification(TComponent* component, TOperation operation) {
  // A component that is leaving needs no further link, so it is dropped before the notice goes on.
  if (operation == opRemove && component) RemoveFreeNotification(component);
  // Every owned component hears of it too; the list may shrink while they react.
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    // If a reaction removed several components, the index may lie past the new end; it counts down
    // until it is valid again.
    if (i >= ComponentCount()) continue;
    TComponent* c = components_[static_cast<size_t>(i)];
    if (c != component) c->Notification(component, operation);
  }
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  // Lists something only when asked as the root. Components shown inside a parent are left out
  // here, but one that could have a parent and has none at the moment is passed on, so that it
  // isn't missed.
  if (root != this) return;
  for (TComponent* c : components_)
    if (!c->HasParent() || !c->GetParentComponent()) proc(c);
}

std::string TComponent::GetNamePath() const { return name_; }

const TMethodBinding* TComponent::MethodAddress(const std::string& name) const {
  for (const TMethodBinding& m : methods_)
    if (SameText(m.Name, name)) return &m;
  return nullptr;
}

TClass TComponent::FieldClass(const std::string& name) const {
  for (const FieldBinding& f : fields_)
    if (SameText(f.Name, name)) return f.Class;
  return nullptr;
}

void TComponent::SetFieldReference(const std::string& name, TComponent* component) {
  // Fills or clears the form member bound to a name; a name without a member is ignored. The class
  // is checked first because the setter stores the component as the member's declared type.
  for (FieldBinding& f : fields_)
    if (SameText(f.Name, name)) {
      if (component && !component->InheritsFrom(f.Class))
        throw EComponentError("Field " + name + " of " + ClassName() + " is a " + f.Class->ClassName() +
                              ", not a " + component->ClassName());
      f.Set(component);
    }
}

void TComponent::ClearFieldsFor(TComponent* component) {
  if (!component->name_.empty()) SetFieldReference(component->name_, nullptr);
}

void TComponent::ClearLoadingState() {
  state_.Exclude(csReading);
  state_.Exclude(csLoading);
}

void TComponent::AddMethod(TMethodBinding binding) {
  // A second binding of the same name replaces the first in place, so the later registration wins.
  for (TMethodBinding& m : methods_)
    if (SameText(m.Name, binding.Name)) {
      m = std::move(binding);
      return;
    }
  methods_.push_back(std::move(binding));
}

void TComponent::AddField(const char* name, TClass cls, std::function<void(TComponent*)> set) {
  for (FieldBinding& f : fields_)
    if (SameText(f.Name, name)) {
      f.Class = cls;
      f.Set = std::move(set);
      return;
    }
  fields_.push_back(FieldBinding{name, cls, std::move(set)});
}

// ---------------------------------------------------------------------------------------------
// Collections

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() {
  // An item takes itself out of its collection, so a plain delete is enough and the loops that
  // delete the last item until none is left come to an end.
  if (collection_) collection_->RemoveItem(this);
}

// Moves an item between collections: it leaves the old one before it joins the new, where it goes
// to the end and gets a new id. Null only detaches it.
void TCollectionItem::SetCollection(TCollection* collection) {
  if (collection == collection_) return;
  if (collection_) collection_->RemoveItem(this);
  if (collection) collection->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!collection_) return -1;
  auto& items = collection_->items_;
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// The index is the place the item has afterwards: in A B C D, moving A to 2 takes A out and gives
// B C A D. Values out of range are brought to the nearest end, and an item without a collection is
// left alone.
void TCollectionItem::SetIndex(int index) {
  int current = Index();
  if (current < 0 || index == current) return;
  auto& items = collection_->items_;
  if (index < 0) index = 0;
  if (index >= static_cast<int>(items.size())) index = static_cast<int>(items.size()) - 1;
  items.erase(items.begin() + current);
  items.insert(items.begin() + index, this);
  Changed(true);
}

std::string TCollectionItem::DisplayName() const { return ClassName(); }

std::string TCollectionItem::GetNamePath() const {
  if (!collection_) return ClassName();
  return collection_->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

TPersistent* TCollectionItem::GetOwner() const { return collection_; }

// Tells the collection what changed: null for a change of order or of all items, otherwise the
// item itself. Nothing is sent during an update, as EndUpdate reports for all.
void TCollectionItem::Changed(bool allItems) {
  if (collection_ && collection_->updateCount_ == 0) collection_->Update(allItems ? nullptr : this);
}

TCollection::TCollection(TClass itemClass) : itemClass_(itemClass) {
  if (!itemClass_ || !itemClass_->InheritsFrom(TCollectionItem::StaticClass()))
    throw EInvalidOperation("A collection's item class must descend from TCollectionItem");
}

TCollection::~TCollection() {
  // A raised count keeps the removals below from calling Update while the collection is being
  // destroyed. Each item's destructor removes it from the list, which ends the loop.
  updateCount_ = 1;
  while (!items_.empty()) delete items_.back();
}

TCollectionItem* TCollection::Add() {
  // Nothing is appended here: the item's constructor receives the collection and inserts itself.
  TObject* o = itemClass_->CreateInstance(this);
  TCollectionItem* item = dynamic_cast<TCollectionItem*>(o);
  if (!item) {
    delete o;
    throw EInvalidOperation("Cannot create an item of class " + itemClass_->ClassName());
  }
  return item;
}

TCollectionItem* TCollection::Insert(int index) {
  // The item is appended and then moved, so outside an update a place other than the last reports
  // two changes.
  TCollectionItem* item = Add();
  item->SetIndex(index);
  return item;
}

void TCollection::Delete(int index) {
  TCollectionItem* item = Items(index);
  // Sent while the item is still whole. The removal made by its destructor then sends Extracting,
  // which is also the only notice that Clear and a direct delete produce.
  Notify(item, TCollectionNotification::Deleting);
  delete item;
}

void TCollection::Clear() {
  if (items_.empty()) return;
  WithinUpdate(*this, [&] {
    while (!items_.empty()) delete items_.back();
  });
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return items_[static_cast<size_t>(index)];
}

TCollectionItem* TCollection::FindItemID(int id) const {
  // Ids come from a counter that only rises, so unlike an index an id stays with its item when
  // others are moved or deleted.
  for (TCollectionItem* item : items_)
    if (item->id_ == id) return item;
  return nullptr;
}

void TCollection::Exchange(int index1, int index2) {
  // Both calls are made only for their range check, so a bad index raises the error before
  // anything is swapped.
  Items(index1);
  Items(index2);
  std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
  Changed();
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate() {
  // An unmatched EndUpdate doesn't take the count below zero. The report that follows goes out
  // only at the outermost level, and does so even when nothing was changed.
  if (updateCount_ > 0) --updateCount_;
  Changed();
}

void TCollection::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TCollection*>(source)) {
    // Without this test the Clear below would empty the source before it is copied. The copy
    // consists of new items, so pointers to and ids of the former ones are no longer valid.
    if (other == this) return;
    WithinUpdate(*this, [&] {
      Clear();
      for (TCollectionItem* item : other->items_) Add()->Assign(item);
    });
    return;
  }
  TPersistent::Assign(source);
}

std::string TCollection::GetNamePath() const {
  TPersistent* owner = GetOwner();
  if (!owner) return ClassName();
  std::string path = owner->GetNamePath();
  return propName_.empty() ? path : path + "." + propName_;
}

void TCollection::Update(TCollectionItem*) {}
void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Changed() {
  if (updateCount_ == 0) Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* item) {
  items_.push_back(item);
  // The item knows its collection and its id before the notice goes out. For an item under
  // construction only the base part exists by then, so Notify must not use the descendant's
  // members.
  item->collection_ = this;
  item->id_ = nextId_++;
  Notify(item, TCollectionNotification::Added);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* item) {
  // Sent before the item leaves the list, so its index can still be asked for.
  Notify(item, TCollectionNotification::Extracting);
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it != items_.end()) items_.erase(it);
  item->collection_ = nullptr;
  Changed();
}

// ---------------------------------------------------------------------------------------------
// TStrings

void TStrings::Error(const char* format, int index) const {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, index);
  throw EStringListError(buffer);
}

void TStrings::SetStrings(int index, const std::string& value) {
  // The general way to replace a text: delete and insert again, carrying the object across.
  // TStringList overrides it to change the text in place.
  TObject* object = Objects(index);
  Delete(index);
  InsertObject(index, value, object);
}

TObject* TStrings::Objects(int) const { return nullptr; }
void TStrings::SetObjects(int, TObject*) {}

void TStrings::InsertObject(int index, const std::string& text, TObject* object) {
  Insert(index, text);
  SetObjects(index, object);
}

int TStrings::Add(const std::string& text) {
  int index = Count();
  Insert(index, text);
  return index;
}

int TStrings::AddObject(const std::string& text, TObject* object) {
  // The place comes from Add and isn't assumed to be the last, because a sorted list puts the text
  // where it belongs. If the list ignores duplicates, the object goes to the entry already
  // present.
  int index = Add(text);
  SetObjects(index, object);
  return index;
}

void TStrings::AddStrings(const TStrings& other) {
  WithinUpdate(*this, [&] {
    for (int i = 0; i < other.Count(); ++i) AddObject(other.Strings(i), other.Objects(i));
  });
}

int TStrings::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Strings(i), text)) return i;
  return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < Count(); ++i)
    if (Objects(i) == object) return i;
  return -1;
}

void TStrings::Move(int from, int to) {
  if (from == to) return;
  // The target is the place after the removal: in A B C, Move(0, 2) gives B C A. The enclosing
  // update turns the steps into one change.
  WithinUpdate(*this, [&] {
    std::string text = Strings(from);
    TObject* object = Objects(from);
    Delete(from);
    InsertObject(to, text, object);
  });
}

void TStrings::Exchange(int index1, int index2) {
  WithinUpdate(*this, [&] {
    // Both entries are read before the first write, which would otherwise overwrite what the
    // second one needs.
    std::string t1 = Strings(index1), t2 = Strings(index2);
    TObject *o1 = Objects(index1), *o2 = Objects(index2);
    SetStrings(index1, t2);
    SetObjects(index1, o2);
    SetStrings(index2, t1);
    SetObjects(index2, o1);
  });
}

int TStrings::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    std::string s = Strings(i);
    // The first '=' divides name and value, so "a=b=c" has the name "a" and the value "b=c". Lines
    // without '=' are never matched.
    size_t eq = s.find('=');
    if (eq != std::string::npos && SameText(s.substr(0, eq), name)) return i;
  }
  return -1;
}

std::string TStrings::Names(int index) const {
  std::string s = Strings(index);
  size_t eq = s.find('=');
  return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStrings::Values(const std::string& name) const {
  int i = IndexOfName(name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValues(const std::string& name, const std::string& value) {
  int i = IndexOfName(name);
  // An empty value removes the line instead of storing "name=", so Values can't tell an absent
  // name from an empty one set here.
  if (value.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  if (i < 0)
    Add(name + "=" + value);
  else
    SetStrings(i, name + "=" + value);
}

std::string TStrings::ValueFromIndex(int index) const {
  std::string s = Strings(index);
  size_t eq = s.find('=');
  return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

std::string TStrings::Text() const {
  std::string r;
  // The last line gets a line break too, and SetText doesn't turn that final break into an empty
  // line, so lines without breaks of their own survive the round trip.
  for (int i = 0; i < Count(); ++i) r += Strings(i) + "\r\n";
  return r;
}

void TStrings::SetText(const std::string& text) {
  WithinUpdate(*this, [&] {
    Clear();
    size_t i = 0;
    while (i < text.size()) {
      // A line ends at CR, LF or the pair, with the pair taken as one break by the two tests
      // below. "a\r\n\nb" gives "a", an empty line and "b".
      size_t start = i;
      while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
      Add(text.substr(start, i - start));
      if (i < text.size() && text[i] == '\r') ++i;
      if (i < text.size() && text[i] == '\n') ++i;
    }
  });
}

std::string TStrings::CommaText() const {
  std::string r;
  for (int i = 0; i < Count(); ++i) {
    std::string s = Strings(i);
    // An empty item must be quoted: a list with one empty text gives "" in quotes, which differs
    // from the empty result of an empty list. Blanks, commas and quotes also need quoting because
    // SetCommaText treats them specially.
    bool quote = s.empty();
    for (char c : s)
      if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') quote = true;
    if (i > 0) r += ",";
    if (quote) {
      r += '"';
      for (char c : s) {
        // A quote inside a quoted item is doubled, the form in which the reader knows it from the
        // closing one.
        if (c == '"') r += '"';
        r += c;
      }
      r += '"';
    } else {
      r += s;
    }
  }
  return r;
}

// Splits at commas and, outside quotes, at blanks as well: a b,"c d" gives a, b and c d. A quoted
// item without a closing quote takes the rest of the text.
void TStrings::SetCommaText(const std::string& text) {
  WithinUpdate(*this, [&] {
    Clear();
    size_t i = 0;
    auto skipBlanks = [&] {
      while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    };
    skipBlanks();
    while (i < text.size()) {
      std::string item;
      if (text[i] == '"') {
        ++i;
        while (i < text.size()) {
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              item += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          item += text[i++];
        }
      } else {
        while (i < text.size() && static_cast<unsigned char>(text[i]) > ' ' && text[i] != ',') item += text[i++];
      }
      Add(item);
      skipBlanks();
      if (i < text.size() && text[i] == ',') {
        ++i;
        skipBlanks();
        // A comma at the very end announces one more item, which is empty; the loop would stop
        // before adding it.
        if (i >= text.size()) Add(std::string());
      }
    }
  });
}

void TStrings::BeginUpdate() {
  if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // The count is already 0 when SetUpdateState runs, which is what lets TStringList send its
  // OnChange there. A call without a matching BeginUpdate does nothing.
  if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream& stream) {
  // Reads from the stream's current position to its end and takes the bytes as they are, without
  // converting an encoding.
  std::vector<uint8_t> bytes = stream.ReadRemaining();
  SetText(std::string(bytes.begin(), bytes.end()));
}

void TStrings::SaveToStream(TStream& stream) const {
  std::string text = Text();
  stream.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TStrings::SaveToFile(const std::string& fileName) const {
  TFileStream stream(fileName, fmCreate);
  SaveToStream(stream);
}

void TStrings::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TStrings*>(source)) {
    if (other == this) return;
    WithinUpdate(*this, [&] {
      Clear();
      AddStrings(*other);
    });
    return;
  }
  TPersistent::Assign(source);
}

// Compares exactly, with case, while IndexOf ignores case here. Attached objects play no part.
bool TStrings::Equals(const TStrings& other) const {
  if (Count() != other.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Strings(i) != other.Strings(i)) return false;
  return true;
}

void TStrings::DefineProperties(TFiler* filer) {
  // Stores the texts as a list under "Strings"; the objects aren't written. Reading replaces the
  // whole content within one update, and the last argument tells the filer whether there is
  // anything to write.
  filer->DefineProperty(
      "Strings",
      [this](TReader& reader) {
        WithinUpdate(*this, [&] {
          Clear();
          reader.ReadListBegin();
          while (!reader.EndOfList()) Add(reader.ReadString());
          reader.ReadListEnd();
        });
      },
      [this](TWriter& writer) {
        writer.WriteListBegin();
        for (int i = 0; i < Count(); ++i) writer.WriteString(Strings(i));
        writer.WriteListEnd();
      },
      Count() > 0);
}

// ---------------------------------------------------------------------------------------------
// TStringList

TStringList::~TStringList() {
  // The handlers are dropped first, so nothing that happens while the owned objects are destroyed
  // can call into their receivers.
  OnChange = nullptr;
  OnChanging = nullptr;
  if (ownsObjects_)
    for (Item& item : items_) delete item.Object;
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) Error("List index out of bounds (%d)", index);
}

std::string TStringList::Strings(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].Text;
}

void TStringList::SetStrings(int index, const std::string& value) {
  // A sorted list refuses changes in place and insertion at a chosen index, as either could break
  // the order that Find depends on.
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  items_[static_cast<size_t>(index)].Text = value;
  Changed();
}

TObject* TStringList::Objects(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].Object;
}

void TStringList::SetObjects(int index, TObject* object) {
  CheckIndex(index);
  Changing();
  TObject*& slot = items_[static_cast<size_t>(index)].Object;
  // An owning list destroys the object it replaces, unless the same one is set again.
  if (ownsObjects_ && slot != object) delete slot;
  slot = object;
  Changed();
}

void TStringList::Insert(int index, const std::string& text) { InsertObject(index, text, nullptr); }

void TStringList::InsertObject(int index, const std::string& text, TObject* object) {
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  if (index < 0 || index > Count()) Error("List index out of bounds (%d)", index);
  InsertItem(index, text, object);
}

// The common last step of all insertions. It doesn't ask whether the list is sorted, so that Add
// can use it with the place that Find worked out.
void TStringList::InsertItem(int index, const std::string& text, TObject* object) {
  Changing();
  items_.insert(items_.begin() + index, Item{text, object});
  Changed();
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  // The entry leaves the list before its object is destroyed, so a destructor that looks at the
  // list no longer finds it there. Clear does the same by swapping the items out first.
  TObject* object = items_[static_cast<size_t>(index)].Object;
  items_.erase(items_.begin() + index);
  if (ownsObjects_) delete object;
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  std::vector<Item> old;
  old.swap(items_);
  if (ownsObjects_)
    for (Item& item : old) delete item.Object;
  Changed();
}

int TStringList::Add(const std::string& text) {
  if (!sorted_) {
    int index = Count();
    InsertItem(index, text, nullptr);
    return index;
  }
  int index;
  // The duplicates setting counts only in a sorted list. Find gives the place to insert at when
  // the text is absent, and the existing entry when it is present.
  if (Find(text, index)) {
    switch (duplicates_) {
      case TDuplicates::dupIgnore: return index;
      case TDuplicates::dupError: throw EStringListError("String list does not allow duplicates");
      case TDuplicates::dupAccept: break;
    }
  }
  InsertItem(index, text, nullptr);
  return index;
}

int TStringList::Compare(const std::string& a, const std::string& b) const {
  if (caseSensitive_) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return CompareText(a, b);
}

int TStringList::IndexOf(const std::string& text) const {
  if (!sorted_) {
    for (int i = 0; i < Count(); ++i)
      if (Compare(items_[static_cast<size_t>(i)].Text, text) == 0) return i;
    return -1;
  }
  int index;
  return Find(text, index) ? index : -1;
}

// Binary search that needs the list in the order of Compare. Looking for "d" in a, c, e: c is too
// small, so lo becomes 2; e is too large, so hi becomes 1; the result is false with index 2, the
// place to insert.
bool TStringList::Find(const std::string& text, int& index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = Compare(items_[static_cast<size_t>(mid)].Text, text);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        // Where duplicates are accepted the search goes on to the left and ends at the first equal
        // entry. Otherwise one hit is enough: lo at mid and hi below it end the loop.
        if (duplicates_ != TDuplicates::dupAccept) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

void TStringList::Sort() {
  CustomSort([](const TStringList& list, int a, int b) {
    return list.Compare(list.items_[static_cast<size_t>(a)].Text, list.items_[static_cast<size_t>(b)].Text);
  });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
  if (Count() < 2) return;
  Changing();
  // Sort positions with the comparison (which takes indices), then rebuild.
  std::vector<int> order(items_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Only the positions move, so the indices handed to the comparison keep their meaning during the
  // sort. The sort is stable: entries that compare equal stay in their former order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  for (int i : order) sorted.push_back(items_[static_cast<size_t>(i)]);
  items_.swap(sorted);
  Changed();
}

void TStringList::SetSorted(bool sorted) {
  if (sorted_ == sorted) return;
  // The list is put in order before the flag is set. Turning the flag off leaves the order as it
  // is.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive_ == caseSensitive) return;
  caseSensitive_ = caseSensitive;
  // A different comparison means a different order, and Find would miss entries in a list sorted
  // by the old one.
  if (sorted_) Sort();
}

void TStringList::SetUpdateState(bool updating) {
  if (updating)
    Changing();
  else
    Changed();
}

void TStringList::Changed() {
  // Silent during an update; EndUpdate then reports once for all the changes.
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

// ---------------------------------------------------------------------------------------------
// TBits

void TBits::SetSize(int size) {
  if (size < 0) throw EBitsError("Bits index out of range");
  bits_.resize(static_cast<size_t>(size), false);
}

bool TBits::Bits(int index) const {
  if (index < 0) throw EBitsError("Bits index out of range");
  // Reading past the end gives false, so unset bits need no storage. Only a negative index is an
  // error.
  return index < Size() && bits_[static_cast<size_t>(index)];
}

void TBits::SetBits(int index, bool value) {
  if (index < 0) throw EBitsError("Bits index out of range");
  // Writing past the end enlarges the set, even when the value is false; the bits in between start
  // as false.
  if (index >= Size()) SetSize(index + 1);
  bits_[static_cast<size_t>(index)] = value;
}

int TBits::OpenBit() const {
  for (int i = 0; i < Size(); ++i)
    if (!bits_[static_cast<size_t>(i)]) return i;
  // With no free bit the result is one past the last, an index that SetBits accepts and grows to.
  return Size();
}
