/*
 * Draws frames of skin strips with GDI and does the pixel work around them: key-colour blits,
 * regions, greying, mirroring, turning and text conversion. An element is usually drawn by
 * locating its frame, composing it off screen in a TSkinBitmap and handing that to Present, which
 * copies it or leaves the key colour out. Code that reads or writes pixels through ScanLine calls
 * GdiFlush first, because GDI may still hold drawing calls in its batch. Resource failures are
 * caught by Guarded, inside the drawing functions.
 */
#include "skin/skin_render.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "framework/exceptions.h"
#include "framework/guarded.h"

namespace {

// The primitives report no errors to their callers: when GDI cannot give a work picture or a
// device context, nothing is drawn (or the picture stays as it was), and the debug channel says
// so.
constexpr const char* kDrawing = "Drawing a skin element";

// Where one frame lies in its strip.
struct FrameSource {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool valid = false;
};

FrameSource LocateFrame(const TSkinBitmap& image, int frameIndex, int frameCount, bool vertical) {
  FrameSource frame;
  if (image.Empty() || frameCount < 1) return frame;
  // Frame numbers count from 1 and are held within the strip, so 0 gives the first frame and too
  // high a number the last. The divisions below drop leftover pixels: a strip 100 wide with 3
  // frames has frames 33 wide, the third at x 66, and its last column is unused.
  const int index = std::clamp(frameIndex, 1, frameCount);
  if (vertical) {
    frame.width = image.Width();
    frame.height = image.Height() / frameCount;
    frame.y = (index - 1) * frame.height;
  } else {
    frame.width = image.Width() / frameCount;
    frame.height = image.Height();
    frame.x = (index - 1) * frame.width;
  }
  // A strip with fewer pixels than frames gives a frame size of 0, which callers must treat as
  // nothing to draw.
  frame.valid = frame.width > 0 && frame.height > 0;
  return frame;
}

// A pair of margins that does not fit the output is dropped, as given (so a pair wider than the
// output stretches the whole frame even when the frame itself is narrower still); what is kept
// is then held inside the frame. Negative margins count as 0.
TSkinMargins FitMargins(TSkinMargins m, const FrameSource& frame, int width, int height) {
  m.Left = std::max(m.Left, 0);
  m.Right = std::max(m.Right, 0);
  m.Top = std::max(m.Top, 0);
  m.Bottom = std::max(m.Bottom, 0);
  // The sum is taken in 64 bits so that very large margins cannot overflow. Margins of 6 and 6 on
  // an output 10 wide are both dropped.
  if (static_cast<std::int64_t>(m.Left) + m.Right > width) m.Left = m.Right = 0;
  if (static_cast<std::int64_t>(m.Top) + m.Bottom > height) m.Top = m.Bottom = 0;
  m.Left = std::min(m.Left, frame.width);
  // The right margin gets only what the left one leaves: 5 and 5 on a frame 8 wide become 5 and 3,
  // so the two source parts never overlap.
  m.Right = std::min(m.Right, frame.width - m.Left);
  m.Top = std::min(m.Top, frame.height);
  m.Bottom = std::min(m.Bottom, frame.height - m.Top);
  return m;
}

// Rectangles of zero width or height pass; callers that create a picture test for at least one
// pixel themselves.
bool ValidRect(const RECT& rect) { return rect.right >= rect.left && rect.bottom >= rect.top; }

// Copies (stretching where the sizes differ) source (sx0, sy0) - (sx1, sy1) of the frame to
// (dx0, dy0) - (dx1, dy1); empty parts are skipped.
void CopyPart(HDC dest, int dx0, int dy0, int dx1, int dy1, HDC source, const FrameSource& frame,
              int sx0, int sy0, int sx1, int sy1) {
  // Reversed parts must not reach StretchBlt, which mirrors the image when source and destination
  // extents differ in sign.
  if (dx1 <= dx0 || dy1 <= dy0 || sx1 <= sx0 || sy1 <= sy0) return;
  StretchBlt(dest, dx0, dy0, dx1 - dx0, dy1 - dy0, source, frame.x + sx0, frame.y + sy0,
             sx1 - sx0, sy1 - sy0, SRCCOPY);
}

// The eight border parts in their drawing order; `centre` runs between the fifth and sixth.
template <typename Centre>
void DrawNineSlice(HDC dest, int ox, int oy, int W, int H, HDC source, const FrameSource& f,
                   const TSkinMargins& m, Centre centre) {
  // Expects margins from FitMargins, so that L + R and T + B fit both the output and the frame.
  // Corners keep their size, and each edge stretches along its own direction only: with W 100, L
  // 10 and R 15 the top edge covers 10 to 85.
  const int L = m.Left, T = m.Top, R = m.Right, B = m.Bottom;
  const int fw = f.width, fh = f.height;
  if (L > 0 && T > 0) CopyPart(dest, ox, oy, ox + L, oy + T, source, f, 0, 0, L, T);
  if (L > 0 && B > 0) CopyPart(dest, ox, oy + H - B, ox + L, oy + H, source, f, 0, fh - B, L, fh);
  if (R > 0 && T > 0) CopyPart(dest, ox + W - R, oy, ox + W, oy + T, source, f, fw - R, 0, fw, T);
  if (L > 0) CopyPart(dest, ox, oy + T, ox + L, oy + H - B, source, f, 0, T, L, fh - B);
  if (T > 0) CopyPart(dest, ox + L, oy, ox + W - R, oy + T, source, f, L, 0, fw - R, T);
  // The right and bottom parts have to follow the centre, because tiles may run past it to the
  // right and downwards and are covered by them. The corners drawn earlier are out of reach, as
  // tiling starts at (L, T).
  centre();
  if (R > 0 && B > 0) {
    CopyPart(dest, ox + W - R, oy + H - B, ox + W, oy + H, source, f, fw - R, fh - B, fw, fh);
  }
  if (R > 0) CopyPart(dest, ox + W - R, oy + T, ox + W, oy + H - B, source, f, fw - R, T, fw, fh - B);
  if (B > 0) CopyPart(dest, ox + L, oy + H - B, ox + W - R, oy + H, source, f, L, fh - B, fw - R, fh);
}

// Draws `picture` at (x, y): copied, or with the key colour left out.
void Present(HDC dc, int x, int y, const TSkinBitmap& picture, bool transparent) {
  if (picture.Empty()) return;
  if (transparent) {
    // The rectangle has exactly the picture's size, so TransparentBlit does not crop it.
    const RECT at = {x, y, x + picture.Width(), y + picture.Height()};
    TransparentBlit(dc, at, picture, SkinKeyColour);
  } else {
    TSkinBitmapDC source(picture);
    BitBlt(dc, x, y, picture.Width(), picture.Height(), source.Handle(), 0, 0, SRCCOPY);
  }
}

// GetVersion sets the top bit on the Windows 95 line and leaves it clear on the NT line. The
// answer selects between MaskBlt and a three-step blit, and between wide and ANSI text output.
bool IsNtPlatform() { return (GetVersion() & 0x80000000u) == 0; }

void RenderInto(TSkinBitmap& output, int W, int H, const TSkinBitmap& image,
                const FrameSource& frame, const TSkinMargins& m, bool tile);

}  // namespace

