/*
 * Paints windowed container panels and hands the picture behind them to transparent children. A
 * request for background climbs from child to parent: a panel with its own cached picture answers
 * from it, otherwise the request goes on to the provider above, with the point shifted by frame
 * and position at each step. Changes to bevel, fill, size, place or colour only mark the cached
 * picture invalid, and Picture() rebuilds it on the next request. Painting goes background first,
 * then frame, then caption. The form display at the end takes ownership of a form, turns its
 * window into a child window and keeps it placed as the panel is resized.
 */
#include "controls/panels.h"

#include <algorithm>

#include "controls/caption.h"
#include "controls/control_messages.h"
#include "controls/effect_text.h"
#include "controls/face_controller.h"
#include "controls/fill_control.h"
#include "controls/font_type.h"
#include "controls/gdi_scopes.h"
#include "controls/graphic_control_bases.h"
#include "controls/resource_lists.h"
#include "controls/text_procedures.h"
#include "controls/window_placement.h"
#include "framework/forms.h"
#include "framework/messages.h"

namespace {

// The comma expression makes the initialiser run RegisterClasses during static initialisation,
// before any code asks for these two classes by name. The value itself is not used, hence
// maybe_unused.
[[maybe_unused]] const bool registered =
    (RegisterClasses({TLUXPanelFill::StaticClass(), TLUXFormDisplay::StaticClass()}), true);

// The point in the bitmap of the provider behind `control`: the control's corner, moved by a
// parent that provides (a form's background component takes window points as they are).
POINT ProviderPoint(TControl* control, POINT point) {
  // With a control at (10, 20), point (3, 4) becomes (13, 24). If the parent is the provider, the
  // corner first goes through the parent's BackOffset, which may call this function again for its
  // own parent, so nested panels add up their offsets.
  bool parentIsProvider = false;
  ILUXBackground* provider = FindBackgroundProvider(control->Parent(), parentIsProvider);
  POINT base{control->Left(), control->Top()};
  if (provider && parentIsProvider) base = provider->BackOffset(base);
  return POINT{point.x + base.x, point.y + base.y};
}

void CopyPart(TCanvas* canvas, const RECT& dest, TBitmap* bitmap, POINT from) {
  BitBlt(canvas->Handle(), dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top,
         bitmap->Canvas()->Handle(), from.x, from.y, SRCCOPY);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLUXCustomPanel

TLUXCustomPanel::TLUXCustomPanel(TComponent* owner) : TLUXCustomControl(owner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks,
                                csReplicatable});
  SetColor(clBtnFace);
  SetParentColor(false);
}

// Takes the frame as equally thick on opposite sides: a panel 200 wide with a client area 196 wide
// gives a shift of 2. Children are placed in client coordinates while the provided pictures count
// from the panel's outer corner, so this bridges the two.
POINT TLUXCustomPanel::FrameShift() {
  const RECT client = ClientRect();
  return POINT{(Width() - (client.right - client.left)) / 2, (Height() - (client.bottom - client.top)) / 2};
}

TBitmap* TLUXCustomPanel::BackBitmap() { return TLUXCustomControl::BackBitmap(); }

POINT TLUXCustomPanel::BackOffset(POINT point) {
  const POINT shift = FrameShift();
  const POINT inPanel{point.x + shift.x, point.y + shift.y};
  // The picture is the one the panel's own parent offers: points move by the panel's place there.
  return BackMapped() ? ProviderPoint(this, inPanel) : inPanel;
}

// Returns false when nothing was drawn (still settling, no canvas, no bitmap or an empty one), so
// the caller has to paint the area some other way.
bool TLUXCustomPanel::BackDrawArea(TCanvas* canvas, const RECT& dest, POINT point) {
  if (Settling() || !canvas) return false;
  TBitmap* bitmap = BackBitmap();
  if (!bitmap || bitmap->Empty()) return false;
  CopyPart(canvas, dest, bitmap, BackOffset(point));
  return true;
}

// ---------------------------------------------------------------------------------------------
// TLUXCustomBevelPanel

TLUXCustomBevelPanel::TLUXCustomBevelPanel(TComponent* owner)
    : TLUXCustomPanel(owner), bevel_(std::make_unique<TLUXBevel>()) {
  bevel_->OnChange = [this](TObject*) { BevelChanged(); };
}

// bevel_ is destroyed after this body has run. Without the reset, a notification from it at that
// point would call into a panel that is already partly destroyed.
TLUXCustomBevelPanel::~TLUXCustomBevelPanel() { bevel_->OnChange = nullptr; }

