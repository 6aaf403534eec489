/*
 * Paints a TLUXFill into 24-bit bitmaps and compares single pixels with the colours TileAt
 * computes, so position, tiling and edges are checked exactly. MakeBar prepares the control for
 * most tests, and one test sends it through its text form and paints the copy that was read.
 * Caption drawing goes through a shared table of procedures, which CaptionRecorder replaces for
 * its own lifetime, so a test creates the recorder before it paints.
 */
#include "gtest_win.h"

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "controls/caption.h"
#include "controls/fill_control.h"
#include "drawing_test_support.h"
#include "framework/filer.h"
#include "framework/forms.h"

using drawing_test::Bitmap24;
using drawing_test::CountPixels;
using drawing_test::PaintControlAt;
using drawing_test::Pixel;
using drawing_test::SetPixel24;

namespace {

// The reds of TileAt run from 40 to 130, so a red of 11 marks a pixel the control left alone.
const COLORREF kGround = RGB(11, 22, 33);

// A 4 x 2 tile whose pixels all differ.
COLORREF TileAt(int x, int y) { return RGB(40 + x * 30, 90 + y * 70, 7 + x + y); }

std::unique_ptr<TBitmap> Tile() {
  auto tile = Bitmap24(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) SetPixel24(*tile, x, y, TileAt(x, y));
  return tile;
}

void MakeBar(TLUXFill& fill) {
  fill.SetBounds(0, 0, 20, 6);
  fill.FillObject()->SetStyle(sfBitmap);
  // The temporary tile is destroyed when this statement ends, so the later pixel checks pass only
  // if the fill no longer depends on that pointer.
  fill.FillObject()->SetBitmap(Tile().get());
}

TEST(Fill, AStoredBitmapIsTiledFromTheControlsCorner) {
  TLUXFill fill(nullptr);
  MakeBar(fill);
  EXPECT_FALSE(fill.Transparent()) << "a tiled bitmap covers the whole area";
  EXPECT_FALSE(fill.PaintsNothing());
  auto bitmap = Bitmap24(30, 10, kGround);
  PaintControlAt(fill, *bitmap, POINT{3, 2});
  // For example, bitmap pixel (8, 5) is control pixel (5, 3), which wraps to tile pixel (1, 1),
  // RGB(70, 160, 9).
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(Pixel(*bitmap, 3 + x, 2 + y), TileAt(x % 4, y % 2)) << x << "," << y;
  EXPECT_EQ(Pixel(*bitmap, 2, 2), kGround);
  EXPECT_EQ(Pixel(*bitmap, 23, 7), kGround) << "nothing beyond the control";

  // Within a frame the tiles start at the corner inside it.
  fill.Bevel()->SetStyleOuter(TLUXBevelStyle::bvLowered);
  PaintControlAt(fill, *bitmap, POINT{3, 2});
  EXPECT_EQ(Pixel(*bitmap, 3 + 1, 2 + 1), TileAt(0, 0));
  // The frame takes one pixel, so control pixel (6, 2) lies (5, 1) from the inner corner and wraps
  // to tile pixel (1, 1).
  EXPECT_EQ(Pixel(*bitmap, 3 + 6, 2 + 2), TileAt(1, 1));
  EXPECT_NE(Pixel(*bitmap, 3, 2), TileAt(0, 0)) << "the frame";
}

TEST(Fill, ItsTransparencyIsTheFillObjectsOwn) {
  TLUXFill fill(nullptr);
  EXPECT_TRUE(fill.PaintsNothing()) << "no fill, no frame, no caption";
  fill.FillObject()->SetStyle(sfBitmap);
  fill.FillObject()->SetBitmap(Tile().get());
  fill.FillObject()->SetTileMode(tmCenter);
  fill.FillObject()->SetOptions(TLUXFillOptions{});
  EXPECT_TRUE(fill.Transparent()) << "a centred bitmap without its inner fill leaves the rest";
  fill.FillObject()->SetTileMode(tmStretch);
  EXPECT_FALSE(fill.Transparent());
}

TEST(Fill, StoredFormsKeepTheFillsPicture) {
  TForm holder(nullptr);
  holder.SetName("Holder");
  auto* bar = new TLUXFill(&holder);
  bar->SetName("LUXKV");
  bar->SetParent(&holder);
  MakeBar(*bar);
  bar->SetAlign(alClient);
  const std::string text = ComponentToText(&holder);
  EXPECT_NE(text.find("FillObject.Style = sfBitmap"), std::string::npos) << text;
  EXPECT_NE(text.find("FillObject.Bitmap.Data = {"), std::string::npos) << text;

  TForm copy(nullptr);
  ReadComponentFromText(&copy, text, "fill");
  auto* read = dynamic_cast<TLUXFill*>(copy.FindComponent("LUXKV"));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->FillObject()->Bitmap()->Width(), 4);
  // Client alignment can replace the 20 x 6 bounds, so the bitmap is sized from the control that
  // was read.
  auto bitmap = Bitmap24(read->Width(), read->Height(), kGround);
  PaintControlAt(*read, *bitmap);
  EXPECT_EQ(Pixel(*bitmap, 5, 1), TileAt(1, 1));
}

