// The runtime's one global linear congruential generator.
//
//   seed := seed * 134775813 + 1 (mod 2^32); a draw below n is the high 32 bits of seed * n,
//   taken after the seed has advanced.
#pragma once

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

// A whole number in 0..n-1 (0 when n <= 0). Every call is one draw and advances the seed, so the
// sequence of later draws does not depend on the ranges asked for earlier.
std::int32_t Random(std::int32_t n);

// A number in [0, 1): the new seed divided by 2^32.
double RandomFloat();
