/*
 * Shows the user a skin message, through a handler if one is set and otherwise in a message box
 * titled after the running program.
 */
#include "skin/skin_message.h"

#include <windows.h>

#include "skin/skin_reader.h"

namespace {

TSkinMessageHandler messageHandler = nullptr;

// The caption of the program's own messages: its file name without folder and extension.
std::string ProgramTitle() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string title = path;
  const std::size_t slash = title.find_last_of("\\/");
  if (slash != std::string::npos) title.erase(0, slash + 1);
  const std::size_t dot = title.rfind('.');
  // Only the last extension goes, so "a.b.exe" gives "a.b"; a name whose only dot comes first
  // stays whole instead of becoming empty.
  if (dot != std::string::npos && dot > 0) title.erase(dot);
  return title;
}

}  // namespace

TSkinMessageHandler SetSkinMessageHandler(TSkinMessageHandler handler) {
  const TSkinMessageHandler previous = messageHandler;
  messageHandler = handler;
  return previous;
}

void ShowOlderSkinMessage(const std::string& message) {
  if (messageHandler) {
    messageHandler(message);
    return;
  }
  MessageBoxA(GetActiveWindow(), message.c_str(), ProgramTitle().c_str(), MB_OK);
}
