// The canvas over a device context, and the canvas of a control.
#include <windows.h>

#include "framework/controls.h"
#include "framework/graphics.h"
#include "framework/scope_guards.h"

// Draws through GDI on a device context that is fetched only when needed. Drawing methods call
// RequireFont, RequirePen or RequireBrush, which obtain the context through RequireHandle and the
// overridable CreateHandle, select the tool and remember the object it displaced. When a tool
// changes, its event puts that object back and clears the valid flag, so the next drawing selects
// the tool anew. Drawing is framed by Changing and Changed. TControlCanvas borrows its context
// from a control and gives it back in Release.
TCanvas::TCanvas() : font_(new TFont), pen_(new TPen), brush_(new TBrush) {
  InitializeCriticalSection(&lock_);
  font_->OnChange = [this](TObject* sender) { FontChanged(sender); };
  pen_->OnChange = [this](TObject* sender) { PenChanged(sender); };
  brush_->OnChange = [this](TObject* sender) { BrushChanged(sender); };
}

TCanvas::~TCanvas() {
  // Done while font, pen and brush still exist, so that the context gets its own objects back
  // before they are destroyed.
  SetHandle(nullptr);
  // The drawing objects outlive no context now; keep their change events from calling back.
  font_->OnChange = nullptr;
  pen_->OnChange = nullptr;
  brush_->OnChange = nullptr;
  DeleteCriticalSection(&lock_);
}

// Makes sure of a context but selects no tool. Code that calls GDI directly with the result has to
// get its font, pen or brush selected first.
HDC TCanvas::Handle() {
  RequireHandle();
  return dc_;
}

// Puts the old context's objects back before switching, and clears the flags so that the tools are
// selected into the new one. It never deletes a context; that is up to whoever supplied it.
void TCanvas::SetHandle(HDC dc) {
  if (dc_ == dc) return;
  if (dc_) DeselectHandles();
  dc_ = dc;
  fontValid_ = penValid_ = brushValid_ = false;
  if (dc_) {
    POINT p;
    if (GetCurrentPositionEx(dc_, &p)) penPos_ = p;
  }
}

void TCanvas::Release() { SetHandle(nullptr); }

void TCanvas::DeselectHandles() {
  if (!dc_) return;
  if (oldFont_) SelectObject(dc_, oldFont_);
  if (oldPen_) SelectObject(dc_, oldPen_);
  if (oldBrush_) SelectObject(dc_, oldBrush_);
  oldFont_ = oldPen_ = oldBrush_ = nullptr;
  fontValid_ = penValid_ = brushValid_ = false;
}

void TCanvas::RequireHandle() {
  if (!dc_) CreateHandle();
  // CreateHandle may return without setting a context, as TControlCanvas does when it has no
  // control.
  if (!dc_) throw EInvalidOperation("Canvas does not allow drawing");
}

void TCanvas::RequireFont() {
  RequireHandle();
  if (fontValid_) return;
  HGDIOBJ old = SelectObject(dc_, font_->Handle());
  // Keeps the first displaced object only, the one that belongs to the context and has to go back
  // into it.
  if (!oldFont_) oldFont_ = old;
  SetTextColor(dc_, ColorToRGB(font_->Color()));
  fontValid_ = true;
}

void TCanvas::RequirePen() {
  RequireHandle();
  if (penValid_) return;
  HGDIOBJ old = SelectObject(dc_, pen_->Handle());
  if (!oldPen_) oldPen_ = old;
  // Indexed by the pen's Mode, so the order has to match the values of that type.
  static const int modes[] = {R2_BLACK,       R2_WHITE,       R2_NOP,        R2_NOT,
                              R2_COPYPEN,     R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                              R2_MERGENOTPEN, R2_MASKNOTPEN,  R2_MERGEPEN,   R2_NOTMERGEPEN,
                              R2_MASKPEN,     R2_NOTMASKPEN,  R2_XORPEN,     R2_NOTXORPEN};
  SetROP2(dc_, modes[pen_->Mode()]);
  penValid_ = true;
}

void TCanvas::RequireBrush() {
  RequireHandle();
  if (brushValid_) return;
  UnrealizeObject(brush_->Handle());
  HGDIOBJ old = SelectObject(dc_, brush_->Handle());
  if (!oldBrush_) oldBrush_ = old;
  SetBkColor(dc_, ColorToRGB(brush_->Color()));
  // With any style but solid, the gaps in hatches, broken lines and text show what lies beneath.
  SetBkMode(dc_, brush_->Style() == bsSolid ? OPAQUE : TRANSPARENT);
  brushValid_ = true;
}

namespace {

// A drawing tool that changed is selected out of the device context (putting back the object it
// displaced) before it deletes its old handle, and selected again before the next drawing.
void DeselectChangedTool(HDC dc, HGDIOBJ& displaced, bool& valid) {
  if (dc && displaced) {
    SelectObject(dc, displaced);
    displaced = nullptr;
  }
  valid = false;
}

}  // namespace

