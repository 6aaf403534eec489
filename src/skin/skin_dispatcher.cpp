/*
 * Matches each control or child window of a skinned form with a skin object that paints it.
 * Framework controls enter through SkinVclChildren and SkinContainerControls and meet in
 * SkinControl, which filters them and then tries the application's handler, the skin's map and the
 * class table. Bare windows go through SkinChildWindows and SkinChildWindow, which look at class
 * name and style. Container branches call back into these functions, so nested controls are
 * reached while their parent is being decided. The passes share form.ControlSkins, which tells
 * what is already skinned and is walked to purge, refresh and free, and form.HoverControl, which
 * must be cleared before the object it points to is gone.
 */
#include "skin/skin_dispatcher.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "framework/controls.h"
#include "framework/forms.h"
#include "framework/guarded.h"
#include "skin/skin_boxes.h"
#include "skin/skin_buttons.h"
#include "skin/skin_check_boxes.h"
#include "skin/skin_data.h"
#include "skin/skin_edits.h"
#include "skin/skin_messages.h"
#include "skin/skin_properties.h"
#include "skin/skin_range_controls.h"
#include "skin/skin_render.h"
#include "skin/skin_scrollbars.h"
#include "skin/skin_tabs.h"
#include "skin/skinned_form.h"

namespace {

// The lambda takes an unsigned char because tolower is undefined for negative values other than
// EOF, which a plain char above 127 could give.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// "is a": the control's class is the named class or descends from it.
bool Is(const TControl* control, const char* className) { return control->InheritsFrom(std::string(className)); }

// In DecideByClass this is usually part of a row's test, so a closed gate does not end the search:
// the control can still meet a later, more general row.
bool Gate(const TSkinnedForm& form, TSkinControlType member) { return form.SkinData->SkinControls().Contains(member); }

bool HasTabs(const TSkinnedForm& form) { return form.SkinData->Skin().Tabs != nullptr; }

// A skin object of class T made for a framework control and attached to it.
template <class T>
T* AttachTo(TSkinnedForm& form, TControl* control, bool recolour) {
  auto* object = new T(control);
  object->AttachFrameworkControl(&form, form.SkinData, form.ControlCanvas, recolour);
  return object;
}

// A skin object of class T made for a window without a framework object (owned by the window's
// skin) and attached to it.
template <class T>
T* AttachToWindow(TSkinnedForm& form, HWND window) {
  auto* object = new T(&form);
  object->AttachHWND(window, form.SkinData, form.ControlCanvas, &form);
  return object;
}

// The overlay needs a windowed control. For a windowless one nothing is attached, though the
// caller has already taken its branch, so the control stays unskinned.
void AttachOverlayTo(TSkinnedForm& form, TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) return;
  auto* object = new TSkinScrollbar(control);
  object->AttachOverlay(windowed, form.SkinData, form.ControlCanvas, &form);
}

void AttachScrollControl(TSkinnedForm& form, TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) return;
  auto* object = new TSkinScControl(control);
  object->AttachScrollBar(windowed, form.SkinData, form.ControlCanvas, &form);
}

void AttachSpeedButton(TSkinnedForm& form, TControl* control) {
  auto* object = new TSkinSpeedButton(control);
  object->AttachSpeedButton(&form, form.SkinData, form.ControlCanvas);
}

// The controls directly on a control (none for a windowless one).
std::vector<TControl*> OwnControls(TControl* control) {
  // The pointers are collected before any child is skinned, so a control added while a caller
  // loops is not visited and shifts no index.
  std::vector<TControl*> list;
  if (auto* windowed = dynamic_cast<TWinControl*>(control))
    for (int i = 0; i < windowed->ControlCount(); ++i) list.push_back(windowed->Controls(i));
  return list;
}

// Sends the children back through SkinControl, so each gets the full decision with its tag,
// handler and map checks, not just the class table.
void OfferOwnControls(TSkinnedForm& form, TControl* control) {
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) SkinContainerControls(form, windowed);
}

