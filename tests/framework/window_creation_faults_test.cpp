// Window creation that the system refuses: the error names this failure, and nothing of it stays
// behind to spoil the windows made after it.
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>

#include "framework/comctrls.h"
#include "framework/controls.h"
#include "framework/exceptions.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "framework/stdctrls.h"

namespace {

// Refuses every window the thread tries to make while installed, as a desktop that is not there
// yet, or a hook of another library, would.
LRESULT CALLBACK RefuseWindows(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class RefusedWindows {
 public:
  RefusedWindows() : hook_(SetWindowsHookExA(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId())) {}
  ~RefusedWindows() { Lift(); }
  void Lift() {
    if (hook_) UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
  }
  bool Installed() const { return hook_ != nullptr; }

 private:
  HHOOK hook_;
};

// Each kind of control the framework makes, by its own window class or over a system class;
// the controls inside a window are placed by its handle, so that their windows are made only
// when asked for.
struct ControlKind {
  const char* name;
  TWinControl* (*make)(HWND host);
};

template <typename Control>
TWinControl* MakeInside(HWND host) {
  auto* control = new Control(nullptr);
  control->SetParentWindow(host);
  return control;
}

const ControlKind kKinds[] = {
    {"a form", [](HWND) -> TWinControl* { return new TForm(nullptr); }},
    {"a panel", MakeInside<TPanel>},
    {"a button", MakeInside<TButton>},
    {"a track bar", MakeInside<TTrackBar>},
};

TEST(WindowCreationFaults, ARefusedWindowRaisesItsOwnFailureAndTheSameKindIsMadeOnceTheRefusalEnds) {
  for (const ControlKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    auto host = std::make_unique<TForm>(nullptr);
    host->HandleNeeded();
    ASSERT_NE(host->Handle(), nullptr);

    std::unique_ptr<TWinControl> refused(kind.make(host->Handle()));
    {
      RefusedWindows refusal;
      ASSERT_TRUE(refusal.Installed());
      // An earlier, unrelated lookup that failed, as the code the system leaves behind.
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      try {
        refused->HandleNeeded();
        ADD_FAILURE() << "a refused window raised nothing";
      } catch (const EOSError& e) {
        EXPECT_NE(e.ErrorCode, static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND)) << e.what();
        EXPECT_EQ(std::string(e.what()).find("1814"), std::string::npos) << e.what();
      }
      EXPECT_FALSE(refused->HandleAllocated());
    }

    // The same control, and a new one of its kind, get their windows now.
    refused->HandleNeeded();
    EXPECT_TRUE(IsWindow(refused->Handle()));
    std::unique_ptr<TWinControl> next(kind.make(host->Handle()));
    next->HandleNeeded();
    EXPECT_TRUE(IsWindow(next->Handle()));
    // The class the refused window was to have carries the arrow cursor like any other.
    EXPECT_NE(reinterpret_cast<HCURSOR>(GetClassLongPtrA(next->Handle(), GCLP_HCURSOR)), nullptr);
    next.reset();
    refused.reset();
  }
}

}  // namespace
