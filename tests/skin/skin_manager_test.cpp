#include <string>
#include <vector>

#include "framework/timers.h"
#include "skin/window_subclass.h"
#include "skin_window_fixture.h"

namespace {

using SkinManagerTest = SkinWindowTest;

// Shows and activates a plain window, then runs the queued messages.
void Activate(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  PumpUntil([&] { return RunningSkin(window) != nullptr; });
}

TEST_F(SkinManagerTest, EachWindowGetsTheSkinMeantForIt) {
  // Components that are not main-window skins skin their own form as they load: keep them
  // inactive here so that only the choice is looked at.
  TSkinData* main = nullptr;
  TSkinData* dialog = nullptr;
  TSkinData* onlyFirst = nullptr;
  Keep(MakeSkinnedForm(SkinnedFormText("FormMain", "sfMainform", MakeTestSkinFile(), false), &main));
  TForm* dialogOwner = Keep(MakeSkinnedForm(SkinnedFormText("FormDialogSkin", "sfDialog", MakeTestSkinFile()), &dialog));
  TForm* own = Keep(MakeSkinnedForm(SkinnedFormText("FormOwn", "sfOnlyThisForm", MakeTestSkinFile()), &onlyFirst));
  // A second skin of the same form, registered later, wins for that form.
  TSkinData* onlySecond = new TSkinData(own);
  onlySecond->SetSkinFormtype(sfOnlyThisForm);
  SkinManager->ManagerRegisterSkinData(onlySecond);

  const HWND messageBox = MakeWindow("#32770", WS_POPUP | WS_CAPTION);
  const HWND other = MakeWindow("SkinOtherWindow", WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(SkinManager->ManagerChooseSkin(own->Handle()), onlySecond);
  EXPECT_EQ(SkinManager->ManagerChooseSkin(messageBox), dialog);
  EXPECT_EQ(SkinManager->ManagerChooseSkin(other), main);
  EXPECT_EQ(SkinManager->ManagerChooseSkin(dialogOwner->Handle()), main);

  // Without a main-window skin the first registered one serves; without any, none.
  SkinManager->SkinDataList = {dialog, onlyFirst};
  EXPECT_EQ(SkinManager->ManagerChooseSkin(other), dialog);
  SkinManager->SkinDataList.clear();
  EXPECT_EQ(SkinManager->ManagerChooseSkin(other), nullptr);
}

TEST_F(SkinManagerTest, WindowsTheSkinMustNotTakeAreLeftAlone) {
  TSkinData* main = nullptr;
  ShowSkinnedForm("FormRefusals", &main);
  main->SetOptions(TSkinOptions{});  // no xoPreview
  struct Case {
    const char* what;
    HWND window;
    bool skinned;
  };
  const HWND parent = MakeWindow("SkinParentWindow", WS_OVERLAPPEDWINDOW);
  const std::vector<Case> cases = {
      {"a plain top-level window", MakeWindow("SkinPlainWindow", WS_OVERLAPPEDWINDOW), true},
      {"a preview window", MakeWindow("TPrintPreviewForm", WS_OVERLAPPEDWINDOW), false},
      {"a zero-size window", MakeWindow("SkinTinyWindow", WS_POPUP, 0, nullptr, 0, 0), false},
      {"a child window", CreateWindowExA(0, "BUTTON", "child", WS_CHILD, 0, 0, 40, 20, parent, nullptr,
                                         GetModuleHandleA(nullptr), nullptr),
       false},
      {"the application's window class", MakeWindow("TApplication", WS_POPUP | WS_CAPTION), false},
      {"the calendar", MakeWindow("SysMonthCal32", WS_POPUP | WS_CAPTION), false},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.window, nullptr) << c.what;
    EXPECT_EQ(SkinManager->ManagerSkinWindow(c.window), c.skinned) << c.what;
  }
  // Once skinned, a window is never attached twice.
  EXPECT_FALSE(SkinManager->ManagerSkinWindow(cases[0].window));
  // With previews allowed, the preview window is taken.
  main->SetOptions(TSkinOptions{xoPreview});
  EXPECT_TRUE(SkinManager->ManagerSkinWindow(cases[1].window));
}

TEST_F(SkinManagerTest, AFormTaggedNinetyNineKeepsItsOwnFrame) {
  TSkinData* main = nullptr;
  ShowSkinnedForm("FormTagged", &main);
  main->SetDisableTag(5);  // the form test is the fixed 99, not the skin's DisableTag
  for (int tag : {99, 199, 5}) {
    auto* form = Keep(new TForm(Application));
    form->SetBounds(40, 40, 200, 120);
    form->SetTag(tag);
    EXPECT_EQ(SkinManager->ManagerSkinWindow(form->Handle()), tag != 99) << "tag " << tag;
  }
}

TEST_F(SkinManagerTest, SwitchingSkinningOffAndOnGoesThroughTheActionTimer) {
  TSkinData* skin = nullptr;
  TForm* form = ShowSkinnedForm("FormSwitch", &skin);
  const HWND window = form->Handle();
  const HWND plain = MakeWindow("SkinSwitchWindow", WS_OVERLAPPEDWINDOW);
  Activate(plain);
  ASSERT_NE(RunningSkin(plain), nullptr);
  const int styleSkinned = GetWindowLongA(window, GWL_STYLE);
  EXPECT_EQ(styleSkinned & WS_CAPTION, 0);

  skin->SetActive(false);
  EXPECT_EQ(SkinManager->PendingAction, TSkinManage::kDeactivate);
  EXPECT_TRUE(SkinManager->Timer->Enabled());
  SkinManager->ManagerOnTimer(nullptr);
  EXPECT_FALSE(SkinManager->Enabled);
  EXPECT_TRUE(SkinManager->FormList.empty());
  for (HWND w : {window, plain}) {
    EXPECT_EQ(SendMessageA(w, WM_SKIN_QUERY, 0, 0), 0);
    EXPECT_EQ(GetWindowLongA(w, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
  }
  EXPECT_EQ(form->Color(), static_cast<int>(0x80000000 | COLOR_BTNFACE));

  // Switched on again: the visible forms are skinned by the activation pass.
  skin->SetActive(true);
  EXPECT_EQ(SkinManager->PendingAction, TSkinManage::kActivate);
  SkinManager->ManagerOnTimer(nullptr);
  EXPECT_TRUE(SkinManager->Enabled);
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; }));
  EXPECT_EQ(NonClientSize(window).cy, kTop + kBottom);
}

