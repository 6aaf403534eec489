/*
 * Paints charts into bitmaps and looks at single pixels or counts of a colour, at places worked
 * out from the chart's own plot area and axes. PlainChart, Render and CountColor do the shared
 * work, and ChartRect and the axis positions are read after Render, since settings such as depth
 * or the legend move the plot area. Other tests compare automatic axis ranges, send a form through
 * its stored text and back, and watch when a shown chart's window has a repaint waiting.
 */
#include "gtest_win.h"

#include "framework/chart.h"
#include "framework/filer.h"
#include "framework/graphics.h"
#include "ui_test_support.h"

#include <cmath>
#include <limits>

using namespace ui_test;

namespace {

// A flat chart without title or legend, so that the plot area is most of the picture.
TChart* PlainChart(TComponent* owner) {
  auto* chart = new TChart(owner);
  // Some tests count over the whole picture with a literal RECT{0, 0, 400, 300}, so this size and
  // those rectangles have to change together.
  chart->SetBounds(0, 0, 400, 300);
  chart->SetView3D(false);
  chart->Legend()->SetVisible(false);
  return chart;
}

// The bitmap is as large as the chart and the chart is painted at its origin, so a position from
// ChartRect or an axis is also the pixel to look at.
std::unique_ptr<TBitmap> Render(TChart* chart) {
  auto bitmap = Bitmap24(chart->Width(), chart->Height());
  chart->PaintTo(bitmap->Canvas(), RECT{0, 0, chart->Width(), chart->Height()});
  return bitmap;
}

// The right and bottom edges are not counted, and the area is cut to the bitmap, so it may reach
// outside. Only exact matches count: a blended or slightly different shade does not.
int CountColor(TBitmap* bitmap, const RECT& area, TColor color) {
  int count = 0;
  for (int y = std::max<int>(0, area.top); y < std::min<int>(bitmap->Height(), area.bottom); ++y)
    for (int x = std::max<int>(0, area.left); x < std::min<int>(bitmap->Width(), area.right); ++x)
      count += bitmap->Canvas()->Pixels(x, y) == color;
  return count;
}

TEST(Chart, ABarOfKnownValueReachesItsKnownHeight) {
  TForm form(nullptr);
  TChart* chart = PlainChart(&form);
  // With the axis fixed at 0 to 100, a value is directly a percentage of the plot's height.
  chart->LeftAxis()->SetMinMax(0, 100);
  auto* bars = new TBarSeries(&form);
  bars->SetParentChart(chart);
  bars->Add(50, "half", clRed);
  bars->Add(100, "full", clBlue);
  bars->Add(25, "quarter", clLime);
  auto picture = Render(chart);
  TCanvas* c = picture->Canvas();
  RECT f = chart->ChartRect();
  // The checks below look three pixels to either side of an expected edge, which says something
  // only in a plot of reasonable height.
  ASSERT_GT(f.bottom - f.top, 100);
  int half = f.bottom - (f.bottom - f.top) / 2;
  int quarter = f.bottom - (f.bottom - f.top) / 4;
  // The bars were added without an x value and stand at 0, 1 and 2 on the bottom axis; each
  // position is the middle of a bar.
  int x0 = chart->BottomAxis()->CalcPosValue(0), x1 = chart->BottomAxis()->CalcPosValue(1),
      x2 = chart->BottomAxis()->CalcPosValue(2);
  EXPECT_LT(x0, x1);
  EXPECT_LT(x1, x2);
  // Just below the expected top the bar's colour must show, and just above it the background; the
  // three pixels leave room for rounding.
  EXPECT_EQ(c->Pixels(x0, half + 3), clRed);
  EXPECT_EQ(c->Pixels(x0, half - 3), clWhite) << "nothing above 50";
  EXPECT_EQ(c->Pixels(x1, f.top + 3), clBlue) << "100 reaches the top";
  EXPECT_EQ(c->Pixels(x2, quarter + 3), clLime);
  EXPECT_EQ(c->Pixels(x2, quarter - 3), clWhite);
  EXPECT_EQ(c->Pixels(x0, f.bottom - 2), clRed) << "bars stand on 0";
  EXPECT_EQ(c->Pixels((x0 + x1) / 2, half + 3), clWhite) << "bars leave gaps between them";
}

TEST(Chart, AutomaticAxesSpanTheValuesInWholeSteps) {
  TForm form(nullptr);
  TChart* chart = PlainChart(&form);
  auto* bars = new TBarSeries(&form);
  bars->SetParentChart(chart);
  bars->Add(12);
  bars->Add(37);
  Render(chart);
  EXPECT_EQ(chart->LeftAxis()->CalcMinimum(), 0) << "bars start at 0";
  EXPECT_EQ(chart->LeftAxis()->CalcMaximum(), 40);
  // The two bars stand at 0 and 1, so half a step on each side gives -0.5 to 1.5.
  EXPECT_EQ(chart->BottomAxis()->CalcMinimum(), -0.5) << "a bar chart leaves half a step at each end";
  EXPECT_EQ(chart->BottomAxis()->CalcMaximum(), 1.5);

  // With the bars off, the axes follow the line alone: the half step at the ends goes, and the
  // left axis may start below 0.
  bars->SetActive(false);
  auto* line = new TLineSeries(&form);
  line->SetParentChart(chart);
  // The value that is not a number must not upset the lowest and highest, yet it keeps its place,
  // so the last point is at 3.
  const double values[] = {-3.5, 8.25, std::numeric_limits<double>::quiet_NaN(), 2};
  for (double v : values) line->Add(v);
  Render(chart);
  TChartAxis* left = chart->LeftAxis();
  double step = left->Increment();
  ASSERT_GT(step, 0);
  EXPECT_LE(left->CalcMinimum(), -3.5);
  // A step of 5, for example, would give -5 to 10: one step further in at either end would cut off
  // -3.5 or 8.25.
  EXPECT_GT(left->CalcMinimum() + step, -3.5) << "no more than one step below the lowest value";
  EXPECT_GE(left->CalcMaximum(), 8.25);
  EXPECT_LT(left->CalcMaximum() - step, 8.25);
  // The remainder is taken to the nearest multiple, so it is 0 for whole steps on either side of
  // zero.
  EXPECT_DOUBLE_EQ(std::remainder(left->CalcMinimum(), step), 0) << "the ends are whole steps";
  EXPECT_EQ(chart->BottomAxis()->CalcMinimum(), 0);
  EXPECT_GE(chart->BottomAxis()->CalcMaximum(), 3);

  line->Clear();
  // The lowest and highest are now the same, and a range of no size could not be mapped to pixels.
  line->Add(1.0);
  line->Add(1.0);
  Render(chart);
  EXPECT_LT(left->CalcMinimum(), 1.0) << "equal values still get a range";
  EXPECT_GT(left->CalcMaximum(), 1.0);
}

TEST(Chart, TheThreeDSwitchGivesBarsASideAndTheWallsDepth) {
  TForm form(nullptr);
  TChart* chart = PlainChart(&form);
  chart->LeftAxis()->SetMinMax(0, 10);
  auto* bars = new TBarSeries(&form);
  bars->SetParentChart(chart);
  bars->Add(5, "", clRed);
  auto flat = Render(chart);
  RECT f = chart->ChartRect();
  int right = chart->BottomAxis()->CalcPosValue(0.35);  // just right of the bar (70% of the slot)
  // A quarter of the way up is well inside the height of the bar, which reaches half of the axis,
  // so only the horizontal position decides what is seen.
  int y = f.bottom - (f.bottom - f.top) / 4;
  EXPECT_EQ(flat->Canvas()->Pixels(right + 3, y), clWhite);

  chart->SetView3D(true);
  auto deep = Render(chart);
  RECT g = chart->ChartRect();
  EXPECT_LT(g.right, f.right) << "the front plane gives room for the depth";
  EXPECT_GT(g.top, f.top);
  // The depth has moved and shrunk the front plane, so the bar's edge and the height are worked
  // out again instead of reusing those of the flat picture.
  int barRight = chart->BottomAxis()->CalcPosValue(0.35);
  int y3 = g.bottom - (g.bottom - g.top) / 4;
  COLORREF side = ColorToRGB(deep->Canvas()->Pixels(barRight + 3, y3 - 2));
  // Red strictly between 0 and 255, with no green or blue, rules out the front face (255), the
  // white background and black lines.
  EXPECT_GT(GetRValue(side), 0);
  EXPECT_LT(GetRValue(side), 255) << "the side face is a darker red";
  EXPECT_EQ(GetGValue(side), 0);
  EXPECT_EQ(GetBValue(side), 0);
}

TEST(Chart, MarksShowValuesAboveTheirPointsAndTheLegendListsTheSeries) {
  TForm form(nullptr);
  TChart* chart = PlainChart(&form);
  chart->LeftAxis()->SetMinMax(0, 100);
  auto* bars = new TBarSeries(&form);
  bars->SetParentChart(chart);
  bars->Add(40, "", clRed);
  // The bytes of a colour run blue, green, red from the top, so this is a light yellow.
  const TColor markColor = 0xE1FFFF;
  auto none = Render(chart);
  // Shows that nothing else in the picture has this colour, so that later counts are of the mark
  // alone.
  EXPECT_EQ(CountColor(none.get(), RECT{0, 0, 400, 300}, markColor), 0);
  bars->Marks()->SetVisible(true);
  auto marked = Render(chart);
  RECT f = chart->ChartRect();
  // The pixel row of the value 40 on an axis from 0 to 100.
  int top = f.bottom - (f.bottom - f.top) * 40 / 100;
  int x = chart->BottomAxis()->CalcPosValue(0);
  EXPECT_GT(CountColor(marked.get(), RECT{x - 20, top - 30, x + 20, top}, markColor), 20) << "a mark box over the bar";
  EXPECT_EQ(CountColor(marked.get(), RECT{0, top, 400, 300}, markColor), 0) << "and none below its top";

  chart->Legend()->SetVisible(true);
  bars->SetTitle("Lost");
  auto* second = new TLineSeries(&form);
  second->SetTitle("Won");
  second->SetSeriesColor(clLime);
  second->SetParentChart(chart);
  second->Add(10);
  auto withLegend = Render(chart);
  RECT g = chart->ChartRect();
  EXPECT_LT(g.right, f.right) << "the legend takes room at the right";
  // Starts to the right of the plot area, so the bar and the line themselves cannot add to the
  // counts.
  RECT legendArea{g.right + 1, 0, 400, 300};
  EXPECT_GT(CountColor(withLegend.get(), legendArea, clRed), 20);
  EXPECT_GT(CountColor(withLegend.get(), legendArea, clLime), 20);
}

TEST(Chart, SeriesNestInTheirChartInStoredForms) {
  TForm form(nullptr);
  form.SetName("FormStats");
  auto* chart = new TChart(&form);
  chart->SetName("Chart1");
  chart->SetParent(&form);
  chart->Title()->Text()->SetText("Game Win History Percentage: Last 2000 Spins");
  chart->SetView3D(false);
  auto* line = new TLineSeries(&form);
  line->SetName("Series1");
  line->SetParentChart(chart);
  auto* points = new TPointSeries(&form);
  points->SetName("Series2");
  points->SetSeriesColor(clFuchsia);
  points->SetParentChart(chart);
  std::string text = ComponentToText(&form);
  size_t chartAt = text.find("object Chart1: TChart");
  size_t seriesAt = text.find("object Series1: TLineSeries");
  ASSERT_NE(chartAt, std::string::npos) << text;
  ASSERT_NE(seriesAt, std::string::npos) << text;
  // The series belong to the form as their owner, yet must be written after the start of the chart
  // that shows them.
  EXPECT_LT(chartAt, seriesAt);
  EXPECT_EQ(text.find("ParentChart"), std::string::npos) << "the nesting says it";

  TForm back(nullptr);
  ReadComponentFromText(&back, text, "stats");
  auto* readChart = dynamic_cast<TChart*>(back.FindComponent("Chart1"));
  ASSERT_NE(readChart, nullptr);
  ASSERT_EQ(readChart->SeriesCount(), 2);
  EXPECT_EQ(readChart->Series(0)->Name(), "Series1");
  EXPECT_EQ(readChart->Series(1)->SeriesColor(), clFuchsia);
  EXPECT_FALSE(readChart->View3D());
  EXPECT_EQ(readChart->Title()->Text()->Strings(0), "Game Win History Percentage: Last 2000 Spins");
  auto* readPoints = dynamic_cast<TPointSeries*>(readChart->Series(1));
  ASSERT_NE(readPoints, nullptr);
  // Neither series had its pointer set, so the difference comes from the classes: points show
  // theirs, lines do not.
  EXPECT_TRUE(readPoints->Pointer()->Visible());
  EXPECT_FALSE(dynamic_cast<TLineSeries*>(readChart->Series(0))->Pointer()->Visible());

  // The form read back owns the series, so they can still be found by name; their link to the
  // chart must be cleared, not left pointing at freed memory.
  delete readChart;
  EXPECT_EQ(dynamic_cast<TChartSeries*>(back.FindComponent("Series1"))->ParentChart(), nullptr)
      << "series outlive a freed chart";
}

}  // namespace