// The caption's drawing replaced by a recorder (or by a failure) for a test's life.
struct CaptionRecorder {
  // The old table is copied before the body overwrites its entry. The lambda holds this, so the
  // recorder must stay where it is until painting is over.
  CaptionRecorder() : saved(LUXEffectTextProcs()) {
    LUXEffectTextProcs().DrawFxText = [this](TCanvas*, const std::string& caption, TLUX3DCaption*, const RECT* clip,
                                             uint8_t flags, UINT, const RECT& rect) {
      if (Fail) throw std::runtime_error("no font");
      Captions.push_back(caption);
      Flags.push_back(flags);
      Rects.push_back(rect);
      Clipped = clip != nullptr;
    };
  }
  ~CaptionRecorder() { LUXEffectTextProcs() = saved; }
  TLUXEffectTextProcs saved;
  bool Fail = false;
  bool Clipped = false;
  std::vector<std::string> Captions;
  std::vector<uint8_t> Flags;
  std::vector<RECT> Rects;
};

TEST(Fill, ItsCaptionIsDrawnClippedInsideTheFrame) {
  CaptionRecorder recorder;
  TLUXFill fill(nullptr);
  MakeBar(fill);
  fill.Bevel()->SetStyleOuter(TLUXBevelStyle::bvRaised);
  fill.CaptionObject()->SetCaption("DRUMVALE");
  PaintControlAt(fill, *Bitmap24(30, 10), POINT{3, 2});
  ASSERT_EQ(recorder.Captions, std::vector<std::string>{"DRUMVALE"});
  EXPECT_EQ(recorder.Flags[0], 0x08 | 0x02);
  EXPECT_TRUE(recorder.Clipped);
  // The rectangle is in the control's own coordinates, not shifted by (3, 2): the one-pixel frame
  // gives left 0 + 1 and bottom 6 - 1.
  EXPECT_EQ(recorder.Rects[0].left, 1);
  EXPECT_EQ(recorder.Rects[0].bottom, 5);
  fill.SetEnabled(false);
  PaintControlAt(fill, *Bitmap24(30, 10), POINT{3, 2});
  // The second paint appends a second entry; disabling the control takes bit 0x02 out of the
  // flags.
  EXPECT_EQ(recorder.Flags[1], 0x08);
}

TEST(Fill, AFailureWhileDrawingLeavesWhatWasDrawn) {
  CaptionRecorder recorder;
  recorder.Fail = true;
  TLUXFill fill(nullptr);
  MakeBar(fill);
  fill.CaptionObject()->SetCaption("DRUMVALE");
  auto bitmap = Bitmap24(30, 10, kGround);
  EXPECT_NO_THROW(PaintControlAt(fill, *bitmap, POINT{3, 2}));
  EXPECT_EQ(Pixel(*bitmap, 3 + 6, 2 + 3), TileAt(2, 1)) << "the fill was drawn before the caption failed";
}

}  // namespace
