// The control library's application object: the one TLUXApplication of the program, made the
// first time LUXApplication() is asked for, with the shared timer pool, the drawing options,
// the cached checker bitmap and the application-wide theme state.
//
// Pooled timers: AddPoolTimer takes the lowest free ident n of 1..250 and registers pool ident
// 64768 + n with the pool (MinInterval 50). The 251st simultaneous pooled timer gets 0; an ident
// is taken only once its timer is registered, so a refusal leaves table and pool as they were.
//
// The object is kept until the process ends: freeing it while the process ends would destroy
// windows and timers after the system has let go of them.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/control_messages.h"  // CM_LUXTHEMECHANGED, broadcast to every form
#include "framework/classes.h"
#include "framework/graphics.h"

class TLUXIniCtrl;
class TLUXTimerPool;
class TLUXTimerItem;

// The first pool ident, less one: pool idents run from 64769 to 65018.
constexpr uint16_t LUXPoolIdentBase = 64768;
constexpr int LUXPoolIdentCount = 250;


// Drawing options: bit 0 is the low-colour option (bitmaps do not realise their palette on a
// display of 8 bits per pixel or fewer); the other bits are set but not read.
constexpr uint8_t LUXDefaultDrawOptions = 54;
constexpr uint8_t LUXLowColorOption = 0x01;

class TLUXApplication : public TComponent {
  DECLARE_CLASS(TLUXApplication, TComponent)
 public:
  explicit TLUXApplication(TComponent* owner);
  ~TLUXApplication() override;

  // The texts the about box shows (a copyright line and a version); nothing sets them.
  const std::string& AboutCopyright() const { return aboutCopyright_; }
  void SetAboutCopyright(const std::string& text) { aboutCopyright_ = text; }
  const std::string& AboutVersion() const { return aboutVersion_; }
  void SetAboutVersion(const std::string& text) { aboutVersion_ = text; }

  uint8_t DrawOptions() const { return drawOptions_; }
  void SetDrawOptions(uint8_t options) { drawOptions_ = options; }
  bool LowColorOption() const { return (drawOptions_ & LUXLowColorOption) != 0; }
  // The delay factor of the window explode animations.
  uint8_t ExplodeDelay() const { return explodeDelay_; }
  void SetExplodeDelay(uint8_t delay) { explodeDelay_ = delay; }

  TLUXIniCtrl* IniCtrl() const { return iniCtrl_; }
  TLUXTimerPool* TimerPool() const { return timerPool_; }
  // Another instance of this program (by file name) was running when this object was made.
  bool AlreadyRunning() const { return alreadyRunning_; }

  // Pooled timers (see above).
  uint16_t AddPoolTimer(uint16_t interval, TNotifyEvent callback);
  // Ignores idents of 64768 and below; otherwise unregisters the timer and frees its ident.
  void RemovePoolTimer(uint16_t ident);
  TLUXTimerItem* FindTimerItem(uint16_t ident) const;
  // Whether the table ident n (1..250) is in use.
  bool PoolIdentInUse(int n) const { return n >= 1 && n <= LUXPoolIdentCount && identsInUse_[n - 1]; }

  // An 8 x 8 bitmap: white, with every pixel whose coordinates differ in parity in the colour.
  // Kept and redrawn only when another colour is asked for.
  TBitmap* GetCheckerBitmap(TColor color);

  // The theme library is loaded and reports an active theme.
  bool UseThemes() const;
  // The themed flag and UseThemes.
  bool ThemeActive() const { return themed_ && UseThemes(); }
  bool Themed() const { return themed_; }
  void SetThemed(bool themed) { themed_ = themed; }
  bool KeepSystemTheming() const { return keepSystemTheming_; }
  // Switches theming of the program's windows on or off: switching on is refused unless
  // UseThemes; the application window, every visible form and its controls are told.
  void SetApplicationThemed(bool themed);

 private:
  int AllocTimerIdent() const;

  std::string aboutCopyright_;
  std::string aboutVersion_;
  uint8_t drawOptions_ = LUXDefaultDrawOptions;
  TLUXIniCtrl* iniCtrl_ = nullptr;
  uint8_t explodeDelay_ = 3;
  std::unique_ptr<TBitmap> checker_;
  bool checkerMade_ = false;
  TColor checkerColor_ = 0;
  TLUXTimerPool* timerPool_ = nullptr;
  HANDLE mutex_ = nullptr;
  bool alreadyRunning_ = false;
  bool themed_ = true;
  bool keepSystemTheming_ = false;
  std::array<bool, LUXPoolIdentCount> identsInUse_{};
};

// The program's application object (made on first use, with the theme manager).
TLUXApplication* LUXApplication();
