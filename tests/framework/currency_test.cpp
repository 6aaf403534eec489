/*
 * Checks a money type that stores an amount as an integer count of ten-thousandths. The conversion
 * tests compare the stored integer, so a rounding slip of one unit is visible. The others go back
 * to double or compare two amounts for equality.
 */
#include "framework/currency.h"

#include <limits>

#include "gtest_win.h"

namespace {

TEST(Currency, FromDoubleRoundsToFourDecimalsHalvesToEven) {
  struct Case {
    double value;
    std::int64_t scaled;
  };
  // The products value x 10,000 were checked to be exactly 12.5, -12.5, 2.5 and 0.5, or just
  // off a half, so that ties and near-ties are both exercised.
  const Case cases[] = {
      {0.02, 200},     {-0.02, -200},   {1.0, 10000},  {0.00125, 12},  {-0.00125, -12},
      {0.00025, 2},    {0.00005, 0},    {1.23455, 12346}, {1.00005, 10001},
      {0.00015, 1},    {123456.7891, 1234567891},
  };
  for (const Case& c : cases) EXPECT_EQ(Currency::FromDouble(c.value).scaled, c.scaled) << c.value;
}

TEST(Currency, FromDoubleGivesZeroForNaNAndClampsHugeValues) {
  // Converting a NaN or an out-of-range double to a 64-bit integer is undefined in C++, so
  // FromDouble has to catch these before any cast.
  EXPECT_EQ(Currency::FromDouble(std::numeric_limits<double>::quiet_NaN()).scaled, 0);
  EXPECT_EQ(Currency::FromDouble(1e300).scaled, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Currency::FromDouble(-1e300).scaled, std::numeric_limits<std::int64_t>::min());
}

TEST(Currency, ToDoubleDividesTheScaledValue) {
  EXPECT_DOUBLE_EQ(Currency::FromScaled(200).ToDouble(), 0.02);
  EXPECT_DOUBLE_EQ(Currency::FromScaled(-15000).ToDouble(), -1.5);
  EXPECT_EQ(Currency::FromDouble(0.02), Currency::FromScaled(200));
  EXPECT_NE(Currency::FromDouble(0.02), Currency::FromScaled(201));
}

}  // namespace
