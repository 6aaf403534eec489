/*
 * Checks the arithmetic that places rectangles and dialogs, an exploding-frame animation, and
 * themed drawing with its fallbacks. The arithmetic is compared with worked numbers, and small
 * windows made by a shared helper serve where a real one is needed. The animation runs against a
 * clock that jumps instead of waiting, so its timing can be checked exactly. The theme tests swap
 * the table of theme functions for a failing or empty one through an override object, and the swap
 * lasts as long as that object's scope.
 */
#include "gtest_win.h"

#include <windows.h>

#include <vector>

#include <vsstyle.h>

#include "controls/bitmap_drawing.h"
#include "controls/lux_application.h"
#include "controls/theme_drawing.h"
#include "controls/theme_library.h"
#include "controls/window_placement.h"
#include "drawing_test_support.h"

using namespace drawing_test;

namespace {

TEST(AlignRect, EveryAlignmentOfASmallRectangleInALargeOne) {
  const RECT inner{0, 0, 10, 4}, outer{5, 7, 36, 28};  // 31 x 21: free 21 across, 17 down
  // Indexed by the alignment's number, so the order must follow the enumeration: top, centre and
  // bottom row, each from left to right. The middle entry is 5 + 21 / 2 = 15 across and 7 + 17 / 2
  // = 15 down, with the halves cut to 10 and 8.
  const POINT expected[] = {{5, 7},   {15, 7},  {26, 7},  {5, 15}, {15, 15},
                            {26, 15}, {5, 24},  {15, 24}, {26, 24}};
  // The loop needs agTopLeft to be 0 and the nine values to follow without a gap; otherwise the
  // array would be read at the wrong place.
  for (int a = agTopLeft; a <= agBottomRight; ++a) {
    const RECT r = AlignRect(static_cast<TLUXAlignment>(a), inner, outer);
    EXPECT_EQ(r.left, expected[a].x) << LUXAlignmentInfo.NameOf(a);
    EXPECT_EQ(r.top, expected[a].y) << LUXAlignmentInfo.NameOf(a);
    EXPECT_EQ(r.right - r.left, 10);
    EXPECT_EQ(r.bottom - r.top, 4);
  }
  // A larger inner rectangle sticks out evenly; the offset rounds toward zero.
  const RECT big = AlignRect(agCenter, RECT{0, 0, 13, 13}, RECT{0, 0, 10, 10});
  // The offset is (10 - 13) / 2, which C++ integer division cuts to -1. Rounding down would give
  // -2.
  EXPECT_EQ(big.left, -1);
}

TEST(DialogPlacement, PositionsInTheReferenceRectangle) {
  const SIZE screen{1024, 768};
  const RECT reference{100, 50, 500, 350};  // 400 x 300
  struct Case {
    TLUXDlgPosition Position;
    SIZE Window;
    POINT Expected;
  };
  // Centred, a 100 x 60 window goes to 100 + (400 - 100) / 2 = 250 and 50 + (300 - 60) / 2 = 170.
  // The 101 x 61 window tries the odd case: 500 - 101 = 399 across, and 239 / 2 is cut to 119, so
  // 169 down. bpCustom lands at the reference's top left corner, as bpTopLeft does.
  const std::vector<Case> cases = {
      {bpCustom, {100, 60}, {100, 50}},       {bpTopLeft, {100, 60}, {100, 50}},
      {bpTopCenter, {100, 60}, {250, 50}},    {bpTopRight, {100, 60}, {400, 50}},
      {bpCenterLeft, {100, 60}, {100, 170}},  {bpCenter, {100, 60}, {250, 170}},
      {bpCenterRight, {101, 61}, {399, 169}}, {bpBottomLeft, {100, 60}, {100, 290}},
      {bpBottomCenter, {100, 60}, {250, 290}}, {bpBottomRight, {100, 60}, {400, 290}},
      // Larger than the reference: clipped to 0.
      {bpBottomRight, {600, 500}, {0, 0}},
  };
  for (const Case& c : cases) {
    const POINT p = DialogPosition(c.Window, reference, c.Position, screen);
    EXPECT_EQ(p.x, c.Expected.x) << LUXDlgPositionInfo.NameOf(c.Position);
    EXPECT_EQ(p.y, c.Expected.y) << LUXDlgPositionInfo.NameOf(c.Position);
  }
  // A window that would pass the screen's edge goes to the reference's right or bottom.
  const POINT edge = DialogPosition(SIZE{300, 200}, RECT{900, 700, 1000, 760}, bpTopLeft, screen);
  // From 900 a window 300 wide would reach 1200, past 1024, so it ends at the reference's right
  // edge: 1000 - 300 = 700. Downward, 700 + 200 passes 768, so it becomes 760 - 200 = 560.
  EXPECT_EQ(edge.x, 700);
  EXPECT_EQ(edge.y, 560);
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// The result of RegisterClassA isn't looked at: a repeated name fails to register and the window
// is made from the first registration. A class name must therefore go with the same window
// procedure every time. The caller destroys the window.
HWND MakeWindow(const char* className, WNDPROC proc, DWORD style, HWND parent, RECT bounds) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  return CreateWindowExA(0, className, "", style, bounds.left, bounds.top, bounds.right - bounds.left,
                         bounds.bottom - bounds.top, parent, nullptr, wc.hInstance, nullptr);
}

TEST(DialogPlacement, MovesTheWindowWithoutResizingIt) {
  HWND window = MakeWindow("LuxPlacedWindow", PlainWindowProc, WS_POPUP, nullptr, RECT{10, 10, 130, 90});
  ASSERT_NE(window, nullptr);
  // No size is passed, so it has to come from the window, which is 120 x 80: 200 + (200 - 120) / 2
  // = 240 and 100 + (200 - 80) / 2 = 160.
  PlaceDialogWindow(window, RECT{200, 100, 400, 300}, bpCenter);
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, 240);
  EXPECT_EQ(r.top, 160);
  EXPECT_EQ(r.right - r.left, 120);
  const RECT screen = DialogReferenceRect(brScreen);
  EXPECT_EQ(screen.right, GetSystemMetrics(SM_CXSCREEN));
  const RECT work = DialogReferenceRect(brScreenWorkArea);
  // The two edges are equal when nothing is docked at the right of the screen, so the check allows
  // that.
  EXPECT_LE(work.right, screen.right);
  // Without a main or an active form the reference is the whole screen.
  EXPECT_EQ(DialogReferenceRect(brMainForm).bottom, screen.bottom);
  DestroyWindow(window);
}

