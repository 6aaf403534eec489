#include "records/window/jackpot_screen.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <utility>
#include <functional>
#include <string>
#include <vector>

#include "../../dx/manual_refresh_clock.h"
#include "controls/client_timer.h"
#include "controls/labels.h"
#include "controls/led_label.h"
#include "controls/scroll_text.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "framework/controls.h"
#include "framework/forms.h"
#include "framework/menus.h"
#include "framework/registry.h"
#include "framework/timers.h"
#include "game/common_data.h"
#include "game/game_hooks.h"
#include "game/game_options.h"
#include "game/game_server.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/image_locations.h"
#include "game/simulated_clock.h"
#include "game/spin_sequence.h"
#include "game/window/main_form.h"
#include "gtest_win.h"
#include "scratch_folder.h"
#include "started_game.h"
#include "local_http_server.h"
#include "screen_capture.h"
#include "records/gamble.h"
#include "records/jackpot_client.h"
#include "records/poll_stamp.h"

using local_http::Connection;
using local_http::Server;

namespace {

void SetServerSetting(const std::string& host) {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
  if (host.empty()) {
    registry.DeleteValue(kGameServerValue);
  } else {
    registry.WriteString(kGameServerValue, host);
  }
}

void ForgetPollStamp() {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey(kSettingsKey, true)) registry.DeleteValue(kPollStampValue);
}

// The main window made in a data folder of its own and the game started, its game server the
// test's server on this machine.
class JackpotScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's own waits (the tiles' reveals, the pause before the cheque) pass on a clock of
    // the test's, which moves as the window runs in RunUntil.
    InstallGameClock(&clock_);
    folder_ = scratch_.Path();
    ResetGameGlobals();
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, folder_));
    SetServerSetting("127.0.0.1:" + std::to_string(server.Port()));
    ForgetPollStamp();
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    ShowAndGreet(form);
    ASSERT_NE(JackpotClient, nullptr);
    ASSERT_NE(form->JackpotScreens(), nullptr);
    Game.Greetings = 0;
  }
  void TearDown() override {
    delete FormMainGame;
    Application->ProcessMessages();
    Application->ResetTerminated();
    InstallGameClock(nullptr);
    SetServerSetting("");
    ForgetPollStamp();
  }

  TControl* Control(const std::string& name) { return dynamic_cast<TControl*>(form->FindComponent(name)); }
  std::string Caption(const std::string& name) {
    TControl* control = Control(name);
    return control ? control->Caption() : "(missing)";
  }
  // Lets the window run (its timers tick, the worker's results arrive) until `done` holds; false
  // when it does not within a minute. The game clock runs ten times as fast as the test's own, so
  // that the two seconds between polls pass in a fifth of a second.
  bool RunUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 12000 && !done(); ++round) {
      Application->ProcessMessages();
      Sleep(5);
      clock_.Advance(50);
    }
    return done();
  }
  // The reel display's window pixels of a surface point, clicked.
  void ClickReels(int x, int y) {
    TDXDraw* reels = form->DXDraw1;
    form->DXDraw1MouseDown(reels, mbLeft, {}, x * reels->Width() / reels->SurfaceWidth(),
                           y * reels->Height() / reels->SurfaceHeight());
  }
  // The jackpot switched on through its option, as the player's check box does.
  void SwitchJackpotOn() {
    ASSERT_NE(GameOptions, nullptr);
    GameOptions->SetJackpotService(1, false);
    auto* timer = dynamic_cast<TTimer*>(form->FindComponent("TimerKV"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->Enabled());
  }

  // The reel animation runs its frames without waiting for the display's refresh.
  TManualRefreshClock refresh_;
  TSimulatedClock clock_;
  Server server;
  TFormMainGame* form = nullptr;
  ScratchFolder scratch_{"quintessa-jackpot-screen"};  // the data folder, removed with its files afterwards
  std::string folder_;
  CurrentFolder current_{scratch_.Path()};  // the current folder while the test runs
};

double MeterValue(const std::string& caption) { return caption.size() > 1 ? std::stod(caption.substr(1)) : -1; }

