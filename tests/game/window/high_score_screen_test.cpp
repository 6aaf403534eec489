// Best wins and the top ten in the running main window: a win recorded by the game's own hook is
// in the top ten after a restart, and the top-ten screen is drawn over the design screen and
// closed by a click.
#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <string>

#include "../../dx/manual_refresh_clock.h"
#include "controls/sys_info.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw.h"
#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/jpeg.h"
#include "framework/stdctrls.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/window/main_form.h"
#include "game/window/screen_pictures.h"
#include "game/window/server_wait_box.h"
#include "framework/registry.h"
#include "framework/web_browser.h"
#include "game/command_line.h"
#include "game/common_data.h"
#include "game/game_server.h"
#include "game/window/help_form.h"
#include "empty_scans_jpeg.h"
#include "gtest_win.h"
#include "scratch_folder.h"
#include "started_game.h"
#include "local_http_server.h"
#include "records/high_scores.h"
#include "records/score_digests.h"
#include "records/score_upload.h"

namespace {

std::vector<std::string> boxes;
int RecordBox(const std::string& text, UINT) {
  boxes.push_back(text);
  return IDOK;
}

// Closes the reply page's browser window once it shows (its modal loop runs the thread timer),
// keeping what it showed.
std::string pageShown;
void CALLBACK ClosePage(HWND, UINT, UINT_PTR id, DWORD) {
  HWND page = FindWindowA(nullptr, "New highscore");
  if (!page || !IsWindowVisible(page)) return;
  KillTimer(nullptr, id);
  if (auto* form = dynamic_cast<TFormHelp*>(FindControl(page)))
    if (form->WebBrowser1) pageShown = form->WebBrowser1->PageText();
  PostMessageA(page, WM_CLOSE, 0, 0);
}

// A JPEG of `width` x `height` pixels, each pixel a colour of its own place.
std::vector<std::uint8_t> JpegOf(int width, int height) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; y += 7) bitmap.Canvas()->SetPixels(y % width, y, RGB(y % 251, 40, 200));
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  return jpeg.Data();
}

// A small JPEG of 16 x 16 pixels whose frame header declares `width` x `height`.
std::vector<std::uint8_t> JpegDeclaring(int width, int height) {
  std::vector<std::uint8_t> bytes = JpegOf(16, 16);
  for (std::size_t i = 0; i + 9 < bytes.size(); ++i) {
    if (bytes[i] != 0xFF || bytes[i + 1] != 0xC0) continue;
    // The frame: marker, length (2), precision (1), height (2), width (2), big-endian.
    bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
    bytes[i + 6] = static_cast<std::uint8_t>(height);
    bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
    bytes[i + 8] = static_cast<std::uint8_t>(width);
    return bytes;
  }
  return {};
}

void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size());
}

// Runs `work` on a thread of its own until Join.
class TPlayerThread {
 public:
  explicit TPlayerThread(std::function<void()> work) : work_(std::move(work)) {
    handle_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~TPlayerThread() { Join(); }
  void Join() {
    if (!handle_) return;
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  static DWORD WINAPI Run(void* self) {
    static_cast<TPlayerThread*>(self)->work_();
    return 0;
  }
  std::function<void()> work_;
  HANDLE handle_ = nullptr;
};

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// A dialog showing a progress bar.
BOOL CALLBACK FindWaitBox(HWND window, LPARAM result) {
  if (!IsWindowVisible(window) || ClassOf(window) != "#32770") return TRUE;
  HWND bar = GetDlgItem(window, kServerWaitBarId);
  if (!bar || ClassOf(bar) != PROGRESS_CLASSA) return TRUE;
  *reinterpret_cast<HWND*>(result) = window;
  return FALSE;
}

// The upload's wait box of the thread `thread`, when it shows.
HWND FindServerWaitBox(DWORD thread) {
  HWND found = nullptr;
  EnumThreadWindows(thread, FindWaitBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

class HighScoreScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = scratch_.Path();
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, folder_));
  }
  void TearDown() override {
    Close();
  }

