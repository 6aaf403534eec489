/*
 * Checks the gradient, fill and bitmap effect objects without a real control, by filling small
 * 24-bit bitmaps and reading pixels back. TFillHolder stands in where an owner matters: it counts
 * the change notifications of its two objects and publishes them, so they can be written to text
 * and read into a second holder. The picture from Quarters has four colours in known places, which
 * lets a single probe tell tiling, stretching and placement apart. The last tests call the pixel
 * routines directly, several of them with one bitmap as both source and target.
 */
#include "gtest_win.h"

#include <windows.h>

#include <string>
#include <vector>

#include "controls/bitmap_effects.h"
#include "controls/fill_objects.h"
#include "controls/gradient.h"
#include "drawing_test_support.h"
#include "framework/filer.h"

using namespace drawing_test;

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 160, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);

TColor C(COLORREF c) { return static_cast<TColor>(c); }

// Four 2 x 2 quarters: red, green / blue, yellow.
std::unique_ptr<TBitmap> Quarters() {
  auto picture = Bitmap24(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) SetPixel24(*picture, x, y, y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : Yellow));
  return picture;
}

// A component publishing the fill and effect objects, as a fill control does.
class TFillHolder : public TComponent {
  // Its setters assign into the objects it already owns, so fill_ and effects_ keep their
  // addresses and the pointers handed out by the getters stay valid as long as the holder. The
  // handlers capture this, so the objects must not outlive it; as members they cannot.
  DECLARE_CLASS(TFillHolder, TComponent)
 public:
  explicit TFillHolder(TComponent* owner) : TComponent(owner) {
    fill_->OnChange = [this](TObject*) { ++FillChanges; };
    effects_->OnChange = [this](TObject*) { ++EffectChanges; };
  }
  static void DeclareProperties(TPropertyList& props) {
    // The names given here become the prefixes in the text form, such as FillObject.Style, which
    // the stored-form tests search for.
    props.Object("BitmapEffect", &TFillHolder::BitmapEffect, &TFillHolder::SetBitmapEffect);
    props.Object("FillObject", &TFillHolder::FillObject, &TFillHolder::SetFillObject);
  }
  TLUXFillObject* FillObject() const { return fill_.get(); }
  void SetFillObject(TLUXFillObject* value) { fill_->Assign(value); }
  TLUXBitmapEffectObject* BitmapEffect() const { return effects_.get(); }
  void SetBitmapEffect(TLUXBitmapEffectObject* value) { effects_->Assign(value); }
  int FillChanges = 0;
  int EffectChanges = 0;

 private:
  std::unique_ptr<TLUXFillObject> fill_ = std::make_unique<TLUXFillObject>();
  std::unique_ptr<TLUXBitmapEffectObject> effects_ = std::make_unique<TLUXBitmapEffectObject>();
};

// ---------------------------------------------------------------------------------------------
// Gradient attribute

TEST(GradientObject, TwoColourTableFromItsDefaults) {
  TLUXGradient gradient;
  ASSERT_EQ(gradient.Colors().size(), 16u);
  EXPECT_EQ(static_cast<COLORREF>(gradient.Colors().front()), Blue);
  // MulDiv(5, 255, 15) is 85, which leaves 170. The divisor is 15 because 16 colours have 15 steps
  // between them, so the last entry reaches black exactly.
  EXPECT_EQ(static_cast<COLORREF>(gradient.Colors()[5]), RGB(0, 0, 170));  // 255 - MulDiv(5, 255, 15)
  EXPECT_EQ(static_cast<COLORREF>(gradient.Colors().back()), RGB(0, 0, 0));
  // The colour table exists without a GDI palette; the palette appears only once realizing is
  // switched on.
  EXPECT_EQ(gradient.Palette(), nullptr);
  gradient.SetPaletteRealize(true);
  ASSERT_NE(gradient.Palette(), nullptr);
  EXPECT_EQ(GetPaletteEntries(gradient.Palette(), 0, 0, nullptr), 16u);
  // The count is limited at both ends: 500 comes back as 236, and a request for 1 still builds a
  // table of two.
  gradient.SetColorCount(500);
  EXPECT_EQ(gradient.ColorCount(), 236);
  gradient.SetColorCount(1);
  EXPECT_EQ(gradient.Colors().size(), 2u) << "at least two colours";
}