TEST_F(JackpotScreenTest, TheMetersClimbToTheValuesTheServerServes) {
  std::atomic<int> polls{0};
  server.Route(kPollPath, [&](Connection& c) {
    const int poll = ++polls;
    c.Reply(200, "OK",
            poll == 1 ? "JUPDATE*150.25*2500*33000.5*410000*3000*Welcome to Drumvale*1*"
                       : "JUPDATE*260.25*2610*33110.5*410110*3000*Welcome to Drumvale*1*");
  });
  EXPECT_EQ(Caption("Jackpot1"), "0.00");
  SwitchJackpotOn();
  // The first values show as they are served, and the bar appears.
  ASSERT_TRUE(RunUntil([&] { return Caption("Jackpot4") == "$410000.00"; })) << Caption("Jackpot4");
  EXPECT_EQ(Caption("Jackpot1"), "$150.25");
  EXPECT_EQ(Caption("Jackpot2"), "$2500.00");
  EXPECT_EQ(Caption("Jackpot3"), "$33000.50");
  EXPECT_TRUE(Control("PanelKV")->Visible());
  // The next values are climbed to, a little each tick.
  ASSERT_TRUE(RunUntil([&] { return MeterValue(Caption("Jackpot1")) > 150.25; }));
  const double climbing = MeterValue(Caption("Jackpot1"));
  EXPECT_LT(climbing, 260.25);
  ASSERT_TRUE(RunUntil([&] { return MeterValue(Caption("Jackpot1")) > climbing; }));
  EXPECT_LE(MeterValue(Caption("Jackpot1")), 260.25);
  const auto requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].Path.rfind("/highscores/jquest5.php?GRC=", 0), 0u) << requests[0].Path;
}

