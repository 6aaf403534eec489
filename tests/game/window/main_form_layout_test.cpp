// The main window's layout in every mode the game can be in: on an 800- and a 1024-wide screen,
// in the window and over the whole screen, in each machine shape, with the jackpot bar and
// without, with the bonus feature's boxes, the option panel open, the service's message running,
// the pick game, both gamble screens and the pay table.
// Every control and every box drawn into the design screen that the player reads or clicks is
// collected with its place on the window; none may lie under the reel display, outside the
// client area or over another, except where the game stacks them on purpose (listed below).
// What the player opened on purpose (the option panel, a screen that fills the window) lies over
// everything it meets. Each screen is also written as a bitmap under the build folder and probed
// where an overlay once covered what the player needs.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../dx/manual_refresh_clock.h"
#include "controls/panels.h"
#include "controls/scroll_text.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "framework/controls.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/timers.h"
#include "game/bonus_feature.h"
#include "game/button_panel.h"
#include "game/command_line.h"
#include "game/common_data.h"
#include "game/game_hooks.h"
#include "game/game_options.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/image_locations.h"
#include "game/machine_shapes.h"
#include "game/payline_display.h"
#include "game/simulated_clock.h"
#include "game/window/display_modes.h"
#include "game/window/main_form.h"
#include "game/window/screen_pictures.h"
#include "gtest_win.h"
#include "records/gamble.h"
#include "records/jackpot_client.h"
#include "records/window/jackpot_screen.h"
#include "scratch_folder.h"
#include "started_game.h"

namespace {

// A screen of the size the test chooses, standing in for the test display: the game reads its
// size from here. Like the test display it keeps its one mode: a change to it succeeds, any
// other is refused (so a 1024-wide screen shows the design screen stretched over it).
class FakeScreen : public TDisplayModeLayer {
 public:
  explicit FakeScreen(SIZE size) : size_(size) {}
  TDisplaySettings Current() override { return TDisplaySettings{size_.cx, size_.cy, 32, 60}; }
  LONG Change(std::int32_t width, std::int32_t height, std::int32_t, std::int32_t) override {
    return width == size_.cx && height == size_.cy ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
  }
  SIZE ScreenSize() override { return size_; }

