/*
 * Turns a tree of parsed form objects into live components and back. A read sets properties and
 * creates children from the root downwards, holds component references back as fixups until the
 * tree exists, and then calls Loaded on the components it read. A write walks the published
 * properties and then DefineProperties, the same callback a read uses; reader and writer each pick
 * their own half of the functions passed to it. The functions at the end join this to the parser,
 * files, streams and resources.
 */
#include "framework/filer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "framework/form_text.h"
#include "framework/streams.h"

namespace {

const char* KindName(TFormValue::Kind kind) {
  switch (kind) {
    case TFormValue::Kind::Integer: return "an integer";
    case TFormValue::Kind::Float: return "a number";
    case TFormValue::Kind::String: return "a text";
    case TFormValue::Kind::Ident: return "an identifier";
    case TFormValue::Kind::Set: return "a set";
    case TFormValue::Kind::List: return "a list";
    case TFormValue::Kind::Binary: return "binary data";
    case TFormValue::Kind::Collection: return "a collection";
  }
  return "a value";
}

// Identifiers that stand for numbers in form text, shared by the whole program. Lock guards
// ByName; keys are stored and looked up in upper case, so identifiers match whatever their case.
struct IntegerIdents {
  std::mutex Lock;
  std::map<std::string, int64_t> ByName;  // upper case
};

// Built on first use, so that registrations made while static objects are being initialised find
// it ready, in whatever order the source files start up.
IntegerIdents& Idents() {
  static IntegerIdents idents;
  return idents;
}

}  // namespace

void RegisterIntegerIdent(const std::string& identifier, int64_t value) {
  IntegerIdents& r = Idents();
  std::lock_guard<std::mutex> guard(r.Lock);
  r.ByName[UpperCase(identifier)] = value;
}

// Leaves value untouched and returns false when the identifier is unknown, so a caller can raise
// its own error.
bool IdentToInteger(const std::string& identifier, int64_t& value) {
  IntegerIdents& r = Idents();
  std::lock_guard<std::mutex> guard(r.Lock);
  auto it = r.ByName.find(UpperCase(identifier));
  if (it == r.ByName.end()) return false;
  value = it->second;
  return true;
}

// ---------------------------------------------------------------------------------------------
// TReader

TReader::TReader(std::string sourceName) : sourceName_(std::move(sourceName)) {}
TReader::~TReader() = default;

void TReader::Raise(const std::string& message, int kind) const {
  std::string where = "Error reading form " + (sourceName_.empty() ? std::string("(unnamed)") : sourceName_);
  if (!componentName_.empty()) where += ", component " + componentName_;
  if (!propertyName_.empty()) where += ", property " + propertyName_;
  if (line_ > 0) where += " (line " + std::to_string(line_) + ")";
  std::string text = where + ": " + message;
  if (kind == 1) throw EClassNotFound(text);
  if (kind == 2) throw EMethodNotFound(text);
  throw EReadError(text);
}

void TReader::Error(const std::string& message) const { Raise(message, 0); }

// Reads a whole form into an existing root. The order matters: the root gets its name, the tree is
// read, references are resolved, csReading is cleared on the components read, and only then does
// Loaded run on them, root first. Loaded can therefore count on the other components having their
// stored properties and references.
void TReader::ReadRootComponent(TComponent* root, const TFormObject& object) {
  // Thrown directly, because the position that Raise reports would still belong to an earlier
  // read, if there was one.
  if (!root) throw EReadError("Error reading form " + sourceName_ + ": no root component");
  root_ = root;
  loaded_.clear();
  fixups_.clear();
  componentName_ = object.Name;
  propertyName_.clear();
  line_ = object.Line;
  if (!root->InheritsFrom(object.ClassName))
    Raise("the form stores a " + object.ClassName + " but is read into a " + root->ClassName(), 1);
  try {
    root->SetComponentStateFlag(csLoading, true);
    root->SetComponentStateFlag(csReading, true);
    loaded_.push_back(root);
    // A second form of one class under one owner (the application) gets "Name_1", "Name_2" ...
    std::string name = object.Name;
    if (TComponent* owner = root->Owner()) {
      // Tries the stored name first, then _1, _2 and so on until a name is free or is the root's
      // own. With Form1 and Form1_1 taken by others, the root becomes Form1_2.
      for (int n = 1;; ++n) {
        TComponent* other = owner->FindComponent(name);
        if (!other || other == root) break;
        name = object.Name + "_" + std::to_string(n);
      }
    }
    try {
      root->SetName(name);
    } catch (const std::exception& e) {
      Error(e.what());
    }
    ReadObject(root, object);
    ResolveFixups();
  } catch (...) {
    for (TComponent* c : loaded_) c->ClearLoadingState();
    throw;
  }
  for (TComponent* c : loaded_) c->SetComponentStateFlag(csReading, false);
  // Loaded clears csLoading; a component whose Loaded raises still leaves the state.
  std::vector<TComponent*> loaded = loaded_;
  loaded_.clear();
  for (size_t i = 0; i < loaded.size(); ++i) {
    try {
      loaded[i]->Loaded();
    } catch (...) {
      // The component that raised and those after it have not left the loading state yet; the ones
      // before it have.
      for (size_t j = i; j < loaded.size(); ++j) loaded[j]->ClearLoadingState();
      throw;
    }
    loaded[i]->ClearLoadingState();
  }
}