// The table of class tests, in its fixed order: the first row whose test and gate hold decides;
// a control that meets no row stays unskinned.
void DecideByClass(TSkinnedForm& form, TControl* control, const std::string& className) {
  // className arrives in capitals from SkinControl and is compared exactly, so those rows miss
  // descendants, while the Is rows take them. Because the first match wins, rows for a derived
  // class must stand above the row for its ancestor.
  if (Is(control, "TCustomTabControl") && Gate(form, xcTab) && HasTabs(form)) {
    AttachTo<TSkinTab>(form, control, false);
    return;
  }
  // A tool button gets no skin object; its drop-down menu is drawn with the window's menus.
  if (Is(control, "TToolButton") && Gate(form, xcMainMenu)) return;
  if (className == "TTABSET" && Gate(form, xcTab) && HasTabs(form)) {
    AttachTo<TSkinTab31>(form, control, false);
    return;
  }
  if (Is(control, "TTabSheet") && Gate(form, xcTab) && HasTabs(form)) {
    AttachTo<TSkinTabSheet>(form, control, false);
    return;
  }
  if (className == "TTABBEDNOTEBOOK" && Gate(form, xcTab) && HasTabs(form)) {
    AttachTo<TSkinTab>(form, control, false);
    return;
  }
  // This panel gets no skin object of its own; only its children are offered.
  if (className == "TMVCPANEL") {
    OfferOwnControls(form, control);
    return;
  }
  if (Is(control, "TCustomCheckBox") && Gate(form, xcCheckBox)) {
    AttachTo<TSkinCheckBox>(form, control, false);
    return;
  }
  if (Is(control, "TTrackBar") && Gate(form, xcButton)) {
    AttachTo<TSkinTrackBar>(form, control, false);
    return;
  }
  if ((className == "TUPDOWN" || className == "TSPINBUTTON") && Gate(form, xcButton)) {
    AttachTo<TSkinUpDown>(form, control, false);
    return;
  }
  // In the VCL a radio group is also a TCustomGroupBox, so this row must stay above that one. Its
  // children are taken as radio buttons without a class test. With xcRadioButton closed the
  // control falls to the group box row instead, if xcPanel is open.
  if (Is(control, "TCustomRadioGroup") && Gate(form, xcRadioButton)) {
    for (TControl* button : OwnControls(control)) AttachTo<TSkinRadioButton>(form, button, false);
    AttachTo<TSkinGroupBox>(form, control, true);
    return;
  }
  // TDBNavigator descends from TCustomPanel, so it has to be caught before the panel row, which
  // would also offer its buttons one by one.
  if (className == "TDBNAVIGATOR" && Gate(form, xcPanel)) {
    SetPropByName(control, "Flat", "True");
    AttachTo<TSkinBox>(form, control, true);
    return;
  }
  if (className == "TRZDBCHECKBOX" && Gate(form, xcCheckBox)) {
    auto* object = new TSkinObjImage(control);
    // Set before attaching, so that the mode is already in place when AttachFrameworkControl runs.
    object->GlyphMode = 1;
    object->AttachFrameworkControl(&form, form.SkinData, form.ControlCanvas, true);
    return;
  }
  if (Is(control, "TCustomGroupBox") && Gate(form, xcPanel)) {
    AttachTo<TSkinGroupBox>(form, control, true);
    OfferOwnControls(form, control);
    return;
  }
  if (Is(control, "TRadioButton") && Gate(form, xcRadioButton)) {
    AttachTo<TSkinRadioButton>(form, control, false);
    return;
  }
  // A tool bar's buttons are drawn flat on the skin's face.
  if (Is(control, "TToolBar") && Gate(form, xcToolbar)) {
    SetPropByName(control, "Flat", "True");
    AttachTo<TSkinBox>(form, control, true);
    return;
  }
  if (Is(control, "TStatusBar") && Gate(form, xcStatusBar)) {
    SetPropByName(control, "SizeGrip", "False");
    AttachTo<TSkinStatusBar>(form, control, false);
    return;
  }
  if (Is(control, "TProgressBar") && Gate(form, xcProgress)) {
    AttachTo<TSkinProgress>(form, control, false);
    return;
  }
  if (Is(control, "TScrollBar") && Gate(form, xcScrollbar)) {
    AttachScrollControl(form, control);
    return;
  }
  if ((className == "TTNTCOMBOBOX" || Is(control, "TCustomComboBox")) && Gate(form, xcCombo)) {
    AttachTo<TSkinComBox>(form, control, false);
    return;
  }
  if (className == "TDATETIMEPICKER" && Gate(form, xcEdit)) {
    // A picker that shows up-down arrows (a time, or a date edited in place) is an edit; one that
    // drops a calendar down is a combo box.
    const bool upDown = GetPropLower(control, "Kind") == "dtktime" || GetPropLower(control, "DateMode") == "dmupdown";
    if (upDown)
      AttachTo<TSkinEdit>(form, control, false);
    else
      AttachTo<TSkinComBox>(form, control, false);
    return;
  }
  if ((className == "TRICHEDIT" || className == "TWWDBRICHEDIT" || className == "TDXDBMEMO") &&
      Gate(form, xcScrollbar)) {
    AttachOverlayTo(form, control);
    return;
  }
  // The gate is tested inside the row here, so with xcBitBtn closed a bit button stays unskinned
  // instead of falling through to the TButton row.
  if (Is(control, "TBitBtn")) {
    if (Gate(form, xcBitBtn)) AttachTo<TSkinBitButton>(form, control, false);
    return;
  }
  if (Is(control, "TSpeedButton") && Gate(form, xcSpeedButton)) {
    AttachSpeedButton(form, control);
    return;
  }
  if (Is(control, "TCustomPanel") && Gate(form, xcPanel)) {
    AttachTo<TSkinBox>(form, control, true);
    OfferOwnControls(form, control);
    return;
  }
  if ((className == "TDXTREELIST" || className == "TDXDBTREELIST" || className == "TDXDBGRID") &&
      Gate(form, xcScrollbar)) {
    AttachOverlayTo(form, control);
    return;
  }
  if (Is(control, "TCustomListView") && Gate(form, xcScrollbar)) {
    auto* windowed = dynamic_cast<TWinControl*>(control);
    auto* object = new TSkinListView(control);
    object->AttachOverlay(windowed, form.SkinData, form.ControlCanvas, &form);
    return;
  }
  // A memo is also a TCustomEdit, so it must be caught here first to get scroll bars. With
  // xcScrollbar closed it does fall to the edit row, if xcEdit is open.
  if (Is(control, "TCustomMemo") && Gate(form, xcScrollbar)) {
    AttachOverlayTo(form, control);
    return;
  }
  if (Is(control, "TCustomGrid") && Gate(form, xcScrollbar)) {
    AttachOverlayTo(form, control);
    // Properties are set from text, so the colour is passed as a decimal number: 0xC0C0C0 becomes
    // "12632256".
    SetPropByName(control, "FixedColor", std::to_string(form.SkinData->Skin().ButtonFace));
    return;
  }
  // A catch-all for scrolling controls, placed above the button, edit, frame and form rows. A
  // frame with a scroll bar style therefore stops here and its children are not offered by this
  // row; SkinVclChildren still finds the windowed ones through the tab-order list.
  if (IsScrollable(control) && Gate(form, xcScrollbar)) {
    AttachOverlayTo(form, control);
    return;
  }
  if (Is(control, "TButton") && Gate(form, xcButton)) {
    AttachTo<TSkinButton>(form, control, false);
    return;
  }
  if (Is(control, "TCustomEdit") && Gate(form, xcEdit)) {
    AttachTo<TSkinEdit>(form, control, false);
    return;
  }
  // NumButtons tells a plain edit (0) from one with a drop-down button (1). Any other count, or a
  // closed gate, leaves the control unskinned, because the row returns in every case.
  if (className == "TDCEDIT" || className == "TDCDBEDIT") {
    const std::int64_t buttons = GetPropOrd(control, "NumButtons");
    if (buttons == 1 && Gate(form, xcCombo)) {
      AttachTo<TSkinComBox>(form, control, false);
    } else if (buttons == 0 && Gate(form, xcEdit)) {
      if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        auto* object = new TSkinEdit(control);
        object->AttachHWND(windowed->Handle(), form.SkinData, form.ControlCanvas, &form);
      }
    }
    return;
  }
  // A frame has no skin object of its own; it only passes its children on.
  if (Is(control, "TCustomFrame")) {
    OfferOwnControls(form, control);
    return;
  }
  if (Is(control, "TCustomForm")) {
    AttachTo<TSkinBox>(form, control, true);
    OfferOwnControls(form, control);
    return;
  }
}

