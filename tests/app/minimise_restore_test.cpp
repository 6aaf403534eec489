// The game's own program, full screen, minimised with Esc and brought back on a display without a
// window manager: nobody else restores or activates it there, and the minimised window stays the
// active one, so the player's keys still reach it. A key on the minimised game brings it back
// without playing; a second start of the game brings the first forward whole, after its reels
// turned on while it was minimised; and the game it brings back answers the next key. What the
// screen shows is captured (under the build folder) and probed: the backdrop with its buttons,
// the reels and the option panel's tab over them.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game_program.h"
#include "gtest_win.h"
#include "pointer_input.h"
#include "scratch_folder.h"

namespace {

using namespace game_program;

// What the screen shows of a window's client area, read from the screen itself (the window
// belongs to another process), as 0x00RRGGBB pixels row by row from the top.
struct Capture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;

  std::uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

Capture CaptureClient(HWND window) {
  Capture shot;
  RECT client{};
  GetClientRect(window, &client);
  POINT corner{0, 0};
  ClientToScreen(window, &corner);
  shot.Width = client.right;
  shot.Height = client.bottom;
  if (shot.Width <= 0 || shot.Height <= 0) return shot;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shot.Width;
  info.bmiHeader.biHeight = -shot.Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.Width, shot.Height, screen, corner.x, corner.y, SRCCOPY);
  GdiFlush();
  const auto* source = static_cast<const std::uint32_t*>(bits);
  shot.Pixels.assign(source, source + static_cast<size_t>(shot.Width) * shot.Height);
  for (std::uint32_t& pixel : shot.Pixels) pixel &= 0xFFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shot;
}

// Written as a 32-bit bitmap file for a look at what the test saw.
void Save(const Capture& shot, const std::string& name) {
  const std::string path = WindowsPath(CAPTURE_FOLDER) + "\\minimise_restore_" + name + ".bmp";
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = shot.Width;
  header.biHeight = -shot.Height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  const DWORD size = static_cast<DWORD>(shot.Pixels.size() * 4);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + size;
  HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(out, &file, sizeof file, &written, nullptr);
  WriteFile(out, &header, sizeof header, &written, nullptr);
  WriteFile(out, shot.Pixels.data(), size, &written, nullptr);
  CloseHandle(out);
}

// A box of the 800 x 600 design screen, which the backdrop stretches over the whole client area.
struct DesignBox {
  int Left, Top, Right, Bottom;
};
// The reels, inside the reel display whatever the machine shape.
constexpr DesignBox kReels{60, 110, 740, 470};
// The button panel along the backdrop's bottom edge, and the lower half of its EXIT button's face
// (below the word, where the face is a deep red).
constexpr DesignBox kButtonPanel{0, 515, 800, 600};
constexpr DesignBox kExitFace{35, 560, 80, 566};

RECT OnClient(const Capture& shot, const DesignBox& box) {
  return RECT{box.Left * shot.Width / 800, box.Top * shot.Height / 600, box.Right * shot.Width / 800,
              box.Bottom * shot.Height / 600};
}

// Every second pixel of `rect`.
std::vector<std::uint32_t> Sample(const Capture& shot, const RECT& rect) {
  std::vector<std::uint32_t> pixels;
  for (int y = rect.top; y < rect.bottom && y < shot.Height; y += 2)
    for (int x = rect.left; x < rect.right && x < shot.Width; x += 2) pixels.push_back(shot.At(x, y));
  return pixels;
}

// A drawn picture has many colours and no one colour over most of it; an area nothing was drawn
// on is one flat colour (the window's background, or a surface cleared to black).
struct Variety {
  size_t Colours = 0;
  double LargestShare = 1;
};

Variety VarietyOf(const std::vector<std::uint32_t>& pixels) {
  std::unordered_map<std::uint32_t, size_t> counts;
  for (std::uint32_t pixel : pixels) ++counts[pixel];
  size_t largest = 0;
  for (const auto& entry : counts) largest = std::max(largest, entry.second);
  return Variety{counts.size(), pixels.empty() ? 1.0 : static_cast<double>(largest) / pixels.size()};
}

bool Drawn(const Capture& shot, const RECT& rect, size_t colours) {
  const Variety v = VarietyOf(Sample(shot, rect));
  return v.Colours >= colours && v.LargestShare < 0.6;
}

bool Red(std::uint32_t pixel) {
  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return r >= 100 && g <= 60 && b <= 60;
}

// The option panel's tab stands at the window's left edge below the top bar, in window pixels.
constexpr RECT kOptionsTab{1, 84, 22, 128};

