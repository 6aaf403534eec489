// Scrolling controls, forms, the application and the screen.
#include "framework/forms.h"

#include <windowsx.h>

#include <algorithm>

#include "framework/buttons.h"
#include "framework/comctrls.h"
#include "framework/dialogs.h"
#include "framework/extctrls.h"
#include "framework/filer.h"
#include "framework/graphics.h"
#include "framework/menus.h"
#include "framework/scope_guards.h"
#include "framework/stdctrls.h"
#include "framework/streams.h"
#include "framework/utility_window.h"

// The four name tables here go to the Enum and Set declarations in TCustomForm::DeclareProperties,
// so a stored form can name BorderIcons, FormStyle, WindowState and Position values by identifier.
const TEnumInfo BorderIconEnumInfo{"TBorderIcon", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}};
const TEnumInfo FormStyleEnumInfo{"TFormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"}};
const TEnumInfo WindowStateEnumInfo{"TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"}};
const TEnumInfo PositionEnumInfo{"TPosition",
                                 {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                                  "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"}};

// ---------------------------------------------------------------------------------------------
// TScrollingWinControl

TScrollingWinControl::TScrollingWinControl(TComponent* owner) : TWinControl(owner) {}

void TScrollingWinControl::DeclareProperties(TPropertyList& props) {
  props.Boolean("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll).Default(1);
}

// Turning scrolling off first moves the contents back to the origin, because with autoScroll_
// false UpdateScrollBars computes an empty range and the user would have no bar left to bring
// shifted controls back.
void TScrollingWinControl::SetAutoScroll(bool value) {
  if (autoScroll_ == value) return;
  autoScroll_ = value;
  if (!value) ScrollTo(0, 0);
  UpdateScrollBars();
}

void TScrollingWinControl::AlignControls(TControl* control, RECT& rect) {
  TWinControl::AlignControls(control, rect);
  UpdateScrollBars();
}

// Recomputes the scroll range from the children, sets both window scroll bars and pulls the scroll
// position back when it lies past the new end. It does nothing until a window exists. Showing or
// hiding a bar changes the client area and can bring a resize and a new alignment back here, which
// updatingScrollBars_ cuts short.
void TScrollingWinControl::UpdateScrollBars() {
  if (!WindowHandle() || updatingScrollBars_) return;
  updatingScrollBars_ = true;
  // The extent of the controls that are not aligned, in unscrolled coordinates.
  SIZE range{0, 0};
  if (autoScroll_)
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      if (!c->Visible() || c->Align() != alNone) continue;
      // Child positions are stored already shifted by the scroll offset, so the offset is added
      // back. A control designed at 100 with width 50 and scrolled by 30 has Left 70, and 70 + 50
      // + 30 gives its true right edge, 150.
      range.cx = std::max<LONG>(range.cx, c->Left() + c->Width() + scrollPos_.x);
      range.cy = std::max<LONG>(range.cy, c->Top() + c->Height() + scrollPos_.y);
    }
  range_ = range;
  RECT client;
  GetClientRect(WindowHandle(), &client);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
  bool needH = autoScroll_ && range.cx > client.right;
  bool needV = autoScroll_ && range.cy > client.bottom;
  info.fMask = SIF_ALL;
  // The maximum is inclusive, so a range of 600 pixels is set as 0 to 599. When the bar is not
  // needed the range 0 to 0 makes Windows hide it.
  info.nMax = needH ? range.cx - 1 : 0;
  info.nPage = needH ? static_cast<UINT>(client.right) : 0;
  info.nPos = needH ? scrollPos_.x : 0;
  SetScrollInfo(WindowHandle(), SB_HORZ, &info, TRUE);
  info.nMax = needV ? range.cy - 1 : 0;
  info.nPage = needV ? static_cast<UINT>(client.bottom) : 0;
  info.nPos = needV ? scrollPos_.y : 0;
  SetScrollInfo(WindowHandle(), SB_VERT, &info, TRUE);
  // After the window grows, the old offset may show empty space past the last control. With a
  // range of 600, an offset of 200 and a client width that is now 500, x becomes min(200, 100) =
  // 100.
  int x = needH ? std::min<int>(scrollPos_.x, std::max<int>(0, range.cx - client.right)) : 0;
  int y = needV ? std::min<int>(scrollPos_.y, std::max<int>(0, range.cy - client.bottom)) : 0;
  // The guard is lifted before ScrollTo, which moves the controls and may lead to further updates
  // of its own.
  updatingScrollBars_ = false;
  if (x != scrollPos_.x || y != scrollPos_.y) ScrollTo(x, y);
}

void TScrollingWinControl::ScrollTo(int x, int y) { ScrollBy(x - scrollPos_.x, y - scrollPos_.y); }

// Moves the contents by a relative distance: positive dx and dy advance the scroll position, so
// the controls go left and up. The distance is not clamped here; HandleScroll and UpdateScrollBars
// limit the position before they call ScrollTo. Alignment is off while the controls move, so that
// no layout runs on a half-moved set.
void TScrollingWinControl::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  scrollPos_.x += dx;
  scrollPos_.y += dy;
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    // ScrollWindowEx with SW_SCROLLCHILDREN moves the child windows, so changing their bounds here
    // as well would shift them twice. Graphic controls, and windowed ones without a handle yet,
    // have no window to move and get new bounds directly.
    if (auto w = dynamic_cast<TWinControl*>(c); w && w->HandleAllocated()) continue;  // moved with the window
    c->SetBoundsFields(c->Left() - dx, c->Top() - dy, c->Width(), c->Height());
  }
  if (WindowHandle()) {
    ScrollWindowEx(WindowHandle(), -dx, -dy, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    SetScrollPos(WindowHandle(), SB_HORZ, scrollPos_.x, TRUE);
    SetScrollPos(WindowHandle(), SB_VERT, scrollPos_.y, TRUE);
  }
  // Clearing the flag drops an alignment request raised during the move, before EnableAlign turns
  // alignment on again.
  controlState_.Exclude(csAlignmentNeeded);
  EnableAlign();
}

