// The chart: its attribute objects, its series and their drawing.
#include "framework/chart.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/format.h"
#include "framework/scope_guards.h"

// Keeps the objects that describe a chart and draws them as lines, points or bars. Paint gives an
// off-screen bitmap to PaintTo, which first calls Arrange to divide the area and store the plot
// rectangle, the 3-D depth and both axis scales in the chart. Series then draw through a
// TChartPainter, which turns values into pixels from that stored state, so a layout has to come
// before any drawing. Chart and series point at each other without the chart deleting its series,
// and SetParentChart keeps both sides in step. A change to a series ends in Invalidate on its
// chart.
const TEnumInfo SeriesPointerStyleEnumInfo{
    "TSeriesPointerStyle",
    {"psRectangle", "psCircle", "psTriangle", "psDownTriangle", "psCross", "psDiagCross", "psStar", "psDiamond"}};

namespace {

// The comma operator turns the call into an initialiser, so the classes are registered while
// static objects are set up and the constant itself only ever holds true.
[[maybe_unused]] const bool registered = (RegisterClasses({TChart::StaticClass(), TLineSeries::StaticClass(),
                                                          TPointSeries::StaticClass(), TBarSeries::StaticClass()}),
                                          true);

// These pixel sizes are used twice, by Arrange to reserve room and by PaintTo to draw in it, so
// both follow when one changes.
constexpr int kMargin = 8;
constexpr int kTick = 4;
constexpr int kSwatch = 12;
constexpr TColor kMarkColor = 0xE1FFFF;  // pale yellow

// The order matters: a series without a colour of its own takes the entry at its place in the
// chart, and ColorEachPoint takes the entry at the point's index. Reordering recolours such
// charts.
const TColor kPalette[] = {clRed,    clGreen, clYellow, clBlue, clWhite, clGray,   clFuchsia, clTeal,
                           clNavy,   clMaroon, clLime,  clOlive, clPurple, clSilver, clAqua,   clBlack};

// A colour with each channel scaled (the faces of 3-D walls and bars).
TColor Shade(TColor color, int percent) {
  // ColorToRGB comes first because a TColor may name a system colour, whose channels can't be read
  // directly. White at 60 percent gives 153 in each channel; percentages above 100 stop at 255.
  COLORREF rgb = ColorToRGB(color);
  auto channel = [percent](int c) { return std::min(255, c * percent / 100); };
  return static_cast<TColor>(RGB(channel(GetRValue(rgb)), channel(GetGValue(rgb)), channel(GetBValue(rgb))));
}

// 1, 2 or 5 times a power of ten, at least the raw step.
double NiceStep(double raw) {
  // Written as a negated comparison so that NaN is caught too. Zero, negative and infinite steps
  // also give 1, which keeps the logarithm below defined and the result above zero.
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  // The raw step is split into a power of ten and a factor from 1 up to 10. For 0.37 the power is
  // 0.1 and the factor 3.7, which rounds up to 5 and gives 0.5; for 7.3 the factor goes to 10 and
  // the step is 10.
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  double f = raw / power;
  double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
  return nice * power;
}

// Decimals that show a step's values.
int StepDecimals(double step) {
  if (step >= 1) return 0;
  // Step 0.5 needs one decimal (0.30 rounded up) and step 0.02 needs two (1.70 rounded up). The
  // small subtraction keeps a step of 0.1 at one decimal when its logarithm comes out a hair above
  // 1. More than six are never shown.
  return std::min(6, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

std::string NumberText(double value, int decimals) {
  return Format("%." + std::to_string(decimals) + "n", {value});
}

std::string ValueText(double value) {
  // Whole numbers below 1e15 are shown without decimals and everything else with two, so 3 has
  // none while 2.5 has two.
  return NumberText(value, value == std::floor(value) && std::fabs(value) < 1e15 ? 0 : 2);
}

// Sets every pen and brush property it depends on, because earlier drawing may have left a dotted
// pen or a clear brush behind.
void Outline(TCanvas* canvas, TColor fill) {
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetColor(clBlack);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(fill);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Attribute objects

TChartTitle::TChartTitle() : text_(new TStringList), font_(new TFont) {
  // Edits made directly to the lines or the font, not through this object's setters, are passed on
  // as changes of the title.
  text_->OnChange = [this](TObject* s) { Changed(s); };
  font_->OnChange = [this](TObject* s) { Changed(s); };
}

TChartTitle::~TChartTitle() = default;

void TChartTitle::DeclareProperties(TPropertyList& props) {
  props.Object("Text", &TChartTitle::Text, &TChartTitle::SetText);
  props.Boolean("Visible", &TChartTitle::Visible, &TChartTitle::SetVisible).Default(1);
  props.Object("Font", &TChartTitle::Font, &TChartTitle::SetFont);
}

// The argument is copied and not kept, so the caller still owns it. Null and the title's own list
// are ignored; the change is reported by the list through the hook set in the constructor.
void TChartTitle::SetText(TStrings* text) {
  if (text && text != text_.get()) text_->Assign(text);
}

void TChartTitle::SetVisible(bool value) {
  visible_ = value;
  OnChange(this);
}

void TChartTitle::SetFont(TFont* font) {
  if (font && font != font_.get()) font_->Assign(font);
}

void TChartTitle::Assign(TPersistent* source) {
  // Text, font and visibility each report their own change, so one assignment can send several
  // notices. A source of another type is left to the base class.
  if (auto other = dynamic_cast<TChartTitle*>(source)) {
    text_->Assign(other->text_.get());
    font_->Assign(other->font_.get());
    SetVisible(other->visible_);
    return;
  }
  TPersistent::Assign(source);
}

void TChartLegend::DeclareProperties(TPropertyList& props) {
  props.Boolean("Visible", &TChartLegend::Visible, &TChartLegend::SetVisible).Default(1);
}

void TChartLegend::SetVisible(bool value) {
  visible_ = value;
  OnChange(this);
}

void TChartLegend::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TChartLegend*>(source)) return SetVisible(other->visible_);
  TPersistent::Assign(source);
}

void TChartAxisTitle::DeclareProperties(TPropertyList& props) {
  props.String("Caption", &TChartAxisTitle::Caption, &TChartAxisTitle::SetCaption);
}

void TChartAxisTitle::SetCaption(const std::string& value) {
  caption_ = value;
  OnChange(this);
}

void TChartAxisTitle::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TChartAxisTitle*>(source)) return SetCaption(other->caption_);
  TPersistent::Assign(source);
}

TChartAxis::TChartAxis(bool horizontal) : horizontal_(horizontal), title_(new TChartAxisTitle) {
  // A new caption is passed on as a change of the axis, so the chart needs to listen to the axis
  // only.
  title_->OnChange = [this](TObject* s) { Changed(s); };
}

