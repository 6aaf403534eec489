/*
 * Carries out what a skinned window's caption offers: its buttons, the hover check, the menu keys
 * and the system menu. Buttons and menu items end in the same helpers, which record the new
 * `SizeState` and post the system command, so both routes agree on the window's state.
 * BuildSystemMenu creates the popup that ShowSystemMenu shows, and without it ShowSystemMenu falls
 * back on the native menu if there is one. `LastMenuTick` links one opening to the next, so that a
 * quick second one can close the window.
 */
#include "skin/caption_actions.h"

#include "framework/menus.h"
#include "framework/timers.h"
#include "skin/menu_items.h"
#include "skin/nc_object.h"
#include "skin/skin_data.h"
#include "skin/skin_manager.h"
#include "skin/skin_render.h"
#include "skin/skinned_form.h"
#include "skin/skinned_menu.h"

namespace {

DWORD WINAPI SystemTicks() { return GetTickCount(); }
// One source for all windows; null means the system's tick count.
TSkinTickSource tickSource = nullptr;
DWORD Now() { return tickSource ? tickSource() : SystemTicks(); }

constexpr int kSystemMenuTag = 33333;

// `Tag` identifies an entry throughout: SystemMenuClick switches on it, SystemMenuItem searches by
// it, and it is also the image index. Changing a number here means changing the cases in
// SystemMenuClick too.
struct SystemMenuEntry {
  const char* Caption;
  int Tag;
};
constexpr SystemMenuEntry kRestore{" Restore ", 0};
constexpr SystemMenuEntry kMaximize{" Maximize ", 1};
constexpr SystemMenuEntry kMinimize{" Minimize ", 2};
constexpr SystemMenuEntry kSeparator{"-", 100};
constexpr SystemMenuEntry kClose{" Close ", 3};

// Posted rather than sent, so the window acts on it only after the current handler has returned to
// the message loop.
void Post(const TSkinnedForm& form, UINT message, WPARAM wParam) { PostMessageA(form.Handle, message, wParam, 0); }

void StopHover(TSkinnedForm& form) {
  if (form.HoverTimer) form.HoverTimer->SetEnabled(false);
}

// The state is recorded before the command is handled, so code running in between already sees the
// window as normal.
void Restore(TSkinnedForm& form) {
  form.SizeState = TSkinnedForm::kSizeNormal;
  Post(form, WM_SYSCOMMAND, SC_RESTORE);
}

// Works as a toggle: on a window already minimised, the same button or menu entry restores it.
void MinimizeOrRestore(TSkinnedForm& form) {
  if (form.SizeState == TSkinnedForm::kSizeMinimised) {
    Restore(form);
    return;
  }
  form.SizeState = TSkinnedForm::kSizeMinimised;
  Post(form, WM_SYSCOMMAND, SC_MINIMIZE);
}

// An MDI frame's active child gets the system command.
void CommandActiveChild(const TSkinnedForm& form, WPARAM command) {
  if (form.MdiRole != TSkinnedForm::kMdiFrame || !form.MdiClient) return;
  // With no child open the answer is null and nothing is sent. The command itself is sent, not
  // posted, so the child has dealt with it when this returns.
  if (HWND child = reinterpret_cast<HWND>(SendMessageA(form.MdiClient, WM_MDIGETACTIVE, 0, 0)))
    SendMessageA(child, WM_SYSCOMMAND, command, 0);
}

// Null is an ordinary answer, since the maximize and minimize entries exist only for windows with
// those buttons; callers have to test for it.
TMenuItem* SystemMenuItem(const TSkinnedForm& form, int tag) {
  if (!form.SysMenuPopup) return nullptr;
  TMenuItem* root = form.SysMenuPopup->Items();
  for (int i = 0; i < root->Count(); ++i)
    if (root->Items(i)->Tag() == tag) return root->Items(i);
  return nullptr;
}

// The skinned system menu tracked with the window as its owner (its items are measured and
// drawn through the window's messages, whichever window is active), the chosen item clicked.
void TrackSystemMenu(TSkinnedForm& form, POINT point) {
  const HMENU menu = form.SysMenuPopup->Handle();
  const UINT command = static_cast<UINT>(TrackPopupMenuEx(
      menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, form.Handle, nullptr));
  // TPM_RETURNCMD makes the call return the chosen command, 0 when the menu was dismissed.
  // Messages are handled while the menu is open, so the popup may have been freed meanwhile and
  // its pointer is tested again.
  if (command && form.SysMenuPopup) form.SysMenuPopup->DispatchCommand(static_cast<WORD>(command));
}

}  // namespace

