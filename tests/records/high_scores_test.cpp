// The top ten (its table, its file) and the token block in the registry.
#include <cmath>
#include <limits>
#include <vector>

#include "framework/record_io.h"
#include "high_score_test_support.h"
#include "records/high_scores.h"

namespace {

// A top-ten file of `count` records whose bytes all differ: win 1000 + 11k, date 40000 + 7k + 0.5.
std::vector<std::uint8_t> TopTenFile(int count) {
  RecordBuffer bytes(static_cast<std::size_t>(count) * kTopTenRecordSize);
  for (int k = 0; k < count; ++k) {
    // Wins fall and dates rise along the file, so a swapped or shifted record shows. With count 10
    // the first record holds 1000 + 11 * 10 = 1110 and date 40000.5, the last 1011 and 40063.5.
    bytes.PutF64(16 * k, 1000 + 11.0 * (count - k));
    bytes.PutF64(16 * k + 8, 40000 + 7.0 * k + 0.5);
  }
  return bytes.Bytes();
}

using HighScoresTest = HighScoreTest;

// Each case takes a new score object, fills its table by hand and makes one offer. The win moves
// in above the first lower entry and pushes entry 10 out. An equal entry is not beaten, so a table
// full of 50s refuses another 50.
TEST_F(HighScoresTest, AWinGoesBeforeTheFirstEntryItBeatsStrictly) {
  const std::vector<double> tens = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
  const std::vector<double> fifties(10, 50);
  const std::vector<double> zeros(10, 0);
  const struct {
    std::vector<double> table;
    double win;
    std::vector<double> after;
    int position;  // where the win went in, 0 when it did not
  } cases[] = {
      {tens, 95, {100, 95, 90, 80, 70, 60, 50, 40, 30, 20}, 2},
      {tens, 101, {101, 100, 90, 80, 70, 60, 50, 40, 30, 20}, 1},
      {tens, 90, {100, 90, 90, 80, 70, 60, 50, 40, 30, 20}, 3},  // an equal win goes after it
      {tens, 11, {100, 90, 80, 70, 60, 50, 40, 30, 20, 11}, 10},
      {tens, 10, tens, 0},
      {fifties, 50, fifties, 0},
      {fifties, 51, {51, 50, 50, 50, 50, 50, 50, 50, 50, 50}, 1},
      {zeros, 7, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {zeros, 0, zeros, 0},
  };
  for (const auto& c : cases) {
    THighScores& scores = MakeHighScores();
    for (int i = 1; i <= 10; ++i) scores.TopTen[i] = {c.table[i - 1], 30000.0 + i};
    scores.OfferScore(c.win);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(scores.TopTen[i].Win, c.after[i - 1]) << "win " << c.win << " entry " << i;
      // The new entry carries today's date; those that moved down keep theirs.
      const double date = c.position == 0 || i < c.position ? 30000.0 + i : i == c.position ? 45000.0 : 30000.0 + i - 1;
      // For 90 offered to the tens the position is 3: entry 2 keeps 30002, entry 3 gets 45000, and
      // entry 4 holds 30003, which came down from entry 3.
      EXPECT_EQ(scores.TopTen[i].Date, date) << "win " << c.win << " entry " << i;
    }
    // A refused win must leave no file behind. The check relies on the deletion below: a file left
    // over from one case would fail the next refused win.
    EXPECT_EQ(FileExists(TopTenPath()), c.position != 0) << "win " << c.win;
    DeleteFileA(TopTenPath().c_str());
  }
}

TEST_F(HighScoresTest, NothingEntersDuringABonusFeature) {
  THighScores& scores = MakeHighScores();
  // Set after the object is made, so it is the offer that meets the running feature. The table is
  // empty, and 5000 would otherwise take entry 1.
  Game.FeatureActive = 1;
  scores.OfferScore(5000);
  EXPECT_EQ(scores.TopTen[1].Win, 0);
  EXPECT_FALSE(FileExists(TopTenPath()));
}

TEST_F(HighScoresTest, AnEntryRewritesTheFileAsExactlyTenRecords) {
  THighScores& scores = MakeHighScores();
  for (int i = 1; i <= 10; ++i) scores.TopTen[i] = {1000.0 - i, 44000.0 + i};
  scores.OfferScore(2500);
  const std::vector<std::uint8_t> bytes = ReadBytes(TopTenPath());
  ASSERT_EQ(bytes.size(), 160u);
  const RecordBuffer file(bytes, 160);
  EXPECT_EQ(file.GetF64(0), 2500);
  EXPECT_EQ(file.GetF64(8), 45000);
  for (int i = 2; i <= 10; ++i) {
    // Entry i now holds what entry i - 1 held: at i = 2, offset 16 has win 999 and offset 24 has
    // date 44001. The old entry 10, a win of 990, has dropped out.
    EXPECT_EQ(file.GetF64(16 * (i - 1)), 1000.0 - (i - 1)) << i;
    EXPECT_EQ(file.GetF64(16 * (i - 1) + 8), 44000.0 + (i - 1)) << i;
  }
}

TEST_F(HighScoresTest, LoadingReadsAtMostTenRecordsInOrder) {
  // Counts below, at and above the table's ten. Entries past the end of a short file stay at 0,
  // and of 14 records the last four are left out. The file is written before the object is made,
  // because making it is what loads the table.
  for (int count : {0, 3, 10, 14}) {
    const std::vector<std::uint8_t> file = TopTenFile(count);
    WriteBytes(TopTenPath(), file);
    THighScores& scores = MakeHighScores();
    const RecordBuffer records(file, file.size());
    for (int i = 1; i <= 10; ++i) {
      const double win = i <= count ? records.GetF64(16 * (i - 1)) : 0;
      const double date = i <= count ? records.GetF64(16 * (i - 1) + 8) : 0;
      EXPECT_EQ(scores.TopTen[i].Win, win) << count << " records, entry " << i;
      EXPECT_EQ(scores.TopTen[i].Date, date) << count << " records, entry " << i;
    }
  }
}

// Bytes that all differ from one run of the generator to the next place, from a fixed seed.
std::vector<std::uint8_t> NoiseBytes(std::size_t count, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(count);
  for (std::uint8_t& byte : bytes) {
    // A linear congruential step. The unsigned product wraps at 32 bits, so a given seed yields
    // the same bytes on every run. The byte comes from bits 23 to 30, as the low bits of such a
    // generator repeat quickly.
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(seed >> 23);
  }
  return bytes;
}

// A damaged file must cost the player nothing but the old table: loading leaves it empty, the
// original bytes move to the same name with .damaged added, one message gives the fault and that
// name, and the next win is saved as usual.
TEST_F(HighScoresTest, ADamagedFileIsSetAsideToldOnceAndANewTopTenStarted) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A good file whose one value is then spoiled: `entry` (1..) gets `win` and `date`.
  auto spoiled = [](int entry, double win, double date) {
    RecordBuffer bytes(TopTenFile(10), 160);
    bytes.PutF64(16 * (entry - 1), win);
    bytes.PutF64(16 * (entry - 1) + 8, date);
    return bytes.Bytes();
  };
  std::vector<std::uint8_t> cut = TopTenFile(3);
  // 48 - 7 = 41 bytes: two whole records and a third without its end.
  cut.resize(cut.size() - 7);
  // The first ten records read well: only the whole file's size shows the damage.
  std::vector<std::uint8_t> overlong = TopTenFile(14);
  const std::vector<std::uint8_t> tail = NoiseBytes(7, 14);
  overlong.insert(overlong.end(), tail.begin(), tail.end());
  // Apart from the noise, each file is a good one with a single fault. The 1 MiB case is 65536
  // whole records, so its size passes and the fault is found at entry 1. The 1200 in entry 3 is
  // above the 1099 before it, and 1e16 is past 2^53, where a double no longer holds every whole
  // number.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* problem;
  } cases[] = {
      {"17 random bytes", NoiseBytes(17, 17), "17 bytes are not a whole number of records"},
      {"1 MiB of random bytes", NoiseBytes(1 << 20, 1), "entry 1 "},
      {"a cut last record", cut, "41 bytes are not a whole number of records"},
      {"14 good records and 7 bytes more", overlong, "231 bytes are not a whole number of records"},
      {"a win that is not a number", spoiled(4, nan, 40021.5), "entry 4 holds a win that is not"},
      {"an infinite win", spoiled(1, inf, 40000.5), "entry 1 holds a win that is not"},
      {"a negative win", spoiled(10, -1, 40063.5), "entry 10 holds a win that is not"},
      {"a win with cents", spoiled(2, 1098.5, 40007.5), "entry 2 holds a win that is not"},
      {"a win past whole numbers", spoiled(1, 1e16, 40000.5), "entry 1 holds a win that is not"},
      {"a win above the one before it", spoiled(3, 1200, 40014.5), "entry 3 holds a win above the one before it"},
      {"a date that is not a number", spoiled(5, 1066, nan), "entry 5 holds a date that cannot be"},
      {"a date before 1900", spoiled(6, 1055, -1), "entry 6 holds a date that cannot be"},
      {"a date after 9999", spoiled(7, 1044, 2958466), "entry 7 holds a date that cannot be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    const std::string aside = TopTenPath() + ".damaged";
    DeleteFileA(aside.c_str());
    WriteBytes(TopTenPath(), c.bytes);
    THighScores& scores = MakeHighScores();
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(scores.TopTen[i].Win, 0) << i;
      EXPECT_EQ(scores.TopTen[i].Date, 0) << i;
    }
    const std::vector<std::string> told = EventsStartingWith("problem:");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(std::string("problem:Your top ten was damaged (") + c.problem, 0), 0u) << told[0];
    EXPECT_NE(told[0].find(aside), std::string::npos) << told[0];
    EXPECT_FALSE(FileExists(TopTenPath()));
    EXPECT_TRUE(ReadBytes(aside) == c.bytes) << "kept as it was";

    // The next win starts a new file; the damaged one stays aside.
    scores.OfferScore(500);
    const std::vector<std::uint8_t> fresh = ReadBytes(TopTenPath());
    ASSERT_EQ(fresh.size(), 160u);
    EXPECT_EQ(RecordBuffer(fresh, 160).GetF64(0), 500);
    // Offset 16 is the win of entry 2, still 0. Empty entries take their full 16 bytes in the
    // file, which keeps it at 160.
    EXPECT_EQ(RecordBuffer(fresh, 160).GetF64(16), 0);
    EXPECT_TRUE(ReadBytes(aside) == c.bytes);
    EXPECT_EQ(EventsStartingWith("problem:").size(), 1u);
    DeleteFileA(TopTenPath().c_str());
  }
}

