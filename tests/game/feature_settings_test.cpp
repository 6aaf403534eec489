/*
 * Checks the side settings file from its bytes to the running game. A load puts the payout mode
 * and menu bar into Game and leaves the carried value and advanced play in the record; a save
 * joins the two again. A file that breaks a rule is set aside and changes nothing in Game, and one
 * that cannot be moved blocks later saves. The last test takes the same route through an installed
 * store and the feature engine. The path is built from Game.DataDir, so the fixture sets that
 * before any load or save.
 */
#include "game/feature_settings.h"

#include <windows.h>

#include <cmath>
#include <cstring>

#include "game/data_files.h"
#include "game/game_state.h"
#include "game_test_support.h"
#include "record_bytes.h"

namespace {

class FeatureSettingsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Game.DataDir = folder_.Path();
  }
  ScratchFolder folder_;
  TFeatureSettings record_;
};

// A carried value whose eight bytes all differ.
double DistinctCarried() {
  // With all bytes different, a swapped or lost byte shows up. The last two, 0x17 and 0x41, hold
  // the sign and exponent in little-endian order and make an ordinary finite number between 262144
  // and 524288.
  const std::uint8_t bytes[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x17, 0x41};
  double value;
  std::memcpy(&value, bytes, 8);
  return value;
}

}  // namespace

TEST_F(FeatureSettingsTest, TheRecordIsFourteenBytesInItsOrder) {
  TFeatureSettings record;
  record.CarriedValue = DistinctCarried();
  record.AdvancedPlay = 0xA7;
  record.PayoutMode = 3;
  record.ShowMenuBar = 0xC9;
  // The fields follow each other without padding: the double at 0, a byte at 8, the 32-bit payout
  // mode at 9 with its low byte first, and a byte at 13. Writing a normally aligned struct as it
  // lies in memory would put the payout mode at 12 instead.
  const std::vector<std::uint8_t> expected = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x17, 0x41,
                                              0xA7, 0x03, 0x00, 0x00, 0x00, 0xC9};
  EXPECT_EQ(FeatureSettingsBytes(record), expected);
  TFeatureSettings back;
  ASSERT_TRUE(FeatureSettingsFromBytes(expected, back));
  // Compares the bits, which is stricter than comparing the numbers.
  EXPECT_EQ(std::memcmp(&back.CarriedValue, &record.CarriedValue, 8), 0);
  EXPECT_EQ(back.AdvancedPlay, 0xA7);
  EXPECT_EQ(back.PayoutMode, 3);
  EXPECT_EQ(back.ShowMenuBar, 0xC9);
}

TEST_F(FeatureSettingsTest, ThePathHasTwoBackslashesBeforeThePrefix) {
  // Four backslashes in the literal are two characters. Windows takes repeated separators inside a
  // path as one, so the file still opens.
  EXPECT_EQ(FeatureSettingsPath(), folder_.Path() + "\\\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191GNX-ED4O9-5.txt");
}

TEST_F(FeatureSettingsTest, LoadingTakesThePayoutModeAndMenuBarAndALowCarriedValueIsRewrittenAs100000) {
  // The carried value of 50000 is under the minimum of 100000 and is raised to it. The mode and
  // menu bar differ from those set in Game below, so the load has to replace both.
  WriteBytes(FeatureSettingsPath(),
             RecordBytes(kFeatureSettingsSize).F64(0, 50000).Byte(8, 1).I32(9, 2).Byte(13, 1).Bytes());
  Game.PayoutMode = 4;
  Game.ShowMenuBar = 0;
  ASSERT_TRUE(LoadSettingsFile(record_));
  EXPECT_EQ(Game.PayoutMode, 2);
  EXPECT_EQ(Game.ShowMenuBar, 1);
  EXPECT_EQ(record_.AdvancedPlay, 1);
  EXPECT_DOUBLE_EQ(record_.CarriedValue, 100000);
  // Changed in Game and not in the record: the save has to take the mode from Game, while the
  // carried value and advanced play come from the record.
  Game.PayoutMode = 5;
  ASSERT_TRUE(SaveSettingsFile(record_));
  const RecordBytes saved(ReadBytes(FeatureSettingsPath()));
  EXPECT_DOUBLE_EQ(saved.GetF64(0), 100000);
  EXPECT_EQ(saved[8], 1);
  EXPECT_EQ(saved.GetI32(9), 5);
  EXPECT_EQ(saved[13], 1);
}

TEST_F(FeatureSettingsTest, AHighCarriedValueIsRoundedToAWholeNumberAndKept) {
  WriteBytes(FeatureSettingsPath(), RecordBytes(kFeatureSettingsSize).F64(0, 123456.6).I32(9, 1).Bytes());
  ASSERT_TRUE(LoadSettingsFile(record_));
  EXPECT_DOUBLE_EQ(record_.CarriedValue, 123457);
  // A file holding this value is turned away as damaged before it gets this far; called directly,
  // the function answers with the minimum.
  EXPECT_DOUBLE_EQ(NormalisedCarried(std::nan("")), 100000);
}

TEST_F(FeatureSettingsTest, AMissingFileLeavesTheGameValues) {
  Game.PayoutMode = 4;
  Game.ShowMenuBar = 1;
  EXPECT_FALSE(LoadSettingsFile(record_));
  EXPECT_EQ(Game.PayoutMode, 4);
  EXPECT_EQ(Game.ShowMenuBar, 1);
}

