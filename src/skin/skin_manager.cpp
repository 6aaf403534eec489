/*
 * Decides which windows of a thread get a skin and keeps the lists of skins, skinned windows and
 * skinned popup menus. The hook feeds it window creation, activation and destruction; activation
 * leads through a chain of refusals and a choice of skin to a new entry in FormList. Changes that
 * concern many windows are left as one pending action and skin, which the timer carries out once.
 * ActivationState and Enabled steer both paths. Attached forms belong to the manager, while the
 * registered skins are only referred to and must be unregistered before they are freed.
 */
#include "skin/skin_manager.h"

#include <algorithm>

#include "framework/controls.h"
#include "framework/forms.h"
#include "framework/timers.h"
#include "skin/skin_data.h"
#include "framework/guarded.h"
#include "skin/skin_reader.h"
#include "skin/skin_render.h"
#include "skin/skinned_form.h"

TSkinManage* SkinManager = nullptr;
bool UseWideText = true;
UINT TextCodePage = 0;

namespace {

// When the call fails the zeroed buffer gives an empty name, which matches none of the class
// tests.
std::string ClassNameOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string Lower(std::string text) { return SkinLowerCase(std::move(text)); }

// Null counts as not parsed, so callers can pass on the result of ManagerChooseSkin without a test
// of their own.
bool IsParsed(const TSkinData* skin) { return skin && !skin->SkinPending(); }

// The framework object of a window: a form of the screen with that handle, else the control
// stored in the window's control property.
TWinControl* FindFrameworkWindow(HWND window) {
  if (Screen) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* form = Screen->Forms(i);
      if (form->WindowHandle() == window) return form;
    }
  }
  return FindControl(window);
}

// True when the window carries another framework's control property (another module or thread
// made it): a property whose name is a text beginning with "ControlOfs".
BOOL CALLBACK FindForeignControlProperty(HWND, LPSTR name, HANDLE, ULONG_PTR found) {
  // A property may be named by an atom, in which case the pointer is only a small integer and must
  // not be read as text.
  if (IS_INTRESOURCE(name)) return TRUE;
  if (std::string(name).compare(0, 10, "ControlOfs") == 0) {
    *reinterpret_cast<bool*>(found) = true;
    // FALSE ends the enumeration, since one match settles the answer.
    return FALSE;
  }
  return TRUE;
}

bool HasForeignControlProperty(HWND window) {
  bool found = false;
  EnumPropsExA(window, FindForeignControlProperty, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Unit initialisation: the message under the control property's name, and the platform.
void InitControlAtom() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterWindowMessageA(SkinControlAtomName().c_str());
  SkinControlAtom();
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  // A failed version query counts as the NT platform, so wide text is the fallback.
  UseWideText = !GetVersionExA(&version) || version.dwPlatformId == VER_PLATFORM_WIN32_NT;
  TextCodePage = 0;
}

}  // namespace

const std::string& SkinControlAtomName() { return ControlAtomName(); }
ATOM SkinControlAtom() { return ControlAtom(); }

TSkinManage* SkinManagerNeeded() {
  InitControlAtom();
  if (!SkinManager) SkinManager = new TSkinManage();
  return SkinManager;
}

void SkinEngineFinalize() {
  TSkinManage* manager = SkinManager;
  // The global is cleared before the delete, so a hook call that arrives during destruction finds
  // no manager and only passes the event on.
  SkinManager = nullptr;
  delete manager;
}

TSkinManage::TSkinManage() {
  Timer = new TTimer(nullptr);
  Timer->SetEnabled(false);
  Timer->SetInterval(250);
  Timer->OnTimer = [this](TObject* sender) { ManagerOnTimer(sender); };
}

