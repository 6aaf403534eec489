/*
 * Checks the handlers that move credits between the player's balance and the bank. Each test sets
 * both balances in the global game state, calls one handler and compares the balances afterwards.
 * The hooks note the credits whenever a wave plays, which shows whether the sound came before or
 * after the move.
 */
#include "game/bank_transfers.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/player_profile.h"
#include "game/spin_sequence.h"
#include "game_test_support.h"

namespace {

// Records the credits at the moment each wave plays.
struct CashHooks : RecordingHooks {
  std::vector<std::string> waves;
  std::vector<double> creditsAtWave;
  void PlayWave(const std::string& name) override {
    waves.push_back(name);
    creditsAtWave.push_back(Game.Credits);
  }
};

class BankTransfersTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    InstallGameHooks(&cash_);
    // Profile saves land in the scratch folder, so a file found there was written by the test.
    Game.DataDir = folder_.Path();
  }
  ScratchFolder folder_;
  CashHooks cash_;
};

}  // namespace

TEST_F(BankTransfersTest, FastCashMovesHalfAMillionFromAnEmptyBankAndSoundsAfterTheMove) {
  Game.Credits = 1000;
  Game.Bank = 0;
  FastCash2Click();
  EXPECT_DOUBLE_EQ(Game.Credits, 501000);
  EXPECT_DOUBLE_EQ(Game.Bank, -500000);
  EXPECT_EQ(cash_.waves, std::vector<std::string>{"Cash"});
  EXPECT_EQ(cash_.creditsAtWave, std::vector<double>{501000});
  EXPECT_TRUE(FileExists(ProfilePath()));
  EXPECT_EQ(cash_.gameScreenDraws.size(), 1u);
}

TEST_F(BankTransfersTest, TheBorrowButtonSoundsBeforeTheMove) {
  Game.Credits = 10;
  Game.Bank = 700000;
  Borrow10000CreditsfromZelmoraBank1Click();
  // The handler moves 500,000 despite the figure in its name: 10 + 500,000 here, 700,000 - 500,000
  // in the bank.
  EXPECT_DOUBLE_EQ(Game.Credits, 500010);
  EXPECT_DOUBLE_EQ(Game.Bank, 200000);
  EXPECT_EQ(cash_.creditsAtWave, std::vector<double>{10});
}

TEST_F(BankTransfersTest, ExcessCreditsAboveTwentyThousandGoToTheBank) {
  const struct {
    double credits;
    double banked;
  } cases[] = {
      {20001, 0},                  // one credit above is not banked
      {20002, 2},
      {25000, 5000},
      {25000.75, 5000},            // whole credits only
      {19000, 0},
      {2147483647.0 + 20005, 2147483652.0},  // beyond 32 bits
      {900000000000.0, 900000000000.0 - 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.credits);
    // Without this, a file saved by an earlier case would satisfy the check for this one.
    DeleteFileA(ProfilePath().c_str());
    Game.Credits = c.credits;
    // A bank that starts above zero shows that the excess is added, not assigned.
    Game.Bank = 77;
    FastBankexcesscredits1Click();
    EXPECT_DOUBLE_EQ(Game.Bank, 77 + c.banked);
    // The fraction stays with the player: 25,000.75 leaves 20,000.75.
    EXPECT_DOUBLE_EQ(Game.Credits, c.credits - c.banked);
    EXPECT_EQ(FileExists(ProfilePath()), c.banked > 0);
  }
  // NaN compares false with everything, so it needs its own check, on the bank alone.
  Game.Credits = std::nan("");
  Game.Bank = 77;
  FastBankexcesscredits1Click();
  EXPECT_DOUBLE_EQ(Game.Bank, 77);
}
