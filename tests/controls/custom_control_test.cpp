/*
 * Exercises a windowed control and the face controller that can supply its colours, font and
 * switches. Scene puts a probe control on a form; tests send it messages or read pixels, and the
 * probe counts calls to its overridable operations before passing them on. ControllerScene adds a
 * controller with setting objects and states that refer to those objects by name; the control
 * picks a state from its current conditions and falls back to its own values where that state
 * holds nothing. Tests at the end need the keyboard focus and pump messages, because focus
 * notifications arrive later than the change itself.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "controls/control_messages.h"
#include "controls/custom_control.h"
#include "controls/face_controller.h"
#include "controls/graphic_control_bases.h"
#include "controls/lux_application.h"
#include "controls/theme_library.h"
#include "background_test_support.h"
#include "drawing_test_support.h"
#include "framework/exceptions.h"
#include "framework/filer.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "framework/stdctrls.h"
#include "framework/window_hooks.h"

using ui_test::Drain;
using ui_test::FocusOn;
using ui_test::PlaceForm;
using ui_test::PumpUntil;

namespace {

// Replaces the theme's drawing of the parent background and fails without touching the device
// context, so a bitmap filled beforehand shows whether anything else painted.
HRESULT WINAPI FailingParentBackground(HWND, HDC, RECT*) { return E_FAIL; }

// The form, the control and an untouched bitmap have clearly different colours, so a single pixel
// tells which of them was drawn last.
constexpr COLORREF FormColor = RGB(10, 120, 200);
constexpr COLORREF ControlColor = RGB(250, 230, 0);
constexpr COLORREF Untouched = RGB(1, 2, 3);

// A windowed control that notes what its overridable operations are asked, with a size rectangle
// that can be made smaller than the client area (a size grip's corner).
class TProbeLUXControl : public TLUXCustomControl {
  DECLARE_CLASS(TProbeLUXControl, TLUXCustomControl)
 public:
  explicit TProbeLUXControl(TComponent* owner) : TLUXCustomControl(owner) {}
  // The rectangle is borrowed, not copied: whoever sets the pointer keeps it alive. Null means the
  // base class's rectangle.
  RECT GetSizeRect() override { return SizeRect ? *SizeRect : TLUXCustomControl::GetSizeRect(); }
  void StateRepaint() override {
    // Counts and then calls the base class, so the probe behaves like the control it observes.
    ++StateRepaints;
    TLUXCustomControl::StateRepaint();
  }
  void PositionChanged() override {
    ++PositionChanges;
    TLUXCustomControl::PositionChanged();
  }
  const RECT* SizeRect = nullptr;
  int StateRepaints = 0;
  int PositionChanges = 0;
  // Read while the window's creation parameters are filled in, so a change has no effect on an
  // existing window until that window is made again.
  bool ClientEdge = false;

 protected:
  void CreateParams(TCreateParams& params) override {
    TLUXCustomControl::CreateParams(params);
    if (ClientEdge) params.ExStyle |= WS_EX_CLIENTEDGE;
  }
};

class TCountingGraphic : public TLUXGraphicControl {
 public:
  explicit TCountingGraphic(TComponent* owner) : TLUXGraphicControl(owner) {}
  // Just counts and does not call the base class; the tests need to know that the parent told this
  // child, not how the child would react.
  void ThemeChanged() override { ++ThemeChanges; }
  void BackUpdate() override { ++BackUpdates; }
  int ThemeChanges = 0;
  int BackUpdates = 0;
};

struct Scene {
  Scene() : form(nullptr) {
    PlaceForm(form, 300, 200);
    form.SetColor(static_cast<TColor>(FormColor));
    control = new TProbeLUXControl(&form);
    control->SetName("Probe");
    control->SetBounds(20, 30, 100, 40);
    control->SetColor(static_cast<TColor>(ControlColor));
    control->SetParent(&form);
    form.HandleNeeded();
  }
  // The control under the mouse is remembered globally. Clearing it here, before the form destroys
  // its controls, keeps that reference from outliving the scene.
  ~Scene() { SetMouseControl(nullptr); }
  POINT Screen(int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(control->Handle(), &p);
    return p;
  }
  LRESULT HitTest(int x, int y) {
    // The hit-test message carries screen coordinates, so the control's own client point is
    // converted first.
    const POINT p = Screen(x, y);
    return SendMessageA(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  }
  // Erases the control into a bitmap, then paints it there; the pixel in the middle after each.
  std::pair<COLORREF, COLORREF> EraseAndPaint() {
    // The bitmap has the control's size, 100 x 40, so the pixel at (50, 20) lies in the middle,
    // away from any border.
    auto bitmap = drawing_test::Bitmap24(100, 40, Untouched);
    const HDC dc = bitmap->Canvas()->Handle();
    SendMessageA(control->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    GdiFlush();
    const COLORREF erased = drawing_test::Pixel(*bitmap, 50, 20);
    // Painting goes over the erased result in the same bitmap. If it draws nothing, the second
    // colour repeats the first, which lets callers tell the two steps apart.
    control->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    GdiFlush();
    return {erased, drawing_test::Pixel(*bitmap, 50, 20)};
  }
  TForm form;
  TProbeLUXControl* control;
};

TEST(CustomControl, StartsWithItsDefaults) {
  TLUXCustomControl control(nullptr);
  EXPECT_EQ(control.Width(), 100);
  EXPECT_EQ(control.Height(), 40);
  EXPECT_FALSE(control.TabStop());
  EXPECT_TRUE(control.CtlXP());
  EXPECT_FALSE(control.Transparent());
  EXPECT_FALSE(control.Flat());
  EXPECT_EQ(control.SizingBorderWidth(), 4);
  EXPECT_TRUE(control.BringToFrontOnMove());
  EXPECT_TRUE(control.RepaintOnStateChange());
  EXPECT_EQ(QueryLibraryInterface<ILUXControlPosSize>(&control), &control);
}

// A visible control gets a new window when the property changes, while a hidden one keeps its
// window and changes only its style. Writing the value already held must not announce anything.
TEST(CustomControl, SettingTransparentMakesTheWindowAgain) {
  Scene scene;
  scene.form.Show();
  Drain();
  const HWND before = scene.control->Handle();
  int announced = 0;
  // The hook counts the announcement and passes each message on, so the control still handles it.
  TWindowHook hook(scene.control, [&](TMessage& message, const TWndMethod& next) {
    if (message.Msg == CM_LUXTRANSPARENTCHANGED) ++announced;
    next(message);
  });
  scene.control->SetTransparent(false);
  EXPECT_EQ(announced, 0) << "unchanged";
  scene.control->SetTransparent(true);
  EXPECT_EQ(announced, 1);
  EXPECT_FALSE(scene.control->ControlStyle().Contains(csOpaque));
  EXPECT_TRUE(scene.control->HandleAllocated());
  EXPECT_FALSE(IsWindow(before)) << "the old window is gone";
  EXPECT_NE(scene.control->WindowHandle(), before);
  EXPECT_TRUE(IsWindowVisible(scene.control->WindowHandle()));
  // A hidden control keeps its window.
  scene.control->Hide();
  const HWND hidden = scene.control->Handle();
  scene.control->SetTransparent(false);
  EXPECT_EQ(scene.control->WindowHandle(), hidden);
  EXPECT_TRUE(scene.control->ControlStyle().Contains(csOpaque));
}

TEST(CustomControl, ATransparentControlIsErasedWithItsParentsPictureOrItsColour) {
  // The first half relies on an active theme; without one the control would be erased in its own
  // colour and the comparison would fail for another reason.
  ASSERT_TRUE(LUXApplication()->ThemeActive()) << "the test prefix has a theme";
  Scene scene;
  scene.control->SetTransparent(true);
  scene.form.Show();
  Drain();
  // Themed: the parent's picture (its colour) behind it; nothing more painted over it.
  auto [themedErase, themedPaint] = scene.EraseAndPaint();
  EXPECT_EQ(themedErase, FormColor);
  EXPECT_EQ(themedPaint, FormColor);
  // Without the theme flag, or without the theme library, the control's own colour.
  scene.control->SetCtlXP(false);
  auto [plainErase, plainPaint] = scene.EraseAndPaint();
  EXPECT_EQ(plainErase, ControlColor);
  EXPECT_EQ(plainPaint, ControlColor);
  scene.control->SetCtlXP(true);
  {
    // The override lasts until the end of this block, so the code after it works with the real
    // theme library again.
    TLUXThemeLibraryOverride none(TLUXThemeLibrary{}, false);
    auto [erase, paint] = scene.EraseAndPaint();
    EXPECT_EQ(erase, ControlColor);
    EXPECT_EQ(paint, ControlColor);
  }
  // A themed erase that fails leaves the background alone, erased or painted.
  TLUXThemeLibrary failing = ThemeLibrary();
  // Starts from a copy of the working library and replaces one entry, so the theme still counts as
  // present and just the drawing of the parent background fails.
  failing.DrawThemeParentBackground = &FailingParentBackground;
  TLUXThemeLibraryOverride broken(failing, true);
  auto [failedErase, failedPaint] = scene.EraseAndPaint();
  // Neither step may fall back to the control's colour here: a failed themed erase is different
  // from having no theme, where that colour is used.
  EXPECT_EQ(failedErase, Untouched);
  EXPECT_EQ(failedPaint, Untouched);
}

TEST(CustomControl, AnOpaqueControlPaintsItsColourAndATransparentOneOverAProviderLeavesTheErase) {
  Scene scene;
  scene.form.Show();
  Drain();
  auto [erase, paint] = scene.EraseAndPaint();
  EXPECT_EQ(erase, ControlColor) << "the framework erases it in its colour";
  EXPECT_EQ(paint, ControlColor);

  // A provider behind it: the erase is left to the provider's picture.
  new controls_test::TFormBackground(&scene.form);
  scene.control->SetTransparent(true);
  EXPECT_TRUE(scene.control->BackMapped());
  EXPECT_TRUE(scene.control->TransparentMapped());
  EXPECT_FALSE(scene.control->UseThemeParentBackground());
  auto [mappedErase, mappedPaint] = scene.EraseAndPaint();
  // Nothing is drawn in the erase, so the bitmap keeps its initial colour; the paint that follows
  // then fills it with the control's own.
  EXPECT_EQ(mappedErase, Untouched);
  EXPECT_EQ(mappedPaint, ControlColor) << "a plain windowed control has no area of the picture to draw";
}

TEST(CustomControl, HitTestsMoveAndSizeTheControlAtRunTime) {
  Scene scene;
  TProbeLUXControl* c = scene.control;
  auto* child = new TPanel(&scene.form);
  child->SetBounds(40, 10, 20, 20);
  child->SetParent(c);
  scene.form.Show();
  Drain();
  struct Case {
    const char* Name;
    bool Movable, Sizable, Respect, Locked, GripOnly;
    POINT At;
    LRESULT Code;
  };
  // The control is 100 x 40 with the default sizing border of 4. At x = 98 a point is in the right
  // border (96 and beyond), (97, 37) is in two borders at once and gives the corner, and (1, 20)
  // is in the left one. The point (45, 15) lies on the child, which covers 40 to 60 by 10 to 30.
  const Case cases[] = {
      {"nothing set", false, false, false, false, false, {98, 20}, HTCLIENT},
      {"2 pixels inside the right edge", false, true, false, false, false, {98, 20}, HTRIGHT},
      {"the bottom-right corner", false, true, false, false, false, {97, 37}, HTBOTTOMRIGHT},
      {"inside the border", false, true, false, false, false, {20, 20}, HTCLIENT},
      {"movable: dragged like a caption", true, false, false, false, false, {20, 20}, HTCAPTION},
      {"movable, sizing wins at the border", true, true, false, false, false, {1, 20}, HTLEFT},
      {"movable over a child", true, false, false, false, false, {45, 15}, HTCAPTION},
      {"movable over a child it respects", true, false, true, false, false, {45, 15}, HTCLIENT},
      {"locked", true, true, false, true, false, {98, 20}, HTCLIENT},
      {"grip only: not at the edge", false, true, false, false, true, {98, 20}, HTCLIENT},
      {"grip only: in the grip", false, true, false, false, true, {95, 35}, HTBOTTOMRIGHT},
  };
  // Leaves a corner 10 pixels wide and high outside the rectangle. The point (95, 35) is beyond
  // both edges and sizes; (98, 20) is beyond the right edge only and does not.
  const RECT grip{0, 0, 90, 30};
  for (const Case& k : cases) {
    // Each row sets all five switches and the rectangle, so nothing carries over from the row
    // before.
    c->SetMovable(k.Movable);
    c->SetSizable(k.Sizable);
    c->SetRespectChildControls(k.Respect);
    c->SetSizingLocked(k.Locked);
    c->SetSizeGripOnly(k.GripOnly);
    c->SizeRect = k.GripOnly ? &grip : nullptr;
    EXPECT_EQ(scene.HitTest(k.At.x, k.At.y), k.Code) << k.Name;
  }
  // An aligned control is not moved.
  c->SetSizable(false);
  c->SetMovable(true);
  // Alignment decides the position from now on, so the control must stop answering as a caption
  // although it is still movable.
  c->SetAlign(alTop);
  EXPECT_EQ(scene.HitTest(20, 5), HTCLIENT);
}

// Separates asking from acting. Repeated hit tests must leave the z-order, the mouse events and
// the moving state alone; the press in the non-client area is what raises the control and starts
// the move.
TEST(CustomControl, AHitTestAloneNeitherRaisesNorStartsAMove) {
  Scene scene;
  auto* sibling = new TPanel(&scene.form);
  sibling->SetBounds(0, 0, 50, 50);
  sibling->SetParent(&scene.form);
  TProbeLUXControl* c = scene.control;
  c->SetMovable(true);
  int downs = 0;
  c->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  scene.form.Show();
  Drain();
  // The first child in the system's list is the topmost one, so this query shows the z-order
  // before and after the press.
  const HWND top = GetWindow(scene.form.Handle(), GW_CHILD);
  ASSERT_EQ(top, sibling->Handle()) << "the sibling made last is on top";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scene.HitTest(60, 20), HTCAPTION);
  EXPECT_EQ(downs, 0) << "the system asks at every movement of the mouse";
  EXPECT_FALSE(c->MovingInProgress());
  EXPECT_EQ(GetWindow(scene.form.Handle(), GW_CHILD), sibling->Handle());
  // The press that follows starts the move: the control comes to the top and hears the press.
  // (The system's move ends at once: the button is already up.)
  const POINT p = scene.Screen(60, 20);
  // Posted before the press is sent, because sending does not return until the system's move loop
  // is over, and that loop finds this release waiting in the queue.
  PostMessageA(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(60, 20));
  // The message takes the hit-test code in WParam and screen coordinates in LParam, unlike the
  // client point of the release above.
  SendMessageA(c->Handle(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
  Drain();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(GetWindow(scene.form.Handle(), GW_CHILD), c->Handle());
  // The move that follows tells the new position once.
  c->SetLeft(25);
  Drain();
  EXPECT_EQ(c->PositionChanges, 1);
  EXPECT_FALSE(c->MovingInProgress());
  // No press came before this change, so it is not the end of a move and the count stays at 1.
  c->SetLeft(30);
  EXPECT_EQ(c->PositionChanges, 1);
}

// Follows the mouse onto a control and off again, then frees the control that the mouse is on. The
// global reference must become null and no exit event may come from the freed control, neither
// during the deletion nor afterwards.
TEST(CustomControl, TheMouseComingAndGoingIsToldAndFreedControlsHearNoMore) {
  Scene scene;
  TProbeLUXControl* c = scene.control;
  auto* doomed = new TProbeLUXControl(&scene.form);
  doomed->SetBounds(150, 30, 100, 40);
  doomed->SetParent(&scene.form);
  std::vector<std::string> log;
  c->OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
  c->OnMouseExit = [&](TObject*) { log.push_back("exit"); };
  doomed->OnMouseExit = [&](TObject*) { log.push_back("exit doomed"); };
  scene.form.Show();
  Drain();
  // Posted, so that it goes through the message loop that Drain runs instead of straight to the
  // window procedure.
  PostMessageA(c->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  Drain();
  EXPECT_TRUE(c->IsMouseAbove());
  // The point (280, 180) is on the form but outside both controls, so the mouse counts as having
  // left the first one.
  PostMessageA(scene.form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(280, 180));
  Drain();
  EXPECT_FALSE(c->IsMouseAbove());
  // A minimum, not an exact count: the first two entries are compared and further ones are
  // tolerated.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "enter");
  EXPECT_EQ(log[1], "exit");

  log.clear();
  PostMessageA(doomed->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  Drain();
  // Makes sure that the deletion below really removes the control the mouse is on; otherwise the
  // check for null would prove nothing.
  ASSERT_EQ(MouseControl(), doomed);
  delete doomed;
  EXPECT_EQ(MouseControl(), nullptr);
  EXPECT_TRUE(log.empty()) << "no leave notification from a control being freed";
  // This point was inside the freed control, which began at (150, 30), so any leftover tracking
  // would react here.
  PostMessageA(scene.form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(160, 40));
  PostMessageA(scene.form.Handle(), WM_MOUSELEAVE, 0, 0);
  Drain();
  EXPECT_TRUE(log.empty());
}

TEST(CustomControl, ChildrenHearOfThemeAndBackgroundChanges) {
  Scene scene;
  auto* child = new TCountingGraphic(&scene.form);
  child->SetParent(scene.control);
  int backChanged = 0, colours = 0;
  TWindowHook hook(child, [&](TMessage& message, const TWndMethod& next) {
    if (message.Msg == CM_LUXPARENTBACKCHANGED) ++backChanged;
    if (message.Msg == CM_SYSCOLORCHANGE) ++colours;
    next(message);
  });
  // Changing the control's own theme switch counts as a theme change for its children, as does the
  // theme message below, so the child's count goes from 1 to 2.
  scene.control->SetCtlXP(false);
  EXPECT_EQ(child->ThemeChanges, 1);
  scene.control->Perform(CM_LUXTHEMECHANGED, 0, 0);
  EXPECT_EQ(child->ThemeChanges, 2);
  scene.control->Perform(CM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(colours, 1);
  scene.control->BackUpdate();
  EXPECT_EQ(child->BackUpdates, 1);
  // Only a transparent control over a provider passes its background's movement on.
  scene.control->Perform(CM_LUXBACKGROUNDMOVED, 0, 0);
  EXPECT_EQ(backChanged, 0);
}

// Reads back what the window shows: no other program's window may cover it meanwhile.
TEST(CustomControlOnScreen, FlatAndFullBordersAreDrawnInTheNonClientArea) {
  Scene scene;
  TProbeLUXControl* c = scene.control;
  c->ClientEdge = true;
  // The window may already exist without the edge style, so it is made again for the creation
  // parameters to pick up the flag.
  c->RecreateWnd();
  scene.form.Show();
  Drain();
  RECT frame;
  GetWindowRect(c->Handle(), &frame);
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  auto windowPixel = [&](int x, int y) {
    // The window's device context covers the non-client area too, with its origin at the window's
    // corner, so (0, 0) is the border's outer ring.
    const HDC dc = GetWindowDC(c->Handle());
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(c->Handle(), dc);
    return color;
  };
  const COLORREF face = drawing_test::Sys(COLOR_BTNFACE);
  // Flat paints both border rings in the face colour, which hides the edge. Turning it off must
  // draw the sunken edge again at once: shadow and frame at the top left, face and highlight at
  // the bottom right.
  c->SetFlat(true);
  EXPECT_EQ(windowPixel(0, 0), face);
  EXPECT_EQ(windowPixel(1, 1), face) << "two rings with the 3-D look";
  EXPECT_EQ(windowPixel(w - 2, h - 2), face);
  c->SetFlat(false);
  EXPECT_EQ(windowPixel(0, 0), drawing_test::Sys(COLOR_BTNSHADOW));
  EXPECT_EQ(windowPixel(1, 1), drawing_test::Sys(COLOR_WINDOWFRAME));
  EXPECT_EQ(windowPixel(w - 2, h - 2), face);
  EXPECT_EQ(windowPixel(w - 1, h - 1), drawing_test::Sys(COLOR_BTNHIGHLIGHT));
  // With the mouse above it a flat control keeps its full border.
  c->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(c));
  c->SetFlat(true);
  EXPECT_EQ(windowPixel(1, 1), drawing_test::Sys(COLOR_WINDOWFRAME));

  // A control without a non-client area shows no border.
  auto* bare = new TProbeLUXControl(&scene.form);
  bare->SetBounds(150, 30, 60, 40);
  bare->SetParent(&scene.form);
  Drain();
  const HDC dc = GetDC(bare->Handle());
  // A marker in the corner: drawing a border by mistake would overwrite it.
  SetPixel(dc, 0, 0, RGB(7, 7, 7));
  bare->SetFlat(true);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(7, 7, 7));
  ReleaseDC(bare->Handle(), dc);
}

// ---------------------------------------------------------------------------------------------
// Face controller

TEST(FaceController, TheConditionsChooseThePredefinedKind) {
  struct Case {
    TLUXControlConditions Conditions;
    const char* Kind;
  };
  // Takes the seven conditions in the order of the structure's fields, so each row below reads as
  // a line of switches.
  auto make = [](bool focused, bool above, bool down, bool modified, bool readOnly, bool wrong, bool disabled) {
    return TLUXControlConditions{focused, above, down, modified, readOnly, wrong, disabled};
  };
  // Where several conditions hold, one kind wins. Disabled beats the rest, focused beats the mouse
  // being above and read-only, read-only beats the mouse, the mouse beats pressed and modified,
  // and pressed beats modified.
  const Case cases[] = {
      {make(false, false, false, false, false, false, false), "Normal"},
      {make(false, false, false, false, false, false, true), "Disabled"},
      {make(true, true, true, true, true, true, true), "Disabled"},
      {make(false, false, false, false, false, true, false), "Error"},
      {make(true, true, false, false, true, false, false), "Focused"},
      {make(false, true, false, false, true, false, false), "ReadOnly"},
      {make(false, true, true, true, false, false, false), "Hot"},
      {make(false, false, true, true, false, false, false), "Pressed"},
      {make(false, false, false, true, false, false, false), "Modified"},
  };
  for (const Case& c : cases) EXPECT_STREQ(MatchingKind(c.Conditions).Name, c.Kind);
  // The seven values must match a predefined kind; a combination that does not is treated as
  // Normal.
  EXPECT_STREQ(PredefinedKindOf(TLUXCFCKind{1, 0, 0, 0, 0, 0, 0}).Name, "Normal") << "not a predefined kind";
  EXPECT_STREQ(PredefinedKindOf(TLUXCFCKind{2, 1, 0, 0, 2, 2, 2}).Name, "Hot");
}

// A controller with a colour, settings and a font for the normal state and a colour for the hot
// one.
struct ControllerScene : Scene {
  ControllerScene() {
    controller = new TLUXFaceController(&form);
    controller->SetName("Faces");
    auto* normal = static_cast<TLUXColorObject*>(controller->SettingObjects()->AddObject(TLUXColorObject::StaticClass(), "NormalColor"));
    normal->SetColor(clGreen);
    // Added without a name, so it receives one made of its class name and a number, by which the
    // hot state refers to it below.
    auto* hot = static_cast<TLUXColorObject*>(controller->SettingObjects()->AddObject(TLUXColorObject::StaticClass(), ""));
    hot->SetColor(clRed);
    auto* settings = static_cast<TLUXCtlSettings*>(controller->SettingObjects()->AddObject(TLUXCtlSettings::StaticClass(), "Switches"));
    settings->SetCtlXP(false);
    settings->SetTransparent(true);
    auto* font = static_cast<TFont*>(controller->SettingObjects()->AddObject(TFont::StaticClass(), "BoldFont"));
    font->SetName("Arial");
    font->SetStyle(TFontStyles{fsBold});
    // A class that is not one of the setting classes is refused with null and leaves no entry,
    // which is why later tests count four objects.
    EXPECT_EQ(controller->SettingObjects()->AddObject(TButton::StaticClass(), "NotASetting"), nullptr);
    TLUXCFCStateObject* normalState = controller->States()->Add();
    // The last predefined kind is Normal, and index 4, used for the second state, is the one
    // chosen when the mouse is above.
    normalState->SetKind(LUXPredefinedKinds.back().Kind);
    normalState->Settings()->Add("NormalColor");
    normalState->Settings()->Add("Switches");
    normalState->Settings()->Add("BoldFont");
    TLUXCFCStateObject* hotState = controller->States()->Add();
    hotState->SetKind(LUXPredefinedKinds[4].Kind);
    hotState->Settings()->Add("TLUXColorObject0");
    hotState->Settings()->Add("Ghost");
    // States hold names at first. Resolving turns them into references to the objects added above
    // and drops "Ghost", which names none, so it has to follow the filling of both lists.
    controller->ResolveStates();
    control->SetFaceController(controller);
  }
  TLUXFaceController* controller;
};

// Walks the control through normal, hot and disabled and reads the current values in each. An
// object in the matching state wins, a value missing there comes from the control itself, and a
// bevel that is nowhere given is null.
TEST(FaceController, ALinkedControlTakesTheObjectsOfItsCurrentState) {
  ControllerScene scene;
  TProbeLUXControl* c = scene.control;
  EXPECT_EQ(scene.controller->ControlCount(), 1);
  EXPECT_EQ(scene.controller->States()->Items(1)->Settings()->Count(), 1) << "a name not held is dropped";
  EXPECT_EQ(c->CurrentColor(), clGreen);
  EXPECT_FALSE(c->CurrentCtlXP());
  EXPECT_TRUE(c->CurrentTransparent());
  EXPECT_EQ(c->CurrentFont()->Name(), "Arial");
  EXPECT_EQ(c->CurrentBevel(), nullptr);
  EXPECT_EQ(c->CurrentBackFX(), c->BackFX());
  // The mouse above it: the hot state's colour, and its own values for the rest.
  scene.form.Show();
  Drain();
  // Showing the form may have caused repaints already, so the count starts again just before the
  // step being checked.
  c->StateRepaints = 0;
  c->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(c));
  EXPECT_EQ(c->CurrentColor(), clRed);
  // The hot state holds a colour alone, so the theme switch and the font come from the control
  // again and not from the normal state.
  EXPECT_TRUE(c->CurrentCtlXP());
  EXPECT_EQ(c->CurrentFont(), c->Font());
  EXPECT_GE(c->StateRepaints, 1);
  // Disabled: no state item of that kind, so the control's own values.
  c->SetEnabled(false);
  EXPECT_EQ(c->CurrentColor(), static_cast<TColor>(ControlColor));
  c->SetEnabled(true);
  // A change of the controller repaints the linked control.
  c->StateRepaints = 0;
  scene.controller->Change();
  EXPECT_EQ(c->StateRepaints, 1);
  // Either going first leaves no stale reference.
  delete scene.controller;
  EXPECT_EQ(c->FaceController(), nullptr);
  EXPECT_EQ(c->CurrentColor(), static_cast<TColor>(ControlColor));
}

TEST(FaceController, StoredFormsKeepObjectsStatesAndKinds) {
  // The reader finds classes by the names in the text, so those that occur in it are registered
  // first.
  RegisterClasses({TLUXFaceController::StaticClass(), TProbeLUXControl::StaticClass(),
                   TLUXCFCSettingObjects::StaticClass()});
  ControllerScene scene;
  const std::string text = ComponentToText(scene.controller);
  TLUXFaceController copy(nullptr);
  ReadComponentFromText(&copy, text, "copy");
  TLUXFaceController* read = &copy;
  TLUXCFCSettingObjects* objects = read->SettingObjects();
  ASSERT_EQ(objects->Count(), 4);
  EXPECT_EQ(objects->Names(1), "TLUXColorObject0") << "an unnamed object takes its class's first free name";
  auto* normal = dynamic_cast<TLUXColorObject*>(objects->Find("NormalColor"));
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->Color(), clGreen);
  // Looked up in lower case although it was stored as "Switches": names are found without regard
  // to case.
  auto* settings = dynamic_cast<TLUXCtlSettings*>(objects->Find("switches"));
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->DesignDescription(), "Transp.: True, CtlXP: False");
  auto* font = dynamic_cast<TFont*>(objects->Find("BoldFont"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Name(), "Arial");
  EXPECT_TRUE(font->Style().Contains(fsBold));
  ASSERT_EQ(read->States()->Count(), 2);
  EXPECT_EQ(read->States()->Items(1)->Kind(), LUXPredefinedKinds[4].Kind);
  // Compares addresses: the state has to refer to the object just read, not merely to one of the
  // same name.
  EXPECT_EQ(read->States()->Items(1)->Settings()->Objects(0), objects->Find("TLUXColorObject0"))
      << "names are resolved once the form is read";
}

TEST(FaceController, AssignCopiesObjectsAndStates) {
  ControllerScene scene;
  TLUXFaceController copy(nullptr);
  copy.Assign(scene.controller);
  ASSERT_EQ(copy.SettingObjects()->Count(), 4);
  EXPECT_NE(copy.SettingObjects()->Find("NormalColor"), scene.controller->SettingObjects()->Find("NormalColor"))
      << "objects of its own";
  EXPECT_EQ(static_cast<TLUXColorObject*>(copy.SettingObjects()->Find("NormalColor"))->Color(), clGreen);
  ASSERT_EQ(copy.States()->Count(), 2);
  EXPECT_EQ(copy.States()->Items(1)->Kind(), LUXPredefinedKinds[4].Kind);
  // The copied state must point at the copy's own object; a reference into the source would dangle
  // once the source is freed.
  EXPECT_EQ(copy.States()->Items(0)->Settings()->Objects(0), copy.SettingObjects()->Find("NormalColor"));
}

TEST(FaceController, DamagedStoredDataYieldsEmptyEntriesAndNormalKinds) {
  RegisterClasses({TLUXFaceController::StaticClass(), TLUXCFCSettingObjects::StaticClass()});
  TLUXCFCSettingObjects objects(nullptr);
  // The list alternates between a pair of class and name and a list of property lines, so these
  // four groups describe two objects. The first class is refused, but its entry stays with its
  // name and a null object, which keeps the second in its place.
  ReadComponentFromText(&objects,
                        "object SettingObjects: TLUXCFCSettingObjects\n"
                        "  Settings = (('TButton' 'Stranger') () ('TLUXColorObject' '') ('Color = clRed'))\n"
                        "end\n",
                        "settings");
  ASSERT_EQ(objects.Count(), 2);
  EXPECT_EQ(objects.Names(0), "Stranger");
  EXPECT_EQ(objects.Objects(0), nullptr) << "only the setting classes are made";
  auto* colour = dynamic_cast<TLUXColorObject*>(objects.Objects(1));
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(objects.Names(1), "TLUXColorObject0");
  EXPECT_EQ(colour->Color(), clRed);

  TForm form(nullptr);
  // The three kinds are unlisted, too long and too short. The unlisted and the short one become
  // Normal. Of the nine numbers in the second, the first seven are used and match the first
  // predefined kind.
  ReadComponentFromText(&form,
                        "object KindsForm: TForm\n"
                        "  object Faces: TLUXFaceController\n"
                        "    States = <\n"
                        "      item\n        Kind = (1 0 0 0 0 0 0)\n      end\n"
                        "      item\n        Kind = (0 0 0 0 0 0 1 5 5)\n      end\n"
                        "      item\n        Kind = (2 1)\n      end>\n"
                        "  end\n"
                        "end\n",
                        "kinds");
  auto* controller = dynamic_cast<TLUXFaceController*>(form.FindComponent("Faces"));
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->States()->Count(), 3);
  EXPECT_EQ(controller->States()->Items(0)->Kind(), LUXPredefinedKinds.back().Kind) << "reads back as Normal";
  EXPECT_EQ(controller->States()->Items(1)->Kind(), LUXPredefinedKinds[0].Kind) << "the first seven count";
  EXPECT_EQ(controller->States()->Items(2)->Kind(), LUXPredefinedKinds.back().Kind);
}

// ---------------------------------------------------------------------------------------------
// Focus: these need the keyboard focus, so they run alone.

TEST(CustomControlFocus, FocusNotificationsArriveOnceTheChangeIsComplete) {
  Scene scene;
  TProbeLUXControl* c = scene.control;
  auto* other = new TProbeLUXControl(&scene.form);
  other->SetBounds(150, 30, 100, 40);
  other->SetParent(&scene.form);
  std::vector<std::string> log;
  // Records whether the control has the focus at the moment of the notification, so "yes" proves
  // that it came after the change and not in the middle of it.
  c->OnDeferredFocusGained = [&](TObject*) { log.push_back(std::string("gained, focused: ") + (c->IsFocused() ? "yes" : "no")); };
  c->OnDeferredFocusLost = [&](TObject*) { log.push_back("lost"); };
  scene.form.Show();
  Drain();
  ASSERT_TRUE(FocusOn(c));
  // The notification comes through the message queue, so the test pumps until something is logged
  // instead of checking right away.
  ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }));
  EXPECT_EQ(log.front(), "gained, focused: yes");
  log.clear();
  ASSERT_TRUE(FocusOn(other));
  ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }));
  EXPECT_EQ(log.front(), "lost");

  // A control freed before its notification ran hears nothing more.
  log.clear();
  auto* doomed = new TProbeLUXControl(&scene.form);
  doomed->SetBounds(20, 100, 100, 40);
  doomed->SetParent(&scene.form);
  doomed->OnDeferredFocusGained = [&](TObject*) { log.push_back("doomed gained"); };
  doomed->HandleNeeded();
  // Empties the queue first, so what is still pending at the deletion below comes from the focus
  // change alone.
  Drain();
  SetFocus(doomed->Handle());
  // Deleted with no messages pumped in between, so the deferred notification has not run yet; the
  // drain that follows must not call into the freed control.
  delete doomed;
  Drain();
  EXPECT_TRUE(log.empty());
}

}  // namespace
