// The best-win check after a win: which record rises, how it is sealed and tagged, and what a new
// record announces.
#include "high_score_test_support.h"
#include "records/best_win_check.h"
#include "records/score_digests.h"

namespace {

// Starts each test with a normal record of 1000 below a feature record of 2000. A win between the
// two can thus raise the normal record without being a new best overall, which is the difference
// several tests rely on.
class BestWinCheckTest : public HighScoreTest {
 protected:
  void SetUp() override {
    HighScoreTest::SetUp();
    Game.BestWin = 1000;
    Game.BestWinToken = 3;
    Game.BestFeatureWin = 2000;
    Game.BestFeatureWinToken = 3;
    // The block holds the number 3 at offset 0 and its text from offset 4. It is stored before the
    // high score object is made, so the object finds it there, and the tests expect raised records
    // to carry both values.
    RecordBuffer block(kTokenBlockSize);
    block.PutI32(0, 3);
    block.PutShortString(4, 45, "Third season");
    StoreTokenBlock(block.Bytes());
    MakeHighScores();
    Game.BetPerLine = 80;
    // Drops what the set-up logged, so that Logged answers for the check alone.
    log.clear();
  }
};

TEST_F(BestWinCheckTest, ANormalWinRaisesTheNormalRecordOnlyWhenItBeatsIt) {
  const struct {
    double spinWin;
    double bestAfter;
    bool newRecord;  // beats both records
  } cases[] = {
      {1000, 1000, false},   // equal: not replaced
      {1001, 1001, false},   // one credit more: replaced, but the feature record is higher
      {1000.5, 1000, false}, // rounds to 1000 (halves to even)
      {1001.5, 1002, false}, // rounds to 1002
      {2000, 2000, false},   // equal to the feature record: not above both
      {2001, 2001, true},
  };
  for (const auto& c : cases) {
    // The check changes these values, so each case puts them back. The bet of 8 and the hash "old"
    // differ from what a raised record gets, which shows whether they were rewritten.
    Game.BestWin = 1000;
    Game.BestWinBet = 8;
    Game.BestWinHash = "old";
    CommonData->NewBestWinToUpload = 0;
    log.clear();
    Game.SpinWin = c.spinWin;
    CHS();
    EXPECT_EQ(Game.BestWin, c.bestAfter) << c.spinWin;
    // Compares the expected record and not the raw win: 1000.5 is above 1000 but rounds to it, so
    // nothing may change. The checksum below is likewise taken over the rounded win, 1002 for
    // 1001.5.
    const bool raised = c.bestAfter != 1000;
    EXPECT_EQ(Game.BestWinBet, raised ? 80 : 8) << c.spinWin;
    EXPECT_EQ(Game.BestWinHash.str(), raised ? BestWinChecksum(c.bestAfter) : "old") << c.spinWin;
    EXPECT_EQ(Game.BestFeatureWin, 2000) << c.spinWin;
    EXPECT_EQ(Logged("menu:1"), c.newRecord) << c.spinWin;
    EXPECT_EQ(CommonData->NewBestWinToUpload, c.newRecord ? 1 : 0) << c.spinWin;
  }
}

TEST_F(BestWinCheckTest, ARaisedRecordIsSealedAndTaggedWithTheCurrentToken) {
  Game.SpinWin = 600000;
  CHS();
  EXPECT_EQ(Game.BestWin, 600000);
  // A literal digest pins the checksum's form; comparing with BestWinChecksum alone would still
  // pass if that function changed.
  EXPECT_EQ(Game.BestWinHash.str(), "6a7890a0be7333711a941c231f65efd2");
  EXPECT_EQ(Game.BestWinToken, 3);
  EXPECT_EQ(Game.BestWinTokenText.str(), "Third season");
  EXPECT_TRUE(Logged("caption")) << "the caption carries the best win";
}

TEST_F(BestWinCheckTest, AFeatureWinRaisesTheFeatureRecordAndEntersNoTopTen) {
  Game.FeatureActive = 1;
  Game.FreeGamesLeft = 0;
  Game.SpinWin = 2500;
  CHS();
  EXPECT_EQ(Game.BestFeatureWin, 2500);
  EXPECT_EQ(Game.BestFeatureWinBet, 80);
  EXPECT_EQ(Game.BestFeatureWinHash.str(), BestWinChecksum(2500));
  EXPECT_EQ(Game.BestFeatureWinToken, 3);
  EXPECT_EQ(Game.BestFeatureWinTokenText.str(), "Third season");
  // 2500 beats the normal record of 1000 as well, yet during a feature that record is left alone.
  EXPECT_EQ(Game.BestWin, 1000);
  EXPECT_TRUE(Logged("menu:1"));
  EXPECT_EQ(HighScores->TopTen[1].Win, 0) << "the top ten takes no feature wins";

  log.clear();
  Game.SpinWin = 1500;  // beats the normal record only: the feature record is what counts here
  CHS();
  EXPECT_EQ(Game.BestFeatureWin, 2500);
  EXPECT_EQ(Game.BestWin, 1000);
  EXPECT_FALSE(Logged("menu:1"));
}

TEST_F(BestWinCheckTest, ANormalWinEntersTheTopTen) {
  Game.SpinWin = 40.4;
  CHS();
  // The rounding is written back to the win itself, so 40.4 becomes 40 for whatever reads it
  // later. The top ten takes it although it is far below the best win.
  EXPECT_EQ(Game.SpinWin, 40);
  EXPECT_EQ(HighScores->TopTen[1].Win, 40);
  EXPECT_EQ(Game.BestWin, 1000);
}

TEST_F(BestWinCheckTest, TheNewHighScoreVoiceIsForBigWinsOutsideFreeGames) {
  const struct {
    double win;
    std::int32_t greetings;
    std::int32_t freeGamesLeft;
    // The voice needs all three: a win above 500,000, greetings on and no free games left.
    bool voice;
  } cases[] = {
      {600000, 1, 0, true},
      {500000, 1, 0, false},  // exactly 500,000 stays silent
      {500001, 1, 0, true},
      {600000, 0, 0, false},
      {600000, 1, 2, false},
  };
  for (const auto& c : cases) {
    Game.BestWin = 1000;
    Game.BestFeatureWin = 2000;
    Game.Greetings = c.greetings;
    Game.FreeGamesLeft = c.freeGamesLeft;
    log.clear();
    Game.SpinWin = c.win;
    CHS();
    EXPECT_EQ(Logged("voice:voice\\newhighscore.ogg"), c.voice) << c.win << " " << c.greetings << " " << c.freeGamesLeft;
    // The menu announcement comes in every case, so silencing the voice must not silence the new
    // record.
    EXPECT_TRUE(Logged("menu:1"));
  }
}

TEST_F(BestWinCheckTest, TheUploadFlagIsSavedInTheSettingsRecord) {
  Game.SpinWin = 700000;
  CHS();
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey(kSettingsKey, false));
  const std::vector<std::uint8_t> stored = registry.ReadBinary(kSettingsValue);
  // Asserted first so that reading byte 40, where the upload flag lies, stays within the record.
  ASSERT_EQ(stored.size(), kSettingsSize);
  EXPECT_EQ(stored[40], 1);
}