TSkinManage::~TSkinManage() {
  // With this state ManagerRemoveForm and ManagerPurgeFinished return at once, so forms being
  // freed below cannot disturb the teardown.
  ActivationState = kDestroying;
  Enabled = false;
  delete Timer;
  Timer = nullptr;
  // The windows still listed get their procedures back; their skins go with them (a form's
  // skin is also owned by the form, which lets go of it as it is freed).
  std::vector<TSkinnedForm*> forms;
  // Emptying the list first means that a lookup made while the forms are freed cannot return one
  // already deleted.
  forms.swap(FormList);
  for (TSkinnedForm* form : forms) delete form;
  for (auto& popup : PopupList) Guarded("Detaching a popup menu", [&] { popup->Detach(); });
  PopupList.clear();
  SkinDataList.clear();
  // The hook stays in place until here but does no skinning, because Enabled is already false.
  if (HookHandle) UnhookWindowsHookEx(HookHandle);
  HookHandle = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Skins

void TSkinManage::ManagerRegisterSkinData(TSkinData* skin) {
  if (!skin || IsRegistered(skin)) return;
  SkinDataList.push_back(skin);
  if (!MainSkin && skin->SkinFormtype() == sfMainform) MainSkin = skin;
}

bool TSkinManage::IsRegistered(const TSkinData* skin) const {
  return std::find(SkinDataList.begin(), SkinDataList.end(), skin) != SkinDataList.end();
}

void TSkinManage::ManagerUnregisterSkinData(TSkinData* skin) {
  // Windows that wear the skin must not outlive its model.
  std::vector<TSkinnedForm*> wearing;
  // The forms are collected first because ReleaseForm erases from FormList, which would invalidate
  // this loop's iterator.
  for (TSkinnedForm* form : FormList)
    if (form->SkinData == skin) wearing.push_back(form);
  for (TSkinnedForm* form : wearing) ReleaseForm(form);
  for (auto it = PopupList.begin(); it != PopupList.end();) {
    if ((*it)->Skin() == skin) {
      Guarded("Detaching a popup menu", [&] { (*it)->Detach(); });
      it = PopupList.erase(it);
    } else {
      ++it;
    }
  }
  SkinDataList.erase(std::remove(SkinDataList.begin(), SkinDataList.end(), skin), SkinDataList.end());
  if (MainSkin == skin) MainSkin = nullptr;
  // Otherwise the timer would later act on a skin that may be gone.
  if (PendingSkin == skin) {
    PendingSkin = nullptr;
    PendingAction = 0;
    if (Timer) Timer->SetEnabled(false);
  }
}

void TSkinManage::ManagerInstallHook() {
  // The hook covers just the calling thread, so the first call has to come from the thread that
  // owns the windows.
  if (HookHandle) return;
  HookHandle = SetWindowsHookExA(WH_CBT, CbtHookProc, nullptr, GetCurrentThreadId());
  if (!HookHandle) SkinLog("The window hook could not be installed: no window will be skinned by it");
}

// There is one slot for a pending action, so a later call replaces an action still waiting. With
// ActivationState 0, kActivate merely sets Enabled, and the hook then skins each window as it is
// activated.
void TSkinManage::ManagerSchedule(int action, unsigned interval) {
  PendingAction = action;
  if (ActivationState == 0) {
    if (action == kActivate) Enabled = true;
    if (action == kDeactivate) Enabled = false;
    return;
  }
  // Stopping and starting again makes the full interval count from this call.
  Timer->SetEnabled(false);
  Timer->SetInterval(interval);
  Timer->SetEnabled(true);
}

void TSkinManage::ManagerReleaseButtons(TSkinData* skin) {
  for (TSkinnedForm* form : FormList)
    if (form->SkinData == skin) form->FreeCaptionButtons();
}

// The first three searches run to the end of the list, so the last match wins; the final fallback
// takes the first skin instead. With two sfMainform skins registered as A then B, an ordinary
// window gets B, although MainSkin is still A.
TSkinData* TSkinManage::ManagerChooseSkin(HWND window) const {
  TSkinData* chosen = nullptr;
  for (TSkinData* skin : SkinDataList) {
    if (skin->SkinFormtype() != sfOnlyThisForm) continue;
    // An owner that is not a window control gives null here, and its skin is passed over.
    auto* owner = dynamic_cast<TWinControl*>(skin->Owner());
    if (owner && owner->WindowHandle() == window) chosen = skin;
  }
  if (chosen) return chosen;
  const std::string className = Lower(ClassNameOf(window));
  // "#32770" is the system's dialog class. Without an sfDialog skin, dialogs fall through to the
  // main-window search.
  if (className == "tmessageform" || className == "#32770") {
    for (TSkinData* skin : SkinDataList)
      if (skin->SkinFormtype() == sfDialog) chosen = skin;
    if (chosen) return chosen;
  }
  for (TSkinData* skin : SkinDataList)
    if (skin->SkinFormtype() == sfMainform) chosen = skin;
  if (chosen) return chosen;
  return SkinDataList.empty() ? nullptr : SkinDataList.front();
}

bool TSkinManage::ManagerIsSkinnableClass(const std::string& className) const {
  // Without a main skin every class is accepted. Otherwise the preview test comes first and its
  // verdict is handed to DoFormSkin.
  bool answer = true;
  if (MainSkin) {
    if (!MainSkin->Options().Contains(xoPreview) && Lower(className).find("preview") != std::string::npos)
      answer = false;
    MainSkin->DoFormSkin(className, answer);
  }
  return answer;
}

// ---------------------------------------------------------------------------------------------
// Windows

bool TSkinManage::ManagerSkinWindow(HWND window) {
  if (!Enabled || !window || !IsWindow(window)) return false;
  // Finished entries go first: the system can reuse a window handle, and a stale entry would make
  // the new window look skinned already.
  ManagerPurgeFinished();
  // An answer of 1 means that the window already wears a skin.
  if (SendMessageA(window, WM_SKIN_QUERY, 0, 0) == 1 || ManagerFindForm(window)) return false;
  TWinControl* object = FindFrameworkWindow(window);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // Child windows are refused unless they sit in an MDI client. During the activation pass the
  // test is skipped, because ManagerTrySkinForm has made its own for child forms.
  if (!Applying && (style & WS_CHILD) && Lower(ClassNameOf(GetParent(window))) != "mdiclient") return false;
  if (!object && HasForeignControlProperty(window)) return false;
  RECT rect{};
  GetWindowRect(window, &rect);
  // A window without area is refused: 300 by 0 pixels gives 0. The product is formed in 64 bits so
  // that large sides cannot overflow.
  if (static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top) == 0) return false;
  // A Tag of 99 keeps a framework window out of skinning.
  if (object && object->Tag() == 99) return false;
  const std::string className = ClassNameOf(window);
  if (className == "TApplication") return false;
  if (!ManagerIsSkinnableClass(className)) return false;
  TSkinData* skin = ManagerChooseSkin(window);
  // The window is left alone while its skin is still pending; a later activation tries again.
  if (!IsParsed(skin)) return false;

  // Taking a window over can let the system deliver its activation again (the X server's focus
  // events are handled while a style changes): that nested call must not attach a second skin.
  if (std::find(attaching_.begin(), attaching_.end(), window) != attaching_.end()) return false;
  // The form enters FormList only after attaching, so until then this entry is the sole sign that
  // the window is being handled.
  attaching_.push_back(window);
  auto* form = new TSkinnedForm(object);
  form->Handle = window;
  // Stays false when the guarded step does not complete, so a half-attached form is freed below
  // and never listed.
  bool attached = false;
  Guarded("Skinning a window", [&] {
    if (auto* frameworkForm = dynamic_cast<TCustomForm*>(object))
      attached = form->AttachFrameworkForm(skin, frameworkForm);
    else
      attached = form->AttachWindow(skin);
  });
  // Searched for afresh, since nested calls for other windows may have added or removed entries
  // and moved this one.
  attaching_.erase(std::find(attaching_.begin(), attaching_.end(), window));
  if (!attached) {
    delete form;
    return false;
  }
  FormList.push_back(form);
  // Posted rather than sent, so it is handled when the message loop next runs, after the current
  // activation is over.
  PostMessageA(window, WM_SKIN_START, 0, 1000);
  return true;
}

