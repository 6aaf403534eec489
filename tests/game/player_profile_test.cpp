/*
 * Checks how the player profile, a fixed record of 8139 bytes, is loaded into the global Game and
 * written back from it. The tests put fixture bytes in a scratch folder, call LoadPlayerProfile,
 * SPP or SaveProfileCheckpoint, then compare Game, the bytes on disk and the messages gathered in
 * hooks.fileProblems. One table of offsets, kMappedFields, drives the fixtures, the expected
 * values and the byte comparisons, so a layout change has to be made there and in the stretches
 * beside it. Game, RandSeed and the hooks are shared state, so the loops that load one case after
 * another reset the globals and point Game.DataDir at the folder again.
 */
#include "game/player_profile.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "game/data_files.h"
#include "game/value_ranges.h"
#include "game_test_support.h"
#include "record_bytes.h"

namespace {

// The last field, PlayJackpots, is the one byte at 8138, which gives 8138 + 1 = 8139. Files one
// byte shorter and one byte longer are tested below, and neither is accepted.
constexpr std::size_t kSize = 8139;
const char kProfileName[] = "EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-g.txt";

// Every field of the profile that maps to the game state, with a value unlike its start-up one.
struct MappedField {
  // Key into kLoadedField, and the label shown when a comparison fails.
  const char* name;
  // Offset from the start of the record. For a string this is the place of its length byte; the
  // characters begin one byte later.
  std::size_t at;
  char kind;  // 'i' i32, 'f' f64, 'b' byte, 's' string of `capacity`
  // The value for kinds 'i', 'f' and 'b'. A double holds every 32-bit integer exactly, so the
  // casts in ProfileFixture lose nothing. Strings use `text` instead and leave 0 here.
  double number;
  const char* text;
  std::size_t capacity;

  // The bytes the field takes in the record. A string needs one more than its capacity for the
  // length byte: PlayerName holds 20 characters, so it fills 2107 to 2127 and Credits starts at
  // 2128.
  std::size_t Size() const {
    switch (kind) {
      case 'i': return 4;
      case 'f': return 8;
      case 'b': return 1;
      default: return capacity + 1;
    }
  }
};

// Rows run in offset order, and each name must also be a key of kLoadedField. The values at 0,
// 2003, 2024, 2028, 2048, 2052 and 2060 are not listed, because a save writes its own values there
// or, for the pending win at 2052, follows rules tested separately.
const MappedField kMappedFields[] = {
    {"CardHistory", 2064, 's', 0, "31415926535897", 14},
    {"Bank", 2079, 'f', -1234.5, nullptr, 0},
    {"CarriedG", 2087, 'i', 71, nullptr, 0},
    {"CarriedH", 2091, 'i', 72, nullptr, 0},
    {"CarriedF", 2095, 'i', 73, nullptr, 0},
    {"FeaturesTriggered", 2099, 'i', 19, nullptr, 0},
    {"GamesPlayed", 2103, 'i', 4321, nullptr, 0},
    {"PlayerName", 2107, 's', 0, "Wexmoor Player", 20},
    {"Credits", 2128, 'f', 98765.25, nullptr, 0},
    {"BetPerLine", 2136, 'i', 400, nullptr, 0},
    {"ReelSpeed", 2140, 'i', 7, nullptr, 0},
    {"WinCounter", 2144, 'i', 0, nullptr, 0},
    {"Music", 2148, 'i', 0, nullptr, 0},
    {"FeatureMusic", 2152, 'i', 0, nullptr, 0},
    {"Greetings", 2156, 'i', 0, nullptr, 0},
    {"Sounds", 7145, 'i', 0, nullptr, 0},
    {"SpinBeep", 7149, 'i', 0, nullptr, 0},
    {"ScatterSound", 7153, 'i', 1, nullptr, 0},
    {"RunInWindow", 7169, 'i', 1, nullptr, 0},
    {"Ultrafast", 7173, 'i', 1, nullptr, 0},
    {"CarriedC", 7177, 'i', 74, nullptr, 0},
    {"CarriedD", 7181, 'i', 75, nullptr, 0},
    {"BestWinBet", 7185, 'i', 80, nullptr, 0},
    {"BestFeatureWinBet", 7189, 'i', 160, nullptr, 0},
    {"GamesAtLastFeature", 7193, 'i', 4000, nullptr, 0},
    {"CarriedFlag", 7197, 'b', 7, nullptr, 0},
    {"TotalStaked", 7198, 'f', 5e6, nullptr, 0},
    {"LifetimeNet", 7206, 'f', -2.5e5, nullptr, 0},
    {"CarriedE", 7214, 'f', 3.25, nullptr, 0},
    {"BestWin", 7222, 'f', 123456, nullptr, 0},
    {"BestFeatureWin", 7230, 'f', 654321, nullptr, 0},
    {"BestWinHash", 7238, 's', 0, "0123456789abcdef0123456789abcdef", 50},
    {"BestFeatureWinHash", 7289, 's', 0, "fedcba9876543210fedcba9876543210", 50},
    {"BestWinToken", 7340, 'i', 11, nullptr, 0},
    {"BestFeatureWinToken", 7344, 'i', 12, nullptr, 0},
    {"BestWinTokenText", 7348, 's', 0, "token-a", 50},
    {"BestFeatureWinTokenText", 7399, 's', 0, "token-b", 50},
    {"CarriedText1", 7450, 's', 0, "carried one", 50},
    {"CarriedText2", 7501, 's', 0, "carried two", 50},
    {"AutoplayShutoff", 7552, 'f', 250000, nullptr, 0},
    {"ProgramPath", 7560, 's', 0, "C:\\Games\\quintessa.exe", 250},
    {"CarriedA", 8062, 'i', 76, nullptr, 0},
    {"AutoCutoff", 8066, 'i', 1, nullptr, 0},
    {"CarriedB", 8070, 'i', 77, nullptr, 0},
    {"FeatureTimer", 8074, 'i', 45, nullptr, 0},
    {"JackpotSounds", 8082, 'i', 1, nullptr, 0},
    {"UploadTag", 8086, 'i', 987654, nullptr, 0},
    {"PlayJackpots", 8138, 'b', 1, nullptr, 0},
};

// The stretches the game fills with random digits, and those that hold nothing.
struct Stretch {
  // Covers the bytes from `at` up to but not including `at + size`.
  std::size_t at, size;
};
// Together 1805 + 2244 = 4049 digits, one random draw for each.
const Stretch kFillers[] = {{4, 1805}, {2160, 2244}};
// Two of these also carry a value: the byte at 1809 is the gambled mark and the eight bytes at
// 2052 are the pending win. They are zero in a save while no win is pending, which is the state in
// which this table is checked.
const Stretch kEmpty[] = {{1809, 194}, {2052, 8},   {4404, 2741}, {7157, 12},
                          {7811, 251}, {8078, 4}, {8090, 48}};

// The upper bound is excluded: with kFillers, 4 and 1808 are inside the first stretch (4 + 1805 =
// 1809) and 1809 is outside.
bool InStretches(std::size_t at, const Stretch* stretches, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (at >= stretches[i].at && at < stretches[i].at + stretches[i].size) return true;
  }
  return false;
}

