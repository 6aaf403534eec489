/*
 * Builds one debug line from what failed and why; without a reason at hand, rethrows the exception
 * being handled to read its text.
 */
#include "framework/guarded.h"

#include <windows.h>

void ReportIgnoredFailure(const std::string& what, const std::string& why) {
  const std::string line = what + " failed: " + (why.empty() ? "no reason given" : why) + "\n";
  OutputDebugStringA(line.c_str());
}

void ReportIgnoredFailure(const std::string& what) {
  try {
    throw;
  } catch (const std::exception& failure) {
    ReportIgnoredFailure(what, failure.what());
  } catch (...) {
    ReportIgnoredFailure(what, "an exception of an unknown kind");
  }
}
