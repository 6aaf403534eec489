/*
 * Returns the computer name from an installed source, or from Windows when none is set.
 */
#include "records/computer_name.h"

#include <windows.h>

namespace {

std::string SystemComputerName() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof(name);
  if (!GetComputerNameA(name, &size)) return "(Unknown)";
  // On success size holds the length without the terminating null.
  return std::string(name, size);
}

TComputerNameSource& Source() {
  static TComputerNameSource source;
  return source;
}

}  // namespace

void SetComputerNameSource(TComputerNameSource source) { Source() = std::move(source); }

std::string UploadComputerName() { return Source() ? Source()() : SystemComputerName(); }