// Sets the component's own properties first, then takes each child in turn: find or create it,
// name it, set its parent, read its own tree, call ReadStateFinished. New children are created
// with the root as owner, however deep they stand; component is only their parent.
void TReader::ReadObject(TComponent* component, const TFormObject& object) {
  for (const TFormProperty& p : object.Properties) {
    componentName_ = object.Name;
    ReadProperty(component, p);
  }
  for (const TFormObject& child : object.Children) {
    componentName_ = child.Name;
    propertyName_.clear();
    line_ = child.Line;
    TClass cls = GetClass(child.ClassName);
    if (!cls) Raise("class " + child.ClassName + " not found", 1);
    if (!cls->InheritsFrom(TComponent::StaticClass())) Error("class " + child.ClassName + " is not a component");
    if (!cls->CanCreate()) Error("class " + child.ClassName + " cannot be created");
    // A component the root made itself (in its constructor) under that name is read in place.
    TComponent* made = root_->FindComponent(child.Name);
    // loaded_ tells a component met earlier in this form from one the root made itself: the first
    // is a duplicate and fails, the second is filled in place if its class fits.
    if (made && std::find(loaded_.begin(), loaded_.end(), made) != loaded_.end())
      Error("a component named " + child.Name + " is stored twice");
    if (made && !made->InheritsFrom(cls)) Error("a component named " + child.Name + " of another class exists");
    if (!made) {
      made = static_cast<TComponent*>(cls->CreateInstance(root_));
      if (!made) Error("class " + child.ClassName + " cannot be created");
      made->SetComponentStateFlag(csLoading, true);
      made->SetComponentStateFlag(csReading, true);
      loaded_.push_back(made);
      try {
        made->SetName(child.Name);
      } catch (const std::exception& e) {
        Error(e.what());
      }
    } else {
      made->SetComponentStateFlag(csLoading, true);
      made->SetComponentStateFlag(csReading, true);
      loaded_.push_back(made);
    }
    if (made->HasParent()) {
      try {
        made->SetParentComponent(component);
      } catch (const std::exception& e) {
        Error(e.what());
      }
    }
    ReadObject(made, child);
    made->ReadStateFinished();
  }
}

// Reads properties into a single object, with root as the place where handlers and referenced
// components are looked up. The fixups of a read in progress are put aside, because ResolveFixups
// at the end would otherwise try to settle them before their targets exist. On failure the new
// ones are dropped and the old ones return.
void TReader::ReadProperties(TPersistent* instance, const std::vector<TFormProperty>& properties, TComponent* root) {
  TComponent* savedRoot = root_;
  root_ = root;
  std::vector<Fixup> savedFixups;
  savedFixups.swap(fixups_);
  try {
    for (const TFormProperty& p : properties) ReadProperty(instance, p);
    ResolveFixups();
  } catch (...) {
    fixups_.swap(savedFixups);
    root_ = savedRoot;
    throw;
  }
  fixups_.swap(savedFixups);
  root_ = savedRoot;
}

// Finds the object that holds the property, then sets it through its property info or, failing
// that, through DefineProperties. For Font.Size the loop looks up Font, steps to the object its
// getter returns, and leaves Size as the last part, to be set there.
void TReader::ReadProperty(TPersistent* instance, const TFormProperty& property) {
  propertyName_ = propertyPrefix_ + property.Name;
  line_ = property.Line;
  // Walk the dotted path to the object that holds the last part.
  TPersistent* holder = instance;
  const std::string& name = property.Name;
  size_t start = 0;
  for (;;) {
    size_t dot = name.find('.', start);
    if (dot == std::string::npos) break;
    std::string part = name.substr(start, dot - start);
    const TPropInfo* p = holder->ClassType()->FindProperty(part);
    if (!p) Error("property " + part + " does not exist in " + holder->ClassName());
    if (p->Kind != TTypeKind::Class || !p->GetObj) Error("property " + part + " of " + holder->ClassName() + " is not an object");
    TPersistent* next = dynamic_cast<TPersistent*>(p->GetObj(holder));
    if (!next) Error("property " + part + " of " + holder->ClassName() + " holds no object");
    holder = next;
    start = dot + 1;
  }
  std::string last = name.substr(start);
  const TPropInfo* info = holder->ClassType()->FindProperty(last);
  // A property that holds an object takes only an identifier (a reference) or a collection
  // directly. With another kind of value, such as binary data, the name is looked for among the
  // defined properties instead.
  if (info && !(info->Kind == TTypeKind::Class && property.Value.ValueKind != TFormValue::Kind::Ident &&
                property.Value.ValueKind != TFormValue::Kind::Collection)) {
    try {
      SetValue(holder, *info, property.Value);
    } catch (const EFilerError&) {
      // Already carries its position; wrapping it again would repeat that text and lose the exact
      // exception class.
      throw;
    } catch (const std::exception& e) {
      Error(e.what());
    }
    return;
  }
  if (ReadDefined(holder, last, property.Value)) return;
  if (info) Error("property " + last + " of " + holder->ClassName() + " cannot take " + KindName(property.Value.ValueKind));
  Error("property " + last + " does not exist in " + holder->ClassName());
}