TEST(Chart, PointsAddedInOneUpdateRedrawTheChartOnceAtItsEnd) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 420, 320);
  TChart* chart = PlainChart(&form);
  chart->SetParent(&form);
  auto* line = new TLineSeries(&form);
  line->SetParentChart(chart);
  form.Show();
  Application->ProcessMessages();
  // Without a rectangle to fill, GetUpdateRect only tells whether a part of the window waits to be
  // painted. It does not mark that part as painted, so asking changes nothing.
  auto pending = [&] { return GetUpdateRect(chart->Handle(), nullptr, FALSE) != FALSE; };
  ASSERT_FALSE(pending());

  line->BeginUpdate();
  // Updates nest: the two begins need two ends before the chart redraws.
  line->BeginUpdate();
  for (int i = 0; i < 50; ++i) line->Add(i % 7);
  line->EndUpdate();
  EXPECT_FALSE(pending()) << "the inner update is not the last";
  EXPECT_EQ(line->Count(), 50);
  line->EndUpdate();
  EXPECT_TRUE(pending()) << "the last end of the update redraws";
  Application->ProcessMessages();
  ASSERT_FALSE(pending());

  // An update that changes nothing redraws nothing; a change outside one redraws at once.
  line->BeginUpdate();
  line->EndUpdate();
  EXPECT_FALSE(pending());
  // The Add that follows must still redraw, which shows that the surplus end left no unbalanced
  // count behind.
  line->EndUpdate();  // one end too many is ignored
  line->Add(3);
  EXPECT_TRUE(pending());
  form.Hide();
}

