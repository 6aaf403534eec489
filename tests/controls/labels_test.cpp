/*
 * Tests the two label controls by painting them into bitmaps and counting pixels, by replacing the
 * effect-text procedures with recorders, and by sending them messages directly. Process-wide hooks
 * (the text procedures, the shell-open procedure, the timer pool's tick source) are swapped by
 * small guard objects that put the old value back when the test ends. The guards are created
 * before the labels, so they are still in place while the labels exist. Twinkling advances only
 * when a test ticks the fake source, and links are noted instead of opened.
 */
#include "gtest_win.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "controls/caption.h"
#include "controls/client_timer.h"
#include "controls/effect_text.h"
#include "controls/labels.h"
#include "controls/lux_application.h"
#include "controls/timer_pool.h"
#include "controls_test_support.h"
#include "drawing_test_support.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/stdctrls.h"
#include "raster_font.h"

using drawing_test::Bitmap24;
using drawing_test::CountPixels;
using drawing_test::PaintControlAt;
using drawing_test::Pixel;

namespace {

// Differs from the colours the labels are given, so a pixel that still has it was not painted, and
// counting it separates ink from background.
const COLORREF kGround = RGB(11, 22, 33);

// The effect-text procedures replaced by recorders for a test's life.
struct RecordedText {
  // The originals are copied in the initialiser, before the body overwrites them. The recorders
  // capture this, so the object must stay where it was built and outlive the painting done through
  // it.
  RecordedText() : saved(LUXEffectTextProcs()) {
    LUXEffectTextProcs().AlignTextRect = [this](TCanvas*, TFont*, const std::string& caption, TLUXFxCaption*,
                                                TLUXAlignment alignment, UINT, bool, bool, const RECT& rect) {
      Aligned.push_back(alignment);
      (void)caption;
      // Shifts the rectangle by 100 both ways, a distance the label would not produce itself, so a
      // Rect.left of 100 later proves that the result of the placing call was used for drawing.
      return RECT{rect.left + 100, rect.top + 100, rect.right + 100, rect.bottom + 100};
    };
    LUXEffectTextProcs().DrawFxText = [this](TCanvas* canvas, const std::string& caption, TLUX3DCaption*,
                                             const RECT* clip, uint8_t effectFlags, UINT flags, const RECT& rect) {
      // The font colour and whether a clip was given are taken down during the call, since the
      // canvas and the clip pointer belong to the caller.
      Drawn.push_back(Draw{caption, effectFlags, flags, rect, clip != nullptr, static_cast<COLORREF>(canvas->Font()->Color())});
    };
  }
  ~RecordedText() { LUXEffectTextProcs() = saved; }
  struct Draw {
    std::string Caption;
    uint8_t EffectFlags;
    UINT Flags;
    RECT Rect;
    bool Clipped;
    COLORREF Color;
  };
  std::vector<Draw> Drawn;
  std::vector<TLUXAlignment> Aligned;
  TLUXEffectTextProcs saved;
};

// A jackpot title as the main window stores it.
void MakeTitle(TLUXLabel& label) {
  // AutoSize goes off first; otherwise the font and caption set below would resize the label and
  // the 80 by 40 bounds would not hold.
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 80, 40);
  label.Font()->SetName("Verdana");
  label.Font()->SetHeight(-11);
  label.Font()->SetStyle(TFontStyles{fsBold});
  label.Font()->SetColor(clWhite);
  label.FontFX()->SetTracing(2);
  label.SetColor(clRed);
  label.SetCaption("MINOR");
}

TEST(Labels, StartTransparentSizedToTheirTextWithAcceleratorsShown) {
  TLUXLabel label(nullptr);
  EXPECT_TRUE(label.Transparent());
  EXPECT_TRUE(label.AutoSize());
  EXPECT_TRUE(label.ShowAccelChar());
  EXPECT_EQ(label.Alignment(), agTopLeft);
  EXPECT_EQ(label.TwinkleVisible(), 700);
  EXPECT_EQ(label.TwinkleInVisible(), 700);
  EXPECT_EQ(label.TwinkleColor(), clNone);
  EXPECT_EQ(label.TwinkleTimer(), nullptr);
  label.SetCaption("Wide caption");
  // Kept before the caption changes, because the next SetCaption resizes the label at once.
  const int wide = label.Width();
  label.SetCaption("W");
  EXPECT_LT(label.Width(), wide) << "AutoSize follows the caption";
  EXPECT_GT(label.Height(), 0);
}

