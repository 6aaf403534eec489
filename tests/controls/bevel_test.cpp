/*
 * Checks a bevel's arithmetic, its notifications, its painting and its storage. Most tests fill a
 * TLUXBevel directly or from a BevelSetup through Apply, then compare the room it takes or paint
 * it on a small bitmap and read single pixels, where each ring has a colour of its own.
 * TBevelHolder stands in for a control that publishes a bevel, which the change counts and the
 * stored form need. Extents are worked out when a value changes, so a bevel has to be changed
 * before its width or painting means anything.
 */
#include "gtest_win.h"

#include <windows.h>

#include <string>
#include <vector>

#include "controls/bevel.h"
#include "drawing_test_support.h"
#include "framework/filer.h"

using namespace drawing_test;

namespace {

// White is what a new test bitmap holds, so a white pixel means that nothing was painted there.
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Green = RGB(0, 160, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);

using S = TLUXBevelStyle;

// A component publishing one bevel, as a label or a panel does, counting its changes.
class TBevelHolder : public TComponent {
  DECLARE_CLASS(TBevelHolder, TComponent)
 public:
  explicit TBevelHolder(TComponent* owner) : TComponent(owner) {
    // The bevel already exists here, because its member initializer runs before the constructor's
    // body.
    bevel_->OnChange = [this](TObject*) { ++Changes; };
  }
  static void DeclareProperties(TPropertyList& props) {
    props.Object("Bevel", &TBevelHolder::Bevel, &TBevelHolder::SetBevel);
  }
  TLUXBevel* Bevel() const { return bevel_.get(); }
  // Copies the values into the holder's own bevel and leaves the argument with the caller, so
  // pointers got from Bevel() stay good.
  void SetBevel(TLUXBevel* value) { bevel_->Assign(value); }
  int Changes = 0;