TEST_F(FeatureSettingsTest, ADamagedFileIsSetAsideAndTheGameKeepsItsValues) {
  // Each case breaks one rule: a size one byte off either way, a mode just outside 1 to 5, or a
  // carried value that is not finite. The other fields are valid, so the reported problem can only
  // come from the one under test.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* problem;
  } cases[] = {
      {"too short", std::vector<std::uint8_t>(13, 1), "holds 13 bytes instead of 14"},
      {"too long", std::vector<std::uint8_t>(15, 1), "holds 15 bytes instead of 14"},
      {"payout mode 0", RecordBytes(kFeatureSettingsSize).F64(0, 200000).I32(9, 0).Bytes(),
       "holds a payout mode outside 1..5"},
      {"payout mode 6", RecordBytes(kFeatureSettingsSize).F64(0, 200000).I32(9, 6).Byte(13, 1).Bytes(),
       "holds a payout mode outside 1..5"},
      {"carried value not a number",
       RecordBytes(kFeatureSettingsSize).F64(0, std::nan("")).Byte(8, 1).I32(9, 2).Byte(13, 1).Bytes(),
       "holds a carried value that is not a finite number"},
      {"carried value infinite",
       RecordBytes(kFeatureSettingsSize).F64(0, -HUGE_VAL).Byte(8, 1).I32(9, 3).Byte(13, 1).Bytes(),
       "holds a carried value that is not a finite number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hooks.fileProblems.clear();
    WriteBytes(FeatureSettingsPath(), c.bytes);
    // Values the files do not hold, so a load that applied some fields before finding the damage
    // would be caught.
    Game.PayoutMode = 4;
    Game.ShowMenuBar = 0;
    EXPECT_FALSE(LoadSettingsFile(record_));
    EXPECT_EQ(Game.PayoutMode, 4);
    EXPECT_EQ(Game.ShowMenuBar, 0);
    EXPECT_FALSE(FileExists(FeatureSettingsPath()));
    std::string aside = FeatureSettingsPath() + ".damaged";
    EXPECT_EQ(ReadBytes(aside), c.bytes);
    // The player hears of it once, with where the file went.
    ASSERT_EQ(hooks.fileProblems.size(), 1u);
    // rfind with position 0 matches at the start or not at all, so this tests how the message
    // begins.
    EXPECT_EQ(hooks.fileProblems[0].rfind("Your side settings (payout level and menu bar) were damaged (", 0), 0u)
        << hooks.fileProblems[0];
    EXPECT_NE(hooks.fileProblems[0].find(aside), std::string::npos) << hooks.fileProblems[0];
    EXPECT_NE(hooks.fileProblems[0].find(c.problem), std::string::npos) << hooks.fileProblems[0];
    ASSERT_TRUE(SaveSettingsFile(record_)) << "a new file takes its place";
    EXPECT_EQ(ReadBytes(aside), c.bytes);
    EXPECT_EQ(hooks.fileProblems.size(), 1u);
    // Both files go before the next case; a leftover ".damaged" would push the next one to a
    // numbered name.
    DeleteFileA(aside.c_str());
    DeleteFileA(FeatureSettingsPath().c_str());
  }
}

TEST_F(FeatureSettingsTest, ADamagedFileThatCannotBeSetAsideIsToldAndNeverOverwritten) {
  // Mode 9 is what makes this file damaged; its size and carried value are fine.
  const std::vector<std::uint8_t> damaged = RecordBytes(kFeatureSettingsSize).F64(0, 300000).I32(9, 9).Byte(13, 1).Bytes();
  WriteBytes(FeatureSettingsPath(), damaged);
  // Held open without sharing deletion: it can be read but not renamed.
  HANDLE held = CreateFileA(FeatureSettingsPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(LoadSettingsFile(record_));
  // Closed before the save, so the refusal below comes from remembering the damaged file and not
  // from Windows denying access.
  CloseHandle(held);
  ASSERT_EQ(hooks.fileProblems.size(), 1u);
  EXPECT_NE(hooks.fileProblems[0].find("could not be set aside. They will not be overwritten"), std::string::npos)
      << hooks.fileProblems[0];
  Game.PayoutMode = 2;
  EXPECT_FALSE(SaveSettingsFile(record_));
  EXPECT_EQ(ReadBytes(FeatureSettingsPath()), damaged);
  // Loaded again in this run it is neither read nor told again, and still never overwritten.
  EXPECT_FALSE(LoadSettingsFile(record_));
  EXPECT_FALSE(SaveSettingsFile(record_));
  EXPECT_EQ(ReadBytes(FeatureSettingsPath()), damaged);
  // The second load left the mode chosen after the first one alone.
  EXPECT_EQ(Game.PayoutMode, 2);
  EXPECT_EQ(hooks.fileProblems.size(), 1u);
}

TEST_F(FeatureSettingsTest, TheFeatureEngineReadsTheFileThroughTheStoreWhenItIsMade) {
  WriteBytes(FeatureSettingsPath(), RecordBytes(kFeatureSettingsSize).F64(0, 250000).Byte(8, 1).I32(9, 3).Byte(13, 1).Bytes());
  TSideSettingsFileStore store;
  // Has to be installed before the engine is made, because the constructor does the loading: the
  // mode goes from 4 to 3 with no other call.
  InstallSideSettingsFile(&store);
  Game.PayoutMode = 4;
  {
    TWexmoor engine;
    EXPECT_EQ(Game.PayoutMode, 3);
    EXPECT_EQ(Game.ShowMenuBar, 1);
    EXPECT_DOUBLE_EQ(engine.Settings.CarriedValue, 250000);
    Game.PayoutMode = 1;
    engine.SaveSettingsFile();
  }
  // The store is a local variable, so the pointer is taken back before it goes out of scope; the
  // engine that used it is already gone.
  InstallSideSettingsFile(nullptr);
  const RecordBytes saved(ReadBytes(FeatureSettingsPath()));
  EXPECT_DOUBLE_EQ(saved.GetF64(0), 250000);
  EXPECT_EQ(saved.GetI32(9), 1);
}