TEST(Labels, AJackpotTitleDrawsItsLineFromTheTopLeftOverItsParentsBackground) {
  TLUXLabel label(nullptr);
  MakeTitle(label);
  auto bitmap = Bitmap24(100, 60, kGround);
  PaintControlAt(label, *bitmap, POINT{10, 10});
  // MakeTitle sets the colour to red but leaves the label transparent, so any red pixel would mean
  // the background had been filled.
  EXPECT_EQ(CountPixels(*bitmap, RECT{0, 0, 100, 60}, RGB(255, 0, 0)), 0) << "its Color is not painted";
  EXPECT_GT(CountPixels(*bitmap, RECT{10, 10, 40, 24}, RGB(255, 255, 255)), 10) << "the text at the top left";
  // The label covers x 10 to 90 and y 10 to 50. The part from y 26 down is 80 by 24 pixels and
  // must be untouched, which a wrapped second line would break.
  EXPECT_EQ(CountPixels(*bitmap, RECT{10, 26, 90, 50}, kGround), 80 * 24) << "one line only, at the top";
  // Tracing spreads the letters: the text runs further right with it.
  auto inkRight = [&] {
    auto picture = Bitmap24(100, 60, kGround);
    PaintControlAt(label, *picture, POINT{0, 0});
    int right = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x)
        if (Pixel(*picture, x, y) != kGround) right = std::max(right, x);
    return right;
  };
  const int traced = inkRight();
  label.FontFX()->SetTracing(0);
  // MINOR has five letters and so four gaps; at 2 pixels each the traced text must reach at least
  // 8 pixels further right.
  EXPECT_GE(traced - inkRight(), 2 * 4) << "two pixels between each of the five letters";
}

TEST(Labels, PlacementAndDrawTextFlagsFollowTheSettings) {
  RecordedText recorded;
  TLUXLabel label(nullptr);
  MakeTitle(label);
  PaintControlAt(label, *Bitmap24(100, 60));
  ASSERT_EQ(recorded.Drawn.size(), 1u);
  EXPECT_EQ(recorded.Drawn[0].Flags, UINT(DT_SINGLELINE | DT_WORDBREAK | DT_EXPANDTABS));
  EXPECT_EQ(recorded.Drawn[0].EffectFlags, LUXTextEnabled);
  EXPECT_EQ(recorded.Drawn[0].Color, RGB(255, 255, 255));
  EXPECT_TRUE(recorded.Aligned.empty()) << "the top-left corner needs no placing";

  struct Case {
    bool MultiLine;
    TLUXAlignment Alignment;
    TLUXLabelOptions Options;
    bool ShowAccelChar;
    bool Enabled;
    UINT Flags;
    // Whether AlignTextRect is expected to be called before the text is drawn.
    bool Placed;
  };
  // DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE. So the multi-line
  // centre and bottom rows expect a separate placing call, while the single-line rows and the
  // multi-line top row do not. The bottom-left row also checks that hiding accelerators adds
  // DT_NOPREFIX and that a disabled label loses LUXTextEnabled.
  const Case cases[] = {
      {false, agCenterRight, {}, true, true, DT_SINGLELINE | DT_RIGHT | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS, false},
      {true, agCenter, {}, true, true, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS, true},
      {true, agTopCenter, {}, true, true, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS, false},
      {true, agBottomLeft, {loEndEllipsis}, false, false,
       DT_BOTTOM | DT_END_ELLIPSIS | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX, true},
      {false, agTopLeft, {loPathEllipsis, loEditControl}, true, true,
       DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_EDITCONTROL | DT_WORDBREAK | DT_EXPANDTABS, false},
  };
  for (const Case& c : cases) {
    // One label and one recorder serve all rows, so the records are emptied and the five settings
    // are set anew for each row; nothing may carry over from the row before.
    recorded.Drawn.clear();
    recorded.Aligned.clear();
    label.SetMultiLine(c.MultiLine);
    label.SetAlignment(c.Alignment);
    label.SetOptions(c.Options);
    label.SetShowAccelChar(c.ShowAccelChar);
    label.SetEnabled(c.Enabled);
    PaintControlAt(label, *Bitmap24(100, 60));
    ASSERT_EQ(recorded.Drawn.size(), 1u);
    EXPECT_EQ(recorded.Drawn[0].Flags, c.Flags) << c.Alignment;
    EXPECT_EQ(recorded.Drawn[0].EffectFlags, c.Enabled ? LUXTextEnabled : 0) << c.Alignment;
    EXPECT_EQ(recorded.Aligned.size(), c.Placed ? 1u : 0u) << c.Alignment;
    EXPECT_EQ(recorded.Drawn[0].Rect.left, c.Placed ? 100 : 0) << "the placed rectangle is drawn in";
  }

  // A frame clips the text to the rectangle inside it.
  recorded.Drawn.clear();
  // The last row left the label single-line at the top left, which is drawn without placing. The
  // left edge of 3 therefore comes from the 3 pixel bevel alone.
  label.Bevel()->SetStyleOuter(TLUXBevelStyle::bvRaised);
  label.Bevel()->SetWidthOuter(3);
  PaintControlAt(label, *Bitmap24(100, 60));
  ASSERT_EQ(recorded.Drawn.size(), 1u);
  EXPECT_TRUE(recorded.Drawn[0].Clipped);
  EXPECT_EQ(recorded.Drawn[0].EffectFlags & LUXTextClip, LUXTextClip);
  EXPECT_EQ(recorded.Drawn[0].Rect.left, 3);
}

