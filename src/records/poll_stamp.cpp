#include "records/poll_stamp.h"

#include <windows.h>

#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "framework/registry.h"
#include "game/common_data.h"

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
  if (!std::isfinite(stamp.Tick)) return true;
  const double age = static_cast<double>(now) - static_cast<double>(stamp.Tick);
  return age > kPollStampQuietTime || age < 0;
}

float StampTickNow() { return static_cast<float>(GetTickCount()); }

bool ReadPollStamp(TPollStamp& stamp) {
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(kSettingsKey, true)) return false;
    bool listed = false;
    for (const std::string& name : registry.GetValueNames()) {
      if (lstrcmpiA(name.c_str(), kPollStampValue) == 0) listed = true;
    }
    if (!listed || registry.GetDataSize(kPollStampValue) != 8) return false;
    const std::vector<std::uint8_t> bytes = registry.ReadBinary(kPollStampValue);
    return DecodePollStamp(bytes.data(), bytes.size(), stamp);
  } catch (const std::exception& e) {
    OutputDebugStringA((std::string("Jackpot: the poll stamp could not be read: ") + e.what() + "\n").c_str());
    return false;
  }
}

bool WritePollStamp(const TPollStamp& stamp) {
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(kSettingsKey, true)) return false;
    const std::array<std::uint8_t, 8> bytes = EncodePollStamp(stamp);
    registry.WriteBinaryData(kPollStampValue, bytes.data(), static_cast<int>(bytes.size()));
    return true;
  } catch (const std::exception& e) {
    OutputDebugStringA((std::string("Jackpot: the poll stamp could not be written: ") + e.what() + "\n").c_str());
    return false;
  }
}

bool CheckPollStamp(float now, std::int32_t ourGameId) {
  TPollStamp stamp;
  if (ReadPollStamp(stamp)) return StampAllowsPoll(stamp, now, ourGameId);
  WritePollStamp(TPollStamp{ourGameId, now});
  return true;
}
