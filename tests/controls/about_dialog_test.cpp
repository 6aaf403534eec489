/*
 * Checks an about dialog in two layers: the texts it picks and the box it shows. The text and
 * placement helpers are called directly. The built box is examined through Open, which runs
 * Execute, copies what it needs into a SeenBox from the OnCustomize callback and posts a close, so
 * the expectations work on the copy once the form is gone. The system's own box is found and
 * closed by a thread timer instead. The application's title, the library's about texts and
 * standardBoxTitle are shared by the whole program, so a test that uses them sets them first.
 */
#include "gtest_win.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "controls/about_dialog.h"
#include "controls/form_styler.h"
#include "controls/labels.h"
#include "controls/lux_application.h"
#include "controls/push_button.h"
#include "framework/extctrls.h"
#include "framework/filer.h"
#include "framework/forms.h"

namespace {

// A clock that moves on by itself when waited on, so the opening animation runs at once.
class StepClock : public TLUXAnimationClock {
 public:
  double NowMs() override { return now; }
  // Jumps to the deadline without sleeping. A deadline already past leaves the time alone, so the
  // clock does not run backwards: at 40, waiting for 56 gives 56, and then waiting for 30 stays at
  // 56 but is still counted.
  void WaitUntilMs(double deadline) override {
    ++Waits;
    if (deadline > now) now = deadline;
  }
  double now = 0;
  int Waits = 0;
};

// What the built box looked like as it opened (the box is gone once Execute returns).
struct SeenBox {
  int FormWidth = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::string Caption;
  // Stays false both when the styler is switched off and when the form holds none.
  bool StylerEnabled = false;
  struct Part {
    std::string Text;
    RECT Bounds{};
    bool Visible = false;
  };
  Part Title, Version, Description, Copyright, Jump, EMail, Captions, Values, Separator, Ok, Image;
  std::string OkHint, ImageHint;
  bool FormShowsHints = false;
};

// Copies one control's state, found by component name. A name that is missing, or that belongs to
// a component which is not a control, gives an empty part with no text, a zero rectangle and
// Visible false, so an expectation fails instead of a null pointer being followed.
SeenBox::Part Look(TCustomForm* form, const char* name) {
  SeenBox::Part part;
  auto* control = dynamic_cast<TControl*>(form->FindComponent(name));
  if (!control) return part;
  part.Text = control->Caption();
  // Right and bottom lie just outside the control, so the bottom of one line plus its gap is
  // directly the top of the next.
  part.Bounds = RECT{control->Left(), control->Top(), control->Left() + control->Width(),
                     control->Top() + control->Height()};
  part.Visible = control->Visible();
  return part;
}

// Executes the dialog and notes the box as it opens, then closes it from its own queue.
SeenBox Open(TLUXAboutDlg& dialog, bool* result = nullptr) {
  // Static because the dialog is handed a pointer and outlives this call; the time simply runs on
  // from one box to the next.
  static StepClock clock;
  dialog.SetAnimationClock(&clock);
  SeenBox seen;
  // The handler writes into this call's locals, so it serves only the Execute below; each Open
  // installs its own before running the dialog.
  dialog.OnCustomize = [&](TObject* sender) {
    auto* form = static_cast<TCustomForm*>(sender);
    seen.FormWidth = form->Width();
    seen.ClientWidth = form->ClientWidth();
    seen.ClientHeight = form->ClientHeight();
    seen.Caption = form->Caption();
    seen.FormShowsHints = form->ShowHint();
    // The styler is looked up by type, not by name as the other parts are.
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* styler = dynamic_cast<TLUXFormStyler*>(form->Components(i))) seen.StylerEnabled = styler->Enabled();
    using namespace about_box;
    seen.Title = Look(form, kTitle);
    seen.Version = Look(form, kVersion);
    seen.Description = Look(form, kDescription);
    seen.Copyright = Look(form, kCopyright);
    seen.Jump = Look(form, kJump);
    seen.EMail = Look(form, kEMail);
    seen.Captions = Look(form, kMemoryCaptions);
    seen.Values = Look(form, kMemoryValues);
    seen.Separator = Look(form, kSeparator);
    seen.Ok = Look(form, kOkButton);
    seen.Image = Look(form, kImage);
    // These two lookups are not checked for null, so the button and the image must exist in every
    // icon style; with isNone the image is there but hidden.
    seen.OkHint = static_cast<TControl*>(form->FindComponent(kOkButton))->Hint();
    seen.ImageHint = static_cast<TControl*>(form->FindComponent(kImage))->Hint();
    // Posted rather than sent: the message waits in the queue until a message loop fetches it, so
    // the form is not closed while its own callback is still running.
    PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
  };
  const bool shown = dialog.Execute();
  if (result) *result = shown;
  return seen;
}

