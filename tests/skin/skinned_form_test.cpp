#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "pointer_input.h"
#include "skin/skin_messages.h"
#include "skin_window_fixture.h"

namespace {

using SkinnedFormTest = SkinWindowTest;

POINT ScreenPoint(HWND window, int x, int y) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{r.left + x, r.top + y};
}
LPARAM PointParam(POINT p) { return MAKELPARAM(static_cast<short>(p.x), static_cast<short>(p.y)); }

LRESULT HitTest(HWND window, int x, int y) {
  return SendMessageA(window, WM_NCHITTEST, 0, PointParam(ScreenPoint(window, x, y)));
}

TEST_F(SkinnedFormTest, AnActivatedFormWearsTheSkinsFrameAroundTheSameClientArea) {
  TSkinData* skin = nullptr;
  TForm* form = Keep(MakeSkinnedForm(SkinnedFormText("FormFrame", "sfMainform", MakeTestSkinFile()), &skin));
  const HWND window = form->Handle();
  const SIZE nativeClient = ClientSize(window);
  ASSERT_EQ(SendMessageA(window, WM_SKIN_QUERY, 0, 0), 0);

  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; }));
  TSkinnedForm* skinned = RunningSkin(window);
  EXPECT_EQ(SendMessageA(window, WM_SKIN_QUERY, 0, 0), 1);
  EXPECT_EQ(skinned->SkinData, skin);
  EXPECT_EQ(skinned->FrameworkForm, form);
  EXPECT_EQ(skinned->Owner(), form);

  // The skin's frame widths, the caption among them; the client area keeps its size.
  EXPECT_EQ(skinned->BorderLeft, kLeft);
  EXPECT_EQ(skinned->BorderTop, kTop);
  EXPECT_EQ(skinned->BorderRight, kRight);
  EXPECT_EQ(skinned->BorderBottom, kBottom);
  const SIZE nonClient = NonClientSize(window);
  EXPECT_EQ(nonClient.cx, kLeft + kRight);
  EXPECT_EQ(nonClient.cy, kTop + kBottom);
  const POINT offset = ClientOffset(window);
  EXPECT_EQ(offset.x, kLeft);
  EXPECT_EQ(offset.y, kTop);
  EXPECT_EQ(ClientSize(window).cx, nativeClient.cx);
  EXPECT_EQ(ClientSize(window).cy, nativeClient.cy);

  // An unowned window loses its native caption; the form takes the skin's face colour.
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(form->Color(), kButtonFace);
  // One caption button per description of the skin (its own two, then the three buttons every
  // skin has for a maximised MDI child).
  ASSERT_EQ(skinned->Buttons.size(), skin->Skin().CaptionButtons.size());
  ASSERT_EQ(skinned->Buttons.size(), 5u);
  EXPECT_EQ(&skinned->Buttons[0]->Description, skin->Skin().CaptionButtons[0].get());
  EXPECT_EQ(skinned->Buttons[0]->Action(), 0);
  EXPECT_EQ(skinned->Buttons[1]->Action(), 5);
}

TEST_F(SkinnedFormTest, HitTestingAnswersForTheSkinsBordersCaptionAndClient) {
  TForm* form = ShowSkinnedForm("FormHits");
  const HWND window = form->Handle();
  RECT r{};
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  struct Case {
    int x, y;
    LRESULT hit;
    const char* what;
  } const cases[] = {
      {1, h / 2, HTLEFT, "left border"},
      {w - 1, h / 2, HTRIGHT, "right border"},
      {w / 2, 1, HTTOP, "top edge"},
      {w / 2, h - 1, HTBOTTOM, "bottom border"},
      {w / 2, kTop / 2, HTCAPTION, "caption"},
      {w / 2, kTop - 1, HTCAPTION, "caption's last row"},
      {w / 2, kTop + 1, HTCLIENT, "client area's first row"},
      {kLeft + 1, h / 2, HTCLIENT, "client area's first column"},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTest(window, c.x, c.y), c.hit) << c.what;
}

TEST_F(SkinnedFormTest, TheClientAreaIsTheSkinsAlsoWhenAskedWithoutTheValidRectanglesFlag) {
  TForm* form = ShowSkinnedForm("FormCalc");
  const HWND window = form->Handle();
  RECT rect{100, 200, 400, 450};
  EXPECT_EQ(SendMessageA(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect)), 0);
  EXPECT_EQ(rect.left, 100 + kLeft);
  EXPECT_EQ(rect.top, 200 + kTop);
  EXPECT_EQ(rect.right, 400 - kRight);
  EXPECT_EQ(rect.bottom, 450 - kBottom);
  // A window smaller than its frame gets an empty client area, never a negative one.
  RECT tiny{0, 0, 8, 8};
  SendMessageA(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&tiny));
  EXPECT_GE(tiny.right, tiny.left);
  EXPECT_GE(tiny.bottom, tiny.top);
}

