// The runtime's fixed-point currency: a 64-bit integer holding value x 10,000.
#pragma once

#include <cstdint>

struct Currency {
  std::int64_t scaled = 0;  // value x 10,000

  static Currency FromScaled(std::int64_t raw) { return Currency{raw}; }
  // Rounds to four decimal places, halves to even; NaN gives 0.
  static Currency FromDouble(double value);
  double ToDouble() const { return static_cast<double>(scaled) / 10000.0; }

  bool operator==(const Currency& other) const { return scaled == other.scaled; }
  bool operator!=(const Currency& other) const { return scaled != other.scaled; }
};