TEST(GradientObject, ColourListSegmentsShareTheirJoints) {
  struct Case {
    TLUXColorList List;
    int Count;
    std::vector<COLORREF> Expected;
  };
  // In the first case two segments of five entries share RGB(200, 0, 0), so the table has 5 + 5 -
  // 1 = 9 entries although 16 were asked for. One colour makes no segment, and two entries are too
  // few for four colours, so both of those tables are empty. In the third case two one-entry
  // segments overlap into a single red.
  const std::vector<Case> cases = {
      {{C(RGB(0, 0, 0)), C(RGB(200, 0, 0)), C(RGB(200, 100, 0))},
       16,
       {RGB(0, 0, 0), RGB(50, 0, 0), RGB(100, 0, 0), RGB(150, 0, 0), RGB(200, 0, 0), RGB(200, 25, 0), RGB(200, 50, 0),
        RGB(200, 75, 0), RGB(200, 100, 0)}},
      {{C(Red)}, 16, {}},
      {{C(Red), C(Blue), C(Green)}, 3, {Red}},  // one colour per segment
      {{C(Red), C(Blue), C(Green), C(Yellow)}, 2, {}},
  };
  for (const Case& c : cases) {
    TLUXGradient gradient;
    gradient.SetTwoColors(false);
    gradient.SetColorCount(c.Count);
    gradient.SetColorList(c.List);
    // A fatal check, because the loop below indexes Colors() up to the expected size.
    ASSERT_EQ(gradient.Colors().size(), c.Expected.size()) << c.List.size() << " colours, " << c.Count;
    for (size_t i = 0; i < c.Expected.size(); ++i) EXPECT_EQ(static_cast<COLORREF>(gradient.Colors()[i]), c.Expected[i]);
  }
}

TEST(GradientObject, StoredFormWritesTheColourListOnlyWhenItHasColours) {
  RegisterClass(TFillHolder::StaticClass());
  TFillHolder holder(nullptr);
  holder.SetName("Bar");
  const std::string plain = ComponentToText(&holder);
  EXPECT_EQ(plain.find("ColorList"), std::string::npos) << plain;

  TLUXGradient& gradient = *holder.FillObject()->Gradient();
  gradient.SetTwoColors(false);
  gradient.SetColorList({C(RGB(1, 2, 3)), clRed, C(RGB(250, 251, 252))});
  gradient.SetStyle(gstElliptic);
  const std::string text = ComponentToText(&holder);
  EXPECT_NE(text.find("FillObject.Gradient.ColorList"), std::string::npos) << text;
  EXPECT_NE(text.find("FillObject.Gradient.Style = gstElliptic"), std::string::npos) << text;
  EXPECT_NE(text.find("FillObject.Gradient.TwoColors = False"), std::string::npos) << text;

  TFillHolder copy(nullptr);
  ReadComponentFromText(&copy, text, "gradient");
  // Comparing the whole text covers every stored property at once, including those not searched
  // for above.
  EXPECT_EQ(ComponentToText(&copy), text);
  EXPECT_EQ(copy.FillObject()->Gradient()->ColorList(), gradient.ColorList());
  EXPECT_EQ(copy.FillObject()->Gradient()->Colors(), gradient.Colors()) << "the table is rebuilt after reading";
}

// ---------------------------------------------------------------------------------------------
// Fill object

struct FillCase {
  const char* Name;
  TLUXFillStyle Style;
  TLUXTileMode TileMode;
  bool WithBitmap;
  bool Painted;
  std::vector<std::tuple<int, int, COLORREF>> Probes;  // on 12 x 12, the fill in (1, 1, 11, 11), control colour green
};