// A clock that never waits: it records each deadline and jumps to it.
class RecordingClock : public TLUXAnimationClock {
 public:
  double NowMs() override { return now_; }
  // A deadline already past is recorded but doesn't turn the clock back. OnWait runs last, so it
  // sees the new time and gets the number of waits so far, counted from 1.
  void WaitUntilMs(double deadline) override {
    Deadlines.push_back(deadline);
    if (deadline > now_) now_ = deadline;
    if (OnWait) OnWait(static_cast<int>(Deadlines.size()));
  }
  std::vector<double> Deadlines;
  std::function<void(int)> OnWait;

 private:
  // The start isn't zero, so deadlines that leave out the starting time would be noticed.
  double now_ = 1000;
};

TEST(Explode, FramesGrowFromThePointToTheWindow) {
  // Frame i stands at (i + 1) / 40 of the way. The first is at 400 / 40 = 10 and 200 / 40 = 5 and
  // measures 10 x 5; frame 19 is halfway, and frame 39 is the window itself.
  const std::vector<RECT> frames = ExplodeFrames(POINT{0, 0}, RECT{400, 200, 800, 400});
  ASSERT_EQ(frames.size(), 40u);
  EXPECT_EQ(frames[0].left, 10);
  EXPECT_EQ(frames[0].top, 5);
  EXPECT_EQ(frames[0].right, 20);
  EXPECT_EQ(frames[0].bottom, 10);
  EXPECT_EQ(frames[19].left, 200);
  EXPECT_EQ(frames[19].right, 400);
  EXPECT_EQ(frames[39].left, 400);
  EXPECT_EQ(frames[39].bottom, 400);

  // This variant has two halves of 40 frames. At the end of the first the frame is still 20 x 10,
  // so the growth to 200 x 200 falls in the second.
  const std::vector<RECT> ext = ExplodeExtFrames(POINT{100, 50}, RECT{300, 100, 500, 300});
  ASSERT_EQ(ext.size(), 80u);
  EXPECT_EQ(ext[39].left, 200);  // halfway toward the window's left edge
  EXPECT_EQ(ext[39].top, 300);   // at the window's bottom
  EXPECT_EQ(ext[39].right - ext[39].left, 20);
  EXPECT_EQ(ext[39].bottom - ext[39].top, 10);
  EXPECT_EQ(ext[79].left, 300);
  EXPECT_EQ(ext[79].top, 100);
  EXPECT_EQ(ext[79].right, 500);
  EXPECT_EQ(ext[79].bottom, 300);
}