TEST_F(JackpotScreenTest, AServedWinRunsThePickGameToTheCheque) {
  server.Route(kPollPath, [&](Connection& c) {
    c.Reply(200, "OK", "JWIN1500.75*3*JUPDATE*150.25*2500*33000.5*410000*3000*Drumvale pays out*2*");
  });
  Game.Ultrafast = 0;
  const double credits = Game.Credits;
  const double bank = Game.Bank;
  SwitchJackpotOn();
  // The win arrives between spins: its pick game starts by itself.
  ASSERT_TRUE(RunUntil([] { return JackpotClient->TilesTakeClicks(); }));
  EXPECT_EQ(JackpotClient->Level, 2);
  EXPECT_TRUE(Control("PanelKVB")->Visible());
  EXPECT_EQ(Caption("PanelKVB"), "CHOOSE 6 OF THE SAME JACKPOT SYMBOLS TO WIN YOUR JACKPOT");
  EXPECT_TRUE(Control("LabelCountdown")->Visible());
  EXPECT_TRUE(form->DXDraw1->Enabled());
  EXPECT_FALSE(form->DXDraw->Enabled());
  // The roulette key does not take the reel display from the tiles, even with a win to gamble.
  Game.SpinWin = 40;
  char key = 'r';
  form->FormKeyPress(form, key);
  EXPECT_FALSE(Gamble->TakesClicks());
  EXPECT_TRUE(JackpotClient->TilesTakeClicks());
  Game.SpinWin = 0;

  // The player picks tile after tile.
  for (int cell = 1; cell <= Game.ReelCount * RowCount && !JackpotClient->PickOver; ++cell) {
    const TImageCell& tile = ImageLocations.Cells[cell];
    ClickReels(tile.X + 69, tile.Top + 70);
    if (!JackpotClient->PickOver) {
      const std::int32_t level = tile.JackpotLevel;
      EXPECT_EQ(Caption("LabelJ" + std::to_string(level + 1)),
                std::string(kJackpotLevelNames[level]) + " [ " + std::to_string(JackpotClient->Revealed[level]) + " ]");
    }
  }
  ASSERT_TRUE(JackpotClient->PickOver);
  EXPECT_EQ(JackpotClient->Revealed[2], 6);
  EXPECT_FALSE(JackpotClient->Won());
  EXPECT_FALSE(Control("PanelKVB")->Visible());
  EXPECT_EQ(Caption("LabelJ3"), "MAXI");
  EXPECT_TRUE(form->DXDraw->Enabled());
  EXPECT_TRUE(form->DXDraw1->Enabled());

  // The cheque fills the reel display, its amount written in the box: dark text on white there.
  TDirectDrawSurface* reels = form->ReelSurface();
  ASSERT_NE(reels, nullptr);
  int dark = 0, light = 0;
  for (int y = 175; y < 225; ++y) {
    for (int x = 245; x < 420; ++x) {
      const DWORD p = reels->Pixels(x, y);
      const int sum = (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
      dark += sum < 150;
      light += sum > 700;
    }
  }
  EXPECT_GT(dark, 150) << "the amount's text";
  EXPECT_GT(light, 3000) << "the cheque's white box";
  // The amount is shown only: the credits and the bank stay as they were.
  EXPECT_DOUBLE_EQ(Game.Credits, credits);
  EXPECT_DOUBLE_EQ(Game.Bank, bank);
}

TEST_F(JackpotScreenTest, AWinServedWhileTheGambleHoldsTheReelsWaitsAndBlocksNothing) {
  server.Route(kPollPath, [&](Connection& c) { c.Reply(200, "OK", "JWIN99.5*1*"); });
  Game.Ultrafast = 1;  // the gamble's waits pass at once
  // The spin below must end as a plain spin, whatever the generator draws by then (every profile
  // save draws filler bytes, so the draws depend on how often the options were saved).
  Game.FeaturesDisallowed = 1;
  Game.SpinWin = 100;
  Gamble->ButtonDoubleUpClick();
  ASSERT_TRUE(Gamble->TakesClicks());
  SwitchJackpotOn();
  ASSERT_TRUE(RunUntil([] { return JackpotClient->WinWaiting(); }));
  EXPECT_FALSE(JackpotClient->PickGameActive());
  // The card screen still takes its click: the win is doubled or lost.
  const TGambleRect& red = Gamble->CardButtons[5];
  ClickReels((red.X1 + red.X2) / 2, (red.Y1 + red.Y2) / 2);
  EXPECT_NE(Game.SpinWin, 100);
  // A spin may start (it pays what the gamble left); after it the pick game of MINOR starts.
  Game.Credits = 10000;
  const std::int32_t played = Game.GamesPlayed;
  Prestartgame();
  EXPECT_EQ(Game.GamesPlayed, played + 1);
  ASSERT_TRUE(RunUntil([] { return JackpotClient->TilesTakeClicks(); }));
  EXPECT_EQ(JackpotClient->Level, 0);
  EXPECT_FALSE(Gamble->TakesClicks());
}

TEST_F(JackpotScreenTest, WiderSegmentsWidenTheMetersAndTheBarStaysCentredOverTheReels) {
  TJackpotScreens* screens = form->JackpotScreens();
  std::vector<int> cells;
  for (int level = 1; level <= 4; ++level) {
    auto* meter = dynamic_cast<TLUXLEDLabel*>(Control("Jackpot" + std::to_string(level)));
    ASSERT_NE(meter, nullptr);
    // The stored sizes (5 and 6, cells 15 wide) or, full screen on a wider screen, larger ones.
    cells.push_back((meter->Width() - 1) / meter->LED()->CellWidth());
  }
  EXPECT_EQ(cells, (std::vector<int>{7, 8, 9, 10})) << "room for the usual amounts of each level";
  screens->SetMeterSegmentSize(11);
  screens->PlaceAboveReels();
  int right = 0;
  for (int level = 1; level <= 4; ++level) {
    auto* meter = dynamic_cast<TLUXLEDLabel*>(Control("Jackpot" + std::to_string(level)));
    EXPECT_EQ(meter->LED()->Horzsize(), 11);
    EXPECT_EQ(meter->LED()->Vertsize(), 11);
    EXPECT_EQ((meter->Width() - 1) / 21, cells[level - 1]) << "as many characters as before";
    TControl* title = Control("LabelJ" + std::to_string(level));
    EXPECT_GT(title->Left(), right) << "titles and meters do not overlap";
    EXPECT_EQ(meter->Left(), title->Left() + title->Width());
    right = meter->Left() + meter->Width();
  }
  TControl* close = Control("PanelCloseKV");
  TControl* bar = Control("PanelKV");
  EXPECT_GT(close->Left(), right);
  EXPECT_LE(close->Left() + close->Width(), bar->Width());
  TDXDraw* reels = form->DXDraw1;
  EXPECT_NEAR(bar->Left() + bar->Width() / 2.0, reels->Left() + reels->Width() / 2.0, 1);
  EXPECT_LE(bar->Top() + bar->Height(), reels->Top()) << "the bar stands above the reels";
}

TEST_F(JackpotScreenTest, TheServicesMessageCrossesItsBarOnceAndTheBarGoes) {
  std::atomic<int> polls{0};
  server.Route(kPollPath, [&](Connection& c) {
    const int poll = ++polls;
    c.Reply(200, "OK", "JUPDATE*150.25*2500*33000.5*410000*3000*News " + std::to_string(poll) + "*4*");
  });
  SwitchJackpotOn();
  auto* text = dynamic_cast<TLUXScrollText*>(Control("LUXScrollText1"));
  ASSERT_NE(text, nullptr);
  // A message shows at the poll after the one that brought it.
  ASSERT_TRUE(RunUntil([&] { return text->Scroll(); }));
  TControl* panel = Control("PanelScroll");
  EXPECT_TRUE(panel->Visible());
  EXPECT_EQ(text->Lines()->Count(), 1);
  EXPECT_EQ(text->Lines()->Strings(0).rfind("News ", 0), 0u) << text->Lines()->Strings(0);
  EXPECT_EQ(text->Color(), 0x0000FF) << "colour code 4";
  EXPECT_EQ(text->Font()->Color(), 0xFFFFFF) << "white text on it";
  EXPECT_EQ(text->Direction(), sdRightToLeft);
  EXPECT_EQ(text->Steps(), 140);
  EXPECT_EQ(text->ScrollStyle(), ssOnce);
  EXPECT_EQ(text->Font3D()->LightColor(), 65535);
  EXPECT_EQ(panel->Left(), form->DXDraw1->Left());
  EXPECT_EQ(panel->Width(), form->DXDraw1->Width());
  EXPECT_EQ(panel->Top() + panel->Height(), form->DXDraw1->Top() + form->DXDraw1->Height());
  // The pass's ticks, delivered at once instead of 110 ms apart: the last one stops the text,
  // and the panel goes with it.
  TTimer* ticks = text->ClientTimer()->PrivateTimer();
  // The test counts the steps it sends: no tick of the clock may come between them, however
  // slowly the machine runs.
  ticks->SetInterval(600000);
  for (int tick = 0; tick < 141 && text->Scroll(); ++tick) SendMessageA(ticks->WindowHandle(), WM_TIMER, 1, 0);
  EXPECT_FALSE(text->Scroll());
  EXPECT_FALSE(panel->Visible());
}

// A message that comes while the double-up holds the reels waits for them; the player who
// switches the jackpot off meanwhile does not see it start afterwards.
TEST_F(JackpotScreenTest, AWaitingMessageIsDroppedWhenTheJackpotIsSwitchedOff) {
  std::atomic<int> polls{0};
  server.Route(kPollPath, [&](Connection& c) {
    // A message is shown when it differs from the one before it.
    c.Reply(200, "OK", "JUPDATE*150.25*2500*33000.5*410000*3000*Waits " + std::to_string(++polls) + "*1*");
  });
  Game.Ultrafast = 1;  // the gamble's waits pass at once
  Game.FeaturesDisallowed = 1;
  Game.SpinWin = 100;
  Gamble->ButtonDoubleUpClick();
  ASSERT_TRUE(Gamble->TakesClicks());
  SwitchJackpotOn();
  TJackpotScreens* screens = form->JackpotScreens();
  ASSERT_TRUE(RunUntil([&] { return screens->ScrollingTextRunning(); }));
  TControl* panel = Control("PanelScroll");
  EXPECT_FALSE(panel->Visible()) << "the message waits while the cards hold the reels";

  JackpotClient->PanelCloseKVClick();
  EXPECT_FALSE(screens->ScrollingTextRunning());
  // The cards are played and the next spin gives the reels back: nothing of the message shows.
  const TGambleRect& red = Gamble->CardButtons[5];
  ClickReels((red.X1 + red.X2) / 2, (red.Y1 + red.Y2) / 2);
  Game.Credits = 10000;
  Prestartgame();
  Application->ProcessMessages();
  EXPECT_FALSE(panel->Visible());
  auto* text = dynamic_cast<TLUXScrollText*>(Control("LUXScrollText1"));
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->Scroll());
}

