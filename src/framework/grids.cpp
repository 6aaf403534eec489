// The grid: layout, scrolling, selection and painting.
#include "framework/grids.h"

#include <algorithm>

#include "framework/filer.h"
#include "framework/graphics.h"

// The names must stand in the same order as the enumerators of TGridOption, because an option is
// matched to its name by position. An option added to the enum needs its name at the same place
// here.
const TEnumInfo GridOptionEnumInfo{
    "TGridOption",
    {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect", "goDrawFocusSelected",
     "goRowSizing", "goColSizing", "goRowMoving", "goColMoving", "goEditing", "goTabs", "goRowSelect",
     "goAlwaysShowEditor", "goThumbTracking"}};

namespace {

// The comma expression calls RegisterClasses for its effect and then yields true, so the
// registration runs while this unit's globals are initialized and needs no call from elsewhere.
[[maybe_unused]] const bool registered =
    (RegisterClasses({TDrawGrid::StaticClass(), TStringGrid::StaticClass()}), true);

constexpr TGridOptions kDefaultOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
constexpr TColor kLineColor = clSilver;
constexpr TColor kFixedLineColor = clBlack;

bool Loading(const TComponent* c) { return c->ComponentState().Contains(csLoading); }

[[noreturn]] void IndexError() { throw EInvalidGridOperation("Grid index out of range"); }

// Writes and reads a list of sizes where any differs from the default.
void DefineSizes(TFiler* filer, const std::string& name, std::vector<int>& sizes, int defaultSize,
                 const std::function<void(int, int)>& set) {
  // One differing size is enough to store the whole list, since entries are matched by position.
  // With a default of 64, the widths 64, 64, 100, 64, 64 are written as all five numbers.
  bool differs = std::any_of(sizes.begin(), sizes.end(), [&](int s) { return s != defaultSize; });
  // The handlers hold the vector by reference, so it must outlive their use, while the setter is
  // copied into the reader.
  filer->DefineProperty(
      name,
      [&sizes, set](TReader& reader) {
        reader.ReadListBegin();
        for (int i = 0; !reader.EndOfList(); ++i) {
          int value = static_cast<int>(reader.ReadInteger());
          // A value past the last cell is still read, so that the reader reaches the end of the
          // list, but it is dropped. A list shorter than the grid leaves the remaining sizes as
          // they were.
          if (i < static_cast<int>(sizes.size())) set(i, value);
        }
        reader.ReadListEnd();
      },
      [&sizes](TWriter& writer) {
        writer.WriteListBegin();
        for (int s : sizes) writer.WriteInteger(s);
        writer.WriteListEnd();
      },
      differs);
}

}  // namespace

// One direction of the layout: the fixed cells, then the scrolling ones from `first` on.
struct TCustomGrid::Axis {
  // The sizes are a reference to the grid's own vector, while the other fields are copies taken
  // when the axis was built. An axis is therefore a short-lived snapshot: build a new one after
  // changing counts, fixed cells, the scroll position or line options.
  const std::vector<int>& Sizes;
  int Fixed;
  int First;
  int Line;
  int Extent;  // the client size along the axis