// Turns a scroll bar command into an absolute position, clamps it and scrolls that axis, leaving
// the other one as it is. Commands without a case, such as SB_ENDSCROLL, change nothing.
void TScrollingWinControl::HandleScroll(int bar, WPARAM wParam) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(WindowHandle(), bar, &info);
  int pos = info.nPos;
  int line = 8;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    // The position comes from GetScrollInfo because the one packed into wParam has only 16 bits
    // and would wrap on a long range.
    case SB_THUMBPOSITION: pos = info.nTrackPos; break;
    case SB_TOP: pos = info.nMin; break;
    case SB_BOTTOM: pos = info.nMax; break;
    default: return;
  }
  // The last reachable position leaves one full page in view. With nMax 599 and nPage 400 it is
  // 599 - 399 = 200, which agrees with the limit in UpdateScrollBars (600 - 400).
  pos = std::max(info.nMin, std::min(pos, info.nMax - std::max(0, static_cast<int>(info.nPage) - 1)));
  if (bar == SB_HORZ)
    ScrollTo(pos, scrollPos_.y);
  else
    ScrollTo(scrollPos_.x, pos);
}

void TScrollingWinControl::WndProc(TMessage& message) {
  // A zero LParam marks the window's own scroll bars. Messages from scroll bar controls carry
  // their window handle there and go on to the inherited handling.
  if ((message.Msg == WM_HSCROLL || message.Msg == WM_VSCROLL) && message.LParam == 0) {
    HandleScroll(message.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, message.WParam);
    message.Result = 0;
    return;
  }
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TCustomForm

namespace {

// Collects the windows that ShowModal disables, so that it can enable exactly those again. Except
// is the modal form's own window, which has to stay usable.
struct DisabledWindows {
  std::vector<HWND> Windows;
  HWND Except;
};

// Windows that are hidden or already disabled are not recorded. With nested modal forms the inner
// one therefore does not enable windows that the outer one had disabled. Returning TRUE keeps the
// enumeration going.
BOOL CALLBACK DisableWindow(HWND window, LPARAM data) {
  auto* list = reinterpret_cast<DisabledWindows*>(data);
  if (window != list->Except && IsWindowVisible(window) && IsWindowEnabled(window)) {
    list->Windows.push_back(window);
    EnableWindow(window, FALSE);
  }
  return TRUE;
}

}  // namespace

// The fields are set directly rather than through the setters, so the form begins hidden without
// change messages. These values match the defaults declared in DeclareProperties and have to be
// changed together with them.
TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) {
  visible_ = false;
  parentColor_ = false;
  parentFont_ = false;
  color_ = clBtnFace;
  controlStyle_.Include(csAcceptsControls);
  SetBoundsFields(0, 0, 320, 240);
  auto canvas = new TControlCanvas;
  canvas->SetControl(this);
  canvas_ = canvas;
  if (Screen) Screen->AddForm(this);
}

// OnDestroy runs first, while menu, canvas and window still exist, and only if DoCreate had run.
// The form then leaves the screen's list and gives up its role as main form before its window
// goes, so that messages sent during the destruction do not find it there.
TCustomForm::~TCustomForm() {
  Destroying();
  if (created_) DoDestroy();
  if (menu_) {
    menu_->SetForm(nullptr);
    menu_->RemoveFreeNotification(this);
    // DestroyWindow also destroys a menu still attached to the window. Detaching it first leaves
    // the handle to the TMainMenu object.
    if (WindowHandle()) ::SetMenu(WindowHandle(), nullptr);
    menu_ = nullptr;
  }
  if (Screen) Screen->RemoveForm(this);
  if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
  delete canvas_;
  canvas_ = nullptr;
  // The window and the child controls go while the form is still a form.
  if (WindowHandle()) DestroyHandle();
}

