/*
 * Tests the string grid's geometry, painting, cell texts, keyboard, scrolling, mouse selection and
 * storage. Two helpers supply the grids: a small one with known, unequal sizes that fits its
 * bounds, for exact coordinates, and one of 1001 rows on a shown form, for moving the view. Input
 * is posted to the grid's window as Windows messages, and its effect may be checked only after
 * Drain has run the message loop. Each test makes its own form, which owns the grid and has to
 * outlive the pointer to it.
 */
#include "gtest_win.h"

#include "framework/filer.h"
#include "framework/graphics.h"
#include "framework/grids.h"
#include "ui_test_support.h"

using namespace ui_test;

namespace {

// A grid whose every size differs: column widths 40, 60, 30; row heights 20, 25, 18, 18.
TStringGrid* SmallGrid(TForm& form) {
  auto* grid = new TStringGrid(&form);
  grid->SetParent(&form);
  // Without a border or scroll bars the client area is the whole control, so cell coordinates can
  // be used directly for clicks and for pixels of the bitmap.
  grid->SetBorderStyle(bsNone);
  grid->SetScrollBars(ssNone);
  grid->SetColCount(3);
  grid->SetRowCount(4);
  grid->SetDefaultColWidth(40);
  grid->SetDefaultRowHeight(18);
  grid->SetColWidths(1, 60);
  grid->SetColWidths(2, 30);
  grid->SetRowHeights(0, 20);
  grid->SetRowHeights(1, 25);
  grid->SetColor(clWhite);
  grid->SetFixedColor(clYellow);
  // The cells with their lines take 133 by 85 pixels, so nothing has to scroll and blank space
  // remains on the right and below.
  grid->SetBounds(0, 0, 200, 120);
  return grid;
}

// The roulette grid's shape on a shown form: 1001 rows of 20 pixels, a few of them on view.
TStringGrid* TallGrid(TForm& form) {
  PlaceForm(form, 400, 300);
  auto* grid = new TStringGrid(&form);
  grid->SetParent(&form);
  grid->SetColCount(5);
  grid->SetRowCount(1001);
  grid->SetDefaultRowHeight(20);
  grid->SetBounds(0, 0, 350, 200);
  // The grid needs a visible window to take the focus, and the tests using it post their input to
  // that window.
  form.Show();
  Drain();
  return grid;
}

TEST(StringGrid, CellsArePaintedWhereTheirSizesPutThem) {
  TForm form(nullptr);
  PlaceForm(form);
  TStringGrid* grid = SmallGrid(form);
  grid->SetCells(2, 2, "88");
  // The form is never shown in this test, so the window is created explicitly before the grid is
  // asked to paint.
  grid->HandleNeeded();

  // Columns start at 0, 41, 102 (each cell then a one-pixel line); rows at 0, 21, 47, 66.
  EXPECT_EQ(grid->CellRect(1, 1).left, 41);
  EXPECT_EQ(grid->CellRect(2, 2).left, 102);
  EXPECT_EQ(grid->CellRect(2, 2).top, 47);
  EXPECT_EQ(grid->CellRect(2, 2).right, 132);
  EXPECT_EQ(grid->CellRect(2, 2).bottom, 65);
  int col = -1, row = -1;
  // Column 2 covers x from 102 to 131 and row 2 covers y from 47 to 64, so (110, 60) lies in cell
  // (2, 2).
  EXPECT_TRUE(grid->MouseToCell(110, 60, col, row));
  EXPECT_EQ(col, 2);
  EXPECT_EQ(row, 2);
  EXPECT_FALSE(grid->MouseToCell(150, 60, col, row)) << "right of the last column";

  auto bitmap = Bitmap24(200, 120);
  // The device context passed in wParam makes the grid paint into the bitmap, so the result does
  // not depend on what the screen shows.
  grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()), 0);
  TCanvas* c = bitmap->Canvas();
  struct Probe {
    int X, Y;
    TColor Expected;
    const char* What;
  };
  // Each line is the pixel after its cell: column 0 covers 0 to 39, so its line is x = 40; column
  // 1 covers 41 to 100, so its line is x = 101; row 1 covers 21 to 45, so its line is y = 46.
  const Probe probes[] = {
      {20, 10, clYellow, "fixed corner cell"},
      {70, 10, clYellow, "fixed row"},
      {20, 30, clYellow, "fixed column"},
      {40, 30, clBlack, "line after a fixed column"},
      {70, 20, clBlack, "line below the fixed row"},
      {101, 55, clSilver, "line between scrolling cells"},
      {120, 46, clSilver, "line between scrolling rows"},
      {70, 30, static_cast<TColor>(ColorToRGB(clHighlight)), "the current cell is selected"},
      {70, 55, clWhite, "a scrolling cell"},
      {170, 55, clWhite, "past the last column"},
  };
  for (const Probe& p : probes) EXPECT_EQ(ColorToRGB(c->Pixels(p.X, p.Y)), ColorToRGB(p.Expected)) << p.What;
  // The loops cover just the inside of cell (2, 2), without its lines, so anything not white there
  // is text.
  int inked = 0;
  for (int y = 47; y < 65; ++y)
    for (int x = 102; x < 132; ++x) inked += c->Pixels(x, y) != clWhite;
  EXPECT_GT(inked, 5) << "the cell's text is drawn";
}

