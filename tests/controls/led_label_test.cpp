/*
 * Checks the segment renderer and the label built on it, first as numbers and then as pixels. The
 * geometry tests compare polygons computed from thickness, horizontal and vertical size with fixed
 * coordinates; the character masks tell which of those polygons a character lights. The drawing
 * tests paint text into a bitmap, flush GDI and read pixels back, so an expected position is the
 * cell's corner plus a point inside a known segment. The label tests reach the same renderer
 * through LED() and add padding, clipping, transparency, automatic size and form text. Renderers
 * and labels are local to each test.
 */
#include "gtest_win.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/led_label.h"
#include "drawing_test_support.h"
#include "framework/filer.h"
#include "framework/forms.h"

using drawing_test::Bitmap24;
using drawing_test::PaintControlAt;
using drawing_test::Pixel;

namespace {

std::vector<POINT> Points(const TLUXLEDPolygon& polygon) { return {polygon.Points.begin(), polygon.Points.end()}; }

// POINT has no equality operator, so outlines are compared as text; a failure then prints both
// lists of coordinates, such as "(4,3)(5,2)".
std::string Describe(const std::vector<POINT>& points) {
  std::string text;
  for (const POINT& p : points) text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return text;
}

struct GoldenSegment {
  int Segment;
  std::vector<POINT> Points;  // empty: the segment draws nothing
};

// Checks just the segments listed in golden, so a test may leave out those it has no interest in.
// The order of the points counts as well: the same outline started from another corner fails.
void ExpectSegments(const TLUXLEDPolygons& polygons, const std::vector<GoldenSegment>& golden) {
  for (const GoldenSegment& g : golden) {
    const TLUXLEDPolygon& polygon = polygons[g.Segment];
    if (g.Points.empty()) {
      EXPECT_TRUE(polygon.Empty) << "segment " << g.Segment;
      continue;
    }
    EXPECT_FALSE(polygon.Empty) << "segment " << g.Segment;
    EXPECT_EQ(Describe(Points(polygon)), Describe(g.Points)) << "segment " << g.Segment;
  }
}

TEST(LEDRenderer, TheMetersCellsSegmentsFollowTheirThreeSizes) {
  // Thickness 2, Horzsize 5, Vertsize 6: the stored sizes of the jackpot meters.
  const TLUXLEDPolygons polygons = LUXLEDSegmentPolygons(2, 5, 6);
  // The upper half of the cell reads off directly: the top bar lies on row 3 and the middle bar on
  // row 13, 6 + 2 * 2 = 10 rows lower. Segments 4, 5 and 8 repeat 1, 2 and 7 shifted by those 10
  // rows.
  ExpectSegments(polygons, {
                               {0, {{4, 3}, {5, 2}, {10, 2}, {11, 3}, {10, 4}, {5, 4}}},
                               {1, {{3, 4}, {4, 5}, {4, 11}, {3, 12}, {2, 11}, {2, 5}}},
                               {2, {{12, 4}, {13, 5}, {13, 11}, {12, 12}, {11, 11}, {11, 5}}},
                               {3, {{4, 13}, {5, 12}, {10, 12}, {11, 13}, {10, 14}, {5, 14}}},
                               {4, {{3, 14}, {4, 15}, {4, 21}, {3, 22}, {2, 21}, {2, 15}}},
                               {5, {{12, 14}, {13, 15}, {13, 21}, {12, 22}, {11, 21}, {11, 15}}},
                               {6, {{4, 23}, {5, 22}, {10, 22}, {11, 23}, {10, 24}, {5, 24}}},
                               {7, {{7, 4}, {8, 5}, {8, 11}, {7, 12}, {6, 11}, {6, 5}}},
                               {8, {{7, 14}, {8, 15}, {8, 21}, {7, 22}, {6, 21}, {6, 15}}},
                               // Half the horizontal size equals the thickness: no diagonals.
                               {9, {}},
                               {10, {}},
                               {11, {}},
                               {12, {}},
                               {13, {{7, 11}, {7, 13}, {5, 13}, {5, 11}, {5, 11}, {5, 11}}},
                               {14, {{7, 1}, {7, 3}, {5, 3}, {5, 1}, {5, 1}, {5, 1}}},
                               {15, {{7, 21}, {7, 23}, {5, 23}, {5, 21}, {5, 21}, {5, 21}}},
                           });
}

TEST(LEDRenderer, DiagonalsAndDotsOfAnOddThicknessRoundHalvesToEven) {
  // Thickness 3, Horzsize 9, Vertsize 7: the centre is 10, the right diagonals start at
  // 10 + round(4.5) = 14, and a half thickness of 1.5 rounds to 2.
  const TLUXLEDPolygons polygons = LUXLEDSegmentPolygons(3, 9, 7);
  // Plain rounding up would turn 4.5 into 5 and start the right diagonals at 15. The dot shows the
  // other half: its right edge is 10 + 2 = 12 and its left edge 12 - 3 = 9, so it keeps the full
  // thickness although 1.5 was rounded.
  ExpectSegments(polygons, {
                               {9, {{9, 13}, {7, 13}, {8, 11}, {8, 9}, {10, 9}, {9, 11}}},
                               {10, {{14, 13}, {16, 13}, {15, 11}, {15, 9}, {13, 9}, {14, 11}}},
                               {11, {{9, 22}, {7, 22}, {8, 24}, {8, 26}, {10, 26}, {9, 24}}},
                               {12, {{14, 22}, {16, 22}, {15, 24}, {15, 26}, {13, 26}, {14, 24}}},
                               {13, {{12, 15}, {12, 18}, {9, 18}, {9, 15}, {9, 15}, {9, 15}}},
                           });
}

TEST(LEDRenderer, CharactersLightTheirSegments) {
  struct Case {
    char Character;
    // Bit k stands for segment k of the polygon list. '7' is 0x0025 = 1 + 4 + 32, which are
    // segments 0, 2 and 5: the top bar and the two right ones.
    uint16_t Mask;
  };
  const Case cases[] = {
      {'0', 0x1277}, {'1', 0x0180}, {'8', 0x007F}, {'9', 0x006F}, {'I', 0x0180}, {'i', 0x0180}, {'S', 0x006B},
      {'s', 0x006B}, {'g', 0x007B}, {'K', 0x141A}, {'k', 0x141A}, {'M', 0x0636}, {'W', 0x1836}, {'Z', 0x0C41},
      {'[', 0x0053}, {']', 0x0065}, {'<', 0x1400}, {'>', 0x0A00}, {'*', 0x1F80}, {'+', 0x0188}, {'"', 0x0082},
      {'2', 0x005D}, {'3', 0x006D}, {'4', 0x002E}, {'5', 0x006B}, {'6', 0x007B}, {'7', 0x0025}, {'T', 0x0181},
      {'t', 0x0181}, {'A', 0x003F}, {'X', 0x1E00}, {'Y', 0x0700}, {'/', 0x0C00}, {'(', 0x1400}, {')', 0x0A00},
      {'\'', 0x0080}, {'.', 0x8000}, {':', 0xA000}, {'\\', 0x1200}, {'_', 0x0040}, {'-', 0x0008}, {'=', 0x0048},
      // Not listed: nothing lit.
      {' ', 0}, {'$', 0}, {'!', 0}, {'~', 0}, {'\x80', 0}, {'\0', 0}};
  // The character is reported as a number because '\0' and '\x80' would not be readable in a
  // failure message.
  for (const Case& c : cases)
    EXPECT_EQ(LUXLEDCharacterMask(c.Character), c.Mask) << "character " << static_cast<int>(c.Character);
}

// Distinct colours, so that every pixel tells which it is.
const TColor kBack = static_cast<TColor>(RGB(10, 20, 30));
const TColor kUnlit = static_cast<TColor>(RGB(40, 50, 60));
const TColor kLit = static_cast<TColor>(RGB(200, 210, 220));

// Sets the thickness to 2 whatever the sizes, so a test that needs another one has to call
// SetThickness after this.
void Configure(TLUXLED& led, int horz, int vert) {
  led.SetHorzsize(horz);
  led.SetVertsize(vert);
  led.SetThickness(2);
  led.SetBackgroundColor(kBack);
  led.SetInActiveColor(kUnlit);
  led.SetActiveColor(kLit);
}

TEST(LEDRenderer, ACellShowsLitSegmentsOverTheCheckeredPatternOfAllOthers) {
  TLUXLED led;
  Configure(led, 5, 6);
  EXPECT_EQ(led.CellWidth(), 15);
  EXPECT_EQ(led.CellHeight(), 26);
  auto bitmap = Bitmap24(40, 30, RGB(1, 2, 3));
  // The cell's corner is at (3, 2), away from the bitmap's own corner. The coordinate sum of that
  // corner is odd, so the checks below also prove that the pattern is counted from the cell and
  // not from the bitmap.
  led.DrawText(bitmap->Canvas(), RECT{3, 2, 40, 30}, true, true, "8");
  // GDI may hold drawing calls back in a batch; flushing completes them before the pixels are
  // read.
  GdiFlush();
  // The middle bar (3) is lit; the upper centre bar (7) is not: its pixels alternate between the
  // unlit colour (x + y even) and the background (odd).
  EXPECT_EQ(Pixel(*bitmap, 3 + 7, 2 + 13), kLit);
  EXPECT_EQ(Pixel(*bitmap, 3 + 3, 2 + 8), kLit) << "upper left bar";
  // Columns 6 and 7 of row 8 both lie in the unlit bar: 6 + 8 = 14 is even and shows the unlit
  // colour, 7 + 8 = 15 is odd and shows the background.
  EXPECT_EQ(Pixel(*bitmap, 3 + 6, 2 + 8), kUnlit);
  EXPECT_EQ(Pixel(*bitmap, 3 + 7, 2 + 8), kBack);
  EXPECT_EQ(Pixel(*bitmap, 3 + 6, 2 + 9), kBack);
  EXPECT_EQ(Pixel(*bitmap, 3 + 0, 2 + 0), kBack) << "outside every segment";
  EXPECT_EQ(Pixel(*bitmap, 2, 1), RGB(1, 2, 3)) << "nothing beside the cell";
  EXPECT_EQ(Pixel(*bitmap, 3 + 15, 2 + 8), RGB(1, 2, 3)) << "one cell only";
}

TEST(LEDRenderer, SmallSizesLightOnlyTheOuterSevenSegments) {
  // "X" lights only diagonals: with a vertical size of 3 its cell looks like a blank one.
  auto cell = [](int vert, char character) {
    TLUXLED led;
    Configure(led, 9, vert);
    auto bitmap = Bitmap24(led.CellWidth(), led.CellHeight());
    led.DrawText(bitmap->Canvas(), RECT{0, 0, led.CellWidth(), led.CellHeight()}, true, true, std::string(1, character));
    GdiFlush();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < led.CellHeight(); ++y)
      for (int x = 0; x < led.CellWidth(); ++x) pixels.push_back(Pixel(*bitmap, x, y));
    return pixels;
  };
  EXPECT_EQ(cell(3, 'X'), cell(3, ' '));
  // The counterpart of the line above: at size 8 the diagonals are drawn, so the equality at size
  // 3 comes from the size limit and not from 'X' being blank everywhere.
  EXPECT_NE(cell(8, 'X'), cell(8, ' '));
  // The mask of 'K' is 0x141A, segments 1, 3, 4, 10 and 12. The first three belong to the outer
  // seven and stay lit when the two diagonals drop out.
  EXPECT_NE(cell(3, 'K'), cell(3, 'X')) << "K keeps its outer segments";
}