TEST_F(HighScoresTest, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
  const std::vector<std::uint8_t> damaged = NoiseBytes(33, 5);
  WriteBytes(TopTenPath(), damaged);
  // Held open without sharing deletion: it can be read but not renamed.
  HANDLE held = CreateFileA(TopTenPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  THighScores& scores = MakeHighScores();
  // Released before a save is tried. This handle no longer blocks a write from here on, so the
  // refusals below come from the object remembering that the file could not be moved.
  CloseHandle(held);
  const std::vector<std::string> told = EventsStartingWith("problem:");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("could not be set aside. It will not be overwritten"), std::string::npos) << told[0];
  scores.OfferScore(700);
  EXPECT_EQ(scores.TopTen[1].Win, 700) << "the table of this run goes on";
  EXPECT_FALSE(scores.SaveTop10());
  EXPECT_EQ(ReadBytes(TopTenPath()), damaged);
  EXPECT_EQ(EventsStartingWith("problem:").size(), 1u) << "told once";
}

TEST_F(HighScoresTest, AGoodFileWithEmptyEntriesAndDatesWithTimesIsRead) {
  RecordBuffer bytes(TopTenFile(10), 160);
  // Entries 7 to 10 become win 0 with date 0, the form in which unfilled entries are kept, so
  // loading must not count them as damage. The half days in the other dates are times of day and
  // must pass too.
  for (int entry = 7; entry <= 10; ++entry) {
    bytes.PutF64(16 * (entry - 1), 0);
    bytes.PutF64(16 * (entry - 1) + 8, 0);
  }
  WriteBytes(TopTenPath(), bytes.Bytes());
  THighScores& scores = MakeHighScores();
  EXPECT_EQ(scores.TopTen[1].Win, 1110);
  EXPECT_EQ(scores.TopTen[6].Date, 40035.5);
  EXPECT_TRUE(scores.TopTen[7].Empty());
  EXPECT_TRUE(EventsStartingWith("problem:").empty());
  EXPECT_TRUE(FileExists(TopTenPath()));
}