void TCanvas::FontChanged(TObject*) { DeselectChangedTool(dc_, oldFont_, fontValid_); }
void TCanvas::PenChanged(TObject*) { DeselectChangedTool(dc_, oldPen_, penValid_); }
void TCanvas::BrushChanged(TObject*) { DeselectChangedTool(dc_, oldBrush_, brushValid_); }

void TCanvas::Changing() { OnChanging(this); }
void TCanvas::Changed() { OnChange(this); }

POINT TCanvas::PenPos() {
  // The context is asked because GDI calls made past this class may have moved the position.
  // Without one, the last known position is returned.
  if (dc_) {
    POINT p;
    if (GetCurrentPositionEx(dc_, &p)) penPos_ = p;
  }
  return penPos_;
}

void TCanvas::MoveTo(int x, int y) {
  RequireHandle();
  MoveToEx(dc_, x, y, nullptr);
  penPos_ = POINT{x, y};
}

void TCanvas::LineTo(int x, int y) {
  RequirePen();
  // The brush matters for a line too: RequireBrush sets the background colour and mode that fill
  // the gaps of a broken pen.
  RequireBrush();
  // Called after the Require steps, so a canvas that can't draw throws before a change is
  // announced.
  Changing();
  ::LineTo(dc_, x, y);
  penPos_ = POINT{x, y};
  Changed();
}

void TCanvas::Polyline(const std::vector<POINT>& points) {
  if (points.empty()) return;
  RequirePen();
  RequireBrush();
  Changing();
  ::Polyline(dc_, points.data(), static_cast<int>(points.size()));
  Changed();
}

void TCanvas::Polygon(const std::vector<POINT>& points) {
  if (points.empty()) return;
  RequirePen();
  RequireBrush();
  Changing();
  ::Polygon(dc_, points.data(), static_cast<int>(points.size()));
  Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  RequirePen();
  RequireBrush();
  Changing();
  ::Rectangle(dc_, x1, y1, x2, y2);
  Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
  RequirePen();
  RequireBrush();
  Changing();
  ::RoundRect(dc_, x1, y1, x2, y2, cornerWidth, cornerHeight);
  Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  RequirePen();
  RequireBrush();
  Changing();
  ::Ellipse(dc_, x1, y1, x2, y2);
  Changed();
}

void TCanvas::FillRect(const RECT& rect) {
  RequireBrush();
  Changing();
  ::FillRect(dc_, &rect, brush_->Handle());
  Changed();
}

void TCanvas::FrameRect(const RECT& rect) {
  RequireBrush();
  Changing();
  ::FrameRect(dc_, &rect, brush_->Handle());
  Changed();
}

void TCanvas::DrawFocusRect(const RECT& rect) {
  RequireBrush();
  Changing();
  ::DrawFocusRect(dc_, &rect);
  Changed();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  RequireFont();
  RequireBrush();
  Changing();
  ExtTextOutA(dc_, x, y, static_cast<UINT>(textFlags_), nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
  // The pen position follows the text, as with TA_UPDATECP.
  penPos_ = POINT{x + TextWidth(text), y};
  Changed();
}

void TCanvas::TextRect(const RECT& rect, int x, int y, const std::string& text) {
  RequireFont();
  RequireBrush();
  Changing();
  UINT options = ETO_CLIPPED | static_cast<UINT>(textFlags_);
  // The rectangle is filled with the background colour, which RequireBrush took from the brush. A
  // clear brush leaves the area behind the text alone.
  if (brush_->Style() != bsClear) options |= ETO_OPAQUE;
  ExtTextOutA(dc_, x, y, options, &rect, text.data(), static_cast<UINT>(text.size()), nullptr);
  Changed();
}

SIZE TCanvas::TextExtent(const std::string& text) {
  RequireFont();
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
  // Empty text measures 0 x 0, so the height is taken from the font and callers still get a line
  // height.
  if (text.empty()) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc_, &tm);
    size.cy = tm.tmHeight;
  }
  return size;
}

TColor TCanvas::Pixels(int x, int y) {
  RequireHandle();
  COLORREF c = GetPixel(dc_, x, y);
  // GDI reports this for a point outside the clipping region.
  if (c == CLR_INVALID) return clNone;
  return static_cast<TColor>(c);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
  RequireHandle();
  Changing();
  SetPixel(dc_, x, y, ColorToRGB(color));
  Changed();
}

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  RECT r{x, y, x + graphic->Width(), y + graphic->Height()};
  StretchDraw(r, graphic);
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  RequireHandle();
  Changing();
  graphic->Draw(this, rect);
  Changed();
}