// For each segment, a pixel inside its polygon that neither lies in nor touches any other
// segment's polygon (a lit segment's outline reaches one pixel past its polygon), or none when
// the segment has no such pixel (the dots lie inside the bars).
std::vector<std::optional<POINT>> SegmentProbes(const TLUXLED& led) {
  std::vector<HRGN> regions;
  // An empty polygon gets a null entry instead of being skipped, so that the index in regions
  // stays the segment number.
  for (const TLUXLEDPolygon& polygon : led.Polygons())
    regions.push_back(polygon.Empty ? nullptr : CreatePolygonRgn(polygon.Points.data(), 6, ALTERNATE));
  // The null test comes first, which makes an empty segment contain no point at all.
  auto inside = [&](std::size_t k, int x, int y) { return regions[k] && PtInRegion(regions[k], x, y); };
  std::vector<std::optional<POINT>> probes(regions.size());
  for (std::size_t k = 0; k < regions.size(); ++k)
    for (int y = 0; y < led.CellHeight() && !probes[k]; ++y)
      for (int x = 0; x < led.CellWidth() && !probes[k]; ++x) {
        if (!inside(k, x, y)) continue;
        bool alone = true;
        // Looks at the 3 x 3 pixels around the candidate in each other segment. The margin of one
        // pixel is needed because a neighbour's outline, when lit, would otherwise colour the
        // probe and make this segment look lit.
        for (std::size_t j = 0; j < regions.size() && alone; ++j)
          for (int dy = -1; dy <= 1 && alone && j != k; ++dy)
            for (int dx = -1; dx <= 1 && alone; ++dx) alone = !inside(j, x + dx, y + dy);
        // Setting the probe ends both pixel loops through their conditions, so the first suitable
        // pixel in row order is taken.
        if (alone) probes[k] = POINT{x, y};
      }
  // The regions are GDI objects created above and belong to this function, so they are released
  // before it returns.
  for (HRGN region : regions)
    if (region) DeleteObject(region);
  return probes;
}

