// The control base: TControl, TWinControl, TGraphicControl and TCustomControl.
#include "framework/controls.h"

#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/menus.h"
#include "framework/scope_guards.h"
#include "framework/utility_window.h"

// Runs the messages, layout, painting and focus of controls, both those with a window and the
// windowless ones their parent draws. A window message enters at FrameworkWindowProcedure, which
// finds the control and calls its WindowProc, leading to WndProc and then DefaultHandler, where
// the window class's own procedure takes the rest; Perform enters the same path directly. Windows
// are made late, the parent's first, by HandleNeeded and CreateWnd. Changes of bounds go up
// through RequestAlign and come back down as SetBounds. The control under the mouse and the one
// holding it are shared by the whole process.
const TEnumInfo AlignEnumInfo{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
const TEnumInfo AnchorKindEnumInfo{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
const TEnumInfo FormBorderStyleEnumInfo{"TFormBorderStyle",
                                        {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
const TEnumInfo ControlStyleEnumInfo{
    "TControlStyleFlag",
    {"csAcceptsControls", "csCaptureMouse", "csDesignInteractive", "csClickEvents", "csFramed", "csSetCaption",
     "csOpaque", "csDoubleClicks", "csFixedWidth", "csFixedHeight", "csNoDesignVisible", "csReplicatable",
     "csNoStdEvents", "csDisplayDragImage", "csReflector", "csActionClient", "csMenuEvents"}};

namespace {

// The control whose window is being made: its first messages arrive before CreateWindowEx returns.
thread_local TWinControl* creationControl = nullptr;
// A windowless control that holds the mouse (pressed on it) and gets the mouse messages of its
// parent until the button is released.
TControl* captureControl = nullptr;
// The control the mouse was last seen over, or null. SetMouseControl changes it, and a control's
// destructor clears it so that no leave message goes to a freed object.
TControl* mouseControl = nullptr;
// The identifier for the next child window. WM_MEASUREITEM names its control by identifier alone,
// so siblings need different ones.
int nextChildId = 100;

HINSTANCE ModuleInstance() { return GetModuleHandleA(nullptr); }

// An atom may stand in for a property name when it is passed in the low word of the pointer with
// the rest zero, hence the two casts.
LPCSTR ControlAtomKey() { return reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(ControlAtom())); }

// The upper bound leaves out the range that RegisterWindowMessage hands out, since those messages
// belong to the system and must reach the window's own procedure.
bool IsFrameworkMessage(UINT msg) { return msg >= CM_BASE && msg < 0xC000; }

// The control of each framework window of this process. The window property "ControlOfs..." is
// the system's record of it, as the library's convention has it; every message looks its
// control up, and under Wine reading a window property is a call to the window server, so the
// lookups are answered from this map, kept beside the property.
std::mutex controlsLock;
// Callers hold controlsLock for as long as they use the returned map, not just for the call.
std::unordered_map<HWND, TWinControl*>& ControlsByWindow() {
  static auto* controls = new std::unordered_map<HWND, TWinControl*>;  // used until the process ends
  return *controls;
}

// Keeps both records in step: the property and the map must name the same control. The lock covers
// the map alone and is not held during the system call.
void AttachControl(HWND window, TWinControl* control) {
  SetPropA(window, ControlAtomKey(), control);
  const std::lock_guard<std::mutex> lock(controlsLock);
  ControlsByWindow()[window] = control;
}

// Forgets the window's control here only (a window being destroyed takes its property along).
void ForgetWindow(HWND window) {
  const std::lock_guard<std::mutex> lock(controlsLock);
  ControlsByWindow().erase(window);
}

// For a window that still exists or is just ending. Both records go, so a later lookup of the same
// handle value cannot find a dead control.
void DetachControl(HWND window) {
  RemovePropA(window, ControlAtomKey());
  ForgetWindow(window);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

TShiftState MouseShiftState(WPARAM keyFlags) {
  TShiftState s;
  if (keyFlags & MK_SHIFT) s.Include(ssShift);
  if (keyFlags & MK_CONTROL) s.Include(ssCtrl);
  if (keyFlags & MK_LBUTTON) s.Include(ssLeft);
  if (keyFlags & MK_RBUTTON) s.Include(ssRight);
  if (keyFlags & MK_MBUTTON) s.Include(ssMiddle);
  // The mouse message's flags carry Shift and Ctrl but not Alt, so Alt is asked of the keyboard
  // state. The high bit, read here as a negative value, means the key is down.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyboardShiftState() {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  if (GetKeyState(VK_LBUTTON) < 0) s.Include(ssLeft);
  if (GetKeyState(VK_RBUTTON) < 0) s.Include(ssRight);
  if (GetKeyState(VK_MBUTTON) < 0) s.Include(ssMiddle);
  return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  // Bit 29 of a key message's data is set while Alt is held. It belongs to this very message, so
  // it is used instead of the key state.
  if (keyData & 0x20000000) s.Include(ssAlt);
  return s;
}

const std::string& ControlAtomName() {
  static const std::string name = [] {
    // Ten letters, twice eight hexadecimal digits and the closing zero take 27 bytes, so 40 is
    // enough. The module handle is cut to its low 32 bits to keep the width fixed.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "ControlOfs%.8X%.8X",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(ModuleInstance())),
                  static_cast<unsigned>(GetCurrentThreadId()));
    return std::string(buffer);
  }();
  return name;
}

ATOM ControlAtom() {
  // Added once, at first use, and kept in a static, so the windows made later share the same
  // property key.
  static const ATOM atom = GlobalAddAtomA(ControlAtomName().c_str());
  return atom;
}

TWinControl* FindControl(HWND window) {
  // A null window, one of another process or one made outside the framework gives null, and
  // callers test for that.
  if (!window) return nullptr;
  const std::lock_guard<std::mutex> lock(controlsLock);
  const auto found = ControlsByWindow().find(window);
  return found != ControlsByWindow().end() ? found->second : nullptr;
}

TControl* FindDragTarget(POINT screenPos, bool allowDisabled) {
  // The window under the point may be a part that the framework did not make, such as the edit
  // field inside a system combo box. The loop climbs the parents until one has a control.
  HWND window = WindowFromPoint(screenPos);
  TWinControl* control = nullptr;
  while (window && !(control = FindControl(window))) window = GetParent(window);
  if (!control) return nullptr;
  POINT p = control->ScreenToClient(screenPos);
  // One more step down, to find a windowless child, which WindowFromPoint cannot see. If there is
  // none, the windowed control itself is the target.
  TControl* child = control->ControlAtPos(p, allowDisabled);
  return child ? child : control;
}

TCustomForm* GetParentForm(const TControl* control) {
  // Climbs to the topmost parent and asks whether that is a form. The result is null for a null
  // control and for a tree that is not yet on a form; a form nested in another control is passed
  // over in favour of the outermost one.
  const TControl* c = control;
  while (c && c->Parent()) c = c->Parent();
  return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

bool IsAccel(char key, const std::string& caption) {
  // The limit i + 1 leaves out a lone ampersand at the end and is also right for an empty caption,
  // where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // A doubled ampersand is a literal one and is skipped whole. In "Cut && &Paste" the first pair
    // is passed over and P is the accelerator.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // The first single ampersand decides and later ones are not looked at. The casts keep letters
    // above 127 from reaching toupper as negative numbers, which it does not allow.
    return std::toupper(static_cast<unsigned char>(caption[i + 1])) == std::toupper(static_cast<unsigned char>(key));
  }
  return false;
}

HCURSOR CursorHandle(TCursor cursor) {
  // The starting value also serves crDefault and any cursor number not listed below.
  LPCSTR id = IDC_ARROW;
  switch (cursor) {
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNo: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: break;
  }
  return LoadCursorA(nullptr, id);
}

TControl* MouseControl() { return mouseControl; }

void SetMouseControl(TControl* control) {
  if (mouseControl == control) return;
  TControl* old = mouseControl;
  // Set before the messages go out, so their handlers already see the new control in MouseControl.
  mouseControl = control;
  if (old) old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(old));
  // The leave handler may itself have moved the mouse control on. The entry and the notice to the
  // application are then dropped, because the nested call has already sent its own.
  if (control && mouseControl == control) control->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(control));
  if (Application && mouseControl == control) Application->MouseControlChanged(control);
}

// The window procedure of every framework window: finds the control and runs its WindowProc.
LRESULT CALLBACK FrameworkWindowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FindControl(window);
  // A window without a record while creationControl is set is the one being made now. The pointer
  // is cleared at once, so a window that this control's first messages create cannot be taken for
  // it.
  if (!control && creationControl) {
    control = creationControl;
    creationControl = nullptr;
    control->handle_ = window;
    AttachControl(window, control);
  }
  // A window of a registered class can still get messages with no control behind it, for instance
  // after its record was removed; the system's default handles those.
  if (!control) return DefWindowProcA(window, msg, wParam, lParam);
  TMessage message{msg, wParam, lParam, 0};
  // An exception must not travel through the system's code that called this procedure, so both
  // kinds end here and are handed to the common handler.
  try {
    control->WindowProc(message);
  } catch (const std::exception& e) {
    HandleCallbackException(e);
  } catch (...) {
    HandleCallbackException(Exception("Unknown exception in a window's message handler"));
  }
  // The window's last message: whatever its control did with it, the window is gone.
  if (msg == WM_NCDESTROY) ForgetWindow(window);
  return message.Result;
}

// ---------------------------------------------------------------------------------------------
// Size constraints

void TSizeConstraints::DeclareProperties(TPropertyList& props) {
  props.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight);
  props.Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth);
  props.Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight);
  props.Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth);
}

