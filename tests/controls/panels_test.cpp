/*
 * Checks a filled panel with a bevelled frame and a control that hosts another form inside itself.
 * Apart from the one on defaults, the panel tests build the same form from stored text; those
 * about looks then paint the panel into a bitmap and judge it by its pixels or by the arguments
 * that reach a replaced text hook. The panel is 60 x 22 with a frame 2 pixels wide, and the
 * expected places of caption and children follow from those numbers. The hosting test works on
 * live windows and compares parent, style bits and rectangles.
 */
#include "gtest_win.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "controls/caption.h"
#include "controls/effect_text.h"
#include "controls/labels.h"
#include "controls/panels.h"
#include "drawing_test_support.h"
#include "framework/extctrls.h"
#include "framework/filer.h"
#include "framework/forms.h"

using drawing_test::Bitmap24;
using drawing_test::CountPixels;
using drawing_test::Pixel;

namespace {

// The feature labels as the main window stores them.
const char kFeatureLabel[] =
    "object Holder: TForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  object LabelMultiplier: TLUXPanelFill\n"
    "    Left = 20\n"
    "    Top = 30\n"
    "    Width = 60\n"
    "    Height = 22\n"
    "    Alignment = agCenterRight\n"
    "    Bevel.Mode = bmCustom\n"
    "    Bevel.StyleInner = bvRaised\n"
    "    Bevel.StyleOuter = bvNormal\n"
    "    Caption = 'x14 '\n"
    "    Color = clFuchsia\n"
    "    Font.Color = clYellow\n"
    "    Font.Height = -13\n"
    "    Font.Name = 'Arial'\n"
    "    Font.Style = [fsBold]\n"
    "    ParentFont = False\n"
    "  end\n"
    "end\n";

// The panel's window as the screen would show it, painted on a bitmap.
std::unique_ptr<TBitmap> PaintPanel(TWinControl& panel) {
  // A pixel that nothing painted keeps (1, 2, 3), which matches neither the fuchsia fill nor the
  // yellow text.
  auto bitmap = Bitmap24(panel.Width(), panel.Height(), RGB(1, 2, 3));
  // Erase goes before paint, as Windows sends them, so the caption lands on top of the fill. Both
  // messages carry the bitmap's device context in wParam, which is how the panel comes to draw
  // there and not on the screen.
  panel.Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()), 0);
  panel.Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()), 0);
  // GDI may hold drawing calls in a batch; flushing it first means the caller reads finished
  // pixels.
  GdiFlush();
  return bitmap;
}

// The panel belongs to the form that was read, so tests borrow the pointer and don't delete it. It
// is null when the name isn't found or names another class, which is why the first test asserts on
// it.
struct FeatureLabel {
  FeatureLabel() : holder(nullptr) {
    ReadComponentFromText(&holder, kFeatureLabel, "feature label");
    panel = dynamic_cast<TLUXPanelFill*>(holder.FindComponent("LabelMultiplier"));
    holder.HandleNeeded();
  }
  TForm holder;
  TLUXPanelFill* panel = nullptr;
};

TEST(PanelFill, AFeatureLabelShowsItsCaptionAtTheRightCentredInsideItsFrame) {
  FeatureLabel label;
  TLUXPanelFill* panel = label.panel;
  ASSERT_NE(panel, nullptr);
  // Each of the two rings is one pixel wide here. Widening the outer one to 4 gives 4 + 1 = 5 in
  // the aligned-children test below.
  EXPECT_EQ(panel->Bevel()->BevelExtend(), 2) << "a normal outer and a raised inner ring";
  auto bitmap = PaintPanel(*panel);
  EXPECT_EQ(Pixel(*bitmap, 30, 2), RGB(255, 0, 255)) << "filled with its colour inside the frame";
  EXPECT_NE(Pixel(*bitmap, 30, 0), RGB(255, 0, 255)) << "the frame";
  // The caption's ink: at the right of the inner rectangle, centred between its top and bottom.
  int left = 60, right = -1, top = 22, bottom = -1;
  // The box starts inside out, with left 60 and right -1, so the first yellow pixel sets all four
  // sides. If no caption was drawn, right stays below left and the assertion after the loop stops
  // the test.
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 60; ++x) {
      const COLORREF p = Pixel(*bitmap, x, y);
      // The limits let through softened edge pixels that are still close to yellow. The fuchsia
      // fill fails on green (0) and on blue (255).
      if (GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) < 80) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
  ASSERT_GE(right, left) << "yellow text";
  EXPECT_GT(left, 20) << "not at the left";
  // The inner rectangle ends at 58, and 8 pixels are allowed for the blank at the end of 'x14 ',
  // so the last ink must lie between 50 and 58.
  EXPECT_GE(right, 60 - 2 - 8) << "ends near the right, before the trailing blank";
  EXPECT_LE(right, 60 - 2);
  EXPECT_NEAR((top + bottom) / 2.0, 11, 2) << "vertically centred";
}