  int FixedExtent() const {
    int x = 0;
    for (int i = 0; i < Fixed; ++i) x += Sizes[static_cast<size_t>(i)] + Line;
    return x;
  }
  // The start of cell i, or -1 when it is scrolled out of view.
  int Start(int i) const {
    // Fixed cells ignore First, and scrolling cells are laid out from First right after the fixed
    // ones. With sizes of 64, a line of 1, Fixed 1 and First 3, cell 0 starts at 0, cell 2 gives
    // -1, cell 3 starts at 65 and cell 4 at 130. The result may lie beyond Extent, which callers
    // check themselves.
    if (i < Fixed) {
      int x = 0;
      for (int j = 0; j < i; ++j) x += Sizes[static_cast<size_t>(j)] + Line;
      return x;
    }
    if (i < First) return -1;
    int x = FixedExtent();
    for (int j = First; j < i; ++j) x += Sizes[static_cast<size_t>(j)] + Line;
    return x;
  }
  // The cell at a position (fixed cells first), or -1.
  int At(int pos) const {
    if (pos < 0) return -1;
    int x = 0;
    for (int i = 0; i < static_cast<int>(Sizes.size()); ++i) {
      // On reaching the first scrolling cell the walk jumps to First, so cells scrolled out of
      // view take no room. The bound is tested again below because the jump can move the index.
      if (i == Fixed) i = std::max(i, First);
      if (i >= static_cast<int>(Sizes.size())) break;
      // The line after a cell counts as part of that cell. With a size of 24 and a line of 1,
      // positions 0 to 24 all give cell 0, and 25 belongs to the next one.
      int end = x + Sizes[static_cast<size_t>(i)] + Line;
      if (pos < end) return x >= Extent ? -1 : i;
      x = end;
    }
    return -1;
  }
  // Scrolling cells from First that show whole.
  int VisibleCount() const {
    int x = FixedExtent();
    int count = 0;
    for (int i = First; i < static_cast<int>(Sizes.size()); ++i) {
      x += Sizes[static_cast<size_t>(i)];
      // The test comes before the line is added, so a cell whose trailing line falls off the edge
      // still counts as whole. With Extent 100, sizes of 24, a line of 1 and one fixed cell, the
      // cells end at 49, 74 and 99, which gives 3.
      if (x > Extent) break;
      x += Line;
      ++count;
    }
    return count;
  }
  // The largest First that still fills the view to the last cell.
  int MaxFirst() const {
    // The method walks back from the last cell while the cells still fit in the room beside the
    // fixed ones. With Extent 100, five cells of 24, a line of 1 and one fixed cell, the room is
    // 75; cells 4, 3 and 2 use exactly 75, so the answer is 2.
    int room = Extent - FixedExtent();
    // The list must not be empty, or the lookup below would use index -1. The count setters
    // guarantee this by keeping at least one row and column. The last cell is accepted even when
    // it alone is larger than the room.
    int last = static_cast<int>(Sizes.size()) - 1;
    int first = last;
    int used = Sizes[static_cast<size_t>(last)] + Line;
    while (first - 1 >= Fixed && used + Sizes[static_cast<size_t>(first - 1)] + Line <= room) {
      --first;
      used += Sizes[static_cast<size_t>(first)] + Line;
    }
    return std::max(Fixed, first);
  }
};

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner), options_(kDefaultOptions), fixedColor_(clBtnFace) {
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents});
  // The sizes are filled directly and SizeChanged is not called. A virtual call made here would
  // not reach a derived class anyway, so TStringGrid sizes its own storage in its constructor.
  colWidths_.assign(5, defaultColWidth_);
  rowHeights_.assign(5, defaultRowHeight_);
  SetBoundsFields(0, 0, 320, 120);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
}

void TCustomGrid::DeclareProperties(TPropertyList& props) {
  DeclareColorDefaults(props, clWindow, false);
  DeclareTabStopDefault(props, true);
  // The defaults declared here repeat the starting values from the constructor and the member
  // initializers, so a change to one must be made in the other. The counts come before the fixed
  // counts, whose setters refuse a value that is not below the current count.
  props.Integer("ColCount", &TCustomGrid::ColCount, &TCustomGrid::SetColCount).Default(5);
  props.Integer("RowCount", &TCustomGrid::RowCount, &TCustomGrid::SetRowCount).Default(5);
  props.Integer("FixedCols", &TCustomGrid::FixedCols, &TCustomGrid::SetFixedCols).Default(1);
  props.Integer("FixedRows", &TCustomGrid::FixedRows, &TCustomGrid::SetFixedRows).Default(1);
  props.Integer("DefaultColWidth", &TCustomGrid::DefaultColWidth, &TCustomGrid::SetDefaultColWidth).Default(64);
  props.Integer("DefaultRowHeight", &TCustomGrid::DefaultRowHeight, &TCustomGrid::SetDefaultRowHeight).Default(24);
  props.Integer("GridLineWidth", &TCustomGrid::GridLineWidth, &TCustomGrid::SetGridLineWidth).Default(1);
  props.Set("Options", &TCustomGrid::Options, &TCustomGrid::SetOptions, GridOptionEnumInfo)
      .Default(kDefaultOptions.Bits());
  props.Integer("FixedColor", &TCustomGrid::FixedColor, &TCustomGrid::SetFixedColor)
      .Default(clBtnFace)
      .Idents(IdentToColor, ColorToIdent);
  props.Enum("ScrollBars", &TCustomGrid::ScrollBars, &TCustomGrid::SetScrollBars, ScrollStyleEnumInfo).Default(ssBoth);
  props.Enum("BorderStyle", &TCustomGrid::BorderStyle, &TCustomGrid::SetBorderStyle, FormBorderStyleEnumInfo)
      .Default(bsSingle);
  props.Boolean("DefaultDrawing", &TCustomGrid::DefaultDrawing, &TCustomGrid::SetDefaultDrawing).Default(1);
  props.Event("OnDrawCell", &TCustomGrid::OnDrawCell);
  props.Event("OnSelectCell", &TCustomGrid::OnSelectCell);
  props.Event("OnTopLeftChanged", &TCustomGrid::OnTopLeftChanged);
}