TEST_F(HighScoresTest, AFailedSaveIsToldOnceAndKeepsTheTable) {
  THighScores& scores = MakeHighScores();
  // Changed after the object is made, so loading is unaffected and saving meets a folder that does
  // not exist. Two wins enter the table but one message is logged, and the failure takes neither
  // win back out.
  Game.DataDir = folder.Path() + "\\missing-folder";
  scores.OfferScore(100);
  scores.OfferScore(200);
  EXPECT_EQ(EventsStartingWith("problem:").size(), 1u);
  EXPECT_EQ(scores.TopTen[1].Win, 200);
  EXPECT_EQ(scores.TopTen[2].Win, 100);
}

TEST_F(HighScoresTest, AMissingTokenIsWrittenWithTheDefaultsByteByByte) {
  MakeHighScores();
  const std::vector<std::uint8_t> block = StoredTokenBlock();
  ASSERT_EQ(block.size(), kTokenBlockSize);
  // The layout is a 4-byte number at 0, a length byte at 4 with room for 45 characters, and a
  // length byte at 50 with room for 41, which ends at 51 + 41 = 92. The zero fill demands that the
  // bytes after each text are zero as well.
  std::vector<std::uint8_t> expected(kTokenBlockSize, 0);
  expected[0] = 1;  // token number 1, little-endian
  const std::string text = "{681DA11E-9B5F-4E9B-ACB1-672508CC5800}";
  expected[4] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), expected.begin() + 5);
  const std::string fixed = "Hv7;Qe2=Wn9`Rk4/Tb6*Ym1$Uc8Zx3Ls";
  expected[50] = static_cast<std::uint8_t>(fixed.size());
  std::copy(fixed.begin(), fixed.end(), expected.begin() + 51);
  EXPECT_EQ(block, expected);
  EXPECT_EQ(HighScores->TokenNumber(), 1);
  EXPECT_EQ(HighScores->TokenText(), text);
}