// Services that record what the caption buttons ask of them.
struct RecordingServices : TSkinFrameServices {
  std::vector<std::pair<int, int>> Painted;  // (action, state)
  std::vector<POINT> Clicks;
  int ClickedAction = -1;
  void PaintCaptionButton(TSkinnedForm&, TWinSysButton& button, int state) override {
    Painted.emplace_back(button.Action(), state);
  }
  void DoCaptionButton(TSkinnedForm& form, int x, int y) override {
    Clicks.push_back(POINT{x, y});
    ClickedAction = form.CurrentItem ? static_cast<TWinSysButton*>(form.CurrentItem)->Action() : -1;
  }
};

// The buttons follow the window's activation, which another program's window on the same display
// can move (its closing gives the activation back) while the test plays it.
using SkinnedFormFocus = SkinnedFormTest;

TEST_F(SkinnedFormFocus, CaptionButtonsTurnHotPressedAndClickedUnderThePointer) {
  RecordingServices services;
  SetSkinFrameServices(&services);
  TForm* form = ShowSkinnedForm("FormButtons");
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  RECT r{};
  GetWindowRect(window, &r);
  const int w = r.right - r.left;
  // Where the caption layout puts them: both aligned from the right edge.
  TWinSysButton& close = *skinned->Buttons[0];
  TWinSysButton& custom = *skinned->Buttons[1];
  close.Rect = RECT{w - 24, 4, w - 8, 18};
  custom.Rect = RECT{w - 48, 4, w - 32, 18};
  close.Visible = custom.Visible = true;
  const LPARAM overClose = PointParam(ScreenPoint(window, w - 16, 10));
  const LPARAM overCustom = PointParam(ScreenPoint(window, w - 40, 10));
  const LPARAM overCaption = PointParam(ScreenPoint(window, w / 2, 10));
  SendMessageA(window, WM_NCACTIVATE, TRUE, 0);

  SendMessageA(window, WM_NCMOUSEMOVE, HTCAPTION, overCustom);
  EXPECT_EQ(custom.State, 3);
  EXPECT_EQ(skinned->CurrentItem, &custom);
  SendMessageA(window, WM_NCMOUSEMOVE, HTCAPTION, overClose);
  EXPECT_EQ(custom.State, 1);
  EXPECT_EQ(close.State, 3);
  SendMessageA(window, WM_NCMOUSEMOVE, HTCAPTION, overCaption);
  EXPECT_EQ(close.State, 1);
  EXPECT_EQ(skinned->CurrentItem, nullptr);
  EXPECT_EQ(services.Painted, (std::vector<std::pair<int, int>>{{5, 3}, {5, 1}, {0, 3}, {0, 1}}));

  // Press and release on one button: its action runs with the click's screen point.
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, overCustom);
  EXPECT_EQ(custom.State, 2);
  SendMessageA(window, WM_NCLBUTTONUP, HTCAPTION, overCustom);
  EXPECT_EQ(custom.State, 3);
  ASSERT_EQ(services.Clicks.size(), 1u);
  EXPECT_EQ(services.ClickedAction, 5);
  const POINT click = ScreenPoint(window, w - 40, 10);
  EXPECT_EQ(services.Clicks[0].x, click.x);
  EXPECT_EQ(services.Clicks[0].y, click.y);

  // Pressed on one, released on the other: nothing runs.
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, overClose);
  SendMessageA(window, WM_NCLBUTTONUP, HTCAPTION, overCustom);
  EXPECT_EQ(services.Clicks.size(), 1u);

  // A hidden button is not there for the pointer, and an inactive window ignores it.
  SendMessageA(window, WM_NCMOUSEMOVE, HTCAPTION, overCaption);
  custom.Visible = false;
  SendMessageA(window, WM_NCMOUSEMOVE, HTCAPTION, overCustom);
  EXPECT_EQ(skinned->CurrentItem, nullptr);
  SendMessageA(window, WM_NCACTIVATE, FALSE, 0);
  SendMessageA(window, WM_NCMOUSEMOVE, HTCAPTION, overClose);
  EXPECT_EQ(close.State, 1);
  SetSkinFrameServices(nullptr);
}

