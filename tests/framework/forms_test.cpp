/*
 * Runs forms, the screen list and the application object against real windows. Most tests build a
 * form, post or send Win32 messages to it, let a modal loop, PumpUntil, Drain or ProcessMessages
 * deliver them, and compare the framework's answers with what Windows reports. Since ShowModal
 * blocks until the dialog ends, input for a modal form is queued from its OnShow. Later tests read
 * forms from text, record window creation through a thread hook and write forms back to text.
 * Screen and Application outlive a test, so the handlers set on Application are cleared before the
 * locals they capture go.
 */
#include "gtest_win.h"

#include "framework/comctrls.h"
#include "framework/extctrls.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/menus.h"
#include "framework/streams.h"
#include "framework/stdctrls.h"
#include "framework/timers.h"
#include "ui_test_support.h"

using namespace ui_test;

namespace {

// A form that says when it is freed.
class TTrackedForm : public TForm {
 public:
  explicit TTrackedForm(TComponent* owner, bool* freed) : TForm(owner), freed_(freed) {}
  ~TTrackedForm() override { *freed_ = true; }

 private:
  // Not owned. The flag has to outlive the form, because the destructor writes through this
  // pointer.
  bool* freed_;
};

}  // namespace

TEST(Forms, ModalFormClosedByAPostedClickReturnsTheButtonsResult) {
  TForm owner(nullptr);
  PlaceForm(owner);
  owner.Show();
  TForm dialog(nullptr);
  PlaceForm(dialog, 200, 100);
  auto* ok = new TButton(&dialog);
  ok->SetParent(&dialog);
  ok->SetModalResult(mrOk);
  bool ownerDisabled = false;
  // Posted rather than sent: the click waits in the queue until the modal loop picks it up, so the
  // button's ModalResult arrives when there is a loop for it to end.
  dialog.OnShow = [&](TObject*) { PostMessageA(ok->Handle(), BM_CLICK, 0, 0); };
  // Sampled inside the click because the dialog is still modal at that moment. After ShowModal
  // returns the owner is enabled again, and the check would come too late.
  ok->OnClick = [&](TObject*) { ownerDisabled = !IsWindowEnabled(owner.Handle()); };
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_TRUE(ownerDisabled) << "other forms wait while a modal form is up";
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  EXPECT_FALSE(dialog.Visible());
  EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
  EXPECT_FALSE(dialog.Modal());
  // A visible form cannot become modal.
  dialog.Show();
  // Show has just made the dialog visible, which is the state ShowModal has to refuse with an
  // exception.
  EXPECT_THROW(dialog.ShowModal(), EInvalidOperation);
}

TEST(Forms, EscapeReachesTheCancelButtonAndCloseAsksOnClose) {
  TForm dialog(nullptr);
  PlaceForm(dialog, 200, 100);
  auto* cancel = new TButton(&dialog);
  cancel->SetParent(&dialog);
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  auto* edit = new TEdit(&dialog);
  edit->SetParent(&dialog);
  // The key goes to the edit box, not to the button, so the result mrCancel shows that the form
  // passed Escape on to the button marked as cancel.
  dialog.OnShow = [&](TObject*) { PostMessageA(edit->Handle(), WM_KEYDOWN, VK_ESCAPE, 0x00010001); };
  EXPECT_EQ(dialog.ShowModal(), mrCancel);

  // Closing: the first close is refused by OnClose, the second goes through.
  int closes = 0;
  dialog.OnClose = [&](TObject*, TCloseAction& action) {
    // Only the first call changes the action. With closes at 1 the form stays open and the modal
    // loop goes on; with closes at 2 the action keeps the value it came in with, and the form
    // ends.
    if (++closes == 1) action = caNone;
  };
  dialog.OnShow = [&](TObject*) {
    // Both closes are queued at once. The second is handled only if the first left the dialog
    // open, which is why the test expects exactly two calls.
    PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
    PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
  };
  // No button is pressed here, so mrCancel is the result of ending a modal form by WM_CLOSE.
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_EQ(closes, 2);
  // OnCloseQuery can refuse as well; the code can end the form by setting ModalResult.
  dialog.OnClose = nullptr;
  dialog.OnCloseQuery = [&](TObject*, bool& canClose) { canClose = false; };
  dialog.OnShow = [&](TObject*) {
    PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
    // Queued behind WM_CLOSE, so it is handled after the refusal. Had the close gone through,
    // ShowModal would have returned mrCancel instead of mrYes.
    PostMessageA(dialog.Handle(), WM_APP, 0, 0);
  };
  // Keeps the form's own procedure. The replacement takes WM_APP for itself and must hand on the
  // rest, or the form would lose its normal message handling.
  TWndMethod original = dialog.WindowProc;
  dialog.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_APP) {
      // Taken away before the result is set, so a close query can no longer refuse.
      dialog.OnCloseQuery = nullptr;
      dialog.SetModalResult(mrYes);
      return;
    }
    original(m);
  };
  EXPECT_EQ(dialog.ShowModal(), mrYes);
  // Put back before the scope ends. `original` is declared after `dialog` and so is destroyed
  // first; messages sent while the dialog is destroyed would otherwise go through a lambda that
  // refers to a dead object.
  dialog.WindowProc = original;
}