void TCustomForm::DeclareProperties(TPropertyList& props) {
  // A form starts hidden, with its own colour and font.
  props.Boolean("Visible", &TControl::Visible, &TControl::SetVisible).Default(0);
  DeclareColorDefaults(props, clBtnFace, false);
  props.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(0);
  props.Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, FormBorderStyleEnumInfo)
      .Default(bsSizeable);
  props.Set("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons, BorderIconEnumInfo)
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits());
  props.Enum("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle, FormStyleEnumInfo).Default(fsNormal);
  props.Enum("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, WindowStateEnumInfo)
      .Default(wsNormal);
  props.Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition, PositionEnumInfo).Default(poDesigned);
  props.Boolean("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview);
  props.Integer("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch).Default(96);
  props.Object("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu);
  props.Object("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  // The result is the run-time state of the ShowModal loop, so it is not written to a stored form.
  props.Integer("ModalResult", &TCustomForm::ModalResult, &TCustomForm::SetModalResult).NotStored();
  props.Event("OnCreate", &TCustomForm::OnCreate);
  props.Event("OnDestroy", &TCustomForm::OnDestroy);
  props.Event("OnShow", &TCustomForm::OnShow);
  props.Event("OnHide", &TCustomForm::OnHide);
  props.Event("OnClose", &TCustomForm::OnClose);
  props.Event("OnCloseQuery", &TCustomForm::OnCloseQuery);
  props.Event("OnActivate", &TCustomForm::OnActivate);
  props.Event("OnDeactivate", &TCustomForm::OnDeactivate);
  props.Event("OnPaint", &TCustomForm::OnPaint);
}

// Loads the form from a text resource, by default named after the class in upper case, then fires
// OnCreate and finally shows the form if the resource asked for it. The order matters: OnCreate
// handlers find the components in place, and the form does not appear before they have finished.
void TCustomForm::InitStoredForm(const std::string& resourceName) {
  std::string name = resourceName.empty() ? UpperCase(ClassName()) : resourceName;
  TResourceStream stream(GetModuleHandleA(nullptr), name, reinterpret_cast<LPCSTR>(RT_RCDATA));
  std::vector<uint8_t> bytes = stream.ReadRemaining();
  bool show = false;
  ReadComponentFromText(this, std::string(bytes.begin(), bytes.end()), name);
  show = visible_;
  // Loading may have set visible_ without showing a window, since WndProc ignores
  // CM_VISIBLECHANGED while the form is loading. Clearing the field makes the later Show a real
  // change from hidden to visible.
  visible_ = false;
  DoCreate();
  if (show) Show();
}

void TCustomForm::InitStoredFormFrom(TStream& stream) {
  std::vector<uint8_t> bytes = stream.ReadRemaining();
  ReadComponentFromText(this, std::string(bytes.begin(), bytes.end()), ClassName());
  bool show = visible_;
  visible_ = false;
  DoCreate();
  if (show) Show();
}

void TCustomForm::DoCreate() {
  created_ = true;
  OnCreate(this);
}

void TCustomForm::DoDestroy() { OnDestroy(this); }
void TCustomForm::DoShow() { OnShow(this); }
void TCustomForm::DoHide() { OnHide(this); }
void TCustomForm::DoClose(TCloseAction& action) { OnClose(this, action); }
void TCustomForm::Activate() { OnActivate(this); }
void TCustomForm::Deactivate() { OnDeactivate(this); }
void TCustomForm::Paint() { OnPaint(this); }

void TCustomForm::Resize() { TScrollingWinControl::Resize(); }

// Also serves a form that is already visible: a minimized window is restored and the form comes to
// the foreground.
void TCustomForm::Show() {
  SetVisible(true);
  if (WindowHandle()) {
    if (IsIconic(WindowHandle())) ShowWindow(WindowHandle(), SW_RESTORE);
    SetForegroundWindow(WindowHandle());
    SetActiveWindow(WindowHandle());
  }
}

void TCustomForm::Hide() { SetVisible(false); }

// Carries out a change of visibility that WndProc receives as CM_VISIBLECHANGED. For a top-level
// form the child windows are created before OnShow, so its handlers can use them, and the position
// is worked out after OnShow, so a size set there counts in the centring. The window appears last,
// in its final place. OnHide likewise runs while the window is still on screen.
void TCustomForm::VisibleChangedForm(bool visible) {
  if (parent_) {
    // A form placed inside another control shows like any windowed control.
    TMessage message{CM_VISIBLECHANGED, visible, 0, 0};
    TScrollingWinControl::WndProc(message);
    return;
  }
  if (visible) {
    HandleNeeded();
    CreateVisibleChildHandles();
    DoShow();
    ApplyPosition();
    int command = SW_SHOWNORMAL;
    if (windowState_ == wsMinimized) command = SW_SHOWMINIMIZED;
    if (windowState_ == wsMaximized) command = SW_SHOWMAXIMIZED;
    ShowWindow(WindowHandle(), command);
  } else {
    DoHide();
    if (WindowHandle()) ShowWindow(WindowHandle(), SW_HIDE);
  }
}

// Centres the form the first time it is shown; positioned_ keeps later calls from undoing a move
// by the user. The remaining position values leave the bounds alone. Without a usable other form,
// centring falls back to the primary screen.
void TCustomForm::ApplyPosition() {
  if (positioned_) return;
  positioned_ = true;
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  TCustomForm* over = nullptr;
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
      break;
    case poMainFormCenter:
      over = Application ? Application->MainForm() : nullptr;
      break;
    case poOwnerFormCenter:
      over = dynamic_cast<TCustomForm*>(Owner());
      if (!over && Application) over = Application->MainForm();
      break;
    default:
      return;
  }
  if (over && over != this && over->WindowHandle()) GetWindowRect(over->WindowHandle(), &area);
  // On a screen 1920 wide a form 320 wide goes to (1920 - 320) / 2 = 800. Over a form spanning 100
  // to 900 it goes to 100 + (800 - 320) / 2 = 340.
  int x = area.left + ((area.right - area.left) - width_) / 2;
  int y = area.top + ((area.bottom - area.top) - height_) / 2;
  SetBounds(std::max<int>(0, x), std::max<int>(0, y), width_, height_);
}

// Shows the form and runs a nested message loop until modalResult_ is set, usually by Close or by
// a button. The thread's other visible windows are disabled meanwhile and enabled again on both
// the normal and the exception path. The form must be hidden, enabled and not already modal. It is
// only hidden afterwards, not freed, so the caller still owns it unless a close handler chose
// caFree.
TModalResult TCustomForm::ShowModal() {
  if (visible_ || !enabled_ || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  // A control that still holds the mouse capture would keep receiving mouse input meant for the
  // modal form.
  if (GetCapture()) ReleaseCapture();
  HWND previousActive = GetActiveWindow();
  modal_ = true;
  modalResult_ = mrNone;
  DisabledWindows disabled{{}, nullptr};
  try {
    // The window has to exist before the enumeration, since its handle is what DisableWindow
    // leaves out.
    HandleNeeded();
    disabled.Except = WindowHandle();
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    Show();
    while (modalResult_ == mrNone) {
      Application->HandleMessage();
      // Termination ends the loop as mrCancel without asking CloseQuery. In the other branch
      // CloseModal may set the result back to mrNone, and then the loop goes on.
      if (Application->Terminated())
        modalResult_ = mrCancel;
      else if (modalResult_ != mrNone)
        CloseModal();
    }
  } catch (...) {
    for (HWND w : disabled.Windows) EnableWindow(w, TRUE);
    modal_ = false;
    throw;
  }
  // The other windows are enabled before this one is hidden. If they were still disabled then,
  // Windows could not activate any of them and would bring another program to the front.
  for (HWND w : disabled.Windows) EnableWindow(w, TRUE);
  if (visible_) Hide();
  modal_ = false;
  if (previousActive && IsWindow(previousActive)) SetActiveWindow(previousActive);
  return modalResult_;
}

// Asks whether the modal form may close with the result it has been given. A refusal by
// OnCloseQuery, or caNone from OnClose, puts mrNone back and keeps ShowModal running. Hiding is
// left to ShowModal itself.
void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  switch (action) {
    case caNone: modalResult_ = mrNone; break;
    case caFree: Release(); break;
    default: break;
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

// A modal form merely gets mrCancel here; the ShowModal loop then runs the close query through
// CloseModal, so the question is not asked twice. Otherwise OnCloseQuery and OnClose decide. For
// the main form any action except caNone ends the application.
void TCustomForm::Close() {
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    default: break;
  }
}

// Freeing is put off through the message queue, so an event handler of the form can call this and
// still return through the form's code. WndProc deletes the object when the message arrives.
void TCustomForm::Release() {
  PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (borderIcons_ == value) return;
  borderIcons_ = value;
  RecreateWnd();
}

// Changes the topmost state of an existing window in place, without building it anew. A window
// created later gets the same state from CreateParams.
void TCustomForm::SetFormStyle(TFormStyle value) {
  if (formStyle_ == value) return;
  formStyle_ = value;
  if (WindowHandle())
    SetWindowPos(WindowHandle(), value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// While the window is on screen Windows is asked, because the user can minimize or maximize it
// without the field being told. For a hidden form the field holds the state that
// VisibleChangedForm will use for showing.
TWindowState TCustomForm::WindowState() const {
  if (WindowHandle() && IsWindowVisible(WindowHandle())) {
    if (IsIconic(WindowHandle())) return wsMinimized;
    if (IsZoomed(WindowHandle())) return wsMaximized;
    return wsNormal;
  }
  return windowState_;
}

void TCustomForm::SetWindowState(TWindowState value) {
  windowState_ = value;
  if (WindowHandle() && IsWindowVisible(WindowHandle()))
    ShowWindow(WindowHandle(), value == wsMinimized ? SW_MINIMIZE : value == wsMaximized ? SW_SHOWMAXIMIZED : SW_RESTORE);
}

void TCustomForm::SetPosition(TPosition value) { position_ = value; }

// The outer size for a given client size depends on border and menu, which may still be unread
// while the form loads. The value is kept until Loaded, where -1 means that none was stored and 0
// is a valid size.
void TCustomForm::SetClientWidth(int value) {
  if (ComponentState().Contains(csLoading))
    pendingClientWidth_ = value;
  else
    TScrollingWinControl::SetClientWidth(value);
}

void TCustomForm::SetClientHeight(int value) {
  if (ComponentState().Contains(csLoading))
    pendingClientHeight_ = value;
  else
    TScrollingWinControl::SetClientHeight(value);
}

void TCustomForm::Loaded() {
  TScrollingWinControl::Loaded();
  if (pendingClientWidth_ >= 0) TScrollingWinControl::SetClientWidth(pendingClientWidth_);
  if (pendingClientHeight_ >= 0) TScrollingWinControl::SetClientHeight(pendingClientHeight_);
  pendingClientWidth_ = pendingClientHeight_ = -1;
}

// Links form and menu in both directions. A menu that belongs to another form is first taken from
// that form, so it is not attached to two windows. The free notification lets Notification clear
// menu_ when the menu is destroyed first.
void TCustomForm::SetMenu(TMainMenu* menu) {
  if (menu_ == menu) return;
  if (menu_) {
    menu_->SetForm(nullptr);
    menu_->RemoveFreeNotification(this);
  }
  menu_ = menu;
  if (menu_) {
    if (menu_->Form() && menu_->Form() != this) menu_->Form()->SetMenu(nullptr);
    menu_->SetForm(this);
    menu_->FreeNotification(this);
  }
  MenuChanged();
}

void TCustomForm::MenuChanged() {
  if (WindowHandle() && !parent_)
    SendMessageA(WindowHandle(), CM_MENUCHANGED, 0, 0);
  else
    SetWindowMenu();
}

// Puts the menu bar on the window and aligns the controls again, because a menu bar coming or
// going changes the client height. Forms inside another control are child windows, which cannot
// have a menu bar.
void TCustomForm::SetWindowMenu() {
  if (!WindowHandle() || parent_) return;
  ::SetMenu(WindowHandle(), menu_ ? menu_->Handle() : nullptr);
  DrawMenuBar(WindowHandle());
  Realign();
}

// Clears the pointers to components that are being freed. SetMenu, SetActiveControl and
// SetFocusedControl ask for these notifications; without them the fields would dangle.
void TCustomForm::Notification(TComponent* component, TOperation operation) {
  TScrollingWinControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == menu_) {
    if (WindowHandle()) ::SetMenu(WindowHandle(), nullptr);
    menu_ = nullptr;
  }
  if (component == activeControl_) activeControl_ = nullptr;
  if (component == focusedControl_) focusedControl_ = nullptr;
}

// Accepts a control on this form, but not the form itself; null clears the choice. On an inactive
// form the choice is merely remembered, and WM_ACTIVATE gives the control the focus later.
void TCustomForm::SetActiveControl(TWinControl* control) {
  if (activeControl_ == control) return;
  if (control && (control == this || GetParentForm(control) != this))
    throw EInvalidOperation("Invalid activation of control " + control->Name());
  activeControl_ = control;
  if (control) control->FreeNotification(this);
  if (active_ && control && control->CanFocus()) ::SetFocus(control->Handle());
}

void TCustomForm::FocusControl(TWinControl* control) {
  if (!control) return;
  bool wasActive = active_;
  SetActiveControl(control);
  if (!wasActive && control->CanFocus()) {
    SetFocus();
    if (control->HandleAllocated()) ::SetFocus(control->WindowHandle());
  }
}

// Records the control that now has the focus and sends the exit and enter notifications, exit
// first. The fields change before the handlers run, so a handler that moves the focus again starts
// from the current state. In that case the enter step is skipped for this control and the result
// is false.
bool TCustomForm::SetFocusedControl(TWinControl* control) {
  if (focusedControl_ == control) return true;
  TWinControl* previous = focusedControl_;
  focusedControl_ = control;
  activeControl_ = control;
  if (control) control->FreeNotification(this);
  // A form being freed has left the screen's list and must not come back as the active form
  // while its controls' windows go.
  if (Screen && Screen->ActiveForm() != this && active_ && !ComponentState().Contains(csDestroying))
    Screen->SetActiveForm(this);
  if (previous) {
    previous->Perform(CM_EXIT, 0, 0);
    previous->DoExit();
  }
  if (control && focusedControl_ == control) {
    control->Perform(CM_ENTER, 0, 0);
    control->DoEnter();
  }
  return focusedControl_ == control;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
  if (removing && control->ContainsControl(focusedControl_)) focusedControl_ = control->Parent();
  if (control->ContainsControl(activeControl_)) activeControl_ = nullptr;
  if (removing && focusedControl_ == control) focusedControl_ = nullptr;
}

// Moves the focus to the next or previous control in tab order that can take it, wrapping around
// at the ends. With checkTabStop, controls without a tab stop are passed over. If none qualifies,
// the focus stays where it is.
void TCustomForm::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return;
  int count = static_cast<int>(list.size());
  auto it = std::find(list.begin(), list.end(), current);
  // A control that is not in the list starts one step outside, so the first step lands on an end.
  // With three controls, forward starts at 2 and (2 + 1) % 3 gives 0; backward starts at 0 and (0
  // + 2) % 3 gives 2.
  int start = it == list.end() ? (forward ? count - 1 : 0) : static_cast<int>(it - list.begin());
  int i = start;
  for (int n = 0; n < count; ++n) {
    i = forward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* c = list[static_cast<size_t>(i)];
    if ((!checkTabStop || c->TabStop()) && c->CanFocus()) {
      FocusControl(c);
      return;
    }
  }
}

bool TCustomForm::CanFocus() const { return visible_ && enabled_; }

void TCustomForm::SetFocus() {
  if (!visible_ || !enabled_) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  if (WindowHandle()) {
    SetActiveWindow(WindowHandle());
    if (!activeControl_) ::SetFocus(WindowHandle());
  }
}

// Translates the form's properties into window styles. A form placed in another control keeps the
// inherited child style; for a top-level form that style is replaced completely. Since these
// styles are read at creation, SetBorderStyle and SetBorderIcons recreate the window.
void TCustomForm::CreateParams(TCreateParams& params) {
  TScrollingWinControl::CreateParams(params);
  if (parent_) return;
  params.Style = WS_CLIPCHILDREN;
  params.ExStyle = 0;
  if (!enabled_) params.Style |= WS_DISABLED;
  switch (borderStyle_) {
    case bsNone: params.Style |= WS_POPUP; break;
    case bsSingle:
    case bsToolWindow: params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable:
    case bsSizeToolWin: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
      params.Style |= WS_POPUP | WS_CAPTION;
      params.ExStyle |= WS_EX_DLGMODALFRAME;
      break;
  }
  if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) params.ExStyle |= WS_EX_TOOLWINDOW;
  if (borderStyle_ != bsNone) {
    if (borderIcons_.Contains(biSystemMenu)) params.Style |= WS_SYSMENU;
    // Dialog and tool window borders get no minimize or maximize box, whatever BorderIcons holds,
    // and the help button is given to dialogs alone.
    if (borderStyle_ != bsDialog && borderStyle_ != bsToolWindow && borderStyle_ != bsSizeToolWin) {
      if (borderIcons_.Contains(biMinimize)) params.Style |= WS_MINIMIZEBOX;
      if (borderIcons_.Contains(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
    }
    if (borderStyle_ == bsDialog && borderIcons_.Contains(biHelp)) params.ExStyle |= WS_EX_CONTEXTHELP;
  }
  if (formStyle_ == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
  // Forms are owned by the active form (a dialog stays above the form that opened it) or the
  // main form.
  params.WndParent = nullptr;
  TCustomForm* ownerForm = Screen ? Screen->ActiveForm() : nullptr;
  if (!ownerForm || ownerForm == this || !ownerForm->WindowHandle())
    ownerForm = Application ? Application->MainForm() : nullptr;
  if (ownerForm && ownerForm != this && ownerForm->WindowHandle()) params.WndParent = ownerForm->WindowHandle();
}

// Icon and menu belong to the window rather than to the object, so they are applied here for each
// window the form gets, including one made after a change of border.
void TCustomForm::CreateWnd() {
  TScrollingWinControl::CreateWnd();
  if (parent_) return;
  if (Application && !Application->Icon()->Empty()) {
    SendMessageA(WindowHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Application->Icon()->Handle()));
    SendMessageA(WindowHandle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(Application->Icon()->Handle()));
  }
  if (menu_) SetWindowMenu();
}

void TCustomForm::DestroyWindowHandle() {
  // A window frees its menu bar with it; the menu keeps its own.
  if (WindowHandle() && !parent_) ::SetMenu(WindowHandle(), nullptr);
  TScrollingWinControl::DestroyWindowHandle();
}

void TCustomForm::PaintWindow(HDC dc) { PaintOnCanvas(canvas_, dc, Font(), [this] { Paint(); }); }

// Handles the navigation keys of the form: Tab and Shift+Tab move the focus, while Enter and
// Escape are offered to the controls. A Result of 1 tells the caller that the key was used.
// Ctrl+Tab is left alone.
void TCustomForm::DialogKey(TMessage& message) {
  WORD key = static_cast<WORD>(message.WParam);
  message.Result = 0;
  if (key == VK_TAB) {
    if (GetKeyState(VK_CONTROL) < 0) return;
    SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
    message.Result = 1;
    return;
  }
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // Buttons marked Default or Cancel take the key.
    std::function<bool(TWinControl*)> broadcast = [&](TWinControl* parent) {
      for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c->Perform(CM_DIALOGKEY, message.WParam, message.LParam) != 0) return true;
        if (auto w = dynamic_cast<TWinControl*>(c); w && broadcast(w)) return true;
      }
      return false;
    };
    if (broadcast(this)) message.Result = 1;
  }
}

// Serves owner-drawn menu items, for which Windows sends measure and draw requests to the window
// that owns the menu. The item is found by its command number; if it is unknown, the message stays
// unanswered.
void TCustomForm::MenuMessage(TMessage& message) {
  if (message.Msg == WM_MEASUREITEM) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
    TMenuItem* menuItem = TMenu::FindAnyItem(static_cast<WORD>(item->itemID));
    if (!menuItem) return;
    const TReleaseDC dc(WindowHandle());
    int w = 0, h = 0;
    {
      TCanvas canvas;  // lets the device context go before it is given back
      canvas.SetHandle(dc.Get());
      menuItem->MeasureItem(&canvas, w, h);
      canvas.SetHandle(nullptr);
    }
    // The handler may return a negative size, and converting that to UINT would give a huge item,
    // so it is cut to 0.
    item->itemWidth = static_cast<UINT>(std::max(0, w));
    item->itemHeight = static_cast<UINT>(std::max(0, h));
    message.Result = 1;
    return;
  }
  auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
  TMenuItem* menuItem = TMenu::FindAnyItem(static_cast<WORD>(item->itemID));
  if (!menuItem) return;
  TCanvas canvas;
  canvas.SetHandle(item->hDC);
  // The device context belongs to Windows and is saved and restored around the handler, so that
  // fonts, colours or clipping chosen for one item do not leak into the next.
  int saved = SaveDC(item->hDC);
  menuItem->DrawItem(&canvas, item->rcItem, (item->itemState & ODS_SELECTED) != 0);
  canvas.SetHandle(nullptr);
  RestoreDC(item->hDC, saved);
  message.Result = 1;
}

void TCustomForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_VISIBLECHANGED:
      // While the form is being read, Visible may be set before the other properties are there.
      // InitStoredForm shows the form once loading and OnCreate are done.
      if (ComponentState().Contains(csLoading)) return;
      VisibleChangedForm(visible_);
      return;
    case WM_CLOSE:
      Close();
      message.Result = 0;
      return;
    case WM_ACTIVATE: {
      DefaultHandler(message);
      bool active = LOWORD(message.WParam) != WA_INACTIVE;
      // A repeated message with the same state must not fire OnActivate or OnDeactivate again.
      if (active == active_) return;
      active_ = active;
      if (active) {
        if (Screen && !ComponentState().Contains(csDestroying)) Screen->SetActiveForm(this);
        // A nonzero high word means the window is minimized, and then the focus is not moved to a
        // control.
        if (activeControl_ && activeControl_->CanFocus() && !HIWORD(message.WParam))
          ::SetFocus(activeControl_->Handle());
        Activate();
      } else {
        Deactivate();
      }
      return;
    }
    case WM_ACTIVATEAPP:
      if (Application) Application->Activated(message.WParam != 0);
      break;
    case WM_COMMAND:
      // A zero LParam with a high word of 0 (menu) or 1 (accelerator) separates menu commands from
      // control notifications, which carry a window handle. The form's own menu is searched first,
      // then the other menus, so popup menu items work through this window too.
      if (message.LParam == 0 && HIWORD(message.WParam) <= 1) {
        WORD command = LOWORD(message.WParam);
        TMenuItem* item = menu_ ? menu_->FindItem(command) : nullptr;
        if (!item) item = TMenu::FindAnyItem(command);
        if (item) {
          item->Click();
          message.Result = 0;
          return;
        }
      }
      break;
    case WM_MEASUREITEM:
      if (reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam)->CtlType == ODT_MENU) {
        MenuMessage(message);
        return;
      }
      break;
    case WM_DRAWITEM:
      if (reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam)->CtlType == ODT_MENU) {
        MenuMessage(message);
        return;
      }
      break;
    case WM_PAINT:
      PaintHandler(message);
      return;
    case CM_DIALOGKEY:
      DialogKey(message);
      return;
    case CM_MENUCHANGED:
      SetWindowMenu();
      message.Result = 0;
      return;
    case CM_RELEASE:
      // The object is gone after this, so the case has to return without touching a member or
      // calling the inherited handler.
      delete this;
      return;
    default:
      break;
  }
  TScrollingWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TApplication

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