// Application title and the library's about texts for one test, put back afterwards.
struct AppTexts {
  // The title is saved in the initializer list, before the body replaces it. Restoring in the
  // destructor also covers a test that an ASSERT leaves early.
  AppTexts() : title(Application->Title()) {
    Application->SetTitle("Probe Slots");
    LUXApplication()->SetAboutCopyright("Library Holders");
    LUXApplication()->SetAboutVersion("9.8");
  }
  ~AppTexts() {
    Application->SetTitle(title);
    LUXApplication()->SetAboutCopyright("");
    LUXApplication()->SetAboutVersion("");
  }
  std::string title;
};

// Other tests lean on these values: Open never sets a style, for example, and gets the built box
// because bsLUX is the default.
TEST(AboutDialog, StartsWithItsDefaults) {
  TLUXAboutDlg dialog(nullptr);
  EXPECT_EQ(dialog.IconStyle(), isExtended);
  EXPECT_EQ(dialog.AppNameSize(), 22);
  EXPECT_EQ(dialog.Style(), bsLUX);
  EXPECT_EQ(dialog.UseResVersionInfoStyle(), vsProg);
  EXPECT_FALSE(dialog.UseDefault());
  EXPECT_FALSE(dialog.UseResInfo());
  EXPECT_TRUE(dialog.Icon()->Empty());
  EXPECT_EQ(dialog.Effect(), deNone);
}

// Each text is taken from the first source that has one: the dialog's own property, then the
// version resource if UseResInfo is set, then the library's texts if UseDefault is set. The name
// alone falls back to the application's title with both switches off.
TEST(AboutDialog, TextsComeFromTheDialogTheVersionResourceOrTheApplication) {
  AppTexts app;
  // The version resource of this test program: product "Reel Probe", version "2.4 beta",
  // copyright "(c) 2026 Nobody", file version 7.31.402.5003.
  struct Case {
    const char* Appname;
    const char* Copyright;
    const char* Version;
    bool UseResInfo;
    bool UseDefault;
    TLUXAboutVersionStyle Style;
    const char* Name;
    const char* CopyrightText;
    const char* VersionLine;
  };
  const Case cases[] = {
      {"Zelmora", "Mine", "17.3", true, true, vsFileBuild, "Zelmora", "Mine", "17.3"},
      {"", "", "", false, false, vsProg, "Probe Slots", "", ""},
      {"  ", "", "", true, false, vsProg, "Reel Probe", "\r(c) 2026 Nobody", "Version 2.4 beta"},
      {"", "", "", true, false, vsFileShort, "Reel Probe", "\r(c) 2026 Nobody", "Version 7.31"},
      {"", "", "", true, false, vsFileFull, "Reel Probe", "\r(c) 2026 Nobody", "Version 7.31.402.5003"},
      {"", "", "", true, false, vsFileBuild, "Reel Probe", "\r(c) 2026 Nobody", "Version 7.31 (Build 402.5003)"},
      {"", "", "", false, true, vsFileBuild, "Probe Slots", "\rLibrary Holders", "Version 9.8"},
  };
  for (const Case& c : cases) {
    TLUXAboutDlg dialog(nullptr);
    dialog.SetAppname(c.Appname);
    dialog.SetCopyright(c.Copyright);
    dialog.SetVersion(c.Version);
    dialog.SetUseResInfo(c.UseResInfo);
    dialog.SetUseDefault(c.UseDefault);
    dialog.SetUseResVersionInfoStyle(c.Style);
    EXPECT_EQ(AboutBoxName(dialog), c.Name) << c.Name << " " << c.VersionLine;
    EXPECT_EQ(AboutBoxCopyright(dialog), c.CopyrightText) << c.Name << " " << c.VersionLine;
    EXPECT_EQ(AboutBoxVersionLine(dialog), c.VersionLine) << c.Name << " " << c.VersionLine;
  }
}

