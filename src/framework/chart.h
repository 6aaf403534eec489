// Charts: a panel that plots series of values (lines, points, bars), painted with GDI.
//
//  - TChart holds its series in the order they were added. A series belongs to its owner (the
//    form) and is shown by the chart it is given to (ParentChart); a stored form nests the
//    series inside the chart's object, which sets ParentChart.
//  - A series is a list of points: Add(value, label, colour) appends a point whose x is its
//    index; AddXY gives the x too. A point's colour clTeeColor means the series colour; a series
//    colour clTeeColor means the chart's palette colour for the series' place in the chart.
//  - Layout, inside the panel's one-pixel raised frame and an 8-pixel margin: the title lines at
//    the top (centred), the legend at the right, the left axis' labels and the bottom axis'
//    labels, and the plot area in what remains. With View3D the plot area's back wall is moved
//    up and right by the depth (Chart3DPercent of the smaller side of the plot area, halved),
//    the left wall and the floor join it to the front, and bars become boxes with a top and a
//    side face. Series draw on the front plane.
//  - Axis ranges: an automatic axis spans the values of the active series (a bar series also
//    spans 0, where its bars start), widened to whole label steps, and one step more at the top
//    when marks show, so that the highest mark fits. The step is 1, 2 or 5 times
//    a power of ten, chosen so that labels stay at least two and a half text heights apart. The
//    bottom axis of a chart with bars reaches half a step past the first and last point, so the
//    bars fit. A manual axis (Automatic off) spans Minimum..Maximum as given.
//  - Bottom-axis labels are the points' labels of the first active series that has any
//    (overlapping ones left out), otherwise the step values.
//  - Marks: a series with Marks.Visible shows each point's value in a small box above it; a
//    mark that would overlap the one before it is left out.
//  - The legend (when Visible) lists the series' titles with their colours; a chart with one
//    series whose points carry their own colours lists the points' labels instead.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/extctrls.h"
#include "framework/graphics.h"

class TCustomChart;

// "The chart chooses" (series and point colours).
constexpr TColor clTeeColor = clDefault;

class TChartTitle : public TPersistent {
  DECLARE_CLASS(TChartTitle, TPersistent)
 public:
  TChartTitle();
  ~TChartTitle() override;
  static void DeclareProperties(TPropertyList& props);

  TStrings* Text() const { return text_.get(); }
  void SetText(TStrings* text);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* font);
  void Assign(TPersistent* source) override;

  TNotifyEvent OnChange;

 private:
  void Changed(TObject*) { OnChange(this); }
  std::unique_ptr<TStringList> text_;
  std::unique_ptr<TFont> font_;
  bool visible_ = true;
};

class TChartLegend : public TPersistent {
  DECLARE_CLASS(TChartLegend, TPersistent)
 public:
  static void DeclareProperties(TPropertyList& props);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void Assign(TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  bool visible_ = true;
};

class TChartAxisTitle : public TPersistent {
  DECLARE_CLASS(TChartAxisTitle, TPersistent)
 public:
  static void DeclareProperties(TPropertyList& props);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  void Assign(TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  std::string caption_;
};

class TChartAxis : public TPersistent {
  DECLARE_CLASS(TChartAxis, TPersistent)
 public:
  explicit TChartAxis(bool horizontal = false);
  ~TChartAxis() override;
  static void DeclareProperties(TPropertyList& props);

  bool Automatic() const { return automatic_; }
  void SetAutomatic(bool value);
  double Minimum() const { return minimum_; }
  void SetMinimum(double value);
  double Maximum() const { return maximum_; }
  void SetMaximum(double value);
  // Both ends of a manual axis at once; Automatic turns off.
  void SetMinMax(double minimum, double maximum);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  TChartAxisTitle* Title() const { return title_.get(); }
  void SetTitle(TChartAxisTitle* title);
  bool Horizontal() const { return horizontal_; }

  // The range and the label step of the last layout (the chart's last paint or CalcLayout).
  double CalcMinimum() const { return calcMin_; }
  double CalcMaximum() const { return calcMax_; }
  double Increment() const { return increment_; }
  // The pixel of a value on the last layout (x for the bottom axis, y for the left one).
  int CalcPosValue(double value) const;

