// Fixtures for the skin tests that use real windows: a small skin whose frame widths all differ
// (so that a border read from the wrong image is caught), framework forms that carry a skin
// component read from a stored form, and message pumping.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/forms.h"
#include "skin_test_support.h"

class TSkinData;
class TSkinnedForm;

// The frame of the test skin: left 6, top 30, right 5, bottom 7 pixels; two caption buttons,
// close (action 0) and one the engine does not handle (action 5), both aligned from the right;
// the button face 10 20 30; title text shift 20 and right clip 40.
struct TestSkinFrame {
  int Left = 6;
  int Top = 30;
  int Right = 5;
  int Bottom = 7;
};
// `extraIni` is appended to its description and `extraMembers` to its members (the skinned
// controls' sections and images).
Bytes MakeTestSkinFile(const TestSkinFrame& frame = TestSkinFrame(), const std::string& extraIni = std::string(),
                       const std::vector<SkinMember>& extraMembers = {});
// The ini description of that skin (a skin file made of it alone parses with every image absent).
std::string TestSkinIni();

// Hexadecimal digits of bytes, for a stored form's binary value.
std::string HexBytes(const Bytes& bytes);

// A stored form of a TForm named `formName` carrying a TSkinData "SkinData1" of the given type
// holding `skinFile` (its SkinStream property), Active as given; `extra` lines go inside the
// component.
std::string SkinnedFormText(const std::string& formName, const std::string& formType, const Bytes& skinFile,
                            bool active = true, const std::string& formProperties = std::string(),
                            const std::string& extra = std::string());

// A TForm owned by the application, read from such a text; the skin component is returned
// through `skin` when asked.
TForm* MakeSkinnedForm(const std::string& text, TSkinData** skin = nullptr);

// Runs messages until done() answers true; false when that never happened within a generous
// bound (a safety net against hanging, not a measure of speed).
template <class Done>
bool PumpUntil(Done done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application->ProcessMessages();
  }
  return done();
}

// Runs the messages already queued.
void Drain();

// The skinned window of a handle once its WM_SKIN_START has been handled, or nullptr.
TSkinnedForm* RunningSkin(HWND window);

// Window size minus client size, and where the client area starts inside the window.
SIZE NonClientSize(HWND window);
POINT ClientOffset(HWND window);
SIZE ClientSize(HWND window);
