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
