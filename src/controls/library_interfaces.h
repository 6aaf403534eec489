// The interfaces through which the library's controls ask each other for things without knowing
// each other's classes: the picture behind a transparent control (ILUXBackground), the theme
// switch (ILUXThemeClient), a windowed control's state for a face controller (ILUXControlState)
// and its run-time moving and sizing (ILUXControlPosSize).
//
// An interface is an abstract class that a control (or a form's non-visual component) derives
// from besides its framework class; QueryLibraryInterface asks any object for one. An object that
// lacks an interface simply does not answer, and every caller then takes the neutral answer (no
// bitmap, not mapped, the point unchanged).
#pragma once

#include <windows.h>

#include "framework/classes.h"
#include "framework/graphics.h"

class TControl;
class TWinControl;

// The picture a background provider shows behind the transparent controls on it: a parent that
// draws a background bitmap, or, at form level, a non-visual background component of the form.
class ILUXBackground {
 public:
  // The provider's background bitmap, or nullptr.
  virtual TBitmap* BackBitmap() = 0;
  // Whether this control shows the provider's bitmap.
  virtual bool BackMapped() = 0;
  // Copies the part of the background under `point` (in this object's coordinates) into `dest`
  // of the canvas, the destination's size; true when done.
  virtual bool BackDrawArea(TCanvas* canvas, const RECT& dest, POINT point) = 0;
  virtual bool IsTransparent() = 0;
  // The point in background-bitmap coordinates.
  virtual POINT BackOffset(POINT point) = 0;
  virtual HPALETTE BackPalette() = 0;
  // The background changed: repaint what shows it.
  virtual void BackUpdate() = 0;
  // The children that may use this object's background.
  virtual TControl* BackControl(int index) = 0;
  virtual int BackControlCount() = 0;

 protected:
  ~ILUXBackground() = default;
};

// The library's theme switch, set on every control of a form at once by BroadcastThemeFlag.
class ILUXThemeClient {
 public:
  virtual bool ThemeFlag() = 0;
  virtual void SetThemeFlag(bool value) = 0;
  virtual bool IsThemed() = 0;

 protected:
  ~ILUXThemeClient() = default;
};

// What a face controller asks a windowed control about its state.
class ILUXControlState {
 public:
  virtual bool IsFocused() = 0;
  virtual bool IsMouseAbove() = 0;
  virtual bool GetTransparent() = 0;
  virtual bool GetThemeFlag() = 0;
  virtual bool GetThemeFlag2() = 0;
  virtual bool IsCtl3D() = 0;
  virtual bool IsEnabled() = 0;
  virtual TColor GetColor() = 0;

 protected:
  ~ILUXControlState() = default;
};

// Moving and sizing a windowed control with the mouse at run time.
class ILUXControlPosSize {
 public:
  virtual bool Movable() = 0;
  virtual void SetMovable(bool value) = 0;
  virtual bool Sizable() = 0;
  virtual void SetSizable(bool value) = 0;
  virtual bool SizingLocked() = 0;
  virtual void SetSizingLocked(bool value) = 0;
  virtual RECT GetClientRect() = 0;
  virtual void SetPositionChange(TNotifyEvent handler) = 0;
  virtual TNotifyEvent GetPositionChange() = 0;

 protected:
  ~ILUXControlPosSize() = default;
};

// The interface I of the object, or nullptr for no object or one that lacks it.
template <class I>
I* QueryLibraryInterface(TObject* object) {
  return dynamic_cast<I*>(object);
}

// The background provider a control on this parent asks: the parent itself when it is not a form
// and has the interface (parentIsProvider true), or, on a form, the first of the form's
// components that is not a control and has it (parentIsProvider false); nullptr when there is
// none.
ILUXBackground* FindBackgroundProvider(TWinControl* parent, bool& parentIsProvider);
// The provider's bitmap for a control on this parent, or nullptr.
TBitmap* ProviderBitmap(TWinControl* parent);
// Whether a control on this parent shows its provider's picture: under a parent provider only a
// transparent control does, and only when the parent shows its own; a form's background
// component answers for itself.
bool ProviderMapped(TWinControl* parent, bool transparent);

// Sets the theme flag of every component the owner owns that has one.
void BroadcastThemeFlag(TComponent* owner, bool flag);
