#include "skin/menu_tracking.h"

#include <functional>

#include "framework/menus.h"
#include "skin/skinned_form.h"
#include "skin/skinned_menu.h"

namespace {

TSkinnedMenu* BarOf(TSkinnedForm& form) { return dynamic_cast<TSkinnedMenu*>(form.MenuBar.get()); }

// The framework item whose drop-down is `menu`, at any depth.
TMenuItem* ItemWithSubMenu(TMenuItem& parent, HMENU menu) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    if (item->Count() > 0 && item->Handle() == menu) return item;
    if (TMenuItem* found = ItemWithSubMenu(*item, menu)) return found;
  }
  return nullptr;
}

// The next (or previous) button from the open one that shows on the bar, wrapping round.
TMenuBtn* NeighbourButton(TSkinnedMenu& bar, int from, bool forward) {
  const int count = bar.ButtonCount();
  for (int step = 1; step <= count; ++step) {
    const int index = ((from + (forward ? step : -step)) % count + count) % count;
    TMenuBtn* button = bar.Button(index);
    if (button->Visible && !button->Caption.empty()) return button;
  }
  return nullptr;
}

}  // namespace

TMenuTrackingState& MenuTracking() {
  static TMenuTrackingState state;
  return state;
}

void InstallMenuFilter(TSkinnedForm& form, int index) {
  TMenuTrackingState& t = MenuTracking();
  t.MenuBarForm = &form;
  t.MenuBarIndex = index;
  t.KeyNavigation = false;
  t.FirstKeyPosted = false;
  GetCursorPos(&t.LastMousePos);
  if (!t.MenuFilterHookHandle)
    t.MenuFilterHookHandle = SetWindowsHookExA(WH_MSGFILTER, MenuFilterHook, nullptr, GetCurrentThreadId());
}

void RemoveMenuFilter() {
  TMenuTrackingState& t = MenuTracking();
  if (t.MenuFilterHookHandle) UnhookWindowsHookEx(t.MenuFilterHookHandle);
  t.MenuFilterHookHandle = nullptr;
  t.SelectedMenuItem = nullptr;
  t.MenuBarIndex = -1;
  t.FirstKeyPosted = false;
  t.MenuBarForm = nullptr;
}

void MenuSelect(TSkinnedForm& form, WPARAM wParam, LPARAM lParam) {
  TMenuTrackingState& t = MenuTracking();
  if (t.MenuBarForm != &form || !t.MenuFilterHookHandle) return;
  if (HIWORD(wParam) == 0xFFFF && lParam == 0) {
    // The menu closes; when the keyboard or the pointer is taking the bar to another menu the
    // window stays in its menu.
    if (!t.KeyNavigation) form.MenuTracking = false;
    return;
  }
  t.KeyNavigation = false;
  TSkinnedMenu* bar = BarOf(form);
  t.SelectedMenuItem = nullptr;
  if (!bar || !bar->MainMenu) return;
  if (HIWORD(wParam) & MF_POPUP) {
    if (HMENU sub = GetSubMenu(reinterpret_cast<HMENU>(lParam), LOWORD(wParam)))
      t.SelectedMenuItem = ItemWithSubMenu(*bar->MainMenu->Items(), sub);
  } else {
    t.SelectedMenuItem = bar->MainMenu->FindItem(LOWORD(wParam));
  }
}

LRESULT CALLBACK MenuFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  TMenuTrackingState& t = MenuTracking();
  auto* msg = reinterpret_cast<MSG*>(lParam);
  // A right-to-left menu: Left goes on to the next menu, Right to the previous one.
  if (code >= 0 && msg && t.SelectedMenuItem && t.MenuBarForm && t.MenuBarForm->RightToLeft &&
      msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_LEFT)
      msg->wParam = VK_RIGHT;
    else if (msg->wParam == VK_RIGHT)
      msg->wParam = VK_LEFT;
  }
  const LRESULT next = CallNextHookEx(t.MenuFilterHookHandle, code, wParam, lParam);
  if (next != 0 || code != MSGF_MENU || !msg || !t.MenuBarForm) return next;
  TSkinnedForm& form = *t.MenuBarForm;
  TSkinnedMenu* bar = BarOf(form);
  if (!bar || bar->ButtonCount() == 0) return 0;

  if (!t.FirstKeyPosted) {
    // The first item of the new menu becomes selected.
    t.FirstKeyPosted = true;
    PostMessageA(form.Handle, WM_KEYDOWN, VK_DOWN, 0);
  }
  TMenuBtn* open = bar->Button(t.MenuBarIndex);
  TMenuBtn* target = nullptr;
  switch (msg->message) {
    case WM_KEYDOWN:
      if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) {
        t.KeyNavigation = false;
      } else if (msg->wParam == VK_RIGHT) {
        // Right on an item with sub-items opens them; elsewhere it goes to the next menu.
        if (!(t.SelectedMenuItem && t.SelectedMenuItem->Count() > 0))
          target = NeighbourButton(*bar, t.MenuBarIndex, true);
      } else if (msg->wParam == VK_LEFT) {
        // Left in a sub-menu closes it; in the drop-down itself it goes to the previous menu.
        TMenuItem* dropDown = open ? open->MenuItem : nullptr;
        if (!t.SelectedMenuItem || (dropDown && (t.SelectedMenuItem->Parent() == dropDown || t.SelectedMenuItem == dropDown)))
          target = NeighbourButton(*bar, t.MenuBarIndex, false);
      }
      break;
    case WM_SYSKEYDOWN:
      if (msg->wParam == VK_MENU) {
        form.MenuTracking = false;
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (msg->pt.x != t.LastMousePos.x || msg->pt.y != t.LastMousePos.y) {
        target = bar->MenuBarItemAt(form.FramePoint(msg->pt));
        t.LastMousePos = msg->pt;
      }
      break;
    default:
      break;
  }
  if (target && target->Index != t.MenuBarIndex) {
    t.KeyNavigation = true;
    bar->ClickMenuButton(*target);
  }
  return 0;
}