TEST(PanelFill, TheCaptionIsPlacedByTheAlignmentsDrawTextFlags) {
  // Swaps one entry of a table shared by the whole program. The table is saved before the change
  // and put back in the destructor, so later tests draw as usual. The hook captures this, so the
  // recorder must stay in place while anything paints; declared before the label, it also outlives
  // the label's form.
  struct Recorder {
    Recorder() : saved(LUXEffectTextProcs()) {
      LUXEffectTextProcs().DrawFxText = [this](TCanvas*, const std::string& caption, TLUX3DCaption*, const RECT*,
                                               uint8_t effect, UINT flags, const RECT& rect) {
        Caption = caption, EffectFlags = effect, Flags = flags, Rect = rect;
      };
    }
    ~Recorder() { LUXEffectTextProcs() = saved; }
    TLUXEffectTextProcs saved;
    std::string Caption;
    uint8_t EffectFlags = 0;
    UINT Flags = 0;
    RECT Rect{};
  } recorder;
  FeatureLabel label;
  PaintPanel(*label.panel);
  EXPECT_EQ(recorder.Caption, "x14 ");
  // DT_RIGHT and DT_VCENTER come from agCenterRight; the other three flags turn up for every
  // alignment tried below.
  EXPECT_EQ(recorder.Flags, UINT(DT_RIGHT | DT_VCENTER | DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX));
  EXPECT_EQ(recorder.EffectFlags, 0x02 | 0x08);
  // The rectangle handed on is the 60 x 22 panel less 2 pixels on each side: 2, 2, 58, 20.
  EXPECT_EQ(recorder.Rect.left, 2);
  EXPECT_EQ(recorder.Rect.top, 2);
  EXPECT_EQ(recorder.Rect.right, 58);
  EXPECT_EQ(recorder.Rect.bottom, 20);
  struct Case {
    TLUXAlignment Alignment;
    UINT Flags;
  };
  // DT_LEFT and DT_TOP are zero, so the top left case expects nothing beyond the fixed flags.
  for (const Case c : {Case{agTopLeft, 0}, Case{agTopCenter, DT_CENTER}, Case{agBottomLeft, DT_BOTTOM},
                       Case{agBottomRight, DT_BOTTOM | DT_RIGHT}, Case{agCenter, DT_CENTER | DT_VCENTER}}) {
    label.panel->SetAlignment(c.Alignment);
    // The agCenter case alone runs disabled, so one loop covers both states. Bit 0x02 is expected
    // while the panel is enabled and gone when it isn't: 0x0A becomes 0x08.
    label.panel->SetEnabled(c.Alignment != agCenter);
    PaintPanel(*label.panel);
    EXPECT_EQ(recorder.Flags, c.Flags | DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX) << c.Alignment;
    EXPECT_EQ(recorder.EffectFlags, c.Alignment == agCenter ? 0x08 : 0x0A) << "enabled or not";
  }
}

TEST(PanelFill, TransparentChildrenCopyTheirBackgroundFromThePanelsPicture) {
  FeatureLabel label;
  TLUXPanelFill* panel = label.panel;
  auto* child = new TLUXLabel(&label.holder);
  child->SetParent(panel);
  child->SetBounds(10, 5, 20, 10);
  EXPECT_TRUE(panel->BackMapped());
  EXPECT_TRUE(child->BackMapped());
  auto part = Bitmap24(20, 10, RGB(1, 2, 3));
  // The child covers 20 x 10 pixels, so a complete copy of the plain fill gives exactly 200
  // fuchsia ones.
  ASSERT_TRUE(child->BackDrawArea(part->Canvas(), RECT{0, 0, 20, 10}, POINT{0, 0}));
  GdiFlush();
  EXPECT_EQ(CountPixels(*part, RECT{0, 0, 20, 10}, RGB(255, 0, 255)), 200);

  panel->SetColor(static_cast<TColor>(RGB(20, 40, 60)));
  // The panel isn't painted between the colour change and this copy, so a picture kept from before
  // the change would fail here.
  child->BackDrawArea(part->Canvas(), RECT{0, 0, 20, 10}, POINT{0, 0});
  GdiFlush();
  EXPECT_EQ(CountPixels(*part, RECT{0, 0, 20, 10}, RGB(20, 40, 60)), 200) << "the new colour at the next paint";

  // A bitmap fill: the child gets the part of the picture under it.
  auto tile = Bitmap24(8, 8);
  // Each tile pixel spells out its own position, red as x * 30 and green as y * 30, at most 210. A
  // wrong offset therefore shows up as a wrong colour.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) drawing_test::SetPixel24(*tile, x, y, RGB(x * 30, y * 30, 99));
  panel->FillObject()->SetStyle(sfBitmap);
  panel->FillObject()->SetBitmap(tile.get());
  child->BackDrawArea(part->Canvas(), RECT{0, 0, 20, 10}, POINT{0, 0});
  GdiFlush();
  // The child sits at (10, 5), so its first pixel lies over tile pixel (2, 5), which is (60, 150,
  // 99). Pixel (7, 4) lies over panel point (17, 9), tile pixel (1, 1). Tiling thus counts from
  // the panel's corner, not from inside the frame.
  EXPECT_EQ(Pixel(*part, 0, 0), RGB((10 % 8) * 30, (5 % 8) * 30, 99));
  EXPECT_EQ(Pixel(*part, 7, 4), RGB((17 % 8) * 30, (9 % 8) * 30, 99));
}