TEST(FillObject, EachStyleAndPlacement) {
  auto picture = Quarters();
  // Placement counts from (1, 1), and the right and bottom edges are exclusive. Tiled, pixel (10,
  // 10) is 9 from the corner and 9 % 4 = 1 is red, while (11, 11) stays white. Centred, the
  // picture starts at 1 + (10 - 4) / 2 = 4 and ends at 7. Stretched, pixel (6, 1) is 5 from the
  // left, which maps to column 5 * 4 / 10 = 2, the green quarter.
  const std::vector<FillCase> cases = {
      {"none", sfNone, tmTile, true, false, {{5, 5, White}}},
      {"tiled bitmap", sfBitmap, tmTile, true, true,
       {{1, 1, Red}, {5, 1, Red}, {4, 4, Yellow}, {10, 10, Red}, {11, 11, White}}},
      {"tiled empty bitmap", sfBitmap, tmTile, false, false, {{5, 5, Green}, {11, 11, White}}},
      {"stretched bitmap", sfBitmap, tmStretch, true, true, {{1, 1, Red}, {10, 10, Yellow}, {6, 1, Green}}},
      {"centred bitmap", sfBitmap, tmCenter, true, true, {{4, 4, Red}, {7, 7, Yellow}, {2, 2, Green}, {9, 9, Green}}},
      {"bitmap at its own size", sfBitmap, tmNone, true, true, {{1, 1, Red}, {4, 4, Yellow}, {6, 6, Green}}},
      {"list picture", sfBitmapList, tmTile, true, true, {{9, 9, Red}, {8, 8, Yellow}}},
      {"empty list picture", sfBitmapList, tmCenter, false, false, {{6, 6, Green}}},
  };
  for (const FillCase& c : cases) {
    TLUXFillObject fill;
    fill.SetStyle(c.Style);
    fill.SetTileMode(c.TileMode);
    // Both pictures are set whatever the style, so the same loop serves sfBitmap and sfBitmapList.
    if (c.WithBitmap) {
      fill.SetBitmap(picture.get());
      fill.SetListBitmap(picture.get());
    }
    auto canvas = Bitmap24(12, 12);
    EXPECT_EQ(fill.Fill(canvas->Canvas(), RECT{1, 1, 11, 11}, C(Green)), c.Painted) << c.Name;
    for (auto [x, y, color] : c.Probes) EXPECT_EQ(Pixel(*canvas, x, y), color) << c.Name << " at " << x << "," << y;
    EXPECT_EQ(fill.IsEmptyFill(), c.Style == sfNone || !c.WithBitmap) << c.Name;
  }
}

// Bottom right puts the 4 x 4 picture at 12 - 4 = 8 both ways, and the offsets of -1 and -2 move
// it to (7, 6). Its last pixel is then (10, 9), which leaves (11, 11) white.
TEST(FillObject, AlignedAndOffsetBitmapWithoutBackground) {
  auto picture = Quarters();
  TLUXFillObject fill;
  fill.SetStyle(sfBitmap);
  fill.SetTileMode(tmNone);
  fill.SetBitmap(picture.get());
  fill.SetAlignment(agBottomRight);
  fill.SetOffsetX(-1);
  fill.SetOffsetY(-2);
  // Setting the options replaces the whole set, so foFillInner is off here.
  fill.SetOptions(TLUXFillOptions{foGrUseBitmap});
  auto canvas = Bitmap24(12, 12);
  EXPECT_TRUE(fill.Fill(canvas->Canvas(), RECT{0, 0, 12, 12}, C(Green)));
  EXPECT_EQ(Pixel(*canvas, 7, 6), Red);
  EXPECT_EQ(Pixel(*canvas, 10, 9), Yellow);
  EXPECT_EQ(Pixel(*canvas, 11, 11), White);
  EXPECT_EQ(Pixel(*canvas, 0, 0), White) << "no background without foFillInner";
}

