// Following the keyboard and the pointer while a drop-down menu of a skinned menu bar is open.
// The system's menu loop keeps those to itself; a message-filter hook (WH_MSGFILTER) sees them
// first. Left and Right at the edge of the drop-down, and the pointer moving onto another
// button of the bar, close the open menu and open the neighbouring one (the bar's
// ClickMenuButton). One skinned menu can be open at a time: the state is process-wide and lives
// from InstallMenuFilter to RemoveMenuFilter, around the menu's tracking.
//
// The menu loop reports the selected item to the window (WM_MENUSELECT, sent, never seen by the
// filter): the window procedure passes it on to MenuSelect.
#pragma once

#include <windows.h>

class TSkinnedForm;
class TMenuItem;

struct TMenuTrackingState {
  // The window whose menu is open, and the index of the open button (-1 when none).
  TSkinnedForm* MenuBarForm = nullptr;
  int MenuBarIndex = -1;
  HHOOK MenuFilterHookHandle = nullptr;
  // The framework item last reported selected.
  TMenuItem* SelectedMenuItem = nullptr;
  // Screen point of the last pointer position seen.
  POINT LastMousePos{0, 0};
  // The next menu is being opened from the keyboard (a closing menu leaves the window tracking).
  bool KeyNavigation = false;
  // The first message of a tracking has been seen (and the first item selected).
  bool FirstKeyPosted = false;
};

TMenuTrackingState& MenuTracking();

// Around the tracking of one drop-down of the form's bar, whose button is `index`.
void InstallMenuFilter(TSkinnedForm& form, int index);
void RemoveMenuFilter();
// The menu loop's WM_MENUSELECT (wParam, lParam as sent).
void MenuSelect(TSkinnedForm& form, WPARAM wParam, LPARAM lParam);

// The hook procedure (MSGF_MENU messages of the menu loop).
LRESULT CALLBACK MenuFilterHook(int code, WPARAM wParam, LPARAM lParam);