void TSizeConstraints::SetMinWidth(int value) {
  // Zero means no limit, and negative values become zero. Raising the minimum past a set maximum
  // takes the maximum along: with a maximum of 100, a minimum of 150 makes both 150.
  minWidth_ = std::max(0, value);
  if (maxWidth_ > 0 && maxWidth_ < minWidth_) maxWidth_ = minWidth_;
  OnChange(this);
}

void TSizeConstraints::SetMinHeight(int value) {
  minHeight_ = std::max(0, value);
  if (maxHeight_ > 0 && maxHeight_ < minHeight_) maxHeight_ = minHeight_;
  OnChange(this);
}

void TSizeConstraints::SetMaxWidth(int value) {
  maxWidth_ = std::max(0, value);
  // The counterpart of SetMinWidth: here the value just set wins and the minimum gives way. With a
  // minimum of 150, a maximum of 100 makes both 100. A maximum of 0 leaves the minimum alone.
  if (maxWidth_ > 0 && maxWidth_ < minWidth_) minWidth_ = maxWidth_;
  OnChange(this);
}

void TSizeConstraints::SetMaxHeight(int value) {
  maxHeight_ = std::max(0, value);
  if (maxHeight_ > 0 && maxHeight_ < minHeight_) minHeight_ = maxHeight_;
  OnChange(this);
}

void TSizeConstraints::Apply(int& width, int& height) const {
  // The maximum is applied first and the minimum last, so the minimum would win if the two ever
  // crossed.
  if (maxWidth_ > 0) width = std::min(width, maxWidth_);
  if (maxHeight_ > 0) height = std::min(height, maxHeight_);
  width = std::max(width, minWidth_);
  height = std::max(height, minHeight_);
}

void TSizeConstraints::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TSizeConstraints*>(source)) {
    // The fields are copied directly so that OnChange comes once, after all four are in. The
    // setters would resize the control up to four times and might adjust one limit to another that
    // is about to change.
    minWidth_ = other->minWidth_;
    minHeight_ = other->minHeight_;
    maxWidth_ = other->maxWidth_;
    maxHeight_ = other->maxHeight_;
    OnChange(this);
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent* owner) : TComponent(owner), color_(clBtnFace), font_(new TFont) {
  // Messages go to this function object rather than straight to WndProc, so it can be replaced for
  // one control without deriving a class.
  WindowProc = [this](TMessage& message) { WndProc(message); };
  font_->OnChange = [this](TObject*) { FontChanged(); };
  controlStyle_ = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  constraints_ = new TSizeConstraints;
  // Applies the new limits to the present size. SetBounds clips the size itself and returns early
  // when the control already fits.
  constraints_->OnChange = [this](TObject*) { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
  // The global pointers and the application forget the control first, so that messages sent during
  // the rest of the destruction cannot lead back to it.
  if (Application) Application->ControlDestroyed(this);
  if (mouseControl == this) mouseControl = nullptr;
  if (captureControl == this) captureControl = nullptr;
  // Still needs the font and constraints alive, as the parent may realign and send messages while
  // letting go; they are deleted last.
  if (parent_) parent_->RemoveControl(this);
  font_->OnChange = nullptr;
  delete font_;
  delete constraints_;
}

void TControl::DeclareProperties(TPropertyList& props) {
  props.Integer("Left", &TControl::Left, &TControl::SetLeft);
  props.Integer("Top", &TControl::Top, &TControl::SetTop);
  // Always stored: the constructors give their controls sizes of their own, so a size of 0
  // would otherwise come back as the constructor's.
  props.Integer("Width", &TControl::Width, &TControl::SetWidth).NoDefault();
  props.Integer("Height", &TControl::Height, &TControl::SetHeight).NoDefault();
  // Derived from Width and Height by adding the frame, so storing them too would set the size
  // twice.
  props.Integer("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth).NotStored();
  props.Integer("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight).NotStored();
  props.Enum("Align", &TControl::Align, &TControl::SetAlign, AlignEnumInfo).Default(alNone);
  props.Set("Anchors", &TControl::Anchors, &TControl::SetAnchors, AnchorKindEnumInfo)
      .Default(TAnchors{akLeft, akTop}.Bits());
  props.Object("Constraints", &TControl::Constraints, &TControl::SetConstraints);
  props.Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize);
  props.Boolean("Visible", &TControl::Visible, &TControl::SetVisible).Default(1);
  props.Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(1);
  props.String("Caption", &TControl::Caption, &TControl::SetCaption);
  // A value equal to its default is left out when stored, so this default must stay the colour the
  // constructor gives, or a control would come back in another one.
  props.Integer("Color", &TControl::Color, &TControl::SetColor).Default(clBtnFace).Idents(IdentToColor, ColorToIdent);
  props.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(1);
  props.Object("Font", &TControl::Font, &TControl::SetFont);
  props.Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(1);
  props.String("Hint", &TControl::Hint, &TControl::SetHint);
  props.Boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint);
  props.Boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(1);
  props.Integer("Cursor", &TControl::Cursor, &TControl::SetCursor);
  props.Object("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  props.Event("OnClick", &TControl::OnClick);
  props.Event("OnDblClick", &TControl::OnDblClick);
  props.Event("OnMouseDown", &TControl::OnMouseDown);
  props.Event("OnMouseUp", &TControl::OnMouseUp);
  props.Event("OnMouseMove", &TControl::OnMouseMove);
  props.Event("OnResize", &TControl::OnResize);
}

// For classes whose constructor chooses another colour: declares the two properties again with
// defaults that match it.
void TControl::DeclareColorDefaults(TPropertyList& props, TColor color, bool parentColor) {
  props.Integer("Color", &TControl::Color, &TControl::SetColor).Default(color).Idents(IdentToColor, ColorToIdent);
  props.Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(parentColor ? 1 : 0);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent_ == parent) return;
  // Without this check every walk along parent_ would run in a circle.
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* parent) {
  if (auto p = dynamic_cast<TWinControl*>(parent)) SetParent(p);
}

void TControl::SetBoundsFields(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  // Clipped before the comparison below, so asking again for a size outside the limits counts as
  // no change.
  if (constraints_) constraints_->Apply(width, height);
  // This return also ends the round trip through the parent: alignment calls SetBounds on its
  // children, and a child already in place asks for nothing more.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool sized = width != width_ || height != height_;
  // Called on both sides of the change, first to repaint the area the control leaves and then the
  // area it takes.
  Invalidate();
  SetBoundsFields(left, top, width, height);
  Invalidate();
  UpdateAnchorRules();
  RequestAlign();
  if (sized) Resize();
}

void TControl::SetAnchors(TAnchors anchors) {
  if (anchors_ == anchors) return;
  anchors_ = anchors;
  UpdateAnchorRules();
}

void TControl::SetConstraints(TSizeConstraints* constraints) {
  if (constraints && constraints != constraints_) constraints_->Assign(constraints);
}

void TControl::UpdateAnchorRules() {
  // While the parent is placing its anchored children the base must not move: a halved or clamped
  // result taken as the new base would let the error grow with each resize. During loading the
  // bounds are not complete yet.
  if (!parent_ || parent_->anchoring_ || ComponentState().Contains(csLoading)) return;
  // The RECT is used as four plain numbers: right holds the width and bottom the height, not the
  // far edges.
  anchorBase_ = RECT{left_, top_, width_, height_};
  RECT client = parent_->ClientRect();
  anchorParent_ = SIZE{client.right - client.left, client.bottom - client.top};
}

RECT TControl::BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }

void TControl::SetBoundsRect(const RECT& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }

void TControl::UpdateBoundsRect(const RECT& r) {
  SetBoundsFields(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

RECT TControl::ClientRect() const { return RECT{0, 0, width_, height_}; }
int TControl::ClientWidth() const { return ClientRect().right; }
int TControl::ClientHeight() const { return ClientRect().bottom; }
// The difference between outer and client width is the frame. At 200 outside and 196 inside, a
// client width of 100 asks for 104.
void TControl::SetClientWidth(int value) { SetWidth(width_ - ClientWidth() + value); }
void TControl::SetClientHeight(int value) { SetHeight(height_ - ClientHeight() + value); }

POINT TControl::ClientOrigin() const {
  // The sum of the offsets up the chain gives screen coordinates once a windowed parent with a
  // window answers for itself.
  if (!parent_) return POINT{left_, top_};
  POINT p = parent_->ClientOrigin();
  return POINT{p.x + left_, p.y + top_};
}

POINT TControl::ClientToScreen(POINT point) const {
  POINT o = ClientOrigin();
  return POINT{point.x + o.x, point.y + o.y};
}

POINT TControl::ScreenToClient(POINT point) const {
  POINT o = ClientOrigin();
  return POINT{point.x - o.x, point.y - o.y};
}

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  RequestAlign();
}

void TControl::SetAutoSize(bool value) {
  if (autoSize_ == value) return;
  autoSize_ = value;
  if (value) AdjustSize();
}

void TControl::RequestAlign() {
  // The parent lays out all its children again, as one control's change moves the strips left to
  // the others.
  if (parent_) parent_->AlignControl(this);
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  VisibleChanging();
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible, 0);
  // A hidden control gives up its aligned strip and a shown one claims it, so the siblings must be
  // laid out again.
  RequestAlign();
}

