#include "app/single_instance.h"

#include <windows.h>

#include <string>

#include "gtest_win.h"

namespace {

// A block name of this test alone, so that runs never meet the game's own block.
std::string TestBlockName(const char* what) {
  return std::string("quintessa-app-tests-") + what + "-" + std::to_string(GetCurrentProcessId());
}

HWND MakeWindow() {
  return CreateWindowExA(0, "STATIC", "first instance", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// Writes a block as another instance would have left it.
HANDLE PlantBlock(const std::string& name, HWND window, std::int32_t count) {
  HANDLE mapping =
      CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TInstanceBlock), name.c_str());
  auto* block = static_cast<TInstanceBlock*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(TInstanceBlock)));
  block->Window = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
  block->Count = count;
  UnmapViewOfFile(block);
  return mapping;
}

TInstanceBlock ReadBlock(const std::string& name) {
  HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  TInstanceBlock copy{0, -99};
  if (!mapping) return copy;
  auto* block = static_cast<TInstanceBlock*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(TInstanceBlock)));
  copy = *block;
  UnmapViewOfFile(block);
  CloseHandle(mapping);
  return copy;
}

}  // namespace

TEST(InstanceBlockName, DropsEveryBackslash) {
  EXPECT_EQ(InstanceBlockName("C:\\Games\\Zelmora\\quintessa.exe"), "C:GamesZelmoraquintessa.exe");
  EXPECT_EQ(InstanceBlockName("\\\\server\\share\\q.exe"), "servershareq.exe");
}

TEST(SingleInstanceGuard, FirstStartCountsItselfAndReleasesAtExit) {
  const std::string name = TestBlockName("first");
  HWND window = MakeWindow();
  EXPECT_FALSE(CheckPreviousInstance(window, 1, name));
  TInstanceBlock block = ReadBlock(name);
  EXPECT_EQ(block.Count, 1);
  EXPECT_EQ(block.Window, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)));
  ReleaseInstanceGuard();
  // Nobody holds the block any more: it is gone, and the next start finds none.
  EXPECT_EQ(ReadBlock(name).Count, -99);
  DestroyWindow(window);
}

TEST(SingleInstanceGuard, ASecondStartBringsTheFirstWindowForwardAndQuits) {
  const std::string name = TestBlockName("second");
  HWND first = MakeWindow();
  ShowWindow(first, SW_SHOWMINIMIZED);
  ASSERT_TRUE(IsIconic(first));
  HANDLE planted = PlantBlock(name, first, 1);
  HWND second = MakeWindow();
  std::string failure;
  EXPECT_TRUE(CheckPreviousInstance(second, 1, name, &failure));
  EXPECT_EQ(failure, "") << "another instance runs: nothing to tell";
  EXPECT_FALSE(IsIconic(first));
  // The refused start did not count itself, and releasing changes nothing.
  ReleaseInstanceGuard();
  EXPECT_EQ(ReadBlock(name).Count, 1);
  CloseHandle(planted);
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST(SingleInstanceGuard, AStaleBlockOfACrashedInstanceLetsTheNextStartThrough) {
  const std::string name = TestBlockName("stale");
  HWND gone = MakeWindow();
  DestroyWindow(gone);  // the instance that recorded it ended without releasing its count
  HANDLE planted = PlantBlock(name, gone, 1);
  HWND window = MakeWindow();
  EXPECT_FALSE(CheckPreviousInstance(window, 1, name));
  TInstanceBlock block = ReadBlock(name);
  EXPECT_EQ(block.Count, 1);
  EXPECT_EQ(block.Window, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)));
  ReleaseInstanceGuard();
  CloseHandle(planted);
  DestroyWindow(window);
}

