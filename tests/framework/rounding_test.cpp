#include "framework/rounding.h"

#include <cmath>
#include <limits>

#include "gtest_win.h"

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Case {
  double value;
  std::int64_t expected;
};

TEST(Round, HalvesGoToEvenOthersToNearest) {
  const Case cases[] = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
      {-3.5, -4}, {2.4, 2},   {2.6, 3},   {-2.6, -3}, {0.0, 0},  {-0.0, 0},
      // The largest double below one half: adding 0.5 and taking the floor would give 1.
      {0.49999999999999994, 0},
      // Above 2^52 every double is whole; adding 0.5 would round to the wrong neighbour.
      {4503599627370497.0, 4503599627370497},
      {-4503599627370497.0, -4503599627370497},
  };
  for (const Case& c : cases) EXPECT_EQ(Round(c.value), c.expected) << c.value;
}

TEST(Trunc, DropsTheFractionTowardZero) {
  const Case cases[] = {{2.9, 2}, {-2.9, -2}, {0.99, 0}, {-0.99, 0}, {7.0, 7}, {-7.0, -7}};
  for (const Case& c : cases) EXPECT_EQ(Trunc(c.value), c.expected) << c.value;
}

TEST(Rounding, NaNGivesZeroAndOutOfRangeValuesAreClamped) {
  // The largest double below 2^63 still fits; 2^63 itself does not; -2^63 does.
  const Case cases[] = {
      {kNaN, 0},
      {kInf, kMax},
      {-kInf, kMin},
      {1e300, kMax},
      {-1e300, kMin},
      {9223372036854775808.0, kMax},
      {-9223372036854775808.0, kMin},
      {9223372036854774784.0, 9223372036854774784},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Round(c.value), c.expected) << c.value;
    EXPECT_EQ(Trunc(c.value), c.expected) << c.value;
  }
}

}  // namespace