// The jackpot bar as the screen shows it: read back, so it runs alone.
class JackpotBarOnScreen : public JackpotScreenTest {};

TEST_F(JackpotBarOnScreen, FourMetersShowTheServedValuesOverTheBarsPicture) {
  server.Route(kPollPath,
               [&](Connection& c) { c.Reply(200, "OK", "JUPDATE*150.25*2500*33000.5*410000*3000*Good luck*1*"); });
  SwitchJackpotOn();
  ASSERT_TRUE(RunUntil([&] { return Caption("Jackpot4") == "$410000.00"; })) << Caption("Jackpot4");
  auto* panel = dynamic_cast<TWinControl*>(Control("PanelKV"));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->Visible());
  form->BringToFront();
  panel->BringToFront();
  Application->ProcessMessages();
  RedrawWindow(panel->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Application->ProcessMessages();
  auto shot = CaptureClient(panel->Handle());
  // Kept beside the test program for a look.
  shot->SaveToFile(current_.Previous() + "\\jackpot_bar.bmp");

  const char* const values[] = {"$150.25", "$2500.00", "$33000.50", "$410000.00"};
  for (int level = 0; level < 4; ++level) {
    const std::string name = "Jackpot" + std::to_string(level + 1);
    auto* meter = dynamic_cast<TLUXLEDLabel*>(Control(name));
    ASSERT_NE(meter, nullptr) << name;
    EXPECT_EQ(meter->Caption(), values[level]);
    // What a meter of its settings draws for the value, cell by cell.
    TLUXLEDLabel expected(nullptr);
    expected.SetBounds(0, 0, meter->Width(), meter->Height());
    expected.SetColor(meter->Color());
    expected.LED()->Assign(meter->LED());
    expected.SetCaption(values[level]);
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(meter->Width(), meter->Height());
    expected.Perform(WM_PAINT, reinterpret_cast<WPARAM>(picture.Canvas()->Handle()), 0);
    GdiFlush();
    int lit = 0, differ = 0;
    for (int y = 0; y < meter->Height(); ++y)
      for (int x = 0; x < meter->Width(); ++x) {
        const TColor want = picture.Canvas()->Pixels(x, y);
        lit += want == clRed;
        differ += shot->Canvas()->Pixels(meter->Left() + x, meter->Top() + y) != want;
      }
    EXPECT_GT(lit, 150) << name << ": its digits light";
    EXPECT_EQ(differ, 0) << name << " shows " << values[level];

    // Its title in white over the bar.
    TControl* title = Control("LabelJ" + std::to_string(level + 1));
    ASSERT_NE(dynamic_cast<TLUXLabel*>(title), nullptr);
    int white = 0;
    for (int y = title->Top(); y < title->Top() + title->Height(); ++y)
      for (int x = title->Left(); x < title->Left() + title->Width(); ++x)
        white += shot->Canvas()->Pixels(x, y) == clWhite;
    EXPECT_GT(white, 15) << "the title " << title->Caption();
    // The whole name, its last letter not under the meter: the title's last column is bare.
    int cut = 0;
    for (int y = title->Top(); y < title->Top() + title->Height(); ++y)
      cut += shot->Canvas()->Pixels(title->Left() + title->Width() - 1, y) == clWhite;
    EXPECT_EQ(cut, 0) << "the title " << title->Caption() << " runs under its meter";
  }
  // The widened titles keep the bar over the reels.
  EXPECT_LE(panel->Width(), form->DXDraw1->Width());
  // The bar's picture, tiled by its fill: the gold rim above the meters.
  for (const int x : {60, 300, 560}) EXPECT_EQ(shot->Canvas()->Pixels(x, 2), 0x40A0C8) << x;
}