TSkinBitmap RenderFrame(const RECT& rect, const TSkinBitmap& image, const TSkinMargins& margins,
                        int frameIndex, int frameCount, bool tile, bool vertical) {
  TSkinBitmap output;
  // An empty bitmap is the answer for anything that cannot be drawn: a reversed rectangle, a
  // missing frame or an output below one pixel. Callers have to check for it, as Present does.
  if (!ValidRect(rect)) return output;
  const FrameSource frame = LocateFrame(image, frameIndex, frameCount, vertical);
  const int W = rect.right - rect.left;
  const int H = rect.bottom - rect.top;
  if (!frame.valid || W < 1 || H < 1) return output;
  const TSkinMargins m = FitMargins(margins, frame, W, H);
  // A picture left half drawn by a failure is thrown away, so callers see either the complete
  // element or an empty bitmap.
  if (!Guarded<EOutOfResources>(kDrawing, [&] { RenderInto(output, W, H, image, frame, m, tile); }))
    output.Clear();
  return output;
}

namespace {

void RenderInto(TSkinBitmap& output, int W, int H, const TSkinBitmap& image,
                const FrameSource& frame, const TSkinMargins& m, bool tile) {
  output.SetSize(W, H);
  TSkinBitmapDC dest(output);
  TSkinBitmapDC source(image);
  // COLORONCOLOR drops or repeats pixels instead of blending them. Blending would turn edge pixels
  // into near-key colours, which the exact comparison in TransparentBlit would leave visible.
  SetStretchBltMode(dest.Handle(), COLORONCOLOR);
  DrawNineSlice(dest.Handle(), 0, 0, W, H, source.Handle(), frame, m, [&] {
    const int sx0 = m.Left, sy0 = m.Top, sx1 = frame.width - m.Right, sy1 = frame.height - m.Bottom;
    const int dx0 = m.Left, dy0 = m.Top, dx1 = W - m.Right, dy1 = H - m.Bottom;
    if (!tile) {
      CopyPart(dest.Handle(), dx0, dy0, dx1, dy1, source.Handle(), frame, sx0, sy0, sx1, sy1);
      return;
    }
    // Whole copies from the centre's top-left corner, column by column; what passes the
    // centre is covered by the parts drawn after it (or falls outside the picture).
    const int cw = sx1 - sx0, ch = sy1 - sy0;
    // A centre without width or height would keep the loops below from advancing.
    if (cw <= 0 || ch <= 0) return;
    // With a centre from 10 to 90 and tiles 30 wide, the copies start at 10, 40 and 70, and the
    // last one runs 10 pixels over.
    for (int x = dx0; x < dx1; x += cw) {
      for (int y = dy0; y < dy1; y += ch) {
        BitBlt(dest.Handle(), x, y, cw, ch, source.Handle(), frame.x + sx0, frame.y + sy0, SRCCOPY);
      }
    }
  });
  // Completes the batched drawing, so that a caller may read the pixels directly.
  GdiFlush();
}

}  // namespace

