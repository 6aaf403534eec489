/*
 * Draws bevels, borders, arrows, bitmaps, glyphs and gradients into small in-memory bitmaps and
 * checks single pixels against exact colours. Most tests walk a table of cases: each case gets a
 * fresh bitmap, one drawing call, then a list of probes, and where the call shrinks or reports a
 * rectangle, that is compared too. Probes sit on both sides of an edge where possible, so a shape
 * one pixel too large or too small fails. Expected system colours are read at run time, which
 * keeps the tests independent of the desktop's colour scheme.
 */
#include "gtest_win.h"

#include <windows.h>

#include <string>
#include <vector>

#include "controls/bevel_drawing.h"
#include "controls/bitmap_drawing.h"
#include "controls/glyph_drawing.h"
#include "controls/gradient_drawing.h"
#include "drawing_test_support.h"

using namespace drawing_test;

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 160, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);
constexpr COLORREF Magenta = RGB(255, 0, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// One pixel, counted from the top left of the bitmap, and the exact colour it must have.
struct Probe {
  int X, Y;
  COLORREF Color;
};

// Uses EXPECT, not ASSERT, so one wrong pixel does not hide the others; the text names the case,
// since the failing line is the same for every case in a table.
void ExpectProbes(TBitmap& bitmap, const std::vector<Probe>& probes, const std::string& what) {
  for (const Probe& p : probes)
    EXPECT_EQ(Pixel(bitmap, p.X, p.Y), p.Color) << what << " at " << p.X << "," << p.Y;
}

void ExpectRect(const RECT& r, int left, int top, int right, int bottom, const std::string& what) {
  EXPECT_EQ(r.left, left) << what;
  EXPECT_EQ(r.top, top) << what;
  EXPECT_EQ(r.right, right) << what;
  EXPECT_EQ(r.bottom, bottom) << what;
}

// ---------------------------------------------------------------------------------------------
// Bevel rings

TEST(BevelFrame, EachStyleDrawsItsColoursAndLeavesTheInside) {
  // Inside is what the rectangle must be after the call. Width 2 on 10 x 10 leaves 2..8, but the
  // two frame styles draw two rings of the given width, so width 1 also leaves 2..8. In the raised
  // style the bottom-left corner takes the light colour and the top-right corner the shadow, which
  // fixes the order in which the edges overlap.
  struct Case {
    TLUXBevelStyle Style;
    int Width;
    RECT Inside;
    std::vector<Probe> Probes;
  };
  // Light is red, shadow blue, on a 10 x 10 white picture.
  const std::vector<Case> cases = {
      {TLUXBevelStyle::bvRaised, 1, {1, 1, 9, 9},
       {{0, 0, Red}, {5, 0, Red}, {0, 5, Red}, {0, 9, Red}, {9, 0, Blue}, {9, 5, Blue}, {5, 9, Blue}, {9, 9, Blue},
        {1, 1, White}, {8, 8, White}}},
      {TLUXBevelStyle::bvLowered, 1, {1, 1, 9, 9}, {{5, 0, Blue}, {0, 5, Blue}, {9, 5, Red}, {5, 9, Red}, {5, 5, White}}},
      {TLUXBevelStyle::bvNormal, 1, {1, 1, 9, 9}, {{5, 0, Black}, {0, 5, Black}, {9, 5, Black}, {5, 9, Black}}},
      {TLUXBevelStyle::bvRaised, 2, {2, 2, 8, 8},
       {{0, 5, Red}, {1, 5, Red}, {5, 0, Red}, {5, 1, Red}, {8, 5, Blue}, {9, 5, Blue}, {5, 8, Blue}, {5, 9, Blue},
        {5, 5, White}, {3, 3, White}}},
      {TLUXBevelStyle::bvLowered, 3, {3, 3, 7, 7}, {{2, 5, Blue}, {5, 2, Blue}, {7, 5, Red}, {5, 9, Red}, {5, 5, White}}},
      {TLUXBevelStyle::bvFrameRaised, 1, {2, 2, 8, 8},
       {{0, 5, Red}, {5, 0, Red}, {1, 5, Blue}, {5, 1, Blue}, {9, 5, Blue}, {5, 9, Blue}, {8, 5, Red}, {5, 8, Red},
        {5, 5, White}}},
      {TLUXBevelStyle::bvFrameLowered, 1, {2, 2, 8, 8}, {{0, 5, Blue}, {1, 5, Red}, {9, 5, Red}, {8, 5, Blue}}},
  };
  for (const Case& c : cases) {
    auto bitmap = Bitmap24(10, 10);
    // The call moves this rectangle inwards, so each case needs a new one; reusing it would nest
    // the next frame inside the last.
    RECT r{0, 0, 10, 10};
    const std::string what = LUXBevelStyleInfo.NameOf(static_cast<int>(c.Style)) + " width " + std::to_string(c.Width);
    EXPECT_TRUE(DrawBevelFrame(bitmap->Canvas(), r, c.Style, Red, Blue, c.Width)) << what;
    ExpectRect(r, c.Inside.left, c.Inside.top, c.Inside.right, c.Inside.bottom, what);
    ExpectProbes(*bitmap, c.Probes, what);
  }
}

TEST(BevelFrame, NothingForWidthZeroNoneAndShadow) {
  // The second and third cases have a real width, so there it is the style that stops the drawing.
  // The result is false and the rectangle keeps its size, so a caller can go on with the full
  // area. The shadow style has a function of its own, tested next.
  for (auto [style, width] : std::vector<std::pair<TLUXBevelStyle, int>>{
           {TLUXBevelStyle::bvRaised, 0}, {TLUXBevelStyle::bvNone, 2}, {TLUXBevelStyle::bvShadow, 2}}) {
    auto bitmap = Bitmap24(10, 10);
    RECT r{0, 0, 10, 10};
    EXPECT_FALSE(DrawBevelFrame(bitmap->Canvas(), r, style, Red, Blue, width));
    ExpectRect(r, 0, 0, 10, 10, "unchanged");
    EXPECT_EQ(Pixel(*bitmap, 0, 0), White);
  }
}

TEST(BevelShadow, StripsCornersAndBorderRings) {
  auto bitmap = Bitmap24(20, 20);
  RECT r{0, 0, 20, 20};
  // One border ring and a shadow of 3: the inside starts at 1 and ends at 20 - 3 - 1 = 16. The
  // shadow takes columns and rows 17 to 19, and the ring's far side lies just before it, at 16.
  // The two shadow corners, at the top right and bottom left, are filled with yellow.
  EXPECT_TRUE(DrawBevelShadow(bitmap->Canvas(), r, Green, false, 1, 3, Yellow, Blue));
  ExpectRect(r, 1, 1, 16, 16, "inside");
  ExpectProbes(*bitmap,
               {{18, 10, Blue}, {10, 18, Blue}, {19, 3, Blue}, {3, 19, Blue}, {18, 1, Yellow}, {1, 18, Yellow},
                {0, 5, Green}, {16, 5, Green}, {5, 16, Green}, {5, 0, Green}, {5, 5, White}, {15, 15, White}},
               "opaque shadow");

  auto clear = Bitmap24(20, 20);
  // The first call shrank the rectangle, so it is set back to the full bitmap. With two rings the
  // inside ends at 20 - 3 - 2 = 15, and the transparent shadow leaves its two corners as they
  // were: white.
  r = RECT{0, 0, 20, 20};
  DrawBevelShadow(clear->Canvas(), r, Green, true, 2, 3, Yellow, Blue);
  ExpectRect(r, 2, 2, 15, 15, "inside of two rings");
  ExpectProbes(*clear, {{18, 1, White}, {1, 18, White}, {18, 10, Blue}, {1, 5, Green}, {2, 5, White}},
               "transparent shadow");
}

// ---------------------------------------------------------------------------------------------
// Border styles

TEST(BorderStyle, WidthsAndInsideRectangles) {
  // The width is not the inset on every side. lsSingle reports 1 but moves the left and top sides
  // alone, and lsRaisedspb reports 2 yet starts its inside at 1 and ends it at 18. Code that lays
  // out content should take the rectangle the drawing call hands back, not subtract the width
  // itself.
  struct Case {
    TLUXBorderStyle Style;
    int Width;
    RECT Inside;
  };
  const std::vector<Case> cases = {
      {lsNone, 0, {0, 0, 20, 20}},          {lsSingle, 1, {1, 1, 20, 20}},
      {lsLowered, 2, {2, 2, 18, 18}},       {lsRaised, 2, {2, 2, 18, 18}},
      {lsRaisedspb, 2, {1, 1, 18, 18}},     {lsLoweredspb, 2, {2, 2, 19, 19}},
      {lsRaisedExt, 2, {2, 2, 18, 18}},     {lsLoweredExt, 2, {2, 2, 18, 18}},
      {lsFrameInset, 2, {2, 2, 18, 18}},    {lsFrameOffset, 2, {2, 2, 18, 18}},
      {lsWindowBorder, 2, {2, 2, 18, 18}},  {lsSingleRaised, 1, {1, 1, 19, 19}},
      {lsSingleLowered, 1, {1, 1, 19, 19}}, {lsDoubleRaised, 2, {2, 2, 18, 18}},
      {lsDoubleLowered, 2, {2, 2, 18, 18}},
  };
  for (const Case& c : cases) {
    const std::string what = LUXBorderStyleInfo.NameOf(c.Style);
    EXPECT_EQ(BorderStyleWidth(c.Style), c.Width) << what;
    auto bitmap = Bitmap24(20, 20);
    RECT r{0, 0, 20, 20};
    EXPECT_TRUE(DrawBorderStyle(bitmap->Canvas(), r, c.Style)) << what;
    ExpectRect(r, c.Inside.left, c.Inside.top, c.Inside.right, c.Inside.bottom, what);
    EXPECT_EQ(Pixel(*bitmap, 10, 10), White) << what << " leaves the middle";
  }
}

TEST(BorderStyle, EdgeColoursOfTheSingleAndDoubleStyles) {
  // In the double styles the outer and the second column have the same colour, whereas lsRaisedExt
  // has a dark outer column at 19 and the ordinary shadow at 18.
  const COLORREF light = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW);
  struct Case {
    TLUXBorderStyle Style;
    std::vector<Probe> Probes;
  };
  const std::vector<Case> cases = {
      {lsSingleLowered, {{0, 10, shadow}, {10, 0, shadow}, {19, 10, light}, {10, 19, light}}},
      {lsSingleRaised, {{0, 10, light}, {10, 0, light}, {19, 10, shadow}, {10, 19, shadow}}},
      {lsDoubleLowered, {{0, 10, shadow}, {1, 10, shadow}, {18, 10, light}, {19, 10, light}}},
      {lsDoubleRaised, {{0, 10, light}, {1, 10, light}, {18, 10, shadow}, {19, 10, shadow}}},
      {lsRaisedExt, {{19, 10, Sys(COLOR_3DDKSHADOW)}, {18, 10, shadow}}},
  };
  for (const Case& c : cases) {
    auto bitmap = Bitmap24(20, 20);
    RECT r{0, 0, 20, 20};
    DrawBorderStyle(bitmap->Canvas(), r, c.Style);
    ExpectProbes(*bitmap, c.Probes, LUXBorderStyleInfo.NameOf(c.Style));
  }
}

