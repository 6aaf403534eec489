// Conversions of floating-point values to whole numbers as the runtime does them.
#pragma once

#include <cstdint>

// Rounds to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// NaN gives 0; values beyond the 64-bit range are clamped to it.
std::int64_t Round(double value);

// Drops the fractional part (toward zero). NaN gives 0; out-of-range values are clamped.
std::int64_t Trunc(double value);
