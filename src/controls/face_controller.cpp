/*
 * Gives linked controls a different look for each condition they are in. A list of named setting
 * objects (fonts, bevels, fills and the like) is owned by the controller, and its states refer to
 * those objects by name. To answer StateSetting, a control's conditions are matched to a
 * predefined kind, the kind to a state, and the state's entries are searched for an object of the
 * wanted class. ResolveStates turns the names into pointers and has to run whenever the objects or
 * states have been replaced, as after loading and assigning. Change then tells the registered
 * controls to refresh.
 */
#include "controls/face_controller.h"

#include <algorithm>

#include "controls/bevel.h"
#include "controls/bitmap_effects.h"
#include "controls/caption_effects.h"
#include "controls/custom_control.h"
#include "controls/fill_objects.h"
#include "controls/library_interfaces.h"
#include "framework/controls.h"
#include "framework/filer.h"
#include "framework/form_text.h"
#include "framework/streams.h"

namespace {

const char* const SettingsSource = "face controller settings";

const std::vector<TClass>& SettingClasses() {
  // Built on the first call, which also registers the classes; later calls return the same list.
  static const std::vector<TClass> classes = [] {
    std::vector<TClass> made = {TFont::StaticClass(),         TLUX3DCaption::StaticClass(),
                                TLUXFxCaption::StaticClass(), TLUXBevel::StaticClass(),
                                TLUXBitmapEffectObject::StaticClass(), TLUXFillObject::StaticClass(),
                                TLUXColorObject::StaticClass(), TLUXCtlSettings::StaticClass()};
    for (TClass cls : made) RegisterClass(cls);
    return made;
  }();
  return classes;
}

// The stored properties of an object as stored-form lines, one text per property (a property
// whose value spans lines keeps them together).
std::vector<std::string> PropertyTexts(TPersistent* object, TComponent* root) {
  // The properties are written as a whole object in form text and then cut into lines; the
  // object's own first and last lines are dropped again.
  TWriter writer;
  TFormObject holder;
  // A filler that makes the text complete; it sits on the opening line, which is thrown away.
  holder.Name = "Setting";
  holder.ClassName = object->ClassName();
  holder.Properties = writer.WriteProperties(object, root);
  const std::string text = FormObjectToText(holder);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // The first line opens the object, the last non-empty one ends it; properties stand two
  // blanks in, their continuation lines deeper.
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  std::vector<std::string> properties;
  // Skips the opening and closing lines. Written as i + 1 because the size is unsigned and would
  // wrap round at zero.
  for (size_t i = 1; i + 1 < lines.size(); ++i) {
    std::string line = lines[i];
    // Two blanks come off each line. A line that still starts with a blank belongs to the property
    // above it and is joined to that text with a line break.
    if (line.compare(0, 2, "  ") == 0) line.erase(0, 2);
    const bool continues = !line.empty() && line[0] == ' ';
    if (continues && !properties.empty())
      properties.back() += "\n" + line;
    else
      properties.push_back(line);
  }
  return properties;
}

void ReadPropertyTexts(TPersistent* object, const std::string& className, const std::vector<std::string>& texts,
                       TComponent* root) {
  // No texts means no property differed from its default, so the new object stays as its
  // constructor made it.
  if (texts.empty()) return;
  // The reverse of PropertyTexts: the lines are wrapped in an object again so that the form parser
  // accepts them.
  std::string text = "object Setting: " + className + "\n";
  for (const std::string& line : texts) text += line + "\n";
  text += "end\n";
  const TFormObject parsed = ParseFormText(text, SettingsSource, nullptr);
  TReader reader(SettingsSource);
  reader.ReadProperties(object, parsed.Properties, root);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Setting objects of their own

void TLUXColorObject::DeclareProperties(TPropertyList& props) {
  props.Integer("Color", &TLUXColorObject::Color, &TLUXColorObject::SetColor)
      .Idents(&IdentToColor, &ColorToIdent)
      .Default(clBtnFace);
}

void TLUXColorObject::SetColor(TColor value) {
  // An unchanged value raises no Change, so setting the same colour again does not stir the owner.
  if (value == color_) return;
  color_ = value;
  Change();
}

void TLUXColorObject::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TLUXColorObject*>(source)) {
    SetColor(other->color_);
    return;
  }
  TLUXObject::Assign(source);
}