void TCustomGrid::DefineProperties(TFiler* filer) {
  TCustomControl::DefineProperties(filer);
  // The sizes go through the setters, so a negative stored value becomes 0 and the view is clamped
  // after each one. SetDefaultColWidth overwrites every width, so individual widths last only when
  // they are applied after it.
  DefineSizes(filer, "ColWidths", colWidths_, defaultColWidth_, [this](int i, int v) { SetColWidths(i, v); });
  DefineSizes(filer, "RowHeights", rowHeights_, defaultRowHeight_, [this](int i, int v) { SetRowHeights(i, v); });
}

// ---------------------------------------------------------------------------------------------
// Sizes and counts

void TCustomGrid::SetColCount(int value) {
  value = std::max(1, value);
  int old = ColCount();
  if (value == old) return;
  colWidths_.resize(static_cast<size_t>(value), defaultColWidth_);
  // At least one scrolling column must remain, because the current cell has to lie outside the
  // fixed area. Reducing a grid with one fixed column to a single column leaves no fixed column,
  // and growing it again does not bring the fixed one back.
  if (fixedCols_ >= value) fixedCols_ = value - 1;
  // ColCount already gives the new count here, so the old one is passed along. This must come
  // before ClampAfterResize, which triggers repainting: a string grid computes cell positions from
  // ColCount, and its storage has to match by then.
  SizeChanged(old, RowCount());
  ClampAfterResize();
}

void TCustomGrid::SetRowCount(int value) {
  value = std::max(1, value);
  int old = RowCount();
  if (value == old) return;
  rowHeights_.resize(static_cast<size_t>(value), defaultRowHeight_);
  if (fixedRows_ >= value) fixedRows_ = value - 1;
  SizeChanged(ColCount(), old);
  ClampAfterResize();
}

void TCustomGrid::SetFixedCols(int value) {
  if (value < 0) IndexError();
  if (value >= ColCount()) throw EInvalidGridOperation("Fixed column count must be less than column count");
  fixedCols_ = value;
  ClampAfterResize();
}

void TCustomGrid::SetFixedRows(int value) {
  if (value < 0) IndexError();
  if (value >= RowCount()) throw EInvalidGridOperation("Fixed row count must be less than row count");
  fixedRows_ = value;
  ClampAfterResize();
}

void TCustomGrid::SetDefaultColWidth(int value) {
  defaultColWidth_ = std::max(0, value);
  // Widths set for single columns are lost here, as every entry takes the new default.
  std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
  ClampAfterResize();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
  defaultRowHeight_ = std::max(0, value);
  std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
  ClampAfterResize();
}

int TCustomGrid::ColWidths(int col) const {
  if (col < 0 || col >= ColCount()) RaiseListIndexError(col);
  return colWidths_[static_cast<size_t>(col)];
}

void TCustomGrid::SetColWidths(int col, int width) {
  if (col < 0 || col >= ColCount()) RaiseListIndexError(col);
  colWidths_[static_cast<size_t>(col)] = std::max(0, width);
  ClampAfterResize();
}

int TCustomGrid::RowHeights(int row) const {
  if (row < 0 || row >= RowCount()) RaiseListIndexError(row);
  return rowHeights_[static_cast<size_t>(row)];
}

void TCustomGrid::SetRowHeights(int row, int height) {
  if (row < 0 || row >= RowCount()) RaiseListIndexError(row);
  rowHeights_[static_cast<size_t>(row)] = std::max(0, height);
  ClampAfterResize();
}

void TCustomGrid::SetGridLineWidth(int value) {
  gridLineWidth_ = std::max(0, value);
  ClampAfterResize();
}

void TCustomGrid::SetOptions(TGridOptions value) {
  // The line options decide whether lines take up room, so a change can alter the layout and the
  // furthest scroll position as well as the look.
  options_ = value;
  ClampAfterResize();
}

void TCustomGrid::SetFixedColor(TColor value) {
  fixedColor_ = value;
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle value) {
  if (scrollBars_ == value) return;
  scrollBars_ = value;
  // The scroll bar styles are chosen in CreateParams, so the window has to be made again for the
  // new value to take effect.
  RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
}