// Ends a menu or a move of a window that a click opened instead of restoring the window: they
// run loops of their own, which would hold the test.
void CALLBACK EndModalLoops(HWND, UINT, UINT_PTR, DWORD) {
  EndMenu();
  if (HWND captured = GetCapture()) SendMessageA(captured, WM_CANCELMODE, 0, 0);
}

// A click on a minimised window that nothing else took the activation from (no window manager
// hid it) brings it back at its place, whether the player sees its small bar (the system put it
// on the screen) or the picture it left where it was (the system holds it minimised out of
// sight, where a window manager was to hide it). The click is spent on the restore: the window
// gets no click in its client area.
TEST_F(SkinnedFormFocus, AClickOnTheMinimisedWindowBringsItBack) {
  struct Case {
    const char* what;
    bool maximised;
    bool outOfSight;
  } const cases[] = {
      {"a click on its bar", false, false},
      {"a click on the picture it left in sight", false, true},
      {"a click on the picture it left in sight, maximised", true, true},
  };
  const UINT_PTR safety = SetTimer(nullptr, 0, 5000, EndModalLoops);
  for (const Case& c : cases) {
    TForm* form =
        ShowSkinnedForm(std::string("FormMinimised") + (c.maximised ? "Max" : "") + (c.outOfSight ? "Away" : "Bar"));
    const HWND window = form->Handle();
    int clientClicks = 0;
    form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++clientClicks; };
    if (c.maximised) {
      ShowWindow(window, SW_MAXIMIZE);
      Drain();
    }
    RECT before{};
    GetWindowRect(window, &before);
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(window) != FALSE; })) << c.what;
    if (c.outOfSight)
      SetWindowPos(window, nullptr, -32000, -32000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(GetForegroundWindow(), window) << c.what << ": something took the activation";
    RECT minimised{};
    GetWindowRect(window, &minimised);
    ASSERT_EQ(MonitorFromRect(&minimised, MONITOR_DEFAULTTONULL) == nullptr, c.outOfSight) << c.what;

    pointer_input::ClickAt(pointer_input::Centre(c.outOfSight ? before : minimised));
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(window); })) << c.what << " left the window minimised";
    Drain();
    RECT after{};
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&after, &before)) << c.what << ": back at " << after.left << "," << after.top << " "
                                            << after.right - after.left << "x" << after.bottom - after.top;
    EXPECT_EQ(GetForegroundWindow(), window) << c.what;
    EXPECT_EQ(clientClicks, 0) << c.what << " also reached the window brought back";
    // Out of the way of the next case, which must keep the activation when it is minimised.
    form->Hide();
    Drain();
  }
  KillTimer(nullptr, safety);
}

// A menu bar that takes the window's menu away and has one button over its first 40 pixels.
struct FakeMenuBar : TSkinnedMenuBar {
  TSkinnedForm& Form;
  HMENU Menu = nullptr;
  TNCObject Button;
  int Opened = 0;
  explicit FakeMenuBar(TSkinnedForm& form) : Form(form), Button(form) {}
  HMENU MenuHandle() const override { return Menu; }
  void BuildButtons(bool) override {
    Menu = GetMenu(Form.Handle);
    SetMenu(Form.Handle, nullptr);
    Button.Visible = true;
  }
  void MergeMenu(HMENU) override {}
  TNCObject* ItemAt(POINT p) override {
    Button.Rect = RECT{Form.BorderLeft, Form.BorderTop, Form.BorderLeft + 40, Form.BorderTop + Form.MenuBarHeight};
    return Button.Contains(p) ? &Button : nullptr;
  }
  void OpenItem(TNCObject* item) override { Opened += item == &Button ? 1 : 0; }
};
struct MenuBarServices : TSkinFrameServices {
  std::unique_ptr<TSkinnedMenuBar> CreateMenuBar(TSkinnedForm& form) override {
    return std::make_unique<FakeMenuBar>(form);
  }
};

