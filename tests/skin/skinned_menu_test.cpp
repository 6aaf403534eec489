// The skinned menu bar with real drop-down menus (opened, navigated with the keyboard and
// switched by the pointer while open), the hiding of redundant separators, and the skinned
// system menu's items, states and double-click close.
#include <functional>
#include <string>
#include <vector>

#include "framework/menus.h"
#include "skin/caption_actions.h"
#include "skin/menu_tracking.h"
#include "skin/skinned_menu.h"
#include "skin_window_fixture.h"

namespace {

// The menus run their own loops, which end when another window takes the focus: these tests run
// alone (the focus suites).
using SkinnedMenuFocus = SkinWindowTest;

// What a test does while a menu loop runs: each tick of a thread timer (the menu loop
// dispatches it) runs the next step; the last step ends the menu. Steps that find nothing open
// yet wait for the next tick. A step that never comes true ends whatever menu is open after a
// generous number of ticks (a safety net against a test that would hang, not a measure of
// speed), so that the test fails instead.
std::vector<std::function<bool()>> steps;
std::size_t nextStep = 0;
int ticksLeft = 0;
UINT_PTR stepTimer = 0;
void StopSteps() {
  if (stepTimer) KillTimer(nullptr, stepTimer);
  stepTimer = 0;
}
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  if (--ticksLeft < 0) {
    // Given up: every menu still opening is ended for a while, then the timer stops.
    EndMenu();
    if (ticksLeft < -25) StopSteps();
    return;
  }
  if (nextStep < steps.size() && steps[nextStep]()) ++nextStep;
  if (nextStep >= steps.size()) StopSteps();
}
void StartSteps(std::vector<std::function<bool()>> script) {
  steps = std::move(script);
  nextStep = 0;
  ticksLeft = 150;
  stepTimer = SetTimer(nullptr, 0, 40, RunStep);
}

const char* kMenuForm =
    "  Menu = MainMenu1\n"
    "  object MainMenu1: TMainMenu\n"
    "    object Game1: TMenuItem\n      Caption = '&Game'\n"
    "      object Line0: TMenuItem\n        Caption = '-'\n      end\n"
    "      object New1: TMenuItem\n        Caption = '&New'\n      end\n"
    "      object Line1: TMenuItem\n        Caption = '-'\n      end\n"
    "      object Hidden1: TMenuItem\n        Caption = 'Hidden'\n        Visible = False\n      end\n"
    "      object Line2: TMenuItem\n        Caption = '-'\n      end\n"
    "      object Exit1: TMenuItem\n        Caption = 'E&xit'\n      end\n"
    "      object Line3: TMenuItem\n        Caption = '-'\n      end\n"
    "    end\n"
    "    object Options1: TMenuItem\n      Caption = '&Options'\n"
    "      object Sound1: TMenuItem\n        Caption = '&Sound'\n      end\n"
    "    end\n"
    "    object Help1: TMenuItem\n      Caption = '&Help'\n"
    "      object About1: TMenuItem\n        Caption = '&About'\n      end\n"
    "    end\n"
    "  end\n";

TSkinnedMenu* BarOf(TSkinnedForm* skinned) { return dynamic_cast<TSkinnedMenu*>(skinned->MenuBar.get()); }