void DrawSkinElement(HDC dc, const RECT& rect, const TSkinBitmap& image,
                     const TSkinMargins& margins, int frameIndex, int frameCount, bool transparent,
                     bool tile, bool vertical) {
  Guarded<EOutOfResources>(kDrawing, [&] {
    if (!ValidRect(rect)) return;
    const TSkinBitmap picture =
        RenderFrame(rect, image, margins, frameIndex, frameCount, tile, vertical);
    Present(dc, rect.left, rect.top, picture, transparent);
  });
}

void DrawFrameBorders(HDC dc, const RECT& rect, const TSkinBitmap& image,
                      const TSkinMargins& margins, int frameIndex, int frameCount, bool vertical) {
  Guarded<EOutOfResources>(kDrawing, [&] {
    if (!ValidRect(rect)) return;
    const FrameSource frame = LocateFrame(image, frameIndex, frameCount, vertical);
    if (!frame.valid) return;
    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;
    const TSkinMargins m = FitMargins(margins, frame, W, H);
    TSkinBitmapDC source(image);
    // The parts go straight to the caller's device context: key-coloured pixels are drawn as they
    // are, and the context keeps this stretch mode afterwards.
    SetStretchBltMode(dc, COLORONCOLOR);
    // The empty centre function leaves whatever is already inside the borders untouched.
    DrawNineSlice(dc, rect.left, rect.top, W, H, source.Handle(), frame, m, [] {});
  });
}

