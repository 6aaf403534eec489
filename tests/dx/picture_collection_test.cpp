// Image lists bound to a drawing component on a form, against Wine's DirectDraw.
#include "gtest_win.h"

#include <functional>
#include <memory>
#include <string>

#include "dx/dib.h"
#include "dx/dxdraw.h"
#include "dx/picture_collection.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/jpeg.h"
#include "form_test_support.h"

namespace {

using dxtest::TStoringTestForm;

// A TColor keeps red in its lowest byte, so the last entry is red 0x99, green 0x66, blue 0x33.
// Black is left out because PaintStrip uses it for the transparent corner.
const TColor CellColours[] = {clRed, clLime, clBlue, clWhite, 0x00336699};

// A strip of cells, each filled with its own colour and a black (transparent) top-left pixel.
void PaintStrip(TDIB& dib, int cellWidth, int cellHeight, int cells) {
  dib.SetSize(cellWidth * cells, cellHeight, 24);
  for (int c = 0; c < cells; ++c)
    for (int y = 0; y < cellHeight; ++y)
      for (int x = 0; x < cellWidth; ++x)
        dib.SetPixels(c * cellWidth + x, y, x == 0 && y == 0 ? clBlack : CellColours[c % 5]);
}

// Without usePatterns the pattern sizes stay unset and the whole picture counts as one cell. The
// local dib is gone when this returns, while the picture is read much later, so the item must not
// depend on it.
TPictureCollectionItem* AddPicture(TDXImageList* list, const char* name, int cellWidth, int cellHeight, int cells,
                                   bool usePatterns = true) {
  auto* item = static_cast<TPictureCollectionItem*>(list->Items()->Add());
  item->SetName(name);
  TDIB dib;
  PaintStrip(dib, cellWidth, cellHeight, cells);
  item->Picture()->SetGraphic(&dib);
  if (usePatterns) {
    item->SetPatternWidth(cellWidth);
    item->SetPatternHeight(cellHeight);
  }
  return item;
}

// Builds a form with a drawing component and an image list, but does not start drawing: a test can
// still add pictures before it calls Show. The items stand in a fixed order that tests rely on: 0
// is Reel, 1 is Background and 2 is FilledLater, which has no picture.
class ImageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = new TStoringTestForm(nullptr);
    Form->SetName("FormImages");
    Form->SetBorderStyle(bsNone);
    Form->SetBounds(0, 0, 840, 700);
    DXDraw = new TDXDraw(Form);
    DXDraw->SetName("DXDraw");
    DXDraw->SetParent(Form);
    DXDraw->SetAutoSize(false);
    DXDraw->SetBounds(10, 10, 400, 300);
    DXDraw->SetOptions(TDXDrawOptions{doAllowReboot, doStretch, doCenter, doDirectX7Mode, doHardware, doSelectDriver});
    DXDraw->SetSize(800, 600);
    List = new TDXImageList(Form);
    List->SetName("DXMenu");
    List->SetDXDraw(DXDraw);
    Reel = AddPicture(List, "Reel", 10, 12, 5);
    AddPicture(List, "Background", 30, 20, 1, false);
    Empty = static_cast<TPictureCollectionItem*>(List->Items()->Add());
    Empty->SetName("FilledLater");
  }
  // The form owns the drawing component and the list, so deleting it frees both, and the item
  // pointers die with the list.
  void TearDown() override { delete Form; }

  // Showing the form is what starts the drawing component, so Surface, Device and At are used only
  // after this call.
  void Show() {
    Form->Show();
    ASSERT_TRUE(DXDraw->Initialized());
  }
  // Colour channels only: bits outside them may differ after blends (their value is not part
  // of the picture).
  DWORD Device(TColor colour) { return DXDraw->Surface()->DeviceColor(colour) & 0x00FFFFFF; }
  DWORD At(int x, int y) { return DXDraw->Surface()->Pixels(x, y) & 0x00FFFFFF; }

  TStoringTestForm* Form = nullptr;
  TDXDraw* DXDraw = nullptr;
  TDXImageList* List = nullptr;
  TPictureCollectionItem* Reel = nullptr;
  TPictureCollectionItem* Empty = nullptr;
};

