/*
 * Checks the gamble history in its two forms: the record in memory and the file of 65200 bytes.
 * The first tests turn records into bytes and back against a fixture whose offsets are written out
 * here, so the code's own writer cannot vouch for itself. The later ones start TGamble objects on
 * a scratch folder: the constructor reads the file, sets a damaged one aside and starts afresh,
 * and the saving methods write it again. FixtureHistory and Fixture must hold the same values,
 * since the round trips compare one with the other.
 */
#include "records/gamble_history.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "gamble_test_support.h"

namespace {

const char kHistoryName[] = "EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-ggh-v4.txt";

// A history file written byte by byte, independent of the code under test.
class Bytes {
 public:
  Bytes() : bytes_(kGambleHistorySize, 0) {}
  // Stores the lowest byte first. The shifts work on the unsigned value, so negative numbers keep
  // their two's complement bits, and at() throws if an offset runs past the end of the file.
  Bytes& I32(std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    return *this;
  }
  // Copies the bits of the double out unchanged, so that even a NaN reaches the file as it is.
  Bytes& F64(std::size_t at, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    for (int i = 0; i < 8; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>(bits >> (8 * i));
    return *this;
  }
  // Writes a length byte and then the characters, with no terminator. A lengthByte of 0 or more
  // replaces the true length, so a test can store a length that does not fit the text; bytes
  // beyond the text stay as they were.
  Bytes& Text(std::size_t at, const std::string& text, int lengthByte = -1) {
    bytes_.at(at) = static_cast<std::uint8_t>(lengthByte >= 0 ? lengthByte : static_cast<int>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) bytes_.at(at + 1 + i) = static_cast<std::uint8_t>(text[i]);
    return *this;
  }
  const std::vector<std::uint8_t>& Get() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Values unlike each other in every field and every entry, so that a field written at the
// wrong offset, or entries in the wrong order, show.
std::int32_t RecentDrawn(int k) { return k; }
std::int32_t RecentSpot(int k) { return 50 - k; }
double Amount(int k) { return 1000 + k + 0.25; }
double Final(int k) { return 3000 + 3 * k + 0.5; }
// Stays within 1 to 50, the codes of the board's spots, so the reader has nothing to object to.
std::int32_t PlaySpot(int k) { return k % 50 + 1; }
std::int32_t PlayDrawn(int k) { return (k * 7) % 36 + 1; }
// At most 21 characters, within the 40 a date field holds. Entry 999 gives 4/20/2023 1:02:39 PM.
std::string Date(int k) { return std::to_string(k % 12 + 1) + "/" + std::to_string(k % 28 + 1) + "/2023 1:02:" + std::to_string(k % 60) + " PM"; }
std::int32_t Counter(int k) { return 100 + 3 * k; }

// Lays out the whole file: fifteen recent results in two lists, four settings, five lists of a
// thousand plays and the counters. Entries count from 1, so entry k of a list lies (k - 1) sizes
// after its start. The counters end at byte 65196, and the last four bytes stay zero.
Bytes Fixture() {
  Bytes b;
  for (int k = 1; k <= 15; ++k) {
    b.I32(0 + 4 * (k - 1), RecentDrawn(k));
    b.I32(60 + 4 * (k - 1), RecentSpot(k));
  }
  b.I32(120, 5).I32(124, 1).I32(128, 38).I32(132, 1);
  for (int k = 1; k <= 1000; ++k) {
    b.F64(136 + 8 * (k - 1), Amount(k));
    b.F64(8136 + 8 * (k - 1), Final(k));
    b.I32(16136 + 4 * (k - 1), PlaySpot(k));
    b.I32(20136 + 4 * (k - 1), PlayDrawn(k));
    // Each date takes 41 bytes, a length byte and 40 characters: 24136 + 1000 x 41 = 65136, where
    // the counters begin.
    b.Text(24136 + 41 * (k - 1), Date(k));
  }
  for (int k = 1; k <= 15; ++k) b.I32(65136 + 4 * (k - 1), Counter(k));
  return b;
}

TGambleHistory FixtureHistory() {
  TGambleHistory h;
  for (int k = 1; k <= 15; ++k) {
    h.RecentDrawn[k] = RecentDrawn(k);
    h.RecentSpots[k] = RecentSpot(k);
    h.Counters[k] = Counter(k);
  }
  h.AutoCardChoice = 5;
  h.AutoRoulette = 1;
  h.AutoRouletteChoice = 38;
  h.Board = 1;
  for (int k = 1; k <= 1000; ++k) {
    h.Amounts[k] = Amount(k);
    h.FinalWins[k] = Final(k);
    h.Spots[k] = PlaySpot(k);
    h.Drawn[k] = PlayDrawn(k);
    h.Dates[k] = Date(k);
  }
  return h;
}

// Compares what would be written to the file, so a failure here can also come from the writer; the
// offset test below pins the writer down.
void ExpectSameHistory(const TGambleHistory& a, const TGambleHistory& b) {
  EXPECT_EQ(GambleHistoryToBytes(a), GambleHistoryToBytes(b));
}

class GambleHistoryFile : public GambleTest {
 protected:
  std::string Path() const { return folder.Path() + "\\" + kHistoryName; }
};

}  // namespace

TEST(GambleHistoryBytes, EveryFieldLiesAtItsOffset) {
  const std::vector<std::uint8_t> written = GambleHistoryToBytes(FixtureHistory());
  const std::vector<std::uint8_t> expected = Fixture().Get();
  // The loop below reads written by the positions of expected, so the sizes must agree first.
  ASSERT_EQ(written.size(), 65200u);
  for (std::size_t at = 0; at < expected.size(); ++at) {
    ASSERT_EQ(written[at], expected[at]) << "byte " << at;
  }
}

TEST(GambleHistoryBytes, ReadingGivesEveryValueBack) {
  std::vector<std::string> problems;
  const TGambleHistory read = GambleHistoryFromBytes(Fixture().Get(), problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(read.RecentDrawn[15], 15);
  EXPECT_EQ(read.RecentSpots[1], 49);
  EXPECT_EQ(read.AutoCardChoice, 5);
  EXPECT_EQ(read.AutoRouletteChoice, 38);
  EXPECT_DOUBLE_EQ(read.Amounts[1000], Amount(1000));
  EXPECT_EQ(read.Dates[999].str(), Date(999));
  EXPECT_EQ(read.Counters[15], Counter(15));
  ExpectSameHistory(read, FixtureHistory());
}

TEST(GambleHistoryBytes, ValuesOutOfTheirRangesAreNotTrusted) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Bytes b = Fixture();
  // Twelve values are damaged, each in a field or entry of its own, so that each gives one problem
  // and neighbouring entries can be seen to survive.
  b.I32(0, 37).I32(60 + 4, 51)                // a drawn code and a spot the board has not
      .I32(120, 9).I32(124, 2).I32(128, 45)   // choices out of their lists
      .I32(132, 7)
      .F64(136, -5).F64(8136 + 8, nan)        // a negative amount, a final win that is no number
      .I32(16136 + 8, -3).I32(20136 + 12, 48)  // a column cannot be drawn
      .Text(24136 + 41 * 4, "x", 41)          // a date longer than its field
      .I32(65136 + 8, -1);
  std::vector<std::string> problems;
  const TGambleHistory read = GambleHistoryFromBytes(b.Get(), problems);
  EXPECT_EQ(problems.size(), 12u);
  EXPECT_EQ(read.RecentDrawn[1], 0);
  EXPECT_EQ(read.RecentDrawn[2], 2);
  EXPECT_EQ(read.RecentSpots[2], 0);
  EXPECT_EQ(read.AutoCardChoice, -1);
  EXPECT_EQ(read.AutoRoulette, 0);
  // The default for this choice is 39, not 0: code 0 is itself a valid choice.
  EXPECT_EQ(read.AutoRouletteChoice, 39);
  EXPECT_EQ(read.Board, 1);
  EXPECT_EQ(read.Amounts[1], 0);
  EXPECT_DOUBLE_EQ(read.Amounts[2], Amount(2));
  EXPECT_EQ(read.FinalWins[2], 0);
  EXPECT_EQ(read.Spots[3], 0);
  EXPECT_EQ(read.Drawn[4], 0);
  EXPECT_EQ(read.Dates[5].str(), "");
  EXPECT_EQ(read.Counters[3], 0);
  EXPECT_EQ(read.Counters[4], Counter(4));

  // Empty entries and the classic board of an older file are no problem; the board is the new one.
  Bytes old = Fixture();
  // A zero in the lists means an empty entry, so it passes where 37 or 51 does not.
  old.I32(132, 0).I32(0, 0).I32(16136, 0);
  problems.clear();
  EXPECT_EQ(GambleHistoryFromBytes(old.Get(), problems).Board, 1);
  EXPECT_TRUE(problems.empty());
}

// Drawn numbers do not fill one range: 36 is followed by a gap, since 37 is a bet that cannot be
// drawn, while 47 is 00 and the last code.
TEST(GambleHistoryBytes, EachRangeEndsWhereItShould) {
  // The last value a field may hold and the first it may not, on both sides.
  const struct {
    const char* name;
    std::size_t at;
    std::int32_t value;
    bool damaged;
  } cases[] = {
      {"no card choice", 120, -1, false},  {"card choice below none", 120, -2, true},
      {"card choice red", 120, 5, false},  {"card choice past red", 120, 6, true},
      {"roulette off", 124, 0, false},     {"roulette on", 124, 1, false},
      {"roulette switch 2", 124, 2, true}, {"first roulette choice", 128, 0, false},
      {"roulette choice -1", 128, -1, true}, {"last roulette choice", 128, 39, false},
      {"roulette choice 40", 128, 40, true}, {"drawn 36", 20136, 36, false},
      {"drawn 37", 20136, 37, true},       {"drawn 00", 20136, 47, false},
      {"drawn 48", 20136, 48, true},       {"spot 50", 16136, 50, false},
      {"spot 51", 16136, 51, true},        {"counter 0", 65136, 0, false},
      {"counter -1", 65136, -1, true},
  };
  for (const auto& c : cases) {
    // Each case damages a fresh copy, so a problem can come from its value alone.
    Bytes b = Fixture();
    b.I32(c.at, c.value);
    std::vector<std::string> problems;
    GambleHistoryFromBytes(b.Get(), problems);
    EXPECT_EQ(!problems.empty(), c.damaged) << c.name;
  }
  for (int length : {40, 41}) {
    Bytes b = Fixture();
    // The empty text leaves the old characters in place and replaces the length byte alone.
    b.Text(24136, "", length);
    std::vector<std::string> problems;
    GambleHistoryFromBytes(b.Get(), problems);
    EXPECT_EQ(!problems.empty(), length > 40) << "date length " << length;
  }
}

TEST_F(GambleHistoryFile, AHistoryWrittenByThisVersionComesBackWhole) {
  {
    // The first object is gone before the second one starts, so the values can come back through
    // the file alone.
    TGamble first(&screen, &services);
    first.History = FixtureHistory();
    ASSERT_TRUE(first.SaveHistory());
  }
  EXPECT_EQ(ReadFileBytes(Path()), Fixture().Get());
  log.clear();
  TGamble second(&screen, &services);
  ExpectSameHistory(second.History, FixtureHistory());
  // The option controls show the stored choices; the statistics window is filled.
  EXPECT_EQ(log, (Log{"settings 5 38 on", "statistics"}));
  EXPECT_TRUE(hooks.problems.empty());
}

TEST_F(GambleHistoryFile, WithoutAFileTheDefaultsStandAndNothingIsWritten) {
  TGamble gamble(&screen, &services);
  EXPECT_EQ(gamble.History.AutoCardChoice, -1);
  EXPECT_EQ(gamble.History.AutoRoulette, 0);
  EXPECT_EQ(gamble.History.Board, 1);
  EXPECT_EQ(gamble.ScreenKind, 1);
  EXPECT_EQ(gamble.CardButtons[0], TGambleRect{});
  EXPECT_TRUE(folder.Files().empty());
  EXPECT_TRUE(hooks.problems.empty());
}

TEST_F(GambleHistoryFile, AFileOfTheWrongSizeIsSetAsideAndANewHistoryStarted) {
  std::vector<std::uint8_t> shortFile = Fixture().Get();
  shortFile.resize(65199);
  WriteFileBytes(Path(), shortFile);
  TGamble gamble(&screen, &services);
  EXPECT_EQ(gamble.History.AutoCardChoice, -1);
  EXPECT_EQ(gamble.History.Counters[1], 0);
  ASSERT_EQ(hooks.problems.size(), 1u);
  EXPECT_NE(hooks.problems[0].find("65199 bytes instead of 65200"), std::string::npos) << hooks.problems[0];
  // Kept as it was under another name; the next save makes a new file beside it.
  EXPECT_EQ(ReadFileBytes(Path() + ".damaged"), shortFile);
  EXPECT_TRUE(ReadFileBytes(Path()).empty());
  // Setting a choice saves at once, which makes the new file.
  gamble.SetAutoDoubleupChoice(2);
  EXPECT_EQ(ReadFileBytes(Path()).size(), 65200u);
  EXPECT_EQ(ReadFileBytes(Path() + ".damaged"), shortFile);
}

TEST_F(GambleHistoryFile, AFileWithValuesOutOfRangeIsSetAsideAndAFreshHistoryStarted) {
  // Nothing of a damaged file goes on in the new history, not even what could still be read.
  const struct {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* told;
  } cases[] = {
      {"automatic card choice", [](Bytes& b) { b.I32(120, 17); }, "automatic card choice holds 17"},
      {"date length", [](Bytes& b) { b.Text(24136 + 41 * 2, "", 255); }, "date of play 3 holds length 255"},
      {"counter", [](Bytes& b) { b.I32(65136 + 4 * 6, -2); }, "counter 7 holds -2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.problems.clear();
    log.clear();
    // Removes what the case before set aside, so that the bytes compared below are this case's.
    DeleteFileA((Path() + ".damaged").c_str());
    Bytes b = Fixture();
    c.damage(b);
    WriteFileBytes(Path(), b.Get());
    TGamble gamble(&screen, &services);
    ExpectSameHistory(gamble.History, TGambleHistory());
    ASSERT_EQ(hooks.problems.size(), 1u);
    EXPECT_NE(hooks.problems[0].find(c.told), std::string::npos) << hooks.problems[0];
    EXPECT_NE(hooks.problems[0].find("a new history has been started"), std::string::npos) << hooks.problems[0];
    EXPECT_EQ(ReadFileBytes(Path() + ".damaged"), b.Get());
    EXPECT_EQ(log.front(), "problem");
    EXPECT_EQ(log[1], "settings -1 0 off");  // the options show the fresh history's choices
  }
}

TEST_F(GambleHistoryFile, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
  std::vector<std::uint8_t> longFile = Fixture().Get();
  // One byte too many makes the file damaged by its size, with all of its values still good.
  longFile.push_back(7);
  WriteFileBytes(Path(), longFile);
  // Held open without sharing deletion: it can be read but not renamed.
  HANDLE held = CreateFileA(Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TGamble gamble(&screen, &services);
  // From here on nothing keeps the file from being written, so the refusals below come from what
  // the constructor noted when the renaming failed.
  CloseHandle(held);
  ASSERT_EQ(hooks.problems.size(), 1u);
  EXPECT_NE(hooks.problems[0].find("will not be overwritten"), std::string::npos) << hooks.problems[0];
  EXPECT_FALSE(gamble.SaveHistory());
  EXPECT_FALSE(gamble.SaveHistory());
  EXPECT_EQ(ReadFileBytes(Path()), longFile);
  // Its message said already that this game's history is not saved: the refused saves add none.
  EXPECT_NE(hooks.problems[0].find("the gamble history of this game will not be saved"), std::string::npos)
      << hooks.problems[0];
  EXPECT_EQ(hooks.problems.size(), 1u);
}

TEST_F(GambleHistoryFile, AFailedSaveIsReportedOnceUntilASaveSucceedsAgain) {
  TGamble gamble(&screen, &services);
  const std::string folderPath = folder.Path();
  Game.DataDir = folderPath + "\\missing";
  EXPECT_FALSE(gamble.SaveHistory());
  EXPECT_FALSE(gamble.SaveHistory());
  ASSERT_EQ(hooks.problems.size(), 1u);
  // rfind from position 0 matches at the very start alone, so the message must begin with these
  // words.
  EXPECT_EQ(hooks.problems[0].rfind("Your gamble history could not be saved.", 0), 0u) << hooks.problems[0];
  Game.DataDir = folderPath;
  // A save that succeeds arms the message again, so the next failure is told as a second problem.
  EXPECT_TRUE(gamble.SaveHistory());
  Game.DataDir = folderPath + "\\missing";
  EXPECT_FALSE(gamble.SaveHistory());
  EXPECT_EQ(hooks.problems.size(), 2u);
}

TEST_F(GambleHistoryFile, RecentResultsKeepFifteenAndPlaysAThousandNewestFirst) {
  TGamble gamble(&screen, &services);
  // Sixteen results go into fifteen places. The last, 16 with spot 34, stands first, and entry 15
  // holds the second, 2 with spot 48.
  for (std::int32_t n = 1; n <= 16; ++n) gamble.PushRecentResult(n, 50 - n);
  EXPECT_EQ(gamble.History.RecentDrawn[1], 16);
  EXPECT_EQ(gamble.History.RecentSpots[1], 34);
  EXPECT_EQ(gamble.History.RecentDrawn[15], 2);  // the first result has dropped off
  EXPECT_EQ(gamble.History.RecentSpots[15], 48);

  gamble.History = FixtureHistory();
  // RecordRoulettePlay takes the play from these fields of the object and the time from the
  // services.
  gamble.AmountGambled = 12.5;
  gamble.FinalWin = 37.5;
  gamble.BetSpot = 44;
  gamble.Drawn = 47;
  // The whole part counts days and the fraction is the time: .5 is noon and 1 / 24 / 60 one minute
  // more.
  services.now = 45000.5 + 1.0 / 24 / 60;  // 3/15/2023 12:01:00 PM
  log.clear();
  gamble.RecordRoulettePlay();
  EXPECT_DOUBLE_EQ(gamble.History.Amounts[1], 12.5);
  EXPECT_DOUBLE_EQ(gamble.History.FinalWins[1], 37.5);
  EXPECT_EQ(gamble.History.Spots[1], 44);
  EXPECT_EQ(gamble.History.Drawn[1], 47);
  EXPECT_EQ(gamble.History.Dates[1].str(), "3/15/2023 12:01:00 PM");
  EXPECT_DOUBLE_EQ(gamble.History.Amounts[2], Amount(1));
  EXPECT_DOUBLE_EQ(gamble.History.Amounts[1000], Amount(999));  // the oldest play has dropped off
  EXPECT_EQ(gamble.History.Dates[1000].str(), Date(999));
  EXPECT_EQ(log, (Log{"save history", "statistics"}));

  // The statistics window failing to refresh does not stop the record.
  screen.failStatistics = true;
  gamble.RecordRoulettePlay();
  // The same play recorded again moves the first one to entry 2, which shows that both were kept.
  EXPECT_EQ(gamble.History.Spots[2], 44);
}

TEST_F(GambleHistoryFile, TheAutomaticChoicesAreStoredAndSaved) {
  TGamble gamble(&screen, &services);
  gamble.SetAutoDoubleupChoice(3);
  gamble.SetAutoRoulette(21, true);
  // A second object reads the file, which shows that the two calls saved without a call of
  // SaveHistory.
  TGamble again(&screen, &services);
  EXPECT_EQ(again.History.AutoCardChoice, 3);
  EXPECT_EQ(again.History.AutoRoulette, 1);
  EXPECT_EQ(again.History.AutoRouletteChoice, 21);
  again.SetAutoDoubleupChoice(-1);
  again.SetAutoRoulette(21, false);
  EXPECT_EQ(again.History.AutoCardChoice, -1);
  EXPECT_EQ(again.History.AutoRoulette, 0);
}