// The common end point for exceptions that reach the message handling. EAbort is silent by design.
// An Exception goes to OnException if a handler is set, and the rest is shown in a message box.
// Before the application object exists a plain box is used.
void ApplicationException(const std::exception& e) {
  if (dynamic_cast<const EAbort*>(&e)) return;
  if (!Application) {
    MessageBoxA(nullptr, e.what(), "Error", MB_OK | MB_ICONSTOP);
    return;
  }
  auto* ex = dynamic_cast<const Exception*>(&e);
  if (ex && Application->OnException) {
    Application->OnException(Application, const_cast<Exception&>(*ex));
    return;
  }
  Application->ShowException(e);
}

// The program's file name without folder and extension: "C:\Apps\demo.exe" gives "demo".
std::string DefaultTitle() {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name = path;
  size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  return name;
}

// The single static instance registers the classes and creates Screen and Application during
// static initialization. Forms built by static objects elsewhere may come earlier, which is why
// code such as the form constructor checks these pointers for null.
struct GlobalObjects {
  GlobalObjects() {
    // Stored forms find the framework's classes by name.
    RegisterClasses({TForm::StaticClass(), TButton::StaticClass(), TCheckBox::StaticClass(),
                     TRadioButton::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(),
                     TListBox::StaticClass(), TComboBox::StaticClass(), TGroupBox::StaticClass(),
                     TScrollBar::StaticClass(), TLabel::StaticClass(), TPanel::StaticClass(),
                     TImage::StaticClass(), TBevel::StaticClass(), TTrackBar::StaticClass(),
                     TUpDown::StaticClass(), TStatusBar::StaticClass(), TPageControl::StaticClass(),
                     TTabSheet::StaticClass(), TMainMenu::StaticClass(), TPopupMenu::StaticClass(),
                     TMenuItem::StaticClass(), TBitmap::StaticClass(), TPicture::StaticClass(),
                     TFont::StaticClass(), TPen::StaticClass(), TBrush::StaticClass(),
                     TSpeedButton::StaticClass(), TProgressBar::StaticClass()});
    Screen = new TScreen(nullptr);
    Application = new TApplication(nullptr);
  }
} globalObjects;

}  // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  ApplicationHandleExceptionProc = ApplicationException;
}