// A stored profile: every mapped field from the table, junk in the other stretches.
RecordBytes ProfileFixture() {
  // 0xAB marks the bytes that no field claims. A save that merely copied the loaded record would
  // carry them into the empty stretches, where zeros are expected.
  RecordBytes record(kSize, 0xAB);
  // One repeated digit makes this filler recognisable: the checkpoint test looks for it to prove
  // that the loaded filler was written again and not drawn afresh.
  for (const Stretch& filler : kFillers) {
    for (std::size_t i = 0; i < filler.size; ++i) record.Byte(filler.at + i, '7');
  }
  for (const MappedField& field : kMappedFields) {
    switch (field.kind) {
      case 'i': record.I32(field.at, static_cast<std::int32_t>(field.number)); break;
      case 'f': record.F64(field.at, field.number); break;
      case 'b': record.Byte(field.at, static_cast<std::uint8_t>(field.number)); break;
      default:
        // The whole field is cleared before the text goes in, so the bytes after a short text are
        // 0 and not 0xAB. The save test compares the full width of each string, tail included.
        for (std::size_t i = 0; i <= field.capacity; ++i) record.Byte(field.at + i, 0);
        record.Text(field.at, field.text);
    }
  }
  // Version "1.0", 99 at 2048 and 0 at 2060 differ on purpose from what a save writes, so a save
  // that echoes the file shows. The pending win at 2052 must be set: eight bytes of 0xAB read as a
  // double make a tiny negative number, and a negative pending win gets the file set aside as
  // damaged.
  record.I32(0, 0).Text(2003, "1.0").I32(2024, 0).I32(2048, 99).I32(2060, 0).F64(2052, 0);
  for (std::size_t i = 0; i < 20; ++i) record.Byte(2028 + i, '*');
  return record;
}

// A stored profile in which every byte differs from its neighbours, one and two places away, so
// that a field read or written one byte off its place meets the bytes of another value. The
// fields the game keeps within a range, and the amounts, hold values within their ranges whose
// bytes differ as well; texts fill their whole capacity.
RecordBytes DistinctBytesFixture() {
  RecordBytes record(kSize);
  // Steps of 5 modulo 93, starting from 0x21: offsets 0, 1 and 2 get 0x21, 0x26 and 0x2B, and
  // offset 19 wraps to 95 - 93 = 2, so 0x23. Neighbours differ by 5 or 88, and bytes two places
  // apart by 10 or 83. The pattern repeats after 93 bytes, so it reveals small shifts, not one of
  // exactly 93.
  for (std::size_t at = 0; at < kSize; ++at) record.Byte(at, static_cast<std::uint8_t>(0x21 + (at * 5) % 0x5D));
  // Just inside the limits of 800 for the bet, 20 for the reel speed and 3600 for the feature
  // timer. A value outside them would be changed by the load, or have the file set aside, and the
  // comparison with the stored bytes would fail.
  const std::pair<std::size_t, std::int32_t> limited[] = {{2136, 797}, {2140, 19}, {8074, 3595}};
  for (const auto& [at, value] : limited) record.I32(at, value);
  // Left to the pattern, eight bytes could form a best win below 100 or a pending win past its
  // ceiling, which a load does not take as it stands. The last entry, 2052, is the pending win,
  // which has no row in kMappedFields.
  const std::pair<std::size_t, double> amounts[] = {
      {2079, -1234.56789}, {2128, 98765.4321},  {7198, 5000123.4567}, {7206, -250000.7654},
      {7214, 3.14159265}, {7222, 123456.789}, {7230, 654321.0987},  {7552, 250000.5678},
      {2052, 24680.13579}};
  for (const auto& [at, value] : amounts) record.F64(at, value);
  // The pattern byte at the start of a string would be taken for its length. Setting it to the
  // capacity makes the text run to the field's last byte, so each byte of it is compared.
  for (const MappedField& field : kMappedFields) {
    if (field.kind == 's') record.Byte(field.at, static_cast<std::uint8_t>(field.capacity));
  }
  return record;
}

// A mapped field's value as the game state holds it, written as text.
std::string Bits(double value) {
  // Doubles are compared by their bit pattern, which is stricter than ==: 0.0 and -0.0 differ
  // here, and rounding in a decimal printout cannot hide a wrong low byte.
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return std::to_string(bits);
}
std::string Number(std::int64_t value) { return std::to_string(value); }

