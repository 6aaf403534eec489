/*
 * Converts the settings record to and from its fixed 41-byte layout: one option, the name's
 * length, thirty bytes of name, then nine one-byte options from offset 32. Writing and reading
 * must keep the same offsets, or stored settings change meaning.
 */
#include "game/common_data.h"

#include <algorithm>

TCommonData::TCommonData(const std::uint8_t* bytes) { FromBytes(bytes); }

std::string SettingsRecordProblem(const std::vector<std::uint8_t>& bytes) {
  // The size is tested first, so that the length byte read below exists.
  if (bytes.size() != kSettingsSize)
    return "it holds " + std::to_string(bytes.size()) + " bytes instead of " + std::to_string(kSettingsSize);
  if (bytes[1] > 30) return "its player name is longer than its field";
  return std::string();
}

std::string TCommonData::ToBytes() const {
  // Zero filling leaves the name bytes after a short name as zeros.
  std::string bytes(kSettingsSize, '\0');
  bytes[0] = static_cast<char>(ShowWinsDollars);
  // The cut at 30 keeps the name within bytes 2 to 31, clear of the option at 32.
  const std::size_t length = std::min<std::size_t>(StatsPlayerName.size(), 30);
  bytes[1] = static_cast<char>(length);
  std::copy_n(StatsPlayerName.begin(), length, bytes.begin() + 2);
  bytes[32] = static_cast<char>(Fastbars);
  bytes[33] = static_cast<char>(Unused33);
  bytes[34] = static_cast<char>(AutoplayOffAtFeature);
  bytes[35] = static_cast<char>(ShowStartMenu);
  bytes[36] = static_cast<char>(AnimateSunDisk);
  bytes[37] = static_cast<char>(Unused37);
  bytes[38] = static_cast<char>(Unused38);
  bytes[39] = static_cast<char>(ForceFullScreen);
  bytes[40] = static_cast<char>(NewBestWinToUpload);
  return bytes;
}

// No size is passed, so the caller must supply all 41 bytes; LoadSave checks that with
// SettingsRecordProblem first.
void TCommonData::FromBytes(const std::uint8_t* bytes) {
  ShowWinsDollars = bytes[0];
  const std::size_t length = std::min<std::size_t>(bytes[1], 30);
  StatsPlayerName.assign(reinterpret_cast<const char*>(bytes + 2), length);
  Fastbars = bytes[32];
  Unused33 = bytes[33];
  AutoplayOffAtFeature = bytes[34];
  ShowStartMenu = bytes[35];
  AnimateSunDisk = bytes[36];
  Unused37 = bytes[37];
  Unused38 = bytes[38];
  ForceFullScreen = bytes[39];
  NewBestWinToUpload = bytes[40];
}
