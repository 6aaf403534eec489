/*
 * Paints the borders of edit boxes and the frame and drop button of combo boxes around content the
 * controls draw themselves. Both classes build on TSkinControl: its attach must run first, since
 * the code here relies on the Handle, and its message path leads to AfterMessage. The combo box
 * also hooks its inner edit window, because clicks and paints there do not reach the combo box's
 * own handler. Clicks and pointer moves only change bits in ButtonState, which Draw turns into an
 * image frame through ComboFrame.
 */
#include "skin/skin_edits.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/messages.h"
#include "skin/skin_control_drawing.h"
#include "skin/skin_data.h"
#include "skin/skin_range_controls.h"
#include "skin/skin_render.h"
#include "skin/skin_scrollbars.h"
#include "skin/skinned_form.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

std::string LowerClassName(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  std::string text = name;
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Window and client sizes.
SIZE WindowSize(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return SIZE{Width(r), Height(r)};
}
SIZE ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return SIZE{r.right, r.bottom};
}

}  // namespace

// A drop-down combo box keeps its list on the desktop, while a simple one keeps it inside itself.
// AttachParts uses this to skin only a list that stays inside.
bool IsDropDownWindow(HWND window) {
  return GetAncestor(window, GA_PARENT) == GetDesktopWindow() ||
         (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_POPUP) != 0;
}

// ---------------------------------------------------------------------------------------------
// TSkinEdit

void TSkinEdit::FindSpinChild() {
  // Stops at the first match, since setting UpDown ends the loop. Draw calls this again while none
  // is found, so a spin window created later is still picked up.
  for (HWND child = GetTopWindow(Handle); child && !UpDown; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::string name = LowerClassName(child);
    if (name != "msctls_updown32" && name.find("spin") == std::string::npos && name.find("updown") == std::string::npos)
      continue;
    UpDown = new TSkinUpDown(Owner());
    UpDown->Inset = true;
    UpDown->AttachHWND(child, SkinData, Canvas, SkinForm);
  }
}

void TSkinEdit::PrintFrame(HDC dc) {
  GetWindowRect(Handle, &WindowRect);
  const SIZE window = WindowSize(Handle), client = ClientSize(Handle);
  // Draws only when the border takes more than two pixels in both directions. A 100 by 20 window
  // with a 98 by 18 client is skipped; with a 96 by 16 client it is framed.
  if (client.cx + 2 >= window.cx || client.cy + 2 >= window.cy) return;
  const RECT outer{0, 0, window.cx, window.cy};
  FrameSolid(dc, outer, SkinColourToRGB(Skin().ButtonShadow));
  const RECT inner{1, 1, window.cx - 1, window.cy - 1};
  // Uses the brush currently selected in the DC, so the inner ring's colour depends on the DC
  // passed in.
  FrameRect(dc, &inner, static_cast<HBRUSH>(GetCurrentObject(dc, OBJ_BRUSH)));
}

void TSkinEdit::AfterMessage(TMessage& message) {
  // WM_PRINT carries the target DC in WParam; without one the frame goes to the window's own DC.
  // The base class does not see this message.
  if (message.Msg == WM_PRINT) {
    if (message.WParam) {
      PrintFrame(reinterpret_cast<HDC>(message.WParam));
    } else {
      TReleaseDC dc(Handle, GetWindowDC(Handle));
      if (dc) PrintFrame(dc.Get());
    }
    return;
  }
  TSkinControl::AfterMessage(message);
}

void TSkinEdit::Draw(HDC dc, const RECT& rect) {
  if (!UpDown) FindSpinChild();
  const SIZE client = ClientSize(Handle);
  // Where the client area fills the rectangle in either direction there is no border, and the
  // rings would cover the text.
  if (client.cx == Width(rect) || client.cy == Height(rect)) return;
  // Three rings, each one pixel further in: for 0,0,100,20 the shadow goes there, then white at
  // 1,1,99,19 and at 2,2,98,18.
  RECT ring = rect;
  FrameSolid(dc, ring, SkinColourToRGB(Skin().ButtonShadow));
  InflateRect(&ring, -1, -1);
  FrameSolid(dc, ring, RGB(255, 255, 255));
  InflateRect(&ring, -1, -1);
  FrameSolid(dc, ring, RGB(255, 255, 255));
}