TSkinnedForm* TSkinManage::ManagerFindForm(HWND window) const {
  for (TSkinnedForm* form : FormList)
    if (form->Handle == window) return form;
  return nullptr;
}

void TSkinManage::ManagerRemoveForm(HWND window) {
  if (ActivationState == kDestroying) return;
  auto it = std::find_if(FormList.begin(), FormList.end(), [window](TSkinnedForm* f) { return f->Handle == window; });
  if (it != FormList.end()) FormList.erase(it);
}

void TSkinManage::ManagerRemoveForm(TSkinnedForm* form) {
  if (ActivationState == kDestroying) return;
  auto it = std::find(FormList.begin(), FormList.end(), form);
  if (it != FormList.end()) FormList.erase(it);
}

// Collects first and frees afterwards, because each removal changes FormList. An entry leaves the
// list before its form is deleted, so no lookup can meet a freed form.
void TSkinManage::ManagerPurgeFinished() {
  if (ActivationState == kDestroying) return;
  std::vector<TSkinnedForm*> finished;
  for (TSkinnedForm* form : FormList)
    if (form->Phase == TSkinnedForm::kPhaseFinished) finished.push_back(form);
  for (TSkinnedForm* form : finished) {
    ManagerRemoveForm(form);
    delete form;
  }
}

