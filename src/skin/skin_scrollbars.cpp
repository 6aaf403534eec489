/*
 * Covers the standard Windows scroll bars with skinned overlay windows, and paints list-view
 * headers from the skin. An overlay is placed beside its target under the same parent, reads the
 * real bar's rectangle, state and thumb when it is positioned or painted, and passes mouse presses
 * back, so the target still does the scrolling. The skin objects attach the overlays, then react
 * to the target's messages by moving, hiding or invalidating them. The skin data has to be set
 * before an overlay is attached, because attaching positions it at once and a missing skin picture
 * keeps it hidden.
 */
#include "skin/skin_scrollbars.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "framework/graphics.h"
#include "framework/guarded.h"
#include "framework/messages.h"
#include "skin/skin_control_drawing.h"
#include "skin/skin_data.h"
#include "skin/skin_properties.h"
#include "skin/skin_render.h"

namespace {

int RectWidth(const RECT& r) { return r.right - r.left; }
int RectHeight(const RECT& r) { return r.bottom - r.top; }

// Where a window's client area starts inside its window rectangle.
POINT ClientOffsetOf(HWND window) {
  // The client origin in screen coordinates minus the window's corner: a client area starting at
  // (102, 52) in a window at (100, 50) gives (2, 2).
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{origin.x - r.left, origin.y - r.top};
}

// The square between two shown bars, in window coordinates of the scrolled window.
RECT CornerOf(HWND window, const RECT& vertical, const RECT& horizontal) {
  // BarRect is held in client coordinates while painting uses window coordinates, hence the
  // offset. The columns come from the vertical bar and the rows from the horizontal one: x
  // 183..200 and y 283..300 with an offset of (2, 2) give the square 185, 285, 202, 302.
  const POINT offset = ClientOffsetOf(window);
  return RECT{vertical.left + offset.x, horizontal.top + offset.y, vertical.right + offset.x,
              horizontal.bottom + offset.y};
}

}  // namespace

// Works out where the thumb lies along a scroll-bar control, measured from the bar's start. With
// length 200, arrows of 17, range 0..100, page 11 and position 50, the track is 166, the size is
// 166 * 10 / 100, rounded to 17, and the start is 17 + 83 = 100, so the thumb covers 100..117.
TThumbExtent ScrollControlThumb(int length, int arrowSize, const SCROLLINFO& info) {
  const int track = std::max(0, length - 2 * arrowSize);
  const int range = info.nMax - info.nMin;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow; a reversed range then counts as position 0.
  const int position = std::clamp(info.nPos - info.nMin, 0, std::max(range, 0));
  int start = arrowSize;
  int size;
  // With nothing to scroll the thumb stays at the start of the track, as long as an arrow or as
  // the track if that is shorter. This branch also keeps the divisions below away from a zero
  // range.
  if (range <= 0) {
    size = std::min(arrowSize, track);
  } else if (info.nPage != 0) {
    // A page of range + 1 covers everything and gives a thumb as long as the track; a page of 1
    // gives size 0.
    const int page = std::clamp(static_cast<int>(info.nPage), 1, range + 1);
    size = MulDiv(track, page - 1, range);
    if (position != 0) start = arrowSize + MulDiv(track, position, range);
  } else {
    // Without a page size the thumb is as long as an arrow, so it travels over the length less
    // three arrows: at length 200 and arrows of 17 the last position starts at 17 + 149 = 166 and
    // ends at 183, where the far arrow begins.
    size = arrowSize;
    if (position != 0) start = arrowSize + MulDiv(std::max(0, length - 3 * arrowSize), position, range);
  }
  size = std::clamp(size, 0, track);
  // On a bar too short for both arrows the upper limit would drop below arrowSize, so it is raised
  // to it: length 30 with arrows of 17 gives the empty thumb 17..17.
  start = std::clamp(start, arrowSize, std::max(arrowSize, length - arrowSize - size));
  return TThumbExtent{start, start + size};
}

// ---------------------------------------------------------------------------------------------
// TWScrollbar

