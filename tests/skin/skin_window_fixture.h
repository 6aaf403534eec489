// The fixture of the window tests: forms and windows made by a test are freed after it, and the
// skin engine and its services are put back to their start-up state.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/forms.h"
#include "gtest_win.h"
#include "skin/skin_data.h"
#include "skin/skin_services.h"
#include "skin/skin_manager.h"
#include "skin/skin_messages.h"
#include "skin/skinned_form.h"
#include "skin_window_support.h"

class SkinWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSkinClasses(); }
  void TearDown() override {
    for (TForm* form : forms_) delete form;
    for (HWND window : windows_)
      if (IsWindow(window)) DestroyWindow(window);
    Drain();
    SkinEngineFinalize();
    SetSkinFrameServices(nullptr);
    SetSkinControlServices(nullptr);
  }

  TForm* Keep(TForm* form) {
    forms_.push_back(form);
    return form;
  }
  HWND KeepWindow(HWND window) {
    windows_.push_back(window);
    return window;
  }

  static std::string Describe(HWND window) {
    std::string text = "entries:";
    for (TSkinnedForm* f : SkinManager->FormList)
      if (f->Handle == window)
        text += " (started " + std::to_string(f->Started) + " phase " + std::to_string(f->Phase) + ")";
    text += " query " + std::to_string(SendMessageA(window, WM_SKIN_QUERY, 0, 0));
    return text;
  }

  // A form wearing the test skin (a main-window skin), shown, activated and skinned.
  TForm* ShowSkinnedForm(const std::string& name, TSkinData** skin = nullptr,
                         const std::string& formProperties = std::string()) {
    TForm* form = Keep(MakeSkinnedForm(SkinnedFormText(name, "sfMainform", MakeTestSkinFile(), true, formProperties), skin));
    form->Show();
    const HWND window = form->Handle();
    EXPECT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; }))
        << name << " was not skinned: enabled " << SkinManager->Enabled << ", activation state "
        << SkinManager->ActivationState << ", active " << (GetActiveWindow() == window) << ", foreground "
        << (GetForegroundWindow() == window) << ", listed " << (SkinManager->ManagerFindForm(window) != nullptr)
        << ", visible " << IsWindowVisible(window) << ", " << Describe(window);
    return form;
  }

  // A plain top-level window of a class of its own, not shown.
  HWND MakeWindow(const char* className, DWORD style, DWORD exStyle = 0, HWND owner = nullptr, int width = 300,
                  int height = 200, HMENU menu = nullptr) {
    WNDCLASSA wc{};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), className, &wc)) {
      wc = WNDCLASSA{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
      wc.lpszClassName = className;
      RegisterClassA(&wc);
    }
    return KeepWindow(CreateWindowExA(exStyle, className, "Plain window", style, 50, 50, width, height, owner, menu,
                                      GetModuleHandleA(nullptr), nullptr));
  }

  std::vector<TForm*> forms_;
  std::vector<HWND> windows_;
};

// The test skin's frame.
constexpr int kLeft = 6, kTop = 30, kRight = 5, kBottom = 7;
// The test skin's button face, as a framework colour.
constexpr int kButtonFace = 10 | (20 << 8) | (30 << 16);
