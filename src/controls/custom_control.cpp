/*
 * Gives a windowed control its background, non-client border, hover and focus state, and moving
 * and sizing by the mouse. WndProc is the hub: it sends messages to their handlers, in many cases
 * after the base class has seen them. Changes of state mostly end in Invalidate, and Paint later
 * draws from the state as it then is. Some steps hand a result to a later message: EraseBackground
 * leaves themeEraseFailed_ for PaintBackground, and HitTest leaves mouseAction_ for
 * StartMouseAction, which sets movingInProgress_ for the next WM_MOVE. The Current... functions
 * prefer the face controller's object for the present state.
 */
#include "controls/custom_control.h"

#include <vsstyle.h>
#include <windowsx.h>

#include <vector>

#include "controls/control_messages.h"
#include "controls/face_controller.h"
#include "controls/graphic_control_bases.h"
#include "controls/lux_application.h"
#include "controls/resource_lists.h"
#include "controls/theme_drawing.h"
#include "controls/theme_library.h"
#include "framework/scope_guards.h"

namespace {

bool ThemesUsable() { return LUXApplication()->ThemeActive(); }

// A screen point in the window's client coordinates (the window knows where its client area is,
// frames of its parents included).
POINT WindowClientPoint(HWND window, POINT screen) {
  if (window) ::ScreenToClient(window, &screen);
  return screen;
}

}  // namespace

TLUXCustomControl::TLUXCustomControl(TComponent* owner)
    : TCustomControl(owner),
      image_(this, [this] { StateRepaint(); }),
      backFX_(std::make_unique<TLUXBitmapEffectObject>()) {
  // The handler captures this, so the destructor has to clear it before backFX_ goes.
  backFX_->OnChange = [this](TObject*) { StateRepaint(); };
  SetBounds(Left(), Top(), 100, 40);
  SetTabStop(false);
}

TLUXCustomControl::~TLUXCustomControl() {
  // From here on the control is partly gone: no mouse tracking, no notifications.
  Destroying();
  OnMouseEnter = nullptr;
  OnMouseExit = nullptr;
  OnPositionChange = nullptr;
  OnDeferredFocusGained = nullptr;
  OnDeferredFocusLost = nullptr;
  if (HWND window = WindowHandle()) {
    // TME_CANCEL together with TME_LEAVE withdraws a pending request for a leave message to this
    // window.
    TRACKMOUSEEVENT cancel{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_CANCEL, window, 0};
    TrackMouseEvent(&cancel);
  }
  if (MouseControl() == this) SetMouseControl(nullptr);
  if (faceController_) faceController_->UnregisterControl(this);
  // backFX_ is destroyed only after this body, when a change notification would reach a control
  // whose own part is already gone.
  backFX_->OnChange = nullptr;
}

void TLUXCustomControl::DeclarePublishedEvents(TPropertyList& props) {
  props.String("About", &TLUXCustomControl::About, &TLUXCustomControl::SetAbout).NotStored();
  props.Event("OnMouseEnter", &TLUXCustomControl::OnMouseEnter);
  props.Event("OnMouseExit", &TLUXCustomControl::OnMouseExit);
}

void TLUXCustomControl::DeclareImageProperties(TPropertyList& props) {
  props.Object("ImageList", &TLUXCustomControl::ImageList, &TLUXCustomControl::SetImageList)
      .IsStored = [](const TObject* o) { return static_cast<const TLUXCustomControl*>(o)->image_.ListStored(); };
  props.Integer("ImageIndex", &TLUXCustomControl::ImageIndex, &TLUXCustomControl::SetImageIndex);
  props.Integer("ListIndex", &TLUXCustomControl::ListIndex, &TLUXCustomControl::SetListIndex);
}

// True while the control's state is incomplete, at loading or at destruction; SetFaceController
// and BackUpdate then skip their repaints.
bool TLUXCustomControl::Settling() const {
  const TComponentState state = ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csDestroying);
}

// ---------------------------------------------------------------------------------------------
// Properties

void TLUXCustomControl::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  // The opaque style is the reverse of transparent_ and is set first, so that it already fits when
  // the message below makes WndProc recreate the window.
  SetControlOpaque(this, !value);
  Perform(CM_LUXTRANSPARENTCHANGED, 0, 0);
}

void TLUXCustomControl::SetFlat(bool value) {
  if (value == flat_) return;
  flat_ = value;
  // Runs after flat_ has changed and before the border is drawn, so an override sees the new
  // value.
  FlatChanged();
  if (flat_)
    PaintFlatBorder();
  else
    PaintFullBorder();
}