void TCustomGrid::SetDefaultDrawing(bool value) {
  defaultDrawing_ = value;
  Invalidate();
}

int TCustomGrid::LineWidthX() const {
  // A single width serves fixed and scrolling cells alike, which keeps the headers aligned with
  // the cells below them. If only one of the two options is set, the space exists everywhere and
  // Paint fills it with the background colour where the line is switched off.
  return options_.Contains(goVertLine) || options_.Contains(goFixedVertLine) ? gridLineWidth_ : 0;
}

int TCustomGrid::LineWidthY() const {
  return options_.Contains(goHorzLine) || options_.Contains(goFixedHorzLine) ? gridLineWidth_ : 0;
}

TCustomGrid::Axis TCustomGrid::ColumnAxis() {
  RECT client = ClientRect();
  return Axis{colWidths_, fixedCols_, leftCol_, LineWidthX(), static_cast<int>(client.right - client.left)};
}

TCustomGrid::Axis TCustomGrid::RowAxis() {
  RECT client = ClientRect();
  return Axis{rowHeights_, fixedRows_, topRow_, LineWidthY(), static_cast<int>(client.bottom - client.top)};
}

int TCustomGrid::VisibleRowCount() { return RowAxis().VisibleCount(); }
int TCustomGrid::VisibleColCount() { return ColumnAxis().VisibleCount(); }
int TCustomGrid::MaxTopRow() { return RowAxis().MaxFirst(); }
int TCustomGrid::MaxLeftCol() { return ColumnAxis().MaxFirst(); }