// Turns the stored value into the property's type and hands it to the setter. The property's type
// decides which kinds are accepted; a wrong kind ends in Error, which throws, so no setter sees a
// value that was not filled in.
void TReader::SetValue(TPersistent* instance, const TPropInfo& info, const TFormValue& value) {
  auto wrongKind = [&]() { Error("property " + info.Name + " cannot take " + std::string(KindName(value.ValueKind))); };
  // Object properties pass this check: a collection is filled through its getter and needs no
  // setter, while a reference is tested for one below.
  if (!info.Writable() && info.Kind != TTypeKind::Class) Error("property " + info.Name + " is read-only");
  switch (info.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Int64: {
      int64_t v;
      if (value.ValueKind == TFormValue::Kind::Integer)
        v = value.Integer;
      else if (value.ValueKind == TFormValue::Kind::Ident) {
        // The property's own identifiers come before the shared ones, so one name may mean
        // different numbers in different properties.
        if (!(info.IdentToInt && info.IdentToInt(value.Text, v)) && !IdentToInteger(value.Text, v))
          Error("unknown identifier " + value.Text);
      } else
        wrongKind();
      // The upper bound is that of an unsigned 32-bit number, so 4294967295 passes as well as -1,
      // while 4294967296 fails.
      if (info.Kind == TTypeKind::Integer && (v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX)))
        Error("value " + std::to_string(v) + " out of range");
      info.SetOrd(instance, v);
      return;
    }
    case TTypeKind::Enumeration: {
      if (value.ValueKind != TFormValue::Kind::Ident) wrongKind();
      int v = info.EnumType ? info.EnumType->ValueOf(value.Text) : -1;
      if (v < 0) Error("unknown identifier " + value.Text);
      info.SetOrd(instance, v);
      return;
    }
    case TTypeKind::Set: {
      if (value.ValueKind != TFormValue::Kind::Set) wrongKind();
      // Each member sets the bit of its ordinal, so members 0 and 2 give 5. The bits are gathered
      // first and set once; an ordinal above 63 would not fit the 64-bit mask.
      uint64_t bits = 0;
      for (const std::string& item : value.SetItems) {
        int v = info.EnumType ? info.EnumType->ValueOf(item) : -1;
        if (v < 0 || v > 63) Error("unknown identifier " + item);
        bits |= uint64_t(1) << v;
      }
      info.SetOrd(instance, static_cast<int64_t>(bits));
      return;
    }
    case TTypeKind::Float:
      if (value.ValueKind == TFormValue::Kind::Float)
        info.SetFloat(instance, value.Float);
      else if (value.ValueKind == TFormValue::Kind::Integer)
        info.SetFloat(instance, static_cast<double>(value.Integer));
      else
        wrongKind();
      return;
    case TTypeKind::String:
      if (value.ValueKind == TFormValue::Kind::String || value.ValueKind == TFormValue::Kind::Ident)
        info.SetStr(instance, value.Text);
      else
        wrongKind();
      return;
    case TTypeKind::Class: {
      if (value.ValueKind == TFormValue::Kind::Collection) {
        TCollection* collection = dynamic_cast<TCollection*>(info.GetObj ? info.GetObj(instance) : nullptr);
        if (!collection) Error("property " + info.Name + " is not a collection");
        ReadCollection(collection, value);
        return;
      }
      if (value.ValueKind != TFormValue::Kind::Ident) wrongKind();
      if (!info.SetObj) Error("property " + info.Name + " is read-only");
      if (!info.PropClass->InheritsFrom(TComponent::StaticClass()))
        Error("property " + info.Name + " is not a component reference");
      if (SameText(value.Text, "nil")) {
        info.SetObj(instance, nullptr);
        return;
      }
      // The target may stand later in the form, so only its name is noted. Context and line are
      // kept with it, because the reader's position has moved on by the time the reference is
      // resolved.
      fixups_.push_back(Fixup{instance, &info, value.Text, componentName_ + "." + propertyName_, line_});
      return;
    }
    case TTypeKind::Method: {
      if (value.ValueKind != TFormValue::Kind::Ident) wrongKind();
      if (SameText(value.Text, "nil")) {
        info.SetMethod(instance, nullptr);
        return;
      }
      // Handlers are looked up on the root, not on the component that has the event. SetMethod
      // returns false when the handler does not fit the event.
      const TMethodBinding* m = root_ ? root_->MethodAddress(value.Text) : nullptr;
      if (!m) Raise("handler " + value.Text + " not found in " + (root_ ? root_->ClassName() : std::string("the form")), 2);
      if (!info.SetMethod(instance, m)) Raise("handler " + value.Text + " does not fit event " + info.Name, 2);
      return;
    }
  }
}

