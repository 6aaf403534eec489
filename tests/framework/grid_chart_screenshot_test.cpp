#include "gtest_win.h"
#include "screen_capture.h"

#include "framework/chart.h"
#include "framework/graphics.h"
#include "framework/grids.h"
#include "framework/stdctrls.h"
#include "ui_test_support.h"

#include <cmath>

using namespace ui_test;

namespace {

// A statistics page as the game shows one: a history chart, a bar chart of two bars and the
// roulette grid, on a form on the screen. The capture is written beside the test program for a
// look, and probed where the chart and the grid must have drawn.
TEST(GridAndChartOnScreen, AFormShowsTheChartsAndTheGridAsLaidOut) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 760, 560);
  form.SetCaption("Game Management Console");

  auto* history = new TChart(&form);
  history->SetParent(&form);
  history->SetBounds(8, 8, 480, 260);
  history->Title()->Text()->SetText("Game Win History Percentage: Last 2000 Spins");
  history->Legend()->SetVisible(false);
  auto* line = new TLineSeries(&form);
  line->SetParentChart(history);
  line->SetSeriesColor(clRed);
  auto* features = new TPointSeries(&form);
  features->SetParentChart(history);
  features->SetSeriesColor(clBlue);
  for (int i = 0; i < 2000; ++i) {
    line->Add(95 + 8 * std::sin(i / 150.0) + (i % 7) * 0.3);
    if (i % 400 == 17) features->AddXY(i, 100 + (i % 3) * 2);
  }

  auto* roulette = new TChart(&form);
  roulette->SetParent(&form);
  roulette->SetBounds(496, 8, 248, 260);
  roulette->Title()->Text()->SetText("RED/BLACK SELECTION");
  auto* bars = new TBarSeries(&form);
  bars->SetParentChart(roulette);
  bars->Marks()->SetVisible(true);
  bars->Add(12, "Lost", clRed);
  bars->Add(30, "Won", clGreen);

  auto* grid = new TStringGrid(&form);
  grid->SetParent(&form);
  grid->SetBounds(8, 276, 736, 240);
  grid->SetColCount(5);
  grid->SetRowCount(1001);
  grid->SetFixedCols(0);
  grid->SetDefaultRowHeight(20);
  const char* titles[] = {"Date/time", "Amount gambled", "Your bet", "Drawn", "Final win"};
  for (int c = 0; c < 5; ++c) {
    grid->SetColWidths(c, c == 0 ? 180 : 130);
    grid->SetCells(c, 0, titles[c]);
  }
  for (int r = 1; r <= 1000; ++r) {
    grid->SetCells(0, r, "4/" + std::to_string(1 + r % 28) + "/2026 9:" + std::to_string(10 + r % 50) + ":00 PM");
    grid->SetCells(1, r, "$" + std::to_string(r % 90) + ".00");
    grid->SetCells(2, r, r % 3 ? "Red/black" : std::to_string(r % 37));
    grid->SetCells(3, r, std::to_string((r * 7) % 37));
    grid->SetCells(4, r, r % 2 ? "$0.00" : "$" + std::to_string(r % 90 * 2) + ".00");
  }

  form.Show();
  Drain();
  UpdateWindow(form.Handle());
  RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Drain();
  auto shot = CaptureClient(form.Handle());
  shot->SaveToFile("grid_and_chart_on_screen.bmp");
  TCanvas* c = shot->Canvas();

  // The "Won" bar of the roulette chart, half way up its height of 30.
  RECT f = roulette->ChartRect();
  int x = roulette->Left() + roulette->BottomAxis()->CalcPosValue(1);
  int y = roulette->Top() + roulette->LeftAxis()->CalcPosValue(15);
  EXPECT_EQ(c->Pixels(x, y), clGreen);
  EXPECT_EQ(c->Pixels(roulette->Left() + roulette->BottomAxis()->CalcPosValue(0),
                      roulette->Top() + roulette->LeftAxis()->CalcPosValue(6)),
            clRed);
  EXPECT_LT(roulette->LeftAxis()->CalcPosValue(30), f.bottom);

  // The history line passes through its plot area in red.
  RECT h = history->ChartRect();
  int red = 0;
  for (int yy = h.top; yy < h.bottom; ++yy)
    for (int xx = h.left; xx < h.right; xx += 10) red += c->Pixels(history->Left() + xx, history->Top() + yy) == clRed;
  EXPECT_GT(red, 20);

  // The grid's header row is in the fixed colour; the first scrolling row holds text.
  RECT header = grid->CellRect(1, 0);
  POINT origin = grid->ClientOrigin();
  POINT formOrigin = form.ClientOrigin();
  int gx = origin.x - formOrigin.x, gy = origin.y - formOrigin.y;
  EXPECT_EQ(ColorToRGB(c->Pixels(gx + header.right - 3, gy + header.top + 3)), ColorToRGB(clBtnFace));
  RECT cell = grid->CellRect(0, 2);
  int ink = 0;
  for (int yy = cell.top; yy < cell.bottom; ++yy)
    for (int xx = cell.left; xx < cell.right; ++xx)
      ink += ColorToRGB(c->Pixels(gx + xx, gy + yy)) != ColorToRGB(grid->Color());
  EXPECT_GT(ink, 30) << "a date is written in the cell";
}

// The system's group box draws only its frame and caption: the inside, under the labels and
// edits a statistics page groups in it, is filled in the box's colour.
TEST(GridAndChartOnScreen, AGroupBoxFillsItsInsideUnderItsControls) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* group = new TGroupBox(&form);
  group->SetParent(&form);
  group->SetBounds(10, 10, 200, 120);
  group->SetCaption("Game Statistics: In Credits");
  group->SetColor(clYellow);
  auto* label = new TLabel(&form);
  label->SetParent(group);
  label->SetBounds(10, 30, 80, 16);
  label->SetCaption("Games played:");
  form.Show();
  Drain();
  RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Drain();
  auto shot = CaptureClient(form.Handle());
  // Inside the frame, away from the label and beside it.
  for (POINT p : {POINT{10 + 120, 10 + 60}, POINT{10 + 30, 10 + 100}, POINT{10 + 100, 10 + 35}})
    EXPECT_EQ(ColorToRGB(shot->Canvas()->Pixels(p.x, p.y)), ColorToRGB(clYellow)) << p.x << "," << p.y;
  // The label takes its parent's colour too.
  EXPECT_EQ(ColorToRGB(shot->Canvas()->Pixels(10 + 10 + 78, 10 + 30 + 2)), ColorToRGB(clYellow));
}

}  // namespace