TEST(ExplodeOnScreen, PacedByTheClockAndTheSecondRunErasesTheFirst) {
  const RECT area{300, 200, 500, 350};
  const std::vector<RECT> frames = ExplodeFrames(POINT{100, 100}, area);
  TBitmap before, during, after;
  CaptureScreenRect(&before, area);
  RecordingClock clock;
  clock.OnWait = [&](int wait) {
    // With 40 frames a run, the first 40 waits belong to the first run, so the screen is captured
    // at wait 41.
    if (wait == 41) CaptureScreenRect(&during, area);  // after the first run, before the second
  };
  const uint8_t delay = LUXApplication()->ExplodeDelay();
  AnimateExplodeFrames(frames, clock);

  ASSERT_EQ(clock.Deadlines.size(), 80u);
  // Deadlines run on across both runs without a new start: the second run's first, i = 40, is due
  // 41 steps after 1000. The delay is read from the application, so the check holds for whatever
  // setting is in force.
  for (size_t i = 0; i < clock.Deadlines.size(); ++i)
    EXPECT_DOUBLE_EQ(clock.Deadlines[i], 1000 + (i + 1) * delay * LUXExplodeFrameMs) << i;
  CaptureScreenRect(&after, area);
  // The size is taken from the first bitmap alone, so both must be captures of the same area.
  auto same = [](TBitmap& a, TBitmap& b) {
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y)) return false;
    return true;
  };
  EXPECT_FALSE(same(before, during)) << "the first run leaves its frames on the screen";
  EXPECT_TRUE(same(before, after)) << "the second run takes them away";
}

// ---------------------------------------------------------------------------------------------
// Theme access

constexpr COLORREF ParentRed = RGB(200, 30, 30);
// Differs from the parent's red, so one pixel tells whether the parent's picture or the fallback
// colour was painted.
constexpr COLORREF Fallback = RGB(20, 40, 220);

// Paints into the device context that comes in wParam, so the red also lands on a bitmap when one
// is passed. Returning 1 tells Windows that the background is done.
LRESULT CALLBACK RedParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(window, &r);
    HBRUSH brush = CreateSolidBrush(ParentRed);
    FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
    DeleteObject(brush);
    return 1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// The child measures 40 x 30, the size of the bitmaps in the erase tests. Destroying the parent
// destroys its child too, so the destructor names the parent alone.
struct ParentAndChild {
  ParentAndChild() {
    parent = MakeWindow("LuxRedParent", RedParentProc, WS_POPUP, nullptr, RECT{0, 0, 200, 100});
    child = MakeWindow("LuxPlainChild", PlainWindowProc, WS_CHILD | WS_VISIBLE, parent, RECT{20, 10, 60, 40});
  }
  ~ParentAndChild() { DestroyWindow(parent); }
  HWND parent, child;
};

HRESULT WINAPI FailingParentBackground(HWND, HDC, RECT*) { return E_FAIL; }
// A made-up handle that merely isn't null, so that opening counts as a success. It must not reach
// the real theme library, which is why closing and drawing are replaced along with it.
HTHEME WINAPI SomeTheme(HWND, LPCWSTR) { return reinterpret_cast<HTHEME>(1); }
HRESULT WINAPI NoCloseNeeded(HTHEME) { return S_OK; }
HRESULT WINAPI FailingBackground(HTHEME, HDC, int, int, const RECT*, const RECT*) { return E_FAIL; }

TEST(ThemeAccess, TheThemedEraseDrawsTheParentsPicture) {
  ASSERT_TRUE(ThemeLibraryLoaded()) << "Wine's uxtheme is loaded at run time";
  ParentAndChild windows;
  auto bitmap = Bitmap24(40, 30);
  EXPECT_TRUE(EraseWithParentBackground(windows.child, bitmap->Canvas()->Handle(), RECT{0, 0, 40, 30},
                                        static_cast<TColor>(Fallback)));
  GdiFlush();
  EXPECT_EQ(Pixel(*bitmap, 0, 0), ParentRed);
  // Opposite corners are checked, so a copy that is shifted or too small would show.
  EXPECT_EQ(Pixel(*bitmap, 39, 29), ParentRed);
}