// Only the control itself: its parents keep their visibility. A form being built shows a child
// (a panel's caption, say) long before the form itself is shown, and must stay hidden until its
// own Show, when its window has its final style and size.
void TControl::Show() { SetVisible(true); }

void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

std::string TControl::GetText() const { return text_; }

void TControl::SetText(const std::string& text) {
  if (text == GetText()) return;
  text_ = text;
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  // A colour set from outside ends the following of the parent. updatingColor_ marks the calls
  // from UpdateParentColor, which must leave the link in place.
  if (!updatingColor_) parentColor_ = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
  if (parentColor_ == value) return;
  parentColor_ = value;
  if (value) UpdateParentColor();
}

void TControl::UpdateParentColor() {
  if (!parent_ || !parentColor_) return;
  updatingColor_ = true;
  SetColor(parent_->Color());
  updatingColor_ = false;
}

void TControl::SetFont(TFont* font) {
  if (font && font != font_) font_->Assign(font);
}

void TControl::FontChanged() {
  if (!updatingFont_) parentFont_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value) {
  if (parentFont_ == value) return;
  parentFont_ = value;
  if (value) UpdateParentFont();
}

void TControl::UpdateParentFont() {
  if (!parent_ || !parentFont_) return;
  // Assign reaches FontChanged through OnChange, and without the flag that would clear parentFont_
  // and cut the link just being served.
  updatingFont_ = true;
  font_->Assign(parent_->Font());
  updatingFont_ = false;
}

void TControl::SetShowHint(bool value) {
  showHint_ = value;
  parentShowHint_ = false;
}

void TControl::SetParentShowHint(bool value) {
  parentShowHint_ = value;
  if (value && parent_) showHint_ = parent_->ShowHint();
}

void TControl::SetCursor(TCursor cursor) { cursor_ = cursor; }

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (popupMenu_ == menu) return;
  // The notification pairs with Notification below, which clears popupMenu_ when the menu is
  // freed. The old menu is told first, so it does not keep this control on its list.
  if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
  popupMenu_ = menu;
  if (menu) menu->FreeNotification(this);
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  // Runs the handler directly, without the system's queue, so it also works for windowless
  // controls and before a window exists. The handler's result comes back at once.
  WindowProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      HandleMouseMessage(message);
      // The control's events have run by now. For a control over a system class this call gives
      // the mouse message to the system's own procedure, so OnMouseDown comes before, say, the
      // system moves a selection.
      DefaultHandler(message);
      return;
    case WM_CONTEXTMENU:
      if (popupMenu_ && popupMenu_->AutoPopup()) {
        POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
        // Both coordinates are -1 when the menu was asked for from the keyboard. It then opens at
        // the control's top left corner.
        if (p.x == -1 && p.y == -1) p = ClientToScreen(POINT{0, 0});
        popupMenu_->SetPopupComponent(this);
        popupMenu_->Popup(p.x, p.y);
        message.Result = 1;
        return;
      }
      break;
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
      // A control without a window has only its picture to update; TWinControl handles these
      // messages itself and does not come here for them.
      Invalidate();
      return;
    case CM_PARENTFONTCHANGED:
      UpdateParentFont();
      return;
    case CM_PARENTCOLORCHANGED:
      UpdateParentColor();
      return;
    case CM_PARENTSHOWHINTCHANGED:
      if (parentShowHint_ && parent_) showHint_ = parent_->ShowHint();
      return;
    default:
      break;
  }
  DefaultHandler(message);
}

void TControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_GETTEXTLENGTH:
      // The text itself is not served by message here, only its length; other messages get a
      // result of 0.
      message.Result = static_cast<LRESULT>(text_.size());
      break;
    default:
      message.Result = 0;
      break;
  }
}

void TControl::HandleMouseMessage(TMessage& message) {
  int x = GET_X_LPARAM(message.LParam), y = GET_Y_LPARAM(message.LParam);
  TShiftState shift = MouseShiftState(message.WParam);
  auto inside = [&] {
    RECT r = ClientRect();
    // The right and bottom edges are outside: in a control 10 wide, x runs from 0 to 9.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  };
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      SetMouseControl(this);
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The first half of a click: the flag remembers that the button went down here, and the
      // release decides whether a click follows.
      if (controlStyle_.Contains(csClickEvents)) controlState_.Include(csClicked);
      controlState_.Include(csLButtonDown);
      // Without csDoubleClicks the second press is an ordinary one, so quick clicking still gives
      // one click per release.
      if (message.Msg == WM_LBUTTONDBLCLK && controlStyle_.Contains(csDoubleClicks)) {
        DblClick();
        shift.Include(ssDouble);
      }
      MouseDown(mbLeft, shift, x, y);
      break;
    case WM_LBUTTONUP:
      controlState_.Exclude(csLButtonDown);
      if (controlState_.Contains(csClicked)) {
        // Cleared before Click, whose handler may run a message loop of its own, and also when the
        // release falls outside, where no click is given. MouseUp comes after Click either way.
        controlState_.Exclude(csClicked);
        if (inside()) Click();
      }
      MouseUp(mbLeft, shift, x, y);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (message.Msg == WM_RBUTTONDBLCLK) shift.Include(ssDouble);
      MouseDown(mbRight, shift, x, y);
      break;
    case WM_RBUTTONUP:
      MouseUp(mbRight, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (message.Msg == WM_MBUTTONDBLCLK) shift.Include(ssDouble);
      MouseDown(mbMiddle, shift, x, y);
      break;
    case WM_MBUTTONUP:
      MouseUp(mbMiddle, shift, x, y);
      break;
    default:
      break;
  }
}

void TControl::Click() { OnClick(this); }
void TControl::DblClick() { OnDblClick(this); }
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) { OnMouseDown(this, button, shift, x, y); }
void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }
void TControl::Resize() { OnResize(this); }

