#include "app/single_instance.h"

#include <algorithm>

#include "framework/exceptions.h"
#include "framework/scope_guards.h"

namespace {

// This process's view of the block while it counts itself.
HANDLE heldMapping = nullptr;
TInstanceBlock* heldBlock = nullptr;
std::uint32_t heldWindow = 0;  // the application window this process recorded
bool counted = false;

std::uint32_t WindowValue(HWND window) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

HWND WindowOf(std::uint32_t value) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value)); }

std::string ProgramPathOf(DWORD processId) {
  const TCloseHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return std::string();
  char path[MAX_PATH] = {0};
  DWORD size = MAX_PATH;
  const bool ok = QueryFullProcessImageNameA(process.Get(), 0, path, &size) != 0;
  return ok ? std::string(path, size) : std::string();
}

// Whether the process ends within `milliseconds` (0: has ended): it is gone, or its handle says
// so. (The system tears a killed process's windows down after it has ended; until then its
// window handles still answer.)
bool ProcessEndsWithin(DWORD processId, DWORD milliseconds) {
  if (processId == 0) return true;
  const TCloseHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process any more
  return WaitForSingleObject(process.Get(), milliseconds) == WAIT_OBJECT_0;
}

// The recorded instance is still there: its application window exists and belongs to a running
// process of this same program. A count left behind by an instance that ended without releasing
// it names a window that is gone (or whose handle now belongs to another program), or one of a
// process that has ended.
bool RecordedInstanceAlive(const TInstanceBlock& block) {
  HWND window = WindowOf(block.Window);
  if (block.Window == 0 || !IsWindow(window)) return false;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (ProcessEndsWithin(processId, 0)) return false;
  const std::string owner = ProgramPathOf(processId);
  if (owner.empty()) return true;  // cannot tell: count it as running
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return lstrcmpiA(owner.c_str(), path) == 0;
}

struct WindowSearch {
  DWORD thread;
  HWND application;
  HWND found;
};

BOOL CALLBACK TakeFirstShownWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  if (window == search->application || GetWindowThreadProcessId(window, nullptr) != search->thread) return TRUE;
  if (!IsWindowVisible(window) || (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) return TRUE;
  search->found = window;
  return FALSE;
}

// The window a player of the recorded instance sees: the application window itself has no
// size and is never shown, so it is the topmost visible window of its thread that is not a tool
// window (the main window, or a window the game opened over it).
HWND PlayersWindow(HWND application) {
  WindowSearch search{GetWindowThreadProcessId(application, nullptr), application, nullptr};
  EnumWindows(TakeFirstShownWindow, reinterpret_cast<LPARAM>(&search));
  return search.found ? search.found : application;
}

void BringForward(HWND application) {
  const HWND window = PlayersWindow(application);
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

void Hold(HANDLE mapping, TInstanceBlock* block) {
  heldMapping = mapping;
  heldBlock = block;
  heldWindow = block->Window;
  counted = true;
}

// Waits until the process that owns `window` has ended, at most `milliseconds`; true when it
// ended (never for this process itself).
bool OwnerEndsWithin(HWND window, DWORD milliseconds) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != 0 && processId == GetCurrentProcessId()) return false;
  return ProcessEndsWithin(processId, milliseconds);
}

void WaitForOwnerToEnd(HWND window, DWORD milliseconds) {
  if (!OwnerEndsWithin(window, milliseconds))
    OutputDebugStringA("Instance guard: the instance that asked for the restart still runs; taking its block over\n");
}

std::string BlockFailure(const char* what, const std::string& blockName) {
  return "its instance check could not " + std::string(what) + " the shared block \"" + blockName +
         "\": " + SysErrorMessage(GetLastError());
}

}  // namespace

std::string InstanceBlockName(const std::string& programPath) {
  std::string name = programPath;
  name.erase(std::remove(name.begin(), name.end(), '\\'), name.end());
  return name;
}

std::string ThisProgramBlockName() {
  char path[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return InstanceBlockName(path);
}

bool CheckPreviousInstance(HWND application, std::int32_t maximum, std::string* failure) {
  return CheckPreviousInstance(application, maximum, ThisProgramBlockName(), failure);
}

bool CheckPreviousInstance(HWND application, std::int32_t maximum, const std::string& blockName,
                           std::string* failure) {
  TCloseHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          sizeof(TInstanceBlock), blockName.c_str()));
  if (!mapping) {
    if (failure) *failure = BlockFailure("make", blockName);
    return true;
  }
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  TUnmapViewOfFile view(MapViewOfFile(mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(TInstanceBlock)));
  if (!view) {
    if (failure) *failure = BlockFailure("open", blockName);
    return true;
  }
  auto* block = static_cast<TInstanceBlock*>(view.Get());
  if (existed) {
    if (block->Count >= maximum && RecordedInstanceAlive(*block)) {
      const HWND first = WindowOf(block->Window);
      BringForward(first);
      // An instance on its way out (closing, or being ended) still holds the block for a moment:
      // this start waits that moment out and takes its place, rather than ending with no window
      // at all. A running instance keeps it, and this start ends.
      if (!OwnerEndsWithin(first, kEndingInstanceWaitMilliseconds)) return true;
      OutputDebugStringA("Instance guard: the instance that held the block has ended; this start takes its place\n");
      block->Count = 1;
    } else {
      // Room for one more, or the count was left by an instance that is gone.
      block->Count = RecordedInstanceAlive(*block) ? std::max(block->Count, 0) + 1 : 1;
    }
  } else {
    block->Count = 1;
  }
  block->Window = WindowValue(application);
  // Kept until the program ends (ReleaseInstanceGuard).
  view.Detach();
  Hold(mapping.Detach(), block);
  return false;
}

bool TakeOverInstanceBlock(HWND application, DWORD waitMilliseconds) {
  return TakeOverInstanceBlock(application, waitMilliseconds, ThisProgramBlockName());
}

bool TakeOverInstanceBlock(HWND application, DWORD waitMilliseconds, const std::string& blockName) {
  TCloseHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          sizeof(TInstanceBlock), blockName.c_str()));
  if (!mapping) return false;
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  TUnmapViewOfFile view(MapViewOfFile(mapping.Get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(TInstanceBlock)));
  if (!view) return false;
  auto* block = static_cast<TInstanceBlock*>(view.Get());
  // The block stays open meanwhile: the instance that ends releases its count into it.
  if (existed && RecordedInstanceAlive(*block)) WaitForOwnerToEnd(WindowOf(block->Window), waitMilliseconds);
  block->Window = WindowValue(application);
  block->Count = 1;
  view.Detach();
  Hold(mapping.Detach(), block);
  return true;
}

void ReleaseInstanceGuard() {
  if (!counted) return;
  if (heldBlock) {
    if (heldBlock->Window == heldWindow && heldBlock->Count > 0) --heldBlock->Count;
    UnmapViewOfFile(heldBlock);
  }
  if (heldMapping) CloseHandle(heldMapping);
  heldBlock = nullptr;
  heldMapping = nullptr;
  heldWindow = 0;
  counted = false;
}