TEST(PanelFill, AlignedChildrenKeepInsideTheFrame) {
  FeatureLabel label;
  auto* inner = new TPanel(&label.holder);
  inner->SetParent(label.panel);
  inner->SetAlign(alClient);
  EXPECT_EQ(inner->Left(), 2);
  EXPECT_EQ(inner->Top(), 2);
  EXPECT_EQ(inner->Width(), 56);
  EXPECT_EQ(inner->Height(), 18);
  // Nothing asks for a new layout here; the setter alone has to move the child. The frame is now 5
  // wide, which leaves 60 - 10 = 50 across.
  label.panel->Bevel()->SetWidthOuter(4);
  EXPECT_EQ(inner->Left(), 5) << "a wider frame moves them in";
  EXPECT_EQ(inner->Width(), 50);
}

TEST(PanelFill, StartsAsAnOpaqueContainerOfTheButtonFaceColour) {
  TLUXPanelFill panel(nullptr);
  EXPECT_EQ(panel.Color(), clBtnFace);
  EXPECT_FALSE(panel.ParentColor());
  const TControlStyle style = panel.ControlStyle();
  // Flags are tested one at a time, so a style with further flags still passes.
  for (TControlStyleFlag flag : {csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks,
                                 csReplicatable, csSetCaption})
    EXPECT_TRUE(style.Contains(flag)) << flag;
  EXPECT_EQ(panel.Alignment(), agCenter);
  EXPECT_EQ(panel.FillObject()->Style(), sfNone);
}

TEST(FormDisplay, HostsAFormByNameAndFreesItForABlankName) {
  TForm host(nullptr);
  ui_test::PlaceForm(host, 300, 200);
  auto* display = new TLUXFormDisplay(&host);
  display->SetParent(&host);
  display->SetBounds(10, 10, 200, 150);
  EXPECT_EQ(display->Bevel()->Mode(), bmWindows);
  // Application owns this form and the test never deletes it; giving the display a blank name is
  // what frees it.
  auto* hosted = new TForm(Application);
  hosted->SetName("HostedByDisplay");
  int changes = 0;
  display->OnChange = [&](TObject*) { ++changes; };
  // The name is written in lower case on purpose: the lookup ignores case, while FormName gives
  // back the form's own spelling.
  display->SetFormName("hostedbydisplay");
  ASSERT_EQ(display->Form(), hosted);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(display->FormName(), "HostedByDisplay");
  EXPECT_EQ(GetParent(hosted->Handle()), display->Handle());
  // Exactly WS_CHILD must be left of the two bits, since a window inside another can't remain a
  // popup.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hosted->Handle(), GWL_STYLE)) & (WS_CHILD | WS_POPUP), DWORD(WS_CHILD));
  RECT client, placed;
  GetClientRect(display->Handle(), &client);
  GetWindowRect(hosted->Handle(), &placed);
  // A null source window means screen coordinates. The rectangle is passed as two points, hence
  // the count of 2.
  MapWindowPoints(nullptr, display->Handle(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_TRUE(EqualRect(&client, &placed)) << "it fills the client area";

  display->SetFormName("   ");
  EXPECT_EQ(display->Form(), nullptr);
  bool found = false;
  // The hosted pointer is dangling by now, so the form is searched for by name among the screen's
  // forms and the pointer isn't touched.
  for (int i = 0; i < Screen->FormCount(); ++i) found |= Screen->Forms(i)->Name() == "HostedByDisplay";
  EXPECT_FALSE(found) << "the hosted form was freed";
  try {
    display->SetForm(nullptr);
    FAIL() << "no form";
  } catch (const ELUXFormDisplayError& e) {
    EXPECT_STREQ(e.what(), "TLUXFormDisplay: Form not instanced!");
  }
}

}  // namespace
