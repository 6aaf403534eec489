/*
 * Puts a skin on one window and takes it off again, keeping the measurements that sizing and hit
 * testing need. AttachFrameworkForm wraps AttachWindow, which first records the native state
 * (styles, frame size, icon, MDI role), then strips the caption, reads the skin's borders and
 * finally subclasses the window. DetachWindow rebuilds the native look from those records, while
 * ShortDetach only lets go of the window. Phase, SizeState, MdiRole, FrameKind and SkinFrame steer
 * the branches throughout. Handle must hold the window before either attach method runs, since
 * neither sets it.
 */
#include "skin/skinned_form.h"

#include <algorithm>

#include "framework/controls.h"
#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/messages.h"
#include "framework/timers.h"
#include "skin/skin_data.h"
#include "framework/guarded.h"
#include "skin/minimised_picture.h"
#include "skin/skin_manager.h"
#include "skin/skin_render.h"

namespace {

// Thickness of one side of the frame. The strip holds its frames one after another, so a 12-pixel
// strip with 3 frames gives 4, and a count of 20 is held to 12 and gives 1. No border, no image or
// a count below 1 gives 0, which also keeps the division away from zero.
int BorderOf(const TDataSkinBorder* border, bool vertical) {
  if (!border || border->Image.Empty() || border->FrameCount < 1) return 0;
  // A frame count beyond the strip's length is held to it (a frame at least a pixel wide).
  const int length = vertical ? border->Image.Height() : border->Image.Width();
  return length / std::min(border->FrameCount, length);
}

// The buffer starts zeroed, so a failed call yields an empty string, which matches none of the
// class names compared below.
std::string ClassNameOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

}  // namespace

TSkinnedForm::TSkinnedForm(TComponent* owner) : TComponent(owner) {
  CaptionPrefix = u"  ";
  CaptionSuffix = u" ";
  DoubleClickTime = GetDoubleClickTime();
  NONCLIENTMETRICSA metrics{};
  // The system call checks this size and fails without it. On failure CaptionFont stays null and
  // ResizeForSkin measures with the default GUI font.
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    CaptionFont = CreateFontIndirectA(&metrics.lfCaptionFont);
  WorkCanvas = new TCanvas();
  ControlCanvas = new TCanvas();
}

TSkinnedForm::~TSkinnedForm() {
  // Whatever frees the skin, the window's colours and size are no longer touched.
  if (Phase != kPhaseFinished) Phase = kPhaseDestroying;
  minimised_picture::Forget(Handle);
  // Done here as well as in ShortDetach, which is skipped once neither the subclass nor the form
  // hook is in place. The control skins must go before ControlCanvas, which they were handed.
  Guarded("Freeing a window's control skins", [&] { SkinControlServices().FreeControlSkins(*this); });
  // A window that is still subclassed (its skin goes before the window) keeps working without us.
  if (subclass_.Installed() || formHook_) ShortDetach();
  // ShortDetach leaves this one installed on a skinned frame. Its callback captures this object,
  // so it may not outlive it.
  clientSubclass_.Remove();
  Buttons.clear();
  CurrentItem = nullptr;
  delete HoverTimer;
  HoverTimer = nullptr;
  MenuBar.reset();
  Guarded("Freeing the system menu", [&] { SkinFrameServices().FreeSystemMenu(*this); });
  if (CaptionFont) DeleteObject(CaptionFont);
  delete WorkCanvas;
  delete ControlCanvas;
  if (SkinManager) SkinManager->ManagerRemoveForm(this);
}

// ---------------------------------------------------------------------------------------------
// Attaching

bool TSkinnedForm::AttachFrameworkForm(TSkinData* skin, TCustomForm* form) {
  // Set first: HookFormWindowProc does nothing without it, and AttachWindow hands it to the
  // manager as the MDI form.
  FrameworkForm = form;
  Guarded("Switching AutoScroll off", [&] { SetPropValue(form, "AutoScroll", "False"); });
  if (skin->SkinControls().Contains(xcMainMenu)) HookFormWindowProc();
  if (!AttachWindow(skin)) {
    UnhookFormWindowProc();
    return false;
  }
  // Read before the skin's colour replaces it, because the detach methods put it back. A failed
  // attachment has returned by now and leaves the colour alone.
  OriginalColor = form->Color();
  form->SetColor(skin->Skin().ButtonFace);
  Guarded("Owner-drawing the menus", [&] { SkinFrameServices().SetMenusOwnerDraw(*this, true); });
  return true;
}