 private:
  std::unique_ptr<TLUXBevel> bevel_ = std::make_unique<TLUXBevel>();
};

// The cases fill this by position, so the order of the fields matters, with the inner style before
// the outer: {bmCustom, bvNone, bvNone, 5, 5, 2, 1} means both widths 5, border 2 and inner border
// 1.
struct BevelSetup {
  TLUXBevelMode Mode = bmCustom;
  S Inner = S::bvNone, Outer = S::bvNone;
  int WidthInner = 1, WidthOuter = 1, BorderWidth = 0, BorderInnerWidth = 0;
  TLUXFrameSides Sides{fsBottom, fsLeft, fsRight, fsTop};
  TLUXBorderStyle Standard = lsSingleLowered;
  bool WindowEdge = false;
};

// The inner style is set after the outer one because bvShadow couples them; should a setup name it
// for one side only, the inner style decides what both end up as.
void Apply(TLUXBevel& bevel, const BevelSetup& s) {
  bevel.SetMode(s.Mode);
  bevel.SetStyleOuter(s.Outer);
  bevel.SetStyleInner(s.Inner);
  bevel.SetWidthInner(s.WidthInner);
  bevel.SetWidthOuter(s.WidthOuter);
  bevel.SetBorderWidth(s.BorderWidth);
  bevel.SetBorderInnerWidth(s.BorderInnerWidth);
  bevel.SetBorderSides(s.Sides);
  bevel.SetStandardStyle(s.Standard);
  bevel.SetWindowEdge(s.WindowEdge);
}

// In bmCustom a ring counts its width only if it has a style, and a frame style adds one pixel:
// inner 3 + 1 and outer 2 + 1 give 7. Both border widths are added even without styles. A shadow
// takes inner width plus inner border, 3 + 1 = 4, on two sides and the outer width 4 more on the
// others, 8, while BorderWidth 9 is left out. The other modes take the width of their edge plus
// the inner border, or nothing when the window draws the edge.
TEST(Bevel, ExtentsOfEachMode) {
  struct Case {
    const char* Name;
    BevelSetup Bevel;
    int Extend, ShadowExtend;
  };
  const std::vector<Case> cases = {
      {"raised inner, normal outer", {bmCustom, S::bvRaised, S::bvNormal}, 2, 2},
      {"raised inner, frame outer", {bmCustom, S::bvRaised, S::bvFrameRaised}, 3, 3},
      {"frame inner and outer, wide", {bmCustom, S::bvFrameLowered, S::bvFrameRaised, 3, 2}, 7, 7},
      {"borders without styles", {bmCustom, S::bvNone, S::bvNone, 5, 5, 2, 1}, 3, 3},
      {"outer only with borders", {bmCustom, S::bvNone, S::bvLowered, 5, 4, 2, 1}, 7, 7},
      {"shadow", {bmCustom, S::bvShadow, S::bvShadow, 3, 4, 9, 1}, 4, 8},
      {"standard none", {bmStandard, S::bvNone, S::bvNone, 1, 1, 0, 0, {}, lsNone}, 0, 0},
      {"standard raised ext", {bmStandard, S::bvNone, S::bvNone, 1, 1, 0, 0, {}, lsRaisedExt}, 2, 2},
      {"standard single with inner ring", {bmStandard, S::bvNone, S::bvNone, 1, 1, 0, 2, {}, lsSingle}, 3, 3},
      {"edge on no side", {bmEdge, S::bvNone, S::bvNone, 1, 1, 0, 1, {}}, 1, 1},
      {"edge at the bottom", {bmEdge, S::bvNone, S::bvNone, 1, 1, 0, 0, {fsBottom}}, 2, 2},
      {"windows edge", {bmWindows, S::bvNone, S::bvNone, 1, 1, 0, 1}, 3, 3},
      {"windows edge drawn by the window",
       {bmWindows, S::bvNone, S::bvNone, 1, 1, 0, 1, {}, lsSingleLowered, true}, 0, 0},
  };
  for (const Case& c : cases) {
    TLUXBevel bevel;
    Apply(bevel, c.Bevel);
    bevel.SetShadowColor(clRed);  // a last change, so the extents are computed from all values
    EXPECT_EQ(bevel.BevelExtend(), c.Extend) << c.Name;
    EXPECT_EQ(bevel.GetBevelExtend(), c.Extend) << c.Name;
    EXPECT_EQ(bevel.ShadowExtend(), c.ShadowExtend) << c.Name;
  }
}

// The standard style is lsSingleLowered from the start, so changing the mode alone is enough to
// give a ring one pixel wide.
TEST(Bevel, AFreshBevelTakesNoRoomAndPaintsNothingUntilItsFirstChange) {
  TLUXBevel fresh;
  EXPECT_EQ(fresh.Mode(), bmCustom);
  EXPECT_EQ(fresh.StandardStyle(), lsSingleLowered);
  EXPECT_EQ(fresh.BorderSides(), (TLUXFrameSides{fsBottom, fsLeft, fsRight, fsTop}));
  EXPECT_EQ(fresh.BevelExtend(), 0);
  auto bitmap = Bitmap24(10, 10);
  RECT inside = fresh.PaintBevel(bitmap->Canvas(), RECT{0, 0, 10, 10}, false);
  EXPECT_EQ(inside.left, 0);
  EXPECT_EQ(inside.right, 10);
  EXPECT_EQ(Pixel(*bitmap, 0, 0), White);
  // A standard bevel given its mode computes its width and paints.
  fresh.SetMode(bmStandard);
  EXPECT_EQ(fresh.BevelExtend(), 1);
  inside = fresh.PaintBevel(bitmap->Canvas(), RECT{0, 0, 10, 10}, false);
  EXPECT_EQ(inside.left, 1);
  EXPECT_EQ(Pixel(*bitmap, 0, 5), Sys(COLOR_BTNSHADOW));
}

// Choosing bvShadow for one side sets the other too, and leaving it resets the other to bvNone, so
// half a shadow cannot remain. Between other styles the two sides are independent.
TEST(Bevel, ShadowIsAlwaysBothStyles) {
  TLUXBevel bevel;
  bevel.SetStyleInner(S::bvShadow);
  EXPECT_EQ(bevel.StyleOuter(), S::bvShadow);
  bevel.SetStyleOuter(S::bvRaised);
  EXPECT_EQ(bevel.StyleInner(), S::bvNone);
  bevel.SetStyleInner(S::bvLowered);
  EXPECT_EQ(bevel.StyleOuter(), S::bvRaised) << "no shadow involved: the other style stays";
  bevel.SetStyleOuter(S::bvShadow);
  EXPECT_EQ(bevel.StyleInner(), S::bvShadow);
  bevel.SetStyleInner(S::bvFrameRaised);
  EXPECT_EQ(bevel.StyleOuter(), S::bvNone);
}

// The holder counts every OnChange, so the totals show which setters speak and which stay silent.
TEST(Bevel, NotificationsAndRanges) {
  TBevelHolder holder(nullptr);
  TLUXBevel& bevel = *holder.Bevel();
  bevel.SetStandardStyle(lsRaised);
  EXPECT_EQ(holder.Changes, 0) << "StandardStyle tells only in bmStandard";
  EXPECT_EQ(bevel.StandardStyle(), lsRaised);
  bevel.SetMode(bmStandard);
  EXPECT_EQ(holder.Changes, 1);
  // The style set silently before is used now: lsRaised takes two pixels.
  EXPECT_EQ(bevel.BevelExtend(), 2);
  bevel.SetStandardStyle(lsSingle);
  EXPECT_EQ(holder.Changes, 2);
  EXPECT_EQ(bevel.BevelExtend(), 1);
  bevel.SetStandardStyle(lsSingle);
  bevel.SetMode(bmStandard);
  EXPECT_EQ(holder.Changes, 2) << "the same value tells nothing";
  // Values out of range are pulled to the nearest limit, 80 to 50 and -4 to 0, instead of being
  // refused.
  bevel.SetWidthInner(80);
  EXPECT_EQ(bevel.WidthInner(), 50);
  bevel.SetBorderWidth(-4);
  EXPECT_EQ(bevel.BorderWidth(), 0);
  bevel.SetBevelColor(1, clRed);
  EXPECT_EQ(bevel.LightColor(), clRed);
  EXPECT_EQ(bevel.BevelColor(2), clBtnShadow);

  TLUXBevel copy;
  int copies = 0;
  copy.OnChange = [&](TObject*) { ++copies; };
  bevel.SetWindowEdge(true);
  copy.Assign(&bevel);
  // Assign copies many values but tells its listener once, at a point where they can be used
  // together.
  EXPECT_EQ(copies, 1);
  EXPECT_TRUE(copy.WindowEdge());
  // WindowEdge takes the room away only in bmWindows; in bmStandard the single line still counts
  // its one pixel.
  EXPECT_EQ(copy.BevelExtend(), 1);
  EXPECT_EQ(copy.WidthInner(), 50);
  EXPECT_EQ(copy.LightColor(), clRed);
}

// The rings run from the outside in: outer style, border, inner style, inner border. Each is 1
// wide here, so the inside starts at 4 and ends at 20 - 4 = 16.
TEST(Bevel, PaintsCustomRingsWithBorders) {
  TLUXBevel bevel;
  Apply(bevel, {bmCustom, S::bvLowered, S::bvRaised, 1, 1, 1, 1});
  bevel.SetLightColor(static_cast<TColor>(Red));
  bevel.SetShadowColor(static_cast<TColor>(Blue));
  bevel.SetBorderColor(static_cast<TColor>(Yellow));
  auto bitmap = Bitmap24(20, 20);
  const RECT inside = bevel.PaintBevel(bitmap->Canvas(), RECT{0, 0, 20, 20}, false);
  EXPECT_EQ(inside.left, 4);
  EXPECT_EQ(inside.bottom, 16);
  // Raised has the light colour on the left and the shadow colour on the right, lowered the
  // reverse, so the outer ring reads red to blue across the bitmap and the inner one blue to red.
  const std::vector<std::pair<int, COLORREF>> columns = {{0, Red}, {1, Yellow}, {2, Blue}, {3, Yellow}, {4, White},
                                                         {15, White}, {16, Yellow}, {17, Red}, {18, Yellow}, {19, Blue}};
  for (auto [x, color] : columns) EXPECT_EQ(Pixel(*bitmap, x, 10), color) << "column " << x;
  // Transparent: the border rings only take their room.
  auto clear = Bitmap24(20, 20);
  const RECT clearInside = bevel.PaintBevel(clear->Canvas(), RECT{0, 0, 20, 20}, true);
  EXPECT_EQ(clearInside.left, 4);
  EXPECT_EQ(Pixel(*clear, 1, 10), White);
  // The styled rings are still painted when transparent, so column 2 keeps its colour although the
  // border beside it does not.
  EXPECT_EQ(Pixel(*clear, 2, 10), Blue);
}

TEST(Bevel, PaintsTheShadowFrame) {
  TLUXBevel bevel;
  Apply(bevel, {bmCustom, S::bvShadow, S::bvShadow, 1, 3, 0, 0});
  bevel.SetLightColor(static_cast<TColor>(Green));   // the frame
  bevel.SetBorderColor(static_cast<TColor>(Yellow));  // the corner gaps
  bevel.SetShadowColor(static_cast<TColor>(Blue));
  // The client rectangle can be asked for without painting and must agree with what PaintBevel
  // returns. Left loses the frame's 1, right the frame and the shadow: 20 - 1 - 3 = 16.
  const RECT client = bevel.BevelClientRect(RECT{0, 0, 20, 20});
  EXPECT_EQ(client.left, 1);
  EXPECT_EQ(client.right, 16);
  auto bitmap = Bitmap24(20, 20);
  const RECT inside = bevel.PaintBevel(bitmap->Canvas(), RECT{0, 0, 20, 20}, false);
  EXPECT_EQ(inside.left, 1);
  EXPECT_EQ(inside.right, 16);
  EXPECT_EQ(inside.bottom, 16);
  // Column 18 lies in the shadow's band, 17 to 19. Halfway down it has the shadow's colour, but
  // near the top it is still the corner gap.
  EXPECT_EQ(Pixel(*bitmap, 18, 10), Blue);
  EXPECT_EQ(Pixel(*bitmap, 18, 1), Yellow);
  EXPECT_EQ(Pixel(*bitmap, 0, 10), Green);
  EXPECT_EQ(Pixel(*bitmap, 10, 10), White);
}

TEST(Bevel, PaintsStandardAndWindowsEdges) {
  TLUXBevel bevel;
  bevel.SetMode(bmStandard);
  auto bitmap = Bitmap24(20, 20);
  RECT inside = bevel.PaintBevel(bitmap->Canvas(), RECT{0, 0, 20, 20}, false);
  EXPECT_EQ(inside.left, 1);
  EXPECT_EQ(inside.right, 19);
  EXPECT_EQ(Pixel(*bitmap, 0, 10), Sys(COLOR_BTNSHADOW));

  // The Windows edge is two lines deep, so the second column is checked as well as the first.
  bevel.SetMode(bmWindows);
  auto windows = Bitmap24(20, 20);
  inside = bevel.PaintBevel(windows->Canvas(), RECT{0, 0, 20, 20}, false);
  EXPECT_EQ(inside.left, 2);
  EXPECT_EQ(inside.right, 18);
  EXPECT_EQ(Pixel(*windows, 0, 10), Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(Pixel(*windows, 1, 10), Sys(COLOR_3DDKSHADOW));
}

// Sides without an edge still get a band, filled with the canvas's brush unless transparent. The
// bands take no room: the returned rectangle runs from 0 to 20 across and covers them, so whoever
// fills it paints over them.
TEST(Bevel, EdgeOnOneSideFillsBandsOnTheOthers) {
  TLUXBevel bevel;
  Apply(bevel, {bmEdge, S::bvNone, S::bvNone, 1, 1, 0, 0, {fsBottom}});
  for (bool transparent : {false, true}) {
    auto bitmap = Bitmap24(20, 20);
    bitmap->Canvas()->Brush()->SetColor(static_cast<TColor>(Green));
    const RECT inside = bevel.PaintBevel(bitmap->Canvas(), RECT{0, 0, 20, 20}, transparent);
    EXPECT_EQ(inside.left, 0);
    EXPECT_EQ(inside.top, 0);
    EXPECT_EQ(inside.right, 20);
    EXPECT_EQ(inside.bottom, 18) << "only the bottom takes room";
    const COLORREF band = transparent ? White : Green;
    EXPECT_EQ(Pixel(*bitmap, 0, 10), band) << transparent;
    EXPECT_EQ(Pixel(*bitmap, 10, 1), band) << transparent;
    EXPECT_EQ(Pixel(*bitmap, 19, 10), band) << transparent;
    // The bands stay near the border; the middle is left to the caller.
    EXPECT_EQ(Pixel(*bitmap, 10, 10), White);
    EXPECT_EQ(Pixel(*bitmap, 10, 18), Sys(COLOR_BTNSHADOW)) << "etched: the inner raised line";
  }
  // No side: only the inner ring.
  Apply(bevel, {bmEdge, S::bvNone, S::bvNone, 1, 1, 0, 1, {}});
  bevel.SetBorderColor(static_cast<TColor>(Yellow));
  auto ring = Bitmap24(20, 20);
  // With no side chosen the edge takes nothing, and the one pixel comes from BorderInnerWidth,
  // painted in the border colour.
  const RECT inside = bevel.PaintBevel(ring->Canvas(), RECT{0, 0, 20, 20}, false);
  EXPECT_EQ(inside.left, 1);
  EXPECT_EQ(Pixel(*ring, 0, 10), Yellow);
  EXPECT_EQ(Pixel(*ring, 1, 10), White);
}

// Mode is written even at its default, so a bevel with no other change still leaves one line in
// the form.
TEST(Bevel, StoredFormKeepsModeAlwaysAndOtherValuesWhenChanged) {
  RegisterClass(TBevelHolder::StaticClass());
  TBevelHolder holder(nullptr);
  holder.SetName("Meter");
  EXPECT_EQ(ComponentToText(&holder),
            "object Meter: TBevelHolder\n"
            "  Bevel.Mode = bmCustom\n"
            "end\n");
  TLUXBevel& bevel = *holder.Bevel();
  bevel.SetMode(bmEdge);
  bevel.SetBorderSides(TLUXFrameSides{fsBottom, fsTop});
  bevel.SetEdgeStyle(etBump);
  bevel.SetStyleInner(S::bvFrameLowered);
  bevel.SetWidthOuter(7);
  bevel.SetBorderColor(clRed);
  bevel.SetBorderInnerWidth(3);
  bevel.SetStandardStyle(lsRaisedExt);
  const std::string text = ComponentToText(&holder);
  // The lines follow the order in which the properties are declared, not the order of the calls
  // above, where Mode came first. StandardStyle is stored although bmEdge does not use it.
  EXPECT_EQ(text,
            "object Meter: TBevelHolder\n"
            "  Bevel.StyleInner = bvFrameLowered\n"
            "  Bevel.WidthOuter = 7\n"
            "  Bevel.BorderColor = clRed\n"
            "  Bevel.BorderInnerWidth = 3\n"
            "  Bevel.BorderSides = [fsBottom, fsTop]\n"
            "  Bevel.EdgeStyle = etBump\n"
            "  Bevel.Mode = bmEdge\n"
            "  Bevel.StandardStyle = lsRaisedExt\n"
            "end\n");
  TBevelHolder copy(nullptr);
  ReadComponentFromText(&copy, text, "bevel");
  // Writing the copy again and comparing the text covers every stored property at once.
  EXPECT_EQ(ComponentToText(&copy), text);
  // Edges at top and bottom take 2 and the inner border 3; the outer width of 7 does not count in
  // bmEdge.
  EXPECT_EQ(copy.Bevel()->BevelExtend(), 5) << "the extents follow what was read";
}

}  // namespace
