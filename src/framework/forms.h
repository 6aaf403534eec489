// Forms, the application object and the screen.
//
// A form class declares its component fields and event handlers by name in its constructor and
// then reads its stored form:
//
//   class TFormMain : public TForm {
//     DECLARE_CLASS(TFormMain, TForm)
//    public:
//     explicit TFormMain(TComponent* owner) : TForm(owner) {
//       DeclareField("Button1", Button1);
//       DeclareHandler("Button1Click", &TFormMain::Button1Click);
//       InitStoredForm();  // reads the resource "TFORMMAIN", then OnCreate runs
//     }
//     TButton* Button1 = nullptr;
//     void Button1Click(TObject* sender);
//   };
//
// A form made without InitStoredForm is an empty form (OnCreate is not fired for it).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/classes.h"
#include "framework/controls.h"

class TMainMenu;
class TStream;
class TIcon;

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
extern const TEnumInfo BorderIconEnumInfo;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
extern const TEnumInfo FormStyleEnumInfo;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
extern const TEnumInfo WindowStateEnumInfo;
enum TPosition {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
extern const TEnumInfo PositionEnumInfo;

// What happens to a form that is closed: nothing, hidden, freed, minimised.
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
constexpr TModalResult mrAll = mrNo + 1;

// A windowed control whose contents can scroll when its controls reach past its client area.
class TScrollingWinControl : public TWinControl {
  DECLARE_CLASS(TScrollingWinControl, TWinControl)
 public:
  explicit TScrollingWinControl(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  // With AutoScroll, scroll bars appear when the controls reach past the client area.
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  // The scroll position (how far the contents are moved left and up).
  POINT ScrollPosition() const { return scrollPos_; }
  void ScrollTo(int x, int y);
  void UpdateScrollBars();
  void WndProc(TMessage& message) override;

 protected:
  void AlignControls(TControl* control, RECT& rect) override;

 private:
  void ScrollBy(int dx, int dy);
  void HandleScroll(int bar, WPARAM wParam);
  bool autoScroll_ = true;
  POINT scrollPos_{0, 0};
  SIZE range_{0, 0};
  bool updatingScrollBars_ = false;
};

class TCustomForm : public TScrollingWinControl {
  DECLARE_CLASS(TCustomForm, TScrollingWinControl)
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  static void DeclareProperties(TPropertyList& props);

  // Reads the stored form of this class from the program's resources (RCDATA named after the
  // class, upper case, or the name given), then fires OnCreate.
  void InitStoredForm(const std::string& resourceName = std::string());
  // Reads a stored form from a stream (text format of filer.h), then fires OnCreate.
  void InitStoredFormFrom(TStream& stream);

  void Show();
  void Hide();
  // Shows the form modal: the other forms are disabled until ModalResult becomes non-zero
  // (a button, Close, or the code sets it). Returns the ModalResult.
  virtual TModalResult ShowModal();
  // Asks OnCloseQuery, then fires OnClose with the default action (caHide) and carries out
  // the action the handler leaves. Closing the main form ends the application; a modal form is
  // closed by setting ModalResult to mrCancel.
  void Close();
  // Frees the form once the messages already queued for it have run.
  void Release();
  bool CloseQuery();

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  bool Modal() const { return modal_; }

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons value);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle value);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
  // The main menu bar; setting nullptr takes the menu bar away.
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  // The menu bar or its items changed (told by the menu): CM_MENUCHANGED goes to the form's
  // window, whose handling sets the window's menu again. Sent through the window, so that code
  // in front of the window's procedure (a skinned menu bar) can follow the change.
  void MenuChanged();

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  // Moves the focus to the control (remembered as ActiveControl while the form is inactive).
  void FocusControl(TWinControl* control);
  // Tells the form which control now has the focus; runs CM_EXIT / CM_ENTER.
  bool SetFocusedControl(TWinControl* control);
  void DefocusControl(TWinControl* control, bool removing);
  // Moves the focus to the next (or previous) tab stop after the control.
  void SelectNext(TWinControl* current, bool forward, bool checkTabStop);
  bool Active() const { return active_; }

  TCanvas* Canvas() const { return canvas_; }

  void WndProc(TMessage& message) override;
  bool CanFocus() const override;
  void SetFocus() override;
  // While a stored form is read, the client size waits until the border style is known.
  void SetClientWidth(int value) override;
  void SetClientHeight(int value) override;
  void Loaded() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWindowHandle() override;
  void PaintWindow(HDC dc) override;
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  virtual void Activate();
  virtual void Deactivate();
  virtual void Paint();
  void Resize() override;

 private:
  void ApplyPosition();
  void VisibleChangedForm(bool visible);
  void SetWindowMenu();
  void CloseModal();
  void Notification(TComponent* component, TOperation operation) override;
  void DialogKey(TMessage& message);
  void MenuMessage(TMessage& message);

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TFormStyle formStyle_ = fsNormal;
  TWindowState windowState_ = wsNormal;
  TPosition position_ = poDesigned;
  bool keyPreview_ = false;
  int pixelsPerInch_ = 96;
  TMainMenu* menu_ = nullptr;
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
  TCanvas* canvas_ = nullptr;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool active_ = false;
  bool positioned_ = false;
  bool created_ = false;
  int pendingClientWidth_ = -1;
  int pendingClientHeight_ = -1;
};