// ---------------------------------------------------------------------------------------------
// TSkinComBox

TSkinComBox::~TSkinComBox() {
  // The hook's callback holds this object's pointer, so it must be gone before the object is.
  editSubclass_.Remove();
  // The list's skin belongs to the combo box's control too: when the control goes it may have
  // been freed first, and then it is no longer listed.
  if (ListSkin && SkinForm) {
    const auto& list = SkinForm->ControlSkins;
    if (std::find(list.begin(), list.end(), ListSkin) != list.end()) delete ListSkin;
  }
  ListSkin = nullptr;
}

// Later tests override earlier ones: pressed wins over hot, hot over focus, focus over disabled.
// An enabled, focused and pressed box gives 2; a disabled one with nothing else set gives 3.
int TSkinComBox::ComboFrame(bool enabled, bool focused, int buttonState) {
  int frame = 1;
  if (!enabled) frame = 3;
  if (focused) frame = 4;
  if (buttonState & kPressed)
    frame = 2;
  else if (buttonState & kHot)
    frame = 4;
  return frame;
}

void TSkinComBox::AttachParts(bool subclassEdit) {
  WindowStyle = Style();
  ListSkin = nullptr;
  if ((WindowStyle & 3) == CBS_SIMPLE) {
    ComboInfo = COMBOBOXINFO{};
    ComboInfo.cbSize = sizeof ComboInfo;
    if (!GetComboBoxInfo(Handle, &ComboInfo)) return;
    ListWindow = ComboInfo.hwndList;
    if (ListWindow && !IsDropDownWindow(ListWindow) && (GetWindowLongA(ListWindow, GWL_STYLE) & WS_CHILD)) {
      ListSkin = new TSkinScrollbarH(Owner());
      ListSkin->AttachHWND(ListWindow, SkinData, nullptr, SkinForm);
    }
    return;
  }
  ListWindow = nullptr;
  if (!subclassEdit) return;
  // The first child is the edit field of a drop-down box. A drop-down list has no edit child, so
  // nothing is hooked.
  EditWindow = GetTopWindow(Handle);
  if (!EditWindow) return;
  editSubclass_.Install(EditWindow, false,
                        [this](UINT msg, WPARAM wParam, LPARAM lParam) { return EditProc(msg, wParam, lParam); });
}

void TSkinComBox::AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) {
  // A second run would make AttachParts forget the existing ListSkin and install the edit hook
  // again.
  if (Attached) return;
  TSkinControl::AttachFrameworkControl(form, skin, canvas, recolour);
  AttachParts(true);
}

void TSkinComBox::AttachHWND(HWND window, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form) {
  if (Attached) return;
  TSkinControl::AttachHWND(window, skin, canvas, form);
  // The inner edit is hooked here only when Unicode is false, whereas the framework path hooks it
  // regardless.
  AttachParts(!Unicode);
}

void TSkinComBox::RestoreColour() {
  TSkinControl::RestoreColour();
  // This hook belongs to the inner window, apart from the combo box's own, so it is taken off
  // separately.
  editSubclass_.Remove();
}

LRESULT TSkinComBox::EditProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The edit handles the message first, so the combo box's frame is painted after the edit's own
  // drawing.
  const LRESULT result = editSubclass_.CallPrevious(msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT:
      PaintNow(nullptr);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ButtonState |= kPressed;
      Repaint();
      break;
    case WM_LBUTTONUP:
      ButtonState &= ~kPressed;
      Repaint();
      break;
    case WM_NCDESTROY:
      // This is the last message the window gets, so the hook has to come off now.
      editSubclass_.Remove();
      break;
    default:
      break;
  }
  return result;
}

