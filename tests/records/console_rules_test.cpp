/*
 * Puts the texts typed into the console's entry boxes through the rules that read them: borrowing,
 * banking, renaming, the timer and the shutoff level. The money and name rules act on the global
 * Game, which the fixture resets before each test. The loops over money entries call SetUp again
 * for each row, while the rename rows build on one another. The timer and shutoff rules hand their
 * value back through a reference and need no game state.
 */
#include "records/console_rules.h"

#include "game/game_state.h"
#include "gtest_win.h"

namespace {

class ConsoleRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameGlobals();
    Game.Credits = 50000;
    Game.Bank = 7000;
  }
};

// Entries no amount box takes: words, signs of numbers that are not there, numbers out of the
// range of a double, and the texts of the special values.
const char* const kNotAmounts[] = {"", "   ", "lots", "12abc", "1,000", "0x10", "--5", "1e400", "-1e400",
                                   "inf", "INF", "nan", "NaN", "-inf"};

}  // namespace

TEST_F(ConsoleRules, BorrowingMovesAnAmountUpToTheLimitFromTheBank) {
  // The limit is 20,000,000,000 and may itself be borrowed: 50000 + 20000000000 = 20000050000. The
  // bank's own balance sets no limit. Zero counts as an amount that moves, blanks around a number
  // are accepted, and a refused entry leaves both balances alone.
  struct Case {
    const char* entry;
    bool moved;
    double credits, bank;
  } cases[] = {
      {"5000", true, 55000, 2000},
      {" 12.5 ", true, 50012.5, 6987.5},
      {"0", true, 50000, 7000},
      {"20000", true, 70000, -13000},  // more than the bank holds: a loan, as the game gives
      {"20000000000", true, 20000050000, -19999993000},
      {"20000000001", false, 50000, 7000},
      {"1e300", false, 50000, 7000},
      {"-5000", false, 50000, 7000},
      {"-0.5", false, 50000, 7000},
  };
  for (const Case& c : cases) {
    // Without a fresh start the balances of one row would carry into the next.
    SetUp();
    EXPECT_EQ(BorrowFromBank(c.entry), c.moved) << c.entry;
    EXPECT_EQ(Game.Credits, c.credits) << c.entry;
    EXPECT_EQ(Game.Bank, c.bank) << c.entry;
  }
  for (const char* entry : kNotAmounts) {
    SetUp();
    EXPECT_FALSE(BorrowFromBank(entry)) << entry;
    EXPECT_EQ(Game.Credits, 50000) << entry;
    EXPECT_EQ(Game.Bank, 7000) << entry;
  }
}

TEST_F(ConsoleRules, BankingMovesAnAmountUpToTheCreditsIntoTheBank) {
  // The credits are the limit here, and the whole of them may be banked. Too large an amount gets
  // a result of its own, apart from Ignored, which covers negative amounts and texts that are no
  // amount.
  struct Case {
    const char* entry;
    TBankResult result;
    double credits, bank;
  } cases[] = {
      {"40000", TBankResult::Banked, 10000, 47000},
      {"50000", TBankResult::Banked, 0, 57000},
      {"50001", TBankResult::MoreThanCredits, 50000, 7000},
      {"1e300", TBankResult::MoreThanCredits, 50000, 7000},
      {"-10000", TBankResult::Ignored, 50000, 7000},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(BankCredits(c.entry), c.result) << c.entry;
    EXPECT_EQ(Game.Credits, c.credits) << c.entry;
    EXPECT_EQ(Game.Bank, c.bank) << c.entry;
  }
  for (const char* entry : kNotAmounts) {
    SetUp();
    EXPECT_EQ(BankCredits(entry), TBankResult::Ignored) << entry;
    EXPECT_EQ(Game.Credits, 50000) << entry;
    EXPECT_EQ(Game.Bank, 7000) << entry;
  }
}

TEST_F(ConsoleRules, TheBankBoxOffersTheCreditsLessTenThousand) {
  EXPECT_EQ(BankEntryDefault(), "40000");
  Game.Credits = 4000;
  EXPECT_EQ(BankEntryDefault(), "-6000");
  // Taking that offer banks nothing: a negative amount is no amount.
  EXPECT_EQ(BankCredits(BankEntryDefault()), TBankResult::Ignored);
  EXPECT_EQ(Game.Credits, 4000);
}

TEST_F(ConsoleRules, ResettingEmptiesTheBankAlone) {
  ResetBank();
  EXPECT_EQ(Game.Bank, 0);
  EXPECT_EQ(Game.Credits, 50000);
}

