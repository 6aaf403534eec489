// What a skinned window's caption buttons do, its handling of the keyboard's way into menus, the
// hover timer that returns a caption item to normal once the pointer has left it, and the skinned
// system menu that replaces the native one.
//
// The skinned system menu (TSkinnedForm::SysMenuPopup) is a framework popup menu owned by the
// form skin, Tag 33333, owner-drawn with the skin's menu glyphs (each item's picture is its Tag):
// " Restore " (0), " Maximize " (1, with a maximise box), " Minimize " (2, with a minimise box),
// a separator (100) and " Close " (3, shortcut Shift+F4). Restore, maximise and minimise are
// enabled only when the window is not already in that state.
#pragma once

#include <windows.h>

#include "framework/messages.h"

class TSkinnedForm;

// Carries out the action of the form's current caption button, clicked at a screen point:
// 0 close; 1, 22 maximise or restore; 2, 23 minimise or restore; 3, 11, 12 the system menu at
// the point moved by (1, 1); 7/60, 8/61, 9/62 an MDI frame's active child minimised, restored
// or closed; any other action is posted to the window as WM_SKIN_BUTTON (wParam the action).
void DoCaptionButtonAction(TSkinnedForm& form, int x, int y);

// Every 250 ms while the window is active (not while one of its menus is open): the current
// caption item returns to normal once the pointer is no longer over it.
void HoverTimerTick(TSkinnedForm& form);

// WM_SYSCOMMAND SC_KEYMENU: Alt alone opens the menu bar's first menu, Alt and a letter the menu
// whose accelerator it is, Alt+Space the skinned system menu at the client area's top-left
// corner. True (the message's result set) when the command is done with; false lets the window
// go on with it (a letter no menu answers, or while the mouse is captured).
bool KeyMenu(TSkinnedForm& form, TMessage& message);

// The skinned system menu: made when the window is skinned, freed when the skin comes off.
void BuildSystemMenu(TSkinnedForm& form);
void FreeSystemMenu(TSkinnedForm& form);
// Shows the system menu at a screen point: the skinned one when the skin skins system menus
// (not on an MDI child), else the window's own. A second opening within the double-click time,
// while a caption item is current, closes the window instead.
void ShowSystemMenu(TSkinnedForm& form, POINT point);
// A click on the skinned system menu's item with this Tag.
void SystemMenuClick(TSkinnedForm& form, int tag);

// The tick count the double-click test of the system menu reads (GetTickCount unless replaced;
// tests give their own clock). Returns the previous source; nullptr puts GetTickCount back.
using TSkinTickSource = DWORD (*)();
TSkinTickSource SetSkinTickSource(TSkinTickSource source);
