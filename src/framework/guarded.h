// Steps that may fail without stopping what follows them. A failure such a step ignores is
// still written to the debug channel (OutputDebugStringA; Wine shows it with
// WINEDEBUG=+debugstr) with what failed and why: nothing is dropped without a trace. The
// program keeps no log file.
#pragma once

#include <exception>
#include <string>
#include <type_traits>

// Writes "<what> failed: <why>" to the debug channel.
void ReportIgnoredFailure(const std::string& what, const std::string& why);
// The same for the exception being handled (call it inside a catch block).
void ReportIgnoredFailure(const std::string& what);

// Runs `step`; a failure of the kind `Failure` (by default any) is reported to the debug channel
// under `what` and goes no further, other failures go on. True when the step ran to its end.
template <class Failure = std::exception, class Step>
bool Guarded(const char* what, Step&& step) {
  try {
    step();
    return true;
  } catch (const Failure& failure) {
    ReportIgnoredFailure(what, failure.what());
  } catch (...) {
    if constexpr (!std::is_same_v<Failure, std::exception>) throw;
    ReportIgnoredFailure(what);
  }
  return false;
}