// The exception hook is cleared only if it is still the one the constructor set, so a replacement
// installed later survives.
TApplication::~TApplication() {
  if (ApplicationHandleExceptionProc == ApplicationException) ApplicationHandleExceptionProc = nullptr;
  if (timerWindow_) DeallocateHWnd(timerWindow_);
  if (hintWindow_) DestroyWindow(hintWindow_);
  if (handle_) DestroyWindow(handle_);
  delete icon_;
}

TIcon* TApplication::Icon() {
  if (!icon_) {
    icon_ = new TIcon;
    // The program's own icon, as Windows programs carry it: the resource "MAINICON".
    if (HICON own = LoadIconA(GetModuleHandleA(nullptr), "MAINICON")) icon_->SetHandle(CopyIcon(own));
  }
  return icon_;
}

LRESULT CALLBACK TApplication::AppWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ACTIVATEAPP && Application) Application->Activated(wParam != 0);
  // The default handling would destroy the window other programs and instances know the program
  // by, and the close would be lost: it is the main form's to carry out.
  if (msg == WM_CLOSE && Application) {
    if (Application->mainForm_) {
      // A C++ exception must not pass through a Windows callback, so it is handed on here rather
      // than left to unwind.
      try {
        Application->mainForm_->Close();
      } catch (const std::exception& e) {
        HandleCallbackException(e);
      }
    } else {
      Application->closeRequested_ = true;
    }
    return 0;
  }
  return DefWindowProcA(window, msg, wParam, lParam);
}