TEST(LEDRenderer, ACharacterLightsItsSegmentsAndSmallSizesOnlyTheOuterSeven) {
  struct Geometry {
    const char* name;
    int horz, vert, thickness;
    // True where one of the two sizes is 3. The sizes of 4 sit just on the other side of that
    // limit and must still light all segments.
    bool sevenSegments;
  };
  // Thick segments where the centre bars would otherwise touch their neighbours.
  const Geometry geometries[] = {
      {"large", 12, 12, 2, false},
      {"vertical size 4", 12, 4, 2, false},
      {"horizontal size 4", 4, 12, 4, false},
      {"vertical size 3", 12, 3, 2, true},
      {"horizontal size 3", 3, 12, 4, true},
  };
  struct Case {
    char character;
    uint16_t segments;
  };
  // Characters whose segments lie in all three groups: the outer seven, the centre bars and the
  // diagonals.
  const Case cases[] = {{'7', 0x0025}, {'1', 0x0180}, {'T', 0x0181}, {'8', 0x007F}, {'K', 0x141A}, {'X', 0x1E00},
                        {'0', 0x1277}, {'M', 0x0636}, {'+', 0x0188}, {' ', 0x0000}};
  for (const Geometry& g : geometries) {
    TLUXLED led;
    Configure(led, g.horz, g.vert);
    led.SetThickness(g.thickness);
    const auto probes = SegmentProbes(led);
    // Segments for which a probe exists, as a mask. The others cannot be read from the picture and
    // are taken out of the expectation too.
    uint16_t probed = 0;
    for (std::size_t k = 0; k < probes.size(); ++k)
      if (probes[k]) probed |= static_cast<uint16_t>(1u << k);
    // Every bar can be told apart: the seven outer ones and the two in the centre.
    ASSERT_EQ(probed & 0x01FF, 0x01FF) << g.name;
    for (const Case& c : cases) {
      auto cell = Bitmap24(led.CellWidth(), led.CellHeight());
      led.DrawText(cell->Canvas(), RECT{0, 0, led.CellWidth(), led.CellHeight()}, true, true, std::string(1, c.character));
      GdiFlush();
      uint16_t lit = 0;
      // The probe is compared with the lit colour alone, so it does not matter whether an unlit
      // probe falls on a pattern pixel or on the background.
      for (std::size_t k = 0; k < probes.size(); ++k)
        if (probes[k] && Pixel(*cell, probes[k]->x, probes[k]->y) == kLit) lit |= static_cast<uint16_t>(1u << k);
      // For 'K' at a size of 3 this gives 0x141A & 0x007F = 0x001A, segments 1, 3 and 4. For 'X'
      // and '1' nothing is left, as their segments all lie above bit 6.
      const uint16_t expected = static_cast<uint16_t>(c.segments & (g.sevenSegments ? 0x007F : 0xFFFF) & probed);
      EXPECT_EQ(lit, expected) << g.name << ": '" << c.character << "'";
    }
  }
}

