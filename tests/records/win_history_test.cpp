/*
 * Tests the history of the last 2000 spins, from recording and saving to reloading, clearing and
 * charting. Half A of a history holds returns and half B feature values, both counted from 1 with
 * the newest first. A TGameWH loads its file when it is constructed and saves after each recorded
 * value, through services that the tests replace to move the clock or make a write fail. Its
 * results are checked in memory, in the file's bytes and in what a recording display receives.
 * Damaged files get special care: they are kept, never overwritten.
 */
#include "records/win_history.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "game/common_data.h"
#include "gamble_test_support.h"

namespace {

const char kHistoryName[] = "EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-ghs.txt";

// Puts the eight bytes together with the lowest first, which fixes the file's byte order whatever
// the machine's own is. Reading past the end throws through at() instead of returning a wrong
// number.
double F64At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes.at(at + i)) << (8 * i);
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

// The reverse of F64At. The vector must already be large enough, since at() throws and does not
// extend it.
void PutF64(std::vector<std::uint8_t>& bytes, std::size_t at, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  for (int i = 0; i < 8; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(bits >> (8 * i));
}

// A file whose every entry differs from every other, in both halves.
double FixtureA(int k) { return 100 + k + 0.125; }
// Negative where FixtureA is positive, so a mix-up of the halves shows. All values are exact in
// binary, which lets the tests compare them with plain equality.
double FixtureB(int k) { return -(k * 2.25); }
std::vector<std::uint8_t> Fixture() {
  // The file is 2000 returns followed by 2000 feature values of 8 bytes each, 32000 bytes in all.
  // Entry k of the first half stands at 8 * (k - 1) and of the second at 16000 + 8 * (k - 1), so
  // entry 2000 is at 15992 and at 31992.
  std::vector<std::uint8_t> bytes(32000, 0);
  for (int k = 1; k <= 2000; ++k) {
    PutF64(bytes, 8 * (k - 1), FixtureA(k));
    PutF64(bytes, 16000 + 8 * (k - 1), FixtureB(k));
  }
  return bytes;
}

// The history's services with a clock the test moves and a write that can be made to fail.
class TestServices : public TWinHistoryServices {
 public:
  std::uint64_t TickCount() override { return ticks; }
  bool WriteHistoryFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) override {
    // Counted before anything else, so failed attempts are included.
    ++writes;
    if (failWrites) {
      error = "The disk is full";
      return false;
    }
    if (!writesFile) return true;
    return TWinHistoryServices::WriteHistoryFile(path, bytes, error);
  }
  bool TokenNumber(std::int32_t& token) override {
    // The number is filled in even when there is none to report; only the returned flag says
    // whether it counts.
    token = 7;
    return hasToken;
  }
  std::uint64_t ticks = 5000000;
  int writes = 0;
  bool failWrites = false;
  // Off: the writes are counted and succeed without reaching the disk.
  bool writesFile = true;
  bool hasToken = false;
};

// Records what the history hands the statistics window.
class RecordingDisplay : public TStatisticsDisplay {
 public:
  // The display keeps a copy of everything it is handed, so a test can count the calls as well as
  // read their contents.
  void ShowStatistics(const TStatisticsTexts& texts) override { statistics.push_back(texts); }
  void ShowWinHistory(const TWinHistoryChart& chart) override { charts.push_back(chart); }
  void ShowRouletteDraws(const TRouletteDrawsChart& chart) override { draws.push_back(chart); }
  std::vector<TStatisticsTexts> statistics;
  std::vector<TWinHistoryChart> charts;
  std::vector<TRouletteDrawsChart> draws;
};

class WinHistoryTest : public GambleTest {
 protected:
  void SetUp() override {
    GambleTest::SetUp();
    // The display is a member of the fixture, so it is taken out again in TearDown before it is
    // destroyed.
    InstallStatisticsDisplay(&display);
  }
  void TearDown() override {
    InstallStatisticsDisplay(nullptr);
    GambleTest::TearDown();
  }
  std::string Path() const { return folder.Path() + "\\" + kHistoryName; }
  TestServices historyServices;
  RecordingDisplay display;
};

}  // namespace