void TSkinComBox::AfterMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ButtonState |= kPressed;
      Repaint();
      return;
    case WM_LBUTTONUP:
      ButtonState &= ~kPressed;
      Repaint();
      return;
    case WM_DRAWITEM:
    case WM_NCPAINT:
      Repaint();
      return;
    case CM_MOUSEENTER:
      // ControlEnabled dates from the last Draw. Only the bit changes here; it shows when the box
      // is next drawn.
      if (ControlEnabled) ButtonState |= kHot;
      return;
    case CM_MOUSELEAVE:
      if (ControlEnabled) ButtonState &= ~kHot;
      return;
    default:
      TSkinControl::AfterMessage(message);
      return;
  }
}

void TSkinComBox::Draw(HDC dc, const RECT& rect) {
  const TDataSkinBorder* button = Skin().ComboButton.get();
  if (!button || button->Image.Empty()) return;
  WindowStyle = Style();
  WindowExStyle = ExStyle();
  ComboInfo = COMBOBOXINFO{};
  ComboInfo.cbSize = sizeof ComboInfo;
  // The drop button is reported invisible when the box has none, as with a simple combo box. If
  // the call fails, drawing goes on.
  if (GetComboBoxInfo(Handle, &ComboInfo) && (ComboInfo.stateButton & STATE_SYSTEM_INVISIBLE)) return;
  const HWND focus = GetFocus();
  // In an editable combo box the focus sits in the inner edit, so children count as well.
  Focused = focus && (focus == Handle || IsChild(Handle, focus));
  ControlEnabled = !(WindowStyle & WS_DISABLED);
  const int frame = ComboFrame(ControlEnabled, Focused, ButtonState);
  const int s = GetSystemMetrics(SM_CXHSCROLL);
  const bool mirrored = (WindowExStyle & WS_EX_LEFTSCROLLBAR) != 0;
  const TDataSkinObject* sunk = Skin().SunkEdge.get();

  // This style has one image for the whole box, so no separate button or arrow is drawn.
  if (button->Style == 2) {
    const TDataSkinObject& composed = mirrored && sunk ? *sunk : *button;
    DrawSkinElement(dc, rect, composed.Image, composed.Margins(), frame, composed.FrameCount, true, false, false);
    return;
  }
  const int saved = SaveDC(dc);
  RECT buttonRect{}, arrowRect{};
  if (mirrored) {
    ExcludeClipRect(dc, rect.left + s + 4, rect.top + 2, rect.right - 2, rect.bottom - 2);
    buttonRect = RECT{rect.left, rect.top, rect.left + s + 2, rect.bottom};
    arrowRect = RECT{2, rect.top, s + 2, rect.bottom};
    if (sunk) DrawSkinPart(dc, rect, sunk->FrameCount, frame, *sunk);
    DrawStripFrame(dc, buttonRect, button->FrameCount, frame, button->Image2.Empty() ? button->Image : button->Image2);
  } else {
    // Keeps the text area from being painted over. With s = 17 and a 120 by 21 box, the area from
    // 2 to 99 is left out, the button spans 101 to 120 and the arrow is centred between 101 and
    // 118.
    ExcludeClipRect(dc, rect.left + 2, rect.top + 2, rect.right - s - 4, rect.bottom - 2);
    buttonRect = RECT{rect.right - s - 2, rect.top, rect.right, rect.bottom};
    arrowRect = RECT{rect.right - s - 2, rect.top, rect.right - 2, rect.bottom};
    if (sunk) DrawSkinPart(dc, rect, sunk->FrameCount, frame, *sunk);
    DrawStripFrame(dc, buttonRect, button->FrameCount, frame, button->Image);
  }
  const TDataSkinObject* extra = Skin().ExtraImages.get();
  if (extra && !extra->Image.Empty()) DrawFrameCentered(dc, arrowRect, extra->Image, frame, extra->FrameCount, true);
  // Undoes the clipping, which would otherwise stay in the caller's DC.
  RestoreDC(dc, saved);
}
