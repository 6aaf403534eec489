/*
 * Checks the scrolling text control from its tag parser up to its drawing and its timers. One
 * group of tests drives a ScrollScene, whose handlers turn the control's start, stop and scroll
 * events into plain data, and steps it by sending timer messages straight to the private timer's
 * window. A second group paints the control on a bitmap and looks at pixels. The last tests put a
 * fake tick source or clock in place through a fixture, which detaches the fake before it is
 * destroyed.
 */
#include "gtest_win.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "background_test_support.h"
#include "controls/client_timer.h"
#include "controls/hi_timer.h"
#include "controls/lux_application.h"
#include "controls/scroll_text.h"
#include "controls/timer_pool.h"
#include "controls_test_support.h"
#include "drawing_test_support.h"
#include "framework/forms.h"
#include "framework/threads.h"
#include "framework/timers.h"

using controls_test::PatternAt;
using drawing_test::Bitmap24;
using drawing_test::PaintControlAt;
using drawing_test::Pixel;

namespace {

const COLORREF kGround = RGB(11, 22, 33);

TEST(BoldRuns, TagsSplitALineIntoRunsAndTheStateCarriesOn) {
  struct Case {
    const char* Line;
    bool BoldBefore;
    std::vector<std::pair<std::string, bool>> Runs;
    bool BoldAfter;
  };
  // Runs without text are dropped: with bold on, "</b><b>a</b></b>b" gives only a bold "a" and a
  // plain "b". Tags count in lower case only, and an unfinished "<b" is ordinary text. An empty
  // line yields no run and leaves the state as it was.
  const Case cases[] = {
      {"plain <b>word</b> more", false, {{"plain ", false}, {"word", true}, {" more", false}}, false},
      {"ends bold<b>", false, {{"ends bold", false}}, true},
      {"starts bold", true, {{"starts bold", true}}, true},
      {"<b></b><b>x</b>", false, {{"x", true}}, false},
      {"</b><b>a</b></b>b", true, {{"a", true}, {"b", false}}, false},
      {"a</b>", true, {{"a", true}}, false},
      {"<B>upper</B>", false, {{"<B>upper</B>", false}}, false},
      {"", true, {}, true},
      {"<b", false, {{"<b", false}}, false},
  };
  for (const Case& c : cases) {
    bool bold = c.BoldBefore;
    std::vector<std::pair<std::string, bool>> runs;
    // SplitBoldRuns changes bold in place while it splits, so each case starts with its own copy
    // and compares it afterwards.
    for (const TLUXTextRun& run : SplitBoldRuns(c.Line, bold)) runs.emplace_back(run.Text, run.Bold);
    EXPECT_EQ(runs, c.Runs) << c.Line;
    EXPECT_EQ(bold, c.BoldAfter) << c.Line;
  }
}

// A scrolling text on a form (not shown: its frames are drawn on the form's window all the same),
// with its events noted.
struct ScrollScene {
  // The form owns the text control, so the control goes when the form does. The handlers capture
  // this: a scene must stay at the address where it was built.
  ScrollScene() : form(nullptr) {
    ui_test::PlaceForm(form, 800, 100);
    form.HandleNeeded();
    text = new TLUXScrollText(&form);
    text->SetParent(&form);
    text->OnStart = [this](TObject*) { Events.push_back("start"); };
    text->OnStop = [this](TObject*) { Events.push_back("stop"); };
    // StartPoint is read inside the event, so LastX belongs to the frame being reported. The
    // thread id lets the hi-timer tests prove which thread drew it.
    text->OnScroll = [this](TObject*) {
      ++Frames;
      LastX = text->StartPoint().x;
      FrameThreads.push_back(GetCurrentThreadId());
    };
  }
  // The main window's message bar.
  void MainWindowSettings() {
    text->SetBounds(0, 0, 729, 23);
    text->SetDirection(sdRightToLeft);
    text->SetInterval(110);
    text->SetScrollStyle(ssOnce);
    text->SetSteps(140);
    text->Font()->SetName("Verdana");
    text->Font()->SetHeight(-16);
    text->Lines()->SetText("Welcome to Drumvale");
  }
  // One tick of the private timer, as the system delivers it.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) {
      // The timer is looked up again for every tick, since a change of timer mode replaces it. A
      // failed assertion leaves only this helper; the calling test goes on.
      ASSERT_NE(text->ClientTimer(), nullptr);
      TTimer* timer = text->ClientTimer()->PrivateTimer();
      ASSERT_NE(timer, nullptr);
      ASSERT_NE(timer->WindowHandle(), nullptr);
      // SendMessage returns after the window has handled the tick, so counter and events can be
      // checked at once without waiting for the interval.
      SendMessageA(timer->WindowHandle(), WM_TIMER, 1, 0);
    }
  }
  TForm form;
  TLUXScrollText* text;
  std::vector<std::string> Events;
  int Frames = 0;
  int LastX = 0;
  std::vector<DWORD> FrameThreads;
};

