/*
 * Keeps one process-wide seed, set from the clock or by hand; a draw steps it first and then
 * scales the new value, so equal seeds replay equal sequences.
 */
#include "framework/random.h"

#include <windows.h>

std::uint32_t RandSeed = 0;

namespace {

// Advances the generator one step; unsigned arithmetic wraps modulo 2^32 as the recurrence needs.
std::uint32_t NextSeed() {
  RandSeed = RandSeed * kRandMultiplier + kRandIncrement;
  return RandSeed;
}

std::uint32_t SystemMillisecondsSinceMidnight() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  return ((static_cast<std::uint32_t>(now.wHour) * 60u + now.wMinute) * 60u + now.wSecond) * 1000u +
         now.wMilliseconds;
}

std::uint32_t (*randomizeClock)() = SystemMillisecondsSinceMidnight;

}  // namespace

void Randomize() { RandSeed = randomizeClock(); }

void SetRandomizeClock(std::uint32_t (*clock)()) {
  randomizeClock = clock ? clock : SystemMillisecondsSinceMidnight;
}

void SetRandSeed(std::uint32_t seed) { RandSeed = seed; }

std::int32_t Random(std::int32_t n) {
  // Stepped before the range test so that n <= 0 still uses up a draw. The 64-bit type keeps the
  // product whole: seed 0x80000000 with n = 6 gives 3.
  const std::uint64_t seed = NextSeed();
  if (n <= 0) return 0;
  return static_cast<std::int32_t>((seed * static_cast<std::uint64_t>(n)) >> 32);
}

double RandomFloat() { return static_cast<double>(NextSeed()) / 4294967296.0; }