void DrawSkinStrip(HDC dc, const RECT& rect, const TSkinBitmap& image, const TSkinMargins& margins,
                   int frameIndex, int frameCount, bool transparent, bool vertical) {
  Guarded<EOutOfResources>(kDrawing, [&] {
    if (!ValidRect(rect)) return;
    const FrameSource frame = LocateFrame(image, frameIndex, frameCount, vertical);
    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;
    if (!frame.valid || W < 1 || H < 1) return;
    // Only the left and right margins count here; the full frame height is stretched to the height
    // of the rectangle. The margins are limited by the frame, not by the output width.
    const int L = std::clamp(margins.Left, 0, frame.width);
    const int R = std::clamp(margins.Right, 0, frame.width - L);
    const int middle = frame.width - L - R;
    // Besides having nothing to repeat, a middle of 0 would make the tiling loop endless.
    if (middle <= 0) return;

    TSkinBitmap work;
    work.SetSize(W, H);
    {
      TSkinBitmapDC dest(work);
      TSkinBitmapDC source(image);
      SetStretchBltMode(dest.Handle(), COLORONCOLOR);
      CopyPart(dest.Handle(), 0, 0, L, H, source.Handle(), frame, 0, 0, L, frame.height);
      // The middle is repeated at its own width and may run under the right end. With W 100, both
      // ends 8 and a middle of 30, the tiles start at 8, 38 and 68; the last reaches 98, past the
      // end's start at 92.
      for (int x = L; x < W - R; x += middle) {
        CopyPart(dest.Handle(), x, 0, x + middle, H, source.Handle(), frame, L, 0, L + middle,
                 frame.height);
      }
      // Drawn after the tiles so that it covers their overrun.
      CopyPart(dest.Handle(), W - R, 0, W, H, source.Handle(), frame, frame.width - R, 0,
               frame.width, frame.height);
      GdiFlush();
    }
    // The inner block has closed its device contexts by now. Present opens its own on the same
    // picture, and GDI allows a bitmap to be selected into only one at a time.
    Present(dc, rect.left, rect.top, work, transparent);
  });
}

void DrawFrameStretched(HDC dc, const RECT& rect, const TSkinBitmap& image, int frameIndex,
                        int frameCount, bool transparent) {
  Guarded<EOutOfResources>(kDrawing, [&] {
    if (!ValidRect(rect)) return;
    // Strips passed here have their frames side by side, since the vertical layout is not offered.
    const FrameSource frame = LocateFrame(image, frameIndex, frameCount, false);
    const int W = rect.right - rect.left;
    const int H = rect.bottom - rect.top;
    if (!frame.valid || W < 1 || H < 1) return;
    TSkinBitmap work;
    work.SetSize(W, H);
    {
      TSkinBitmapDC dest(work);
      TSkinBitmapDC source(image);
      SetStretchBltMode(dest.Handle(), COLORONCOLOR);
      CopyPart(dest.Handle(), 0, 0, W, H, source.Handle(), frame, 0, 0, frame.width, frame.height);
      GdiFlush();
    }
    Present(dc, rect.left, rect.top, work, transparent);
  });
}

void DrawFrameCentered(HDC dc, const RECT& rect, const TSkinBitmap& image, int frameIndex,
                       int frameCount, bool transparent) {
  Guarded<EOutOfResources>(kDrawing, [&] {
    if (!ValidRect(rect)) return;
    const FrameSource frame = LocateFrame(image, frameIndex, frameCount, false);
    if (!frame.valid) return;
    TSkinBitmap work;
    work.SetSize(frame.width, frame.height);
    {
      TSkinBitmapDC dest(work);
      TSkinBitmapDC source(image);
      BitBlt(dest.Handle(), 0, 0, frame.width, frame.height, source.Handle(), frame.x, frame.y,
             SRCCOPY);
      GdiFlush();
    }
    // A frame larger than the rectangle sticks out on both sides rather than being cropped: 16
    // pixels over a width of 10 start 3 to the left of it.
    const int x = rect.left + (rect.right - rect.left - frame.width) / 2;
    const int y = rect.top + (rect.bottom - rect.top - frame.height) / 2;
    Present(dc, x, y, work, transparent);
  });
}