TEST(Labels, ATransparentLabelWithoutTextOrFramePaintsNothing) {
  TLUXLabel label(nullptr);
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 30, 20);
  label.SetCaption("");
  EXPECT_TRUE(label.PaintsNothing());
  auto bitmap = Bitmap24(40, 30, kGround);
  PaintControlAt(label, *bitmap, POINT{5, 5});
  EXPECT_EQ(CountPixels(*bitmap, RECT{0, 0, 40, 30}, kGround), 40 * 30);
  // Transparency is what let the label skip painting: with the caption still empty, turning it off
  // is enough to make PaintsNothing false.
  label.SetTransparent(false);
  label.SetColor(static_cast<TColor>(RGB(7, 8, 9)));
  EXPECT_FALSE(label.PaintsNothing());
  PaintControlAt(label, *bitmap, POINT{5, 5});
  // The 30 by 20 label painted at (5, 5) ends at (35, 25), so all 600 of its pixels must carry the
  // colour.
  EXPECT_EQ(CountPixels(*bitmap, RECT{5, 5, 35, 25}, RGB(7, 8, 9)), 30 * 20) << "an opaque one fills its colour";
}

TEST(Labels, TurningNeedsATrueTypeFont) {
  // Declared first so that the font is available for as long as the label may use it; the
  // assertion stops the test if it could not be loaded, as the checks below would then prove
  // nothing.
  controls_test::RasterFont raster;
  ASSERT_TRUE(raster.Loaded());
  TLUXLabel label(nullptr);
  label.Font()->SetName("LuxRaster");
  // Font and angle cannot both be kept, and the later setting wins. Setting the angle on a raster
  // font swaps the font for Arial; setting the raster font on a turned label resets the angle to
  // 0.
  label.FontFX()->SetAngle(90);
  EXPECT_EQ(label.Font()->Name(), "Arial") << "turning the effect changes the font";
  EXPECT_EQ(label.FontFX()->Angle(), 90);
  label.Font()->SetName("LuxRaster");
  EXPECT_EQ(label.FontFX()->Angle(), 0) << "a font that cannot turn puts the angle back";
  EXPECT_EQ(label.Font()->Name(), "LuxRaster");
}