// Offers one stored value to the object's DefineProperties, which calls back DefineProperty or
// DefineBinaryProperty for the names it knows; the callback whose name matches sets definedFound_
// and reads the value. The earlier state is saved because reading a value may lead to another
// ReadDefined on a nested object.
bool TReader::ReadDefined(TPersistent* instance, const std::string& name, const TFormValue& value) {
  const std::string* savedName = definedName_;
  const TFormValue* savedValue = definedValue_;
  bool savedFound = definedFound_;
  definedName_ = &name;
  definedValue_ = &value;
  definedFound_ = false;
  try {
    instance->DefineProperties(this);
  } catch (...) {
    definedName_ = savedName;
    definedValue_ = savedValue;
    definedFound_ = savedFound;
    throw;
  }
  bool found = definedFound_;
  definedName_ = savedName;
  definedValue_ = savedValue;
  definedFound_ = savedFound;
  return found;
}

void TReader::DefineProperty(const std::string& name, const std::function<void(TReader&)>& readData,
                             const std::function<void(TWriter&)>&, bool) {
  // Acts only for the name being looked for, and once per search; a definition without a read
  // function counts as not found.
  if (!definedName_ || definedFound_ || !SameText(name, *definedName_) || !readData) return;
  definedFound_ = true;
  // The value becomes a one-element list, so the read functions work the same at the top as inside
  // a list. The cursor points at this local, so it has to be gone before the function returns.
  std::vector<TFormValue> single{*definedValue_};
  size_t depth = cursors_.size();
  cursors_.push_back(Cursor{&single, 0});
  const std::string* savedName = definedName_;
  definedName_ = nullptr;  // nested DefineProperties calls look for nothing
  try {
    readData(*this);
  } catch (const EFilerError&) {
    // Cutting back to the old depth also drops the cursors of lists that were left open.
    cursors_.resize(depth);
    definedName_ = savedName;
    throw;
  } catch (const std::exception& e) {
    cursors_.resize(depth);
    definedName_ = savedName;
    Error(e.what());
  }
  cursors_.resize(depth);
  definedName_ = savedName;
}

void TReader::DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>& readData,
                                   const std::function<void(TStream&)>&, bool) {
  if (!definedName_ || definedFound_ || !SameText(name, *definedName_) || !readData) return;
  definedFound_ = true;
  if (definedValue_->ValueKind != TFormValue::Kind::Binary)
    Error("property " + name + " takes binary data, not " + KindName(definedValue_->ValueKind));
  // The reader reads the value's bytes in place (large pictures are not copied once more).
  const std::vector<uint8_t>& bytes = definedValue_->Bytes;
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) Error("binary value too large");
  // The stream is a view on the stored bytes and ends with this call; a read function that wants
  // to keep the data must copy it.
  TBytesViewStream stream(bytes.data(), static_cast<int64_t>(bytes.size()));
  const std::string* savedName = definedName_;
  definedName_ = nullptr;
  try {
    readData(stream);
  } catch (const EFilerError&) {
    definedName_ = savedName;
    throw;
  } catch (const std::exception& e) {
    definedName_ = savedName;
    Error(e.what());
  }
  definedName_ = savedName;
}

void TReader::ReadCollection(TCollection* collection, const TFormValue& value) {
  // References still to be resolved into the items about to be freed (the collection stored
  // twice) go with them.
  fixups_.erase(std::remove_if(fixups_.begin(), fixups_.end(),
                               [collection](const Fixup& f) {
                                 // Climbs the chain of owners, so a reference held by an object
                                 // nested inside an item is found too.
                                 for (const TPersistent* p = f.Instance; p; p = p->GetOwner())
                                   if (p->GetOwner() == collection) return true;
                                 return false;
                               }),
                fixups_.end());
  WithinUpdate(*collection, [&] {
    collection->Clear();
    for (const TFormCollectionItem& item : value.CollectionItems) {
      TCollectionItem* made = collection->Add();
      std::string savedPrefix = propertyPrefix_;
      std::string savedName = propertyName_;
      // Gives error messages a path such as Columns[2].Title, and nests for a collection inside an
      // item. Both names are put back after each item; otherwise the path of the next one would be
      // built on the last property read here.
      propertyPrefix_ = propertyName_ + "[" + std::to_string(made->Index()) + "].";
      for (const TFormProperty& p : item.Properties) ReadProperty(made, p);
      propertyPrefix_ = savedPrefix;
      propertyName_ = savedName;
    }
  });
}