// Compares the whole window with its client area, whose rectangle starts at 0,0, so right and
// bottom are its size. A 121 by 21 window with a 117 by 17 client has a border. A windowless
// control or one without a handle counts as having none.
bool HasBorder(TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed || !windowed->HandleAllocated()) return false;
  RECT window{}, client{};
  GetWindowRect(windowed->WindowHandle(), &window);
  GetClientRect(windowed->WindowHandle(), &client);
  return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

std::string WindowClassLower(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return Lower(name);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool IsScrollable(TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) return false;
  // HandleAllocated is asked first, so the style is read only from a window that already exists.
  // SkinControl makes the handle before the class table runs, which lets this test count there.
  if (windowed->HandleAllocated() &&
      (GetWindowLongA(windowed->WindowHandle(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)))
    return true;
  for (const char* name : {"TListBox", "TMemo", "TCustomListBox", "TCustomTreeView", "TScrollBox"})
    if (Is(control, name)) return true;
  return control->Tag() == 55;
}

// The list is searched only when the control does not answer 1 itself. Both pointers are compared,
// because a skin object can refer to its control through either one.
bool IsControlSkinned(TSkinnedForm& form, TControl* control) {
  if (control->Perform(WM_SKIN_QUERY, 0, 0) == 1) return true;
  for (TSkinControl* object : form.ControlSkins)
    if (object->Control == control || object->GraphicControl == control) return true;
  return false;
}

void PurgeControlSkins(TSkinnedForm& form) {
  // The finished objects are gathered first, because removing them changes the list the first loop
  // walks.
  std::vector<TSkinControl*> finished;
  for (TSkinControl* object : form.ControlSkins)
    if (object->State == TSkinControl::kStateFinished) finished.push_back(object);
  for (TSkinControl* object : finished) {
    RemoveControlSkin(&form, object);
    delete object;
  }
}

void FreeControlSkins(TSkinnedForm& form) {
  // Takes the front entry afresh each time instead of iterating, since deleting one object can
  // take several entries out of the list.
  while (!form.ControlSkins.empty()) {
    TSkinControl* object = form.ControlSkins.front();
    // A finished object has lost its window, so there is no look to give back and it is only
    // freed.
    if (object->State != TSkinControl::kStateFinished)
      Guarded("Giving a control its own look back", [&] { object->RestoreColour(); });
    // Freeing the object takes it out of the list (and its own overlays and arrows with it).
    RemoveControlSkin(&form, object);
    delete object;
  }
  // The object it pointed to may just have been freed, and HoverControlTick would read through it.
  form.HoverControl = nullptr;
}

void SkinContainerControls(TSkinnedForm& form, TWinControl* container) {
  if (!container) return;
  for (TControl* control : OwnControls(container)) SkinControl(form, control, container);
}

void SkinVclChildren(TSkinnedForm& form) {
  if (!form.FrameworkForm || !form.SkinData) return;
  // A finished object would still match its control in IsControlSkinned and keep that control from
  // being skinned again, so the purge comes before any offer.
  PurgeControlSkins(form);
  SkinContainerControls(form, form.FrameworkForm);
  // The second pass reaches windowed controls nested in containers that no branch opened, such as
  // a panel whose gate is closed.
  std::vector<TWinControl*> list;
  form.FrameworkForm->GetTabOrderList(list);
  for (TWinControl* control : list) {
    if (control->Perform(WM_SKIN_QUERY, 0, 0) == 1) continue;
    // The form is passed as the container even when the control sits deeper, so that is what an
    // OnSkinControl handler receives in this pass.
    SkinControl(form, control, form.FrameworkForm);
  }
}

void SkinControl(TSkinnedForm& form, TControl* control, TWinControl* container) {
  TSkinData* skin = form.SkinData;
  if (!control || !skin) return;
  // Only the last two digits of the tag count: with a DisableTag of 99, tags 99 and 199 are both
  // skipped. A control without a parent is skipped too, before a window is requested for it.
  if (control->Tag() % 100 == skin->DisableTag() || !control->Parent() || IsControlSkinned(form, control)) return;
  const std::string className = Upper(control->ClassName());
  if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
    // The window must exist before the decision, because IsScrollable and HasBorder read it. If
    // creating it throws, the error is logged and only this control is given up; the rest of the
    // pass goes on.
    if (!windowed->HandleAllocated()) {
      bool made = false;
      try {
        windowed->HandleNeeded();
        made = true;
      } catch (const std::exception& e) {
        SkinLog(std::string("A control without a window stays unskinned: ") + e.what());
      }
      if (!made) return;
    }
  }
  if (skin->OnSkinControl) {
    TComponent* result = nullptr;
    skin->OnSkinControl(&form, skin, container, control, className, result);
    // A handler that returns nothing, or a component that is not a skin object, has not decided,
    // and the map and the class table follow.
    if (auto* object = dynamic_cast<TSkinControl*>(result)) {
      if (!RegisterControlSkin(&form, object))
        object->AttachFrameworkControl(&form, skin, form.ControlCanvas, object->Recolour);
      // The return below bypasses the table's panel row, which would have offered the children, so
      // it is done here.
      if (Is(control, "TCustomPanel")) OfferOwnControls(form, control);
      return;
    }
  }
  if (SkinByThirdPartyMap(form, className, control)) return;
  // Reached only when the map has no entry for the class, so a map line can still skin these
  // three. Without one they are kept from the "is a" rows, which could match an ancestor.
  if (className == "TDBCOMBOBOXEH" || className == "TFRDESIGNERPAGE" || className == "TFRPBOX") return;
  DecideByClass(form, control, className);
}