// The order matters: the native styles and sizes are read before SetNativeCaption changes them,
// and the window is subclassed last, when the state FormWndProc works with is filled in.
bool TSkinnedForm::AttachWindow(TSkinData* skin) {
  if (attached_) return true;
  attached_ = true;
  if (SkinManager) SkinManager->ActivationState = 1;
  SkinData = skin;
  HoverTimer = new TTimer(this);
  HoverTimer->SetEnabled(false);
  HoverTimer->SetInterval(250);
  HoverTimer->OnTimer = [this](TObject*) { SkinFrameServices().HoverTimerTick(*this); };
  // Decides the extent of the skin for the object's whole life: when false, styles and size stay
  // native and both detach methods fall back to LightDetach.
  SkinFrame = skin->SkinControls().Contains(xcMainMenu);

  Style = static_cast<DWORD>(GetWindowLongA(Handle, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(Handle, GWL_EXSTYLE));
  RightToLeft = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
  IsChild = (Style & WS_CHILD) != 0;
  SystemMenu = GetSystemMenu(Handle, FALSE);
  // Needs SkinData from above for the fallback picture, and must come before ReadFrameMetrics,
  // which copies the result into icon buttons.
  Guarded("Reading the window's icon", [&] { BuildIconBitmap(); });
  WindowClass = ClassNameOf(Handle);
  OwnerWindow = GetWindow(Handle, GW_OWNER);
  GetClientRect(Handle, &ClientRect);
  RECT window{};
  GetWindowRect(Handle, &window);
  // Only right and bottom carry data: a 416 x 359 window with a 400 x 300 client area gives (0, 0,
  // 16, 59). A native menu bar counts in the height. DetachWindow needs these to find the native
  // size again.
  NativeFrame = RECT{0, 0, (window.right - window.left) - (ClientRect.right - ClientRect.left),
                     (window.bottom - window.top) - (ClientRect.bottom - ClientRect.top)};

  // Remembers the button styles before they are removed, so that SetNativeCaption can give back
  // exactly those: system menu, minimise and maximise boxes together make 8 + 2 + 1 = 11.
  ButtonFlags = 0;
  if ((Style & WS_SYSMENU) || SystemMenu) ButtonFlags |= 8;
  if (Style & WS_MINIMIZEBOX) ButtonFlags |= 2;
  if (Style & WS_MAXIMIZEBOX) ButtonFlags |= 1;

  Guarded("Building the system menu", [&] { SkinFrameServices().BuildSystemMenu(*this); });
  ReadSizeState();
  Sizeable = (Style & WS_THICKFRAME) != 0;
  for (HWND child = FindWindowExA(Handle, nullptr, "MDIClient", nullptr); child;
       child = FindWindowExA(Handle, child, "MDIClient", nullptr)) {
    // FindWindowExA ignores case in class names; this comparison accepts the exact spelling only.
    // The first match makes the window an MDI frame.
    if (ClassNameOf(child) != "MDIClient") continue;
    MdiRole = 1;
    MdiClient = child;
    if (SkinManager) {
      SkinManager->MdiClientHandle = child;
      SkinManager->MdiForm = FrameworkForm;
    }
    break;
  }
  // Comes after the search, so a window that is itself an MDI child gets role 2 even if a client
  // window was found in it.
  if (exStyle & WS_EX_MDICHILD) MdiRole = 2;

  // Later tests override earlier ones. WS_CAPTION is two bits, so the whole mask is compared: a
  // popup with just a border counts as captionless (2). A sizeable window with a caption gets 0,
  // but becomes 3 if it has the modal-frame style or one of the dialog classes.
  FrameKind = 1;
  if ((Style & WS_POPUP) && (Style & WS_CAPTION) != WS_CAPTION)
    FrameKind = 2;
  else if (Style & WS_THICKFRAME)
    FrameKind = 0;
  else if (Style & DS_MODALFRAME)
    FrameKind = 3;
  if (exStyle & WS_EX_DLGMODALFRAME) FrameKind = 3;
  if (WindowClass == "#32770" || WindowClass == "TMessageForm") {
    FrameKind = 3;
    IsDialog = true;
  }

  Unicode = IsWindowUnicode(Handle) != FALSE;
  if (MdiRole == 1) {
    SavedMenuUpdate = skin->MenuUpdate();
    // The client window's own Unicode state is asked for, as it can differ from that of the frame
    // around it.
    clientSubclass_.Install(MdiClient, IsWindowUnicode(MdiClient) != FALSE,
                            [this](UINT msg, WPARAM wParam, LPARAM lParam) {
                              TMessage message{msg, wParam, lParam, 0};
                              MdiClientWndProc(message);
                              return message.Result;
                            });
  }

  if (SkinFrame) {
    WindowMenu = GetMenu(Handle);
    CreateMenuBar();
  }
  if (SkinFrame) {
    const bool mdiMaximized = SkinManager && SkinManager->MdiMaximized;
    // A minimised window, or an MDI child while the manager reports maximised children, keeps its
    // native caption styles for now.
    if (!(IsMdiChild() && mdiMaximized) && SizeState != 2) SetNativeCaption(false);
    ReadFrameMetrics();
  } else {
    // With no frame to fit there is no resizing step, so the window counts as running at once.
    // With a skinned frame the phase stays 0 here, and NonClientSkinned answers false until it
    // moves on.
    Phase = kPhaseRunning;
  }

  if (!subclass_.Install(Handle, Unicode, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        TMessage message{msg, wParam, lParam, 0};
        FormWndProc(message);
        return message.Result;
      })) {
    // No way into the window's messages: it keeps its own look.
    SkinLog("A window could not be subclassed and stays unskinned");
    if (SkinFrame) SetNativeCaption(true);
    clientSubclass_.Remove();
    MenuBar.reset();
    return false;
  }

  // A child that was already maximised when it was attached has to report this itself; the test on
  // the flag avoids telling the manager twice.
  if (IsMdiChild() && SizeState == 1 && SkinManager && !SkinManager->MdiMaximized)
    SkinManager->ManagerSetMdiMaximized(true);
  InvalidateRect(Handle, nullptr, TRUE);
  return true;
}

