/*
 * Tests the base class of the graphic controls through a probe that counts paints, theme changes
 * and image changes. A Scene holds a form with a window handle, and transparent probes on it take
 * their backdrop from a parent or from a component of the form. Tests change a property or post
 * messages, let Drain work through the queue where needed, and compare counters, logs or pixels.
 * The later ones cover the theme flag, the image list reference, the bevel and the hit codes for
 * sizing.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "controls/control_messages.h"
#include "controls/custom_control.h"
#include "controls/graphic_control_bases.h"
#include "controls/library_interfaces.h"
#include "controls/resource_lists.h"
#include "background_test_support.h"
#include "drawing_test_support.h"
#include "framework/extctrls.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/window_hooks.h"

using controls_test::PatternAt;
using controls_test::TFormBackground;
using controls_test::TPatternPanel;
using ui_test::Drain;
using ui_test::PlaceForm;

namespace {

// A graphic control that publishes what its descendants publish and notes what happens to it.
class TProbeLUXGraphic : public TLUXGraphicControl {
  DECLARE_CLASS(TProbeLUXGraphic, TLUXGraphicControl)
 public:
  explicit TProbeLUXGraphic(TComponent* owner) : TLUXGraphicControl(owner) {}
  // The image list test stores a form as text and looks for the probe's image properties there, so
  // the probe has to publish them.
  static void DeclareProperties(TPropertyList& props) {
    DeclarePublishedEvents(props);
    DeclareImageProperties(props);
    props.Boolean("Transparent", &TLUXBaseGraphicControl::Transparent, &TLUXBaseGraphicControl::SetTransparent)
        .Default(1);
  }
  bool PaintsNothing() override { return Empty; }
  // The counting overrides pass on to the base class, so the control still reacts as it would
  // without the probe.
  void ThemeChanged() override {
    ++ThemeChanges;
    TLUXGraphicControl::ThemeChanged();
  }
  void ImageChanged() override {
    ++ImageChanges;
    TLUXGraphicControl::ImageChanged();
  }

  // Starts true, so a probe has nothing of its own to paint; the test that counts paints sets it
  // to false.
  bool Empty = true;
  int Paints = 0;
  int ThemeChanges = 0;
  int ImageChanges = 0;

 protected:
  void Paint() override {
    ++Paints;
    TLUXGraphicControl::Paint();
  }
};

struct Scene {
  // The form has no owner and dies with the Scene. Probes get it as their owner, so tests hold
  // plain pointers and delete a control only where the deletion itself is under test. HandleNeeded
  // creates the window without showing it.
  Scene() : form(nullptr) {
    PlaceForm(form, 300, 200);
    form.HandleNeeded();
  }
  TProbeLUXGraphic* AddGraphic(TWinControl* parent, const char* name, int left, int top, int width = 40,
                               int height = 30) {
    auto* control = new TProbeLUXGraphic(&form);
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    control->SetParent(parent);
    return control;
  }
  TForm form;
};

TEST(GraphicControlBases, StartTransparentAndThirtyPixelsSquare) {
  TProbeLUXGraphic control(nullptr);
  EXPECT_TRUE(control.Transparent());
  EXPECT_FALSE(control.ControlStyle().Contains(csOpaque));
  EXPECT_TRUE(control.ControlStyle().Contains(csReplicatable));
  EXPECT_EQ(control.Width(), 30);
  EXPECT_EQ(control.Height(), 30);
  EXPECT_FALSE(control.CtlXP());
  EXPECT_EQ(control.Bevel()->BevelExtend(), 0);
}

TEST(GraphicControlBases, ATransparentControlCopiesThePictureBehindItFromItsParent) {
  Scene scene;
  auto* panel = new TPatternPanel(&scene.form);
  panel->SetBounds(10, 10, 200, 150);
  panel->SetParent(&scene.form);
  TProbeLUXGraphic* control = scene.AddGraphic(panel, "Over", 30, 20);
  EXPECT_TRUE(control->BackMapped());
  EXPECT_EQ(control->BackBitmap(), panel->BackBitmap());
  // The offset leads from the control's coordinates to the provider's by adding the control's
  // position: 30 + 5 = 35, 20 + 6 = 26.
  const POINT offset = control->BackOffset(POINT{5, 6});
  EXPECT_EQ(offset.x, 35);
  EXPECT_EQ(offset.y, 26);

  auto canvas = drawing_test::Bitmap24(40, 30, RGB(1, 1, 1));
  EXPECT_TRUE(control->BackDrawArea(canvas->Canvas(), RECT{0, 0, 40, 30}, POINT{0, 0}));
  GdiFlush();
  for (const POINT p : {POINT{0, 0}, POINT{39, 29}, POINT{17, 4}})
    EXPECT_EQ(drawing_test::Pixel(*canvas, p.x, p.y), PatternAt(30 + p.x, 20 + p.y)) << p.x << "," << p.y;
  // Part of the area, into part of the canvas.
  auto part = drawing_test::Bitmap24(40, 30, RGB(1, 1, 1));
  // The rectangle is in the control's coordinates and the point says where it goes on the canvas.
  // Its right and bottom edges are exclusive, so (19, 14) is the last pixel drawn, showing the
  // pattern at (30 + 19, 20 + 14), and (9, 10) keeps the fill.
  control->BackDrawArea(part->Canvas(), RECT{10, 10, 20, 15}, POINT{10, 10});
  GdiFlush();
  EXPECT_EQ(drawing_test::Pixel(*part, 10, 10), PatternAt(40, 30));
  EXPECT_EQ(drawing_test::Pixel(*part, 19, 14), PatternAt(49, 34));
  EXPECT_EQ(drawing_test::Pixel(*part, 9, 10), RGB(1, 1, 1));

  // An opaque control shows its own picture, not its parent's.
  control->SetTransparent(false);
  EXPECT_FALSE(control->BackMapped());
  EXPECT_EQ(control->BackOffset(POINT{5, 6}).x, 5);
  EXPECT_FALSE(control->UsesBackground());
}

TEST(GraphicControlBases, OnAFormTheFormsBackgroundComponentIsTheProvider) {
  Scene scene;
  // The background is a component of the form, not a parent control. The probe sits directly on
  // the form, so its position (50, 60) is the offset into the pattern.
  auto* background = new TFormBackground(&scene.form);
  TProbeLUXGraphic* control = scene.AddGraphic(&scene.form, "OnForm", 50, 60);
  EXPECT_TRUE(control->BackMapped());
  EXPECT_EQ(control->BackBitmap(), background->BackBitmap());
  auto canvas = drawing_test::Bitmap24(40, 30);
  control->BackDrawArea(canvas->Canvas(), RECT{0, 0, 40, 30}, POINT{0, 0});
  GdiFlush();
  EXPECT_EQ(drawing_test::Pixel(*canvas, 0, 0), PatternAt(50, 60));
  EXPECT_EQ(drawing_test::Pixel(*canvas, 39, 29), PatternAt(89, 89));
}

TEST(GraphicControlBases, OnAPlainPanelThereIsNoPictureAndARepaintWaitsForTheParent) {
  Scene scene;
  auto* panel = new TPanel(&scene.form);
  panel->SetBounds(10, 10, 200, 150);
  panel->SetParent(&scene.form);
  TProbeLUXGraphic* control = scene.AddGraphic(panel, "Label", 5, 5);
  // The probe must have something to paint and the form must be shown, or the paint counts below
  // would prove nothing.
  control->Empty = false;
  scene.form.Show();
  Drain();
  EXPECT_FALSE(control->BackMapped());
  EXPECT_EQ(control->BackBitmap(), nullptr);
  auto canvas = drawing_test::Bitmap24(40, 30, RGB(9, 9, 9));
  // The result is true even without a picture; the canvas is left as it was.
  EXPECT_TRUE(control->BackDrawArea(canvas->Canvas(), RECT{0, 0, 40, 30}, POINT{0, 0}));
  EXPECT_EQ(drawing_test::Pixel(*canvas, 3, 3), RGB(9, 9, 9)) << "nothing to draw";

  // Transparent: the request invalidates, and the control paints with its parent.
  control->Paints = 0;
  control->RepaintRequest();
  EXPECT_EQ(control->Paints, 0);
  panel->Update();
  EXPECT_GE(control->Paints, 1);
  // Opaque: it paints at once.
  control->SetTransparent(false);
  // Changing the transparency may itself cause paints, so the queue is emptied before the counter
  // is reset; a late one would upset the exact count below.
  Drain();
  control->Paints = 0;
  control->RepaintRequest();
  EXPECT_EQ(control->Paints, 1);
  // Held back while updating; EndUpdate asks again.
  control->BeginUpdate();
  control->RepaintRequest();
  EXPECT_EQ(control->Paints, 1);
  control->EndUpdate(true);
  EXPECT_EQ(control->Paints, 2);
}

TEST(GraphicControlBases, TransparencyChangesAreAnnouncedOnlyWhenTheyChange) {
  Scene scene;
  TProbeLUXGraphic* control = scene.AddGraphic(&scene.form, "Glass", 5, 5);
  int announced = 0;
  // The hook sees messages before the control and has to hand them on with next, or the control
  // would not react to them. Being declared after the scene, it is destroyed before the control.
  TWindowHook hook(control, [&](TMessage& message, const TWndMethod& next) {
    if (message.Msg == CM_LUXTRANSPARENTCHANGED) ++announced;
    next(message);
  });
  control->SetTransparent(true);
  EXPECT_EQ(announced, 0);
  control->SetTransparent(false);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(control->ControlStyle().Contains(csOpaque));
  control->SetTransparent(false);
  EXPECT_EQ(announced, 1);
  control->SetTransparent(true);
  EXPECT_EQ(announced, 2);
  EXPECT_FALSE(control->ControlStyle().Contains(csOpaque));
}

TEST(GraphicControlBases, BoundsChangesTellWhatChanged) {
  Scene scene;
  TProbeLUXGraphic* control = scene.AddGraphic(&scene.form, "Moved", 10, 20, 40, 30);
  std::vector<int> told;
  control->OnBoundsChange = [&](TObject* sender, uint8_t flags) {
    EXPECT_EQ(sender, control);
    told.push_back(flags);
  };
  struct Case {
    RECT Bounds;  // left, top, width, height
    std::vector<int> Told;
  };
  const Case cases[] = {
      {{10, 20, 40, 30}, {}},                       // the same bounds
      {{15, 20, 40, 30}, {LUXBoundsMoved}},        // moved only
      {{15, 20, 41, 30}, {LUXBoundsSized}},        // resized only
      {{0, 0, 10, 10}, {LUXBoundsMoved | LUXBoundsSized}},
  };
  // Each case starts from the bounds the one before it left, so the order of the table matters:
  // the third is a pure resize because (15, 20) is already in place. The last expects one call
  // with both flags joined, not two calls.
  for (const Case& c : cases) {
    told.clear();
    control->SetBounds(c.Bounds.left, c.Bounds.top, c.Bounds.right, c.Bounds.bottom);
    EXPECT_EQ(told, c.Told) << c.Bounds.left << "," << c.Bounds.top << " " << c.Bounds.right << "x" << c.Bounds.bottom;
  }
}

TEST(GraphicControlBases, TheMouseComingAndGoingIsTold) {
  Scene scene;
  TProbeLUXGraphic* left = scene.AddGraphic(&scene.form, "Left", 10, 10);
  TProbeLUXGraphic* right = scene.AddGraphic(&scene.form, "Right", 100, 10);
  TProbeLUXGraphic* off = scene.AddGraphic(&scene.form, "Off", 200, 10);
  off->SetEnabled(false);
  std::vector<std::string> log;
  for (TProbeLUXGraphic* c : {left, right, off}) {
    c->OnMouseEnter = [&log, c](TObject*) { log.push_back("enter " + c->Name()); };
    c->OnMouseExit = [&log, c](TObject*) { log.push_back("exit " + c->Name()); };
  }
  scene.form.Show();
  Drain();
  // Showing the form can bring it under the real mouse pointer, so whatever was logged until now
  // is dropped.
  log.clear();
  const HWND window = scene.form.Handle();
  // The probes are 40 x 30, so Left spans x 10 to 49 and Right 100 to 139. The point (25, 22) is
  // still inside Left and gives no second enter; (210, 20) lies on the disabled control, so Right
  // is left without another enter being logged.
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(25, 22));
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(110, 20));
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(210, 20));  // a disabled control says nothing
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(280, 150));
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Left", "exit Left", "enter Right", "exit Right"}));
  // The control under the mouse is state kept outside the scene, so it is reset before the form
  // and its controls go.
  SetMouseControl(nullptr);
}

TEST(GraphicControlBases, AControlFreedUnderTheMouseHearsNoMore) {
  Scene scene;
  TProbeLUXGraphic* doomed = scene.AddGraphic(&scene.form, "Doomed", 10, 10);
  TProbeLUXGraphic* other = scene.AddGraphic(&scene.form, "Other", 100, 10);
  std::vector<std::string> log;
  doomed->OnMouseEnter = [&](TObject*) { log.push_back("enter Doomed"); };
  doomed->OnMouseExit = [&](TObject*) { log.push_back("exit Doomed"); };
  other->OnMouseEnter = [&](TObject*) { log.push_back("enter Other"); };
  scene.form.Show();
  Drain();
  const HWND window = scene.form.Handle();
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  Drain();
  // The rest proves something only if the framework holds this control as the one under the mouse
  // when it is freed.
  ASSERT_EQ(MouseControl(), doomed);
  log.clear();
  delete doomed;
  EXPECT_EQ(MouseControl(), nullptr) << "the framework no longer reports it under the mouse";
  EXPECT_TRUE(log.empty()) << "no leave notification from a control being freed";
  // The mouse moves on, leaves the window and comes back over the other control.
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(21, 21));
  PostMessageA(window, WM_MOUSELEAVE, 0, 0);
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(110, 20));
  Drain();
  EXPECT_EQ(log, (std::vector<std::string>{"enter Other"}));
  SetMouseControl(nullptr);
}

TEST(GraphicControlBases, TheThemeFlagReachesEveryControlOfAForm) {
  Scene scene;
  TProbeLUXGraphic* graphic = scene.AddGraphic(&scene.form, "Graphic", 10, 10);
  auto* windowed = new TLUXCustomControl(&scene.form);
  windowed->SetParent(&scene.form);
  // A plain panel does not offer the theme interface, so the broadcast has to pass over it.
  auto* plain = new TPanel(&scene.form);
  plain->SetParent(&scene.form);
  EXPECT_FALSE(graphic->CtlXP());
  EXPECT_TRUE(windowed->CtlXP());
  BroadcastThemeFlag(&scene.form, true);
  EXPECT_TRUE(graphic->CtlXP());
  EXPECT_EQ(graphic->ThemeChanges, 1);
  BroadcastThemeFlag(&scene.form, false);
  EXPECT_FALSE(graphic->CtlXP());
  EXPECT_FALSE(windowed->CtlXP());
  graphic->SetCtlXP(false);
  EXPECT_EQ(graphic->ThemeChanges, 2) << "an unchanged flag changes nothing";
  graphic->Perform(CM_LUXTHEMECHANGED, 0, 0);
  EXPECT_EQ(graphic->ThemeChanges, 3) << "the library's theme message";
  // A control that lacks the interface and a null pointer both give null, so a caller can test the
  // result alone.
  EXPECT_EQ(QueryLibraryInterface<ILUXThemeClient>(plain), nullptr);
  EXPECT_EQ(QueryLibraryInterface<ILUXBackground>(nullptr), nullptr);
}

TEST(GraphicControlBases, TheImageListReferenceFollowsTheListAndIsStoredByKind) {
  // Reading the text back creates objects by class name, so the classes have to be registered
  // first.
  RegisterClasses({TProbeLUXGraphic::StaticClass(), TLUXBitmapList::StaticClass(), TLUXBitmapListItem::StaticClass()});
  Scene scene;
  scene.form.SetName("PicturedForm");
  TProbeLUXGraphic* control = scene.AddGraphic(&scene.form, "Pictured", 10, 10);
  auto* list = new TLUXBitmapList(&scene.form);
  list->SetName("Pictures");
  control->ImageChanges = 0;
  control->SetImageList(list);
  EXPECT_EQ(control->ImageChanges, 1);
  EXPECT_TRUE(control->ImageEmpty());
  auto picture = drawing_test::Bitmap24(4, 4);
  list->AddBitmap(picture.get());
  EXPECT_GE(control->ImageChanges, 2) << "the list's change reaches the control";
  EXPECT_FALSE(control->ImageEmpty());
  const int before = control->ImageChanges;
  control->SetImageIndex(-1);
  control->SetListIndex(0);
  EXPECT_EQ(control->ImageChanges, before) << "negative and unchanged indices are ignored";
  // An index past the end is accepted and counts as a change: with one picture in the list, 3
  // gives an empty image.
  control->SetListIndex(3);
  EXPECT_EQ(control->ImageChanges, before + 1);
  EXPECT_TRUE(control->ImageEmpty());
  control->SetListIndex(0);

  // The control's own part of the stored form (the list, stored beside it, has its own).
  auto controlPart = [](const std::string& text) {
    // Cuts from the control's header to the first end indented by two spaces, the level of the
    // form's direct children. A missing control gives an empty string, in which a check for absent
    // text would pass too, so each such check is paired with one that must find something.
    const size_t start = text.find("object Pictured:");
    return start == std::string::npos ? std::string() : text.substr(start, text.find("\n  end", start) - start);
  };
  std::string text = ComponentToText(&scene.form);
  EXPECT_NE(controlPart(text).find("ImageList = Pictures"), std::string::npos) << text;
  EXPECT_EQ(controlPart(text).find("Internal"), std::string::npos) << text;

  // A built-in list is stored by its signature instead.
  control->SetImageList(LUXBuiltInContainer()->BitmapList());
  text = ComponentToText(&scene.form);
  EXPECT_EQ(controlPart(text).find("ImageList ="), std::string::npos) << text;
  EXPECT_NE(controlPart(text).find("Internal = 'LUXBML30'"), std::string::npos) << text;
  TForm copy(nullptr);
  ReadComponentFromText(&copy, text, "copy");
  auto* read = dynamic_cast<TProbeLUXGraphic*>(copy.FindComponent("Pictured"));
  ASSERT_NE(read, nullptr);
  // The pointers are compared, so the signature has to lead back to the shared built-in list and
  // not to a new one with the same content.
  EXPECT_EQ(read->ImageList(), LUXBuiltInContainer()->BitmapList());

  // A freed list is forgotten.
  control->SetImageList(list);
  delete list;
  EXPECT_EQ(control->ImageList(), nullptr);
  EXPECT_TRUE(control->ImageEmpty());
}

TEST(GraphicControlBases, TheBevelFramesTheControlAndEmptyControlsPaintNothing) {
  TProbeLUXGraphic control(nullptr);
  control.SetBounds(0, 0, 20, 16);
  auto canvas = drawing_test::Bitmap24(20, 16, RGB(9, 9, 9));
  // The control has no parent or window of its own; the device context to paint on travels in the
  // WPARAM of WM_PAINT.
  control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(canvas->Canvas()->Handle()), 0);
  GdiFlush();
  EXPECT_EQ(drawing_test::Pixel(*canvas, 0, 0), RGB(9, 9, 9)) << "nothing to paint, no frame";

  int announced = 0;
  TWindowHook hook(&control, [&](TMessage& message, const TWndMethod& next) {
    if (message.Msg == CM_LUXBEVELCHANGED) ++announced;
    next(message);
  });
  TLUXBevel bevel;
  bevel.SetMode(bmCustom);
  bevel.SetStyleOuter(TLUXBevelStyle::bvRaised);
  control.SetBevel(&bevel);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(control.Bevel()->StyleOuter(), TLUXBevelStyle::bvRaised) << "copied";
  // Empty is still true, so it is the bevel alone that makes the control paint now.
  control.Perform(WM_PAINT, reinterpret_cast<WPARAM>(canvas->Canvas()->Handle()), 0);
  GdiFlush();
  EXPECT_EQ(drawing_test::Pixel(*canvas, 0, 0), drawing_test::Sys(COLOR_BTNHIGHLIGHT));
  // This is the bottom right pixel of the 20 x 16 control, where a raised edge is dark.
  EXPECT_EQ(drawing_test::Pixel(*canvas, 19, 15), drawing_test::Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(drawing_test::Pixel(*canvas, 8, 8), RGB(9, 9, 9)) << "transparent: the inside is left alone";
}

TEST(GraphicControlBases, SizingHitCodesAroundARectangle) {
  const RECT r{0, 0, 100, 50};
  struct Case {
    POINT Point;
    int Code;
  };
  const Case cases[] = {
      {{97, 47}, HTBOTTOMRIGHT}, {{2, 48}, HTBOTTOMLEFT}, {{50, 46}, HTBOTTOM}, {{99, 0}, HTTOPRIGHT},
      {{3, 3}, HTTOPLEFT},       {{50, 2}, HTTOP},        {{96, 25}, HTRIGHT},  {{0, 25}, HTLEFT},
      {{4, 4}, 0},               {{95, 45}, 0},
  };
  // With a border of 4, x below 4 or from 96 on and y below 4 or from 46 on count as border, and a
  // point in two of these bands is a corner. So (96, 25) hits the right edge, while (95, 45) and
  // (4, 4) are just inside and give 0.
  for (const Case& c : cases)
    EXPECT_EQ(SizingHitTest(c.Point, r, 4), c.Code) << c.Point.x << "," << c.Point.y;
  EXPECT_EQ(SizingHitTest(POINT{97, 47}, r, 0), 0) << "no border";
}

}  // namespace