TEST(Labels, ATurnedCaptionSizesItselfUpright) {
  TLUXLabel label(nullptr);
  label.Font()->SetName("Arial");
  label.Font()->SetHeight(-11);
  label.Font()->SetStyle(TFontStyles{fsBold});
  label.SetCaption("Options");
  // Measured flat while AutoSize is on, to compare after the turn: width and height should change
  // places, give or take 2 pixels.
  const int flatWidth = label.Width(), flatHeight = label.Height();
  label.FontFX()->SetAngle(90);
  EXPECT_LT(label.Width(), label.Height()) << "turned upright";
  EXPECT_NEAR(label.Width(), flatHeight, 2);
  EXPECT_NEAR(label.Height(), flatWidth, 2);
  EXPECT_GT(label.FontFX()->PosY(), label.Height() / 2) << "turned upwards, the text starts near the bottom";

  auto bitmap = Bitmap24(60, 80, kGround);
  label.Font()->SetColor(clYellow);
  PaintControlAt(label, *bitmap, POINT{10, 10});
  const RECT inside{10, 10, 10 + label.Width(), 10 + label.Height()};
  EXPECT_LT(CountPixels(*bitmap, inside, kGround), label.Width() * label.Height()) << "the text is drawn";
  // The bitmap is 60 wide and the label starts at 10, so 50 minus its width columns remain to its
  // right. Over the full 80 rows they must still be background.
  EXPECT_EQ(CountPixels(*bitmap, RECT{10 + label.Width(), 0, 60, 80}, kGround), (50 - label.Width()) * 80)
      << "within the label";
}

// The pool belongs to the application object and outlives the test, while the tick source is a
// member of the fixture. The destructor has to detach it before the member is gone.
struct TwinkleTest : public ::testing::Test {
  TwinkleTest() : pool(LUXApplication()->TimerPool()) { pool->SetTickSource(&ticks); }
  ~TwinkleTest() override { pool->SetTickSource(nullptr); }
  controls_test::FakeTickSource ticks;
  TLUXTimerPool* pool;
};

TEST_F(TwinkleTest, TheCaptionHidesAndShowsForItsOwnPeriods) {
  TLUXLabel label(nullptr);
  MakeTitle(label);
  // Chosen before twinkling starts, so that the label takes its timer from the pool that the fake
  // source drives.
  label.SetUseGlobalTimer(true);
  label.SetTwinkleVisible(300);
  label.SetTwinkleInVisible(100);
  label.SetTwinkle(true);
  ASSERT_NE(label.TwinkleTimer(), nullptr);
  EXPECT_EQ(label.TwinkleTimer()->Interval(), 300);
  // Counts the pixels that painting changed: all 6000 of the bitmap less those still in the
  // background colour.
  auto ink = [&] {
    auto bitmap = Bitmap24(100, 60, kGround);
    PaintControlAt(label, *bitmap);
    return 100 * 60 - CountPixels(*bitmap, RECT{0, 0, 100, 60}, kGround);
  };
  EXPECT_GT(ink(), 10);
  // The pool ticks every 50 ms: a period of 300 ms ends within six ticks, one of 100 ms within two.
  auto tickUntil = [&](bool shown, int most) {
    for (int i = 0; i < most && label.TwinkleShown() != shown; ++i) ticks.Tick();
    return label.TwinkleShown() == shown;
  };
  ASSERT_TRUE(tickUntil(false, 6));
  EXPECT_EQ(ink(), 0) << "TwinkleColor clNone: nothing while hidden";
  EXPECT_EQ(label.TwinkleTimer()->Interval(), 100) << "hidden for TwinkleInVisible";
  ASSERT_TRUE(tickUntil(true, 2));
  EXPECT_EQ(label.TwinkleTimer()->Interval(), 300) << "shown for TwinkleVisible";
  ASSERT_TRUE(tickUntil(false, 6));
  // Set in the middle of a hidden phase, so the same hidden state that painted nothing before must
  // now paint in this colour.
  label.SetTwinkleColor(static_cast<TColor>(RGB(90, 91, 92)));
  auto bitmap = Bitmap24(100, 60, kGround);
  PaintControlAt(label, *bitmap);
  EXPECT_GT(CountPixels(*bitmap, RECT{0, 0, 100, 60}, RGB(90, 91, 92)), 10) << "hidden, drawn in TwinkleColor";

  // The label is in its hidden phase at this point. Turning twinkling off must therefore bring the
  // caption back as well as free the timer, or the text would stay invisible.
  label.SetTwinkle(false);
  EXPECT_EQ(label.TwinkleTimer(), nullptr);
  EXPECT_TRUE(label.TwinkleShown());
  EXPECT_EQ(pool->ItemCount(), 0) << "the pooled timer went with it";
}