TWScrollbar::TWScrollbar(TComponent* owner) : TCustomPanel(owner) {
  ArrowSize = GetSystemMetrics(SM_CXHSCROLL);
  SetVisible(false);
}

void TWScrollbar::CreateParams(TCreateParams& params) {
  TCustomPanel::CreateParams(params);
  // The window is created hidden, so it does not appear before UpdatePosition has found its place
  // and shown it.
  params.Style &= ~static_cast<DWORD>(WS_VISIBLE);
}

// Kind 0 is a window's own horizontal bar, 1 its own vertical bar and 2 a separate scroll-bar
// control. Axis is the direction, 0 horizontal and 1 vertical; it equals Kind except for a
// control, where it comes from the control's "Kind" property.
void TWScrollbar::AttachControl(TSkinControl* skinOwner, TWinControl* control, int kind) {
  SkinOwner = skinOwner;
  TargetControl = control;
  Target = control->Handle();
  Kind = kind;
  Axis = kind;
  SetColor(static_cast<TColor>(skinOwner->ParentColour()));
  if (kind == 2) Axis = GetPropLower(control, "Kind") == "sbhorizontal" ? 0 : 1;
  // The overlay becomes a sibling of the target, not a child, so it can lie above it in the
  // z-order. It therefore does not move with the target and needs UpdatePosition after each move.
  SetParentWindow(GetParent(Target));
  UpdatePosition(Target);
}

// Here there is no control object to ask for a direction, so Axis is simply the kind; the caller
// in this file passes 0 and 1.
void TWScrollbar::AttachBareWindow(TSkinControl* skinOwner, HWND window, int kind) {
  SkinOwner = skinOwner;
  TargetControl = nullptr;
  Target = window;
  Kind = kind;
  Axis = kind;
  SetParentWindow(GetParent(Target));
  UpdatePosition(Target);
}

void TWScrollbar::HideBar() {
  // Hiding must not depend on a window existing yet, so the call is made only once a handle has
  // been allocated.
  if (HandleAllocated()) ShowWindow(WindowHandle(), SW_HIDE);
  Shown = false;
}

// Fills `info` for either sort of bar and returns false when the target is gone or cannot be
// queried. The rectangle is in screen coordinates for a window's own bar but in the parent's
// client coordinates for a control, so callers convert according to Kind.
bool TWScrollbar::ReadBar(SCROLLBARINFO& info) const {
  info = SCROLLBARINFO{};
  info.cbSize = sizeof info;
  if (!Target || !IsWindow(Target)) return false;
  if (Kind != 2) return GetScrollBarInfo(Target, Kind == 1 ? OBJID_VSCROLL : OBJID_HSCROLL, &info) != FALSE;
  // A scroll-bar control: its bounds in the parent's client coordinates, the thumb from its
  // scroll information.
  RECT bounds{};
  GetWindowRect(Target, &bounds);
  MapWindowPoints(nullptr, GetParent(Target), reinterpret_cast<POINT*>(&bounds), 2);
  SCROLLINFO scroll{};
  scroll.cbSize = sizeof scroll;
  scroll.fMask = SIF_ALL;
  if (!GetScrollInfo(Target, SB_CTL, &scroll)) return false;
  info.rcScrollBar = bounds;
  const int length = Axis == 1 ? RectHeight(bounds) : RectWidth(bounds);
  const TThumbExtent thumb = ScrollControlThumb(length, ArrowSize, scroll);
  info.xyThumbTop = thumb.Start;
  info.xyThumbBottom = thumb.End;
  const DWORD style = static_cast<DWORD>(GetWindowLongA(Target, GWL_STYLE));
  // The style bits are translated into the state flags GetScrollBarInfo would report, so callers
  // test the same flags for every kind.
  if (style & WS_DISABLED) info.rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  if (!(style & WS_VISIBLE)) info.rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  return true;
}

