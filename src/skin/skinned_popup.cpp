/*
 * Subclasses a popup-menu window and paints its border and background from a skin picture. The
 * installed handler sends messages to WndProc, which handles them or hands them to Previous, the
 * procedure that was there before. While skinning is enabled, painting and printing go through
 * RenderBackground, which renders background_ afresh at the window's current size before
 * PaintBorder or Print copies from it. When that fails, the native drawing stands.
 */
#include "skin/skinned_popup.h"

#include "framework/guarded.h"
#include "framework/scope_guards.h"
#include "skin/nc_paint.h"
#include "skin/skin_data.h"
#include "skin/skin_manager.h"
#include "skin/skin_messages.h"
#include "skin/skin_render.h"

namespace {

constexpr int kRing = 3;

}  // namespace

TSkinnedPopMenu::TSkinnedPopMenu(HWND window, TSkinData& skin) : window_(window), skin_(skin) {
  // The handler captures this, so the object must outlive the installed subclass; the destructor's
  // Detach ensures it.
  subclass_.Install(window, IsWindowUnicode(window) != FALSE, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
  });
}

TSkinnedPopMenu::~TSkinnedPopMenu() { Detach(); }

void TSkinnedPopMenu::Detach() {
  subclass_.Remove();
  background_.Clear();
}

void TSkinnedPopMenu::Previous(TMessage& message) {
  message.Result = subclass_.CallPrevious(message.Msg, message.WParam, message.LParam);
}

void TSkinnedPopMenu::WndProc(TMessage& message) {
  // Answered before the Enabled check, so the query gets 1 even while skinning is off.
  if (message.Msg == WM_SKIN_QUERY) {
    message.Result = 1;
    return;
  }
  if (!SkinManager || !SkinManager->Enabled) {
    Previous(message);
    return;
  }
  switch (message.Msg) {
    case WM_DESTROY:
      // Previous still works after Detach, because the subclass keeps the old procedure.
      Detach();
      Previous(message);
      return;
    case WM_NCPAINT:
      if (!PaintBorder(nullptr)) Previous(message);
      message.Result = 0;
      return;
    case WM_PAINT:
      Previous(message);
      PaintBorder(nullptr);
      return;
    case WM_PRINT:
      Print(message);
      return;
    default:
      Previous(message);
      return;
  }
}

bool TSkinnedPopMenu::RenderBackground() {
  if (skin_.SkinPending()) return false;
  const TDataSkinObject* element = skin_.Skin().MenuBackground.get();
  if (!element || element->Image.Empty()) return false;
  RECT window{};
  GetWindowRect(window_, &window);
  const int w = window.right - window.left, h = window.bottom - window.top;
  if (w < 1 || h < 1) return false;
  TSkinBitmap picture = RenderFrame(RECT{0, 0, w, h}, element->Image, element->Margins(), 1, 1, element->Tile == 1, false);
  if (picture.Empty()) return false;
  // Replaced only on success: a failed render leaves the earlier picture in place.
  background_ = std::move(picture);
  return true;
}

bool TSkinnedPopMenu::PaintBorder(HDC dc) {
  bool painted = false;
  Guarded("Painting a popup menu's border", [&] {
    if (!RenderBackground()) return;
    const TReleaseDC windowDC(window_, dc ? nullptr : GetWindowDC(window_));
    const HDC target = dc ? dc : windowDC.Get();
    if (!target) return;
    const int w = background_.Width(), h = background_.Height();
    TSkinBitmapDC source(background_);
    BitBlt(target, 0, 0, w, kRing, source.Handle(), 0, 0, SRCCOPY);
    BitBlt(target, 0, h - kRing, w, kRing, source.Handle(), 0, h - kRing, SRCCOPY);
    // The side strips skip the corners already copied: at 200 x 100 each is 3 wide and 94 high,
    // from y = 3, the right one at x = 197.
    BitBlt(target, 0, kRing, kRing, h - 2 * kRing, source.Handle(), 0, kRing, SRCCOPY);
    BitBlt(target, w - kRing, kRing, kRing, h - 2 * kRing, source.Handle(), w - kRing, kRing, SRCCOPY);
    painted = true;
  });
  return painted;
}

void TSkinnedPopMenu::Print(TMessage& message) {
  const HDC dc = reinterpret_cast<HDC>(message.WParam);
  bool rendered = false;
  Guarded("Printing a popup menu", [&] { rendered = dc && RenderBackground(); });
  if (!rendered) {
    Previous(message);
    return;
  }
  const int w = background_.Width(), h = background_.Height();
  {
    // Scoped so that this DC is gone before Previous runs, as item drawing may use the background
    // too.
    TSkinBitmapDC source(background_);
    BitBlt(dc, 0, 0, w, h, source.Handle(), 0, 0, SRCCOPY);
  }
  // The items are printed inside the border, on the background just drawn.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const TGdiObject<HRGN> oldClip(CreateRectRgn(0, 0, 0, 0));
  // GetClipRgn fills an existing region and returns 1 only if the DC had a clip; otherwise null is
  // selected below, which removes ours.
  const bool hadClip = GetClipRgn(dc, oldClip.Get()) == 1;
  const TGdiObject<HRGN> clip(CreateRectRgn(kRing, kRing, w - kRing, h - kRing));
  SelectClipRgn(dc, clip.Get());
  Previous(message);
  SelectClipRgn(dc, hadClip ? oldClip.Get() : nullptr);
  SetBkMode(dc, oldMode);
}