// The name and the caption travel in one string, parted by '#', which is how ShellAbout tells the
// title bar's text from the line inside the box.
TEST(AboutDialog, TheSystemsBoxGetsTheNameWithItsCaptionAndTextsItsBuffersHold) {
  TLUXAboutDlg dialog(nullptr);
  dialog.SetStyle(bsStandard);
  dialog.SetAppname("Zelmora");
  dialog.SetCopyright("Mine");
  TLUXStandardAboutTexts texts = StandardAboutTexts(dialog);
  EXPECT_EQ(texts.App, "Zelmora");
  EXPECT_EQ(texts.Other, "Mine");
  dialog.SetCaptionTitle("About the game");
  EXPECT_EQ(StandardAboutTexts(dialog).App, "Zelmora#About the game");

  dialog.SetAppname(std::string(300, 'n'));
  dialog.SetCopyright(std::string(256, 'c') + "tail");
  texts = StandardAboutTexts(dialog);
  EXPECT_EQ(texts.App, std::string(255, 'n'));
  EXPECT_EQ(texts.Other, std::string(255, 'c'));
}

// The system's about box is a modal dialog of this thread: a thread timer, run by its modal loop,
// notes its title and closes it.
std::string standardBoxTitle;
// Called for each top-level window of the thread: TRUE goes on to the next window, FALSE ends the
// search.
BOOL CALLBACK CloseIfStandardBox(HWND window, LPARAM) {
  char className[16] = {0};
  GetClassNameA(window, className, sizeof className);
  // "#32770" is the window class of the system's dialogs. A dialog that is not visible yet is
  // passed over, and the next timer tick looks again.
  if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
  char title[256] = {0};
  GetWindowTextA(window, title, sizeof title);
  standardBoxTitle = title;
  // The same command that pressing OK sends, so the dialog ends in its normal way.
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}
// Ticks go on until a title has been noted. The timer belongs to no window, so it is stopped by
// the id passed in here.
void CALLBACK CloseStandardBox(HWND, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), CloseIfStandardBox, 0);
  if (!standardBoxTitle.empty()) KillTimer(nullptr, timer);
}

TEST(AboutDialog, TheSystemsBoxShowsTheNameAndReportsThatItShowed) {
  TLUXAboutDlg dialog(nullptr);
  dialog.SetStyle(bsStandard);
  dialog.SetAppname("Zelmora");
  dialog.SetCaptionTitle("Quintessa");
  dialog.SetCopyright("Mine");
  // The noted title is also the timer's stop signal; one left from an earlier run would stop the
  // timer at its first tick, perhaps before the box is visible.
  standardBoxTitle.clear();
  // Without a window the system ignores the id 0 and returns a new one, which is needed to stop
  // the timer.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseStandardBox);
  EXPECT_TRUE(dialog.Execute());
  // Covers an Execute that returns without the callback having found a box; after a normal run the
  // timer is already gone and this call changes nothing.
  KillTimer(nullptr, timer);
  // The system may add words of its own to the title, so only the name is looked for.
  EXPECT_NE(standardBoxTitle.find("Zelmora"), std::string::npos) << standardBoxTitle;
}

