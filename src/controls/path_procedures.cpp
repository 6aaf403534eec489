/*
 * Asks Windows for its own folders, the temporary folder and the program's file name, each into a
 * MAX_PATH buffer. Each reply passes through CutToReported, so a failed or overlong one becomes
 * empty text. BuildPrefixedPath picks a folder by prefix and then settles its trailing backslash.
 */
#include "controls/path_procedures.h"

#include <windows.h>

#include "controls/text_procedures.h"

const TEnumInfo LUXPathPrefixInfo{"TLUXPathPrefix", {"ppWindows", "ppSystem", "ppProgram", "ppFixed"}};

namespace {

std::string CutToReported(const char* buffer, UINT reported, UINT capacity) {
  // The folder calls report the size they need when the buffer is too small, and
  // GetModuleFileNameA reports the whole capacity when it cuts the name, so a count of 260 or more
  // is no usable path.
  if (reported == 0 || reported >= capacity) return std::string();
  return std::string(buffer, reported);
}

}  // namespace

std::string GetWindowsPath() {
  char buffer[MAX_PATH];
  return CutToReported(buffer, GetWindowsDirectoryA(buffer, MAX_PATH), MAX_PATH);
}

std::string GetSystemPath() {
  char buffer[MAX_PATH];
  return CutToReported(buffer, GetSystemDirectoryA(buffer, MAX_PATH), MAX_PATH);
}

std::string GetTempPathText() {
  char buffer[MAX_PATH];
  return CutToReported(buffer, GetTempPathA(MAX_PATH, buffer), MAX_PATH);
}

std::string GetProgramPath() {
  char buffer[MAX_PATH];
  const std::string path = CutToReported(buffer, GetModuleFileNameA(nullptr, buffer, MAX_PATH), MAX_PATH);
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BuildPrefixedPath(TLUXPathPrefix prefix, bool withBackslash) {
  std::string folder;
  switch (prefix) {
    case ppWindows:
      folder = GetWindowsPath();
      break;
    case ppSystem:
      folder = GetSystemPath();
      break;
    case ppProgram:
      folder = GetProgramPath();
      break;
    case ppFixed:
      return std::string();
  }
  return withBackslash ? AddTrailingBackslash(folder) : RemoveTrailingBackslash(folder);
}