void TLUXCtlSettings::DeclareProperties(TPropertyList& props) {
  props.Boolean("Transparent", &TLUXCtlSettings::Transparent, &TLUXCtlSettings::SetTransparent);
  props.Boolean("CtlXP", &TLUXCtlSettings::CtlXP, &TLUXCtlSettings::SetCtlXP).Default(1);
}

void TLUXCtlSettings::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Change();
}

void TLUXCtlSettings::SetCtlXP(bool value) {
  if (value == ctlXP_) return;
  ctlXP_ = value;
  Change();
}

std::string TLUXCtlSettings::DesignDescription() const {
  // Gives, for instance, "Transp.: True, CtlXP: False".
  return std::string("Transp.: ") + (transparent_ ? "True" : "False") + ", CtlXP: " + (ctlXP_ ? "True" : "False");
}

void TLUXCtlSettings::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TLUXCtlSettings*>(source)) {
    // Each setter may call Change, so the two run inside one update.
    WithinLUXUpdate(*this, true, [&] {
      SetTransparent(other->transparent_);
      SetCtlXP(other->ctlXP_);
    });
    return;
  }
  TLUXObject::Assign(source);
}

// Compares exact classes: one derived from a listed class is not accepted unless it is listed
// itself.
bool IsSettingObjectClass(TClass cls) {
  const std::vector<TClass>& classes = SettingClasses();
  return std::find(classes.begin(), classes.end(), cls) != classes.end();
}

// ---------------------------------------------------------------------------------------------
// TLUXCFCSettingObjects

TLUXCFCSettingObjects::TLUXCFCSettingObjects(TComponent* owner) : TComponent(owner) { list_.SetOwnsObjects(true); }

// The list owns its objects, so this frees them; pointers that states hold to them end here too.
TLUXCFCSettingObjects::~TLUXCFCSettingObjects() { list_.Clear(); }

TPersistent* TLUXCFCSettingObjects::Objects(int index) const { return static_cast<TPersistent*>(list_.Objects(index)); }

std::string TLUXCFCSettingObjects::UnusedName(const std::string& className) const {
  // Counts up from 0 to the first free number: with "TFont0" taken, the next font is called
  // "TFont1".
  for (int n = 0;; ++n) {
    const std::string name = className + std::to_string(n);
    if (list_.IndexOf(name) < 0) return name;
  }
}

// Returns null for a null or unlisted class and adds nothing. Otherwise the list owns the new
// object and the caller merely borrows the pointer.
TPersistent* TLUXCFCSettingObjects::AddObject(TClass cls, const std::string& name) {
  if (!cls || !IsSettingObjectClass(cls)) return nullptr;
  auto* object = static_cast<TPersistent*>(cls->CreateInstance());
  list_.AddObject(name.empty() ? UnusedName(cls->ClassName()) : name, object);
  return object;
}

TPersistent* TLUXCFCSettingObjects::Find(const std::string& name) const {
  const int index = list_.IndexOf(name);
  return index < 0 ? nullptr : Objects(index);
}

void TLUXCFCSettingObjects::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TLUXCFCSettingObjects*>(source)) {
    // Clearing would destroy the source as well when both are the same list.
    if (other == this) return;
    Clear();
    for (int i = 0; i < other->Count(); ++i) {
      TPersistent* from = other->Objects(i);
      if (!from) {
        // An entry without an object keeps its name and its place in the copy.
        list_.AddObject(other->Names(i), nullptr);
        continue;
      }
      AddObject(from->ClassType(), other->Names(i))->Assign(from);
    }
    return;
  }
  TComponent::Assign(source);
}