TEST_F(SkinnedMenuFocus, TheBarOpensItsMenusAndSwitchesWithTheKeysAndThePointer) {
  TForm* form = ShowSkinnedForm("FormMenuBar", nullptr, kMenuForm);
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  TSkinnedMenu* bar = BarOf(skinned);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->ButtonCount(), 3);
  EXPECT_EQ(GetMenu(window), nullptr) << "the native menu is taken away";
  EXPECT_EQ(bar->Button(1)->Caption, u"&Options");
  EXPECT_EQ(skinned->MenuBarHeight, GetSystemMetrics(SM_CYMENU));
  RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  Drain();
  // Laid out from the bar's left (6 in, without a bar picture), left to right, one caption wide.
  EXPECT_EQ(bar->Button(0)->Rect.left, kLeft + 6);
  EXPECT_EQ(bar->Button(0)->Rect.top, kTop);
  EXPECT_EQ(bar->Button(1)->Rect.left, bar->Button(0)->Rect.right);
  EXPECT_LT(bar->Button(1)->Rect.left, bar->Button(2)->Rect.left);
  EXPECT_EQ(bar->FindMenuButtonByAccel('h'), bar->Button(2));
  EXPECT_EQ(bar->FindMenuButtonByAccel('q'), nullptr);

  std::vector<int> openSeen;
  auto opened = [&](int index) {
    return [&, index] {
      const TMenuTrackingState& t = MenuTracking();
      if (!t.MenuFilterHookHandle || t.MenuBarIndex != index) return false;
      openSeen.push_back(index);
      return true;
    };
  };
  auto post = [&](UINT message, WPARAM wParam) {
    return [=] {
      PostMessageA(window, message, wParam, 0);
      return true;
    };
  };
  auto pointAt = [&](int index) {
    return [&, index] {
      RECT r{};
      GetWindowRect(window, &r);
      const RECT& b = bar->Button(index)->Rect;
      SetCursorPos(r.left + (b.left + b.right) / 2, r.top + (b.top + b.bottom) / 2);
      PostMessageA(window, WM_MOUSEMOVE, 0, 0);
      return true;
    };
  };
  StartSteps({opened(0),
              post(WM_KEYDOWN, VK_RIGHT),  // Right on an item without sub-items: the next menu
              opened(1),
              post(WM_KEYDOWN, VK_RIGHT),
              opened(2),
              post(WM_KEYDOWN, VK_RIGHT),  // past the last: round to the first
              opened(0),
              post(WM_KEYDOWN, VK_LEFT),   // in the drop-down itself: the previous menu
              opened(2),
              pointAt(1),                  // the pointer over another button opens its menu
              opened(1),
              [] {
                EndMenu();
                return true;
              }});
  bar->OpenMenuButton(bar->Button(0));
  PumpUntil([&] { return stepTimer == 0 && !MenuTracking().MenuFilterHookHandle; });
  StopSteps();
  EXPECT_EQ(openSeen, (std::vector<int>{0, 1, 2, 0, 2, 1}));
  EXPECT_EQ(MenuTracking().MenuFilterHookHandle, nullptr) << "the filter is gone with the menu";
  EXPECT_EQ(MenuTracking().MenuBarIndex, -1);
  EXPECT_FALSE(skinned->MenuTracking);
  // Each button pressed for its menu is let go of as the menu closes: the last one is hot under
  // the pointer, the others normal; the pointer moving off returns it to normal at the next
  // hover tick.
  EXPECT_EQ(bar->Button(0)->State, 1);
  EXPECT_EQ(bar->Button(2)->State, 1);
  EXPECT_EQ(bar->Button(1)->State, 3);
  EXPECT_EQ(skinned->CurrentItem, bar->Button(1));
  RECT frame{};
  GetWindowRect(window, &frame);
  SetCursorPos(frame.left + 100, frame.bottom - 20);
  HoverTimerTick(*skinned);
  EXPECT_EQ(bar->Button(1)->State, 1);
  EXPECT_EQ(skinned->CurrentItem, nullptr);

  // Opening the first menu hid the separators that would show for nothing: the leading one, the
  // earlier of two with only a hidden item between them, and the trailing one.
  TMenuItem* game = form->Menu()->Items()->Items(0);
  std::vector<bool> shown;
  for (int i = 0; i < game->Count(); ++i) shown.push_back(game->Items(i)->Visible());
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, true, true, false}));
}