// Reads a field from Game by its name in kMappedFields. All readers return text, so that integers,
// doubles and strings fit one map. The value must be formatted as StoredField formats that kind,
// Bits for 'f' and Number for 'i' and 'b', or equal values would compare as different.
const std::map<std::string, std::function<std::string()>> kLoadedField = {
    {"CardHistory", [] { return Game.CardHistory.str(); }},
    {"Bank", [] { return Bits(Game.Bank); }},
    {"CarriedG", [] { return Number(Game.CarriedG); }},
    {"CarriedH", [] { return Number(Game.CarriedH); }},
    {"CarriedF", [] { return Number(Game.CarriedF); }},
    {"FeaturesTriggered", [] { return Number(Game.FeaturesTriggered); }},
    {"GamesPlayed", [] { return Number(Game.GamesPlayed); }},
    {"PlayerName", [] { return Game.PlayerName.str(); }},
    {"Credits", [] { return Bits(Game.Credits); }},
    {"BetPerLine", [] { return Number(Game.BetPerLine); }},
    {"ReelSpeed", [] { return Number(Game.ReelSpeed); }},
    {"WinCounter", [] { return Number(Game.WinCounter); }},
    {"Music", [] { return Number(Game.Music); }},
    {"FeatureMusic", [] { return Number(Game.FeatureMusic); }},
    {"Greetings", [] { return Number(Game.Greetings); }},
    {"Sounds", [] { return Number(Game.Sounds); }},
    {"SpinBeep", [] { return Number(Game.SpinBeep); }},
    {"ScatterSound", [] { return Number(Game.ScatterSound); }},
    {"RunInWindow", [] { return Number(Game.RunInWindow); }},
    {"Ultrafast", [] { return Number(Game.Ultrafast); }},
    {"CarriedC", [] { return Number(Game.CarriedC); }},
    {"CarriedD", [] { return Number(Game.CarriedD); }},
    {"BestWinBet", [] { return Number(Game.BestWinBet); }},
    {"BestFeatureWinBet", [] { return Number(Game.BestFeatureWinBet); }},
    {"GamesAtLastFeature", [] { return Number(Game.GamesAtLastFeature); }},
    {"CarriedFlag", [] { return Number(Game.CarriedFlag); }},
    {"TotalStaked", [] { return Bits(Game.TotalStaked); }},
    {"LifetimeNet", [] { return Bits(Game.LifetimeNet); }},
    {"CarriedE", [] { return Bits(Game.CarriedE); }},
    {"BestWin", [] { return Bits(Game.BestWin); }},
    {"BestFeatureWin", [] { return Bits(Game.BestFeatureWin); }},
    {"BestWinHash", [] { return Game.BestWinHash.str(); }},
    {"BestFeatureWinHash", [] { return Game.BestFeatureWinHash.str(); }},
    {"BestWinToken", [] { return Number(Game.BestWinToken); }},
    {"BestFeatureWinToken", [] { return Number(Game.BestFeatureWinToken); }},
    {"BestWinTokenText", [] { return Game.BestWinTokenText.str(); }},
    {"BestFeatureWinTokenText", [] { return Game.BestFeatureWinTokenText.str(); }},
    {"CarriedText1", [] { return Game.CarriedText1.str(); }},
    {"CarriedText2", [] { return Game.CarriedText2.str(); }},
    {"AutoplayShutoff", [] { return Bits(Game.AutoplayShutoff); }},
    {"ProgramPath", [] { return Game.ProgramPath.str(); }},
    {"CarriedA", [] { return Number(Game.CarriedA); }},
    {"AutoCutoff", [] { return Number(Game.AutoCutoff); }},
    {"CarriedB", [] { return Number(Game.CarriedB); }},
    {"FeatureTimer", [] { return Number(Game.FeatureTimer); }},
    {"JackpotSounds", [] { return Number(Game.JackpotSounds); }},
    {"UploadTag", [] { return Number(Game.UploadTag); }},
    {"PlayJackpots", [] { return Number(Game.PlayJackpots); }},
};

// The field's value as the record holds it at its offset, written as kLoadedField writes it.
std::string StoredField(const RecordBytes& record, const MappedField& field) {
  switch (field.kind) {
    case 'i': return Number(record.GetI32(field.at));
    case 'f': return Bits(record.GetF64(field.at));
    case 'b': return Number(record[field.at]);
    // Follows the length byte, which DistinctBytesFixture has set to the field's capacity.
    default: return record.GetText(field.at);
  }
}

// Gives each test a scratch folder of its own as the game's data folder. No profile exists at the
// start, so a test that wants one writes it before calling LoadPlayerProfile.
class PlayerProfileTest : public GameTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, so that nothing it does to Game can replace the folder assigned
    // after it.
    GameTest::SetUp();
    Game.DataDir = folder.Path();
  }
  std::string Path() const { return folder.Path() + "\\" + kProfileName; }
  // A sibling whose name is the data folder's plus "Z", not a folder inside it. It is not created
  // here, so in most tests a save finds no place for the copy.
  std::string CopyFolder() const { return folder.Path() + "Z"; }
  std::string CopyPath() const { return CopyFolder() + "\\" + kProfileName; }
  // Reads the file anew at each call, so a result kept from before a save does not follow it.
  RecordBytes Saved() const { return RecordBytes(ReadBytes(Path())); }

  ScratchFolder folder;
};

TEST_F(PlayerProfileTest, ProfileNamesLiveInTheDataFolderAndItsZTwin) {
  EXPECT_EQ(ProfilePath(), Path());
  EXPECT_EQ(ProfileCopyPath(), CopyPath());
}

// The expected values are written out as literals instead of taken from the table, so a mistake
// shared by the fixture and the table-driven comparison below would still be noticed here.
TEST_F(PlayerProfileTest, LoadsEveryFieldAtItsOffset) {
  WriteBytes(Path(), ProfileFixture().Bytes());
  LoadPlayerProfile();
  EXPECT_EQ(Game.CardHistory.str(), "31415926535897");
  EXPECT_EQ(Game.Bank, -1234.5);
  EXPECT_EQ(Game.GamesPlayed, 4321);
  EXPECT_EQ(Game.PlayerName.str(), "Wexmoor Player");
  EXPECT_EQ(Game.Credits, 98765.25);
  EXPECT_EQ(Game.BetPerLine, 400);
  EXPECT_EQ(Game.ReelSpeed, 7);
  EXPECT_EQ(Game.WinCounter, 0);
  EXPECT_EQ(Game.ScatterSound, 1);
  EXPECT_EQ(Game.GamesAtLastFeature, 4000);
  EXPECT_EQ(Game.CarriedFlag, 7);
  EXPECT_EQ(Game.BestWin, 123456);
  EXPECT_EQ(Game.BestFeatureWinHash.str(), "fedcba9876543210fedcba9876543210");
  EXPECT_EQ(Game.AutoplayShutoff, 250000);
  EXPECT_EQ(Game.ProgramPath.str(), "C:\\Games\\quintessa.exe");
  EXPECT_EQ(Game.FeatureTimer, 45);
  EXPECT_EQ(Game.UploadTag, 987654);
  EXPECT_EQ(Game.PlayJackpots, 1);
  EXPECT_EQ(Game.Version.str(), "18.180608") << "the stored version is not read";
  EXPECT_EQ(Game.ProfileMarker, 500097);
  EXPECT_EQ(hooks.gameScreenDraws.size(), 1u) << "the credits are redrawn once";
  EXPECT_TRUE(hooks.fileProblems.empty());
}