void TransparentBlit(HDC dc, const RECT& rect, const TSkinBitmap& bitmap, COLORREF keyColour) {
  Guarded<EOutOfResources>(kDrawing, [&] {
    if (!ValidRect(rect) || bitmap.Empty()) return;
    // The bitmap is never stretched: the overlap of rectangle and bitmap is drawn from the
    // top-left corner of both.
    const int w = std::min<int>(rect.right - rect.left, bitmap.Width());
    const int h = std::min<int>(rect.bottom - rect.top, bitmap.Height());
    if (w < 1 || h < 1) return;

    TSkinBitmapDC source(bitmap);
    // The mask: 1 (white) where the bitmap holds the key colour, 0 elsewhere. A colour to
    // monochrome copy turns the source's background colour into white.
    const TGdiObject<HBITMAP> mask(CreateBitmap(w, h, 1, 1, nullptr));
    if (!mask) return;
    const TDeleteDC maskDC(CreateCompatibleDC(nullptr));
    if (!maskDC) return;
    {
      const TSelectObject maskSelected(maskDC.Get(), mask.Get());
      // The key must match exactly, with no tolerance. The background colour is put back once the
      // mask has been made.
      const COLORREF previousBack = SetBkColor(source.Handle(), keyColour);
      BitBlt(maskDC.Get(), 0, 0, w, h, source.Handle(), 0, 0, SRCCOPY);
      SetBkColor(source.Handle(), previousBack);
      if (!IsNtPlatform()) {
        // White background and black text make the mask's 1 bits expand to all ones and its 0 bits
        // to all zeros when it is copied to a colour context. XOR, AND, XOR then works out per
        // pixel: where the mask is 1, d ^ s ^ s gives the destination back; where it is 0, the AND
        // clears the pixel and the last XOR leaves s.
        const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
        const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
        BitBlt(dc, rect.left, rect.top, w, h, source.Handle(), 0, 0, SRCINVERT);
        BitBlt(dc, rect.left, rect.top, w, h, maskDC.Get(), 0, 0, SRCAND);
        BitBlt(dc, rect.left, rect.top, w, h, source.Handle(), 0, 0, SRCINVERT);
        SetBkColor(dc, back);
        SetTextColor(dc, text);
        return;
      }
    }
    // The mask is no longer selected: where it is 1 the destination stays; where it is 0 the
    // bitmap is copied.
    MaskBlt(dc, rect.left, rect.top, w, h, source.Handle(), 0, 0, mask.Get(), 0, 0,
            MAKEROP4(0x00AA0029, SRCCOPY));
  });
}

