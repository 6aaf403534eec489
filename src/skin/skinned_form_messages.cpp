// The window procedures of a skinned window: the window's own (FormWndProc), the one in front
// of a framework form's WindowProc, and the one of an MDI frame's client window.
#include <windowsx.h>

#include <algorithm>

#include "framework/forms.h"
#include "framework/menus.h"
#include "framework/timers.h"
#include "skin/minimised_picture.h"
#include "skin/skin_data.h"
#include "skin/skin_manager.h"
#include "skin/skin_render.h"
#include "skin/skinned_form.h"

namespace {

// Compares the whole value, with no masking of the low four bits, because it judges command
// identifiers picked from a menu: SC_MOVE (0xF010) matches, 0xF012 does not. HandleSystemCommand
// sees commands from the system itself and masks them.
bool IsSkinnedSystemCommand(WORD command) {
  switch (command) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
    case SC_CLOSE:
    case SC_RESTORE:
      return true;
    default:
      return false;
  }
}

// The macros keep the sign. On a monitor left of the primary one x can be -5, which LOWORD would
// turn into 65531.
POINT MessagePoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Moves each edge inward, then stops the far edges at the near ones, so a window smaller than its
// frame gets an empty client area and not an inverted one: 0..10 with margins 6 and 6 gives 6..4,
// raised to 6..6.
RECT Shrunk(const RECT& r, int left, int top, int right, int bottom) {
  RECT out{r.left + left, r.top + top, r.right - right, r.bottom - bottom};
  if (out.right < out.left) out.right = out.left;
  if (out.bottom < out.top) out.bottom = out.top;
  return out;
}

}  // namespace

// Sends the message's current fields, so a handler that rewrites Msg or WParam first changes what
// the previous procedure sees.
void TSkinnedForm::Previous(TMessage& message) {
  message.Result = subclass_.CallPrevious(message.Msg, message.WParam, message.LParam);
}

void TSkinnedForm::ClientPrevious(TMessage& message) {
  message.Result = clientSubclass_.CallPrevious(message.Msg, message.WParam, message.LParam);
}