// Runs after the tree is read, so the order of components in the form does not matter. The list is
// moved to a local first, which leaves fixups_ empty while setters run.
void TReader::ResolveFixups() {
  std::vector<Fixup> fixups;
  fixups.swap(fixups_);
  for (const Fixup& f : fixups) {
    // Split at the first dot: Grid1.Columns[0].Field gives the component Grid1 and the property
    // Columns[0].Field.
    componentName_ = f.Context.substr(0, f.Context.find('.'));
    propertyName_ = f.Context.substr(f.Context.find('.') + 1);
    line_ = f.Line;
    TComponent* target = nullptr;
    // The root is not among the components it owns, so its name is compared separately.
    if (root_) target = SameText(root_->Name(), f.ComponentName) ? root_ : root_->FindComponent(f.ComponentName);
    if (!target) Error("component " + f.ComponentName + " not found");
    if (!target->InheritsFrom(f.Info->PropClass))
      Error("component " + f.ComponentName + " is a " + target->ClassName() + ", not a " + f.Info->PropClass->ClassName());
    try {
      f.Info->SetObj(f.Instance, target);
    } catch (const EFilerError&) {
      throw;
    } catch (const std::exception& e) {
      Error(e.what());
    }
  }
}

const TFormValue* TReader::Peek() const {
  if (cursors_.empty()) return nullptr;
  const Cursor& c = cursors_.back();
  return c.Index < c.Values->size() ? &(*c.Values)[c.Index] : nullptr;
}

// Takes the value under the innermost cursor and moves that cursor on by one. The reference points
// into the stored values and is not a copy.
const TFormValue& TReader::Take() {
  if (cursors_.empty()) Error("no value to read here");
  Cursor& c = cursors_.back();
  if (c.Index >= c.Values->size()) Error("more values read than stored");
  return (*c.Values)[c.Index++];
}

int64_t TReader::ReadInteger() {
  const TFormValue& v = Take();
  if (v.ValueKind != TFormValue::Kind::Integer) Error(std::string("an integer expected, not ") + KindName(v.ValueKind));
  return v.Integer;
}

double TReader::ReadFloat() {
  const TFormValue& v = Take();
  if (v.ValueKind == TFormValue::Kind::Integer) return static_cast<double>(v.Integer);
  if (v.ValueKind != TFormValue::Kind::Float) Error(std::string("a number expected, not ") + KindName(v.ValueKind));
  return v.Float;
}

std::string TReader::ReadString() {
  const TFormValue& v = Take();
  if (v.ValueKind != TFormValue::Kind::String) Error(std::string("a text expected, not ") + KindName(v.ValueKind));
  return v.Text;
}

bool TReader::ReadBoolean() {
  std::string ident = ReadIdent();
  if (SameText(ident, "True")) return true;
  if (SameText(ident, "False")) return false;
  Error("True or False expected, not " + ident);
}

std::string TReader::ReadIdent() {
  const TFormValue& v = Take();
  if (v.ValueKind != TFormValue::Kind::Ident) Error(std::string("an identifier expected, not ") + KindName(v.ValueKind));
  return v.Text;
}

void TReader::ReadListBegin() {
  const TFormValue& v = Take();
  if (v.ValueKind != TFormValue::Kind::List) Error(std::string("a list expected, not ") + KindName(v.ValueKind));
  // Take has already moved the outer cursor past the list, so after ReadListEnd reading goes on
  // with the value behind it.
  cursors_.push_back(Cursor{&v.Items, 0});
}

bool TReader::EndOfList() const { return Peek() == nullptr; }

void TReader::ReadListEnd() {
  if (cursors_.size() < 2) Error("no list is open");
  if (!EndOfList()) Error("the list holds more values than were read");
  cursors_.pop_back();
}

TFormValue::Kind TReader::NextValue() const {
  const TFormValue* v = Peek();
  if (!v) Error("no more values");
  return v->ValueKind;
}

TFormValue TReader::ReadValue() { return Take(); }

void TReader::SkipValue() { Take(); }

// ---------------------------------------------------------------------------------------------
// TWriter

TWriter::TWriter() = default;
TWriter::~TWriter() = default;

// csWriting is on for the root while the tree is built and is taken off on failure as well.
TFormObject TWriter::WriteRootComponent(TComponent* root) {
  root_ = root;
  root->SetComponentStateFlag(csWriting, true);
  TFormObject object;
  try {
    object = WriteComponent(root);
  } catch (...) {
    root->SetComponentStateFlag(csWriting, false);
    throw;
  }
  root->SetComponentStateFlag(csWriting, false);
  return object;
}

TFormObject TWriter::WriteComponent(TComponent* component) {
  TFormObject object;
  object.Name = component->Name();
  object.ClassName = component->ClassName();
  WriteObjectProperties(component, std::string(), object.Properties, 0);
  component->GetChildren([&](TComponent* child) { object.Children.push_back(WriteComponent(child)); }, root_);
  return object;
}