TEST_F(SkinnedFormTest, ASkinnedMenuBarAddsItsHeightBelowTheCaptionAndIsHitAsMenu) {
  MenuBarServices services;
  SetSkinFrameServices(&services);
  TForm* owner = ShowSkinnedForm("FormMenuOwner");
  (void)owner;
  HMENU menu = CreateMenu();
  AppendMenuA(menu, MF_STRING, 1, "&Game");
  const HWND window = MakeWindow("SkinMenuWindow", WS_OVERLAPPEDWINDOW, 0, nullptr, 300, 200, menu);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; }));
  TSkinnedForm* skinned = RunningSkin(window);
  const int bar = GetSystemMetrics(SM_CYMENU);
  EXPECT_EQ(skinned->MenuBarHeight, bar);
  EXPECT_EQ(GetMenu(window), nullptr);  // the bar took the native menu away
  const SIZE nonClient = NonClientSize(window);
  EXPECT_EQ(nonClient.cy, kTop + bar + kBottom);
  EXPECT_EQ(ClientOffset(window).y, kTop + bar);
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ(HitTest(window, (r.right - r.left) / 2, kTop + bar / 2), HTMENU);
  EXPECT_EQ(HitTest(window, (r.right - r.left) / 2, kTop / 2), HTCAPTION);

  auto* fake = static_cast<FakeMenuBar*>(skinned->MenuBar.get());
  SendMessageA(window, WM_NCLBUTTONDOWN, HTMENU, PointParam(ScreenPoint(window, kLeft + 10, kTop + bar / 2)));
  EXPECT_EQ(fake->Opened, 1);
  EXPECT_EQ(fake->Button.State, 2);

  // Switched off, the window gets its menu back.
  skinned->DetachWindow();
  EXPECT_EQ(GetMenu(window), menu);
  SetSkinFrameServices(nullptr);
}

TEST_F(SkinnedFormTest, APopupWithoutCaptionKeepsItsNativeFrame) {
  ShowSkinnedForm("FormPopupOwner");
  const HWND window = MakeWindow("SkinPopupWindow", WS_POPUP | WS_BORDER, 0, nullptr, 200, 120);
  const SIZE native = NonClientSize(window);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; }));
  TSkinnedForm* skinned = RunningSkin(window);
  EXPECT_EQ(skinned->FrameKind, 2);
  EXPECT_EQ(skinned->BorderTop, 0);
  EXPECT_EQ(NonClientSize(window).cx, native.cx);
  EXPECT_EQ(NonClientSize(window).cy, native.cy);
}

TEST_F(SkinnedFormTest, ADialogIsWidenedForItsCaptionAndItsControlsStayCentred) {
  ShowSkinnedForm("FormDialogOwner");
  const std::string caption(60, 'W');
  const HWND dialog = KeepWindow(CreateWindowExA(WS_EX_DLGMODALFRAME, "#32770", caption.c_str(),
                                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 60, 60, 160,
                                                 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
  const HWND button = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 40, 20, 60, 24, dialog, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  const SIZE clientBefore = ClientSize(dialog);
  ShowWindow(dialog, SW_SHOW);
  SetForegroundWindow(dialog);
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(dialog) != nullptr; }));
  TSkinnedForm* skinned = RunningSkin(dialog);
  EXPECT_TRUE(skinned->IsDialog);
  EXPECT_EQ(skinned->FrameKind, 3);

  RECT window{};
  GetWindowRect(dialog, &window);
  // Room for the caption between the title's text shift and its right clip.
  EXPECT_EQ(window.right - window.left, 20 + skinned->CaptionTextWidth + 40);
  EXPECT_GT(skinned->CaptionTextWidth, clientBefore.cx);
  const int grown = ClientSize(dialog).cx - clientBefore.cx;
  RECT b{};
  GetWindowRect(button, &b);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&b), 2);
  EXPECT_EQ(b.left, 40 + grown / 2);
  EXPECT_EQ(ClientSize(dialog).cy, clientBefore.cy);
}

// ---- Message and input boxes ----

// What a timer saw of a box while the box's own message loop ran. The box is answered through
// its own buttons, never through the keyboard focus, which another program on the display may
// hold.
struct BoxSeen {
  std::string Caption;
  bool Skinned = false;
  bool KeepsCaption = false;
  SIZE NonClient{0, 0};
  std::string Prompt;
  std::string Typed;
  bool Done = false;
  int Ticks = 0;
};
BoxSeen* seen = nullptr;