TEST(ThemeAccess, AFailedOrMissingThemeStillPaintsTheBackground) {
  ParentAndChild windows;
  // A copy of the real table with one entry replaced; the shared table itself isn't changed here.
  TLUXThemeLibrary failing = ThemeLibrary();
  failing.DrawThemeParentBackground = &FailingParentBackground;
  const std::vector<std::pair<TLUXThemeLibrary, bool>> libraries = {{failing, true}, {TLUXThemeLibrary{}, false}};
  for (const auto& [entries, loaded] : libraries) {
    // Lives for one pass of the loop, so the table is back before the next pass and before the
    // check after the loop.
    TLUXThemeLibraryOverride use(entries, loaded);
    auto bitmap = Bitmap24(40, 30);
    // False means that the theme didn't paint, not that nothing did: the fallback colour must
    // still cover the area.
    EXPECT_FALSE(EraseWithParentBackground(windows.child, bitmap->Canvas()->Handle(), RECT{0, 0, 40, 30},
                                           static_cast<TColor>(Fallback)))
        << (loaded ? "failing call" : "no library");
    GdiFlush();
    EXPECT_EQ(Pixel(*bitmap, 5, 5), Fallback) << (loaded ? "failing call" : "no library");
    if (!loaded) {
      EXPECT_FALSE(LUXApplication()->UseThemes());
    }
  }
  EXPECT_TRUE(ThemeLibraryLoaded()) << "the override is gone";
}

TEST(ThemeAccess, ThemePartsFallBackToTheClassicFace) {
  ParentAndChild windows;
  auto bitmap = Bitmap24(20, 20);
  const HDC dc = bitmap->Canvas()->Handle();
  {
    TLUXThemeLibraryOverride none(TLUXThemeLibrary{}, false);
    EXPECT_FALSE(DrawThemePart(windows.child, L"BUTTON", 1, 1, dc, RECT{0, 0, 20, 20}));
    SIZE size{};
    EXPECT_FALSE(ThemePartSize(windows.child, L"BUTTON", 3, 5, dc, size));
  }
  {
    // A theme that opens but cannot draw the part.
    TLUXThemeLibrary entries{};
    // Three entries are filled in and the others stay null, so this path must manage with opening,
    // drawing and closing.
    entries.OpenThemeData = &SomeTheme;
    entries.CloseThemeData = &NoCloseNeeded;
    entries.DrawThemeBackground = &FailingBackground;
    TLUXThemeLibraryOverride failing(entries, true);
    EXPECT_FALSE(DrawThemePart(windows.child, L"BUTTON", 1, 1, dc, RECT{0, 0, 20, 20}));
  }
  // On false the bitmap is still white, so drawing the classic face is left to the caller.
  EXPECT_EQ(Pixel(*bitmap, 10, 10), RGB(255, 255, 255)) << "nothing drawn";
}

TEST(ThemeAccess, WinesThemeDrawsAPushButtonPart) {
  // The entry itself is tested before it is called, since a table without a library holds null
  // pointers.
  ASSERT_TRUE(ThemeLibrary().IsThemeActive && ThemeLibrary().IsThemeActive()) << "the test prefix has a theme";
  ParentAndChild windows;
  auto bitmap = Bitmap24(40, 24, RGB(255, 0, 255));
  EXPECT_TRUE(DrawThemePart(windows.child, L"BUTTON", BP_PUSHBUTTON, PBS_NORMAL, bitmap->Canvas()->Handle(),
                            RECT{0, 0, 40, 24}));
  GdiFlush();
  EXPECT_NE(Pixel(*bitmap, 20, 12), RGB(255, 0, 255)) << "the part covers the rectangle";
  SIZE size{};
  // The size depends on the theme in use, so it is only required to be above zero.
  EXPECT_TRUE(ThemePartSize(windows.child, L"BUTTON", BP_CHECKBOX, CBS_CHECKEDNORMAL, bitmap->Canvas()->Handle(), size));
  EXPECT_GT(size.cx, 0);
}

}  // namespace