// Works in stages: messages answered whether or not there is a skinned frame, then those that need
// one, then HandleNonClient, with the previous procedure as the last resort. Standard exceptions
// end here in the log, since they must not unwind into the system code that called the procedure.
void TSkinnedForm::FormWndProc(TMessage& message) {
  try {
    switch (message.Msg) {
      case WM_SKIN_START:
        HandleStart();
        message.Result = 0;
        return;
      case WM_SKIN_QUERY:
        message.Result = 1;
        return;
      case WM_CTLCOLORBTN:
      case WM_CTLCOLORSTATIC:
        // The previous procedure goes first because it may set colours and return a brush of its
        // own; the lines below then override that for windows the framework does not own. A button
        // gets only the transparent text background, a static also the skin's brush.
        Previous(message);
        if (!FrameworkForm) {
          SetBkMode(reinterpret_cast<HDC>(message.WParam), TRANSPARENT);
          if (message.Msg == WM_CTLCOLORSTATIC && SkinData && SkinData->Skin().ButtonFaceBrush.Get())
            message.Result = reinterpret_cast<LRESULT>(SkinData->Skin().ButtonFaceBrush.Get());
        }
        return;
      case WM_ERASEBKGND:
        Previous(message);
        if (!FrameworkForm && SkinData && SkinData->Skin().ButtonFaceBrush.Get()) {
          RECT client{};
          GetClientRect(Handle, &client);
          FillRect(reinterpret_cast<HDC>(message.WParam), &client, SkinData->Skin().ButtonFaceBrush.Get());
          message.Result = 1;
        }
        return;
      case WM_NCDESTROY:
        // The phase already reads as destroying while ShortDetach and the previous procedure run.
        // It becomes finished only after the window's last message has been passed on.
        Phase = kPhaseDestroying;
        ShortDetach();
        Previous(message);
        Phase = kPhaseFinished;
        return;
      case WM_INITMENUPOPUP: {
        // The skinned system menu is a system menu too (its popup is skinned by that kind).
        const auto menu = reinterpret_cast<HMENU>(message.WParam);
        const bool system = menu == SystemMenu || (SysMenuPopup && SysMenuPopup->HandleAllocated() &&
                                                    menu == SysMenuPopup->Handle());
        if (SkinManager) SkinManager->PopupKind = system ? 2 : 1;
        Previous(message);
        return;
      }
      default:
        break;
    }
    // Windows without a skinned frame leave here, so everything below may rely on SkinFrame.
    if (!SkinFrame || IsPlainChild()) {
      Previous(message);
      return;
    }

    switch (message.Msg) {
      case WM_COMMAND:
        // The skinned system menu is tracked with TrackPopupMenu: its commands come as WM_COMMAND.
        if (IsSkinnedSystemCommand(LOWORD(message.WParam))) {
          // Posting it brings the command back through HandleSystemCommand, which keeps SizeState
          // in step, after the current message is done.
          PostMessageA(Handle, WM_SYSCOMMAND, LOWORD(message.WParam), 0);
          message.Result = 0;
        } else {
          Previous(message);
        }
        return;
      case WM_GETMINMAXINFO:
        Previous(message);
        ReadSizeState();
        // SizeState is 0 for normal, 1 for maximised and 2 for minimised. The native caption is on
        // for a minimised window and for a maximised MDI child, and off otherwise, so a maximised
        // top-level window keeps the skin's.
        if (SizeState == 2)
          SetNativeCaption(true);
        else if (!IsMdiChild() || SizeState == 0)
          SetNativeCaption(false);
        else if (SizeState == 1)
          SetNativeCaption(true);
        if (FrameKind == 0) {
          // Written after the previous procedure has filled the structure, so this limit replaces
          // the one it left there.
          auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
          info->ptMaxTrackSize.x = GetSystemMetrics(SM_CXMAXIMIZED);
          info->ptMaxTrackSize.y = GetSystemMetrics(SM_CYMAXIMIZED);
        }
        return;
      case WM_SIZE: {
        Previous(message);
        SizeState = message.WParam == SIZE_MAXIMIZED ? 1 : message.WParam == SIZE_MINIMIZED ? 2 : 0;
        // A minimised window has no useful client area, so ClientRect keeps its last value from
        // the normal or maximised state.
        if (SizeState != 2) GetClientRect(Handle, &ClientRect);
        const bool mdiMaximized = SkinManager && SkinManager->MdiMaximized;
        if (SizeState != 2 && !(IsMdiChild() && (mdiMaximized || SizeState != 0)) &&
            (Phase == kPhaseRunning || Phase == kPhaseReapplying))
          SkinFrameServices().UpdateWindowShape(*this);
        return;
      }
      case WM_WINDOWPOSCHANGED:
        // The default procedure sends WM_SIZE from inside this message, so the state is read
        // before passing it on.
        ReadSizeState();
        Previous(message);
        if (!IsMdiChild()) minimised_picture::Update(Handle);
        return;
      case WM_ACTIVATE:
        if (!IsMdiChild()) {
          if (LOWORD(message.WParam) == WA_INACTIVE)
            minimised_picture::Forget(Handle);
          else
            minimised_picture::Update(Handle);
        }
        [[fallthrough]];
      case WM_NCACTIVATE:
        // WM_ACTIVATE carries a minimised flag in the high word. The mask drops it: 0x00010000
        // counts as inactive, 0x00000002 (activated by a click) as active. Both messages then go
        // on to the common end of this procedure.
        Active = (message.WParam & 0xFF) != 0;
        break;
      case WM_SYSCOMMAND:
        HandleSystemCommand(message);
        return;
      case CM_MENUCHANGED:
        MenuChanged(message);
        return;
      case WM_MENUSELECT:
        SkinFrameServices().MenuItemMessage(*this, message);
        Previous(message);
        return;
      default:
        break;
    }

    // Comes before the skin's non-client handling, which would otherwise take the click for one on
    // a frame item or the caption.
    if (SizeState == kSizeMinimised && !IsMdiChild() && RestoreOnClick(message)) return;
    if (!NonClientSkinned() || !HandleNonClient(message)) Previous(message);
  } catch (const std::exception& e) {
    SkinLog(std::string("A skinned window's message ") + std::to_string(message.Msg) + " failed: " + e.what());
  }
}