// Keeps the current cell, the selection and the view inside the grid after its shape changed.
void TCustomGrid::ClampAfterResize() {
  // The lower bound wins if the bounds cross. The setters keep the fixed counts below the totals,
  // so the current cell and the anchor always land on an existing scrolling cell.
  auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
  col_ = clamp(col_, fixedCols_, ColCount() - 1);
  row_ = clamp(row_, fixedRows_, RowCount() - 1);
  anchorCol_ = clamp(anchorCol_, fixedCols_, ColCount() - 1);
  anchorRow_ = clamp(anchorRow_, fixedRows_, RowCount() - 1);
  // The position is assigned directly rather than through SetTopLeft, so OnTopLeftChanged is not
  // raised from here. The scroll bars are updated afterwards because they read these fields.
  topRow_ = clamp(topRow_, fixedRows_, std::max(fixedRows_, MaxTopRow()));
  leftCol_ = clamp(leftCol_, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::Resize() {
  TCustomControl::Resize();
  ClampAfterResize();
}

// ---------------------------------------------------------------------------------------------
// Geometry

RECT TCustomGrid::CellRect(int col, int row) {
  RECT none{0, 0, 0, 0};
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return none;
  Axis cols = ColumnAxis(), rows = RowAxis();
  int x = cols.Start(col), y = rows.Start(row);
  // A negative start means the cell is scrolled out, and a start at or past the extent means it
  // lies beyond the edge. A cell that is only partly on view gets its full rectangle, not cut to
  // the client area and without its grid lines.
  if (x < 0 || y < 0 || x >= cols.Extent || y >= rows.Extent) return none;
  return RECT{x, y, x + colWidths_[static_cast<size_t>(col)], y + rowHeights_[static_cast<size_t>(row)]};
}

bool TCustomGrid::MouseToCell(int x, int y, int& col, int& row) {
  col = ColumnAxis().At(x);
  row = RowAxis().At(y);
  if (col < 0 || row < 0) {
    col = row = -1;
    return false;
  }
  return true;
}

TGridRect TCustomGrid::Selection() const {
  TGridRect r;
  // The current cell may lie on either side of the anchor, so the ends are put in order here.
  // Anchor column 4 with current column 2 gives Left 2 and Right 4.
  r.Left = std::min(col_, anchorCol_);
  r.Right = std::max(col_, anchorCol_);
  r.Top = std::min(row_, anchorRow_);
  r.Bottom = std::max(row_, anchorRow_);
  if (options_.Contains(goRowSelect)) {
    r.Left = fixedCols_;
    r.Right = ColCount() - 1;
  }
  return r;
}

void TCustomGrid::SetSelection(const TGridRect& rect) {
  auto inside = [&](int c, int r) { return c >= fixedCols_ && c < ColCount() && r >= fixedRows_ && r < RowCount(); };
  if (!inside(rect.Left, rect.Top) || !inside(rect.Right, rect.Bottom)) IndexError();
  // The top left corner becomes the anchor and the bottom right one the current cell, so a later
  // Shift+arrow moves the bottom right corner. Both corners are checked before any field changes.
  anchorCol_ = rect.Left;
  anchorRow_ = rect.Top;
  col_ = rect.Right;
  row_ = rect.Bottom;
  ScrollIntoView(col_, row_);
  InvalidateGrid();
}

// ---------------------------------------------------------------------------------------------
// The current cell and the view

bool TCustomGrid::SelectCell(int col, int row) {
  // The answer starts as true and is passed by reference, so a move goes ahead unless a handler
  // clears it.
  bool allowed = true;
  OnSelectCell(this, col, row, allowed);
  return allowed;
}

void TCustomGrid::FocusCell(int col, int row) {
  if (col < fixedCols_ || col >= ColCount() || row < fixedRows_ || row >= RowCount()) IndexError();
  MoveCurrent(col, row, false, false);
}

void TCustomGrid::MoveCurrent(int col, int row, bool extend, bool ask) {
  // Callers may pass positions outside the grid: the key handling simply adds or subtracts and
  // relies on this clamping. The question is asked about the clamped cell, and only if it differs
  // from the current one.
  col = std::max(fixedCols_, std::min(col, ColCount() - 1));
  row = std::max(fixedRows_, std::min(row, RowCount() - 1));
  if (ask && (col != col_ || row != row_) && !SelectCell(col, row)) return;
  col_ = col;
  row_ = row;
  // Without extending, or without goRangeSelect, the anchor follows the current cell and the
  // selection shrinks to that one cell. Otherwise the anchor stays and the rectangle stretches
  // from it.
  if (!extend || !options_.Contains(goRangeSelect)) {
    anchorCol_ = col;
    anchorRow_ = row;
  }
  ScrollIntoView(col, row);
  InvalidateGrid();
}

void TCustomGrid::ScrollIntoView(int col, int row) {
  int left = leftCol_, top = topRow_;
  // A cell before the view becomes the first one shown. A cell after it is handled below by
  // advancing the first cell one step at a time, which moves the view no further than needed.
  if (row < top) top = row;
  if (col < left) left = col;
  // Move the first row on view forward until the row shows whole (or is the first one).
  auto forward = [](Axis axis, int index) {
    // The loop ends at the latest when the wanted cell is itself first, so a cell larger than the
    // view is shown from its start. The axis is passed by value, so changing First here does not
    // touch the grid.
    while (axis.First < index) {
      int start = axis.Start(index);
      if (start >= 0 && start + axis.Sizes[static_cast<size_t>(index)] <= axis.Extent) break;
      ++axis.First;
    }
    return axis.First;
  };
  Axis rows = RowAxis();
  rows.First = top;
  top = forward(rows, row);
  Axis cols = ColumnAxis();
  cols.First = left;
  left = forward(cols, col);
  SetTopLeft(left, top);
}

void TCustomGrid::SetTopRow(int value) { SetTopLeft(leftCol_, value); }
void TCustomGrid::SetLeftCol(int value) { SetTopLeft(value, topRow_); }

void TCustomGrid::SetTopLeft(int leftCol, int topRow) {
  // All scrolling requests end up here, so callers may pass any number, even a negative one or one
  // past the last row.
  topRow = std::max(fixedRows_, std::min(topRow, std::max(fixedRows_, MaxTopRow())));
  leftCol = std::max(fixedCols_, std::min(leftCol, std::max(fixedCols_, MaxLeftCol())));
  if (topRow == topRow_ && leftCol == leftCol_) return;
  topRow_ = topRow;
  leftCol_ = leftCol;
  UpdateScrollBars();
  InvalidateGrid();
  // The event comes last, so a handler already sees the new position and scroll bars. It is raised
  // only on a real change and not while the component is being loaded.
  if (!Loading(this)) OnTopLeftChanged(this);
}

void TCustomGrid::InvalidateGrid() { Invalidate(); }

// ---------------------------------------------------------------------------------------------
// Window, scroll bars and input

void TCustomGrid::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) params.Style |= WS_VSCROLL;
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) params.Style |= WS_HSCROLL;
  if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
  if (TabStop()) params.Style |= WS_TABSTOP;
  params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TCustomGrid::CreateWnd() {
  TCustomControl::CreateWnd();
  // UpdateScrollBars does nothing without a window, so ranges changed earlier reach the scroll
  // bars only through this call.
  ClampAfterResize();
}