void TLUXCustomControl::SetCtlXP(bool value) {
  if (value == ctlXP_) return;
  ctlXP_ = value;
  ThemeChanged();
}

void TLUXCustomControl::SetBackFXPass(bool value) {
  if (value == backFXPass_) return;
  backFXPass_ = value;
  StateChangeHook();
}

void TLUXCustomControl::SetFaceController(TLUXFaceController* controller) {
  // The old controller is left before the new one is joined, and null only detaches.
  // FreeNotification makes the new controller's destruction arrive in Notification, which clears
  // the pointer.
  if (faceController_) faceController_->UnregisterControl(this);
  faceController_ = controller;
  if (faceController_) {
    faceController_->FreeNotification(this);
    faceController_->RegisterControl(this);
  }
  if (!Settling()) Invalidate();
}

void TLUXCustomControl::EndUpdate(bool repaint) {
  // The count stops at 0, so a surplus call cannot make it negative, though with repaint set it
  // still repaints.
  if (updateCount_ > 0) --updateCount_;
  if (updateCount_ == 0 && repaint) StateRepaint();
}

// ---------------------------------------------------------------------------------------------
// The current state's objects

template <class T>
T* TLUXCustomControl::StateObject() const {
  // Null means that there is no controller or that it has no object of class T for this state;
  // callers must handle both alike. The cast relies on StateSetting answering with the class it
  // was asked for.
  if (!faceController_) return nullptr;
  return static_cast<T*>(faceController_->StateSetting(const_cast<TLUXCustomControl*>(this), T::StaticClass()));
}

TFont* TLUXCustomControl::CurrentFont() {
  TFont* font = StateObject<TFont>();
  return font ? font : Font();
}

TLUX3DCaption* TLUXCustomControl::CurrentFont3D() { return StateObject<TLUX3DCaption>(); }

bool TLUXCustomControl::CurrentTransparent() {
  TLUXCtlSettings* settings = StateObject<TLUXCtlSettings>();
  return settings ? settings->Transparent() : transparent_;
}

bool TLUXCustomControl::CurrentThemeFlag() {
  if (faceController_) return QueryLibraryInterface<ILUXControlState>(this)->GetThemeFlag();
  return ctlXP_;
}

TColor TLUXCustomControl::CurrentColor() {
  TLUXColorObject* color = StateObject<TLUXColorObject>();
  return color ? color->Color() : Color();
}

TLUXFillObject* TLUXCustomControl::CurrentFillObject() { return StateObject<TLUXFillObject>(); }

TLUXBitmapEffectObject* TLUXCustomControl::CurrentBackFX() {
  TLUXBitmapEffectObject* effect = StateObject<TLUXBitmapEffectObject>();
  // Falls back to the control's own effect, so unlike CurrentFont3D, CurrentFillObject and
  // CurrentBevel this does not return null for want of a controller.
  return effect ? effect : backFX_.get();
}

bool TLUXCustomControl::CurrentCtlXP() {
  TLUXCtlSettings* settings = StateObject<TLUXCtlSettings>();
  return settings ? settings->CtlXP() : ctlXP_;
}

bool TLUXCustomControl::CurrentCtl3D() {
  if (faceController_) return QueryLibraryInterface<ILUXControlState>(this)->IsCtl3D();
  return Ctl3D();
}

TLUXBevel* TLUXCustomControl::CurrentBevel() { return StateObject<TLUXBevel>(); }

// ---------------------------------------------------------------------------------------------
// Theme, state and background

void TLUXCustomControl::ThemeChanged() {
  Invalidate();
  // A child of this class answers the message with its own ThemeChanged, so the change travels
  // down the whole branch.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(CM_LUXTHEMECHANGED, 0, 0);
}

bool TLUXCustomControl::UseThemeParentBackground() {
  return transparent_ && ThemesUsable() && ctlXP_ && !BackMapped();
}

void TLUXCustomControl::StateRepaint() {
  if (repaintOnStateChange_) Invalidate();
}

TBitmap* TLUXCustomControl::BackBitmap() { return BackMapped() ? ProviderBitmap(Parent()) : nullptr; }

bool TLUXCustomControl::BackMapped() { return ProviderMapped(Parent(), IsTransparent()); }

HPALETTE TLUXCustomControl::BackPalette() {
  TBitmap* bitmap = BackBitmap();
  return bitmap ? bitmap->Palette() : nullptr;
}

