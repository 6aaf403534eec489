/*
 * Keeps the shared poll stamp in the registry and answers whether this game may poll now.
 * CheckPollStamp reads the stamp and lets StampAllowsPoll judge it; with nothing readable it
 * writes a new one. Standard exceptions from the registry calls end here as a debug line and a
 * false result.
 */
#include "records/poll_stamp.h"

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "framework/registry.h"
#include "game/common_data.h"

// A float holds every whole number only up to 16,777,216, about 4.7 hours of ticks; later ticks
// are rounded, by at most 128 ms near the counter's top.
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
  // The write's result is ignored, so a registry that refuses it does not stop the poll.
  WritePollStamp(TPollStamp{ourGameId, now});
  return true;
}
