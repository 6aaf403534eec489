/*
 * Passes the calls of the frame-service interface on to the free functions and classes that do the
 * work, keeping no state of its own. Menu bars and popups are handed back as owned objects, or as
 * nullptr when there is no skin or the attachment failed.
 */
#include "skin/skin_frame_engine.h"

#include "skin/caption_actions.h"
#include "skin/menu_items.h"
#include "skin/menu_tracking.h"
#include "skin/nc_paint.h"
#include "skin/skinned_form.h"
#include "skin/skinned_menu.h"
#include "skin/skinned_popup.h"

TSkinFrameEngine& SkinFrameEngine() {
  static TSkinFrameEngine engine;
  return engine;
}

// The leading :: is needed: inside the member, the bare name would find the member itself and call
// it without end.
void TSkinFrameEngine::PaintFrame(TSkinnedForm& form, HDC dc) { ::PaintFrame(form, dc); }
void TSkinFrameEngine::UpdateWindowShape(TSkinnedForm& form) { ::UpdateWindowShape(form); }
void TSkinFrameEngine::ResetWindowShape(TSkinnedForm& form) { ::ResetWindowShape(form); }
void TSkinFrameEngine::PaintCaptionButton(TSkinnedForm& form, TWinSysButton& button, int state) {
  ::PaintCaptionButton(form, button, state);
}
void TSkinFrameEngine::DoCaptionButton(TSkinnedForm& form, int x, int y) { DoCaptionButtonAction(form, x, y); }
void TSkinFrameEngine::BuildSystemMenu(TSkinnedForm& form) { ::BuildSystemMenu(form); }
void TSkinFrameEngine::FreeSystemMenu(TSkinnedForm& form) { ::FreeSystemMenu(form); }
void TSkinFrameEngine::ShowSystemMenu(TSkinnedForm& form, POINT point) { ::ShowSystemMenu(form, point); }
void TSkinFrameEngine::HoverTimerTick(TSkinnedForm& form) { ::HoverTimerTick(form); }
bool TSkinFrameEngine::KeyMenu(TSkinnedForm& form, TMessage& message) { return ::KeyMenu(form, message); }

std::unique_ptr<TSkinnedMenuBar> TSkinFrameEngine::CreateMenuBar(TSkinnedForm& form) {
  // The menu bar takes the skin by reference, so a form without one gets no menu bar.
  if (!form.SkinData) return nullptr;
  return std::make_unique<TSkinnedMenu>(form, *form.SkinData);
}

void TSkinFrameEngine::SetMenusOwnerDraw(TSkinnedForm& form, bool on) { ::SetMenusOwnerDraw(form, on); }
bool TSkinFrameEngine::MenuAccelerator(TSkinnedForm& form, TMessage& message) { return MenuBarDialogChar(form, message); }

bool TSkinFrameEngine::MenuItemMessage(TSkinnedForm& form, TMessage& message) {
  switch (message.Msg) {
    case WM_MEASUREITEM:
      return MeasureWindowMenuItem(form, message);
    case WM_DRAWITEM:
      return DrawWindowMenuItem(form, message);
    // This case reports false although it has acted; the two owner-draw cases return their
    // function's own answer.
    case WM_MENUSELECT:
      MenuSelect(form, message.WParam, message.LParam);
      return false;
    default:
      return false;
  }
}

std::unique_ptr<TSkinnedPopup> TSkinFrameEngine::AttachPopup(HWND window, TSkinData& skin) {
  auto popup = std::make_unique<TSkinnedPopMenu>(window, skin);
  // A popup that failed to attach is destroyed here, so the manager never lists it.
  if (!popup->Attached()) return nullptr;
  return popup;
}
