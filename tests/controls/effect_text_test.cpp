/*
 * Checks the measuring, aligning and drawing of effect captions against exact numbers: sizes in
 * pixels, and the colour of single pixels in small offscreen bitmaps. Most tests use a fixture
 * font whose characters are 6 by 8 with one known bar each, so every copy an effect draws can be
 * located by adding its offset to the bar. The usual path is to build an effect with known depths,
 * pass it with a font or canvas to the functions under test, flush GDI and read pixels back.
 * Turned and outlined text uses a scalable font instead, so those checks allow a pixel of
 * tolerance or look only at the overall shape. The last test goes through a whole caption object,
 * to show that its own effect settings reach the same drawing.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/caption.h"
#include "controls/caption_effects.h"
#include "controls/effect_text.h"
#include "drawing_test_support.h"
#include "raster_font.h"

using namespace drawing_test;
using controls_test::RasterFont;

namespace {

// The four colours differ from one another, so one exact pixel comparison tells which copy of the
// text was drawn last at that place.
constexpr COLORREF Face = RGB(200, 0, 0);
constexpr COLORREF Light = RGB(0, 180, 0);
constexpr COLORREF Shadow = RGB(0, 0, 220);
constexpr COLORREF Paper = RGB(255, 255, 255);

// The raster font draws every character as a bar on the fourth of its eight rows, pixels 1 to 4
// of its six: a character drawn at x, y shows at (x+1 .. x+4, y+3).
void UseRasterFont(TFont* font) {
  // The height is positive, which in GDI means the whole character cell rather than the glyph
  // height alone. It is why a line measures exactly 8.
  font->SetName("LuxRaster");
  font->SetHeight(8);
}

// Every expected number in the tests that use this font rests on a 6 by 8 cell. SetUp proves that
// size first, and a fatal failure there keeps the test body from running.
class EffectText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(raster.Loaded());
    UseRasterFont(&font);
    // GDI silently substitutes another font when a face can't be found, so a successful load is
    // not enough. The metrics of the font really selected are checked too.
    const TReleaseDCProbe probe(&font);
    ASSERT_EQ(probe.Metrics.tmHeight, 8) << "the raster font is selected at its own size";
    ASSERT_EQ(probe.Metrics.tmAveCharWidth, 6);
  }

  // The metrics are copied out in the constructor, so they stay readable after the screen DC has
  // been released.
  struct TReleaseDCProbe {
    explicit TReleaseDCProbe(TFont* font) {
      HDC dc = GetDC(nullptr);
      // The previous font is kept and selected back before the DC is released, because the new one
      // belongs to the TFont and must not stay selected.
      HGDIOBJ old = SelectObject(dc, font->Handle());
      GetTextMetricsA(dc, &Metrics);
      SelectObject(dc, old);
      ReleaseDC(nullptr, dc);
    }
    // Zeroed so that a failed metrics call leaves heights of 0, which SetUp then reports.
    TEXTMETRICA Metrics{};
  };

  // An effect with light depth 2, shadow depth 3 (depths that tell each other apart).
  static std::unique_ptr<TLUX3DCaption> Effect(TLUXThreeDStyle style, int light = 2, int shadow = 3) {
    auto effect = std::make_unique<TLUX3DCaption>();
    effect->SetStyle(style);
    effect->SetLightDepth(light);
    effect->SetShadowDepth(shadow);
    effect->SetLightColor(static_cast<TColor>(Light));
    effect->SetShadowColor(static_cast<TColor>(Shadow));
    return effect;
  }

  // Declared before the font that uses it. Members are destroyed in reverse order, so the TFont
  // goes first and the raster font after it.
  RasterFont raster;
  TFont font;
};

// "Abc" is 3 x 6 = 18 wide and 8 high, and the effect adds the same depth both ways. Sunken adds
// the light depth 2, shadow the shadow depth 3, and styles with both copies 2 + 3 = 5, giving 23
// by 13.
TEST_F(EffectText, MeasuredSizesGrowByEachEffectsDepth) {
  struct Case {
    TLUXThreeDStyle Style;
    int Depth;
  };
  const Case cases[] = {{tdNone, 0},        {tdSunken, 2},       {tdRaised, 2},       {tdSunkenShadow, 5},
                        {tdRaisedShadow, 5}, {tdPColorSunken, 5}, {tdPColorRaised, 5}, {tdShadow, 3},
                        {tdOutline, 3},     {tdExtrude, 3},      {tdExtrudeEnh, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(LUXThreeDStyleInfo.NameOf(c.Style));
    auto effect = Effect(c.Style);
    // The corner is away from zero and the rectangle far too large, so the test shows that
    // measuring keeps left and top and pulls in only right and bottom.
    RECT measured{5, 7, 205, 107};
    MeasureFxText(&font, "Abc", effect.get(), 0, 0, false, false, measured);
    EXPECT_EQ(measured.left, 5);
    EXPECT_EQ(measured.top, 7);
    EXPECT_EQ(measured.right - measured.left, 18 + c.Depth);
    EXPECT_EQ(measured.bottom - measured.top, 8 + c.Depth);
    // A control sizing itself to its caption keeps a pixel of margin on each side besides the
    // border: (border + 1) x 2.
    RECT calculated{5, 7, 205, 107};
    // With a border of 1 the addition is (1 + 1) x 2 = 4, so a raised shadow comes to 18 + 5 + 4 =
    // 27 by 8 + 5 + 4 = 17.
    CalcFxTextRect(&font, "Abc", effect.get(), 1, 0, false, false, calculated);
    EXPECT_EQ(calculated.right - calculated.left, 18 + c.Depth + 4);
    EXPECT_EQ(calculated.bottom - calculated.top, 8 + c.Depth + 4);
  }
  RECT plain{0, 0, 100, 100};
  // Measuring alone adds just the border on both sides, 2 x 2 = 4, without the extra pixel of
  // margin that CalcFxTextRect keeps.
  MeasureFxText(&font, "Abc", nullptr, 2, 0, false, false, plain);
  EXPECT_EQ(plain.right, 18 + 4) << "no effect: the text and the border";
}

TEST_F(EffectText, MeasuringHonoursTracingWrappingAndLoneAccelerators) {
  auto traced = Effect(tdNone);
  traced->SetTracing(2);
  RECT r{0, 0, 200, 100};
  // Each character takes 6 + 2 pixels, and the space after the last one counts as well: 24, not
  // 22.
  MeasureFxText(&font, "Abc", traced.get(), 0, 0, false, false, r);
  EXPECT_EQ(r.right, 3 * 8) << "two extra pixels after each character";

  auto plain = Effect(tdNone);
  RECT wrapped{0, 0, 20, 100};
  // The text needs 5 x 6 = 30 pixels but the rectangle offers 20, so it breaks at the blank into
  // two lines of 8. The next call differs only in the wrap argument and stays on one line.
  MeasureFxText(&font, "aa bb", plain.get(), 0, 0, true, false, wrapped);
  EXPECT_EQ(wrapped.bottom, 16) << "two lines";
  RECT single{0, 0, 20, 100};
  MeasureFxText(&font, "aa bb", plain.get(), 0, 0, false, false, single);
  EXPECT_EQ(single.bottom, 8);

  // An empty caption, and a lone "&" that would show only as an underline, measure as a blank.
  for (const char* text : {"", "&"}) {
    RECT blank{0, 0, 200, 100};
    MeasureFxText(&font, text, plain.get(), 0, 0, false, true, blank);
    EXPECT_EQ(blank.right, 6) << '"' << text << '"';
    EXPECT_EQ(blank.bottom, 8) << '"' << text << '"';
  }
  RECT prefixed{0, 0, 200, 100};
  MeasureFxText(&font, "&ab", plain.get(), 0, 0, false, true, prefixed);
  EXPECT_EQ(prefixed.right, 12) << "the prefix takes no room when accelerators show";
  // The assignment inside the argument resets the rectangle left over from the previous call and
  // yields prefixed itself, so the result still lands there.
  MeasureFxText(&font, "&ab", plain.get(), 0, 0, false, false, prefixed = RECT{0, 0, 200, 100});
  EXPECT_EQ(prefixed.right, 18) << "and is a character otherwise";
}

// Measuring a turned caption also changes the effect: the start point is written back to it, so
// later drawing depends on the last measurement.
TEST_F(EffectText, ATurnedCaptionMeasuresItsBoxAndWritesItsStartPoint) {
  TFont arial;
  arial.SetName("Arial");
  arial.SetHeight(-12);
  TLUXFxCaption effect;
  effect.SetAngle(90);
  int changes = 0;
  effect.OnChange = [&](TObject*) { ++changes; };
  SIZE text{};
  {
    // The upright size is taken from GDI directly, as a reference independent of the code under
    // test.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, arial.Handle());
    GetTextExtentPoint32A(dc, "Options", 7, &text);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
  }
  RECT r{3, 4, 100, 100};
  CalcFxTextRect(&arial, "Options", &effect, 0, 0, false, false, r);
  // Turned upright: as wide as the text is high and as high as it is long, plus the margin.
  EXPECT_NEAR(r.right - r.left, text.cy + 2, 1);
  EXPECT_NEAR(r.bottom - r.top, text.cx + 2, 1);
  EXPECT_EQ(r.left, 3);
  EXPECT_EQ(r.top, 4);
  // The text starts at the bottom left of the box and runs up.
  EXPECT_EQ(effect.PosX(), 0);
  // The 2 taken off is the margin at border 0, (0 + 1) x 2, which leaves about the length of the
  // text.
  EXPECT_NEAR(effect.PosY(), r.bottom - r.top - 2, 1) << "near the label's height";
  EXPECT_GT(changes, 0) << "the owner hears of the new start point";

  // Depth moves the start point back by half of it, less one.
  TLUXFxCaption shadowed;
  shadowed.SetAngle(90);
  shadowed.SetStyle(tdShadow);
  shadowed.SetShadowDepth(6);
  RECT s{0, 0, 100, 100};
  MeasureFxText(&arial, "Options", &shadowed, 0, 0, false, false, s);
  // For a depth of 6 this is 3 + 2 = 5 pixels above the bottom of the measured box.
  EXPECT_NEAR(shadowed.PosY(), s.bottom - s.top - 6 / 2 - (6 / 2 - 1), 1);
}

// These two functions differ from MeasureFxText, which adds the depth for outlines and extrusions
// too. Tracing widens each character to 7, so "Abcd" is 28 and with a raised shadow 33; the line
// height takes the depth but no tracing.
TEST_F(EffectText, LineWidthAndHeightCountOnlyTheDrawnCopies) {
  struct Case {
    TLUXThreeDStyle Style;
    int Extra;
  };
  // Outlines and extrusions draw within the text's own width.
  const Case cases[] = {{tdNone, 0},   {tdSunken, 2},  {tdRaisedShadow, 5}, {tdPColorSunken, 5},
                        {tdShadow, 3}, {tdOutline, 0}, {tdExtrude, 0},      {tdExtrudeEnh, 0}};
  for (const Case& c : cases) {
    auto effect = Effect(c.Style);
    effect->SetTracing(1);
    EXPECT_EQ(FxTextWidth("Abcd", effect.get(), &font), 4 * 7 + c.Extra) << LUXThreeDStyleInfo.NameOf(c.Style);
    EXPECT_EQ(FxLineHeight(effect.get(), &font), 8 + c.Extra) << LUXThreeDStyleInfo.NameOf(c.Style);
  }
  // Without an effect the width is 0, not that of the plain text, so a caller can't use this
  // function for captions that have no effect.
  EXPECT_EQ(FxTextWidth("Abcd", nullptr, &font), 0);
}

// Centring gives (100 - 14) / 2 = 43 and (49 - 10) / 2 = 19, rounded down. At the bottom right the
// offsets are 86 and 39, so the text ends at 20 + 39 + 10 = 69, one short of the area's bottom at
// 70.
TEST_F(EffectText, AlignedCaptionsArePlacedWithTheBottomOnePixelHigher) {
  auto effect = Effect(tdShadow, 1, 2);
  const RECT area{10, 20, 110, 70};
  struct Case {
    TLUXAlignment Alignment;
    POINT At;
  };
  // The caption measures 12 + 2 by 8 + 2; the area counts as 100 x 49.
  const Case cases[] = {{agTopLeft, {10, 20}}, {agCenter, {10 + 43, 20 + 19}}, {agBottomRight, {10 + 86, 20 + 39}}};
  for (const Case& c : cases) {
    const RECT placed = AlignTextRect(&font, "Ab", effect.get(), c.Alignment, false, false, 0, area);
    EXPECT_EQ(placed.left, c.At.x) << LUXAlignmentInfo.NameOf(c.Alignment);
    EXPECT_EQ(placed.top, c.At.y) << LUXAlignmentInfo.NameOf(c.Alignment);
    EXPECT_EQ(placed.right - placed.left, 14);
    EXPECT_EQ(placed.bottom - placed.top, 10);
  }
}

// Drawing "A" at (10, 10) puts its bar at (11..14, 13); each copy of an effect shows as that bar
// moved.
struct Probe {
  int X, Y;
  COLORREF Color;
};

// Draws on a fresh bitmap for each call, so no case sees another's pixels. The probes use EXPECT,
// so one wrong pixel doesn't hide the others, and the name tells which case failed.
void DrawAndProbe(TFont& font, TLUX3DCaption* effect, uint8_t flags, const std::vector<Probe>& probes,
                  const std::string& name, const std::string& text = "A", COLORREF brush = Paper) {
  auto bitmap = Bitmap24(60, 40, Paper);
  TCanvas* canvas = bitmap->Canvas();
  canvas->SetFont(&font);
  canvas->Font()->SetColor(static_cast<TColor>(Face));
  canvas->Brush()->SetColor(static_cast<TColor>(brush));
  DrawFxText(canvas, text, effect, nullptr, flags, DT_NOCLIP, RECT{10, 10, 50, 30});
  // GDI may hold drawing calls in a batch while the pixels are read straight from the bitmap's
  // memory, so they must be flushed first.
  GdiFlush();
  for (const Probe& p : probes)
    EXPECT_EQ(Pixel(*bitmap, p.X, p.Y), p.Color) << name << " at " << p.X << "," << p.Y;
}

// In a sunken shadow the shadow bar stays at (11..14, 13), the face moves by the shadow depth 2 to
// (13..16, 15), and the light copy by 2 + 1 to (14..17, 16). Probes sit where a later copy doesn't
// cover the one being checked.
TEST_F(EffectText, EveryStyleDrawsItsCopiesInPlace) {
  // An enhanced extrusion of depth 2 has one step before the face, and its colour is the middle of
  // the two: (0 + 180) / 2 = 90 green and (220 + 0) / 2 = 110 blue.
  const COLORREF half = RGB(0, 90, 110);  // halfway from the shadow to the light colour
  struct Case {
    TLUXThreeDStyle Style;
    TLUXThreeDOrientation Orientation;
    int ShadowDepth;
    std::vector<Probe> Probes;
  };
  // Light depth 1; the shadow depth as given.
  const Case cases[] = {
      {tdNone, toTopLeft, 2, {{11, 13, Face}, {14, 13, Face}, {15, 13, Paper}, {11, 14, Paper}}},
      {tdSunken, toTopLeft, 2, {{11, 13, Face}, {15, 14, Light}, {11, 14, Paper}}},
      {tdRaised, toTopLeft, 2, {{11, 13, Light}, {12, 14, Face}, {15, 14, Face}}},
      {tdShadow, toTopLeft, 2, {{11, 13, Face}, {16, 15, Shadow}, {12, 15, Paper}}},
      {tdSunkenShadow, toTopLeft, 2, {{11, 13, Shadow}, {16, 16, Light}, {13, 15, Face}, {16, 15, Face}}},
      {tdRaisedShadow, toTopLeft, 2, {{14, 16, Shadow}, {11, 13, Light}, {12, 14, Face}}},
      {tdExtrude, toTopLeft, 2, {{12, 14, Shadow}, {13, 15, Face}, {16, 15, Face}, {11, 13, Paper}}},
      {tdExtrude, toBottomRight, 2, {{16, 15, Shadow}, {12, 14, Face}, {15, 14, Face}}},
      {tdExtrude, toBottomLeft, 2, {{12, 15, Shadow}, {14, 14, Face}, {13, 14, Face}}},
      {tdExtrude, toTopRight, 2, {{14, 14, Shadow}, {12, 15, Face}}},
      // Without depth an extrusion is the face alone.
      {tdExtrude, toTopLeft, 0, {{11, 13, Face}, {12, 14, Paper}}},
      {tdExtrudeEnh, toTopLeft, 2, {{12, 14, half}, {13, 15, Face}}},
  };
  for (const Case& c : cases) {
    auto effect = Effect(c.Style, 1, c.ShadowDepth);
    effect->SetShadowColor(static_cast<TColor>(Shadow));
    effect->SetOrientation(c.Orientation);
    DrawAndProbe(font, effect.get(), LUXTextEnabled, c.Probes,
                 LUXThreeDStyleInfo.NameOf(c.Style) + " " + LUXThreeDOrientationInfo.NameOf(c.Orientation) + " S=" +
                     std::to_string(c.ShadowDepth));
  }
  // The parent-colour styles take their face from the brush.
  const COLORREF brush = RGB(250, 200, 0);
  // The brush colour here differs from both Face and Paper, so a face wrongly taken from the font,
  // or one not drawn at all, would show.
  auto pcolor = Effect(tdPColorSunken, 1, 2);
  DrawAndProbe(font, pcolor.get(), LUXTextEnabled, {{11, 13, Shadow}, {13, 15, brush}}, "tdPColorSunken", "A", brush);
}

// With the 3-D style the light copy appears at (12..15, 14) and the effect's own shadow
// disappears, which the paper-coloured probe at (16, 15) confirms.
TEST_F(EffectText, DisabledCaptionsFollowTheirDisabledStyle) {
  // Read at run time, since the grey depends on the system's colour settings.
  const COLORREF grey = Sys(COLOR_GRAYTEXT);
  struct Case {
    const char* Name;
    TLUXDisabledStyle Disabled;
    uint8_t Flags;
    std::vector<Probe> Probes;
  };
  // The style is tdShadow (shadow depth 2); light depth 1.
  const Case cases[] = {
      {"standard keeps the style", dsStandard, 0, {{11, 13, grey}, {16, 15, Shadow}}},
      {"3-D is sunken", ds3d, 0, {{11, 13, grey}, {15, 14, Light}, {16, 15, Paper}}},
      {"automatic with the sunken flag", dsAuto, LUXTextDisabledSunken, {{11, 13, grey}, {15, 14, Light}}},
      {"automatic without it keeps the style", dsAuto, 0, {{11, 13, grey}, {16, 15, Shadow}}},
      {"none looks enabled", dsNone, 0, {{11, 13, Face}, {16, 15, Shadow}}},
      {"enabled", dsStandard, LUXTextEnabled, {{11, 13, Face}, {16, 15, Shadow}}},
  };
  for (const Case& c : cases) {
    auto effect = Effect(tdShadow, 1, 2);
    effect->SetDisabledStyle(c.Disabled);
    DrawAndProbe(font, effect.get(), c.Flags, c.Probes, c.Name);
  }
}

TEST_F(EffectText, StartPointTracingAndClipping) {
  // An effect caption without rotation starts at its start point inside the rectangle.
  TLUXFxCaption moved;
  // The bar moves from (11, 13) to (11 + 5, 13 + 4) = (16, 17).
  moved.SetPosX(5);
  moved.SetPosY(4);
  DrawAndProbe(font, &moved, LUXTextEnabled, {{16, 17, Face}, {11, 13, Paper}}, "start point");

  auto traced = Effect(tdNone);
  // "B" starts at 10 + 6 + 2 = 18, so its bar covers 19 to 22. Without tracing it would start at
  // 17, the pixel probed as paper.
  traced->SetTracing(2);
  DrawAndProbe(font, traced.get(), LUXTextEnabled, {{14, 13, Face}, {17, 13, Paper}, {19, 13, Face}, {22, 13, Face}},
               "tracing", "AB");

  auto bitmap = Bitmap24(60, 40, Paper);
  TCanvas* canvas = bitmap->Canvas();
  canvas->SetFont(&font);
  canvas->Font()->SetColor(static_cast<TColor>(Face));
  // Character spacing is state of the DC, so if it stayed set, later text on this canvas would be
  // spread out too.
  DrawFxText(canvas, "AB", traced.get(), nullptr, LUXTextEnabled, 0, RECT{10, 10, 50, 30});
  EXPECT_EQ(GetTextCharacterExtra(canvas->Handle()), 0) << "the spacing is put back";
  // Clipped to a rectangle that ends inside the first character.
  const RECT clip{0, 0, 13, 40};
  auto plain = Effect(tdNone);
  auto clipped = Bitmap24(60, 40, Paper);
  clipped->Canvas()->SetFont(&font);
  clipped->Canvas()->Font()->SetColor(static_cast<TColor>(Face));
  DrawFxText(clipped->Canvas(), "AB", plain.get(), &clip, LUXTextEnabled | LUXTextClip, DT_NOCLIP,
             RECT{10, 10, 50, 30});
  GdiFlush();
  // The right edge of a rectangle is exclusive: column 12 is the last one drawn, although the bar
  // of "A" runs on to 14 and "B" would begin its own at 17.
  EXPECT_EQ(Pixel(*clipped, 12, 13), Face);
  EXPECT_EQ(Pixel(*clipped, 13, 13), Paper);
  EXPECT_EQ(Pixel(*clipped, 17, 13), Paper);
  // Drawing on goes on unclipped afterwards.
  clipped->Canvas()->TextOut(30, 20, "A");
  GdiFlush();
  // The pixel is 30 + 1 across and 20 + 3 down, well to the right of the clip edge at 13, so it
  // appears only if the clipping was undone.
  EXPECT_EQ(Pixel(*clipped, 31, 23), Face);
}

TEST_F(EffectText, WithoutAnEffectTheCaptionIsDrawnPlainlyAndAnEmptyRectangleDrawsNothing) {
  auto bitmap = Bitmap24(60, 40, Paper);
  TCanvas* canvas = bitmap->Canvas();
  canvas->SetFont(&font);
  canvas->Font()->SetColor(static_cast<TColor>(Face));
  canvas->Brush()->SetStyle(bsClear);
  // Right-aligned, the character takes columns 44 to 49 and its bar starts at 45. The enabled flag
  // is missing, yet the face colour is expected: with no effect the text is not greyed.
  DrawFxText(canvas, "A", nullptr, nullptr, 0, DT_RIGHT, RECT{10, 10, 50, 30});
  GdiFlush();
  EXPECT_EQ(Pixel(*bitmap, 45, 13), Face) << "the caller's flags: right-aligned";
  EXPECT_EQ(Pixel(*bitmap, 11, 13), Paper);

  auto effect = Effect(tdShadow);
  auto untouched = Bitmap24(60, 40, Paper);
  untouched->Canvas()->SetFont(&font);
  // Left and right are both 10, so the rectangle has no width. DT_NOCLIP alone would let the text
  // spill out of it, so the drawing has to stop before any output.
  DrawFxText(untouched->Canvas(), "A", effect.get(), nullptr, LUXTextEnabled, DT_NOCLIP, RECT{10, 10, 10, 30});
  GdiFlush();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(Pixel(*untouched, x, y), Paper) << x << "," << y;
}

TEST_F(EffectText, OutlinesAndTurnedCaptionsNeedAnOutlineFont) {
  TFont arial;
  arial.SetName("Arial");
  arial.SetHeight(-60);
  arial.SetStyle(TFontStyles{fsBold});
  auto outline = Effect(tdOutline, 1, 1);
  auto bitmap = Bitmap24(80, 80, Paper);
  TCanvas* canvas = bitmap->Canvas();
  canvas->SetFont(&arial);
  canvas->Font()->SetColor(static_cast<TColor>(Face));
  DrawFxText(canvas, "I", outline.get(), nullptr, LUXTextEnabled, DT_NOCLIP, RECT{10, 5, 70, 75});
  GdiFlush();
  // Across the stem: the two edges are drawn, the inside stays as it was.
  std::vector<int> runs;
  // True while the scan is within a run of drawn pixels, not within the letter. Only the first
  // column of each run is recorded, so an edge several pixels thick counts once.
  bool inside = false;
  for (int x = 0; x < 80; ++x) {
    const bool drawn = Pixel(*bitmap, x, 40) != Paper;
    if (drawn && !inside) runs.push_back(x);
    inside = drawn;
  }
  ASSERT_EQ(runs.size(), 2u) << "two edges, not a filled stem";
  EXPECT_GT(runs[1] - runs[0], 4);

  TLUXFxCaption turned;
  turned.SetAngle(90);
  auto upright = Bitmap24(80, 80, Paper);
  TCanvas* c = upright->Canvas();
  arial.SetHeight(-20);
  c->SetFont(&arial);
  c->Font()->SetColor(static_cast<TColor>(Face));
  DrawFxText(c, "Options", &turned, nullptr, LUXTextEnabled, 0, RECT{0, 0, 80, 80});
  LOGFONTA lf{};
  GetObjectA(c->Font()->Handle(), sizeof lf, &lf);
  // GDI gives the escapement in tenths of a degree, so 90 degrees reads as 900.
  EXPECT_EQ(lf.lfEscapement, 900) << "the turned font stays on the canvas";
  GdiFlush();
  // From the top-left corner the text runs up and out of the bitmap, to its right it runs down
  // the left edge once started lower: start at PosY.
  turned.SetPosY(70);
  DrawFxText(c, "Options", &turned, nullptr, LUXTextEnabled, 0, RECT{0, 0, 80, 80});
  GdiFlush();
  // Each column and each row counts once if it holds any drawn pixel, which gives the extent of
  // the text in both directions without depending on exact glyph shapes.
  int drawnColumns = 0, drawnRows = 0;
  for (int x = 0; x < 80; ++x)
    for (int y = 0; y < 80; ++y)
      if (Pixel(*upright, x, y) != Paper) {
        ++drawnColumns;
        break;
      }
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x)
      if (Pixel(*upright, x, y) != Paper) {
        ++drawnRows;
        break;
      }
  EXPECT_GT(drawnRows, 2 * drawnColumns) << "the text runs upright";
}

// The face bar ends at column 14, and the shadow copy, moved by 2, covers (13..16, 15). Finding
// both colours shows that the settings made through FontFX are the ones used.
TEST_F(EffectText, CaptionsDrawThroughTheEffectText) {
  TLUXCaption caption;
  UseRasterFont(caption.Font());
  caption.Font()->SetColor(static_cast<TColor>(Face));
  caption.SetAlignment(agTopLeft);
  caption.FontFX()->SetStyle(tdShadow);
  caption.FontFX()->SetShadowDepth(2);
  caption.FontFX()->SetShadowColor(static_cast<TColor>(Shadow));
  auto bitmap = Bitmap24(60, 40, Paper);
  caption.DrawCaption(bitmap->Canvas(), "A", RECT{10, 10, 50, 30}, LUXCaptionEnabled, clWhite, 0);
  GdiFlush();
  EXPECT_EQ(Pixel(*bitmap, 11, 13), Face);
  EXPECT_EQ(Pixel(*bitmap, 15, 15), Shadow);
}

}  // namespace
