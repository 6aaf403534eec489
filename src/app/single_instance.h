// The single-instance guard: a named shared block of 8 bytes {window of the running instance
// (u32), instance count (i32)}, named by the program's full path with every backslash removed.
// A second start brings the first instance's window forward and quits.
//
// The block is kept open by every instance that counted itself, so it lives exactly as long as
// one of them runs. A block whose recorded window no longer exists (its instance crashed without
// releasing the count) does not keep the next start out: that start takes the block over.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

struct TInstanceBlock {
  std::uint32_t Window;
  std::int32_t Count;
};
static_assert(sizeof(TInstanceBlock) == 8, "the shared block is 8 bytes");

// The block's name for a program path: the path with every backslash removed.
std::string InstanceBlockName(const std::string& programPath);
// The block name of this program.
std::string ThisProgramBlockName();

// True when this start must quit (another instance runs, or the block cannot be made). With
// `window` the handle this instance records for a later start to bring forward.
bool CheckPreviousInstance(HWND window, std::int32_t maximum);
bool CheckPreviousInstance(HWND window, std::int32_t maximum, const std::string& blockName);
// Records another window of this instance (the main window once it exists) for later starts.
void UpdateInstanceWindow(HWND window);
// At process end: when this process counted itself, the count goes down by one and the block is
// let go.
void ReleaseInstanceGuard();