// The line heights and the text width are measured on the label itself first, so the expected
// positions hold for whatever font the label uses.
TEST(AboutDialog, PlacingALineWrapsItInTheColumnAndMovesTheColumnByItsHeightAndGap) {
  TForm form(nullptr);
  auto* label = new TLUXSimpleLabel(&form);
  label->SetParent(&form);
  label->SetMultiLine(true);
  label->SetBounds(0, 0, 200, 0);
  label->SetCaption("Two words");
  const int lineHeight = label->Height(), textWidth = label->Width();
  ASSERT_GT(lineHeight, 0);
  // The cases below use columns 100 wide, so the text must fit one on a single line. It also keeps
  // cut above 204, which makes that column cross the form's edge at 300.
  ASSERT_LT(textWidth, 100);
  // Ten pixels less than the text needs forces the break between the two words.
  label->SetBounds(0, 0, textWidth - 10, 0);
  label->RepaintRequest();
  const int twoLineHeight = label->Height();
  ASSERT_GT(twoLineHeight, lineHeight + lineHeight / 2);
  struct Case {
    const char* Text;
    int Gap;
    int X, W;
    int ExpectedY;
    int ExpectedLines;  // 0: not placed, else 1 or 2
  };
  // With a text 60 wide, cut is 244: the column would reach 344, but the room ends at 294, which
  // leaves 50 pixels, ten too few for one line.
  const int cut = 300 - 6 - textWidth + 10;  // a column that the form's edge cuts short of the text
  const Case cases[] = {
      {"", 10, 20, 100, 50, 0},                                    // nothing to show: the column stays
      {"Two words", 0, 20, 100, 50, 1},                            // placed, the column stays
      {"Two words", 7, 20, 100, 50 + lineHeight + 7, 1},           // the same text placed again
      {"Two words", 1, cut, 100, 50 + twoLineHeight + 1, 2},      // wrapped 6 pixels inside the form
      {"Two words", 3, 20, textWidth - 10, 50 + twoLineHeight + 3, 2},  // wrapped in a narrow column
  };
  for (const Case& c : cases) {
    // Bounds that no placement would give, so an untouched label can be told from a placed one and
    // no case inherits the size of the one before.
    label->SetBounds(1, 2, 3, 4);
    TLUXAboutColumn column{c.X, 50, c.W};
    PlaceAboutLabel(label, c.Text, c.Gap, column, 300);
    EXPECT_EQ(column.Y, c.ExpectedY) << c.Text << " at " << c.X << " gap " << c.Gap;
    if (c.ExpectedLines == 0) {
      EXPECT_EQ(label->Left(), 1) << "untouched";
      continue;
    }
    EXPECT_EQ(label->Caption(), c.Text);
    EXPECT_EQ(label->Left(), c.X);
    EXPECT_EQ(label->Top(), 50);
    EXPECT_EQ(label->Height(), c.ExpectedLines == 1 ? lineHeight : twoLineHeight) << c.Text << " at " << c.X;
    // The right limit is the column's own end, such as 20 + 100 = 120, or 294 when the column
    // would pass the form's 300.
    EXPECT_LE(label->Left() + label->Width(), std::max(c.X + c.W > 300 ? 294 : c.X + c.W, c.X)) << c.Text;
  }
}

// A ColumnLeft of -1 means that the text column follows the image, whose width depends on the
// system's icon size; the other two styles have a fixed column.
TEST(AboutDialog, TheBuiltBoxIsAsWideAsItsIconStyleSays) {
  struct Case {
    TLUXAboutIconStyle Style;
    int Width;
    int ColumnLeft;
    int TitleTop;
  };
  const Case cases[] = {{isExtended, 440, -1, 24}, {isStandard, 410, 60, 12}, {isNone, 340, 10, 10}};
  for (const Case& c : cases) {
    TLUXAboutDlg dialog(nullptr);
    dialog.SetAppname("Zelmora");
    dialog.SetIconStyle(c.Style);
    bool shown = false;
    const SeenBox box = Open(dialog, &shown);
    EXPECT_TRUE(shown);
    EXPECT_EQ(box.FormWidth, c.Width) << c.Style;
    EXPECT_EQ(box.Title.Bounds.top, c.TitleTop) << c.Style;
    EXPECT_EQ(box.Image.Visible, c.Style != isNone) << c.Style;
    // Icons 32 wide give an image of 2 * 32 + 8 = 72, and the column starts 8 pixels after its
    // right edge.
    const int columnLeft = c.ColumnLeft >= 0 ? c.ColumnLeft : box.Image.Bounds.right + 8;
    EXPECT_EQ(box.Title.Bounds.left, columnLeft) << c.Style;
    EXPECT_EQ(box.Separator.Bounds.left, columnLeft) << c.Style;
    if (c.Style == isExtended) {
      // Twice the icon and the 8 pixels of frame and shadow.
      EXPECT_EQ(box.Image.Bounds.right - box.Image.Bounds.left, 2 * GetSystemMetrics(SM_CXICON) + 8);
      EXPECT_EQ(box.Separator.Bounds.right, box.ClientWidth - 6);
    }
  }
}