TEST_F(SkinnedMenuFocus, AltAndALetterOpensThatMenuAndAnUnknownLetterIsLeftToTheWindow) {
  TForm* form = ShowSkinnedForm("FormMenuKeys", nullptr, kMenuForm);
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  ASSERT_NE(BarOf(skinned), nullptr);
  std::vector<int> openSeen;
  for (const auto& [letter, expected] : std::vector<std::pair<char, int>>{{'o', 1}, {0, 0}, {'H', 2}}) {
    StartSteps({[&] {
      const TMenuTrackingState& t = MenuTracking();
      if (!t.MenuFilterHookHandle) return false;
      openSeen.push_back(t.MenuBarIndex);
      EndMenu();
      return true;
    }});
    TMessage message{WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(letter), 0};
    EXPECT_TRUE(KeyMenu(*skinned, message)) << letter;
    EXPECT_EQ(message.Result, 1);
    PumpUntil([&] { return stepTimer == 0 && !MenuTracking().MenuFilterHookHandle; });
    ASSERT_FALSE(openSeen.empty()) << "no menu opened for " << letter;
    EXPECT_EQ(openSeen.back(), expected) << letter;
  }
  StopSteps();
  TMessage unknown{WM_SYSCOMMAND, SC_KEYMENU, 'q', 0};
  EXPECT_FALSE(KeyMenu(*skinned, unknown));
}

DWORD fakeNow = 0;
DWORD FakeTicks() { return fakeNow; }

TEST_F(SkinnedMenuFocus, TheSystemMenuOffersWhatTheWindowCanDoAndASecondOpeningAtOnceClosesTheWindow) {
  TForm* form = ShowSkinnedForm("FormSystemMenu");
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  ASSERT_NE(skinned->SysMenuPopup, nullptr);
  TMenuItem* items = skinned->SysMenuPopup->Items();
  EXPECT_EQ(skinned->SysMenuPopup->Tag(), 33333);
  std::vector<std::pair<std::string, int>> listed;
  for (int i = 0; i < items->Count(); ++i) listed.emplace_back(items->Items(i)->Caption(), items->Items(i)->Tag());
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, int>>{
                        {" Restore ", 0}, {" Maximize ", 1}, {" Minimize ", 2}, {"-", 100}, {" Close ", 3}}));
  EXPECT_EQ(items->Items(4)->ShortCut(), TextToShortCut("Shift+F4"));
  EXPECT_EQ(items->Items(1)->ImageIndex(), 1);

  const TSkinTickSource previous = SetSkinTickSource(FakeTicks);
  struct Case {
    int sizeState;
    std::vector<bool> enabled;  // Restore, Maximize, Minimize
  };
  fakeNow = 100000;
  for (const Case& c : {Case{1, {true, false, true}}, Case{0, {false, true, true}}, Case{2, {true, true, false}}}) {
    skinned->SizeState = c.sizeState;
    std::vector<bool> seen;
    bool tracked = false;
    StartSteps({[&] {
      tracked = true;
      seen = {items->Items(0)->Enabled(), items->Items(1)->Enabled(), items->Items(2)->Enabled()};
      EndMenu();
      return true;
    }});
    fakeNow += 10000;
    ShowSystemMenu(*skinned, POINT{100, 100});
    PumpUntil([&] { return stepTimer == 0; });
    EXPECT_TRUE(tracked) << "the menu was shown";
    EXPECT_EQ(seen, c.enabled) << "size state " << c.sizeState;
  }
  skinned->SizeState = 0;

  // Opened again within the double-click time from a caption button: the window closes (a
  // framework form hides). Without a current caption item, nothing happens.
  fakeNow += 1;
  skinned->CurrentItem = nullptr;
  ShowSystemMenu(*skinned, POINT{100, 100});
  Drain();
  EXPECT_TRUE(IsWindowVisible(window));
  skinned->CurrentItem = skinned->Buttons[0].get();
  ShowSystemMenu(*skinned, POINT{100, 100});
  Drain();
  EXPECT_FALSE(IsWindowVisible(window));
  SetSkinTickSource(previous);
}