void TCustomGrid::UpdateScrollBars() {
  HWND window = WindowHandle();
  if (!window) return;
  auto set = [window](int bar, int count, int fixed, int first, int maxFirst) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // Positions on the bar count from the first scrolling cell. Windows lets the thumb go as far
    // as nMax - nPage + 1. With 20 rows, one fixed and a largest top row of 15, nMax is 18 and
    // nPage is 5, so the last position is 14, which is row 15.
    info.nMax = std::max(0, count - fixed - 1);
    // The page is what shows at the end, so the thumb's last place is the last first cell.
    info.nPage = static_cast<UINT>(std::max(1, count - maxFirst));
    info.nPos = first - fixed;
    SetScrollInfo(window, bar, &info, TRUE);
  };
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth)
    set(SB_VERT, RowCount(), fixedRows_, topRow_, std::max(fixedRows_, MaxTopRow()));
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth)
    set(SB_HORZ, ColCount(), fixedCols_, leftCol_, std::max(fixedCols_, MaxLeftCol()));
}

void TCustomGrid::Scroll(int bar, int code) {
  bool vertical = bar == SB_VERT;
  int first = vertical ? topRow_ : leftCol_;
  // A page is at least one cell, so paging still moves when no cell fits whole.
  int page = std::max(1, vertical ? VisibleRowCount() : VisibleColCount());
  int fixed = vertical ? fixedRows_ : fixedCols_;
  switch (code) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_TOP: first = fixed; break;
    // The count lies past the last valid position on purpose, and SetTopLeft brings it back to the
    // furthest one.
    case SB_BOTTOM: first = vertical ? RowCount() : ColCount(); break;
    case SB_THUMBTRACK:
      if (!options_.Contains(goThumbTracking)) return;
      [[fallthrough]];
    case SB_THUMBPOSITION: {
      // The position is fetched with GetScrollInfo because the scroll message itself carries only
      // 16 bits of it. The fixed count is added back, as the bar counts from 0.
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(WindowHandle(), bar, &info);
      first = fixed + info.nTrackPos;
      break;
    }
    default:
      return;
  }
  if (vertical)
    SetTopLeft(leftCol_, first);
  else
    SetTopLeft(first, topRow_);
}

void TCustomGrid::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_VSCROLL:
    case WM_HSCROLL:
      // A zero LParam marks the window's own scroll bar. Messages from a scroll bar control carry
      // its handle and go on to the base class.
      if (message.LParam == 0) {
        Scroll(message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(message.WParam));
        message.Result = 0;
        return;
      }
      break;
    case WM_MOUSEWHEEL: {
      // One notch moves three rows, and a positive delta means the wheel was turned away from the
      // user, so the top row gets smaller. A delta of 120 with top row 10 gives 7.
      int notches = GET_WHEEL_DELTA_WPARAM(message.WParam) / WHEEL_DELTA;
      SetTopLeft(leftCol_, topRow_ - notches * 3);
      message.Result = 0;
      return;
    }
    case WM_GETDLGCODE:
      // In a dialog the arrow keys, and Tab with goTabs, would otherwise move the focus between
      // controls and not reach KeyDown.
      message.Result = DLGC_WANTARROWS | (options_.Contains(goTabs) ? DLGC_WANTTAB : 0);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The focus rectangle and the highlight of the current cell depend on the focus, so both
      // changes need a repaint.
      Invalidate();
      break;
    case WM_LBUTTONUP:
      selecting_ = false;
      break;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  TCustomControl::WndProc(message);
}