TEST(FillObject, BrushesPatternsAndGradients) {
  auto canvas = Bitmap24(12, 12);
  TLUXFillObject fill;
  fill.SetStyle(sfBrush);
  fill.Brush()->SetColor(C(Red));
  EXPECT_TRUE(fill.Fill(canvas->Canvas(), RECT{0, 0, 6, 12}, C(Green)));
  EXPECT_EQ(Pixel(*canvas, 5, 5), Red);
  EXPECT_EQ(Pixel(*canvas, 6, 5), White);
  // A hatch shows the control's colour in its gaps.
  fill.Brush()->SetStyle(bsCross);
  // The left half is still red from the solid brush, so green can only outnumber red if the gaps
  // are painted over as well.
  fill.Fill(canvas->Canvas(), RECT{0, 0, 12, 12}, C(Green));
  int red = 0, green = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const COLORREF p = Pixel(*canvas, x, y);
      red += p == Red;
      green += p == Green;
    }
  EXPECT_GT(red, 0);
  EXPECT_GT(green, red) << "hatch lines in the brush colour, gaps in the control's";
  // 144 is 12 x 12: no pixel may have a third colour, nor stay white from before.
  EXPECT_EQ(red + green, 144);

  // The yellow pixels are those where x + y is even, so a step of one column changes the colour
  // and a step of (2, 2) does not.
  auto checker = Bitmap24(2, 2, Blue);
  SetPixel24(*checker, 0, 0, Yellow);
  SetPixel24(*checker, 1, 1, Yellow);
  fill.SetStyle(sfBrushBitmap);
  fill.SetBitmap(checker.get());
  EXPECT_TRUE(fill.Fill(canvas->Canvas(), RECT{0, 0, 12, 12}, C(Green)));
  // The two pixels are compared with each other and not with yellow or blue, so the result does
  // not depend on where the pattern starts.
  EXPECT_NE(Pixel(*canvas, 4, 4), Pixel(*canvas, 5, 4));
  EXPECT_EQ(Pixel(*canvas, 4, 4), Pixel(*canvas, 6, 6));

  fill.SetStyle(sfGradient);
  fill.Gradient()->SetColor(C(Red));
  fill.Gradient()->SetEndColor(C(Blue));
  // With two colours the 12 rows fall into a red and a blue band, so the first and last rows have
  // exact colours to compare.
  fill.Gradient()->SetColorCount(2);
  // The gradient has to look the same with and without foGrUseBitmap. The shift of 0 makes the
  // clip equal to the rectangle.
  for (TLUXFillOptions options : {TLUXFillOptions{foGrUseBitmap}, TLUXFillOptions{}}) {
    fill.SetOptions(options);
    EXPECT_TRUE(fill.FillClipped(canvas->Canvas(), RECT{0, 0, 12, 12}, 0, C(Green)));
    EXPECT_EQ(Pixel(*canvas, 6, 0), Red);
    EXPECT_EQ(Pixel(*canvas, 6, 11), Blue);
  }
}

TEST(FillObject, ClippedFillStaysInsideTheMovedRectangle) {
  auto picture = Quarters();
  TLUXFillObject fill;
  fill.SetStyle(sfBitmap);
  fill.SetTileMode(tmStretch);
  fill.SetBitmap(picture.get());
  auto canvas = Bitmap24(20, 12);
  // The clip is the rectangle moved 3 to the right: only its right part is painted.
  EXPECT_TRUE(fill.FillClipped(canvas->Canvas(), RECT{2, 2, 10, 10}, 3, C(Green)));
  EXPECT_EQ(Pixel(*canvas, 4, 4), White);
  EXPECT_EQ(Pixel(*canvas, 8, 8), Yellow);
  EXPECT_EQ(Pixel(*canvas, 11, 8), White);
}