void TLUXCustomControl::BackUpdate() {
  if (Settling()) return;
  // The cached effect was made from the old background and would otherwise be drawn again.
  backFX_->ResetEffectCache();
  Invalidate();
  for (int i = 0; i < BackControlCount(); ++i) {
    TControl* child = BackControl(i);
    auto* user = QueryLibraryInterface<ILUXBackground>(child);
    // BackControl can be overridden, so the control is compared with itself to keep this call from
    // recursing without end. Children that use the background pass the update on to their own.
    if (user && user != static_cast<ILUXBackground*>(this)) user->BackUpdate();
  }
}

void TLUXCustomControl::PaintBackground() {
  if (themeEraseFailed_) return;
  // The parent's picture was already drawn during the erase; a fill here would cover it.
  if (UseThemeParentBackground() && ThemeBackgroundAllowed()) return;
  const RECT client = ClientRect();
  // BackDrawArea returns false in this class, so the colour fill follows; an override that draws
  // the picture returns true to prevent it.
  if (BackDrawArea(Canvas(), client, POINT{0, 0})) return;
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Brush()->SetColor(CurrentColor());
  Canvas()->FillRect(client);
}

void TLUXCustomControl::EraseBackground(TMessage& message) {
  // Reset at each erase, so that one failure does not suppress the background of later paints.
  themeEraseFailed_ = false;
  if (transparent_) {
    if (UseThemeParentBackground() && ThemeBackgroundAllowed()) {
      const TLUXThemeLibrary& theme = ThemeLibrary();
      RECT client = ClientRect();
      const HDC dc = reinterpret_cast<HDC>(message.WParam);
      if (!ThemeLibraryLoaded() || !theme.DrawThemeParentBackground ||
          FAILED(theme.DrawThemeParentBackground(WindowHandle(), dc, &client)))
        themeEraseFailed_ = true;
      // A result of 1 tells Windows that the background is done, so no default erase follows.
      message.Result = 1;
      return;
    }
    // The provider's picture is left to Paint; erasing in a plain colour first would show as
    // flicker.
    if (TransparentMapped()) {
      message.Result = 1;
      return;
    }
  }
  TCustomControl::WndProc(message);
}

void TLUXCustomControl::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
  // Without these class styles Windows does not redraw the whole window at a change of size; the
  // WM_SIZE case in WndProc invalidates it instead.
  params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TLUXCustomControl::Paint() {
  if (ComponentState().Contains(csLoading)) return;
  PaintBackground();
  if (!ComponentState().Contains(csDesigning))
    PaintFlatBorder();
  else if (DrawsDesignFrame())
    DrawDesignOutline(Canvas(), ClientRect());
}

// ---------------------------------------------------------------------------------------------
// Borders

void TLUXCustomControl::PaintFullBorder() { DrawBorder(true); }

void TLUXCustomControl::PaintFlatBorder() {
  if (focused_ || !flat_ || mouseAbove_) return;
  DrawBorder(false);
}

void TLUXCustomControl::DrawBorder(bool full) {
  const HWND window = WindowHandle();
  if (!window) return;
  RECT frame, client;
  GetWindowRect(window, &frame);
  ::GetClientRect(window, &client);
  // A count of 2 maps the rectangle's two corners to the screen, the coordinates GetWindowRect
  // uses.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  // Both rectangles become relative to the window's corner, the origin of the window DC. The
  // client goes first, because frame.left and frame.top are 0 after the next line. A window at
  // (100,100)-(200,140) with a 2-pixel border gives client (2,2)-(98,38) and frame (0,0)-(100,40).
  OffsetRect(&client, -frame.left, -frame.top);
  OffsetRect(&frame, -frame.left, -frame.top);
  if (EqualRect(&frame, &client)) return;  // no non-client area to draw in
  const TReleaseDC dc(window, GetWindowDC(window));
  if (!dc) return;
  // Cuts the client area out of the clip region, so the border drawing cannot touch the control's
  // content.
  ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);

  if (IsThemed() && ThemesUsable() && CurrentCtlXP()) {
    // The tests run from weakest to strongest and the last that holds wins: a disabled control
    // looks disabled even when focused or under the mouse.
    int state = ETS_NORMAL;
    if (Focused()) state = ETS_FOCUSED;
    if (mouseAbove_) state = ETS_HOT;
    if (IsReadOnly()) state = ETS_READONLY;
    if (!Enabled()) state = ETS_DISABLED;
    DrawThemePart(window, L"EDIT", EP_EDITTEXT, state, dc.Get(), frame);
    return;
  }
  auto frameIn = [&](RECT r, int index) {
    const TGdiObject<HBRUSH> brush(CreateSolidBrush(GetSysColor(index)));
    FrameRect(dc.Get(), &r, brush.Get());
  };
  // The flat look paints the border over in the button face colour: one ring, and a second one a
  // pixel further in for a 3D control, whose edge is two pixels wide.
  if (!full) {
    frameIn(frame, COLOR_BTNFACE);
    if (CurrentCtl3D()) {
      RECT inner = frame;
      InflateRect(&inner, -1, -1);
      frameIn(inner, COLOR_BTNFACE);
    }
    return;
  }
  if (!Ctl3D()) {
    frameIn(frame, COLOR_WINDOWFRAME);
    return;
  }
  // The classic sunken client edge: the window-frame colour at the inner top and left, the
  // button face at the inner right and bottom, and a sunken outer edge around them.
  frameIn(RECT{frame.left + 1, frame.top + 1, frame.right, frame.bottom}, COLOR_WINDOWFRAME);
  // The later frames cover parts of the earlier ones. For a 100 x 40 window the first frame keeps
  // its left column 1 and top row 1, this one keeps its right column 98 and bottom row 38, and
  // DrawEdge takes the outermost ring.
  frameIn(RECT{frame.left, frame.top, frame.right - 1, frame.bottom - 1}, COLOR_BTNFACE);
  RECT outer = frame;
  DrawEdge(dc.Get(), &outer, BDR_SUNKENOUTER, BF_RECT);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TLUXCustomControl::MouseEnter() {
  OnMouseEnter(this);
  // hoverState_ stays set while the mouse is over a child window, so coming back from the child
  // does not realign and repaint again.
  if (faceController_ && !hoverState_) {
    hoverState_ = true;
    Realign();
    StateRepaint();
    BackUpdate();
  }
  mouseAbove_ = true;
}

