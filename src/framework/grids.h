// Grids: cells in columns and rows, painted with GDI.
//
//  - TCustomGrid lays its cells out left to right and top to bottom: the first FixedCols columns
//    and FixedRows rows stay in place (headers, painted in FixedColor), the others scroll. Each
//    cell is ColWidths[c] x RowHeights[r] pixels; a grid line of GridLineWidth pixels follows
//    each cell to the right when a vertical-line option is set and below it when a
//    horizontal-line option is set. TopRow and LeftCol are the first scrolling row and column
//    on view.
//  - The current cell (Col, Row) and the selected rectangle (Selection) never lie in the fixed
//    area. The mouse, the arrow, page and Home/End keys move the current cell (OnSelectCell may
//    refuse a cell); with goRangeSelect, Shift or a drag extends the selection from where it
//    started; with goRowSelect whole rows are selected. The view follows the current cell.
//  - Scrolling uses the window's own scroll bars (WS_HSCROLL / WS_VSCROLL by ScrollBars), so
//    that code which covers a window's scroll bars (the skin engine) finds real ones.
//  - Painting: each visible cell is filled (FixedColor, Color, or the highlight colour when
//    selected), TStringGrid writes its text 2 pixels in from the cell's corner, then OnDrawCell
//    may draw over it; with DefaultDrawing off only OnDrawCell draws. Lines are black between
//    fixed cells and silver between the others.
//  - Stored forms keep the sizes that differ from DefaultColWidth / DefaultRowHeight as the
//    lists "ColWidths" and "RowHeights". The options about sizing, moving and editing cells are
//    accepted and stored, but this grid does none of those.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/stdctrls.h"

FRAMEWORK_EXCEPTION(EInvalidGridOperation, Exception);

enum TGridOption {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goDrawFocusSelected,
  goRowSizing,
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goRowSelect,
  goAlwaysShowEditor,
  goThumbTracking
};
using TGridOptions = TSet<TGridOption>;
extern const TEnumInfo GridOptionEnumInfo;

enum TGridDrawStateFlag { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateFlag>;

// Columns Left..Right and rows Top..Bottom, both ends included.
struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
  bool operator==(const TGridRect& o) const {
    return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
  }
};

using TDrawCellEvent = TEvent<TObject*, int, int, RECT, TGridDrawState>;
using TSelectCellEvent = TEvent<TObject*, int, int, bool&>;

class TCustomGrid : public TCustomControl {
  DECLARE_CLASS(TCustomGrid, TCustomControl)
 public:
  static void DeclareProperties(TPropertyList& props);

  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  // A count below 1 becomes 1; fixed columns that no longer fit become scrolling ones.
  void SetColCount(int value);
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  void SetRowCount(int value);
  int FixedCols() const { return fixedCols_; }
  // Raises EInvalidGridOperation "Fixed column count must be less than column count".
  void SetFixedCols(int value);
  int FixedRows() const { return fixedRows_; }
  // Raises EInvalidGridOperation "Fixed row count must be less than row count".
  void SetFixedRows(int value);
  int DefaultColWidth() const { return defaultColWidth_; }
  // Sets every column to the width.
  void SetDefaultColWidth(int value);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int value);
  int ColWidths(int col) const;  // EListError when out of range
  void SetColWidths(int col, int width);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int value);
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions value);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor value);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool value);

  // The current cell. Setting it selects that cell alone (OnSelectCell is not asked) and brings
  // it into view; a fixed or out-of-range cell raises EInvalidGridOperation "Grid index out of
  // range".
  int Col() const { return col_; }
  void SetCol(int value) { FocusCell(value, row_); }
  int Row() const { return row_; }
  void SetRow(int value) { FocusCell(col_, value); }
  TGridRect Selection() const;
  void SetSelection(const TGridRect& rect);
  int TopRow() const { return topRow_; }
  void SetTopRow(int value);
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int value);
  // Scrolling rows and columns that show whole.
  int VisibleRowCount();
  int VisibleColCount();

  // The cell's rectangle in client coordinates; an empty rectangle when it is not on view.
  RECT CellRect(int col, int row);
  // The cell under a client point; false (and -1, -1) when there is none.
  bool MouseToCell(int x, int y, int& col, int& row);

  void DefineProperties(TFiler* filer) override;
  void WndProc(TMessage& message) override;

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TNotifyEvent OnTopLeftChanged;

 protected:
  explicit TCustomGrid(TComponent* owner);
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void Resize() override;
  // Draws one cell's contents after its background (the text of a string grid).
  virtual void DrawCellContent(int col, int row, const RECT& rect, TGridDrawState state) {}
  // Whether the cell may become current: OnSelectCell's answer.
  virtual bool SelectCell(int col, int row);
  // Called when the rows or columns change count (a string grid keeps its texts in step).
  virtual void SizeChanged(int oldColCount, int oldRowCount) {}

 private:
  struct Axis;
  Axis ColumnAxis();
  Axis RowAxis();
  int LineWidthX() const;
  int LineWidthY() const;
  int MaxTopRow();
  int MaxLeftCol();
  void MoveCurrent(int col, int row, bool extend, bool ask);
  void FocusCell(int col, int row);
  void ScrollIntoView(int col, int row);
  void SetTopLeft(int leftCol, int topRow);
  void ClampAfterResize();
  void UpdateScrollBars();
  void Scroll(int bar, int code);
  void InvalidateGrid();

  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  int gridLineWidth_ = 1;
  TGridOptions options_;
  TColor fixedColor_;
  TScrollStyle scrollBars_ = ssBoth;
  TBorderStyle borderStyle_ = bsSingle;
  bool defaultDrawing_ = true;
  int col_ = 1, row_ = 1;
  int anchorCol_ = 1, anchorRow_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  bool selecting_ = false;
};

// A grid whose cells OnDrawCell draws.
class TDrawGrid : public TCustomGrid {
  DECLARE_CLASS(TDrawGrid, TCustomGrid)
 public:
  explicit TDrawGrid(TComponent* owner) : TCustomGrid(owner) {}
};

// A grid with a text (and an object) in each cell.
class TStringGrid : public TDrawGrid {
  DECLARE_CLASS(TStringGrid, TDrawGrid)
 public:
  explicit TStringGrid(TComponent* owner);

  // Cells outside the grid raise EInvalidGridOperation "Grid index out of range".
  std::string Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);
  TObject* Objects(int col, int row) const;
  void SetObjects(int col, int row, TObject* object);

 protected:
  void DrawCellContent(int col, int row, const RECT& rect, TGridDrawState state) override;
  void SizeChanged(int oldColCount, int oldRowCount) override;

 private:
  size_t IndexOf(int col, int row) const;
  std::vector<std::string> cells_;  // row by row
  std::vector<TObject*> objects_;
};