// Positions are compared with the line above, since text heights depend on the fonts. The version
// line takes the lower of two places: a title ending at 40 puts it at 66, one ending at 60 puts it
// at 70.
TEST(AboutDialog, TheBuiltBoxStacksItsLinesAndEndsBelowTheOkButton) {
  AppTexts app;
  TLUXAboutDlg dialog(nullptr);
  dialog.SetIconStyle(isStandard);
  dialog.SetAppNameSize(18);
  dialog.SetAppname("Zelmora");
  dialog.SetVersion("17.3");
  dialog.SetDescription("A slot machine.");
  dialog.SetCopyright("Mine");
  dialog.SetJump("http://zelmora.example/");
  dialog.SetEMail("play@zelmora.example");
  dialog.SetCaptionFill(true);
  // Hints are matched by position, so the middle entry is needed to make the icon's hint the
  // third.
  dialog.Hints()->Add("Close the box");
  dialog.Hints()->Add("not shown");
  dialog.Hints()->Add("The game's icon");
  const SeenBox box = Open(dialog);

  EXPECT_EQ(box.Caption, "Info Probe Slots...") << "the default caption";
  EXPECT_TRUE(box.StylerEnabled) << "CaptionFill paints the caption";
  EXPECT_EQ(box.Title.Text, "Zelmora");
  EXPECT_EQ(box.Version.Text, "17.3") << "a version given is shown as it stands";
  // Under the title (at least 66 down), each line under the one before by its gap.
  EXPECT_EQ(box.Version.Bounds.top, std::max<int>(box.Title.Bounds.bottom + 10, 66));
  EXPECT_EQ(box.Description.Bounds.top, box.Version.Bounds.bottom + 4);
  EXPECT_EQ(box.Copyright.Bounds.top, box.Description.Bounds.bottom + 24);
  EXPECT_EQ(box.Jump.Bounds.top, box.Copyright.Bounds.bottom + 1);
  EXPECT_EQ(box.EMail.Bounds.top, box.Jump.Bounds.bottom + 3);
  EXPECT_EQ(box.Separator.Bounds.top, box.EMail.Bounds.bottom + 6);
  EXPECT_EQ(box.Separator.Bounds.bottom - box.Separator.Bounds.top, 2);
  EXPECT_TRUE(box.Jump.Visible);
  EXPECT_TRUE(box.EMail.Visible);
  // The memory summary: captions, and the values beside them.
  EXPECT_EQ(box.Captions.Bounds.top, box.Separator.Bounds.top + 9);
  EXPECT_EQ(box.Captions.Text, "Available Memory:\rPlatform, CPU:");
  EXPECT_EQ(box.Values.Bounds.left, box.Captions.Bounds.right);
  EXPECT_EQ(box.Values.Bounds.top, box.Captions.Bounds.top);
  // The line break right after KB shows that the memory figure ends the first line, level with its
  // caption, and the platform follows on the second.
  EXPECT_NE(box.Values.Text.find(" KB\r"), std::string::npos) << box.Values.Text;
  EXPECT_NE(box.Values.Text.find(" or compatible"), std::string::npos) << box.Values.Text;
  // The OK button at the right, under the summary; the box ends 6 pixels below it.
  const int summaryBottom = std::max(box.Captions.Bounds.bottom, box.Values.Bounds.bottom);
  // The taller of the two summary labels counts: captions ending at 300 and values ending at 326
  // put the button at 350.
  EXPECT_EQ(box.Ok.Bounds.top, summaryBottom + 24);
  EXPECT_EQ(box.Ok.Bounds.right, box.ClientWidth - 6);
  EXPECT_EQ(box.ClientHeight, box.Ok.Bounds.bottom + 6);
  // Hints: the first line for the button, the third for the icon.
  EXPECT_TRUE(box.FormShowsHints);
  EXPECT_EQ(box.OkHint, "Close the box");
  EXPECT_EQ(box.ImageHint, "The game's icon");
}