void TControl::Changed() {
  if (parent_) parent_->Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

// A window that is not on the screen (hidden itself or under a hidden parent) is painted whole
// when it is shown: invalidating it before would only cost a call to the window server.
void TControl::Invalidate() {
  // The parent's window holds this control's picture, so it is the parent's that must exist and be
  // on the screen.
  if (!parent_ || !parent_->HandleAllocated() || !visible_ || !IsWindowVisible(parent_->WindowHandle())) return;
  RECT r = BoundsRect();
  // An opaque control covers its whole area, so erasing the background first would only make it
  // flicker.
  InvalidateRect(parent_->WindowHandle(), &r, !controlStyle_.Contains(csOpaque));
}

void TControl::Repaint() {
  if (!parent_ || !parent_->HandleAllocated() || !visible_) return;
  Invalidate();
  UpdateWindow(parent_->WindowHandle());
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

bool TControl::PaletteChanged(bool) { return false; }

void TControl::SetZOrder(bool topMost) {
  if (!parent_) return;
  auto& list = parent_->controls_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  // The list runs from bottom to top: PaintControls draws it in order, so the last one lies over
  // the others. Windowless controls overlap only each other this way, as child windows lie above
  // them.
  list.erase(it);
  if (topMost)
    list.push_back(this);
  else
    list.insert(list.begin(), this);
  Invalidate();
}

HDC TControl::GetDeviceContext(HWND& window) {
  if (!parent_) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  HDC dc = parent_->GetDeviceContext(window);
  // Moves the origin to the control's corner and clips to its area, so drawing at 0, 0 lands in
  // the right place and cannot spill onto siblings. The caller releases the context with the
  // window returned in the argument.
  SetViewportOrgEx(dc, left_, top_, nullptr);
  IntersectClipRect(dc, 0, 0, width_, height_);
  return dc;
}

void TControl::Loaded() {
  TComponent::Loaded();
  if (autoSize_) AdjustSize();
  // Bounds set during loading were not recorded for anchoring, so the stored position and the
  // parent's size are taken as the base here.
  UpdateAnchorRules();
  if (parent_) {
    if (parentColor_) UpdateParentColor();
    if (parentFont_) UpdateParentFont();
  }
  RequestAlign();
}

void TControl::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The menu is being freed; without this the next right click would use a dangling pointer.
  if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Marks the control first, so RemoveControl does not lay out the remaining children each time
  // one is taken away below.
  Destroying();
  // Drops a replaced WindowProc, which may depend on parts of a derived class that are already
  // destroyed. The messages sent while the window goes down then end in this class's WndProc.
  WindowProc = [this](TMessage& message) { WndProc(message); };
  if (parent_) {
    if (TCustomForm* form = GetParentForm(this)) form->DefocusControl(this, true);
    // Done here and not left to ~TControl: by then the object is no longer a TWinControl, the cast
    // in RemoveControl would fail, and the pointer would stay in winControls_ and tabList_.
    parent_->RemoveControl(this);
  }
  if (handle_) DestroyWindowHandle();
  // Child controls go with their parent.
  while (!controls_.empty() || !winControls_.empty()) {
    TControl* child = !winControls_.empty() ? static_cast<TControl*>(winControls_.back()) : controls_.back();
    // Taken out before it is deleted, so the lists shrink with each round and the child's
    // destructor finds no parent to report to.
    RemoveControl(child);
    delete child;
  }
  if (brush_) DeleteObject(brush_);
}

void TWinControl::DeclareProperties(TPropertyList& props) {
  props.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
  props.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop);
  props.Boolean("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(1);
  props.Boolean("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(1);
  props.Event("OnEnter", &TWinControl::OnEnter);
  props.Event("OnExit", &TWinControl::OnExit);
  props.Event("OnKeyDown", &TWinControl::OnKeyDown);
  props.Event("OnKeyUp", &TWinControl::OnKeyUp);
  props.Event("OnKeyPress", &TWinControl::OnKeyPress);
}

void TWinControl::DeclareTabStopDefault(TPropertyList& props, bool tabStop) {
  props.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(tabStop ? 1 : 0);
}

HWND TWinControl::Handle() {
  // Asking for the handle makes the window, and those of its parents too. Code that only wants to
  // look uses handle_ or HandleAllocated.
  HandleNeeded();
  return handle_;
}

void TWinControl::HandleNeeded() {
  if (handle_) return;
  if (parent_) parent_->HandleNeeded();
  // Tested a second time because making the parent's window also makes those of its visible
  // children, this one perhaps among them.
  if (!handle_) CreateHandle();
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  CreateWnd();
  if (!handle_) return;
  // Windowed children that are visible get their windows with the parent's.
  CreateVisibleChildHandles();
  // Before the window existed the client area was an estimate from the styles; now the children
  // are laid out in the real one.
  Realign();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = text_;
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  // Keeps a container from painting over its child windows, which would flicker.
  if (controlStyle_.Contains(csAcceptsControls)) params.Style |= WS_CLIPCHILDREN;
  if (visible_) params.Style |= WS_VISIBLE;
  if (!enabled_) params.Style |= WS_DISABLED;
  params.ExStyle = 0;
  params.X = left_;
  params.Y = top_;
  params.Width = width_;
  params.Height = height_;
  // Null for a control without a parent or parent window; CreateWnd refuses that for a WS_CHILD
  // style.
  params.WndParent = parent_ ? parent_->WindowHandle() : parentWindow_;
  params.Param = nullptr;
  params.WindowClass = WNDCLASSA{};
  // The system sends double-click messages only to classes with CS_DBLCLKS. The redraw flags
  // repaint the whole window when its size changes.
  params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  // Becomes defWndProc_, the procedure that gets what the control leaves, unless CreateSubClass
  // puts a system class's procedure here.
  params.WindowClass.lpfnWndProc = DefWindowProcA;
  // A shared system cursor, never freed: looked up once it is found, not at every window made.
  // A lookup that failed (before the desktop was ready) is tried again at the next window.
  static std::atomic<HCURSOR> arrow{nullptr};
  if (!arrow.load()) arrow.store(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
  params.WindowClass.hCursor = arrow.load();
  params.WindowClass.hInstance = ModuleInstance();
  params.WinClassName = ClassName();
  // Reset on each call, so an override must call this base version before CreateSubClass, which
  // sets the flag again.
  subclassed_ = false;
}

void TWinControl::CreateSubClass(TCreateParams& params, const char* controlClassName) {
  WNDCLASSA wc{};
  // The system's classes are tried first and this module's own second.
  if (!GetClassInfoA(nullptr, controlClassName, &wc) && !GetClassInfoA(ModuleInstance(), controlClassName, &wc))
    throw EOutOfResources(std::string("Window class ") + controlClassName + " is not available");
  // Takes over the whole class description, above all its window procedure, to which
  // DefaultHandler later passes messages. That is how the system control keeps its own behaviour.
  params.WindowClass = wc;
  // The copy is registered under the control's own class name for this module only.
  params.WindowClass.style &= ~CS_GLOBALCLASS;
  subclassed_ = true;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if ((params.Style & WS_CHILD) && !params.WndParent) {
    // Making the parent's window may have come after CreateParams read it, so the parent is asked
    // once more before giving up.
    if (parent_ && parent_->handle_)
      params.WndParent = parent_->handle_;
    else
      throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  }
  // Must be kept before the registration below swaps in FrameworkWindowProcedure, as nothing else
  // remembers the original.
  defWndProc_ = params.WindowClass.lpfnWndProc;
  WNDCLASSA existing{};
  // A class is registered once for its name. Later controls of that name share the first one's
  // class style and cursor, so what differs between controls belongs in the window styles.
  if (!GetClassInfoA(ModuleInstance(), params.WinClassName.c_str(), &existing)) {
    WNDCLASSA wc = params.WindowClass;
    wc.lpfnWndProc = FrameworkWindowProcedure;
    wc.hInstance = ModuleInstance();
    wc.lpszClassName = params.WinClassName.c_str();
    wc.lpszMenuName = nullptr;
    if (!RegisterClassA(&wc)) RaiseLastOSError();
  }
  CreateWindowHandle(params);
  if (!handle_) RaiseLastOSError();
  // A new window starts with the system font, whatever the control's font is.
  SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), 0);
  // The window takes its place among its siblings' windows as the controls list orders them.
  if (parent_) {
    auto& list = parent_->winControls_;
    auto it = std::find(list.begin(), list.end(), this);
    HWND above = HWND_TOP;
    if (it != list.end())
      for (auto next = it + 1; next != list.end(); ++next)
        if ((*next)->handle_) {
          above = (*next)->handle_;
          break;
        }
    if (above == HWND_TOP)
      SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    else
      SetWindowPos(handle_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
  HMENU id = nullptr;
  // The mask keeps the number within 15 bits: after 32767 comes 0 and the count starts over.
  if (params.Style & WS_CHILD) id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextChildId++ & 0x7FFF));
  // Creation can nest, when a message handler makes another control's window in the middle of this
  // one. The outer value is put back afterwards.
  TWinControl* previous = creationControl;
  creationControl = this;
  // A window refused without a reason (a hook or a message handler said no) must not be
  // reported with the code an earlier, unrelated call left behind.
  SetLastError(ERROR_SUCCESS);
  HWND window = CreateWindowExA(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style,
                                params.X, params.Y, params.Width, params.Height, params.WndParent, id,
                                ModuleInstance(), params.Param);
  creationControl = previous;
  // The first message has normally set handle_ already. A failed creation leaves it as the
  // messages left it, and CreateWnd raises the error if it is null.
  if (window) handle_ = window;
}

void TWinControl::DestroyWnd() {
  if (!handle_) return;
  // The window holds the current text, such as what the user typed. It is saved so CreateParams
  // can hand it to the next window as the caption.
  text_ = GetText();
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
  if (!handle_) return;
  // Lets code that runs on the last messages tell a window being torn down from one in use.
  controlState_.Include(csDestroyingHandle);
  HWND window = handle_;
  DestroyWindow(window);
  // WM_NCDESTROY normally clears it; make sure no stale handle stays.
  if (handle_ == window) {
    DetachControl(window);
    handle_ = nullptr;
  }
  controlState_.Exclude(csDestroyingHandle);
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // Children go first and one by one so that each saves its text. Left to the parent's
  // DestroyWindow, their windows would vanish without passing through DestroyWnd.
  for (TWinControl* child : winControls_) child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  bool wasVisible = IsWindowVisible(handle_) != FALSE;
  DestroyHandle();
  // A child is made again whenever its parent has a window, even if hidden. A top-level window
  // comes back only if it was on the screen; otherwise it waits for the next HandleNeeded.
  if (parent_ ? parent_->handle_ != nullptr : wasVisible) {
    HandleNeeded();
    // Shows the window without activating it, so the focus does not jump because a style changed.
    if (!parent_ && wasVisible && visible_) ShowWindow(handle_, SW_SHOWNA);
  }
}

void TWinControl::SetParentWindow(HWND window) {
  if (parentWindow_ == window) return;
  parentWindow_ = window;
  if (handle_ && !parent_) ::SetParent(handle_, window);
}

bool TWinControl::Showing() const { return handle_ && IsWindowVisible(handle_); }

TControl* TWinControl::Controls(int index) const {
  int graphic = static_cast<int>(controls_.size());
  if (index < 0 || index >= ControlCount()) RaiseListIndexError(index);
  // One numbering runs over two lists, windowless first. With two of those and three windowed
  // controls, index 3 is winControls_[1].
  if (index < graphic) return controls_[static_cast<size_t>(index)];
  return winControls_[static_cast<size_t>(index - graphic)];
}

void TWinControl::InsertControl(TControl* control) {
  if (!control || control->parent_ == this) return;
  if (control->parent_) control->parent_->RemoveControl(control);
  // Set before the window is made, since HandleNeeded and CreateParams look for the parent's
  // window through it.
  control->parent_ = this;
  if (auto win = dynamic_cast<TWinControl*>(control)) {
    winControls_.push_back(win);
    tabList_.push_back(win);
    // A control being read gets its window once its stored properties are in (ReadStateFinished):
    // made now, it would be made at the default size and caption and then moved, resized,
    // restyled or even made again property by property.
    if (handle_ && win->visible_ && !win->ComponentState().Contains(csReading)) win->HandleNeeded();
  } else {
    controls_.push_back(control);
    control->Invalidate();
  }
  // Inherited values are taken only where the child still follows its parent; one with a colour or
  // font of its own keeps it.
  if (control->parentColor_) control->UpdateParentColor();
  if (control->parentFont_) control->UpdateParentFont();
  if (control->parentShowHint_) control->showHint_ = showHint_;
  control->UpdateAnchorRules();
  control->RequestAlign();
  // The second number tells the two cases apart: 1 for a control put in, 0 for one taken out, sent
  // at the end when the lists are already right.
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl* control) {
  if (!control || control->parent_ != this) return;
  // The parent would otherwise go on sending mouse messages to a control that is no longer its
  // child.
  if (captureControl == control) captureControl = nullptr;
  if (auto win = dynamic_cast<TWinControl*>(control)) {
    // The window goes; it is made again under the next parent.
    win->DestroyHandle();
    winControls_.erase(std::remove(winControls_.begin(), winControls_.end(), win), winControls_.end());
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), win), tabList_.end());
  } else {
    // While parent_ is still set, as the area to repaint is in the parent's window.
    control->Invalidate();
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  }
  control->parent_ = nullptr;
  // An aligned control leaves its strip free for the others. A parent being destroyed skips this,
  // since its remaining children are about to go as well.
  if (control->align_ != alNone && !IsDestroying()) AlignControl(nullptr);
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
}