void TCustomGrid::KeyDown(WORD& key, TShiftState shift) {
  // The base class runs first and gets the key by reference, so the switch below acts on whatever
  // value it leaves there.
  TCustomControl::KeyDown(key, shift);
  int col = col_, row = row_;
  bool ctrl = shift.Contains(ssCtrl);
  int page = std::max(1, VisibleRowCount());
  switch (key) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_LEFT:
      // With whole rows selected a column move would show nothing, so the left and right keys
      // scroll the view instead and leave the current cell alone.
      if (options_.Contains(goRowSelect)) {
        SetLeftCol(leftCol_ - 1);
        return;
      }
      --col;
      break;
    case VK_RIGHT:
      if (options_.Contains(goRowSelect)) {
        SetLeftCol(leftCol_ + 1);
        return;
      }
      ++col;
      break;
    case VK_PRIOR: row -= page; break;
    case VK_NEXT: row += page; break;
    case VK_HOME:
      if (ctrl) row = fixedRows_; else col = fixedCols_;
      break;
    case VK_END:
      if (ctrl) row = RowCount() - 1; else col = ColCount() - 1;
      break;
    case VK_TAB:
      if (!options_.Contains(goTabs)) return;
      // Tab wraps at the row ends. With five columns, one of them fixed, Tab from column 4 goes to
      // column 1 of the next row, and Shift+Tab from column 1 goes to column 4 of the row above.
      col += shift.Contains(ssShift) ? -1 : 1;
      if (col >= ColCount()) {
        col = fixedCols_;
        ++row;
      } else if (col < fixedCols_) {
        col = ColCount() - 1;
        --row;
      }
      // Shift has already served to choose the direction of Tab, and left in the set it would make
      // MoveCurrent extend the selection.
      shift.Exclude(ssShift);
      break;
    default:
      return;
  }
  MoveCurrent(col, row, shift.Contains(ssShift), true);
  key = 0;
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (!Focused() && CanFocus()) SetFocus();
    int col, row;
    // MouseToCell sets both variables before they are compared. A press on a fixed cell or outside
    // the cells takes the focus but neither moves the current cell nor starts a drag.
    if (MouseToCell(x, y, col, row) && col >= fixedCols_ && row >= fixedRows_) {
      MoveCurrent(col, row, shift.Contains(ssShift), true);
      selecting_ = options_.Contains(goRangeSelect);
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y) {
  int col, row;
  // The button state is checked along with the flag, so a drag whose button release never arrived
  // here does not go on selecting.
  if (selecting_ && shift.Contains(ssLeft) && MouseToCell(x, y, col, row) && col >= fixedCols_ && row >= fixedRows_)
    MoveCurrent(col, row, true, true);
  TCustomControl::MouseMove(shift, x, y);
}

// ---------------------------------------------------------------------------------------------
// Painting

void TCustomGrid::Paint() {
  TCanvas* canvas = Canvas();
  RECT client = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  // The whole client area is filled first, so the space beyond the last row and column shows the
  // grid's colour.
  canvas->FillRect(client);

  Axis cols = ColumnAxis(), rows = RowAxis();
  int lineX = cols.Line, lineY = rows.Line;
  TGridRect selection = Selection();
  bool focused = Focused();
  HDC dc = canvas->Handle();

  auto each = [](const Axis& axis, const std::function<void(int, int)>& visit) {
    int count = static_cast<int>(axis.Sizes.size());
    for (int i = 0; i < count; ++i) {
      // This is the same jump as in Axis::At: after the fixed cells the walk continues at the
      // first scrolling one. It ends at the first cell that starts past the edge, so a partly
      // visible cell is still painted.
      if (i == axis.Fixed) i = std::max(i, axis.First);
      if (i >= count) break;
      int start = axis.Start(i);
      if (start >= axis.Extent) break;
      visit(i, start);
    }
  };
  each(rows, [&](int row, int y) {
    each(cols, [&](int col, int x) {
      int w = colWidths_[static_cast<size_t>(col)], h = rowHeights_[static_cast<size_t>(row)];
      RECT cell{x, y, x + w, y + h};
      bool fixed = col < fixedCols_ || row < fixedRows_;
      TGridDrawState state;
      if (fixed) state.Include(gdFixed);
      bool current = !fixed && col == col_ && row == row_;
      if (current && focused) state.Include(gdFocused);
      // The focused current cell stays unhighlighted inside a selection, marked by its focus
      // rectangle alone, unless goDrawFocusSelected or goRowSelect is set.
      if (!fixed && selection.Contains(col, row) &&
          (!current || !focused || options_.Contains(goDrawFocusSelected) || options_.Contains(goRowSelect)))
        state.Include(gdSelected);

      // The lines to the right of and below the cell.
      bool fixedLinesV = fixed ? options_.Contains(goFixedVertLine) : options_.Contains(goVertLine);
      bool fixedLinesH = fixed ? options_.Contains(goFixedHorzLine) : options_.Contains(goHorzLine);
      TColor lineColor = fixed ? kFixedLineColor : kLineColor;
      canvas->Brush()->SetStyle(bsSolid);
      if (lineX > 0) {
        canvas->Brush()->SetColor(fixedLinesV ? lineColor : Color());
        // Both strips include the corner where they meet, and the horizontal one is painted
        // second, so its colour ends up there.
        canvas->FillRect(RECT{cell.right, cell.top, cell.right + lineX, cell.bottom + lineY});
      }
      if (lineY > 0) {
        canvas->Brush()->SetColor(fixedLinesH ? lineColor : Color());
        canvas->FillRect(RECT{cell.left, cell.bottom, cell.right + lineX, cell.bottom + lineY});
      }

      int saved = SaveDC(dc);
      // The clip keeps text and handler drawing inside the cell. Each call narrows the current
      // clip region further, so without the RestoreDC at the end the next cell would be left with
      // nothing to draw on. The lines lie outside the cell and are therefore painted before this.
      IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
      // The font is set again for each cell, because the highlight colour below or a handler may
      // have changed it for the previous one.
      canvas->Font()->Assign(Font());
      if (defaultDrawing_) {
        TColor fill = fixed ? fixedColor_ : state.Contains(gdSelected) ? clHighlight : Color();
        canvas->Brush()->SetColor(fill);
        canvas->FillRect(cell);
        if (fixed && Ctl3D()) {
          RECT edge = cell;
          DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
        }
        if (state.Contains(gdSelected)) canvas->Font()->SetColor(clHighlightText);
        DrawCellContent(col, row, cell, state);
      }
      // DrawCellContent may leave the brush clear, as the string grid does, so the handler gets a
      // solid one again.
      canvas->Brush()->SetStyle(bsSolid);
      OnDrawCell(this, col, row, cell, state);
      if (state.Contains(gdFocused) && !options_.Contains(goRowSelect)) canvas->DrawFocusRect(cell);
      RestoreDC(dc, saved);
    });
  });
}

