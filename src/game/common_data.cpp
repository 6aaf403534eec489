#include "game/common_data.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "framework/guarded.h"
#include "framework/registry.h"
#include "game/registry_values.h"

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

void TCommonData::Write(TRegistry& registry, const std::string& valueName) const {
  const std::string bytes = ToBytes();
  registry.WriteBinaryData(valueName, bytes.data(), static_cast<int>(bytes.size()));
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
    const TRegistryValue stored = ReadRegistryValue(registry, valueName);
    if (stored.Missing()) {
      // The record starts again from the defaults, whether loading or saving, so that a deleted
      // value (the repair command) comes back with the defaults and is never written over by
      // the values it was deleted to get rid of. A damaged value left in place and deleted so
      // leaves nothing of the player's to keep.
      damaged_.Forget();
      SetDefaults();
      Write(registry, valueName);
      return;
    }
    // A damaged value that could not be copied aside was told when it was found; the record goes
    // on from the defaults it took then, and the value stays as the player had it.
    if (load ? damaged_.LeftInPlace(registry, valueName) : damaged_.RefusesSave(registry, valueName)) return;
    const bool placeholder = stored.Read() && stored.Bytes.size() == kSettingsPlaceholderSize &&
                             (stored.Type == REG_BINARY || stored.Type == REG_NONE || stored.Type == REG_DWORD);
    if (placeholder) {
      if (load) SetDefaults();
      Write(registry, valueName);
      return;
    }
    std::string problem = BinaryValueProblem(stored);
    if (problem.empty()) problem = SettingsRecordProblem(stored.Bytes);
    if (problem.empty()) {
      if (load) {
        SetDefaults();
        FromBytes(stored.Bytes.data());
      }
      if (save) Write(registry, valueName);
      return;
    }
    const bool keptAside = damaged_.KeepValueAside(
        registry, valueName, stored, {"was damaged (" + problem + ")", ", and the options start again from their defaults."});
    if (load) SetDefaults();
    if (keptAside) Write(registry, valueName);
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
