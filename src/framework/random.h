// The runtime's one global linear congruential generator.
//
//   seed := seed * 134775813 + 1 (mod 2^32); a draw below n is the high 32 bits of seed * n,
//   taken after the seed has advanced.
#pragma once

#include <cstddef>
#include <cstdint>

// The generator's state; tests set it directly (or through SetRandSeed) to replay a game.
extern std::uint32_t RandSeed;

// Seeds the generator with the milliseconds since midnight of the system time in UTC.
void Randomize();

// Sets the seed.
void SetRandSeed(std::uint32_t seed);

// The recurrence's constants.
constexpr std::uint32_t kRandMultiplier = 134775813u;
constexpr std::uint32_t kRandIncrement = 1u;

// A whole number in 0..n-1 (0 when n <= 0). Every call is one draw and advances the seed, so the
// sequence of later draws does not depend on the ranges asked for earlier.
std::int32_t Random(std::int32_t n);

// `count` draws of Random(n) in a row, each handed to `use` in order: the same numbers and the
// same seed after them as `count` calls of Random(n), with the seed kept out of memory meanwhile
// (long runs of draws, such as the filler of a record, go at the generator's own speed).
template <class Use>
void ForEachRandom(std::int32_t n, std::size_t count, Use&& use) {
  std::uint32_t seed = RandSeed;
  const std::uint64_t range = n > 0 ? static_cast<std::uint64_t>(n) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * kRandMultiplier + kRandIncrement;
    use(static_cast<std::int32_t>((seed * range) >> 32));
  }
  RandSeed = seed;
}

// A number in [0, 1): the new seed divided by 2^32.
double RandomFloat();