TEST(Labels, AnAcceleratorFocusesTheFocusControl) {
  TForm form(nullptr);
  ui_test::PlaceForm(form, 200, 100);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  auto* label = new TLUXLabel(&form);
  label->SetParent(&form);
  label->SetCaption("&Name");
  label->SetFocusControl(edit);
  // A label answers 1 when it takes the key and 0 when it leaves it for others. The marked letter
  // is the N of &Name, matched here by a small n.
  EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'x', 0), 0);
  EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'n', 0), 1);
  // Without accelerators the & is ordinary text, so the same key no longer matches.
  label->SetShowAccelChar(false);
  EXPECT_EQ(label->Perform(CM_DIALOGCHAR, 'n', 0), 0);
  // Freed ahead of the form that owns it; the label still refers to it and has to clear its
  // pointer.
  delete edit;
  EXPECT_EQ(label->FocusControl(), nullptr) << "a freed focus control is forgotten";
}

// ---------------------------------------------------------------------------------------------
// Simple labels: links and font smoothing

struct ShellRecorder {
  // The replacement procedure captures nothing, so its list and its return value live in function
  // statics that every recorder shares. The constructor clears the list and puts the result back
  // to 42, because an earlier test may have left other values.
  ShellRecorder() : saved(LUXShellOpen) {
    Opened().clear();
    LUXShellOpen = [](const std::string& target) -> INT_PTR {
      Opened().push_back(target);
      return Result();
    };
    // By the shell's convention a result above 32 means success, so 42 stands for an opened link
    // and the 2 used further down for a failure.
    Result() = 42;
  }
  ~ShellRecorder() { LUXShellOpen = saved; }
  static std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
  }
  static INT_PTR& Result() {
    static INT_PTR result = 42;
    return result;
  }
  TLUXShellOpenProc saved;
};