  void Assign(TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  friend class TCustomChart;
  void Changed(TObject*) { OnChange(this); }
  bool horizontal_;
  bool automatic_ = true;
  double minimum_ = 0;
  double maximum_ = 0;
  bool visible_ = true;
  std::unique_ptr<TChartAxisTitle> title_;
  double calcMin_ = 0, calcMax_ = 1, increment_ = 1;
  int startPos_ = 0, endPos_ = 1;  // pixels of calcMin_ and calcMax_
};

class TSeriesMarks : public TPersistent {
  DECLARE_CLASS(TSeriesMarks, TPersistent)
 public:
  static void DeclareProperties(TPropertyList& props);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void Assign(TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  bool visible_ = false;
};

enum TSeriesPointerStyle { psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond };
extern const TEnumInfo SeriesPointerStyleEnumInfo;

// The marker drawn at each point of a line or point series.
class TSeriesPointer : public TPersistent {
  DECLARE_CLASS(TSeriesPointer, TPersistent)
 public:
  explicit TSeriesPointer(bool visible = false) : visible_(visible) {}
  static void DeclareProperties(TPropertyList& props);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  TSeriesPointerStyle Style() const { return style_; }
  void SetStyle(TSeriesPointerStyle value);
  // Half the marker's width and height, in pixels.
  int HorizSize() const { return horizSize_; }
  void SetHorizSize(int value);
  int VertSize() const { return vertSize_; }
  void SetVertSize(int value);
  void Assign(TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  bool visible_;
  TSeriesPointerStyle style_ = psRectangle;
  int horizSize_ = 4;
  int vertSize_ = 4;
};

class TChartPainter;

class TChartSeries : public TComponent {
  DECLARE_CLASS(TChartSeries, TComponent)
 public:
  ~TChartSeries() override;
  static void DeclareProperties(TPropertyList& props);

  TCustomChart* ParentChart() const { return chart_; }
  // Moves the series to the chart (nullptr: shown nowhere).
  void SetParentChart(TCustomChart* chart);
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value);
  TColor SeriesColor() const { return seriesColor_; }
  void SetSeriesColor(TColor value);
  bool Active() const { return active_; }
  void SetActive(bool value);
  bool ShowInLegend() const { return showInLegend_; }
  void SetShowInLegend(bool value);
  // Each point takes the next palette colour unless it has its own.
  bool ColorEachPoint() const { return colorEachPoint_; }
  void SetColorEachPoint(bool value);
  TSeriesMarks* Marks() const { return marks_.get(); }
  void SetMarks(TSeriesMarks* marks);

  // Points. Each change redraws the chart, unless it comes between BeginUpdate and EndUpdate
  // (which nest): the chart is then redrawn once, at the last EndUpdate, when something changed.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  int Add(double value, const std::string& label = std::string(), TColor color = clTeeColor);
  int AddXY(double x, double y, const std::string& label = std::string(), TColor color = clTeeColor);
  void Delete(int index);  // EListError when out of range
  void Clear();
  int Count() const { return static_cast<int>(points_.size()); }
  double XValue(int index) const;
  double YValue(int index) const;
  const std::string& XLabel(int index) const;
  // The colour the point is drawn in (its own, the palette's or the series').
  TColor ValueColor(int index) const;
  // The series colour after clTeeColor is resolved.
  TColor Color() const;
  // The title shown in the legend: Title, or the component's name.
  std::string LegendTitle() const;

  // Bars start at 0, so their axis spans it.
  virtual bool SpansZero() const { return false; }
  virtual bool IsBar() const { return false; }

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

 protected:
  explicit TChartSeries(TComponent* owner);
  friend class TCustomChart;
  // Draws the series on the painter's plot area, then its marks (which may reach past it).
  virtual void Draw(TChartPainter& painter) const = 0;
  virtual void DrawMarks(TChartPainter& painter) const = 0;
  void Repaint();

 private:
  struct Point {
    double X, Y;
    std::string Label;
    TColor Color;
  };
  const Point& PointAt(int index) const;
  TCustomChart* chart_ = nullptr;
  std::string title_;
  TColor seriesColor_ = clTeeColor;
  bool active_ = true;
  bool showInLegend_ = true;
  bool colorEachPoint_ = false;
  std::unique_ptr<TSeriesMarks> marks_;
  std::vector<Point> points_;
  int updateCount_ = 0;
  bool changedInUpdate_ = false;
};

// Line and point series: values joined by lines and/or marked by pointers.
class TCustomSeries : public TChartSeries {
  DECLARE_CLASS(TCustomSeries, TChartSeries)
 public:
  ~TCustomSeries() override;
  static void DeclareProperties(TPropertyList& props);
  TSeriesPointer* Pointer() const { return pointer_.get(); }
  void SetPointer(TSeriesPointer* pointer);