// What the player must see of the game: the backdrop with its button panel (the EXIT button
// red), the reels, and the option panel's tab over the backdrop. Empty when all is there.
std::string MissingLayers(const Capture& shot) {
  if (shot.Pixels.empty()) return "no client area";
  std::string missing;
  if (!Drawn(shot, OnClient(shot, kButtonPanel), 100)) missing += " backdrop's button panel;";
  const std::vector<std::uint32_t> exit = Sample(shot, OnClient(shot, kExitFace));
  const size_t red = static_cast<size_t>(std::count_if(exit.begin(), exit.end(), Red));
  if (red * 2 < exit.size()) missing += " EXIT button;";
  if (!Drawn(shot, OnClient(shot, kReels), 200)) missing += " reels;";
  if (VarietyOf(Sample(shot, kOptionsTab)).Colours < 3) missing += " option panel's tab;";
  return missing;
}

// The share of the reels' pixels that differ between two captures.
double ReelsChanged(const Capture& before, const Capture& after) {
  const std::vector<std::uint32_t> a = Sample(before, OnClient(before, kReels));
  const std::vector<std::uint32_t> b = Sample(after, OnClient(after, kReels));
  if (a.empty() || a.size() != b.size()) return 1;
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i] ? 1 : 0;
  return static_cast<double>(differ) / a.size();
}

// A key pressed and released as the keyboard sends it, to the window that has the keyboard.
void PressKey(WORD key) {
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = key;
  inputs[1] = inputs[0];
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// Waits until the game shows every layer; the last capture stays in `shot`.
bool WaitForWholeScreen(HWND window, Capture& shot, int seconds) {
  return WaitUntil(
      [&] {
        shot = CaptureClient(window);
        return MissingLayers(shot).empty();
      },
      seconds);
}

// Starts the game in `folder` and waits until it shows every layer and stands in front. Empty
// when it did, else what went wrong; its window, its process and the last capture come back.
std::string StartWholeGame(const std::string& folder, HWND& window, HANDLE& game, Capture& shot) {
  if (!StartGame(folder, "")) return "the game's launcher cannot be started: " + std::to_string(GetLastError());
  if (!WaitUntil([&] { return (window = MainWindowOfAnotherThan(0)) != nullptr; }, 90))
    return "the game never showed its window";
  game = OpenGameProcess(window);
  if (!game) return "the game's process cannot be opened";
  if (!WaitForWholeScreen(window, shot, 60)) return "missing at the start:" + MissingLayers(shot);
  if (!WaitUntil([&] { return GetForegroundWindow() == window; }, 10)) return "the game is not in front";
  return std::string();
}

// Space pressed on the game shown in `shot`: true once its reels turn; the last capture stays in
// `shot`.
bool SpaceSpinsTheReels(HWND window, Capture& shot) {
  const Capture before = shot;
  PressKey(VK_SPACE);
  return WaitUntil(
      [&] {
        shot = CaptureClient(window);
        return ReelsChanged(before, shot) > 0.3;
      },
      20);
}

// The screen point of the middle of a design box, for a client area of `size` at `corner`.
POINT OnScreen(const DesignBox& box, POINT corner, SIZE size) {
  return POINT{corner.x + (box.Left + box.Right) / 2 * size.cx / 800,
               corner.y + (box.Top + box.Bottom) / 2 * size.cy / 600};
}

// The game's program with windows that Wine leaves to a window manager, as the play command's
// prefix has them (the test prefix's are unmanaged): a minimised game is then to be hidden by a
// window manager, and there is none. Only the game's program, and only while this lives.
class ManagedGameWindows {
 public:
  explicit ManagedGameWindows(bool managed) : managed_(managed) {
    if (!managed_) return;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
      return;
    RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("Y"), 2);
    RegCloseKey(key);
  }
  ~ManagedGameWindows() {
    if (!managed_) return;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueA(key, "Managed");
      RegCloseKey(key);
    }
    // The keys go too when nothing else is in them.
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\quintessa.exe");
  }
  ManagedGameWindows(const ManagedGameWindows&) = delete;
  ManagedGameWindows& operator=(const ManagedGameWindows&) = delete;

 private:
  static constexpr const char* kKey = "Software\\Wine\\AppDefaults\\quintessa.exe\\X11 Driver";
  bool managed_;
};

}  // namespace