TEST(SimpleLabels, ALinkOpensOnlyWebAndMailAddresses) {
  ShellRecorder shell;
  struct Case {
    TLUXJumpModes Mode;
    const char* Jump;
    const char* Caption;
    const char* Opened;  // nullptr: nothing opened
  };
  const Case cases[] = {
      {jmInternet, "", "support@drumvale.example", "mailto:support@drumvale.example"},
      {jmInternet, "", "http://drumvale.example/", "http://drumvale.example/"},
      {jmInternet, "", "www.drumvale.example", "http://www.drumvale.example"},
      {jmInternet, "https://a.example/x?y=1", "ignored caption", "https://a.example/x?y=1"},
      {jmInternet, "  ", "MAILTO:me@a.example", "MAILTO:me@a.example"},
      {jmInternet, "", "notepad.exe", nullptr},
      {jmInternet, "file:///etc/passwd", "x", nullptr},
      {jmInternet, "", "C:\\windows\\a@b.exe", nullptr},
      {jmInternet, "", "http://a.example/ && calc", nullptr},
      {jmApplication, "", "www.drumvale.example", "http://www.drumvale.example"},
      {jmApplication, "", "me@a.example", nullptr},
      {jmApplication, "cmd.exe", "", nullptr},
      {jmNone, "http://a.example/", "", nullptr},
      {jmCustom, "http://a.example/", "", nullptr},
  };
  for (const Case& c : cases) {
    ShellRecorder::Opened().clear();
    TLUXSimpleLabel label(nullptr);
    int clicks = 0;
    label.OnClick = [&](TObject*) { ++clicks; };
    label.SetJumpMode(c.Mode);
    label.SetJump(c.Jump);
    label.SetCaption(c.Caption);
    // Press and release together make the click; the link is followed on the release.
    label.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    label.Perform(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    if (c.Opened) {
      EXPECT_EQ(ShellRecorder::Opened(), std::vector<std::string>{c.Opened}) << c.Caption;
    } else {
      EXPECT_TRUE(ShellRecorder::Opened().empty()) << c.Jump << " " << c.Caption;
    }
    // The two link modes raise no OnClick, even in rows where the target is refused and nothing
    // opens.
    EXPECT_EQ(clicks, c.Mode == jmNone || c.Mode == jmCustom ? 1 : 0) << "other modes click as controls do";
  }
}

TEST(SimpleLabels, ALinkModeColoursAndUnderlinesAndAFailedOpenTurnsItOff) {
  ShellRecorder shell;
  TLUXSimpleLabel label(nullptr);
  label.SetCaption("www.drumvale.example");
  label.SetJumpMode(jmInternet);
  EXPECT_EQ(label.Font()->Color(), clBlue);
  EXPECT_TRUE(label.Font()->Style().Contains(fsUnderline));
  EXPECT_EQ(label.Cursor(), crHandPoint);
  // The press alone changes the colour and counts the click but opens nothing yet, which leaves
  // room to set the failing result before the release.
  label.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  EXPECT_EQ(label.Font()->Color(), clPurple) << "while pressed";
  EXPECT_EQ(label.ClickCount(), 1);
  ShellRecorder::Result() = 2;  // the file was not found
  label.Perform(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
  EXPECT_EQ(ShellRecorder::Opened().size(), 1u);
  // One failed open ends the link for good: the mode goes back to jmNone, the label is disabled,
  // and colour, underline and cursor return to their plain values.
  EXPECT_EQ(label.JumpMode(), jmNone);
  EXPECT_FALSE(label.Enabled());
  EXPECT_EQ(label.Font()->Color(), clBlack);
  EXPECT_FALSE(label.Font()->Style().Contains(fsUnderline));
  EXPECT_EQ(label.Cursor(), crDefault);
}

TEST(SimpleLabels, AnOldFormsLinkMarkBecomesAnInternetLink) {
  TForm holder(nullptr);
  // The property is still accepted when read and is turned into JumpMode, so stored forms that
  // contain it keep loading.
  ReadComponentFromText(&holder,
                        "object Holder: TForm\n"
                        "  object Link: TLUXSimpleLabel\n"
                        "    Caption = 'www.drumvale.example'\n"
                        "    UseAsJump = True\n"
                        "  end\n"
                        "end\n",
                        "links");
  auto* link = dynamic_cast<TLUXSimpleLabel*>(holder.FindComponent("Link"));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->JumpMode(), jmInternet);
  EXPECT_EQ(ComponentToText(&holder).find("UseAsJump"), std::string::npos) << "never written again";
}

// Asks GDI for the quality of the font that really exists, not for a setting of the label. The
// structure starts zeroed and DEFAULT_QUALITY is 0, so a failed GetObjectA would look like the
// default quality.
BYTE FontQuality(TFont* font) {
  LOGFONTA lf{};
  GetObjectA(font->Handle(), sizeof lf, &lf);
  return lf.lfQuality;
}

TEST(SimpleLabels, FontSmoothingMakesTheFontAgainOnlyWhenItsQualityChanges) {
  TLUXSimpleLabel label(nullptr);
  label.Font()->SetName("Arial");
  label.SetCaption("Smooth");
  int fontChanges = 0;
  label.SetFontSmoothing(true);
  EXPECT_EQ(FontQuality(label.Font()), ANTIALIASED_QUALITY);
  const HFONT smoothed = label.Font()->Handle();
  // The label's own handler is copied into the capture before the assignment replaces it, and is
  // called after counting. Without that call the label would not hear of the change and could not
  // smooth the new font.
  label.Font()->OnChange = [&, previous = label.Font()->OnChange](TObject* sender) {
    ++fontChanges;
    previous(sender);
  };
  // Painting three times would show a font that is made again on every paint, either as a new
  // handle or as a change counted.
  for (int i = 0; i < 3; ++i) PaintControlAt(label, *Bitmap24(80, 30));
  EXPECT_EQ(label.Font()->Handle(), smoothed) << "painting keeps the font";
  EXPECT_EQ(fontChanges, 0);
  // The new height makes a font without smoothing, which is the first change; the label then sets
  // the quality, which is the second. That change finds the quality already right, so it ends
  // there at 2.
  label.Font()->SetHeight(-20);
  EXPECT_EQ(FontQuality(label.Font()), ANTIALIASED_QUALITY) << "a changed font is smoothed again";
  EXPECT_EQ(fontChanges, 2) << "the change, and once more for the quality";
  label.SetFontSmoothing(false);
  EXPECT_EQ(FontQuality(label.Font()), DEFAULT_QUALITY);
}

}  // namespace