 protected:
  TCustomSeries(TComponent* owner, bool lines, bool pointerVisible);
  void Draw(TChartPainter& painter) const override;
  void DrawMarks(TChartPainter& painter) const override;

 private:
  bool lines_;
  std::unique_ptr<TSeriesPointer> pointer_;
};

class TLineSeries : public TCustomSeries {
  DECLARE_CLASS(TLineSeries, TCustomSeries)
 public:
  explicit TLineSeries(TComponent* owner) : TCustomSeries(owner, true, false) {}
};

class TPointSeries : public TCustomSeries {
  DECLARE_CLASS(TPointSeries, TCustomSeries)
 public:
  explicit TPointSeries(TComponent* owner) : TCustomSeries(owner, false, true) {}
};

class TBarSeries : public TChartSeries {
  DECLARE_CLASS(TBarSeries, TChartSeries)
 public:
  explicit TBarSeries(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);
  // The share of a point's slot the bar takes, 1..100.
  int BarWidthPercent() const { return barWidthPercent_; }
  void SetBarWidthPercent(int value);
  bool SpansZero() const override { return true; }
  bool IsBar() const override { return true; }

 protected:
  void Draw(TChartPainter& painter) const override;
  void DrawMarks(TChartPainter& painter) const override;

 private:
  // The left and right pixel of the bar of a point.
  void BarEdges(TChartPainter& painter, int index, int& left, int& right) const;
  int barWidthPercent_ = 70;
};

class TCustomChart : public TCustomPanel {
  DECLARE_CLASS(TCustomChart, TCustomPanel)
 public:
  ~TCustomChart() override;
  static void DeclareProperties(TPropertyList& props);

  TChartTitle* Title() const { return title_.get(); }
  void SetTitle(TChartTitle* title);
  TChartLegend* Legend() const { return legend_.get(); }
  void SetLegend(TChartLegend* legend);
  TChartAxis* LeftAxis() const { return leftAxis_.get(); }
  void SetLeftAxis(TChartAxis* axis);
  TChartAxis* BottomAxis() const { return bottomAxis_.get(); }
  void SetBottomAxis(TChartAxis* axis);
  bool View3D() const { return view3D_; }
  void SetView3D(bool value);
  int Chart3DPercent() const { return chart3DPercent_; }
  void SetChart3DPercent(int value);  // kept within 1..100
  // The plot area's back wall.
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor value);

  int SeriesCount() const { return static_cast<int>(series_.size()); }
  TChartSeries* Series(int index) const;  // EListError when out of range
  void AddSeries(TChartSeries* series) { series->SetParentChart(this); }
  void RemoveSeries(TChartSeries* series);
  // The palette colour of a place (series or point index).
  static TColor PaletteColor(int index);

  // Lays the chart out for a canvas rectangle (axis ranges, the plot area) without drawing.
  void CalcLayout(TCanvas* canvas, const RECT& bounds);
  // The front plot area of the last layout.
  RECT ChartRect() const { return chartRect_; }
  // Paints the whole chart into a rectangle of any canvas.
  void PaintTo(TCanvas* canvas, const RECT& bounds);

  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;
  void WndProc(TMessage& message) override;

 protected:
  explicit TCustomChart(TComponent* owner);
  void Paint() override;

 private:
  friend class TChartSeries;
  friend class TChartPainter;
  void InsertSeries(TChartSeries* series);
  void ExtractSeries(TChartSeries* series);
  void Changed(TObject*) { Invalidate(); }
  struct Layout;
  Layout Arrange(TCanvas* canvas, const RECT& bounds);

  std::unique_ptr<TChartTitle> title_;
  std::unique_ptr<TChartLegend> legend_;
  std::unique_ptr<TChartAxis> leftAxis_;
  std::unique_ptr<TChartAxis> bottomAxis_;
  bool view3D_ = true;
  int chart3DPercent_ = 15;
  TColor backColor_ = clWhite;
  std::vector<TChartSeries*> series_;
  RECT chartRect_{0, 0, 0, 0};
  int depth_ = 0;
};

class TChart : public TCustomChart {
  DECLARE_CLASS(TChart, TCustomChart)
 public:
  explicit TChart(TComponent* owner) : TCustomChart(owner) {}
};
