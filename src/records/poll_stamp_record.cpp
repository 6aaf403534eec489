/*
 * Turns a stamp into its 8 stored bytes and back, lowest byte first whatever the machine's own
 * byte order, and judges whether a stamp holds this game back. None of it touches the registry or
 * the clock.
 */
#include "records/poll_stamp.h"

#include <cmath>
#include <cstring>

std::array<std::uint8_t, 8> EncodePollStamp(const TPollStamp& stamp) {
  std::array<std::uint8_t, 8> bytes{};
  const std::uint32_t id = static_cast<std::uint32_t>(stamp.GameId);
  std::uint32_t tick = 0;
  std::memcpy(&tick, &stamp.Tick, sizeof tick);
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<std::uint8_t>(id >> (8 * i));
    bytes[4 + i] = static_cast<std::uint8_t>(tick >> (8 * i));
  }
  return bytes;
}

bool DecodePollStamp(const std::uint8_t* bytes, std::size_t size, TPollStamp& stamp) {
  if (size != 8) return false;
  std::uint32_t id = 0, tick = 0;
  for (int i = 0; i < 4; ++i) {
    id |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    tick |= static_cast<std::uint32_t>(bytes[4 + i]) << (8 * i);
  }
  stamp.GameId = static_cast<std::int32_t>(id);
  std::memcpy(&stamp.Tick, &tick, sizeof tick);
  return true;
}

bool StampAllowsPoll(const TPollStamp& stamp, float now, std::int32_t ourGameId) {
  if (stamp.GameId == ourGameId) return true;
  // A NaN tick would fail both comparisons below and block the poll each time.
  if (!std::isfinite(stamp.Tick)) return true;
  // With a stamp at 100000, now 125000 gives age 25000 and still blocks; 125001 allows.
  const double age = static_cast<double>(now) - static_cast<double>(stamp.Tick);
  return age > kPollStampQuietTime || age < 0;
}