TEST(ScrollText, StartsIdleWithItsClassNameAsTheOnlyLine) {
  TLUXScrollText text(nullptr);
  EXPECT_FALSE(text.Scroll());
  EXPECT_EQ(text.Lines()->Count(), 1);
  EXPECT_EQ(text.Lines()->Strings(0), "TLUXScrollText");
  EXPECT_EQ(text.Width(), 200);
  EXPECT_EQ(text.Height(), 20);
  EXPECT_TRUE(text.ControlStyle().Contains(csOpaque));
  EXPECT_EQ(text.Direction(), sdBottomToTop);
  EXPECT_EQ(text.Interval(), 100);
  EXPECT_EQ(text.Steps(), 100);
  EXPECT_EQ(text.TimerMode(), tmNormal);
  ASSERT_NE(text.ClientTimer(), nullptr);
  EXPECT_FALSE(text.ClientTimer()->Enabled());
  // Only the timer of the current mode exists. The hi-timer modes have it the other way round: a
  // hi-timer and no client timer.
  EXPECT_EQ(text.HiTimer(), nullptr);
}

TEST(ScrollText, TheMessageCrossesTheBarInOnePassAndStops) {
  ScrollScene scene;
  scene.MainWindowSettings();
  TLUXScrollText& text = *scene.text;
  const int width = text.TextWidth();
  ASSERT_GT(width, 100);
  scene.Frames = 0;  // the changes above painted idle frames
  text.SetScroll(true);
  EXPECT_TRUE(text.Scroll());
  EXPECT_EQ(text.Counter(), 0);
  EXPECT_EQ(scene.Events, std::vector<std::string>{"start"});
  EXPECT_EQ(scene.Frames, 1) << "the first frame at once";
  EXPECT_EQ(scene.LastX, 729) << "just right of the area";
  EXPECT_TRUE(text.ClientTimer()->Enabled());
  EXPECT_EQ(text.ClientTimer()->Interval(), 110);

  // The text travels 729 + width pixels in 140 steps. With a width of 171 that would be 900
  // pixels, about 6.4 a tick, ending at x = -171. One more step is drawn before the pass ends, so
  // the frames are 1 + 140 + 1 = 142.
  scene.Tick(140);
  EXPECT_TRUE(text.Scroll());
  EXPECT_EQ(text.Counter(), 140);
  EXPECT_EQ(scene.LastX, -width) << "just past the left edge";
  scene.Tick();
  EXPECT_EQ(scene.Frames, 142) << "steps 0 to 141";
  EXPECT_LT(scene.LastX, -width) << "the last frame is beyond the far edge";
  EXPECT_FALSE(text.Scroll());
  EXPECT_EQ(text.Counter(), 0);
  EXPECT_FALSE(text.ClientTimer()->Enabled());
  EXPECT_EQ(scene.Events, (std::vector<std::string>{"start", "stop"}));
  // The private timer still has its window after the pass, so a late tick can arrive and must be
  // ignored.
  scene.Tick(3);
  EXPECT_EQ(scene.Frames, 142) << "an idle control does not step";
}

