/*
 * Carries state changes through to painting for windowless controls. Setters, effect callbacks and
 * library messages end in the virtual RepaintRequest, which gives up while updates are held or the
 * control is settling; otherwise it invalidates, or for an opaque graphic control paints at once
 * through PaintNow. Background queries run the other way, up to the parent or the provider found
 * from it. Callbacks handed to owned parts capture this, so the destructors of their owners clear
 * them first.
 */
#include "controls/graphic_control_bases.h"

#include "controls/control_messages.h"
#include "controls/resource_lists.h"
#include "framework/scope_guards.h"

// ---------------------------------------------------------------------------------------------
// TLUXControl

TLUXControl::TLUXControl(TComponent* owner) : TGraphicControl(owner) {}

TLUXControl::~TLUXControl() {
  // From here on the control is partly gone: it hears of no mouse movement and is no longer the
  // control the framework reports under the mouse (the leave message it gets for that is
  // ignored, being destroyed).
  Destroying();
  OnMouseEnter = nullptr;
  OnMouseExit = nullptr;
  OnBoundsChange = nullptr;
  // The test leaves the mouse control alone when it is some other control.
  if (MouseControl() == this) SetMouseControl(nullptr);
}

void TLUXControl::DeclarePublishedEvents(TPropertyList& props) {
  props.String("About", &TLUXControl::About, &TLUXControl::SetAbout).NotStored();
  props.Event("OnMouseEnter", &TLUXControl::OnMouseEnter);
  props.Event("OnMouseExit", &TLUXControl::OnMouseExit);
}

// The flag is stored before ThemeChanged runs, so an override already reads the new value.
void TLUXControl::SetCtlXP(bool value) {
  if (value == ctlXP_) return;
  ctlXP_ = value;
  ThemeChanged();
}

// Requests refused while the count was up are not remembered, so the outermost call must pass true
// to get a repaint. After two BeginUpdate calls, the first EndUpdate(true) only goes from 2 to 1
// and asks for nothing. A surplus call leaves the count at 0.
void TLUXControl::EndUpdate(bool repaint) {
  if (updateCount_ > 0) --updateCount_;
  if (updateCount_ == 0 && repaint) RepaintRequest();
}

bool TLUXControl::Settling() const {
  const TComponentState state = ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csDestroying);
}

void TLUXControl::SetBounds(int left, int top, int width, int height) {
  // The bounds are read before and after the framework call instead of being taken from the
  // arguments, so the flags report what really changed.
  const RECT before = BoundsRect();
  TGraphicControl::SetBounds(left, top, width, height);
  const RECT after = BoundsRect();
  uint8_t flags = 0;
  if (after.left != before.left || after.top != before.top) flags |= LUXBoundsMoved;
  // Widths and heights are compared, not right and bottom edges, so a plain move is not taken for
  // a resize. Going from left 10, width 30 to left 20, width 30 sets only LUXBoundsMoved.
  if (after.right - after.left != before.right - before.left || after.bottom - after.top != before.bottom - before.top)
    flags |= LUXBoundsSized;
  if (flags != 0 && !ComponentState().Contains(csLoading)) BoundsChanged(flags);
}

void TLUXControl::ThemeChanged() {
  if (IsThemed()) Invalidate();
}

void TLUXControl::BoundsChanged(uint8_t flags) { OnBoundsChange(this, flags); }

void TLUXControl::MouseEnter() {
  if (Enabled()) OnMouseEnter(this);
}

void TLUXControl::MouseExit() {
  if (Enabled()) OnMouseExit(this);
}

void TLUXControl::RepaintRequest() {
  if (updateCount_ > 0 || Settling()) return;
  Invalidate();
}

TBitmap* TLUXControl::BackBitmap() { return ProviderBitmap(Parent()); }

bool TLUXControl::BackMapped() { return ProviderMapped(Parent(), IsTransparent()); }