TEST_F(HighScoresTest, AStoredTokenIsReadAndClearsTheRecordsOfOlderTokens) {
  RecordBuffer block(kTokenBlockSize);
  block.PutI32(0, 0x01020307);  // bytes that differ: a shifted field shows
  block.PutShortString(4, 45, "Winter season");
  block.PutShortString(50, 41, "anything");
  StoreTokenBlock(block.Bytes());
  // The two tags test the boundary: the normal record's equals the stored number and is kept, the
  // feature record's is one lower and counts as older. All of this must be set before the object
  // is made, since that is when records are cleared.
  Game.BestWin = 5000;
  Game.BestWinToken = 0x01020307;
  Game.BestWinTokenText = "Winter season";
  Game.CarriedText1 = "normal spare";
  Game.BestFeatureWin = 9000;
  Game.BestFeatureWinToken = 0x01020306;
  Game.BestFeatureWinTokenText = "Autumn season";
  Game.CarriedText2 = "feature spare";

  THighScores& scores = MakeHighScores();
  EXPECT_EQ(scores.TokenNumber(), 0x01020307);
  EXPECT_EQ(scores.TokenText(), "Winter season");
  // The normal record carries the current token and stays; the feature record is older.
  EXPECT_EQ(Game.BestWin, 5000);
  EXPECT_EQ(Game.CarriedText1.str(), "normal spare");
  EXPECT_EQ(Game.BestFeatureWin, 0);
  EXPECT_EQ(Game.BestFeatureWinToken, 0);
  EXPECT_EQ(Game.BestFeatureWinTokenText.str(), "");
  EXPECT_EQ(Game.CarriedText2.str(), "");
  EXPECT_EQ(StoredTokenBlock(), block.Bytes()) << "a stored token is not rewritten";
  EXPECT_TRUE(FileExists(folder.Path() + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-g.txt")) << "the profile is saved";
}

// Every value of the test key: name, type and bytes.
struct TStoredValue {
  std::string Name;
  DWORD Type = 0;
  std::vector<std::uint8_t> Bytes;
  bool operator==(const TStoredValue& other) const {
    return Name == other.Name && Type == other.Type && Bytes == other.Bytes;
  }
};

// Asks Windows directly so that the type comes back too, whatever it is. The first query passes no
// buffer and gets type and size, the second fetches the bytes. If the key or the value is missing,
// the result has no bytes.
TStoredValue StoredValue(const std::string& name) {
  TStoredValue value{name};
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKey(kTestRecordsKey, false)) return value;
  HKEY key = registry.CurrentKey();
  DWORD size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &value.Type, nullptr, &size) == ERROR_SUCCESS) {
    value.Bytes.resize(size);
    RegQueryValueExA(key, name.c_str(), nullptr, &value.Type, value.Bytes.empty() ? nullptr : value.Bytes.data(), &size);
  }
  return value;
}