// Writes one object without its children. A null root switches off the check in WritePublished
// that a referenced component belongs to the root.
std::vector<TFormProperty> TWriter::WriteProperties(TPersistent* instance, TComponent* root) {
  TComponent* saved = root_;
  root_ = root;
  std::vector<TFormProperty> out;
  WriteObjectProperties(instance, std::string(), out, 0);
  root_ = saved;
  return out;
}

// Appends to out the published properties and then those that DefineProperties adds. prefix is the
// dotted path so far: a nested font writes into the same list with "Font." before its names, which
// ReadProperty takes apart again. Collection items start with an empty prefix and a list of their
// own.
void TWriter::WriteObjectProperties(TPersistent* instance, const std::string& prefix, std::vector<TFormProperty>& out,
                                    int depth) {
  // Attribute objects nest a few levels at most; a deeper chain is a cycle.
  if (depth > 8) throw EWriteError("Error writing " + instance->GetNamePath() + ": objects nest too deeply");
  for (const TPropInfo* info : instance->ClassType()->Properties()) {
    if (!info->Readable()) continue;
    if (info->IsStored && !info->IsStored(instance)) continue;
    WritePublished(instance, *info, prefix, out, depth);
  }
  std::vector<TFormProperty>* savedOut = out_;
  std::string savedPrefix = prefix_;
  out_ = &out;
  prefix_ = prefix;
  try {
    instance->DefineProperties(this);
  } catch (...) {
    out_ = savedOut;
    prefix_ = savedPrefix;
    throw;
  }
  out_ = savedOut;
  prefix_ = savedPrefix;
}

void TWriter::WritePublished(TPersistent* instance, const TPropInfo& info, const std::string& prefix,
                             std::vector<TFormProperty>& out, int depth) {
  std::string name = prefix + info.Name;
  auto add = [&](TFormValue value) { out.push_back(TFormProperty{name, std::move(value), 0}); };
  switch (info.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Int64:
    case TTypeKind::Enumeration:
    case TTypeKind::Set: {
      if (!info.Writable()) return;
      int64_t v = info.GetOrd(instance);
      // A value equal to the declared default is left out, so reading leaves what the constructor
      // set. A TPanel with BevelWidth 1 stores nothing for it; with 2 it stores the property.
      if (info.HasDefault && v == info.DefaultOrd) return;
      if (info.Kind == TTypeKind::Enumeration) {
        std::string ident = info.EnumType ? info.EnumType->NameOf(v) : std::string();
        if (ident.empty()) throw EWriteError("Error writing " + name + ": value " + std::to_string(v) + " has no identifier");
        add(TFormValue::MakeIdent(ident));
      } else if (info.Kind == TTypeKind::Set) {
        TFormValue s;
        s.ValueKind = TFormValue::Kind::Set;
        // Members come out by rising ordinal: the value 5 gives the names of 0 and 2, the same
        // bits that SetValue puts together.
        for (int i = 0; i < 64; ++i)
          if ((static_cast<uint64_t>(v) >> i) & 1) {
            std::string ident = info.EnumType ? info.EnumType->NameOf(i) : std::string();
            if (ident.empty()) throw EWriteError("Error writing " + name + ": set member " + std::to_string(i) + " has no identifier");
            s.SetItems.push_back(ident);
          }
        add(std::move(s));
      } else {
        std::string ident;
        if (info.IntToIdent && info.IntToIdent(v, ident) && !ident.empty())
          add(TFormValue::MakeIdent(ident));
        else
          add(TFormValue::MakeInteger(v));
      }
      return;
    }
    case TTypeKind::Float: {
      if (!info.Writable()) return;
      double v = info.GetFloat(instance);
      // The text of a form has no way to write these; they would make a form that cannot be read.
      if (!std::isfinite(v)) throw EWriteError("Error writing " + name + ": " + FloatToStr(v) + " cannot be stored");
      if (v != 0) add(TFormValue::MakeFloat(v));
      return;
    }
    case TTypeKind::String: {
      if (!info.Writable()) return;
      std::string v = info.GetStr(instance);
      if (!v.empty()) add(TFormValue::MakeString(v));
      return;
    }
    case TTypeKind::Method: {
      std::string handler = info.GetMethodName(instance);
      if (!handler.empty()) add(TFormValue::MakeIdent(handler));
      return;
    }
    case TTypeKind::Class: {
      TObject* o = info.GetObj(instance);
      if (!o) return;
      // A component is stored by name as a reference, not written out; one without a name, or a
      // property without a setter, is passed over. Collections and other persistent objects are
      // written out in place.
      if (info.PropClass->InheritsFrom(TComponent::StaticClass())) {
        if (!info.SetObj) return;
        TComponent* c = static_cast<TComponent*>(o);
        if (c->Name().empty()) return;
        // Names are read back among the root's components: a component of another root would
        // come back as whichever of this root's components has its name, or not at all.
        if (root_ && c != root_ && c->Owner() != root_)
          throw EWriteError("Error writing " + name + ": " + c->Name() + " does not belong to " + root_->Name());
        add(TFormValue::MakeIdent(c->Name()));
        return;
      }
      if (auto collection = dynamic_cast<TCollection*>(o)) {
        TFormValue v;
        v.ValueKind = TFormValue::Kind::Collection;
        for (int i = 0; i < collection->Count(); ++i) {
          TFormCollectionItem item;
          WriteObjectProperties(collection->Items(i), std::string(), item.Properties, depth + 1);
          v.CollectionItems.push_back(std::move(item));
        }
        if (!v.CollectionItems.empty()) add(std::move(v));
        return;
      }
      if (auto persistent = dynamic_cast<TPersistent*>(o))
        WriteObjectProperties(persistent, name + ".", out, depth + 1);
      return;
    }
  }
}