TEST(BorderStyle, JackpotMeterFrameLeavesContentOnePixelInAtLeftAndTop) {
  // Filled with green because the highlight colour may itself be white; on a white bitmap an
  // undrawn second column could not be told from a drawn one.
  auto bitmap = Bitmap24(143, 31, Green);
  RECT r{0, 0, 143, 31};
  DrawBorderStyle(bitmap->Canvas(), r, lsRaisedExt);
  // The rectangle moves in by 2 on all sides, to 139 x 27, although the frame leaves column 1 and
  // row 1 unpainted. Content placed by this rectangle therefore shows one pixel of background at
  // left and top.
  ExpectRect(r, 2, 2, 141, 29, "meter content");
  // A soft raised ring on all four sides, a raised inner edge at right and bottom only, and the
  // second column and row at left and top left to the content.
  ExpectProbes(*bitmap,
               {{0, 15, Sys(COLOR_BTNHIGHLIGHT)}, {70, 0, Sys(COLOR_BTNHIGHLIGHT)}, {1, 15, Green}, {70, 1, Green},
                {142, 15, Sys(COLOR_3DDKSHADOW)}, {141, 15, Sys(COLOR_BTNSHADOW)}, {70, 30, Sys(COLOR_3DDKSHADOW)},
                {70, 29, Sys(COLOR_BTNSHADOW)}, {2, 2, Green}},
               "meter ring");
}