TEST(ScrollText, StartingAgainRestartsAndChangesStopTheScroll) {
  ScrollScene scene;
  scene.MainWindowSettings();
  TLUXScrollText& text = *scene.text;
  text.SetScroll(true);
  scene.Tick(5);
  text.SetScroll(true);
  EXPECT_EQ(text.Counter(), 5) << "setting Scroll to what it is does nothing";
  // Start on a running text stops it first, hence the stop between the two starts.
  text.Start(7);
  EXPECT_EQ(scene.Events, (std::vector<std::string>{"start", "stop", "start"}));
  EXPECT_EQ(text.Counter(), 7);
  // Ticking does reach step 140, but as a first step it is already out of range when Steps is 140.
  text.Start(140);
  EXPECT_EQ(text.Counter(), 0) << "a first step outside the pass starts at 0";

  struct Change {
    const char* What;
    std::function<void()> Apply;
  };
  // The changes pile up on one control in this order, so a later row runs with the earlier ones in
  // force: the last one starts with 60 steps on the shared timer. The refusal check after the loop
  // relies on that 60.
  const Change changes[] = {
      {"Interval", [&] { text.SetInterval(90); }},
      {"Direction", [&] { text.SetDirection(sdLeftToRight); }},
      {"ScrollStyle", [&] { text.SetScrollStyle(ssLoop); }},
      {"ScrollMode", [&] { text.SetScrollMode(smTicker); }},
      {"Steps", [&] { text.SetSteps(60); }},
      {"TimerMode", [&] { text.SetTimerMode(tmGlobalTimer); }},
      {"Transparent", [&] { text.SetScrollTransparent(true); }},
  };
  for (const Change& change : changes) {
    text.SetScroll(true);
    // Drops the start just recorded, so that one stop is all the change may add.
    scene.Events.clear();
    change.Apply();
    EXPECT_FALSE(text.Scroll()) << change.What;
    EXPECT_EQ(scene.Events, std::vector<std::string>{"stop"}) << change.What;
  }
  text.SetSteps(0);
  EXPECT_EQ(text.Steps(), 60) << "fewer than one step is refused";
  scene.Events.clear();
  text.SetAlignment(taLeftJustify);
  EXPECT_TRUE(scene.Events.empty()) << "alignment does not stop the scroll";
}

TEST(ScrollText, ABouncingTextReturnsFromTheEdgeWhereItLeft) {
  ScrollScene scene;
  TLUXScrollText& text = *scene.text;
  text.SetBounds(0, 0, 300, 20);
  text.Lines()->SetText("Bounce");
  text.SetDirection(sdLeftToRight);
  text.SetScrollStyle(ssLoopReverse);
  text.SetSteps(4);
  text.SetScroll(true);
  EXPECT_EQ(scene.LastX, -text.TextWidth()) << "entering from the left";
  // Steps 1 to 4 carry the text from -TextWidth to 300. The fifth tick goes past the last step,
  // reverses the direction and leaves the counter at -1. The sixth brings it to 0, which in the
  // new direction is the right edge, so LastX is 300 again.
  scene.Tick(4);
  EXPECT_EQ(scene.LastX, 300) << "at the right edge";
  scene.Tick();
  EXPECT_EQ(text.Direction(), sdRightToLeft);
  EXPECT_EQ(text.Counter(), -1);
  EXPECT_TRUE(text.Scroll());
  scene.Tick();
  EXPECT_EQ(text.Counter(), 0);
  EXPECT_EQ(scene.LastX, 300) << "back in from the right, where it left";

  text.SetScrollStyle(ssLoop);
  text.SetScroll(true);
  // Unlike the bounce above, a plain loop is back at 0 on the fifth tick, with no stay at -1. It
  // raises no stop on the way, so the last event is still the start.
  scene.Tick(5);
  EXPECT_EQ(text.Counter(), 0) << "a loop starts over";
  EXPECT_TRUE(text.Scroll());
  EXPECT_TRUE(scene.Events.back() != "stop");
}

TEST(ScrollText, NothingStartsWithoutLinesOrWhileHiddenUnlessItMayShowItself) {
  ScrollScene scene;
  TLUXScrollText& text = *scene.text;
  text.Lines()->Clear();
  EXPECT_TRUE(text.PaintsNothing());
  text.SetScroll(true);
  EXPECT_FALSE(text.Scroll());
  EXPECT_TRUE(scene.Events.empty());

  text.Lines()->Add("Hidden");
  text.Hide();
  text.SetMakeVisible(false);
  // A hidden control that may not show itself refuses to start. With MakeVisible set, the same
  // call shows it and scrolls.
  text.Start(0);
  EXPECT_FALSE(text.Scroll());
  EXPECT_FALSE(text.Visible());
  text.SetMakeVisible(true);
  text.Start(0);
  EXPECT_TRUE(text.Scroll());
  EXPECT_TRUE(text.Visible());
}

// The frame of a step, painted on a bitmap.
std::unique_ptr<TBitmap> Frame(TLUXScrollText& text) {
  // The bitmap is filled first, so a pixel the control leaves alone reads as ground.
  auto bitmap = Bitmap24(text.Width(), text.Height(), kGround);
  PaintControlAt(text, *bitmap);
  return bitmap;
}