// Creates the application's zero-size, unshown window. A second call returns at once, so Run can
// call it even if the program already has. The class lookup avoids registering the same name
// twice.
void TApplication::Initialize() {
  if (handle_) return;
  if (title_.empty()) title_ = DefaultTitle();
  WNDCLASSA wc{};
  wc.lpfnWndProc = AppWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TApplication";
  WNDCLASSA existing{};
  if (!GetClassInfoA(wc.hInstance, wc.lpszClassName, &existing)) RegisterClassA(&wc);
  handle_ = CreateWindowExA(WS_EX_TOOLWINDOW, "TApplication", title_.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            wc.hInstance, nullptr);
}

void TApplication::Run() {
  Initialize();
  if (mainForm_ && !mainForm_->Visible()) mainForm_->Show();
  while (!terminated_) HandleMessage();
}

// Takes one message from the queue and returns false if there was none. OnMessage sees it first,
// then IsKeyMsg; a message that either one handles is not translated, so a consumed key press
// produces no character message. WM_QUIT sets terminated_, which ends Run and the ShowModal loops.
bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return true;
  }
  bool handled = false;
  OnMessage(msg, handled);
  if (!handled && !IsKeyMsg(msg)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) {
    Idle();
    // The idle handler may itself process messages and take WM_QUIT. Waiting after that could
    // block with nothing left to wake the loop.
    if (!terminated_) WaitMessage();
  }
}

