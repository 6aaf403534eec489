// How long the game takes from its launch to its first drawn screen, beside two references
// launched the same way in the same run: an empty Winelib window (bench/app/empty_window.cpp)
// and the least a DirectDraw program does to draw its window (bench/app/directdraw_window.cpp).
// Needs an X display and a Wine prefix; run by hand:
//   WINELOADER=/usr/lib/wine/wine64 ./start_up_bench.exe [rounds] [capture prefix] [game program]
// (the game program, a Linux path of another build's "quintessa.exe.so", times that build
// instead of this one's; a capture prefix of "-" captures nothing)
// Each round launches the empty window, the DirectDraw window, then the game (in a data folder
// of its own, made once and kept for the rounds, so every start after the first is a returning
// player's), and watches each one's main window on the screen until the picture has not changed
// for a second: the first drawn screen is the first moment the window showed the picture it
// came to rest on (the game's first pictures are its backdrop without reels and a window that
// grows to the whole screen). The first round warms the caches and is not counted. Printed: the
// median time of each, the game's and the DirectDraw window's ratio to the empty window, and the
// peak resident memory each had reached by then. With a capture prefix, the first drawn screen
// of each program's last round is saved as prefix + "-empty.bmp", prefix + "-directdraw.bmp" and
// prefix + "-game.bmp".
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

std::string WindowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void CopyTree(const std::string& from, const std::string& to) {
  CreateDirectoryA(to.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((from + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      CopyTree(from + "\\" + name, to + "\\" + name);
    } else {
      CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}


struct WindowSearch {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search.process || !IsWindowVisible(window)) return TRUE;
  RECT client;
  GetClientRect(window, &client);
  if (client.right < 200 || client.bottom < 200) return TRUE;
  search.found = window;
  return FALSE;
}

// The part of the window's client area that lies on the screen, in screen coordinates. Wine
// reads nothing but black from the screen for a rectangle that runs past its edge, so a client
// area larger than the screen (or placed partly off it) is read only where it shows.
RECT VisibleClientArea(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&client, origin.x, origin.y);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const RECT screen = {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  RECT visible;
  if (!IntersectRect(&visible, &client, &screen)) SetRectEmpty(&visible);
  return visible;
}

// A fingerprint of the window's client area as the screen shows it (its size and pixels).
std::uint64_t PictureOnScreen(HWND window) {
  const RECT visible = VisibleClientArea(window);
  const int width = visible.right - visible.left, height = visible.bottom - visible.top;
  if (width <= 0 || height <= 0) return 0;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, visible.left, visible.top, SRCCOPY);
  GdiFlush();
  // FNV-1a over the place, the size and the pixels.
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&](std::uint32_t value) { hash = (hash ^ value) * 1099511628211ull; };
  mix(static_cast<std::uint32_t>(visible.left));
  mix(static_cast<std::uint32_t>(visible.top));
  mix(static_cast<std::uint32_t>(width));
  mix(static_cast<std::uint32_t>(height));
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; bits && i < static_cast<std::size_t>(width) * height; ++i) mix(pixels[i] & 0xFFFFFF);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return hash;
}

// Saves the window's client area as the screen shows it (the part on the screen), as a 24-bit
// bitmap file.
void SaveClientArea(HWND window, const std::string& path) {
  const RECT visible = VisibleClientArea(window);
  const int width = visible.right - visible.left, height = visible.bottom - visible.top;
  if (width <= 0 || height <= 0) return;
  const int stride = (width * 3 + 3) & ~3;
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biSizeImage = static_cast<DWORD>(stride * height);
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap =
      CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, visible.left, visible.top, SRCCOPY);
  GdiFlush();
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteFile(out, &file, sizeof file, &written, nullptr);
    WriteFile(out, &header, sizeof header, &written, nullptr);
    WriteFile(out, bits, header.biSizeImage, &written, nullptr);
    CloseHandle(out);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

struct Start {
  double seconds = -1;        // launch to first drawn screen; below 0: never seen
  double peakMegabytes = 0;   // peak resident memory by then
};

