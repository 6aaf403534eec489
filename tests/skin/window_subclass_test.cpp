/*
 * Checks that window subclasses stacked on one window can leave in either order, from beneath a
 * foreign subclass, or from inside their own handler, without breaking the message chain. The
 * window itself answers WM_USER with 1, and in the first two tests each layer adds its own amount
 * on the way back, so the sum shows which layers ran. A subclass covered by another procedure gets
 * false from Remove, yet messages must still pass through to the window.
 */
#include "skin/window_subclass.h"

#include <string>
#include <vector>

#include "gtest_win.h"

namespace {

// A plain window whose own procedure answers WM_USER with 1.
LRESULT CALLBACK BaseProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) return 1;
  return DefWindowProcA(window, msg, wParam, lParam);
}

HWND MakeWindow() {
  // The class is registered once per process, since a second registration under the same name
  // would fail.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = BaseProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SubclassTestWindow";
    RegisterClassA(&wc);
    registered = true;
  }
  return CreateWindowExA(0, "SubclassTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// Installs a subclass that adds `add` to what the procedures behind it answer for WM_USER and
// notes each call.
void Chain(TWindowSubclass& subclass, HWND window, LRESULT add, std::vector<std::string>& calls,
           const std::string& name) {
  // The handler keeps references to subclass and calls, so both must outlive its use; add and name
  // are copied.
  subclass.Install(window, false, [&subclass, add, &calls, name](UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_USER) return subclass.CallPrevious(msg, wParam, lParam);
    // Noted before passing on, so the outermost subclass comes first in the list.
    calls.push_back(name);
    return subclass.CallPrevious(msg, wParam, lParam) + add;
  });
}

// Another party's subclass made the plain Win32 way.
WNDPROC foreignPrevious = nullptr;
int foreignCalls = 0;
LRESULT CALLBACK ForeignProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER) ++foreignCalls;
  const LRESULT result = CallWindowProcA(foreignPrevious, window, msg, wParam, lParam);
  return msg == WM_USER ? result + 100 : result;
}

TEST(WindowSubclassTest, EitherOfTwoSubclassesLeavesWithoutCuttingTheOtherOff) {
  for (bool firstLeavesFirst : {true, false}) {
    HWND window = MakeWindow();
    std::vector<std::string> calls;
    TWindowSubclass first, second;
    Chain(first, window, 10, calls, "first");
    Chain(second, window, 20, calls, "second");
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 31);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));

    calls.clear();
    TWindowSubclass& leaving = firstLeavesFirst ? first : second;
    // Only the outermost subclass can put the previous procedure back.
    EXPECT_EQ(leaving.Remove(), !firstLeavesFirst);
    // The window's 1 plus the amount of the subclass that remains: 1 + 20 or 1 + 10.
    const LRESULT stays = firstLeavesFirst ? 21 : 11;
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), stays) << "first leaves first: " << firstLeavesFirst;
    EXPECT_EQ(calls, (std::vector<std::string>{firstLeavesFirst ? "second" : "first"}));

    (firstLeavesFirst ? second : first).Remove();
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 1);
    DestroyWindow(window);
  }
}

TEST(WindowSubclassTest, ASubclassUnderAForeignOneStaysAsAPassThroughUntilTheWindowGoes) {
  const int before = TWindowSubclass::SlotsInUse();
  HWND window = MakeWindow();
  std::vector<std::string> calls;
  TWindowSubclass ours;
  Chain(ours, window, 10, calls, "ours");
  // Installed after ours, so the foreign procedure is outermost and keeps ours as the one it calls
  // next.
  foreignPrevious = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForeignProc)));
  foreignCalls = 0;
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 111);

  EXPECT_FALSE(ours.Remove());
  // The foreign procedure is still the window's, and nothing of ours acts any more.
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ForeignProc));
  calls.clear();
  // 1 + 100: our 10 is gone, though the foreign procedure still calls through our place in the
  // chain.
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 101);
  EXPECT_EQ(foreignCalls, 2);
  EXPECT_TRUE(calls.empty());
  // The slot stays taken while the foreign procedure can still call into it; destroying the window
  // frees it.
  EXPECT_EQ(TWindowSubclass::SlotsInUse(), before + 1);
  DestroyWindow(window);
  EXPECT_EQ(TWindowSubclass::SlotsInUse(), before);
}

TEST(WindowSubclassTest, AHandlerMayLeaveWhileItRunsAndStillPassTheMessageOn) {
  HWND window = MakeWindow();
  TWindowSubclass subclass;
  int handled = 0;
  subclass.Install(window, false, [&](UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) {
      ++handled;
      // CallPrevious below must still reach the window's procedure after this removal, and the
      // second message must bypass the handler, leaving handled at 1.
      subclass.Remove();
    }
    return subclass.CallPrevious(msg, wParam, lParam);
  });
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 1);
  EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 1);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(BaseProc));
  DestroyWindow(window);
}

}  // namespace
