// The items a skinned window shows in its non-client area, its caption buttons and the buttons
// of its skinned menu bar, share one small state machine driven by the non-client mouse
// messages: an item is normal (1) until the pointer moves over it (3, hot) or a button is
// pressed on it (2, pressed). The window's current item (TSkinnedForm::CurrentItem) is the one
// item in state 2 or 3; every change of it first returns the previous item to normal. The state
// is also the frame of the item's image strip that is drawn.
#pragma once

#include <windows.h>

class TSkinnedForm;
class TDataSkinSysButton;

class TNCObject {
 public:
  explicit TNCObject(TSkinnedForm& form) : Form(form) {}
  virtual ~TNCObject() = default;
  TNCObject(const TNCObject&) = delete;
  TNCObject& operator=(const TNCObject&) = delete;

  // Each does something only while the item is Visible.
  // A button pressed over the item: it becomes the current item, pressed.
  virtual void ButtonPress();
  // The button released over the current item: hot again.
  virtual void ButtonRelease();
  // The pointer over the item: it becomes the current item, hot.
  virtual void PointerMove();
  // The pointer left the current item: no current item, normal.
  virtual void MouseLeave();
  // Draws the item in its state.
  virtual void Paint() {}

  bool Contains(POINT framePoint) const { return PtInRect(&Rect, framePoint) != FALSE; }

  TSkinnedForm& Form;
  // Where the item lies, in window coordinates from the window's top-left corner.
  RECT Rect{0, 0, 0, 0};
  bool Visible = false;
  int State = 1;
};

// One caption button, showing one caption-button description of the skin. Where it lies and
// whether it shows are decided when the caption is laid out and painted.
class TWinSysButton : public TNCObject {
 public:
  TWinSysButton(TSkinnedForm& form, TDataSkinSysButton& description)
      : TNCObject(form), Description(description) {}
  void Paint() override;
  // The button's action number (0 close, 1 maximise, 2 minimise, 3 system menu ...).
  int Action() const;

  TDataSkinSysButton& Description;
};
