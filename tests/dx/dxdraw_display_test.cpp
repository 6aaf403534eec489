/*
 * Exercises the display settings object on its own, built with a null component, so no window or
 * drawing surface is needed. The first tests cover the stored values: defaults, limits and
 * copying. The last one reads the driver's mode list, which is built when first asked for, can be
 * cleared and is then rebuilt. Switching modes needs the component's DirectDraw object, so here it
 * can only report false.
 */
#include "gtest_win.h"

#include "dx/directx_base.h"
#include "dx/dxdraw_display.h"

namespace {

TEST(DXDrawDisplay, StartsWithTheStoredDefaults) {
  TDXDrawDisplay Display(nullptr);
  EXPECT_EQ(Display.Width(), 640);
  EXPECT_EQ(Display.Height(), 480);
  EXPECT_EQ(Display.BitCount(), 16);
  EXPECT_FALSE(Display.FixedBitCount());
  EXPECT_TRUE(Display.FixedRatio());
  EXPECT_TRUE(Display.FixedSize());
}

TEST(DXDrawDisplay, SettersKeepValuesInRange) {
  TDXDrawDisplay Display(nullptr);
  Display.SetWidth(-5);
  Display.SetHeight(-1);
  EXPECT_EQ(Display.Width(), 0);
  EXPECT_EQ(Display.Height(), 0);
  Display.SetBitCount(32);
  // The refused value must leave the earlier 32 in place, which the check after the handler
  // confirms.
  try {
    Display.SetBitCount(15);
    FAIL() << "no exception";
  } catch (const EDirectDrawError& E) {
    EXPECT_EQ(E.Message(), "Display requires 8, 16, 24 or 32 bits");
  }
  EXPECT_EQ(Display.BitCount(), 32);
}

TEST(DXDrawDisplay, AssignCopiesTheStoredValuesOnly) {
  TDXDrawDisplay From(nullptr), To(nullptr);
  From.SetWidth(800);
  From.SetHeight(600);
  From.SetBitCount(24);
  From.SetFixedBitCount(true);
  From.SetFixedRatio(false);
  From.SetFixedSize(false);
  To.Assign(&From);
  EXPECT_EQ(To.Width(), 800);
  EXPECT_EQ(To.Height(), 600);
  EXPECT_EQ(To.BitCount(), 24);
  EXPECT_TRUE(To.FixedBitCount());
  EXPECT_FALSE(To.FixedRatio());
  EXPECT_FALSE(To.FixedSize());
  To.Assign(&To);  // itself: nothing
  EXPECT_EQ(To.Width(), 800);
}

// The driver's modes, enumerated through a DirectDraw object of its own, come sorted.
TEST(DXDrawDisplay, ListsTheDriversModesInOrder) {
  TDXDrawDisplay Display(nullptr);
  const int Count = Display.Count();
  ASSERT_GT(Count, 0);
  for (int I = 1; I < Count; ++I) {
    const TDXDrawDisplayMode* A = Display.Modes(I - 1);
    const TDXDrawDisplayMode* B = Display.Modes(I);
    // Width decides first, then height, then bit count; equal neighbours are accepted.
    const bool Ordered = A->Width() < B->Width() ||
                         (A->Width() == B->Width() && (A->Height() < B->Height() ||
                                                       (A->Height() == B->Height() && A->BitCount() <= B->BitCount())));
    EXPECT_TRUE(Ordered) << I;
  }
  const TDXDrawDisplayMode* Last = Display.Modes(Count - 1);
  // Searching for a mode taken from the list must succeed whatever the driver offers. The index
  // itself is not compared, since duplicates may exist.
  const int Found = Display.IndexOf(Last->Width(), Last->Height(), Last->BitCount());
  ASSERT_GE(Found, 0);
  EXPECT_EQ(Display.Modes(Found)->Width(), Last->Width());
  EXPECT_EQ(Display.IndexOf(12345, 678, 16), -1);
  // Without a DirectDraw object of the component the mode cannot be set.
  EXPECT_FALSE(Display.SetDisplayMode(Last->Width(), Last->Height(), Last->BitCount()));
  Display.ClearModes();
  EXPECT_EQ(Display.Count(), Count);  // built again on demand
}

}  // namespace
