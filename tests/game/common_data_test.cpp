#include "game/common_data.h"

#include <windows.h>

#include "framework/registry.h"
#include "game/game_hooks.h"
#include "game/registry_values.h"
#include "game_test_support.h"
#include "gtest_win.h"

namespace {

const char kTestValue[] = "{quintessa-app-tests-settings}";

class CommonDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Delete();
    InstallGameHooks(&hooks);
  }
  void TearDown() override {
    InstallGameHooks(nullptr);
    Delete();
  }
  // The test's value and every copy of it kept aside.
  static void Delete() {
    TRegistry registry;
    if (!registry.OpenKey(kSettingsKey, true)) return;
    for (const std::string& name : registry.GetValueNames())
      if (name.rfind(kTestValue, 0) == 0) registry.DeleteValue(name);
  }
  static int StoredSize() {
    TRegistry registry;
    registry.OpenKey(kSettingsKey, true);
    return registry.GetDataSize(kTestValue);
  }
  static TRegistryValue Stored(const std::string& name) {
    TRegistry registry;
    registry.OpenKey(kSettingsKey, true);
    return ReadRegistryValue(registry, name);
  }
  static void Store(const std::string& name, DWORD type, const std::vector<std::uint8_t>& bytes) {
    StoreRegistryValue(kSettingsKey, name, type, bytes);
  }
  // A record holding none of the defaults.
  static void SetOtherThanDefaults(TCommonData& data) {
    data.ShowWinsDollars = 0;
    data.StatsPlayerName = "Ilse";
    data.Fastbars = 0;
    data.AutoplayOffAtFeature = 1;
    data.ForceFullScreen = 0;
    data.NewBestWinToUpload = 1;
  }
  static std::string DefaultBytes() {
    TCommonData defaults;
    defaults.SetDefaults();
    return defaults.ToBytes();
  }

  RecordingHooks hooks;
};

}  // namespace

TEST_F(CommonDataTest, AMissingValueComesBackWithTheDefaults) {
  TCommonData data;
  data.ForceFullScreen = 0;
  data.ShowWinsDollars = 0;
  data.LoadSave(kSettingsKey, kTestValue, true, false);
  EXPECT_EQ(data.ForceFullScreen, 1);
  EXPECT_EQ(data.ShowWinsDollars, 1);
  EXPECT_EQ(data.Fastbars, 1);
  EXPECT_EQ(data.Unused38, 1);
  EXPECT_EQ(data.NewBestWinToUpload, 0);
  EXPECT_EQ(StoredSize(), 41);
}

TEST_F(CommonDataTest, SavedValuesLoadBack) {
  TCommonData data;
  data.LoadSave(kSettingsKey, kTestValue, true, false);
  data.ForceFullScreen = 0;
  data.NewBestWinToUpload = 1;
  data.StatsPlayerName = "Player One";
  data.LoadSave(kSettingsKey, kTestValue, false, true);
  TCommonData other;
  other.LoadSave(kSettingsKey, kTestValue, true, false);
  EXPECT_EQ(other.ForceFullScreen, 0);
  EXPECT_EQ(other.NewBestWinToUpload, 1);
  EXPECT_EQ(other.StatsPlayerName, "Player One");
}

TEST_F(CommonDataTest, AValueOfTheWrongSizeIsReplacedByTheDefaults) {
  {
    TRegistry registry;
    registry.OpenKey(kSettingsKey, true);
    const char junk[7] = {0, 0, 0, 0, 0, 0, 0};
    registry.WriteBinaryData(kTestValue, junk, sizeof(junk));
  }
  TCommonData data;
  data.LoadSave(kSettingsKey, kTestValue, true, false);
  EXPECT_EQ(data.ForceFullScreen, 1);
  EXPECT_EQ(StoredSize(), 41);
}

// A save finds the value as it stands: a record of 41 bytes or a stranger value of another size
// (kept aside first) is written over with the record in memory; a missing value (deleted by the
// repair command) brings the defaults back, in memory and in the registry, instead of the values
// it was deleted to get rid of.
struct SaveCase {
  const char* what;
  int storedSize;  // -1 missing
  bool defaultsWritten;
  bool keptAside;
};

