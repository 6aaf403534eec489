// The money of a seeded run of play with bonus features and gambles, followed from the outside:
// the credits, the bank and the pending win together move only by the stakes, the wins and the
// gambles' results; every profile the game saves, and every profile a kill inside a wait would
// leave, holds exactly that money, with a gambled win marked as gambled, so that a restart pays
// each win once and offers no gambled win again.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/random.h"
#include "game/bonus_feature.h"
#include "game/game_clock.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/modal_waits.h"
#include "game/player_profile.h"
#include "game/profile_record.h"
#include "game/simulated_clock.h"
#include "game/spin_sequence.h"
#include "game/start_up_state.h"
#include "gtest_win.h"
#include "records/card_rules.h"
#include "records/gamble.h"
#include "records/roulette_rules.h"
#include "scratch_folder.h"

namespace {

constexpr double kStake = 25 * 8;

// The money of the game state now.
double Money() { return Game.Credits + Game.Bank + Game.SpinWin; }

// What a fresh game makes of a saved profile: its values loaded into a game state of start-up
// values (the running game's state is put back afterwards).
struct TLoaded {
  bool usable = false;
  double credits = 0, bank = 0, pending = 0;
  std::uint8_t gambled = 0;
  double Money() const { return credits + bank + pending; }

  static TLoaded From(const std::vector<std::uint8_t>& bytes) {
    TLoaded loaded;
    if (bytes.size() != kProfileSize) return loaded;
    TTeleDyne record;
    record.Record = RecordBuffer(bytes, kProfileSize);
    if (!ProfileValueProblem(record).empty()) return loaded;
    const MainGameData running = Game;
    Game = MainGameData();
    TransferDyneToGame(record);
    loaded = {true, Game.Credits, Game.Bank, Game.SpinWin, Game.GambledThisWin};
    Game = running;
    return loaded;
  }
};

// Every record saved, in order.
class TRecordingStore final : public TProfileStore {
 public:
  bool Save(const std::vector<std::uint8_t>& bytes, std::string&) override {
    records.push_back(bytes);
    if (onSave) onSave(bytes);
    return true;
  }
  std::vector<std::vector<std::uint8_t>> records;
  std::function<void(const std::vector<std::uint8_t>&)> onSave;
};

// No window: nothing is drawn; the automatic gamble of a feature's end is the gamble's; every
// round of messages is a moment the test looks at.
class TAccountingHooks final : public GameHooks {
 public:
  void ProcessMessages() override {
    if (onMessages) onMessages();
  }
  bool ShowsCaptions() override { return false; }
  void AutoGambleAfterWin() override {
    if (Gamble) Gamble->AutoGambleAfterWin();
  }
  std::function<void()> onMessages;
};

class AccountingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGameClock(&clock);
    InstallGameHooks(&hooks);
    InstallProfileStore(&store);
    ResetGameGlobals();
    SetStartUpValues();
    Game.DataDir = folder.Path();
    SetRandSeed(20240601);
    CompleteStartUpState("C:\\Games\\quintessa.exe");
    Game.GameId = kThisGameId;
    Game.Credits = 100000;
    Game.Music = 0;
    Game.Sounds = 0;
    Game.Greetings = 0;
    feature = std::make_unique<TWexmoor>();
    Wexmoor = feature.get();
    gamble = std::make_unique<TGamble>();
    Gamble = gamble.get();
    // Every feature ends in the automatic double-up.
    gamble->SetAutoDoubleupChoice(cards::kRed);
  }
  void TearDown() override {
    Gamble = nullptr;
    Wexmoor = nullptr;
    InstallProfileStore(nullptr);
    InstallGameHooks(nullptr);
    ResetMainTimers();
    InstallGameClock(nullptr);
  }

  TSimulatedClock clock;
  TAccountingHooks hooks;
  TRecordingStore store;
  ScratchFolder folder{"quintessa-accounting"};
  std::unique_ptr<TWexmoor> feature;
  std::unique_ptr<TGamble> gamble;
};