// ---------------------------------------------------------------------------------------------
// Arrows

TEST(Arrow, DownAndUpTrianglesRowByRow) {
  auto bitmap = Bitmap24(20, 20);
  // Size 3 gives three rows of 5, 3 and 1 pixels: row y runs from x = y to 4 - y. The point passed
  // in is the left end of the widest row.
  DrawArrow(bitmap->Canvas(), 0, 0, true, true, Red, 3);
  ExpectProbes(*bitmap,
               {{0, 0, Red}, {4, 0, Red}, {5, 0, White}, {1, 1, Red}, {3, 1, Red}, {0, 1, White}, {4, 1, White},
                {2, 2, Red}, {1, 2, White}, {3, 2, White}, {2, 3, White}},
               "down");
  // An up arrow is not anchored like a down one. Given x = 10, its tip is at 11 and its base runs
  // from 9 to 13, one pixel left of the given x; a down arrow there would run from 10 to 14.
  DrawArrow(bitmap->Canvas(), 10, 5, true, false, Blue, 3);
  ExpectProbes(*bitmap,
               {{11, 5, Blue}, {10, 5, White}, {12, 5, White}, {10, 6, Blue}, {12, 6, Blue}, {9, 7, Blue},
                {13, 7, Blue}, {14, 7, White}, {11, 8, White}},
               "up");
}