// Runs writeData with pending_ and lists_ empty, so that what it emits can be told from the values
// of an outer property. It must leave exactly one value and no open list; several values have to
// be wrapped in a list. With hasData false nothing is stored.
void TWriter::DefineProperty(const std::string& name, const std::function<void(TReader&)>&,
                             const std::function<void(TWriter&)>& writeData, bool hasData) {
  if (!hasData || !writeData || !out_) return;
  std::vector<TFormValue> savedPending;
  // Swapping keeps the elements where they are in memory, so the pointers saved from lists_ still
  // hold when the vectors are swapped back.
  savedPending.swap(pending_);
  auto savedLists = lists_;
  lists_.clear();
  std::vector<TFormProperty>* out = out_;
  std::string fullName = prefix_ + name;
  try {
    writeData(*this);
  } catch (...) {
    pending_.swap(savedPending);
    lists_ = savedLists;
    throw;
  }
  if (!lists_.empty() || pending_.size() != 1) {
    pending_.swap(savedPending);
    lists_ = savedLists;
    throw EWriteError("Error writing " + fullName + ": a defined property must write one value");
  }
  out->push_back(TFormProperty{fullName, std::move(pending_.front()), 0});
  pending_.swap(savedPending);
  lists_ = savedLists;
}

void TWriter::DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>&,
                                   const std::function<void(TStream&)>& writeData, bool hasData) {
  if (!hasData || !writeData || !out_) return;
  TMemoryStream stream;
  writeData(stream);
  out_->push_back(TFormProperty{prefix_ + name, TFormValue::MakeBinary(stream.Bytes()), 0});
}

void TWriter::Emit(TFormValue value) {
  if (lists_.empty())
    pending_.push_back(std::move(value));
  else
    lists_.back()->push_back(std::move(value));
}

void TWriter::WriteInteger(int64_t value) { Emit(TFormValue::MakeInteger(value)); }
void TWriter::WriteFloat(double value) {
  if (!std::isfinite(value)) throw EWriteError("Error writing " + FloatToStr(value) + ": only finite numbers can be stored");
  Emit(TFormValue::MakeFloat(value));
}
void TWriter::WriteString(const std::string& value) { Emit(TFormValue::MakeString(value)); }
void TWriter::WriteBoolean(bool value) { Emit(TFormValue::MakeIdent(value ? "True" : "False")); }
void TWriter::WriteIdent(const std::string& value) { Emit(TFormValue::MakeIdent(value)); }

namespace {

// Raises EWriteError for a number the text of a form cannot hold, wherever it stands in a value.
void RequireFiniteNumbers(const TFormValue& value) {
  if (value.ValueKind == TFormValue::Kind::Float && !std::isfinite(value.Float))
    throw EWriteError("Error writing " + FloatToStr(value.Float) + ": only finite numbers can be stored");
  for (const TFormValue& item : value.Items) RequireFiniteNumbers(item);
  for (const TFormCollectionItem& item : value.CollectionItems)
    for (const TFormProperty& property : item.Properties) RequireFiniteNumbers(property.Value);
}

}  // namespace

void TWriter::WriteValue(const TFormValue& value) {
  // Checked before Emit, so a refused value leaves nothing behind in the output.
  RequireFiniteNumbers(value);
  Emit(value);
}

// The list is placed in its parent first and then filled there. lists_ keeps a pointer into the
// parent's vector; it stays valid because Emit adds nothing to the parent until WriteListEnd makes
// that the innermost list again.
void TWriter::WriteListBegin() {
  TFormValue list;
  list.ValueKind = TFormValue::Kind::List;
  Emit(std::move(list));
  std::vector<TFormValue>& target = lists_.empty() ? pending_ : *lists_.back();
  lists_.push_back(&target.back().Items);
}