TEST(Forms, ProcessMessagesRunsWhatArrivesDuringANestedWait) {
  TForm form(nullptr);
  form.HandleNeeded();
  std::vector<int> order;
  bool second = false;
  TWndMethod original = form.WindowProc;
  form.WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_APP + 1) {
      order.push_back(1);
      // A wait that lets the program run on, as a long action with its own loop does.
      for (int i = 0; i < 100 && !second; ++i) Application->ProcessMessages();
      order.push_back(3);
      return;
    }
    if (m.Msg == WM_APP + 2) {
      second = true;
      order.push_back(2);
      return;
    }
    original(m);
  };
  // Both messages are in the queue before processing starts, so the second is already waiting when
  // the first handler begins its nested wait. Without nested dispatch the order would be 1, 3, 2.
  PostMessageA(form.Handle(), WM_APP + 1, 0, 0);
  PostMessageA(form.Handle(), WM_APP + 2, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // Restored for the same reason as in the modal test: the lambda refers to locals that are
  // destroyed before the form.
  form.WindowProc = original;
}

TEST(Forms, CloseActionsHideMinimiseFreeOrKeepTheForm) {
  // The state expected after Close for a given action. A minimised window still counts as visible
  // to IsWindowVisible, hence true for both in the caMinimize row. In the caFree row the visible
  // and minimized values are not looked at, as the window is gone.
  struct Case {
    TCloseAction action;
    bool visible, minimized, freed;
  } cases[] = {
      {caHide, false, false, false},
      {caMinimize, true, true, false},
      {caFree, false, false, true},
      {caNone, true, false, false},
  };
  for (const Case& c : cases) {
    bool freed = false;
    auto* form = new TTrackedForm(nullptr, &freed);
    PlaceForm(*form);
    form->OnClose = [&](TObject*, TCloseAction& action) { action = c.action; };
    form->Show();
    // Copied out while the form exists. After caFree the form pointer dangles, but IsWindow can
    // still be asked about the bare handle.
    HWND window = form->Handle();
    form->Close();
    Drain();
    EXPECT_EQ(freed, c.freed) << c.action;
    EXPECT_EQ(IsWindow(window) != FALSE, !c.freed) << c.action;
    // The flag decides whether `form` may be touched. If it was not freed by its close action, the
    // test still owns it, since it has no owner component, and deletes it here.
    if (!freed) {
      EXPECT_EQ(IsWindowVisible(window) != FALSE, c.visible) << c.action;
      EXPECT_EQ(form->WindowState() == wsMinimized, c.minimized) << c.action;
      delete form;
    }
  }
}

TEST(FormsFocus, EventsFireForShowResizeHideAndActivation) {
  TForm form(nullptr);
  PlaceForm(form);
  std::vector<std::string> log;
  form.OnShow = [&](TObject*) { log.push_back("show"); };
  form.OnHide = [&](TObject*) { log.push_back("hide"); };
  form.OnResize = [&](TObject*) { log.push_back("resize"); };
  form.OnActivate = [&](TObject*) { log.push_back("activate"); };
  form.Show();
  // Activation is awaited before the bounds change, so that "activate" stands ahead of "resize" in
  // the log.
  EXPECT_TRUE(PumpUntil([&] { return form.Active(); }));
  EXPECT_EQ(Screen->ActiveForm(), &form);
  form.SetBounds(0, 0, 310, 210);
  form.Hide();
  // The comparison is exact, so it also fails if showing the form reports a resize or if an event
  // fires twice.
  EXPECT_EQ(log, (std::vector<std::string>{"show", "activate", "resize", "hide"}));
  EXPECT_NE(std::find(log.begin(), log.end(), "show"), log.end());
}

namespace {

// An edit box that hands the focus to another control as its window goes, as the window
// manager may do when the focused window is destroyed.
class TFocusPassingEdit : public TEdit {
 public:
  // Takes the address of the caller's pointer, so the target can be chosen after the edit box has
  // been built. Until then the pointer is null and the focus is left alone.
  TFocusPassingEdit(TComponent* owner, TWinControl** next) : TEdit(owner), next_(next) {}
  void WndProc(TMessage& message) override {
    // The focus moves before the base class handles WM_DESTROY, while this control still has its
    // window. HandleAllocated is asked first because Handle() makes a window for a control that
    // has none.
    if (message.Msg == WM_DESTROY && *next_ && (*next_)->HandleAllocated()) ::SetFocus((*next_)->Handle());
    TEdit::WndProc(message);
  }

