/*
 * Checks where LayoutGlyphText puts a caption, a glyph and an optional drop-down arrow, and what
 * it and DrawGlyphCaption draw. The fixture supplies a fixed raster font and a white bitmap with
 * its canvas, so expected positions can be written as exact pixels. A test sets up a layout
 * object, passes it in with flags and a destination, and compares the returned rectangles as text.
 * Tests that draw into bitmaps of their own flush GDI before reading pixels.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>

#include "controls/effect_text.h"
#include "controls/glyph_caption_layout.h"
#include "drawing_test_support.h"
#include "raster_font.h"

using namespace drawing_test;
using controls_test::RasterFont;

namespace {

constexpr COLORREF Paper = RGB(255, 255, 255);
constexpr COLORREF Ink = RGB(10, 20, 30);
constexpr COLORREF Key = RGB(255, 0, 255);
constexpr COLORREF GlyphColor = RGB(0, 150, 70);

// Writes a rectangle as position and size, not as edges: {26, 6, 36, 18} becomes "26,6 10x12". At
// gives the same form from plain numbers, so a change of format has to be made in both.
std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}
std::string At(int x, int y, int w, int h) {
  return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
}

class GlyphCaptionLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the raster font GDI would substitute another one and the caption would no longer
    // measure 18 x 8. A fatal failure here also keeps the test body from running.
    ASSERT_TRUE(raster.Loaded());
    canvas = bitmap->Canvas();
    canvas->Font()->SetName("LuxRaster");
    canvas->Font()->SetHeight(8);
    canvas->Font()->SetColor(static_cast<TColor>(Ink));
  }

  RasterFont raster;
  std::unique_ptr<TBitmap> bitmap = Bitmap24(200, 100, Paper);
  // Borrowed from bitmap in SetUp, so it must not be used after bitmap is gone.
  TCanvas* canvas = nullptr;
  const std::string caption = "Abc";            // 18 x 8 in the raster font
  const RECT glyphSize{0, 0, 10, 12};           // wider than high, higher than the caption
  const RECT dest{5, 6, 105, 56};               // 100 x 50
};

TEST_F(GlyphCaptionLayout, EveryArrangementPlacesCaptionAndGlyphInTheBlock) {
  TLUXGlyphTextLayout layout;
  layout.SetSpacing(3);
  struct Case {
    TLUXTextArrange Arrange;
    std::string Caption, Glyph;
  };
  // Side by side the block is 31 x 12 and the caption stands 2 lower; one above the other it is
  // 18 x 23 and the glyph stands 4 further right. The aligned caption moves one more pixel.
  const Case cases[] = {
      {taLeft, At(6, 9, 18, 8), At(26, 6, 10, 12)},       {taLeftTop, At(6, 9, 18, 8), At(26, 6, 10, 12)},
      {taRight, At(19, 9, 18, 8), At(5, 6, 10, 12)},      {taRightTop, At(19, 9, 18, 8), At(5, 7, 10, 12)},
      {taTop, At(6, 7, 18, 8), At(9, 17, 10, 12)},        {taTopLeft, At(6, 7, 18, 8), At(5, 17, 10, 12)},
      {taBottom, At(6, 22, 18, 8), At(9, 6, 10, 12)},     {taBottomLeft, At(6, 22, 18, 8), At(5, 6, 10, 12)},
  };
  // For taLeft the glyph starts at 5 + 18 + 3 = 26, and the caption, centred against it, at 6 +
  // (12 - 8) / 2 + 1 = 9. For taTop the glyph is at 5 + (18 - 10) / 2 = 9 across and 6 + 8 + 3 =
  // 17 down.
  for (const Case& c : cases) {
    layout.SetAlignText2Glyph(c.Arrange);
    // No image is passed, so LUXLayoutGlyphSizeOnly is what makes glyphSize count.
    const TLUXGlyphTextRects r = LayoutGlyphText(canvas, &caption, nullptr, &layout, glyphSize,
                                                 LUXLayoutGlyphSizeOnly | LUXLayoutMeasure, 0, false, false, nullptr,
                                                 nullptr, clNone, dest);
    EXPECT_EQ(Show(r.Caption), c.Caption) << LUXTextArrangeInfo.NameOf(c.Arrange);
    EXPECT_EQ(Show(r.Glyph), c.Glyph) << LUXTextArrangeInfo.NameOf(c.Arrange);
    // The union encloses just the two parts, after the caption's extra pixel: for taLeft it starts
    // at x 6, not at the destination's 5, and is 30 x 12 rather than the block's 31 x 12.
    RECT both;
    UnionRect(&both, &r.Caption, &r.Glyph);
    EXPECT_TRUE(EqualRect(&both, &r.Union)) << LUXTextArrangeInfo.NameOf(c.Arrange);
  }
}

TEST_F(GlyphCaptionLayout, TheBlockIsAlignedInTheDestinationAndMovedByTheOffsets) {
  TLUXGlyphTextLayout layout;
  layout.SetSpacing(3);
  layout.SetAlignText2Glyph(taLeft);
  struct Case {
    const char* Name;
    TLUXAlignment Alignment;
    uint16_t Flags;
    int OffsetX, OffsetY;
    std::string Caption, Glyph;
  };
  // The 31 x 12 block in 100 x 50 at (5, 6).
  const Case cases[] = {
      {"centred", agCenter, 0, 0, 0, At(40, 28, 18, 8), At(60, 25, 10, 12)},
      {"bottom right", agBottomRight, 0, 0, 0, At(75, 47, 18, 8), At(95, 44, 10, 12)},
      {"offsets", agCenter, 0, 2, -1, At(42, 27, 18, 8), At(62, 24, 10, 12)},
      {"not aligned: the caption stays in its block place", agCenter, LUXLayoutNoAlign, 0, 0, At(5, 8, 18, 8),
       At(26, 6, 10, 12)},
  };
  // Centred, the block's corner is 5 + (100 - 31) / 2 = 39 and 6 + (50 - 12) / 2 = 25 in whole
  // pixels, which puts the caption at (40, 28) and the glyph at x 39 + 18 + 3 = 60. At the bottom
  // right the corner is (105 - 31, 56 - 12) = (74, 44).
  for (const Case& c : cases) {
    layout.SetAlignment(c.Alignment);
    // The layout object is shared by the cases, so the offsets are set in each round; those of the
    // third case would otherwise move the fourth.
    layout.SetOffsetX(c.OffsetX);
    layout.SetOffsetY(c.OffsetY);
    const TLUXGlyphTextRects r =
        LayoutGlyphText(canvas, &caption, nullptr, &layout, glyphSize, c.Flags | LUXLayoutGlyphSizeOnly | LUXLayoutMeasure,
                        0, false, false, nullptr, nullptr, clNone, dest);
    EXPECT_EQ(Show(r.Caption), c.Caption) << c.Name;
    EXPECT_EQ(Show(r.Glyph), c.Glyph) << c.Name;
  }
}

TEST_F(GlyphCaptionLayout, AnAbsentPartTakesNoSpacingAndCentresNothing) {
  TLUXGlyphTextLayout layout;
  layout.SetSpacing(3);
  // With taRight the caption follows the glyph, so spacing kept for a missing glyph would show as
  // a caption at x 9 instead of 6.
  layout.SetAlignText2Glyph(taRight);
  // A caption alone.
  TLUXGlyphTextRects r = LayoutGlyphText(canvas, &caption, nullptr, &layout, RECT{0, 0, 0, 0}, LUXLayoutMeasure, 0,
                                         false, false, nullptr, nullptr, clNone, dest);
  EXPECT_EQ(Show(r.Caption), At(6, 7, 18, 8));
  EXPECT_TRUE(IsRectEmpty(&r.Glyph));
  // A glyph alone.
  r = LayoutGlyphText(canvas, nullptr, nullptr, &layout, glyphSize, LUXLayoutGlyphSizeOnly | LUXLayoutMeasure, 0,
                      false, false, nullptr, nullptr, clNone, dest);
  EXPECT_EQ(Show(r.Glyph), At(5, 6, 10, 12));
  EXPECT_TRUE(IsRectEmpty(&r.Caption));
  // A glyph size without an image counts only when asked to.
  r = LayoutGlyphText(canvas, &caption, nullptr, &layout, glyphSize, LUXLayoutMeasure, 0, false, false, nullptr,
                      nullptr, clNone, dest);
  EXPECT_TRUE(IsRectEmpty(&r.Glyph));
  EXPECT_EQ(Show(r.Caption), At(6, 7, 18, 8));
}

TEST_F(GlyphCaptionLayout, FocusRectanglesAndMeasuring) {
  TLUXGlyphTextLayout layout;
  layout.SetSpacing(3);
  layout.SetAlignText2Glyph(taLeft);
  // The focus rectangle round the caption is one pixel larger on each side, so (6, 9) 18 x 8 gives
  // (5, 8) 20 x 10; round the glyph alone it is the glyph's own rectangle. With no flag it lies
  // one pixel inside the destination: 100 x 50 becomes 98 x 48.
  struct Case {
    const char* Name;
    uint16_t Flags;
    std::string Focus;
  };
  // Caption at (6, 9) 18 x 8, glyph at (26, 6) 10 x 12.
  const Case cases[] = {
      {"around the caption", LUXLayoutFocusCaption, At(5, 8, 20, 10)},
      {"around the glyph", LUXLayoutFocusGlyph, At(26, 6, 10, 12)},
      {"around both", LUXLayoutFocusBoth, At(5, 5, 32, 14)},
      {"inside the destination", 0, At(6, 7, 98, 48)},
      {"measuring: around both", LUXLayoutMeasure, At(5, 5, 32, 14)},
  };
  for (const Case& c : cases) {
    const TLUXGlyphTextRects r = LayoutGlyphText(canvas, &caption, nullptr, &layout, glyphSize,
                                                 c.Flags | LUXLayoutGlyphSizeOnly, 0, false, false, nullptr, nullptr,
                                                 clNone, dest);
    EXPECT_EQ(Show(r.Focus), c.Focus) << c.Name;
  }
  // Measuring draws nothing; drawing draws the caption.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (Pixel(*bitmap, x, y) != Paper) {
        // Only the runs that were not measuring drew: the caption's bar is at (7..10, 12).
        EXPECT_EQ(y, 12) << x;
      }
  EXPECT_EQ(Pixel(*bitmap, 7, 12), Ink);
  // A second bitmap is needed because the first already holds the caption drawn by the runs above.
  auto untouched = Bitmap24(200, 100, Paper);
  untouched->Canvas()->SetFont(canvas->Font());
  LayoutGlyphText(untouched->Canvas(), &caption, nullptr, &layout, glyphSize, LUXLayoutMeasure, 0, false, false,
                  bitmap.get(), nullptr, clNone, dest);
  // GDI may batch drawing calls, so without the flush the pixels could be read before the drawing
  // has reached them.
  GdiFlush();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(Pixel(*untouched, x, y), Paper) << x << "," << y;
}

TEST_F(GlyphCaptionLayout, TheCaptionIsCutAtTheDestinationWhenAsked) {
  TLUXGlyphTextLayout layout;
  // The destination is 10 x 6. Starting at (6, 7), the 18 x 8 caption would end at (24, 15); cut
  // at (15, 12) it keeps 15 - 6 = 9 by 12 - 7 = 5.
  const RECT narrow{5, 6, 15, 12};
  const TLUXGlyphTextRects r = LayoutGlyphText(canvas, &caption, nullptr, &layout, RECT{0, 0, 0, 0},
                                               LUXLayoutCutCaption | LUXLayoutMeasure, 0, false, false, nullptr,
                                               nullptr, clNone, narrow);
  EXPECT_EQ(Show(r.Caption), At(6, 7, 9, 5));
}

TEST_F(GlyphCaptionLayout, ADropDownArrowTakesRoomBesideTheCaptionOrTheGlyph) {
  TLUXButtonLayout layout;
  layout.SetAlignment(agTopLeft);
  layout.SetSpacing(3);
  layout.SetAlignText2Glyph(taLeft);
  layout.SetArrow(true);
  layout.SetArrowSize(3);     // 5 pixels wide, 3 rows
  // The room is the arrow's width plus the indent, 5 + 4 = 9. It widens the part the arrow belongs
  // to: the caption from 18 to 27, or the glyph from 10 to 19.
  layout.SetArrowIndent(4);   // room 9
  const COLORREF arrowColor = RGB(220, 30, 0);
  layout.SetArrowColor(static_cast<TColor>(arrowColor));
  struct Case {
    TLUXArrowPosition Position;
    std::string Caption, Glyph;
    POINT Arrow;  // the arrow's top-left pixel
    POINT Bar;    // the caption's first lit pixel
  };
  // Caption (with room) 27 x 8 at (6, 9); the glyph 10 x 12 after it.
  const Case cases[] = {
      {apRightText, At(6, 9, 27, 8), At(35, 6, 10, 12), {24, 11}, {7, 12}},
      {apLeftText, At(6, 9, 27, 8), At(35, 6, 10, 12), {6, 11}, {16, 12}},
      {apRightGlyph, At(6, 9, 18, 8), At(26, 6, 19, 12), {36, 10}, {7, 12}},
      {apLeftGlyph, At(6, 9, 18, 8), At(26, 6, 19, 12), {26, 10}, {7, 12}},
  };
  // On the right the arrow directly follows its part (6 + 18 = 24, 26 + 10 = 36). Left of the text
  // it takes the part's edge and the text begins 9 further on, so the bar moves from x 7 to 16.
  // Vertically it is centred in whole pixels: 9 + (8 - 3) / 2 = 11 and 6 + (12 - 3) / 2 = 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(LUXArrowPositionInfo.NameOf(c.Position));
    layout.SetArrowPosition(c.Position);
    // A new bitmap for each position keeps the previous arrow out of the pixel checks.
    auto drawn = Bitmap24(200, 100, Paper);
    drawn->Canvas()->SetFont(canvas->Font());
    const TLUXGlyphTextRects r = LayoutGlyphText(drawn->Canvas(), &caption, nullptr, &layout, glyphSize,
                                                 LUXLayoutGlyphSizeOnly | LUXLayoutEnabled, DT_NOCLIP, false, false,
                                                 nullptr, nullptr, clNone, dest);
    GdiFlush();
    EXPECT_EQ(Show(r.Caption), c.Caption);
    EXPECT_EQ(Show(r.Glyph), c.Glyph);
    EXPECT_EQ(Pixel(*drawn, c.Arrow.x, c.Arrow.y), arrowColor);
    EXPECT_EQ(Pixel(*drawn, c.Arrow.x + 4, c.Arrow.y), arrowColor) << "five pixels wide";
    EXPECT_EQ(Pixel(*drawn, c.Arrow.x + 5, c.Arrow.y), Paper);
    EXPECT_EQ(Pixel(*drawn, c.Arrow.x + 2, c.Arrow.y + 2), arrowColor) << "the tip";
    EXPECT_EQ(Pixel(*drawn, c.Bar.x, c.Bar.y), Ink);
    EXPECT_EQ(Pixel(*drawn, c.Bar.x - 1, c.Bar.y), Paper);
  }
}

// A 13 x 13 check-box glyph: a frame in the glyph colour around the button face, which is its
// key colour.
std::unique_ptr<TBitmap> BoxGlyph() {
  // The face comes from the system colours because the test passes clBtnFace as the transparent
  // colour, and the two must match for the inside to vanish.
  auto glyph = Bitmap24(13, 13, GetSysColor(COLOR_BTNFACE));
  for (int i = 0; i < 13; ++i) {
    SetPixel24(*glyph, i, 0, GlyphColor);
    SetPixel24(*glyph, i, 12, GlyphColor);
    SetPixel24(*glyph, 0, i, GlyphColor);
    SetPixel24(*glyph, 12, i, GlyphColor);
  }
  return glyph;
}

TEST_F(GlyphCaptionLayout, AnOptionCheckBoxShowsItsGlyphLeftOfTheCaption) {
  // As the option boxes are set: the caption to the right, 4 pixels apart, aligned top-left; the
  // box's button-face colour transparent.
  TLUXGlyphTextLayout layout;
  layout.SetAlignText2Glyph(taRight);
  layout.SetSpacing(4);
  layout.SetAlignment(agTopLeft);
  auto glyph = BoxGlyph();
  auto drawn = Bitmap24(120, 40, Paper);
  drawn->Canvas()->SetFont(canvas->Font());
  const std::string text = "Sound";  // 30 x 8
  const TLUXGlyphTextRects r =
      LayoutGlyphText(drawn->Canvas(), &text, nullptr, &layout, RECT{0, 0, 13, 13}, LUXLayoutEnabled, DT_NOCLIP, false,
                      false, glyph.get(), nullptr, clBtnFace, RECT{2, 3, 120, 40});
  GdiFlush();
  EXPECT_EQ(Show(r.Glyph), At(2, 3, 13, 13));
  // Centred against the 13-pixel glyph: 2 lower, then one more pixel right and down.
  EXPECT_EQ(Show(r.Caption), At(2 + 13 + 4 + 1, 3 + 2 + 1, 30, 8));
  // With the glyph at (2, 3), this pixel and (14, 15) are its opposite corners, and (8, 9) is its
  // own (6, 6), the middle of the box.
  EXPECT_EQ(Pixel(*drawn, 2, 3), GlyphColor);
  EXPECT_EQ(Pixel(*drawn, 14, 15), GlyphColor);
  EXPECT_EQ(Pixel(*drawn, 8, 9), Paper) << "the key colour shows what lies under the glyph";
  EXPECT_EQ(Pixel(*drawn, 21, 9), Ink) << "the caption's bar";
}

TEST_F(GlyphCaptionLayout, AGlyphFromAStripShowsThroughItsMask) {
  // A strip of two 10 x 12 pictures; the second is drawn. Its mask makes its left half clear.
  auto strip = Bitmap24(20, 12, GlyphColor);
  auto mask = std::make_unique<TBitmap>();
  mask->SetMonochrome(true);
  mask->SetSize(20, 12);
  // In the mask white hides and black shows. The first picture's part stays black, so if the
  // source were read from x 0, the pixel at (2, 5) would be coloured.
  PatBlt(mask->Canvas()->Handle(), 0, 0, 20, 12, BLACKNESS);
  PatBlt(mask->Canvas()->Handle(), 10, 0, 5, 12, WHITENESS);
  GdiFlush();
  TLUXGlyphTextLayout layout;
  auto drawn = Bitmap24(60, 40, Paper);
  drawn->Canvas()->SetFont(canvas->Font());
  // The size rectangle is also the source rectangle: its left edge of 10 selects the second
  // picture, while the result is still placed from the destination's corner.
  const TLUXGlyphTextRects r = LayoutGlyphText(drawn->Canvas(), nullptr, nullptr, &layout, RECT{10, 0, 20, 12},
                                               LUXLayoutEnabled, 0, false, false, strip.get(), mask.get(), clNone,
                                               RECT{0, 0, 60, 40});
  GdiFlush();
  EXPECT_EQ(Show(r.Glyph), At(0, 0, 10, 12));
  EXPECT_EQ(Pixel(*drawn, 2, 5), Paper);
  EXPECT_EQ(Pixel(*drawn, 7, 5), GlyphColor);
  EXPECT_EQ(Pixel(*drawn, 10, 5), Paper) << "no wider than the picture";

  // The same glyph as a whole bitmap, transparent in its own colour (the bottom-left pixel).
  auto keyed = Bitmap24(8, 8, Key);
  SetPixel24(*keyed, 3, 3, GlyphColor);
  auto drawnToo = Bitmap24(60, 40, Paper);
  drawnToo->Canvas()->SetFont(canvas->Font());
  DrawGlyphCaption(drawnToo->Canvas(), nullptr, nullptr, &layout, LUXLayoutEnabled, 0, false, false, keyed.get(),
                   nullptr, RECT{0, 0, 60, 40});
  GdiFlush();
  EXPECT_EQ(Pixel(*drawnToo, 3, 3), GlyphColor);
  EXPECT_EQ(Pixel(*drawnToo, 0, 0), Paper);
}

}  // namespace