TEST(Arrow, DisabledHasAHighlightCopyAndSizesOutOfRangeDrawNothing) {
  auto bitmap = Bitmap24(20, 20);
  // The colour passed in is ignored for a disabled arrow. Grey arrow and highlight copy overlap,
  // so the copy is probed where the grey one does not reach: grey row 1 ends at x = 3, the copy's
  // first row at x = 5.
  DrawArrow(bitmap->Canvas(), 0, 0, false, true, Red, 3);
  EXPECT_EQ(Pixel(*bitmap, 0, 0), Sys(COLOR_GRAYTEXT));
  EXPECT_EQ(Pixel(*bitmap, 5, 1), Sys(COLOR_BTNHIGHLIGHT));  // the copy's first row, one down and right
  EXPECT_EQ(Pixel(*bitmap, 3, 3), Sys(COLOR_BTNHIGHLIGHT));  // the copy's tip

  auto untouched = Bitmap24(20, 20);
  // Sizes 1 and 16 lie just outside the accepted range, one tried for each direction. Row 0 is the
  // first row of either arrow, so it is the row to scan.
  DrawArrow(untouched->Canvas(), 0, 0, true, true, Red, 1);
  DrawArrow(untouched->Canvas(), 0, 0, true, false, Red, 16);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(Pixel(*untouched, x, 0), White);
}

// ---------------------------------------------------------------------------------------------
// Bitmap placement

// A 4 x 4 picture: four 2 x 2 quarters, red, green, blue, yellow (top-left, top-right,
// bottom-left, bottom-right).
std::unique_ptr<TBitmap> Quarters() {
  auto picture = Bitmap24(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) SetPixel24(*picture, x, y, y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : Yellow));
  return picture;
}

TEST(BitmapPlacement, OwnSizeCentredStretchedAndTiled) {
  auto picture = Quarters();
  // The destination is 10 x 10 at 1, 1. Centring puts the 4 x 4 picture at 1 + (10 - 4) / 2 = 4.
  // Stretching makes each quarter 5 pixels wide, so red ends at 5 and green starts at 6. Tiles
  // start at 1, 5 and 9, the last one cut off at 11, and the painted rectangle is then the whole
  // destination. A square picture in a square destination stretches the same with or without the
  // aspect flags.
  struct Case {
    uint16_t Flags;
    RECT Painted;
    std::vector<Probe> Probes;
  };
  const std::vector<Case> cases = {
      {0, {1, 1, 5, 5}, {{1, 1, Red}, {4, 1, Green}, {1, 4, Blue}, {4, 4, Yellow}, {5, 5, White}, {0, 0, White}}},
      {LUXDrawCenter, {4, 4, 8, 8}, {{4, 4, Red}, {7, 7, Yellow}, {3, 3, White}, {8, 8, White}}},
      {LUXDrawStretch, {1, 1, 11, 11}, {{1, 1, Red}, {5, 5, Red}, {6, 5, Green}, {5, 6, Blue}, {10, 10, Yellow}}},
      {LUXDrawTile, {1, 1, 11, 11},
       {{1, 1, Red}, {5, 1, Red}, {9, 9, Red}, {10, 10, Red}, {8, 8, Yellow}, {11, 11, White}, {11, 1, White}}},
      {LUXDrawStretch | LUXDrawAspectX | LUXDrawAspectY, {1, 1, 11, 11}, {{1, 1, Red}, {10, 10, Yellow}}},
  };
  for (const Case& c : cases) {
    auto canvas = Bitmap24(12, 12);
    RECT painted{};
    EXPECT_TRUE(DrawBitmapTiled(canvas->Canvas(), RECT{1, 1, 11, 11}, picture.get(), RECT{0, 0, 4, 4}, 0, nullptr,
                                c.Flags, nullptr, &painted));
    const std::string what = "flags " + std::to_string(c.Flags);
    ExpectRect(painted, c.Painted.left, c.Painted.top, c.Painted.right, c.Painted.bottom, what);
    ExpectProbes(*canvas, c.Probes, what);
  }
}