 private:
  // Refers to a variable of the test, which must live until the edit box has been destroyed.
  TWinControl** next_;
};

}  // namespace

// The form's windows go after it has left the screen's list: the focus moving between its
// controls as they go must not make the freed form the active one again (the next form would
// be owned by a destroyed window and fail to open).
TEST(FormsFocus, AFormFreedWhileItsControlsPassTheFocusIsNoLongerTheActiveForm) {
  auto* form = new TForm(nullptr);
  PlaceForm(*form);
  TWinControl* next = nullptr;
  auto* edit = new TFocusPassingEdit(form, &next);
  edit->SetParent(form);
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetTop(40);
  // Set only now that the second edit box exists. From here on, destroying the first one's window
  // passes the focus to the second.
  next = other;
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return form->Active(); }));
  edit->SetFocus();
  // The edit box must really be the active control before the form is deleted; otherwise the focus
  // would not leave it during destruction and the test would prove nothing.
  ASSERT_TRUE(PumpUntil([&] { return form->ActiveControl() == edit; }));
  delete form;
  EXPECT_EQ(Screen->ActiveForm(), nullptr);
  TForm following(nullptr);
  PlaceForm(following);
  EXPECT_NO_THROW(following.Show());
  EXPECT_TRUE(following.HandleAllocated());
}

