// The game itself, closed while it is still starting, at each stage of its start: it must end
// cleanly (exit code 0, no crash), and leave the player's profile as a close leaves it: untouched
// while the profile was not yet loaded (a win saved pending stays pending), paid and saved once
// it was (the pending win in the credits once, nothing pending).
//
// The test follows the game as a debugger does: the game writes each stage of its start to the
// debug channel, and while it waits on such a line the test posts the close, so the close comes
// exactly at that stage however slow the machine is. The close is posted as the system's task
// list posts one: to every top-level window of the program, the hidden application window
// included (before the main window exists it is the only one). The game covers the whole
// screen: the test runs on the display kept for one program at a time.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "game_program.h"
#include "gtest_win.h"
#include "scratch_folder.h"

namespace {

using game_program::GameProcesses;
using game_program::ReadFileBytes;
using game_program::WriteFileBytes;

constexpr const char* kProfileFile = "EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-g.txt";
constexpr std::size_t kProfileSize = 8139;
constexpr std::size_t kCreditsAt = 2128;
constexpr std::size_t kPendingWinAt = 2052;
constexpr std::size_t kBankAt = 2079;
constexpr std::size_t kGamesPlayedAt = 2103;

// The stages the game writes, in the order of its start.
const char* const kStages[] = {
    "making the main window",       // before the main window exists
    "reading the game definition",  // inside the main window's creation, before the profile
    "loading the profile",          // inside the main window's creation, once the profile is read
    "making the game's objects",    // inside the main window's creation, its last message pumps
    "main window made",             // built, not yet shown
    "showing the main window",      // shown, before the first frame
    "drawing the first frame",      // the greeting
    "making the other windows",     // the first frame shown
    "running",                      // the message loop
};

int StageIndex(const std::string& line) {
  for (int i = 0; i < static_cast<int>(std::size(kStages)); ++i)
    if (line == std::string("Start-up: ") + kStages[i] + "\n") return i;
  return -1;
}

double F64At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  double value = 0;
  if (bytes.size() >= at + sizeof value) std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

std::int32_t I32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::int32_t value = 0;
  if (bytes.size() >= at + sizeof value) std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

void PutF64(std::vector<std::uint8_t>& bytes, std::size_t at, double value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

void PutI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// A player's profile: credits 1,234.50 with a win of 67.25 saved pending, a bank of 4,321 and
// 37 games played; every value differs, so a field read or written in the wrong place shows.
std::vector<std::uint8_t> PlayersProfile() {
  std::vector<std::uint8_t> bytes(kProfileSize, 0);
  PutF64(bytes, kCreditsAt, 1234.5);
  PutF64(bytes, kPendingWinAt, 67.25);
  PutF64(bytes, kBankAt, 4321.0);
  PutI32(bytes, kGamesPlayedAt, 37);
  return bytes;
}

BOOL CALLBACK PostCloseToWindowOf(HWND window, LPARAM process) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(process)) PostMessageA(window, WM_CLOSE, 0, 0);
  return TRUE;
}

// How a start closed at a stage ended.
struct Outcome {
  bool closedThere = false;   // the close was posted at the stage asked for
  bool cameTooLate = false;   // the test attached after the game had passed that stage
  bool ended = false;
  bool crashed = false;       // an exception nothing in the game handled
  DWORD exitCode = 259;
  std::string stagesSeen;
  std::string problem;  // what kept the test from following the start
};

// Waits for the game's process that was not running before, at most `seconds`.
DWORD NewGameProcess(const std::vector<DWORD>& before, int seconds) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  while (GetTickCount64() < end) {
    for (DWORD id : GameProcesses())
      if (std::find(before.begin(), before.end(), id) == before.end()) return id;
    Sleep(1);
  }
  return 0;
}