TEST_F(ImageListTest, PicturesAreFoundByNameWithoutRegardToCase) {
  EXPECT_EQ(List->Items()->Find("reel"), Reel);
  EXPECT_EQ(List->Items()->Find("REEL"), Reel);
  EXPECT_EQ(List->Items()->Find("bAcKgRoUnD"), List->Items()->Items(1));
  EXPECT_EQ(List->Items()->IndexOf("Reels"), -1);
  try {
    // Find reports a missing name by throwing, where IndexOf returns -1. The failure line below is
    // reached only if nothing was thrown.
    List->Items()->Find("Reels");
    ADD_FAILURE() << "found a picture that is not there";
  } catch (const EPictureCollectionError& error) {
    EXPECT_STREQ(error.what(), "Image 'Reels' not found");
  }
}

TEST_F(ImageListTest, SurfacesAreBuiltWhenTheDrawingComponentStartsAndFreedWhenItEnds) {
  EXPECT_EQ(Reel->PatternCount(), 5);  // counted from the picture before any surface exists
  EXPECT_FALSE(Reel->Initialized());
  EXPECT_EQ(Reel->SurfaceCount(), 0);
  Show();
  EXPECT_TRUE(List->Items()->Initialized());
  EXPECT_EQ(Reel->SurfaceCount(), 1);
  EXPECT_EQ(Reel->PatternCount(), 5);
  EXPECT_EQ(Reel->Width(), 10);
  EXPECT_EQ(Reel->Height(), 12);
  const RECT third = Reel->PatternRects(2);
  EXPECT_EQ(third.left, 20);
  EXPECT_EQ(third.right, 30);
  EXPECT_EQ(third.bottom, 12);
  // There are cells 0 to 4 only. An index past them gives an empty rectangle, and the four edges
  // combined with "or" are 0 only if each one is 0.
  const RECT none = Reel->PatternRects(5);
  EXPECT_EQ(none.left | none.top | none.right | none.bottom, 0);

  // An item without a picture is filled at run time; until then it has nothing to draw.
  EXPECT_TRUE(Empty->Initialized());
  EXPECT_EQ(Empty->SurfaceCount(), 0);
  EXPECT_EQ(Empty->PatternCount(), 0);

  DXDraw->Finalize();
  EXPECT_FALSE(List->Items()->Initialized());
  EXPECT_FALSE(Reel->Initialized());
  EXPECT_EQ(Reel->SurfaceCount(), 0);
  // The item keeps its picture when its surfaces are freed, so a restart can build them again
  // without loading anything.
  DXDraw->Initialize();
  EXPECT_EQ(Reel->SurfaceCount(), 1);
}

TEST_F(ImageListTest, SurfacesAreBuiltFromThePictureAsItIsAtTheFirstUseAfterARestore) {
  // Replaces the picture without calling Restore. The size stays 50 x 12, so the pattern size of
  // 10 x 12 still gives five cells and cell 0 can be drawn each time.
  auto repaint = [&](TColor colour) {
    TDIB dib;
    dib.SetSize(50, 12, 24);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 50; ++x) dib.SetPixels(x, y, colour);
    Reel->Picture()->SetGraphic(&dib);
  };
  Show();
  TDirectDrawSurface* surface = DXDraw->Surface();
  surface->Fill(Device(clBlack));
  // Not drawn since the drawing component started: the first draw shows the picture as it is now.
  repaint(0x00336699);
  Reel->Draw(surface, 10, 10, 0);
  EXPECT_EQ(At(15, 15), Device(0x00336699));
  // Built once, the surfaces keep what they were built from until the next restore.
  repaint(clLime);
  Reel->Draw(surface, 30, 10, 0);
  EXPECT_EQ(At(35, 15), Device(0x00336699));
  // Drops what the first draw built, so the next draw takes the lime picture that was set before
  // the second one.
  List->Items()->Restore();
  Reel->Draw(surface, 50, 10, 0);
  EXPECT_EQ(At(55, 15), Device(clLime));
}

