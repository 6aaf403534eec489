// Placing one rectangle in another, placing dialog windows, and the explode animations that
// open them.
//
// The explode animations draw frames with DrawFocusRect on the screen (an XOR frame) and run
// twice, so the second run takes away what the first drew. They are paced by time: frame i of the
// whole sequence is drawn once the clock has reached i x delay x LUXExplodeFrameMs milliseconds
// after the start, the delay being the application object's explode delay (at least 1). The
// clock is injectable so that a test can run an animation without waiting.
#pragma once

#include <windows.h>

#include <vector>

#include "controls/graphics_types.h"
#include "framework/classes.h"

class TWinControl;

// Where a dialog goes in its reference rectangle, and which rectangle that is.
enum TLUXDlgPosition {
  bpCustom,
  bpTopLeft,
  bpTopCenter,
  bpTopRight,
  bpCenterLeft,
  bpCenter,
  bpCenterRight,
  bpBottomLeft,
  bpBottomCenter,
  bpBottomRight
};
enum TLUXDlgPosRel { brScreen, brScreenWorkArea, brMainForm, brActiveWindow };
extern const TEnumInfo LUXDlgPositionInfo;
extern const TEnumInfo LUXDlgPosRelInfo;

// The rectangle of innerSize's size placed in outer by the alignment (offsets rounded toward
// zero).
RECT AlignRect(TLUXAlignment alignment, const RECT& innerSize, const RECT& outer);

// The whole screen, the work area, the main form's or the active form's bounds (the screen when
// there is no such form).
RECT DialogReferenceRect(TLUXDlgPosRel relation);
// The top-left corner of a window of the given size placed in the reference rectangle; a window
// that would pass the screen's right or bottom edge goes to the reference's right or bottom, and
// a negative coordinate becomes 0.
POINT DialogPosition(SIZE window, const RECT& reference, TLUXDlgPosition position, SIZE screen);
// Moves the window there (no resizing, reordering or activation).
void PlaceDialogWindow(HWND window, const RECT& reference, TLUXDlgPosition position);

// Milliseconds per frame and per unit of the explode delay.
constexpr int LUXExplodeFrameMs = 2;

class TLUXAnimationClock {
 public:
  virtual ~TLUXAnimationClock() = default;
  // Milliseconds since some fixed moment.
  virtual double NowMs() = 0;
  // Returns once NowMs() has reached the deadline.
  virtual void WaitUntilMs(double deadline) = 0;
};
// The performance counter, waiting with Sleep.
TLUXAnimationClock& LUXSystemAnimationClock();

// The 40 frames of the explode animation from a point to a window rectangle (screen
// coordinates): frame i (1..40) starts i/40 of the way from the point to the window's corner and
// is i/40 of the window's size, each side rounded.
std::vector<RECT> ExplodeFrames(POINT from, const RECT& window);
// The 80 frames of the extended animation: a 20 x 10 rectangle travels from the point to the
// point halfway toward the window's left edge at the window's bottom, then to the window's
// top-left corner, growing to the window's size on the way.
std::vector<RECT> ExplodeExtFrames(POINT from, const RECT& window);

// Run the animations from the cursor position toward the control's window, twice.
void ExplodeWindow(TWinControl* control, TLUXAnimationClock& clock = LUXSystemAnimationClock());
void ExplodeWindowExt(TWinControl* control, TLUXAnimationClock& clock = LUXSystemAnimationClock());
// Draws the frames twice (the second run takes the first away), paced by the clock.
void AnimateExplodeFrames(const std::vector<RECT>& frames, TLUXAnimationClock& clock);