void TCanvas::CopyRect(const RECT& dest, TCanvas* source, const RECT& sourceRect) {
  if (!source) return;
  // Some raster operations use the destination's brush, so it has to be selected before copying.
  RequireBrush();
  HDC from = source->Handle();
  Changing();
  int mode = SetStretchBltMode(dc_, COLORONCOLOR);
  StretchBlt(dc_, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, from, sourceRect.left,
             sourceRect.top, sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top, copyMode_);
  SetStretchBltMode(dc_, mode);
  Changed();
}

// Draws a rectangle of a source context stretched into the destination, leaving out the pixels
// of one colour: dest ^= src; dest &= mask (1 where transparent); dest ^= src.
void TransparentStretchBlt(HDC dest, const RECT& destRect, HDC source, const RECT& sourceRect, COLORREF transparent) {
  int sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
  int dw = destRect.right - destRect.left, dh = destRect.bottom - destRect.top;
  // Empty and mirrored rectangles draw nothing.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  const TDeleteDC maskDc(CreateCompatibleDC(dest));
  const TGdiObject<HBITMAP> mask(CreateBitmap(sw, sh, 1, 1, nullptr));
  const TSelectObject maskSelected(maskDc.Get(), mask.Get());
  // When GDI copies colour to a monochrome bitmap, pixels equal to the source's background colour
  // become 1 and the others 0. That makes the mask.
  COLORREF oldSourceBk = SetBkColor(source, transparent);
  BitBlt(maskDc.Get(), 0, 0, sw, sh, source, sourceRect.left, sourceRect.top, SRCCOPY);
  SetBkColor(source, oldSourceBk);
  // Going back from monochrome to colour, 1 takes the background and 0 the text colour. White
  // keeps the destination in the AND step and black clears it.
  COLORREF oldBk = SetBkColor(dest, RGB(255, 255, 255));
  COLORREF oldText = SetTextColor(dest, RGB(0, 0, 0));
  int oldMode = SetStretchBltMode(dest, COLORONCOLOR);
  // With destination 0x0F and source 0x3C the first step gives 0x33. Where transparent, AND keeps
  // 0x33 and the last step gives 0x0F again; elsewhere AND gives 0 and the last step 0x3C.
  StretchBlt(dest, destRect.left, destRect.top, dw, dh, source, sourceRect.left, sourceRect.top, sw, sh, SRCINVERT);
  StretchBlt(dest, destRect.left, destRect.top, dw, dh, maskDc.Get(), 0, 0, sw, sh, SRCAND);
  StretchBlt(dest, destRect.left, destRect.top, dw, dh, source, sourceRect.left, sourceRect.top, sw, sh, SRCINVERT);
  SetStretchBltMode(dest, oldMode);
  SetBkColor(dest, oldBk);
  SetTextColor(dest, oldText);
}

void TCanvas::BrushCopy(const RECT& dest, TBitmap* bitmap, const RECT& sourceRect, TColor transparent) {
  if (!bitmap || bitmap->Empty()) return;
  RequireHandle();
  Changing();
  TransparentStretchBlt(dc_, dest, bitmap->Canvas()->Handle(), sourceRect, ColorToRGB(transparent));
  Changed();
}

RECT TCanvas::ClipRect() {
  RequireHandle();
  RECT r{0, 0, 0, 0};
  GetClipBox(dc_, &r);
  return r;
}

void TCanvas::Lock() {
  EnterCriticalSection(&lock_);
  // The count changes only while the critical section is held, which is why Unlock lowers it
  // before leaving. The drawing methods don't lock by themselves, so threads sharing a canvas have
  // to.
  ++lockCount_;
}

void TCanvas::Unlock() {
  --lockCount_;
  LeaveCriticalSection(&lock_);
}

// Returns at once if another thread holds the lock. Call Unlock only after true.
bool TCanvas::TryLock() {
  if (!TryEnterCriticalSection(&lock_)) return false;
  ++lockCount_;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Control canvas

TControlCanvas::~TControlCanvas() { Release(); }

void TControlCanvas::SetControl(TControl* control) {
  if (control_ == control) return;
  // The old context goes back before the control changes, so the next drawing fetches one from the
  // new control.
  Release();
  control_ = control;
}

void TControlCanvas::Release() {
  if (ownDc_) {
    HDC dc = ownDc_;
    ownDc_ = nullptr;
    // SetHandle may have put another context in place since. Ours is returned to its window either
    // way, and the foreign one is only dropped by the last line.
    bool current = HandleAllocated() && TCanvas::Handle() == dc;
    // The tools are selected out before the context is given back.
    if (current) TCanvas::SetHandle(nullptr);
    ReleaseDC(window_, dc);
    window_ = nullptr;
    if (current) return;
  }
  TCanvas::SetHandle(nullptr);
}

void TControlCanvas::CreateHandle() {
  if (!control_) return;
  HWND window = nullptr;
  HDC dc = control_->GetDeviceContext(window);
  if (!dc) return;
  // Kept because ReleaseDC needs the window along with the context.
  window_ = window;
  ownDc_ = dc;
  SetHandle(dc);
}