TEST(Forms, PositionBorderStyleAndTheScreen) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  form.SetPosition(poScreenCenter);
  form.SetBorderStyle(bsDialog);
  auto* child = new TButton(&form);
  child->SetParent(&form);
  form.Show();
  // Half of what the form leaves free on the screen. On a screen of 1920 by 1080, a form of 200 by
  // 100 lands at 860, 490.
  EXPECT_EQ(form.Left(), (Screen->Width() - 200) / 2);
  EXPECT_EQ(form.Top(), (Screen->Height() - 100) / 2);
  LONG style = GetWindowLongA(form.Handle(), GWL_STYLE);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_NE(GetWindowLongA(form.Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
  // A new border style makes the window again, with the children's windows.
  form.SetBorderStyle(bsSizeable);
  EXPECT_NE(GetWindowLongA(form.Handle(), GWL_STYLE) & WS_THICKFRAME, 0);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_TRUE(child->HandleAllocated());
  EXPECT_EQ(GetParent(child->Handle()), form.Handle());

  EXPECT_EQ(Screen->Width(), GetSystemMetrics(SM_CXSCREEN));
  bool listed = false;
  // The flag stays true once the form has been met, wherever in the list it stands.
  for (int i = 0; i < Screen->FormCount(); ++i) listed |= Screen->Forms(i) == &form;
  EXPECT_TRUE(listed);
  TStrings* fonts = Screen->Fonts();
  ASSERT_GT(fonts->Count(), 0);
  // Comparing neighbours is enough to show the whole list is in order. Equal names are allowed,
  // and the loop starts at 1 because it looks back one entry.
  for (int i = 1; i < fonts->Count(); ++i) EXPECT_LE(CompareText(fonts->Strings(i - 1), fonts->Strings(i)), 0);
}

// The browser window opens centred on the window that owns it, wherever that is.
TEST(Forms, AFormCentredOnItsOwnerOpensOverTheOwner) {
  TForm owner(nullptr);
  owner.SetBounds(130, 70, 420, 330);
  owner.Show();
  auto* dialog = new TForm(&owner);
  dialog->SetBounds(0, 0, 220, 110);
  dialog->SetPosition(poOwnerFormCenter);
  dialog->Show();
  RECT area;
  GetWindowRect(owner.Handle(), &area);
  // Worked out from the owner's real window rectangle, in case its window is not exactly where it
  // was asked to be. With the bounds as set, Left is 130 + (420 - 220) / 2 = 230 and Top is 70 +
  // (330 - 110) / 2 = 180.
  EXPECT_EQ(dialog->Left(), area.left + (area.right - area.left - 220) / 2);
  EXPECT_EQ(dialog->Top(), area.top + (area.bottom - area.top - 110) / 2);
  delete dialog;
}

TEST(Forms, FormsLeaveTheScreenWhenFreed) {
  // The count is compared with its value at the start, so forms already in the list do not matter.
  int before = Screen->FormCount();
  {
    TForm form(nullptr);
    EXPECT_EQ(Screen->FormCount(), before + 1);
  }
  EXPECT_EQ(Screen->FormCount(), before);
}

TEST(Application, ExceptionsInHandlersGoToOnException) {
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->OnClick = [](TObject*) { throw EInvalidOperation("boom"); };
  std::string seen;
  Application->OnException = [&](TObject*, Exception& e) { seen = e.Message(); };
  // Sent, not posted: the click handler has run and its exception has been dealt with when the
  // call returns, so `seen` can be checked right away.
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  // The handler refers to `seen`, a local, while Application lives on; left in place it would
  // write to a dead string at the next exception.
  Application->OnException = nullptr;
  EXPECT_EQ(seen, "boom");
  // EAbort is silent: no handler call.
  seen.clear();
  button->OnClick = [](TObject*) { Abort(); };
  Application->OnException = [&](TObject*, Exception& e) { seen = "called"; };
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  Application->OnException = nullptr;
  EXPECT_EQ(seen, "");
  // A failure that is no exception object of the framework still reaches the handler.
  button->OnClick = [](TObject*) { throw 42; };
  // An int carries no message and cannot be bound to Exception&, so the framework has to supply an
  // Exception with a text of its own. That text is compared in full below.
  Application->OnException = [&](TObject*, Exception& e) { seen = e.Message(); };
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  Application->OnException = nullptr;
  EXPECT_EQ(seen, "Unknown exception in a window's message handler");
}

TEST(Application, ActivationEventsFollowTheProgram) {
  int activations = 0, deactivations = 0;
  Application->OnActivate = [&](TObject*) { ++activations; };
  Application->OnDeactivate = [&](TObject*) { ++deactivations; };
  TForm form(nullptr);
  form.HandleNeeded();
  // Deactivation comes first so that the TRUE after it is a real change, whatever state the
  // program was in when the test began.
  SendMessageA(form.Handle(), WM_ACTIVATEAPP, FALSE, 0);
  SendMessageA(form.Handle(), WM_ACTIVATEAPP, TRUE, 0);
  SendMessageA(form.Handle(), WM_ACTIVATEAPP, TRUE, 0);  // no change, no event
  Application->OnActivate = nullptr;
  Application->OnDeactivate = nullptr;
  EXPECT_EQ(activations, 1);
  // Zero is accepted too: if the program already counted as inactive, the first message changed
  // nothing and fired no event.
  EXPECT_LE(deactivations, 1);
  EXPECT_TRUE(Application->Active());
}

namespace {

// A form class read from a stored form, with its fields and handlers declared by name.
class TFormStoredTest : public TForm {
  DECLARE_CLASS(TFormStoredTest, TForm)
 public:
  // The names given here must match the stored text: object names bind the fields, and values such
  // as OnClick = OkButtonClick find the handlers. They are declared in the constructor because the
  // text is read afterwards.
  explicit TFormStoredTest(TComponent* owner) : TForm(owner) {
    DeclareField("OkButton", OkButton);
    DeclareField("Title", Title);
    DeclareHandler("OkButtonClick", &TFormStoredTest::OkButtonClick);
    DeclareHandler("FormCreate", &TFormStoredTest::FormCreate);
  }
  // Null until a stored form with an object of this name has been read, so tests check it before
  // use.
  TButton* OkButton = nullptr;
  TLabel* Title = nullptr;
  int Clicks = 0;
  bool Created = false;
  void OkButtonClick(TObject*) { ++Clicks; }
  // Records more than the call itself: it turns true only if OkButton was already bound when
  // OnCreate ran.
  void FormCreate(TObject*) { Created = OkButton != nullptr; }
};

// Only OkButton and Title have declared fields; Header and Check have to be looked up by name.
// Header has no width of its own, so alTop must give it the form's 240, and the bold font is set
// on Header alone to show that Title takes it over.
const char* const kStoredForm = R"(object FormStoredTest: TFormStoredTest
  Caption = 'Stored'
  ClientWidth = 240
  ClientHeight = 120
  Color = clSilver
  KeyPreview = True
  BorderStyle = bsDialog
  Position = poScreenCenter
  OnCreate = FormCreate
  object Header: TPanel
    Align = alTop
    Height = 30
    Caption = 'Top'
    Font.Style = [fsBold]
    object Title: TLabel
      Left = 4
      Top = 4
      Caption = 'Label'
    end
  end
  object OkButton: TButton
    Left = 10
    Top = 40
    Caption = '&OK'
    Default = True
    ModalResult = 1
    OnClick = OkButtonClick
  end
  object Check: TCheckBox
    Left = 10
    Top = 70
    State = cbChecked
  end
end
)";

// A test form read from the stored form above.
void ReadStoredTestForm(TFormStoredTest& form) {
  TStringStream text(kStoredForm);
  form.InitStoredFormFrom(text);
}

}  // namespace