// Can be called repeatedly: an existing bar is kept. MenuBarHeight is set only when a bar was
// really made, so a window without one adds nothing to the frame height.
void TSkinnedForm::CreateMenuBar() {
  // A frame without caption keeps its native non-client area, its menu bar included; an MDI
  // child's menu is the frame's.
  if (MenuBar || !GetMenu(Handle) || IsMdiChild() || FrameKind == 2) return;
  Guarded("Skinning the menu bar", [&] {
    MenuBar = SkinFrameServices().CreateMenuBar(*this);
    if (MenuBar) {
      MenuBarHeight = GetSystemMetrics(SM_CYMENU);
      MenuBar->BuildButtons(SkinData && SkinData->MenuMerge());
    }
  });
}

// Looks for a picture in falling order: the window's small icon, its big icon, this skin's
// picture, then the first main-window skin in the manager's list that has one. If all fail, the
// bitmap stays an empty square.
void TSkinnedForm::BuildIconBitmap() {
  IconSize = GetSystemMetrics(SM_CXSMICON);
  IconBitmap.SetSize(IconSize, IconSize, 0xFF00FF);
  WindowIcon = reinterpret_cast<HICON>(SendMessageA(Handle, WM_GETICON, ICON_SMALL, 0));
  if (!WindowIcon) WindowIcon = reinterpret_cast<HICON>(SendMessageA(Handle, WM_GETICON, ICON_BIG, 0));
  if (WindowIcon) {
    TSkinBitmapDC dc(IconBitmap);
    // DI_NORMAL draws through the icon's mask, so the pixels around its shape keep the key colour.
    // The handle still belongs to the window and must not be destroyed here.
    DrawIconEx(dc.Handle(), 0, 0, WindowIcon, IconSize, IconSize, 0, nullptr, DI_NORMAL);
    return;
  }
  // No icon of its own: the skin's icon picture, or that of a main-window skin that has one.
  const TSkinBitmap* source = SkinData && !SkinData->IconImage().Empty() ? &SkinData->IconImage() : nullptr;
  if (!source && SkinManager) {
    for (TSkinData* other : SkinManager->SkinDataList) {
      if (other->SkinFormtype() == sfMainform && !other->IconImage().Empty()) {
        source = &other->IconImage();
        break;
      }
    }
  }
  if (source) IconBitmap.Assign(*source);
}

