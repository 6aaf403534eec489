#include "game/player_profile.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/random.h"
#include "game/damaged_record.h"
#include "game/data_files.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/win_count_up.h"

namespace {

// The first character of the decimal text of each number below 255.
struct TLeadingDigits {
  char Of[255];
  constexpr TLeadingDigits() : Of() {
    for (int n = 0; n < 255; ++n) Of[n] = static_cast<char>('0' + (n >= 100 ? n / 100 : n >= 10 ? n / 10 : n));
  }
};
constexpr TLeadingDigits kLeadingDigits;

// Filler stretches: each byte the first digit of a random number below 255.
void FillWithRandomDigits(RecordBuffer& record, std::size_t at, std::size_t count) {
  // The stretch is checked once; its bytes are then written straight from the table.
  record.Fill(at, count, 0);
  std::uint8_t* bytes = record.Bytes().data() + at;
  ForEachRandom(255, count, [&](std::int32_t draw) { *bytes++ = static_cast<std::uint8_t>(kLeadingDigits.Of[draw]); });
}

// The profile file in the data folder, and its spare copy in the folder whose path is the data
// folder's followed by "Z": a copy nothing reads, never overwritten, made only when that folder
// exists. Whether a copy is due is found out once per data folder and run, not at every save.
class TProfileFile final : public TProfileStore {
 public:
  bool Save(const std::vector<std::uint8_t>& bytes, std::string& error) override {
    if (!ReplaceFileAtomically(ProfilePath(), bytes, error)) return false;
    if (checkedFolder_ != Game.DataDir) {
      checkedFolder_ = Game.DataDir;
      const DWORD folder = GetFileAttributesA((Game.DataDir + "Z").c_str());
      copyDue_ = folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    if (copyDue_) {
      CopyFileIfAbsent(ProfilePath(), ProfileCopyPath());
      copyDue_ = false;
    }
    return true;
  }
  void ForgetSpareCopy() {
    checkedFolder_.clear();
    copyDue_ = false;
  }

 private:
  std::string checkedFolder_;
  bool copyDue_ = false;
};
TProfileFile profileFile;
TProfileStore* profileStore = &profileFile;

// The filler of the record last saved or loaded, which checkpoints write again.
std::vector<std::uint8_t> lastFiller;

void KeepFiller(const RecordBuffer& record) {
  const std::uint8_t* bytes = record.Bytes().data();
  lastFiller.assign(bytes + kProfileFiller1At, bytes + kProfileFiller1At + kProfileFiller1Size);
  lastFiller.insert(lastFiller.end(), bytes + kProfileFiller2At, bytes + kProfileFiller2At + kProfileFiller2Size);
}

void PutKeptFiller(RecordBuffer& record) {
  if (lastFiller.size() != kProfileFiller1Size + kProfileFiller2Size) return;
  std::uint8_t* bytes = record.Bytes().data();
  std::copy(lastFiller.begin(), lastFiller.begin() + kProfileFiller1Size, bytes + kProfileFiller1At);
  std::copy(lastFiller.begin() + kProfileFiller1Size, lastFiller.end(), bytes + kProfileFiller2At);
}

// The fixed contents of a new record, its filler stretches left empty.
void InitFixedContents(RecordBuffer& r) {
  r = RecordBuffer(kProfileSize);
  r.Fill(kProfileStarsAt, kProfileStarsSize, '*');
  r.PutU8(kProfileCarriedFlagAt, 1);
  r.PutF64(kProfileAutoplayShutoffAt, 100000);
  r.PutI32(kProfileFeatureTimerAt, 25);
}

// A save failure is reported once; the next successful save re-arms the report.
bool saveFailureReported = false;

// What the data folder holds in the profile's place, for the message after a failed save.
enum class TKeptProfile {
  None,          // no profile has been written or read in this folder
  LastSave,      // the profile last read or saved
  DamagedAside,  // a damaged profile renamed aside; no new profile saved since
};
TKeptProfile keptProfile = TKeptProfile::None;

// A damaged profile that could not be renamed stays the player's: this run saves nothing over it.
TDamagedRecord damagedProfile({"Your player profile", false, "this game will not be saved."});

std::string KeptProfileText() {
  switch (keptProfile) {
    case TKeptProfile::LastSave: return "The last saved profile, \"" + ProfilePath() + "\", has been kept.";
    case TKeptProfile::DamagedAside:
      return "Your damaged profile is kept as \"" + damagedProfile.KeptAs() + "\"; no new profile has been saved yet.";
    case TKeptProfile::None: break;
  }
  return "No profile has been saved yet.";
}

void ReportSaveFailure(const std::string& reason) {
  if (saveFailureReported) return;
  saveFailureReported = true;
  Hooks().ShowFileProblem("Your player profile could not be saved. " + reason + ". " + KeptProfileText());
}

void SetDamagedProfileAside(const std::string& path, const std::string& problem) {
  if (damagedProfile.SetFileAside(path, {"was damaged (" + problem + ")", " and a new profile has been started.",
                                         "is damaged (" + problem + ")"}))
    keptProfile = TKeptProfile::DamagedAside;
}

void LoadOrStartProfile() {
  const std::string path = ProfilePath();
  // A damaged profile that stayed in place was reported already; the state's values stand.
  if (damagedProfile.LeftInPlace(path)) return;
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (ReadRecordFile(path, kProfileSize, bytes, error)) {
    case RecordFileStatus::Read: {
      TTeleDyne record;
      record.Record = RecordBuffer(std::move(bytes), kProfileSize);
      const std::string problem = ProfileValueProblem(record);
      if (!problem.empty()) {
        SetDamagedProfileAside(path, "\"" + path + "\": " + problem);
        SPP();
        return;
      }
      TransferDyneToGame(record);
      KeepFiller(record.Record);
      Game.ProfileMarker = kProfileMarker;
      keptProfile = TKeptProfile::LastSave;
      return;
    }
    case RecordFileStatus::Missing:
      SPP();
      return;
    case RecordFileStatus::WrongSize:
    case RecordFileStatus::Failed:
      SetDamagedProfileAside(path, error);
      SPP();
      return;
  }
}

}  // namespace

std::string ProfilePath() { return DataFilePath(kProfileSuffix); }

std::string ProfileCopyPath() { return DataFileCopyPath(kProfileSuffix); }

void InitTeleDyne(TTeleDyne& record) {
  RecordBuffer& r = record.Record;
  InitFixedContents(r);
  FillWithRandomDigits(r, kProfileFiller1At, kProfileFiller1Size);
  FillWithRandomDigits(r, kProfileFiller2At, kProfileFiller2Size);
}

namespace {

bool SaveRecord(TTeleDyne& record) {
  TransferGameToDyne(record);
  std::string error;
  if (!profileStore->Save(record.Record.Bytes(), error)) {
    ReportSaveFailure(error);
    return false;
  }
  KeepFiller(record.Record);
  saveFailureReported = false;
  keptProfile = TKeptProfile::LastSave;
  return true;
}

// The message of a profile left in place says already that nothing will be saved: the saves it
// refuses need no other.
bool SavesRefused() { return damagedProfile.RefusesSave(ProfilePath()); }

}  // namespace

bool SPP() {
  if (SavesRefused()) return false;
  TTeleDyne record;
  InitTeleDyne(record);
  return SaveRecord(record);
}

bool SaveProfileCheckpoint() {
  if (SavesRefused()) return false;
  TTeleDyne record;
  InitFixedContents(record.Record);
  PutKeptFiller(record.Record);
  return SaveRecord(record);
}

TProfileStore& ProfileStore() { return *profileStore; }

void InstallProfileStore(TProfileStore* store) { profileStore = store ? store : &profileFile; }

void LoadPlayerProfile() {
  for (int load = 1; load <= 2; ++load) {
    LoadOrStartProfile();
    if (Game.BetPerLine == 0) Game.BetPerLine = 1;
    UpdateCredits(true);
    if (Game.GamesPlayed != 0 || load == 2) break;
    Game.GamesPlayed = 1;
    SPP();
  }
  if (Game.BestFeatureWin < 100) Game.BestFeatureWin = 100;
  if (Game.BestWin < 100) Game.BestWin = 100;
}

void ResetProfileState() {
  saveFailureReported = false;
  profileFile.ForgetSpareCopy();
  keptProfile = TKeptProfile::None;
  damagedProfile.Forget();
  lastFiller.clear();
}