void TLUXCustomControl::MouseExit() {
  // Cleared before the border is drawn, because PaintFlatBorder does nothing while it is set.
  mouseAbove_ = false;
  if (!focused_ && flat_ && !hoverState_) PaintFlatBorder();
  if (faceController_) {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    const POINT p = WindowClientPoint(WindowHandle(), cursor);
    const RECT client = ClientRect();
    // A leave also arrives when the mouse moves onto a child window. The hover state ends only if
    // the cursor is really outside the client area.
    if (!PtInRect(&client, p)) {
      hoverState_ = false;
      Realign();
      StateRepaint();
      BackUpdate();
    }
  }
  OnMouseExit(this);
}

void TLUXCustomControl::HitTest(TMessage& message) {
  TCustomControl::WndProc(message);
  // Cleared before the early returns, so that an answer from an earlier hit test cannot match a
  // later press.
  mouseAction_ = 0;
  if (sizingLocked_ || ComponentState().Contains(csDesigning)) return;
  // The lParam macros keep the sign; screen coordinates are negative on a monitor left of or above
  // the primary one.
  const POINT p = WindowClientPoint(WindowHandle(), POINT{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
  // Only points the base class calls client area are reinterpreted, so scroll bars and real
  // borders keep their meaning.
  if (sizable_ && message.Result == HTCLIENT) {
    const RECT size = GetSizeRect();
    int code;
    // The grip is the corner beyond GetSizeRect: if that returns (0,0)-(88,28) in a 100 x 40
    // client area, the point (90,30) sizes and (90,20) does not.
    if (sizeGripOnly_)
      code = p.x >= size.right && p.y >= size.bottom ? HTBOTTOMRIGHT : 0;
    else
      code = SizingHitTest(p, size, sizingBorderWidth_);
    if (code != 0) {
      // Windows acts on the returned code as if the point lay on a sizing border. Returning here
      // gives sizing precedence over moving.
      message.Result = mouseAction_ = code;
      return;
    }
  }
  const RECT move = GetMoveRect();
  // An aligned control is placed by its parent, so only alNone can be dragged.
  if (Align() == alNone && movable_ && PtInRect(&move, p) && message.Result == HTCLIENT) {
    // Leaves the answer at HTCLIENT over a child control, so the press is not taken for a move.
    if (respectChildControls_ && ControlAtPos(p, true, true)) return;
    message.Result = mouseAction_ = HTCAPTION;
  }
}

// The press that follows a hit test of the control's own: the control comes to the top, and a
// move starts (the framework's mouse-down handling runs, as the client area gets no press of its
// own while the system drags). A hit test alone, which the system asks for at every movement of
// the mouse, changes nothing.
void TLUXCustomControl::StartMouseAction(TMessage& message) {
  // WParam carries the hit-test code of the press. It must equal the control's own last answer, so
  // a press on a genuine non-client part starts nothing here.
  if (mouseAction_ != 0 && static_cast<LRESULT>(message.WParam) == mouseAction_) {
    if (bringToFront_) BringToFront();
    if (mouseAction_ == HTCAPTION) {
      // Has to be set before the base call below, which runs the system's drag loop and returns
      // only when that ends; the WM_MOVE that clears the flag arrives inside it.
      movingInProgress_ = true;
      const POINT p = WindowClientPoint(WindowHandle(), POINT{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
      MouseDown(mbLeft, KeyboardShiftState(), p.x, p.y);
    }
  }
  TCustomControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// Messages

void TLUXCustomControl::WndProc(TMessage& message) {
  // In the designer and during destruction the base class still gets the mouse messages, but hover
  // handling is skipped.
  const bool quiet = ComponentState().Contains(csDesigning) || ComponentState().Contains(csDestroying);
  switch (message.Msg) {
    case WM_ERASEBKGND:
      EraseBackground(message);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomControl::WndProc(message);
      // Posted rather than sent, so the handlers run from a later turn of the message loop and not
      // in the middle of the focus change.
      if (WindowHandle())
        PostMessageA(WindowHandle(), message.Msg == WM_SETFOCUS ? CM_LUXFOCUSGAINED : CM_LUXFOCUSLOST, 0, 0);
      // The controller's objects can differ between focused and unfocused states.
      if (faceController_) StateRepaint();
      return;
    case CM_LUXFOCUSGAINED:
      OnDeferredFocusGained(this);
      return;
    case CM_LUXFOCUSLOST:
      OnDeferredFocusLost(this);
      return;
    case CM_ENTER:
      TCustomControl::WndProc(message);
      focused_ = true;
      if (flat_ || faceController_) PaintFullBorder();
      return;
    case CM_EXIT:
      TCustomControl::WndProc(message);
      // Must come before PaintFlatBorder, which returns at once while focused_ is set.
      focused_ = false;
      PaintFlatBorder();
      return;
    case WM_MOVE:
      TCustomControl::WndProc(message);
      // A mapped control shows the part of the provider's picture behind it, and a move changes
      // which part that is.
      if (TransparentMapped()) {
        backFX_->ResetEffectCache();
        Invalidate();
      }
      // Only a drag begun in StartMouseAction reports PositionChanged; a move made by code leaves
      // the flag false and reports nothing.
      if (movingInProgress_) {
        movingInProgress_ = false;
        PositionChanged();
      }
      return;
    case WM_SIZE:
      TCustomControl::WndProc(message);
      // The cached effect fits the old size. A mapped control goes on to BackUpdate, because its
      // children that show the background have to follow; for others a repaint is enough.
      backFX_->ResetEffectCache();
      if (TransparentMapped())
        BackUpdate();
      else
        Invalidate();
      return;
    case WM_NCHITTEST:
      HitTest(message);
      return;
    case WM_NCLBUTTONDOWN:
      StartMouseAction(message);
      return;
    case WM_THEMECHANGED:
      TCustomControl::WndProc(message);
      ThemeChanged();
      return;
    case CM_MOUSEENTER:
      TCustomControl::WndProc(message);
      if (!quiet) MouseEnter();
      return;
    case CM_MOUSELEAVE:
      TCustomControl::WndProc(message);
      if (!quiet) MouseExit();
      return;
    case CM_LUXTHEMECHANGED:
      ThemeChanged();
      return;
    case CM_LUXBACKGROUNDMOVED:
      if (TransparentMapped())
        for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(CM_LUXPARENTBACKCHANGED, 0, 0);
      return;
    case CM_SYSCOLORCHANGE:
      for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(message.Msg, message.WParam, message.LParam);
      // A transparent control does not repaint here for a change of the system colours.
      if (!transparent_) Invalidate();
      return;
    case CM_LUXTRANSPARENTCHANGED:
      // A hidden control or one without a window has nothing to recreate now.
      if (Visible() && HandleAllocated()) RecreateWnd();
      return;
    default:
      break;
  }
  TCustomControl::WndProc(message);
}

void TLUXCustomControl::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != opRemove) return;
  image_.Removed(component);
  // The pointer is cleared directly, since SetFaceController would call UnregisterControl on a
  // controller that is being removed.
  if (component && component == faceController_) faceController_ = nullptr;
  // The effect's alpha object holds an image list of its own, apart from the one in image_; this
  // drops it before it dangles.
  TLUXAlphaObject* alpha = backFX_->AlphaBlend();
  if (!ComponentState().Contains(csDestroying) && alpha->ImageList() &&
      component == alpha->ImageList())
    alpha->SetImageList(nullptr);
}

void TLUXCustomControl::DefineProperties(TFiler* filer) {
  TCustomControl::DefineProperties(filer);
  image_.DefineProperties(filer);
}