class TForm : public TCustomForm {
  DECLARE_CLASS(TForm, TCustomForm)
 public:
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

using TMessageEvent = TEvent<MSG&, bool&>;
using TExceptionEvent = TEvent<TObject*, Exception&>;
using TIdleEvent = TEvent<TObject*, bool&>;

// The application: the message loop and what belongs to the whole program.
class TApplication : public TComponent {
  DECLARE_CLASS(TApplication, TComponent)
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  // Makes the application's hidden window (the handle other programs and instances see).
  void Initialize();
  // Makes a form owned by the application; the first one made becomes MainForm.
  template <class T>
  void CreateForm(T*& reference) {
    reference = nullptr;
    T* form = new T(this);
    reference = form;
    if (!mainForm_) mainForm_ = form;
  }
  // Runs the message loop until Terminate (or the main form closes); shows MainForm first.
  void Run();
  // Runs every message already queued, then returns.
  void ProcessMessages();
  // Waits for one message (running idle work first) and runs it.
  void HandleMessage();
  // Ends Run's loop: WM_QUIT is posted, and Terminated turns true when the loop takes it.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Puts the terminated flag back (after a test or a nested loop that saw WM_QUIT).
  void ResetTerminated() { terminated_ = false; }
  // A close sent to the application window (as the system's task list sends one to every
  // top-level window of a program) closes the main form. One that comes while there is no main
  // form yet (it is still being made) is kept here for the program to act on once it can.
  bool CloseRequested() const { return closeRequested_; }

  const std::string& Title() const { return title_; }
  // Also the caption of the message and input boxes that are given none (framework/dialogs.h).
  void SetTitle(const std::string& title);
  HWND Handle() const { return handle_; }
  // The program's icon (forms without an icon of their own show it).
  TIcon* Icon();
  TCustomForm* MainForm() const { return mainForm_; }
  void SetMainForm(TCustomForm* form) { mainForm_ = form; }
  bool Active() const { return active_; }
  std::string ExeName() const;

  // Shows the exception's message in an error box (nothing for EAbort), or hands it to
  // OnException when assigned. Called for exceptions that escape a message handler.
  void HandleException(TObject* sender);
  void ShowException(const std::exception& e);
  // A message box owned by the active form.
  int MessageBox(const std::string& text, const std::string& caption, UINT flags);

  void Minimize();
  void Restore();
  void BringToFront();

  // Hints: when the mouse rests on a control with ShowHint and a Hint, the hint window shows the
  // hint's short part (before "|") after HintPause ms and hides after HintHidePause ms, or when
  // the mouse goes to another control. Hint is the hint of the control under the mouse.
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int value) { hintHidePause_ = value; }
  int HintPause() const { return hintPause_; }
  void SetHintPause(int value) { hintPause_ = value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  // Shows a hint text now at a screen point, or hides the hint window.
  void ActivateHint(POINT screenPos, const std::string& text);
  void HideHint();
  void CancelHint();
  // The hint window (nullptr until a hint was shown) and whether it shows now.
  HWND HintWindow() const { return hintWindow_; }
  bool HintShowing() const;
  // Called when the control under the mouse changes.
  void MouseControlChanged(TControl* control);
  TNotifyEvent OnHint;

  // Called by forms: the program became active or inactive.
  void Activated(bool active);
  // Runs the idle work: mouse enter and leave messages, OnIdle.
  void Idle();
  // The control under the mouse (CM_MOUSEENTER / CM_MOUSELEAVE target); cleared when freed.
  void ControlDestroyed(TControl* control);
  // Key messages go to the focused control as CN_ messages first; true when one consumed it.
  bool IsKeyMsg(MSG& msg);
  // Processes one message if there is one; false when the queue was empty.
  bool ProcessMessage(MSG& msg);

  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TExceptionEvent OnException;
  TIdleEvent OnIdle;
  TMessageEvent OnMessage;

 private:
  static LRESULT CALLBACK AppWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void UpdateMouseControl();

  HWND handle_ = nullptr;
  std::string title_;
  TIcon* icon_ = nullptr;
  TCustomForm* mainForm_ = nullptr;
  TControl* mouseControl_ = nullptr;
  bool terminated_ = false;
  bool closeRequested_ = false;
  bool active_ = false;
  bool handleException_ = false;
  void HintTimer(UINT_PTR id);
  int hintHidePause_ = 2500;
  int hintPause_ = 500;
  bool showHint_ = true;
  std::string hint_;
  TControl* hintControl_ = nullptr;
  HWND hintWindow_ = nullptr;
  HWND timerWindow_ = nullptr;
};

// The display and the program's forms.
class TScreen : public TComponent {
  DECLARE_CLASS(TScreen, TComponent)
 public:
  explicit TScreen(TComponent* owner);
  ~TScreen() override;

  // The primary display's size in pixels, read afresh each time.
  int Width() const;
  int Height() const;
  int PixelsPerInch() const;
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int index) const;  // in creation order; EListError when out of range
  TCustomForm* ActiveForm() const { return activeForm_; }
  TWinControl* ActiveControl() const;
  // Installed font names, sorted (made on first use).
  TStrings* Fonts();
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  // Used by forms.
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  void SetActiveForm(TCustomForm* form);

 private:
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TStringList* fonts_ = nullptr;
  TCursor cursor_ = 0;
};

extern TApplication* Application;
extern TScreen* Screen;