TChartAxis::~TChartAxis() = default;

void TChartAxis::DeclareProperties(TPropertyList& props) {
  props.Boolean("Automatic", &TChartAxis::Automatic, &TChartAxis::SetAutomatic).Default(1);
  props.Float("Minimum", &TChartAxis::Minimum, &TChartAxis::SetMinimum);
  props.Float("Maximum", &TChartAxis::Maximum, &TChartAxis::SetMaximum);
  props.Boolean("Visible", &TChartAxis::Visible, &TChartAxis::SetVisible).Default(1);
  props.Object("Title", &TChartAxis::Title, &TChartAxis::SetTitle);
}

void TChartAxis::SetAutomatic(bool value) {
  automatic_ = value;
  OnChange(this);
}

// The limit is stored even while the axis is automatic, but Scale reads it only once Automatic is
// off.
void TChartAxis::SetMinimum(double value) {
  minimum_ = value;
  OnChange(this);
}

void TChartAxis::SetMaximum(double value) {
  maximum_ = value;
  OnChange(this);
}

// Switches off automatic scaling as well, since the limits would otherwise be ignored, and reports
// the three changes with one notice.
void TChartAxis::SetMinMax(double minimum, double maximum) {
  automatic_ = false;
  minimum_ = minimum;
  maximum_ = maximum;
  OnChange(this);
}

void TChartAxis::SetVisible(bool value) {
  visible_ = value;
  OnChange(this);
}

void TChartAxis::SetTitle(TChartAxisTitle* title) {
  if (title && title != title_.get()) title_->Assign(title);
}

// Maps linearly from the scale of the last layout to pixels. With a scale of 0 to 10 from pixel
// 200 to pixel 0, the value 2.5 gives 200 - 50 = 150. Values outside the scale are not held back
// and land outside the plot; the drawing relies on clipping for them.
int TChartAxis::CalcPosValue(double value) const {
  double span = calcMax_ - calcMin_;
  // An empty or NaN span would divide by zero, so every value then falls on the start of the axis.
  if (!(span > 0)) return startPos_;
  return startPos_ + static_cast<int>(std::lround((value - calcMin_) / span * (endPos_ - startPos_)));
}

void TChartAxis::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TChartAxis*>(source)) {
    // Fields are copied directly to avoid a notice for each. The orientation and the scale
    // computed by the last layout stay this axis' own, so positions follow the new limits only
    // after the next layout.
    automatic_ = other->automatic_;
    minimum_ = other->minimum_;
    maximum_ = other->maximum_;
    visible_ = other->visible_;
    title_->Assign(other->title_.get());
    OnChange(this);
    return;
  }
  TPersistent::Assign(source);
}

void TSeriesMarks::DeclareProperties(TPropertyList& props) {
  // Written always: line and bar series of other programs differ in whether marks show at first.
  props.Boolean("Visible", &TSeriesMarks::Visible, &TSeriesMarks::SetVisible).NoDefault();
}

void TSeriesMarks::SetVisible(bool value) {
  visible_ = value;
  OnChange(this);
}

void TSeriesMarks::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TSeriesMarks*>(source)) return SetVisible(other->visible_);
  TPersistent::Assign(source);
}

void TSeriesPointer::DeclareProperties(TPropertyList& props) {
  // Written always: line series start without pointers, point series with them.
  props.Boolean("Visible", &TSeriesPointer::Visible, &TSeriesPointer::SetVisible).NoDefault();
  props.Enum("Style", &TSeriesPointer::Style, &TSeriesPointer::SetStyle, SeriesPointerStyleEnumInfo)
      .Default(psRectangle);
  props.Integer("HorizSize", &TSeriesPointer::HorizSize, &TSeriesPointer::SetHorizSize).Default(4);
  props.Integer("VertSize", &TSeriesPointer::VertSize, &TSeriesPointer::SetVertSize).Default(4);
}

void TSeriesPointer::SetVisible(bool value) {
  visible_ = value;
  OnChange(this);
}

void TSeriesPointer::SetStyle(TSeriesPointerStyle value) {
  style_ = value;
  OnChange(this);
}

void TSeriesPointer::SetHorizSize(int value) {
  // At least 1, so that a visible pointer never shrinks to nothing. The size is a half width: the
  // shape reaches this far to each side of its point.
  horizSize_ = std::max(1, value);
  OnChange(this);
}

void TSeriesPointer::SetVertSize(int value) {
  vertSize_ = std::max(1, value);
  OnChange(this);
}