// Can store bytes under a type that does not suit them, which the damaged cases need. A failed
// assertion returns from this helper alone and the calling test runs on; such assertions also
// require the void return type.
void StoreValue(const std::string& name, DWORD type, const std::vector<std::uint8_t>& bytes) {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey(kTestRecordsKey, true));
  ASSERT_EQ(RegSetValueExA(registry.CurrentKey(), name.c_str(), 0, type, bytes.empty() ? nullptr : bytes.data(),
                           static_cast<DWORD>(bytes.size())),
            ERROR_SUCCESS);
}

// A token block whose bytes all differ, token number 0x01020307.
RecordBuffer DistinctTokenBlock() {
  RecordBuffer block(kTokenBlockSize);
  // The fill comes before the fields, which it would otherwise overwrite. The last byte gets 0x90
  // + 91 = 0xEB, so nothing wraps around and no value repeats.
  for (std::size_t i = 0; i < kTokenBlockSize; ++i) block.PutU8(i, static_cast<std::uint8_t>(0x90 + i));
  block.PutI32(0, 0x01020307);
  block.PutShortString(4, 45, "Winter season");
  block.PutShortString(50, 41, "anything");
  return block;
}

TEST_F(HighScoresTest, ADamagedTokenIsKeptAsideToldOnceAndTheDefaultTokenTakesItsPlace) {
  const std::vector<std::uint8_t> good = DistinctTokenBlock().Bytes();
  // Used to set a length byte one past its field: 46 where 45 characters fit, 42 where 41 do. The
  // block keeps its right size, so the length itself has to be checked to find the fault.
  auto with = [&good](std::size_t at, std::uint8_t byte) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = byte;
    return bytes;
  };
  auto numbered = [&good](std::int32_t number) {
    RecordBuffer block(good, kTokenBlockSize);
    block.PutI32(0, number);
    return block.Bytes();
  };
  const std::vector<std::uint8_t> fiveBytes = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5};
  const struct {
    const char* what;
    DWORD type;
    std::vector<std::uint8_t> bytes;
    const char* problem;
  } cases[] = {
      {"five bytes", REG_BINARY, fiveBytes, "it holds 5 bytes instead of 92"},
      {"empty", REG_BINARY, {}, "it holds 0 bytes instead of 92"},
      {"one byte short", REG_BINARY, std::vector<std::uint8_t>(good.begin(), good.end() - 1), "it holds 91 bytes"},
      {"one byte long", REG_BINARY, [&] { auto b = good; b.push_back(0x5A); return b; }(), "it holds 93 bytes"},
      {"text, not binary", REG_SZ, good, "it is not binary data"},
      {"token number 0", REG_BINARY, numbered(0), "its token number is below 1"},
      {"a negative token number", REG_BINARY, numbered(-7), "its token number is below 1"},
      {"a token text past its field", REG_BINARY, with(4, 46), "its token text is longer than its field"},
      {"a fixed text past its field", REG_BINARY, with(50, 42), "its fixed text is longer than its field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the .damaged name as well. Were it still taken, this case's value would be kept under
    // .damaged-2 and the check on the first name would fail.
    DeleteTestRecordsKey();
    StoreValue(kTokenValue, c.type, c.bytes);
    // Set again for every case, since making the object clears the feature record. Against the
    // default number 1, tag 2 is later and stays, while tag 0 is older and goes.
    Game.BestWin = 5000;
    Game.BestWinToken = 2;
    Game.BestFeatureWin = 6000;
    Game.BestFeatureWinToken = 0;
    log.clear();
    THighScores& scores = MakeHighScores();
    EXPECT_EQ(scores.TokenNumber(), 1);
    EXPECT_EQ(scores.TokenText(), kTokenValue);
    EXPECT_EQ(StoredTokenBlock().size(), kTokenBlockSize) << "the default token in its place";
    const std::string aside = std::string(kTokenValue) + ".damaged";
    EXPECT_TRUE(StoredValue(aside) == (TStoredValue{aside, c.type, c.bytes})) << "kept as it was";
    const std::vector<std::string> told = EventsStartingWith("problem:");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(std::string("was damaged (") + c.problem), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(aside), std::string::npos) << told[0];
    EXPECT_EQ(Game.BestWin, 5000) << "a record of a later token stays";
    EXPECT_EQ(Game.BestFeatureWin, 0) << "one of no token is cleared, as under the first token";

    // The next start reads the default token without a word.
    log.clear();
    // This deletes the object made above, so the reference scores must not be used past this
    // point.
    MakeHighScores();
    EXPECT_TRUE(EventsStartingWith("problem:").empty());
  }
}