// Copies into the existing object and ignores null. The bevel object is never replaced, so a
// pointer obtained from Bevel() stays good for the panel's lifetime.
void TLUXCustomBevelPanel::SetBevel(TLUXBevel* value) {
  if (value) bevel_->Assign(value);
}

// Never returns null: without a state bevel from CurrentBevel() it falls back to the panel's own,
// so callers use the result unchecked.
TLUXBevel* TLUXCustomBevelPanel::PaintingBevel() {
  TLUXBevel* bevel = CurrentBevel();
  return bevel ? bevel : bevel_.get();
}

bool TLUXCustomBevelPanel::WindowDrawsEdge() { return bevel_->Mode() == bmWindows && !IsThemed(); }

void TLUXCustomBevelPanel::CreateParams(TCreateParams& params) {
  TLUXCustomPanel::CreateParams(params);
  // Remembered before the early return, for every mode, because BevelChanged compares it with the
  // new mode to decide whether the existing window has the wrong edge style.
  createdMode_ = bevel_->Mode();
  if (!WindowDrawsEdge()) return;
  if (Ctl3D())
    params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    params.Style |= WS_BORDER;
}

void TLUXCustomBevelPanel::BevelChanged() {
  // The Windows edge is the window's own: the bevel then takes no room of the client area.
  const bool windowEdge = WindowDrawsEdge();
  if (bevel_->WindowEdge() != windowEdge) {
    // The handler is taken off while the flag is set, since a notification from SetWindowEdge
    // would enter this method again.
    bevel_->OnChange = nullptr;
    bevel_->SetWindowEdge(windowEdge);
    bevel_->OnChange = [this](TObject*) { BevelChanged(); };
  }
  if (ComponentState().Contains(csLoading)) return;
  // The edge is a window style chosen in CreateParams, so moving into or out of bmWindows needs a
  // new window. A change between two other modes needs just the realign and repaint below.
  if (HandleAllocated() && (createdMode_ == bmWindows) != (bevel_->Mode() == bmWindows)) {
    RecreateWnd();
    return;
  }
  Realign();
  Invalidate();
}

void TLUXCustomBevelPanel::AlignControls(TControl* control, RECT& rect) {
  rect = PaintingBevel()->BevelClientRect(rect);
  // A bevel thicker than the panel could turn the rectangle inside out. Left 3 and right 1, for
  // example, become 3 and 3: zero width instead of a negative one for the alignment code.
  rect.right = std::max(rect.left, rect.right);
  rect.bottom = std::max(rect.top, rect.bottom);
  TLUXCustomPanel::AlignControls(control, rect);
}

void TLUXCustomBevelPanel::Paint() {
  if (ComponentState().Contains(csLoading)) return;
  if (ComponentState().Contains(csDesigning)) {
    TLUXCustomPanel::Paint();
    return;
  }
  PaintBackground();
  PaintFrame(Transparent());
}