// Builds a region from the pixels that are not of the key colour, shifted by the offsets. Every
// row is cut into runs, each run becomes a rectangle one pixel high, and each batch of rectangles
// is turned into a region and merged into the result. The returned handle belongs to the caller.
HRGN RegionFromBitmap(const TSkinBitmap& bitmap, int xOffset, int yOffset, COLORREF keyColour,
                      std::uint8_t redTolerance, std::uint8_t greenTolerance,
                      std::uint8_t blueTolerance) {
  constexpr DWORD kGrowth = 500;
  constexpr DWORD kBatch = 2000;
  const int lowRed = GetRValue(keyColour), lowGreen = GetGValue(keyColour),
            lowBlue = GetBValue(keyColour);
  // The tolerances reach upwards only: a key red of 100 with a tolerance of 10 matches 100 to 110,
  // but not 99. The upper bound stops at 255.
  const int highRed = std::min(255, lowRed + redTolerance);
  const int highGreen = std::min(255, lowGreen + greenTolerance);
  const int highBlue = std::min(255, lowBlue + blueTolerance);
  auto isKey = [&](std::uint32_t pixel) {
    // Pixels hold red in the high colour byte while a COLORREF holds it in the lowest, so the
    // channels are compared one by one and never as whole numbers.
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r >= lowRed && r <= highRed && g >= lowGreen && g <= highGreen && b >= lowBlue &&
           b <= highBlue;
  };

  // RGNDATA: the header, then the rectangles; the buffer grows by kGrowth rectangles.
  std::vector<std::uint8_t> buffer(sizeof(RGNDATAHEADER) + kGrowth * sizeof(RECT));
  DWORD capacity = kGrowth;
  DWORD count = 0;
  // Starts inside out, so that the first rectangle's edges replace these values through min and
  // max.
  RECT bound = {0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
  TGdiObject<HRGN> result;

  auto flush = [&] {
    auto* header = reinterpret_cast<RGNDATAHEADER*>(buffer.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = count;
    header->nRgnSize = 0;
    header->rcBound = bound;
    // The size covers the whole buffer; nCount in the header says how many of its rectangles are
    // in use.
    TGdiObject<HRGN> part(ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) + capacity * sizeof(RECT),
                                          reinterpret_cast<const RGNDATA*>(buffer.data())));
    // A bitmap made up entirely of the key colour thus yields an empty region instead of a null
    // handle.
    if (!part && count == 0) part.Reset(CreateRectRgn(0, 0, 0, 0));
    if (part) {
      if (!result) {
        result = std::move(part);
      } else {
        CombineRgn(result.Get(), result.Get(), part.Get(), RGN_OR);
      }
    }
    // Only the count and the bounds start over; the buffer keeps its size for the next batch.
    count = 0;
    bound = {0x7FFFFFFF, 0x7FFFFFFF, 0, 0};
  };

  GdiFlush();
  for (int y = 0; y < bitmap.Height(); ++y) {
    const std::uint32_t* row = bitmap.ScanLine(y);
    int x = 0;
    while (x < bitmap.Width()) {
      if (isKey(row[x])) {
        ++x;
        continue;
      }
      // Right and bottom edges are exclusive, as GDI expects. If only pixels 2 to 4 of row 4
      // differ from the key, then x0 is 2, x stops at 5 and the rectangle without offsets is (2,
      // 4, 5, 5).
      const int x0 = x;
      while (x < bitmap.Width() && !isKey(row[x])) ++x;
      // Must come before the write below. Resizing may move the buffer, which is why the
      // rectangle's address is taken from buffer.data() anew each time.
      if (count >= capacity) {
        capacity += kGrowth;
        buffer.resize(sizeof(RGNDATAHEADER) + capacity * sizeof(RECT));
      }
      const RECT piece = {x0 + xOffset, y + yOffset, x + xOffset, y + 1 + yOffset};
      reinterpret_cast<RECT*>(buffer.data() + sizeof(RGNDATAHEADER))[count++] = piece;
      bound.left = std::min(bound.left, piece.left);
      bound.top = std::min(bound.top, piece.top);
      bound.right = std::max(bound.right, piece.right);
      bound.bottom = std::max(bound.bottom, piece.bottom);
      if (count == kBatch) flush();
    }
  }
  // Handles the last, partly filled batch, and also runs when no rectangle was found at all, so
  // that an empty region can be made.
  if (count > 0 || !result) flush();
  return result.Detach();
}

void BitmapToGray(TSkinBitmap& bitmap) {
  GdiFlush();
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::uint32_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x) {
      const std::uint32_t p = row[x];
      // A plain average without weights: red 200, green 100 and blue 30 give 330 / 3 = 110. The
      // pixel's top byte becomes 0.
      const std::uint32_t grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
      row[x] = (grey << 16) | (grey << 8) | grey;
    }
  }
}

void BitmapMirror(TSkinBitmap& bitmap) {
  GdiFlush();
  for (int y = 0; y < bitmap.Height(); ++y) {
    // The whole row is reversed, so in a strip the order of the frames is reversed too;
    // BitmapMirrorFrames keeps each frame in its place.
    std::reverse(bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
  }
}

void BitmapMirrorFrames(TSkinBitmap& bitmap, int frameCount) {
  // The lower limit of 1 avoids a division by zero. Frames one pixel wide have nothing to mirror,
  // and a width of 0 would stall the loop below. Columns left over after the last whole frame stay
  // as they are.
  const int frameWidth = bitmap.Width() / std::max(1, frameCount);
  if (frameWidth < 2) return;
  GdiFlush();
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x + frameWidth <= bitmap.Width(); x += frameWidth)
      std::reverse(bitmap.ScanLine(y) + x, bitmap.ScanLine(y) + x + frameWidth);
}