// Bars of no height carry no mark (an empty statistics chart shows no boxed zeros), while a bar
// beside them keeps its own.
TEST(Chart, ABarOfNoHeightCarriesNoMark) {
  TForm form(nullptr);
  TChart* chart = PlainChart(&form);
  chart->LeftAxis()->SetMinMax(0, 100);
  auto* bars = new TBarSeries(&form);
  bars->SetParentChart(chart);
  bars->Marks()->SetVisible(true);
  bars->Add(0, "Lost", clRed);
  bars->Add(60, "Won", clGreen);
  const TColor markColor = 0xE1FFFF;
  auto picture = Render(chart);
  const RECT f = chart->ChartRect();
  const int lost = chart->BottomAxis()->CalcPosValue(0), won = chart->BottomAxis()->CalcPosValue(1);
  // Halfway between the two bars, so that a mark found on one side can only belong to the bar
  // there.
  const int half = (lost + won) / 2;
  EXPECT_EQ(CountColor(picture.get(), RECT{f.left, f.top, half, f.bottom}, markColor), 0) << "none over the empty bar";
  EXPECT_GT(CountColor(picture.get(), RECT{half, f.top, f.right, f.bottom}, markColor), 20) << "the other bar's mark";
}

// The bottom axis's labels stay inside the chart: the last one, under the right end of the
// axis, is moved in rather than cut ("2,00" for "2,000").
TEST(Chart, TheLastLabelOfTheBottomAxisIsNotCutAtTheChartsEdge) {
  TForm form(nullptr);
  TChart* chart = PlainChart(&form);
  chart->BottomAxis()->SetMinMax(0, 2000);
  chart->LeftAxis()->SetMinMax(0, 100);
  auto* line = new TLineSeries(&form);
  line->SetParentChart(chart);
  // Twenty-one points at the same height keep the line at the middle of the plot, far from the row
  // of labels.
  for (int x = 0; x <= 2000; x += 100) line->AddXY(x, 50);
  auto picture = Render(chart);
  const RECT f = chart->ChartRect();
  // Text pixels (black) in the label row, right of the axis's end: the last label reaches past
  // the end of the axis, and none touches the chart's right edge.
  const RECT row{f.right, f.bottom + 4, chart->Width(), chart->Height()};
  EXPECT_GT(CountColor(picture.get(), row, clBlack), 3) << "the last label's right half";
  // The last two pixel columns have to be free of text: a label running over the edge would leave
  // black there.
  EXPECT_EQ(CountColor(picture.get(), RECT{chart->Width() - 2, f.bottom + 4, chart->Width(), chart->Height()}, clBlack), 0)
      << "nothing cut at the edge";
}
