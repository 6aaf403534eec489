// The skin never passes an error to the window it dresses: a step that fails is written to the
// debug channel (SkinLog) with what was being done, and the next step still runs.
#pragma once

#include <exception>
#include <string>

#include "skin/skin_render.h"

template <class F>
void SkinGuard(const char* what, F step) {
  try {
    step();
  } catch (const std::exception& e) {
    SkinLog(std::string(what) + ": " + e.what());
  }
}
