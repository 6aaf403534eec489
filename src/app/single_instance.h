// The single-instance guard: a named shared block of 8 bytes {application window of the running
// instance (u32), instance count (i32)}, named by the program's full path with every backslash
// removed. A second start brings the first instance's window forward and quits; a start that
// cannot make or open the block quits too, saying why (the start tells the player).
//
// The block is kept open by every instance that counted itself, so it lives exactly as long as
// one of them runs. A count whose recorded application window no longer exists, or now belongs
// to another program, or whose process has ended, was left by an instance that ended without
// releasing it: it does not keep the next start out, which takes the block over. An instance
// that ends within moments of a second start (it was closing, or being ended) is waited for, and
// the second start takes its place instead of quitting with nothing on the screen.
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

// How long a second start waits for a running instance it found to end before it quits.
constexpr DWORD kEndingInstanceWaitMilliseconds = 5000;

// True when this start must quit (another instance runs, or the block cannot be made: then
// `failure`, when given, says why; it stays empty when another instance runs). With
// `application` the application window this instance records. A later start brings the topmost
// visible window of that window's thread forward (restored when minimised).
bool CheckPreviousInstance(HWND application, std::int32_t maximum, std::string* failure = nullptr);
bool CheckPreviousInstance(HWND application, std::int32_t maximum, const std::string& blockName,
                           std::string* failure = nullptr);
// The start of a restart that the running instance asked for (after the run-in-window option
// changed): it never quits. While the instance recorded in the block still runs, it waits for
// that process to end (at most `waitMilliseconds`), so that the two never write the player's
// files or change the display mode at the same time; then it records `application` with the
// count 1 and holds the block, so that a later start is brought to this instance. False when
// the block could not be made (this instance then runs uncounted).
bool TakeOverInstanceBlock(HWND application, DWORD waitMilliseconds);
bool TakeOverInstanceBlock(HWND application, DWORD waitMilliseconds, const std::string& blockName);
// At process end: when this process counted itself, the count goes down by one and the block is
// let go. A block another instance has taken over (it records another window) keeps its count.
void ReleaseInstanceGuard();