TEST(BitmapPlacement, AspectKeepingStretchFitsAndCentres) {
  // The smaller of 10 / 4 and 10 / 2 is the scale, 2.5, which gives 10 x 5. Five rows are left
  // over; half of that, rounded down, is 2, so the picture covers rows 2 to 6 and the odd row goes
  // below.
  auto wide = Bitmap24(4, 2, Red);
  auto canvas = Bitmap24(10, 10);
  RECT painted{};
  DrawBitmapTiled(canvas->Canvas(), RECT{0, 0, 10, 10}, wide.get(), RECT{0, 0, 4, 2}, 0, nullptr,
                  LUXDrawStretch | LUXDrawAspectX | LUXDrawAspectY, nullptr, &painted);
  ExpectRect(painted, 0, 2, 10, 7, "fitted 10 x 5, centred");
  ExpectProbes(*canvas, {{5, 1, White}, {5, 2, Red}, {5, 6, Red}, {5, 7, White}}, "fitted");
}

TEST(BitmapPlacement, TransparencyByColourKeyBrushCopyAndMask) {
  // A 4 x 4 picture whose left half is magenta (the key) and right half red, over green.
  auto picture = Bitmap24(4, 4, Red);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) SetPixel24(*picture, x, y, Magenta);
  TBitmap mask;
  mask.SetMonochrome(true);
  mask.SetSize(4, 4);
  // The highest bit of a monochrome byte is the leftmost pixel, so 0xC0, binary 11000000, sets x =
  // 0 and 1 and clears 2 and 3. One byte is enough for a row of 4 pixels.
  for (int y = 0; y < 4; ++y) *static_cast<uint8_t*>(mask.ScanLine(y)) = 0xC0;  // white (through) on the left
  TBitmap image;
  // The mask case works on a copy, because blacking out the left half of the picture itself would
  // take the key colour away from the other cases.
  image.Assign(picture.get());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) SetPixel24(image, x, y, Black);  // a masked image is black where it lets through

  for (uint16_t flags : {LUXDrawColorKey, LUXDrawBrushCopy, static_cast<uint16_t>(LUXDrawColorKey | LUXDrawTile),
                         LUXDrawMask}) {
    auto canvas = Bitmap24(8, 4, Green);
    TBitmap* source = flags == LUXDrawMask ? &image : picture.get();
    DrawBitmapTiled(canvas->Canvas(), RECT{0, 0, 8, 4}, source, RECT{0, 0, 4, 4}, static_cast<TColor>(Magenta), &mask,
                    flags);
    const std::string what = "flags " + std::to_string(flags);
    ExpectProbes(*canvas, {{0, 0, Green}, {1, 3, Green}, {2, 0, Red}, {3, 3, Red}}, what);
    // The canvas is twice as wide as the picture. Tiled, x = 6 falls on column 6 - 4 = 2 of the
    // second copy, which is red; untiled, nothing reaches it and the green stays.
    EXPECT_EQ(Pixel(*canvas, 6, 2), (flags & LUXDrawTile) ? Red : Green) << what;
  }
}

TEST(BitmapPlacement, ClipKeepsDrawingInsideAndNothingForEmptyRectangles) {
  auto picture = Quarters();
  auto canvas = Bitmap24(12, 12);
  // Starts with values other than zero, so the zeros expected below prove that the call wrote the
  // rectangle even though it painted nothing.
  RECT painted{1, 1, 1, 1};
  EXPECT_FALSE(DrawBitmapTiled(canvas->Canvas(), RECT{5, 5, 5, 9}, picture.get(), RECT{0, 0, 4, 4}, 0, nullptr, 0,
                               nullptr, &painted));
  ExpectRect(painted, 0, 0, 0, 0, "nothing painted");
  // A stretched picture clipped to the destination moved by the origin (2, 2): only 3..6 shows.
  DrawBitmapClipped(canvas->Canvas(), RECT{1, 1, 5, 5}, picture.get(), 0, LUXDrawStretch, nullptr, &painted);
  // With no origin the clip is the destination itself, so the picture's first pixel shows.
  EXPECT_EQ(Pixel(*canvas, 1, 1), Red);
  auto offset = Bitmap24(12, 12);
  const POINT origin{2, 2};
  // The origin shifts the clip but not the picture, which still covers 1 to 4. What remains
  // visible is the overlap, 3 and 4: pixel 2, 2 would be red without the clip, and 4, 4 is still
  // the picture's last pixel, yellow.
  DrawBitmapClipped(offset->Canvas(), RECT{1, 1, 5, 5}, picture.get(), 0, LUXDrawStretch, &origin, &painted);
  EXPECT_EQ(Pixel(*offset, 2, 2), White);
  EXPECT_EQ(Pixel(*offset, 4, 4), Yellow);
  // The clip is taken away again: later drawing reaches the whole bitmap.
  offset->Canvas()->Brush()->SetColor(static_cast<TColor>(Blue));
  offset->Canvas()->FillRect(RECT{0, 0, 12, 12});
  EXPECT_EQ(Pixel(*offset, 11, 11), Blue);
}