TEST(Forms, StoredFormMakesTheControlsBindsHandlersAndRunsOnCreate) {
  TFormStoredTest form(nullptr);
  ReadStoredTestForm(form);
  EXPECT_TRUE(form.Created) << "OnCreate runs once the fields are bound";
  ASSERT_NE(form.OkButton, nullptr);
  ASSERT_NE(form.Title, nullptr);
  EXPECT_EQ(form.Caption(), "Stored");
  EXPECT_EQ(form.Color(), clSilver);
  EXPECT_EQ(form.BorderStyle(), bsDialog);
  EXPECT_TRUE(form.KeyPreview());
  auto* header = dynamic_cast<TPanel*>(form.FindComponent("Header"));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->Parent(), &form);
  EXPECT_EQ(form.Title->Parent(), header);
  EXPECT_TRUE(header->Font()->Style().Contains(fsBold));
  EXPECT_TRUE(form.Title->Font()->Style().Contains(fsBold)) << "the label takes its parent's font";
  EXPECT_GT(form.Title->Width(), 0);
  auto* check = dynamic_cast<TCheckBox*>(form.FindComponent("Check"));
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->Checked());
  // The property is read by name and comes back as the identifier used in the stored text, not as
  // a number.
  EXPECT_EQ(GetPropValue(check, "State"), "cbChecked");

  form.HandleNeeded();
  EXPECT_EQ(form.ClientWidth(), 240);
  EXPECT_EQ(header->Width(), 240) << "aligned once the window exists";
  // Enter reaches the default button, whose click runs the bound handler and ends the form.
  form.OnShow = [&](TObject*) { PostMessageA(check->Handle(), WM_KEYDOWN, VK_RETURN, 0x001C0001); };
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(form.Clicks, 1);
}

namespace {

// The windows made on this thread while it is installed: class, caption and bounds as created.
struct CreatedWindow {
  std::string ClassName;
  std::string Caption;
  RECT Bounds;
};
// A hook procedure gets no user data, so it finds its list here. While this is null, nothing is
// recorded.
std::vector<CreatedWindow>* createdWindows = nullptr;

LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam) {
  // This hook code arrives while the window is being made, with the values passed to the creating
  // call. For a child the position is relative to its parent, so it can be compared with the
  // stored Left and Top directly.
  if (code == HCBT_CREATEWND && createdWindows) {
    const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
    char name[64] = {0};
    GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
    // A name whose high word is zero is null or a small number rather than a string, so it is
    // recorded as empty instead of being read.
    createdWindows->push_back({name, HIWORD(reinterpret_cast<ULONG_PTR>(cs->lpszName)) ? cs->lpszName : "",
                               RECT{cs->x, cs->y, cs->x + cs->cx, cs->y + cs->cy}});
  }
  // The answer counts: a nonzero result for this code stops the window from being made, so the
  // next hook's result is passed on unchanged.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Has the same root name and class as the first text but sets nothing on the form, so reading it
// only adds the panel and its two buttons.
const char* const kSecondPiece = R"(object FormStoredTest: TFormStoredTest
  object Group: TPanel
    Left = 12
    Top = 44
    Width = 150
    Height = 64
    Caption = 'Group'
    object Inner: TButton
      Left = 7
      Top = 9
      Width = 91
      Height = 23
      Caption = 'Inner'
    end
    object Hidden: TButton
      Left = 7
      Top = 36
      Caption = 'Hidden'
      Visible = False
    end
  end
end
)";

// The windows made while a stored form is read into the form (a program reads its forms in
// pieces), and then while `after` runs.
std::vector<CreatedWindow> WindowsMadeReading(TFormStoredTest& form, const std::function<void()>& after) {
  std::vector<CreatedWindow> created;
  // Points at a local, so it is reset to null before the function returns.
  createdWindows = &created;
  HHOOK hook = SetWindowsHookExA(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
  ReadComponentFromText(&form, kSecondPiece, "second piece");
  // Runs with the hook still in place, so windows that this step makes are counted with those from
  // the reading.
  after();
  UnhookWindowsHookEx(hook);
  createdWindows = nullptr;
  return created;
}

}  // namespace