  // Starts the game as the program does.
  TFormMainGame* Start() {
    ResetGameGlobals();
    return StartMainWindow();
  }
  // Closes the window as the player does, and lets the program end.
  void Close() {
    if (!FormMainGame) return;
    FormMainGame->Close();
    Application->ProcessMessages();
    delete FormMainGame;
    Application->ProcessMessages();
    Application->ResetTerminated();
  }

  // The reel animation runs its frames without waiting for the display's refresh.
  TManualRefreshClock refresh_;
  ScratchFolder scratch_{"quintessa-high-scores"};  // the data folder, removed with its files afterwards
  std::string folder_;
  CurrentFolder current_{scratch_.Path()};  // the current folder while the test runs
};

TEST_F(HighScoreScreenTest, ABestWinOfTheRunningGameIsInTheTopTenAfterARestart) {
  TFormMainGame* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_NE(HighScores, nullptr) << "made at start-up";
  const double bestBefore = Game.BestWin;
  Game.SpinWin = 123456.5;  // the check rounds it: halves to even
  ::Hooks().CHS();
  EXPECT_EQ(Game.SpinWin, 123456);
  EXPECT_EQ(HighScores->TopTen[1].Win, 123456);
  EXPECT_GT(Game.BestWin, bestBefore);
  const std::int32_t token = HighScores->TokenNumber();
  Game.SpinWin = 0;
  Close();
  EXPECT_EQ(HighScores, nullptr) << "the window's high-score object ends with it";

  ASSERT_NE(Start(), nullptr);
  ASSERT_NE(HighScores, nullptr);
  EXPECT_EQ(HighScores->TopTen[1].Win, 123456);
  EXPECT_EQ(Game.BestWin, 123456) << "the record carries the current token and survives the start";
  EXPECT_EQ(Game.BestWinToken, token);
}

TEST_F(HighScoreScreenTest, TheTopTenShowsOverTheGameAndAClickOnItClosesIt) {
  TFormMainGame* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_NE(HighScores, nullptr);
  TDirectDrawSurface* design = form->DesignSurface();
  ASSERT_NE(design, nullptr);
  // The backdrop's own pixels far from every row's text, as its two halves alone draw them.
  design->Fill(0);
  screen_pictures::Draw(form->DXMenu, kTopTenPicture, design, 0, 0, 0);
  screen_pictures::Draw(form->DXMenu, kTopTenPicture, design, 400, 0, 1);
  const DWORD left = design->Pixels(40, 40);
  const DWORD right = design->Pixels(700, 40);
  const DWORD black = design->DeviceColor(0x000000);
  auto blackIn = [&](const RECT& r) {
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) count += design->Pixels(x, y) == black;
    return count;
  };
  const RECT firstDate{170, 124, 300, 144};
  const RECT tenthDate{170, 484, 300, 504};
  const RECT tenthAmount{420, 484, 600, 504};
  const int blackBefore = blackIn(firstDate);
  const int tenthDateBefore = blackIn(tenthDate);
  const int tenthAmountBefore = blackIn(tenthAmount);
  form->RedrawGameScreen();

  for (int i = 1; i <= 10; ++i) HighScores->TopTen[i] = {1000.0 * (11 - i), 45000};
  WORD key = VK_F8;
  form->FormKeyDown(form, key, {});
  EXPECT_TRUE(form->TopTenShown());
  EXPECT_EQ(design->Pixels(40, 40), left);
  EXPECT_EQ(design->Pixels(700, 40), right);
  EXPECT_GT(blackIn(firstDate), blackBefore + 20) << "\"Date: 3/15/2023\" on the first row";
  EXPECT_GT(blackIn(tenthAmount), tenthAmountBefore + 20) << "the tenth row's amount";
  EXPECT_GT(blackIn(tenthDate), tenthDateBefore + 20) << "the tenth row's date";

  // A spin or a feature keeps it away; a click on the backdrop closes it.
  TDXDraw* backdrop1 = form->DXDraw;
  form->DXDrawMouseDown(backdrop1, mbLeft, {}, backdrop1->Width() / 2, backdrop1->Height() / 2);
  EXPECT_FALSE(form->TopTenShown());
  EXPECT_TRUE(form->DXDraw1->Visible());
  Game.SpinInProgress = 1;
  key = VK_F8;
  form->FormKeyDown(form, key, {});
  EXPECT_FALSE(form->TopTenShown());
  Game.SpinInProgress = 0;

  // An empty entry draws no row: no date of day 0, no amount of nothing.
  for (int i = 6; i <= 10; ++i) HighScores->TopTen[i] = {0, 0};
  key = VK_F8;
  form->FormKeyDown(form, key, {});
  ASSERT_TRUE(form->TopTenShown());
  EXPECT_GT(blackIn(firstDate), blackBefore + 20);
  EXPECT_EQ(blackIn(tenthDate), tenthDateBefore);
  EXPECT_EQ(blackIn(tenthAmount), tenthAmountBefore);
}