TEST_F(SkinManagerTest, ANewSkinFileChangesTheFrameOfEveryWindowThatWearsIt) {
  TSkinData* skin = nullptr;
  TForm* form = ShowSkinnedForm("FormChange", &skin);
  const HWND window = form->Handle();
  const SIZE client = ClientSize(window);
  TestSkinFrame wider;
  wider.Left = 11;
  wider.Top = 24;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string file = std::string(temp) + "skin-manager-test-change.skn";
  const Bytes bytes = MakeTestSkinFile(wider);
  HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(handle);

  skin->SetSkinFile(file);
  DeleteFileA(file.c_str());
  EXPECT_EQ(SkinManager->PendingAction, TSkinManage::kChangeSkin);
  SkinManager->ManagerOnTimer(nullptr);
  Drain();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(skinned->BorderLeft, 11);
  EXPECT_EQ(skinned->BorderTop, 24);
  EXPECT_EQ(NonClientSize(window).cx, 11 + kRight);
  EXPECT_EQ(NonClientSize(window).cy, 24 + kBottom);
  EXPECT_EQ(ClientSize(window).cx, client.cx);
  EXPECT_EQ(ClientSize(window).cy, client.cy);
  EXPECT_EQ(skinned->Buttons.size(), skin->Skin().CaptionButtons.size());
}