TEST(SingleInstanceGuard, TheApplicationWindowIsRecordedAndASecondStartRestoresTheWindowShown) {
  const std::string name = TestBlockName("application");
  // As the game has them: a hidden application window, and the main window the player sees,
  // minimised here.
  HWND application = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "application", WS_POPUP, 0, 0, 0, 0, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND mainWindow = MakeWindow();
  ShowWindow(mainWindow, SW_SHOWMINIMIZED);
  ASSERT_FALSE(CheckPreviousInstance(application, 1, name));
  EXPECT_EQ(ReadBlock(name).Window, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(application)));

  // A second start finds the main window through the recorded one and restores it; the
  // application window stays hidden and the count as it was.
  HWND second = MakeWindow();
  ASSERT_TRUE(IsIconic(mainWindow));
  EXPECT_TRUE(CheckPreviousInstance(second, 1, name));
  EXPECT_FALSE(IsIconic(mainWindow));
  EXPECT_FALSE(IsWindowVisible(application));
  EXPECT_EQ(ReadBlock(name).Count, 1);
  ReleaseInstanceGuard();
  DestroyWindow(second);
  DestroyWindow(mainWindow);
  DestroyWindow(application);
}

TEST(SingleInstanceGuard, AStartThatCannotMakeTheBlockQuitsWithoutCountingAndSaysWhy) {
  const std::string name = TestBlockName("blocked");
  // Another kind of object holds the name: no block of that name can be made or opened.
  HANDLE other = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
  ASSERT_NE(other, nullptr);
  HWND window = MakeWindow();
  std::string failure;
  EXPECT_TRUE(CheckPreviousInstance(window, 1, name, &failure));
  // Said so that the player can be told: the block, and the system's reason.
  EXPECT_NE(failure.find("\"" + name + "\""), std::string::npos) << failure;
  EXPECT_GT(failure.size(), name.size() + 40) << "with the system's reason: " << failure;
  EXPECT_EQ(ReadBlock(name).Count, -99) << "no block came of it";
  ReleaseInstanceGuard();  // nothing was counted: nothing to release
  EXPECT_EQ(WaitForSingleObject(other, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the other object is untouched";
  CloseHandle(other);
  DestroyWindow(window);
}

TEST(SingleInstanceGuard, AWindowHandleNowOwnedByAnotherProgramDoesNotCount) {
  const std::string name = TestBlockName("foreign");
  // The desktop window belongs to another program (the shell), as a recycled handle might.
  HANDLE planted = PlantBlock(name, GetDesktopWindow(), 1);
  HWND window = MakeWindow();
  EXPECT_FALSE(CheckPreviousInstance(window, 1, name));
  EXPECT_EQ(ReadBlock(name).Count, 1);
  ReleaseInstanceGuard();
  CloseHandle(planted);
  DestroyWindow(window);
}

// A restart holds the block in place of the instance that asked for it, whether that one is
// already gone or still closing; the instance that ends after it leaves the restart's count alone.
TEST(SingleInstanceGuard, ARestartTakesTheBlockOverAndTheOldInstancesReleaseLeavesItsCount) {
  struct Case {
    const char* What;
    bool OldStillRuns;
  };
  for (const Case c : {Case{"old instance gone", false}, Case{"old instance closing", true}}) {
    const std::string name = TestBlockName(c.OldStillRuns ? "restart-closing" : "restart-gone");
    HWND old = MakeWindow();
    if (!c.OldStillRuns) DestroyWindow(old);
    HANDLE planted = PlantBlock(name, old, 1);
    HWND restarted = MakeWindow();
    const auto restartedValue = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(restarted));
    EXPECT_TRUE(TakeOverInstanceBlock(restarted, 0, name)) << c.What;
    TInstanceBlock block = ReadBlock(name);
    EXPECT_EQ(block.Count, 1) << c.What;
    EXPECT_EQ(block.Window, restartedValue) << c.What;
    // A later start is brought to the restarted instance.
    HWND later = MakeWindow();
    EXPECT_TRUE(CheckPreviousInstance(later, 1, name)) << c.What;
    ReleaseInstanceGuard();
    EXPECT_EQ(ReadBlock(name).Count, 0) << c.What;
    CloseHandle(planted);
    DestroyWindow(later);
    DestroyWindow(restarted);
    if (c.OldStillRuns) DestroyWindow(old);
  }
}

TEST(SingleInstanceGuard, AnInstanceWhoseBlockWasTakenOverLeavesTheCountAtItsEnd) {
  const std::string name = TestBlockName("taken-over");
  HWND window = MakeWindow();
  ASSERT_FALSE(CheckPreviousInstance(window, 1, name));
  // The restarted instance records itself while this one is still closing.
  HWND restarted = MakeWindow();
  HANDLE other = PlantBlock(name, restarted, 1);
  ReleaseInstanceGuard();
  TInstanceBlock block = ReadBlock(name);
  EXPECT_EQ(block.Count, 1) << "the restarted instance still counts";
  EXPECT_EQ(block.Window, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(restarted)));
  CloseHandle(other);
  DestroyWindow(restarted);
  DestroyWindow(window);
}

