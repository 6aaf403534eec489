// The two roots of the control library and its collection type.
//
//  - TLUXObject is the root of every attribute object (bevels, captions, fills, font effects).
//    It is made without owner through its class record (an owner creates the attribute objects
//    it publishes through a class reference), and it tells one listener (OnChange) of every
//    change: a setter stores a changed value and calls Change; a setter given the value it
//    already holds does nothing. The owner hands the object its own DoChange, so a change of
//    an attribute repaints the control that owns it.
//  - TLUXCustomComponent is the same for the library's non-visual components (application
//    object, timers, settings store, lists, stylers, dialogs).
//  - BeginUpdate suspends the notification; EndUpdate(true) resumes it and notifies once.
//    There is no nesting count: one EndUpdate ends any number of BeginUpdate calls, so a
//    bracket must never be opened inside another one of the same object.
#pragma once

#include <string>

#include "framework/classes.h"

// The "About" text every library component publishes; not stored by any window, not read.
using TLUXAboutVar = std::string;

class TLUXObject : public TPersistent {
  DECLARE_CLASS(TLUXObject, TPersistent)
 public:
  TLUXObject() = default;

  // Fires OnChange with this object as sender, unless updates are suspended.
  virtual void Change();
  // The notification this object hands to its own sub-objects (fonts, bitmaps, nested
  // attribute objects); descendants react to a particular sub-object first.
  virtual void DoChange(TObject* sender);

  void BeginUpdate() { updating_ = true; }
  void EndUpdate(bool notify);
  bool Updating() const { return updating_; }

  TNotifyEvent OnChange;

 private:
  bool updating_ = false;
};

class TLUXCustomComponent : public TComponent {
  DECLARE_CLASS(TLUXCustomComponent, TComponent)
 public:
  explicit TLUXCustomComponent(TComponent* owner) : TComponent(owner) {}

  // About and OnChange, as every library component publishes them.
  static void DeclarePublishedAbout(TPropertyList& props);

  virtual void Change();
  virtual void DoChange(TObject* sender);
  void BeginUpdate() { updating_ = true; }
  void EndUpdate(bool notify);
  bool Updating() const { return updating_; }

  const TLUXAboutVar& About() const { return about_; }
  void SetAbout(const TLUXAboutVar& about) { about_ = about; }

  TNotifyEvent OnChange;

 private:
  TLUXAboutVar about_;
  bool updating_ = false;
};

// The library's owned collection; it adds nothing to the framework's.
class TLUXCollection : public TOwnedCollection {
  DECLARE_CLASS(TLUXCollection, TOwnedCollection)
 public:
  TLUXCollection(TPersistent* owner, TClass itemClass) : TOwnedCollection(owner, itemClass) {}
};

// Runs body inside target.BeginUpdate()/EndUpdate(notify) of a library object or component:
// the bracket is closed (without notifying) when the body raises, and the exception goes on.
template <class T, class F>
void WithinLUXUpdate(T& target, bool notify, F&& body) {
  target.BeginUpdate();
  try {
    body();
  } catch (...) {
    target.EndUpdate(false);
    throw;
  }
  target.EndUpdate(notify);
}