// The previous source is returned so that the caller can put it back later.
TSkinTickSource SetSkinTickSource(TSkinTickSource source) {
  const TSkinTickSource previous = tickSource;
  tickSource = source;
  return previous;
}

void DoCaptionButtonAction(TSkinnedForm& form, int x, int y) {
  // The cast gives null both for no current item and for an item of another kind, and the click is
  // then ignored.
  auto* button = dynamic_cast<TWinSysButton*>(form.CurrentItem);
  if (!button) return;
  const int action = button->Action();
  switch (action) {
    case TWinSysButton::kActionClose:
      StopHover(form);
      Post(form, WM_SYSCOMMAND, SC_CLOSE);
      break;
    case TWinSysButton::kActionMaximize:
    case TWinSysButton::kActionMaximizeToo:
      form.Maximize();
      break;
    case TWinSysButton::kActionMinimize:
    case TWinSysButton::kActionMinimizeToo:
      MinimizeOrRestore(form);
      break;
    case TWinSysButton::kActionSystemMenu:
    case TWinSysButton::kActionSystemMenuToo:
    case TWinSysButton::kActionSystemMenuAlso:
      // The point goes on to the menu tracking calls, so `x` and `y` have to be screen
      // coordinates.
      ShowSystemMenu(form, POINT{x + 1, y + 1});
      break;
    case TWinSysButton::kActionChildMinimize:
    case TWinSysButton::kActionChildMinimizeToo:
      CommandActiveChild(form, SC_MINIMIZE);
      break;
    case TWinSysButton::kActionChildRestore:
    case TWinSysButton::kActionChildRestoreToo:
      CommandActiveChild(form, SC_RESTORE);
      break;
    case TWinSysButton::kActionChildClose:
    case TWinSysButton::kActionChildCloseToo:
      CommandActiveChild(form, SC_CLOSE);
      break;
    default:
      // An action number with no case above is passed to the window itself, which receives it in
      // wParam.
      Post(form, WM_SKIN_BUTTON, static_cast<WPARAM>(action));
      break;
  }
}

void HoverTimerTick(TSkinnedForm& form) {
  if (form.MenuTracking) return;
  POINT pointer{};
  if (!GetCursorPos(&pointer)) return;
  // The pointer can leave the window without another mouse message reaching it, so its position is
  // polled here and the item told when it is no longer inside.
  if (form.CurrentItem && !form.CurrentItem->Contains(form.FramePoint(pointer))) form.CurrentItem->MouseLeave();
  if (!form.FrameworkForm) SkinControlServices().HoverControlTick(form, pointer);
}

// Returns true when the key has been dealt with, with `message.Result` set; on false the result is
// left untouched for the caller.
bool KeyMenu(TSkinnedForm& form, TMessage& message) {
  const auto character = static_cast<unsigned>(message.LParam & 0xFFFF);
  if (character == ' ') {
    POINT origin{0, 0};
    ClientToScreen(form.Handle, &origin);
    ShowSystemMenu(form, origin);
    // The native system menu must not follow the skinned one.
    message.Result = 0;
    return true;
  }
  if (character == '-' || GetCapture()) return false;
  auto* bar = dynamic_cast<TSkinnedMenu*>(form.MenuBar.get());
  TMenuBtn* button = nullptr;
  if (bar) {
    // No character means the menu key alone: the first visible button with a caption is opened.
    if (character == 0) {
      for (int i = 0; i < bar->ButtonCount() && !button; ++i) {
        TMenuBtn* candidate = bar->Button(i);
        if (candidate->Visible && !candidate->Caption.empty()) button = candidate;
      }
    } else if (character < 256) {
      // The range test matters because the cast keeps only the low byte: character 0x141 would
      // otherwise match the accelerator "A" (0x41).
      button = bar->FindMenuButtonByAccel(static_cast<char>(character));
    }
  }
  if (button) bar->ClickMenuButton(*button);
  // A letter that matches no button is left to the caller, but the menu key alone counts as
  // handled even when there is no button to open.
  if (!button && character != 0) return false;
  message.Result = 1;
  return true;
}

