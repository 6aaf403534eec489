// The game's own program, started by a test as the play command starts it (in a data folder),
// found through its main window and ended afterwards. The program is GAME_PROGRAM; the tests that
// use it run on the display kept for one program at a time, since the game covers the screen.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game_program {

constexpr const char* kSettingsKey = "SOFTWARE\\MICROSOFT\\DIRECTX\\";
constexpr const char* kSettingsValue = "{D1210B2A-A3D7-41AF-A5F4-139EF7E31309}";

inline std::string WindowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Polls `done` until it holds or `seconds` have passed; a start of the game under a loaded
// machine takes seconds, so the limits only bound a failing run.
inline bool WaitUntil(const std::function<bool()>& done, int seconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() > end) return false;
    Sleep(100);
  }
}

inline std::string TextOf(HWND window) {
  char text[512] = {0};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

inline DWORD ProcessOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  return id;
}

// The processes of the game's program running now.
inline std::vector<DWORD> GameProcesses() {
  std::vector<DWORD> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
    if (lstrcmpiA(entry.szExeFile, "quintessa.exe") == 0) found.push_back(entry.th32ProcessID);
  CloseHandle(snapshot);
  return found;
}

// The game's main window: a shown top-level window whose caption names the game, of the
// process `process` (0: of any process but `except`).
struct MainWindowSearch {
  DWORD process;
  DWORD except;
  HWND found;
};

inline BOOL CALLBACK FindMainWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<MainWindowSearch*>(data);
  const DWORD owner = ProcessOf(window);
  if (search->process ? owner != search->process : owner == search->except) return TRUE;
  // Only the game's own program: the main windows of the window tests bear the same caption.
  const std::vector<DWORD> games = GameProcesses();
  if (std::find(games.begin(), games.end(), owner) == games.end()) return TRUE;
  if (!IsWindowVisible(window) || TextOf(window).find("Quintessa Hearts") == std::string::npos) return TRUE;
  search->found = window;
  return FALSE;
}

inline HWND MainWindowOfAnotherThan(DWORD process) {
  MainWindowSearch search{0, process, nullptr};
  EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline void DeleteSettingsRecord() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValueA(key, kSettingsValue);
  RegCloseKey(key);
}

// Starts the game as the play command does: its launcher, in `folder`, with `arguments`. Wine
// runs the launcher (a shell script) as a Linux program and hands back no process, so the
// game's process is found through its window.
inline bool StartGame(const std::string& folder, const std::string& arguments) {
  std::string line = "\"" + WindowsPath(GAME_PROGRAM) + "\"" + (arguments.empty() ? "" : " " + arguments);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process))
    return false;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  return true;
}

inline HANDLE OpenGameProcess(HWND window) {
  return OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessOf(window));
}

// Ends a game the test started: its window closed as the player closes it, else the process
// ended.
inline void EndGame(HANDLE process, HWND window) {
  if (!process) return;
  if (window && IsWindow(window)) PostMessageA(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process, 20000) != WAIT_OBJECT_0) TerminateProcess(process, 9);
  WaitForSingleObject(process, 5000);
}

// Every game process started while it lives ends with it, closed as the player closes it or
// else ended: a game left running would keep the test's output open (Wine hands the launcher
// the test's standard output).
class GamesEndedAfterwards {
 public:
  GamesEndedAfterwards() : before_(GameProcesses()) {}
  ~GamesEndedAfterwards() {
    for (DWORD id : GameProcesses()) {
      if (std::find(before_.begin(), before_.end(), id) != before_.end()) continue;
      HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, id);
      if (!process) continue;
      MainWindowSearch search{id, 0, nullptr};
      EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
      EndGame(process, search.found);
      CloseHandle(process);
    }
  }
  GamesEndedAfterwards(const GamesEndedAfterwards&) = delete;
  GamesEndedAfterwards& operator=(const GamesEndedAfterwards&) = delete;

 private:
  std::vector<DWORD> before_;
};

// The whole of a file of the data folder (empty when it cannot be read), and a file made of
// `bytes`.
inline std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  std::uint8_t buffer[256];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.insert(bytes.end(), buffer, buffer + read);
  CloseHandle(file);
  return bytes;
}

inline bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
  CloseHandle(file);
  return ok && written == bytes.size();
}

}  // namespace game_program