void TLUXCFCSettingObjects::DefineProperties(TFiler* filer) {
  TComponent::DefineProperties(filer);
  filer->DefineProperty(
      "Settings", [this](TReader& reader) { ReadSettings(reader); }, [this](TWriter& writer) { WriteSettings(writer); },
      Count() > 0);
}

// Writes two lists per entry inside one outer list: first the class name and the object's name,
// then the property texts. ReadSettings depends on exactly this order.
void TLUXCFCSettingObjects::WriteSettings(TWriter& writer) {
  writer.WriteListBegin();
  for (int i = 0; i < Count(); ++i) {
    TPersistent* object = Objects(i);
    writer.WriteListBegin();
    // An entry without an object gets an empty class name and an empty second list, so it still
    // has both lists.
    writer.WriteString(object ? object->ClassName() : std::string());
    writer.WriteString(Names(i));
    writer.WriteListEnd();
    writer.WriteListBegin();
    if (object)
      for (const std::string& text : PropertyTexts(object, this)) writer.WriteString(text);
    writer.WriteListEnd();
  }
  writer.WriteListEnd();
}

void TLUXCFCSettingObjects::ReadSettings(TReader& reader) {
  // Reading replaces the present objects; it does not add to them.
  Clear();
  reader.ReadListBegin();
  while (!reader.EndOfList()) {
    reader.ReadListBegin();
    const std::string className = reader.ReadString();
    std::string name = reader.ReadString();
    reader.ReadListEnd();
    // The texts are read before the class is looked at, because the reader has to get past them
    // even when the entry turns out to be unusable.
    std::vector<std::string> texts;
    reader.ReadListBegin();
    while (!reader.EndOfList()) texts.push_back(reader.ReadString());
    reader.ReadListEnd();
    const TClass cls = GetClass(className);
    if (name.empty()) name = UnusedName(className);
    if (!cls || !IsSettingObjectClass(cls)) {
      // For a class that is unknown or not a setting class, the name and place are kept with no
      // object behind them, and the texts are dropped.
      list_.AddObject(name, nullptr);
      continue;
    }
    // The class was checked just above, so AddObject returns an object here.
    ReadPropertyTexts(AddObject(cls, name), className, texts, this);
  }
  reader.ReadListEnd();
}

// ---------------------------------------------------------------------------------------------
// Kinds and states

const std::array<TLUXPredefinedKind, 8> LUXPredefinedKinds = {{
    {"Disabled", {0, 0, 0, 0, 0, 0, 1}},
    {"Error", {0, 0, 0, 0, 0, 1, 2}},
    {"Focused", {1, 0, 0, 0, 0, 2, 2}},
    {"ReadOnly", {2, 0, 0, 0, 1, 2, 2}},
    {"Hot", {2, 1, 0, 0, 2, 2, 2}},
    {"Pressed", {2, 2, 1, 0, 2, 2, 2}},
    {"Modified", {2, 2, 2, 1, 2, 2, 2}},
    {"Normal", {2, 2, 2, 2, 2, 2, 2}},
}};

// A kind that equals none of the table's rows comes back as the last one, "Normal".
const TLUXPredefinedKind& PredefinedKindOf(const TLUXCFCKind& kind) {
  for (const TLUXPredefinedKind& predefined : LUXPredefinedKinds)
    if (predefined.Kind == kind) return predefined;
  return LUXPredefinedKinds.back();
}

TLUXControlConditions ControlConditions(TControl* control) {
  // Focused, MouseAbove, Disabled and ReadOnly are filled in below, as far as the control can
  // report them; the other conditions keep their initial values.
  TLUXControlConditions conditions;
  if (auto* state = QueryLibraryInterface<ILUXControlState>(control)) {
    conditions.Focused = state->IsFocused();
    conditions.MouseAbove = state->IsMouseAbove();
    conditions.Disabled = !state->IsEnabled();
  }
  if (auto* custom = dynamic_cast<TLUXCustomControl*>(control)) conditions.ReadOnly = custom->IsReadOnly();
  return conditions;
}

