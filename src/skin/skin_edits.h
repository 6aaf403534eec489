// Skinned edit boxes and combo boxes. An edit with a border gets flat rings in the skin's
// colours (and its spin child window, when it has one, a skinned up-down). A combo box paints
// natively first; then its frame and drop-down button are drawn over it from the skin's
// ComboButton element (the complete composition the parser made from SunkEdge, ComboButton and
// ExtraImages, mirrored for a right-to-left box). A simple combo box's list gets skinned scroll
// bars; any other combo box's edit child is watched so that the button follows its presses.
#pragma once

#include <windows.h>

#include "skin/skin_control.h"
#include "skin/window_subclass.h"

class TSkinUpDown;
class TSkinScrollbarH;

// True when the window is a drop-down list (its parent is the desktop, or it is a popup).
bool IsDropDownWindow(HWND window);

class TSkinEdit : public TSkinControl {
  DECLARE_CLASS(TSkinEdit, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  void AfterMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  // The skin of the edit's spin child window, once found.
  TSkinUpDown* UpDown = nullptr;

 private:
  void FindSpinChild();
  // The frame of WM_PRINT: the outer ring in the button shadow, the next in the DC's brush.
  void PrintFrame(HDC dc);
};

class TSkinComBox : public TSkinControl {
  DECLARE_CLASS(TSkinComBox, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinComBox() override;

  void AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) override;
  void AttachHWND(HWND window, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form) override;
  void RestoreColour() override;
  void AfterMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  // The button's frame: 1 normal, 2 pressed, 3 disabled, 4 hot or focused.
  static int ComboFrame(bool enabled, bool focused, int buttonState);

  DWORD WindowStyle = 0;
  DWORD WindowExStyle = 0;
  HWND ListWindow = nullptr;
  HWND EditWindow = nullptr;
  TSkinScrollbarH* ListSkin = nullptr;
  COMBOBOXINFO ComboInfo{};

 private:
  // The part shared by both attachments.
  void AttachParts(bool subclassEdit);
  LRESULT EditProc(UINT msg, WPARAM wParam, LPARAM lParam);
  TWindowSubclass editSubclass_;
};