TEST(LEDRenderer, ACarriageReturnStartsARowAndOtherControlCharactersTakeNoCell) {
  TLUXLED led;
  Configure(led, 5, 6);
  // The longest row decides the columns: "345" has three cells, and neither the line feed nor the
  // tab adds one. The second argument is added on both sides, giving 3 * 15 + 4 + 1 = 50 by 2 * 26
  // + 4 = 56.
  const RECT extent = led.MeasureText("12\r\n345\t", 2);
  EXPECT_EQ(led.Rows(), 2);
  EXPECT_EQ(led.Columns(), 3);
  EXPECT_EQ(extent.right, 3 * 15 + 2 * 2 + 1);
  EXPECT_EQ(extent.bottom, 2 * 26 + 2 * 2);

  auto bitmap = Bitmap24(60, 60, RGB(1, 2, 3));
  led.DrawText(bitmap->Canvas(), RECT{0, 0, 60, 60}, true, true, "1\r\n-");
  GdiFlush();
  EXPECT_EQ(Pixel(*bitmap, 7, 8), kLit) << "'1' in the first row";
  EXPECT_EQ(Pixel(*bitmap, 7, 26 + 13), kLit) << "'-' in the second row, first column";
  // Had the line feed used up the first cell of the row, the bar of '-' would appear here, one
  // cell width further right.
  EXPECT_EQ(Pixel(*bitmap, 15 + 7, 26 + 13), RGB(1, 2, 3)) << "the line feed took no cell";
}

