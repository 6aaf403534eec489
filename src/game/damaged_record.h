// What becomes of a record of the player's that is found damaged: a file of the data folder (the
// profile, the gamble and win histories, the top ten, the side settings file) or a binary value
// of the registry (the settings record, the score server's token).
//
// A damaged record is never overwritten. It is kept under a fresh name beside itself (a file is
// renamed, a value copied: its name + ".damaged", ".damaged-2" ...), and the owner goes on
// without it (from its defaults, or with what could still be read); the player is told once, with
// the name it is kept under. When it cannot be kept
// aside it stays in its place: the player is told that too, once, and for the rest of the run the
// owner neither reads it again nor saves over it.
//
// One TDamagedRecord serves one record; it knows the record by where it lies (a file's path, or
// the key and name of a value), so an owner that moves to another folder or key starts clean.
#pragma once

#include <string>
#include <utility>

#include "framework/registry.h"
#include "game/registry_values.h"

// How the player is told about one record.
struct TDamagedRecordWording {
  // Opens every message: "Your top ten".
  std::string Subject;
  // The record is spoken of as "they" ("Your side settings ... were damaged").
  bool Plural = false;
  // Ends the message when the record stays in its place, after "so ": what this run cannot
  // keep ("the top ten of this game will not be saved.").
  std::string LostWhileInPlace;
};

// One finding of damage, in the words of the message.
struct TDamage {
  // Follows the subject: "was damaged (it holds 5 bytes instead of 92)".
  std::string What;
  // Follows the name the record is kept under: " and a new top ten has been started.".
  std::string AfterKept;
  // Follows the subject instead of What when the record stays in its place and reads
  // otherwise there ("is damaged (...)"); empty: What.
  std::string WhatInPlace;
};

class TDamagedRecord {
 public:
  explicit TDamagedRecord(TDamagedRecordWording wording) : wording_(std::move(wording)) {}

  // Renames the damaged file `path` aside and tells the player. False when it could not be
  // renamed and stays in its place.
  bool SetFileAside(const std::string& path, const TDamage& damage);
  // Copies the damaged value `name` of the key open in `registry` aside, as `value` holds it,
  // and tells the player. False when no copy could be made (a value that could not be read
  // cannot be copied): the value stays in its place. The owner writes its defaults over a value
  // kept aside.
  bool KeepValueAside(TRegistry& registry, const std::string& name, const TRegistryValue& value,
                      const TDamage& damage);

  // The file `path`, or the value `name` of the key open in `registry`, is a damaged record left
  // in its place: it was told already and must not be read again.
  bool LeftInPlace(const std::string& path) const { return !leftInPlace_.empty() && leftInPlace_ == path; }
  bool LeftInPlace(const TRegistry& registry, const std::string& name) const {
    return LeftInPlace(ValuePlace(registry, name));
  }
  // The same for a save: true, and a line on the debug channel, when the save must not be made.
  bool RefusesSave(const std::string& path) const;
  bool RefusesSave(const TRegistry& registry, const std::string& name) const {
    return RefusesSave(ValuePlace(registry, name));
  }

  // The file or value name the record was last kept under (empty before).
  const std::string& KeptAs() const { return keptAs_; }

  // Forgets a record left in place and the name one was kept under (the game starts again in the
  // same run).
  void Forget() {
    leftInPlace_.clear();
    keptAs_.clear();
  }

 private:
  static std::string ValuePlace(const TRegistry& registry, const std::string& name);
  // The messages: kept as `keptAs` (the name as the player reads it), or left in its place
  // (`couldNot`: "set aside", "kept aside").
  void TellKept(const TDamage& damage, const std::string& keptAs) const;
  void TellLeftInPlace(const std::string& place, const TDamage& damage, const char* couldNot);

  TDamagedRecordWording wording_;
  std::string leftInPlace_;
  std::string keptAs_;
};