TEST_F(HighScoresTest, AnotherDamagedTokenIsKeptBesideTheFirstAndNeverOverBoth) {
  const std::string name = kTokenValue;
  const std::vector<std::uint8_t> first = {0x11, 0x22, 0x33};
  const std::vector<std::uint8_t> second = {0x44, 0x55, 0x66, 0x77};
  StoreValue(name + ".damaged", REG_BINARY, first);
  StoreValue(kTokenValue, REG_BINARY, second);
  MakeHighScores();
  EXPECT_TRUE(StoredValue(name + ".damaged") == (TStoredValue{name + ".damaged", REG_BINARY, first}));
  EXPECT_TRUE(StoredValue(name + ".damaged-2") == (TStoredValue{name + ".damaged-2", REG_BINARY, second}));

  // With no free name left the damaged value stays where it is, and no token is written over it.
  const std::vector<std::uint8_t> third = {0x88, 0x99};
  // With .damaged and .damaged-2 already in use, every name up to .damaged-100 is now taken, and
  // the search is expected to give up there.
  for (int n = 3; n <= 100; ++n) StoreValue(name + ".damaged-" + std::to_string(n), REG_BINARY, {0x01});
  StoreValue(kTokenValue, REG_BINARY, third);
  log.clear();
  THighScores& scores = MakeHighScores();
  const std::vector<std::string> told = EventsStartingWith("problem:");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("could not be kept aside. It will not be overwritten"), std::string::npos) << told[0];
  EXPECT_EQ(scores.TokenNumber(), 1);
  // The update changes the token in memory but is not written, because that would destroy the
  // damaged value that could not be moved.
  scores.HandleServerReply("TOKENUPDATE*8*Summer");
  EXPECT_EQ(scores.TokenNumber(), 8) << "the new token serves this run";
  EXPECT_TRUE(StoredValue(kTokenValue) == (TStoredValue{kTokenValue, REG_BINARY, third}));
}

TEST_F(HighScoresTest, ATokenUpdateStoresTheTokenAndClearsOlderRecords) {
  THighScores& scores = MakeHighScores();
  // Tags 6 and 7 lie just below and at the number the reply brings. They are set after the object
  // is made, so the clearing checked below is the work of the reply.
  Game.BestWin = 4000;
  Game.BestWinToken = 6;
  Game.BestWinTokenText = "six";
  Game.BestFeatureWin = 8000;
  Game.BestFeatureWinToken = 7;
  Game.BestFeatureWinTokenText = "seven";
  log.clear();
  scores.HandleServerReply("TOKENUPDATE*7*Spring season");
  EXPECT_EQ(log.front(), std::string("inform:") + kTokenResetText);
  EXPECT_EQ(scores.TokenNumber(), 7);
  EXPECT_EQ(scores.TokenText(), "Spring season");
  const std::vector<std::uint8_t> stored = StoredTokenBlock();
  ASSERT_EQ(stored.size(), kTokenBlockSize);
  EXPECT_EQ(RecordBuffer(stored, kTokenBlockSize).GetI32(0), 7);
  EXPECT_EQ(RecordBuffer(stored, kTokenBlockSize).GetShortString(4, 45), "Spring season");
  EXPECT_EQ(Game.BestWin, 0) << "tagged 6: cleared";
  EXPECT_EQ(Game.BestWinTokenText.str(), "");
  EXPECT_EQ(Game.BestFeatureWin, 8000) << "tagged 7: kept";
  EXPECT_EQ(Game.BestFeatureWinTokenText.str(), "seven");
}

