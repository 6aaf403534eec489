// The colour value of the framework, on its own so that code without windows (the records'
// rules, the jackpot client) can pass colours on: red in the lowest byte, then green, then blue,
// as a COLORREF holds them; a value with the top bit set names a system colour
// (0x80000000 | COLOR_xxx), which ColorToRGB (framework/controls.h) turns into its RGB value.
#pragma once

#include <cstdint>

using TColor = int32_t;