// The order matters: the detach comes before the repaint so that the window draws its own look,
// and the form is freed last because its Handle is used until then. The window may already be
// destroyed, hence the IsWindow test.
void TSkinManage::ReleaseForm(TSkinnedForm* form) {
  Guarded("Taking a skin off a window", [&] { form->DetachWindow(); });
  if (IsWindow(form->Handle)) {
    InvalidateRect(form->Handle, nullptr, TRUE);
    UpdateWindow(form->Handle);
  }
  ManagerRemoveForm(form);
  delete form;
}

void TSkinManage::ManagerTrySkinForm(TCustomForm* form) {
  if (!form || !form->Visible() || !form->HandleAllocated()) return;
  HWND window = form->WindowHandle();
  // A form placed as a child in another window is not skinned on its own; an MDI child is.
  if ((GetWindowLongA(window, GWL_STYLE) & WS_CHILD) && form->FormStyle() != fsMDIChild) return;
  ManagerSkinWindow(window);
}

// Acts only on a change of the flag, and only on forms with MdiRole 2. Setting it drops their
// window shapes and turns the native caption on; clearing it reverses both, except for forms whose
// SizeState is 2.
void TSkinManage::ManagerSetMdiMaximized(bool flag) {
  if (MdiMaximized == flag) return;
  MdiMaximized = flag;
  for (TSkinnedForm* form : FormList) {
    if (form->MdiRole != 2) continue;
    if (flag) {
      if (form->RegionSet) SkinFrameServices().ResetWindowShape(*form);
      form->SetNativeCaption(true);
      continue;
    }
    if (form->SizeState == 2) continue;
    form->SizeState = 0;
    SkinFrameServices().UpdateWindowShape(*form);
    form->SetNativeCaption(false);
    // With no region set, SWP_FRAMECHANGED makes the system recalculate the frame; the other flags
    // keep position, size, order and activation as they are.
    if (!form->RegionSet)
      SetWindowPos(form->Handle, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// ---------------------------------------------------------------------------------------------
// Popup menus

void TSkinManage::ManagerSkinPopupMenu(HWND window) {
  if (!Enabled || SendMessageA(window, WM_SKIN_QUERY, 0, 0) == 1) return;
  for (const auto& popup : PopupList)
    if (popup->Window() == window) return;
  TSkinData* skin = ManagerChooseSkin(window);
  if (!IsParsed(skin)) return;
  const TSkinControlTypes kinds = skin->SkinControls();
  // The skin must ask for the kind of menu being opened. With PopupKind 1, either xcMainMenu or
  // xcMenuItem is enough.
  if (PopupKind == 0 && !kinds.Contains(xcPopupMenu)) return;
  if (PopupKind == 1 && !kinds.Contains(xcMainMenu) && !kinds.Contains(xcMenuItem)) return;
  if (PopupKind == 2 && !kinds.Contains(xcSystemMenu)) return;
  // A null result means the popup could not be attached, and it keeps its native look.
  if (std::unique_ptr<TSkinnedPopup> popup = SkinFrameServices().AttachPopup(window, *skin))
    PopupList.push_back(std::move(popup));
}

void TSkinManage::ManagerRemovePopup(HWND window) {
  auto it = std::find_if(PopupList.begin(), PopupList.end(), [window](const auto& p) { return p->Window() == window; });
  // The hook calls this for every window destroyed, so finding no entry is the usual case.
  if (it == PopupList.end()) return;
  Guarded("Detaching a popup menu", [&] { (*it)->Detach(); });
  PopupList.erase(it);
  // The kind is reset only when the last popup closes, so submenus opened and closed on the way
  // keep the kind of their parent.
  if (PopupList.empty()) PopupKind = 0;
}

void TSkinManage::ManagerAssignPopupMenu(HMENU menu) {
  // Popups are appended as they are created, so the backward walk meets the newest first.
  for (auto it = PopupList.rbegin(); it != PopupList.rend(); ++it) {
    if (!(*it)->MenuHandle()) {
      (*it)->SetMenuHandle(menu);
      return;
    }
  }
}

const TSkinBitmap* TSkinManage::ManagerFindPopupBitmap(HMENU menu) const {
  for (const auto& popup : PopupList)
    if (popup->MenuHandle() == menu) return popup->Background();
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The timer and the hook

void TSkinManage::ManagerOnTimer(TObject*) {
  // Stopped before anything else, which makes the timer one-shot even when no skin is pending.
  Timer->SetEnabled(false);
  TSkinData* skin = PendingSkin;
  if (!skin) return;
  const bool onlyThisForm = skin->SkinFormtype() == sfOnlyThisForm;
  Guarded("A skin action", [&] {
    switch (PendingAction) {
      case kActivate:
        Enabled = true;
        // Lifts the child-window test in ManagerSkinWindow for the length of this pass.
        Applying = true;
        ManagerPurgeFinished();
        if (Screen) {
          for (int i = Screen->FormCount() - 1; i >= 0; --i) {
            TCustomForm* form = Screen->Forms(i);
            // An sfOnlyThisForm skin is tried on its owner and on no other form.
            if (onlyThisForm && form != skin->Owner()) continue;
            ManagerTrySkinForm(form);
            if (onlyThisForm) break;
          }
        }
        Applying = false;
        break;
      case kDeactivate:
        Enabled = false;
        ManagerPurgeFinished();
        // ReleaseForm takes the form out of FormList, and so the while loop comes to an end.
        if (!onlyThisForm) {
          while (!FormList.empty()) ReleaseForm(FormList.front());
        } else {
          for (auto it = FormList.rbegin(); it != FormList.rend(); ++it) {
            if ((*it)->SkinData == skin) {
              ReleaseForm(*it);
              // The erase inside ReleaseForm has invalidated the iterator, so the loop must stop
              // here.
              break;
            }
          }
        }
        break;
      case kChangeSkin: {
        ManagerPurgeFinished();
        std::vector<TSkinnedForm*> wearing;
        for (TSkinnedForm* form : FormList)
          if (form->SkinData == skin) wearing.push_back(form);
        // A skin meant for one form is reapplied to the first wearer only.
        if (onlyThisForm && wearing.size() > 1) wearing.resize(1);
        // Every wearer gives up its old buttons and rereads its frame metrics before the first one
        // is reapplied.
        for (TSkinnedForm* form : wearing) {
          form->FreeCaptionButtons();
          form->ReadFrameMetrics();
        }
        for (TSkinnedForm* form : wearing) form->ReapplySkin();
        break;
      }
      case kFreeFinished:
        ManagerPurgeFinished();
        break;
      default:
        break;
    }
  });
  // Repeated here because an activation pass that fails midway skips its own reset.
  Applying = false;
  // Cleared before the notification, so that a handler which schedules a new action does not lose
  // its skin.
  PendingSkin = nullptr;
  skin->DoSkinChanged();
}

LRESULT CALLBACK TSkinManage::CbtHookProc(int code, WPARAM wParam, LPARAM lParam) {
  TSkinManage* manager = SkinManager;
  HHOOK hook = manager ? manager->HookHandle : nullptr;
  if (manager) {
    // Negative codes must be passed on unprocessed. The activation test below therefore serves a
    // disabled manager: it still records that a window was activated, so later actions go through
    // the timer.
    if (code < 0 || !manager->Enabled) {
      if (code == HCBT_ACTIVATE && manager->ActivationState == 0) manager->ActivationState = 1;
    } else {
      // An exception must not escape into the system code that called the hook.
      Guarded("The window hook", [&] {
        HWND window = reinterpret_cast<HWND>(wParam);
        switch (code) {
          case HCBT_CREATEWND: {
            // The parent and style are taken from the creation data because the window is still
            // being created.
            const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
            const std::string className = ClassNameOf(window);
            // Size grips are skinned as they appear, provided their parent is already a listed
            // form.
            if (className == "ScrollBar" && (create->style & SBS_SIZEGRIP)) {
              if (TSkinnedForm* form = manager->ManagerFindForm(create->hwndParent))
                SkinControlServices().SkinChildWindow(*form, window);
            } else if (!(create->style & WS_CHILD) && className == "#32768") {
              manager->ManagerSkinPopupMenu(window);
            }
            break;
          }
          case HCBT_DESTROYWND:
            manager->ManagerRemovePopup(window);
            break;
          case HCBT_ACTIVATE:
            // Recorded before the skinning attempt, so it holds even when the window is refused.
            if (manager->ActivationState == 0) manager->ActivationState = 1;
            manager->ManagerSkinWindow(window);
            break;
          default:
            break;
        }
      });
    }
  }
  // The event is passed on whatever happened above, and the manager itself never vetoes a window
  // operation.
  return CallNextHookEx(hook, code, wParam, lParam);
}