TEST_F(WinHistoryTest, WithoutAFileTheHistoryIsEmptyAndNothingIsWritten) {
  TGameWH history(&historyServices);
  // An empty history has 0 in the return half and 1 in the feature half. The first, second, a
  // middle and the last entry stand for the rest.
  for (int k : {1, 2, 1000, 2000}) {
    EXPECT_EQ(history.History.A[k], 0.0) << k;
    EXPECT_EQ(history.History.B[k], 1.0) << k;
  }
  EXPECT_EQ(historyServices.writes, 0);
  EXPECT_TRUE(folder.Files().empty());
  EXPECT_TRUE(hooks.problems.empty());
}

TEST_F(WinHistoryTest, ASpinShiftsBothHalvesAndTheOldestSpinFallsOff) {
  TGameWH history(&historyServices);
  historyServices.writesFile = false;  // two thousand saves: the file's bytes are tested apart
  // One spin more than the history holds. Afterwards entry k is the spin numbered 2002 - k, so
  // entry 2000 holds spin 2 with 2.5, and spin 1 with 1.5 is gone.
  for (int k = 1; k <= 2001; ++k) history.RecordSpinPoint(k + 0.5);
  EXPECT_EQ(history.History.A[1], 2001.5);
  EXPECT_EQ(history.History.A[2], 2000.5);
  EXPECT_EQ(history.History.A[2000], 2.5) << "the first spin fell off";
  EXPECT_EQ(history.History.B[1], 1.0);
  EXPECT_EQ(history.History.B[2000], 1.0);
  EXPECT_EQ(historyServices.writes, 2001) << "saved after every spin";
}

TEST_F(WinHistoryTest, AFeatureStartShiftsOnlyTheFeatureHalfAndFreeGamesRecordNothing) {
  TGameWH history(&historyServices);
  history.RecordSpinPoint(90);
  history.RecordSpinPoint(95);
  history.RecordFeatureValue(97.25);
  // The feature value lands in half B at the newest place, while the two returns stay where the
  // spins put them.
  EXPECT_EQ(history.History.A[1], 95.0);
  EXPECT_EQ(history.History.A[2], 90.0);
  EXPECT_EQ(history.History.B[1], 97.25);
  EXPECT_EQ(history.History.B[2], 1.0);
  EXPECT_EQ(history.History.B[3], 1.0);
  EXPECT_EQ(history.History.B[4], 1.0);

  // While a feature is active a spin leaves both halves alone and saves nothing. The three writes
  // are those of the two spins and the one feature value.
  Game.FeatureActive = 1;
  history.RecordSpinPoint(400);
  EXPECT_EQ(history.History.A[1], 95.0);
  EXPECT_EQ(history.History.B[1], 97.25);
  EXPECT_EQ(historyServices.writes, 3);
}

TEST_F(WinHistoryTest, TheFileHoldsTheReturnsNewestFirstThenTheFeatureValues) {
  {
    // The inner block ends the history's life before the file is read.
    TGameWH history(&historyServices);
    history.RecordSpinPoint(81.5);
    history.RecordSpinPoint(92.75);
    history.RecordFeatureValue(104.0);
  }
  const std::vector<std::uint8_t> bytes = ReadFileBytes(Path());
  ASSERT_EQ(bytes.size(), 32000u);
  // The later spin comes first, the earlier one 8 bytes on, and unused returns are 0 up to offset
  // 15992. The feature half starts at 16000 with the recorded 104 and goes on with 1 to the last
  // entry.
  EXPECT_EQ(F64At(bytes, 0), 92.75);
  EXPECT_EQ(F64At(bytes, 8), 81.5);
  EXPECT_EQ(F64At(bytes, 16), 0.0);
  EXPECT_EQ(F64At(bytes, 15992), 0.0);
  EXPECT_EQ(F64At(bytes, 16000), 104.0);
  EXPECT_EQ(F64At(bytes, 16008), 1.0);
  EXPECT_EQ(F64At(bytes, 31992), 1.0);
}

TEST_F(WinHistoryTest, AFileIsReadBackWholeAndWrittenAgainByteForByte) {
  WriteFileBytes(Path(), Fixture());
  TGameWH history(&historyServices);
  for (int k : {1, 2, 999, 2000}) {
    EXPECT_EQ(history.History.A[k], FixtureA(k)) << k;
    EXPECT_EQ(history.History.B[k], FixtureB(k)) << k;
  }
  // Compares all 32000 bytes, so the entries not checked one by one above are covered here.
  EXPECT_EQ(WinHistoryToBytes(history.History), Fixture());
  EXPECT_TRUE(hooks.problems.empty());
}

