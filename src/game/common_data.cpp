#include "game/common_data.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "framework/guarded.h"
#include "framework/registry.h"

TCommonData* CommonData = nullptr;

TCommonData::TCommonData() { Load(); }

void TCommonData::SetDefaults() {
  ShowWinsDollars = 1;
  StatsPlayerName.clear();
  Fastbars = 1;
  Unused33 = 0;
  AutoplayOffAtFeature = 0;
  ShowStartMenu = 0;
  AnimateSunDisk = 0;
  Unused37 = 0;
  Unused38 = 1;
  ForceFullScreen = 1;
  NewBestWinToUpload = 0;
}

std::string TCommonData::ToBytes() const {
  std::string bytes(kSettingsSize, '\0');
  bytes[0] = static_cast<char>(ShowWinsDollars);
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

void TCommonData::LoadSave(const std::string& key, const std::string& valueName, bool load, bool save) {
  const char* what = load ? "Reading the settings record" : "Writing the settings record";
  Guarded(what, [&] {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(key, true)) {
      // The record stays as it is. At start-up that is all zeros: amounts in credits, no fast
      // bars, no forced full screen, choices the player can make anyway.
      ReportIgnoredFailure(what, "the key " + key + " cannot be opened");
      return;
    }
    const int storedSize = registry.GetDataSize(valueName);
    if (storedSize == static_cast<int>(kSettingsSize)) {
      if (load) {
        SetDefaults();
        std::vector<std::uint8_t> bytes = registry.ReadBinary(valueName);
        if (bytes.size() == kSettingsSize) FromBytes(bytes.data());
      }
      if (save) {
        const std::string bytes = ToBytes();
        registry.WriteBinaryData(valueName, bytes.data(), static_cast<int>(bytes.size()));
      }
    } else {
      // Missing: the record starts again from the defaults, whether loading or saving, so that a
      // deleted value (the repair command) comes back with the defaults and is never written
      // over by the values it was deleted to get rid of. Not a settings record (another size):
      // loading starts from the defaults. Either way the record is written in its place.
      if (load || storedSize < 0) SetDefaults();
      const std::string bytes = ToBytes();
      registry.WriteBinaryData(valueName, bytes.data(), static_cast<int>(bytes.size()));
    }
    registry.CloseKey();
  });
}

bool DeleteSettingsValue() {
  bool deleted = false;
  Guarded("Deleting the settings record", [&] {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (registry.OpenKey(kSettingsKey, true)) deleted = registry.DeleteValue(kSettingsValue);
  });
  return deleted;
}