TEST(FillObject, TransparencyByStyle) {
  struct Case {
    TLUXFillStyle Style;
    TLUXTileMode TileMode;
    TBrushStyle Brush;
    bool FillInner;
    bool Transparent;
  };
  // A fill is opaque when its style covers the area by itself, as a solid brush, a gradient or a
  // tiled or stretched bitmap does. Hatches and placed bitmaps leave gaps and need foFillInner for
  // that. With sfNone even foFillInner does not help.
  const std::vector<Case> cases = {
      {sfNone, tmTile, bsSolid, true, true},         {sfBrush, tmTile, bsSolid, false, false},
      {sfBrush, tmTile, bsCross, false, true},       {sfBrush, tmTile, bsCross, true, false},
      {sfBitmap, tmCenter, bsSolid, false, true},    {sfBitmap, tmCenter, bsSolid, true, false},
      {sfBitmapList, tmNone, bsSolid, false, true},  {sfBitmap, tmTile, bsSolid, false, false},
      {sfBitmap, tmStretch, bsSolid, false, false},  {sfBrushBitmap, tmTile, bsSolid, false, false},
      {sfGradient, tmNone, bsSolid, false, false},
  };
  for (const Case& c : cases) {
    TLUXFillObject fill;
    fill.SetStyle(c.Style);
    fill.SetTileMode(c.TileMode);
    fill.Brush()->SetStyle(c.Brush);
    fill.SetOptions(c.FillInner ? TLUXFillOptions{foFillInner} : TLUXFillOptions{});
    EXPECT_EQ(fill.IsTransparentFill(), c.Transparent)
        << LUXFillStyleInfo.NameOf(c.Style) << " " << LUXTileModeInfo.NameOf(c.TileMode) << " brush " << c.Brush
        << (c.FillInner ? " inner" : "");
  }
}

TEST(FillObject, PlacementValuesNotifyOnlyForAPlacedBitmap) {
  TFillHolder holder(nullptr);
  TLUXFillObject& fill = *holder.FillObject();
  fill.SetStyle(sfBitmap);
  EXPECT_EQ(holder.FillChanges, 1);
  fill.SetOffsetX(5);
  fill.SetAlignment(agCenter);
  // The values are stored all the same, as the next check of OffsetX shows; only the notification
  // is left out.
  EXPECT_EQ(holder.FillChanges, 1) << "a tiled bitmap does not move";
  EXPECT_EQ(fill.OffsetX(), 5);
  fill.SetTileMode(tmNone);
  fill.SetOffsetY(3);
  // One from the style, one from the tile mode and one from the offset, which counts now that the
  // bitmap is placed.
  EXPECT_EQ(holder.FillChanges, 3);
  auto picture = Quarters();
  fill.SetBitmap(picture.get());
  EXPECT_EQ(holder.FillChanges, 4) << "the bitmap's change reaches the owner";

  TLUXFillObject copy;
  int copies = 0;
  copy.OnChange = [&](TObject*) { ++copies; };
  copy.Assign(&fill);
  // Several properties change in this assignment, but the owner hears of it once.
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(copy.Style(), sfBitmap);
  EXPECT_EQ(copy.TileMode(), tmNone);
  EXPECT_EQ(copy.Bitmap()->Width(), 4);
  EXPECT_EQ(copy.OffsetX(), 0) << "placement values are not copied";
  EXPECT_EQ(copy.Alignment(), agTopLeft);
}

TEST(FillObject, StoredFormWithABitmapReadsBackByteForByte) {
  RegisterClass(TFillHolder::StaticClass());
  TFillHolder holder(nullptr);
  holder.SetName("JackpotBar");
  // Properties at their default values are left out, so an untouched holder is written as a bare
  // object.
  EXPECT_EQ(ComponentToText(&holder), "object JackpotBar: TFillHolder\nend\n");
  auto picture = Quarters();
  holder.FillObject()->SetStyle(sfBitmap);
  holder.FillObject()->SetBitmap(picture.get());
  holder.FillObject()->SetOptions(TLUXFillOptions{foQuickDraw});
  const std::string text = ComponentToText(&holder);
  EXPECT_NE(text.find("FillObject.Bitmap.Data = {"), std::string::npos) << text;
  EXPECT_NE(text.find("FillObject.Options = [foQuickDraw]"), std::string::npos) << text;
  EXPECT_NE(text.find("FillObject.Style = sfBitmap"), std::string::npos) << text;
  TFillHolder copy(nullptr);
  ReadComponentFromText(&copy, text, "fill");
  EXPECT_EQ(ComponentToText(&copy), text);
  auto canvas = Bitmap24(12, 12);
  EXPECT_TRUE(copy.FillObject()->Fill(canvas->Canvas(), RECT{0, 0, 12, 12}, C(Green)));
  // The tile mode was never set, so the default tiling applies: 11 % 4 = 3 in both directions
  // gives the yellow corner.
  EXPECT_EQ(Pixel(*canvas, 11, 11), Yellow);
}

