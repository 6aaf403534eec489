#include "framework/random.h"

#include <windows.h>

#include <vector>

#include "gtest_win.h"

namespace {

// Expected draws computed outside this code base (Python, arbitrary-precision integers) from
// seed := seed * 134775813 + 1 (mod 2^32), draw := (seed * n) >> 32.
struct DrawCase {
  std::uint32_t seed;
  std::int32_t range;
  std::vector<std::int32_t> draws;
  std::uint32_t seedAfter;
};

const DrawCase kDrawCases[] = {
    {0u, 100, {0, 3, 86, 20, 27}, 0x45de2b0du},
    {0u, 255, {0, 8, 219, 51, 69}, 0x45de2b0du},
    {0u, 2147483647, {0, 67387906, 1849087502, 435039309, 586093958}, 0x45de2b0du},
    {1u, 100, {3, 86, 20, 27, 67}, 0xabf18b42u},
    {1u, 255, {8, 219, 51, 69, 171}, 0xabf18b42u},
    {1u, 2147483647, {67387906, 1849087502, 435039309, 586093958, 1442366880}, 0xabf18b42u},
    {12345u, 100, {38, 28, 7, 55, 63}, 0xa23886dau},
    {12345u, 255, {98, 73, 20, 141, 161}, 0xa23886dau},
    {12345u, 2147483647, {827533966, 621383883, 171229689, 1188868577, 1360806764}, 0xa23886dau},
    {0xFFFFFFFFu, 100, {96, 20, 51, 13, 87}, 0xdfcacad8u},
    {0xFFFFFFFFu, 255, {246, 51, 132, 33, 222}, 0xdfcacad8u},
    {0xFFFFFFFFu, 2147483647, {2080095741, 433171958, 1115652048, 283984661, 1877304683},
     0xdfcacad8u},
};

TEST(Random, DrawsMatchIndependentlyComputedSequences) {
  for (const DrawCase& c : kDrawCases) {
    SetRandSeed(c.seed);
    std::vector<std::int32_t> draws;
    for (std::size_t i = 0; i < c.draws.size(); ++i) draws.push_back(Random(c.range));
    EXPECT_EQ(draws, c.draws) << "seed " << c.seed << ", range " << c.range;
    EXPECT_EQ(RandSeed, c.seedAfter) << "seed " << c.seed << ", range " << c.range;
  }
}

TEST(Random, ARunOfDrawsGivesTheSameNumbersAndSeedAsSingleDraws) {
  for (const DrawCase& c : kDrawCases) {
    SetRandSeed(c.seed);
    std::vector<std::int32_t> draws;
    ForEachRandom(c.range, c.draws.size(), [&](std::int32_t draw) { draws.push_back(draw); });
    EXPECT_EQ(draws, c.draws) << "seed " << c.seed << ", range " << c.range;
    EXPECT_EQ(RandSeed, c.seedAfter) << "seed " << c.seed << ", range " << c.range;
  }
  // One draw at a time with the seed kept aside, the same.
  for (const DrawCase& c : kDrawCases) {
    SetRandSeed(c.seed);
    std::vector<std::int32_t> draws;
    {
      TRandomRun run;
      for (std::size_t i = 0; i < c.draws.size(); ++i) draws.push_back(run.Draw(c.range));
    }
    EXPECT_EQ(draws, c.draws) << "seed " << c.seed << ", range " << c.range;
    EXPECT_EQ(RandSeed, c.seedAfter) << "seed " << c.seed << ", range " << c.range;
  }
  // An empty range draws zeros and still moves the seed on; no draws leave it alone.
  SetRandSeed(12345u);
  std::vector<std::int32_t> zeros;
  ForEachRandom(-5, 2, [&](std::int32_t draw) { zeros.push_back(draw); });
  EXPECT_EQ(zeros, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(Random(100), 7);
  const std::uint32_t before = RandSeed;
  ForEachRandom(100, 0, [](std::int32_t) { ADD_FAILURE() << "no draw was asked for"; });
  EXPECT_EQ(RandSeed, before);
}

TEST(Random, EmptyOrNegativeRangeGivesZeroButStillDraws) {
  for (std::int32_t range : {0, -1, -2147483647 - 1}) {
    SetRandSeed(12345u);
    EXPECT_EQ(Random(range), 0) << range;
    // The seed moved on exactly as for any other draw: the next draw continues the sequence.
    EXPECT_EQ(Random(100), 28) << range;
  }
}

TEST(Random, FloatIsTheNewSeedOverTwoToThe32) {
  SetRandSeed(0u);
  EXPECT_DOUBLE_EQ(RandomFloat(), 1.0 / 4294967296.0);
  EXPECT_DOUBLE_EQ(RandomFloat(), 134775814.0 / 4294967296.0);
  EXPECT_DOUBLE_EQ(RandomFloat(), 3698175007.0 / 4294967296.0);
  // The seed whose successor is 0xFFFFFFFF gives the largest value, still below 1.
  SetRandSeed(0x4d60ae66u);
  const double largest = RandomFloat();
  EXPECT_EQ(RandSeed, 0xFFFFFFFFu);
  EXPECT_LT(largest, 1.0);
  EXPECT_DOUBLE_EQ(largest, 4294967295.0 / 4294967296.0);
}

std::uint32_t MillisecondsSinceMidnightUtc() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
}

TEST(Random, RandomizeSeedsWithUtcMillisecondsSinceMidnight) {
  SetRandomizeClock(nullptr);  // the test programs fix the clock; this test reads the system's
  const std::uint32_t before = MillisecondsSinceMidnightUtc();
  Randomize();
  const std::uint32_t seeded = RandSeed;
  const std::uint32_t after = MillisecondsSinceMidnightUtc();
  if (after < before) GTEST_SKIP() << "the clock passed midnight during the test";
  EXPECT_GE(seeded, before);
  EXPECT_LE(seeded, after);
}

}  // namespace