const TLUXPredefinedKind& MatchingKind(const TLUXControlConditions& c) {
  // The order has to match the positions in TLUXCFCKind, since both are read with the same index.
  const bool values[7] = {c.Focused, c.MouseAbove, c.Down, c.Modified, c.ReadOnly, c.WrongData, c.Disabled};
  // The table's order is the priority. A control that is focused with the mouse above it fails
  // "Disabled" and "Error" and then matches "Focused", which ignores the mouse, before "Hot" is
  // tried. A disabled control is "Disabled" whatever else holds.
  for (const TLUXPredefinedKind& predefined : LUXPredefinedKinds) {
    bool matches = true;
    for (size_t i = 0; i < 7 && matches; ++i) {
      const uint8_t want = predefined.Kind[i];
      // 0 accepts either value, 1 wants the condition set and 2 wants it clear.
      matches = want == 0 || (want == 1) == values[i];
    }
    if (matches) return predefined;
  }
  // The rows cover every combination of the seven conditions, so the loop has already returned by
  // now.
  return LUXPredefinedKinds.back();
}

TLUXCFCStateObject::TLUXCFCStateObject(TCollection* collection)
    : TCollectionItem(collection), settings_(std::make_unique<TStringList>()), kind_(LUXPredefinedKinds.back().Kind) {}

TLUXCFCStateObject::~TLUXCFCStateObject() = default;

void TLUXCFCStateObject::DeclareProperties(TPropertyList& props) {
  props.Object("Settings", &TLUXCFCStateObject::Settings, &TLUXCFCStateObject::SetSettings);
}

// Keeps kind_ equal to one of the table's rows. CurrentState compares for equality with such a
// row, so another pattern could not be found.
void TLUXCFCStateObject::SetKind(const TLUXCFCKind& kind) { kind_ = PredefinedKindOf(kind).Kind; }

void TLUXCFCStateObject::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TLUXCFCStateObject*>(source)) {
    // The string list copies the object pointers along with the names, and they still point at the
    // source controller's objects until ResolveStates runs.
    settings_->Assign(other->settings_.get());
    kind_ = other->kind_;
    return;
  }
  TCollectionItem::Assign(source);
}

void TLUXCFCStateObject::DefineProperties(TFiler* filer) {
  TCollectionItem::DefineProperties(filer);
  filer->DefineProperty(
      "Kind",
      [this](TReader& reader) {
        TLUXCFCKind kind{};
        size_t count = 0;
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
          const int64_t value = reader.ReadInteger();
          // Surplus values are read and dropped, missing ones stay 0. A list holding just 1 gives
          // a pattern that matches no row, and SetKind turns it into "Normal".
          if (count < kind.size()) kind[count++] = static_cast<uint8_t>(value);
        }
        reader.ReadListEnd();
        SetKind(kind);
      },
      [this](TWriter& writer) {
        writer.WriteListBegin();
        for (uint8_t value : kind_) writer.WriteInteger(value);
        writer.WriteListEnd();
      },
      true);
}

// ---------------------------------------------------------------------------------------------
// TLUXFaceController

TLUXFaceController::TLUXFaceController(TComponent* owner)
    : TLUXCustomComponent(owner),
      settingObjects_(new TLUXCFCSettingObjects(this)),
      states_(std::make_unique<TLUXCFCStateObjects>(this)) {
  // The controller is this component's owner and frees it, which is why settingObjects_ is a plain
  // pointer with no delete here.
  settingObjects_->SetName("SettingObjects");
  states_->SetPropName("States");
}

TLUXFaceController::~TLUXFaceController() {
  // The linked controls hear of the controller going through their free notification.
  controls_.clear();
}

void TLUXFaceController::DeclareProperties(TPropertyList& props) {
  DeclarePublishedAbout(props);
  props.Object("States", &TLUXFaceController::States, &TLUXFaceController::SetStates);
}

