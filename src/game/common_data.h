// The settings record `TCommonData`: 41 bytes of display and play options kept as one binary
// registry value under HKEY_LOCAL_MACHINE.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/damaged_record.h"

constexpr char kSettingsKey[] = "SOFTWARE\\MICROSOFT\\DIRECTX\\";
constexpr char kSettingsValue[] = "{D1210B2A-A3D7-41AF-A5F4-139EF7E31309}";
constexpr std::size_t kSettingsSize = 41;
// The value the record's first write leaves for a moment, before the record itself is written
// over it: not damage, only a record that was never finished.
constexpr std::size_t kSettingsPlaceholderSize = 4;

// Why 41 stored bytes cannot be a settings record (a player name longer than its field; another
// size); empty when they can.
std::string SettingsRecordProblem(const std::vector<std::uint8_t>& bytes);

class TCommonData {
 public:
  std::uint8_t ShowWinsDollars = 0;
  std::string StatsPlayerName;  // at most 30 characters
  std::uint8_t Fastbars = 0;
  std::uint8_t Unused33 = 0;
  std::uint8_t AutoplayOffAtFeature = 0;
  std::uint8_t ShowStartMenu = 0;
  std::uint8_t AnimateSunDisk = 0;
  std::uint8_t Unused37 = 0;
  std::uint8_t Unused38 = 0;
  std::uint8_t ForceFullScreen = 0;
  std::uint8_t NewBestWinToUpload = 0;

  // Creates the record and loads it from the registry.
  TCommonData();
  // A record read from its 41 stored bytes, without the registry.
  explicit TCommonData(const std::uint8_t* bytes);

  void SetDefaults();
  // Loads (load) or saves (save) the record under `key` / `valueName` of HKEY_LOCAL_MACHINE. A
  // missing value is created with the defaults, a save included (the record in memory takes the
  // defaults too); so is the 4-byte placeholder of an unfinished first write on a load (a save
  // writes the record over it).
  // A damaged value (not binary data, unreadable, or bytes SettingsRecordProblem refuses) is
  // copied aside, the player told once, and written over: by the defaults on a load (the record
  // in memory takes them), by the record on a save (game/damaged_record.h). When no copy can be
  // made it stays as it is, a load gives the defaults for the run, and no save of this run
  // writes over it, unless it is deleted meanwhile (the repair command).
  // A registry failure ends the call and is written to the debug channel; the record stays as it
  // is, so a key that cannot be opened at start-up leaves it all zeros for the run.
  void LoadSave(const std::string& key, const std::string& valueName, bool load, bool save);
  void Load() { LoadSave(kSettingsKey, kSettingsValue, true, false); }
  void Save() { LoadSave(kSettingsKey, kSettingsValue, false, true); }

  // The 41 stored bytes, and back.
  std::string ToBytes() const;
  void FromBytes(const std::uint8_t* bytes);

 private:
  // Writes the record's bytes as the value.
  void Write(TRegistry& registry, const std::string& valueName) const;

  TDamagedRecord damaged_{{"Your settings record in the registry (full screen, amounts in dollars and other options)",
                           false, "options changed in this game will not be kept."}};
};

// The one settings record, made first of all at start-up; nullptr before.
extern TCommonData* CommonData;

// Deletes the registry value (the repair command and Shift+F9); true when it was deleted.
bool DeleteSettingsValue();
