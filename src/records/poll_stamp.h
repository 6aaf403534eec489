// The poll stamp: one registry value that the games taking part in the jackpot service share, so
// that several of them on one machine do not poll within 25 seconds of each other. Its 8 bytes:
// offset 0 the i32 game id of the program that wrote it, offset 4 the f32 system tick count
// (milliseconds, as the 32-bit tick counter reads) at the write. The layout is shared with the
// other games and stays as it is; only the stamp uses this coarse clock, never the client's own
// scheduling.
#pragma once

#include <array>
#include <cstdint>

constexpr char kPollStampValue[] = "{669FDBE9-351D-46B1-949F-2EC90948E2C4}";
// A stamp this recent keeps another game from polling.
constexpr double kPollStampQuietTime = 25000.0;

struct TPollStamp {
  std::int32_t GameId = 0;
  float Tick = 0;
};

std::array<std::uint8_t, 8> EncodePollStamp(const TPollStamp& stamp);
// False when the value is not exactly 8 bytes.
bool DecodePollStamp(const std::uint8_t* bytes, std::size_t size, TPollStamp& stamp);

// Whether a stamp lets this game poll at tick `now`: the stamp is this game's own, or more than
// 25,000 ms old, or from the future (the tick counter went round or the machine restarted), or
// holds no number at all (a damaged stamp never blocks the jackpot for good).
bool StampAllowsPoll(const TPollStamp& stamp, float now, std::int32_t ourGameId);

// The system tick count as the stamp holds it.
float StampTickNow();

// Reads the stamp under the game's registry key of HKEY_LOCAL_MACHINE (the key is created when
// missing). False when there is no stamp, or the value is not an 8-byte binary value.
bool ReadPollStamp(TPollStamp& stamp);
// Writes the stamp; false when the registry refused.
bool WritePollStamp(const TPollStamp& stamp);

// The poll's look at the stamp: whether this game may poll now. Where there is no readable
// stamp, a fresh one of this game is written and the poll goes ahead.
bool CheckPollStamp(float now, std::int32_t ourGameId);