void BuildSystemMenu(TSkinnedForm& form) {
  // Frees the popup of an earlier call, so the menu can be built again. `ButtonFlags` is read only
  // while building, so a later change shows up only after a rebuild.
  FreeSystemMenu(form);
  auto* popup = new TPopupMenu(&form);
  form.SysMenuPopup = popup;
  popup->SetTag(kSystemMenuTag);
  popup->SetOwnerDraw(true);
  if (form.SkinData) popup->SetImages(form.SkinData->MenuGlyphs());
  auto add = [&](const SystemMenuEntry& entry) {
    auto* item = new TMenuItem(nullptr);
    item->SetCaption(entry.Caption);
    item->SetTag(entry.Tag);
    item->SetImageIndex(entry.Tag);
    // The separator gets no click handler. The others capture the window's address, so the popup
    // must not be used after the window is gone.
    if (entry.Tag != kSeparator.Tag) {
      TSkinnedForm* skinned = &form;
      item->OnClick = [skinned](TObject* sender) { SystemMenuClick(*skinned, static_cast<TMenuItem*>(sender)->Tag()); };
    }
    popup->Items()->Add(item);
    return item;
  };
  add(kRestore);
  if (form.ButtonFlags & TSkinnedForm::kButtonMaximizeBox) add(kMaximize);
  if (form.ButtonFlags & TSkinnedForm::kButtonMinimizeBox) add(kMinimize);
  add(kSeparator);
  add(kClose)->SetShortCut(TextToShortCut("Shift+F4"));
  TSkinnedForm* skinned = &form;
  // Runs after the last `add`, because it reaches only the items present at that moment.
  for (int i = 0; i < popup->Items()->Count(); ++i)
    SetSkinItemHandlers(*popup->Items()->Items(i), [skinned] { return skinned; }, true);
}

void FreeSystemMenu(TSkinnedForm& form) {
  delete form.SysMenuPopup;
  // Cleared because the other functions take a non-null pointer as a usable menu.
  form.SysMenuPopup = nullptr;
}

void ShowSystemMenu(TSkinnedForm& form, POINT point) {
  // The entry for the state the window is already in is greyed: at `SizeState` 2 Minimize is
  // disabled while Restore and Maximize stay available.
  if (TMenuItem* item = SystemMenuItem(form, kRestore.Tag)) item->SetEnabled(form.SizeState != 0);
  if (TMenuItem* item = SystemMenuItem(form, kMaximize.Tag)) item->SetEnabled(form.SizeState != 1);
  if (TMenuItem* item = SystemMenuItem(form, kMinimize.Tag)) item->SetEnabled(form.SizeState != 2);
  const DWORD now = Now();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it is
  // 512. A gap of exactly the double-click time still counts as a second opening.
  if (now - form.LastMenuTick > form.DoubleClickTime) {
    if (SkinManager) SkinManager->PopupKind = 2;
    // Stored before the menu is tracked, which blocks until it closes, so the interval is measured
    // from one opening to the next.
    form.LastMenuTick = now;
    const bool skinned = form.SkinData && form.SkinData->SkinControls().Contains(xcSystemMenu);
    if (skinned && form.MdiRole != 2 && form.SysMenuPopup)
      TrackSystemMenu(form, point);
    else if (form.SystemMenu)
      TrackPopupMenu(form.SystemMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, form.Handle, nullptr);
    return;
  }
  // A second opening within the double-click time from a caption item: the double click on the
  // system-menu button closes the window.
  if (form.CurrentItem) {
    StopHover(form);
    Post(form, WM_CLOSE, 0);
  }
}

void SystemMenuClick(TSkinnedForm& form, int tag) {
  switch (tag) {
    case 0:
      Restore(form);
      break;
    case 1:
      form.Maximize();
      break;
    case 2:
      MinimizeOrRestore(form);
      break;
    case 3:
      // Stops the hover timer first, so that it does not go on ticking while the close message
      // waits in the queue.
      StopHover(form);
      Post(form, WM_CLOSE, 0);
      break;
    default:
      break;
  }
}
