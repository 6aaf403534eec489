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
    bytes.PutF64(16 * k, 1000 + 11.0 * (count - k));
    bytes.PutF64(16 * k + 8, 40000 + 7.0 * k + 0.5);
  }
  return bytes.Bytes();
}

using HighScoresTest = HighScoreTest;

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
      EXPECT_EQ(scores.TopTen[i].Date, date) << "win " << c.win << " entry " << i;
    }
    EXPECT_EQ(FileExists(TopTenPath()), c.position != 0) << "win " << c.win;
    DeleteFileA(TopTenPath().c_str());
  }
}

TEST_F(HighScoresTest, NothingEntersDuringABonusFeature) {
  THighScores& scores = MakeHighScores();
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
    EXPECT_EQ(file.GetF64(16 * (i - 1)), 1000.0 - (i - 1)) << i;
    EXPECT_EQ(file.GetF64(16 * (i - 1) + 8), 44000.0 + (i - 1)) << i;
  }
}

TEST_F(HighScoresTest, LoadingReadsAtMostTenRecordsInOrder) {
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

TEST_F(HighScoresTest, ADamagedFileGivesNoMoreThanItHolds) {
  // A cut last record is not read; values that are not numbers read as 0.
  RecordBuffer bytes(16 * 2 + 9);
  bytes.PutF64(0, std::numeric_limits<double>::quiet_NaN());
  bytes.PutF64(8, 41000);
  bytes.PutF64(16, 777);
  bytes.PutF64(24, std::numeric_limits<double>::infinity());
  bytes.PutF64(32, 999);
  WriteBytes(TopTenPath(), bytes.Bytes());
  THighScores& scores = MakeHighScores();
  EXPECT_EQ(scores.TopTen[1].Win, 0);
  EXPECT_EQ(scores.TopTen[1].Date, 41000);
  EXPECT_EQ(scores.TopTen[2].Win, 777);
  EXPECT_EQ(scores.TopTen[2].Date, 0);
  EXPECT_EQ(scores.TopTen[3].Win, 0);
}

TEST_F(HighScoresTest, AFailedSaveIsToldOnceAndKeepsTheTable) {
  THighScores& scores = MakeHighScores();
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

TEST_F(HighScoresTest, ATokenOfTheWrongSizeIsReplacedByTheDefaults) {
  for (std::size_t size : {std::size_t{0}, std::size_t{4}, std::size_t{91}, std::size_t{93}, std::size_t{200}}) {
    StoreTokenBlock(std::vector<std::uint8_t>(size, 0x7F));
    THighScores& scores = MakeHighScores();
    EXPECT_EQ(scores.TokenNumber(), 1) << size;
    EXPECT_EQ(scores.TokenText(), kTokenValue) << size;
    EXPECT_EQ(StoredTokenBlock().size(), kTokenBlockSize) << size;
  }
}

TEST_F(HighScoresTest, ATokenUpdateStoresTheTokenAndClearsOlderRecords) {
  THighScores& scores = MakeHighScores();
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
  Game.BestWinToken = 1;
  const std::vector<std::uint8_t> before = StoredTokenBlock();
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
  Game.BestWin = 250000;
  Game.BestFeatureWin = 1000;
  PayTimer.SetEnabled(true);
  FlashTimer.SetEnabled(true);
  log.clear();
  scores.ShowTop10(true);
  EXPECT_FALSE(PayTimer.Enabled());
  EXPECT_FALSE(FlashTimer.Enabled());
  EXPECT_EQ(scores.ViewUp, 1);
  const TEventLog head(log.begin(), log.begin() + 4);
  EXPECT_EQ(head, (TEventLog{"front", "open:HSBack/4", "picture:HSBack@0,0", "flip"}));
  const TEventLog rows(log.begin() + 4, log.begin() + 11);
  EXPECT_EQ(rows, (TEventLog{"text:170,124:Date: 3/15/2023", "text:300,124:*", "text:420,124:Total win: $2,500.00",
                             "text:170,164:Date: 1/1/2023", "text:420,164:Total win: $1,234.56",
                             "text:170,204:Date: 6/18/2020", "text:300,204:*"}));
  EXPECT_EQ(log[11], "text:420,204:Total win: $2,500.00");
  EXPECT_EQ(log[log.size() - 2], "text:420,484:Total win: $0.00");
  EXPECT_EQ(log.back(), "flip");
  EXPECT_EQ(EventsStartingWith("text:300").size(), 2u);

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
  EXPECT_FALSE(scores.Row(5, 0).Best) << "no star for empty rows when there is no best win";
  log.clear();
  scores.ShowTop10(false);
  EXPECT_TRUE(Logged("text:300,244:*"));
  EXPECT_EQ(EventsStartingWith("flip").size(), 0u);
}

}  // namespace