Start Launch(const std::string& program, const std::string& folder, const std::string& capture) {
  Start start;
  std::string commandLine = "\"" + program + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  const double launched = Now();
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    std::fprintf(stderr, "cannot start %s (error %lu)\n", program.c_str(), static_cast<unsigned long>(GetLastError()));
    return start;
  }
  // The picture shown now and since when, with the peak memory at that moment.
  std::uint64_t shown = 0;
  double shownSince = -1;
  double peakSince = 0;
  HWND window = nullptr;
  for (;;) {
    const double now = Now();
    if (now - launched > 30) break;
    WindowSearch search = {process.dwProcessId, nullptr};
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) {
      const std::uint64_t picture = PictureOnScreen(search.found);
      if (shownSince < 0 || picture != shown || search.found != window) {
        shown = picture;
        shownSince = now;
        window = search.found;
        PROCESS_MEMORY_COUNTERS memory = {};
        memory.cb = sizeof memory;
        if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory)) {
          peakSince = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
        }
      } else if (now - shownSince >= 1.0) {
        start.seconds = shownSince - launched;
        start.peakMegabytes = peakSince;
        if (!capture.empty()) SaveClientArea(window, capture);
        break;
      }
    }
    // Looking costs the X server a copy of the window: a look every 10 ms keeps the watch from
    // slowing what it watches.
    if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) break;
  }
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 10000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return start;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const std::string capture = argc > 2 && std::string(argv[2]) != "-" ? argv[2] : "";
  // Removed at the end with everything the game left in it, its spare-copy folder beside it too.
  const ScratchFolder scratch("quintessa-start-up-bench");
  const std::string& folder = scratch.Path();
  CopyTree(WindowsPath(GAME_DATA_FOLDER), folder);
  CopyTree(WindowsPath(GAME_MUSIC_FOLDER), folder);
  const std::string game = WindowsPath(argc > 3 ? argv[3] : GAME_PROGRAM);
  // The empty window first: the ratios are to it.
  struct Measured {
    const char* name;
    std::string program;
    const char* captureSuffix;
    std::vector<double> times, memory;
  };
  Measured programs[] = {{"empty window", WindowsPath(EMPTY_WINDOW_PROGRAM), "-empty.bmp", {}, {}},
                         {"DirectDraw window", WindowsPath(DIRECTDRAW_WINDOW_PROGRAM), "-directdraw.bmp", {}, {}},
                         {"game", game, "-game.bmp", {}, {}}};
  constexpr std::size_t kPrograms = sizeof programs / sizeof programs[0];
  for (int round = 0; round <= rounds; ++round) {
    const bool last = round == rounds && !capture.empty();
    Start starts[kPrograms];
    bool allSeen = true;
    for (std::size_t i = 0; i < kPrograms; ++i) {
      starts[i] = Launch(programs[i].program, folder, last ? capture + programs[i].captureSuffix : "");
      Sleep(300);
      allSeen = allSeen && starts[i].seconds >= 0;
    }
    std::string line;
    for (std::size_t i = 0; i < kPrograms; ++i) {
      char part[64];
      std::snprintf(part, sizeof part, "%s%s %.3f s", i ? ", " : "", programs[i].name, starts[i].seconds);
      line += part;
    }
    if (!allSeen) {
      std::fprintf(stderr, "round %d: a first screen was not seen (%s)\n", round, line.c_str());
      continue;
    }
    std::printf("round %d: %s%s\n", round, line.c_str(), round == 0 ? " (warming, not counted)" : "");
    if (round == 0) continue;
    for (std::size_t i = 0; i < kPrograms; ++i) {
      programs[i].times.push_back(starts[i].seconds);
      programs[i].memory.push_back(starts[i].peakMegabytes);
    }
  }
  if (programs[0].times.empty()) return 1;
  const double emptyMedian = Median(programs[0].times);
  std::printf("\nlaunch to first drawn screen, median of %zu:\n", programs[0].times.size());
  for (const Measured& measured : programs) {
    const double median = Median(measured.times);
    std::printf("  %-18s %.3f s, ratio to the empty window %.2f, peak resident memory by then %.0f MB\n",
                measured.name, median, median / emptyMedian, Median(measured.memory));
  }
  return 0;
}
