/*
 * Paints up-down buttons, progress bars and track bar thumbs from skin strips by stepping into the
 * controls' window messages. BeforeMessage returns false where a message has been dealt with here
 * and true where the control's own handling should go on. The up-down and progress classes compose
 * their whole picture off screen in Draw and copy it to the window in one blit, while the track
 * bar replaces a single part through custom-draw notifications. Up-down buttons and thumbs fall
 * back to plain GDI shapes when the skin has no image for them.
 */
#include "skin/skin_range_controls.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "framework/guarded.h"
#include "framework/messages.h"
#include "skin/skin_control_drawing.h"
#include "skin/skin_data.h"
#include "skin/skin_render.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSkinTrackBar

void TSkinTrackBar::DrawThumb(HDC dc) {
  RECT thumb{};
  SendMessageA(Handle, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const TDataSkinObject* element = nullptr;
  // A vertical bar whose skin has no vertical thumb falls through to the horizontal one. If the
  // chosen element has no image, the white rectangle below is drawn instead.
  if ((Style() & TBS_VERT) && Skin().TrackbarThumbVert)
    element = Skin().TrackbarThumbVert.get();
  else if (Skin().TrackbarThumbHorz)
    element = Skin().TrackbarThumbHorz.get();
  if (element && !element->Image.Empty()) {
    DrawStripFrame(dc, thumb, element->FrameCount, 2, element->Image);
    return;
  }
  TGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, SkinColourToRGB(Skin().ButtonShadow)));
  // The pen is declared before this selection, so it is destroyed after it: GDI does not delete a
  // pen that is still selected into a device context.
  const TSelectObject usePen(dc, pen.Get());
  const TSelectObject brush(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, thumb.left, thumb.top, thumb.right, thumb.bottom);
}

LRESULT TSkinTrackBar::CustomDraw(const NMCUSTOMDRAW& draw) {
  // This answer makes the control send a further notification for each of its parts; without it
  // the thumb stage below would not arrive.
  if (draw.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.dwDrawStage == CDDS_ITEMPREPAINT && draw.dwItemSpec == TBCD_THUMB) {
    Guarded("Drawing a track bar's thumb", [&] { DrawThumb(draw.hdc); });
    // The default thumb is suppressed even when DrawThumb failed inside Guarded, so the control
    // does not draw its own over a half-finished one.
    return CDRF_SKIPDEFAULT;
  }
  return CDRF_DODEFAULT;
}

bool TSkinTrackBar::BeforeMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // A non-zero result tells Windows that the background is already erased, which avoids a
      // flash of plain background before the paint.
      message.Result = 1;
      return false;
    case WM_NOTIFY:
    case CN_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(message.LParam);
      if (!header || header->code != static_cast<UINT>(NM_CUSTOMDRAW)) return true;
      message.Result = CustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(message.LParam));
      return false;
    }
    default:
      return TSkinControl::BeforeMessage(message);
  }
}

void TSkinTrackBar::Refresh() {
  auto* windowed = dynamic_cast<TWinControl*>(Control);
  if (!windowed || !windowed->HandleAllocated() || !IsWindowVisible(windowed->WindowHandle())) return;
  Guarded("Focusing a track bar", [&] {
    if (windowed->CanFocus()) windowed->SetFocus();
  });
}

// ---------------------------------------------------------------------------------------------
// TSkinUpDown

int TSkinUpDown::ButtonStateOf(int button, bool pressed, int along, int half, bool enabled) {
  int state = 1;
  // Buttons 0 and 2 lie before the split, 1 and 3 after it. With `half` 10, a press at 9 holds the
  // first button and a press at 10 the second.
  const bool first = button == 0 || button == 2;
  if (pressed && (first ? along < half : along >= half)) state = 2;
  // Tested last, so that disabled overrides pressed.
  if (!enabled) state = 3;
  return state;
}