void TWinControl::Broadcast(TMessage& message) {
  // The count is asked anew in each round because a handler may add or remove controls. The first
  // nonzero result ends the round.
  for (int i = 0; i < ControlCount(); ++i) {
    Controls(i)->WindowProc(message);
    if (message.Result != 0) return;
  }
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->parent_)
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(POINT pos, bool allowDisabled, bool allowWinControls) const {
  auto hit = [&](TControl* c) {
    return c->visible_ && (c->enabled_ || allowDisabled) && pos.x >= c->left_ && pos.x < c->left_ + c->width_ &&
           pos.y >= c->top_ && pos.y < c->top_ + c->height_;
  };
  if (allowWinControls)
    for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it)
      if (hit(*it)) return *it;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (hit(*it)) return *it;
  return nullptr;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TWinControl* c : tabList_) {
    // Each control comes before its own children: A with child A1, followed by B, gives A, A1, B.
    // Hidden controls and those without TabStop are in the list too, so the caller must sift.
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

void TWinControl::SetChildOrder(TControl* child, int order) {
  auto win = dynamic_cast<TWinControl*>(child);
  if (!win) return;
  auto it = std::find(winControls_.begin(), winControls_.end(), win);
  if (it == winControls_.end()) return;
  winControls_.erase(it);
  // order 0 is the top of the Z order: the end of the bottom-first list.
  int count = static_cast<int>(winControls_.size());
  // Orders outside the range go to the nearest end. The count is taken after the removal, so it is
  // also the highest valid order.
  order = std::max(0, std::min(order, count));
  // Order counts from the top, the list from the bottom. With three others, order 0 inserts at
  // index 3, the end, and order 3 at index 0.
  winControls_.insert(winControls_.begin() + (count - order), win);
  if (win->handle_) {
    HWND above = HWND_TOP;
    for (size_t i = static_cast<size_t>(count - order) + 1; i < winControls_.size(); ++i)
      if (winControls_[i]->handle_) {
        above = winControls_[i]->handle_;
        break;
      }
    SetWindowPos(win->handle_, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!parent_ || order < 0) return;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The limit is that of the list without this control. In A, B, C, moving C to 0 gives C, A, B,
  // and moving A to 9 gives B, C, A.
  order = std::min(order, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool value) {
  if (tabStop_ == value) return;
  tabStop_ = value;
  if (handle_) {
    // The style bit can be changed on the living window, so no new window is needed.
    LONG style = GetWindowLongA(handle_, GWL_STYLE);
    SetWindowLongA(handle_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
  }
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::SetCtl3D(bool value) {
  ctl3D_ = value;
  parentCtl3D_ = false;
}

void TWinControl::SetParentCtl3D(bool value) {
  parentCtl3D_ = value;
  if (value && parent_) ctl3D_ = parent_->ctl3D_;
}

bool TWinControl::CanFocus() const {
  // One hidden or disabled control anywhere up the chain, the form included, is enough to refuse
  // the focus.
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(this); form && form != this) {
    // The form sets the focus itself, so that its record of the focused control agrees with the
    // system's. A form, or a control on none, goes straight to the system.
    form->FocusControl(this);
    return;
  }
  ::SetFocus(Handle());
}

// Calls nest: layout stays off until each DisableAlign has had its EnableAlign.
void TWinControl::DisableAlign() { ++alignLevel_; }

void TWinControl::EnableAlign() {
  if (alignLevel_ > 0) --alignLevel_;
  // Requests that came meanwhile only left a flag, so any number of them ends in a single layout.
  if (alignLevel_ == 0 && controlState_.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* control) {
  // A minimised window has no client area: aligned to it, every aligned control would shrink to
  // nothing and stay so, since the window gets back the very size it had. They keep their places
  // until it is restored, and are aligned then.
  if (alignLevel_ != 0 || ComponentState().Contains(csLoading) || (handle_ && IsIconic(handle_))) {
    controlState_.Include(csAlignmentNeeded);
    return;
  }
  // Placing a child makes it ask for alignment again. The raised level turns those requests away,
  // or the layout would call itself without end.
  DisableAlign();
  RECT rect = ClientRect();
  AlignControls(control, rect);
  // The children just placed have set this flag again through their requests. It must be cleared
  // before EnableAlign, which would otherwise start another layout each time.
  controlState_.Exclude(csAlignmentNeeded);
  EnableAlign();
}

void TWinControl::AlignControls(TControl* control, RECT& rect) {
  // Each alignment in turn takes its strip of what is left, in the order top, bottom, left,
  // right, client; controls of one alignment stack in the order of their position.
  anchoring_ = true;
  struct AnchoringEnd {
    bool& flag;
    // Cleared by a destructor so that an exception from a child's resize handler cannot leave it
    // set, which would stop the anchor bases from being recorded.
    ~AnchoringEnd() { flag = false; }
  } anchoringEnd{anchoring_};
  static const TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  // A copy, because a resize handler may add or remove children and so upset a loop over the real
  // lists.
  std::vector<TControl*> all;
  for (TControl* c : controls_) all.push_back(c);
  for (TWinControl* c : winControls_) all.push_back(c);
  for (TAlign align : order) {
    std::vector<TControl*> list;
    for (TControl* c : all)
      if (c->align_ == align && c->visible_) list.push_back(c);
    auto key = [align](TControl* c) {
      switch (align) {
        case alTop: return c->top_;
        // Negated so the control nearest the edge sorts first. Bottom edges at 200 and 170 give
        // -200 and -170, and the one at 200 keeps its place at the edge.
        case alBottom: return -(c->top_ + c->height_);
        case alLeft: return c->left_;
        case alRight: return -(c->left_ + c->width_);
        default: return 0;
      }
    };
    // A stable sort keeps controls with equal positions in list order, so they do not swap places
    // from one layout to the next.
    std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) {
      int ka = key(a), kb = key(b);
      if (ka != kb) return ka < kb;
      return a == control && b != control;  // the control being moved goes first among equals
    });
    for (TControl* c : list) {
      int w = rect.right - rect.left, h = rect.bottom - rect.top;
      switch (align) {
        case alTop:
          c->SetBounds(rect.left, rect.top, w, c->height_);
          // Read after SetBounds, since the constraints may have changed the height. In an area of
          // 300 by 200, a top control 20 high, a bottom one 30 high and a left one 50 wide leave
          // 250 by 150 to the client control.
          rect.top += c->height_;
          break;
        case alBottom:
          c->SetBounds(rect.left, rect.bottom - c->height_, w, c->height_);
          rect.bottom -= c->height_;
          break;
        case alLeft:
          c->SetBounds(rect.left, rect.top, c->width_, h);
          rect.left += c->width_;
          break;
        case alRight:
          c->SetBounds(rect.right - c->width_, rect.top, c->width_, h);
          rect.right -= c->width_;
          break;
        case alClient:
          // Takes nothing off the rectangle, so several client controls lie over one another in
          // the same area.
          c->SetBounds(rect.left, rect.top, w, h);
          break;
        default:
          break;
      }
    }
  }
  // Controls anchored to the right or bottom edge (or to neither of a pair) follow the parent.
  RECT client = ClientRect();
  int parentWidth = client.right - client.left, parentHeight = client.bottom - client.top;
  for (TControl* c : all) {
    // Passed over are aligned controls, those with a negative width in anchorParent_, and those
    // held at the left and top only, which stay put when the parent grows.
    if (c->align_ != alNone || c->anchorParent_.cx < 0 || c->anchors_ == TAnchors{akLeft, akTop}) continue;
    // Measured from the recorded base and not from the last layout, so shrinking and growing the
    // parent again brings each control back exactly.
    int dw = parentWidth - c->anchorParent_.cx, dh = parentHeight - c->anchorParent_.cy;
    const RECT& base = c->anchorBase_;  // left, top, width, height
    int left = base.left, top = base.top, width = base.right, height = base.bottom;
    bool l = c->anchors_.Contains(akLeft), r = c->anchors_.Contains(akRight);
    bool t = c->anchors_.Contains(akTop), b = c->anchors_.Contains(akBottom);
    // With left 10, width 80 and a parent 60 wider: both anchors stretch the width to 140, the
    // right one alone moves left to 70, and neither moves it by half, to 40.
    if (l && r) width += dw;
    else if (r) left += dw;
    else if (!l) left += dw / 2;
    if (t && b) height += dh;
    else if (b) top += dh;
    else if (!t) top += dh / 2;
    c->SetBounds(left, top, std::max(0, width), std::max(0, height));
  }
}

HBRUSH TWinControl::ColorBrush() {
  // The brush is made again only when the colour has changed. It belongs to the control, so
  // callers must not delete it.
  if (brush_ && brushColor_ == color_) return brush_;
  if (brush_) DeleteObject(brush_);
  brush_ = CreateSolidBrush(ColorToRGB(color_));
  brushColor_ = color_;
  return brush_;
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  auto it = controls_.begin();
  if (first) it = std::find(controls_.begin(), controls_.end(), first);
  for (; it != controls_.end(); ++it) {
    TControl* c = *it;
    if (!c->visible_) continue;
    RECT r = c->BoundsRect();
    // Children wholly outside the part being painted are left out, which keeps small repaints
    // cheap.
    if (!RectVisible(dc, &r)) continue;
    int saved = SaveDC(dc);
    POINT origin;
    GetViewportOrgEx(dc, &origin);
    // Added to the origin already in force, as the context may come from a parent painting into a
    // child's picture, where it is not at 0, 0.
    SetViewportOrgEx(dc, origin.x + c->left_, origin.y + c->top_, nullptr);
    IntersectClipRect(dc, 0, 0, c->width_, c->height_);
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    // Takes back the origin, the clipping and whatever pens or fonts the child selected, so the
    // next child starts from the same state.
    RestoreDC(dc, saved);
  }
}

void TWinControl::PaintWindow(HDC dc) {
  // A system control draws itself into the given context. Other windows draw nothing here;
  // TCustomControl overrides this to run its Paint.
  if (subclassed_ && handle_) CallWindowProcA(defWndProc_, handle_, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}

void TWinControl::PaintHandler(TMessage& message) {
  HDC dc = reinterpret_cast<HDC>(message.WParam);
  std::optional<TEndPaint> paint;  // WM_PAINT without a device context of its own
  // A context handed in belongs to the sender and is only drawn on. Without one, painting is begun
  // here, and the optional's destructor ends it when the method returns, even after an exception.
  if (!dc) dc = paint.emplace(handle_).Get();
  PaintWindow(dc);
  // After the window's own picture, so windowless children appear on top of it.
  PaintControls(dc, nullptr);
  message.Result = 0;
}

void TWinControl::PaintBackground(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  ::FillRect(dc, &r, ColorBrush());
}

void TWinControl::Invalidate() {
  if (handle_ && IsWindowVisible(handle_)) InvalidateRect(handle_, nullptr, !controlStyle_.Contains(csOpaque));
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (constraints_) constraints_->Apply(width, height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  if (handle_ && !IsIconic(handle_)) {
    // Nothing else is done here: the system answers with WM_WINDOWPOSCHANGED, and its case in
    // WndProc sets the fields, realigns and calls Resize. Doing it here too would run those steps
    // twice.
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // WM_WINDOWPOSCHANGED has brought the fields up to date; a window the system kept from
    // moving (a maximised one) keeps its real bounds.
    return;
  }
  bool sized = width != width_ || height != height_;
  // Without a window, or with a minimised one, no such message brings the values, so the same
  // steps are run by hand.
  SetBoundsFields(left, top, width, height);
  UpdateAnchorRules();
  if (sized) Realign();
  RequestAlign();
  if (sized) Resize();
}

void TWinControl::SetZOrder(bool topMost) {
  if (!parent_) {
    if (handle_) SetWindowPos(handle_, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return;
  }
  // To the bottom means an order past the end, which SetChildOrder cuts to the lowest place.
  parent_->SetChildOrder(this, topMost ? 0 : static_cast<int>(parent_->winControls_.size()));
}

RECT TWinControl::ClientRect() const {
  if (handle_) {
    RECT r{0, 0, 0, 0};
    GetClientRect(handle_, &r);
    return r;
  }
  // Before the window exists: the bounds less the frame the window will have.
  TCreateParams params;
  // CreateParams is not const because it resets subclassed_. It is used here only to learn the
  // styles, and no window is made.
  const_cast<TWinControl*>(this)->CreateParams(params);
  RECT frame{0, 0, 0, 0};
  // An empty rectangle grows by the frame alone. If it comes back from -1 to 1 in each direction,
  // 2 is taken off width and height. WS_VISIBLE has no part in the frame.
  AdjustWindowRectEx(&frame, params.Style & ~WS_VISIBLE, FALSE, params.ExStyle);
  int w = width_ - (frame.right - frame.left), h = height_ - (frame.bottom - frame.top);
  return RECT{0, 0, std::max(0, w), std::max(0, h)};
}

POINT TWinControl::ClientOrigin() const {
  if (handle_) {
    POINT origin{0, 0};
    ::ClientToScreen(handle_, &origin);
    return origin;
  }
  // Before the window exists: its corner, inside the frame the window will have.
  POINT corner = TControl::ClientOrigin();
  TCreateParams params;
  const_cast<TWinControl*>(this)->CreateParams(params);
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, params.Style & ~WS_VISIBLE, FALSE, params.ExStyle);
  // The frame's left and top come back zero or negative, so subtracting them moves the point
  // inwards.
  return POINT{corner.x - frame.left, corner.y - frame.top};
}

HDC TWinControl::GetDeviceContext(HWND& window) {
  // The window is made if need be and passed back, because the caller must give it to ReleaseDC
  // with the context.
  window = Handle();
  return GetDC(window);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  for (TControl* c : controls_)
    if (c->Owner() == root) proc(c);
  for (TWinControl* c : winControls_)
    if (c->Owner() == root) proc(c);
  // The root of a stored form (a form) also keeps the components it owns that are no controls:
  // timers, menus, image lists, dialogs.
  if (root != this) return;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    // Components with a parent are reached through that parent, and would be reported twice if
    // they were listed here.
    if (!component->HasParent()) proc(component);
  }
}

void TWinControl::SetText(const std::string& text) {
  if (handle_) {
    // Compared with the window's text and not text_, which may be out of date once the user has
    // typed.
    if (text == GetText()) return;
    text_ = text;
    SetWindowTextA(handle_, text.c_str());
    Perform(CM_TEXTCHANGED, 0, 0);
    return;
  }
  TControl::SetText(text);
}

std::string TWinControl::GetText() const {
  if (!handle_) return text_;
  int length = GetWindowTextLengthA(handle_);
  // One more for the closing zero that GetWindowText writes. The string is then cut to what was
  // really copied, which may be less than the length announced.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int got = GetWindowTextA(handle_, &text[0], length + 1);
  text.resize(static_cast<size_t>(std::max(0, got)));
  return text;
}

void TWinControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (handle_) EnableWindow(handle_, enabled);
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TWinControl::UpdateShowing() {
  // A control that was hidden when its parent's window was made has none yet; showing it is the
  // moment to make it.
  if (visible_ && !handle_ && parent_ && parent_->handle_) CreateHandle();
  if (!handle_ || !parent_) return;
  if (visible_) CreateVisibleChildHandles();
  // Position, size, order and activation are held fixed, so the call shows or hides and does
  // nothing else.
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (visible_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::UpdateControlState() { UpdateShowing(); }

// A form read while hidden (its window made early, say, by a component that needs it) would
// otherwise make every control's window at once; and a hidden form is often made anew (a new
// border style) before it is first shown, which would make them all twice.
void TWinControl::ReadStateFinished() {
  if (visible_ && !handle_ && parent_ && parent_->handle_ && IsWindowVisible(parent_->handle_)) CreateHandle();
}

void TWinControl::CreateVisibleChildHandles() {
  // An index instead of an iterator, because making a window runs handlers that may add siblings
  // and move the vector's storage.
  for (size_t i = 0; i < winControls_.size(); ++i) {
    TWinControl* child = winControls_[i];
    if (!child->visible_) continue;
    if (!child->handle_)
      child->CreateHandle();
    else
      child->CreateVisibleChildHandles();
  }
}

bool TWinControl::ReflectToChild(TMessage& message, HWND child) {
  TWinControl* control = FindControl(child);
  // False tells the caller to go on with its usual handling, for a window outside the framework or
  // the control itself.
  if (!control || control == this) return false;
  // Windows sends a child's notifications to its parent. Adding CN_BASE gives them back to the
  // child under a number of their own: WM_COMMAND arrives as CN_COMMAND, distinct from commands of
  // the child's own children.
  message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
  return true;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyUp(WORD& key, TShiftState shift) { OnKeyUp(this, key, shift); }
void TWinControl::KeyPress(char& key) { OnKeyPress(this, key); }
void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

namespace {

// The key messages' common course: the form sees the key first when it previews keys
// (formFirst(form) answers whether it consumed the message), then the control's handler, which may
// change the key or clear it to consume it.
// A character whose key-press handlers already ran when it was offered as an accelerator: the
// WM_CHAR that follows it (same control, same character, same message time) does not run them
// again.
struct TPreviewedChar {
  const TWinControl* Control = nullptr;
  WPARAM Char = 0;
  LONG Time = 0;
};
TPreviewedChar previewedChar;

template <class Key, class FormFirst, class Handle>
bool DispatchKeyMessage(TWinControl* control, TMessage& message, FormFirst formFirst, Handle handle) {
  TCustomForm* form = GetParentForm(control);
  // The test form != control ends the recursion: formFirst runs this same function for the form,
  // which then goes straight to its handler.
  if (form && form != control && form->KeyPreview() && formFirst(static_cast<TWinControl*>(form))) return true;
  // Read after the form's turn, so a key that the form replaced is the one the control sees.
  Key key = static_cast<Key>(message.WParam);
  handle(key);
  if (key == 0) return true;
  // Writes a changed key back for the default handling. The step through the unsigned type matters
  // for char: 0xE9 held as -23 must become 233 and not a number with all high bits set.
  message.WParam = static_cast<std::make_unsigned_t<Key>>(key);
  return false;
}

}  // namespace

bool TWinControl::DoKeyDown(TMessage& message) {
  return DispatchKeyMessage<WORD>(
      this, message, [&](TWinControl* form) { return form->DoKeyDown(message); },
      [&](WORD& key) { KeyDown(key, KeyDataToShiftState(message.LParam)); });
}

bool TWinControl::DoKeyUp(TMessage& message) {
  return DispatchKeyMessage<WORD>(
      this, message, [&](TWinControl* form) { return form->DoKeyUp(message); },
      [&](WORD& key) { KeyUp(key, KeyDataToShiftState(message.LParam)); });
}

bool TWinControl::DoKeyPress(TMessage& message) {
  return DispatchKeyMessage<char>(
      this, message, [&](TWinControl* form) { return form->DoKeyPress(message); },
      [&](char& key) { KeyPress(key); });
}

void TWinControl::WndProc(TMessage& message) {
  UINT msg = message.Msg;
  // Mouse messages over a windowless child (or while one holds the mouse) are the child's.
  if (msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK) {
    POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
    TControl* target = nullptr;
    // The child that was pressed gets the messages wherever the mouse goes, so it sees the release
    // even outside its bounds.
    if (captureControl && captureControl->parent_ == this)
      target = captureControl;
    else
      target = ControlAtPos(p, false);
    if (target) {
      bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
      bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP;
      if (down && target->controlStyle_.Contains(csCaptureMouse) && handle_) {
        captureControl = target;
        // The windowless child has no window to capture with, so the parent's window does it on
        // its behalf.
        SetCapture(handle_);
      }
      // The parent also stands in here: its window gets the leave message, which the case below
      // turns into a leave for the child.
      if (msg == WM_MOUSEMOVE) TrackMouseLeave();
      message.Result =
          target->Perform(msg, message.WParam, MAKELPARAM(p.x - target->left_, p.y - target->top_));
      // With a second button still down the capture stays. The comparison with target covers a
      // handler that removed or freed the child, which has cleared captureControl.
      if (up && captureControl == target && (message.WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
        captureControl = nullptr;
        if (GetCapture() == handle_) ReleaseCapture();
      }
      return;
    }
  }
  switch (msg) {
    case WM_MOUSEMOVE:
      TrackMouseLeave();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // With the capture the release arrives even outside the window, so a press is not left
      // hanging. System controls manage their capture themselves.
      if (!subclassed_ && controlStyle_.Contains(csCaptureMouse) && handle_) SetCapture(handle_);
      break;
    case WM_LBUTTONUP:
      if (!subclassed_ && handle_ && GetCapture() == handle_) ReleaseCapture();
      break;
    case WM_MOUSELEAVE:
      // The mouse may already be over another window whose control took over. Only this control
      // and its windowless children may be cleared from here.
      if (mouseControl && (mouseControl == this || mouseControl->parent_ == this)) SetMouseControl(nullptr);
      DefaultHandler(message);
      return;
    case WM_PAINT:
      // A system control without windowless children paints best by itself, through the default
      // handling. With some, PaintHandler is needed to draw them on top.
      if (subclassed_ && controls_.empty()) break;
      PaintHandler(message);
      return;
    case WM_ERASEBKGND:
      if (subclassed_) break;
      // An opaque control skips the fill but still answers 1, so the system does not erase either.
      if (!controlStyle_.Contains(csOpaque)) PaintBackground(reinterpret_cast<HDC>(message.WParam));
      message.Result = 1;
      return;
    case WM_PRINTCLIENT:
      // A child that shows its parent through itself (a transparent control asking the theme
      // for its parent's background) has the parent paint into the child's device context. An
      // opaque control paints nothing on erasing, so it must paint here or the child shows
      // whatever was on the screen before.
      if (subclassed_) break;
      // The sender asked for painting only if the window is visible; a hidden one takes the
      // default course.
      if ((message.LParam & PRF_CHECKVISIBLE) && !(handle_ && IsWindowVisible(handle_))) break;
      PaintHandler(message);
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (DoKeyDown(message)) return;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (DoKeyUp(message)) return;
      break;
    case WM_CHAR:
      if (previewedChar.Control == this && previewedChar.Char == message.WParam &&
          previewedChar.Time == GetMessageTime()) {
        // Used up at once, so the next character of the same kind runs the handlers again.
        previewedChar = TPreviewedChar{};
        break;
      }
      if (DoKeyPress(message)) return;
      break;
    case WM_SETFOCUS:
      if (TCustomForm* form = GetParentForm(this); form && form != this) {
        // When the form refuses, the window's own procedure does not see the focus message.
        if (!form->SetFocusedControl(this)) return;
      }
      break;
    case WM_COMMAND:
      // lParam is the control's window. It is zero for commands from menus and accelerators, which
      // are not reflected.
      if (message.LParam && ReflectToChild(message, reinterpret_cast<HWND>(message.LParam))) return;
      break;
    case WM_NOTIFY:
      if (ReflectToChild(message, reinterpret_cast<NMHDR*>(message.LParam)->hwndFrom)) return;
      break;
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
      // For a menu, hwndItem holds a menu handle and not a window, so it must not be looked up.
      if (item->CtlType != ODT_MENU && ReflectToChild(message, item->hwndItem)) return;
      break;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
      // This message carries only the control's identifier, so the window is found through the
      // number that CreateWindowHandle gave it.
      if (item->CtlType != ODT_MENU && handle_ && ReflectToChild(message, GetDlgItem(handle_, static_cast<int>(item->CtlID))))
        return;
      break;
    }
    case WM_DELETEITEM:
      if (ReflectToChild(message, reinterpret_cast<DELETEITEMSTRUCT*>(message.LParam)->hwndItem)) return;
      break;
    case WM_COMPAREITEM:
      if (ReflectToChild(message, reinterpret_cast<COMPAREITEMSTRUCT*>(message.LParam)->hwndItem)) return;
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      if (message.LParam && ReflectToChild(message, reinterpret_cast<HWND>(message.LParam))) return;
      break;
    case WM_WINDOWPOSCHANGED: {
      // The window's own procedure goes first, so that a system control has adapted itself before
      // the framework lays things out.
      DefaultHandler(message);
      if (!handle_ || IsIconic(handle_)) return;
      RECT r;
      GetWindowRect(handle_, &r);
      // GetParent gives the owner for a window that is not a child, and an owner is no frame of
      // reference; such a window keeps screen coordinates.
      HWND parentWindow = (GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD) ? GetParent(handle_) : nullptr;
      // Both corners are turned from screen coordinates into the parent's, the system in which
      // left_ and top_ are kept.
      if (parentWindow) MapWindowPoints(nullptr, parentWindow, reinterpret_cast<POINT*>(&r), 2);
      bool moved = r.left != left_ || r.top != top_ || r.right - r.left != width_ || r.bottom - r.top != height_;
      bool sized = r.right - r.left != width_ || r.bottom - r.top != height_;
      // The comparisons above need the old fields and the steps below the new ones, so this must
      // stay between them.
      UpdateBoundsRect(r);
      if (moved) UpdateAnchorRules();
      // Also when the size is the same: an alignment put off while the window was minimised.
      if (sized || controlState_.Contains(csAlignmentNeeded)) Realign();
      if (moved) RequestAlign();
      if (sized) Resize();
      return;
    }
    case WM_GETMINMAXINFO: {
      // Runs first to fill in the system's limits. The constraints then replace just those that
      // are set, as zero means none.
      DefaultHandler(message);
      auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
      if (constraints_->MinWidth() > 0) info->ptMinTrackSize.x = constraints_->MinWidth();
      if (constraints_->MinHeight() > 0) info->ptMinTrackSize.y = constraints_->MinHeight();
      if (constraints_->MaxWidth() > 0) info->ptMaxTrackSize.x = constraints_->MaxWidth();
      if (constraints_->MaxHeight() > 0) info->ptMaxTrackSize.y = constraints_->MaxHeight();
      return;
    }
    case WM_NCDESTROY:
      DefaultHandler(message);
      // After the default handling, which still needs handle_ to reach the window's procedure.
      if (handle_) DetachControl(handle_);
      handle_ = nullptr;
      return;
    case CM_VISIBLECHANGED:
      UpdateShowing();
      return;
    case CM_RECREATEWND:
      RecreateWnd();
      return;
    case CM_ENABLEDCHANGED:
      if (handle_) EnableWindow(handle_, enabled_);
      Invalidate();
      return;
    case CM_FONTCHANGED:
      if (handle_) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
      // Passed on to each child, but a child acts only while parentFont_ is set. One that takes
      // the font changes its own and so tells its children in turn.
      for (TControl* c : controls_) c->Perform(CM_PARENTFONTCHANGED, 0, 0);
      for (TWinControl* c : winControls_) c->Perform(CM_PARENTFONTCHANGED, 0, 0);
      Invalidate();
      return;
    case CM_COLORCHANGED:
      for (TControl* c : controls_) c->Perform(CM_PARENTCOLORCHANGED, 0, 0);
      for (TWinControl* c : winControls_) c->Perform(CM_PARENTCOLORCHANGED, 0, 0);
      Invalidate();
      return;
    case CM_TEXTCHANGED:
      Invalidate();
      return;
    case CN_CHAR:
      // Characters the control does not take itself may be a button's accelerator, but only
      // once the key-press handlers (the form's preview first) have let them pass: a key the
      // game takes as a command (R for the roulette) must not also press the button whose
      // caption underlines that letter.
      message.Result = 1;
      // A control that takes characters as input, such as an edit field, keeps them: typing a
      // letter there must not press a button.
      if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
        // Kept because a handler may change message.WParam, while the WM_CHAR that follows still
        // carries the character as it was typed.
        const WPARAM original = message.WParam;
        if (DoKeyPress(message)) return;
        previewedChar = TPreviewedChar{this, original, GetMessageTime()};
        if (TCustomForm* form = GetParentForm(this))
          if (form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) {
            // The accelerator took the character, so no WM_CHAR for it is to be expected and the
            // note must not linger.
            previewedChar = TPreviewedChar{};
            return;
          }
      }
      message.Result = 0;
      return;
    case CN_SYSCHAR:
      message.Result = 0;
      // Alt with Space opens the window's system menu and is left to the system.
      if (message.WParam != VK_SPACE)
        if (TCustomForm* form = GetParentForm(this))
          message.Result = form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam);
      return;
    case CM_DIALOGCHAR:
      // Offered to every child until one takes it.
      message.Result = 0;
      for (size_t i = 0; i < controls_.size() + winControls_.size(); ++i) {
        TControl* c = i < controls_.size() ? controls_[i] : winControls_[i - controls_.size()];
        // A windowed child runs this same case, so the offer goes down the whole tree. Windowless
        // children of a level are asked first.
        if (c->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) {
          message.Result = 1;
          return;
        }
      }
      return;
    case WM_SETCURSOR:
      // Over the frame or a child window the default handling chooses the cursor.
      if (LOWORD(message.LParam) == HTCLIENT && reinterpret_cast<HWND>(message.WParam) == handle_) {
        POINT p;
        GetCursorPos(&p);
        ::ScreenToClient(handle_, &p);
        // Windowless children get no cursor message of their own, so the parent looks up the one
        // under the mouse and uses its cursor.
        TControl* target = ControlAtPos(p, false);
        TCursor cursor = target ? target->cursor_ : cursor_;
        if (cursor != crDefault) {
          ::SetCursor(CursorHandle(cursor));
          message.Result = TRUE;
          return;
        }
      }
      break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: {
      // Dialog keys the control does not want itself go to its form.
      message.Result = 1;
      WORD key = static_cast<WORD>(message.WParam);
      // Stays 0 for keys that have no dialog meaning, and those skip the form altogether.
      UINT mask = 0;
      switch (key) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        default: break;
      }
      // A control can claim the key in two ways: by answering CM_WANTSPECIALKEY, or through its
      // dialog code, as a list does that wants the arrows for itself. Only if it does neither is
      // the form asked.
      if (mask && Perform(CM_WANTSPECIALKEY, key, 0) == 0 && (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0)
        if (TCustomForm* form = GetParentForm(this))
          if (form->Perform(CM_DIALOGKEY, key, message.LParam) != 0) return;
      message.Result = 0;
      return;
    }
    default:
      break;
  }
  // The messages left are handled as for any control: mouse events, the popup menu, and at last
  // the virtual DefaultHandler, which here leads to the window's procedure.
  TControl::WndProc(message);
}

void TWinControl::TrackMouseLeave() {
  if (!handle_) return;
  // The system drops the request once the leave message is sent, so it is made anew at each move.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, handle_, 0};
  TrackMouseEvent(&track);
}

void TWinControl::DefaultHandler(TMessage& message) {
  UINT msg = message.Msg;
  // The colours a system control asks its parent for come back here by reflection. The answer is a
  // brush, which the control keeps, so the system's code is not left with one to free.
  if (msg >= CN_CTLCOLORMSGBOX && msg <= CN_CTLCOLORSTATIC) {
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    SetTextColor(dc, ColorToRGB(font_->Color()));
    SetBkColor(dc, ColorToRGB(color_));
    message.Result = reinterpret_cast<LRESULT>(ColorBrush());
    return;
  }
  // The framework's numbers could mean something else to a system class's procedure, so they stop
  // here with result 0.
  if (IsFrameworkMessage(msg)) {
    message.Result = 0;
    return;
  }
  if (!handle_) {
    TControl::DefaultHandler(message);
    return;
  }
  // CallWindowProc is needed because the saved address may be a special handle that cannot be
  // called directly.
  message.Result = CallWindowProcA(defWndProc_ ? defWndProc_ : DefWindowProcA, handle_, msg, message.WParam,
                                   message.LParam);
}

// ---------------------------------------------------------------------------------------------
// TGraphicControl and TCustomControl

void PaintOnCanvas(TCanvas* canvas, HDC dc, TFont* font, const std::function<void()>& paint) {
  // The canvas is lent the context for this one painting, and the lock keeps other users off it
  // meanwhile.
  canvas->Lock();
  canvas->SetHandle(dc);
  try {
    canvas->Font()->Assign(font);
    paint();
  } catch (...) {
    // The context is not valid after the painting, so the canvas must let go of it before the lock
    // is given up, on failure as on success.
    canvas->SetHandle(nullptr);
    canvas->Unlock();
    throw;
  }
  canvas->SetHandle(nullptr);
  canvas->Unlock();
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {
  auto canvas = new TControlCanvas;
  canvas->SetControl(this);
  canvas_ = canvas;
}

TGraphicControl::~TGraphicControl() { delete canvas_; }

void TGraphicControl::WndProc(TMessage& message) {
  if (message.Msg == WM_PAINT) {
    // PaintControls has already moved the origin and the clipping to this control, so Paint draws
    // from 0, 0.
    PaintOnCanvas(canvas_, reinterpret_cast<HDC>(message.WParam), Font(), [this] { Paint(); });
    message.Result = 0;
    return;
  }
  TControl::WndProc(message);
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
  auto canvas = new TControlCanvas;
  canvas->SetControl(this);
  canvas_ = canvas;
}

TCustomControl::~TCustomControl() {
  delete canvas_;
  // The base destructor runs next and still handles messages while the window goes down, so the
  // pointer must not be left dangling.
  canvas_ = nullptr;
}

// Called by PaintHandler ahead of the windowless children, so what Paint draws lies beneath them.
void TCustomControl::PaintWindow(HDC dc) { PaintOnCanvas(canvas_, dc, Font(), [this] { Paint(); }); }