// Read into a form on the screen, each control gets one window, made with its stored bounds and
// caption, not one made at the default size and then moved, resized and made again as its
// properties arrive.
TEST(Forms, ControlsReadIntoAShownFormGetOneWindowEachWithTheirStoredBoundsAndCaption) {
  TFormStoredTest form(nullptr);
  ReadStoredTestForm(form);
  // Shown before the recording starts, so the windows of the first piece are not in the list.
  form.Show();
  const std::vector<CreatedWindow> created = WindowsMadeReading(form, [] {});

  ASSERT_EQ(created.size(), 2u) << "the group and its visible button; the hidden one waits until it is needed";
  EXPECT_EQ(created[0].ClassName, "TPanel");
  EXPECT_EQ(created[0].Caption, "Group");
  EXPECT_EQ(created[0].Bounds.left, 12);
  EXPECT_EQ(created[0].Bounds.top, 44);
  EXPECT_EQ(created[0].Bounds.right - created[0].Bounds.left, 150);
  EXPECT_EQ(created[0].Bounds.bottom - created[0].Bounds.top, 64);
  // The panel comes before the button because a child window needs its parent's handle when it is
  // made.
  EXPECT_EQ(created[1].ClassName, "TButton");
  EXPECT_EQ(created[1].Caption, "Inner");
  EXPECT_EQ(created[1].Bounds.left, 7);
  EXPECT_EQ(created[1].Bounds.right - created[1].Bounds.left, 91);

  auto* group = dynamic_cast<TPanel*>(form.FindComponent("Group"));
  auto* inner = dynamic_cast<TButton*>(form.FindComponent("Inner"));
  auto* hidden = dynamic_cast<TButton*>(form.FindComponent("Hidden"));
  ASSERT_TRUE(group && inner && hidden);
  ASSERT_TRUE(group->HandleAllocated());
  ASSERT_TRUE(inner->HandleAllocated());
  EXPECT_FALSE(hidden->HandleAllocated());
  EXPECT_EQ(GetParent(inner->Handle()), group->Handle());
  EXPECT_EQ(GetParent(group->Handle()), form.Handle());
  RECT r{};
  GetWindowRect(inner->Handle(), &r);
  // Turns the two corners of the rectangle from screen to panel coordinates, so they compare with
  // the stored 7 and 9. This checks where the window ended up; the recorded bounds only show where
  // it was created.
  MapWindowPoints(nullptr, group->Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 9);
  // Made visible later, the hidden button gets its window then, in its place among its siblings.
  hidden->SetVisible(true);
  ASSERT_TRUE(hidden->HandleAllocated());
  EXPECT_EQ(GetParent(hidden->Handle()), group->Handle());
  EXPECT_TRUE(IsWindowVisible(hidden->Handle()));
}

// Read into a hidden form whose window exists, the controls get their windows when the form is
// shown: a hidden form is often made anew (another border style) before it shows, which would
// make every window twice.
TEST(Forms, ControlsReadIntoAHiddenFormGetTheirWindowsWhenItShows) {
  TFormStoredTest form(nullptr);
  ReadStoredTestForm(form);
  form.HandleNeeded();
  // The stored style is bsDialog, so this is a real change. An empty list then means that neither
  // the controls' windows nor a new one for the form itself was made while it was hidden.
  const std::vector<CreatedWindow> whileHidden = WindowsMadeReading(form, [&] { form.SetBorderStyle(bsSizeable); });
  EXPECT_EQ(whileHidden.size(), 0u);
  auto* group = dynamic_cast<TPanel*>(form.FindComponent("Group"));
  auto* inner = dynamic_cast<TButton*>(form.FindComponent("Inner"));
  ASSERT_TRUE(group && inner);
  // Asked with HandleAllocated because calling Handle() would make the very window whose absence
  // is being checked.
  EXPECT_FALSE(inner->HandleAllocated());

  form.Show();
  ASSERT_TRUE(inner->HandleAllocated());
  EXPECT_EQ(GetParent(inner->Handle()), group->Handle());
  EXPECT_TRUE(IsWindowVisible(inner->Handle()));
  RECT r{};
  GetWindowRect(group->Handle(), &r);
  MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 12);
  EXPECT_EQ(r.top, 44);
  // Asked for by the program, a window is made at once, shown or not.
  TFormStoredTest other(nullptr);
  ReadStoredTestForm(other);
  other.HandleNeeded();
  // The list is dropped; only the reading matters here.
  WindowsMadeReading(other, [] {});
  auto* otherInner = dynamic_cast<TButton*>(other.FindComponent("Inner"));
  ASSERT_NE(otherInner, nullptr);
  // The form is still hidden, so the window exists only because Handle() asks for it. The next
  // check shows it sits in the panel's window.
  EXPECT_NE(otherInner->Handle(), nullptr);
  EXPECT_EQ(GetParent(otherInner->Handle()), dynamic_cast<TPanel*>(other.FindComponent("Group"))->Handle());
}