bool TSkinUpDown::BeforeMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      Pointer = POINT{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Pointer = POINT{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
      // The control handles the press first and the skin paints afterwards, so anything the
      // control draws in response is covered. Pointer is stored before both, because Draw uses it
      // to decide which button looks pressed.
      CallPrevious(message);
      ButtonState |= kPressed;
      PaintNow(nullptr);
      return false;
    case WM_LBUTTONUP:
      // The flag is dropped before the control's own handling, so a paint that happens during it
      // already shows the buttons released.
      ButtonState &= ~kPressed;
      CallPrevious(message);
      PaintNow(nullptr);
      return false;
    case WM_PAINT:
      PaintMessage(message);
      return false;
    case WM_ERASEBKGND:
      // The erase is reported as done in either case; only a window without a framework control
      // gets a white ground here.
      if (!Control) {
        RECT client{};
        GetClientRect(Handle, &client);
        FillSolid(reinterpret_cast<HDC>(message.WParam), client, RGB(255, 255, 255));
      }
      message.Result = 1;
      return false;
    default:
      return TSkinControl::BeforeMessage(message);
  }
}

void TSkinUpDown::Draw(HDC dc, const RECT& rect) {
  RECT client{};
  GetClientRect(Handle, &client);
  TSkinBitmap picture;
  picture.SetSize(client.right, client.bottom);
  if (picture.Empty()) return;
  TSkinBitmapDC canvas(picture);
  const HDC c = canvas.Handle();
  // The frames are drawn with the key colour left out, so this ground is what shows through their
  // transparent pixels.
  FillFaceColor(*this, c, client);
  RECT C = client;
  if (Inset) InflateRect(&C, -1, -1);
  const POINT pointer = Pointer;
  ControlEnabled = !(Style() & WS_DISABLED);

  const bool sideBySide = Horizontal == 1 || (Style() & UDS_HORZ);
  RECT buttons[2];
  int ids[2];
  int half;
  if (sideBySide) {
    // The second button takes the odd pixel: a width of 17 gives buttons 8 and 9 wide.
    half = Width(C) / 2;
    buttons[0] = RECT{C.left, C.top, C.left + half, C.bottom};
    buttons[1] = RECT{C.left + half, C.top, C.right, C.bottom};
    ids[0] = 2;
    ids[1] = 3;
  } else {
    half = Height(C) / 2;
    buttons[0] = RECT{C.left, C.top, C.right, C.top + half};
    buttons[1] = RECT{C.left, C.top + half, C.right, C.bottom};
    ids[0] = 0;
    ids[1] = 1;
  }
  const TDataSkinBorder* element = sideBySide ? Skin().UpDownHorz.get() : Skin().UpDownVert.get();
  for (int i = 0; i < 2; ++i) {
    const int button = ids[i];
    const RECT& r = buttons[i];
    const int state = ButtonStateOf(button, (ButtonState & kPressed) != 0, sideBySide ? pointer.x : pointer.y, half,
                                    ControlEnabled);
    if (element && !element->Image.Empty()) {
      // Each button owns four consecutive frames and the state counts from 1 within them. Right
      // button (3) pressed (2) gives 1 * 4 + 2 = frame 6; up and left use frames 1 to 3, down and
      // right 5 to 7.
      const int frame = (button % 2) * 4 + state;
      DrawFrameStretched(c, r, element->Image, frame, element->FrameCount, true);
      if (!element->Image2.Empty()) DrawFrameCentered(c, r, element->Image2, frame, element->FrameCount, true);
      continue;
    }
    TGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, SkinColourToRGB(Skin().ButtonDkShadow)));
    TGdiObject<HBRUSH> brush(CreateSolidBrush(SkinColourToRGB(state == 2 ? Skin().ButtonShadow : Skin().ButtonFace)));
    const TSelectObject usePen(c, pen.Get());
    const TSelectObject useBrush(c, brush.Get());
    Rectangle(c, r.left, r.top, r.right, r.bottom);
    const int x = (r.left + r.right) / 2;
    const int y = (r.top + r.bottom) / 2 - (button <= 1 ? 2 : 0);
    DrawArrow(c, x, y, button);
  }
  BitBlt(dc, rect.left, rect.top, client.right, client.bottom, c, 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------------------------
// TSkinProgress

int TSkinProgress::FilledLength(int length, int position, int maximum) {
  if (position < 1 || maximum < 1 || length < 1) return 0;
  // MulDiv multiplies in 64 bits and rounds to the nearest whole number: a length of 150 at 1 of 4
  // gives 38, not 37. A position past the maximum fills the whole length.
  return MulDiv(length, std::min(position, maximum), maximum);
}

bool TSkinProgress::HasImage() const { return Skin().Progress && !Skin().Progress->Image.Empty(); }

bool TSkinProgress::BeforeMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      if (!HasImage()) return true;
      PaintMessage(message);
      return false;
    case WM_ERASEBKGND:
      message.Result = 1;
      return false;
    default:
      return TSkinControl::BeforeMessage(message);
  }
}