void TLUXCustomBevelPanel::PaintFrame(bool transparent) {
  const RECT client = ClientRect();
  PaintingBevel()->PaintBevel(Canvas(), client, transparent);
  // The grip is drawn after the bevel so that it lies on top. With scroll bar metrics of 17 and a
  // client area of 200 by 100 it covers (183, 83) to (200, 100).
  if (!sizeGrip_) return;
  RECT grip{client.right - GetSystemMetrics(SM_CXHSCROLL), client.bottom - GetSystemMetrics(SM_CYVSCROLL),
            client.right, client.bottom};
  DrawFrameControl(Canvas()->Handle(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

void TLUXCustomBevelPanel::MouseEnter() {
  TLUXCustomPanel::MouseEnter();
  if (Flat() && !Focused()) Invalidate();
}

void TLUXCustomBevelPanel::WndProc(TMessage& message) {
  // CreateParams picks WS_EX_CLIENTEDGE or WS_BORDER by Ctl3D(), so the window is created again
  // once the inherited handler has dealt with the change.
  if (message.Msg == CM_CTL3DCHANGED && WindowDrawsEdge() && HandleAllocated()) {
    TLUXCustomPanel::WndProc(message);
    RecreateWnd();
    return;
  }
  TLUXCustomPanel::WndProc(message);
}

TLUXCustomStatusBar::TLUXCustomStatusBar(TComponent* owner) : TLUXCustomBevelPanel(owner) { SetSizeGrip(true); }

// ---------------------------------------------------------------------------------------------
// TLUXCustomParentPanel

TLUXCustomParentPanel::TLUXCustomParentPanel(TComponent* owner) : TLUXCustomBevelPanel(owner) {}

TLUXCustomParentPanel::~TLUXCustomParentPanel() = default;

void TLUXCustomParentPanel::SetFDSupport(bool value) {
  if (value == fdSupport_) return;
  fdSupport_ = value;
  UpdatePicture();
}

// The base keeps no picture. Picture() then drops its bitmap and the background methods fall
// through to what the parent offers.
bool TLUXCustomParentPanel::BuildPicture(TBitmap*) { return false; }

// A null result has two meanings. While settling or without a size, pictureValid_ stays false and
// the next call tries again. After BuildPicture has returned false, pictureValid_ is true and null
// is the lasting answer until UpdatePicture or BevelChanged clears the flag.
TBitmap* TLUXCustomParentPanel::Picture() {
  if (pictureValid_) return picture_.get();
  if (Settling() || Width() <= 0 || Height() <= 0) return nullptr;
  if (!picture_) picture_ = std::make_unique<TBitmap>();
  if (!BuildPicture(picture_.get())) picture_.reset();
  pictureValid_ = true;
  return picture_.get();
}

// The flag is cleared before BackUpdate so that anything asking for the background in response
// gets a new picture. The bitmap object is kept and reused by the next build.
void TLUXCustomParentPanel::UpdatePicture() {
  pictureValid_ = false;
  BackUpdate();
}

ILUXBackground* TLUXCustomParentPanel::FormDisplayBackground() {
  if (!fdSupport_ || !Transparent()) return nullptr;
  TCustomForm* form = GetParentForm(this);
  if (!form || !form->HandleAllocated()) return nullptr;
  // Goes from the form's window to its parent window and on to the control that owns it. GetParent
  // can also return the owner of a popup window, so the display must name this form as its own as
  // well. The result is the provider behind the display, not the display itself.
  auto* display = dynamic_cast<TLUXFormDisplay*>(FindControl(GetParent(form->WindowHandle())));
  if (!display || display->Form() != form) return nullptr;
  bool parentIsProvider = false;
  return FindBackgroundProvider(display->Parent(), parentIsProvider);
}

// Order of preference: the background behind a hosting form display, the panel's own picture, then
// the parent's. BackMapped asks in the same order and must be kept in step.
TBitmap* TLUXCustomParentPanel::BackBitmap() {
  if (ILUXBackground* display = FormDisplayBackground()) return display->BackBitmap();
  if (TBitmap* picture = Picture()) return picture;
  return TLUXCustomBevelPanel::BackBitmap();
}

bool TLUXCustomParentPanel::BackMapped() {
  if (ILUXBackground* display = FormDisplayBackground()) return display->BackMapped();
  return Picture() != nullptr || TLUXCustomBevelPanel::BackMapped();
}

POINT TLUXCustomParentPanel::BackOffset(POINT point) {
  // The own picture covers the full Width() by Height(), frame included, so only the frame shift
  // applies: with a 2 pixel frame, client point (0, 0) is picture point (2, 2). The panel's place
  // in its parent plays no part here.
  if (Picture()) {
    const POINT shift = FrameShift();
    return POINT{point.x + shift.x, point.y + shift.y};
  }
  return TLUXCustomBevelPanel::BackOffset(point);
}

bool TLUXCustomParentPanel::BackDrawArea(TCanvas* canvas, const RECT& dest, POINT point) {
  if (Settling() || !canvas) return false;
  TBitmap* picture = Picture();
  if (!picture) return TLUXCustomBevelPanel::BackDrawArea(canvas, dest, point);
  // A named local, so that it lives until the copy below is finished. NoHandleUpdate passes a null
  // palette in place of the picture's.
  const TLUXRealizedPalette palette(canvas->Handle(), noHandleUpdate_ ? nullptr : picture->Palette());
  CopyPart(canvas, dest, picture, BackOffset(point));
  return true;
}

HPALETTE TLUXCustomParentPanel::BackPalette() {
  if (TBitmap* picture = Picture()) return picture->Palette();
  return TLUXCustomBevelPanel::BackPalette();
}

void TLUXCustomParentPanel::BevelChanged() {
  // Marked before the inherited handler, because that may recreate, realign or invalidate the
  // panel, and a repaint that follows must not find the old picture valid.
  pictureValid_ = false;
  TLUXCustomBevelPanel::BevelChanged();
}

void TLUXCustomParentPanel::Loaded() {
  TLUXCustomBevelPanel::Loaded();
  UpdatePicture();
}

void TLUXCustomParentPanel::Notification(TComponent* component, TOperation operation) {
  // Compared before the inherited call, which may let go of the list and leave ImageList() with
  // nothing to compare.
  const bool listGoes = operation == opRemove && component && component == static_cast<TComponent*>(ImageList());
  TLUXCustomBevelPanel::Notification(component, operation);
  if (listGoes) UpdatePicture();
}

void TLUXCustomParentPanel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_SIZE:
    // A move matters as well as a resize: a transparent panel's picture is cut from its parent's
    // at the panel's position. The inherited handler runs first so that the rebuild sees the new
    // bounds.
    case WM_MOVE:
      TLUXCustomBevelPanel::WndProc(message);
      UpdatePicture();
      return;
    case CM_COLORCHANGED:
      TLUXCustomBevelPanel::WndProc(message);
      UpdatePicture();
      return;
    default:
      break;
  }
  TLUXCustomBevelPanel::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TLUXCustomPanelFill

TLUXCustomPanelFill::TLUXCustomPanelFill(TComponent* owner)
    : TLUXCustomParentPanel(owner),
      fontFX_(std::make_unique<TLUXFxCaption>()),
      fillObject_(std::make_unique<TLUXFillObject>()) {
  fontFX_->OnChange = [this](TObject* sender) { FontFXChanged(sender); };
  fillObject_->OnChange = [this](TObject*) { FillObjectChanged(); };
  TControlStyle style = ControlStyle();
  style.Include(csSetCaption);
  SetControlStyle(style);
}

TLUXCustomPanelFill::~TLUXCustomPanelFill() {
  // Both objects outlive this body, so their handlers are removed before they could call into a
  // half-destroyed panel.
  fontFX_->OnChange = nullptr;
  fillObject_->OnChange = nullptr;
}

void TLUXCustomPanelFill::SetAlignment(TLUXAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TLUXCustomPanelFill::SetFontFX(TLUXFxCaption* value) {
  if (value) fontFX_->Assign(value);
}

void TLUXCustomPanelFill::SetFillObject(TLUXFillObject* value) {
  if (value) fillObject_->Assign(value);
}

void TLUXCustomPanelFill::SetTransparentBorder(bool value) {
  if (value == transparentBorder_) return;
  transparentBorder_ = value;
  Invalidate();
}

void TLUXCustomPanelFill::FontFXChanged(TObject* sender) {
  // The system turns only outline fonts.
  if (sender == fontFX_.get() && fontFX_->Angle() != 0 && !FontIsTrueType(Font())) {
    Font()->SetName("Arial");  // notifies again
    return;
  }
  if (!Settling()) Invalidate();
}

void TLUXCustomPanelFill::FillObjectChanged() {
  LoadFillListPicture(ImageEmpty() ? nullptr : ImageList(), ListIndex(), ImageIndex(), fillObject_.get());
  UpdatePicture();
}

UINT TLUXCustomPanelFill::CaptionDrawTextFlags() const {
  return AlignmentDrawTextFlags(alignment_) | DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX;
}

// Always keeps a picture. Frame and caption are not part of it; Paint adds those on the window.
bool TLUXCustomPanelFill::BuildPicture(TBitmap* picture) {
  const int width = Width(), height = Height();
  picture->SetPixelFormat(pf24bit);
  picture->SetSize(width, height);
  TCanvas* canvas = picture->Canvas();
  const RECT whole{0, 0, width, height};
  // Calls the inherited BackBitmap on purpose. The panel's own override would ask Picture(), which
  // is in the middle of this build, and recurse. With nothing behind, even a transparent panel
  // takes the solid branch.
  TBitmap* behind = Transparent() ? TLUXCustomBevelPanel::BackBitmap() : nullptr;
  if (behind && !behind->Empty()) {
    // A transparent panel shows what its parent offers behind it.
    CopyPart(canvas, whole, behind, ProviderPoint(this, POINT{0, 0}));
  } else {
    // The solid colour goes down first, so any part the fill object leaves alone still has a
    // defined colour.
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(CurrentColor());
    canvas->FillRect(whole);
    TLUXFillObject* fill = CurrentFillObject();
    (fill ? fill : fillObject_.get())->Fill(canvas, whole, CurrentColor());
  }
  // GDI queues drawing calls, so they are flushed before the effects work on the bitmap; otherwise
  // its pixels might not hold the drawing yet.
  GdiFlush();
  CurrentBackFX()->ApplyEffects(picture);
  return true;
}

void TLUXCustomPanelFill::Paint() {
  if (ComponentState().Contains(csLoading)) return;
  PaintBackground();
  if (!ComponentState().Contains(csDesigning)) PaintFrame(transparentBorder_);
  PaintCaption();
}

void TLUXCustomPanelFill::PaintCaption() {
  const std::string text = Caption();
  if (text.empty()) return;
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(CurrentFont());
  canvas->Brush()->SetStyle(bsClear);
  canvas->Brush()->SetColor(CurrentColor());
  const UINT flags = CaptionDrawTextFlags();
  RECT rect = PaintingBevel()->BevelClientRect(ClientRect());
  const TLUXEffectTextProcs& procs = LUXEffectTextProcs();
  // Turned text is placed by a rectangle computed from its effect. Top-left alignment and an angle
  // of 0 use the bevel's inner rectangle as it is. Either entry of the procedure table may be
  // null; without DrawFxText no caption appears.
  if (fontFX_->Angle() != 0 && alignment_ != agTopLeft && procs.AlignTextRect)
    rect = procs.AlignTextRect(canvas, canvas->Font(), text, fontFX_.get(), alignment_, flags, false, false, rect);
  const uint8_t effectFlags = (Enabled() ? LUXTextEnabled : 0) | LUXTextClip;
  if (procs.DrawFxText) procs.DrawFxText(canvas, text, fontFX_.get(), nullptr, effectFlags, flags, rect);
}

void TLUXCustomPanelFill::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_FONTCHANGED:
      // A font that cannot be turned puts the effect's angle back.
      if (fontFX_->Angle() != 0 && !FontIsTrueType(Font())) fontFX_->SetAngle(0);
      TLUXCustomParentPanel::WndProc(message);
      return;
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
      TLUXCustomParentPanel::WndProc(message);
      Invalidate();
      return;
    default:
      break;
  }
  TLUXCustomParentPanel::WndProc(message);
}

// The declared defaults repeat the starting values of the fields and the constructor's colour
// (agCenter, false, clBtnFace), so change both together.
void TLUXPanelFill::DeclareProperties(TPropertyList& props) {
  DeclarePublishedEvents(props);
  DeclareImageProperties(props);
  props.Enum("Alignment", &TLUXCustomPanelFill::Alignment, &TLUXCustomPanelFill::SetAlignment, LUXAlignmentInfo)
      .Default(agCenter);
  props.Object("BackFX", &TLUXCustomControl::BackFX, &TLUXCustomControl::SetBackFX);
  props.Boolean("BackFXPass", &TLUXCustomControl::BackFXPass, &TLUXCustomControl::SetBackFXPass).Default(0);
  props.Object("Bevel", &TLUXCustomBevelPanel::Bevel, &TLUXCustomBevelPanel::SetBevel);
  DeclareColorDefaults(props, clBtnFace, false);
  props.Object("FaceController", &TLUXCustomControl::FaceController, &TLUXCustomControl::SetFaceController);
  props.Boolean("FDSupport", &TLUXCustomParentPanel::FDSupport, &TLUXCustomParentPanel::SetFDSupport).Default(0);
  props.Object("FillObject", &TLUXCustomPanelFill::FillObject, &TLUXCustomPanelFill::SetFillObject);
  props.Object("FontFX", &TLUXCustomPanelFill::FontFX, &TLUXCustomPanelFill::SetFontFX);
  props.Boolean("NoHandleUpdate", &TLUXCustomParentPanel::NoHandleUpdate, &TLUXCustomParentPanel::SetNoHandleUpdate)
      .Default(0);
  props.Boolean("Transparent", &TLUXCustomControl::Transparent, &TLUXCustomControl::SetTransparent).Default(0);
  props.Boolean("TransparentBorder", &TLUXCustomPanelFill::TransparentBorder,
                &TLUXCustomPanelFill::SetTransparentBorder)
      .Default(0);
}

// ---------------------------------------------------------------------------------------------
// TLUXFormDisplay

const TEnumInfo LUXFormDisplayPositionInfo{
    "TLUXFormDisplayPosition",
    {"fdpTopLeft", "fdpTopCenter", "fdpTopRight", "fdpCenterLeft", "fdpCenter", "fdpCenterRight", "fdpBottomLeft",
     "fdpBottomCenter", "fdpBottomRight", "fdpClient"}};

TLUXFormDisplay::TLUXFormDisplay(TComponent* owner) : TLUXCustomBevelPanel(owner) { Bevel()->SetMode(bmWindows); }

TLUXFormDisplay::~TLUXFormDisplay() {
  // The hosted form's window is a child of this one: it goes with it.
  FreeForm();
}

void TLUXFormDisplay::DeclareProperties(TPropertyList& props) {
  DeclarePublishedEvents(props);
  props.Object("Bevel", &TLUXCustomBevelPanel::Bevel, &TLUXCustomBevelPanel::SetBevel);
  props.String("FormName", &TLUXFormDisplay::FormName, &TLUXFormDisplay::SetFormName);
  props.Enum("Position", &TLUXFormDisplay::Position, &TLUXFormDisplay::SetPosition, LUXFormDisplayPositionInfo)
      .Default(fdpClient);
  props.Event("OnChange", &TLUXFormDisplay::OnChange);
}

void TLUXFormDisplay::SetFormName(const std::string& value) {
  // While loading, the named form may not exist yet, so the name is just stored and Loaded applies
  // it. At design time it stays a plain string and no form is hosted.
  const TComponentState state = ComponentState();
  if (state.Contains(csDesigning) || state.Contains(csLoading)) {
    formName_ = value;
    return;
  }
  if (IsBlankString(value)) {
    FreeForm();
    formName_.clear();
    return;
  }
  if (!Screen) return;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    // The form this display sits on is left out, since it cannot become a child of its own
    // descendant. If no name matches, the hosted form and formName_ stay as they were.
    if (form != GetParentForm(this) && SameText(form->Name(), value)) {
      SetForm(form);
      return;
    }
  }
}