TEST_F(SkinnedMenuFocus, ARightClickOnTheCaptionAndAltSpaceShowTheSkinnedSystemMenu) {
  TForm* form = ShowSkinnedForm("FormSystemMenuWays");
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  const TSkinTickSource previous = SetSkinTickSource(FakeTicks);
  RECT r{};
  GetWindowRect(window, &r);
  const std::vector<std::function<void()>> ways = {
      [&] { PostMessageA(window, WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(r.left + 60, r.top + 10)); },
      [&] {
        TMessage message{WM_SYSCOMMAND, SC_KEYMENU, ' ', 0};
        EXPECT_TRUE(KeyMenu(*skinned, message));
      },
  };
  for (std::size_t way = 0; way < ways.size(); ++way) {
    fakeNow += 10000;
    HWND shown = nullptr;
    HMENU menu = nullptr;
    int kind = 0;
    StartSteps({[&] {
      HWND popup = FindWindowA("#32768", nullptr);
      if (!popup || !IsWindowVisible(popup)) return false;
      shown = popup;
      menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
      kind = SkinManager->PopupKind;
      EndMenu();
      return true;
    }});
    ways[way]();
    Drain();
    PumpUntil([&] { return stepTimer == 0; });
    EXPECT_NE(shown, nullptr) << "way " << way;
    EXPECT_EQ(menu, skinned->SysMenuPopup->Handle()) << "way " << way << ": the skinned system menu";
    EXPECT_EQ(kind, 2) << "way " << way << ": its popup is skinned as a system menu's";
  }
  StopSteps();
  // A right click elsewhere than the caption shows nothing.
  fakeNow += 10000;
  const DWORD before = skinned->LastMenuTick;
  SendMessageA(window, WM_NCRBUTTONDOWN, HTBOTTOM, MAKELPARAM(r.left + 60, r.bottom - 2));
  EXPECT_EQ(skinned->LastMenuTick, before);
  SetSkinTickSource(previous);
}

}  // namespace

// A menu closed with Esc lets go of its title: opened from the keyboard, the title is plain at
// once; opened with the pointer on the title, it stays lit only while the pointer stays there.
TEST_F(SkinnedMenuFocus, AMenuClosedWithEscapeLetsGoOfItsTitle) {
  TForm* form = ShowSkinnedForm("FormMenuEscape", nullptr, kMenuForm);
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  TSkinnedMenu* bar = BarOf(skinned);
  ASSERT_NE(bar, nullptr);
  RECT frame{};
  GetWindowRect(window, &frame);
  const RECT& title = bar->Button(1)->Rect;
  const POINT onTitle{frame.left + (title.left + title.right) / 2, frame.top + (title.top + title.bottom) / 2};
  const POINT away{frame.left + 100, frame.bottom - 20};
  struct Case {
    const char* How;
    bool PointerOnTitle;
  };
  for (const Case c : {Case{"from the keyboard", false}, Case{"with the pointer", true}}) {
    SetCursorPos(c.PointerOnTitle ? onTitle.x : away.x, c.PointerOnTitle ? onTitle.y : away.y);
    StartSteps({[&] {
                  const TMenuTrackingState& t = MenuTracking();
                  return t.MenuFilterHookHandle && t.MenuBarIndex == 1;
                },
                [&] {
                  PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
                  return true;
                }});
    if (c.PointerOnTitle) {
      PostMessageA(window, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(onTitle.x, onTitle.y));
    } else {
      TMessage message{WM_SYSCOMMAND, SC_KEYMENU, 'o', 0};
      ASSERT_TRUE(KeyMenu(*skinned, message));
    }
    PumpUntil([&] { return stepTimer == 0 && !MenuTracking().MenuFilterHookHandle; });
    StopSteps();
    Drain();
    EXPECT_FALSE(skinned->MenuTracking) << c.How;
    EXPECT_EQ(bar->Button(1)->State, c.PointerOnTitle ? 3 : 1) << c.How;
    SetCursorPos(away.x, away.y);
    HoverTimerTick(*skinned);
    Drain();
    EXPECT_EQ(bar->Button(1)->State, 1) << c.How << ", the pointer gone";
    EXPECT_EQ(skinned->CurrentItem, nullptr) << c.How;
  }
}