// ---------------------------------------------------------------------------------------------
// Bitmap effects

TEST(BitmapEffects, NoEffectCanBeSwitchedOn) {
  TFillHolder holder(nullptr);
  TLUXBitmapEffectObject& effects = *holder.BitmapEffect();
  effects.SetFlipVertical(true);
  effects.SetFlipHorizontal(true);
  effects.SetGrayScale(true);
  effects.SetInvert(true);
  effects.SetBuffered(true);
  effects.SetBrightness(-100);
  EXPECT_FALSE(effects.FlipVertical() || effects.FlipHorizontal() || effects.GrayScale() || effects.Invert() ||
               effects.Buffered());
  EXPECT_EQ(effects.Brightness(), 0);
  EXPECT_FALSE(effects.HasActiveEffects());
  EXPECT_EQ(holder.EffectChanges, 0);

  TLUXAlphaObject& alpha = *effects.AlphaBlend();
  // A float comparison with tolerance, since 0.6 has no exact binary form; the zero below is
  // compared exactly.
  EXPECT_FLOAT_EQ(alpha.Strength(), 0.6f);
  alpha.SetStrength(0.9);
  alpha.SetImageIndex(4);
  alpha.SetListIndex(2);
  EXPECT_EQ(alpha.Strength(), 0.0f);
  EXPECT_EQ(alpha.ImageIndex(), 0);
  EXPECT_EQ(alpha.ListIndex(), 0);
  EXPECT_EQ(alpha.ImageList(), nullptr);

  auto picture = Quarters();
  effects.ApplyEffects(picture.get());
  EXPECT_EQ(Pixel(*picture, 0, 0), Red);
  EXPECT_EQ(Pixel(*picture, 3, 3), Yellow);
}

TEST(BitmapEffects, AlphaBlendOfTheFillOverTheBitmap) {
  // Setting the strength would make it 0, so the test relies on the initial value. It is the
  // bitmap's share of the result: white keeps 0.6 and the red fill gets 0.4.
  TLUXAlphaObject alpha;  // strength 0.6, never set
  alpha.FillObject()->SetStyle(sfBrush);
  alpha.FillObject()->Brush()->SetColor(C(Red));
  auto picture = Bitmap24(3, 2, White);
  alpha.ApplyAlpha(picture.get());
  // Each byte: round((white - red) x 0.6) + red.
  EXPECT_EQ(Pixel(*picture, 2, 1), RGB(255, 153, 153));
}

TEST(PixelEffects, GreyInvertAndBrightness) {
  auto picture = Bitmap24(3, 1, White);
  SetPixel24(*picture, 1, 0, RGB(10, 20, 30));
  SetPixel24(*picture, 2, 0, RGB(0, 250, 128));
  auto grey = Bitmap24(4, 2, Blue);
  // The source rectangle lands at (1, 1), so source pixel 1 is read back at x = 2.
  GrayscaleBitmap(picture.get(), RECT{0, 0, 3, 1}, grey.get(), POINT{1, 1});
  EXPECT_EQ(Pixel(*grey, 1, 1), RGB(254, 254, 254)) << "76 + 150 + 28, each weight rounded on its own";
  EXPECT_EQ(Pixel(*grey, 2, 1), RGB(18, 18, 18));  // 3 + 12 + 3
  EXPECT_EQ(Pixel(*grey, 0, 1), Blue) << "outside the target point";

  InvertBitmap(picture.get(), RECT{0, 0, 3, 1}, picture.get(), POINT{0, 0});
  // Each byte becomes 255 minus itself: 10, 20, 30 turn into 245, 235, 225. Source and target are
  // the same bitmap, so later steps build on this result.
  EXPECT_EQ(Pixel(*picture, 1, 0), RGB(245, 235, 225));
  BrightnessBitmap(picture.get(), RECT{0, 0, 3, 1}, picture.get(), POINT{0, 0}, 20);
  // Sums stop at 255 and do not wrap: 245 + 20 is cut to 255, 235 + 20 reaches it exactly, and 225
  // + 20 gives 245.
  EXPECT_EQ(Pixel(*picture, 1, 0), RGB(255, 255, 245));
  EXPECT_EQ(Pixel(*picture, 2, 0), RGB(255, 25, 147));
  BrightnessBitmap(picture.get(), RECT{0, 0, 3, 1}, picture.get(), POINT{0, 0}, 255);
  EXPECT_EQ(Pixel(*picture, 0, 0), RGB(255, 255, 255)) << "a zero byte reaches 255 too";
  BrightnessBitmap(picture.get(), RECT{0, 0, 3, 1}, picture.get(), POINT{0, 0}, -255);
  EXPECT_EQ(Pixel(*picture, 2, 0), RGB(0, 0, 0));
}