// With no skin, or one still pending, the old widths and buttons stay as they are. Otherwise
// everything is rebuilt, so repeated calls do not pile up buttons.
void TSkinnedForm::ReadFrameMetrics() {
  if (!SkinData || SkinData->SkinPending()) return;
  const TSkinModel& skin = SkinData->Skin();
  if (FrameKind == 2) {
    // Zero widths make frame coordinates equal to client coordinates for a captionless popup.
    BorderLeft = BorderTop = BorderRight = BorderBottom = 0;
    MenuBarHeight = 0;
  } else {
    BorderLeft = BorderOf(skin.Left.get(), false);
    BorderTop = BorderOf(skin.Top.get(), true);
    BorderRight = BorderOf(skin.Right.get(), false);
    BorderBottom = BorderOf(skin.Bottom.get(), true);
  }
  FreeCaptionButtons();
  for (const auto& description : SkinData->Skin().CaptionButtons) {
    // Both actions show an icon. A missing picture is filled in within the skin's own data, so a
    // later read of the same skin finds it there. The frame count is forced to 1, since an icon
    // has no separate state pictures.
    if (description->Action == 3 || description->Action == 11) {
      if (description->Image.Empty()) description->Image.Assign(IconBitmap);
      if (SkinData->IconImage().Empty()) SkinData->IconImage().Assign(IconBitmap);
      description->FrameCount = 1;
    }
    Buttons.push_back(std::make_unique<TWinSysButton>(*this, *description));
  }
}

void TSkinnedForm::FreeCaptionButtons() {
  // CurrentItem may point at one of the buttons about to be freed, so it is cleared first.
  CurrentItem = nullptr;
  Buttons.clear();
}

void TSkinnedForm::ReadSizeState() {
  WINDOWPLACEMENT placement{};
  // GetWindowPlacement requires the length. If it fails, SizeState keeps its last value.
  placement.length = sizeof placement;
  if (!GetWindowPlacement(Handle, &placement)) return;
  switch (placement.showCmd) {
    case SW_SHOWMAXIMIZED:
      SizeState = 1;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      SizeState = 2;
      break;
    default:
      SizeState = 0;
  }
}

// Changes styles only; the new frame shows once a SetWindowPos with SWP_FRAMECHANGED follows. The
// early returns leave NativeCaption untouched as well: MDI children keep their caption while
// maximised, and a plain child is never given one.
void TSkinnedForm::SetNativeCaption(bool show) {
  const bool mdiMaximized = SkinManager && SkinManager->MdiMaximized;
  if (IsMdiChild() && mdiMaximized && !show) return;
  if (show && IsPlainChild()) return;
  NativeCaption = show;
  // Read afresh, so style changes made since attachment survive the write below.
  Style = static_cast<DWORD>(GetWindowLongA(Handle, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(Handle, GWL_EXSTYLE));
  if (show) {
    // Gives back what was recorded: flags of 11 restore the three button styles, while 27 (11 +
    // 16) restores WS_CAPTION too.
    if (ButtonFlags & 8) Style |= WS_SYSMENU;
    if (ButtonFlags & 2) Style |= WS_MINIMIZEBOX;
    if (ButtonFlags & 1) Style |= WS_MAXIMIZEBOX;
    if (ButtonFlags & 16) Style |= WS_CAPTION;
  } else if (!(exStyle & WS_EX_APPWINDOW) && (OwnerWindow || IsMdiChild())) {
    // An owned window keeps its caption style (the window manager and the system keep treating
    // it as a dialog); only its native caption buttons go.
    Style &= ~static_cast<DWORD>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU);
  } else {
    // Notes the removal so that the caption can return later. A window with WS_EX_APPWINDOW comes
    // here even when it has an owner.
    ButtonFlags |= 16;
    Style &= ~static_cast<DWORD>(WS_CAPTION);
  }
  SetWindowLongA(Handle, GWL_STYLE, static_cast<LONG>(Style));
}

