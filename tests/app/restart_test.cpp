// The game itself, started as the play command starts it (in its data folder), switched between
// full screen and window mode by the player's "Run in a window" box: it restarts itself, and the
// new instance comes back in the chosen mode with the player's options and every argument the
// first was given, holding the single-instance block so that a further start only brings it
// forward. The game covers the
// whole screen at first: the test runs on the display kept for one program at a time.
#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/command_line.h"
#include "game_program.h"
#include "gtest_win.h"
#include "scratch_folder.h"

namespace {

using namespace game_program;

constexpr const char* kSideFile = "EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191GNX-ED4O9-5.txt";

struct ChildSearch {
  const char* text;
  HWND found;
};

BOOL CALLBACK FindChildByText(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  if (TextOf(window) != search->text) return TRUE;
  search->found = window;
  return FALSE;
}

// A message box of the process: a dialog window of the standard class.
struct DialogSearch {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<DialogSearch*>(data);
  char name[64] = {0};
  GetClassNameA(window, name, sizeof name);
  if (ProcessOf(window) != search->process || std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND DialogOf(DWORD process) {
  DialogSearch search{process, nullptr};
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<std::uint8_t> SettingsRecord() {
  std::vector<std::uint8_t> bytes(64);
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  DWORD size = static_cast<DWORD>(bytes.size());
  const bool read = RegQueryValueExA(key, kSettingsValue, nullptr, nullptr, bytes.data(), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  bytes.resize(read ? size : 0);
  return bytes;
}

// The single-instance block of the game's program, as its instances name it.
struct Block {
  std::uint32_t Window = 0;
  std::int32_t Count = -99;
};

Block ReadInstanceBlock() {
  std::string name = WindowsPath(GAME_PROGRAM);
  name.erase(std::remove(name.begin(), name.end(), '\\'), name.end());
  Block copy;
  HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  if (!mapping) return copy;
  if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof copy)) {
    CopyMemory(&copy, view, sizeof copy);
    UnmapViewOfFile(view);
  }
  CloseHandle(mapping);
  return copy;
}

// The command line a process of the game was started with, from its process parameters (Wine
// has no query that hands it over whole), in the program's code page as the game reads it.
std::string CommandLineOf(DWORD process) {
  using Query = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  const auto query =
      reinterpret_cast<Query>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess"));
  HANDLE handle = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process);
  if (!query || !handle) return "(cannot open the process)";
  PROCESS_BASIC_INFORMATION basic = {};
  PEB peb = {};
  RTL_USER_PROCESS_PARAMETERS parameters = {};
  std::vector<WCHAR> line;
  SIZE_T read = 0;
  const bool found =
      query(handle, ProcessBasicInformation, &basic, sizeof basic, nullptr) == 0 &&
      ReadProcessMemory(handle, basic.PebBaseAddress, &peb, sizeof peb, &read) &&
      ReadProcessMemory(handle, peb.ProcessParameters, &parameters, sizeof parameters, &read) &&
      (line.resize(parameters.CommandLine.Length / sizeof(WCHAR)),
       ReadProcessMemory(handle, parameters.CommandLine.Buffer, line.data(), parameters.CommandLine.Length, &read));
  CloseHandle(handle);
  if (!found) return "(cannot read the command line)";
  std::string text(line.size() * 2 + 1, '\0');
  const int length = WideCharToMultiByte(CP_ACP, 0, line.data(), static_cast<int>(line.size()), text.data(),
                                         static_cast<int>(text.size()), nullptr, nullptr);
  text.resize(length > 0 ? length : 0);
  return text;
}

// The arguments after the program's name of a process of the game.
std::vector<std::string> ArgumentsOf(DWORD process) {
  std::vector<std::string> arguments = SplitCommandLine(CommandLineOf(process).c_str());
  arguments.erase(arguments.begin());
  return arguments;
}

bool CoversTheScreen(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r.left <= 0 && r.top <= 0 && r.right >= GetSystemMetrics(SM_CXSCREEN) &&
         r.bottom >= GetSystemMetrics(SM_CYSCREEN);
}

}  // namespace

TEST(ProgramRestartFocus, RunInAWindowRestartsTheGameInWindowModeWithItsOptionsAndItsInstanceBlock) {
  ScratchFolder data("quintessa-restart-test");
  ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, data.Path()));
  // The player's side file (carried value 123,456, advanced play on, payout level 5, menu bar
  // on), and the settings record at its defaults (full screen forced).
  std::vector<std::uint8_t> side = {0x00, 0x00, 0x00, 0x00, 0x00, 0x24, 0xfe, 0x40, 0x01, 0x05, 0x00, 0x00, 0x00, 0x01};
  const std::string sidePath = data.Path() + "\\" + kSideFile;
  ASSERT_TRUE(WriteFileBytes(sidePath, side));
  DeleteSettingsRecord();
  ASSERT_TRUE(GameProcesses().empty()) << "a game of another run is still running";
  const GamesEndedAfterwards cleanUp;

  // Arguments that a command line must quote: blanks, an empty one, double quotes, a backslash
  // at the end, a tab and a control character. The first only asks for 32-bit colour.
  const std::vector<std::string> given = {"/32",       "two words", "",      "say \"hi\"",
                                          "C:\\Games\\", "tab\there",  "ctl\x01", ""};
  std::string written;
  for (const std::string& argument : given) written += (written.empty() ? "" : " ") + QuoteArgument(argument);
  ASSERT_TRUE(StartGame(data.Path(), written)) << "the game's launcher cannot be started: " << GetLastError();
  HWND firstWindow = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (firstWindow = MainWindowOfAnotherThan(0)) != nullptr; }, 90))
      << "the first instance never showed its window";
  const DWORD firstId = ProcessOf(firstWindow);
  HANDLE first = OpenGameProcess(firstWindow);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(CoversTheScreen(firstWindow)) << "full screen at first";
  ASSERT_EQ(ArgumentsOf(firstId), given) << CommandLineOf(firstId);
  EXPECT_NE(TextOf(firstWindow).find("(M5)"), std::string::npos) << TextOf(firstWindow);

  // The player ticks "Run in a window" on the option panel, and confirms the game's note.
  ChildSearch box{"Run in a window", nullptr};
  EnumChildWindows(firstWindow, FindChildByText, reinterpret_cast<LPARAM>(&box));
  ASSERT_NE(box.found, nullptr) << "no \"Run in a window\" box";
  PostMessageA(box.found, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(box.found, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  HWND note = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (note = DialogOf(firstId)) != nullptr; }, 30)) << "no note shown";
  ChildSearch noteText{"This change will take effect when you next start the game.", nullptr};
  EnumChildWindows(note, FindChildByText, reinterpret_cast<LPARAM>(&noteText));
  EXPECT_NE(noteText.found, nullptr) << "the note's text";
  PostMessageA(note, WM_COMMAND, IDOK, 0);

  // The first instance closes; another process shows the game's window.
  EXPECT_EQ(WaitForSingleObject(first, 60000), static_cast<DWORD>(WAIT_OBJECT_0)) << "the first closed";
  DWORD firstExit = 99;
  GetExitCodeProcess(first, &firstExit);
  EXPECT_EQ(firstExit, 0u);
  HWND secondWindow = nullptr;
  const bool cameBack = WaitUntil([&] { return (secondWindow = MainWindowOfAnotherThan(firstId)) != nullptr; }, 90);
  EXPECT_TRUE(cameBack) << "no game came back after the restart";
  HANDLE second = cameBack ? OpenGameProcess(secondWindow) : nullptr;
  if (cameBack) {
    const DWORD secondId = ProcessOf(secondWindow);
    // In the mode chosen: the game's own 805 pixels wide window, not the whole screen.
    RECT r;
    GetWindowRect(secondWindow, &r);
    EXPECT_FALSE(CoversTheScreen(secondWindow));
    EXPECT_EQ(r.right - r.left, 805);
    // With the restart switch and every argument the first was given, each as it was.
    std::vector<std::string> restarted = {"/runinwindow_change_setting"};
    restarted.insert(restarted.end(), given.begin(), given.end());
    EXPECT_EQ(ArgumentsOf(secondId), restarted) << CommandLineOf(secondId);
    // With the options kept: the payout level, and the mode in the settings record.
    EXPECT_NE(TextOf(secondWindow).find("(M5)"), std::string::npos) << TextOf(secondWindow);
    const std::vector<std::uint8_t> settings = SettingsRecord();
    ASSERT_EQ(settings.size(), 41u);
    EXPECT_EQ(settings[39], 0) << "full screen no longer forced";
    EXPECT_EQ(ReadFileBytes(sidePath), side) << "the side file as the player left it";

    // The restarted game holds the instance block ...
    const Block block = ReadInstanceBlock();
    EXPECT_EQ(block.Count, 1);
    EXPECT_EQ(ProcessOf(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(block.Window))), secondId);
    // ... so a further start restores its window and ends.
    PostMessageA(secondWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(secondWindow) != FALSE; }, 30));
    ASSERT_TRUE(StartGame(data.Path(), ""));
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(secondWindow); }, 90)) << "the further start did not find it";
    EXPECT_TRUE(WaitUntil([&] { return GameProcesses() == std::vector<DWORD>{secondId}; }, 60))
        << "a further instance kept running beside the restarted one";
    EXPECT_EQ(WaitForSingleObject(second, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the restarted game runs on";
  }
  EndGame(second, secondWindow);
  if (second) CloseHandle(second);
  CloseHandle(first);
  DeleteSettingsRecord();
}
