// What a click on a caption button does, by the button's action: the command each action posts to
// the window (or sends to an MDI frame's active child), the size state it leaves, and the actions
// the engine hands to the window as WM_SKIN_BUTTON.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/timers.h"
#include "skin/caption_actions.h"
#include "skin/nc_object.h"
#include "skin_window_fixture.h"

namespace {

using CaptionActionsTest = SkinWindowTest;

using Command = std::pair<UINT, WPARAM>;  // message and wParam

// The system commands and skin-button messages waiting in the window's queue, taken out of it.
std::vector<Command> TakePosted(HWND window) {
  std::vector<Command> posted;
  MSG msg{};
  for (UINT message : {static_cast<UINT>(WM_SYSCOMMAND), static_cast<UINT>(WM_SKIN_BUTTON)})
    while (PeekMessageA(&msg, window, message, message, PM_REMOVE)) {
      EXPECT_EQ(msg.lParam, 0) << "message " << message;
      posted.emplace_back(msg.message, msg.wParam);
    }
  return posted;
}

// The system commands an MDI frame's active child receives.
std::vector<WPARAM> childCommands;
LRESULT CALLBACK ChildProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOMMAND) {
    childCommands.push_back(wParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
// An MDI client stand-in that names its active child.
HWND activeChild = nullptr;
LRESULT CALLBACK ClientProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MDIGETACTIVE) return reinterpret_cast<LRESULT>(activeChild);
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeWindowOf(const char* className, WNDPROC procedure) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(GetModuleHandleA(nullptr), className, &wc)) {
    wc = WNDCLASSA{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
  }
  return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}

TEST_F(CaptionActionsTest, EachActionPostsItsOwnCommandAndAnyOtherIsHandedToTheWindow) {
  TForm* form = ShowSkinnedForm("FormActions");
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  ASSERT_NE(skinned->HoverTimer, nullptr);
  TWinSysButton& button = *skinned->Buttons[1];
  TDataSkinSysButton& d = button.Description;
  const int saved = d.Action;
  Drain();
  TakePosted(window);

  struct Case {
    int action;
    int sizeBefore;
    std::vector<Command> posted;
    int sizeAfter;
  };
  const std::vector<Case> cases = {
      {0, 0, {{WM_SYSCOMMAND, SC_CLOSE}}, 0},
      {1, 0, {{WM_SYSCOMMAND, SC_MAXIMIZE}}, 1},
      {22, 0, {{WM_SYSCOMMAND, SC_MAXIMIZE}}, 1},
      {1, 1, {{WM_SYSCOMMAND, SC_RESTORE}}, 0},
      {2, 0, {{WM_SYSCOMMAND, SC_MINIMIZE}}, 2},
      {23, 1, {{WM_SYSCOMMAND, SC_MINIMIZE}}, 2},
      {2, 2, {{WM_SYSCOMMAND, SC_RESTORE}}, 0},
      {4, 0, {{WM_SKIN_BUTTON, 4}}, 0},
      {5, 1, {{WM_SKIN_BUTTON, 5}}, 1},
      {10, 0, {{WM_SKIN_BUTTON, 10}}, 0},
      {13, 0, {{WM_SKIN_BUTTON, 13}}, 0},
      {21, 2, {{WM_SKIN_BUTTON, 21}}, 2},
      {100, 0, {{WM_SKIN_BUTTON, 100}}, 0},
  };
  for (const Case& c : cases) {
    d.Action = c.action;
    skinned->SizeState = c.sizeBefore;
    skinned->CurrentItem = &button;
    skinned->HoverTimer->SetEnabled(true);
    DoCaptionButtonAction(*skinned, 100, 100);
    // Read before the posted messages are taken: taking them lets sent messages in, and another
    // program's window taking the activation on a shared display stops the timer as well.
    const bool hovering = skinned->HoverTimer->Enabled();
    EXPECT_EQ(TakePosted(window), c.posted) << "action " << c.action;
    EXPECT_EQ(skinned->SizeState, c.sizeAfter) << "action " << c.action;
    // Only the close button stops the hover timer: the window is going.
    EXPECT_EQ(hovering, c.action != 0) << "action " << c.action;
  }

  // Without a current caption button nothing happens.
  skinned->CurrentItem = nullptr;
  DoCaptionButtonAction(*skinned, 100, 100);
  EXPECT_TRUE(TakePosted(window).empty());

  skinned->SizeState = 0;
  d.Action = saved;
}

TEST_F(CaptionActionsTest, AnMdiFramesChildButtonsCommandItsActiveChild) {
  TForm* form = ShowSkinnedForm("FormChildActions");
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  TWinSysButton& button = *skinned->Buttons[1];
  TDataSkinSysButton& d = button.Description;
  const int saved = d.Action;
  const HWND client = KeepWindow(MakeWindowOf("CaptionActionsClient", ClientProcedure));
  activeChild = KeepWindow(MakeWindowOf("CaptionActionsChild", ChildProcedure));
  skinned->MdiRole = TSkinnedForm::kMdiFrame;
  skinned->MdiClient = client;
  Drain();
  TakePosted(window);

  struct Case {
    int action;
    WPARAM command;
  };
  for (const Case& c : {Case{7, SC_MINIMIZE}, Case{60, SC_MINIMIZE}, Case{8, SC_RESTORE}, Case{61, SC_RESTORE},
                        Case{9, SC_CLOSE}, Case{62, SC_CLOSE}}) {
    childCommands.clear();
    d.Action = c.action;
    skinned->CurrentItem = &button;
    DoCaptionButtonAction(*skinned, 100, 100);
    EXPECT_EQ(childCommands, std::vector<WPARAM>{c.command}) << "action " << c.action;
    EXPECT_TRUE(TakePosted(window).empty()) << "action " << c.action << ": the frame itself is left alone";
  }

  // A window that is no MDI frame has no child to command.
  skinned->MdiRole = TSkinnedForm::kMdiNone;
  childCommands.clear();
  d.Action = 9;
  skinned->CurrentItem = &button;
  DoCaptionButtonAction(*skinned, 100, 100);
  EXPECT_TRUE(childCommands.empty());
  EXPECT_TRUE(TakePosted(window).empty());

  skinned->MdiClient = nullptr;
  activeChild = nullptr;
  d.Action = saved;
}

}  // namespace