TEST(StringGrid, TextsFollowTheirCellsWhenTheGridChangesShape) {
  TForm form(nullptr);
  TStringGrid* grid = SmallGrid(form);
  grid->SetCells(0, 0, "Date/time");
  grid->SetCells(2, 3, "last");
  grid->SetRowCount(1001);
  grid->SetColCount(5);
  EXPECT_EQ(grid->Cells(0, 0), "Date/time");
  EXPECT_EQ(grid->Cells(2, 3), "last");
  EXPECT_EQ(grid->Cells(4, 1000), "");
  grid->SetColCount(2);
  EXPECT_EQ(grid->Cells(0, 0), "Date/time");
  EXPECT_THROW(grid->Cells(2, 3), EInvalidGridOperation);
  // Rows are numbered 0 to 1000 now, so 1001 is the first one refused.
  EXPECT_THROW(grid->SetCells(0, 1001, "x"), EInvalidGridOperation);
  EXPECT_THROW(grid->SetFixedRows(1001), EInvalidGridOperation);
  EXPECT_THROW(grid->SetCol(0), EInvalidGridOperation) << "a fixed cell cannot be current";
  grid->SetRowCount(1);
  EXPECT_EQ(grid->FixedRows(), 0) << "fixed rows that no longer fit become scrolling rows";
  EXPECT_EQ(grid->Row(), 0);
}

TEST(StringGrid, KeysMoveTheCurrentCellAndTheViewFollows) {
  TForm form(nullptr);
  TStringGrid* grid = TallGrid(form);
  grid->SetFocus();
  Drain();
  int shown = grid->VisibleRowCount();
  ASSERT_GT(shown, 2);
  ASSERT_LT(shown, 10);

  auto key = [&](WORD vk) {
    PostMessageA(grid->Handle(), WM_KEYDOWN, vk, 1);
    // Bits 30 and 31 say that the key was down and is now being released, as Windows sets them for
    // a real key-up.
    PostMessageA(grid->Handle(), WM_KEYUP, vk, 0xC0000001);
    Drain();
  };
  key(VK_DOWN);
  key(VK_RIGHT);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Col(), 2);
  // A page is as many rows as are on view, so the current row goes from 2 to 2 + shown.
  key(VK_NEXT);
  EXPECT_EQ(grid->Row(), 2 + shown);
  EXPECT_EQ(grid->TopRow() + grid->VisibleRowCount() - 1, grid->Row()) << "the current row shows at the bottom";
  key(VK_END);
  EXPECT_EQ(grid->Col(), 4);
  // Up leads to row 1 + shown and Left to column 3; Home then goes to column 1, the first one that
  // is not fixed, and leaves the row alone.
  key(VK_UP);
  key(VK_LEFT);
  key(VK_HOME);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 1 + shown);

  std::vector<std::pair<int, int>> asked;
  // The handler is asked before the move and answers through the reference; here it refuses column
  // 2.
  grid->OnSelectCell = [&](TObject*, int c, int r, bool& allowed) {
    asked.emplace_back(c, r);
    allowed = c != 2;
  };
  key(VK_RIGHT);
  EXPECT_EQ(grid->Col(), 1) << "a refused cell does not become current";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(2, 1 + shown));
}

