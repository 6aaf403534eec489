/*
 * Drives an owner-drawn push button through its looks, mouse tracking, held-button repeats,
 * drop-down menu, picture sources, stored text and turned captions. Painting goes to a bitmap
 * through the draw request Windows would send, while the mouse is simulated by SetMouseControl and
 * by messages sent to the window. The control under the mouse is state shared by the whole
 * program, so the scene clears it before its button goes. Repeat tests plug a hand-driven tick
 * source into the application's timer pool, so time passes there only when a test ticks.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "background_test_support.h"
#include "controls/button_faces.h"
#include "controls/button_glyphs.h"
#include "controls/client_timer.h"
#include "controls/lux_application.h"
#include "controls/push_button.h"
#include "controls/resource_lists.h"
#include "controls/timer_pool.h"
#include "controls_test_support.h"
#include "drawing_test_support.h"
#include "raster_font.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/menus.h"

using drawing_test::Bitmap24;
using drawing_test::Pixel;

namespace {

// The colour of a bitmap before drawing, chosen to match none of the colours the tests expect.
constexpr COLORREF Paper = RGB(1, 2, 3);

// A form with one button on it, its window made.
struct ButtonScene {
  ButtonScene() : form(nullptr) {
    ui_test::PlaceForm(form, 300, 200);
    button = new TLUXButton(&form);
    button->SetName("Button");
    button->SetBounds(20, 30, 75, 25);
    button->SetCaption("Go");
    button->SetParent(&form);
    form.HandleNeeded();
    button->HandleNeeded();
    // The handler captures this, so a scene must stay where it was built. A test that sets its own
    // OnClick stops the count.
    button->OnClick = [this](TObject*) { ++Clicks; };
  }
  // This body runs before the members are destroyed, so the mouse leaves while the button still
  // exists. Without it the shared mouse state could go on pointing at a freed button. Leaving can
  // fire OnMouseExit, so whatever that handler writes to must outlive the scene.
  ~ButtonScene() { SetMouseControl(nullptr); }
  // Paints the button as the system asks it to, onto a bitmap.
  std::unique_ptr<TBitmap> Paint(UINT itemState) {
    auto bitmap = Bitmap24(75, 25, Paper);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = itemState;
    item.hwndItem = button->Handle();
    item.hDC = bitmap->Canvas()->Handle();
    item.rcItem = RECT{0, 0, 75, 25};
    // The method is called directly, with no WM_DRAWITEM sent, so the caller alone decides the
    // item state.
    button->DrawButton(item);
    GdiFlush();
    return bitmap;
  }
  // Client coordinates, well within the 75 x 25 button, for messages that should count as on the
  // button.
  LPARAM Inside() const { return MAKELPARAM(10, 10); }
  TForm form;
  // Owned by the form, which frees it.
  TLUXButton* button;
  int Clicks = 0;
};

TEST(PushButton, StartsWithItsDefaultsAndDrawsItself) {
  ButtonScene scene;
  TLUXButton& b = *scene.button;
  EXPECT_EQ(b.Width(), 75);
  EXPECT_EQ(b.Height(), 25);
  EXPECT_EQ(b.ButtonStyle(), ubsWin40);
  EXPECT_TRUE(b.CtlXP());
  EXPECT_TRUE(b.UseCaption());
  EXPECT_TRUE(b.HideHint());
  EXPECT_FALSE(b.RepeatedClick());
  EXPECT_EQ(b.RepeatingDelay(), 500);
  EXPECT_EQ(b.RepeatingInterval(), 100);
  EXPECT_EQ(b.NumGlyphs(), 1);
  EXPECT_TRUE(b.TabStop());
  EXPECT_EQ(GetWindowLongA(b.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  // The default-button switch changes the look only: the window stays owner-drawn.
  b.SetDefault(true);
  // BS_DEFPUSHBUTTON shares the type bits with BS_OWNERDRAW. Storing it there would replace the
  // owner-drawn type, and Windows would stop asking the button to draw itself.
  EXPECT_EQ(GetWindowLongA(b.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
}

TEST(PushButton, FaceStateFollowsWhatTheSystemAndTheMouseSay) {
  ButtonScene scene;
  TLUXButton& b = *scene.button;
  struct Case {
    const char* What;
    bool Enabled;
    bool MouseInside;
    UINT ItemState;
    uint8_t FaceState;
  };
  // The rows show which condition wins: pressed beats hot, and disabled beats both.
  const Case cases[] = {
      {"up", true, false, 0, LUXFaceStateUp},
      {"hot", true, true, 0, LUXFaceStateHot},
      {"pressed", true, true, ODS_SELECTED, LUXFaceStatePressed},
      {"disabled and pressed", false, true, ODS_SELECTED, LUXFaceStateDisabled},
  };
  for (const Case& c : cases) {
    b.SetEnabled(c.Enabled);
    SetMouseControl(c.MouseInside ? &b : nullptr);
    // The face state is worked out while painting, so it is read after the paint.
    scene.Paint(c.ItemState);
    EXPECT_EQ(b.FaceState(), c.FaceState) << c.What;
  }
  b.SetEnabled(true);
  SetMouseControl(nullptr);
  // Turns to the classic look, whose system colours can be compared pixel by pixel whatever theme
  // is active.
  b.SetCtlXP(false);

  // The classic face: raised when up, a black frame when pressed; the caption in the font's
  // colour in the middle.
  auto up = scene.Paint(0);
  auto pressed = scene.Paint(ODS_SELECTED);
  EXPECT_NE(Pixel(*up, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(*pressed, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(*up, 37, 2), GetSysColor(COLOR_BTNFACE)) << "the face is filled";
  bool captionDrawn = false;
  // Searches a block around the button's middle, (37, 12). One black pixel is enough, so the test
  // doesn't depend on the exact shape of the letters.
  for (int y = 6; y < 20; ++y)
    for (int x = 25; x < 50; ++x) captionDrawn |= Pixel(*up, x, y) == RGB(0, 0, 0);
  EXPECT_TRUE(captionDrawn);
}

TEST(PushButton, StylesThatShowTheirBackgroundCopyTheParentsPicture) {
  TForm form(nullptr);
  ui_test::PlaceForm(form, 300, 200);
  auto* panel = new controls_test::TPatternPanel(&form);
  panel->SetBounds(0, 0, 256, 200);
  panel->SetParent(&form);
  auto* button = new TLUXButton(panel);
  button->SetBounds(40, 50, 75, 25);
  button->SetParent(panel);
  button->SetButtonStyle(ubsExplorer);
  // With no caption and no glyph, the pixel checked below is pure background.
  button->SetUseCaption(false);
  button->SetCtlXP(false);
  form.HandleNeeded();
  auto bitmap = Bitmap24(75, 25, Paper);
  // Apart from the device context everything is zero: the state means up, and the item rectangle
  // is empty. The button therefore has to take its extent from its own size.
  DRAWITEMSTRUCT item{};
  item.hDC = bitmap->Canvas()->Handle();
  button->DrawButton(item);
  GdiFlush();
  // The button stands at (40, 50) in the panel, so its pixel (30, 12) must show the panel's
  // pattern at (70, 62).
  EXPECT_EQ(Pixel(*bitmap, 30, 12), controls_test::PatternAt(70, 62));
  EXPECT_TRUE(button->Glyph()->Empty());

  // Without a background provider the button's colour fills it.
  button->SetParent(&form);
  button->SetColor(static_cast<TColor>(RGB(200, 10, 90)));
  auto plain = Bitmap24(75, 25, Paper);
  // The same request is used again, so it must be pointed at the new bitmap first.
  item.hDC = plain->Canvas()->Handle();
  button->DrawButton(item);
  GdiFlush();
  EXPECT_EQ(Pixel(*plain, 30, 12), RGB(200, 10, 90));
}

TEST(PushButton, HotTrackingTellsOfEnterAndExitOnlyFromTheUpLook) {
  std::vector<std::string> log;  // outlives the button, which tells of the mouse leaving when freed
  ButtonScene scene;
  TLUXButton& b = *scene.button;
  b.OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
  b.OnMouseExit = [&](TObject*) { log.push_back("exit"); };
  // This paint puts the face in the up state, the one from which entering is reported.
  scene.Paint(0);
  SetMouseControl(&b);
  EXPECT_TRUE(b.MouseInside());
  scene.Paint(0);
  EXPECT_EQ(b.FaceState(), LUXFaceStateHot);
  SetMouseControl(nullptr);
  EXPECT_FALSE(b.MouseInside());
  // No paint comes between the mouse leaving and this check, so leaving itself has to reset the
  // state.
  EXPECT_EQ(b.FaceState(), LUXFaceStateUp) << "leaving puts the face back up at once";
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));

  // A disabled button paints disabled and stays quiet when the mouse comes.
  log.clear();
  b.SetEnabled(false);
  // The paint must come before the mouse: it records the disabled look, and from that look
  // entering isn't reported.
  scene.Paint(0);
  EXPECT_EQ(b.FaceState(), LUXFaceStateDisabled);
  SetMouseControl(&b);
  EXPECT_TRUE(log.empty());
}

// The repeat timer on the application's pool, ticking only when the test says so (every tick
// 50 ms of pool time).
struct RepeatScene : ButtonScene {
  // The base scene is built first, so the button is there to be set up. The mouse is put on the
  // button because repeats don't click while it is elsewhere.
  RepeatScene() : pool(LUXApplication()->TimerPool()) {
    pool->SetTickSource(&ticks);
    button->SetRepeatedClick(true);
    button->SetUseGlobalTimer(true);
    SetMouseControl(button);
  }
  // Runs before the tick source is destroyed, so the application's pool, which lives on after the
  // scene, isn't left with a dangling source.
  ~RepeatScene() { pool->SetTickSource(nullptr); }
  void Press() { SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Inside()); }
  void Release() { SendMessageA(button->Handle(), WM_LBUTTONUP, 0, Inside()); }
  controls_test::FakeTickSource ticks;
  TLUXTimerPool* pool;
};

TEST(PushButton, AHeldRepeatingButtonClicksAfterTheDelayThenAtTheInterval) {
  RepeatScene scene;
  scene.Press();
  ASSERT_NE(scene.button->RepeatTimer(), nullptr);
  std::vector<int> clicksAt;
  // Fifteen ticks of 50 ms. The delay of 500 ends at the tenth and the interval of 100 then gives
  // 600 and 700; the last tick, at 750, falls between two clicks.
  for (int ms = 50; ms <= 750; ms += 50) {
    const int before = scene.Clicks;
    scene.ticks.Tick();
    if (scene.Clicks != before) clicksAt.push_back(ms);
  }
  EXPECT_EQ(clicksAt, (std::vector<int>{500, 600, 700}));
  scene.Release();
  // Three repeats and the ordinary click of letting go over the button make 4.
  EXPECT_EQ(scene.Clicks, 4) << "one more on release";
  EXPECT_EQ(scene.button->RepeatTimer(), nullptr);
}

TEST(PushButton, RepeatsPauseWhileThePointerIsOffAndStopWhenHidden) {
  RepeatScene scene;
  scene.Press();
  scene.ticks.Tick(10);
  EXPECT_EQ(scene.Clicks, 1);
  SetMouseControl(nullptr);
  // Six ticks are 300 ms, time enough for three repeats, yet the count must stay at 1 while the
  // timer runs on.
  scene.ticks.Tick(6);
  EXPECT_EQ(scene.Clicks, 1) << "no repeats with the pointer off the button";
  ASSERT_NE(scene.button->RepeatTimer(), nullptr) << "the timer keeps running";
  SetMouseControl(scene.button);
  // Two ticks make one interval of 100 ms, hence one more click.
  scene.ticks.Tick(2);
  EXPECT_EQ(scene.Clicks, 2) << "back on it, the repeats resume";

  scene.button->Hide();
  EXPECT_EQ(scene.button->RepeatTimer(), nullptr);
  EXPECT_FALSE(scene.button->MouseInside()) << "the hot look goes with it";
  scene.ticks.Tick(4);
  EXPECT_EQ(scene.Clicks, 2);
  // Ends the press begun above at a point outside the button, so it doesn't end as a click on it.
  SendMessageA(scene.button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));
}

TEST(PushButton, APrivateRepeatTimerRunsOnTheFrameworksTimer) {
  ButtonScene scene;
  scene.button->SetRepeatedClick(true);
  SendMessageA(scene.button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, scene.Inside());
  ASSERT_NE(scene.button->RepeatTimer(), nullptr);
  EXPECT_FALSE(scene.button->RepeatTimer()->UsePool());
  // The timer starts with the delay of 500, not the repeat interval of 100. Nothing waits for it
  // to fire, so no click can come from it before the release.
  EXPECT_EQ(scene.button->RepeatTimer()->Interval(), 500);
  // The negative coordinates are packed into 16-bit halves and come out negative again when read
  // as signed, so the release lies above and to the left of the button.
  SendMessageA(scene.button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));
  EXPECT_EQ(scene.button->RepeatTimer(), nullptr);
  EXPECT_EQ(scene.Clicks, 0) << "released outside: no click";
}

// A menu that notes where it was asked to open instead of running modally.
class TRecordingMenu : public TPopupMenu {
 public:
  explicit TRecordingMenu(TComponent* owner) : TPopupMenu(owner) {}
  void Popup(int x, int y) override {
    At.push_back(POINT{x, y});
    if (Log) Log->push_back("popup");
  }
  std::vector<POINT> At;
  // Borrowed and optional: when null, only the position is noted.
  std::vector<std::string>* Log = nullptr;
};

TEST(PushButton, ADropDownMenuOpensAtTheButtonsCornerAfterOnClick) {
  std::vector<std::string> log;  // outlives the button, which tells of the mouse leaving when freed
  ButtonScene scene;
  TLUXButton& b = *scene.button;
  auto* menu = new TRecordingMenu(&scene.form);
  menu->Log = &log;
  b.SetDropDownMenu(menu);
  b.SetDropDownIndent(10);
  b.OnClick = [&](TObject*) { log.push_back("click"); };
  // Runs between the click and the menu. At this moment the button must look pushed, and it must
  // be released once the menu has closed.
  b.OnDropDown = [&](TObject*) {
    log.push_back("dropdown");
    EXPECT_TRUE(b.DropDownInProgress());
    EXPECT_TRUE(SendMessageA(b.Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
  };
  const POINT origin = b.ClientToScreen(POINT{0, 0});
  // Sends the click through the window; the later ones call Click directly, so both ways in are
  // tried.
  SendMessageA(b.Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(menu->At.size(), 1u);
  // The indent of 10 moves the menu right along the bottom edge, 25 below the top. With the
  // drop-down at the right, the indent counts downward instead: 75 across and 10 down.
  EXPECT_EQ(menu->At[0].x, origin.x + 10);
  EXPECT_EQ(menu->At[0].y, origin.y + 25);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "dropdown", "popup"}));
  EXPECT_FALSE(b.DropDownInProgress());
  EXPECT_FALSE(SendMessageA(b.Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED);

  b.SetDropDownRight(true);
  b.Click();
  EXPECT_EQ(menu->At[1].x, origin.x + 75);
  EXPECT_EQ(menu->At[1].y, origin.y + 10);

  // A freed menu is forgotten; the button clicks as any button again.
  delete menu;
  EXPECT_EQ(b.DropDownMenu(), nullptr);
  log.clear();
  b.Click();
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST(PushButton, TheGlyphComesFromItsBitmapOrFromAnImageListItem) {
  ButtonScene scene;
  TLUXButton& b = *scene.button;
  b.SetButtonStyle(ubsNavigator);
  EXPECT_TRUE(b.GlyphObject()->Uncolored());
  b.SetButtonStyle(ubsFlat);
  EXPECT_FALSE(b.GlyphObject()->Uncolored());

  auto picture = Bitmap24(32, 16, RGB(0, 200, 0));
  // Declared after the scene, so it goes before the form that owns it.
  TLUXBitmapList list(&scene.form);
  list.AddBitmap(picture.get());
  b.SetImageList(&list);
  // No index has been set yet, so the list's first item is shown.
  EXPECT_EQ(b.Glyph()->Width(), 32);
  // The count comes from the shape of the picture: 32 / 16 = 2.
  EXPECT_EQ(b.NumGlyphs(), 2) << "a picture twice as wide as high holds two";
  // An index past the end is kept, not refused, and merely shows nothing. The negative one below
  // leaves the 3 in place.
  b.SetListIndex(3);
  EXPECT_TRUE(b.Glyph()->Empty()) << "no such item: no glyph";
  b.SetListIndex(-1);
  EXPECT_EQ(b.ListIndex(), 3) << "a negative index is ignored";
  b.SetListIndex(0);
  EXPECT_FALSE(b.Glyph()->Empty());

  auto own = Bitmap24(12, 12, RGB(90, 0, 0));
  b.SetGlyph(own.get());
  EXPECT_EQ(b.ImageList(), nullptr) << "a glyph of its own lets the list go";
  EXPECT_EQ(b.Glyph()->Width(), 12);
}

TEST(PushButton, StoredFormsKeepTheLookAndReadTheOldStyleNames) {
  // The reader makes objects from the class names in the text, so the class has to be registered
  // before the first read.
  RegisterClass(TLUXButton::StaticClass());
  struct Case {
    const char* Stored;
    TLUXUserButtonStyle Style;
    bool CtlXP;
  };
  // Old names don't always map to the like-sounding style: nbsWin31 becomes ubsWin40, while
  // nbsWin40 becomes ubsClassic. In the fourth row ubsWinXPTool turns CtlXP back on although False
  // was read just before it; ubsOffice leaves it off.
  const Case cases[] = {
      {"Style = nbsAutoDetect", ubsWin40, true},
      {"Style = nbsWin31", ubsWin40, true},
      {"Style = nbsWin40", ubsClassic, true},
      {"CtlXP = False\n    ExtStyle = ubsWinXPTool", ubsExplorer, true},
      {"CtlXP = False\n    ExtStyle = ubsOffice", ubsOffice, false},
  };
  for (const Case& c : cases) {
    TForm form(nullptr);
    ReadComponentFromText(&form,
                          std::string("object F: TForm\n  object B: TLUXButton\n    ") + c.Stored + "\n  end\nend\n",
                          "buttons");
    auto* b = dynamic_cast<TLUXButton*>(form.FindComponent("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ButtonStyle(), c.Style) << c.Stored;
    EXPECT_EQ(b->CtlXP(), c.CtlXP) << c.Stored;
  }

  TForm form(nullptr);
  form.SetName("F");
  auto* b = new TLUXButton(&form);
  b->SetName("B");
  b->SetParent(&form);
  b->SetButtonStyle(ubsFlat);
  b->SetRepeatingDelay(300);
  b->FontFX()->SetStyle(tdRaisedShadow);
  b->FontFX()->SetTracing(1);
  const std::string text = ComponentToText(&form);
  // Adds the written text to any failure message that follows.
  SCOPED_TRACE(text);
  // ExtStyle is understood when reading but not written. The flat style still survives the round
  // trip below, so it is stored under another name.
  EXPECT_EQ(text.find("ExtStyle"), std::string::npos);
  EXPECT_EQ(text.find("RepeatingInterval"), std::string::npos) << "defaults are not written";
  TForm again(nullptr);
  ReadComponentFromText(&again, text, "again");
  auto* read = dynamic_cast<TLUXButton*>(again.FindComponent("B"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ButtonStyle(), ubsFlat);
  // 300 differs from the default of 500, so it can have come only from the text.
  EXPECT_EQ(read->RepeatingDelay(), 300);
  EXPECT_EQ(read->FontFX()->Style(), tdRaisedShadow);
  EXPECT_EQ(read->FontFX()->Tracing(), 1);
}

TEST(PushButton, ATurnedCaptionKeepsATrueTypeFace) {
  ButtonScene scene;
  TLUXButton& b = *scene.button;
  controls_test::RasterFont raster;
  ASSERT_TRUE(raster.Loaded());
  scene.form.Font()->SetName("LuxRaster");
  // The button takes the form's font, which puts it on the raster face before the caption is
  // turned.
  b.SetParentFont(true);
  ASSERT_EQ(b.Font()->Name(), "LuxRaster");
  b.FontFX()->SetAngle(90);
  EXPECT_EQ(b.Font()->Name(), "Arial") << "the turn brings a face that can be turned";
  // The face now differs from the form's, so the button can't go on following the parent's font.
  EXPECT_FALSE(b.ParentFont());
  // The same conflict from the other side: whichever of face and angle is set last wins, and the
  // other gives way.
  b.Font()->SetName("LuxRaster");
  EXPECT_EQ(b.FontFX()->Angle(), 0) << "a face that cannot be turned takes the turn away";
}

}  // namespace