// Turns a point of this control into a point of the background picture. The control's own position
// is added, after the parent has mapped it further if the parent is itself the provider. With the
// control at (10, 20) and another provider, (3, 4) becomes (13, 24).
POINT TLUXControl::BackOffset(POINT point) {
  if (!BackMapped()) return point;
  bool parentIsProvider = false;
  ILUXBackground* provider = FindBackgroundProvider(Parent(), parentIsProvider);
  POINT base{Left(), Top()};
  if (parentIsProvider) base = provider->BackOffset(base);
  return POINT{point.x + base.x, point.y + base.y};
}

// Copies pixel for pixel, without stretching or tiling. The result is true even when there was no
// picture or canvas, so it does not tell whether anything was drawn.
bool TLUXControl::BackDrawArea(TCanvas* canvas, const RECT& dest, POINT point) {
  TBitmap* bitmap = BackBitmap();
  if (!bitmap || bitmap->Empty() || !canvas) return true;
  const POINT from = BackOffset(point);
  BitBlt(canvas->Handle(), dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top,
         bitmap->Canvas()->Handle(), from.x, from.y, SRCCOPY);
  return true;
}

void TLUXControl::BackUpdate() {
  if (Visible()) RepaintRequest();
}

void TLUXControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_LUXTHEMECHANGED:
      ThemeChanged();
      return;
    case CM_MOUSEENTER:
      TGraphicControl::WndProc(message);
      // The framework handles the message first, and the component state is read only afterwards.
      // In the designer the control raises no mouse events.
      if (!ComponentState().Contains(csDesigning) && !ComponentState().Contains(csDestroying)) MouseEnter();
      return;
    case CM_MOUSELEAVE:
      TGraphicControl::WndProc(message);
      if (!ComponentState().Contains(csDesigning) && !ComponentState().Contains(csDestroying)) MouseExit();
      return;
    default:
      break;
  }
  TGraphicControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TLUXBaseControl

TLUXBaseControl::TLUXBaseControl(TComponent* owner)
    : TLUXControl(owner),
      image_(this, [this] { ImageChanged(); }),
      bitmapEffect_(std::make_unique<TLUXBitmapEffectObject>()) {
  bitmapEffect_->OnChange = [this](TObject*) { RepaintRequest(); };
}

TLUXBaseControl::~TLUXBaseControl() { bitmapEffect_->OnChange = nullptr; }

void TLUXBaseControl::DeclareImageProperties(TPropertyList& props) {
  props.Object("ImageList", &TLUXBaseControl::ImageList, &TLUXBaseControl::SetImageList)
      .StoredIf(&TLUXBaseControl::ImageListStored);
  props.Integer("ImageIndex", &TLUXBaseControl::ImageIndex, &TLUXBaseControl::SetImageIndex);
  props.Integer("ListIndex", &TLUXBaseControl::ListIndex, &TLUXBaseControl::SetListIndex);
}

void TLUXBaseControl::ImageChanged() { RepaintRequest(); }

void TLUXBaseControl::BackUpdate() {
  if (Visible() && !ComponentState().Contains(csLoading) && UsesBackground()) RepaintRequest();
  bitmapEffect_->ResetEffectCache();
}

void TLUXBaseControl::Loaded() {
  TLUXControl::Loaded();
  // Requests made while csLoading was set were dropped, so a control with a list asks again here.
  if (ImageList()) ImageChanged();
}

void TLUXBaseControl::Notification(TComponent* component, TOperation operation) {
  TLUXControl::Notification(component, operation);
  if (operation != opRemove) return;
  image_.Removed(component);
  // The effect's alpha object holds a list reference of its own, apart from image_, and it too
  // must be dropped before the list is freed.
  TLUXAlphaObject* alpha = bitmapEffect_->AlphaBlend();
  if (!ComponentState().Contains(csDestroying) && alpha->ImageList() && component == alpha->ImageList())
    alpha->SetImageList(nullptr);
}

void TLUXBaseControl::DefineProperties(TFiler* filer) {
  TLUXControl::DefineProperties(filer);
  image_.DefineProperties(filer);
}

// ---------------------------------------------------------------------------------------------
// TLUXBaseGraphicControl

TLUXBaseGraphicControl::TLUXBaseGraphicControl(TComponent* owner) : TLUXBaseControl(owner) {
  TControlStyle style = ControlStyle();
  style.Exclude(csOpaque);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetBounds(Left(), Top(), 30, 30);
}