TEST_F(BestWinCheckTest, TheAutomaticShutoffFollowsANewRecordAndStopsAutoplay) {
  const struct {
    bool feature;
    std::int32_t autoCutoff;
    double shutoffBefore;
    double win;
    // Where the level moves, it ends at the best feature win of that moment: 2000 outside a
    // feature, where that record is untouched, and 3000 inside one, where the win has just raised
    // it.
    double shutoffAfter;
  } cases[] = {
      // Outside a feature: only above 500,000 and with the level above 50,000.
      {false, 1, 100000, 600000, 2000},
      {false, 1, 100000, 500000, 100000},
      {false, 1, 50000, 600000, 50000},
      {false, 0, 100000, 600000, 100000},
      // In a feature: any new feature record, with the level above 0.
      {true, 1, 100000, 3000, 3000},
      {true, 1, 0, 3000, 0},
      {true, 0, 100000, 3000, 100000},
  };
  for (const auto& c : cases) {
    Game.BestWin = 1000;
    Game.BestFeatureWin = 2000;
    Game.FeatureActive = c.feature;
    Game.AutoCutoff = c.autoCutoff;
    Game.AutoplayShutoff = c.shutoffBefore;
    // Switched on again for each case, since a moved level leaves it off.
    Game.Autoplay = 1;
    log.clear();
    Game.SpinWin = c.win;
    CHS();
    // Autoplay and the console entry must follow the level together: either it moves, autoplay
    // stops and the console is told, or none of this happens.
    const bool moved = c.shutoffAfter != c.shutoffBefore;
    EXPECT_EQ(Game.AutoplayShutoff, c.shutoffAfter) << c.feature << " " << c.win;
    EXPECT_EQ(Game.Autoplay, moved ? 0 : 1) << c.feature << " " << c.win;
    EXPECT_EQ(Logged("console"), moved) << c.feature << " " << c.win;
  }
}

TEST_F(BestWinCheckTest, WithoutTheHighScoreObjectTheRecordsStillRise) {
  delete HighScores;
  // Cleared after the delete so that the check meets a null pointer and not a dangling one.
  HighScores = nullptr;
  Game.SpinWin = 5000;
  CHS();
  EXPECT_EQ(Game.BestWin, 5000);
  // The new record drops the old token 3 for 0, so it is not tagged with a token that belonged to
  // the record it replaced.
  EXPECT_EQ(Game.BestWinToken, 0);
}

}  // namespace