// The non-client messages while the frame is the skin's; false when the message goes on to the
// previous procedure.
bool TSkinnedForm::HandleNonClient(TMessage& message) {
  switch (message.Msg) {
    case WM_NCACTIVATE:
      Active = message.WParam != 0;
      if (HoverTimer) HoverTimer->SetEnabled(Active);
      if (!Active) SkinControlServices().ClearHoverControl(*this);
      // An MDI frame passes its activation on to the client window, which does not get this
      // message by itself.
      if (MdiRole == 1 && MdiClient) SendMessageA(MdiClient, WM_NCACTIVATE, message.WParam, message.LParam);
      if (!(IsMdiChild() && SizeState != 0)) SkinFrameServices().PaintFrame(*this, nullptr);
      // The previous procedure is left out because the default one would draw the native caption
      // over the skin's. The answer must be nonzero: zero on deactivation would refuse the change.
      message.Result = 1;
      return true;
    case WM_NCPAINT:
      // MenuChanged clears FramePainting while the framework swaps the menu. Paint requests are
      // swallowed then, so neither the skin's frame nor the native one appears.
      if (SkinData && !SkinData->FramePainting) {
        message.Result = 0;
        return true;
      }
      if ((IsMdiChild() && SizeState != 0) || FrameKind == 2) return false;
      SkinFrameServices().PaintFrame(*this, nullptr);
      message.Result = 0;
      return true;
    case WM_NCCALCSIZE:
      NcCalcSize(message);
      return true;
    case WM_NCHITTEST:
      NcHitTest(message);
      return true;
    case WM_NCMOUSEMOVE: {
      if (!Active) {
        message.Result = 0;
        return true;
      }
      if (TNCObject* item = ItemAt(FramePoint(MessagePoint(message.LParam)))) {
        item->PointerMove();
        message.Msg = 0;
        message.Result = 0;
        return true;
      }
      if (CurrentItem) CurrentItem->MouseLeave();
      return false;
    }
    case WM_NCLBUTTONDOWN: {
      TNCObject* item = ItemAt(FramePoint(MessagePoint(message.LParam)));
      if (item) {
        // The press is not passed on once an item has taken it, so an inactive window is brought
        // forward here.
        if (!Active) SetForegroundWindow(Handle);
        item->ButtonPress();
        // A frame item is either a caption button, which acts on release, or is offered to the
        // menu bar, which opens its drop-down on the press.
        const bool captionButton = std::any_of(Buttons.begin(), Buttons.end(),
                                               [item](const auto& button) { return button.get() == item; });
        if (!captionButton && MenuBar) MenuBar->OpenItem(item);
        message.Result = 0;
        return true;
      }
      // Returning false sends the altered hit code on, so the default procedure does not see a
      // caption press and start moving a maximised window.
      if (SizeState == 1 && Active && message.WParam == HTCAPTION) message.WParam = HTMENU;
      return false;
    }
    case WM_NCLBUTTONUP: {
      TNCObject* item = ItemAt(FramePoint(MessagePoint(message.LParam)));
      if (!item) return false;
      const bool captionButton = std::any_of(Buttons.begin(), Buttons.end(),
                                             [item](const auto& button) { return button.get() == item; });
      // A caption button acts only if the release falls on the item that is still CurrentItem. A
      // release over another item is swallowed without effect.
      if (captionButton && item == CurrentItem) {
        item->ButtonRelease();
        const POINT point = MessagePoint(message.LParam);
        DoCaptionButton(point.x, point.y);
      }
      message.Result = 0;
      return true;
    }
    case WM_NCLBUTTONDBLCLK:
      if (SizeState != 0) {
        // Set ahead of the posted command, so messages handled before it arrives already treat the
        // window as normal.
        SizeState = 0;
        PostMessageA(Handle, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else if (ButtonFlags & 1) {
        Maximize();
      }
      message.Result = 0;
      return true;
    case WM_NCRBUTTONDOWN:
      if (message.WParam == HTCAPTION && !IsMdiChild()) {
        ShowSystemMenu(MessagePoint(message.LParam));
        message.Result = 0;
        return true;
      }
      return false;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
      return SkinFrameServices().MenuItemMessage(*this, message);
    // MdiClientWndProc posts this to a child it has just skinned.
    case WM_SKIN_NCREPAINT:
      SkinFrameServices().PaintFrame(*this, nullptr);
      message.Result = 0;
      return true;
    default:
      return false;
  }
}

// A minimised top-level window is all non-client. Where no window manager or task bar stands in
// for it, the player sees it as its small bar and clicks it to have the window back: one click
// restores it, as a task-bar button does. The native answer (a modal move of the bar, then the
// system menu over it) would leave such a player with a menu instead of the game. The restore is
// the system command every other way back takes; the click itself is spent on it. (Where the
// minimised window stays in sight as it was, its clicks come through minimised_picture.h.)
bool TSkinnedForm::RestoreOnClick(TMessage& message) {
  if (message.Msg != WM_NCLBUTTONDOWN && message.Msg != WM_NCLBUTTONDBLCLK) return false;
  SizeState = kSizeNormal;
  PostMessageA(Handle, WM_SYSCOMMAND, SC_RESTORE, 0);
  message.Result = 0;
  return true;
}

// The client area is the proposed window rectangle less the skin's borders, with the menu bar
// counted into the top. With borders of 4, BorderTop 22 and MenuBarHeight 20, a window of
// 0,0,400,300 gets the client area 4,42,396,296. Maximised or minimised MDI children and FrameKind
// 2 keep the native result.
void TSkinnedForm::NcCalcSize(TMessage& message) {
  const bool frameSkinned = !(IsMdiChild() && SizeState != 0) && FrameKind != 2;
  const int top = BorderTop + MenuBarHeight;
  if (message.WParam) {
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam);
    // Copied first because the previous procedure overwrites the rectangle in place with the
    // native client area.
    const RECT proposed = params->rgrc[0];
    Previous(message);
    if (frameSkinned) params->rgrc[0] = Shrunk(proposed, BorderLeft, top, BorderRight, BorderBottom);
    // With WVR_VALIDRECTS the system reads the second rectangle as the place to which the old
    // client pixels are copied, and the third as their source.
    params->rgrc[1] = params->rgrc[0];
    message.Result = WVR_VALIDRECTS;
    return;
  }
  // Without the flag the rectangle is the window's and must come back as its client area, the
  // same as with it: otherwise the client area would be the native one in some calculations.
  auto* rect = reinterpret_cast<RECT*>(message.LParam);
  const RECT proposed = *rect;
  Previous(message);
  if (frameSkinned) *rect = Shrunk(proposed, BorderLeft, top, BorderRight, BorderBottom);
  message.Result = 0;
}

// Revises only the answers "nowhere" and "caption"; native borders and the client area stand. The
// second test overrides the first: with BorderTop 22 and a menu bar, y 10 is caption and y 30 is
// menu, while y 2 keeps the native answer.
void TSkinnedForm::NcHitTest(TMessage& message) {
  Previous(message);
  if (message.Result != HTNOWHERE && message.Result != HTCAPTION) return;
  const POINT point = FramePoint(MessagePoint(message.LParam));
  if (point.y > 3) message.Result = HTCAPTION;
  if (point.y > BorderTop && MenuBarHeight > 0) message.Result = HTMENU;
}

void TSkinnedForm::HandleStart() {
  Started = true;
  SkinControlServices().SkinFormControls(*this);
  if (Phase == kPhaseAttached) {
    const bool mdiMaximized = SkinManager && SkinManager->MdiMaximized;
    if (IsMdiChild() && mdiMaximized) {
      SetNativeCaption(true);
      RecomputeFrame();
    } else if (SizeState != 2 && FrameKind != 2 && !IsPlainChild()) {
      // While the phase is kPhaseResizing, the WM_SIZE handler leaves the window shape alone. It
      // is then updated once, at the final size.
      Phase = kPhaseResizing;
      ResizeForSkin(false);
      Phase = kPhaseRunning;
      SkinFrameServices().UpdateWindowShape(*this);
    }
  }
  Phase = kPhaseRunning;
  if (HoverTimer) HoverTimer->SetEnabled(true);
}

void TSkinnedForm::MenuChanged(TMessage& message) {
  // The framework sets the window's menu again (its old menu is gone): the frame must not be
  // painted with the native menu in between.
  if (SkinData) SkinData->FramePainting = false;
  try {
    Previous(message);
  } catch (...) {
    // Painting must come back on a failure too, or WM_NCPAINT would stay swallowed. The exception
    // goes on to FormWndProc, which logs it.
    if (SkinData) SkinData->FramePainting = true;
    throw;
  }
  if (SkinData) SkinData->FramePainting = true;
  // The menu bar takes the native menu off the window when it is built, so a menu found here is
  // one that was set since.
  if (GetMenu(Handle)) {
    if (MenuBar) {
      if (SkinData && SkinData->MenuUpdate()) MenuBar->BuildButtons(SkinData->MenuMerge());
      return;
    }
    // A window that had no menu when it was skinned gets its bar now.
    CreateMenuBar();
    if (MenuBar) RecomputeFrame();
    return;
  }
  // The menu was taken away: so is the bar, which would otherwise show a menu that is gone.
  if (MenuBar && FrameworkForm && !FrameworkForm->Menu()) {
    // Unless it is a caption button, the current item belongs to the bar and is destroyed with it.
    if (CurrentItem && !std::any_of(Buttons.begin(), Buttons.end(),
                                    [this](const auto& button) { return button.get() == CurrentItem; }))
      CurrentItem = nullptr;
    MenuBar.reset();
    // NcCalcSize and NcHitTest both use this height, so it is cleared before the frame is computed
    // again.
    MenuBarHeight = 0;
    RecomputeFrame();
  }
}

// Works as a toggle: a window already maximised is restored instead.
void TSkinnedForm::Maximize() {
  if (SizeState == 1) {
    SizeState = 0;
    PostMessageA(Handle, WM_SYSCOMMAND, SC_RESTORE, 0);
    return;
  }
  if (IsMdiChild() && SkinManager) SkinManager->ManagerSetMdiMaximized(true);
  SizeState = 1;
  PostMessageA(Handle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  CurrentItem = nullptr;
}

// Records the new state before the previous procedure carries the command out, because the size
// messages sent during that work read it. While a skinned drop-down is being tracked the command
// passes with no bookkeeping.
void TSkinnedForm::HandleSystemCommand(TMessage& message) {
  if (!MenuTracking) {
    if ((message.WParam & 0xFFF0) == SC_KEYMENU && SkinFrameServices().KeyMenu(*this, message)) return;
    // The system uses the low four bits itself: a double click on the caption sends 0xF032, which
    // must still count as SC_MAXIMIZE (0xF030).
    switch (message.WParam & 0xFFF0) {
      case SC_MINIMIZE:
        SizeState = 2;
        if (IsMdiChild()) SetNativeCaption(true);
        break;
      case SC_MAXIMIZE:
        SizeState = 1;
        break;
      case SC_RESTORE:
        SizeState = 0;
        if (IsMdiChild()) {
          SetNativeCaption(false);
          if (SkinManager && SkinManager->MdiMaximized) SkinManager->ManagerSetMdiMaximized(false);
        }
        break;
      default:
        break;
    }
  }
  Previous(message);
}

// Keeps the frame's menu bar and the manager's maximised flag in step with the MDI children. A new
// child's handle travels in NewMdiChild from WM_MDICREATE to WM_MDIREFRESHMENU, where the child is
// skinned.
void TSkinnedForm::MdiClientWndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_MDICREATE:
      // Keeps MenuChanged from rebuilding the bar's buttons while children are open. The saved
      // setting returns once WM_MDIDESTROY finds no active child.
      if (SkinData) SkinData->SetMenuUpdate(false);
      ClientPrevious(message);
      NewMdiChild = reinterpret_cast<HWND>(message.Result);
      return;
    case WM_MDIDESTROY: {
      ClientPrevious(message);
      if (!SkinFrame || !SkinManager) return;
      BOOL maximized = FALSE;
      // Asked after the child is gone, so the answer describes the child that took its place, or
      // none.
      HWND active = reinterpret_cast<HWND>(SendMessageA(MdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
      SkinManager->ManagerSetMdiMaximized(active && maximized);
      if (!active && MenuBar && SkinData) {
        SkinData->SetMenuUpdate(SavedMenuUpdate);
        MenuBar->BuildButtons(SkinData->MenuMerge());
      }
      return;
    }
    case WM_MDITILE:
    case WM_MDICASCADE:
      if (SkinFrame && SkinManager && SkinManager->MdiMaximized) SkinManager->ManagerSetMdiMaximized(false);
      ClientPrevious(message);
      return;
    case WM_MDISETMENU: {
      ClientPrevious(message);
      DrawMenuBar(Handle);
      if (!SkinFrame) return;
      const HMENU frameMenu = reinterpret_cast<HMENU>(message.WParam);
      if (frameMenu && MenuBar) {
        // The bar already shows this menu and no child is waiting to be skinned, so there is
        // nothing to merge; only the native menu has to come off again.
        if (frameMenu == MenuBar->MenuHandle() && !NewMdiChild) {
          SetMenu(Handle, nullptr);
          return;
        }
        MenuBar->MergeMenu(GetMenu(Handle) ? GetMenu(Handle) : frameMenu);
      }
      SetMenu(Handle, nullptr);
      return;
    }
    case WM_MDIREFRESHMENU: {
      ClientPrevious(message);
      if (!SkinManager) return;
      // Taken and cleared at once, so a later refresh does not handle the same child again. With
      // no new child the active one is tried, unless it answers WM_SKIN_QUERY with 1 and so is
      // skinned already.
      HWND child = NewMdiChild;
      NewMdiChild = nullptr;
      if (!child) {
        child = reinterpret_cast<HWND>(SendMessageA(MdiClient, WM_MDIGETACTIVE, 0, 0));
        if (child && SendMessageA(child, WM_SKIN_QUERY, 0, 0) == 1) child = nullptr;
      }
      if (child && SkinManager->ManagerSkinWindow(child)) PostMessageA(child, WM_SKIN_NCREPAINT, 0, 0);
      return;
    }
    case WM_NCCALCSIZE:
      if (SkinFrame && SkinData && !SkinData->Options().Contains(xoMDIScrollbar)) {
        // The styles go before the default calculation, which would otherwise reserve room for the
        // scroll bars.
        const LONG style = GetWindowLongA(MdiClient, GWL_STYLE);
        SetWindowLongA(MdiClient, GWL_STYLE, style & ~static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
      }
      ClientPrevious(message);
      return;
    case WM_NCDESTROY:
      ClientPrevious(message);
      // Removed last, since ClientPrevious needs the subclass to pass this final message on.
      clientSubclass_.Remove();
      return;
    default:
      ClientPrevious(message);
      return;
  }
}