// Aims the overlay at `window`, which may be a new handle after the target was recreated, then
// shows it exactly over the real bar or hides it. Shown records the outcome, and the skin objects
// rely on it when they repaint.
void TWScrollbar::UpdatePosition(HWND window) {
  Target = window;
  SCROLLBARINFO info{};
  if (!ReadBar(info)) {
    Shown = false;
    return;
  }
  const bool skinHasBar = SkinOwner && SkinOwner->SkinData && SkinOwner->Skin().ScrollbarElement &&
                          !SkinOwner->Skin().ScrollbarElement->Image.Empty();
  // The overlay is hidden when the target is hidden, when the bar itself is not showing, or when
  // the skin has no arrow picture; in the last case the system's bar stays visible.
  if (!(GetWindowLongA(Target, GWL_STYLE) & WS_VISIBLE) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) || !skinHasBar) {
    HideBar();
    return;
  }
  const RECT bar = info.rcScrollBar;
  if (Kind != 2) {
    BarRect = bar;
    MapWindowPoints(nullptr, Target, reinterpret_cast<POINT*>(&BarRect), 2);
  }
  Length = Kind == 1 ? RectHeight(bar) : RectWidth(bar);
  // For a window's own bar this is a screen position, which Press and Release add to overlay
  // coordinates to get back to the screen.
  BarOrigin = POINT{bar.left, bar.top};
  POINT place = BarOrigin;
  // A control's rectangle was already mapped to the parent by ReadBar; converting it again would
  // shift the overlay.
  if (Kind != 2) ::ScreenToClient(GetParent(Target), &place);
  const HWND overlay = Handle();
  ShowWindow(overlay, SW_SHOW);
  Shown = true;
  // Inserting the overlay after the window that precedes the target puts it directly above the
  // target, without raising it over other siblings.
  SetWindowPos(overlay, GetWindow(Target, GW_HWNDPREV), place.x, place.y, RectWidth(bar), RectHeight(bar), 0);
  MoveWindow(overlay, place.x, place.y, RectWidth(bar), RectHeight(bar), TRUE);
}

// Maps a distance along the bar to a scroll code. The tests run from the start of the bar, so each
// needs only its upper bound: with length 200, arrows of 17 and a thumb at 100..117, 50 is page
// up, 110 the thumb, 150 page down and 190 line down. The line and page codes have the same values
// for horizontal bars.
int TWScrollbar::HitTest(int along) const {
  if (along < ArrowSize) return SB_LINEUP;
  if (along < ThumbStart) return SB_PAGEUP;
  if (along < ThumbEnd) return SB_THUMBTRACK;
  if (along < Length - ArrowSize) return SB_PAGEDOWN;
  return SB_LINEDOWN;
}

