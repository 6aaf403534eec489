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

// The clock Randomize reads (milliseconds since midnight, UTC). Test programs fix it, so that a
// run never depends on the time of day it starts at; nullptr gives the system's clock back.
void SetRandomizeClock(std::uint32_t (*clock)());

// Sets the seed.
void SetRandSeed(std::uint32_t seed);

// The recurrence's constants.
constexpr std::uint32_t kRandMultiplier = 134775813u;
constexpr std::uint32_t kRandIncrement = 1u;

// A whole number in 0..n-1 (0 when n <= 0). Every call is one draw and advances the seed, so the
// sequence of later draws does not depend on the ranges asked for earlier.
std::int32_t Random(std::int32_t n);

// A number in [0, 1): the new seed divided by 2^32.
double RandomFloat();

// A stretch of code that draws one number at a time, with the seed kept out of memory: Draw(n)
// is Random(n). The seed goes back to the generator when the stretch ends; nothing else may
// draw while it lasts (a loop of draws and tests, such as a strip's rebuild).
class TRandomRun {
 public:
  TRandomRun() : seed_(RandSeed) {}
  ~TRandomRun() { RandSeed = seed_; }
  TRandomRun(const TRandomRun&) = delete;
  TRandomRun& operator=(const TRandomRun&) = delete;

  std::int32_t Draw(std::int32_t n) {
    seed_ = seed_ * kRandMultiplier + kRandIncrement;
    if (n <= 0) return 0;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint64_t>(n)) >> 32);
  }

 private:
  std::uint32_t seed_;
};

// `count` draws of Random(n) in a row, each handed to `use` in order: the same numbers and the
// same seed after them as `count` calls of Random(n), with the seed kept out of memory meanwhile
// (long runs of draws, such as the filler of a record, go at the generator's own speed). `use`
// must not draw itself. The seeds are made four at a time, each from the one four draws before
// it, so that the four multiplications do not wait for each other.
template <class Use>
void ForEachRandom(std::int32_t n, std::size_t count, Use&& use) {
  // Four steps at once: seed * a^4 + c * (a^3 + a^2 + a + 1).
  constexpr std::uint32_t kA2 = kRandMultiplier * kRandMultiplier;
  constexpr std::uint32_t kA4 = kA2 * kA2;
  constexpr std::uint32_t kC4 = kRandIncrement * (kA2 * kRandMultiplier + kA2 + kRandMultiplier + 1u);
  const std::uint64_t range = n > 0 ? static_cast<std::uint64_t>(n) : 0;
  auto draw = [range](std::uint32_t seed) { return static_cast<std::int32_t>((seed * range) >> 32); };
  std::uint32_t seed = RandSeed;
  std::size_t i = 0;
  if (count >= 4) {
    std::uint32_t s0 = seed * kRandMultiplier + kRandIncrement;
    std::uint32_t s1 = s0 * kRandMultiplier + kRandIncrement;
    std::uint32_t s2 = s1 * kRandMultiplier + kRandIncrement;
    std::uint32_t s3 = s2 * kRandMultiplier + kRandIncrement;
    for (;;) {
      use(draw(s0));
      use(draw(s1));
      use(draw(s2));
      use(draw(s3));
      i += 4;
      seed = s3;
      if (count - i < 4) break;
      s0 = s0 * kA4 + kC4;
      s1 = s1 * kA4 + kC4;
      s2 = s2 * kA4 + kC4;
      s3 = s3 * kA4 + kC4;
    }
  }
  for (; i < count; ++i) {
    seed = seed * kRandMultiplier + kRandIncrement;
    use(draw(seed));
  }
  RandSeed = seed;
}
