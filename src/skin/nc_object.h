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
  // The button's action number (kActionClose, kActionMaximize ...).
  int Action() const;

  // The actions the engine carries out itself; any other number is handed to the window
  // (WM_SKIN_BUTTON). Most have a second number that skins use for the same action.
  static constexpr int kActionClose = 0;
  static constexpr int kActionMaximize = 1;
  static constexpr int kActionMaximizeToo = 22;
  static constexpr int kActionMinimize = 2;
  static constexpr int kActionMinimizeToo = 23;
  static constexpr int kActionSystemMenu = 3;
  static constexpr int kActionSystemMenuToo = 11;
  static constexpr int kActionSystemMenuAlso = 12;
  // An MDI frame's caption buttons for its maximised child.
  static constexpr int kActionChildMinimize = 7;
  static constexpr int kActionChildMinimizeToo = 60;
  static constexpr int kActionChildRestore = 8;
  static constexpr int kActionChildRestoreToo = 61;
  static constexpr int kActionChildClose = 9;
  static constexpr int kActionChildCloseToo = 62;

  // Whether the button shows the window's icon instead of its picture (the system-menu button).
  static bool ShowsIcon(int action) { return action == kActionSystemMenu || action == kActionSystemMenuToo; }

  TDataSkinSysButton& Description;
};