TEST_F(HighScoresTest, RepliesThatAreNotTokenUpdatesChangeNothingStored) {
  THighScores& scores = MakeHighScores();
  Game.BestWin = 4000;
  // Tagged with the current number 1, so this win would be lost if the first reply were taken as
  // an update to token 7.
  Game.BestWinToken = 1;
  const std::vector<std::uint8_t> before = StoredTokenBlock();
  // The first two look like updates but lack a text or a readable number. An empty or HTML reply
  // gives the same general error, one starting with "-*" is dropped without a word, and other
  // plain text is shown as it is.
  const struct {
    const char* reply;
    const char* shown;  // the event logged, or "" for none
  } cases[] = {
      {"TOKENUPDATE*7*", "error:Highscores server error, please contact support or try again later."},
      {"TOKENUPDATE*seven*text", "error:Highscores server error, please contact support or try again later."},
      {"<html>Fatal error</html>", "error:Highscores server error, please contact support or try again later."},
      {"", "error:Highscores server error, please contact support or try again later."},
      {"-*You are first!", ""},
      {"Score entered at rank 4", "inform:Score entered at rank 4"},
  };
  for (const auto& c : cases) {
    log.clear();
    scores.HandleServerReply(c.reply);
    // An empty string here means that no event is expected, so the log must be empty rather than
    // hold an empty entry.
    if (*c.shown) {
      EXPECT_EQ(log, TEventLog{c.shown}) << c.reply;
    } else {
      EXPECT_TRUE(log.empty()) << c.reply;
    }
    EXPECT_EQ(scores.TokenNumber(), 1) << c.reply;
    EXPECT_EQ(StoredTokenBlock(), before) << c.reply;
    EXPECT_EQ(Game.BestWin, 4000) << c.reply;
  }
}

TEST_F(HighScoresTest, TheTopTenScreenListsEveryEntryAndStarsTheBestWin) {
  THighScores& scores = MakeHighScores();
  for (int i = 1; i <= 10; ++i) scores.TopTen[i] = {0, 0};
  scores.TopTen[1] = {250000, 45000};  // 3/15/2023
  scores.TopTen[2] = {123456, 44927};  // 1/1/2023
  scores.TopTen[3] = {250000, 44000};
  scores.TopTen[4] = {1, 43101};       // 1/1/2018
  // The star goes by amount, not by place: entries 1 and 3 both hold 250000 and both get it.
  // Amounts are in cents, so 250000 shows as $2,500.00 and 1 as $0.01.
  Game.BestWin = 250000;
  Game.BestFeatureWin = 1000;
  PayTimer.SetEnabled(true);
  FlashTimer.SetEnabled(true);
  log.clear();
  scores.ShowTop10(true);
  EXPECT_FALSE(PayTimer.Enabled());
  EXPECT_FALSE(FlashTimer.Enabled());
  EXPECT_EQ(scores.ViewUp, 1);
  // The empty entries 5..10 draw nothing: no date of day 0, no amount of $0.00.
  EXPECT_EQ(log, (TEventLog{"front", "open:HSBack/4", "picture:HSBack@0,0", "flip",
                            "row:1:Date: 3/15/2023|*|Total win: $2,500.00", "row:2:Date: 1/1/2023||Total win: $1,234.56",
                            "row:3:Date: 6/18/2020|*|Total win: $2,500.00", "row:4:Date: 1/1/2018||Total win: $0.01",
                            "flip"}));

  log.clear();
  scores.CloseTop10();
  EXPECT_EQ(log, (TEventLog{"prep", "backdrop:" + std::to_string(0.0), "reels:1", "reel display"}));
  EXPECT_EQ(scores.ViewUp, 0);
}

TEST_F(HighScoresTest, TheBestOfAFeatureRecordIsStarredToo) {
  THighScores& scores = MakeHighScores();
  scores.TopTen[4] = {9000, 45000};
  Game.BestWin = 100;
  Game.BestFeatureWin = 9000;
  EXPECT_TRUE(scores.Row(4, 9000).Best);
  EXPECT_FALSE(scores.Row(5, 9000).Best);
  // The second argument is the best win to compare with. An empty entry's win of 0 would equal a
  // best win of 0, so emptiness has to rule out the star by itself.
  EXPECT_TRUE(scores.Row(5, 0).Empty);
  EXPECT_FALSE(scores.Row(5, 0).Best) << "no star for empty rows when there is no best win";
  log.clear();
  // With false the rows are still drawn, but the backdrop is not flipped. The star follows the
  // feature record of 9000, not the lower normal record of 100.
  scores.ShowTop10(false);
  EXPECT_TRUE(Logged("row:4:Date: 3/15/2023|*|Total win: $90.00"));
  EXPECT_EQ(EventsStartingWith("row:").size(), 1u);
  EXPECT_EQ(EventsStartingWith("flip").size(), 0u);
}

}  // namespace