void TSkinProgress::Draw(HDC dc, const RECT& rect) {
  if (!HasImage()) return;
  const TDataSkinBorder& element = *Skin().Progress;
  const int position = static_cast<int>(SendMessageA(Handle, PBM_GETPOS, 0, 0));
  // FALSE makes PBM_GETRANGE return the high limit of the range.
  const int maximum = static_cast<int>(SendMessageA(Handle, PBM_GETRANGE, FALSE, 0));
  const bool vertical = (Style() & PBS_VERTICAL) != 0;
  if (element.Style != 1) {
    // A vertical bar is composed lying down and turned afterwards, so a bar 20 wide and 100 high
    // is first drawn as 100 by 20 and R.right is its length in both layouts.
    const RECT R{0, 0, vertical ? Height(rect) : Width(rect), vertical ? Width(rect) : Height(rect)};
    work_.SetSize(R.right, R.bottom, PixelOf(FaceColour()));
    if (work_.Empty()) return;
    {
      TSkinBitmapDC work(work_);
      DrawSkinElement(work.Handle(), R, element.Image, element.Margins(), 1, 2, true, element.Tile != 0, false);
      // The filled part is frame 2 of the image, laid over the trough drawn from frame 1.
      const int filled = FilledLength(R.right, position, maximum);
      if (filled > 0)
        DrawSkinElement(work.Handle(), RECT{0, 0, filled, R.bottom}, element.Image, element.Margins(), 2, 2, true,
                        element.Tile != 0, false);
    }
    // The block above has closed its device context by now, which it must, because the rotation
    // replaces the picture held in work_. The left end of the lying bar becomes the bottom, so the
    // fill grows upwards.
    if (vertical) BitmapRotateA(work_);
    TSkinBitmapDC work(work_);
    BitBlt(dc, rect.left, rect.top, work_.Width(), work_.Height(), work.Handle(), 0, 0, SRCCOPY);
    return;
  }
  const TSkinBitmap& chunk = element.Image2;
  if (chunk.Empty()) return;
  work_.SetSize(Width(rect), Height(rect));
  if (work_.Empty()) return;
  TSkinBitmapDC work(work_);
  const RECT local{0, 0, Width(rect), Height(rect)};
  FillFaceColor(*this, work.Handle(), local);
  DrawSkinElement(work.Handle(), local, element.Image, element.Margins(), 1, 1, true, element.Tile != 0, false);
  const int fill = FilledLength(Width(rect), position, maximum);
  if (fill > 0) {
    TSkinBitmap row;
    row.SetSize(fill, chunk.Height());
    {
      TSkinBitmapDC rowDc(row);
      TSkinBitmapDC chunkDc(chunk);
      // The last chunk is cut off by the edge of `row`: a fill of 50 with chunks 12 wide starts
      // copies at 0, 12, 24, 36 and 48, the last showing 2 pixels. The test for an empty chunk
      // above ensures that the step is not 0.
      for (int x = 0; x < fill; x += chunk.Width())
        BitBlt(rowDc.Handle(), x, 0, chunk.Width(), chunk.Height(), chunkDc.Handle(), 0, 0, SRCCOPY);
    }
    const int top = (Height(rect) - chunk.Height()) / 2;
    // The row starts after the trough's left border and is centred in height; key-coloured gaps in
    // the chunks let the trough show.
    TransparentBlit(work.Handle(), RECT{element.LeftWidth, top, element.LeftWidth + fill, top + chunk.Height()}, row,
                    SkinKeyColour);
  }
  BitBlt(dc, rect.left, rect.top, Width(rect), Height(rect), work.Handle(), 0, 0, SRCCOPY);
}