// Composes the bar in an off-screen picture, in the order face colour, track, arrows, thumb, and
// copies it to the window in one step. It also refreshes Length, ThumbStart and ThumbEnd, which
// HitTest and the next drag paint use.
void TWScrollbar::Paint() {
  if (!SkinOwner || !SkinOwner->SkinData) return;
  const TSkinModel& skin = SkinOwner->Skin();
  const TDataSkinObject* arrows = skin.ScrollbarElement.get();
  if (!arrows || arrows->Image.Empty()) return;
  SCROLLBARINFO info{};
  if (!ReadBar(info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return;
  const bool enabled = !(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  int B = ArrowSize;
  RECT R{0, 0, RectWidth(info.rcScrollBar), RectHeight(info.rcScrollBar)};
  if (R.right < 0 || R.bottom < 0) return;
  const bool vertical = Axis == 1;
  Length = vertical ? R.bottom : R.right;
  // The drawn thickness is the arrow picture's height, but no more than ArrowSize.
  const int t = std::min(arrows->Image.Height(), B);
  // For a control the picture itself has thickness t and is stretched to the window at the end.
  // For a window's own bar the picture keeps the full size and only the drawing area shrinks,
  // below: a bar 20 wide with t = 17 keeps 3 columns of face colour.
  if (Kind == 2) (vertical ? R.right : R.bottom) = t;
  TSkinBitmap picture;
  picture.SetSize(R.right, R.bottom, PixelOf(SkinColourToRGB(skin.ButtonFace)));
  if (picture.Empty()) return;
  if (Kind != 2) (vertical ? R.right : R.bottom) = t;
  TSkinBitmapDC work(picture);
  const HDC w = work.Handle();
  // This mode drops surplus rows and columns instead of blending them, so stretching does not mix
  // neighbouring colours.
  SetStretchBltMode(w, COLORONCOLOR);

  const TDataSkinObject* track = vertical ? skin.VertScroll.get() : skin.HorzScroll.get();
  if (track && !track->Image.Empty()) {
    // The track uses the unshortened arrow size. On a bar shorter than two arrows the rectangle is
    // reversed, and DrawSkinElement draws nothing for it.
    const RECT trackRect = vertical ? RECT{R.left, R.top + B, R.right, R.bottom - B}
                                    : RECT{R.left + B, R.top, R.right - B, R.bottom};
    // The track picture has four frames: 1 for an enabled bar and 3 for a disabled one. The frames
    // lie side by side even for a vertical bar, hence the final false.
    DrawSkinElement(w, trackRect, track->Image, track->Margins(), enabled ? 1 : 3, 4, track->Trans != 0,
                    track->Tile != 0, false);
  }
  const int along = vertical ? RectHeight(R) : RectWidth(R);
  // Arrows that do not fit share the length equally: at length 30, arrows of 17 become 15 each.
  if (2 * B > along) B = along / 2;
  // The strip holds 23 frames. The arrows start at 9 and 13 for a vertical bar and at 1 and 5 for
  // a horizontal one, and the pressed look is the next frame, so a pressed down arrow is 14.
  int first = vertical ? 9 : 1;
  int second = vertical ? 13 : 5;
  if (Pressed && ScrollCode == SB_LINEUP) ++first;
  if (Pressed && ScrollCode == SB_LINEDOWN) ++second;
  const RECT firstRect = vertical ? RECT{R.left, R.top, R.right, R.top + B} : RECT{R.left, R.top, R.left + B, R.bottom};
  const RECT secondRect =
      vertical ? RECT{R.left, R.bottom - B, R.right, R.bottom} : RECT{R.right - B, R.top, R.right, R.bottom};
  DrawStripFrame(w, firstRect, 23, first, arrows->Image);
  DrawStripFrame(w, secondRect, 23, second, arrows->Image);

  // While a window's own thumb is dragged, its position follows the pointer from where the press
  // began and keeps its last painted size. A thumb pressed at 100 and moved by 30 starts at 130;
  // with length 200, arrows of 17 and size 17 it stops at 166.
  if (Kind != 2 && ScrollCode == SB_THUMBTRACK && Pressed) {
    const int size = ThumbEnd - ThumbStart;
    POINT pointer{};
    GetCursorPos(&pointer);
    const int moved = vertical ? pointer.y - PressPos.y : pointer.x - PressPos.x;
    ThumbStart = std::clamp(PressThumbStart + moved, ArrowSize, std::max(ArrowSize, Length - ArrowSize - size));
    ThumbEnd = ThumbStart + size;
  } else {
    ThumbStart = info.xyThumbTop;
    ThumbEnd = info.xyThumbBottom;
  }
  const TDataSkinObject* thumb = vertical ? skin.VertScrollThumb.get() : skin.HorzScrollThumb.get();
  // A disabled bar shows its track and arrows without a thumb.
  if (enabled && thumb && !thumb->Image.Empty()) {
    const int frame = Pressed && ScrollCode == SB_THUMBTRACK ? 2 : 1;
    const RECT thumbRect = vertical ? RECT{0, ThumbStart, t, ThumbEnd} : RECT{ThumbStart, 0, ThumbEnd, t};
    DrawSkinElement(w, thumbRect, thumb->Image, thumb->Margins(), frame, thumb->FrameCount, thumb->Trans != 0, false,
                    false);
  }
  const HDC target = Canvas()->Handle();
  if (Kind == 2) {
    RECT client{};
    GetClientRect(WindowHandle(), &client);
    SetStretchBltMode(target, COLORONCOLOR);
    StretchBlt(target, 0, 0, client.right, client.bottom, w, 0, 0, picture.Width(), picture.Height(), SRCCOPY);
  } else {
    BitBlt(target, 0, 0, picture.Width(), picture.Height(), w, 0, 0, SRCCOPY);
  }
}

// Hands a press on the overlay to the real bar. Default handling of the forwarded message tracks
// the mouse until the button is released, so SendMessageA normally returns only then; Pressed
// stays true for that time and paints during the scrolling show the pressed frame.
void TWScrollbar::Press(TMessage& message) {
  TCustomPanel::WndProc(message);
  POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  const POINT local = point;
  // Non-client messages carry screen coordinates: a click at (5, 40) on a bar whose origin is
  // (500, 100) is sent as (505, 140). A control gets its own client coordinates, kept in `local`.
  if (Kind != 2) point = POINT{point.x + BarOrigin.x, point.y + BarOrigin.y};
  GetCursorPos(&PressPos);
  SCROLLBARINFO info{};
  if (ReadBar(info)) PressThumbStart = info.xyThumbTop;
  // A control's pressed part is worked out here from a fresh thumb position. For a window's own
  // bar ScrollCode arrives through WM_VSCROLL or WM_HSCROLL, which the owner's AfterMessage
  // stores.
  if (Kind == 2) {
    ThumbStart = info.xyThumbTop;
    ThumbEnd = info.xyThumbBottom;
    ScrollCode = HitTest(Axis == 0 ? local.x : local.y);
  }
  Pressed = true;
  if (Kind == 2) Invalidate();
  // Any capture held by this thread is given up first, so that the target's own tracking can take
  // the mouse.
  ReleaseCapture();
  const HWND target = Target;
  if (Kind == 2)
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(local.x, local.y));
  else
    SendMessageA(target, WM_NCLBUTTONDOWN, Kind == 1 ? HTVSCROLL : HTHSCROLL, MAKELPARAM(point.x, point.y));
  Pressed = false;
  ReleaseCapture();
  if (Kind == 2) Invalidate();
}

// Passes a button release on to the target in the coordinates Press uses: screen for a window's
// own bar, client for a control. It is posted, so this handler does not wait for the target to
// process it.
void TWScrollbar::Release(TMessage& message) {
  TCustomPanel::WndProc(message);
  POINT point{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
  if (Kind != 2) point = POINT{point.x + BarOrigin.x, point.y + BarOrigin.y};
  Pressed = false;
  ReleaseCapture();
  if (Kind == 2)
    PostMessageA(Target, WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(point.x, point.y));
  else
    PostMessageA(Target, WM_NCLBUTTONUP, Kind == 1 ? HTVSCROLL : HTHSCROLL, MAKELPARAM(point.x, point.y));
  if (Kind == 2) Invalidate();
}

void TWScrollbar::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    // The second click of a quick pair arrives as a double click; treating it as a press keeps
    // rapid clicks on an arrow scrolling.
    case WM_LBUTTONDBLCLK:
      Press(message);
      return;
    case WM_LBUTTONUP:
      Release(message);
      return;
    case WM_ERASEBKGND:
      // Reporting the background as erased avoids flicker, since Paint copies a complete picture
      // over it.
      message.Result = 1;
      return;
    default:
      TCustomPanel::WndProc(message);
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// TSkinScrollbar

TSkinScrollbar::~TSkinScrollbar() { FreeBars(); }

// The pointers are cleared because the message handlers test them, and because the destructor may
// run this again after RestoreColour.
void TSkinScrollbar::FreeBars() {
  delete HorzBar;
  HorzBar = nullptr;
  delete VertBar;
  VertBar = nullptr;
}

// Covers both bars of a control's window. Skin, form and handle are stored first because the
// overlays read them while attaching. A second call, or a null control, changes nothing.
void TSkinScrollbar::AttachOverlay(TWinControl* control, TSkinData* skin, TCanvas*, TSkinnedForm* form) {
  if (Attached || !control) return;
  SkinData = skin;
  SkinForm = form;
  Control = control;
  Handle = control->Handle();
  Register();
  Bordered = GetPropLower(control, "BorderStyle") != "bsnone";
  HorzBar = new TWScrollbar(this);
  HorzBar->AttachControl(this, control, 0);
  VertBar = new TWScrollbar(this);
  VertBar->AttachControl(this, control, 1);
  // Attaching may already have shown the overlays, so they are hidden again for a control that is
  // not visible.
  if (!control->Visible()) {
    HorzBar->HideBar();
    VertBar->HideBar();
  }
  HookControl(control);
  Attached = true;
  State = kStateAttached;
}

void TSkinScrollbar::RestoreColour() {
  TSkinControl::RestoreColour();
  // The base class runs first and may change State; in the finished state the overlays are left
  // for the destructor.
  if (State != kStateFinished) FreeBars();
}

void TSkinScrollbar::AfterMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL: {
      TWScrollbar* bar = message.Msg == WM_VSCROLL ? VertBar : HorzBar;
      if (!bar) return;
      // The low word is the scroll request, such as SB_LINEUP or SB_THUMBTRACK. Paint compares it
      // to choose the pressed arrow or to let the thumb follow the pointer.
      bar->ScrollCode = LOWORD(message.WParam);
      bar->Invalidate();
      return;
    }
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
      // The overlays are siblings of this window, so a move or resize does not carry them along.
      if (HorzBar) HorzBar->UpdatePosition(Handle);
      if (VertBar) VertBar->UpdatePosition(Handle);
      Repaint();
      return;
    case WM_MOUSEWHEEL:
      // The overlay keeps no scroll position of its own; invalidating it makes Paint read the new
      // thumb from the window.
      if (HorzBar && HorzBar->Shown) HorzBar->Invalidate();
      if (VertBar && VertBar->Shown) VertBar->Invalidate();
      return;
    case CM_VISIBLECHANGED:
      for (TWScrollbar* bar : {HorzBar, VertBar}) {
        if (!bar) continue;
        if (message.WParam == 0)
          bar->HideBar();
        else
          bar->UpdatePosition(Handle);
      }
      return;
    case CM_RECREATEWND:
      // Recreating the control gives it a new window, so the stored handle is replaced before the
      // overlays are aimed at it.
      if (auto* windowed = dynamic_cast<TWinControl*>(Control)) Handle = windowed->WindowHandle();
      if (HorzBar) HorzBar->UpdatePosition(Handle);
      if (VertBar) VertBar->UpdatePosition(Handle);
      return;
    default:
      TSkinControl::AfterMessage(message);
      return;
  }
}

// Refreshes the overlays and paints what they leave open: the corner between two shown bars and,
// for a bordered control, the frame. A hidden overlay is positioned again when the window style
// now has its bar, which catches bars that appeared later.
void TSkinScrollbar::Draw(HDC dc, const RECT& rect) {
  const DWORD style = Style();
  if (VertBar) {
    if (VertBar->Shown)
      VertBar->Invalidate();
    else if (style & WS_VSCROLL)
      VertBar->UpdatePosition(Handle);
  }
  if (HorzBar) {
    if (HorzBar->Shown)
      HorzBar->Invalidate();
    else if (style & WS_HSCROLL)
      HorzBar->UpdatePosition(Handle);
  }
  if (VertBar && HorzBar && VertBar->Shown && HorzBar->Shown)
    FillFaceColor(*this, dc, CornerOf(Handle, VertBar->BarRect, HorzBar->BarRect));
  if (!Bordered) return;
  // Two nested one-pixel frames, the outer in the shadow colour and the inner in the face colour,
  // cover a border two pixels wide.
  FrameSolid(dc, rect, SkinColourToRGB(Skin().ButtonShadow));
  FrameSolid(dc, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, FaceColour());
}

// ---------------------------------------------------------------------------------------------
// TSkinListView

void TSkinListView::AttachOverlay(TWinControl* control, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form) {
  // The base class makes the same test but returns silently, so without this one a second call
  // would create another header skin.
  if (Attached) return;
  TSkinScrollbar::AttachOverlay(control, skin, canvas, form);
  const auto header = reinterpret_cast<HWND>(SendMessageA(Handle, LVM_GETHEADER, 0, 0));
  // A list view without a header window needs nothing beyond the scroll bars.
  if (!header) return;
  HeaderSkin = new TSkinHeader(Owner());
  HeaderSkin->AttachHWND(header, skin, canvas, form);
}

// ---------------------------------------------------------------------------------------------
// TSkinScrollbarH

TSkinScrollbarH::~TSkinScrollbarH() {
  delete HorzBar;
  delete VertBar;
}

// The counterpart for a bare window with no control object: messages are reached by subclassing
// the window instead of hooking a control. The window is subclassed after both overlays exist.
void TSkinScrollbarH::AttachHWND(HWND window, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form) {
  if (Attached) return;
  SkinForm = form;
  SkinData = skin;
  Canvas = canvas;
  Handle = window;
  Control = nullptr;
  Register();
  HorzBar = new TWScrollbar(this);
  HorzBar->AttachBareWindow(this, window, 0);
  VertBar = new TWScrollbar(this);
  VertBar->AttachBareWindow(this, window, 1);
  SubclassWindow(window, false);
  Attached = true;
  State = kStateAttached;
}

void TSkinScrollbarH::RestoreColour() {
  TSkinControl::RestoreColour();
  if (State == kStateFinished) return;
  delete HorzBar;
  HorzBar = nullptr;
  delete VertBar;
  VertBar = nullptr;
}

void TSkinScrollbarH::AfterMessage(TMessage& message) {
  if (VertBar && !IsWindowVisible(Handle)) VertBar->HideBar();
  switch (message.Msg) {
    case WM_SIZE:
    case WM_NCPAINT:
      // Scroll bars belong to the non-client area, so WM_NCPAINT is also a moment when one may
      // have appeared or gone.
      if (HorzBar) HorzBar->UpdatePosition(Handle);
      if (VertBar) VertBar->UpdatePosition(Handle);
      if (message.Msg == WM_SIZE) Repaint();
      return;
    case WM_VSCROLL:
    case WM_HSCROLL: {
      TWScrollbar* bar = message.Msg == WM_VSCROLL ? VertBar : HorzBar;
      if (!bar) return;
      bar->ScrollCode = LOWORD(message.WParam);
      bar->Invalidate();
      return;
    }
    default:
      TSkinControl::AfterMessage(message);
      return;
  }
}

void TSkinScrollbarH::Draw(HDC dc, const RECT&) {
  if (HorzBar && HorzBar->Shown) HorzBar->Invalidate();
  if (VertBar && VertBar->Shown) VertBar->Invalidate();
  if (VertBar && HorzBar && VertBar->Shown && HorzBar->Shown)
    FillFaceColor(*this, dc, CornerOf(Handle, VertBar->BarRect, HorzBar->BarRect));
}

// ---------------------------------------------------------------------------------------------
// TSkinScControl

TSkinScControl::~TSkinScControl() { delete Bar; }

// Covers a stand-alone scroll-bar control with one overlay of kind 2, whose direction
// AttachControl reads from the control.
void TSkinScControl::AttachScrollBar(TWinControl* control, TSkinData* skin, TCanvas*, TSkinnedForm* form) {
  if (Attached || !control) return;
  SkinData = skin;
  SkinForm = form;
  Control = control;
  Handle = control->Handle();
  Register();
  Bar = new TWScrollbar(this);
  // The overlay lies over the control and receives the mouse in its place, so it has to carry the
  // control's hint.
  Bar->SetShowHint(control->ShowHint());
  Bar->SetHint(control->Hint());
  Bar->AttachControl(this, control, 2);
  if (!control->Visible()) Bar->HideBar();
  HookControl(control);
  Attached = true;
  State = kStateAttached;
}

void TSkinScControl::RestoreColour() {
  TSkinControl::RestoreColour();
  if (State == kStateFinished) return;
  delete Bar;
  Bar = nullptr;
}

void TSkinScControl::AfterMessage(TMessage& message) {
  if (!Bar) {
    TSkinControl::AfterMessage(message);
    return;
  }
  switch (message.Msg) {
    case CM_VISIBLECHANGED:
      if (message.WParam == 0)
        Bar->HideBar();
      else
        Bar->UpdatePosition(Handle);
      return;
    // These messages report scrolling or change the position or range, so the overlay is repainted
    // and reads the scroll information afresh; its place does not change.
    case CN_VSCROLL:
    case CN_HSCROLL:
    case SBM_SETSCROLLINFO:
    case SBM_SETPOS:
    case SBM_SETRANGE:
      Bar->Invalidate();
      return;
    case WM_WINDOWPOSCHANGED:
      Bar->UpdatePosition(Handle);
      return;
    case WM_NCPAINT:
      // The window may have been recreated since the last message, so the handle is read again
      // before the overlay is aimed at it.
      if (auto* windowed = dynamic_cast<TWinControl*>(Control)) Handle = windowed->WindowHandle();
      Bar->UpdatePosition(Handle);
      return;
    default:
      TSkinControl::AfterMessage(message);
      return;
  }
}

void TSkinScControl::Draw(HDC, const RECT&) {
  if (Bar) Bar->Invalidate();
}

// ---------------------------------------------------------------------------------------------
// TSkinHeader

bool TSkinHeader::HasImage() const { return Skin().Headerbar && !Skin().Headerbar->Image.Empty(); }

bool TSkinHeader::BeforeMessage(TMessage& message) {
  // Erasing is suppressed only when there is a header picture to cover the area; without one Draw
  // paints nothing and the usual handling must stay.
  if (message.Msg == WM_ERASEBKGND && HasImage()) {
    message.Result = 1;
    return false;
  }
  return TSkinControl::BeforeMessage(message);
}

// Draws the whole header off screen, item by item, then copies it to `dc` at once. Without a
// header picture it leaves the destination untouched.
void TSkinHeader::Draw(HDC dc, const RECT& rect) {
  if (!HasImage()) return;
  const TDataSkinObject& bar = *Skin().Headerbar;
  TSkinBitmap picture;
  picture.SetSize(RectWidth(rect), RectHeight(rect));
  if (picture.Empty()) return;
  TSkinBitmapDC work(picture);
  const HDC w = work.Handle();
  // Declared after `work`, so it is destroyed first, while the device context still exists.
  const TSelectObject font(w, WindowFont());
  SetBkMode(w, TRANSPARENT);
  SetTextColor(w, SkinColourToRGB(bar.NormalColour2));
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessageA(Handle, HDM_GETIMAGELIST, 0, 0));
  const int count = static_cast<int>(SendMessageA(Handle, HDM_GETITEMCOUNT, 0, 0));
  int right = 0;
  for (int i = 0; i < count; ++i) {
    RECT item{};
    if (!SendMessageA(Handle, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) continue;
    // The largest right edge is kept rather than the last one, because items can be displayed in
    // an order other than their index order.
    right = std::max(right, static_cast<int>(item.right));
    char16_t text[202] = {};
    HDITEMW data{};
    data.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
    data.pszText = reinterpret_cast<LPWSTR>(text);
    // One less than the buffer, so the final zero remains and the text is terminated even at full
    // length.
    data.cchTextMax = 201;
    SendMessageW(Handle, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&data));
    DrawSkinElement(w, item, bar.Image, bar.Margins(), 1, bar.FrameCount, false, bar.Tile != 0, false);
    const std::u16string caption(text);
    // An item without text keeps its background but gets no image either.
    if (caption.empty()) continue;
    const UINT alignment = (data.fmt & HDF_RIGHT) ? DT_RIGHT : (data.fmt & HDF_CENTER) ? DT_CENTER : DT_LEFT;
    // The image index counts only when the format says so; otherwise -1 and a null list mean text
    // alone.
    const bool withImage = (data.fmt & (HDF_IMAGE | HDF_OWNERDRAW)) != 0;
    DrawImageText(w, item, alignment, caption, withImage ? data.iImage : -1, withImage ? images : nullptr);
  }
  // The space after the last item is drawn as one more blank item: a header 300 wide whose items
  // end at 240 gets one from 240 to 300.
  if (RectWidth(rect) > right)
    DrawSkinElement(w, RECT{right, 0, RectWidth(rect), RectHeight(rect)}, bar.Image, bar.Margins(), 1, bar.FrameCount, false,
                    bar.Tile != 0, false);
  BitBlt(dc, rect.left, rect.top, RectWidth(rect), RectHeight(rect), w, 0, 0, SRCCOPY);
}
