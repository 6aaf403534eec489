/*
 * Writes 904-byte records to a scratch folder and checks which values Read_GameDef leaves in Game.
 * The tests start from the record built by Fixture and vary a text length, the file size or the
 * credit value. Where a read must fail, Game is compared with its start-up values, so the globals
 * have to be reset before the read.
 */
#include "game/game_definition.h"

#include <cstdint>

#include "game/data_files.h"
#include "game_test_support.h"
#include "record_bytes.h"

namespace {

class GameDefinitionTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Game.DataDir = folder.Path();
  }
  std::string Path() const {
    return folder.Path() + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-gres.txt";
  }
  static RecordBytes Fixture() {
    // Bytes not set below stay 0xCC, so a field read at a wrong offset gives an odd value instead
    // of a plausible zero.
    RecordBytes record(904, 0xCC);
    record.Text(0, "A text the game does not use")
        .Text(101, "Another one")
        .I32(292, 2)
        .I32(296, 77)
        .I32(300, 88)
        .Text(304, "Quintessa")
        .Text(405, "not read")
        .I32(608, 36)
        .I64(616, 500);  // 0.05
    return record;
  }
  ScratchFolder folder;
};

TEST_F(GameDefinitionTest, ReadsItsFieldsAtTheirOffsets) {
  EXPECT_EQ(DataFilePath("-gres.txt"), Path());
  WriteBytes(Path(), Fixture().Bytes());
  ASSERT_TRUE(Read_GameDef());
  EXPECT_EQ(Game.FeatureType, 2);
  EXPECT_EQ(Game.GameName, "Quintessa");
  EXPECT_EQ(Game.GameId, 36);
  EXPECT_EQ(Game.CreditValue.scaled, 500);
}

TEST_F(GameDefinitionTest, AGameNameClaimingMoreThanItsCapacityIsCut) {
  RecordBytes record = Fixture();
  // The length byte claims 255, but the field has room for 100 characters: 304 + 1 + 100 = 405,
  // where the next text begins.
  record.Text(304, std::string(100, 'N'), 255);
  WriteBytes(Path(), record.Bytes());
  ASSERT_TRUE(Read_GameDef());
  EXPECT_EQ(Game.GameName, std::string(100, 'N'));
  EXPECT_EQ(Game.GameId, 36);
}

TEST_F(GameDefinitionTest, AMissingOrWrongSizedFileIsReportedAndChangesNothing) {
  EXPECT_FALSE(Read_GameDef());
  const std::vector<std::uint8_t> full = Fixture().Bytes();
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{903}, std::size_t{905},
                           std::size_t{8139}}) {
    // The two sizes above 904 copy the full record and are then padded with zeros; without
    // std::min the copy would run past the end of full.
    std::vector<std::uint8_t> bytes(full.begin(), full.begin() + std::min(size, full.size()));
    bytes.resize(size, 0);
    WriteBytes(Path(), bytes);
    EXPECT_FALSE(Read_GameDef()) << size;
    EXPECT_EQ(Game.GameId, 1) << size;
    EXPECT_EQ(Game.FeatureType, -1) << size;
    EXPECT_EQ(Game.GameName, "") << size;
    EXPECT_EQ(Game.CreditValue.scaled, 200) << size;
  }
}

TEST_F(GameDefinitionTest, ACreditValueTheGameCannotShowMeansTheFileIsDamaged) {
  // Scaled by 10,000: four decimal places.
  const struct {
    std::int64_t scaled;
    bool read;
  } cases[] = {{0, false},
               {-200, false},
               {std::int64_t{1000000} * 10000, false},
               {INT64_MIN, false},
               {INT64_MAX, false},
               {1, true},
               {std::int64_t{1000000} * 10000 - 1, true}};
  for (const auto& c : cases) {
    // A successful read would leave its values to the next case, so each one starts from the
    // defaults.
    ResetGameGlobals();
    Game.DataDir = folder.Path();
    WriteBytes(Path(), Fixture().I64(616, c.scaled).Bytes());
    EXPECT_EQ(Read_GameDef(), c.read) << c.scaled;
    EXPECT_EQ(Game.CreditValue.scaled, c.read ? c.scaled : 200) << c.scaled;
    EXPECT_EQ(Game.GameId, c.read ? 36 : 1) << "a damaged file changes nothing";
  }
}

}  // namespace