bool SkinByThirdPartyMap(TSkinnedForm& form, const std::string& className, TControl* control) {
  std::string kind;
  // Once the class has an entry the answer is true, even if a gate is closed or the kind matches
  // no branch below, so SkinControl never goes on to the class table for it.
  if (!control || !form.SkinData->ThirdPartyKind(className, kind)) return false;
  if (kind == "nil") return true;
  if (kind == "combobox") {
    if (Gate(form, xcCombo)) AttachTo<TSkinComBox>(form, control, false);
  } else if (kind == "edit") {
    // TSkinEdit draws only a ring around the client area, so an edit without a border has no room
    // for it.
    if (Gate(form, xcEdit) && HasBorder(control)) AttachTo<TSkinEdit>(form, control, false);
  } else if (kind == "radiobutton") {
    if (Gate(form, xcRadioButton)) AttachTo<TSkinRadioButton>(form, control, false);
  } else if (kind == "panel") {
    if (Gate(form, xcPanel)) {
      SetPropByName(control, "Transparent", "True");
      AttachTo<TSkinBox>(form, control, true);
    }
  } else if (kind == "trackbar") {
    if (Gate(form, xcButton)) {
      SetPropByName(control, "Transparent", "True");
      AttachTo<TSkinTrackBar>(form, control, false);
    }
  } else if (kind == "button") {
    if (Gate(form, xcButton)) AttachTo<TSkinButton>(form, control, false);
  } else if (kind == "bitbtn") {
    if (Gate(form, xcButton)) AttachTo<TSkinBitButton>(form, control, false);
  } else if (kind == "speedbutton") {
    if (Gate(form, xcSpeedButton)) AttachSpeedButton(form, control);
  } else if (kind == "tab") {
    if (Gate(form, xcTab) && HasTabs(form)) AttachTo<TSkinTab>(form, control, false);
  } else if (kind == "progress") {
    if (Gate(form, xcProgress)) AttachTo<TSkinProgress>(form, control, false);
  } else if (kind == "scrollbar") {
    if (Gate(form, xcScrollbar)) {
      AttachOverlayTo(form, control);
      OfferOwnControls(form, control);
    }
  } else if (kind == "embedscrollbar") {
    // The control itself gets nothing. Real scroll bars among its children are skinned as such,
    // scrollable children get an overlay, and the others are left alone.
    if (Gate(form, xcScrollbar)) {
      for (TControl* child : OwnControls(control)) {
        if (Is(child, "TScrollBar"))
          AttachScrollControl(form, child);
        else if (IsScrollable(child))
          AttachOverlayTo(form, child);
      }
    }
  } else if (kind == "container") {
    // The children are looked up in the map directly, not through SkinControl, so this branch
    // skins only those whose class has a map line of its own.
    for (TControl* child : OwnControls(control))
      if (child) SkinByThirdPartyMap(form, Upper(child->ClassName()), child);
  } else if (kind == "groupbox") {
    if (Gate(form, xcGroupBox)) AttachTo<TSkinGroupBox>(form, control, true);
  } else if (kind == "radiogroup") {
    if (Gate(form, xcGroupBox)) {
      if (Gate(form, xcRadioButton))
        for (TControl* child : OwnControls(control)) AttachTo<TSkinRadioButton>(form, child, false);
      AttachTo<TSkinGroupBox>(form, control, true);
    }
  } else if (kind == "checkgroup") {
    // Three gates work together: with xcPanel and xcRadioButton open but xcGroupBox closed, the
    // check boxes are skinned and the frame around them is not.
    if (Gate(form, xcPanel)) {
      if (Gate(form, xcRadioButton))
        for (TControl* child : OwnControls(control)) AttachTo<TSkinCheckBox>(form, child, false);
      if (Gate(form, xcGroupBox)) AttachTo<TSkinGroupBox>(form, control, true);
    }
  } else if (kind == "checkbox") {
    if (Gate(form, xcCheckBox)) AttachTo<TSkinCheckBox>(form, control, false);
  }
  return true;
}