void TSeriesPointer::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TSeriesPointer*>(source)) {
    // The sizes need no new limit here, because the source's setters have already applied it.
    visible_ = other->visible_;
    style_ = other->style_;
    horizSize_ = other->horizSize_;
    vertSize_ = other->vertSize_;
    OnChange(this);
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------------------------
// The painter: what series need to draw on the last layout.

class TChartPainter {
 public:
  // Holds a reference to the chart and a borrowed canvas, so it must not outlive the paint call
  // that makes it. It is valid only after Arrange has filled the axes, the depth and the plot
  // rectangle.
  TChartPainter(const TCustomChart& chart, TCanvas* canvas) : Chart(chart), Canvas(canvas) {}
  const TCustomChart& Chart;
  TCanvas* Canvas;
  // The last mark drawn, so that a mark over it is left out.
  RECT LastMark{0, 0, 0, 0};

  int X(double value) const { return Chart.bottomAxis_->CalcPosValue(value); }
  int Y(double value) const { return Chart.leftAxis_->CalcPosValue(value); }
  int Depth() const { return Chart.depth_; }
  RECT Front() const { return Chart.chartRect_; }
  // The y where bars start: 0, or the nearer end of the axis when 0 is outside it.
  int Origin() const {
    // On a scale of 10 to 50 the inner minimum gives 0 and the outer maximum 10, so bars stand on
    // the bottom edge. On -50 to -10 it gives -10, and bars hang from the top edge.
    const TChartAxis& a = *Chart.leftAxis_;
    return Y(std::max(a.CalcMinimum(), std::min(0.0, a.CalcMaximum())));
  }
  // The place of a bar series among the chart's active bar series, and their number.
  void BarSlot(const TChartSeries* series, int& index, int& count) const {
    // Inactive series take no slot, so the others close up: with three bar series and the second
    // inactive, the third gets index 1 of 2. A series that is not among them gets index 0, and the
    // count may be 0, which the caller has to handle.
    index = 0;
    count = 0;
    for (TChartSeries* s : Chart.series_) {
      if (!s->Active() || !s->IsBar()) continue;
      if (s == series) index = count;
      ++count;
    }
  }

  void Mark(int x, int y, double value, bool above) {
    std::string text = ValueText(value);
    SIZE size = Canvas->TextExtent(text);
    // The box is the text with 3 pixels on each side and 1 above and below, 4 pixels away from the
    // anchor. A text of 20 by 13 at x 100, y 50, placed above, gives 87 to 113 across and 31 to 46
    // down.
    RECT box{x - size.cx / 2 - 3, 0, x - size.cx / 2 + size.cx + 3, 0};
    if (above) {
      box.bottom = y - 4;
      box.top = box.bottom - size.cy - 2;
    } else {
      box.top = y + 4;
      box.bottom = box.top + size.cy + 2;
    }
    RECT overlap;
    // The test is against the last mark drawn, not against all of them, which suits points that
    // run in one direction. The starting rectangle is empty and intersects nothing, so the first
    // mark is never left out.
    if (IntersectRect(&overlap, &box, &LastMark)) return;
    // Recorded only when the mark is really drawn; a skipped one must not block those after it.
    LastMark = box;
    Outline(Canvas, kMarkColor);
    Canvas->Rectangle(box);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(box.left + 3, box.top + 1, text);
  }
};

// ---------------------------------------------------------------------------------------------
// Series

TChartSeries::TChartSeries(TComponent* owner) : TComponent(owner), marks_(new TSeriesMarks) {
  // Goes through Repaint and not straight to the chart, so that changes to the marks are also held
  // back during an update.
  marks_->OnChange = [this](TObject*) { Repaint(); };
}

TChartSeries::~TChartSeries() {
  // Takes the series out of the chart's list, which would otherwise keep a pointer to a destroyed
  // object. When the chart went first, its destructor has already cleared chart_.
  if (chart_) chart_->ExtractSeries(this);
}

void TChartSeries::DeclareProperties(TPropertyList& props) {
  // The nesting of a stored form gives the chart.
  props.Object("ParentChart", &TChartSeries::ParentChart, &TChartSeries::SetParentChart).NotStored();
  props.String("Title", &TChartSeries::Title, &TChartSeries::SetTitle);
  props.Integer("SeriesColor", &TChartSeries::SeriesColor, &TChartSeries::SetSeriesColor)
      .Default(clTeeColor)
      .Idents(IdentToColor, ColorToIdent);
  props.Boolean("Active", &TChartSeries::Active, &TChartSeries::SetActive).Default(1);
  props.Boolean("ShowInLegend", &TChartSeries::ShowInLegend, &TChartSeries::SetShowInLegend).Default(1);
  props.Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint);
  props.Object("Marks", &TChartSeries::Marks, &TChartSeries::SetMarks);
}

// The way to move a series between charts, since it updates the list and the back pointer
// together. Null only detaches. The early return matters: InsertSeries appends without looking, so
// setting the same chart again would otherwise list the series twice.
void TChartSeries::SetParentChart(TCustomChart* chart) {
  if (chart_ == chart) return;
  if (chart_) chart_->ExtractSeries(this);
  chart_ = nullptr;
  if (chart) chart->InsertSeries(this);
  chart_ = chart;
  Repaint();
}

TComponent* TChartSeries::GetParentComponent() const { return chart_; }

void TChartSeries::SetParentComponent(TComponent* parent) {
  // A parent that is not a chart, or null, is ignored and leaves the series where it is.
  if (auto chart = dynamic_cast<TCustomChart*>(parent)) SetParentChart(chart);
}

void TChartSeries::SetTitle(const std::string& value) {
  title_ = value;
  Repaint();
}

void TChartSeries::SetSeriesColor(TColor value) {
  seriesColor_ = value;
  Repaint();
}

void TChartSeries::SetActive(bool value) {
  active_ = value;
  Repaint();
}

void TChartSeries::SetShowInLegend(bool value) {
  showInLegend_ = value;
  Repaint();
}

void TChartSeries::SetColorEachPoint(bool value) {
  colorEachPoint_ = value;
  Repaint();
}

void TChartSeries::SetMarks(TSeriesMarks* marks) {
  if (marks && marks != marks_.get()) marks_->Assign(marks);
}

void TChartSeries::Repaint() {
  // During an update only the fact of a change is noted. Many added points then cost one repaint,
  // which EndUpdate asks for.
  if (updateCount_ > 0) {
    changedInUpdate_ = true;
    return;
  }
  if (chart_) chart_->Invalidate();
}

void TChartSeries::EndUpdate() {
  // Updates nest: at a count of 2 the first call only lowers it to 1, and the second one repaints.
  // A call without an open update does nothing, so the count can't go below zero.
  if (updateCount_ == 0 || --updateCount_ > 0) return;
  if (changedInUpdate_) {
    // The count is already 0 here, so this Repaint reaches the chart and is not noted again.
    changedInUpdate_ = false;
    Repaint();
  }
}

int TChartSeries::Add(double value, const std::string& label, TColor color) {
  // Takes the number of points so far as x: 0 for the first point, 3 for the fourth.
  return AddXY(static_cast<double>(Count()), value, label, color);
}

int TChartSeries::AddXY(double x, double y, const std::string& label, TColor color) {
  // Adding may move the stored points, so a reference from PointAt or XLabel must not be held
  // across it.
  points_.push_back(Point{x, y, label, color});
  Repaint();
  return Count() - 1;
}

const TChartSeries::Point& TChartSeries::PointAt(int index) const {
  // The single index check behind the values, labels, colours and deletion of points.
  if (index < 0 || index >= Count()) RaiseListIndexError(index);
  return points_[static_cast<size_t>(index)];
}

void TChartSeries::Delete(int index) {
  // Called only for its index check, before the iterator is formed.
  PointAt(index);
  points_.erase(points_.begin() + index);
  Repaint();
}

void TChartSeries::Clear() {
  points_.clear();
  Repaint();
}

double TChartSeries::XValue(int index) const { return PointAt(index).X; }
double TChartSeries::YValue(int index) const { return PointAt(index).Y; }
const std::string& TChartSeries::XLabel(int index) const { return PointAt(index).Label; }

TColor TChartSeries::Color() const {
  // clTeeColor stands for no colour of its own. The colour then comes from the palette by the
  // series' place in the chart, inactive series included, so hiding a series does not recolour the
  // others but removing an earlier one does. Without a chart the place is 0.
  if (seriesColor_ != clTeeColor) return seriesColor_;
  int place = 0;
  if (chart_)
    for (int i = 0; i < chart_->SeriesCount(); ++i)
      if (chart_->Series(i) == this) place = i;
  return TCustomChart::PaletteColor(place);
}

TColor TChartSeries::ValueColor(int index) const {
  // The point's own colour wins, then the palette when each point is coloured by its index, and
  // last the colour of the series.
  const Point& p = PointAt(index);
  if (p.Color != clTeeColor) return p.Color;
  return colorEachPoint_ ? TCustomChart::PaletteColor(index) : Color();
}