TEST(MinimisedGameFocus, KeysAndASecondStartBringTheGameBackWholeAndAnsweringKeys) {
  ScratchFolder data("quintessa-minimise-test");
  ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, data.Path()));
  // The settings record at its defaults: full screen forced.
  DeleteSettingsRecord();
  ASSERT_TRUE(GameProcesses().empty()) << "a game of another run is still running";
  const GamesEndedAfterwards cleanUp;

  HWND window = nullptr;
  HANDLE game = nullptr;
  Capture shot;
  const std::string failed = StartWholeGame(data.Path(), window, game, shot);
  Save(shot, "started");
  ASSERT_TRUE(failed.empty()) << failed;

  // Esc minimises. A key on the minimised game brings it back, and plays nothing: the reels
  // stand still afterwards.
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != FALSE; }, 20)) << "Esc did not minimise the game";
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitUntil([&] { return !IsIconic(window); }, 20)) << "a key did not bring the minimised game back";
  if (!IsIconic(window)) {
    EXPECT_TRUE(WaitForWholeScreen(window, shot, 20)) << "missing once back:" << MissingLayers(shot);
    Save(shot, "back_by_a_key");
    Sleep(3000);
    const Capture later = CaptureClient(window);
    EXPECT_LT(ReelsChanged(shot, later), 0.01) << "the key that brought the game back also spun the reels";
  }

  // Space starts a spin and Esc minimises the game at once: the reels turn to their end while it
  // is minimised. A second start then brings it forward, as the player left it.
  PressKey(VK_SPACE);
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != FALSE; }, 20)) << "Esc did not minimise the game";
  Sleep(6000);
  ASSERT_TRUE(StartGame(data.Path(), ""));
  EXPECT_TRUE(WaitUntil([&] { return !IsIconic(window); }, 90)) << "the second start did not bring the game back";
  EXPECT_TRUE(WaitUntil([&] { return GameProcesses().size() == 1; }, 60)) << "the second start did not end";
  const bool whole = WaitForWholeScreen(window, shot, 20);
  Save(shot, "brought_forward");
  EXPECT_TRUE(whole) << "missing after the second start:" << MissingLayers(shot);

  // The game answers the player's next key: Space spins the reels.
  EXPECT_TRUE(SpaceSpinsTheReels(window, shot)) << "Space did not spin the reels of the game brought back";
  Save(shot, "answered");
  EXPECT_TRUE(MissingLayers(shot).empty()) << "missing while the reels turn:" << MissingLayers(shot);

  EndGame(game, window);
  CloseHandle(game);
  DeleteSettingsRecord();
}

// The player clicks the minimised game where it shows: its small bar, where the system puts it
// on the screen; or, where the system left it to a window manager to hide and there is none, the
// picture it had, on the spot of its EXIT button. The game comes back whole, that click spent on
// bringing it back (the game goes on), and it answers the player: Space spins the reels, and a
// click on EXIT ends it.
TEST(MinimisedGameFocus, AClickOnTheMinimisedGameBringsItBackWholeAndAnswering) {
  struct Case {
    const char* name;
    bool managed;
  } const cases[] = {
      {"bar", false},
      {"picture", true},
  };
  ScratchFolder data("quintessa-minimise-click-test");
  ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, data.Path()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteSettingsRecord();
    ASSERT_TRUE(GameProcesses().empty()) << "a game of another run is still running";
    const GamesEndedAfterwards cleanUp;
    const ManagedGameWindows managed(c.managed);
    HWND window = nullptr;
    HANDLE game = nullptr;
    Capture shot;
    const std::string failed = StartWholeGame(data.Path(), window, game, shot);
    ASSERT_TRUE(failed.empty()) << failed;
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    const SIZE client{shot.Width, shot.Height};

    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(window) != FALSE; }, 20)) << "Esc did not minimise the game";
    RECT minimised{};
    GetWindowRect(window, &minimised);
    ASSERT_EQ(MonitorFromRect(&minimised, MONITOR_DEFAULTTONULL) == nullptr, c.managed)
        << "the minimised game is not where this case has it: " << minimised.left << "," << minimised.top;
    pointer_input::ClickAt(c.managed ? OnScreen(kExitFace, corner, client) : pointer_input::Centre(minimised));
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(window); }, 20)) << "a click did not bring the minimised game back";
    if (!IsIconic(window)) {
      const bool whole = WaitForWholeScreen(window, shot, 20);
      Save(shot, std::string("clicked_back_") + c.name);
      EXPECT_TRUE(whole) << "missing once back:" << MissingLayers(shot);
      EXPECT_EQ(WaitForSingleObject(game, 0), static_cast<DWORD>(WAIT_TIMEOUT))
          << "the click that brought the game back also pressed its EXIT button";
      EXPECT_TRUE(SpaceSpinsTheReels(window, shot)) << "Space did not spin the reels of the game brought back";
      pointer_input::ClickAt(OnScreen(kExitFace, corner, client));
      EXPECT_EQ(WaitForSingleObject(game, 30000), static_cast<DWORD>(WAIT_OBJECT_0))
          << "a click on EXIT did not end the game";
    }
    EndGame(game, window);
    CloseHandle(game);
  }
  DeleteSettingsRecord();
}