TEST(AboutDialog, MissingLinksHideTheirLinesAndStillTakeTheirRoom) {
  TLUXAboutDlg dialog(nullptr);
  dialog.SetAppname("Zelmora");
  dialog.SetCopyright("Mine");
  const SeenBox box = Open(dialog);
  EXPECT_FALSE(box.Jump.Visible);
  EXPECT_FALSE(box.EMail.Visible);
  EXPECT_EQ(box.Separator.Bounds.top, box.Copyright.Bounds.bottom + 1 + 6 + 6);
  EXPECT_FALSE(box.StylerEnabled);

  // Only a link: it takes the larger gap.
  dialog.SetJump("http://zelmora.example/");
  // The same dialog is opened a second time, so the box has to follow the link set since the
  // first.
  const SeenBox linked = Open(dialog);
  EXPECT_TRUE(linked.Jump.Visible);
  EXPECT_EQ(linked.Separator.Bounds.top, linked.Jump.Bounds.bottom + 6 + 6);
}

// Uses a clock of its own instead of Open's, so that Waits counts this box's animation alone.
TEST(AboutDialog, TheBoxOpensWithTheDialogsAnimation) {
  TLUXAboutDlg dialog(nullptr);
  StepClock clock;
  dialog.SetEffect(deExplode);
  dialog.SetAppname("Zelmora");
  dialog.OnCustomize = [](TObject* sender) {
    PostMessageA(static_cast<TCustomForm*>(sender)->Handle(), WM_CLOSE, 0, 0);
  };
  dialog.SetAnimationClock(&clock);
  EXPECT_TRUE(dialog.Execute());
  EXPECT_GT(clock.Waits, 0) << "the frames wait on the dialog's clock";
}

// The stored values for effect, icon style, name size, style and version style all differ from the
// defaults, so a property that was not read shows up as a failure.
TEST(AboutDialog, TheMainWindowsStoredDialogKeepsItsSettings) {
  TForm form(nullptr);
  ReadComponentFromText(&form,
                        "object F: TForm\n  object DialogAbout: TLUXAboutDlg\n    CaptionFill = True\n"
                        "    Colors = 255\n    Effect = deExplode\n    ListIndex = 1\n"
                        "    Appname = 'Zelmora '#174\n    Copyright = 'Mine'\n    IconStyle = isStandard\n"
                        "    AppNameSize = 18\n    Version = '17.3'\n    Style = bsStandard\n"
                        "    UseResVersionInfoStyle = vsFileBuild\n  end\nend\n",
                        "about");
  auto* dialog = dynamic_cast<TLUXAboutDlg*>(form.FindComponent("DialogAbout"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->CaptionFill());
  EXPECT_EQ(dialog->Colors(), 255);
  EXPECT_EQ(dialog->Effect(), deExplode);
  EXPECT_EQ(dialog->ListIndex(), 1);
  // In form text, #174 is a character given by its number; 174 is 0xAE, and it joins the quoted
  // part before it.
  EXPECT_EQ(dialog->Appname(), "Zelmora \xAE");
  EXPECT_EQ(dialog->Copyright(), "Mine");
  EXPECT_EQ(dialog->IconStyle(), isStandard);
  EXPECT_EQ(dialog->AppNameSize(), 18);
  EXPECT_EQ(dialog->Version(), "17.3");
  EXPECT_EQ(dialog->Style(), bsStandard);
  EXPECT_EQ(dialog->UseResVersionInfoStyle(), vsFileBuild);
}

}  // namespace