namespace {

constexpr const char* kEndingInstanceBlock = "QUINTESSA_TEST_ENDING_INSTANCE_BLOCK";

// Starts this test program again to run `test` alone (with the environment it has now). Wine
// runs its launcher as a Linux program and hands back no process: the test finds it otherwise.
bool StartThisProgram(const std::string& test) {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string line = "\"" + std::string(path) + "\" --gtest_also_run_disabled_tests --gtest_filter=" + test;
  // Its report stays out of this program's.
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE nothing = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = nothing;
  startup.hStdError = nothing;
  PROCESS_INFORMATION process = {};
  const bool started =
      CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  return started;
}

}  // namespace

// Run by the test below in a process of its own: an instance of this program that holds the
// block with its window, and ends a moment later without releasing it, as a closing or killed
// instance does.
TEST(SingleInstanceGuard, DISABLED_AnInstanceThatEndsSoon) {
  char name[256] = {0};
  ASSERT_GT(GetEnvironmentVariableA(kEndingInstanceBlock, name, sizeof name), 0u);
  HWND window = MakeWindow();
  PlantBlock(name, window, 1);  // held until the process ends
  Sleep(1500);
  ExitProcess(0);
}

TEST(SingleInstanceGuard, ASecondStartMeetingAnInstanceThatEndsWithinMomentsTakesItsPlace) {
  const std::string name = TestBlockName("ending");
  SetEnvironmentVariableA(kEndingInstanceBlock, name.c_str());
  const bool started = StartThisProgram("SingleInstanceGuard.DISABLED_AnInstanceThatEndsSoon");
  SetEnvironmentVariableA(kEndingInstanceBlock, nullptr);
  ASSERT_TRUE(started) << GetLastError();
  // The other instance has recorded itself once the block names a window of another process.
  HANDLE ending = nullptr;
  for (int i = 0; i < 12000 && !ending; ++i) {
    const TInstanceBlock block = ReadBlock(name);
    DWORD recordedBy = 0;
    if (block.Count == 1 && block.Window != 0)
      GetWindowThreadProcessId(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(block.Window)), &recordedBy);
    if (recordedBy != 0) ending = OpenProcess(SYNCHRONIZE, FALSE, recordedBy);
    if (!ending) Sleep(5);
  }
  ASSERT_NE(ending, nullptr) << "the other instance never recorded itself";
  ASSERT_EQ(WaitForSingleObject(ending, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "it ended before the second start";

  HWND window = MakeWindow();
  std::string failure;
  EXPECT_FALSE(CheckPreviousInstance(window, 1, name, &failure)) << "the start goes on in its place";
  EXPECT_EQ(failure, "");
  EXPECT_EQ(WaitForSingleObject(ending, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "after the other one ended";
  const TInstanceBlock block = ReadBlock(name);
  EXPECT_EQ(block.Count, 1);
  EXPECT_EQ(block.Window, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)));
  ReleaseInstanceGuard();
  CloseHandle(ending);
  DestroyWindow(window);
}