// The badge takes a picture of no more pixels than the board it is drawn on, and refuses the rest
// before their work, keeping the game's own badge: a picture larger than the board (known from
// its header, before any pixel is decoded); scan headers repeated with no data (each cost a
// pass over the whole board: seconds at start-up), refused as a damaged picture; and bytes past
// the picture's end that make the file larger than any picture of the board (known before the
// file is read).
TEST_F(HighScoreScreenTest, TheBadgeRefusesPicturesLargerThanTheBoardAndFilesOfWorkNoPictureNeeds) {
  TFormMainGame* form = Start();
  ASSERT_NE(form, nullptr);
  const int width = screen_pictures::Width(form->DXReel1, "ImageHSP");
  const int height = screen_pictures::Height(form->DXReel1, "ImageHSP");
  ASSERT_GT(width, 0);
  const std::string previousArgument = FirstArgument();
  SetFirstArgument(TFormMainGame::kPictureSwitch);

  const std::vector<std::uint8_t> huge = JpegDeclaring(12288, 16384);
  ASSERT_FALSE(huge.empty());
  ASSERT_LT(huge.size(), 1000u) << "a few hundred bytes declare 1.2 GB of pixels";
  const std::vector<std::uint8_t> board = JpegOf(800, 600);
  const auto padded = [&board](std::uint64_t size) {
    std::vector<std::uint8_t> bytes = board;
    bytes.resize(size, 0x5A);  // after the picture's end marker, where libjpeg stops reading
    return bytes;
  };
  const char* const tooManyPixels = "pixels, more than the 480000 it can use";
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* refusal;  // nullptr: taken, as the whole board
  } cases[] = {
      {"12,288 x 16,384 declared by a small file", huge, tooManyPixels},
      {"801 x 600", JpegOf(801, 600), tooManyPixels},
      {"600 x 801", JpegOf(600, 801), tooManyPixels},
      {"10,000 empty scans over the board", JpegOfEmptyScans(800, 600, 10000),
       "JPEG error: progressive JPEG of more than 500 scans"},
      {"the board's picture padded one byte past the limit", padded(TFormMainGame::kBadgeMaxFileBytes + 1),
       "has 8388609 bytes, more than the 8388608 it can use"},
      {"800 x 600, the whole board", board, nullptr},
      {"the board's picture padded to the limit", padded(TFormMainGame::kBadgeMaxFileBytes), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWholeFile(TFormMainGame::kPictureSwitchFile, c.bytes);
    if (!c.refusal) {
      EXPECT_TRUE(form->LoadPictureSwitch());
      EXPECT_EQ(screen_pictures::Width(form->DXReel1, "ImageHSP"), 800);
      EXPECT_EQ(screen_pictures::Height(form->DXReel1, "ImageHSP"), 600);
      continue;
    }
    try {
      form->LoadPictureSwitch();
      ADD_FAILURE() << "taken";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
    }
    EXPECT_EQ(screen_pictures::Width(form->DXReel1, "ImageHSP"), width);
    EXPECT_EQ(screen_pictures::Height(form->DXReel1, "ImageHSP"), height);
  }
  SetFirstArgument(previousArgument);
}