void CALLBACK WatchBox(HWND, UINT, UINT_PTR id, DWORD) {
  if (!seen || seen->Done) return;
  HWND box = FindWindowA("#32770", seen->Caption.c_str());
  if (!box || !IsWindowVisible(box)) return;
  // A box that is never skinned is still answered (after a generous while), so that a failure
  // shows as a failed expectation instead of a hang.
  if (!RunningSkin(box) && ++seen->Ticks < 200) return;
  seen->Skinned = SendMessageA(box, WM_SKIN_QUERY, 0, 0) == 1;
  seen->KeepsCaption = (GetWindowLongA(box, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
  seen->NonClient = NonClientSize(box);
  char prompt[256] = {};
  GetDlgItemTextA(box, kInputBoxPromptId, prompt, sizeof prompt);
  seen->Prompt = prompt;
  if (!seen->Typed.empty()) SetDlgItemTextA(box, kInputBoxEditId, seen->Typed.c_str());
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  seen->Done = true;
  KillTimer(nullptr, id);
}

template <class Show>
void WithBox(BoxSeen& box, Show show) {
  seen = &box;
  SetTimer(nullptr, 0, 20, WatchBox);
  show();
  seen = nullptr;
}

TEST_F(SkinnedFormTest, MessageBoxesAndInputBoxesAreTakenOverByTheSkin) {
  TForm* form = ShowSkinnedForm("FormBoxes");
  BoxSeen message;
  message.Caption = "Skinned message";
  WithBox(message, [&] { MessageBoxA(form->Handle(), "Every window wears the skin.", "Skinned message", MB_OK); });
  ASSERT_TRUE(message.Done);
  EXPECT_TRUE(message.Skinned);
  // An owned box keeps its caption style; its frame is still the skin's.
  EXPECT_TRUE(message.KeepsCaption);
  EXPECT_EQ(message.NonClient.cx, kLeft + kRight);
  EXPECT_EQ(message.NonClient.cy, kTop + kBottom);

  BoxSeen input;
  input.Caption = "Skinned input";
  input.Typed = "250";
  std::string value = "0";
  bool ok = false;
  WithBox(input, [&] { ok = InputQuery("Skinned input", "How many credits?", value); });
  ASSERT_TRUE(input.Done);
  EXPECT_TRUE(input.Skinned);
  EXPECT_EQ(input.NonClient.cx, kLeft + kRight);
  EXPECT_EQ(input.NonClient.cy, kTop + kBottom);
  EXPECT_EQ(input.Prompt, "How many credits?");
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, "250");
  // Both were freed with their windows.
  Drain();
  SkinManager->ManagerPurgeFinished();
  EXPECT_EQ(SkinManager->FormList.size(), 1u);
}

}  // namespace

namespace {

TEST_F(SkinnedFormTest, AWindowWithAMenuWearsTheSkinsFrameWithItsMenuInTheSkinnedBar) {
  ShowSkinnedForm("FormNativeMenuOwner");
  HMENU menu = CreateMenu();
  AppendMenuA(menu, MF_STRING, 1, "&Game");
  const HWND window = MakeWindow("SkinNativeMenuWindow", WS_OVERLAPPEDWINDOW, 0, nullptr, 300, 200, menu);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; }));
  TSkinnedForm* skinned = RunningSkin(window);
  EXPECT_TRUE(skinned->SkinFrame);
  ASSERT_NE(skinned->MenuBar, nullptr);
  EXPECT_EQ(skinned->MenuBar->MenuHandle(), menu);
  EXPECT_EQ(GetMenu(window), nullptr);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
  EXPECT_EQ(NonClientSize(window).cy, kTop + GetSystemMetrics(SM_CYMENU) + kBottom);
}

}  // namespace

namespace {

TEST_F(SkinnedFormTest, AnMdiFramesClientLosesItsScrollBarsToTheSkinAndGetsItsProcedureBack) {
  ShowSkinnedForm("FormMdiOwner");
  const HWND frame = MakeWindow("SkinMdiFrame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  CLIENTCREATESTRUCT create{};
  const HWND client =
      CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 0,
                      0, 200, 100, frame, nullptr, GetModuleHandleA(nullptr), &create);
  ASSERT_NE(client, nullptr);
  const LONG_PTR clientProc = GetWindowLongPtrA(client, GWLP_WNDPROC);
  ASSERT_TRUE(SkinManager->ManagerSkinWindow(frame));
  TSkinnedForm* skinned = SkinManager->ManagerFindForm(frame);
  EXPECT_EQ(skinned->MdiRole, 1);
  EXPECT_EQ(skinned->MdiClient, client);
  EXPECT_EQ(SkinManager->MdiClientHandle, client);
  EXPECT_NE(GetWindowLongPtrA(client, GWLP_WNDPROC), clientProc);

  // The skin draws no scroll bars on the client unless its options ask for them.
  SetWindowPos(client, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(GetWindowLongA(client, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);

  skinned->DetachWindow();
  EXPECT_EQ(GetWindowLongPtrA(client, GWLP_WNDPROC), clientProc);
}

}  // namespace
