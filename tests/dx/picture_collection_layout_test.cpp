/*
 * Checks how a picture is divided into cells and, when it is large, into chunks of whole cells
 * that each get a surface. Surface regions are measured in the picture, while a pattern's
 * rectangle is measured within the surface that its SurfaceIndex names. Cells are numbered row by
 * row over the whole picture, whichever chunk they fall in. PatternCountOf must give the same
 * number from the input alone as LayOutPicture gives with its list.
 */
#include "gtest_win.h"

#include "dx/picture_collection_layout.h"

namespace {

void ExpectRect(const RECT& Rect, LONG Left, LONG Top, LONG Right, LONG Bottom) {
  EXPECT_EQ(Rect.left, Left);
  EXPECT_EQ(Rect.top, Top);
  EXPECT_EQ(Rect.right, Right);
  EXPECT_EQ(Rect.bottom, Bottom);
}

TEST(PictureLayout, StripThatFitsOneChunk) {
  const TPictureLayout Layout = LayOutPicture({1380, 140, 138, 140, 0, 0, false});
  ASSERT_EQ(Layout.SurfaceRegions.size(), 1u);
  ExpectRect(Layout.SurfaceRegions[0], 0, 0, 1380, 140);
  ASSERT_EQ(Layout.Patterns.size(), 10u);
  EXPECT_EQ(Layout.Patterns[9].SurfaceIndex, 0);
  ExpectRect(Layout.Patterns[9].Rect, 1242, 0, 1380, 140);
}

TEST(PictureLayout, WideStripIsCutIntoChunksOfWholeCells) {
  // A pattern height of 0 takes the full height of 140. The first chunk holds 14 cells, 14 * 150 =
  // 2100, so pattern 13 is its last and pattern 14 starts the next at x = 0.
  const TPictureLayout Layout = LayOutPicture({3000, 140, 150, 0, 0, 0, false});
  ASSERT_EQ(Layout.SurfaceRegions.size(), 2u);
  ExpectRect(Layout.SurfaceRegions[0], 0, 0, 2100, 140);
  ExpectRect(Layout.SurfaceRegions[1], 2100, 0, 3000, 140);
  ASSERT_EQ(Layout.Patterns.size(), 20u);
  EXPECT_EQ(Layout.Patterns[13].SurfaceIndex, 0);
  ExpectRect(Layout.Patterns[13].Rect, 1950, 0, 2100, 140);
  EXPECT_EQ(Layout.Patterns[14].SurfaceIndex, 1);
  ExpectRect(Layout.Patterns[14].Rect, 0, 0, 150, 140);
}

TEST(PictureLayout, ChunksRunRowByRow) {
  // Cells of 1,100 pixels: two per chunk side, so a 3,300 x 3,300 picture needs 2 x 2 chunks.
  const TPictureLayout Layout = LayOutPicture({3300, 3300, 1100, 1100, 0, 0, false});
  ASSERT_EQ(Layout.SurfaceRegions.size(), 4u);
  ExpectRect(Layout.SurfaceRegions[1], 2200, 0, 3300, 2200);
  ExpectRect(Layout.SurfaceRegions[2], 0, 2200, 2200, 3300);
  ASSERT_EQ(Layout.Patterns.size(), 9u);
  // The cell starts at (2200, 1100) in the picture and chunk 1 at (2200, 0), which leaves (0,
  // 1100).
  EXPECT_EQ(Layout.Patterns[5].SurfaceIndex, 1);  // cell (2, 1)
  ExpectRect(Layout.Patterns[5].Rect, 0, 1100, 1100, 2200);
  EXPECT_EQ(Layout.Patterns[8].SurfaceIndex, 3);
  ExpectRect(Layout.Patterns[8].Rect, 0, 0, 1100, 1100);
}

TEST(PictureLayout, NoPatternSizeMeansOneCellForTheWholePicture) {
  const TPictureLayout Layout = LayOutPicture({300, 200, 0, 0, 0, 0, false});
  ASSERT_EQ(Layout.SurfaceRegions.size(), 1u);
  ASSERT_EQ(Layout.Patterns.size(), 1u);
  ExpectRect(Layout.Patterns[0].Rect, 0, 0, 300, 200);
  EXPECT_EQ(PatternCountOf({300, 200, 0, 0, 0, 0, false}), 1);
}

TEST(PictureLayout, SystemMemoryKeepsOneSurfaceAndHonoursSkips) {
  // The stride is 20 + 5 = 25, so cells start at 0, 25, 50 and 75; the last ends at 95 and needs
  // no skip after it.
  const TPictureLayout Layout = LayOutPicture({96, 40, 20, 40, 5, 0, true});
  ASSERT_EQ(Layout.SurfaceRegions.size(), 1u);
  ASSERT_EQ(Layout.Patterns.size(), 4u);
  ExpectRect(Layout.Patterns[3].Rect, 75, 0, 95, 40);
}

TEST(PictureLayout, CountIsTheSameBeforeAndAfterCutting) {
  const TPictureLayoutInput Input{96, 40, 20, 40, 5, 0, false};
  EXPECT_EQ(PatternCountOf(Input), 4);
  EXPECT_EQ(LayOutPicture(Input).Patterns.size(), 4u);
}

TEST(PictureLayout, DegenerateInputGivesNothing) {
  const TPictureLayoutInput Cases[] = {
      {0, 0, 0, 0, 0, 0, false},        // no picture
      {100, 100, 10, 10, -10, 0, false},  // stride of 0
      {100, 100, 10, 10, 0, -20, true},   // negative stride
      {100, 100, 200, 10, 0, 0, false},   // cell wider than the picture
  };
  for (const TPictureLayoutInput& Input : Cases) {
    const TPictureLayout Layout = LayOutPicture(Input);
    EXPECT_TRUE(Layout.Patterns.empty());
    EXPECT_EQ(PatternCountOf(Input), 0);
  }
}

}  // namespace