TEST_F(HighScoreScreenTest, F5SendsTheBestScoreToTheGamesServerAndShowsItsAnswer) {
  local_http::Server server;
  std::string reply = "-*<html><body>New record! You are number 1.</body></html>";
  server.Route(kUploadPath, [&](local_http::Connection& c) {
    c.KeepAlive();
    if (c.Received().Header("Authorization").empty())
      c.Reply(401, "Unauthorized", "", "WWW-Authenticate: Basic realm=\"scores\"\r\n");
    else
      c.Reply(200, "OK", reply);
  });
  {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
    registry.WriteString(kGameServerValue, "127.0.0.1:" + std::to_string(server.Port()));
  }
  boxes.clear();
  auto* previousBox = PlayerMessageBox;
  PlayerMessageBox = RecordBox;
  TFormMainGame* form = Start();
  ASSERT_NE(form, nullptr);
  Game.SpinWin = 7777;
  ::Hooks().CHS();
  ASSERT_EQ(Game.BestWin, 7777);
  ASSERT_EQ(CommonData->NewBestWinToUpload, 1);

  // A new record: the page saved from the reply is shown, and the best win no longer waits.
  pageShown.clear();
  SetTimer(nullptr, 0, 50, ClosePage);
  WORD key = VK_F5;
  form->FormKeyDown(form, key, {});
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].Path.rfind(std::string(kUploadPath) + "?GRC=", 0), 0u);
  EXPECT_NE(server.Requests()[1].Path.find("&&S=7777&&"), std::string::npos);
  // The computer name comes from the window's system-information component, blanks removed.
  ASSERT_NE(form->Windowcontrol, nullptr);
  char computer[64];
  DWORD size = sizeof computer;
  ASSERT_TRUE(GetComputerNameA(computer, &size));
  EXPECT_EQ(form->Windowcontrol->Computername(), computer);
  EXPECT_NE(server.Requests()[1].Path.find("&&N=" + PercentEncode(RemoveSpaces(computer)) + "&&L="), std::string::npos)
      << server.Requests()[1].Path;
  EXPECT_NE(pageShown.find("New record! You are number 1."), std::string::npos) << pageShown;
  ASSERT_NE(form->Memo1, nullptr);
  EXPECT_EQ(form->Memo1->Lines()->Text().find(reply), 0u);
  EXPECT_EQ(CommonData->NewBestWinToUpload, 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(IsWindowEnabled(form->Handle())) << "the window takes input again";

  // A message from the server is shown as it stands.
  reply = "Score accepted: rank 3 of 12";
  key = VK_F5;
  form->FormKeyDown(form, key, {});
  EXPECT_EQ(boxes, std::vector<std::string>{reply});

  Close();
  PlayerMessageBox = previousBox;
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey(kSettingsKey, false)) registry.DeleteValue(kGameServerValue);
}