TEST_F(WinHistoryTest, ADamagedFileIsSetAsideAndNeverOverwritten) {
  std::vector<std::uint8_t> notNumbers = Fixture();
  // Offset 48 is return 7 and offset 31992 is feature value 2000. One is not a number and the
  // other is infinite; both must be replaced by the empty values 0 and 1. The message is expected
  // to name the first.
  PutF64(notNumbers, 8 * 6, std::numeric_limits<double>::quiet_NaN());
  PutF64(notNumbers, 31992, std::numeric_limits<double>::infinity());
  std::vector<std::uint8_t> shortFile = Fixture();
  shortFile.resize(31999);
  std::vector<std::uint8_t> longFile = Fixture();
  longFile.push_back(9);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* told;
    double a7, b2000;  // what the history holds afterwards
  } cases[] = {
      {"short", shortFile, "31999 bytes instead of 32000", 0.0, 1.0},
      {"long", longFile, "32001 bytes instead of 32000", 0.0, 1.0},
      {"empty", {}, "0 bytes instead of 32000", 0.0, 1.0},
      {"not numbers", notNumbers, "return 7 is not a number", 0.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks.problems.clear();
    // Both names are cleared, because the round before left a new history and a set-aside copy
    // behind.
    DeleteFileA(Path().c_str());
    DeleteFileA((Path() + ".damaged").c_str());
    WriteFileBytes(Path(), c.bytes);
    // Constructing the history loads the file, so the problem must be reported here, before any
    // spin.
    TGameWH history(&historyServices);
    ASSERT_EQ(hooks.problems.size(), 1u);
    EXPECT_NE(hooks.problems[0].find(c.told), std::string::npos) << hooks.problems[0];
    EXPECT_EQ(history.History.A[7], c.a7);
    EXPECT_EQ(history.History.B[2000], c.b2000);
    // Kept under another name before anything was written; the next spin starts a new file.
    EXPECT_EQ(ReadFileBytes(Path() + ".damaged"), c.bytes);
    EXPECT_TRUE(ReadFileBytes(Path()).empty());
    // A complete new file is written under the usual name while the set-aside copy keeps its
    // bytes.
    history.RecordSpinPoint(50);
    EXPECT_EQ(ReadFileBytes(Path()).size(), 32000u);
    EXPECT_EQ(ReadFileBytes(Path() + ".damaged"), c.bytes);
  }
  // The values that could be read stay.
  WriteFileBytes(Path(), notNumbers);
  TGameWH kept(&historyServices);
  // The direct neighbours of the two bad entries keep their values, 106.125 and -4497.75: a bad
  // entry costs only itself.
  EXPECT_EQ(kept.History.A[6], FixtureA(6));
  EXPECT_EQ(kept.History.B[1999], FixtureB(1999));
}