TEST(BitmapPlacement, ColourKeyMaskAndImage) {
  // The key pixels sit in a different column in each row, so swapped rows or a shifted mask would
  // show. Mask and image complement each other: where the mask is white the image is black, and
  // where the mask is black the image keeps its own colour.
  auto picture = Bitmap24(3, 2, Red);
  SetPixel24(*picture, 1, 0, Magenta);
  SetPixel24(*picture, 2, 1, Magenta);
  TBitmap image, mask;
  MakeMaskedCopy(picture.get(), static_cast<TColor>(Magenta), &image, &mask);
  ASSERT_EQ(mask.Width(), 3);
  ASSERT_TRUE(mask.Monochrome());
  const COLORREF expectMask[2][3] = {{Black, White, Black}, {Black, Black, White}};
  const COLORREF expectImage[2][3] = {{Red, Black, Red}, {Red, Red, Black}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(static_cast<COLORREF>(mask.Canvas()->Pixels(x, y)), expectMask[y][x]) << x << "," << y;
      EXPECT_EQ(static_cast<COLORREF>(image.Canvas()->Pixels(x, y)), expectImage[y][x]) << x << "," << y;
    }
}

TEST(BitmapPlacement, ColorBitmapsAndPictureOnColour) {
  TBitmap bitmap;
  // The rectangle gives the size alone: 10 - 3 = 7 wide and 9 - 4 = 5 high. Its position is
  // dropped, so the last pixel is 6, 4.
  PrepareColorBitmap(&bitmap, RECT{3, 4, 10, 9}, static_cast<TColor>(Blue));
  EXPECT_EQ(bitmap.Width(), 7);
  EXPECT_EQ(bitmap.Height(), 5);
  EXPECT_EQ(static_cast<COLORREF>(bitmap.Canvas()->Pixels(6, 4)), Blue);
  auto picture = Quarters();
  // The same bitmap is used again and takes the picture's size, 4 in place of 7.
  BitmapOnColor(&bitmap, picture.get(), static_cast<TColor>(Green));
  EXPECT_EQ(bitmap.Width(), 4);
  EXPECT_EQ(static_cast<COLORREF>(bitmap.Canvas()->Pixels(3, 3)), Yellow);
}

// ---------------------------------------------------------------------------------------------
// Glyphs

TEST(GlyphCopies, GreyGlyphSortsPixelsIntoFourTonesAroundTheMean) {
  // Key, white, white, light grey, mid grey, black, black: mean brightness 404, t = 204.
  const COLORREF row[] = {Magenta, White, White, RGB(170, 170, 170), RGB(128, 128, 128), Black, Black};
  // The key pixel is left out of the mean: (765 + 765 + 510 + 384 + 0 + 0) / 6 = 404, brightness
  // being the sum of red, green and blue. The light grey, 510, is above it and becomes the
  // highlight; the mid grey, 384, is below it and becomes the shadow. The extremes stay white and
  // black.
  auto source = Bitmap24(7, 1);
  for (int x = 0; x < 7; ++x) SetPixel24(*source, x, 0, row[x]);
  TBitmap grey;
  MakeGrayGlyph(&grey, source.get());
  const COLORREF expected[] = {Magenta, White, White, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW), Black, Black};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(static_cast<COLORREF>(grey.Canvas()->Pixels(x, 0)), expected[x]) << x;
}

TEST(GlyphCopies, GreyGlyphOfKeyPixelsOnlyIsACopy) {
  // With key pixels alone there is nothing to take a mean of, so the count to divide by would be
  // zero; the glyph has to come through unchanged.
  auto source = Bitmap24(3, 2, Magenta);
  TBitmap grey;
  MakeGrayGlyph(&grey, source.get());
  EXPECT_EQ(grey.Width(), 3);
  EXPECT_EQ(static_cast<COLORREF>(grey.Canvas()->Pixels(2, 1)), Magenta);
}