TEST_F(ImageListTest, CellsAreDrawnByIndexWithTheColourKey) {
  Show();
  TDirectDrawSurface* surface = DXDraw->Surface();
  // Grey is neither a cell colour nor the key, so a skipped pixel can be told from one drawn in
  // black.
  surface->Fill(Device(0x00808080));
  for (int cell = 0; cell < 5; ++cell) Reel->Draw(surface, 100 + cell * 20, 50, cell);
  for (int cell = 0; cell < 5; ++cell) {
    // Each cell is 10 pixels wide and placed 20 apart: (105, 56) lies inside cell 0, and (100, 50)
    // is its black corner.
    EXPECT_EQ(At(105 + cell * 20, 56), Device(CellColours[cell])) << "cell " << cell;
    EXPECT_EQ(At(100 + cell * 20, 50), Device(0x00808080)) << "black is the colour key, cell " << cell;
  }
  // Out of range: nothing.
  Reel->Draw(surface, 300, 50, 5);
  Reel->Draw(surface, 300, 50, -1);
  EXPECT_EQ(At(305, 56), Device(0x00808080));

  // With transparency off the black corner is copied like any other pixel and covers the grey.
  Reel->SetTransparent(false);
  Reel->Draw(surface, 400, 50, 1);
  EXPECT_EQ(At(400, 50), Device(clBlack));

  // Scaled into a rectangle four times the cell's size.
  Reel->StretchDraw(surface, RECT{500, 50, 540, 98}, 2);
  EXPECT_EQ(At(530, 90), Device(clBlue));
  // Blended half over the grey.
  Reel->DrawAlpha(surface, RECT{600, 50, 610, 62}, 3, 128);
  // The exact result depends on how the blend rounds, so the test asks only that it is neither the
  // background nor the full white of cell 3.
  const DWORD blended = At(605, 56);
  EXPECT_NE(blended, Device(0x00808080));
  EXPECT_NE(blended, Device(clWhite));

  // An item without a picture draws nothing.
  Empty->Draw(surface, 700, 50, 0);
  EXPECT_EQ(At(700, 50), Device(0x00808080));
}

TEST_F(ImageListTest, APictureLoadedAtRunTimeIsDrawnAfterItsRestore) {
  Show();
  TDIB dib;
  PaintStrip(dib, 8, 8, 1);
  Empty->Picture()->SetGraphic(&dib);
  // Show already initialised this item while it had no picture. Restore makes it take up the new
  // one, which is a single cell because no pattern size was set.
  Empty->Restore();
  EXPECT_EQ(Empty->PatternCount(), 1);
  TDirectDrawSurface* surface = DXDraw->Surface();
  surface->Fill(Device(clBlack));
  Empty->Draw(surface, 10, 10, 0);
  EXPECT_EQ(At(14, 14), Device(CellColours[0]));
}

TEST_F(ImageListTest, TheTransparentColourBecomesTheKeyOfEverySurface) {
  Show();
  TDirectDrawSurface* surface = DXDraw->Surface();
  surface->Fill(Device(clBlack));
  Reel->SetTransparentColor(clLime);  // cell 1 is lime: only its black corner shows now
  Reel->Draw(surface, 10, 10, 1);
  EXPECT_EQ(At(15, 15), Device(clBlack));
  // Red is not the key, so cell 0 must still appear; this shows that cell 1 vanished because of
  // its colour and not because drawing failed.
  Reel->Draw(surface, 30, 10, 0);
  EXPECT_EQ(At(35, 15), Device(clRed));
}

TEST_F(ImageListTest, WidePicturesAreCutIntoChunksOfWholeCells) {
  TPictureCollectionItem* wide = AddPicture(List, "Wide", 150, 4, 20);
  Show();
  // The strip is 20 * 150 = 3000 pixels wide. The first surface takes 14 cells, 2100 pixels, and
  // the second the other 6, 900 pixels.
  ASSERT_EQ(wide->SurfaceCount(), 2);
  EXPECT_EQ(wide->Surfaces(0)->Width(), 2100);
  EXPECT_EQ(wide->Surfaces(1)->Width(), 900);
  ASSERT_EQ(wide->PatternCount(), 20);
  // Cell 14 is the first on the second surface, so its rectangle starts again at 0 and not at
  // 2100.
  const RECT cell14 = wide->PatternRects(14);
  EXPECT_EQ(cell14.left, 0);
  EXPECT_EQ(cell14.right, 150);
  TDirectDrawSurface* surface = DXDraw->Surface();
  surface->Fill(Device(clBlack));
  wide->Draw(surface, 0, 100, 14);
  EXPECT_EQ(At(75, 102), Device(CellColours[14 % 5]));
}