TEST_F(WinHistoryTest, ADamagedFileThatCannotBeSetAsideStaysAsItWas) {
  std::vector<std::uint8_t> shortFile = Fixture();
  shortFile.resize(100);
  WriteFileBytes(Path(), shortFile);
  // Held open without sharing deletion: it can be read but not renamed.
  HANDLE held = CreateFileA(Path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  TGameWH history(&historyServices);
  // From here on the file could be written or deleted again. The checks below therefore show that
  // the history remembers the failure from its loading and does not try anew.
  CloseHandle(held);
  ASSERT_EQ(hooks.problems.size(), 1u);
  EXPECT_NE(hooks.problems[0].find("will not be overwritten"), std::string::npos) << hooks.problems[0];
  history.RecordSpinPoint(60);
  history.RecordSpinPoint(61);
  // Clearing normally deletes the file, but here it must leave the damaged one alone as well.
  history.ResetHistory();
  EXPECT_EQ(ReadFileBytes(Path()), shortFile);
  EXPECT_EQ(historyServices.writes, 0);
  EXPECT_EQ(hooks.problems.size(), 1u) << "its message said already that this game's history is not saved";
}

TEST_F(WinHistoryTest, AFailedSaveIsToldOnceUntilASaveSucceedsAgain) {
  TGameWH history(&historyServices);
  historyServices.failWrites = true;
  history.RecordSpinPoint(70);
  history.RecordSpinPoint(71);
  ASSERT_EQ(hooks.problems.size(), 1u);
  EXPECT_NE(hooks.problems[0].find("The disk is full"), std::string::npos) << hooks.problems[0];
  EXPECT_EQ(history.History.A[1], 71.0) << "the history in memory goes on";
  // The successful save in between re-arms the message. Failures at 70 and 71 give one problem
  // together, 72 is saved, and the failure at 73 gives the second.
  historyServices.failWrites = false;
  history.RecordSpinPoint(72);
  historyServices.failWrites = true;
  history.RecordSpinPoint(73);
  EXPECT_EQ(hooks.problems.size(), 2u);
}

TEST_F(WinHistoryTest, ClearingDeletesTheFileEmptiesTheHistoryAndRedrawsTheChart) {
  TGameWH history(&historyServices);
  history.RecordSpinPoint(88);
  history.RecordFeatureValue(120);
  // Makes sure there is a file to delete; otherwise the check for its absence would prove nothing.
  ASSERT_FALSE(ReadFileBytes(Path()).empty());
  history.ResetHistory();
  EXPECT_EQ(GetFileAttributesA(Path().c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(history.History.A[1], 0.0);
  EXPECT_EQ(history.History.B[1], 1.0);
  ASSERT_EQ(display.charts.size(), 1u);
  // The newest spin is the last point of the line, so its 0 shows that the chart was drawn after
  // the history had been emptied.
  EXPECT_EQ(display.charts[0].Line.back(), 0.0);
}

TEST(WinHistoryChart, TheLineRunsFromTheOldestSpinAndFeaturePointsKeepTheirPlace) {
  TWinHistory history;
  history.A[1] = 91;
  history.A[2] = 92;
  history.A[2000] = 93;
  history.B[1] = 150;
  history.B[3] = 0;      // a feature started before anything was staked: left out
  history.B[4] = -2;
  TWinHistoryChart chart = WinHistoryChart(history);
  // The line turns the order round: position i shows entry 2000 - i, so entry 2000 comes first and
  // entry 1 last.
  ASSERT_EQ(chart.Line.size(), 2000u);
  EXPECT_EQ(chart.Line[0], 93.0);
  EXPECT_EQ(chart.Line[1998], 92.0);
  EXPECT_EQ(chart.Line[1999], 91.0);
  // Feature values of 0 and below are left out, here entries 3 and 4, which leaves 1998 of 2000
  // points. The other untouched entries hold 1 and count as points.
  ASSERT_EQ(chart.Points.size(), 1998u);
  EXPECT_EQ(chart.Points.back().X, 1999.0);
  EXPECT_EQ(chart.Points.back().Y, 150.0);
  // After the two left-out places the points still stand at their spins.
  EXPECT_EQ(chart.Points[1995].X, 1995.0);
  EXPECT_EQ(chart.Points[1996].X, 1998.0);
}

TEST_F(WinHistoryTest, TheFiguresAndChartsGoToTheDisplayWithTheRunsClock) {
  Game.GameName = "Quintessa Hearts";
  Game.GamesPlayed = 12;
  // Set before the history is constructed, as the run time counts from that moment: 5400000
  // milliseconds later make 1.5 hours, and the starting 1000 drops out.
  historyServices.ticks = 1000;
  TGameWH history(&historyServices);
  historyServices.ticks = 1000 + 5400000;  // an hour and a half later
  historyServices.hasToken = true;
  history.UpdateStatsDisplay();
  ASSERT_EQ(display.statistics.size(), 1u);
  EXPECT_EQ(display.statistics[0].Runtime, "1.500");
  EXPECT_EQ(display.statistics[0].GamesPlayed, "12");
  EXPECT_EQ(display.statistics[0].LargestWinHint, "7");

  history.DrawWinHistoryCharts();
  EXPECT_EQ(display.charts.size(), 1u);
  // The roulette chart needs the gamble.
  history.DrawRouletteDrawsChart(20);
  EXPECT_TRUE(display.draws.empty());
  TGamble gamble(&screen, &services);
  Gamble = &gamble;
  gamble.History.Drawn[1] = 17;
  history.DrawRouletteDrawsChart(20);
  // Cleared before the checks, because a failed ASSERT leaves the test at once and the global
  // would go on pointing at a destroyed local object.
  Gamble = nullptr;
  ASSERT_EQ(display.draws.size(), 1u);
  // The newest draw, entry 1, comes last in the chart, as in the win history.
  EXPECT_EQ(display.draws[0].Drawn.back(), 17.0);
}