// ---------------------------------------------------------------------------------------------
// TStringGrid

TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) {
  // The base constructor has already set up the rows and columns without calling SizeChanged, so
  // the storage is given its first size here: 25 entries for 5 by 5.
  cells_.resize(static_cast<size_t>(ColCount() * RowCount()));
  objects_.resize(cells_.size(), nullptr);
}

size_t TStringGrid::IndexOf(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) IndexError();
  // Cells are stored row by row. With five columns, column 2 of row 3 is entry 3 * 5 + 2 = 17.
  return static_cast<size_t>(row) * static_cast<size_t>(ColCount()) + static_cast<size_t>(col);
}

std::string TStringGrid::Cells(int col, int row) const { return cells_[IndexOf(col, row)]; }

void TStringGrid::SetCells(int col, int row, const std::string& text) {
  size_t i = IndexOf(col, row);
  if (cells_[i] == text) return;
  cells_[i] = text;
  RECT r = CellRect(col, row);
  // Only this cell is repainted, and a cell out of view has an empty rectangle and needs nothing.
  // The background is not erased, since Paint fills it itself.
  if (WindowHandle() && r.right > r.left) InvalidateRect(WindowHandle(), &r, FALSE);
}

TObject* TStringGrid::Objects(int col, int row) const { return objects_[IndexOf(col, row)]; }
// Only the pointer is stored. The grid does not delete the object, neither when it is replaced nor
// when SizeChanged drops its cell.
void TStringGrid::SetObjects(int col, int row, TObject* object) { objects_[IndexOf(col, row)] = object; }

void TStringGrid::SizeChanged(int oldColCount, int oldRowCount) {
  std::vector<std::string> cells(static_cast<size_t>(ColCount() * RowCount()));
  std::vector<TObject*> objects(cells.size(), nullptr);
  int keepCols = std::min(oldColCount, ColCount()), keepRows = std::min(oldRowCount, RowCount());
  for (int r = 0; r < keepRows; ++r)
    for (int c = 0; c < keepCols; ++c) {
      // The old position uses the old column count and the new position the new one. Going from
      // five to six columns, column 2 of row 3 moves from entry 17 to entry 20. Cells outside the
      // new shape are dropped, and added ones start empty with a null object.
      size_t from = static_cast<size_t>(r) * static_cast<size_t>(oldColCount) + static_cast<size_t>(c);
      size_t to = static_cast<size_t>(r) * static_cast<size_t>(ColCount()) + static_cast<size_t>(c);
      cells[to] = std::move(cells_[from]);
      objects[to] = objects_[from];
    }
  cells_.swap(cells);
  objects_.swap(objects);
}

void TStringGrid::DrawCellContent(int col, int row, const RECT& rect, TGridDrawState) {
  const std::string& text = cells_[IndexOf(col, row)];
  if (text.empty()) return;
  TCanvas* canvas = Canvas();
  // A clear brush keeps the text from painting its own background over the fill that Paint has
  // just drawn.
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextRect(rect, rect.left + 2, rect.top + 2, text);
}