void SkinChildWindows(TSkinnedForm& form, HWND parent) {
  // Walks only the direct children, in Z order. Deeper windows are reached when SkinChildWindow
  // calls back here for a dialog or panel window.
  for (HWND child = GetTopWindow(parent); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongA(child, GWL_STYLE) & WS_CHILD) SkinChildWindow(form, child);
}

void SkinChildWindow(TSkinnedForm& form, HWND window) {
  // A window that already has a skin object is left as it is, so a repeated pass does not attach a
  // second one.
  if (!window || !form.SkinData || FindControlSkinByHandle(&form, window)) return;
  const std::string name = WindowClassLower(window);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  if (name == "button") {
    // The button's kind is the type in the style's low four bits.
    if (style & BS_BITMAP) return;
    // A style of 0x50010003 leaves 3 after the mask, which is BS_AUTOCHECKBOX, so the window
    // becomes a check box.
    switch (style & BS_TYPEMASK) {
      case BS_PUSHBUTTON:
      case BS_DEFPUSHBUTTON:
        AttachToWindow<TSkinButton>(form, window);
        return;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
        AttachToWindow<TSkinCheckBox>(form, window);
        return;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        AttachToWindow<TSkinRadioButton>(form, window);
        return;
      default:
        // Group boxes, owner-drawn, user and split buttons and command links keep their look.
        return;
    }
  }
  if (name == "combobox") {
    // The low two bits hold the combo box type: 1 is simple, 2 drop-down, 3 drop-down list. A
    // simple one has no drop button to paint.
    if ((style & 3) != CBS_SIMPLE) AttachToWindow<TSkinComBox>(form, window);
    return;
  }
  if (name == "comboboxex32") {
    // An extended combo box is a wrapper around an ordinary one, so the skin goes on the child
    // window.
    if (HWND child = GetTopWindow(window)) AttachToWindow<TSkinComBox>(form, child);
    return;
  }
  if (name == "scrollbar") {
    // Only a size grip is a sizer; other scroll-bar windows keep their own look.
    if (style & SBS_SIZEGRIP) AttachToWindow<TSkinSizer>(form, window);
    return;
  }
  if (name == "systreeview32") return;
  if (name == "#32770") {
    if (!(style & 0x10000)) {
      // The nested dialog's children are skinned before the dialog window itself.
      SkinChildWindows(form, window);
      AttachToWindow<TSkinBoxH>(form, window);
    }
    return;
  }
  // A panel window takes the skin's face colour instead of a skin object, and only when
  // FindControl returns a control for it.
  if (name == "tpanel") {
    SkinChildWindows(form, window);
    if (TWinControl* control = FindControl(window)) control->SetColor(form.SkinData->Skin().ButtonFace);
    return;
  }
  if (name == "tcheckbox") {
    AttachToWindow<TSkinCheckBox>(form, window);
    return;
  }
  if (name == "tcombobox") {
    AttachToWindow<TSkinComBox>(form, window);
    return;
  }
  if (name == "tbutton") {
    AttachToWindow<TSkinButton>(form, window);
    return;
  }
  if (name == "tsilentpaintpanel") {
    if (TWinControl* control = FindControl(window)) control->SetColor(form.SkinData->Skin().ButtonFace);
    return;
  }
  if (name == "systabcontrol32") {
    // An owner-drawn tab control has its tabs painted by its owner, so it is left alone.
    if (!(style & TCS_OWNERDRAWFIXED)) AttachToWindow<TSkinTab>(form, window);
    return;
  }
  if (name == "edit") AttachToWindow<TSkinEdit>(form, window);
}

