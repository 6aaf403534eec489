/*
 * Moves a damaged file, or copies a damaged registry value, to a fresh name and tells the player
 * the outcome. When that fails, the record's place is remembered, and this memory is what makes
 * later loads and saves keep away from it. Only one place is remembered at a time.
 */
#include "game/damaged_record.h"

#include <windows.h>

#include "game/data_files.h"
#include "game/game_hooks.h"

std::string TDamagedRecord::ValuePlace(const TRegistry& registry, const std::string& name) {
  // A value name may hold any character but the key path's separator; the two never run into
  // each other.
  return "registry:" + registry.CurrentPath() + "\\" + name;
}

bool TDamagedRecord::SetFileAside(const std::string& path, const TDamage& damage) {
  std::string aside;
  if (MoveFileAside(path, aside)) {
    // The damaged file no longer lies there, so saves to this path are allowed again.
    if (leftInPlace_ == path) leftInPlace_.clear();
    keptAs_ = aside;
    TellKept(damage, "\"" + aside + "\"");
    return true;
  }
  TellLeftInPlace(path, damage, "set aside");
  return false;
}

bool TDamagedRecord::KeepValueAside(TRegistry& registry, const std::string& name, const TRegistryValue& value,
                                    const TDamage& damage) {
  std::string aside;
  // A value that could not be read has no bytes to copy and goes straight to the failure path.
  // After a copy the damaged original is still in the registry, for the caller to overwrite.
  if (value.Read() && CopyValueAside(registry, name, value, aside)) {
    if (leftInPlace_ == ValuePlace(registry, name)) leftInPlace_.clear();
    keptAs_ = aside;
    TellKept(damage, std::string("the value \"") + aside + "\" beside " + (wording_.Plural ? "them" : "it"));
    return true;
  }
  TellLeftInPlace(ValuePlace(registry, name), damage, "kept aside");
  return false;
}

bool TDamagedRecord::RefusesSave(const std::string& path) const {
  // Only the exact place remembered is refused; a record at another path or key can still be
  // saved.
  if (!LeftInPlace(path)) return false;
  OutputDebugStringA((wording_.Subject + ": not saved, the damaged record is still in its place\n").c_str());
  return true;
}

void TDamagedRecord::TellKept(const TDamage& damage, const std::string& keptAs) const {
  // The record is safe under its new name: told, and the owner goes on from its defaults.
  Hooks().ShowFileProblem(wording_.Subject + " " + damage.What + ". " + (wording_.Plural ? "They have" : "It has") +
                          " been kept as " + keptAs + damage.AfterKept);
}

void TDamagedRecord::TellLeftInPlace(const std::string& place, const TDamage& damage, const char* couldNot) {
  if (leftInPlace_ == place) return;  // told when it was first found
  // Set before the message is shown, so the place already counts as left in place while the hook
  // runs.
  leftInPlace_ = place;
  const std::string& what = damage.WhatInPlace.empty() ? damage.What : damage.WhatInPlace;
  Hooks().ShowFileProblem(wording_.Subject + " " + what + " and could not be " + couldNot + ". " +
                          (wording_.Plural ? "They" : "It") + " will not be overwritten, so " +
                          wording_.LostWhileInPlace);
}
