#include "gtest_win.h"

#include "controls/rect_procedures.h"

// RECT is a global type: its operators must be global for the assertions to find them.
static bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

TEST(RectProcedures, GrowAndSize) {
  RECT r{10, 20, 110, 70};
  GrowRect(r, -1, -2, 3, 4);
  EXPECT_EQ(r, (RECT{9, 18, 113, 74}));
  const SIZE size = RectSize(r);
  EXPECT_EQ(size.cx, 104);
  EXPECT_EQ(size.cy, 56);
}

TEST(RectProcedures, FitProportionalTruncatesAndMovesToTheContainer) {
  struct Case {
    RECT Source, Container, Fitted;
  };
  const Case cases[] = {
      {{0, 0, 100, 50}, {10, 20, 110, 220}, {10, 20, 110, 70}},   // width limits
      {{0, 0, 50, 100}, {5, 7, 305, 107}, {5, 7, 55, 107}},       // height limits
      {{3, 4, 6, 11}, {0, 0, 10, 10}, {0, 0, 4, 10}},             // 3 x 7 scaled by 10/7: 4.28 -> 4
      {{0, 0, 0, 40}, {1, 2, 50, 60}, {1, 2, 1, 2}},              // no proportions: nothing fits
  };
  for (const Case& c : cases) EXPECT_EQ(FitRectProportional(c.Source, c.Container), c.Fitted) << c.Source;
}

TEST(RectProcedures, RectInRectExcludesRightAndBottomEdges) {
  const RECT outer{0, 0, 100, 100};
  EXPECT_TRUE(RectInRect(RECT{10, 10, 99, 99}, outer));
  EXPECT_FALSE(RectInRect(RECT{10, 10, 100, 50}, outer));
  EXPECT_FALSE(RectInRect(RECT{-1, 10, 50, 50}, outer));
}

TEST(RectProcedures, RotatedBoundsHoldTheTurnedRectangle) {
  struct Case {
    RECT Rect;
    int Angle;
    RECT Bounds;
  };
  const Case cases[] = {
      {{5, 6, 105, 56}, 0, {5, 6, 105, 56}},  // 0 leaves it as it is
      {{0, 0, 100, 50}, 90, {0, 0, 50, 100}},
      {{0, 0, 100, 50}, 180, {0, 0, 100, 50}},
      {{20, 30, 120, 80}, 270, {0, 0, 50, 100}},
      // hw 50, hh 25, at 45 degrees: 17.68 and 53.03 round to 18 and 53.
      {{0, 0, 100, 50}, 45, {0, 0, 106, 106}},
      // hw 20, hh 10 at 30 degrees: 12.32, 22.32, 1.34 and 18.66 round to 12, 22, 1 and 19.
      {{0, 0, 40, 20}, 30, {0, 0, 44, 38}},
      // Odd sizes lose their half pixel first: hw 2, hh 1 at 90 degrees.
      {{0, 0, 5, 3}, 90, {0, 0, 2, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(RotatedRectBounds(c.Rect, c.Angle), c.Bounds) << c.Angle;
}

TEST(RectProcedures, PointsAndNumbers) {
  POINT points[3] = {{1, 2}, {3, 4}, {5, 6}};
  OffsetPoints(points, 1, 10, -1);
  EXPECT_EQ(points[0].x, 11);
  EXPECT_EQ(points[1].y, 3);
  EXPECT_EQ(points[2].x, 5) << "beyond the high index";
  OffsetPoints(points, -1, 100, 100);
  EXPECT_EQ(points[0].x, 11);

  const int values[] = {4, -7, 12, 3};
  EXPECT_EQ(MaxOfIntegers(values, 3), 12);
  EXPECT_EQ(MinOfIntegers(values, 3), -7);
  EXPECT_EQ(MaxOfIntegers(values, 1), 4);
  EXPECT_EQ(MinOfIntegers(values, 0), 4);
  EXPECT_EQ(MaxOfIntegers(values, -1), 4);
  const long double extended[] = {2.5L, -0.25L, 9.0L};
  EXPECT_EQ(MinOfExtended(extended, 2), -0.25L);
  EXPECT_EQ(MinOfExtended(extended, 0), 2.5L);

  int32_t counter = 41;
  EXPECT_EQ(IncrementCounter(counter), 42);
  EXPECT_EQ(counter, 42);
  counter = INT32_MAX;
  EXPECT_EQ(IncrementCounter(counter), INT32_MIN);
}

}  // namespace
