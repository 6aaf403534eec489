/*
 * Drives a check box on a real form with sent mouse, key and accelerator messages and with
 * property writes, then compares the events it raised and the glyph it chose with expected values.
 * BoxScene owns the form and box; its handlers append to one log, which Take empties between
 * steps. Most event tables run their rows on one box, so a row starts from the state its
 * predecessor left and the row order matters. Other tests send a form through its stored text,
 * compare painted pixels with the system's own check mark, and check the arithmetic of glyph
 * cells, theme states and automatic size.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "controls/check_box.h"
#include "controls/effect_text.h"
#include "controls/resource_lists.h"
#include "drawing_test_support.h"
#include "framework/filer.h"
#include "framework/forms.h"

using drawing_test::Bitmap24;
using drawing_test::Pixel;
using ui_test::Drain;
using ui_test::FocusOn;

namespace {

constexpr COLORREF Paper = RGB(1, 2, 3);

// A form with one check box; every event is noted with the state the handler reads.
struct BoxScene {
  // The handlers read the box's state while the event runs, so an entry such as "change checked"
  // also proves that the new state was in place before the event fired. A scene that is not shown
  // still gets its window handle at the end, because Click and Space send messages to a window.
  explicit BoxScene(bool show = false) : form(nullptr) {
    ui_test::PlaceForm(form, 300, 200);
    box = new TLUXCheckBox(&form);
    box->SetName("Box");
    box->SetBounds(20, 30, 120, 20);
    box->SetCaption("&Music");
    box->SetParent(&form);
    box->OnChange = [this](TObject*) { Log.push_back(std::string("change ") + StateName()); };
    box->OnClick = [this](TObject*) { Log.push_back(std::string("click ") + StateName()); };
    if (show) {
      form.Show();
      Drain();
    }
    form.HandleNeeded();
  }
  // The handlers capture this scene, so they are detached before the members are destroyed and the
  // form takes the box down with it.
  ~BoxScene() {
    box->OnChange = nullptr;
    box->OnClick = nullptr;
  }
  const char* StateName() const {
    switch (box->State()) {
      case cbUnchecked: return "unchecked";
      case cbChecked: return "checked";
      case cbGrayed: return "grayed";
    }
    // Reached when the state holds none of the three values; such a state then shows up in a log
    // comparison as "?".
    return "?";
  }
  void Click() {
    // Sent rather than posted, so the events are already in the log when Click returns. The point
    // (5, 5) is in the box's client coordinates, well inside its 120 x 20 area.
    SendMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }
  void Space() {
    // Both messages carry repeat count 1 and the space bar's scan code 0x39; the release also sets
    // the two top bits, which mark a key that was down and is now going up.
    SendMessageA(box->Handle(), WM_KEYDOWN, VK_SPACE, 0x00390001);
    SendMessageA(box->Handle(), WM_KEYUP, VK_SPACE, 0xC0390001);
  }
  // Swapping hands over the entries and leaves the log empty, so each comparison sees just the
  // events since the previous call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(Log);
    return taken;
  }
  // Declared before the form and therefore destroyed after it, so the log outlives the controls
  // that write to it.
  std::vector<std::string> Log;
  TForm form;
  TLUXCheckBox* box;
};

using Events = std::vector<std::string>;

TEST(CheckBox, StartsWithItsDefaults) {
  TLUXCheckBox box(nullptr);
  EXPECT_EQ(box.Width(), 105);
  EXPECT_EQ(box.Height(), 17);
  EXPECT_TRUE(box.TabStop());
  EXPECT_TRUE(box.ParentColor());
  EXPECT_EQ(box.GlyphSize(), 13);
  EXPECT_EQ(box.GlyphNumber(), 3);
  EXPECT_EQ(box.Alignment()->Spacing(), 4);
  EXPECT_EQ(box.FocusStyle(), fcText);
  EXPECT_EQ(box.FocusColor(), 0x808080);
  EXPECT_EQ(box.GlyphTransparentColor(), clOlive);
  EXPECT_EQ(box.State(), cbUnchecked);
  EXPECT_FALSE(box.ControlStyle().Contains(csAcceptsControls));
  EXPECT_FALSE(box.ControlStyle().Contains(csDoubleClicks)) << "a quick second click is a second click";
  // Zero pictures would leave no state to show, so the lower limit of 1 is applied to the write.
  box.SetGlyphNumber(0);
  EXPECT_EQ(box.GlyphNumber(), 1);
}

// The rows form one sequence on one box. It goes from unchecked to checked, to grayed, back to
// checked, to unchecked, and is finally checked by property name. Writing the value already held
// raises nothing, and a grayed box already reads as not checked, so writing false to it raises
// nothing either.
TEST(CheckBox, CodeWritesFireOnChangeButNeverOnClick) {
  BoxScene s;
  struct Case {
    const char* What;
    std::function<void(TLUXCheckBox&)> Act;
    Events Expected;
  };
  const Case cases[] = {
      {"Checked true", [](TLUXCheckBox& b) { b.SetChecked(true); }, {"change checked"}},
      {"Checked true again", [](TLUXCheckBox& b) { b.SetChecked(true); }, {}},
      {"State grayed", [](TLUXCheckBox& b) { b.SetState(cbGrayed); }, {"change grayed"}},
      {"Checked false on a grayed box", [](TLUXCheckBox& b) { b.SetChecked(false); }, {}},
      {"Checked true on a grayed box", [](TLUXCheckBox& b) { b.SetChecked(true); }, {"change checked"}},
      {"Checked false", [](TLUXCheckBox& b) { b.SetChecked(false); }, {"change unchecked"}},
      {"by name", [](TLUXCheckBox& b) { SetPropValue(&b, "Checked", "True"); }, {"change checked"}},
  };
  for (const Case& c : cases) {
    c.Act(*s.box);
    // The whole log is compared, so a stray "click" entry fails the row just as a missing "change"
    // does.
    EXPECT_EQ(s.Take(), c.Expected) << c.What;
  }
}

// The form's window procedure is wrapped to collect the sender of each change message. Two equal
// writes follow, and a single entry is expected because the second changes nothing.
TEST(CheckBox, AWriteOfCheckedTellsTheParent) {
  BoxScene s;
  std::vector<TControl*> told;
  TWndMethod previous = s.form.WindowProc;
  s.form.WindowProc = [&](TMessage& message) {
    if (message.Msg == CM_CHANGED) told.push_back(reinterpret_cast<TControl*>(message.LParam));
    previous(message);
  };
  s.box->SetChecked(true);
  s.box->SetChecked(true);
  // The wrapper refers to local variables of this test, so the form gets its own procedure back
  // before they go out of scope.
  s.form.WindowProc = previous;
  EXPECT_EQ(told, std::vector<TControl*>{s.box});
}

// The rows continue from one another. With grayed allowed the cycle is unchecked, grayed, checked,
// unchecked; without it the box alternates between two states. A read-only box keeps its state
// under a click but still raises OnClick, while the space bar raises nothing on it.
TEST(CheckBoxFocus, PlayerInputFiresOnChangeAndOnlyAClickFiresOnClick) {
  BoxScene s(true);
  struct Case {
    const char* What;
    bool ReadOnly;
    bool AllowGrayed;
    std::function<void(BoxScene&)> Act;
    Events Expected;
  };
  const auto click = [](BoxScene& b) { b.Click(); };
  const auto space = [](BoxScene& b) { b.Space(); };
  // The letter comes from the caption "&Music"; the lower-case character has to match the capital
  // M.
  const auto accelerator = [](BoxScene& b) { b.box->Perform(CM_DIALOGCHAR, 'm', 0); };
  const Case cases[] = {
      {"click", false, false, click, {"change checked", "click checked"}},
      {"click again", false, false, click, {"change unchecked", "click unchecked"}},
      {"space", false, false, space, {"change checked"}},
      {"accelerator", false, false, accelerator, {"change unchecked"}},
      {"read-only click", true, false, click, {"click unchecked"}},
      {"read-only space", true, false, space, {}},
      {"grayed allowed: 1", false, true, click, {"change grayed", "click grayed"}},
      {"grayed allowed: 2", false, true, click, {"change checked", "click checked"}},
      {"grayed allowed: 3", false, true, click, {"change unchecked", "click unchecked"}},
  };
  // The box has the focus before the first row, so the rows exercise the toggling alone; the next
  // test covers a click that must take the focus first.
  ASSERT_TRUE(FocusOn(s.box));
  for (const Case& c : cases) {
    s.box->SetReadOnly(c.ReadOnly);
    s.box->SetAllowGrayed(c.AllowGrayed);
    c.Act(s);
    EXPECT_EQ(s.Take(), c.Expected) << c.What;
  }
}

TEST(CheckBoxFocus, APressTakesTheFocusFirstAndABoxThatCannotTakeItIgnoresTheClick) {
  BoxScene s(true);
  auto* other = new TLUXCheckBox(&s.form);
  other->SetBounds(20, 80, 120, 20);
  other->SetParent(&s.form);
  ASSERT_TRUE(FocusOn(other));
  s.Click();
  EXPECT_TRUE(s.box->Focused());
  EXPECT_EQ(s.Take(), (Events{"change checked", "click checked"}));

  ASSERT_TRUE(FocusOn(other));
  // Disabling goes through the system call, not the control's own property. A sent message still
  // reaches a disabled window, so it is the control that has to drop the click when the focus does
  // not arrive.
  EnableWindow(s.box->Handle(), FALSE);  // the window refuses the focus
  s.Click();
  EnableWindow(s.box->Handle(), TRUE);
  EXPECT_TRUE(s.Take().empty());
  // Still checked from the first click: the ignored one neither raised an event nor toggled the
  // state.
  EXPECT_TRUE(s.box->Checked());
}

TEST(CheckBox, AStoredStateIsReadWithoutOnChange) {
  // A form class whose handlers the stored form binds.
  class TBoxForm : public TForm {
   public:
    // The stored text names the handler as a string, so the form declares the method under that
    // name for the reader to bind.
    explicit TBoxForm(TComponent* owner) : TForm(owner) { DeclareHandler("BoxChange", &TBoxForm::BoxChange); }
    void BoxChange(TObject*) { ++Changes; }
    int Changes = 0;
  };
  RegisterClass(TLUXCheckBox::StaticClass());
  TBoxForm form(nullptr);
  // OnChange stands before Checked in the text, so the handler may already be bound when the state
  // is read. The count must stay 0 all the same.
  ReadComponentFromText(&form,
                        "object F: TForm\n  object Box: TLUXCheckBox\n    OnChange = BoxChange\n"
                        "    Checked = True\n    Transparent = True\n    AutoSize = True\n  end\nend\n",
                        "boxes");
  auto* box = dynamic_cast<TLUXCheckBox*>(form.FindComponent("Box"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(box->Transparent());
  EXPECT_EQ(form.Changes, 0);
  // This write shows that the handler really was bound; without it, the count of 0 above could
  // simply mean that nothing was connected.
  box->SetChecked(false);
  EXPECT_EQ(form.Changes, 1);

  // Written and read back.
  box->SetChecked(true);
  box->Alignment()->SetAlignment(agTopLeft);
  box->SetGlyphTransparent(true);
  box->SetGlyphTransparentColor(clBtnFace);
  const std::string text = ComponentToText(&form);
  TBoxForm again(nullptr);
  ReadComponentFromText(&again, text, "again");
  auto* read = dynamic_cast<TLUXCheckBox*>(again.FindComponent("Box"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->State(), cbChecked);
  EXPECT_TRUE(read->GlyphTransparent());
  EXPECT_EQ(read->GlyphTransparentColor(), clBtnFace);
  EXPECT_EQ(read->Alignment()->Alignment(), agTopLeft);
  // The spacing was left at its default before writing, so it must come back as 4 even though the
  // alignment next to it was changed.
  EXPECT_EQ(read->Alignment()->Spacing(), 4);
  EXPECT_EQ(again.Changes, 0);
}

// The picture the system draws for a check box in these states, 13 x 13.
std::unique_ptr<TBitmap> SystemCheck(UINT states) {
  auto bitmap = Bitmap24(13, 13, Paper);
  RECT r{0, 0, 13, 13};
  DrawFrameControl(bitmap->Canvas()->Handle(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | states);
  // GDI may hold drawing calls in a batch; flushing completes them before the pixels are read.
  GdiFlush();
  return bitmap;
}

// The strip holds three states with an enabled and a disabled cell each, six in all. The cell is
// twice the state's position plus one when disabled, so a disabled checked box uses 2 * 1 + 1 = 3.
TEST(CheckBox, WithoutThemeTheGlyphIsTheCellOfItsStateInTheStandardStrip) {
  BoxScene s;
  TLUXCheckBox& b = *s.box;
  b.SetCtlXP(false);
  b.SetCaption("");
  b.SetFreeStripAfterPaint(false);
  b.BuildGlyphStrip();
  ASSERT_EQ(b.CellCount(), 6);
  struct Case {
    TCheckBoxState State;
    bool Enabled;
    int Cell;
  };
  for (const Case& c : {Case{cbUnchecked, true, 0}, Case{cbUnchecked, false, 1}, Case{cbChecked, true, 2},
                        Case{cbChecked, false, 3}, Case{cbGrayed, true, 4}, Case{cbGrayed, false, 5}}) {
    b.SetState(c.State);
    b.SetEnabled(c.Enabled);
    EXPECT_EQ(b.GlyphIndex(), c.Cell) << c.State << " " << c.Enabled;
  }

  // A disabled checked box shows the system's disabled check mark.
  b.SetState(cbChecked);
  b.SetEnabled(false);
  auto painted = Bitmap24(b.Width(), b.Height(), Paper);
  // The device context travels in WParam, so the box paints into the bitmap and the test needs no
  // visible window.
  b.Perform(WM_PAINT, reinterpret_cast<WPARAM>(painted->Canvas()->Handle()), 0);
  GdiFlush();
  // The glyph's place within the box depends on the layout, so the comparison starts from the
  // rectangle the control itself reports.
  const RECT glyph = b.LayoutRects().Glyph;
  ASSERT_EQ(glyph.right - glyph.left, 13);
  auto expected = SystemCheck(DFCS_CHECKED | DFCS_INACTIVE);
  int differing = 0;
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) differing += Pixel(*painted, glyph.left + x, glyph.top + y) != Pixel(*expected, x, y);
  EXPECT_EQ(differing, 0);
  // Guards the comparison above: if the system drew both marks alike, a match could not tell cell
  // 3 from cell 2.
  auto enabled = SystemCheck(DFCS_CHECKED);
  differing = 0;
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) differing += Pixel(*enabled, x, y) != Pixel(*expected, x, y);
  EXPECT_GT(differing, 0) << "the disabled mark differs from the enabled one";

  // A flat box keeps two sets of pictures; away from the mouse and the focus it shows the second.
  b.SetFlat(true);
  b.SetEnabled(true);
  // Turning flat doubles the sets, so the strip is built again. The enabled checked cell is 2, and
  // the second set begins after the first six, which gives 8.
  b.BuildGlyphStrip();
  EXPECT_EQ(b.CellCount(), 12);
  EXPECT_EQ(b.GlyphIndex(), 2 + 6);
}

TEST(CheckBox, AnImageListStripNeverShowsAPictureBeyondItsEnd) {
  BoxScene s;
  TLUXCheckBox& b = *s.box;
  b.SetCtlXP(false);
  b.SetFreeStripAfterPaint(false);
  // Two states (unchecked, checked), each enabled and disabled: four cells of 10 x 10.
  auto picture = Bitmap24(40, 10, RGB(0, 90, 0));
  TLUXBitmapList list(&s.form);
  list.AddBitmap(picture.get());
  b.SetImageList(&list);
  // Two states, each enabled and disabled, divide the 40 pixel picture into four cells of 10.
  b.SetGlyphNumber(2);
  b.BuildGlyphStrip();
  EXPECT_EQ(b.CellWidth(), 10);
  EXPECT_EQ(b.CellCount(), 4);
  // Grayed would be cell 4, past the last cell, 3. The index falls back to the checked state and
  // keeps the enabled half, hence 2.
  b.SetState(cbGrayed);
  EXPECT_EQ(b.GlyphIndex(), 2) << "a state the strip lacks shows the last it holds";
  b.SetState(cbChecked);
  b.SetFlat(true);  // flat, away from the mouse: a second set the strip does not hold
  b.BuildGlyphStrip();
  // Two sets of four cells are now cut from the same 40 pixels, so each is 5 wide.
  EXPECT_EQ(b.CellWidth(), 5);
  EXPECT_LT(b.GlyphIndex(), b.CellCount());
  // The list is destroyed before the scene, so the box lets go of it first.
  b.SetImageList(nullptr);
}

// Indexes run in three sets of six: mouse above, normal, pressed. Within a set the cells are the
// three states, enabled then disabled; the theme numbers four looks per state. Index 8 is the
// normal set's cell 2, checked and enabled, so it gives 4 * 1 + 1 = 5. Disabled cells give the
// same look in any set (5 and 17 both give 12), and indexes outside 0 to 17 are clamped to the
// nearest end.
TEST(CheckBox, ThemedGlyphIndexesMapToTheThemesCheckBoxStates) {
  struct Case {
    int Index;
    int State;
  };
  for (const Case& c : {Case{0, 2}, Case{5, 12}, Case{6, 1}, Case{8, 5}, Case{10, 9}, Case{12, 3}, Case{14, 7},
                        Case{17, 12}, Case{-4, 2}, Case{30, 12}})
    EXPECT_EQ(TLUXCustomCheckBox::ThemeStateOfIndex(c.Index), c.State) << c.Index;
}

TEST(CheckBox, AutoSizeFitsTheGlyphAndTheCaption) {
  BoxScene s;
  TLUXCheckBox& b = *s.box;
  b.SetCtlXP(false);
  b.SetCaption("");
  b.SetAutoSize(true);
  EXPECT_EQ(b.Width(), 13) << "the glyph alone, nothing around it";
  EXPECT_EQ(b.Height(), 13);
  const int left = b.Left(), top = b.Top();
  b.Font()->SetHeight(-20);
  b.SetCaption("Sound effects");
  // The caption stands the spacing (4) right of the glyph and one pixel further right and down.
  RECT text{0, 0, 0, 0};
  MeasureFxText(b.Font(), "Sound effects", b.Font3D(), 0, 0, false, true, text);
  const int textWidth = text.right - text.left, textHeight = text.bottom - text.top;
  // The height expected below is the caption's plus one, which holds only while the caption is at
  // least as tall as the 13 pixel glyph.
  ASSERT_GE(textHeight, 13) << "the caption is the taller part";
  EXPECT_EQ(b.Width(), 13 + 4 + 1 + textWidth);
  EXPECT_EQ(b.Height(), textHeight + 1);
  EXPECT_EQ(b.Left(), left);
  EXPECT_EQ(b.Top(), top);
  const int width = b.Width();
  // Raising the spacing from 4 to 20 must widen the box by the difference, 16, without a further
  // call to resize it.
  b.Alignment()->SetSpacing(20);
  EXPECT_EQ(b.Width(), width + 16);
}

}  // namespace