// The columns that hold text in rows [top, bottom).
std::pair<int, int> InkColumns(TBitmap& bitmap, int top, int bottom, COLORREF ground) {
  // Both ends are inclusive. A strip without ink gives {width, -1}, so a right end below the left
  // one means that nothing was found.
  int left = bitmap.Width(), right = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (Pixel(bitmap, x, y) != ground) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

TEST(ScrollText, AMarqueeCentresEachLineAndDrawsItsBoldRunsBold) {
  TLUXScrollText text(nullptr);
  text.SetBounds(0, 0, 300, 60);
  text.SetColor(static_cast<TColor>(kGround));
  text.Font()->SetName("Arial");
  text.Font()->SetHeight(-14);
  text.Font()->SetColor(clWhite);
  // With two steps, step 1 is halfway. The default direction runs from the bottom edge at 60 up to
  // minus the block's height h, and the middle of that is (60 - h) / 2: a block 48 high starts at
  // y = 6.
  text.SetSteps(2);
  text.Lines()->SetText("iiii\r\nmmmm<b>\r\nmmmm");
  // Position 1 of 2: the block in the middle of the area.
  text.Start(1);
  auto frame = Frame(text);
  const int line = text.LineHeight();
  ASSERT_GT(line, 0);
  // Each line's ink is centred in the area.
  auto centre = [&](int row) {
    const int y = text.StartPoint().y + row * line;
    const auto ink = InkColumns(*frame, y, y + line, kGround);
    return (ink.first + ink.second) / 2.0;
  };
  EXPECT_NEAR(centre(0), 150, 3);
  EXPECT_NEAR(centre(1), 150, 3) << "side bearings aside";
  // The second line's end tag makes the third line bold: wider than the second.
  auto inkWidth = [&](int row) {
    const int y = text.StartPoint().y + row * line;
    const auto ink = InkColumns(*frame, y, y + line, kGround);
    return ink.second - ink.first;
  };
  // Rows 1 and 2 hold the same four letters, so the extra width comes from the bold state carried
  // over the line break.
  EXPECT_GT(inkWidth(2), inkWidth(1));
  EXPECT_LT(inkWidth(0), inkWidth(1));
}

TEST(ScrollText, AnIdleFrameShowsOnlyTheBackground) {
  TLUXScrollText text(nullptr);
  text.SetBounds(0, 0, 120, 20);
  text.SetColor(static_cast<TColor>(RGB(1, 2, 3)));
  // The control still has its class name as a line, but does not draw it while idle. Its colour
  // differs from the one Frame fills in, so 120 * 20 = 2400 matches mean that it painted the whole
  // area itself.
  auto frame = Frame(text);
  EXPECT_EQ(drawing_test::CountPixels(*frame, RECT{0, 0, 120, 20}, RGB(1, 2, 3)), 120 * 20);
}

TEST(ScrollText, ATransparentTextShowsTheProvidersPictureBehindIt) {
  TForm form(nullptr);
  ui_test::PlaceForm(form, 400, 300);
  form.HandleNeeded();
  auto* panel = new controls_test::TPatternPanel(&form);
  panel->SetBounds(5, 5, 250, 200);
  panel->SetParent(&form);
  auto* text = new TLUXScrollText(&form);
  text->SetBounds(30, 40, 100, 20);
  text->SetParent(panel);
  text->Lines()->SetText("x");
  text->SetScrollTransparent(true);
  EXPECT_TRUE(text->UsesBackground());
  // The text is not started, so no letter covers the sampled points. The control sits at (30, 40)
  // in the panel, so its pixel (99, 19) must show the pattern at (129, 59); the panel's own offset
  // on the form plays no part.
  auto frame = Frame(*text);
  for (const POINT p : {POINT{0, 0}, POINT{99, 19}, POINT{50, 3}})
    EXPECT_EQ(Pixel(*frame, p.x, p.y), PatternAt(30 + p.x, 40 + p.y)) << p.x << "," << p.y;
  text->SetScrollTransparent(false);
  EXPECT_TRUE(text->ControlStyle().Contains(csOpaque));
}

TEST(ScrollText, ItsTextIsMeasuredAgainWhenTheFontOrTheLinesChange) {
  TLUXScrollText text(nullptr);
  text.Font()->SetName("Arial");
  text.Font()->SetHeight(-12);
  text.Lines()->SetText("Measured");
  const int width = text.TextWidth(), height = text.TextHeight();
  text.Font()->SetHeight(-24);
  EXPECT_GT(text.TextWidth(), width);
  EXPECT_GT(text.TextHeight(), height);
  text.Lines()->Add("second");
  EXPECT_EQ(text.TextHeight(), 2 * text.LineHeight());
  text.SetScrollMode(smTicker);
  text.Lines()->Add("third");
  EXPECT_EQ(text.TextHeight(), text.LineHeight()) << "a ticker is one line";
}

struct PooledScrollTest : public ::testing::Test {
  // The pool belongs to the application and outlives the test. The source must be detached before
  // the member ticks is destroyed, or the pool would keep a pointer to it.
  PooledScrollTest() : pool(LUXApplication()->TimerPool()) { pool->SetTickSource(&ticks); }
  ~PooledScrollTest() override { pool->SetTickSource(nullptr); }
  controls_test::FakeTickSource ticks;
  TLUXTimerPool* pool;
};

TEST_F(PooledScrollTest, APooledTextStepsWithTheSharedPool) {
  ScrollScene scene;
  scene.text->SetTimerMode(tmGlobalTimer);
  scene.text->SetInterval(100);
  scene.text->SetScroll(true);
  ticks.Tick(6);  // 300 ms on the 50 ms pool
  EXPECT_EQ(scene.text->Counter(), 3);
  scene.text->SetScroll(false);
  ticks.Tick(4);
  EXPECT_EQ(scene.text->Counter(), 0);
  scene.text->SetTimerMode(tmNormal);
  // The count covers the whole pool, so this also needs every other pooled timer in the
  // application to be gone.
  EXPECT_EQ(pool->ItemCount(), 0) << "the pooled timer went with its mode";
}

struct HiTimerScrollTest : public ::testing::Test {
  HiTimerScrollTest() {
    // The default clock is shared by the whole process. It is set before a test body builds its
    // control and cleared before the member clock is destroyed.
    InitThreadSynchronization();
    SetDefaultHiTimerClock(&clock);
  }
  ~HiTimerScrollTest() override { SetDefaultHiTimerClock(nullptr); }
  controls_test::FakeHiTimerClock clock;
};

TEST_F(HiTimerScrollTest, MultimediaTicksStepOnTheUserInterfaceThread) {
  ScrollScene scene;
  scene.text->SetTimerMode(tmHiTimer);
  ASSERT_NE(scene.text->HiTimer(), nullptr);
  EXPECT_EQ(scene.text->ClientTimer(), nullptr);
  EXPECT_FALSE(scene.text->HiTimer()->UseThread());
  scene.text->SetInterval(40);
  scene.text->SetScroll(true);
  EXPECT_EQ(clock.Delay, 40u);
  // The step is awaited while messages are pumped; it is not expected to have happened when this
  // call returns.
  clock.FireMultimedia(scene.text->HiTimer()->TimerId());
  ASSERT_TRUE(controls_test::PumpUntil([&] { return scene.text->Counter() == 1; }));
  EXPECT_EQ(scene.FrameThreads.back(), GetCurrentThreadId());
}

TEST_F(HiTimerScrollTest, AWorkerThreadsTicksAreDrawnByTheUserInterfaceThreadAndItEndsWithTheControl) {
  auto scene = std::make_unique<ScrollScene>();
  TLUXScrollText* text = scene->text;
  // Set before a worker exists: the control has to keep the priority and hand it on to the thread,
  // which is checked once that runs.
  text->SetThreadPriority(tpLower);
  text->SetTimerMode(tmThreaded);
  ASSERT_NE(text->HiTimer(), nullptr);
  EXPECT_TRUE(text->HiTimer()->UseThread());
  EXPECT_TRUE(text->HiTimer()->Synchronize()) << "the worker never draws itself";
  text->SetScroll(true);
  ASSERT_NE(text->HiTimer()->Thread(), nullptr);
  EXPECT_EQ(text->HiTimer()->ThreadPriority(), tpLower);
  // Kept as a number, because the thread object is gone when the test asks whether the thread has
  // ended.
  const DWORD worker = text->HiTimer()->Thread()->ThreadID();
  for (int step = 1; step <= 3; ++step) {
    // The worker must be in its wait before it is released. Waits counts the waits so far, so wait
    // 1 is released for step 1, wait 2 for step 2, and each release gives one step.
    ASSERT_TRUE(controls_test::PumpUntil([&] { return clock.Waits.load() >= step; }));
    clock.ReleaseWait();
    ASSERT_TRUE(controls_test::PumpUntil([&] { return text->Counter() == step; })) << step;
  }
  for (const DWORD thread : scene->FrameThreads) EXPECT_EQ(thread, GetCurrentThreadId());
  // Freed while the worker waits for its next tick: the worker is stopped and joined first.
  ASSERT_TRUE(controls_test::PumpUntil([&] { return clock.Waits.load() >= 4; }));
  clock.ReleaseWait();  // a tick on its way as the control goes
  // The pointer text dangles from here on and must not be used below.
  scene.reset();
  EXPECT_TRUE(controls_test::ThreadHasEnded(worker));
  // Handles whatever the worker's last tick may have left in the queue, now that its control is
  // gone.
  controls_test::DrainMessages();
}

}  // namespace