std::string TChartSeries::LegendTitle() const { return title_.empty() ? Name() : title_; }

TCustomSeries::TCustomSeries(TComponent* owner, bool lines, bool pointerVisible)
    : TChartSeries(owner), lines_(lines), pointer_(new TSeriesPointer(pointerVisible)) {
  pointer_->OnChange = [this](TObject*) { Repaint(); };
}

TCustomSeries::~TCustomSeries() = default;

void TCustomSeries::DeclareProperties(TPropertyList& props) {
  props.Object("Pointer", &TCustomSeries::Pointer, &TCustomSeries::SetPointer);
}

void TCustomSeries::SetPointer(TSeriesPointer* pointer) {
  if (pointer && pointer != pointer_.get()) pointer_->Assign(pointer);
}

// Works in two passes, so that the pointers lie on top of the lines. Both passes leave out points
// with a NaN or infinite coordinate, which have no place on the axes.
void TCustomSeries::Draw(TChartPainter& painter) const {
  TCanvas* canvas = painter.Canvas;
  std::vector<POINT> run;
  auto flush = [&] {
    // A line needs two points. In a line series with the values 1, 2, NaN and 4, the first two are
    // joined and the last has no segment.
    if (run.size() > 1) {
      canvas->Pen()->SetStyle(psSolid);
      canvas->Pen()->SetWidth(1);
      canvas->Pen()->SetColor(Color());
      canvas->Polyline(run);
    }
    run.clear();
  };
  for (int i = 0; i < Count(); ++i) {
    if (!std::isfinite(YValue(i)) || !std::isfinite(XValue(i))) {
      flush();
      continue;
    }
    run.push_back(POINT{painter.X(XValue(i)), painter.Y(YValue(i))});
  }
  if (lines_) flush();

  if (pointer_->Visible()) {
    int h = pointer_->HorizSize(), v = pointer_->VertSize();
    for (int i = 0; i < Count(); ++i) {
      if (!std::isfinite(YValue(i)) || !std::isfinite(XValue(i))) continue;
      int x = painter.X(XValue(i)), y = painter.Y(YValue(i));
      // Set again for each point, because the colour can differ and the stroke shapes below change
      // the pen.
      Outline(canvas, ValueColor(i));
      switch (pointer_->Style()) {
        // GDI leaves out the right and bottom edge, so the extra 1 makes the shape symmetric: with
        // a half width of 4 at x 100 it covers 96 to 104. LineTo likewise leaves out its last
        // pixel.
        case psCircle: canvas->Ellipse(x - h, y - v, x + h + 1, y + v + 1); break;
        case psTriangle: canvas->Polygon({{x, y - v}, {x + h, y + v}, {x - h, y + v}}); break;
        case psDownTriangle: canvas->Polygon({{x, y + v}, {x + h, y - v}, {x - h, y - v}}); break;
        case psDiamond: canvas->Polygon({{x, y - v}, {x + h, y}, {x, y + v}, {x - h, y}}); break;
        case psCross:
        case psDiagCross:
        case psStar:
          // These shapes have no area to fill, so the pen has to carry the point's colour in place
          // of the black that Outline set.
          canvas->Pen()->SetColor(ValueColor(i));
          canvas->MoveTo(x - h, y);
          canvas->LineTo(x + h + 1, y);
          canvas->MoveTo(x, y - v);
          canvas->LineTo(x, y + v + 1);
          break;
        default: canvas->Rectangle(x - h, y - v, x + h + 1, y + v + 1); break;
      }
    }
  }
}

void TCustomSeries::DrawMarks(TChartPainter& painter) const {
  // Marks start from the top of the pointer when pointers are shown, so that the box does not
  // cover the shape.
  if (!Marks()->Visible()) return;
  for (int i = 0; i < Count(); ++i)
    if (std::isfinite(YValue(i)) && std::isfinite(XValue(i)))
      painter.Mark(painter.X(XValue(i)), painter.Y(YValue(i)) - (pointer_->Visible() ? pointer_->VertSize() : 0),
                   YValue(i), true);
}

TBarSeries::TBarSeries(TComponent* owner) : TChartSeries(owner) {}

void TBarSeries::DeclareProperties(TPropertyList& props) {
  props.Integer("BarWidthPercent", &TBarSeries::BarWidthPercent, &TBarSeries::SetBarWidthPercent).Default(70);
}

void TBarSeries::SetBarWidthPercent(int value) {
  // At 100 percent the bars of neighbouring whole x values touch; lower values leave a gap between
  // the groups.
  barWidthPercent_ = std::max(1, std::min(value, 100));
  Repaint();
}

// Splits the width of a group among the active bar series. At 100 pixels per x unit, 70 percent
// and two series, the group is 70 wide and each bar 35: around x pixel 200 the first runs from 165
// to 200 and the second from 200 to 235.
void TBarSeries::BarEdges(TChartPainter& painter, int index, int& left, int& right) const {
  int place, count;
  painter.BarSlot(this, place, count);
  // A series that is not counted can leave this at 0, and the division below needs at least 1.
  count = std::max(1, count);
  // Measures one x unit in pixels. It works even when 0 and 1 are off the axis, because
  // CalcPosValue does not limit its results. The minimums of 1 below keep bars visible when a unit
  // is less than a pixel.
  double unit = std::fabs(static_cast<double>(painter.X(1) - painter.X(0)));
  int total = std::max(1, static_cast<int>(unit * barWidthPercent_ / 100));
  int each = std::max(1, total / count);
  left = painter.X(XValue(index)) - total / 2 + place * each;
  right = left + each;
}

void TBarSeries::Draw(TChartPainter& painter) const {
  TCanvas* canvas = painter.Canvas;
  int origin = painter.Origin();
  int d = painter.Depth();
  for (int i = 0; i < Count(); ++i) {
    double value = YValue(i);
    if (!std::isfinite(value) || !std::isfinite(XValue(i))) continue;
    int left, right;
    BarEdges(painter, i, left, right);
    int y = painter.Y(value);
    // A negative value lies below the origin in pixels, so the two ends are sorted and the same
    // drawing serves both directions.
    int top = std::min(y, origin), bottom = std::max(y, origin);
    TColor color = ValueColor(i);
    // The side and the top are drawn in darker shades before the front, whose outline then covers
    // the shared edges. The depth runs up and to the right, as it does for the walls.
    if (d > 0) {
      Outline(canvas, Shade(color, 60));
      canvas->Polygon({{right, top}, {right + d, top - d}, {right + d, bottom - d}, {right, bottom}});
      Outline(canvas, Shade(color, 80));
      canvas->Polygon({{left, top}, {left + d, top - d}, {right + d, top - d}, {right, top}});
    }
    Outline(canvas, color);
    canvas->Rectangle(left, top, right + 1, bottom + 1);
  }
}

