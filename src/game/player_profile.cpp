#include "game/player_profile.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/random.h"
#include "game/data_files.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/value_ranges.h"
#include "game/win_count_up.h"

namespace {

// Filler stretches: each byte the first digit of a random number below 255.
constexpr std::size_t kFiller1At = 4;
constexpr std::size_t kFiller1Size = 1805;
constexpr std::size_t kFiller2At = 2160;
constexpr std::size_t kFiller2Size = 2244;

constexpr std::size_t kVersionAt = 2003;
constexpr std::size_t kStarsAt = 2028;
constexpr std::size_t kStarsSize = 20;
constexpr std::size_t kMarkerAt = 2060;
constexpr std::size_t kCarriedFlagAt = 7197;
constexpr std::size_t kAutoplayShutoffAt = 7552;
constexpr std::size_t kFeatureTimerAt = 8074;

// The fields of the record that map to the game state, except the marker, the version text
// (written only) and the autoplay shut-off level (with its own rule), which are handled apart.
template <class Fields>
void VisitMappedFields(Fields& fields) {
  fields.Text(2064, Game.CardHistory);
  fields.Float(2079, Game.Bank);
  fields.Int(2087, Game.CarriedG);
  fields.Int(2091, Game.CarriedH);
  fields.Int(2095, Game.CarriedF);
  fields.Int(2099, Game.FeaturesTriggered);
  fields.Int(2103, Game.GamesPlayed);
  fields.Text(2107, Game.PlayerName);
  fields.Float(2128, Game.Credits);
  fields.Int(2136, Game.BetPerLine);
  fields.Int(2140, Game.ReelSpeed);
  fields.Int(2144, Game.WinCounter);
  fields.Int(2148, Game.Music);
  fields.Int(2152, Game.FeatureMusic);
  fields.Int(2156, Game.Greetings);
  fields.Int(7145, Game.Sounds);
  fields.Int(7149, Game.SpinBeep);
  fields.Int(7153, Game.ScatterSound);
  fields.Int(7169, Game.RunInWindow);
  fields.Int(7173, Game.Ultrafast);
  fields.Int(7177, Game.CarriedC);
  fields.Int(7181, Game.CarriedD);
  fields.Int(7185, Game.BestWinBet);
  fields.Int(7189, Game.BestFeatureWinBet);
  fields.Int(7193, Game.GamesAtLastFeature);
  fields.Byte(kCarriedFlagAt, Game.CarriedFlag);
  fields.Float(7198, Game.TotalStaked);
  fields.Float(7206, Game.LifetimeNet);
  fields.Float(7214, Game.CarriedE);
  fields.Float(7222, Game.BestWin);
  fields.Float(7230, Game.BestFeatureWin);
  fields.Text(7238, Game.BestWinHash);
  fields.Text(7289, Game.BestFeatureWinHash);
  fields.Int(7340, Game.BestWinToken);
  fields.Int(7344, Game.BestFeatureWinToken);
  fields.Text(7348, Game.BestWinTokenText);
  fields.Text(7399, Game.BestFeatureWinTokenText);
  fields.Text(7450, Game.CarriedText1);
  fields.Text(7501, Game.CarriedText2);
  fields.Text(7560, Game.ProgramPath);
  fields.Int(8062, Game.CarriedA);
  fields.Int(8066, Game.AutoCutoff);
  fields.Int(8070, Game.CarriedB);
  fields.Int(kFeatureTimerAt, Game.FeatureTimer);
  fields.Int(8082, Game.JackpotSounds);
  fields.Int(8086, Game.UploadTag);
  fields.Byte(8138, Game.PlayJackpots);
}

struct FieldWriter {
  RecordBuffer& record;
  void Int(std::size_t at, std::int32_t value) { record.PutI32(at, value); }
  void Byte(std::size_t at, std::uint8_t value) { record.PutU8(at, value); }
  void Float(std::size_t at, double value) { record.PutF64(at, value); }
  template <std::size_t Capacity>
  void Text(std::size_t at, const FixedString<Capacity>& text) {
    record.PutShortString(at, Capacity, text.str());
  }
};

struct FieldReader {
  const RecordBuffer& record;
  void Int(std::size_t at, std::int32_t& value) { value = record.GetI32(at); }
  void Byte(std::size_t at, std::uint8_t& value) { value = record.GetU8(at); }
  void Float(std::size_t at, double& value) { value = record.GetF64(at); }
  template <std::size_t Capacity>
  void Text(std::size_t at, FixedString<Capacity>& text) {
    text = record.GetShortString(at, Capacity);
  }
};

// The first character of the decimal text of each number below 255.
struct TLeadingDigits {
  char Of[255];
  constexpr TLeadingDigits() : Of() {
    for (int n = 0; n < 255; ++n) Of[n] = static_cast<char>('0' + (n >= 100 ? n / 100 : n >= 10 ? n / 10 : n));
  }
};
constexpr TLeadingDigits kLeadingDigits;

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

// A save failure is reported once; the next successful save re-arms the report.
bool saveFailureReported = false;
// Set when a damaged profile could not be renamed aside: it must not be overwritten, so this
// run saves nothing.
bool damagedProfileInPlace = false;

void ReportSaveFailure(const std::string& reason) {
  if (saveFailureReported) return;
  saveFailureReported = true;
  Hooks().ShowFileProblem("Your player profile could not be saved. " + reason +
                          ". The last saved profile has been kept.");
}

void SetDamagedProfileAside(const std::string& path, const std::string& problem) {
  std::string aside;
  if (MoveFileAside(path, aside)) {
    Hooks().ShowFileProblem("Your player profile was damaged (" + problem + "). It has been kept as \"" +
                            aside + "\" and a new profile has been started.");
    return;
  }
  damagedProfileInPlace = true;
  Hooks().ShowFileProblem("Your player profile is damaged (" + problem +
                          ") and could not be set aside. It will not be overwritten, so this "
                          "game will not be saved.");
}

void LoadOrStartProfile() {
  // A damaged profile that stayed in place was reported already; the state's values stand.
  if (damagedProfileInPlace) return;
  const std::string path = ProfilePath();
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (ReadRecordFile(path, kProfileSize, bytes, error)) {
    case RecordFileStatus::Read: {
      TTeleDyne record;
      record.Record = RecordBuffer(std::move(bytes), kProfileSize);
      TransferDyneToGame(record);
      Game.ProfileMarker = kProfileMarker;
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
  r = RecordBuffer(kProfileSize);
  FillWithRandomDigits(r, kFiller1At, kFiller1Size);
  r.Fill(kStarsAt, kStarsSize, '*');
  r.PutU8(kCarriedFlagAt, 1);
  r.PutF64(kAutoplayShutoffAt, 100000);
  r.PutI32(kFeatureTimerAt, 25);
  FillWithRandomDigits(r, kFiller2At, kFiller2Size);
}

void TransferGameToDyne(TTeleDyne& record) {
  FieldWriter writer{record.Record};
  VisitMappedFields(writer);
  record.Record.PutShortString(kVersionAt, 20, Game.Version.str());
  record.Record.PutI32(kMarkerAt, kProfileMarker);
  record.Record.PutF64(kAutoplayShutoffAt, ValidAutoplayShutoff(Game.AutoplayShutoff));
}

void TransferDyneToGame(const TTeleDyne& record) {
  FieldReader reader{record.Record};
  VisitMappedFields(reader);
  Game.ProfileMarker = record.Record.GetI32(kMarkerAt);
  Game.AutoplayShutoff = ValidAutoplayShutoff(record.Record.GetF64(kAutoplayShutoffAt));
  BringGameValuesIntoRange();
}

bool SPP() {
  if (damagedProfileInPlace) {
    ReportSaveFailure("The damaged profile file is still in its place");
    return false;
  }
  TTeleDyne record;
  InitTeleDyne(record);
  TransferGameToDyne(record);
  std::string error;
  if (!profileStore->Save(record.Record.Bytes(), error)) {
    ReportSaveFailure(error);
    return false;
  }
  saveFailureReported = false;
  return true;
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
  damagedProfileInPlace = false;
}
