/*
 * Paints the pieces that skinned controls are put together from, onto a device context the caller
 * supplies. Skin images go to the renderer with frame, margins and transparency chosen here, while
 * texts use the font already selected into the DC. Text routines that change the DC's background
 * mode or text colour do so behind a guard that restores both, so calls can follow each other in
 * any order. Nothing is kept between calls.
 */
#include "skin/skin_control_drawing.h"

#include <algorithm>

#include "framework/scope_guards.h"
#include "skin/skin_control.h"
#include "skin/skin_elements.h"
#include "skin/skin_render.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The DC's background mode and text colour, put back when it goes.
class TTextState {
 public:
  explicit TTextState(HDC dc) : dc_(dc), mode_(GetBkMode(dc)), colour_(GetTextColor(dc)) {}
  ~TTextState() {
    SetBkMode(dc_, mode_);
    SetTextColor(dc_, colour_);
  }
  // A copy would put the DC's settings back a second time, at the end of its own scope.
  TTextState(const TTextState&) = delete;
  TTextState& operator=(const TTextState&) = delete;

 private:
  HDC dc_;
  int mode_;
  COLORREF colour_;
};

}  // namespace

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  TGdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.Get());
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF colour) {
  TGdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  FrameRect(dc, &rect, brush.Get());
}

void FillFaceColor(const TSkinControl& control, HDC dc, const RECT& rect) { FillSolid(dc, rect, control.FaceColour()); }

void FillParentColor(const TSkinControl& control, HDC dc, const RECT& rect) {
  FillSolid(dc, rect, control.ParentColour());
}

void DrawSkinPart(HDC dc, const RECT& rect, int frameCount, int frame, const TDataSkinObject& element) {
  if (element.Image.Empty()) return;
  // Trans counts only when it is exactly 1, whereas any non-zero Tile tiles the centre.
  DrawSkinElement(dc, rect, element.Image, element.Margins(), frame, frameCount, element.Trans == 1, element.Tile != 0,
                  false);
}

void DrawStripFrame(HDC dc, const RECT& rect, int frameCount, int frame, const TSkinBitmap& strip) {
  DrawFrameStretched(dc, rect, strip, frame, frameCount, true);
}

int ZeroHeight(HDC dc) {
  SIZE size{};
  GetTextExtentPoint32A(dc, "0", 1, &size);
  return size.cy;
}

void DrawControlText(HDC dc, const RECT& rect, UINT alignment, bool enabled, const std::u16string& text) {
  const TTextState keep(dc);
  SetBkMode(dc, TRANSPARENT);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  RECT measure = rect;
  DrawTextCompat(dc, text, measure, alignment | DT_CALCRECT | DT_NOCLIP | DT_EXPANDTABS);
  const int w = Width(measure), h = Height(measure);
  RECT r = rect;
  // In a rect 21 high a text 13 high starts at 21 - 13 = 8, halved to 4, less 1: row 3. A text
  // taller than the rect starts above it, and DT_NOCLIP still lets it show whole.
  r.top = rect.top + (Height(rect) - h) / 2 - 1;
  r.bottom = r.top + h;
  if (alignment & DT_CENTER) {
    r.left = rect.left + (Width(rect) - w) / 2;
    r.right = r.left + w;
  }
  DrawTextCompat(dc, text, r, alignment | DT_NOCLIP | DT_EXPANDTABS);
}

void DrawCentredText(HDC dc, const RECT& rect, const std::u16string& text, UINT alignment, bool enabled) {
  const TTextState keep(dc);
  SetBkMode(dc, TRANSPARENT);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
  RECT r = rect;
  // DT_RIGHT is masked out because it contradicts DT_CENTER, and DT_VCENTER takes effect only
  // together with DT_SINGLELINE.
  DrawTextCompat(dc, text, r, (alignment & ~static_cast<UINT>(DT_RIGHT)) | DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS);
}

void DrawImageText(HDC dc, const RECT& rect, UINT alignment, const std::u16string& text, int imageIndex,
                   HIMAGELIST images) {
  int imageWidth = 0, imageHeight = 0;
  const bool withImage = images && imageIndex >= 0 && imageIndex < ImageList_GetImageCount(images) &&
                         ImageList_GetIconSize(images, &imageWidth, &imageHeight);
  if (!withImage) imageWidth = imageHeight = 0;
  RECT measure = rect;
  DrawTextCompat(dc, text, measure, DT_CALCRECT | DT_SINGLELINE);
  const int textWidth = text.empty() ? 0 : Width(measure);
  // With a 16-pixel image and a 40-pixel text the total is 57. In a rect from 0 to 101, DT_CENTER
  // puts the image at 22 and the text at 39; in one only 50 wide the centred start would be -3 and
  // is raised to 2 below.
  const int total = (withImage ? imageWidth + 1 : 0) + textWidth;
  int x = rect.left + 2;
  if (alignment & DT_CENTER)
    x = rect.left + (Width(rect) - total) / 2;
  else if (alignment & DT_RIGHT)
    x = rect.right - 2 - total;
  x = std::max(x, static_cast<int>(rect.left) + 2);
  if (withImage) {
    ImageList_Draw(images, imageIndex, dc, x, rect.top + (Height(rect) - imageHeight) / 2, ILD_TRANSPARENT);
    x += imageWidth + 1;
  }
  if (text.empty()) return;
  const TTextState keep(dc);
  SetBkMode(dc, TRANSPARENT);
  // The box runs to the rect's right edge, not to the measured width, so the ellipsis appears only
  // when the text really lacks room.
  RECT r{x, rect.top, rect.right, rect.bottom};
  DrawTextCompat(dc, text, r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void DrawArrow(HDC dc, int x, int y, int direction) {
  auto line = [dc](int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
  };
  switch (direction) {
    case 0:
      // LineTo leaves out its end point, hence the + 1: the rows are 1, 3, 5 and 7 pixels wide.
      for (int i = 0; i <= 3; ++i) line(x - i, y + i, x + i + 1, y + i);
      break;
    case 1:
      for (int i = 0; i <= 3; ++i) line(x - i, y + 3 - i, x + i + 1, y + 3 - i);
      break;
    case 2:
      // Three columns from x - 1 to x + 1, 1, 3 and 5 pixels high, centred on row y.
      for (int i = 0; i <= 2; ++i) line(x - 1 + i, y - i, x - 1 + i, y + i + 1);
      break;
    case 3:
      for (int i = 0; i <= 2; ++i) line(x + 1 - i, y - i, x + 1 - i, y + i + 1);
      break;
    default:
      break;
  }
}