TEST(LEDRenderer, SizeAndColourChangesRebuildAndNotifyOnce) {
  TLUXLED led;
  int changes = 0;
  led.OnChange = [&](TObject*) { ++changes; };
  // Each property is set to the value it already has; no notification may follow.
  led.SetHorzsize(led.Horzsize());
  led.SetActiveColor(led.ActiveColor());
  EXPECT_EQ(changes, 0) << "unchanged values are ignored";
  led.SetVertsize(11);
  led.SetInActiveColor(kUnlit);
  EXPECT_EQ(changes, 2);
  // The lowest point of the lower left bar: 8 + 22 + 2 = 32. It moves with the vertical size, so
  // an outdated polygon list would show here.
  EXPECT_EQ(led.Polygons()[4].Points[3].y, 4 * 2 + 2 * 11 + 2 * 1) << "the polygons follow";
  ASSERT_NE(led.Template(), nullptr);
  EXPECT_EQ(led.Template()->Height(), 2 * 11 + 7 * 2) << "so does the unlit cell";
  led.SetDisabledDigits(false);
  EXPECT_EQ(changes, 3);

  TLUXLED other;
  other.SetHorzsize(11);
  other.SetThickness(3);
  other.SetActiveColor(clRed);
  other.SetDisabledDigits(false);
  changes = 0;
  // Size, thickness, colour and disabled digits all differ, yet the copy must notify once and not
  // per property. The count also shows that led keeps its own handler.
  led.Assign(&other);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(led.Horzsize(), 11);
  EXPECT_EQ(led.Thickness(), 3);
  EXPECT_EQ(led.Vertsize(), other.Vertsize());
  EXPECT_EQ(led.ActiveColor(), clRed);
  // A cell is as wide as the horizontal size plus five thicknesses, here 11 + 5 * 3 = 26.
  EXPECT_EQ(led.CellWidth(), 11 + 15);
}

TEST(LEDRenderer, ABlinkingRendererShowsUnlitCellsEveryOtherDraw) {
  TLUXLED led;
  Configure(led, 5, 6);
  led.BlinkOn();
  // Each call is one draw and therefore moves the blinking on by one step, so the number and order
  // of the calls below matter. The pixel lies in the middle bar, the one segment of '-'.
  auto lit = [&] {
    auto bitmap = Bitmap24(15, 26);
    led.DrawText(bitmap->Canvas(), RECT{0, 0, 15, 26}, true, true, "-");
    GdiFlush();
    return Pixel(*bitmap, 7, 13) == kLit;
  };
  // The first draw after BlinkOn is already an unlit one.
  EXPECT_FALSE(lit());
  EXPECT_TRUE(lit());
  EXPECT_FALSE(lit());
  led.BlinkOff();
  EXPECT_TRUE(lit());
  EXPECT_TRUE(lit());
}

TEST(LEDLabel, StartsOpaqueAndBlackWithTwoDigits) {
  TLUXLEDLabel label(nullptr);
  EXPECT_FALSE(label.Transparent());
  EXPECT_TRUE(label.ControlStyle().Contains(csOpaque));
  EXPECT_EQ(label.Color(), clBlack);
  EXPECT_EQ(label.LED()->BackgroundColor(), clBlack);
  EXPECT_EQ(label.Digits(), 2);
  EXPECT_EQ(label.Style(), lsString);
  label.SetDigits(0);
  EXPECT_EQ(label.Digits(), 2) << "no digits is refused";
  label.SetColor(kBack);
  EXPECT_EQ(label.LED()->BackgroundColor(), kBack) << "the renderer's background follows Color";
}