TEST_F(JackpotBarOnScreen, TheServicesMessageRunsLeftwardsOverTheBottomOfTheReelsInItsColours) {
  // A message shows only when it differs from the one before.
  std::atomic<int> polls{0};
  server.Route(kPollPath, [&](Connection& c) {
    const int poll = ++polls;
    c.Reply(200, "OK", "JUPDATE*150.25*2500*33000.5*410000*3000*Good luck, player " + std::to_string(poll) + "*2*");
  });
  SwitchJackpotOn();
  auto* text = dynamic_cast<TLUXScrollText*>(Control("LUXScrollText1"));
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(RunUntil([&] { return text->Scroll(); }));
  auto* panel = dynamic_cast<TWinControl*>(Control("PanelScroll"));
  ASSERT_NE(panel, nullptr);
  form->BringToFront();
  TTimer* ticks = text->ClientTimer()->PrivateTimer();
  // The test counts the steps it sends: no tick of the clock may come between them, however
  // slowly the machine runs.
  ticks->SetInterval(600000);
  constexpr TColor kYellow = 0x00FFFF;  // colour code 2, in the framework's blue-green-red order
  // The screen after the pass's ticks so far, with the text's left edge and the columns that
  // differ from the message's colour.
  struct Frame {
    int left;
    int firstInk = -1, lastInk = -1, black = 0;
  };
  auto frameAfter = [&](int count) {
    for (int tick = 0; tick < count; ++tick) SendMessageA(ticks->WindowHandle(), WM_TIMER, 1, 0);
    RedrawWindow(panel->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Application->ProcessMessages();
    auto shot = CaptureClient(panel->Handle());
    Frame frame{text->Left() + text->StartPoint().x};
    for (int x = 0; x < shot->Width(); ++x)
      for (int y = 0; y < shot->Height(); ++y) {
        const TColor pixel = shot->Canvas()->Pixels(x, y);
        frame.black += pixel == clBlack;
        if (pixel == kYellow) continue;
        if (frame.firstInk < 0) frame.firstInk = x;
        frame.lastInk = x;
      }
    return frame;
  };
  // Halfway through its 140 steps the line stands in the middle; ten steps on it has moved left
  // by a fourteenth of the way across.
  const Frame middle = frameAfter(70);
  ASSERT_GT(middle.black, 100) << "black text on the yellow bar";
  EXPECT_GE(middle.firstInk, middle.left);
  EXPECT_LE(middle.firstInk, middle.left + 3);
  EXPECT_LE(middle.lastInk, middle.left + text->TextWidth());
  EXPECT_NEAR(middle.firstInk + (middle.lastInk - middle.firstInk) / 2.0, panel->Width() / 2.0, 6) << "centred";
  const Frame later = frameAfter(10);
  const double step = (text->Width() + text->TextWidth()) / 14.0;
  EXPECT_NEAR(middle.firstInk - later.firstInk, step, 1.5);
  EXPECT_NEAR(middle.lastInk - later.lastInk, step, 1.5);
}

}  // namespace