void TBarSeries::DrawMarks(TChartPainter& painter) const {
  if (!Marks()->Visible()) return;
  int origin = painter.Origin();
  int d = painter.Depth();
  for (int i = 0; i < Count(); ++i) {
    if (!std::isfinite(YValue(i)) || !std::isfinite(XValue(i))) continue;
    // A bar of no height has nothing to label: an empty chart shows no row of boxed zeros.
    if (YValue(i) == 0) continue;
    int left, right;
    BarEdges(painter, i, left, right);
    int y = painter.Y(YValue(i));
    // Compared in pixels and not by sign, so a value too small to move off the origin has its mark
    // above.
    bool up = y <= origin;
    // The mark is moved to the middle of the 3-D body and above its top face. With a depth of 10,
    // a bar from 165 to 200 with its top at 80 puts the anchor at 187, 70. Marks of downward bars
    // hang from the front edge without the lift.
    painter.Mark((left + right) / 2 + d / 2, y - (up ? d : 0), YValue(i), up);
  }
}

// ---------------------------------------------------------------------------------------------
// The chart

struct TCustomChart::Layout {
  // What one Arrange pass hands to PaintTo. An empty title rectangle or an empty item list means
  // that part is not drawn. The plot rectangle, the depth and the axis scales are kept in the
  // chart itself, because they are needed after the pass.
  RECT Title{0, 0, 0, 0};
  RECT Legend{0, 0, 0, 0};
  struct Item {
    std::string Text;
    TColor Color;
  };
  std::vector<Item> Items;
  int ItemHeight = 0;
  // Measured in the chart's font, not in the title's.
  int TextHeight = 0;
};

TCustomChart::TCustomChart(TComponent* owner)
    : TCustomPanel(owner),
      title_(new TChartTitle),
      legend_(new TChartLegend),
      leftAxis_(new TChartAxis(false)),
      bottomAxis_(new TChartAxis(true)) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks,
                                csReplicatable});
  SetBoundsFields(0, 0, 400, 250);
  // All four attribute objects share one handler. They are never replaced afterwards, only
  // assigned to, so these hooks last as long as the chart.
  auto changed = [this](TObject* s) { Changed(s); };
  title_->OnChange = changed;
  legend_->OnChange = changed;
  leftAxis_->OnChange = changed;
  bottomAxis_->OnChange = changed;
}

TCustomChart::~TCustomChart() {
  // The series are not deleted here and may live on, so their back pointers are cleared; a later
  // series destructor would otherwise call into a chart that is gone.
  for (TChartSeries* s : series_) s->chart_ = nullptr;
  series_.clear();
}

void TCustomChart::DeclareProperties(TPropertyList& props) {
  props.Object("Title", &TCustomChart::Title, &TCustomChart::SetTitle);
  props.Object("Legend", &TCustomChart::Legend, &TCustomChart::SetLegend);
  props.Object("LeftAxis", &TCustomChart::LeftAxis, &TCustomChart::SetLeftAxis);
  props.Object("BottomAxis", &TCustomChart::BottomAxis, &TCustomChart::SetBottomAxis);
  props.Boolean("View3D", &TCustomChart::View3D, &TCustomChart::SetView3D).Default(1);
  props.Integer("Chart3DPercent", &TCustomChart::Chart3DPercent, &TCustomChart::SetChart3DPercent).Default(15);
  props.Integer("BackColor", &TCustomChart::BackColor, &TCustomChart::SetBackColor)
      .Default(clWhite)
      .Idents(IdentToColor, ColorToIdent);
}

void TCustomChart::SetTitle(TChartTitle* title) {
  if (title && title != title_.get()) title_->Assign(title);
}
void TCustomChart::SetLegend(TChartLegend* legend) {
  if (legend && legend != legend_.get()) legend_->Assign(legend);
}
void TCustomChart::SetLeftAxis(TChartAxis* axis) {
  if (axis && axis != leftAxis_.get()) leftAxis_->Assign(axis);
}
void TCustomChart::SetBottomAxis(TChartAxis* axis) {
  if (axis && axis != bottomAxis_.get()) bottomAxis_->Assign(axis);
}

void TCustomChart::SetView3D(bool value) {
  view3D_ = value;
  Invalidate();
}

void TCustomChart::SetChart3DPercent(int value) {
  // Arrange takes half of this percentage of the plot's shorter side as depth, so even 100 leaves
  // room for the front.
  chart3DPercent_ = std::max(1, std::min(value, 100));
  Invalidate();
}

void TCustomChart::SetBackColor(TColor value) {
  backColor_ = value;
  Invalidate();
}

TChartSeries* TCustomChart::Series(int index) const {
  if (index < 0 || index >= SeriesCount()) RaiseListIndexError(index);
  return series_[static_cast<size_t>(index)];
}

void TCustomChart::RemoveSeries(TChartSeries* series) {
  // Only detaches the series; it is not deleted. A series of another chart, or null, is left
  // alone.
  if (series && series->chart_ == this) series->SetParentChart(nullptr);
}

void TCustomChart::InsertSeries(TChartSeries* series) {
  // Only the chart's side of the link: SetParentChart sets the series' pointer and makes sure that
  // the series is not yet in the list.
  series_.push_back(series);
  Invalidate();
}

void TCustomChart::ExtractSeries(TChartSeries* series) {
  // Keeps the order of the others, which decides their palette colours and drawing order. The
  // series' own pointer is left for the caller to clear.
  series_.erase(std::remove(series_.begin(), series_.end(), series), series_.end());
  if (!IsDestroying()) Invalidate();
}

TColor TCustomChart::PaletteColor(int index) {
  constexpr int count = static_cast<int>(sizeof(kPalette) / sizeof(kPalette[0]));
  // The second modulo brings negative indexes into range. With 16 colours, 17 gives entry 1 and -1
  // gives entry 15.
  return kPalette[((index % count) + count) % count];
}

void TCustomChart::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  TCustomPanel::GetChildren(proc, root);
  // A series is no child control, so the base class does not report it. Those with another owner
  // than root are left out.
  for (TChartSeries* s : series_)
    if (s->Owner() == root) proc(s);
}

void TCustomChart::WndProc(TMessage& message) {
  if (message.Msg == CM_FONTCHANGED || message.Msg == CM_COLORCHANGED) Invalidate();
  TCustomPanel::WndProc(message);
}

