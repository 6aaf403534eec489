/*
 * Checks how button pictures are counted, cached and drawn, and how stored style names are read.
 * The glyph tests build bitmaps of coloured squares on a key colour, give them to glyph objects
 * and read pixels back from the strip whose cells CreateButtonGlyph fills on demand. Glyphs of one
 * picture size share a strip, and the strips belong to one cache for the whole process, so the
 * cache test needs every glyph of other tests to be gone. The style tests read names from
 * component text and cut cells from a bitmap resource of the test program.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>

#include "controls/button_glyphs.h"
#include "controls/button_styles.h"
#include "framework/exceptions.h"
#include "framework/filer.h"
#include "drawing_test_support.h"
#include "raster_font.h"

using namespace drawing_test;
using controls_test::RasterFont;

namespace {

constexpr COLORREF Key = RGB(0, 128, 128);
constexpr COLORREF Paper = RGB(255, 255, 255);
// The colours of the pictures of a test glyph, one per picture.
constexpr COLORREF PictureColors[] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 160, 0), RGB(150, 100, 0),
                                      RGB(90, 0, 120)};

// `count` pictures of size x size side by side: each a filled square in its own colour on the
// key colour, the key colour in the bottom-left corner.
std::unique_ptr<TBitmap> GlyphBitmap(int count, int size = 16, int width = -1) {
  // A width from the caller can cut the bitmap short; the loop below then stops at the right edge.
  // With width 3 no square appears at all, since the squares begin at column 3, and the bitmap is
  // plain key colour.
  auto bitmap = Bitmap24(width < 0 ? count * size : width, size, Key);
  for (int i = 0; i < count; ++i)
    for (int y = 3; y < size - 3; ++y)
      for (int x = 3; x < size - 3 && i * size + x < bitmap->Width(); ++x)
        SetPixel24(*bitmap, i * size + x, y, PictureColors[i % 5]);
  return bitmap;
}

// The cell has to come from CreateButtonGlyph on the same glyph, which has no list before that. x
// and y count from the cell's corner, not the strip's.
COLORREF CellPixel(TLUXGlyph& glyph, int cell, int x, int y) {
  const RECT r = glyph.GlyphList()->ImageRect(cell);
  return Pixel(*glyph.GlyphList()->Strip(), r.left + x, r.top + y);
}

// The width divided by the height gives the count when it is whole and at most five: 64 / 16 is 4,
// while 96 / 16 is 6 and counts as one picture. 50 / 16 and 13 / 14 are not whole, so the count
// set before stays.
TEST(ButtonGlyphs, TheBitmapsProportionsGiveThePictureCount) {
  struct Case {
    int Width, Height;
    int Expected;
  };
  const Case cases[] = {{64, 16, 4}, {96, 16, 1}, {48, 16, 3}, {80, 16, 5}, {16, 16, 1}, {50, 16, 2}, {13, 14, 2}};
  for (const Case& c : cases) {
    TLUXGlyph glyph;
    glyph.SetNumGlyphs(2);  // what a bitmap that is no whole number of squares keeps
    auto bitmap = Bitmap24(c.Width, c.Height, Key);
    SetPixel24(*bitmap, 0, c.Height - 1, RGB(1, 2, 3));
    glyph.SetGlyph(bitmap.get());
    EXPECT_EQ(glyph.NumGlyphs(), c.Expected) << c.Width << " x " << c.Height;
    EXPECT_EQ(ColorToRGB(glyph.TransparentColor()), RGB(1, 2, 3)) << "the bottom-left pixel";
  }
  TLUXGlyph glyph;
  glyph.SetNumGlyphs(9);
  EXPECT_EQ(glyph.NumGlyphs(), 5) << "no more than five pictures";
  glyph.SetNumGlyphs(0);
  EXPECT_EQ(glyph.NumGlyphs(), 5) << "0 is ignored";
}

TEST(ButtonGlyphs, GlyphsOfOneSizeShareAStripThatGoesWithTheLastOfThem) {
  ASSERT_EQ(LUXGlyphCache(), nullptr) << "no glyph is alive before";
  auto a = std::make_unique<TLUXGlyph>();
  auto b = std::make_unique<TLUXGlyph>();
  auto other = std::make_unique<TLUXGlyph>();
  ASSERT_NE(LUXGlyphCache(), nullptr) << "made with the first glyph";
  auto bitmap = GlyphBitmap(1);
  a->SetGlyph(bitmap.get());
  b->SetGlyph(bitmap.get());
  auto small = GlyphBitmap(1, 13);
  other->SetGlyph(small.get());
  // Cells are handed out in the order the pictures are first asked for, across glyphs: a takes 0
  // and 2, b takes 1.
  EXPECT_EQ(a->CreateButtonGlyph(0), 0);
  EXPECT_EQ(b->CreateButtonGlyph(0), 1);
  EXPECT_EQ(a->CreateButtonGlyph(1), 2);
  other->CreateButtonGlyph(0);
  EXPECT_EQ(a->GlyphList(), b->GlyphList());
  EXPECT_NE(a->GlyphList(), other->GlyphList());
  EXPECT_EQ(LUXGlyphCache()->ListCount(), 2);
  EXPECT_EQ(a->GlyphList()->Count(), 3);

  // A new picture gives the glyph's cells back; they are taken again before the strip grows.
  TLUXGlyphList* shared = a->GlyphList();
  // The same bitmap set again still counts as a new picture. Cells 0 and 2 go back and b's cell 1
  // remains, which also keeps the strip alive, so shared stays valid.
  a->SetGlyph(bitmap.get());
  EXPECT_EQ(a->GlyphList(), nullptr);
  EXPECT_EQ(shared->Count(), 1);
  EXPECT_EQ(a->CreateButtonGlyph(0), 0);
  // Still 3: a got cell 0 again and the strip did not grow. ImageCount includes free cells, Count
  // does not.
  EXPECT_EQ(shared->ImageCount(), 3);

  other.reset();
  EXPECT_EQ(LUXGlyphCache()->ListCount(), 1) << "the 13-pixel strip went with its last cell";
  a.reset();
  ASSERT_NE(LUXGlyphCache(), nullptr);
  b.reset();
  EXPECT_EQ(LUXGlyphCache(), nullptr) << "the last glyph took the last strip and the cache with it";
}

TEST(ButtonGlyphs, AStripReusesCellsGivenBack) {
  // Uses the list without a glyph or the cache. AllocateIndex marks a cell as used but leaves
  // Count alone; Add does both.
  TLUXGlyphList list(8, 8);
  EXPECT_TRUE(list.Masked());
  EXPECT_EQ(list.AllocateIndex(), 0);
  EXPECT_EQ(list.AllocateIndex(), 1);
  list.Delete(0);  // never counted: taken by AllocateIndex alone
  auto picture = GlyphBitmap(1, 8);
  EXPECT_EQ(list.Add(picture.get(), static_cast<TColor>(Key)), 0) << "the free cell first";
  EXPECT_EQ(list.Count(), 1);
  list.Delete(0);
  list.Delete(0);
  list.Delete(7);
  list.Delete(-1);
  EXPECT_EQ(list.Count(), 0) << "a cell given back twice, or outside the strip, changes nothing";
  EXPECT_FALSE(list.CellUsed(0));
  // Count is 0 here although cell 1 is in use, because that cell was only allocated. CellUsed, not
  // Count, tells whether a cell is free.
  EXPECT_TRUE(list.CellUsed(1));
}

TEST(ButtonGlyphs, EachStateTakesItsOwnPictureOrOneMadeFromTheFirst) {
  TLUXGlyph single;
  auto one = GlyphBitmap(1);
  single.SetGlyph(one.get());
  const int up = single.CreateButtonGlyph(0);
  // Hot, latched and pressed show the picture itself (the same cell).
  for (int state : {2, 3, 4, 5, 6, 8}) EXPECT_EQ(single.CreateButtonGlyph(state), up) << state;
  // Disabled is embossed: the picture's pixels in the shadow colour, a highlight copy beside.
  const int disabled = single.CreateButtonGlyph(1);
  EXPECT_NE(disabled, up);
  EXPECT_EQ(single.CreateButtonGlyph(7), disabled);
  EXPECT_EQ(CellPixel(single, up, 8, 8), PictureColors[0]);
  EXPECT_EQ(CellPixel(single, disabled, 8, 8), Sys(COLOR_BTNSHADOW));
  // The square covers 3 to 12, so (13, 13) lies just outside it. It is the highlight copy, shifted
  // one pixel right and down, that shows there.
  EXPECT_EQ(CellPixel(single, disabled, 13, 13), Sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(CellPixel(single, disabled, 1, 1), Key);

  // With two pictures the second is the disabled one.
  TLUXGlyph twin;
  auto two = GlyphBitmap(2);
  twin.SetGlyph(two.get());
  // With a second picture the disabled state is copied from it and not embossed.
  EXPECT_EQ(CellPixel(twin, twin.CreateButtonGlyph(1), 8, 8), PictureColors[1]);
  EXPECT_EQ(CellPixel(twin, twin.CreateButtonGlyph(4), 8, 8), PictureColors[0]);

  // Five pictures: each state up to pressed its own.
  TLUXGlyph five;
  auto all = GlyphBitmap(5);
  five.SetGlyph(all.get());
  for (int state = 0; state < 5; ++state)
    EXPECT_EQ(CellPixel(five, five.CreateButtonGlyph(state), 8, 8), PictureColors[state]) << state;

  // Uncoloured: grey when up, coloured when hot; state 6 shows the pressed picture.
  TLUXGlyph flat;
  flat.SetGlyph(one.get());
  flat.SetUncolored(true);
  const COLORREF grey = CellPixel(flat, flat.CreateButtonGlyph(0), 8, 8);
  EXPECT_NE(grey, PictureColors[0]);
  EXPECT_EQ(GetRValue(grey), GetGValue(grey)) << "a grey tone";
  EXPECT_EQ(CellPixel(flat, flat.CreateButtonGlyph(2), 8, 8), PictureColors[0]);
  // State 4 was never asked for on this glyph. StateIndex gives the same cell for it only because
  // making state 6 also filled in the pressed one.
  const int pressedLook = flat.CreateButtonGlyph(6);
  EXPECT_EQ(pressedLook, flat.StateIndex(4));

  TLUXGlyph empty;
  EXPECT_EQ(empty.CreateButtonGlyph(0), -1);
}

TEST(ButtonGlyphs, IndicesStayInsideTheStrip) {
  TLUXGlyph glyph;
  auto one = GlyphBitmap(1);
  glyph.SetGlyph(one.get());
  // A state beyond the last counts as the last; a negative one as up.
  EXPECT_EQ(glyph.CreateButtonGlyph(200), glyph.CreateButtonGlyph(8));
  EXPECT_EQ(glyph.CreateButtonGlyph(-3), glyph.CreateButtonGlyph(0));
  // StateIndex does not clamp as CreateButtonGlyph does: outside the range it gives -1.
  EXPECT_EQ(glyph.StateIndex(200), -1);

  // More pictures than the bitmap is wide: the pictures past its edge are blank, never read
  // from beyond it.
  TLUXGlyph narrow;
  auto thin = GlyphBitmap(1, 16, 3);
  narrow.SetGlyph(thin.get());
  // Five pictures in 3 columns: 3 / 5 is 0, so the width is raised to 1. Pictures 0 to 2 lie on
  // columns 0 to 2, and picture 4, which state 4 takes, would lie on column 4, past the edge.
  narrow.SetNumGlyphs(5);
  const int last = narrow.CreateButtonGlyph(4);
  ASSERT_GE(last, 0);
  EXPECT_EQ(narrow.GlyphList()->Width(), 1);
  EXPECT_EQ(CellPixel(narrow, last, 0, 8), Paper);
  EXPECT_EQ(CellPixel(narrow, narrow.CreateButtonGlyph(2), 0, 8), Key) << "picture 2 is column 2";
}

TEST(ButtonGlyphs, AGlyphDrawsItsStatesPictureWithTheCaption) {
  RasterFont raster;
  ASSERT_TRUE(raster.Loaded());
  TLUXGlyph glyph;
  auto one = GlyphBitmap(1);
  glyph.SetGlyph(one.get());
  TLUXGlyphTextLayout layout;
  layout.SetAlignText2Glyph(taRight);
  layout.SetSpacing(2);
  auto bitmap = Bitmap24(80, 30, Paper);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Font()->SetName("LuxRaster");
  canvas->Font()->SetHeight(8);
  canvas->Font()->SetColor(clBlack);
  const std::string caption = "Go";
  const TLUXGlyphTextRects r =
      glyph.Draw(canvas, &caption, &layout, nullptr, 1, LUXLayoutEnabled, DT_NOCLIP, false, false, RECT{0, 0, 80, 30});
  GdiFlush();
  EXPECT_EQ(r.Glyph.right - r.Glyph.left, 16);
  EXPECT_EQ(Pixel(*bitmap, 8, 8), Sys(COLOR_BTNSHADOW)) << "the disabled picture";
  EXPECT_EQ(Pixel(*bitmap, 1, 1), Paper) << "the key colour shows through the mask";
  // The pixel is (20, 8): the picture takes 16 columns and the spacing 2, and two columns further
  // on lies ink of the first letter. This depends on the letter shapes of the raster font.
  EXPECT_EQ(Pixel(*bitmap, 16 + 2 + 1 + 1, 4 + 1 + 3), RGB(0, 0, 0)) << "the caption beside it";

  // Without a picture the caption stands alone.
  TLUXGlyph empty;
  auto alone = Bitmap24(80, 30, Paper);
  alone->Canvas()->SetFont(canvas->Font());
  const TLUXGlyphTextRects a = empty.Draw(alone->Canvas(), &caption, &layout, nullptr, 0, LUXLayoutEnabled, DT_NOCLIP,
                                          false, false, RECT{0, 0, 80, 30});
  EXPECT_TRUE(IsRectEmpty(&a.Glyph));
  // No width and no spacing are kept for the absent picture.
  EXPECT_EQ(a.Caption.left, 1);
}

// A component whose stored "ExtStyle" goes through the style reader.
class TStyleHolder : public TComponent {
  DECLARE_CLASS(TStyleHolder, TComponent)
 public:
  explicit TStyleHolder(TComponent* owner) : TComponent(owner) {}
  void DefineProperties(TFiler* filer) override {
    TComponent::DefineProperties(filer);
    // Has a reader but no writer and says there is no data, so the property is read when present
    // and never written. The reader sets both fields.
    filer->DefineProperty(
        "ExtStyle", [this](TReader& reader) { ReadButtonStyleIdent(reader, Style, ThemeFlag); }, nullptr, false);
  }
  TLUXUserButtonStyle Style = ubsWin40;
  bool ThemeFlag = false;
};

// The WinXP names stand for a plain style plus the theme flag. Other names leave the flag as it
// was, which the row with FlagBefore set shows, and case does not matter, as in UBSNAVIGATOR.
TEST(ButtonStyles, OldThemedStyleNamesSetTheThemeFlag) {
  RegisterClass(TStyleHolder::StaticClass());
  struct Case {
    const char* Stored;
    bool FlagBefore;
    TLUXUserButtonStyle Style;
    bool Flag;
  };
  const Case cases[] = {
      {"ubsWinXP", false, ubsWin40, true},      {"ubsWinXPCombo", false, ubsCombo, true},
      {"ubsWinXPTool", false, ubsExplorer, true}, {"ubsFlat", false, ubsFlat, false},
      {"ubsOfficeTransp", true, ubsOfficeTransp, true}, {"UBSNAVIGATOR", false, ubsNavigator, false},
  };
  for (const Case& c : cases) {
    TStyleHolder holder(nullptr);
    holder.ThemeFlag = c.FlagBefore;
    ReadComponentFromText(&holder, std::string("object Holder: TStyleHolder\n  ExtStyle = ") + c.Stored + "\nend\n",
                          "styles");
    EXPECT_EQ(holder.Style, c.Style) << c.Stored;
    EXPECT_EQ(holder.ThemeFlag, c.Flag) << c.Stored;
  }
  TStyleHolder holder(nullptr);
  // An unknown name stops the reading with an exception instead of leaving the default style.
  EXPECT_THROW(ReadComponentFromText(&holder, "object Holder: TStyleHolder\n  ExtStyle = ubsShiny\nend\n", "styles"),
               EReadError);
}

TEST(ButtonStyles, GlyphCellsAreCutFromTheLibrarysStrip) {
  TBitmap strip;
  strip.LoadFromResourceName(GetModuleHandleA(nullptr), "LUXBMPGLYPH");
  ASSERT_EQ(strip.Width(), 104);
  ASSERT_EQ(strip.Height(), 14);
  struct Case {
    int Index, Cell;
  };
  // Indices start at 1 and are clamped at both ends: 0 and -4 give cell 1, 9 and 99 give cell 8.
  const Case cases[] = {{1, 1}, {8, 8}, {5, 5}, {0, 1}, {-4, 1}, {9, 8}, {99, 8}};
  for (const Case& c : cases) {
    TBitmap cell;
    LoadGlyphCell(&cell, c.Index);
    ASSERT_EQ(cell.Width(), 13) << c.Index;
    ASSERT_EQ(cell.Height(), 14) << c.Index;
    // Cell n starts at column (n - 1) * 13, so cell 8 covers 91 to 103, the end of the strip.
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 13; ++x)
        ASSERT_EQ(ColorToRGB(cell.Canvas()->Pixels(x, y)), ColorToRGB(strip.Canvas()->Pixels((c.Cell - 1) * 13 + x, y)))
            << "index " << c.Index << " at " << x << "," << y;
  }
  // Cell 1 is the drop-down arrow, cell 8 the plus; magenta around them.
  TBitmap arrow, plus;
  LoadGlyphCell(&arrow, 1);
  LoadGlyphCell(&plus, 8);
  EXPECT_EQ(ColorToRGB(arrow.Canvas()->Pixels(6, 8)), RGB(0, 0, 0));
  EXPECT_EQ(ColorToRGB(arrow.Canvas()->Pixels(6, 3)), RGB(255, 0, 255));
  EXPECT_EQ(ColorToRGB(plus.Canvas()->Pixels(6, 6)), RGB(0, 0, 0));
  EXPECT_EQ(ColorToRGB(plus.Canvas()->Pixels(3, 3)), RGB(255, 0, 255));
}

}  // namespace