void TSkinnedForm::RecomputeFrame() {
  // Makes the system ask for the non-client size again while position, size, stacking order and
  // activation stay the same.
  SetWindowPos(Handle, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Builds the outer size from the client area plus the skin's frame: a 400 x 300 client area with
// side borders of 4, a top of 26, a bottom of 4 and a menu bar of 20 gives 408 x 350. A maximised
// window keeps its size and only has its frame recomputed.
void TSkinnedForm::ResizeForSkin(bool keepClient) {
  if (SizeState == 1) {
    RecomputeFrame();
    return;
  }
  RECT window{};
  GetWindowRect(Handle, &window);
  // In the remaining case ClientRect still holds the size read at attachment, before the native
  // caption went.
  if (keepClient || IsDialog) GetClientRect(Handle, &ClientRect);
  int width = (ClientRect.right - ClientRect.left) + BorderLeft + BorderRight;
  int clientHeight = ClientRect.bottom - ClientRect.top;
  if (!keepClient && FrameworkForm && !IsDialog) {
    // Works the native client height out of the outer one. With a 400-pixel window, a menu of 20,
    // a sizing frame of 4 and a caption of 23, it is 400 - 20 - 8 - 23 = 349.
    clientHeight = (window.bottom - window.top) - MenuBarHeight - 2 * GetSystemMetrics(SM_CYFRAME) -
                   GetSystemMetrics(SM_CYCAPTION);
    width = FrameworkForm->ClientWidth() + BorderLeft + BorderRight;
  }
  const int height = clientHeight + BorderTop + BorderBottom + MenuBarHeight;

  if (IsDialog && !keepClient) {
    // A dialog is widened to show its whole caption; its controls stay centred.
    const int length = GetWindowTextLengthW(Handle);
    // One unit more than the text, for the terminator GetWindowTextW writes. The reported length
    // can exceed the real one, so the string is cut to what was copied; a failure leaves it empty.
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    const int got = GetWindowTextW(Handle, reinterpret_cast<LPWSTR>(&text[0]), length + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    CaptionText = text;
    CaptionTextWidth = 0;
    // Without a device context the text width stays 0, and only the two title ends count towards
    // the minimum.
    if (HDC dc = GetDC(nullptr)) {
      HGDIOBJ old = SelectObject(dc, CaptionFont ? CaptionFont : GetStockObject(DEFAULT_GUI_FONT));
      SIZE size{};
      if (GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(CaptionText.c_str()), static_cast<int>(CaptionText.size()),
                                &size))
        CaptionTextWidth = size.cx;
      SelectObject(dc, old);
      ReleaseDC(nullptr, dc);
    }
    const TDataSkinTitle* title = SkinData ? SkinData->Skin().Title.get() : nullptr;
    // For example, title ends of 30 and 60 around a 150-pixel text need 240. A dialog 200 wide
    // then grows by 40, and each direct child moves 20 to the right.
    const int minimum = (title ? title->LeftWidth : 0) + CaptionTextWidth + (title ? title->RightWidth : 0);
    if (width < minimum) {
      const int shift = (minimum - width) / 2;
      for (HWND child = GetWindow(Handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        // SetWindowPos takes a child's position in its parent's client coordinates, while
        // GetWindowRect gives screen ones.
        MapWindowPoints(nullptr, Handle, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(child, nullptr, r.left + shift, r.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
      }
      width = minimum;
    }
  }
  SetWindowPos(Handle, nullptr, 0, 0, width, std::max(height, 0),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TSkinnedForm::ReapplySkin() {
  if (FrameworkForm && SkinData) {
    const int face = SkinData->Skin().ButtonFace;
    FrameworkForm->SetColor(face);
    for (int i = 0; i < FrameworkForm->ComponentCount(); ++i) {
      TComponent* component = FrameworkForm->Components(i);
      if (auto* form = dynamic_cast<TCustomForm*>(component)) form->SetColor(face);
      // The class is tested by name and the property looked up at run time, so any grid descendant
      // that publishes FixedColor is covered.
      if (component->InheritsFrom(std::string("TCustomGrid")) && IsPublishedProp(component, "FixedColor"))
        Guarded("Recolouring a grid", [&] { SetOrdProp(component, "FixedColor", face); });
    }
  }
  Guarded("Refreshing the control skins", [&] { SkinControlServices().RefreshControlSkins(*this); });
  // Marks the resizing below, so that message handling can tell it from an ordinary size change.
  Phase = kPhaseReapplying;
  if (SkinFrame && FrameworkForm) {
    Guarded("Owner-drawing the menus", [&] { SkinFrameServices().SetMenusOwnerDraw(*this, true); });
    ResizeForSkin(true);
    // The height ends where it began, but two real size changes make the form lay out its controls
    // again, which setting an unchanged size would not.
    FrameworkForm->SetHeight(FrameworkForm->Height() + 1);
    FrameworkForm->SetHeight(FrameworkForm->Height() - 1);
  }
  Phase = kPhaseRunning;
}

// ---------------------------------------------------------------------------------------------
// Detaching

void TSkinnedForm::HookFormWindowProc() {
  // The hook needs a framework form, and a second call must not stack another hook on the first.
  if (!FrameworkForm || formHook_) return;
  formHook_ = std::make_unique<TWindowHook>(
      FrameworkForm, [this](TMessage& message, const TWndMethod& next) { FrameworkFormWindowProc(message, next); });
}

void TSkinnedForm::UnhookFormWindowProc() { formHook_.reset(); }

void TSkinnedForm::FrameworkFormWindowProc(TMessage& message, const TWndMethod& next) {
  // Only the skin's own steps are guarded: what the form's handlers raise goes on to the
  // framework as before.
  next(message);
  // A dialog character the form's controls did not take may open a menu of the skinned bar.
  if (message.Msg == CM_DIALOGCHAR && message.Result == 0)
    Guarded("A menu accelerator", [&] { SkinFrameServices().MenuAccelerator(*this, message); });
  // The handlers that ran in next may have destroyed the window, hence the IsWindow test.
  if (message.Msg == WM_SETTEXT && IsWindow(Handle)) Guarded("The frame after a new caption", [&] { RecomputeFrame(); });
}

// Leaves out the MDI client's subclass, which callers remove themselves.
void TSkinnedForm::ReleaseSubclasses() {
  UnhookFormWindowProc();
  subclass_.Remove();
}

// The way out when only the controls were skinned. Caption styles and size were never changed, so
// there is nothing to restore beyond colour and menus, and a full repaint lets the native look
// show.
void TSkinnedForm::LightDetach() {
  if (HoverTimer) HoverTimer->SetEnabled(false);
  Guarded("Freeing the control skins", [&] { SkinControlServices().FreeControlSkins(*this); });
  if (FrameworkForm) {
    Guarded("Menus drawn natively again", [&] { SkinFrameServices().SetMenusOwnerDraw(*this, false); });
    if (Phase != kPhaseDestroying) FrameworkForm->SetColor(OriginalColor);
  }
  ReleaseSubclasses();
  clientSubclass_.Remove();
  if (Phase != kPhaseDestroying && IsWindow(Handle))
    RedrawWindow(Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Lets go of the window without restoring styles, size, menu, colour or region, as the destructor
// needs. The bar is dropped without handing its menu back, unlike in DetachWindow.
void TSkinnedForm::ShortDetach() {
  minimised_picture::Forget(Handle);
  if (!SkinFrame) {
    LightDetach();
    return;
  }
  Guarded("Freeing the system menu", [&] { SkinFrameServices().FreeSystemMenu(*this); });
  if (HoverTimer) HoverTimer->SetEnabled(false);
  ReleaseSubclasses();
  Guarded("Freeing the control skins", [&] { SkinControlServices().FreeControlSkins(*this); });
  CurrentItem = nullptr;
  MenuBar.reset();
  CaptionBitmap.Clear();
}

// Restores everything in dependency order: procedures, then styles and menu, then the size, which
// still needs the skin's border widths.
void TSkinnedForm::DetachWindow() {
  minimised_picture::Forget(Handle);
  if (!SkinFrame) {
    LightDetach();
    return;
  }
  Guarded("Freeing the system menu", [&] { SkinFrameServices().FreeSystemMenu(*this); });
  if (HoverTimer) HoverTimer->SetEnabled(false);
  // Taken out before styles and size change, so that the messages those changes send reach the
  // window's own procedure and not the skin's.
  ReleaseSubclasses();
  Guarded("Freeing the control skins", [&] { SkinControlServices().FreeControlSkins(*this); });
  if (FrameworkForm) {
    Guarded("Menus drawn natively again", [&] { SkinFrameServices().SetMenusOwnerDraw(*this, false); });
    if (Phase != kPhaseDestroying) FrameworkForm->SetColor(OriginalColor);
  }
  if (IsWindow(Handle)) SetNativeCaption(true);
  CurrentItem = nullptr;
  if (MenuBar) {
    // The handle has to be fetched before the bar is freed.
    if (IsWindow(Handle)) SetMenu(Handle, MenuBar->MenuHandle());
    MenuBar.reset();
  }
  clientSubclass_.Remove();
  CaptionBitmap.Clear();
  if (!IsWindow(Handle)) return;

  // The native frame's size again around the same client area.
  RECT window{};
  GetWindowRect(Handle, &window);
  // Swaps the skin's frame for the native one. A width of 408 with borders of 4 + 4 and a native
  // 16 gives 408 - (8 - 16) = 416; a height of 350 with 26 + 20 + 4 and a native 59 gives 359. The
  // client area stays 400 x 300.
  const int width = (window.right - window.left) - (BorderLeft + BorderRight - NativeFrame.right);
  const int height =
      (window.bottom - window.top) - (BorderTop + MenuBarHeight + BorderBottom - NativeFrame.bottom);
  POINT position{window.left, window.top};
  // An MDI child is positioned relative to the MDI client window, so the screen position is
  // converted first; otherwise it would jump.
  if (IsMdiChild() && SkinManager && SkinManager->MdiClientHandle)
    MapWindowPoints(nullptr, SkinManager->MdiClientHandle, &position, 1);
  // A plain child keeps its current size, and a window being destroyed is not resized at all.
  if (Phase != kPhaseDestroying && (IsMdiChild() || !(Style & WS_CHILD)))
    SetWindowPos(Handle, nullptr, position.x, position.y, std::max(width, 0), std::max(height, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // A region given to the window belongs to the system: taking it away frees it.
  SetWindowRgn(Handle, nullptr, TRUE);
  Region = nullptr;
  RegionSet = false;
  // Cleared only now, because the size calculation above uses them.
  BorderLeft = BorderTop = BorderRight = BorderBottom = MenuBarHeight = 0;
}

// ---------------------------------------------------------------------------------------------
// Geometry

POINT TSkinnedForm::FramePoint(POINT screenPoint) const {
  POINT point = screenPoint;
  ScreenToClient(Handle, &point);
  if (SizeState != 2) {
    // With a left border of 4, a caption of 26 and a menu bar of 20, client point (10, 5) becomes
    // (14, 51). A point in the caption has a negative client y, so -40 becomes 6.
    point.x += BorderLeft;
    point.y += BorderTop + MenuBarHeight;
  }
  return point;
}

// Caption buttons win over the menu bar, and the earlier one wins where two overlap. The pointer
// stays owned by this object and dies when the buttons or the bar are rebuilt.
TNCObject* TSkinnedForm::ItemAt(POINT framePoint) {
  for (const auto& button : Buttons) {
    if (button->Visible && button->Action() >= 0 && button->Contains(framePoint)) return button.get();
  }
  return MenuBar ? MenuBar->ItemAt(framePoint) : nullptr;
}

bool TSkinnedForm::NonClientSkinned() const {
  // Maximised counts differently by role: a maximised main window is still skinned, while a
  // maximised MDI child is not.
  return !(IsMdiChild() && SizeState != 0) && SizeState != 2 && Phase != kPhaseAttached;
}

void TSkinnedForm::DoCaptionButton(int x, int y) {
  Guarded("A caption button's action", [&] { SkinFrameServices().DoCaptionButton(*this, x, y); });
}

void TSkinnedForm::ShowSystemMenu(POINT point) {
  Guarded("The system menu", [&] { SkinFrameServices().ShowSystemMenu(*this, point); });
}
