/*
 * Works out where a dialog goes and animates an outline that grows from the cursor to a window.
 * AlignRect and DialogPosition are pure arithmetic; DialogReferenceRect and PlaceDialogWindow
 * supply the system's measures and move the window. The animation first computes its full list of
 * frames, then AnimateExplodeFrames draws them straight on the screen at times taken from the
 * clock passed in. It runs in the calling thread, which waits until the last frame is done.
 */
#include "controls/window_placement.h"

#include <algorithm>

#include "controls/lux_application.h"
#include "framework/forms.h"
#include "framework/rounding.h"

const TEnumInfo LUXDlgPositionInfo{"TLUXDlgPosition",
                                   {"bpCustom", "bpTopLeft", "bpTopCenter", "bpTopRight", "bpCenterLeft", "bpCenter",
                                    "bpCenterRight", "bpBottomLeft", "bpBottomCenter", "bpBottomRight"}};
const TEnumInfo LUXDlgPosRelInfo{"TLUXDlgPosRel", {"brScreen", "brScreenWorkArea", "brMainForm", "brActiveWindow"}};

// Alignments count row by row, three to a row: 5 is column 2, row 1. Only the size of innerSize
// matters. A 20 x 10 rectangle aligned so in 0, 0, 100, 50 gives 80, 20, 100, 30.
RECT AlignRect(TLUXAlignment alignment, const RECT& innerSize, const RECT& outer) {
  const int w = innerSize.right - innerSize.left, h = innerSize.bottom - innerSize.top;
  const int ow = outer.right - outer.left, oh = outer.bottom - outer.top;
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const int dx = column == 0 ? 0 : column == 1 ? (ow - w) / 2 : ow - w;
  const int dy = row == 0 ? 0 : row == 1 ? (oh - h) / 2 : oh - h;
  return RECT{outer.left + dx, outer.top + dy, outer.left + dx + w, outer.top + dy + h};
}

RECT DialogReferenceRect(TLUXDlgPosRel relation) {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  switch (relation) {
    case brScreenWorkArea: {
      RECT work = screen;
      if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) work = screen;
      return work;
    }
    case brMainForm:
      if (Application && Application->MainForm()) return Application->MainForm()->BoundsRect();
      return screen;
    case brActiveWindow:
      if (Screen && Screen->ActiveForm()) return Screen->ActiveForm()->BoundsRect();
      return screen;
    default:
      return screen;
  }
}

POINT DialogPosition(SIZE window, const RECT& reference, TLUXDlgPosition position, SIZE screen) {
  const int w = window.cx, h = window.cy;
  const RECT& r = reference;
  // bpCustom takes the top-left corner, as the first column and row do.
  const int index = position == bpCustom ? 0 : static_cast<int>(position) - 1;
  const int column = index % 3, row = index / 3;
  int x = column == 0 ? r.left : column == 1 ? r.left + (r.right - r.left - w) / 2 : r.right - w;
  int y = row == 0 ? r.top : row == 1 ? r.top + (r.bottom - r.top - h) / 2 : r.bottom - h;
  // A left-aligned window 300 wide at a reference from 900 to 1000 would reach 1200 on a screen of
  // 1024, so it is aligned to the reference's right edge instead: x = 700.
  if (x + w > screen.cx) x = r.right - w;
  if (y + h > screen.cy) y = r.bottom - h;
  // Clamped last, so that a window too big for the space does not start left of or above the
  // screen's origin.
  return POINT{std::max(x, 0), std::max(y, 0)};
}

void PlaceDialogWindow(HWND window, const RECT& reference, TLUXDlgPosition position) {
  RECT bounds;
  if (!window || !GetWindowRect(window, &bounds)) return;
  const POINT p = DialogPosition(SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top}, reference, position,
                                 SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

class SystemClock : public TLUXAnimationClock {
 public:
  SystemClock() { QueryPerformanceFrequency(&frequency_); }
  double NowMs() override {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Converted before multiplying, so that the count times 1000 cannot overflow 64 bits.
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency_.QuadPart);
  }
  void WaitUntilMs(double deadline) override {
    // Sleeps at most 50 ms at a time and reads the clock again. A remainder under 1 ms truncates
    // to Sleep(0), which only yields; a deadline already past returns at once.
    for (double now = NowMs(); now < deadline; now = NowMs()) Sleep(static_cast<DWORD>(std::min(deadline - now, 50.0)));
  }

 private:
  LARGE_INTEGER frequency_;
};

