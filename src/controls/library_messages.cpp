/*
 * Reads message texts from the executable's string table, cutting a text longer than 1023
 * characters to fit the buffer.
 */
#include "controls/library_messages.h"

#include <windows.h>

const char* const SUnknown = "(Unknown)";

std::string LoadLibraryMessage(TLUXMessageId id) {
  char buffer[1024];
  const int length = LoadStringA(GetModuleHandleA(nullptr), id, buffer, sizeof buffer);
  if (length <= 0) return "(message " + std::to_string(static_cast<unsigned>(id)) + ")";
  return std::string(buffer, static_cast<size_t>(length));
}
