// The face controller: a non-visual component that holds named appearance objects (fonts,
// captions, bevels, fills, colours, effects, switches) and, per control state, a list of them. A
// windowed control linked to it (custom_control.h) asks it for the object of its current state
// before it uses its own.
//
// A control's state is the first predefined kind its conditions match, in this order: Disabled,
// Error, Focused, ReadOnly, Hot, Pressed, Modified, Normal (LUXPredefinedKinds). Its object of a
// class is the first object of that class in the list of the first state item of that kind.
//
// Stored forms keep the setting objects as the binary property "Settings" (the stored form of
// the setting-objects component, whose own "Settings" lists each object's class, name and stored
// properties) and the states as the collection "States", each with its setting names and its
// kind as seven integers. Only the eight setting classes are made when reading; any other class
// name gives an entry without object, and names a state gives that the controller does not hold
// are dropped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/lux_roots.h"
#include "framework/classes.h"
#include "framework/graphics.h"

class TControl;
class TLUXCustomControl;

// A colour as a setting object.
class TLUXColorObject : public TLUXObject {
  DECLARE_CLASS(TLUXColorObject, TLUXObject)
 public:
  TLUXColorObject() = default;
  static void DeclareProperties(TPropertyList& props);  // Color (default clBtnFace)
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  void Assign(TPersistent* source) override;

 private:
  TColor color_ = clBtnFace;
};

// A control's transparency and theme flag as a setting object.
class TLUXCtlSettings : public TLUXObject {
  DECLARE_CLASS(TLUXCtlSettings, TLUXObject)
 public:
  TLUXCtlSettings() = default;
  static void DeclareProperties(TPropertyList& props);  // Transparent (False), CtlXP (True)
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool CtlXP() const { return ctlXP_; }
  void SetCtlXP(bool value);
  // "Transp.: False, CtlXP: True", as the designer lists it.
  std::string DesignDescription() const;
  void Assign(TPersistent* source) override;

 private:
  bool transparent_ = false;
  bool ctlXP_ = true;
};

// The classes a setting object may have: TFont, TLUX3DCaption, TLUXFxCaption, TLUXBevel,
// TLUXBitmapEffectObject, TLUXFillObject, TLUXColorObject, TLUXCtlSettings (registered with the
// class registry the first time this is asked).
bool IsSettingObjectClass(TClass cls);

// The named setting objects of a controller, each owned.
class TLUXCFCSettingObjects : public TComponent {
  DECLARE_CLASS(TLUXCFCSettingObjects, TComponent)
 public:
  explicit TLUXCFCSettingObjects(TComponent* owner);
  ~TLUXCFCSettingObjects() override;

  int Count() const { return list_.Count(); }
  std::string Names(int index) const { return list_.Strings(index); }
  // The object of an entry (nullptr for an entry read with an unknown class).
  TPersistent* Objects(int index) const;
  // A new object of a setting class under the name (an empty name: the class name followed by
  // the first number from 0 that no other object uses). nullptr for another class.
  TPersistent* AddObject(TClass cls, const std::string& name);
  // The object of that name (case-insensitive), or nullptr.
  TPersistent* Find(const std::string& name) const;
  void Clear() { list_.Clear(); }

  // Copies every object (a new one of its class, Assign-ed) under its name.
  void Assign(TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;

 private:
  std::string UnusedName(const std::string& className) const;
  void ReadSettings(TReader& reader);
  void WriteSettings(TWriter& writer);

  TStringList list_;
};

// A state's conditions, in the order Focused, MouseAbove, Down, Modified, ReadOnly, WrongData,
// Disabled: 0 any, 1 true, 2 false.
using TLUXCFCKind = std::array<uint8_t, 7>;

struct TLUXPredefinedKind {
  const char* Name;
  TLUXCFCKind Kind;
};
// Disabled, Error, Focused, ReadOnly, Hot, Pressed, Modified, Normal, in search order.
extern const std::array<TLUXPredefinedKind, 8> LUXPredefinedKinds;
// The predefined kind equal to the kind, or Normal.
const TLUXPredefinedKind& PredefinedKindOf(const TLUXCFCKind& kind);

class TLUXCFCStateObject : public TCollectionItem {
  DECLARE_CLASS(TLUXCFCStateObject, TCollectionItem)
 public:
  explicit TLUXCFCStateObject(TCollection* collection);
  ~TLUXCFCStateObject() override;
  static void DeclareProperties(TPropertyList& props);  // Settings

  // The names of the state's setting objects, each with its object once resolved.
  TStringList* Settings() const { return settings_.get(); }
  void SetSettings(TStringList* value) { settings_->Assign(value); }
  const TLUXCFCKind& Kind() const { return kind_; }
  // Any kind becomes the predefined kind equal to it, or Normal.
  void SetKind(const TLUXCFCKind& kind);

  void Assign(TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;  // Kind, as seven integers

 private:
  std::unique_ptr<TStringList> settings_;
  TLUXCFCKind kind_;
};

class TLUXCFCStateObjects : public TOwnedCollection {
  DECLARE_CLASS(TLUXCFCStateObjects, TOwnedCollection)
 public:
  explicit TLUXCFCStateObjects(TPersistent* owner)
      : TOwnedCollection(owner, TLUXCFCStateObject::StaticClass()) {}
  TLUXCFCStateObject* Items(int index) const { return static_cast<TLUXCFCStateObject*>(TCollection::Items(index)); }
  TLUXCFCStateObject* Add() { return static_cast<TLUXCFCStateObject*>(TCollection::Add()); }

 protected:
  void Update(TCollectionItem*) override {}
};

// What a control reports to a face controller. Conditions a control cannot report count as
// false.
struct TLUXControlConditions {
  bool Focused = false;
  bool MouseAbove = false;
  bool Down = false;
  bool Modified = false;
  bool ReadOnly = false;
  bool WrongData = false;
  bool Disabled = false;
};
TLUXControlConditions ControlConditions(TControl* control);
// The first predefined kind the conditions match.
const TLUXPredefinedKind& MatchingKind(const TLUXControlConditions& conditions);

class TLUXFaceController : public TLUXCustomComponent {
  DECLARE_CLASS(TLUXFaceController, TLUXCustomComponent)
 public:
  explicit TLUXFaceController(TComponent* owner);
  ~TLUXFaceController() override;
  static void DeclareProperties(TPropertyList& props);  // About, States, OnChange

  TLUXCFCSettingObjects* SettingObjects() const { return settingObjects_; }
  TLUXCFCStateObjects* States() const { return states_.get(); }
  void SetStates(TLUXCFCStateObjects* value) { states_->Assign(value); }

  // The controls that follow this controller.
  void RegisterControl(TLUXCustomControl* control);
  void UnregisterControl(TLUXCustomControl* control);
  int ControlCount() const { return static_cast<int>(controls_.size()); }

  // The first state item of the predefined kind the control's conditions match, or nullptr.
  TLUXCFCStateObject* CurrentState(TControl* control) const;
  // The first object of the class (or a descendant) in the control's current state, or nullptr.
  TPersistent* StateSetting(TControl* control, TClass cls) const;
  // Each state's names resolved to the setting objects (names not held are dropped).
  void ResolveStates();

  // Tells every linked control.
  void Change() override;
  void Loaded() override;
  void Assign(TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;

 private:
  TLUXCFCSettingObjects* settingObjects_;
  std::unique_ptr<TLUXCFCStateObjects> states_;
  std::vector<TLUXCustomControl*> controls_;
};