// Starts the game in `folder`, follows its start and closes it at stage `stage`. Every wait is
// bounded generously: a start on a loaded machine takes tens of seconds.
Outcome StartAndCloseAt(const std::string& folder, int stage) {
  Outcome outcome;
  const std::vector<DWORD> before = GameProcesses();
  if (!game_program::StartGame(folder, "")) {
    outcome.problem = "the launcher cannot be started: " + std::to_string(GetLastError());
    return outcome;
  }
  const DWORD id = NewGameProcess(before, 120);
  if (id == 0) {
    outcome.problem = "no game process came";
    return outcome;
  }
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE,
                               FALSE, id);
  if (!process) {
    outcome.problem = "the game process cannot be opened: " + std::to_string(GetLastError());
    return outcome;
  }
  // A process the system is still setting up cannot be followed yet: tried again for a while.
  bool following = false;
  for (int tries = 0; tries < 2000 && !following && WaitForSingleObject(process, 0) == WAIT_TIMEOUT; ++tries) {
    following = DebugActiveProcess(id) != 0;
    if (!following) Sleep(5);
  }
  if (following) {
    DebugSetProcessKillOnExit(FALSE);
  } else {
    outcome.problem = "the game process cannot be followed: " + std::to_string(GetLastError());
  }
  // Bounds for a failing run only: two minutes to reach the stage, then one and a half to end.
  ULONGLONG end = GetTickCount64() + 120000;
  DEBUG_EVENT event;
  while (following && !outcome.ended && GetTickCount64() < end) {
    if (!WaitForDebugEvent(&event, 1000)) continue;
    DWORD answer = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case OUTPUT_DEBUG_STRING_EVENT: {
        char text[512] = {0};
        SIZE_T read = 0;
        const SIZE_T length = std::min<SIZE_T>(event.u.DebugString.nDebugStringLength, sizeof text - 1);
        ReadProcessMemory(process, event.u.DebugString.lpDebugStringData, text, length, &read);
        const int seen = StageIndex(text);
        if (seen < 0) break;
        outcome.stagesSeen += std::string(kStages[seen]) + "; ";
        if (!outcome.closedThere && !outcome.cameTooLate) {
          if (seen > stage) outcome.cameTooLate = true;
          if (seen == stage) outcome.closedThere = true;
          // Posted while the game waits on its line: the close is there when it goes on. A start
          // the test came too late for is closed too, and tried again.
          if (seen >= stage) {
            EnumWindows(PostCloseToWindowOf, static_cast<LPARAM>(id));
            end = GetTickCount64() + 90000;
          }
        }
        break;
      }
      case EXCEPTION_DEBUG_EVENT:
        // The game's own exceptions are its own to handle; one it leaves unhandled is a crash.
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) {
          answer = DBG_EXCEPTION_NOT_HANDLED;
          if (!event.u.Exception.dwFirstChance) outcome.crashed = true;
        }
        break;
      case CREATE_PROCESS_DEBUG_EVENT:
        if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        outcome.ended = true;
        outcome.exitCode = event.u.ExitProcess.dwExitCode;
        break;
      default:
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, answer);
  }
  if (!outcome.ended) {
    if (following) DebugActiveProcessStop(id);
    TerminateProcess(process, 9);
    WaitForSingleObject(process, 10000);
  }
  CloseHandle(process);
  return outcome;
}

TEST(CloseDuringStartFocus, AGameClosedAtAnyStageOfItsStartEndsCleanlyAndPaysOnlyWhatAClosePays) {
  ASSERT_TRUE(GameProcesses().empty()) << "a game of another run is still running";
  const game_program::GamesEndedAfterwards cleanUp;
  const std::vector<std::uint8_t> profile = PlayersProfile();
  for (int stage = 0; stage < static_cast<int>(std::size(kStages)); ++stage) {
    SCOPED_TRACE(std::string("closed while ") + kStages[stage]);
    ScratchFolder data("quintessa-close-during-start");
    ASSERT_TRUE(CopyShippedGameDefinition(GAME_DATA_FOLDER, data.Path()));
    const std::string profilePath = data.Path() + "\\" + kProfileFile;
    Outcome outcome;
    for (int attempt = 1; attempt <= 3; ++attempt) {
      ASSERT_TRUE(WriteFileBytes(profilePath, profile));
      outcome = StartAndCloseAt(data.Path(), stage);
      if (!outcome.cameTooLate) break;
    }
    ASSERT_TRUE(outcome.closedThere) << "the start never reached the stage; stages seen: " << outcome.stagesSeen << " "
                                     << outcome.problem;
    ASSERT_TRUE(outcome.ended) << "the close did not end the game; stages seen: " << outcome.stagesSeen;
    EXPECT_FALSE(outcome.crashed);
    EXPECT_EQ(outcome.exitCode, 0u) << "stages seen: " << outcome.stagesSeen;

    const std::vector<std::uint8_t> left = ReadFileBytes(profilePath);
    ASSERT_EQ(left.size(), kProfileSize);
    const bool profileLoaded = stage > 1;
    if (!profileLoaded) {
      EXPECT_EQ(left, profile) << "closed before the profile was loaded: the profile stays as saved";
    } else {
      EXPECT_EQ(F64At(left, kCreditsAt), 1234.5 + 67.25) << "the pending win paid once";
      EXPECT_EQ(F64At(left, kPendingWinAt), 0.0) << "nothing pending after it was paid";
      EXPECT_EQ(F64At(left, kBankAt), 4321.0);
      EXPECT_EQ(I32At(left, kGamesPlayedAt), 37);
    }
  }
  EXPECT_TRUE(GameProcesses().empty()) << "a game closed during its start is still running";
}

}  // namespace
