// The skin manager: the one process-wide object (TSkinManage, reached through SkinManager) that
// decides which windows of the user-interface thread wear a skin and which skin. It never draws.
//
// It keeps three registries: the TSkinData components that finished loading, the skinned
// top-level windows (one TSkinnedForm each) and the skinned popup-menu windows. One WH_CBT hook
// on the user-interface thread shows it every window being created, activated and destroyed, so
// it skins every top-level window of the thread as it is activated (message boxes, input boxes
// and dialogs of the system included), and switching skinning on or off and changing a skin go
// through a one-shot 250 ms action timer.
//
// The game never calls it: the TSkinData components drive it (skin_data.h). It is made by the
// first TSkinData that finishes loading and lives until SkinEngineFinalize, which the program
// calls once its windows are gone (and tests call to start afresh); that also removes the hook.
//
// The messages of the skin engine are in skin_messages.h.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/classes.h"
#include "skin/skin_services.h"
#include "skin/skin_messages.h"

class TSkinData;
class TSkinnedForm;
class TTimer;
class TCustomForm;

class TSkinManage : public TObject {
  DECLARE_CLASS(TSkinManage, TObject)
 public:
  // Actions of the timer.
  static constexpr int kActivate = 1;
  static constexpr int kDeactivate = 2;
  static constexpr int kChangeSkin = 3;
  static constexpr int kFreeFinished = 6;
  // ActivationState while the manager is being destroyed.
  static constexpr int kDestroying = 4;

  TSkinManage();
  ~TSkinManage() override;

  // ---- Called by TSkinData ----
  // Appends the skin; the first main-window skin becomes MainSkin. A skin is listed once.
  void ManagerRegisterSkinData(TSkinData* skin);
  // Takes the skin out of the lists; every window and popup that wears it gets its own look back
  // first, and a pending action for it is dropped.
  void ManagerUnregisterSkinData(TSkinData* skin);
  bool IsRegistered(const TSkinData* skin) const;
  // Installs the WH_CBT hook of the user-interface thread, once.
  void ManagerInstallHook();
  // Sets the next action and starts the timer; while ActivationState is 0 nothing waits for the
  // timer: action 1 only switches Enabled on and action 2 off. Set PendingSkin first.
  void ManagerSchedule(int action, unsigned interval);
  // Skins one top-level window now; true when a TSkinnedForm was attached.
  bool ManagerSkinWindow(HWND window);
  // Every listed window that wears the skin frees its caption buttons (before a skin reload).
  void ManagerReleaseButtons(TSkinData* skin);

  // ---- Called by the skinned windows ----
  // The first listed skinned window of that handle, or nullptr.
  TSkinnedForm* ManagerFindForm(HWND window) const;
  // Takes the first entry of that handle out of the list (not while the manager is destroyed).
  void ManagerRemoveForm(HWND window);
  // Takes this entry out of the list (a skinned window being freed).
  void ManagerRemoveForm(TSkinnedForm* form);
  // The active MDI child is maximised (its caption buttons move into the frame's menu bar).
  void ManagerSetMdiMaximized(bool flag);
  // The newest listed popup without a menu handle gets this one.
  void ManagerAssignPopupMenu(HMENU menu);
  // The background of the first listed popup showing this menu, or nullptr.
  const TSkinBitmap* ManagerFindPopupBitmap(HMENU menu) const;

  // ---- Decisions ----
  // The skin for a window: an sfOnlyThisForm skin owned by it (the last registered), for a
  // message box an sfDialog skin, else the last sfMainform skin, else the first registered.
  TSkinData* ManagerChooseSkin(HWND window) const;
  // False for classes the main skin refuses ("preview" windows without xoPreview, its form-skin
  // query).
  bool ManagerIsSkinnableClass(const std::string& className) const;
  // Skins a popup-menu window being created.
  void ManagerSkinPopupMenu(HWND window);
  // A window is being destroyed: its popup skin (if any) goes.
  void ManagerRemovePopup(HWND window);
  // The activation pass's test for one form.
  void ManagerTrySkinForm(TCustomForm* form);
  // Frees the windows that are gone (phase 6).
  void ManagerPurgeFinished();
  // The action timer's tick (the timer is one-shot).
  void ManagerOnTimer(TObject* sender);

  // The hook procedure.
  static LRESULT CALLBACK CbtHookProc(int code, WPARAM wParam, LPARAM lParam);

  // ---- State ----
  TTimer* Timer = nullptr;
  HHOOK HookHandle = nullptr;
  std::vector<TSkinnedForm*> FormList;
  std::vector<std::unique_ptr<TSkinnedPopup>> PopupList;
  std::vector<TSkinData*> SkinDataList;
  bool Enabled = false;
  bool Applying = false;
  // 0 until the first window activation is seen; 1 afterwards; 4 while being destroyed.
  int ActivationState = 0;
  // What the next popup menu belongs to: 0 a context popup, 1 a menu of the skinned menu bar,
  // 2 a system menu.
  int PopupKind = 0;
  bool MdiMaximized = false;
  HWND MdiClientHandle = nullptr;
  TCustomForm* MdiForm = nullptr;
  int PendingAction = 0;
  TSkinData* PendingSkin = nullptr;
  TSkinData* MainSkin = nullptr;

 private:
  // Detaches, repaints and frees one listed window.
  void ReleaseForm(TSkinnedForm* form);
  // The windows being attached right now.
  std::vector<HWND> attaching_;
};

// The one manager, or nullptr before the first TSkinData finished loading and after
// SkinEngineFinalize.
extern TSkinManage* SkinManager;
// Makes the manager when there is none; returns it.
TSkinManage* SkinManagerNeeded();
// Frees the manager (removing its hook) and the windows' skins it still lists.
void SkinEngineFinalize();

// The window-property name under which the framework keeps a window's control object
// ("ControlOfs" + module instance + thread id) and its global atom.
const std::string& SkinControlAtomName();
ATOM SkinControlAtom();
// True on the NT family of Windows: the skin draws window texts with the wide-character calls.
extern bool UseWideText;
// The code page for turning window texts into wide text (0: the system's ANSI code page).
extern UINT TextCodePage;