TEST_F(ImageListTest, AssignCopiesSettingsAndPictureButNotTheName) {
  Show();
  TPictureCollectionItem* copy = static_cast<TPictureCollectionItem*>(List->Items()->Add());
  copy->SetName("Copy");
  // Initialised while it still has no picture, so the surface counted below can only come from
  // Assign.
  copy->Initialize();
  copy->Assign(Reel);
  EXPECT_EQ(copy->Name(), "Copy");
  EXPECT_EQ(copy->PatternWidth(), 10);
  EXPECT_EQ(copy->PatternCount(), 5);
  EXPECT_EQ(copy->SurfaceCount(), 1) << "rebuilt because it had been initialised";
}

TEST_F(ImageListTest, StoredFormsKeepPicturesAsPackedBitmaps) {
  // The reader creates objects from the class names in the text, so the classes must be registered
  // before the form is read back.
  RegisterClasses({TStoringTestForm::StaticClass(), TDXDraw::StaticClass()});
  Reel->SetSkipWidth(0);
  Reel->SetTransparentColor(0x00FF00FF);
  const std::string text = ComponentToText(Form);
  EXPECT_NE(text.find("Picture.Data = {"), std::string::npos);
  EXPECT_NE(text.find("TransparentColor = clFuchsia"), std::string::npos) << "a colour is stored by its name";

  TStoringTestForm copy(nullptr);
  ReadComponentFromText(&copy, text, "image form");
  auto* list = dynamic_cast<TDXImageList*>(copy.FindComponent("DXMenu"));
  ASSERT_NE(list, nullptr);
  // The link is stored as a name and must lead to the drawing component of the new form, not to
  // the one in the fixture.
  EXPECT_EQ(list->DXDraw(), copy.FindComponent("DXDraw"));
  ASSERT_EQ(list->Items()->Count(), 3);
  TPictureCollectionItem* reel = list->Items()->Find("reel");
  EXPECT_EQ(reel->PatternWidth(), 10);
  EXPECT_EQ(reel->TransparentColor(), 0x00FF00FF);
  EXPECT_TRUE(reel->Transparent());
  auto* dib = dynamic_cast<TDIB*>(reel->Picture()->Graphic());
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->Width(), 50);
  // Cell 2 covers x from 20 to 29, so pixel 25 is blue.
  EXPECT_EQ(dib->Pixels(25, 5), static_cast<uint32_t>(clBlue));
  EXPECT_FALSE(list->Items()->Items(2)->HasPicture());
  // The image list is stored again exactly as it was read.
  const std::string copyText = ComponentToText(&copy);
  // Compares from the image list to the end of the text, which leaves out the form's own
  // properties and the drawing component before it.
  EXPECT_EQ(copyText.substr(copyText.find("object DXMenu")), text.substr(text.find("object DXMenu")));
}

TEST_F(ImageListTest, AnEmptyPictureIsNoPictureAndDoesNotFailTheList) {
  TDIB nothing;  // a bitmap of 0 x 0 pixels
  Empty->Picture()->SetGraphic(&nothing);
  // A graphic object is present here, so a check for a null pointer alone would take this for a
  // picture; its size has to count as well.
  ASSERT_NE(Empty->Picture()->Graphic(), nullptr);
  EXPECT_FALSE(Empty->HasPicture());
  EXPECT_EQ(Empty->PatternCount(), 0);
  Show();  // builds every other item's surfaces
  EXPECT_EQ(Empty->SurfaceCount(), 0);
  EXPECT_EQ(Reel->SurfaceCount(), 1);
}