TEST_F(ConsoleRules, ANameBecomesThePlayersUnlessItHoldsAnObsceneWord) {
  std::string settingsName = "Old Name";
  Game.PlayerName = "Old Name";
  // The rows run in order on one game with no reset. Each fine takes 1,000,000 credits, so 50000
  // becomes -950000 and then -1950000, and a fined entry leaves the name "0" of the row before.
  // Case makes no difference to the word search, which also finds a word inside a longer one.
  struct Case {
    const char* entry;
    TRenameResult result;
    const char* gameName;      // 20 characters at most
    const char* settingsName;  // 30 characters at most
    double credits;
  } cases[] = {
      {"Ada", TRenameResult::Renamed, "Ada", "Ada", 50000},
      {"Bartholomew Fitzgerald-Smythe III", TRenameResult::Renamed, "Bartholomew Fitzgera",
       "Bartholomew Fitzgerald-Smythe ", 50000},
      {"0", TRenameResult::Renamed, "0", "0", 50000},
      {"bullshitter", TRenameResult::Fined, "0", "0", -950000},
      {"Fuckerberg", TRenameResult::Fined, "0", "0", -1950000},
      {"sCuNThorpe", TRenameResult::Fined, "0", "0", -2950000},
      {"Shitake", TRenameResult::Fined, "0", "0", -3950000},
      {"Sh1t", TRenameResult::Renamed, "Sh1t", "Sh1t", -3950000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RenamePlayer(c.entry, &settingsName), c.result) << c.entry;
    EXPECT_EQ(Game.PlayerName.str(), c.gameName) << c.entry;
    EXPECT_EQ(settingsName, c.settingsName) << c.entry;
    EXPECT_EQ(Game.Credits, c.credits) << c.entry;
  }
}

TEST(ConsoleRulesTimer, AWholeNumberIsKeptWithinASecondAndAnHour) {
  // Whole numbers outside 1 to 3600 are pulled to the nearer end, even those too long for 32 bits;
  // an entry with a fraction, an exponent or a second number is refused.
  struct Case {
    const char* entry;
    bool valid;
    std::int32_t seconds;
  } cases[] = {
      {"25", true, 25},      {"0", true, 1},          {"5000", true, 3600},       {"3600", true, 3600},
      {" +12 ", true, 12},   {"-40", true, 1},        {"99999999999999999999", true, 3600},
      {"-99999999999999", true, 1}, {"twenty", false, 0}, {"12.5", false, 0},  {"1e3", false, 0},
      {"", false, 0},        {"-", false, 0},         {"inf", false, 0},          {"nan", false, 0},
      {"4 5", false, 0},
  };
  for (const Case& c : cases) {
    std::int32_t seconds = 0;
    EXPECT_EQ(ReadTimerEntry(c.entry, seconds), c.valid) << c.entry;
    if (c.valid) {
      EXPECT_EQ(seconds, c.seconds) << c.entry;
    }
  }
}

TEST(ConsoleRulesShutoff, TheLevelIsTheAmountInCreditsOrTheDollarsAtTheCreditValue) {
  // Dollars are divided by the value of a credit: 5000 / 0.02 = 250000 and 0.5 / 0.25 = 2. A
  // credit value of zero or less therefore refuses a dollar entry.
  struct Case {
    const char* entry;
    bool dollars;
    double creditValue;
    bool taken;
    double level;
  } cases[] = {
      {"250000", false, 0.02, true, 250000},
      {"250000", false, 0.0, true, 250000},  // the credit value plays no part in credits
      {"5000", true, 0.02, true, 250000},
      {"0.5", true, 0.25, true, 2},
      {"5000", true, 0.0, false, 0},
      {"5000", true, -0.02, false, 0},
      {"1e308", true, 1e-300, false, 0},  // more credits than a double holds
      {"-100", false, 0.02, false, 0},
      {"lots", false, 0.02, false, 0},
      {"inf", true, 0.02, false, 0},
      {"1e400", false, 0.02, false, 0},
  };
  for (const Case& c : cases) {
    // A level of -1 shows that a refused entry leaves the caller's value untouched.
    double level = -1;
    EXPECT_EQ(ShutoffLevelFromEntry(c.entry, c.dollars, c.creditValue, level), c.taken) << c.entry;
    EXPECT_EQ(level, c.taken ? c.level : -1) << c.entry;
  }
  EXPECT_EQ(ShutoffEntryDefault(100000, false, 0.02), "100000");
  EXPECT_EQ(ShutoffEntryDefault(100000, true, 0.02), "2000");
}
