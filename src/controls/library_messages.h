// The control library's message texts. They are string resources of the program (the library's
// CMake target links them into every program that uses it) so that a translation can replace
// them; LoadLibraryMessage reads one.
#pragma once

#include <string>

enum TLUXMessageId : unsigned {
  SLUXAvailableMemory = 65168,
  SLUXSystemResources = 65169,
  SLUXOrCompatible = 65170,
  SLUXPlatformCpu = 65171,
  SLUXFree = 65172,
  SLUXOneInstance = 65197,
  SLUXIntervalNotCompatible = 65198,
  SLUXInfo = 65199,
};

// The text of a library message from the program's resources. A program built without them
// gets "(message N)", which names the missing resource instead of showing nothing.
std::string LoadLibraryMessage(TLUXMessageId id);

// What the system information procedures answer when the system cannot tell.
extern const char* const SUnknown;  // "(Unknown)"