TEST_F(ImageListTest, JpegPicturesAreStoredAndDrawn) {
  RegisterClasses({TStoringTestForm::StaticClass(), TDXDraw::StaticClass()});
  TBitmap bitmap;
  bitmap.SetSize(32, 16);
  bitmap.Canvas()->Brush()->SetColor(clBlue);
  bitmap.Canvas()->FillRect(RECT{0, 0, 16, 16});
  bitmap.Canvas()->Brush()->SetColor(clYellow);
  bitmap.Canvas()->FillRect(RECT{16, 0, 32, 16});
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  Empty->Picture()->SetGraphic(&jpeg);
  // The bitmap is 32 x 16 with a blue and a yellow half. A pattern width of 16 with no height
  // makes each half one cell.
  Empty->SetPatternWidth(16);
  const std::string text = ComponentToText(Form);
  const size_t name = text.find("0A544A504547496D616765");  // length 10, "TJPEGImage"
  ASSERT_NE(name, std::string::npos);

  TStoringTestForm copy(nullptr);
  ReadComponentFromText(&copy, text, "jpeg form");
  auto* list = dynamic_cast<TDXImageList*>(copy.FindComponent("DXMenu"));
  ASSERT_NE(list, nullptr);
  TPictureCollectionItem* item = list->Items()->Find("filledlater");
  ASSERT_NE(dynamic_cast<TJPEGImage*>(item->Picture()->Graphic()), nullptr);
  EXPECT_EQ(item->PatternCount(), 2);

  // Drawn from a list on a running drawing component: the second cell is (about) yellow.
  Show();
  ASSERT_EQ(Empty->SurfaceCount(), 1);
  TDirectDrawSurface* surface = DXDraw->Surface();
  surface->Fill(Device(clBlack));
  Empty->Draw(surface, 0, 0, 1);
  const DWORD pixel = At(8, 8);
  // JPEG does not keep colours exactly, so the channels are checked against bounds: red and green
  // high, blue low. The pixel is the middle of the cell, away from the edge where blue and yellow
  // meet.
  EXPECT_GT(pixel >> 16 & 0xFF, 0xE0u);
  EXPECT_GT(pixel >> 8 & 0xFF, 0xE0u);
  EXPECT_LT(pixel & 0xFF, 0x20u);
}

TEST_F(ImageListTest, ListsLetGoOfAFreedDrawingComponentAndRefuseOneThatIsNotRunning) {
  try {
    // Show has not been called yet, so the drawing component exists but is not running.
    List->Items()->Initialize(DXDraw);
    ADD_FAILURE() << "initialised on a component that is not running";
  } catch (const EPictureCollectionError& error) {
    EXPECT_STREQ(error.what(), "TPictureCollection cannot be initialized");
  }
  Show();
  // Deleted ahead of its owner. The list stays on the form until TearDown, so it must have dropped
  // its pointer and its surfaces by then.
  delete DXDraw;
  EXPECT_EQ(List->DXDraw(), nullptr);
  EXPECT_FALSE(Reel->Initialized());
  EXPECT_EQ(Reel->SurfaceCount(), 0);
}

TEST_F(ImageListTest, ColourTableHoldsTheStaticColoursThenThePalettesOfSmallPictures) {
  List->Items()->BuildColorTable();
  // Points into the list's own table, so the results of the second build below are read through
  // the same pointer.
  const RGBQUAD* table = List->Items()->ColorTable;
  EXPECT_EQ(table[7].rgbRed, 192);
  EXPECT_EQ(table[249].rgbRed, 255);
  EXPECT_EQ(table[249].rgbBlue, 0);
  // The pictures so far have 24 bits and no palette, so the entries between the static colours at
  // both ends stay 0. The cast compares all four bytes of an entry at once.
  for (int i = 8; i < 248; ++i) EXPECT_EQ(*reinterpret_cast<const uint32_t*>(&table[i]), 0u) << i;

  auto* item = static_cast<TPictureCollectionItem*>(List->Items()->Add());
  TDIB dib;
  // Clearing the palette makes its unused entries black, which the table already holds, so entry 1
  // is the only new colour.
  dib.ColorTable = {};
  dib.ColorTable[0] = TRGBQuad{0, 0, 0, 0};        // already there (entry 0)
  dib.ColorTable[1] = TRGBQuad{0x30, 0x20, 0x10, 0};  // new
  dib.SetSize(4, 4, 8);
  item->Picture()->SetGraphic(&dib);
  List->Items()->BuildColorTable();
  // The new colour takes the first free entry after the static ones. The bytes run blue, green,
  // red, so 0x10 is the red and 0x30 the blue.
  EXPECT_EQ(table[8].rgbRed, 0x10);
  EXPECT_EQ(table[8].rgbBlue, 0x30);
}

}  // namespace