TEST_F(AccountingTest, MoneyMovesOnlyByStakesWinsAndGamblesAndEverySaveAndKillHoldsIt) {
  // The win a gamble opened on, while its outcome is not yet drawn (-1 without one).
  double openedOn = -1;
  int kills = 0, killsWithGambledWin = 0;
  // A kill inside any wait: the profile last saved is what a restart finds.
  hooks.onMessages = [&] {
    if (ModalWaitDepth() == 0 || store.records.empty()) return;
    ++kills;
    const TLoaded loaded = TLoaded::From(store.records.back());
    ASSERT_TRUE(loaded.usable);
    ASSERT_DOUBLE_EQ(loaded.Money(), Money())
        << "games " << Game.GamesPlayed << ", feature " << int(Game.FeatureActive) << ", stage " << FeatureStage();
    ASSERT_DOUBLE_EQ(loaded.pending, Game.SpinWin > 0 ? Game.SpinWin : 0);
    // A win whose gamble has drawn its card or number is gambled for good.
    if (Game.GambledThisWin && Game.SpinWin > 0 && Game.SpinWin != openedOn) {
      ++killsWithGambledWin;
      ASSERT_EQ(loaded.gambled, 1) << "games " << Game.GamesPlayed << ", win " << Game.SpinWin;
    }
  };
  // Every save holds the money of the moment, the pending win counted once.
  store.onSave = [&](const std::vector<std::uint8_t>& bytes) {
    const TLoaded loaded = TLoaded::From(bytes);
    ASSERT_TRUE(loaded.usable);
    ASSERT_DOUBLE_EQ(loaded.Money(), Money()) << "games " << Game.GamesPlayed;
  };

  int features = 0, cardPlays = 0, roulettePlays = 0, wins = 0;
  for (int spin = 1; spin <= 3000 && !(features >= 2 && cardPlays >= 10 && roulettePlays >= 10); ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    // A paid spin: the pending win is paid, the stake taken, the spin's win (with its feature and
    // the feature's automatic double-up) left pending.
    const double creditsAndBank = Game.Credits + Game.Bank;
    const double pending = Game.SpinWin;
    const std::int32_t triggered = Game.FeaturesTriggered;
    openedOn = -1;
    Prestartgame();
    ASSERT_EQ(ProgramClosing, 0);
    ASSERT_DOUBLE_EQ(Game.Credits + Game.Bank, creditsAndBank + pending - kStake);
    ASSERT_GE(Game.SpinWin, 0);
    features += Game.FeaturesTriggered - triggered;
    // The feature's win went to the automatic double-up.
    if (Game.FeaturesTriggered != triggered) {
      EXPECT_EQ(Game.GambledThisWin, 1);
    }
    if (!(Game.SpinWin > 0) || Game.GambledThisWin) continue;
    ++wins;

    // Every other win is gambled: on the cards (black, again while it wins, three plays at most)
    // or on red.
    const double win = Game.SpinWin;
    const double before = Game.Credits + Game.Bank;
    openedOn = win;
    if (wins % 4 == 1) {
      gamble->ButtonDoubleUpClick();
      double staked = win;
      for (int play = 1; play <= 3 && Game.SpinWin > 0; ++play) {
        ASSERT_TRUE(gamble->TakesClicks());
        const bool won = gamble->ChooseCard(cards::kBlack);
        ++cardPlays;
        // The card drawn is the newest of the card history.
        EXPECT_EQ(won, cards::GuessWins(cards::kBlack, Game.CardHistory.str()[0] - '0'));
        staked = won ? staked * 2 : 0;
        ASSERT_DOUBLE_EQ(Game.SpinWin, staked);
        openedOn = -1;
      }
    } else if (wins % 4 == 3) {
      gamble->StartGamble();
      gamble->PlaceChip(roulette::kRed);
      ++roulettePlays;
      ASSERT_DOUBLE_EQ(Game.SpinWin, win * roulette::EvaluateRouletteBet(roulette::kRed, gamble->Drawn));
    } else {
      continue;
    }
    EXPECT_DOUBLE_EQ(Game.Credits + Game.Bank, before) << "a gamble moves the pending win only";
    EXPECT_EQ(Game.GambledThisWin, 1);
    // Gambled once, never again.
    const double after = Game.SpinWin;
    gamble->ButtonDoubleUpClick();
    gamble->StartGamble();
    EXPECT_FALSE(gamble->TakesClicks());
    EXPECT_DOUBLE_EQ(Game.SpinWin, after);
    const TLoaded saved = TLoaded::From(store.records.back());
    EXPECT_DOUBLE_EQ(saved.pending, after);
    EXPECT_EQ(saved.gambled, after > 0 ? 1 : 0);
  }
  EXPECT_GE(features, 2);
  EXPECT_GE(cardPlays, 10);
  EXPECT_GE(roulettePlays, 10);
  EXPECT_GT(killsWithGambledWin, 10);
  EXPECT_GT(kills, 1000);
}

}  // namespace