TEST_F(HighScoreScreenTest, TheUploadWaitShowsItsProgressKeepsTheWindowAnsweringAndCanBeCancelled) {
  local_http::Server server;
  HANDLE arrived = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> stall{true};
  server.Route(kUploadPath, [&](local_http::Connection& c) {
    c.KeepAlive();
    if (c.Received().Header("Authorization").empty()) {
      c.Reply(401, "Unauthorized", "", "WWW-Authenticate: Basic realm=\"scores\"\r\n");
    } else if (stall) {
      SetEvent(arrived);
      c.WaitForStop(60000);
    } else {
      c.Reply(200, "OK", std::string("\x8f\x1b[2J\xd3\x7f\xa4q\x02\xee\x00\x91Score", 17));
    }
  });
  {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
    registry.WriteString(kGameServerValue, "127.0.0.1:" + std::to_string(server.Port()));
  }
  boxes.clear();
  auto* previousBox = PlayerMessageBox;
  PlayerMessageBox = RecordBox;
  const TUploadTimeouts previousTimeouts = UploadTimeouts;
  UploadTimeouts.Total = 60000;  // only the cancel can end the wait in time
  TFormMainGame* form = Start();
  ASSERT_NE(form, nullptr);
  Game.SpinWin = 8888;
  ::Hooks().CHS();
  ASSERT_EQ(CommonData->NewBestWinToUpload, 1);

  // The player, on a thread of its own: once the request is at the server, the main window
  // answers a message, the box shows what goes on and how far, and its Cancel button is pressed.
  struct {
    bool answered = false;
    bool boxShown = false;
    bool mainTakesInput = true;
    std::string text;
    LRESULT barLimit = 0;
    LRESULT barPosition = 0;
  } seen;
  const HWND main = form->Handle();
  const DWORD gameThread = GetCurrentThreadId();
  TPlayerThread player([&] {
    if (WaitForSingleObject(arrived, 30000) != WAIT_OBJECT_0) return;
    DWORD_PTR result = 0;
    seen.answered = SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
    // The box comes up as the request starts; on a busy machine the request may be quicker.
    HWND box = nullptr;
    for (int round = 0; round < 500 && !box; ++round) {
      box = FindServerWaitBox(gameThread);
      if (!box) SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result);
      if (!box) Sleep(10);
    }
    if (!box) return;
    seen.boxShown = true;
    seen.mainTakesInput = IsWindowEnabled(main) != FALSE;
    char text[128] = {};
    GetDlgItemTextA(box, kServerWaitTextId, text, sizeof text);
    seen.text = text;
    HWND bar = GetDlgItem(box, kServerWaitBarId);
    seen.barLimit = SendMessageA(bar, PBM_GETRANGE, FALSE, 0);
    // The bar fills with the time the wait has taken, at its box's looks every 100 ms: time
    // must pass before it moves.
    for (int round = 0; round < 250 && seen.barPosition == 0; ++round) {
      Sleep(20);
      seen.barPosition = SendMessageA(bar, PBM_GETPOS, 0, 0);
    }
    PostMessageA(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0);
  });
  WORD key = VK_F5;
  form->FormKeyDown(form, key, {});
  player.Join();
  EXPECT_TRUE(seen.answered) << "the main window answers while the upload waits";
  EXPECT_TRUE(seen.boxShown);
  EXPECT_FALSE(seen.mainTakesInput) << "no spin or second upload under the wait";
  EXPECT_EQ(seen.text, kServerWaitText);
  EXPECT_EQ(seen.barLimit, 60000);
  EXPECT_GT(seen.barPosition, 0);
  EXPECT_TRUE(boxes.empty()) << "a cancelled upload says nothing";
  EXPECT_EQ(CommonData->NewBestWinToUpload, 1) << "the best win waits for the next try";
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(FindServerWaitBox(gameThread), nullptr);

  // A reply of random bytes is no message: the player reads the server-error text, not the bytes.
  stall = false;
  key = VK_F5;
  form->FormKeyDown(form, key, {});
  EXPECT_EQ(boxes, std::vector<std::string>{kServerErrorText});
  EXPECT_EQ(CommonData->NewBestWinToUpload, 1);

  Close();
  CloseHandle(arrived);
  UploadTimeouts = previousTimeouts;
  PlayerMessageBox = previousBox;
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (registry.OpenKey(kSettingsKey, false)) registry.DeleteValue(kGameServerValue);
}

}  // namespace