// Every mapped field, read from a record whose bytes all differ from their neighbours: a field
// read from the wrong place, or written to it, shows.
TEST_F(PlayerProfileTest, EveryFieldIsReadFromAndWrittenToItsOwnBytes) {
  const RecordBytes fixture = DistinctBytesFixture();
  WriteBytes(Path(), fixture.Bytes());
  LoadPlayerProfile();
  ASSERT_TRUE(hooks.fileProblems.empty());
  // Guards the two lists against drifting apart: a field added to one alone, or a key entered
  // twice in the map, changes one of the counts. A name that is merely misspelt makes at() throw
  // in the loop.
  ASSERT_EQ(kLoadedField.size(), std::size(kMappedFields));
  for (const MappedField& field : kMappedFields) {
    EXPECT_EQ(kLoadedField.at(field.name)(), StoredField(fixture, field)) << field.name << " at " << field.at;
  }

  ASSERT_TRUE(SPP());
  // The second half of the round trip. Reading and writing at the same wrong place could cancel
  // out in a plain load and save; here the load was first checked against the offsets, so matching
  // bytes now prove the writing side too.
  const RecordBytes saved = Saved();
  for (const MappedField& field : kMappedFields) {
    for (std::size_t i = 0; i < field.Size(); ++i) {
      EXPECT_EQ(saved[field.at + i], fixture[field.at + i]) << field.name << " byte " << i;
    }
  }
}

TEST_F(PlayerProfileTest, SavingWritesEveryFieldBackAtItsOffset) {
  const RecordBytes fixture = ProfileFixture();
  WriteBytes(Path(), fixture.Bytes());
  LoadPlayerProfile();
  ASSERT_TRUE(SPP());

  const RecordBytes saved = Saved();
  ASSERT_EQ(saved.Bytes().size(), kSize);
  for (const MappedField& field : kMappedFields) {
    for (std::size_t i = 0; i < field.Size(); ++i) {
      ASSERT_EQ(saved[field.at + i], fixture[field.at + i]) << field.name << " byte " << i;
    }
  }
  EXPECT_EQ(saved.GetI32(0), 0);
  // A save stamps the running version over the "1.0" of the fixture.
  EXPECT_EQ(saved.GetText(2003), "18.180608");
  // The text takes one length byte and nine characters, 2003 to 2012; the rest of its 21 bytes, up
  // to 2023, must be zero.
  for (std::size_t i = 2003 + 10; i < 2024; ++i) EXPECT_EQ(saved[i], 0) << i;
  EXPECT_EQ(saved.GetI32(2024), 0);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(saved[2028 + i], '*');
  // The fixture held 99 here and 0 at 2060, so both expectations fail if the loaded values are
  // passed through.
  EXPECT_EQ(saved.GetI32(2048), 0);
  EXPECT_EQ(saved.GetI32(2060), 500097);
  for (const Stretch& filler : kFillers) {
    for (std::size_t i = 0; i < filler.size; ++i) {
      // The filler is made of ASCII digits, not of the numbers 0 to 9: a zero byte fails this
      // check.
      const std::uint8_t digit = saved[filler.at + i];
      ASSERT_TRUE(digit >= '0' && digit <= '9') << filler.at + i;
    }
  }
  for (const Stretch& empty : kEmpty) {
    for (std::size_t i = 0; i < empty.size; ++i) ASSERT_EQ(saved[empty.at + i], 0) << empty.at + i;
  }
  // A save first writes the record under this name and then puts it in the profile's place, so
  // nothing may remain here after a success.
  EXPECT_FALSE(FileExists(Path() + ".new"));
}

TEST_F(PlayerProfileTest, AFreshFolderGetsANewProfileAndACopyThatIsNeverOverwritten) {
  // The copy needs this folder to exist beforehand, since a save does not create it.
  ASSERT_TRUE(CreateDirectoryA(CopyFolder().c_str(), nullptr));
  LoadPlayerProfile();

  const RecordBytes saved = Saved();
  ASSERT_EQ(saved.Bytes().size(), kSize);
  // The load itself has written the profile, with the new count of 1, before any test code asks
  // for a save.
  EXPECT_EQ(saved.GetI32(2103), 1) << "games played";
  EXPECT_EQ(saved.GetI32(2136), 8) << "bet per line";
  EXPECT_EQ(saved.GetI32(8074), 10) << "pick-game timer";
  EXPECT_EQ(saved.GetI32(2140), 2) << "reel speed";
  EXPECT_EQ(saved.GetI32(2148), 1) << "music";
  EXPECT_EQ(saved[7197], 1) << "carried flag";
  EXPECT_EQ(saved.GetF64(7552), 100000);
  EXPECT_EQ(saved.GetText(2064), "11111111111111");
  EXPECT_EQ(saved.GetI32(2060), 500097);
  EXPECT_EQ(Game.GamesPlayed, 1);
  EXPECT_EQ(Game.BetPerLine, 8);
  EXPECT_EQ(Game.BestWin, 100);
  EXPECT_EQ(Game.BestFeatureWin, 100);
  EXPECT_TRUE(hooks.fileProblems.empty());

  // The copy holds the first save (games played 0) and no later save replaced it.
  const RecordBytes copy(ReadBytes(CopyPath()));
  ASSERT_EQ(copy.Bytes().size(), kSize);
  // 0 against the 1 in the profile shows that the load saved more than once: first with no games
  // played, when the copy was made, then again after counting this one.
  EXPECT_EQ(copy.GetI32(2103), 0);
  Game.Credits = 5000;
  ASSERT_TRUE(SPP());
  // The copy still says 0 credits while the profile has moved on to 5000.
  EXPECT_EQ(RecordBytes(ReadBytes(CopyPath())).GetF64(2128), 0);
  EXPECT_EQ(Saved().GetF64(2128), 5000);
}

TEST_F(PlayerProfileTest, SavingWithoutTheZFolderStillSucceeds) {
  // No load comes first: SPP can write a profile straight from the state in Game.
  ASSERT_TRUE(SPP());
  EXPECT_TRUE(FileExists(Path()));
  EXPECT_EQ(GetFileAttributesA(CopyFolder().c_str()), INVALID_FILE_ATTRIBUTES);
}