void BitmapFlip(TSkinBitmap& bitmap) {
  GdiFlush();
  // Rows are swapped in pairs from the outside in, and the middle row of an odd height stays: 5
  // rows swap 0 with 4 and 1 with 3.
  for (int top = 0, bottom = bitmap.Height() - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(bitmap.ScanLine(top), bitmap.ScanLine(top) + bitmap.Width(),
                     bitmap.ScanLine(bottom));
  }
}

namespace {

// Rotates by a quarter turn; `source` maps a new pixel (x, y) to the old one.
template <typename SourceOf>
void Rotate(TSkinBitmap& bitmap, SourceOf source) {
  Guarded<EOutOfResources>(kDrawing, [&] {
    if (bitmap.Empty()) return;
    GdiFlush();
    const int oldWidth = bitmap.Width(), oldHeight = bitmap.Height();
    TSkinBitmap turned;
    // Width and height change places, hence the loops below run y over the old width and x over
    // the old height.
    turned.SetSize(oldHeight, oldWidth);
    for (int y = 0; y < oldWidth; ++y) {
      std::uint32_t* row = turned.ScanLine(y);
      for (int x = 0; x < oldHeight; ++x) {
        const POINT from = source(x, y, oldWidth, oldHeight);
        row[x] = bitmap.ScanLine(from.y)[from.x];
      }
    }
    // The original is replaced only once the turned copy is complete, so a failed allocation
    // leaves it unchanged.
    bitmap = std::move(turned);
  });
}

}  // namespace

void BitmapRotateA(TSkinBitmap& bitmap) {
  // A counter-clockwise turn: for a 3 by 2 picture the new top-left pixel comes from (2, 0), the
  // old top right.
  Rotate(bitmap, [](int x, int y, int oldWidth, int) { return POINT{oldWidth - 1 - y, x}; });
}

void BitmapRotateB(TSkinBitmap& bitmap) {
  // A clockwise turn: for a 3 by 2 picture the new top-left pixel comes from (0, 1), the old
  // bottom left.
  Rotate(bitmap, [](int x, int y, int, int oldHeight) { return POINT{y, oldHeight - 1 - x}; });
}

std::u16string AnsiToWide(const std::string& text) {
  if (text.empty()) return std::u16string();
  // The first call only measures and the second one converts. Because the length is passed
  // explicitly, no terminator is counted or written into the result.
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
  if (length <= 0) return std::u16string();
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                      reinterpret_cast<LPWSTR>(&wide[0]), length);
  return wide;
}

std::u16string WideCopyPrefix(const std::u16string& text, int count) {
  // A negative count means no limit. The sign is tested before the cast, which would otherwise
  // turn it into a huge number.
  if (count < 0 || static_cast<std::size_t>(count) >= text.size()) return text;
  return text.substr(0, static_cast<std::size_t>(count));
}

int DrawTextCompat(HDC dc, const std::u16string& text, RECT& rect, UINT flags) {
  if (IsNtPlatform()) {
    return DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()),
                     &rect, flags);
  }
  std::string ansi;
  const int length = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(text.data()),
                                         static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
  if (length > 0) {
    ansi.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(text.data()),
                        static_cast<int>(text.size()), &ansi[0], length, nullptr, nullptr);
  }
  // With -1 the text is taken up to its first null character, unlike the wide call above, which
  // passes the length. In both cases `rect` can be changed by the call, for instance with
  // DT_CALCRECT.
  return DrawTextA(dc, ansi.c_str(), -1, &rect, flags);
}

HANDLE ControlFromHandle(HWND window) {
  if (!window) return nullptr;
  char name[40];
  // Rebuilds the name of the window property under which the framework keeps a window's control,
  // made of the module handle and the thread id in hexadecimal. Module 0x00400000 and thread 0x1A4
  // give "ControlOfs00400000000001A4", 26 characters, well within the buffer. The thread is the
  // calling one, so the lookup has to run on the thread that created the control.
  std::snprintf(name, sizeof(name), "ControlOfs%.8X%.8X",
                static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr))),
                static_cast<unsigned>(GetCurrentThreadId()));
  return GetPropA(window, name);
}

void SkinLog(const std::string& text) {
  const std::string line = "skin: " + text + "\n";
  OutputDebugStringA(line.c_str());
}
