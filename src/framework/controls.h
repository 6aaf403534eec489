// The control base: TControl (bounds, alignment, visibility, mouse, painting requests),
// TWinControl (a window made on demand, child controls, focus, keys, message reflection),
// TGraphicControl (windowless, painted by its parent) and TCustomControl (windowed, with a
// canvas).
//
// Messages. Every control handles its messages in the virtual WndProc(TMessage&), overridden
// down the class chain (an override handles what it needs and passes the rest to
// inherited::WndProc). Messages enter through the WindowProc member, which starts out as
// WndProc: code that wants to see a control's messages first puts a hook on it
// (framework/window_hooks.h), which keeps the hooks of a control in a chain that they leave in
// any order. Perform() sends a message to WindowProc directly. What nobody handles goes to DefaultHandler: the window class's own
// procedure for windowed controls.
//
// Windows. A windowed control's window is made when Handle() is first asked for (or when a
// visible parent shows it). Each window carries the control object as the window property named
// "ControlOfs%.8X%.8X" (module handle, thread id), so FindControl(HWND) finds the control of any
// window. Standard window classes ("BUTTON", "EDIT" ...) are wrapped by calling
// CreateSubClass(params, "BUTTON") in CreateParams. Win32 notifications that a parent receives
// (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_xSCROLL, WM_CTLCOLORxxx ...) are reflected to the
// child control concerned as CN_BASE + message.
//
// Drawing objects. TControl keeps its Font and the canvas of painted controls as pointers to the
// drawing objects of framework/graphics.h, which build on this header; controls.cpp includes
// graphics.h and uses: TFont (a TPersistent: TFont(), Assign, OnChange, Handle() -> HFONT,
// Color()), TCanvas (Handle() -> HDC, SetHandle(HDC), Lock(), Unlock(), Font(), Brush()), and
// TControlCanvas (TControlCanvas(), SetControl(TControl*)): a canvas whose device context comes
// from its control's GetDeviceContext and is released by SetHandle(0)/FreeHandle.
//
// Colours are TColor values in blue-green-red order; values with the top bit set name a system
// colour (0x80000000 | COLOR_xxx).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/classes.h"
#include "framework/color_value.h"
#include "framework/messages.h"

class TCanvas;
class TFont;
class TPopupMenu;
class TWinControl;
class TCustomForm;

using TCursor = int16_t;

// Mouse pointers: crDefault leaves the window class's pointer.
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
// The system pointer for a cursor value.
HCURSOR CursorHandle(TCursor cursor);
// Whether the caption marks the character as its accelerator ("&Spin" and 's').
bool IsAccel(char key, const std::string& caption);

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
extern const TEnumInfo AlignEnumInfo;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The parent's edges a control keeps its distance to when the parent is resized.
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
extern const TEnumInfo AnchorKindEnumInfo;

// Smallest and largest size of a control (0: no limit).
class TSizeConstraints : public TPersistent {
  DECLARE_CLASS(TSizeConstraints, TPersistent)
 public:
  TSizeConstraints() = default;
  static void DeclareProperties(TPropertyList& props);
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int value);
  int MinHeight() const { return minHeight_; }
  void SetMinHeight(int value);
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int value);
  int MaxHeight() const { return maxHeight_; }
  void SetMaxHeight(int value);
  // Keeps a size within the limits.
  void Apply(int& width, int& height) const;
  void Assign(TPersistent* source) override;
  TNotifyEvent OnChange;

 private:
  int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

// Border styles of forms; windowed controls use the first two.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
extern const TEnumInfo FormBorderStyleEnumInfo;

enum TControlStyleFlag {
  csAcceptsControls,
  csCaptureMouse,
  csDesignInteractive,
  csClickEvents,
  csFramed,
  csSetCaption,
  csOpaque,
  csDoubleClicks,
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents
};
using TControlStyle = TSet<TControlStyleFlag>;
extern const TEnumInfo ControlStyleEnumInfo;

enum TControlStateFlag {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,
  csAlignmentNeeded,
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking
};
using TControlState = TSet<TControlStateFlag>;

using TWndMethod = std::function<void(TMessage&)>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TEvent<TObject*, WORD&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char&>;

// Window creation parameters, filled by CreateParams.
struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASSA WindowClass{};
  std::string WinClassName;
};

// The Shift state of a mouse message's key flags, and of the keyboard now.
TShiftState MouseShiftState(WPARAM keyFlags);
TShiftState KeyboardShiftState();
TShiftState KeyDataToShiftState(LPARAM keyData);
// A system colour value becomes its RGB value; other colours stay as they are.
COLORREF ColorToRGB(TColor color);

class TControl : public TComponent {
  DECLARE_CLASS(TControl, TComponent)
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  static void DeclareProperties(TPropertyList& props);
  // For a descendant whose constructor sets another colour: Color and ParentColor declared
  // again with the constructor's values as their defaults, so a stored form that holds the
  // ancestor's defaults still writes them.
  static void DeclareColorDefaults(TPropertyList& props, TColor color, bool parentColor);

  // Parent and stored-form nesting.
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