void TLUXBaseGraphicControl::SetTransparent(bool value) {
  if (value == transparent_) return;
  // Style and flag both change before the message goes out, because its handler repaints at once
  // and chooses its route by transparent_.
  SetControlOpaque(this, !value);
  transparent_ = value;
  Perform(CM_LUXTRANSPARENTCHANGED, 0, 0);
}

// The painting flag is not consulted here; a descendant whose Paint can cause a request has to
// test Painting() itself.
void TLUXBaseGraphicControl::RepaintRequest() {
  if (!Visible() || UpdateCount() > 0 || Settling()) return;
  if (transparent_)
    Invalidate();
  else
    PaintNow();
}

void TLUXBaseGraphicControl::PaintNow() {
  TWinControl* parent = Parent();
  if (!parent || !parent->HandleAllocated()) return;
  HWND window = nullptr;
  const HDC dc = GetDeviceContext(window);
  // The guard gives the device context back on every way out, including an exception from Paint.
  const TReleaseDC release(window, dc);
  if (!dc) return;
  PaintOnCanvas(Canvas(), dc, Font(), [this] { Paint(); });
}

void TLUXBaseGraphicControl::WndProc(TMessage& message) {
  if (message.Msg == CM_LUXTRANSPARENTCHANGED) {
    RepaintRequest();
    return;
  }
  TLUXBaseControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TLUXGraphicControl

TLUXGraphicControl::TLUXGraphicControl(TComponent* owner)
    : TLUXBaseGraphicControl(owner), bevel_(std::make_unique<TLUXBevel>()) {
  bevel_->OnChange = [this](TObject*) { RepaintRequest(); };
}

TLUXGraphicControl::~TLUXGraphicControl() { bevel_->OnChange = nullptr; }

void TLUXGraphicControl::SetBevel(TLUXBevel* bevel) {
  // A null bevel leaves the current settings alone, though the message is still sent.
  if (bevel) bevel_->Assign(bevel);
  Perform(CM_LUXBEVELCHANGED, 0, 0);
}

void TLUXGraphicControl::Paint() {
  if (ComponentState().Contains(csLoading)) return;
  const RECT client = ClientRect();
  if (PaintsNothing() && bevel_->BevelExtend() == 0) {
    if (ComponentState().Contains(csDesigning)) DrawDesignOutline(Canvas(), client);
    return;
  }
  bevel_->PaintBevel(Canvas(), client, IsTransparent());
}

// ---------------------------------------------------------------------------------------------

void SetControlOpaque(TControl* control, bool opaque) {
  TControlStyle style = control->ControlStyle();
  if (opaque)
    style.Include(csOpaque);
  else
    style.Exclude(csOpaque);
  control->SetControlStyle(style);
}

// The clear brush keeps the inside unfilled. Pen and brush stay changed on return, so later
// drawing must set its own.
void DrawDesignOutline(TCanvas* canvas, const RECT& rect) {
  canvas->Pen()->SetStyle(psDash);
  canvas->Pen()->SetColor(clBlack);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Rectangle(rect);
}

// Rows are tested before sides, so corners win over plain edges. For a rectangle (0, 0, 100, 50)
// and width 4 the inner one is (4, 4, 96, 46): (98, 47) gives HTBOTTOMRIGHT, (96, 20) gives
// HTRIGHT and (95, 20) gives 0. Points beyond the outer rectangle get a border code too.
int SizingHitTest(POINT point, const RECT& rect, int borderWidth) {
  RECT inner = rect;
  InflateRect(&inner, -borderWidth, -borderWidth);
  const bool left = point.x < inner.left, right = point.x >= inner.right;
  if (point.y >= inner.bottom) return right ? HTBOTTOMRIGHT : left ? HTBOTTOMLEFT : HTBOTTOM;
  if (point.y < inner.top) return right ? HTTOPRIGHT : left ? HTTOPLEFT : HTTOP;
  if (right) return HTRIGHT;
  if (left) return HTLEFT;
  return 0;
}
