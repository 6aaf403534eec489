/*
 * Creates and serves the program-wide services: a named mutex that detects a second instance,
 * pooled timers handed out by ident, a cached checker bitmap and the switch for visual themes. The
 * ident table here and the timer pool change together, so callers add and remove timers through
 * this object. A theme change is recorded first, then sent to the application window, and then
 * form by form.
 */
#include "controls/lux_application.h"

#include <functional>

#include "controls/ini_ctrl.h"
#include "controls/theme_library.h"
#include "controls/theme_manager.h"
#include "controls/timer_pool.h"
#include "framework/forms.h"

namespace {

// The program's file name (name and extension, no folder), upper case.
std::string ProgramFileName() {
  char path[MAX_PATH] = {0};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // GetModuleFileNameA returns the buffer size when the path is cut off, so that case gives an
  // empty name, as a failure does. The mutex is then unnamed and cannot report another instance.
  std::string name(path, length < MAX_PATH ? length : 0);
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  return UpperCase(name);
}

// A control, then its own windowed controls, then its next sibling.
void SendThemeChangedDepthFirst(TWinControl* parent) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(parent->Controls(i));
    if (!child) continue;
    if (child->HandleAllocated()) SendMessageA(child->WindowHandle(), WM_THEMECHANGED, 0, 0);
    SendThemeChangedDepthFirst(child);
  }
}

}  // namespace

TLUXApplication::TLUXApplication(TComponent* owner) : TComponent(owner) {
  if (!ComponentState().Contains(csDesigning)) {
    const std::string name = ProgramFileName();
    mutex_ = CreateMutexA(nullptr, FALSE, name.empty() ? nullptr : name.c_str());
    // The call succeeds and returns a handle even when the mutex exists; the last error alone
    // tells the cases apart, so no other system call may come between. The handle stays open until
    // destruction so that later instances find the name.
    if (mutex_ && GetLastError() == ERROR_ALREADY_EXISTS) alreadyRunning_ = true;
  }
  timerPool_ = new TLUXTimerPool(nullptr, 50);
  iniCtrl_ = new TLUXIniCtrl(nullptr);
}

TLUXApplication::~TLUXApplication() {
  delete iniCtrl_;
  checker_.reset();
  delete timerPool_;
  if (mutex_) CloseHandle(mutex_);
}

int TLUXApplication::AllocTimerIdent() const {
  for (int n = 1; n <= LUXPoolIdentCount; ++n)
    if (!identsInUse_[n - 1]) return n;
  return 0;
}

uint16_t TLUXApplication::AddPoolTimer(uint16_t interval, TNotifyEvent callback) {
  const int n = AllocTimerIdent();
  if (n == 0) return 0;
  const auto ident = static_cast<uint16_t>(LUXPoolIdentBase + n);
  // The table is marked after the pool accepts the timer, so a refusal costs no ident. The first
  // timer gets n = 1 and ident 64769.
  if (timerPool_->AddTimerPoolItem(ident, interval, std::move(callback)) < 0) return 0;
  identsInUse_[n - 1] = true;
  return ident;
}

void TLUXApplication::RemovePoolTimer(uint16_t ident) {
  if (ident <= LUXPoolIdentBase) return;
  timerPool_->RemoveTimerPoolItem(ident);
  const int n = ident - LUXPoolIdentBase;
  // An ident above 65018 still goes to the pool for removal but has no table entry, so the bound
  // keeps the index inside the array.
  if (n <= LUXPoolIdentCount) identsInUse_[n - 1] = false;
}

TLUXTimerItem* TLUXApplication::FindTimerItem(uint16_t ident) const { return timerPool_->FindTimerItem(ident); }

TBitmap* TLUXApplication::GetCheckerBitmap(TColor color) {
  if (!checker_) {
    checker_ = std::make_unique<TBitmap>();
    checker_->SetSize(8, 8);
  }
  // The separate flag is needed because checkerColor_ starts at 0, which is itself a colour:
  // without it a first request for colour 0 would return an undrawn bitmap. The bitmap stays owned
  // here, and a request for another colour redraws it for earlier callers too.
  if (!checkerMade_ || color != checkerColor_) {
    TCanvas* canvas = checker_->Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(RECT{0, 0, 8, 8});
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (x % 2 != y % 2) canvas->SetPixels(x, y, color);
    checkerColor_ = color;
    checkerMade_ = true;
  }
  return checker_.get();
}

bool TLUXApplication::UseThemes() const {
  if (!ThemeLibraryLoaded()) return false;
  const TLUXThemeLibrary& theme = ThemeLibrary();
  return theme.IsThemeActive && theme.IsThemeActive();
}

void TLUXApplication::SetApplicationThemed(bool themed) {
  if (themed == themed_) return;
  // A refusal leaves themed_ as it was. Past this point the flag is stored even at design time,
  // where no window is told.
  if (themed && !UseThemes()) return;
  themed_ = themed;
  if (ComponentState().Contains(csDesigning) || !ThemeLibraryLoaded()) return;
  if (Application && Application->Handle()) SendMessageA(Application->Handle(), WM_THEMECHANGED, 0, 0);
  const TLUXThemeLibrary& theme = ThemeLibrary();
  if (theme.SetThemeAppProperties) {
    if (themed)
      theme.SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
    else if (!keepSystemTheming_)
      theme.SetThemeAppProperties(0);
  }
  if (!Screen) return;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TCustomForm* form = Screen->Forms(i);
    if (!form->Visible()) continue;
    // Each visible form's controls get the library's own message first, then their windows get the
    // system's, and the form's window comes last.
    TMessage message{CM_LUXTHEMECHANGED, 0, 0, 0};
    form->Broadcast(message);
    SendThemeChangedDepthFirst(form);
    if (!keepSystemTheming_ && form->HandleAllocated()) SendMessageA(form->WindowHandle(), WM_THEMECHANGED, 0, 0);
  }
}

TLUXApplication* LUXApplication() {
  // The static initialiser runs once, on the first call. Nothing it runs may call
  // LUXApplication(), since re-entering the initialisation of a local static is undefined.
  static TLUXApplication* const application = [] {
    auto* made = new TLUXApplication(nullptr);
    // The theme manager belongs with the application object: both live as long as the program.
    LUXThemeManager();
    return made;
  }();
  return application;
}