  // Bounds, in the parent's client coordinates.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  RECT BoundsRect() const;
  void SetBoundsRect(const RECT& rect);
  virtual RECT ClientRect() const;
  int ClientWidth() const;
  int ClientHeight() const;
  virtual void SetClientWidth(int value);
  virtual void SetClientHeight(int value);
  // The client area's top-left corner in screen coordinates: a windowed control's is where its
  // window's client area lies (inside the frame, caption and menu bar); a windowless control's
  // is its corner in its parent's client area.
  virtual POINT ClientOrigin() const;
  POINT ClientToScreen(POINT point) const;
  POINT ScreenToClient(POINT point) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);
  TSizeConstraints* Constraints() const { return constraints_; }
  void SetConstraints(TSizeConstraints* constraints);
  bool AutoSize() const { return autoSize_; }
  virtual void SetAutoSize(bool value);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible := true for this control alone; a hidden parent or form stays hidden.
  void Show();
  void Hide();
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // Caption and Text are the same value (the window text of windowed controls).
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& text) { SetText(text); }
  std::string Text() const { return GetText(); }
  virtual std::string GetText() const;
  virtual void SetText(const std::string& text);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  TFont* Font() const { return font_; }
  void SetFont(TFont* font);  // copies the font
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);

  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle style) { controlStyle_ = style; }
  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState state) { controlState_ = state; }

  // Messages.
  TWndMethod WindowProc;
  LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual void WndProc(TMessage& message);
  virtual void DefaultHandler(TMessage& message);

  // Painting requests.
  virtual void Invalidate();
  virtual void Repaint();
  virtual void Update();
  void Refresh() { Repaint(); }
  virtual bool PaletteChanged(bool foreground);

  // Z-order among the parent's controls (windowed ones also among windows).
  void BringToFront() { SetZOrder(true); }
  void SendToBack() { SetZOrder(false); }
  virtual void SetZOrder(bool topMost);

  // A device context for drawing on the control (a windowless control draws on its parent's
  // window, with the origin moved to the control's corner). Release it with ReleaseDC(window, dc).
  virtual HDC GetDeviceContext(HWND& window);

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnResize;

 protected:
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Resize();
  virtual void AdjustSize() {}
  // Sends CM_CHANGED to the parent with this control.
  void Changed();
  virtual void RequestAlign();
  // Called when the visibility is about to change.
  virtual void VisibleChanging() {}
  virtual void UpdateBoundsRect(const RECT& rect);
  // Raw bounds change (no alignment, no window call).
  void SetBoundsFields(int left, int top, int width, int height);
  bool IsDestroying() const { return ComponentState().Contains(csDestroying); }

 private:
  friend class TWinControl;
  friend class TScrollingWinControl;
  friend class TCustomForm;
  void HandleMouseMessage(TMessage& message);
  void UpdateParentFont();
  void UpdateParentColor();
  void FontChanged();
  // Remembers the bounds and the parent's size that the anchors keep.
  void UpdateAnchorRules();
  TAnchors anchors_{akLeft, akTop};
  RECT anchorBase_{0, 0, 0, 0};
  SIZE anchorParent_{-1, -1};
  TSizeConstraints* constraints_ = nullptr;
  bool updatingFont_ = false;
  bool updatingColor_ = false;

  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  bool autoSize_ = false;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  TColor color_;
  bool parentColor_ = true;
  TFont* font_ = nullptr;
  bool parentFont_ = true;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = 0;
  TPopupMenu* popupMenu_ = nullptr;
  TControlStyle controlStyle_;
  TControlState controlState_;
};

class TWinControl : public TControl {
  DECLARE_CLASS(TWinControl, TControl)
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  static void DeclareProperties(TPropertyList& props);
  // For a descendant that is a tab stop from its constructor on: TabStop declared again with
  // the default True, so a stored "TabStop = False" is written and read back.
  static void DeclareTabStopDefault(TPropertyList& props, bool tabStop);

  // The window, made now when it does not exist yet (and its parents' windows with it). Raises
  // EInvalidOperation "Control '%s' has no parent window" for a child without any parent.
  HWND Handle();
  HWND WindowHandle() const { return handle_; }  // the window or nullptr, never makes one
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded();
  // Makes the windows of the visible child controls that have none yet, at every depth: those
  // read while this control was not on the screen wait for it to be shown.
  void CreateVisibleChildHandles();
  // Destroys and makes the window again (styles changed); CM_RECREATEWND does the same.
  void RecreateWnd();
  // A parent window that is not a framework control.
  HWND ParentWindow() const { return parentWindow_; }
  void SetParentWindow(HWND window);
  // True when the control and all its parents are visible and have windows.
  bool Showing() const;