void TWriter::WriteListEnd() {
  if (lists_.empty()) throw EWriteError("Stream write error: no list is open");
  lists_.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Entry points

namespace {

std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  return file.ReadRemaining();
}

// A file of a form that is a resource of the module: its bytes stay mapped while the module is
// loaded, so the parser reads them in place.
TFormFileBytes ResourceFile(HINSTANCE instance, const std::string& path) {
  TResourceStream piece(instance, FileResourceName(path), RT_RCDATA);
  return TFormFileBytes::View(static_cast<const uint8_t*>(piece.Memory()), static_cast<size_t>(piece.Size()));
}

// The text is parsed to the end before the root is touched, so a text that does not parse leaves
// the root as it was.
void ReadParsed(TComponent* root, const std::string& text, const std::string& sourceName,
                const TFormFileSource& files) {
  TFormObject object = ParseFormText(text, sourceName, files);
  TReader reader(sourceName);
  reader.ReadRootComponent(root, object);
}

}  // namespace

std::string ComponentToText(TComponent* root) {
  TWriter writer;
  return FormObjectToText(writer.WriteRootComponent(root));
}

namespace {

// Moves the large binary values of an object tree into files beside the form.
void SpillBinaries(std::vector<TFormProperty>& properties, const std::string& context, const std::string& folder,
                   const std::string& base, size_t largeBinary) {
  for (TFormProperty& p : properties) {
    std::string name = context + "." + p.Name;
    if (p.Value.ValueKind == TFormValue::Kind::Binary && p.Value.Bytes.size() > largeBinary) {
      // name begins with a dot, which substr drops: base Main, object Image1 and property
      // Picture.Data give Main.Image1.Picture.Data.bin. Item numbers follow the collection's name
      // directly, as in Columns0.
      std::string file = base + "." + name.substr(1) + ".bin";
      TFileStream out(folder + file, fmCreate);
      out.WriteBuffer(p.Value.Bytes.data(), static_cast<int32_t>(p.Value.Bytes.size()));
      p.Value.FileName = file;
    } else if (p.Value.ValueKind == TFormValue::Kind::Collection) {
      for (size_t i = 0; i < p.Value.CollectionItems.size(); ++i)
        SpillBinaries(p.Value.CollectionItems[i].Properties, name + std::to_string(i), folder, base, largeBinary);
    }
  }
}

void SpillObject(TFormObject& object, const std::string& folder, const std::string& base, size_t largeBinary) {
  SpillBinaries(object.Properties, "." + object.Name, folder, base, largeBinary);
  for (TFormObject& child : object.Children) SpillObject(child, folder, base, largeBinary);
}

}  // namespace

void WriteComponentToFile(TComponent* root, const std::string& fileName, size_t largeBinary) {
  TWriter writer;
  TFormObject object = writer.WriteRootComponent(root);
  size_t slash = fileName.find_last_of("\\/");
  std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
  std::string base = fileName.substr(folder.size());
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  SpillObject(object, folder, base, largeBinary);
  std::string text = FormObjectToText(object);
  TFileStream out(fileName, fmCreate);
  out.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
}

void ReadComponentFromText(TComponent* root, const std::string& text, const std::string& sourceName,
                           const std::string& baseFolder) {
  if (baseFolder.empty()) {
    // A form text taken from the program's resources: its files are resources too.
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ReadParsed(root, text, sourceName, [instance](const std::string& path) { return ResourceFile(instance, path); });
    return;
  }
  TFormFileSource files = [baseFolder](const std::string& path) {
    // Refuses an empty path, one that starts with a slash, and one that contains two dots or a
    // colon, so files are named relative to the form's folder. Two dots are refused anywhere, even
    // within a name such as a..b.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/' || path[0] == '\\' ||
        path.find(':') != std::string::npos)
      throw EReadError("the path " + path + " does not name a file beside the form");
    std::string full = baseFolder;
    if (!full.empty() && full.back() != '/' && full.back() != '\\') full += '/';
    return ReadWholeFile(full + path);
  };
  ReadParsed(root, text, sourceName, files);
}

void ReadComponentFromStream(TComponent* root, TStream& stream, const std::string& sourceName,
                             const std::function<std::vector<uint8_t>(const std::string&)>& files) {
  stream.SetPosition(0);
  std::vector<uint8_t> bytes = stream.ReadRemaining();
  ReadParsed(root, std::string(bytes.begin(), bytes.end()), sourceName, files);
}

// A null instance means the program's own executable. Files that the text names come from the same
// module as the form.
void ReadComponentResource(TComponent* root, const std::string& resourceName, HINSTANCE instance) {
  if (!instance) instance = GetModuleHandleA(nullptr);
  TResourceStream stream(instance, resourceName, RT_RCDATA);
  stream.SetPosition(0);
  const std::vector<uint8_t> bytes = stream.ReadRemaining();
  ReadParsed(root, std::string(bytes.begin(), bytes.end()), resourceName,
             [instance](const std::string& path) { return ResourceFile(instance, path); });
}
