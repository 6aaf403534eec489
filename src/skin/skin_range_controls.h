// Skinned controls that show a value in a range: the track bar (its thumb drawn from the skin's
// Trackbar.ThumbHorz or Trackbar.ThumbVert through custom drawing, the channel and ticks left to
// the control), up-down and spin buttons (and the scroll arrows of tab controls and edits) from
// UpDown.Vert or UpDown.Horz, and progress bars from the Progress element (a trough and a filled
// part, or a row of chunks). Positions are kept within the range when drawn.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "skin/skin_bitmap.h"
#include "skin/skin_control.h"

class TSkinTrackBar : public TSkinControl {
  DECLARE_CLASS(TSkinTrackBar, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(TMessage& message) override;
  // Gives a framework track bar the focus while it is visible (the base's repaint is not run).
  void Refresh() override;

  // The answer to a custom-draw notification for a track bar, drawing the thumb when asked.
  LRESULT CustomDraw(const NMCUSTOMDRAW& draw);

 private:
  void DrawThumb(HDC dc);
};

class TSkinUpDown : public TSkinControl {
  DECLARE_CLASS(TSkinUpDown, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  // A button's state: 1 normal, 2 pressed (the pointer pressed on this half), 3 disabled.
  // `button` 0 up, 1 down, 2 left, 3 right; `along` is the pointer's coordinate along the
  // buttons' axis and `half` the first button's length.
  static int ButtonStateOf(int button, bool pressed, int along, int half, bool enabled);

  // Drawn one pixel inside the client edge (arrows of an edit).
  bool Inset = false;
  // 1 forces the side-by-side layout.
  int Horizontal = 0;
  // The pointer in client coordinates as the control last saw it (a press, or a move while it
  // holds the mouse): which button a press holds.
  POINT Pointer{0, 0};
};

class TSkinProgress : public TSkinControl {
  DECLARE_CLASS(TSkinProgress, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  // The filled length of a bar `length` long at `position` of `maximum` (the position kept
  // within 0 .. maximum): 0 when either is below 1.
  static int FilledLength(int length, int position, int maximum);

 private:
  bool HasImage() const;
  TSkinBitmap work_;
};