  int ControlCount() const { return static_cast<int>(controls_.size() + winControls_.size()); }
  TControl* Controls(int index) const;  // EListError when out of range
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  bool ContainsControl(const TControl* control) const;
  // Gives the message to each child control in turn until one answers it (a result not 0).
  void Broadcast(TMessage& message);
  TControl* ControlAtPos(POINT pos, bool allowDisabled, bool allowWinControls = false) const;
  // The windowed controls at every depth in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // Moves the control among its siblings' windows to the position (0 top of the Z order).
  void SetChildOrder(TControl* child, int order);

  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value);
  bool ParentCtl3D() const { return parentCtl3D_; }
  void SetParentCtl3D(bool value);

  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();

  void DisableAlign();
  void EnableAlign();
  void Realign();

  // Paints the windowless children that intersect the device context's clip area, from the
  // first one given (nullptr: all), each with the origin moved to its corner.
  void PaintControls(HDC dc, TControl* first);
  // A solid brush of the control's Color (owned by the control).
  HBRUSH ColorBrush();
  void PaintHandler(TMessage& message);

  void Invalidate() override;
  void Repaint() override;
  void Update() override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetZOrder(bool topMost) override;
  RECT ClientRect() const override;
  POINT ClientOrigin() const override;
  HDC GetDeviceContext(HWND& window) override;
  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;
  void SetText(const std::string& text) override;
  std::string GetText() const override;
  void SetEnabled(bool enabled) override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  virtual void CreateParams(TCreateParams& params);
  // Use a system window class ("BUTTON") as this control's window class.
  void CreateSubClass(TCreateParams& params, const char* controlClassName);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& params);
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  void DestroyHandle();
  virtual void CreateHandle();
  // Paints the window's own contents on a device context (TCustomControl: Paint on its canvas).
  virtual void PaintWindow(HDC dc);
  virtual void AlignControls(TControl* control, RECT& rect);
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(char& key);
  virtual void DoEnter();
  virtual void DoExit();
  // Key handling with the form's KeyPreview first; true when the key was consumed.
  bool DoKeyDown(TMessage& message);
  bool DoKeyUp(TMessage& message);
  bool DoKeyPress(TMessage& message);
  void UpdateControlState();
  // A control read from a stored form gets its window here, with its stored bounds and caption,
  // when its parent is on the screen; under a hidden parent it waits until that is shown.
  void ReadStateFinished() override;
  WNDPROC DefWndProc() const { return defWndProc_; }
  void SetDefWndProc(WNDPROC proc) { defWndProc_ = proc; }

 private:
  friend class TControl;
  friend class TCustomForm;
  friend LRESULT CALLBACK FrameworkWindowProcedure(HWND, UINT, WPARAM, LPARAM);
  void AlignControl(TControl* control);
  bool ReflectToChild(TMessage& message, HWND child);
  void UpdateShowing();
  void PaintBackground(HDC dc);
  // Asks for WM_MOUSELEAVE when the mouse leaves the window.
  void TrackMouseLeave();

  HWND handle_ = nullptr;
  HWND parentWindow_ = nullptr;
  WNDPROC defWndProc_ = nullptr;
  std::vector<TControl*> controls_;   // windowless children, in Z order (bottom first)
  std::vector<TWinControl*> winControls_;  // windowed children, in Z order (bottom first)
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  bool ctl3D_ = true;
  bool parentCtl3D_ = true;
  int alignLevel_ = 0;
  bool anchoring_ = false;  // children are being moved by alignment or anchors
  bool showing_ = false;
  bool subclassed_ = false;  // the window class wraps a system class that paints itself
  HBRUSH brush_ = nullptr;  // the Color as a brush (WM_CTLCOLORxxx, background)
  TColor brushColor_ = 0;
};

// A windowless control: painted by its parent in its rectangle, on its own canvas.
class TGraphicControl : public TControl {
  DECLARE_CLASS(TGraphicControl, TControl)
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return canvas_; }
  void WndProc(TMessage& message) override;

 protected:
  virtual void Paint() {}

 private:
  TCanvas* canvas_ = nullptr;
};

// Runs paint() with canvas drawing on dc in font: the canvas is locked meanwhile and lets go of
// dc however paint() ends. The painted controls and forms paint their Paint() this way.
void PaintOnCanvas(TCanvas* canvas, HDC dc, TFont* font, const std::function<void()>& paint);

// A windowed control that paints itself on its own canvas.
class TCustomControl : public TWinControl {
  DECLARE_CLASS(TCustomControl, TWinControl)
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return canvas_; }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  TCanvas* canvas_ = nullptr;
};

// The control under the mouse: CM_MOUSELEAVE goes to the one before, CM_MOUSEENTER to the new one
// (LParam: the control). Mouse moves over a control make it the mouse control; a window the
// mouse leaves clears it.
TControl* MouseControl();
void SetMouseControl(TControl* control);

// The framework control of a window (nullptr for windows without one).
TWinControl* FindControl(HWND window);
// The control under a screen point: the windowed control of the window there, or its windowless
// child at that point.
TControl* FindDragTarget(POINT screenPos, bool allowDisabled);
// The form a control sits on (nullptr when it is not on one).
TCustomForm* GetParentForm(const TControl* control);
// The name of the window property that carries the control object: "ControlOfs%.8X%.8X" with
// the module handle and the current thread id.
const std::string& ControlAtomName();
ATOM ControlAtom();