void TLUXFormDisplay::SetForm(TCustomForm* form) {
  if (!form) throw ELUXFormDisplayError("TLUXFormDisplay: Form not instanced!");
  if (form == form_) return;
  // Deletes the form hosted so far, so a caller must not keep using it after giving the display
  // another.
  FreeForm();
  form_ = form;
  // Asks to be told when the form is destroyed elsewhere; Notification then clears form_.
  form_->FreeNotification(this);
  const HWND window = form_->Handle();
  // Replaces the whole style, which removes caption, border and the visible bit. WS_CHILD has to
  // be set before SetParent, which does not change it. The window is then placed while hidden and
  // shown at its final position.
  SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
  SetWindowLongPtrA(window, GWL_EXSTYLE, 0);
  ::SetParent(window, Handle());
  PlaceForm();
  ShowWindow(window, SW_SHOW);
  ::SetFocus(window);
  // Set before OnChange so that a handler reads the new name.
  formName_ = form_->Name();
  OnChange(this);
}

void TLUXFormDisplay::SetPosition(TLUXFormDisplayPosition value) {
  if (value == position_) return;
  position_ = value;
  PlaceForm();
}

void TLUXFormDisplay::PlaceForm() {
  // A position set before the form or either window exists is only stored; SetForm and WM_SIZE
  // place the form later.
  if (!form_ || !form_->HandleAllocated() || !HandleAllocated()) return;
  const RECT client = Bevel()->BevelClientRect(ClientRect());
  RECT place = client;
  if (position_ != fdpClient) {
    RECT own{0, 0, form_->Width(), form_->Height()};
    // The cast needs the first nine positions to have the same numeric values as their
    // TLUXAlignment counterparts: fdpCenter, for example, is passed on as 4. fdpClient, value 9,
    // is kept out by the test above.
    place = AlignRect(static_cast<TLUXAlignment>(position_), own, client);
  }
  MoveWindow(form_->WindowHandle(), place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

void TLUXFormDisplay::FreeForm() {
  TCustomForm* form = form_;
  // Cleared before the delete, so notifications sent while the form is destroyed find no hosted
  // form. With none hosted, the delete of null does nothing.
  form_ = nullptr;
  delete form;
}

void TLUXFormDisplay::Loaded() {
  TLUXCustomBevelPanel::Loaded();
  if (!IsBlankString(formName_)) SetFormName(formName_);
}

void TLUXFormDisplay::Notification(TComponent* component, TOperation operation) {
  TLUXCustomBevelPanel::Notification(component, operation);
  // The form is being destroyed by someone else, so the pointer is dropped without a delete.
  // formName_ keeps its last value.
  if (operation == opRemove && component && component == form_) form_ = nullptr;
}

void TLUXFormDisplay::WndProc(TMessage& message) {
  // The inherited handler goes first so that PlaceForm measures the new client area.
  TLUXCustomBevelPanel::WndProc(message);
  if (message.Msg == WM_SIZE) PlaceForm();
}
