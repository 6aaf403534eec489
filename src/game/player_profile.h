// The player profile (`TTeleDyne`): one 8139-byte record in the data folder holding the credits,
// bank, counters, options and best wins. Saved whole after every spin, option change and bank
// move and at exit; a save also leaves a copy, never overwritten, in the data folder's "Z" twin
// folder when that folder exists (looked for once per run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/profile_record.h"

constexpr char kProfileSuffix[] = "-g.txt";

// The profile's path in the data folder, and the path of its copy.
std::string ProfilePath();
std::string ProfileCopyPath();

// The contents of a new record: fixed texts and values, and the filler stretches drawn anew
// from the generator (in offset order). The game state is written into it by
// TransferGameToDyne (profile_record.h).
void InitTeleDyne(TTeleDyne& record);

// The profile saved at a checkpoint: a save the game makes so that a kill loses nothing the
// player has seen (a gamble's outcome, a feature's prize, the start of a feature), beside the
// saves of the spin, options and bank. It writes the whole record from the game state like SPP,
// but with the filler of the last record saved or loaded in this run (zeros before there was
// one), so it draws nothing from the generator and the game's sequence of draws stays as the
// saves of play make it. Reported and returned as SPP does.
bool SaveProfileCheckpoint();

// Saves the profile into the installed store (by default: a new file replaces the old one in
// one step, so a failed save leaves the previous profile as it was). A failure is reported to the
// player (once until a save succeeds again) with what the folder still holds (the last saved
// profile, a damaged one set aside, or none), and returned as false.
bool SPP();

// Where the saves of the profile go: by default the profile file of the data folder and its
// spare copy; play without a window keeps them in memory.
class TProfileStore {
 public:
  virtual ~TProfileStore() = default;
  // Puts `bytes` in place of the record stored so far; false, with `error` saying why, when it
  // could not.
  virtual bool Save(const std::vector<std::uint8_t>& bytes, std::string& error) = 0;
};

// A store in memory: keeps the last record saved.
class TMemoryProfileStore final : public TProfileStore {
 public:
  bool Save(const std::vector<std::uint8_t>& bytes, std::string&) override {
    Record.assign(bytes.begin(), bytes.end());
    ++Saves;
    return true;
  }
  std::vector<std::uint8_t> Record;
  std::int64_t Saves = 0;
};

// The store in use, and its replacement (`store` not owned; it must outlive its use; nullptr
// puts the profile file back).
TProfileStore& ProfileStore();
void InstallProfileStore(TProfileStore* store);

// Loads the profile into the game state; a missing profile is started from the state's values.
// A profile that cannot be used (wrong size, unreadable, or values it cannot hold: see
// ProfileValueProblem) is renamed aside, never overwritten, and the state's values are used;
// the player is told. A pending win stored by the last save is pending again.
void LoadPlayerProfile();

// Forgets the save-failure and damaged-profile state of this run (part of resetting the game).
void ResetProfileState();
