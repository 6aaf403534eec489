#include "game/common_data.h"

#include <windows.h>

#include "framework/registry.h"
#include "gtest_win.h"

namespace {

const char kTestValue[] = "{quintessa-app-tests-settings}";

class CommonDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Delete(); }
  void TearDown() override { Delete(); }
  static void Delete() {
    TRegistry registry;
    if (registry.OpenKey(kSettingsKey, true)) registry.DeleteValue(kTestValue);
  }
  static int StoredSize() {
    TRegistry registry;
    registry.OpenKey(kSettingsKey, true);
    return registry.GetDataSize(kTestValue);
  }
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
// is written over with the record in memory; a missing value (deleted by the repair command)
// brings the defaults back, in memory and in the registry, instead of the values it was deleted
// to get rid of.
struct SaveCase {
  const char* what;
  int storedSize;  // -1 missing
  bool defaultsWritten;
};

class CommonDataSaveTest : public CommonDataTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(CommonDataSaveTest, ASaveWritesTheRecordOrTheDefaultsWhenTheValueIsGone) {
  const SaveCase& c = GetParam();
  if (c.storedSize >= 0) {
    TRegistry registry;
    registry.OpenKey(kSettingsKey, true);
    const std::string stored(static_cast<std::size_t>(c.storedSize), '\x5A');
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
}

INSTANTIATE_TEST_SUITE_P(Values, CommonDataSaveTest,
                         ::testing::Values(SaveCase{"a stored record", 41, false},
                                           SaveCase{"a value of another size", 7, false},
                                           SaveCase{"no value", -1, true}));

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