namespace {

// The range of an axis over pixels, with labels at least `spacing` pixels apart.
void Scale(TChartAxis& axis, bool haveData, double low, double high, int pixels, int spacing, bool halfPad,
           bool roomAbove, double& calcMin, double& calcMax, double& step) {
  // The number of labels that fit, at least one: 200 pixels at a spacing of 32 allow 6. It sets
  // the raw step that NiceStep rounds up.
  int labels = std::max(1, pixels / std::max(1, spacing));
  if (!axis.Automatic()) {
    calcMin = axis.Minimum();
    // A fixed maximum that is not above the minimum is replaced by minimum + 1, since the axis
    // needs a positive span. Fixed limits are otherwise used as they are, without rounding to the
    // step.
    calcMax = axis.Maximum() > axis.Minimum() ? axis.Maximum() : axis.Minimum() + 1;
    step = NiceStep((calcMax - calcMin) / labels);
    return;
  }
  if (!haveData) {
    low = 0;
    high = 1;
  }
  // Half a unit on each side leaves room for the bars at the first and last x. Data from 0 to 4
  // gives -0.5 to 4.5, and the step is at least 1, so no labels fall between whole units.
  if (halfPad) {
    step = std::max(1.0, NiceStep((high - low + 1) / labels));
    calcMin = low - 0.5;
    calcMax = high + 0.5;
    return;
  }
  // One value has no extent, so 5 becomes the range 4 to 6 and ends up in the middle.
  if (high == low) {
    low -= 1;
    high += 1;
  }
  step = NiceStep((high - low) / labels);
  // Both ends are moved out to whole steps. Data from 3 to 47 with 6 labels has a raw step of
  // 7.33, so the step is 10 and the scale 0 to 50; with room for marks above it goes to 60.
  calcMin = std::floor(low / step) * step;
  calcMax = std::ceil(high / step) * step;
  if (calcMax <= calcMin) calcMax = calcMin + step;
  if (roomAbove) calcMax += step;
}

}  // namespace

// Cuts the title, the legend and the axis texts off r in turn; what is left is for the plot. The
// left axis is scaled before the bottom one, because the width of its labels decides how much
// width the bottom axis gets. Besides the returned parts it writes the chart's depth, plot
// rectangle and axis scales, and it leaves the chart's font on the canvas.
TCustomChart::Layout TCustomChart::Arrange(TCanvas* canvas, const RECT& bounds) {
  Layout layout;
  RECT r = bounds;
  InflateRect(&r, -(1 + kMargin), -(1 + kMargin));

  if (title_->Visible() && title_->Text()->Count() > 0) {
    canvas->Font()->Assign(title_->Font());
    int lineHeight = canvas->TextHeight("Ag");
    layout.Title = RECT{r.left, r.top, r.right, r.top + lineHeight * title_->Text()->Count()};
    r.top = layout.Title.bottom + 6;
  }
  canvas->Font()->Assign(Font());
  layout.TextHeight = canvas->TextHeight("0");

  // Legend items.
  std::vector<TChartSeries*> active;
  for (TChartSeries* s : series_)
    if (s->Active()) active.push_back(s);
  if (legend_->Visible()) {
    std::vector<TChartSeries*> shown;
    for (TChartSeries* s : active)
      if (s->ShowInLegend()) shown.push_back(s);
    // One shown series whose points differ in colour gets a legend entry for each point, since its
    // title alone would not explain the colours. With two or more series the entries are always
    // the titles.
    bool ownColours = false;
    if (shown.size() == 1) {
      TChartSeries* s = shown.front();
      ownColours = s->ColorEachPoint();
      for (int i = 0; i < s->Count() && !ownColours; ++i) ownColours = s->ValueColor(i) != s->Color();
    }
    if (ownColours) {
      TChartSeries* s = shown.front();
      for (int i = 0; i < s->Count(); ++i)
        layout.Items.push_back({s->XLabel(i).empty() ? ValueText(s->YValue(i)) : s->XLabel(i), s->ValueColor(i)});
    } else {
      for (TChartSeries* s : shown) layout.Items.push_back({s->LegendTitle(), s->Color()});
    }
  }
  if (!layout.Items.empty()) {
    layout.ItemHeight = std::max(layout.TextHeight, kSwatch) + 2;
    // Entries that don't fit are dropped from the end, but one always stays. With 100 pixels of
    // height and entries of 15, (100 - 8) / 15 leaves room for 6.
    int room = std::max(1, (r.bottom - r.top - 8) / layout.ItemHeight);
    if (static_cast<int>(layout.Items.size()) > room) layout.Items.resize(static_cast<size_t>(room));
    int textWidth = 0;
    for (const auto& item : layout.Items) textWidth = std::max(textWidth, canvas->TextWidth(item.Text));
    // The padding, swatch, gap, text and right padding; a text of 40 pixels gives 68. PaintTo
    // repeats the same offsets, so the two have to change together.
    int width = 4 + kSwatch + 6 + textWidth + 6;
    layout.Legend = RECT{r.right - width, r.top, r.right,
                         r.top + 8 + layout.ItemHeight * static_cast<int>(layout.Items.size())};
    r.right = layout.Legend.left - kMargin;
  }

  // Room below for the bottom axis, to the left for the left axis' title.
  if (bottomAxis_->Visible()) {
    // Tick, gap and one line of labels, and a second line for the caption when there is one. At a
    // text height of 13 that is 19 pixels, or 34 with a caption.
    r.bottom -= kTick + 2 + layout.TextHeight;
    if (!bottomAxis_->Title()->Caption().empty()) r.bottom -= layout.TextHeight + 2;
  }
  // The caption is turned on its side, so it takes its height from the width. The room for the
  // labels is taken later, once the step is known.
  if (leftAxis_->Visible() && !leftAxis_->Title()->Caption().empty()) r.left += layout.TextHeight + 4;

  // The data's extent.
  bool haveY = false, haveX = false, bars = false, marks = false;
  double lowY = 0, highY = 0, lowX = 0, highX = 0;
  for (TChartSeries* s : active) {
    if (s->IsBar()) bars = true;
    if (s->Marks()->Visible() && s->Count() > 0) marks = true;
    // Series that span zero pull 0 into the range, so values from 20 to 50 give a scale that
    // starts at 0. The flag also makes 0 the starting extent when no value has been seen yet.
    if (s->SpansZero() && s->Count() > 0) {
      lowY = haveY ? std::min(lowY, 0.0) : 0.0;
      highY = haveY ? std::max(highY, 0.0) : 0.0;
      haveY = true;
    }
    for (int i = 0; i < s->Count(); ++i) {
      double x = s->XValue(i), y = s->YValue(i);
      if (std::isfinite(y)) {
        lowY = haveY ? std::min(lowY, y) : y;
        highY = haveY ? std::max(highY, y) : y;
        haveY = true;
      }
      if (std::isfinite(x)) {
        lowX = haveX ? std::min(lowX, x) : x;
        highX = haveX ? std::max(highX, x) : x;
        haveX = true;
      }
    }
  }

  int width = std::max(1, static_cast<int>(r.right - r.left)), height = std::max(1, static_cast<int>(r.bottom - r.top));
  // At 15 percent, a plot of 300 by 200 gets a depth of 200 * 15 / 200 = 15 pixels. The size is
  // taken before the left labels are cut off.
  depth_ = view3D_ ? std::min(width, height) * chart3DPercent_ / 200 : 0;
  // The front plane gives up the depth at the top and on the right, so that the back wall, moved
  // up and right by the same amount, still fits.
  RECT front{r.left, r.top + depth_, r.right - depth_, r.bottom};
  int spacing = layout.TextHeight * 5 / 2;
  TChartAxis& left = *leftAxis_;
  // Visible marks ask for one more step above the data, so that the box over the highest point has
  // room.
  Scale(left, haveY, lowY, highY, static_cast<int>(front.bottom - front.top), spacing, false, marks, left.calcMin_,
        left.calcMax_, left.increment_);
  if (left.Visible()) {
    int decimals = StepDecimals(left.increment_);
    int labelWidth = 0;
    // Measures the labels that PaintTo will draw, to find the widest. The small subtraction keeps
    // a quotient such as 7.0000000001 at 7, where rounding up would lose the first label.
    for (double v = std::ceil(left.calcMin_ / left.increment_ - 1e-9) * left.increment_; v <= left.calcMax_ + 1e-9;
         v += left.increment_)
      labelWidth = std::max(labelWidth, canvas->TextWidth(NumberText(v, decimals)));
    front.left += labelWidth + kTick + 2;
  }
  // Very small bounds could turn the rectangle inside out; one pixel each way keeps both axes
  // running in the right direction.
  front.right = std::max(front.right, front.left + 1);
  front.bottom = std::max(front.bottom, front.top + 1);
  // The axis starts at the bottom, as pixels grow downwards and values upwards.
  left.startPos_ = front.bottom;
  left.endPos_ = front.top;

  TChartAxis& bottom = *bottomAxis_;
  // Labels stand side by side here, so the spacing must also hold the width of a five-digit
  // number.
  int labelSpacing = std::max(spacing, canvas->TextWidth("00000") + 8);
  Scale(bottom, haveX, lowX, highX, static_cast<int>(front.right - front.left), labelSpacing, bars, false,
        bottom.calcMin_, bottom.calcMax_, bottom.increment_);
  bottom.startPos_ = front.left;
  bottom.endPos_ = front.right;
  chartRect_ = front;
  return layout;
}

