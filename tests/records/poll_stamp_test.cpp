/*
 * Checks the rule that spaces out the polls of games sharing one registry value: first the bare
 * decision, then the eight-byte layout, then the check that reads and writes the registry. The
 * registry tests work on the real local-machine key, so they remove the value before and after
 * each test, and nothing else may use that value while they run.
 */
#include "gtest_win.h"

#include <cmath>
#include <limits>
#include <vector>

#include "framework/registry.h"
#include "game/common_data.h"
#include "jackpot_test_support.h"
#include "records/poll_stamp.h"

namespace {

TEST(PollStamp, WhoMayPollByTheStamp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::int32_t id;
    float stampTick, now;
    bool allowed;
    const char* what;
  };
  // The stamps are judged for game 36, so one blocks only with another id and an age of 0 to 25000
  // ms: 125000 - 100000 = 25000 still blocks, 25001 does not. An age of NaN fails every ordered
  // comparison, so the rule must be put so that a failed comparison lets the poll through.
  const Case cases[] = {
      {17, 100000, 110000, false, "another game 10 s ago"},
      {17, 100000, 125000, false, "another game exactly 25 s ago"},
      {17, 100000, 125001, true, "another game just over 25 s ago"},
      {17, 100000, 99000, true, "a stamp from the future (the counter went round)"},
      {36, 100000, 100001, true, "this game's own stamp, however recent"},
      {36, 100000, 50000, true, "this game's own stamp from the future"},
      {0, 0, 20000, false, "an empty stamp written 20 s into uptime"},
      {17, nan, 50000, true, "a damaged stamp never blocks"},
      {17, inf, 50000, true, "a stamp at infinity"},
      {17, -inf, 50000, true, "a stamp at minus infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StampAllowsPoll(TPollStamp{c.id, c.stampTick}, c.now, 36), c.allowed) << c.what;
  }
}

TEST(PollStamp, TheStampIsTheGameIdThenTheTickAsASingleFloatLittleEndian) {
  // 0x0A0B0C0D, and 1.5f = 0x3FC00000.
  const std::array<std::uint8_t, 8> bytes = EncodePollStamp(TPollStamp{0x0A0B0C0D, 1.5f});
  const std::array<std::uint8_t, 8> expected = {0x0D, 0x0C, 0x0B, 0x0A, 0x00, 0x00, 0xC0, 0x3F};
  EXPECT_EQ(bytes, expected);

  TPollStamp read;
  const std::uint8_t stored[8] = {0x24, 0x00, 0x00, 0x00, 0x00, 0x50, 0xC3, 0x47};  // 36, 100000.0f
  ASSERT_TRUE(DecodePollStamp(stored, 8, read));
  EXPECT_EQ(read.GameId, 36);
  EXPECT_EQ(read.Tick, 100000.0f);
  // One byte short and one byte over are both refused: the size must be exactly 8.
  EXPECT_FALSE(DecodePollStamp(stored, 7, read));
  EXPECT_FALSE(DecodePollStamp(stored, 9, read));
}

class PollStampRegistry : public ::testing::Test {
 protected:
  void SetUp() override { DeletePollStamp(); }
  void TearDown() override { DeletePollStamp(); }

  static std::vector<std::uint8_t> StoredBytes() {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // ASSERT_TRUE needs a void function, so a key that does not open is noted here and the read
    // still runs.
    EXPECT_TRUE(registry.OpenKey(kSettingsKey, false));
    return registry.ReadBinary(kPollStampValue);
  }
  static void Store(const std::vector<std::uint8_t>& bytes) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // A failure here returns from Store only; the calling test goes on.
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
    registry.WriteBinaryData(kPollStampValue, bytes.data(), static_cast<int>(bytes.size()));
  }
};

TEST_F(PollStampRegistry, WithoutAStampAFreshOneOfThisGameIsWrittenAndThePollGoesAhead) {
  EXPECT_TRUE(CheckPollStamp(123456.0f, 36));
  const std::array<std::uint8_t, 8> expected = EncodePollStamp(TPollStamp{36, 123456.0f});
  EXPECT_EQ(StoredBytes(), std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

TEST_F(PollStampRegistry, AnotherGamesRecentStampHoldsThisOneBackAndStaysAsItWas) {
  const std::array<std::uint8_t, 8> other = EncodePollStamp(TPollStamp{17, 50000.0f});
  Store(std::vector<std::uint8_t>(other.begin(), other.end()));
  EXPECT_FALSE(CheckPollStamp(60000.0f, 36));
  EXPECT_EQ(StoredBytes(), std::vector<std::uint8_t>(other.begin(), other.end()));
  // 75001 - 50000 = 25001 ms, just past the limit.
  EXPECT_TRUE(CheckPollStamp(75001.0f, 36));
}

TEST_F(PollStampRegistry, AStampOfTheWrongSizeIsReplacedByAFreshOne) {
  Store({1, 2, 3});
  // Taken as an empty stamp (id 0, tick 0), these bytes would block at 4000 ms, so going ahead
  // shows that they count as no stamp.
  EXPECT_TRUE(CheckPollStamp(4000.0f, 36));
  TPollStamp read;
  ASSERT_TRUE(ReadPollStamp(read));
  EXPECT_EQ(read.GameId, 36);
  EXPECT_EQ(read.Tick, 4000.0f);
}

}  // namespace