// Offers a keyboard message to the framework before Windows dispatches it, and returns true if it
// was used. On a key press the menu shortcuts of the control's form come first, then the control
// gets the message shifted by CN_BASE.
bool TApplication::IsKeyMsg(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  TWinControl* control = nullptr;
  // The focused window may be an inner one that is no control of its own, such as the edit field
  // inside a combo box, so the search climbs the parents to the nearest control.
  for (HWND w = msg.hwnd; w && !control; w = GetParent(w)) control = FindControl(w);
  if (!control) return false;
  try {
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      TCustomForm* form = GetParentForm(control);
      if (form && form->Menu() &&
          form->Menu()->IsShortCut(static_cast<WORD>(msg.wParam), KeyDataToShiftState(msg.lParam)))
        return true;
    }
    return control->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
  } catch (const std::exception& e) {
    HandleCallbackException(e);
    return true;
  }
}

void TApplication::Terminate() {
  // The loop ends when it takes WM_QUIT, so that nothing of the quit is left in the queue.
  PostQuitMessage(0);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (handle_) SetWindowTextA(handle_, title.c_str());
  // Message and input boxes left without a caption of their own show the title.
  SetDialogCaption(title);
}

std::string TApplication::ExeName() const {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

// Has to be called from inside a catch block: it rethrows the exception in flight to recover its
// type. With none in flight it does nothing, and an exception not derived from std::exception is
// reported as "Unknown exception".
void TApplication::HandleException(TObject*) {
  std::exception_ptr current = std::current_exception();
  if (!current) return;
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    ApplicationException(e);
  } catch (...) {
    ApplicationException(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const std::exception& e) {
  std::string text = e.what();
  // A full stop is added when the last character sorts after '.', which covers letters and digits:
  // "File not found" becomes "File not found.". Text that already ends in a full stop stays as it
  // is.
  if (!text.empty() && text.back() > '.') text += '.';
  std::string caption = title_.empty() ? DefaultTitle() : title_;
  ::MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  HWND owner = Screen && Screen->ActiveForm() ? Screen->ActiveForm()->WindowHandle() : GetActiveWindow();
  return ::MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
}

void TApplication::Minimize() {
  if (mainForm_ && mainForm_->WindowHandle()) ShowWindow(mainForm_->WindowHandle(), SW_MINIMIZE);
}

void TApplication::Restore() {
  if (mainForm_ && mainForm_->WindowHandle()) ShowWindow(mainForm_->WindowHandle(), SW_RESTORE);
}

void TApplication::BringToFront() {
  HWND w = Screen && Screen->ActiveForm() ? Screen->ActiveForm()->WindowHandle() : nullptr;
  if (!w && mainForm_) w = mainForm_->WindowHandle();
  if (w) SetForegroundWindow(w);
}

// WM_ACTIVATEAPP reaches every top-level window of the program, so several forms and the
// application window report the same change. The comparison lets the event fire once.
void TApplication::Activated(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (active)
    OnActivate(this);
  else
    OnDeactivate(this);
}

void TApplication::Idle() {
  bool done = true;
  OnIdle(this, done);
}

void TApplication::ControlDestroyed(TControl* control) {
  // The control itself forgets that the mouse was over it; its hint goes now.
  if (hintControl_ == control) CancelHint();
}

// ---------------------------------------------------------------------------------------------
// Hints

namespace {

constexpr UINT_PTR kShowHintTimer = 1;
constexpr UINT_PTR kHideHintTimer = 2;

// The part before '|' is the popup text: "Save|Saves the file" gives "Save". Without a bar, find
// returns npos and substr takes the whole string.
std::string ShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

// Paints the hint's background and its word-wrapped text. The text is read back from the window
// title, of which the buffer holds up to 511 characters.
LRESULT CALLBACK HintWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    const TEndPaint paint(window);
    const HDC dc = paint.Get();
    RECT r;
    GetClientRect(window, &r);
    {
      const TGdiObject<HBRUSH> brush(CreateSolidBrush(ColorToRGB(clInfoBk)));
      FillRect(dc, &r, brush.Get());
    }
    char text[512] = {0};
    GetWindowTextA(window, text, sizeof text);
    const TSelectObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(clInfoText));
    InflateRect(&r, -2, -1);
    DrawTextA(dc, text, -1, &r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
    return 0;
  }
  // The hint is transparent to the mouse within this thread, so the control beneath still counts
  // as the one under the pointer and the hint does not cancel itself by appearing.
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

void TApplication::SetShowHint(bool value) {
  showHint_ = value;
  if (!value) CancelHint();
}

void TApplication::SetHint(const std::string& hint) {
  if (hint_ == hint) return;
  hint_ = hint;
  OnHint(this);
}

bool TApplication::HintShowing() const { return hintWindow_ && IsWindowVisible(hintWindow_); }

// Sizes the window to the text, wrapped at 300 pixels, and shows it without taking the activation.
// The window is created on first use and kept for later hints. If a hide pause is set and the
// timer window exists, the hide timer starts here.
void TApplication::ActivateHint(POINT screenPos, const std::string& text) {
  if (!hintWindow_) {
    WNDCLASSA wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = HintWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = "THintWindow";
    WNDCLASSA existing{};
    if (!GetClassInfoA(wc.hInstance, wc.lpszClassName, &existing)) RegisterClassA(&wc);
    hintWindow_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "THintWindow", "", WS_POPUP | WS_BORDER, 0, 0, 0,
                                  0, nullptr, nullptr, wc.hInstance, nullptr);
    if (!hintWindow_) return;
  }
  SetWindowTextA(hintWindow_, text.c_str());
  RECT r{0, 0, 300, 0};
  {
    const TReleaseDC dc(hintWindow_);
    const TSelectObject font(dc.Get(), GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc.Get(), text.c_str(), -1, &r, DT_CALCRECT | DT_LEFT | DT_NOPREFIX | DT_WORDBREAK);
  }
  // The extra space matches the painting: one pixel of border on each side plus the inset of 2
  // across and 1 down makes 6 and 4.
  int width = r.right + 6, height = r.bottom + 4;
  int x = std::min<int>(screenPos.x, GetSystemMetrics(SM_CXSCREEN) - width);
  int y = screenPos.y;
  // Near the bottom edge the hint goes above the pointer. HintTimer passes a point 20 below it, so
  // with the pointer at 1060, a screen height of 1080 and a hint height of 17, y is 1080 - 17 - 24
  // = 1039 and the hint ends 4 pixels above the pointer.
  if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = screenPos.y - height - 24;
  SetWindowPos(hintWindow_, HWND_TOPMOST, std::max(0, x), std::max(0, y), width, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hintWindow_, nullptr, TRUE);
  if (timerWindow_ && hintHidePause_ > 0) SetTimer(timerWindow_, kHideHintTimer, static_cast<UINT>(hintHidePause_), nullptr);
}

void TApplication::HideHint() {
  if (timerWindow_) KillTimer(timerWindow_, kHideHintTimer);
  if (hintWindow_ && IsWindowVisible(hintWindow_)) ShowWindow(hintWindow_, SW_HIDE);
}

// Besides hiding the window, this stops a hint that is still waiting and forgets its control, so
// HintTimer cannot use a control that has since been freed.
void TApplication::CancelHint() {
  if (timerWindow_) KillTimer(timerWindow_, kShowHintTimer);
  hintControl_ = nullptr;
  HideHint();
}

// Starts the hint cycle for the control now under the mouse, or ends it for null. The previous
// hint goes first. The full hint text is published through SetHint even when popups are off, so
// OnHint handlers such as a status bar still get it.
void TApplication::MouseControlChanged(TControl* control) {
  CancelHint();
  SetHint(control ? control->Hint() : std::string());
  if (!control || !showHint_ || !control->ShowHint() || ShortHint(control->Hint()).empty()) return;
  if (!timerWindow_)
    timerWindow_ = AllocateHWnd([this](UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
      if (msg != WM_TIMER) return false;
      HintTimer(static_cast<UINT_PTR>(wParam));
      result = 0;
      return true;
    });
  hintControl_ = control;
  SetTimer(timerWindow_, kShowHintTimer, static_cast<UINT>(std::max(1, hintPause_)), nullptr);
}

// Windows timers repeat, so each one is stopped as soon as it fires. The show timer checks that
// the mouse is still over the same control, since it may have moved on during the pause.
void TApplication::HintTimer(UINT_PTR id) {
  KillTimer(timerWindow_, id);
  if (id == kHideHintTimer) {
    HideHint();
    return;
  }
  if (!hintControl_ || MouseControl() != hintControl_) return;
  POINT p;
  GetCursorPos(&p);
  ActivateHint(POINT{p.x, p.y + 20}, ShortHint(hintControl_->Hint()));
}

void TApplication::UpdateMouseControl() {
  POINT p;
  if (!GetCursorPos(&p)) return;
  SetMouseControl(FindDragTarget(p, false));
}

// ---------------------------------------------------------------------------------------------
// TScreen

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TScreen::~TScreen() { delete fonts_; }

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }
int TScreen::PixelsPerInch() const { return ScreenPixelsPerInch(); }