namespace {

// A coarse picture of the reel surface: the mean colour of each 50-pixel square.
std::vector<int> ReelSignature(TDirectDrawSurface* surface) {
  std::vector<int> means;
  if (!surface) return means;
  for (int top = 0; top + 50 <= surface->Height(); top += 50) {
    for (int left = 0; left + 50 <= surface->Width(); left += 50) {
      int sum = 0;
      for (int y = top; y < top + 50; y += 5)
        for (int x = left; x < left + 50; x += 5) {
          const DWORD p = surface->Pixels(x, y);
          sum += (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
        }
      means.push_back(sum / 100);
    }
  }
  return means;
}

// How many squares differ by more than a little between two signatures.
int SquaresChanged(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.size() != b.size()) return 1000;
  int changed = 0;
  for (size_t i = 0; i < a.size(); ++i) changed += std::abs(a[i] - b[i]) > 12;
  return changed;
}

}  // namespace

// Both drawing surfaces lost and restored (the display changed, the window system restarted),
// or rebuilt when the game is activated again in full screen: the screen that was up comes
// back, the tiles of a pick game as they lay and the cheque with its amount, not the reels or
// an empty surface.
TEST_F(JackpotScreenTest, ThePickGameAndTheChequeComeBackAfterTheSurfacesAreLostOrRebuilt) {
  std::atomic<int> polls{0};
  server.Route(kPollPath, [&](Connection& c) {
    c.Reply(200, "OK", ++polls == 1 ? "JWIN1500.75*3*JUPDATE*150.25*2500*33000.5*410000*3000*Drumvale pays out*2*"
                                    : "JUPDATE*150.25*2500*33000.5*410000*3000*Drumvale pays out*2*");
  });
  Game.Ultrafast = 0;
  SwitchJackpotOn();
  ASSERT_TRUE(RunUntil([] { return JackpotClient->TilesTakeClicks(); }));
  // Two tiles turned over before the surfaces go.
  for (int cell : {1, 7}) {
    const TImageCell& tile = ImageLocations.Cells[cell];
    ClickReels(tile.X + 69, tile.Top + 70);
  }
  ASSERT_TRUE(JackpotClient->TilesTakeClicks());
  const std::function<void()> lose = [&] {
    form->DXDraw1->Restore();
    form->DXDraw->Restore();
    Application->ProcessMessages();
  };
  const std::function<void()> rebuild = [&] {
    if (!CommonData) CommonData = new TCommonData();
    CommonData->ForceFullScreen = 1;
    form->AppOnActivate(form);
    Application->ProcessMessages();
    CommonData->ForceFullScreen = 0;
  };
  const std::vector<int> tiles = ReelSignature(form->ReelSurface());
  const std::pair<const char*, std::function<void()>> steps[] = {{"lost", lose}, {"rebuilt", rebuild}};
  for (const auto& step : steps) {
    step.second();
    EXPECT_LE(SquaresChanged(ReelSignature(form->ReelSurface()), tiles), 2) << "the tiles, " << step.first;
    EXPECT_TRUE(JackpotClient->TilesTakeClicks()) << step.first;
  }

  for (int cell = 1; cell <= Game.ReelCount * RowCount && !JackpotClient->PickOver; ++cell) {
    const TImageCell& tile = ImageLocations.Cells[cell];
    ClickReels(tile.X + 69, tile.Top + 70);
  }
  ASSERT_TRUE(JackpotClient->PickOver);
  const std::vector<int> cheque = ReelSignature(form->ReelSurface());
  for (const auto& step : steps) {
    step.second();
    EXPECT_LE(SquaresChanged(ReelSignature(form->ReelSurface()), cheque), 2) << "the cheque, " << step.first;
    EXPECT_TRUE(JackpotClient->ChequeShown()) << step.first;
  }
}