TEST(PixelEffects, BlendAndMirrors) {
  auto a = Bitmap24(3, 2, RGB(100, 200, 0));
  auto b = Bitmap24(4, 3, RGB(51, 0, 255));
  auto out = Bitmap24(3, 2);
  // The second bitmap is read from (1, 1), so its 4 x 3 pixels just cover the 3 x 2 area. The
  // rounded difference is added to its byte: 51 + 24 = 75, 0 + 100 = 100, 255 - 128 = 127.
  AlphaBlendBitmaps(a.get(), b.get(), RECT{0, 0, 3, 2}, POINT{1, 1}, 0.5, out.get(), POINT{0, 0});
  // round(49 x 0.5) = 24 (ties to even), round(200 x 0.5) = 100, round(-255 x 0.5) = -128.
  EXPECT_EQ(Pixel(*out, 2, 1), RGB(75, 100, 127));

  auto row = Bitmap24(3, 2);
  SetPixel24(*row, 0, 0, Red);
  SetPixel24(*row, 1, 0, Green);
  SetPixel24(*row, 2, 0, Blue);
  // Mirroring in place must not overwrite a pixel before it has been moved; losing one would show
  // as the same colour at both ends.
  MirrorBitmapLeftRight(row.get(), RECT{0, 0, 3, 2}, row.get(), POINT{0, 0});
  EXPECT_EQ(Pixel(*row, 0, 0), Blue);
  EXPECT_EQ(Pixel(*row, 1, 0), Green);
  EXPECT_EQ(Pixel(*row, 2, 0), Red);
  MirrorBitmapTopBottom(row.get(), RECT{0, 0, 3, 2}, row.get(), POINT{0, 0});
  EXPECT_EQ(Pixel(*row, 0, 1), Blue);
  // The second row was white, and the flip exchanges the two rows, so white is now on top.
  EXPECT_EQ(Pixel(*row, 0, 0), White);
}

TEST(PixelEffects, OnlyTwentyFourBitBitmaps) {
  TBitmap wide;
  wide.SetPixelFormat(pf32bit);
  wide.SetSize(2, 2);
  auto picture = Bitmap24(2, 2);
  // The exception is caught by hand because its text is checked too: it must name the bitmap that
  // was at fault.
  try {
    CheckPixelFormat24(&wide, "Target");
    FAIL() << "no error";
  } catch (const ELUXWrongPixelFormat& e) {
    EXPECT_STREQ(e.what(), "Wrong PixelFormat in Target bitmap!");
  }
  try {
    // The first source and the target are valid 24-bit bitmaps, so only the second source can
    // cause the error.
    AlphaBlendBitmaps(picture.get(), &wide, RECT{0, 0, 2, 2}, POINT{0, 0}, 0.5, picture.get(), POINT{0, 0});
    FAIL() << "no error";
  } catch (const ELUXWrongPixelFormat& e) {
    EXPECT_STREQ(e.what(), "Wrong PixelFormat in Source 2 bitmap!");
  }
}

}  // namespace