TCustomForm* TScreen::Forms(int index) const {
  if (index < 0 || index >= FormCount()) RaiseListIndexError(index);
  return forms_[static_cast<size_t>(index)];
}

// The active control of the active form, or null when no form is active.
TWinControl* TScreen::ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }

namespace {

// Names beginning with '@' are the rotated variants for vertical writing and are left out.
// Returning 1 continues the enumeration.
int CALLBACK AddFontName(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  if (font->lfFaceName[0] != '@') reinterpret_cast<TStringList*>(data)->Add(font->lfFaceName);
  return 1;
}

}  // namespace

// Builds the font list on the first call and returns the same list afterwards; it belongs to the
// screen object, so callers must not free it. Fonts installed later do not appear in it.
TStrings* TScreen::Fonts() {
  if (!fonts_) {
    fonts_ = new TStringList;
    fonts_->SetSorted(true);
    // With DEFAULT_CHARSET the enumeration reports a font once for each character set it supports,
    // so duplicates have to be dropped.
    fonts_->SetDuplicates(TDuplicates::dupIgnore);
    const TReleaseDC screen(nullptr);
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(screen.Get(), &lf, AddFontName, reinterpret_cast<LPARAM>(fonts_), 0);
  }
  return fonts_;
}

void TScreen::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  ::SetCursor(CursorHandle(cursor));
}

void TScreen::AddForm(TCustomForm* form) {
  if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
}

// Also clears the active form if it is the one leaving, so that message boxes and new windows do
// not take a destroyed form as their owner.
void TScreen::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  if (activeForm_ == form) activeForm_ = nullptr;
}

void TScreen::SetActiveForm(TCustomForm* form) { activeForm_ = form; }