TEST_F(SkinManagerTest, AFreedSkinComponentIsTakenOffEveryWindowThatWearsIt) {
  const int slots = TWindowSubclass::SlotsInUse();
  TSkinData* skin = nullptr;
  TForm* owner = Keep(MakeSkinnedForm(SkinnedFormText("FormFreed", "sfMainform", MakeTestSkinFile()), &skin));
  const HWND ownerWindow = owner->Handle();
  const SIZE ownerNative = NonClientSize(ownerWindow);
  const HWND plain = MakeWindow("SkinFreedWindow", WS_OVERLAPPEDWINDOW);
  const SIZE plainNative = NonClientSize(plain);
  owner->Show();
  Activate(plain);
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(ownerWindow) && RunningSkin(plain); }));

  delete skin;
  EXPECT_TRUE(SkinManager->FormList.empty());
  EXPECT_TRUE(SkinManager->SkinDataList.empty());
  EXPECT_EQ(SkinManager->MainSkin, nullptr);
  for (HWND w : {ownerWindow, plain}) {
    EXPECT_EQ(SendMessageA(w, WM_SKIN_QUERY, 0, 0), 0);
    EXPECT_EQ(GetWindowLongA(w, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
  }
  EXPECT_EQ(NonClientSize(ownerWindow).cy, ownerNative.cy);
  EXPECT_EQ(NonClientSize(plain).cy, plainNative.cy);
  EXPECT_EQ(TWindowSubclass::SlotsInUse(), slots);
  // The windows go on working, and a new window is not skinned with a skin that is gone.
  SendMessageA(plain, WM_NCACTIVATE, TRUE, 0);
  const HWND later = MakeWindow("SkinLaterWindow", WS_OVERLAPPEDWINDOW);
  ShowWindow(later, SW_SHOW);
  SetForegroundWindow(later);
  Drain();
  EXPECT_EQ(SendMessageA(later, WM_SKIN_QUERY, 0, 0), 0);
}

TEST_F(SkinManagerTest, AWindowDestroyedWhileSkinnedIsFreedByTheNextPurge) {
  ShowSkinnedForm("FormPurge");
  const HWND plain = MakeWindow("SkinPurgeWindow", WS_OVERLAPPEDWINDOW);
  Activate(plain);
  TSkinnedForm* skinned = RunningSkin(plain);
  ASSERT_NE(skinned, nullptr);
  const int slots = TWindowSubclass::SlotsInUse();
  DestroyWindow(plain);
  EXPECT_EQ(skinned->Phase, TSkinnedForm::kPhaseFinished);
  EXPECT_EQ(TWindowSubclass::SlotsInUse(), slots - 1);
  SkinManager->ManagerPurgeFinished();
  EXPECT_EQ(SkinManager->ManagerFindForm(plain), nullptr);
  EXPECT_EQ(SkinManager->FormList.size(), 1u);
}

TEST_F(SkinManagerTest, AFormsOwnSkinDressesItAsItLoads) {
  TSkinData* skin = nullptr;
  TForm* form = Keep(MakeSkinnedForm(SkinnedFormText("FormOwnSkin", "sfOnlyThisForm", MakeTestSkinFile()), &skin));
  ASSERT_NE(SkinManager, nullptr);
  // Attached and given the skin's frame at once, before it is ever shown (so that a window
  // placed when it opens is placed at its final size); no window hook is needed for it.
  TSkinnedForm* skinned = RunningSkin(form->Handle());
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(skinned->SkinData, skin);
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(NonClientSize(form->Handle()).cx, kLeft + kRight);
  EXPECT_EQ(NonClientSize(form->Handle()).cy, kTop + kBottom);
  EXPECT_EQ(SkinManager->HookHandle, nullptr);
  // Another window is not dressed by a skin meant for one form only... unless it is the only
  // skin there is: the choice falls back to the first registered skin.
  const HWND plain = MakeWindow("SkinOwnWindow", WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(SkinManager->ManagerChooseSkin(plain), skin);
}

}  // namespace

namespace {

// Services that ask for the window to be skinned again while it is being taken over, as a
// re-delivered activation does.
struct ReenteringServices : TSkinFrameServices {
  int Nested = 0;
  bool NestedResult = true;
  void BuildSystemMenu(TSkinnedForm& form) override {
    ++Nested;
    NestedResult = SkinManager->ManagerSkinWindow(form.Handle);
  }
};

TEST_F(SkinManagerTest, AnActivationDeliveredAgainWhileAWindowIsTakenOverAttachesNothingMore) {
  ShowSkinnedForm("FormReentry");
  ReenteringServices services;
  SetSkinFrameServices(&services);
  const HWND plain = MakeWindow("SkinReentryWindow", WS_OVERLAPPEDWINDOW);
  EXPECT_TRUE(SkinManager->ManagerSkinWindow(plain));
  EXPECT_EQ(services.Nested, 1);
  EXPECT_FALSE(services.NestedResult);
  int entries = 0;
  for (TSkinnedForm* form : SkinManager->FormList) entries += form->Handle == plain ? 1 : 0;
  EXPECT_EQ(entries, 1);
  SetSkinFrameServices(nullptr);
}

}  // namespace

namespace {

// Popup menus taken by the manager are watched, not drawn: each gets a stand-in.
struct StandInPopup : TSkinnedPopup {
  StandInPopup(HWND window, TSkinData& skin) : window_(window), skin_(skin) {}
  HWND Window() const override { return window_; }
  TSkinData* Skin() const override { return &skin_; }
  HMENU MenuHandle() const override { return menu_; }
  void SetMenuHandle(HMENU menu) override { menu_ = menu; }
  const TSkinBitmap* Background() const override { return nullptr; }
  void Detach() override {}

 private:
  HWND window_;
  TSkinData& skin_;
  HMENU menu_ = nullptr;
};
struct PopupServices : TSkinFrameServices {
  std::unique_ptr<TSkinnedPopup> AttachPopup(HWND window, TSkinData& skin) override {
    return std::make_unique<StandInPopup>(window, skin);
  }
};

bool Listed(HWND popup) {
  for (const auto& entry : SkinManager->PopupList)
    if (entry->Window() == popup) return true;
  return false;
}

TEST_F(SkinManagerTest, PopupsCountAsTheSystemMenusUntilTheLastOneClosesThenAsContextMenus) {
  TSkinData* skin = nullptr;
  ShowSkinnedForm("FormPopupKinds", &skin);
  PopupServices services;
  SetSkinFrameServices(&services);
  // A popup-menu window, as the system makes one for a menu being shown.
  const auto popup = [&] {
    return KeepWindow(CreateWindowExA(WS_EX_TOOLWINDOW, "#32768", nullptr, WS_POPUP, 0, 0, 40, 40, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr));
  };

  // The system menu opens (and a submenu of it): the skin skins system menus.
  skin->SetSkinControls(TSkinControlTypes{xcSystemMenu});
  SkinManager->PopupKind = 2;
  const HWND menu = popup();
  const HWND submenu = popup();
  ASSERT_TRUE(Listed(menu));
  ASSERT_TRUE(Listed(submenu));

  // Now the skin skins context menus only. While one of the system menu's popups is open, a new
  // popup still counts as the system menu's.
  skin->SetSkinControls(TSkinControlTypes{xcPopupMenu});
  DestroyWindow(submenu);
  EXPECT_FALSE(Listed(submenu));
  EXPECT_EQ(SkinManager->PopupKind, 2);
  const HWND during = popup();
  EXPECT_FALSE(Listed(during)) << "a system menu's popup, which this skin leaves alone";
  DestroyWindow(during);
  EXPECT_EQ(SkinManager->PopupKind, 2);

  // The last one closes: the next popup is a context menu's.
  DestroyWindow(menu);
  EXPECT_TRUE(SkinManager->PopupList.empty());
  EXPECT_EQ(SkinManager->PopupKind, 0);
  const HWND context = popup();
  EXPECT_TRUE(Listed(context));
  DestroyWindow(context);
  EXPECT_TRUE(SkinManager->PopupList.empty());
  SetSkinFrameServices(nullptr);
}

}  // namespace
