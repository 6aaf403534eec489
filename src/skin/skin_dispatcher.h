// The control dispatcher: when a skinned window starts (WM_SKIN_START), every control on it is
// offered here, and this decides which skinned-control class paints it, creates that object and
// attaches it (skin_control.h and the classes beside it).
//
// A framework control is decided, in this order, by the application's OnSkinControl handler, by
// the skin's ThirdPartyMap ("ClassName=kind" lines: the game's "TLUXCHECKBOX=Checkbox" makes its
// check boxes skinned check boxes), and by a fixed sequence of "is a" class tests, each gated by
// one member of the skin's SkinControls (the first row whose test and gate hold decides; the game's
// TLUXButton is a framework button and meets the push-button row; its panels, fills and labels
// meet no row and keep their own painting). A window without a framework object (the controls
// of a message box or a system dialog) is decided by its lower-cased class name and its style.
// Controls whose Tag mod 100 equals the skin's DisableTag are never skinned.
//
// The dispatcher is the skin engine's control service (TSkinControlServices, skin_services.h).
#pragma once

#include <windows.h>

#include <string>

#include "skin/skin_services.h"

class TControl;
class TWinControl;
class TSkinnedForm;

class TSkinControlDispatcher : public TSkinControlServices {
 public:
  void SkinFormControls(TSkinnedForm& form) override;
  void SkinChildWindow(TSkinnedForm& form, HWND window) override;
  void FreeControlSkins(TSkinnedForm& form) override;
  void RefreshControlSkins(TSkinnedForm& form) override;
  void ClearHoverControl(TSkinnedForm& form) override;
  void HoverControlTick(TSkinnedForm& form, POINT screenPoint) override;
};

// The engine's own control services.
TSkinControlServices& SkinControlEngine();

// The pass over a framework form: finished skins purged, the form's own controls offered, then
// every windowed control of its tab-order list (all depths) that is not skinned yet.
void SkinVclChildren(TSkinnedForm& form);
// Every control directly on the container goes to SkinControl.
void SkinContainerControls(TSkinnedForm& form, TWinControl* container);
// The decision for one framework control.
void SkinControl(TSkinnedForm& form, TControl* control, TWinControl* container);
// True when the skin's ThirdPartyMap decided the control (also when it left it unskinned).
bool SkinByThirdPartyMap(TSkinnedForm& form, const std::string& className, TControl* control);
// Every child window with WS_CHILD goes to SkinChildWindow.
void SkinChildWindows(TSkinnedForm& form, HWND parent);
// The decision for one window without a framework object.
void SkinChildWindow(TSkinnedForm& form, HWND window);
// True when the control answers WM_SKIN_QUERY or a listed skin object skins it.
bool IsControlSkinned(TSkinnedForm& form, TControl* control);
// Windowed controls with a scroll bar style, list boxes, memos, tree views, scroll boxes, and
// any control tagged 55.
bool IsScrollable(TControl* control);
// Frees the listed skins whose windows are gone.
void PurgeControlSkins(TSkinnedForm& form);
// Every listed skin gives its control its own look back and is freed.
void FreeControlSkins(TSkinnedForm& form);
