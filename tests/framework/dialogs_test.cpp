/*
 * Shows real modal boxes and answers them from a timer, because the call that opens a box does not
 * return until the box closes. A test fills a record on its stack, a global pointer makes it
 * visible to the timer callback, and the timer is started just before the box is shown. The
 * callback finds the box, posts the answer, marks the record done and stops its own timer. The
 * pointer is cleared once the box has returned.
 */
#include "gtest_win.h"

#include <functional>
#include <string>

#include "framework/dialogs.h"
#include "framework/forms.h"

namespace {

// Answers the next box whose caption is Caption by posting keys to the control that has the
// focus in it, from a timer that runs inside the box's own message loop.
struct Answer {
  std::string Caption;
  std::string Typed;  // characters posted first
  WPARAM Key = VK_RETURN;
  // Text of the box's prompt control, copied before the keys are posted.
  std::string PromptSeen;
  bool Done = false;
};
Answer* pending = nullptr;

void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // Ticks can arrive before the box is up or focused. Those return early and leave the timer
  // running, so the next tick tries again.
  if (!pending || pending->Done) return;
  HWND box = FindWindowA("#32770", pending->Caption.c_str());
  if (!box || !IsWindowVisible(box)) return;
  HWND focus = GetFocus();
  // Keys go to the focused control, so nothing is posted until the focus is on the box or inside
  // it.
  if (!focus || (focus != box && !IsChild(box, focus))) return;
  char prompt[256] = {};
  GetDlgItemTextA(box, kInputBoxPromptId, prompt, sizeof prompt);
  pending->PromptSeen = prompt;
  // The messages are posted, not sent, so they pass through the box's own loop, where dialog keys
  // such as Enter and Escape are handled. The cast keeps characters above 127 from being
  // sign-extended.
  for (char c : pending->Typed) PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(c), 1);
  PostMessageA(focus, WM_KEYDOWN, pending->Key, 1);
  PostMessageA(focus, WM_KEYUP, pending->Key, 0xC0000001);
  pending->Done = true;
  KillTimer(nullptr, id);
}

// Runs show() with the answer armed.
template <class Show>
auto WithAnswer(Answer& answer, Show show) {
  pending = &answer;
  // With no window given, Windows picks the timer's id itself. The callback receives that id and
  // uses it to stop the timer.
  SetTimer(nullptr, 0, 20, AnswerTimer);
  auto result = show();
  pending = nullptr;
  return result;
}

TEST(Dialogs, ConfirmationTellsOkFromCancel) {
  Answer ok{"Confirm OK", "", VK_RETURN};
  EXPECT_TRUE(WithAnswer(ok, [] { return ConfirmOkCancel("Spend 10 credits?", "Confirm OK"); }));
  EXPECT_TRUE(ok.Done);
  Answer cancel{"Confirm Cancel", "", VK_ESCAPE};
  EXPECT_FALSE(WithAnswer(cancel, [] { return ConfirmOkCancel("Spend 10 credits?", "Confirm Cancel"); }));
  EXPECT_TRUE(cancel.Done);
}

TEST(Dialogs, InformationWarningAndErrorBoxesCloseWithEnter) {
  using Show = void (*)(const std::string&, const std::string&);
  struct Case {
    Show show;
    const char* caption;
  } cases[] = {{ShowInformation, "Info box"}, {ShowWarning, "Warning box"}, {ShowError, "Error box"}};
  for (const Case& c : cases) {
    Answer a{c.caption, "", VK_RETURN};
    // The box functions return nothing, but WithAnswer stores and returns a result, so the lambda
    // supplies a dummy 0.
    WithAnswer(a, [&] {
      c.show("Something to say", c.caption);
      return 0;
    });
    EXPECT_TRUE(a.Done) << c.caption;
  }
}

TEST(Dialogs, InputQueryReturnsTheTextForOkAndKeepsTheValueForCancel) {
  Answer typed{"Teller 12", "12345", VK_RETURN};
  std::string value = "0";
  EXPECT_TRUE(WithAnswer(typed, [&] { return InputQuery("Teller 12", "How many credits?", value); }));
  EXPECT_EQ(value, "12345");  // the default was selected and typed over
  EXPECT_EQ(typed.PromptSeen, "How many credits?");

  // Here 999 is typed and then dropped by Escape, so value has to stay "0".
  Answer cancelled{"Teller 13", "999", VK_ESCAPE};
  value = "0";
  EXPECT_FALSE(WithAnswer(cancelled, [&] { return InputQuery("Teller 13", "How many credits?", value); }));
  EXPECT_EQ(value, "0");

  Answer boxCancelled{"Zelmora Timer", "77", VK_ESCAPE};
  // InputBox has no success flag: a cancelled box returns the default "5", not the typed "77".
  EXPECT_EQ(WithAnswer(boxCancelled, [] { return InputBox("Zelmora Timer", "Countdown:", "5"); }), "5");
  Answer boxTyped{"Zelmora Timer", "77", VK_RETURN};
  EXPECT_EQ(WithAnswer(boxTyped, [] { return InputBox("Zelmora Timer", "Countdown:", "5"); }), "77");
}

// Closes the next box of this thread, whatever its caption, with a command, and keeps the
// caption it had; from a timer that runs inside the box's own message loop.
struct SeenBox {
  std::string Caption;
  WPARAM Command = IDOK;
  bool Done = false;
};
SeenBox* seenBox = nullptr;

// Returning FALSE ends the enumeration, so the caller gets the first visible dialog. Its handle is
// written through the pointer carried in the LPARAM.
BOOL CALLBACK FindThreadBox(HWND window, LPARAM found) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void CALLBACK CloseAnyBox(HWND, UINT, UINT_PTR id, DWORD) {
  if (!seenBox || seenBox->Done) return;
  HWND box = nullptr;
  // The search covers this thread's windows alone, so a dialog of another program is not closed by
  // mistake.
  EnumThreadWindows(GetCurrentThreadId(), FindThreadBox, reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  char caption[256] = {};
  GetWindowTextA(box, caption, sizeof caption);
  seenBox->Caption = caption;
  PostMessageA(box, WM_COMMAND, seenBox->Command, 0);
  seenBox->Done = true;
  KillTimer(nullptr, id);
}

TEST(Dialogs, BoxesGivenNoCaptionShowTheApplicationsTitle) {
  // The title belongs to the global Application object, so it is saved here and put back at the
  // end for the tests that follow.
  const std::string before = Application->Title();
  Application->SetTitle("Quarry Reels 3");
  struct Case {
    const char* what;
    WPARAM command;
    std::function<void()> show;
  } cases[] = {
      {"message box", IDOK, [] { ShowMessage("Nothing to say"); }},
      {"warning", IDOK, [] { ShowWarning("Careful"); }},
      {"input box", IDCANCEL, [] { InputBox("", "How many?", "3"); }},
  };
  for (const Case& c : cases) {
    SeenBox seen{"", c.command, false};
    seenBox = &seen;
    SetTimer(nullptr, 0, 20, CloseAnyBox);
    c.show();
    seenBox = nullptr;
    EXPECT_TRUE(seen.Done) << c.what;
    EXPECT_EQ(seen.Caption, "Quarry Reels 3") << c.what;
  }
  Application->SetTitle(before);
}

}  // namespace