namespace {

// Whether `window` lies above `other` among their parent's children.
bool Above(HWND window, HWND other) {
  for (HWND below = GetWindow(window, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
    if (below == other) return true;
  return false;
}

}  // namespace

// The player's way in from the menu bar: "Play the Linked Jackpots" in the Internet menu. Once
// polls are answered the bar shows over the reels and the backdrop, inside the window.
TEST_F(JackpotScreenTest, TheBarAppearsWhenTheJackpotIsSwitchedOnFromTheInternetMenu) {
  std::atomic<int> polls{0};
  server.Route(kPollPath, [&](Connection& c) {
    ++polls;
    c.Reply(200, "OK", "JUPDATE*150.25*2500*33000.5*410000*3000*Welcome to Drumvale*1*");
  });
  ASSERT_NE(form->MitemPJ1, nullptr);
  EXPECT_FALSE(Control("PanelKV")->Visible());
  EXPECT_FALSE(form->MitemPJ1->Checked());
  form->MitemPJ1->Click();
  EXPECT_EQ(Game.PlayJackpots, 1);
  EXPECT_TRUE(form->MitemPJ1->Checked());
  ASSERT_TRUE(RunUntil([&] { return polls >= 3 && Caption("Jackpot4") == "$410000.00"; })) << Caption("Jackpot4");
  auto* bar = dynamic_cast<TWinControl*>(Control("PanelKV"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->Visible());
  EXPECT_TRUE(IsWindowVisible(bar->Handle()));
  EXPECT_EQ(GetParent(bar->Handle()), GetParent(form->DXDraw1->Handle()));
  EXPECT_TRUE(Above(bar->Handle(), form->DXDraw1->Handle())) << "over the reels";
  EXPECT_TRUE(Above(bar->Handle(), form->DXDraw->Handle())) << "over the backdrop";
  RECT client, shown;
  GetClientRect(form->Handle(), &client);
  GetWindowRect(bar->Handle(), &shown);
  MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&shown), 2);
  EXPECT_GE(shown.left, client.left);
  EXPECT_GE(shown.top, client.top);
  EXPECT_LE(shown.right, client.right);
  EXPECT_GT(shown.bottom - shown.top, 20);
  // The end of a spin brings the reel display to the front: the bar stays over it.
  Hooks().ShowReelDisplay();
  EXPECT_TRUE(Above(bar->Handle(), form->DXDraw1->Handle())) << "over the reels after a spin";
  // Switched off again from the menu, the bar goes.
  form->MitemPJ1->Click();
  Application->ProcessMessages();
  EXPECT_FALSE(bar->Visible());
}
