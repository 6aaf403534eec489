/*
 * Runs a dialog component's modal loop on a real form and checks what the form looked like while
 * it was up. A run goes from DialogScene::Run into ShowDialogForm, which calls OnCustomize; that
 * handler records caption, placement and styler state in the scene and queues the close that lets
 * the run return. The tests then compare those records, which each run overwrites. StepClock
 * stands in for real time, so animated runs finish without waiting. The first and last tests need
 * no modal run.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "controls/dialogs.h"
#include "controls/form_fill.h"
#include "controls/form_styler.h"
#include "controls/push_button.h"
#include "controls/resource_lists.h"
#include "framework/filer.h"
#include "framework/forms.h"

namespace {

// A clock that moves on by itself when waited on: an animation runs at once, and its frames'
// deadlines are noted.
class StepClock : public TLUXAnimationClock {
 public:
  double NowMs() override { return now; }
  // A deadline already past is noted too but does not turn the clock back, so NowMs never
  // decreases.
  void WaitUntilMs(double deadline) override {
    Deadlines.push_back(deadline);
    if (deadline > now) now = deadline;
  }
  double now = 1000;
  std::vector<double> Deadlines;
};

// A dialog form closed from its own message queue once it shows.
struct DialogScene {
  // Styler and fill start disabled, so a hooked styler or an enabled fill after a run is the work
  // of the run itself.
  DialogScene() : dialog(nullptr) {
    dialog.SetAnimationClock(&clock);
    form = new TForm(nullptr);
    form->SetBorderStyle(bsDialog);
    form->SetBounds(0, 0, 240, 120);
    styler = new TLUXFormStyler(form);
    styler->SetEnabled(false);
    fill = new TLUXBack(form);
    fill->SetEnabled(false);
    button = new TLUXButton(form);
    button->SetParent(form);
    dialog.OnCustomize = [this](TObject* sender) {
      Customized = sender;
      SeenCaption = form->Caption();
      GetWindowRect(form->Handle(), &Placed);
      StylerHooked = styler->Hooked();
      // Posted, not sent: the message waits in the queue until this handler has returned and the
      // modal loop fetches it. Without it Run would not come back.
      PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
    };
  }
  ~DialogScene() { delete form; }
  int Run(TControl* reference = nullptr) { return ShowDialogForm(dialog, form, reference, "Info Game...", fill, styler); }
  // Declared before the dialog, which is given its address: members are destroyed in reverse
  // order, so the clock outlives the dialog.
  StepClock clock;
  TLUXBaseDialog dialog;
  TForm* form;
  TLUXFormStyler* styler;
  TLUXBack* fill;
  TLUXButton* button;
  TObject* Customized = nullptr;
  std::string SeenCaption;
  RECT Placed{};
  bool StylerHooked = false;
};

TEST(Dialogs, StartWithTheirDefaults) {
  TLUXBaseDialog dialog(nullptr);
  EXPECT_EQ(dialog.Effect(), deNone);
  EXPECT_TRUE(dialog.CtlXP());
  EXPECT_TRUE(dialog.ShowHints());
  EXPECT_FALSE(dialog.CaptionFill());
  EXPECT_EQ(dialog.Colors(), 32);
  EXPECT_EQ(dialog.Position(), bpCenter);
  EXPECT_EQ(dialog.RelatePos(), brScreen);
  EXPECT_FALSE(dialog.Execute());
  // Indexes 4 and then -1 are written; 4 has to remain.
  dialog.SetImageIndex(4);
  dialog.SetImageIndex(-1);
  EXPECT_EQ(dialog.ImageIndex(), 4) << "a negative index keeps the old one";
}

TEST(Dialogs, TheModalRunPlacesCaptionsAndCustomizesTheForm) {
  DialogScene s;
  s.dialog.SetCtlXP(false);
  const int result = s.Run();
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(s.Customized, s.form) << "OnCustomize has the form as the sender";
  EXPECT_EQ(s.SeenCaption, "Info Game...") << "without a title, the default caption";
  EXPECT_EQ(s.dialog.ShowingForm(), nullptr) << "let go once closed";
  EXPECT_FALSE(s.StylerHooked) << "no painted caption without CaptionFill";
  EXPECT_FALSE(s.button->CtlXP()) << "the dialog's theme flag reaches the form's controls";
  // In the middle of the screen.
  const int w = s.Placed.right - s.Placed.left, h = s.Placed.bottom - s.Placed.top;
  // The size comes from the window as shown. On a screen 1920 wide, a form 240 wide would start at
  // (1920 - 240) / 2 = 840.
  EXPECT_EQ(s.Placed.left, (GetSystemMetrics(SM_CXSCREEN) - w) / 2);
  EXPECT_EQ(s.Placed.top, (GetSystemMetrics(SM_CYSCREEN) - h) / 2);
  EXPECT_TRUE(s.clock.Deadlines.empty()) << "no animation without an effect";

  // With a title, the painted caption in the dialog's colours, and at the bottom right.
  s.dialog.SetCaptionTitle("About");
  s.dialog.SetCaptionFill(true);
  s.dialog.SetColors(255);
  s.dialog.SetPosition(bpBottomRight);
  s.Run();
  EXPECT_EQ(s.SeenCaption, "About");
  EXPECT_TRUE(s.StylerHooked);
  EXPECT_EQ(s.styler->Colors(), 236) << "as many as a gradient takes";
  EXPECT_TRUE(s.styler->Options().Contains(fsCheckSystemGradient));
  // A RECT's right and bottom lie one past the last pixel, so touching the edge means equality
  // with the full screen size, taskbar included.
  EXPECT_EQ(s.Placed.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(s.Placed.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST(Dialogs, TheReferenceControlOrTheRelationGivesTheRectangle) {
  DialogScene s;
  TForm owner(nullptr);
  owner.SetBounds(100, 80, 500, 400);
  // The window must exist before GetWindowRect can measure it; the owner is never shown.
  owner.HandleNeeded();
  RECT bounds;
  GetWindowRect(owner.Handle(), &bounds);
  s.dialog.SetPosition(bpTopLeft);
  // RelatePos is still brScreen here, so the reference control takes precedence over it.
  s.Run(&owner);
  EXPECT_EQ(s.Placed.left, bounds.left);
  EXPECT_EQ(s.Placed.top, bounds.top);
}

TEST(Dialogs, TheExplodeAnimationIsPacedByTheDialogsClock) {
  DialogScene s;
  s.dialog.SetEffect(deExplode);
  s.Run();
  ASSERT_EQ(s.clock.Deadlines.size(), 80u) << "forty frames, drawn and then taken away";
  for (size_t i = 1; i < s.clock.Deadlines.size(); ++i)
    EXPECT_GT(s.clock.Deadlines[i], s.clock.Deadlines[i - 1]) << i;
  // Clearing drops the noted deadlines but not the time reached, so the second count starts from
  // zero while the clock runs on.
  s.clock.Deadlines.clear();
  s.dialog.SetEffect(deExplodeExt);
  s.Run();
  EXPECT_EQ(s.clock.Deadlines.size(), 160u);
}

TEST(Dialogs, ATitleWrittenWhileTheFormShowsChangesItsCaption) {
  DialogScene s;
  // Replaces the scene's own handler, so this one has to post the close itself; Placed and
  // Customized stay unset.
  s.dialog.OnCustomize = [&](TObject*) {
    s.dialog.SetCaptionTitle("Changed");
    s.SeenCaption = s.form->Caption();
    PostMessageA(s.form->Handle(), WM_CLOSE, 0, 0);
  };
  s.Run();
  EXPECT_EQ(s.SeenCaption, "Changed");
  s.dialog.SetCaptionTitle("Later");
  EXPECT_EQ(s.form->Caption(), "Changed") << "a closed dialog's form is not touched";
}

TEST(Dialogs, TheDialogsImageListBecomesTheFormsBackground) {
  DialogScene s;
  TLUXBitmapList list(nullptr);
  s.dialog.SetImageList(&list);
  s.dialog.SetListIndex(2);
  s.dialog.SetImageIndex(1);
  s.Run();
  EXPECT_EQ(s.fill->ImageList(), &list);
  EXPECT_EQ(s.fill->ListIndex(), 2);
  EXPECT_EQ(s.fill->ImageIndex(), 1);
  EXPECT_TRUE(s.fill->Enabled());
  // The list was declared after the scene and is destroyed before it, so both pointers to it are
  // cleared while it still exists.
  s.dialog.SetImageList(nullptr);
  s.fill->SetImageList(nullptr);
}

TEST(Dialogs, StoredDialogsKeepTheirSettings) {
  // The class is registered first so that the reader can turn the name in the text into an object.
  RegisterClass(TLUXBaseDialog::StaticClass());
  TForm form(nullptr);
  ReadComponentFromText(&form,
                        "object F: TForm\n  object D: TLUXBaseDialog\n    CaptionFill = True\n    Colors = 255\n"
                        "    Effect = deExplode\n    ListIndex = 1\n    Position = bpTopRight\n"
                        "    RelatePos = brMainForm\n    Hints.Strings = (\n      'one'\n      'two')\n  end\nend\n",
                        "dialogs");
  auto* dialog = dynamic_cast<TLUXBaseDialog*>(form.FindComponent("D"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->CaptionFill());
  EXPECT_EQ(dialog->Colors(), 255);
  EXPECT_EQ(dialog->Effect(), deExplode);
  EXPECT_EQ(dialog->ListIndex(), 1);
  EXPECT_EQ(dialog->Position(), bpTopRight);
  EXPECT_EQ(dialog->RelatePos(), brMainForm);
  EXPECT_EQ(dialog->Hints()->Count(), 2);
}

}  // namespace