TEST(GlyphCopies, DisabledGlyphEmbossesTheDarkPixels) {
  auto source = Bitmap24(4, 3, Magenta);  // the key is the bottom-left pixel
  // The black pixel turns into a shadow at its own place and a highlight one pixel down and right,
  // at 2, 1. The white one at 2, 0 becomes the key colour, so it will be transparent like the rest
  // of the background.
  SetPixel24(*source, 1, 0, Black);
  SetPixel24(*source, 2, 0, White);
  TBitmap disabled;
  MakeDisabledGlyph(&disabled, source.get(), 0, 0);
  auto at = [&](int x, int y) { return static_cast<COLORREF>(disabled.Canvas()->Pixels(x, y)); };
  EXPECT_EQ(at(1, 0), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(at(2, 1), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(at(2, 0), Magenta);  // a light pixel is not part of the relief
  EXPECT_EQ(at(0, 0), Magenta);
  EXPECT_EQ(at(3, 2), Magenta);
}

// ---------------------------------------------------------------------------------------------
// Colours and gradients

TEST(Gradient, RampsOfOneSegment) {
  // Five colours take four steps: red goes 255 / 4 = 63.75, rounded to 64, then 128, 191 and 255.
  // Without First the segment leaves out its start colour, so a following segment does not repeat
  // the colour the previous one ended on.
  struct Case {
    int Count;
    bool First;
    std::vector<COLORREF> Colors;
  };
  const std::vector<Case> cases = {
      {5, true, {RGB(0, 0, 0), RGB(64, 32, 16), RGB(128, 64, 32), RGB(191, 96, 48), RGB(255, 128, 64)}},
      {5, false, {RGB(64, 32, 16), RGB(128, 64, 32), RGB(191, 96, 48), RGB(255, 128, 64)}},
      {2, true, {RGB(0, 0, 0), RGB(255, 128, 64)}},
      {1, true, {RGB(0, 0, 0)}},  // one colour: no division by zero
      {1, false, {}},
      {0, true, {}},
  };
  for (const Case& c : cases) {
    // Starts with one entry to tell the two modes apart: First replaces what the list held,
    // otherwise the new colours are added behind it. That is why the expected list gets this entry
    // in front when First is false.
    TLUXColorList list{clRed};
    BuildGradientColors(static_cast<TColor>(RGB(0, 0, 0)), static_cast<TColor>(RGB(255, 128, 64)), c.Count, c.First,
                        list);
    std::vector<COLORREF> expected = c.Colors;
    if (!c.First) expected.insert(expected.begin(), static_cast<COLORREF>(clRed));
    ASSERT_EQ(list.size(), expected.size()) << c.Count << (c.First ? " first" : " next");
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(static_cast<COLORREF>(list[i]), expected[i]) << i;
  }
}

TEST(Gradient, SystemColoursAreTurnedIntoRgbAndBlendRounds) {
  TLUXColorList list;
  BuildGradientColors(clBtnFace, clBtnFace, 2, true, list);
  EXPECT_EQ(static_cast<COLORREF>(list[0]), Sys(COLOR_BTNFACE));
  // Halfway, red is 127.5 and rounds up to 128, and so does blue coming down from 255. At one
  // third, green is 10 + 10 / 3 = 13.3, rounded to 13.
  EXPECT_EQ(static_cast<COLORREF>(BlendColor(static_cast<TColor>(RGB(0, 10, 255)), static_cast<TColor>(RGB(255, 20, 0)), 1, 2)),
            RGB(128, 15, 128));
  EXPECT_EQ(static_cast<COLORREF>(BlendColor(static_cast<TColor>(RGB(0, 10, 255)), static_cast<TColor>(RGB(255, 20, 0)), 1, 3)),
            RGB(85, 13, 170));
  // A zero divisor gives the first colour back unchanged.
  EXPECT_EQ(static_cast<COLORREF>(BlendColor(static_cast<TColor>(RGB(1, 2, 3)), clWhite, 5, 0)), RGB(1, 2, 3));
}

TEST(Gradient, PaletteHasOneNoCollapseEntryPerColour) {
  EXPECT_EQ(CreateGradientPalette({}), nullptr);
  HPALETTE palette = CreateGradientPalette({static_cast<TColor>(RGB(1, 2, 3)), clBtnFace});
  ASSERT_NE(palette, nullptr);
  PALETTEENTRY entries[4]{};
  // Asks for more entries than there should be, so a count of 2 also shows that the palette holds
  // no extra ones.
  ASSERT_EQ(GetPaletteEntries(palette, 0, 4, entries), 2u);
  EXPECT_EQ(entries[0].peRed, 1);
  EXPECT_EQ(entries[0].peBlue, 3);
  EXPECT_EQ(entries[0].peFlags, PC_NOCOLLAPSE);
  EXPECT_EQ(RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue), Sys(COLOR_BTNFACE));
  // The caller owns the palette and has to delete it.
  DeleteObject(palette);
}

TEST(Gradient, FirstMiddleAndLastColoursOfEachStyle) {
  const TLUXColorList colors = {static_cast<TColor>(Red), static_cast<TColor>(Green), static_cast<TColor>(Blue),
                                static_cast<TColor>(Yellow)};
  // Four colours on 40 x 20 make bands 10 wide across or 5 high down, hence the probes at x = 9
  // and 10 and at y = 5 and 12. Square and elliptic styles put the first colour in the middle and
  // the last at the outside; the corner styles start at the corner they are named after.
  struct Case {
    TLUXGradientStyle Style;
    std::vector<Probe> Probes;  // on a 40 x 20 rectangle at 0, 0
  };
  const std::vector<Case> cases = {
      {gstHorizontal, {{0, 10, Red}, {9, 10, Red}, {10, 10, Green}, {25, 0, Blue}, {39, 19, Yellow}}},
      {gstVertical, {{20, 0, Red}, {20, 5, Green}, {0, 12, Blue}, {39, 19, Yellow}}},
      {gstSquare, {{20, 10, Red}, {0, 0, Yellow}, {39, 19, Yellow}}},
      {gstElliptic, {{20, 10, Red}, {2, 2, Yellow}}},
      {gstTopLeft, {{0, 0, Red}, {39, 19, Yellow}}},
      {gstTopRight, {{39, 0, Red}, {0, 19, Yellow}}},
      {gstBottomLeft, {{0, 19, Red}, {39, 0, Yellow}}},
      {gstBottomRight, {{39, 19, Red}, {0, 0, Yellow}}},
      {gstTopLeftDiagonal, {{0, 0, Red}, {36, 17, Yellow}}},
      {gstTopRightDiagonal, {{39, 0, Red}, {3, 17, Yellow}}},
  };
  for (const Case& c : cases)
    for (uint16_t flags : {uint16_t(0), LUXDrawOffscreen}) {
      // Both routes must give the same pixels, so each style is drawn once directly and once
      // off-screen, on a new bitmap each time.
      auto bitmap = Bitmap24(40, 20);
      DrawGradient(bitmap->Canvas(), RECT{0, 0, 40, 20}, c.Style, nullptr, flags, colors);
      ExpectProbes(*bitmap, c.Probes,
                   LUXGradientStyleInfo.NameOf(c.Style) + (flags ? " off-screen" : " direct"));
    }
}

TEST(Gradient, OffscreenAndClippedGradientsStayInTheirRectangle) {
  const TLUXColorList colors = {static_cast<TColor>(Red), static_cast<TColor>(Blue)};
  for (uint16_t flags : {LUXDrawOffscreen, LUXDrawClip}) {
    auto bitmap = Bitmap24(30, 30);
    // The ellipse is widest at its middle row, 15, so that is where it would spill over first.
    // Columns 9 and 20 are the nearest ones outside the rectangle, whose last column is 19.
    DrawGradient(bitmap->Canvas(), RECT{10, 10, 20, 20}, gstElliptic, nullptr, flags, colors);
    EXPECT_EQ(Pixel(*bitmap, 15, 15), Red);
    EXPECT_EQ(Pixel(*bitmap, 12, 11), Blue);
    EXPECT_EQ(Pixel(*bitmap, 9, 15), White) << flags;
    EXPECT_EQ(Pixel(*bitmap, 20, 15), White) << flags;
  }
}

TEST(Gradient, OneColourAndEmptyRectanglesDivideByNothing) {
  auto bitmap = Bitmap24(10, 10);
  // A count of 1 leaves no step between colours, and the start colour fills the whole area.
  DrawGradientRect(bitmap->Canvas(), RECT{0, 0, 10, 10}, static_cast<TColor>(Green), static_cast<TColor>(Blue), 1,
                   gstHorizontal, 0);
  EXPECT_EQ(Pixel(*bitmap, 0, 0), Green);
  EXPECT_EQ(Pixel(*bitmap, 9, 9), Green);
  // The rectangles are without width, without height, and reversed. Each goes through both entry
  // points, the second time with an empty colour list as well. Pixel 3, 3 is the corner of the
  // first two and lies between the sides of the reversed one, so paint from any of them would
  // likely land there.
  for (TLUXGradientStyle style : {gstHorizontal, gstSquare, gstElliptic, gstTopLeftDiagonal})
    for (RECT r : {RECT{3, 3, 3, 8}, RECT{3, 3, 8, 3}, RECT{5, 5, 2, 2}}) {
      DrawGradientRect(bitmap->Canvas(), r, static_cast<TColor>(Red), static_cast<TColor>(Blue), 16, style,
                       LUXDrawOffscreen | LUXDrawPalette);
      DrawGradient(bitmap->Canvas(), r, style, nullptr, 0, {});
    }
  EXPECT_EQ(Pixel(*bitmap, 3, 3), Green);
}

}  // namespace