void TLUXFaceController::RegisterControl(TLUXCustomControl* control) {
  // Null and controls already present are ignored, so one control gets one LinkChanged per change.
  if (control && std::find(controls_.begin(), controls_.end(), control) == controls_.end())
    controls_.push_back(control);
}

void TLUXFaceController::UnregisterControl(TLUXCustomControl* control) {
  // The list does not own the controls: one that goes away has to be taken out first, or Change
  // would call a dead object. Removing a control that is not listed does nothing.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

TLUXCFCStateObject* TLUXFaceController::CurrentState(TControl* control) const {
  if (!control) return nullptr;
  // The reference points into the constant table, not into the temporary conditions, so it stays
  // valid.
  const TLUXCFCKind& kind = MatchingKind(ControlConditions(control)).Kind;
  for (int i = 0; i < states_->Count(); ++i)
    if (states_->Items(i)->Kind() == kind) return states_->Items(i);
  // There is no fallback: a focused control gets null when the controller has just a "Normal"
  // state.
  return nullptr;
}

// The first fitting entry wins, so the order of a state's names matters. Derived classes fit too:
// asking for TLUX3DCaption can return a TLUXFxCaption. The object stays the property of
// settingObjects_.
TPersistent* TLUXFaceController::StateSetting(TControl* control, TClass cls) const {
  TLUXCFCStateObject* state = CurrentState(control);
  if (!state) return nullptr;
  TStringList* names = state->Settings();
  for (int i = 0; i < names->Count(); ++i) {
    auto* object = static_cast<TPersistent*>(names->Objects(i));
    if (object && object->InheritsFrom(cls)) return object;
  }
  return nullptr;
}

void TLUXFaceController::ResolveStates() {
  for (int i = 0; i < states_->Count(); ++i) {
    TStringList* names = states_->Items(i)->Settings();
    // Runs from the end, so deleting an entry does not shift those still to be visited.
    for (int n = names->Count() - 1; n >= 0; --n) {
      TPersistent* object = settingObjects_->Find(names->Strings(n));
      // Find returns null both for an unknown name and for an entry without an object; either way
      // the name is removed from the state.
      if (object)
        names->SetObjects(n, object);
      else
        names->Delete(n);
    }
  }
}

void TLUXFaceController::Change() {
  // While an update is open nothing is passed on, neither to the base nor to the controls.
  if (Updating()) return;
  TLUXCustomComponent::Change();
  // Loops over a copy, because a control may register or unregister while it handles the call,
  // which would upset a loop over controls_ itself.
  for (TLUXCustomControl* control : std::vector<TLUXCustomControl*>(controls_)) control->LinkChanged();
}

void TLUXFaceController::Loaded() {
  TLUXCustomComponent::Loaded();
  // The names can be looked up only now, when both the states and the setting objects have been
  // read.
  ResolveStates();
}

void TLUXFaceController::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TLUXFaceController*>(source)) {
    // The objects are copied first, then the states, whose pointers still lead to the other
    // controller; ResolveStates then points them at the copies made here. The controls are told
    // last, when lookups give the new objects.
    settingObjects_->Assign(other->settingObjects_);
    states_->Assign(other->states_.get());
    ResolveStates();
    Change();
    return;
  }
  TLUXCustomComponent::Assign(source);
}

void TLUXFaceController::DefineProperties(TFiler* filer) {
  TLUXCustomComponent::DefineProperties(filer);
  // The setting objects are stored as one block of bytes holding the component's form text, and
  // left out when there are none. The states hold just the names, under their own property.
  filer->DefineBinaryProperty(
      "Settings",
      [this](TStream& stream) {
        const std::vector<uint8_t> bytes = stream.ReadRemaining();
        // Reads into the existing component, so settingObjects_ itself stays the same object.
        ReadComponentFromText(settingObjects_, std::string(bytes.begin(), bytes.end()), SettingsSource);
      },
      [this](TStream& stream) {
        const std::string text = ComponentToText(settingObjects_);
        stream.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
      },
      settingObjects_->Count() > 0);
}