 private:
  SIZE size_;
};

struct ScreenMode {
  const char* Name;
  SIZE Screen;
  bool Window;  // started with "/w"
};

const ScreenMode kModes[] = {
    {"window800", {800, 600}, true},
    {"window1024", {1024, 768}, true},
    {"full800", {800, 600}, false},
    {"full1024", {1024, 768}, false},
};

// A box on the main window, in its client pixels.
struct Box {
  std::string Name;
  RECT Rect;
};

std::string Describe(const RECT& r) {
  std::ostringstream out;
  out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
  return out.str();
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Pairs the game stacks on purpose: a box named `Upper` may lie over the boxes named in `Lower`.
struct Stacked {
  const char* Upper;
  std::vector<std::string> Lower;
  bool WhileReelsShow;  // only while the reel display shows the reels, not a screen laid on them
  const char* Why;
};
const Stacked kStackedOnPurpose[] = {
    {"LabelCountdown", {"reel display"}, false, "the pick game's countdown stands inside the reels' corner"},
    {"PanelScroll", {"reel display"}, true,
     "the service's message runs over the bottom of the reels, never over the pick game, the cheque or a gamble"},
    {"PanelKVB", {"button 7", "button 8", "button 9", "button 10", "button 11"}, false,
     "the pick game's instruction lies over the bet buttons, which take no clicks while the tiles are picked"},
    {"PanelControl", {"pay table", "reel frame's top edge"}, false,
     "the option panel's tab stays in reach at the window's left edge, over the pay table and, on a stretched "
     "screen, the reel frame's corner"},
    {"reel display", {"reel frame's top edge"}, false,
     "stretched over a larger screen the reels take the screen's share of its height, a few pixels past the "
     "reel window's top"},
};

// What the reel display shows: the reels, or a screen laid on them (the pick game's tiles, the
// cheque, a gamble).
enum class ReelsShow { Reels, Screen };

bool StackedOnPurpose(const std::string& a, const std::string& b, ReelsShow shown) {
  for (const Stacked& s : kStackedOnPurpose) {
    if (s.WhileReelsShow && shown != ReelsShow::Reels) continue;
    const auto lower = [&](const std::string& name) {
      return std::find(s.Lower.begin(), s.Lower.end(), name) != s.Lower.end();
    };
    if ((a == s.Upper && lower(b)) || (b == s.Upper && lower(a))) return true;
  }
  return false;
}

// Boxes of the design screen the player reads, where the backdrop pictures draw them.
const Box kInfoBoxes[] = {{"BET box", {228, 5, 352, 30}}, {"WIN box", {446, 5, 546, 30}}, {"CREDITS box", {552, 5, 646, 30}}};
const RECT kLogo{650, 0, 800, 31};
const RECT kCounterBox{650, 0, 800, 66};
// The gold edge along the top of the backdrop's reel window; the band above it, up to the top
// bar's rule, holds the jackpot bar and the feature's labels.
const RECT kReelFrameTopEdge{14, 71, 786, 75};
// The field of the Mega and Diamond spins box its counter stands in (inside the field's border),
// and the border and the box's bottom below it.
const RECT kCounterField{662, 39, 788, 61};
const RECT kCounterFieldBottom{662, 61, 788, 66};
// The lower half of "PRESS SPIN TO PLAY ON" on the cheque's picture, stretched over the reel
// surface: the rows a strip over the reels' bottom would take first.
const RECT kChequePressSpin{463, 390, 670, 398};
// The info bar's and the counters' text colour (blue C1, green FF, red FF).
constexpr COLORREF kInfoText = RGB(0xFF, 0xFF, 0xC1);

bool ShownOnScreen(TControl* control) {
  if (!control->Visible()) return false;
  if (auto* windowed = dynamic_cast<TWinControl*>(control))
    return windowed->HandleAllocated() && IsWindowVisible(windowed->Handle());
  return true;
}

// Whether `upper` lies above `lower` among their parent's windows.
bool Above(TWinControl* upper, TWinControl* lower) {
  for (HWND w = GetWindow(upper->Handle(), GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (w == lower->Handle()) return true;
  return false;
}

// Pixels of the picture within `rect` that `match` accepts.
int CountPixels(TBitmap& picture, const RECT& rect, const std::function<bool(COLORREF)>& match) {
  int count = 0;
  HDC dc = picture.Canvas()->Handle();
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) count += match(GetPixel(dc, x, y)) ? 1 : 0;
  return count;
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

class MainFormLayoutOnScreen : public ::testing::TestWithParam<ScreenMode> {
 protected:
  void SetUp() override {
    folder_ = scratch_.Path();
    ResetGameGlobals();
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, folder_));
    InstallGameClock(&clock_);
    InstallDisplayModes(&screen_);
    SetFirstArgument(GetParam().Window ? "/w" : "");
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    ShowAndGreet(form);
    Game.Greetings = 0;
    Game.Sounds = 0;
  }
  void TearDown() override {
    delete FormMainGame;
    Application->ProcessMessages();
    Application->ResetTerminated();
    SetFirstArgument("");
    InstallDisplayModes(nullptr);
    InstallGameClock(nullptr);
    if (CommonData) CommonData->ForceFullScreen = 0;
  }

  // A design-screen rectangle on the window: the design screen is stretched over its control.
  RECT OnWindow(const RECT& design) const {
    const TDXDraw* d = form->DXDraw;
    const auto x = [&](int v) { return d->Left() + v * d->Width() / 800; };
    const auto y = [&](int v) { return d->Top() + v * d->Height() / 600; };
    return RECT{x(design.left), y(design.top), x(design.right), y(design.bottom)};
  }

  // What the player sees and uses on the design screen as it is now.
  std::vector<Box> DesignBoxes() const {
    std::vector<Box> boxes;
    if (Game.PayTableShown || !form->DXDraw1->Visible() || form->DXDraw1->Align() == alClient) return boxes;
    const auto add = [&](const std::string& name, const RECT& design) { boxes.push_back({name, OnWindow(design)}); };
    // The info bar's amounts in their boxes of the top bar.
    for (const Box& box : kInfoBoxes) add(box.Name, box.Rect);
    const std::int32_t stage = FeatureStage();
    if (stage == 0) add("logo", kLogo);
    add("reel frame's top edge", kReelFrameTopEdge);
    // The stage counters' boxes (the Mega spins overlay covers the logo as a whole).
    if (stage == 1) add("MEGA SPINS box", kCounterBox);
    if (stage == 2) add("DIAMOND SPINS box", kCounterBox);
    // The panel's buttons (1..12 along the bottom, the help and score buttons at the top).
    const TGameInterfaceStruct& panel = form->ButtonPanel();
    for (int k = 1; k <= 15; ++k) {
      if (k == 13) continue;
      const TPanelButton& b = panel.Buttons[k];
      if (k == 15 && !(CommonData && CommonData->NewBestWinToUpload)) continue;
      add("button " + std::to_string(k), RECT{b.X1, b.Y1, b.X2 + 1, b.Y2 + 1});
    }
    if (!Game.FeatureActive) {
      for (int shape = 5; shape <= 7; ++shape) add("shape button " + std::to_string(shape), ShapeTabRect(shape));
      for (int line = 1; line <= 25; ++line) {
        const TPaylineButton& b = PaylineButtons[line];
        add("payline button " + std::to_string(line),
            RECT{b.X + 1, b.Y + 1, b.X + kPaylineButtonWidth, b.Y + kPaylineButtonHeight});
      }
    }
    return boxes;
  }

  // The controls on the window that show.
  std::vector<Box> ControlBoxes() const {
    std::vector<Box> boxes;
    for (int i = 0; i < form->ControlCount(); ++i) {
      TControl* control = form->Controls(i);
      if (control == form->DXDraw || !ShownOnScreen(control)) continue;
      std::string name = control->Name();
      if (control == form->DXDraw1) name = "reel display";
      boxes.push_back({name, control->BoundsRect()});
    }
    return boxes;
  }

  // The window the box stands for: a control's own, the reel display's, none for a box drawn on
  // the design screen.
  TWinControl* WindowOf(const Box& box) const {
    if (box.Name == "reel display") return form->DXDraw1;
    if (box.Name == "pay table") return form->DXDraw;
    return dynamic_cast<TWinControl*>(form->FindComponent(box.Name));
  }

  // Whether the option panel is slid in, in sight whole.
  bool OptionPanelIn() const {
    return form->PanelControl && ShownOnScreen(form->PanelControl) && form->PanelControl->Left() >= 0;
  }

  // Every box inside the client area, none under the reel display, none over another. A screen
  // that fills the window (the roulette board on the reel display, the pay table on the design
  // screen) hides what lies under it: those are not in sight to collide. The option panel slid in
  // lies over whatever it meets.
  std::vector<std::string> LayoutFaults(ReelsShow shown) const {
    std::vector<std::string> faults;
    RECT client{0, 0, form->ClientWidth(), form->ClientHeight()};
    std::vector<Box> boxes = ControlBoxes();
    TWinControl* filling = nullptr;
    if (form->DXDraw1->Visible() && form->DXDraw1->Align() == alClient) filling = form->DXDraw1;
    if (Game.PayTableShown && form->DXDraw->Align() == alClient) {
      filling = form->DXDraw;
      boxes.push_back({"pay table", form->DXDraw->BoundsRect()});
    }
    if (filling) {
      std::vector<Box> inSight;
      for (const Box& box : boxes) {
        TWinControl* window = WindowOf(box);
        if (window == filling || (window && Above(window, filling))) inSight.push_back(box);
      }
      boxes = inSight;
    } else {
      // Anything under the design screen is hidden from the player.
      for (const Box& box : boxes) {
        TWinControl* window = WindowOf(box);
        if (window && !Above(window, form->DXDraw))
          faults.push_back(box.Name + " " + Describe(box.Rect) + " lies hidden under the design screen");
      }
    }
    // A panel's own parts stay inside it (a part past its edge is cut off).
    for (const Box& box : boxes) {
      auto* panel = dynamic_cast<TWinControl*>(form->FindComponent(box.Name));
      if (!panel || box.Name == "PanelControl") continue;
      const RECT inside{0, 0, panel->ClientWidth(), panel->ClientHeight()};
      for (int i = 0; i < panel->ControlCount(); ++i) {
        TControl* part = panel->Controls(i);
        if (part->Visible() && !Inside(part->BoundsRect(), inside))
          faults.push_back(part->Name() + " " + Describe(part->BoundsRect()) + " runs past the edge of " + box.Name +
                           " " + Describe(inside));
      }
    }
    if (!filling)
      for (Box& box : DesignBoxes()) boxes.push_back(box);
    const bool optionsIn = OptionPanelIn();
    for (Box& box : boxes) {
      if (box.Name == "PanelControl") {
        // The option panel slid out lies past the left edge, only its tab in sight.
        IntersectRect(&box.Rect, &box.Rect, &client);
        continue;
      }
      if (!Inside(box.Rect, client))
        faults.push_back(box.Name + " " + Describe(box.Rect) + " leaves the client area " + Describe(client));
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        if (!Overlap(a.Rect, b.Rect) || StackedOnPurpose(a.Name, b.Name, shown)) continue;
        if (optionsIn && (a.Name == "PanelControl" || b.Name == "PanelControl")) {
          // Opened on purpose, the panel lies over the rest: a box drawn on the design screen, or
          // a control below the panel, is covered as it should be.
          const Box& other = a.Name == "PanelControl" ? b : a;
          TWinControl* window = WindowOf(other);
          if (!Above(form->PanelControl, window ? window : form->DXDraw))
            faults.push_back(other.Name + " " + Describe(other.Rect) + " covers the open option panel " +
                             Describe(form->PanelControl->BoundsRect()));
          continue;
        }
        faults.push_back(a.Name + " " + Describe(a.Rect) + " overlaps " + b.Name + " " + Describe(b.Rect));
      }
    return faults;
  }

  // The window as the screen shows it, frame included, written as a bitmap under the build
  // folder for a look.
  std::unique_ptr<TBitmap> Shoot(const std::string& state) {
    Application->ProcessMessages();
    RECT window;
    GetWindowRect(form->Handle(), &window);
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf24bit);
    picture->SetSize(window.right - window.left, window.bottom - window.top);
    HDC screen = GetWindowDC(form->Handle());
    BitBlt(picture->Canvas()->Handle(), 0, 0, window.right - window.left, window.bottom - window.top, screen, 0, 0,
           SRCCOPY);
    ReleaseDC(form->Handle(), screen);
    picture->SaveToFile(current_.Previous() + "\\layout_" + GetParam().Name + "_" + state + ".bmp");
    return picture;
  }

  std::unique_ptr<TBitmap> ExpectLayout(const std::string& state, ReelsShow shown = ReelsShow::Reels) {
    auto shot = Shoot(state);
    for (const std::string& fault : LayoutFaults(shown))
      ADD_FAILURE() << GetParam().Name << ", " << state << ": " << fault;
    return shot;
  }

  // A rectangle of the client area on the picture of the whole window.
  RECT OnShot(const RECT& client) const {
    RECT window;
    GetWindowRect(form->Handle(), &window);
    POINT origin{0, 0};
    ClientToScreen(form->Handle(), &origin);
    RECT r = client;
    OffsetRect(&r, origin.x - window.left, origin.y - window.top);
    return r;
  }

  // The player can read the amounts: their text colour shows in every info box.
  void ExpectAmountsShown(TBitmap& shot, const std::string& state) {
    for (const Box& box : kInfoBoxes) {
      const int text = CountPixels(shot, OnShot(OnWindow(box.Rect)), [](COLORREF c) { return Near(c, kInfoText, 48); });
      EXPECT_GT(text, 12) << GetParam().Name << ", " << state << ": the amount in the " << box.Name;
    }
  }

  // The shape buttons show their red faces (under the reels or a bar they would not).
  void ExpectShapeButtonsShown(TBitmap& shot, const std::string& state) {
    for (int shape = 5; shape <= 7; ++shape) {
      const RECT r = OnShot(OnWindow(ShapeTabRect(shape)));
      const int red = CountPixels(shot, r, [](COLORREF c) {
        return GetRValue(c) > 120 && GetGValue(c) < 90 && GetBValue(c) < 110;
      });
      EXPECT_GT(red, (r.right - r.left) * (r.bottom - r.top) / 6)
          << GetParam().Name << ", " << state << ": the face of shape button " << shape;
    }
  }

  void ShowJackpotBar(bool on) {
    GameOptions->SetJackpotService(on ? 1 : 0, false);
    // The bar as a poll shows it, without a poll.
    if (form->TimerKV) form->TimerKV->SetEnabled(false);
    form->JackpotScreens()->ShowJackpotPanel(on);
    form->InitScreen(true);
  }

  TControl* Control(const char* name) const { return dynamic_cast<TControl*>(form->FindComponent(name)); }

  // The service's message as a poll starts it.
  void RunMessage(const std::string& text) {
    JackpotClient->Colour = 2;
    JackpotClient->ShowServerMessage(text);
  }

  // The message on the strip has crossed it.
  void EndMessage() {
    if (auto* text = dynamic_cast<TLUXScrollText*>(form->FindComponent("LUXScrollText1"))) text->SetScroll(false);
    if (TControl* strip = Control("PanelScroll")) strip->Hide();
  }

  bool MessageShown() const {
    TControl* strip = Control("PanelScroll");
    return strip && ShownOnScreen(strip);
  }

  // The spin's screen after the cheque: the meters run again, the cheque goes, the reels come.
  void NextSpinsScreen() {
    Hooks().UpdateJackpotMeters();
    Hooks().BringPanelsToFront();
    form->InitScreen(true);
  }

  TManualRefreshClock refresh_;
  TSimulatedClock clock_;
  FakeScreen screen_{GetParam().Screen};
  TFormMainGame* form = nullptr;
  ScratchFolder scratch_{"quintessa-layout"};
  std::string folder_;
  CurrentFolder current_{scratch_.Path()};
};

// Each start of the window costs seconds: one start per mode runs the window's placement, every
// shape with and without the jackpot bar, and the feature's stages; a second the screens that
// take the reels over.
TEST_P(MainFormLayoutOnScreen, TheWindowItsShapesTheJackpotBarAndTheFeature) {
  // The whole window on the screen, its frame's borders included.
  RECT window;
  GetWindowRect(form->Handle(), &window);
  const RECT screen{0, 0, GetParam().Screen.cx, GetParam().Screen.cy};
  EXPECT_TRUE(Inside(window, screen)) << "the window " << Describe(window) << " on the screen " << Describe(screen);

  for (const bool jackpot : {false, true}) {
    ShowJackpotBar(jackpot);
    for (const int shape : {5, 6, 7}) {
      if (shape == 5) Make5Reel();
      if (shape == 6) Make6Reel();
      if (shape == 7) Make7Reel();
      form->DrawGameScreen(true, Game.ShownWin);
      const std::string state = std::string("shape") + std::to_string(shape) + (jackpot ? "_jackpot" : "");
      auto shot = ExpectLayout(state);
      ExpectAmountsShown(*shot, state);
      ExpectShapeButtonsShown(*shot, state);
    }
  }

  // One screen, one layout: the bar switched on from the menu and shown by the next poll stands
  // where a start (or the end of a pick game) lays it out, and the reels keep their place.
  Make5Reel();
  ShowJackpotBar(false);
  const RECT reelsWithoutBar = form->DXDraw1->BoundsRect();
  form->MitemPJ1Click(form);
  ASSERT_TRUE(Game.PlayJackpots);
  if (form->TimerKV) form->TimerKV->SetEnabled(false);
  form->JackpotScreens()->ShowJackpotPanel(true);
  TControl* bar = Control("PanelKV");
  ASSERT_NE(bar, nullptr);
  const RECT barFromMenu = bar->BoundsRect();
  ExpectLayout("jackpot_from_menu");
  form->InitScreen(true);
  EXPECT_EQ(Describe(bar->BoundsRect()), Describe(barFromMenu)) << GetParam().Name << ": the bar's place";
  EXPECT_EQ(Describe(form->DXDraw1->BoundsRect()), Describe(reelsWithoutBar)) << GetParam().Name << ": the reels";
  ExpectLayout("jackpot_laid_out");

  // The option panel opened with the bar on lies over it, also when the next poll shows the bar
  // again and when the service's message starts.
  form->PanelControlClick(form);
  ASSERT_TRUE(OptionPanelIn());
  form->JackpotScreens()->ShowJackpotPanel(true);
  RunMessage("The option panel stays over the jackpot's message");
  ExpectLayout("options_jackpot");
  form->SlideOptionsPanel(false);
  EndMessage();

  // The feature's stages as their free games show them, the jackpot bar put away.
  ASSERT_NE(Wexmoor, nullptr);
  ShowJackpotBar(true);
  GameHooks& hooks = Hooks();
  Game.FeatureActive = 1;
  std::uint8_t* stages[] = {&Wexmoor->Stage1Active, &Wexmoor->Stage2Active, &Wexmoor->Stage3Active};
  const char* texts[] = {" Free Games Remaining", " Mega Games Remaining", " Diamond Games Remaining"};
  for (int stage = 1; stage <= 3; ++stage) {
    *stages[stage - 1] = 1;
    Wexmoor->MegaSpins = 17;
    Wexmoor->DiamondSpins = 48;
    hooks.PlaceFeatureLabels();
    hooks.HideJackpotPanel();
    hooks.SetMultiplierLabel(" x 25 ");
    hooks.SetMultiplierLabelVisible(true);
    form->DrawGameScreen(true, Game.ShownWin);
    form->InitScreen(true);
    // The label's text grows and shrinks from game to game.
    std::vector<int> centres;
    for (const std::string count : {"14", "9"}) {
      hooks.SetFeatureLabel(count + texts[stage - 1], true);
      const std::string state = "feature" + std::to_string(stage) + "_" + count;
      auto shot = ExpectLayout(state);
      ExpectAmountsShown(*shot, state);
      if (stage < 3) {
        // The stage's counter whole in the field of its box, none of it on the field's border or
        // below.
        const auto text = [](COLORREF c) { return Near(c, kInfoText, 48); };
        EXPECT_GT(CountPixels(*shot, OnShot(OnWindow(kCounterField)), text), 20)
            << GetParam().Name << ", " << state << ": the counter";
        EXPECT_EQ(CountPixels(*shot, OnShot(OnWindow(kCounterFieldBottom)), text), 0)
            << GetParam().Name << ", " << state << ": the counter crosses its box's lower border";
      }
      centres.push_back(form->LabelFree->Left() + form->LabelFree->Width() / 2);
    }
    EXPECT_NEAR(centres[0], centres[1], 1) << "the feature label stays centred as its text changes";
    *stages[stage - 1] = 0;
  }
  hooks.SetMultiplierLabelVisible(false);
  hooks.SetFeatureLabelVisible(false);
  Game.FeatureActive = 0;
}

TEST_P(MainFormLayoutOnScreen, ThePayTableTheGambleScreensAndThePickGame) {
  // The jackpot bar on and its message running when each screen opens; a poll that shows the bar
  // or starts a message while the screen is up leaves the screen over them.
  ShowJackpotBar(true);
  Game.SpinWin = 100;
  RunMessage("The pay table lies over the jackpot's message");
  form->NewShowPayTable();
  form->JackpotScreens()->ShowJackpotPanel(true);
  RunMessage("A message that starts over the pay table");
  ExpectLayout("paytable");
  form->NewClosePayTable();
  // The bar comes back with the reels.
  EXPECT_TRUE(form->JackpotScreens()->JackpotPanelVisible());
  ExpectLayout("paytable_closed");
  EndMessage();

  Game.SpinWin = 100;
  Game.GambledThisWin = 0;
  Gamble->StartGamble();
  form->JackpotScreens()->ShowJackpotPanel(true);
  RunMessage("A message that starts over the roulette board");
  ExpectLayout("roulette", ReelsShow::Screen);
  Gamble->LeaveRouletteBoard();
  EndMessage();

  ShowJackpotBar(true);
  RunMessage("A message running when the pick game starts");
  JackpotClient->Amount = 1234.5;
  JackpotClient->GenerateDrumvale();
  ExpectLayout("pick_start", ReelsShow::Screen);
  // The player picks tile after tile, clicking on the reel display.
  TDXDraw* reels = form->DXDraw1;
  for (int cell = 1; cell <= Game.ReelCount * RowCount && !JackpotClient->PickOver; ++cell) {
    const TImageCell& tile = ImageLocations.Cells[cell];
    form->DXDraw1MouseDown(reels, mbLeft, {}, (tile.X + 69) * reels->Width() / reels->SurfaceWidth(),
                           (tile.Top + 70) * reels->Height() / reels->SurfaceHeight());
    if (cell == 1) ExpectLayout("pick_first", ReelsShow::Screen);
  }
  ASSERT_TRUE(JackpotClient->PickOver);
  ExpectLayout("cheque", ReelsShow::Screen);
  // A message that comes while the cheque shows leaves "PRESS SPIN TO PLAY ON" in sight...
  EndMessage();
  RunMessage("A message that starts over the cheque");
  auto shot = ExpectLayout("cheque_message", ReelsShow::Screen);
  RECT pressSpin = kChequePressSpin;
  pressSpin.left = reels->Left() + pressSpin.left * reels->Width() / reels->SurfaceWidth();
  pressSpin.right = reels->Left() + pressSpin.right * reels->Width() / reels->SurfaceWidth();
  pressSpin.top = reels->Top() + pressSpin.top * reels->Height() / reels->SurfaceHeight();
  pressSpin.bottom = reels->Top() + pressSpin.bottom * reels->Height() / reels->SurfaceHeight();
  const int gold = CountPixels(*shot, OnShot(pressSpin), [](COLORREF c) {
    return GetRValue(c) > 170 && GetGValue(c) > 100 && GetGValue(c) < 210 && GetBValue(c) < 110;
  });
  EXPECT_GT(gold, (pressSpin.right - pressSpin.left) * (pressSpin.bottom - pressSpin.top) / 6)
      << GetParam().Name << ": the cheque's \"PRESS SPIN TO PLAY ON\"";
  // ...and runs once the next spin's screen has taken the cheque away.
  NextSpinsScreen();
  EXPECT_TRUE(MessageShown()) << GetParam().Name << ": the message after the cheque";
  ExpectLayout("message_after_cheque");
  // The double-up takes the reels over: the message steps aside again.
  Game.SpinWin = 100;
  Game.GambledThisWin = 0;
  Gamble->ButtonDoubleUpClick();
  ExpectLayout("cards", ReelsShow::Screen);
  EndMessage();
}

INSTANTIATE_TEST_SUITE_P(Modes, MainFormLayoutOnScreen, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ScreenMode>& info) { return std::string(info.param.Name); });

}  // namespace