TEST(LEDLabel, NumbersArePaddedToTheirDigitsWithTheSignFirst) {
  struct Case {
    int32_t Value;
    int Digits;
    const char* Text;
  };
  // The sign takes one of the digits: -5 in 3 becomes "-05". A number that does not fit is
  // replaced by as many dashes as there are digits, so 123 in 2 gives "--". The smallest 32-bit
  // number needs 11 places; it is written as a subtraction because 2147483648 does not fit an int.
  const Case cases[] = {{5, 3, "005"},  {123, 3, "123"}, {123, 2, "--"},   {-5, 3, "-05"},
                        {-5, 2, "-5"},  {-50, 2, "--"},  {0, 1, "0"},      {-2147483647 - 1, 11, "-2147483648"},
                        {-2147483647 - 1, 10, "----------"}};
  TLUXLEDLabel label(nullptr);
  label.SetCaption("CAPTION");
  // In the initial string style the caption is shown; the value and digits take over with
  // lsInteger.
  EXPECT_EQ(label.DisplayText(), "CAPTION");
  label.SetStyle(lsInteger);
  for (const Case& c : cases) {
    label.SetDigits(c.Digits);
    label.SetValue(c.Value);
    EXPECT_EQ(label.DisplayText(), c.Text) << c.Value << " in " << c.Digits;
  }
}

// A meter as the main window stores it: black cells on black, lit in the active colour.
struct MeterScene {
  MeterScene() : meter(nullptr) {
    meter.SetBounds(0, 0, 70, 31);
    meter.LED()->SetHorzsize(5);
    meter.LED()->SetVertsize(6);
    meter.LED()->SetThickness(2);
    meter.LED()->SetInActiveColor(clBlack);
    meter.LED()->SetActiveColor(kLit);
    meter.SetCaption("8.8");
  }
  // The bitmap is larger than the label and filled with a colour the label does not use, so
  // painting outside its bounds can be seen. Tests write positions as 5 + x and 4 + y, matching
  // the default place.
  std::unique_ptr<TBitmap> Paint(POINT at = POINT{5, 4}) {
    auto bitmap = Bitmap24(90, 40, RGB(1, 2, 3));
    PaintControlAt(meter, *bitmap, at);
    return bitmap;
  }
  TLUXLEDLabel meter;
};

TEST(LEDLabel, AMeterShowsOnlyItsLitSegmentsFromItsLeftEdgeAndCutsTheRest) {
  MeterScene scene;
  auto bitmap = scene.Paint();
  EXPECT_EQ(Pixel(*bitmap, 5 + 7, 4 + 13), kLit) << "the first 8's middle bar";
  EXPECT_EQ(Pixel(*bitmap, 5 + 6, 4 + 8), RGB(0, 0, 0)) << "its unlit centre bar: black on black";
  // The point takes a whole cell of its own, the second, starting at column 15.
  EXPECT_EQ(Pixel(*bitmap, 5 + 15 + 6, 4 + 22), kLit) << "the point's dot";
  EXPECT_EQ(Pixel(*bitmap, 5 + 69, 4 + 30), RGB(0, 0, 0)) << "the label's area beyond the text: its colour";
  EXPECT_EQ(Pixel(*bitmap, 5 + 70, 4 + 13), RGB(1, 2, 3)) << "nothing beyond the label";
  EXPECT_EQ(Pixel(*bitmap, 4, 4 + 13), RGB(1, 2, 3));
  // A cell that reaches beyond the label is cut at its edge.
  scene.meter.SetCaption("8.88");
  // The cells start at columns 0, 15, 30 and 45, so a width of 50 leaves five columns of the
  // fourth. Its middle bar begins at column 45 + 4 = 49, the last one visible.
  scene.meter.SetWidth(50);
  bitmap = scene.Paint();
  EXPECT_EQ(Pixel(*bitmap, 5 + 30 + 7, 4 + 13), kLit) << "the third cell, whole";
  EXPECT_EQ(Pixel(*bitmap, 5 + 49, 4 + 13), kLit) << "the fourth cell's first columns";
  EXPECT_EQ(Pixel(*bitmap, 5 + 52, 4 + 13), RGB(1, 2, 3)) << "the rest of it cut off";
}

