#include "framework/rounding.h"

#include <cmath>
#include <limits>

namespace {

// 2^63, the first double beyond the signed 64-bit range; -2^63 is still inside it.
constexpr double kTwoPow63 = 9223372036854775808.0;

// Converts a value that is already whole, clamping it to the 64-bit range.
std::int64_t ClampWhole(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= kTwoPow63) return std::numeric_limits<std::int64_t>::max();
  if (whole <= -kTwoPow63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

}  // namespace

std::int64_t Round(double value) {
  if (std::isnan(value) || std::isinf(value)) return ClampWhole(value);
  // Worked out by hand rather than with nearbyint so that the result does not depend on the
  // floating-point rounding mode some other code may have left set. value - floor is exact.
  double whole = std::floor(value);
  const double rest = value - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return ClampWhole(whole);
}

std::int64_t Trunc(double value) { return ClampWhole(std::trunc(value)); }