TEST(Forms, StoredFormWithAnUnknownClassFailsNamingIt) {
  TFormStoredTest form(nullptr);
  TStringStream text("object FormStoredTest: TFormStoredTest\n  object X: TNoSuchControl\n  end\nend\n");
  try {
    form.InitStoredFormFrom(text);
    FAIL() << "no error";
  } catch (const Exception& e) {
    // Looks only for the class name, so the rest of the message can be reworded freely.
    EXPECT_NE(e.Message().find("TNoSuchControl"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(form.Created);
}

TEST(Forms, StoredFormsOfControlsRoundTripThroughTheirText) {
  TFormStoredTest form(nullptr);
  ReadStoredTestForm(form);
  // A picture travels as binary data.
  auto* image = new TImage(&form);
  image->SetName("Picture1");
  image->SetParent(&form);
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(3, 2);
  bitmap.Canvas()->Brush()->SetColor(clTeal);
  bitmap.Canvas()->FillRect(RECT{0, 0, 3, 2});
  image->Picture()->SetGraphic(&bitmap);
  auto* pages = new TPageControl(&form);
  pages->SetName("Pages");
  pages->SetParent(&form);
  pages->SetMultiLine(true);
  auto* sheet = new TTabSheet(&form);
  sheet->SetName("Sheet1");
  sheet->SetCaption("One");
  // The sheet is attached through its page control rather than by SetParent.
  sheet->SetPageControl(pages);

  std::string stored = ComponentToText(&form);
  EXPECT_NE(stored.find("Picture.Data"), std::string::npos) << stored;
  TFormStoredTest copy(nullptr);
  TStringStream again(stored);
  copy.InitStoredFormFrom(again);
  // One comparison covers whatever the writer puts out, order included. A property the writer left
  // out would be missing from both texts, which is why single values are checked on the copy as
  // well.
  EXPECT_EQ(ComponentToText(&copy), stored);
  auto* image2 = dynamic_cast<TImage*>(copy.FindComponent("Picture1"));
  ASSERT_NE(image2, nullptr);
  ASSERT_NE(dynamic_cast<TBitmap*>(image2->Picture()->Graphic()), nullptr);
  // The far corner of the 3 by 2 picture, so both its size and its colour must have come through.
  EXPECT_EQ(image2->Picture()->Bitmap()->Canvas()->Pixels(2, 1), clTeal);
  auto* pages2 = dynamic_cast<TPageControl*>(copy.FindComponent("Pages"));
  ASSERT_NE(pages2, nullptr);
  EXPECT_TRUE(pages2->MultiLine());
  ASSERT_EQ(pages2->PageCount(), 1);
  EXPECT_EQ(pages2->Pages(0)->Caption(), "One");
  // The test did not choose an active page; the only sheet must have become it on reading.
  EXPECT_EQ(pages2->ActivePage(), pages2->Pages(0));
}

TEST(Forms, AStoredFormKeepsTheComponentsItOwnsBesideItsControls) {
  TFormStoredTest form(nullptr);
  ReadStoredTestForm(form);
  auto* timer = new TTimer(&form);
  timer->SetName("Ticker");
  timer->SetInterval(375);
  timer->SetEnabled(false);
  auto* unnamed = new TTimer(&form);  // stored by its class alone
  unnamed->SetInterval(125);
  unnamed->SetEnabled(false);
  auto* menu = new TMainMenu(&form);
  menu->SetName("Menus");
  auto* item = new TMenuItem(&form);
  item->SetName("GameItem");
  item->SetCaption("&Game");
  menu->Items()->Add(item);

  const std::string stored = ComponentToText(&form);
  // Controls first, then the components that sit on none, each once.
  const size_t button = stored.find("object OkButton: TButton");
  const size_t ticker = stored.find("object Ticker: TTimer");
  const size_t menus = stored.find("object Menus: TMainMenu");
  // Needed before the order is compared: a failed search gives npos, the largest size_t, and
  // `button < ticker` would then pass for a timer that is not there.
  ASSERT_NE(ticker, std::string::npos) << stored;
  ASSERT_NE(menus, std::string::npos) << stored;
  EXPECT_LT(button, ticker) << stored;
  EXPECT_EQ(stored.find("object Ticker", ticker + 1), std::string::npos) << stored;
  // Matches the entry as a whole: no name before the class, and just these two properties one
  // level deeper.
  EXPECT_NE(stored.find("object TTimer\n    Enabled = False\n    Interval = 125\n"), std::string::npos) << stored;
  // Equal first and last positions mean the text holds the item no more than once. That it is
  // there at all is shown by the copied menu below.
  EXPECT_EQ(stored.find("object GameItem"), stored.rfind("object GameItem")) << "a menu item sits in its menu only";

  TFormStoredTest copy(nullptr);
  TStringStream again(stored);
  copy.InitStoredFormFrom(again);
  EXPECT_EQ(ComponentToText(&copy), stored);
  auto* timer2 = dynamic_cast<TTimer*>(copy.FindComponent("Ticker"));
  ASSERT_NE(timer2, nullptr);
  EXPECT_EQ(timer2->Interval(), 375u);
  EXPECT_FALSE(timer2->Enabled());
  int unnamedTimers = 0;
  for (int i = 0; i < copy.ComponentCount(); ++i) {
    auto* t = dynamic_cast<TTimer*>(copy.Components(i));
    // Without a name it cannot be fetched by FindComponent, so the owned components are searched
    // for a timer with an empty name and the interval 125.
    if (t && t->Name().empty() && t->Interval() == 125u) ++unnamedTimers;
  }
  EXPECT_EQ(unnamedTimers, 1);
  auto* menu2 = dynamic_cast<TMainMenu*>(copy.FindComponent("Menus"));
  ASSERT_NE(menu2, nullptr);
  ASSERT_EQ(menu2->Items()->Count(), 1);
  EXPECT_EQ(menu2->Items()->Items(0)->Caption(), "&Game");
}

namespace {

// The texts of the message box with this caption, closed with Enter; filled by a timer that
// runs inside the box's own message loop.
struct BoxAnswer {
  std::string Caption;
  std::vector<std::string> Texts;
  bool Done = false;
};
// The timer procedure has no parameter for user data, so the box to look for is handed over here;
// null means there is none.
BoxAnswer* pendingBox = nullptr;

// The answer record comes in through the enumeration's data value. Returning TRUE keeps the
// enumeration going, and a text longer than 255 characters is cut.
BOOL CALLBACK CollectText(HWND child, LPARAM data) {
  char text[256] = {0};
  GetWindowTextA(child, text, sizeof text);
  reinterpret_cast<BoxAnswer*>(data)->Texts.push_back(text);
  return TRUE;
}

void CALLBACK CloseBoxTimer(HWND, UINT, UINT_PTR id, DWORD) {
  if (!pendingBox || pendingBox->Done) return;
  HWND box = FindWindowA("#32770", pendingBox->Caption.c_str());
  // The box may not be up yet; the timer stays alive and looks again at the next tick.
  if (!box || !IsWindowVisible(box)) return;
  EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(pendingBox));
  // Posted, so the box closes after this procedure has returned to the box's own loop.
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  pendingBox->Done = true;
  // A timer set without a window is known only by the id Windows gave it, which arrives here as a
  // parameter; the test does not keep the value from SetTimer.
  KillTimer(nullptr, id);
}

}  // namespace

TEST(Application, UnhandledExceptionsShowTheirMessageInABox) {
  // The title becomes the caption of the box, which is how the timer procedure finds it.
  Application->SetTitle("Framework test");
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->OnClick = [](TObject*) { throw EInvalidOperation("Nothing to spin"); };
  BoxAnswer answer{"Framework test", {}, false};
  pendingBox = &answer;
  // Must be running before the click: SendMessageA does not return until the box has been closed,
  // and only the timer closes it.
  SetTimer(nullptr, 0, 20, CloseBoxTimer);
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  pendingBox = nullptr;
  EXPECT_TRUE(answer.Done);
  EXPECT_NE(std::find(answer.Texts.begin(), answer.Texts.end(), "Nothing to spin."), answer.Texts.end())
      << "the message ends with a full stop";
}

TEST(Application, RunEndsWhenTheMainFormCloses) {
  TForm form(nullptr);
  PlaceForm(form);
  bool shown = false;
  // The test does not call Show itself, so reaching this handler proves that Run shows the main
  // form. The close is queued for the loop that follows.
  form.OnShow = [&](TObject*) {
    shown = true;
    PostMessageA(form.Handle(), WM_CLOSE, 0, 0);
  };
  Application->SetMainForm(&form);
  Application->Run();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Application->Terminated());
  // Application outlives this local form and must not keep pointing at it; the ended state is
  // reset too, so that later tests find the program running.
  Application->SetMainForm(nullptr);
  Application->ResetTerminated();
  // Nothing of the quit is left to end the next loop.
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

TEST(Application, HintsShowForTheControlUnderTheMouseAndHide) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  // Two parts split by the bar: the hint window shows the first, while Application->Hint() returns
  // the whole string.
  button->SetHint("Spin the reels|Starts a game");
  button->SetShowHint(true);
  auto* plain = new TButton(&form);
  plain->SetParent(&form);
  plain->SetLeft(100);
  int hints = 0;
  Application->OnHint = [&](TObject*) { ++hints; };
  // Keeps the wait short; the pause is set to 500 at the end because the setting outlasts the
  // test.
  Application->SetHintPause(1);
  form.Show();
  // A posted move stands in for the real mouse, whose position the test does not control.
  PostMessageA(button->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  ASSERT_TRUE(PumpUntil([] { return Application->HintShowing(); }));
  char text[64] = {0};
  GetWindowTextA(Application->HintWindow(), text, sizeof text);
  EXPECT_STREQ(text, "Spin the reels");
  EXPECT_EQ(Application->Hint(), "Spin the reels|Starts a game");
  // Another control without a hint takes it away.
  PostMessageA(plain->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  Drain();
  EXPECT_FALSE(Application->HintShowing());
  EXPECT_EQ(Application->Hint(), "");
  // At least one call for the hint appearing and one for it going away; further calls are allowed.
  EXPECT_GE(hints, 2);
  // Shows a hint directly, with neither a control nor a pause involved, and HideHint must take it
  // down again.
  Application->ActivateHint(POINT{10, 10}, "Now");
  EXPECT_TRUE(Application->HintShowing());
  Application->HideHint();
  EXPECT_FALSE(Application->HintShowing());
  Application->OnHint = nullptr;
  Application->SetHintPause(500);
  SetMouseControl(nullptr);
}