class CommonDataSaveTest : public CommonDataTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(CommonDataSaveTest, ASaveWritesTheRecordOrTheDefaultsWhenTheValueIsGone) {
  const SaveCase& c = GetParam();
  if (c.storedSize >= 0) {
    TRegistry registry;
    registry.OpenKey(kSettingsKey, true);
    std::string stored(static_cast<std::size_t>(c.storedSize), '\x5A');
    // A record's name length byte within its field: a record, not damage.
    if (c.storedSize == 41) stored[1] = '\x1E';
    registry.WriteBinaryData(kTestValue, stored.data(), c.storedSize);
  }
  TCommonData data;
  data.SetDefaults();
  data.ShowWinsDollars = 0;
  data.ForceFullScreen = 0;
  data.AutoplayOffAtFeature = 1;
  data.StatsPlayerName = "Mira";
  data.LoadSave(kSettingsKey, kTestValue, false, true);

  EXPECT_EQ(StoredSize(), 41) << c.what;
  TCommonData stored;
  stored.LoadSave(kSettingsKey, kTestValue, true, false);
  for (const TCommonData* record : {&data, &stored}) {
    EXPECT_EQ(record->ShowWinsDollars, c.defaultsWritten ? 1 : 0) << c.what;
    EXPECT_EQ(record->ForceFullScreen, c.defaultsWritten ? 1 : 0) << c.what;
    EXPECT_EQ(record->AutoplayOffAtFeature, c.defaultsWritten ? 0 : 1) << c.what;
    EXPECT_EQ(record->StatsPlayerName, c.defaultsWritten ? "" : "Mira") << c.what;
  }
  const TRegistryValue aside = Stored(std::string(kTestValue) + ".damaged");
  EXPECT_EQ(aside.Bytes, c.keptAside ? std::vector<std::uint8_t>(7, 0x5A) : std::vector<std::uint8_t>()) << c.what;
  EXPECT_EQ(hooks.fileProblems.size(), c.keptAside ? 1u : 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Values, CommonDataSaveTest,
                         ::testing::Values(SaveCase{"a stored record", 41, false, false},
                                           SaveCase{"a value of another size", 7, false, true},
                                           SaveCase{"no value", -1, true, false}));

// A key that cannot be opened: a key name is at most 255 characters long.
class CommonDataUnopenableTest : public ::testing::Test {
 protected:
  const std::string unopenableKey_ = "SOFTWARE\\" + std::string(300, 'k') + "\\";
  void SetUp() override {
    TRegistry registry;
    ASSERT_FALSE(registry.OpenKey(unopenableKey_, true)) << "the key must not open for this test to mean anything";
  }
};

// Neither a load nor a save changes the record when the key cannot be opened: made at start-up,
// the record keeps the zeros it was made with for the whole run.
TEST_F(CommonDataUnopenableTest, TheRecordKeepsWhatItHolds) {
  struct Case {
    const char* what;
    bool load, save;
  } cases[] = {{"load", true, false}, {"save", false, true}};
  for (const Case& c : cases) {
    TCommonData data;
    data.ShowWinsDollars = 0xB0;
    data.StatsPlayerName = "Ilse";
    data.Fastbars = 0xB2;
    data.Unused33 = 0xB3;
    data.AutoplayOffAtFeature = 0xB4;
    data.ShowStartMenu = 0xB5;
    data.AnimateSunDisk = 0xB6;
    data.Unused37 = 0xB7;
    data.Unused38 = 0xB8;
    data.ForceFullScreen = 0xB9;
    data.NewBestWinToUpload = 0xBA;
    const std::string before = data.ToBytes();
    data.LoadSave(unopenableKey_, kTestValue, c.load, c.save);
    EXPECT_EQ(data.ToBytes(), before) << c.what;
  }
}

TEST(CommonDataBytes, LayoutAndNameCut) {
  TCommonData data;
  data.SetDefaults();
  data.StatsPlayerName = std::string(40, 'x');
  const std::string bytes = data.ToBytes();
  ASSERT_EQ(bytes.size(), 41u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 30);  // cut to its 30 characters
  EXPECT_EQ(bytes[32], 1);
  EXPECT_EQ(bytes[38], 1);
  EXPECT_EQ(bytes[39], 1);
  EXPECT_EQ(bytes[40], 0);
}

TEST(CommonDataBytes, EveryFieldAtItsOffset) {
  TCommonData data;
  data.ShowWinsDollars = 0xA0;
  data.StatsPlayerName = "Mira";
  data.Fastbars = 0xA2;
  data.Unused33 = 0xA3;
  data.AutoplayOffAtFeature = 0xA4;
  data.ShowStartMenu = 0xA5;
  data.AnimateSunDisk = 0xA6;
  data.Unused37 = 0xA7;
  data.Unused38 = 0xA8;
  data.ForceFullScreen = 0xA9;
  data.NewBestWinToUpload = 0xAA;
  std::string expected(41, '\0');
  expected[0] = '\xA0';
  expected.replace(1, 5, "\x04Mira");
  const char tail[] = "\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA";
  expected.replace(32, 9, tail, 9);
  EXPECT_EQ(data.ToBytes(), expected);
  TCommonData back;
  back.FromBytes(reinterpret_cast<const std::uint8_t*>(expected.data()));
  EXPECT_EQ(back.ToBytes(), expected);
  EXPECT_EQ(back.StatsPlayerName, "Mira");
  EXPECT_EQ(back.ForceFullScreen, 0xA9);
}

TEST_F(CommonDataTest, RepairDeletesTheSettingsValueAndTheNextStartHasTheDefaults) {
  TCommonData data;
  data.ForceFullScreen = 0;
  data.ShowWinsDollars = 0;
  data.Save();
  EXPECT_TRUE(DeleteSettingsValue());
  EXPECT_FALSE(DeleteSettingsValue());  // nothing left to delete
  TCommonData next;
  EXPECT_EQ(next.ForceFullScreen, 1);
  EXPECT_EQ(next.ShowWinsDollars, 1);
}

// A value the game cannot take for its record is kept aside as it was, the player is told once,
// and the defaults take its place, in memory and in the registry.
TEST_F(CommonDataTest, ADamagedValueIsKeptAsideToldOnceAndTheDefaultsServe) {
  const struct {
    const char* what;
    DWORD type;
    std::vector<std::uint8_t> bytes;
    const char* problem;
  } cases[] = {
      {"five bytes", REG_BINARY, {0x15, 0x26, 0x37, 0x48, 0x59}, "it holds 5 bytes instead of 41"},
      {"41 bytes of 0xFF", REG_BINARY, std::vector<std::uint8_t>(41, 0xFF), "its player name is longer than its field"},
      {"a name one past its field", REG_BINARY, [] { std::vector<std::uint8_t> b(41, 0x01); b[1] = 31; return b; }(),
       "its player name is longer than its field"},
      {"text", REG_SZ, {'f', 'u', 'l', 'l', ' ', 's', 'c', 'r', 'e', 'e', 'n', 0}, "it is not binary data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Delete();
    hooks.fileProblems.clear();
    Store(kTestValue, c.type, c.bytes);
    TCommonData data;
    SetOtherThanDefaults(data);
    data.LoadSave(kSettingsKey, kTestValue, true, false);

    EXPECT_EQ(data.ToBytes(), DefaultBytes());
    const TRegistryValue stored = Stored(kTestValue);
    EXPECT_EQ(stored.Type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(std::string(stored.Bytes.begin(), stored.Bytes.end()), DefaultBytes());
    const std::string asideName = std::string(kTestValue) + ".damaged";
    const TRegistryValue aside = Stored(asideName);
    EXPECT_EQ(aside.Type, c.type);
    EXPECT_EQ(aside.Bytes, c.bytes) << "kept as it was";
    ASSERT_EQ(hooks.fileProblems.size(), 1u);
    EXPECT_EQ(hooks.fileProblems[0],
              std::string("Your settings record in the registry (full screen, amounts in dollars and other options) "
                          "was damaged (") +
                  c.problem + "). It has been kept as the value \"" + asideName +
                  "\" beside it, and the options start again from their defaults.");

    // The next start reads the defaults without a word.
    TCommonData next;
    next.LoadSave(kSettingsKey, kTestValue, true, false);
    EXPECT_EQ(next.ToBytes(), DefaultBytes());
    EXPECT_EQ(hooks.fileProblems.size(), 1u);
  }
}

// What the record's first write leaves for a moment, and a value that is not there, are no damage:
// the defaults are written in their place and nothing is told.
TEST_F(CommonDataTest, APlaceholderOrNoValueIsNoDamage) {
  const struct {
    const char* what;
    DWORD type;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"a 4-byte placeholder", REG_BINARY, {0x00, 0x00, 0x00, 0x00}},
      {"a 4-byte number", REG_DWORD, {0x61, 0x72, 0x83, 0x94}},
      {"no value", REG_NONE, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Delete();
    if (!c.bytes.empty()) Store(kTestValue, c.type, c.bytes);
    TCommonData data;
    SetOtherThanDefaults(data);
    data.LoadSave(kSettingsKey, kTestValue, true, false);
    EXPECT_EQ(data.ToBytes(), DefaultBytes());
    const TRegistryValue stored = Stored(kTestValue);
    EXPECT_EQ(std::string(stored.Bytes.begin(), stored.Bytes.end()), DefaultBytes());
    EXPECT_TRUE(Stored(std::string(kTestValue) + ".damaged").Missing());
    EXPECT_TRUE(hooks.fileProblems.empty()) << hooks.fileProblems.front();
  }
}

// With nowhere to keep a copy, the damaged value stays as the player had it: the run goes on with
// the defaults, and neither the options' saves nor a second load write over it or tell again.
TEST_F(CommonDataTest, ADamagedValueThatCannotBeKeptAsideIsNeverOverwritten) {
  for (int n = 1; n <= 100; ++n)
    Store(std::string(kTestValue) + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n)), REG_BINARY,
          {static_cast<std::uint8_t>(n)});
  const std::vector<std::uint8_t> damaged = {0xC1, 0xD2, 0xE3, 0xF4, 0x05};
  Store(kTestValue, REG_BINARY, damaged);
  TCommonData data;
  SetOtherThanDefaults(data);
  data.LoadSave(kSettingsKey, kTestValue, true, false);

  EXPECT_EQ(data.ToBytes(), DefaultBytes());
  ASSERT_EQ(hooks.fileProblems.size(), 1u);
  EXPECT_EQ(hooks.fileProblems[0],
            "Your settings record in the registry (full screen, amounts in dollars and other options) was damaged (it "
            "holds 5 bytes instead of 41) and could not be kept aside. It will not be overwritten, so options changed "
            "in this game will not be kept.");

  data.ForceFullScreen = 0;
  data.NewBestWinToUpload = 1;
  data.LoadSave(kSettingsKey, kTestValue, false, true);
  data.LoadSave(kSettingsKey, kTestValue, true, false);
  data.LoadSave(kSettingsKey, kTestValue, false, true);
  EXPECT_EQ(Stored(kTestValue).Bytes, damaged);
  EXPECT_EQ(data.ForceFullScreen, 0) << "the run's own choices stand";
  EXPECT_EQ(hooks.fileProblems.size(), 1u);

  // Deleted by the repair command, it leaves nothing to keep: the next change is saved again,
  // from the defaults as after any repair.
  {
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
    ASSERT_TRUE(registry.DeleteValue(kTestValue));
  }
  data.LoadSave(kSettingsKey, kTestValue, false, true);
  const TRegistryValue repaired = Stored(kTestValue);
  EXPECT_EQ(std::string(repaired.Bytes.begin(), repaired.Bytes.end()), DefaultBytes());
  data.ForceFullScreen = 0;
  data.LoadSave(kSettingsKey, kTestValue, false, true);
  EXPECT_EQ(Stored(kTestValue).Bytes.at(39), 0);
  EXPECT_EQ(hooks.fileProblems.size(), 1u);
}