TEST(LEDLabel, ADisabledMeterLightsOnlyWithoutDisabledDigits) {
  MeterScene scene;
  scene.meter.SetEnabled(false);
  // The area of the three cells of "8.8", 3 * 15 wide and 26 high.
  const RECT cells{5, 4, 5 + 45, 4 + 26};
  EXPECT_EQ(drawing_test::CountPixels(*scene.Paint(), cells, kLit), 0) << "DisabledDigits: dimmed cells only";
  scene.meter.LED()->SetDisabledDigits(false);
  EXPECT_GT(drawing_test::CountPixels(*scene.Paint(), cells, kLit), 50) << "the meters light while disabled";
}

TEST(LEDLabel, ATransparentMeterLeavesItsColourOut) {
  MeterScene scene;
  scene.meter.SetTransparent(true);
  auto bitmap = scene.Paint();
  EXPECT_EQ(Pixel(*bitmap, 5 + 7, 4 + 13), kLit);
  // Column 60 is past the text, which ends at 45, but still inside the label's width of 70.
  EXPECT_EQ(Pixel(*bitmap, 5 + 60, 4 + 20), RGB(1, 2, 3)) << "the background shows through";
}

TEST(LEDLabel, AutoSizeFitsTheTextAndTheFrame) {
  TLUXLEDLabel label(nullptr);
  label.LED()->SetHorzsize(5);
  label.LED()->SetVertsize(6);
  label.SetCaption("0.00");
  label.SetAutoSize(true);
  EXPECT_EQ(label.Width(), 4 * 15 + 1);
  EXPECT_EQ(label.Height(), 26);
  label.Bevel()->SetStyleOuter(TLUXBevelStyle::bvRaised);
  label.Bevel()->SetWidthOuter(2);
  // The outer bevel of 2 counts on both sides, and setting it resizes the label without a new call
  // to SetAutoSize.
  EXPECT_EQ(label.Width(), 4 * 15 + 2 * 2 + 1);
  EXPECT_EQ(label.Height(), 26 + 2 * 2);
  label.SetCaption("12\r3");
  EXPECT_EQ(label.Height(), 2 * 26 + 2 * 2);
  // Wide screens: larger cells, taller than the meters.
  label.LED()->SetHorzsize(11);
  label.LED()->SetVertsize(11);
  EXPECT_EQ(label.LED()->CellWidth(), 21);
  EXPECT_EQ(label.LED()->CellHeight(), 36);
}

TEST(LEDLabel, StoredFormsKeepTheMetersSettings) {
  TForm holder(nullptr);
  ReadComponentFromText(&holder,
                        "object Holder: TForm\n"
                        "  object Jackpot1: TLUXLEDLabel\n"
                        "    Left = 78\n"
                        "    Top = 7\n"
                        "    Width = 120\n"
                        "    Height = 31\n"
                        "    Caption = '0.00'\n"
                        "    LED.ActiveColor = clRed\n"
                        "    LED.DisabledDigits = False\n"
                        "    LED.Horzsize = 5\n"
                        "    LED.InActiveColor = clBlack\n"
                        "    LED.Vertsize = 6\n"
                        "  end\n"
                        "end\n",
                        "meters");
  // The cast gives null both for a missing name and for a component of another class, so the
  // assertion below covers both.
  auto* meter = dynamic_cast<TLUXLEDLabel*>(holder.FindComponent("Jackpot1"));
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->LED()->Horzsize(), 5);
  EXPECT_EQ(meter->LED()->Vertsize(), 6);
  // Thickness and Color do not occur in the text, so these two come from the label's defaults.
  EXPECT_EQ(meter->LED()->Thickness(), 2);
  EXPECT_EQ(meter->LED()->ActiveColor(), clRed);
  EXPECT_EQ(meter->LED()->InActiveColor(), clBlack);
  EXPECT_FALSE(meter->LED()->DisabledDigits());
  EXPECT_EQ(meter->Color(), clBlack);
  EXPECT_EQ(meter->Caption(), "0.00");
  // Written back, only what differs from a new meter is stored.
  const std::string text = ComponentToText(&holder);
  EXPECT_NE(text.find("LED.Horzsize = 5"), std::string::npos) << text;
  EXPECT_EQ(text.find("LED.Thickness"), std::string::npos) << text;
  // The leading spaces matter: without them the search would also find the end of LED.ActiveColor.
  EXPECT_EQ(text.find("  Color"), std::string::npos) << "black is the meter's own colour\n" << text;
}

}  // namespace