TEST(StringGrid, ScrollBarsAndTheWheelMoveTheViewNotTheCurrentCell) {
  TForm form(nullptr);
  TStringGrid* grid = TallGrid(form);
  int shown = grid->VisibleRowCount();
  auto scroll = [&](int code) {
    PostMessageA(grid->Handle(), WM_VSCROLL, code, 0);
    Drain();
  };
  scroll(SB_LINEDOWN);
  EXPECT_EQ(grid->TopRow(), 2);
  scroll(SB_PAGEDOWN);
  EXPECT_EQ(grid->TopRow(), 2 + shown);
  EXPECT_EQ(grid->Row(), 1);
  scroll(SB_BOTTOM);
  // The last row is 1000, and with it at the bottom the top row is 1000 - shown + 1.
  EXPECT_EQ(grid->TopRow(), 1001 - shown) << "the last row shows at the bottom";
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(grid->Handle(), SB_VERT, &info);
  // The scroll bar counts only the 1000 scrolling rows, from 0 to 999, so row 1 at the top is
  // position 0.
  EXPECT_EQ(info.nPos, grid->TopRow() - 1) << "the thumb shows where the view is";
  EXPECT_EQ(info.nMax, 999);
  // A positive delta turns the wheel away from the user, and one notch moves the view up three
  // rows.
  PostMessageA(grid->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(10, 10));
  Drain();
  EXPECT_EQ(grid->TopRow(), 1001 - shown - 3);
  int changes = 0;
  // The handler is set only now, so the count covers the jump to the top alone: one notification,
  // however many rows are passed.
  grid->OnTopLeftChanged = [&](TObject*) { ++changes; };
  scroll(SB_TOP);
  EXPECT_EQ(grid->TopRow(), 1);
  EXPECT_EQ(changes, 1);
}

TEST(StringGrid, ClicksSelectCellsAndShiftClicksSelectARange) {
  TForm form(nullptr);
  PlaceForm(form);
  TStringGrid* grid = SmallGrid(form);
  int clicks = 0;
  grid->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  auto click = [&](int x, int y, WPARAM keys) {
    PostMessageA(grid->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
    PostMessageA(grid->Handle(), WM_LBUTTONUP, keys, MAKELPARAM(x, y));
    Drain();
  };
  click(115, 75, 0);  // cell (2, 3)
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(clicks, 1);
  click(60, 30, MK_SHIFT);  // cell (1, 1), extending
  // The range runs from the earlier cell (2, 3) to the clicked (1, 1), but is reported in order:
  // left, top, right, bottom.
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 3}));
  click(10, 10, 0);  // a fixed cell changes nothing
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 1);
  grid->SetOptions(grid->Options() - TGridOptions{goRangeSelect});
  click(115, 75, MK_SHIFT);
  EXPECT_EQ(grid->Selection(), (TGridRect{2, 3, 2, 3})) << "without range selection one cell is selected";
  grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
  // The option widens the existing selection at once, without another click, and leaves out the
  // fixed column 0.
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 3, 2, 3})) << "a row selection spans the scrolling columns";
}

TEST(StringGrid, StoredFormsKeepTheSizesThatDifferFromTheDefault) {
  TForm form(nullptr);
  TStringGrid* grid = SmallGrid(form);
  grid->SetName("SGR");
  std::string text = ComponentToText(grid);
  // Column 1 is 60 wide and column 2 is 30 against a default of 40, so the widths have to be
  // written as a list.
  EXPECT_NE(text.find("ColWidths = (\n"), std::string::npos) << text;
  TStringGrid back(nullptr);
  ReadComponentFromText(&back, text, "grid");
  EXPECT_EQ(back.ColCount(), 3);
  EXPECT_EQ(back.RowCount(), 4);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(back.ColWidths(c), grid->ColWidths(c)) << c;
  for (int r = 0; r < 4; ++r) EXPECT_EQ(back.RowHeights(r), grid->RowHeights(r)) << r;
  EXPECT_EQ(back.FixedColor(), clYellow);

  TStringGrid plain(nullptr);
  plain.SetName("Plain");
  EXPECT_EQ(ComponentToText(&plain).find("ColWidths"), std::string::npos) << "default sizes are not stored";
}

}  // namespace
