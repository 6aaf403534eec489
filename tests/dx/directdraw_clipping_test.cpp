/*
 * Checks the rectangle arithmetic used before a blit. ClipBlitRects trims a destination and a
 * source in place, each against its own bounds, and carries every cut over to the other;
 * ClipToRect trims one rectangle. Both return whether anything is left.
 */
#include "gtest_win.h"

#include "dx/directdraw_clipping.h"

namespace {

struct ClipCase {
  RECT Dest, Src;
  bool Visible;
  RECT ExpectedDest, ExpectedSrc;
};

TEST(ClipBlitRects, MovesTheOtherRectangleByTheSameAmount) {
  const RECT DestClip{0, 0, 100, 50};
  const RECT SrcClip{0, 0, 40, 40};
  const ClipCase Cases[] = {
      {{10, 10, 30, 30}, {0, 0, 20, 20}, true, {10, 10, 30, 30}, {0, 0, 20, 20}},
      {{-5, -3, 15, 17}, {0, 0, 20, 20}, true, {0, 0, 15, 17}, {5, 3, 20, 20}},
      {{90, 40, 110, 60}, {10, 10, 30, 30}, true, {90, 40, 100, 50}, {10, 10, 20, 20}},
      {{0, 0, 20, 20}, {30, -10, 50, 10}, true, {0, 10, 10, 20}, {30, 0, 40, 10}},
      {{100, 0, 120, 20}, {0, 0, 20, 20}, false, {100, 0, 100, 20}, {0, 0, 0, 20}},
  };
  // In the second case the destination starts at -5,-3, so 5 columns and 3 rows are cut and the
  // source starts at 5,3. In the last it starts at the clip's right edge, 100, and both widths
  // become 0.
  for (const ClipCase& Case : Cases) {
    RECT Dest = Case.Dest, Src = Case.Src;
    EXPECT_EQ(ClipBlitRects(Dest, Src, DestClip, SrcClip), Case.Visible);
    EXPECT_TRUE(EqualRect(&Dest, &Case.ExpectedDest)) << Dest.left << "," << Dest.top << "," << Dest.right << "," << Dest.bottom;
    EXPECT_TRUE(EqualRect(&Src, &Case.ExpectedSrc)) << Src.left << "," << Src.top << "," << Src.right << "," << Src.bottom;
  }
}

TEST(ClipToRect, IntersectsAndReportsEmptiness) {
  RECT Inside{-5, 5, 20, 200};
  EXPECT_TRUE(ClipToRect(Inside, RECT{0, 0, 10, 10}));
  EXPECT_EQ(Inside.left, 0);
  EXPECT_EQ(Inside.bottom, 10);
  RECT Outside{20, 20, 30, 30};
  EXPECT_FALSE(ClipToRect(Outside, RECT{0, 0, 10, 10}));
}

}  // namespace