// The draws of seed 0 computed outside this code base (Python): the first draws below 255 are 0,
// 8, 219, 51, 69, 170 ...; the record holds their leading digits, the first stretch then the
// second, 4049 draws in all.
TEST_F(PlayerProfileTest, TheFillerIsTheLeadingDigitOfEachDrawInOffsetOrder) {
  // The expected digits hold for this seed alone, and nothing may draw between here and
  // InitTeleDyne.
  SetRandSeed(0);
  TTeleDyne record;
  InitTeleDyne(record);
  const std::vector<std::uint8_t>& bytes = record.Record.Bytes();
  auto text = [&](std::size_t at, std::size_t count) { return std::string(bytes.begin() + at, bytes.begin() + at + count); };
  EXPECT_EQ(text(4, 12), "082561849121");
  // The last four digits of the first stretch, at 1805 to 1808. Checking the end as well as the
  // start catches a stretch that is too short or has slipped.
  EXPECT_EQ(text(4 + 1805 - 4, 4), "1211");
  // These digits continue the same sequence where the first stretch stopped, so swapping the order
  // of the two stretches would change both texts.
  EXPECT_EQ(text(2160, 12), "128128122727");
  EXPECT_EQ(text(2160 + 2244 - 4, 4), "1121");
  // The bytes just before and just after the first stretch stay zero, so the filling has not run
  // over either edge.
  EXPECT_EQ(bytes[3], 0);
  EXPECT_EQ(bytes[4 + 1805], 0);
  // The generator's state after 4049 draws. One draw more or fewer would leave another seed, even
  // if the digits looked right.
  EXPECT_EQ(RandSeed, 0xb072a4f1u);
}

// The seed is not set back between the saves, so the second filler comes from later draws. Any
// other byte that differs would mean that a save depends on something besides the game state.
TEST_F(PlayerProfileTest, TwoSavesOfTheSameStateDifferOnlyInTheFiller) {
  Game.GamesPlayed = 9;
  ASSERT_TRUE(SPP());
  const std::vector<std::uint8_t> first = ReadBytes(Path());
  ASSERT_TRUE(SPP());
  const std::vector<std::uint8_t> second = ReadBytes(Path());
  ASSERT_EQ(first.size(), kSize);
  ASSERT_EQ(second.size(), kSize);
  int differences = 0;
  for (std::size_t at = 0; at < kSize; ++at) {
    if (first[at] == second[at]) continue;
    ++differences;
    EXPECT_TRUE(InStretches(at, kFillers, 2)) << at;
  }
  // Without this the test would also pass if the filler were constant.
  EXPECT_GT(differences, 0);
}

// Walks through failure, repeated failure, success and failure again, to pin down both the kept
// file and how often the player is told.
TEST_F(PlayerProfileTest, AFailedSaveKeepsThePreviousProfileAndIsReported) {
  Game.Credits = 1000;
  ASSERT_TRUE(SPP());
  const std::vector<std::uint8_t> before = ReadBytes(Path());
  // Block the name of the new file so that the save cannot write it.
  ASSERT_TRUE(CreateDirectoryA((Path() + ".new").c_str(), nullptr));
  // The new amount makes a partly written or replaced profile visible in the byte comparison.
  Game.Credits = 2000;
  EXPECT_FALSE(SPP());
  // The second failure in a row returns false as well but adds no message.
  EXPECT_FALSE(SPP());
  EXPECT_EQ(ReadBytes(Path()), before);
  ASSERT_EQ(hooks.fileProblems.size(), 1u) << "reported once until a save works again";
  EXPECT_NE(hooks.fileProblems[0].find("could not be saved"), std::string::npos);
  EXPECT_NE(hooks.fileProblems[0].find("The last saved profile, \"" + Path() + "\", has been kept."),
            std::string::npos)
      << hooks.fileProblems[0];

  // With the name free again the save works, which also re-arms the report: the next failure
  // brings the count of messages to 2.
  ASSERT_TRUE(RemoveDirectoryA((Path() + ".new").c_str()));
  EXPECT_TRUE(SPP());
  EXPECT_EQ(Saved().GetF64(2128), 2000);
  ASSERT_TRUE(CreateDirectoryA((Path() + ".new").c_str(), nullptr));
  EXPECT_FALSE(SPP());
  EXPECT_EQ(hooks.fileProblems.size(), 2u);
  RemoveDirectoryA((Path() + ".new").c_str());
}