// ---------------------------------------------------------------------------------------------
// The service

void TSkinControlDispatcher::SkinFormControls(TSkinnedForm& form) {
  if (form.FrameworkForm)
    SkinVclChildren(form);
  else
    SkinChildWindows(form, form.Handle);
}

// The leading :: is needed: without it the member would call itself without end.
void TSkinControlDispatcher::SkinChildWindow(TSkinnedForm& form, HWND window) { ::SkinChildWindow(form, window); }

void TSkinControlDispatcher::FreeControlSkins(TSkinnedForm& form) { ::FreeControlSkins(form); }

void TSkinControlDispatcher::RefreshControlSkins(TSkinnedForm& form) {
  // A copy is walked, so an object joining or leaving the list during a refresh does not upset the
  // iteration.
  const std::vector<TSkinControl*> list = form.ControlSkins;
  for (TSkinControl* object : list) Guarded("Refreshing a control skin", [&] { object->Refresh(); });
}

void TSkinControlDispatcher::ClearHoverControl(TSkinnedForm& form) {
  auto* hover = static_cast<TSkinControl*>(form.HoverControl);
  // The pointer is dropped before the repaint, so nothing that runs during the repaint still finds
  // this object as the hovered one.
  form.HoverControl = nullptr;
  if (!hover) return;
  hover->ButtonState &= ~(TSkinControl::kHot | TSkinControl::kPressed);
  hover->Repaint();
}

void TSkinControlDispatcher::HoverControlTick(TSkinnedForm& form, POINT screenPoint) {
  // A bare window's button hears no mouse-leave message: the pointer is checked instead.
  const auto* hover = static_cast<TSkinControl*>(form.HoverControl);
  if (!hover) return;
  RECT area{};
  // Both the rectangle and the point are in screen coordinates. PtInRect leaves out the right and
  // bottom edges: for an area from 100 to 180, x = 180 is outside. A vanished window also counts
  // as left, and the hover is cleared.
  if (hover->Handle && IsWindow(hover->Handle) && GetWindowRect(hover->Handle, &area) && PtInRect(&area, screenPoint))
    return;
  ClearHoverControl(form);
}

TSkinControlServices& SkinControlEngine() {
  // Built on the first call and shared by every later one.
  static TSkinControlDispatcher engine;
  return engine;
}