// Brings the scales and the plot rectangle up to date for a canvas without drawing, so that
// CalcPosValue can be used before a paint. The title and legend parts are dropped.
void TCustomChart::CalcLayout(TCanvas* canvas, const RECT& bounds) { Arrange(canvas, bounds); }

void TCustomChart::PaintTo(TCanvas* canvas, const RECT& bounds) {
  canvas->Font()->Assign(Font());
  Layout layout = Arrange(canvas, bounds);
  HDC dc = canvas->Handle();
  // Saves the caller's clipping, which the next call narrows to the bounds; the matching RestoreDC
  // at the end brings it back.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);

  // Panel and frame.
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(bounds);
  RECT frame = bounds;
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetColor(clBtnHighlight);
  canvas->Polyline({{frame.left, frame.bottom - 1}, {frame.left, frame.top}, {frame.right - 1, frame.top}});
  canvas->Pen()->SetColor(clBtnShadow);
  // Polyline leaves out its last pixel, so the bottom edge runs to one pixel beyond the left
  // corner.
  canvas->Polyline({{frame.right - 1, frame.top}, {frame.right - 1, frame.bottom - 1}, {frame.left - 1, frame.bottom - 1}});

  // Title.
  if (layout.Title.bottom > layout.Title.top) {
    canvas->Font()->Assign(title_->Font());
    canvas->Brush()->SetStyle(bsClear);
    int y = layout.Title.top;
    for (int i = 0; i < title_->Text()->Count(); ++i) {
      std::string line = title_->Text()->Strings(i);
      SIZE size = canvas->TextExtent(line);
      // Each line is centred by its own width.
      canvas->TextOut(layout.Title.left + (layout.Title.right - layout.Title.left - size.cx) / 2, y, line);
      y += size.cy;
    }
    canvas->Font()->Assign(Font());
  }

  // Walls.
  RECT f = chartRect_;
  int d = depth_;
  // The back wall is the front rectangle moved up and right by the depth; the side wall and the
  // floor join the two in a darker shade. Without depth there is only the one rectangle.
  if (d > 0) {
    Outline(canvas, backColor_);
    canvas->Rectangle(f.left + d, f.top - d, f.right + d + 1, f.bottom - d + 1);
    Outline(canvas, Shade(backColor_, 85));
    canvas->Polygon({{f.left, f.top}, {f.left + d, f.top - d}, {f.left + d, f.bottom - d}, {f.left, f.bottom}});
    canvas->Polygon({{f.left, f.bottom}, {f.left + d, f.bottom - d}, {f.right + d, f.bottom - d}, {f.right, f.bottom}});
  } else {
    Outline(canvas, backColor_);
    canvas->Rectangle(f.left, f.top, f.right + 1, f.bottom + 1);
  }

  // Grid lines on the back wall, ticks and labels.
  TChartAxis& left = *leftAxis_;
  TChartAxis& bottom = *bottomAxis_;
  auto ticks = [](const TChartAxis& axis, const std::function<void(double)>& visit) {
    double step = axis.Increment();
    if (!(step > 0)) return;
    double first = std::ceil(axis.CalcMinimum() / step - 1e-9) * step;
    // Each value is computed from the first one and not summed up, so rounding errors don't grow.
    // The limit of 1000 ends the loop for a fixed step that is tiny against the range.
    for (int n = 0; n < 1000; ++n) {
      double v = first + n * step;
      if (v > axis.CalcMaximum() + step * 1e-9) break;
      // A remainder such as 5e-17 at a step of 0.1 becomes an exact 0, so that rounding can't give
      // the zero label a minus sign.
      visit(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    }
  };
  canvas->Brush()->SetStyle(bsClear);
  if (left.Visible()) {
    int decimals = StepDecimals(left.Increment());
    ticks(left, [&](double v) {
      int y = left.CalcPosValue(v);
      canvas->Pen()->SetStyle(psDot);
      canvas->Pen()->SetColor(clGray);
      // Lines on the top or bottom edge are left out, since the outline of the wall is already
      // there. In 3-D the line lies on the back wall, and a slanted piece across the side wall
      // leads to its tick.
      if (y > f.top && y < f.bottom) {
        canvas->MoveTo(f.left + d + 1, y - d);
        canvas->LineTo(f.right + d, y - d);
        if (d > 0) {
          canvas->MoveTo(f.left, y);
          canvas->LineTo(f.left + d, y - d);
        }
      }
      canvas->Pen()->SetStyle(psSolid);
      canvas->Pen()->SetColor(clBlack);
      canvas->MoveTo(f.left - kTick, y);
      canvas->LineTo(f.left, y);
      std::string text = NumberText(v, decimals);
      SIZE size = canvas->TextExtent(text);
      canvas->TextOut(f.left - kTick - 2 - size.cx, y - size.cy / 2, text);
    });
    if (!left.Title()->Caption().empty()) {
      LOGFONTA logFont{};
      GetObjectA(Font()->Handle(), sizeof(logFont), &logFont);
      // In tenths of a degree: 900 turns the text so that it reads upwards. A font has to be
      // created for this, and the caption is drawn with GDI directly.
      logFont.lfEscapement = logFont.lfOrientation = 900;
      const TGdiObject<HFONT> turned(CreateFontIndirectA(&logFont));
      // Declared after the font so that it is destroyed before it: GDI must not delete a font that
      // is still selected.
      const TSelectObject selected(dc, turned.Get());
      SIZE size{};
      const std::string& caption = left.Title()->Caption();
      GetTextExtentPoint32A(dc, caption.data(), static_cast<int>(caption.size()), &size);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, ColorToRGB(Font()->Color()));
      // Turned text runs upwards from its start, so it begins half its length below the middle. In
      // a plot from 20 to 220, a caption of 60 starts at 150 and ends at 90.
      TextOutA(dc, bounds.left + 1 + kMargin, (f.top + f.bottom) / 2 + size.cx / 2, caption.data(),
               static_cast<int>(caption.size()));
    }
  }
  if (bottom.Visible()) {
    int labelTop = f.bottom + kTick + 2;
    TChartSeries* labelled = nullptr;
    // The first active series with a label on any point supplies all the texts, and they stand at
    // its x values and not at even steps.
    for (TChartSeries* s : series_)
      if (s->Active() && !labelled)
        for (int i = 0; i < s->Count(); ++i)
          if (!s->XLabel(i).empty()) {
            labelled = s;
            break;
          }
    // The lowest int lets the first label through, and adding the gap of 4 to it can't overflow.
    int lastRight = INT_MIN;
    auto label = [&](int x, const std::string& text) {
      SIZE size = canvas->TextExtent(text);
      // Centred under its tick, but kept inside the chart: the last label would be cut short.
      int lx = std::max(static_cast<int>(bounds.left), std::min(x - size.cx / 2, static_cast<int>(bounds.right) - 2 - size.cx));
      // A label less than 5 pixels after the last one is skipped together with its tick. With the
      // last label from 85 to 115, the next must start at 120 or later. This expects x to grow
      // from call to call.
      if (lx <= lastRight + 4) return;
      lastRight = lx + size.cx;
      canvas->Pen()->SetStyle(psSolid);
      canvas->Pen()->SetColor(clBlack);
      canvas->MoveTo(x, f.bottom);
      canvas->LineTo(x, f.bottom + kTick);
      canvas->TextOut(lx, labelTop, text);
    };
    if (labelled) {
      for (int i = 0; i < labelled->Count(); ++i)
        if (std::isfinite(labelled->XValue(i))) label(bottom.CalcPosValue(labelled->XValue(i)), labelled->XLabel(i));
    } else {
      int decimals = StepDecimals(bottom.Increment());
      ticks(bottom, [&](double v) { label(bottom.CalcPosValue(v), NumberText(v, decimals)); });
    }
    if (!bottom.Title()->Caption().empty()) {
      const std::string& caption = bottom.Title()->Caption();
      SIZE size = canvas->TextExtent(caption);
      canvas->TextOut((f.left + f.right) / 2 - size.cx / 2, labelTop + layout.TextHeight + 2, caption);
    }
  }

  // Axis lines.
  canvas->Pen()->SetStyle(psSolid);
  canvas->Pen()->SetColor(clBlack);
  if (left.Visible()) {
    canvas->MoveTo(f.left, f.top);
    canvas->LineTo(f.left, f.bottom + 1);
  }
  if (bottom.Visible()) {
    canvas->MoveTo(f.left, f.bottom);
    canvas->LineTo(f.right + 1, f.bottom);
  }

  // Series, clipped to the plot area and its depth.
  {
    // A second save, so that the narrower clipping ends before the marks. The clip area includes
    // the depth and one extra pixel for the right and bottom lines. Values outside a fixed scale
    // are cut off here.
    int inner = SaveDC(dc);
    IntersectClipRect(dc, f.left, f.top - d, f.right + d + 1, f.bottom + 1);
    // One painter serves all series, so a mark is also left out when it would cover the last mark
    // of the series before.
    TChartPainter painter(*this, canvas);
    for (TChartSeries* s : series_)
      if (s->Active()) s->Draw(painter);
    RestoreDC(dc, inner);
    canvas->Font()->Assign(Font());
    // Marks come after all series, so no line or bar covers them, and outside the plot's clipping,
    // so they may reach over its edge.
    for (TChartSeries* s : series_)
      if (s->Active()) s->DrawMarks(painter);
  }

  // Legend.
  if (!layout.Items.empty()) {
    Outline(canvas, clWhite);
    canvas->Rectangle(layout.Legend);
    int y = layout.Legend.top + 4;
    for (const auto& item : layout.Items) {
      Outline(canvas, item.Color);
      // The swatch and the text are each centred in the entry's height, which is that of the
      // taller one plus 2.
      int top = y + (layout.ItemHeight - kSwatch) / 2;
      canvas->Rectangle(layout.Legend.left + 4, top, layout.Legend.left + 4 + kSwatch, top + kSwatch);
      canvas->Brush()->SetStyle(bsClear);
      canvas->TextOut(layout.Legend.left + 4 + kSwatch + 6, y + (layout.ItemHeight - layout.TextHeight) / 2, item.Text);
      y += layout.ItemHeight;
    }
  }
  RestoreDC(dc, saved);
  canvas->Brush()->SetStyle(bsSolid);
}

void TCustomChart::Paint() {
  RECT client = ClientRect();
  int w = static_cast<int>(client.right - client.left), h = static_cast<int>(client.bottom - client.top);
  // Without a client area there is nothing to draw and no bitmap to make.
  if (w <= 0 || h <= 0) return;
  // Drawn off screen first, so that a repaint never shows a half-drawn chart.
  TBitmap buffer;
  buffer.SetSize(w, h);
  // The buffer begins at 0, 0, so the axis positions stored by this pass are relative to the
  // corner of the client area.
  PaintTo(buffer.Canvas(), RECT{0, 0, w, h});
  Canvas()->Draw(client.left, client.top, &buffer);
}