// Here the new file can be written and the step that fails is the later one, putting it in the
// profile's place. The new file must then be removed, and the folder that holds the name must be
// left alone.
TEST_F(PlayerProfileTest, ASaveWhoseNameIsTakenByAFolderFailsAndLeavesNoNewFileBehind) {
  ASSERT_TRUE(CreateDirectoryA(Path().c_str(), nullptr));
  EXPECT_FALSE(SPP());
  ASSERT_EQ(hooks.fileProblems.size(), 1u);
  EXPECT_NE(hooks.fileProblems[0].find("Cannot replace"), std::string::npos) << hooks.fileProblems[0];
  EXPECT_FALSE(FileExists(Path() + ".new"));
  EXPECT_TRUE(GetFileAttributesA(Path().c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  ASSERT_TRUE(RemoveDirectoryA(Path().c_str()));
}

TEST_F(PlayerProfileTest, AWrongSizedProfileIsKeptAsideAndDefaultsAreUsed) {
  // The files set aside pile up from one pass to the next, so each pass finds the earlier names
  // taken and moves to the next number. The order of the sizes and of these names therefore belong
  // together.
  std::vector<std::string> asideNames = {Path() + ".damaged", Path() + ".damaged-2",
                                         Path() + ".damaged-3", Path() + ".damaged-4"};
  // Empty, far too short, and one byte off on either side of the right size.
  const std::size_t sizes[] = {0, 100, kSize - 1, kSize + 1};
  for (std::size_t i = 0; i < 4; ++i) {
    // Makes the pass independent of the one before. The messages are cleared separately because
    // exactly one is expected for each damaged file.
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    hooks.fileProblems.clear();
    std::vector<std::uint8_t> bytes = ProfileFixture().Bytes();
    bytes.resize(sizes[i], 0x5A);
    WriteBytes(Path(), bytes);

    LoadPlayerProfile();

    // The file is kept byte for byte, including the 0x5A padding of the longer one; even the empty
    // file is kept.
    EXPECT_EQ(ReadBytes(asideNames[i]), bytes) << sizes[i];
    EXPECT_EQ(hooks.fileProblems.size(), 1u) << sizes[i];
    EXPECT_EQ(Game.Credits, 0) << sizes[i];
    EXPECT_EQ(Game.BetPerLine, 8) << sizes[i];
    EXPECT_EQ(Game.GamesPlayed, 1) << sizes[i];
    // The load has already put a full-sized new profile in the place of the damaged one.
    EXPECT_EQ(Saved().Bytes().size(), kSize);
  }
}

// A file that exists but cannot be opened is treated differently from a damaged one: it may be
// intact, so it is neither set aside nor replaced, and saving stays off.
TEST_F(PlayerProfileTest, AProfileThatCannotBeReadIsNeverOverwritten) {
  const std::vector<std::uint8_t> bytes = ProfileFixture().Bytes();
  WriteBytes(Path(), bytes);
  // Another program holds the file open for itself.
  HANDLE held = CreateFileA(Path().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  LoadPlayerProfile();
  // This returns false without a message of its own, which is why one problem is expected below.
  EXPECT_FALSE(SPP());
  // The handle was opened without sharing, so it has to be closed before the test can read the
  // file itself.
  CloseHandle(held);

  EXPECT_EQ(ReadBytes(Path()), bytes);
  ASSERT_EQ(hooks.fileProblems.size(), 1u) << "its message says already that nothing is saved";
  EXPECT_NE(hooks.fileProblems[0].find("will not be saved"), std::string::npos);
  EXPECT_EQ(Game.Credits, 0);
}

// What a failed save says it kept depends on what the folder holds in the profile's place.
TEST_F(PlayerProfileTest, AFailedSaveNeverClaimsAProfileThatWasNotKept) {
  struct Case {
    const char* name;
    // Runs after the folder has been emptied and before the name of the new file is blocked.
    std::function<void()> before;  // what the folder holds before the load
    const char* says;
  };
  // The damaged file has 100 bytes, which is enough to have it set aside for its size.
  const Case cases[] = {
      {"nothing saved yet", [] {}, "No profile has been saved yet."},
      {"a damaged profile set aside", [this] { WriteBytes(Path(), std::vector<std::uint8_t>(100, 0x42)); },
       "Your damaged profile is kept as \""},
  };
  for (const Case& c : cases) {
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    hooks.fileProblems.clear();
    // Clears what the previous pass may have left, so that the profile is absent unless `before`
    // writes one and the name ending in ".damaged" is free.
    DeleteFileA(Path().c_str());
    DeleteFileA((Path() + ".damaged").c_str());
    c.before();
    // The load tries to save a new profile in both cases; the folder with this name makes that
    // save fail.
    ASSERT_TRUE(CreateDirectoryA((Path() + ".new").c_str(), nullptr));
    LoadPlayerProfile();
    // Removed before the checks, so a failed assertion does not leave the folder behind.
    RemoveDirectoryA((Path() + ".new").c_str());
    ASSERT_FALSE(hooks.fileProblems.empty()) << c.name;
    // The last message is the one about saving; with a damaged file, an earlier one may report the
    // damage.
    const std::string& message = hooks.fileProblems.back();
    EXPECT_NE(message.find("could not be saved"), std::string::npos) << c.name << ": " << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    EXPECT_EQ(message.find("last saved profile"), std::string::npos) << c.name << ": " << message;
    // In the second case the damaged file has moved to its other name and no new one could be
    // written, so nothing is left here.
    EXPECT_FALSE(FileExists(Path())) << c.name;
  }
}

// ---- Values brought back into range ---------------------------------------------------------

// The fixture with one field replaced: a 32-bit integer ('i') or a double ('f') at `at`.
RecordBytes ProfileFixtureWith(std::size_t at, char kind, double stored) {
  // Starts from the valid fixture, so that whatever the load does differently comes from the one
  // replaced value.
  RecordBytes record = ProfileFixture();
  if (kind == 'i') {
    record.I32(at, static_cast<std::int32_t>(stored));
  } else {
    record.F64(at, stored);
  }
  return record;
}

// A stored value that a load corrects quietly, in contrast to DamageCase, whose values cost the
// whole file.
struct RangeCase {
  // Used as the test's name as well, so it must be unique in its list and made of letters, digits
  // or underscores.
  const char* name;
  std::size_t at;
  char kind;
  double stored;
  // Reads the field from Game after the load. Integers come back as doubles, so that one type
  // serves both kinds.
  std::function<double()> loaded;
  double expected;
};

class ProfileRangeTest : public PlayerProfileTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ProfileRangeTest, OutOfRangeValuesAreBroughtBack) {
  const RangeCase& c = GetParam();
  const RecordBytes record = ProfileFixtureWith(c.at, c.kind, c.stored);
  WriteBytes(Path(), record.Bytes());
  LoadPlayerProfile();
  EXPECT_EQ(c.loaded(), c.expected);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// The pairs sit on both sides of a limit: 20 is kept and 21 becomes 20; 3601 becomes 3600; a
// shutoff level of 5001 is kept while 5000 becomes ten million. Not each correction goes to the
// nearest limit: a reel speed of 0 becomes 2, the value of a new profile. A bet of 0 is raised to
// 1, but -8 and 801 count as damage below.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileRangeTest,
    ::testing::Values(
        RangeCase{"BetZero", 2136, 'i', 0, [] { return Game.BetPerLine; }, 1},
        RangeCase{"BetHighest", 2136, 'i', 800, [] { return Game.BetPerLine; }, 800},
        RangeCase{"ReelSpeedZero", 2140, 'i', 0, [] { return Game.ReelSpeed; }, 2},
        RangeCase{"ReelSpeedTooHigh", 2140, 'i', 21, [] { return Game.ReelSpeed; }, 20},
        RangeCase{"ReelSpeedHighest", 2140, 'i', 20, [] { return Game.ReelSpeed; }, 20},
        RangeCase{"TimerZero", 8074, 'i', 0, [] { return Game.FeatureTimer; }, 1},
        RangeCase{"TimerTooLong", 8074, 'i', 3601, [] { return Game.FeatureTimer; }, 3600},
        RangeCase{"BestWinNaN", 7222, 'f', kNaN, [] { return Game.BestWin; }, 100},
        RangeCase{"BestFeatureWinLow", 7230, 'f', 12, [] { return Game.BestFeatureWin; }, 100},
        RangeCase{"ShutoffAt5000", 7552, 'f', 5000, [] { return Game.AutoplayShutoff; }, 1e7},
        RangeCase{"ShutoffAt5001", 7552, 'f', 5001, [] { return Game.AutoplayShutoff; }, 5001},
        RangeCase{"ShutoffNaN", 7552, 'f', kNaN, [] { return Game.AutoplayShutoff; }, 1e7},
        RangeCase{"ShutoffNegative", 7552, 'f', -1, [] { return Game.AutoplayShutoff; }, 1e7}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// ---- Values a right-sized profile cannot hold -------------------------------------------------

struct DamageCase {
  // Serves as the test's name too, under the same rules as in RangeCase.
  const char* name;
  std::size_t at;
  char kind;
  double stored;
};

class ProfileDamageTest : public PlayerProfileTest, public ::testing::WithParamInterface<DamageCase> {};

// The file has the right size, so it is the value alone that condemns it. The whole profile is
// then replaced, not just the bad field: the bet returns to 8 although the fixture's 400 was
// valid.
TEST_P(ProfileDamageTest, IsSetAsideLikeAWrongSizedFile) {
  const DamageCase& c = GetParam();
  const RecordBytes record = ProfileFixtureWith(c.at, c.kind, c.stored);
  WriteBytes(Path(), record.Bytes());
  LoadPlayerProfile();

  EXPECT_EQ(ReadBytes(Path() + ".damaged"), record.Bytes()) << "kept as it was, beside";
  ASSERT_EQ(hooks.fileProblems.size(), 1u);
  // rfind with position 0 can match nowhere but at the start, so this asks whether the message
  // begins with the text.
  EXPECT_EQ(hooks.fileProblems[0].rfind("Your player profile was damaged (", 0), 0u) << hooks.fileProblems[0];
  EXPECT_NE(hooks.fileProblems[0].find("a new profile has been started"), std::string::npos);
  EXPECT_EQ(Game.Credits, 0);
  EXPECT_EQ(Game.Bank, 0);
  EXPECT_EQ(Game.BetPerLine, 8);
  EXPECT_EQ(Game.GamesPlayed, 1);
  EXPECT_EQ(Saved().GetF64(2128), 0) << "a new profile in its place";
}

// Amounts that are NaN or infinite, a pending win below 0 by however little, or one of 1e12 and
// above, and bets outside 0 to 800. The largest pending win accepted in the tests below is
// 999999999999, one short of the ceiling.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileDamageTest,
    ::testing::Values(DamageCase{"CreditsNaN", 2128, 'f', kNaN},
                      DamageCase{"CreditsInfinite", 2128, 'f', kInfinity},
                      DamageCase{"BankMinusInfinity", 2079, 'f', -kInfinity},
                      DamageCase{"TotalStakedNaN", 7198, 'f', kNaN},
                      DamageCase{"LifetimeNetInfinite", 7206, 'f', kInfinity},
                      DamageCase{"PendingWinNaN", 2052, 'f', kNaN},
                      DamageCase{"PendingWinInfinite", 2052, 'f', kInfinity},
                      DamageCase{"PendingWinNegative", 2052, 'f', -5},
                      DamageCase{"PendingWinJustBelowZero", 2052, 'f', -1e-300},
                      DamageCase{"PendingWinPastTheCreditCeiling", 2052, 'f', 1e12},
                      DamageCase{"PendingWinOfTenToThe300", 2052, 'f', 1e300},
                      DamageCase{"BetNegative", 2136, 'i', -8},
                      DamageCase{"BetAboveEightHundred", 2136, 'i', 801}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// ---- The pending win ---------------------------------------------------------------------------

TEST_F(PlayerProfileTest, ThePendingWinIsSavedInItsStretchAndIsPendingAgainAfterALoad) {
  // The win comes back as pending and is not added to the credits, which stay at the fixture's
  // amount. -0.0 is not below zero, so it loads as no win and does not count as damage.
  const struct {
    double stored;
    double pending;
  } cases[] = {{1234, 1234}, {0.5, 0.5}, {0, 0}, {-0.0, 0}, {999999999999, 999999999999}};
  for (const auto& c : cases) {
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    WriteBytes(Path(), ProfileFixture().F64(2052, c.stored).Bytes());
    LoadPlayerProfile();
    EXPECT_EQ(Game.SpinWin, c.pending) << c.stored;
    EXPECT_EQ(Game.ShownWin, c.pending) << c.stored;
    EXPECT_EQ(Game.Credits, 98765.25) << c.stored;
  }

  // Saved: the win not yet in the credits, and nothing else.
  const struct {
    // A negative or NaN SpinWin is stored as 0. Written as it stands, it would make the next load
    // set the profile aside.
    double spinWin;
    double stored;
  } saves[] = {{777, 777}, {0, 0}, {-3, 0}, {kNaN, 0}};
  for (const auto& c : saves) {
    Game.SpinWin = c.spinWin;
    ASSERT_TRUE(SPP());
    EXPECT_EQ(Saved().GetF64(2052), c.stored) << c.spinWin;
  }
  // Checked byte by byte because a comparison of doubles cannot tell 0.0 from -0.0, whose last
  // byte is 0x80.
  Game.SpinWin = 0;
  ASSERT_TRUE(SPP());
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(Saved()[2052 + i], 0) << "other programs see zeros";
}

TEST_F(PlayerProfileTest, TheGambledMarkTravelsWithThePendingWin) {
  // Loaded: the mark counts only with a win pending, and only as 1 (older profiles hold 0).
  const struct {
    // With 160 pending, a mark of 1 is taken and 0xAB, the fixture's junk, counts as not gambled.
    // With nothing pending, even a mark of 1 is ignored.
    double pending;
    std::uint8_t mark;
    std::uint8_t gambled;
  } loads[] = {{160, 1, 1}, {160, 0, 0}, {160, 0xAB, 0}, {0, 1, 0}};
  for (const auto& c : loads) {
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    WriteBytes(Path(), ProfileFixture().F64(2052, c.pending).Byte(1809, c.mark).Bytes());
    LoadPlayerProfile();
    EXPECT_EQ(Game.GambledThisWin, c.gambled) << c.pending << " " << int(c.mark);
    EXPECT_TRUE(hooks.fileProblems.empty());
  }

  // Saved into the first byte of the stretch at 1809, which holds nothing else; the file keeps its size.
  const struct {
    // The same rule on the way out: the mark is written as 1 only if SpinWin is above 0, so 0 and
    // -160 both give 0 although GambledThisWin is set.
    double spinWin;
    std::uint8_t gambled;
    std::uint8_t mark;
  } saves[] = {{160, 1, 1}, {160, 0, 0}, {0, 1, 0}, {-160, 1, 0}};
  for (const auto& c : saves) {
    Game.SpinWin = c.spinWin;
    Game.GambledThisWin = c.gambled;
    ASSERT_TRUE(SPP());
    const RecordBytes saved = Saved();
    ASSERT_EQ(saved.Bytes().size(), kSize);
    EXPECT_EQ(saved[1809], c.mark) << c.spinWin << " " << int(c.gambled);
    // The other 193 bytes of the stretch must stay zero whatever the mark is.
    for (std::size_t at = 1810; at < 1809 + 194; ++at) ASSERT_EQ(saved[at], 0) << at;
  }
}

// Compares the two ways of saving: SPP draws new filler and so moves RandSeed, while a checkpoint
// must leave the generator's sequence as it found it. The three stages are in order, since each
// depends on which filler was last loaded or saved.
TEST_F(PlayerProfileTest, ACheckpointRewritesTheLastFillerAndDrawsNothing) {
  // Before any save or load of this run there is no filler to write again: zeros.
  SetRandSeed(4711);
  Game.Credits = 1234;
  ASSERT_TRUE(SaveProfileCheckpoint());
  EXPECT_EQ(RandSeed, 4711u);
  EXPECT_EQ(Saved().GetF64(2128), 1234);
  // A zero byte, not the digit '0', which would be 0x30.
  EXPECT_EQ(Saved()[4], 0);

  // After a load, the loaded file's filler; after a save, that save's.
  WriteBytes(Path(), ProfileFixture().Bytes());
  LoadPlayerProfile();
  // Taken after the load, so that draws made while loading do not matter.
  const std::uint32_t seed = RandSeed;
  Game.SpinWin = 640;
  Game.GambledThisWin = 1;
  ASSERT_TRUE(SaveProfileCheckpoint());
  EXPECT_EQ(RandSeed, seed);
  RecordBytes checkpoint = Saved();
  EXPECT_EQ(checkpoint.GetF64(2052), 640);
  EXPECT_EQ(checkpoint[1809], 1);
  // The 7s of the fixture have survived, while the pending win and its mark beside them were
  // updated.
  for (const Stretch& filler : kFillers) {
    for (std::size_t i = 0; i < filler.size; ++i) ASSERT_EQ(checkpoint[filler.at + i], '7') << filler.at + i;
  }

  ASSERT_TRUE(SPP());
  const RecordBytes save = Saved();
  EXPECT_NE(RandSeed, seed) << "a save of play draws its filler";
  const std::uint32_t afterSave = RandSeed;
  Game.Credits = 999;
  ASSERT_TRUE(SaveProfileCheckpoint());
  EXPECT_EQ(RandSeed, afterSave);
  checkpoint = Saved();
  EXPECT_EQ(checkpoint.GetF64(2128), 999);
  // Skips the eight bytes of Credits, 2128 to 2135. The rest must match the save exactly, filler
  // included, as nothing else in Game has changed since.
  for (std::size_t at = 0; at < kSize; ++at) {
    if (at >= 2128 && at < 2136) continue;
    ASSERT_EQ(checkpoint[at], save[at]) << "only the credits changed, at " << at;
  }
}

// The rule that a load applies to this level holds for saving too, so the file does not receive a
// level that the next load would have to replace.
TEST_F(PlayerProfileTest, ALowShutoffLevelIsSavedAsTenMillion) {
  Game.AutoplayShutoff = 4000;
  ASSERT_TRUE(SPP());
  EXPECT_EQ(Saved().GetF64(7552), 1e7);
  Game.AutoplayShutoff = kNaN;
  ASSERT_TRUE(SPP());
  EXPECT_EQ(Saved().GetF64(7552), 1e7);
}

TEST_F(PlayerProfileTest, StoredTextsClaimingMoreThanTheirCapacityAreCut) {
  RecordBytes record = ProfileFixture();
  // The third argument is the length byte, here claiming 250 characters for a field of 20.
  // Believing it would read on into Credits, which starts right behind at 2128.
  record.Text(2107, std::string(20, 'P'), 250);
  record.Text(2064, std::string(14, '2'), 200);
  record.Text(7560, std::string(250, 'x'), 255);
  WriteBytes(Path(), record.Bytes());
  LoadPlayerProfile();
  EXPECT_EQ(Game.PlayerName.str(), std::string(20, 'P'));
  EXPECT_EQ(Game.CardHistory.str(), std::string(14, '2'));
  EXPECT_EQ(Game.ProgramPath.str(), std::string(250, 'x'));
  ASSERT_TRUE(SPP());
  // After the cut, the next save writes true lengths, so the false claim does not live on in the
  // file.
  EXPECT_EQ(Saved()[2107], 20);
  EXPECT_EQ(Saved()[2064], 14);
  EXPECT_EQ(Saved()[7560], 250);
}

TEST_F(GameTest, PayoutModeIsKeptWithinOneToFive) {
  // Pairs of the value set and the value expected: both limits stay as they are, and anything
  // beyond goes to the nearer one, so -3 gives 1 and 1000 gives 5.
  const std::int32_t cases[][2] = {{-3, 1}, {0, 1}, {1, 1}, {5, 5}, {6, 5}, {1000, 5}};
  for (const auto& c : cases) {
    Game.PayoutMode = c[0];
    BringGameValuesIntoRange();
    EXPECT_EQ(Game.PayoutMode, c[1]) << c[0];
  }
}

}  // namespace