int Rounded(double value) { return static_cast<int>(Round(value)); }

// A rectangle moving from `from` to `to` (top-left corners) while its size goes from fromSize to
// toSize, at step i of n.
RECT Between(POINT from, POINT to, SIZE fromSize, SIZE toSize, int i, int n) {
  // At i = n this is exactly 1, so the last frame lands on the target.
  const double t = static_cast<double>(i) / n;
  const double left = from.x + (to.x - from.x) * t, top = from.y + (to.y - from.y) * t;
  const double w = fromSize.cx + (toSize.cx - fromSize.cx) * t, h = fromSize.cy + (toSize.cy - fromSize.cy) * t;
  return RECT{Rounded(left), Rounded(top), Rounded(left + w), Rounded(top + h)};
}

RECT WindowRectOf(TWinControl* control) {
  RECT r{0, 0, 0, 0};
  if (control) GetWindowRect(control->Handle(), &r);
  return r;
}

POINT CursorPosition() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return p;
}

}  // namespace

TLUXAnimationClock& LUXSystemAnimationClock() {
  static SystemClock clock;
  return clock;
}

std::vector<RECT> ExplodeFrames(POINT from, const RECT& window) {
  const SIZE size{window.right - window.left, window.bottom - window.top};
  std::vector<RECT> frames;
  for (int i = 1; i <= 40; ++i) frames.push_back(Between(from, POINT{window.left, window.top}, SIZE{0, 0}, size, i, 40));
  return frames;
}

std::vector<RECT> ExplodeExtFrames(POINT from, const RECT& window) {
  const SIZE small{20, 10}, size{window.right - window.left, window.bottom - window.top};
  // The 20 x 10 outline first travels to the level of the window's bottom edge, half the
  // horizontal distance along (from 100 towards 300 gives 200), and from there grows into the
  // window.
  const POINT halfway{from.x + Rounded((window.left - from.x) / 2.0), window.bottom};
  std::vector<RECT> frames;
  for (int i = 1; i <= 40; ++i) frames.push_back(Between(from, halfway, small, small, i, 40));
  for (int i = 1; i <= 40; ++i) frames.push_back(Between(halfway, POINT{window.left, window.top}, small, size, i, 40));
  return frames;
}

void AnimateExplodeFrames(const std::vector<RECT>& frames, TLUXAnimationClock& clock) {
  const int delay = std::max<int>(1, LUXApplication()->ExplodeDelay());
  const double frameMs = static_cast<double>(delay) * LUXExplodeFrameMs;
  HDC screen = GetDC(nullptr);
  if (!screen) return;
  const double start = clock.NowMs();
  int frame = 0;
  for (int run = 0; run < 2; ++run)
    for (const RECT& r : frames) {
      // Deadlines count from the common start, so a late frame does not push back the later ones.
      // The frame number runs on through the second pass.
      clock.WaitUntilMs(start + ++frame * frameMs);
      // DrawFocusRect combines by XOR, so the second pass over the same rectangles erases what the
      // first drew.
      DrawFocusRect(screen, &r);
      // Sends out the batched drawing now, so that the outline appears on time.
      GdiFlush();
    }
  ReleaseDC(nullptr, screen);
}

void ExplodeWindow(TWinControl* control, TLUXAnimationClock& clock) {
  if (!control) return;
  AnimateExplodeFrames(ExplodeFrames(CursorPosition(), WindowRectOf(control)), clock);
}

void ExplodeWindowExt(TWinControl* control, TLUXAnimationClock& clock) {
  if (!control) return;
  AnimateExplodeFrames(ExplodeExtFrames(CursorPosition(), WindowRectOf(control)), clock);
}
