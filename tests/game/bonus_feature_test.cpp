#include "game/bonus_feature.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/modal_waits.h"
#include "game/pay_table.h"
#include "game/player_profile.h"
#include "game/spin_sequence.h"
#include "game/start_up_state.h"
#include "game/symbols.h"
#include "spin_test_support.h"

namespace {

using Window = std::vector<std::vector<std::int32_t>>;

constexpr std::int32_t H = kBonusheartSymbol;
constexpr std::int32_t Q = kQuintessaSymbol;
constexpr std::int32_t S = kScatter;

// ---- The prize draws, from seeds whose draws an independent replay of the generator gave ----

struct PrizeCase {
  std::uint32_t seed;
  std::int32_t stage, rows, megaSpins, diamondSpins;
  THeartPrizeKind kind;
  std::int32_t count;
  std::uint32_t seedAfter;  // shows how many draws were made
};

class HeartPrizeTest : public ::testing::TestWithParam<PrizeCase> {};

TEST_P(HeartPrizeTest, EachKindIsDrawnKindFirstThenItsSize) {
  const PrizeCase& c = GetParam();
  SetRandSeed(c.seed);
  const THeartPrize prize = DrawHeartPrize(c.stage, c.rows, c.megaSpins, c.diamondSpins);
  EXPECT_EQ(prize.Kind, c.kind);
  EXPECT_EQ(prize.Count, c.count);
  EXPECT_EQ(RandSeed, c.seedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, HeartPrizeTest,
    ::testing::Values(
        // Stage 1: credits (8 stakes), free games, Mega spins by the rows and the cap above 50.
        PrizeCase{1, 1, 3, 0, 0, THeartPrizeKind::Credits, 8, 3698175007u},
        PrizeCase{20, 1, 3, 0, 0, THeartPrizeKind::FreeGames, 3, 2683282938u},
        PrizeCase{26, 1, 3, 0, 0, THeartPrizeKind::MegaSpins, 4, 2588841616u},
        PrizeCase{26, 1, 4, 0, 0, THeartPrizeKind::MegaSpins, 3, 2588841616u},
        PrizeCase{26, 1, 3, 50, 0, THeartPrizeKind::MegaSpins, 4, 2588841616u},
        PrizeCase{26, 1, 3, 51, 0, THeartPrizeKind::MegaSpins, 1, 2588841616u},
        // Stage 2: credits, Diamond spins (drawn once more with four rows), the cap above 50.
        PrizeCase{1, 2, 3, 0, 0, THeartPrizeKind::Credits, 8, 3698175007u},
        PrizeCase{24, 2, 3, 0, 0, THeartPrizeKind::DiamondSpins, 5, 4051977822u},
        PrizeCase{24, 2, 4, 0, 0, THeartPrizeKind::DiamondSpins, 1, 248371159u},
        PrizeCase{24, 2, 3, 0, 51, THeartPrizeKind::DiamondSpins, 1, 4051977822u}));

// ---- The feature on scripted windows ----------------------------------------------------------

struct PlainText {
  std::string text;
  std::int32_t size, x, y;
};

// What one game of the feature looked like when its reels stopped.
struct GameSeen {
  std::int32_t stage, multiplier, nextReelToTurn;
};

class FeatureHooks : public SpinHooks {
 public:
  std::vector<std::string> slides;
  std::vector<PlainText> texts;
  std::vector<std::string> featureLabels;
  std::vector<std::pair<std::string, std::int32_t>> namedPictures;  // name, pattern
  int gambles = 0;
  std::vector<double> featureValues;
  bool animated = false;
  // Runs when the reels of a spin have just stopped (before the spin is paid).
  std::function<void()> onReelsStopped;

  void BeginReelScene() override {
    SpinHooks::BeginReelScene();
    animated = true;
  }
  void InitScreen(bool flip) override {
    SpinHooks::InitScreen(flip);
    if (animated) {
      animated = false;
      if (onReelsStopped) onReelsStopped();
    }
  }
  // The reels' frames are not kept: a feature animates a hundred spins.
  void DrawReelPicture(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void SlideInImageOverScreen(const std::string& picture, bool, bool, bool, bool) override {
    slides.push_back(picture);
  }
  void DrawPlainText(const std::string& text, const std::string&, std::int32_t size, std::int32_t x, std::int32_t y,
                     std::int32_t, bool, bool) override {
    texts.push_back({text, size, x, y});
  }
  void SetFeatureLabel(const std::string& text, bool visible) override {
    if (visible) featureLabels.push_back(text);
  }
  void DrawReelPictureNamed(const std::string& name, std::int32_t pattern, std::int32_t, std::int32_t) override {
    namedPictures.emplace_back(name, pattern);
  }
  std::int32_t ReelPicturePatternCount(const char* name) override {
    const std::string picture = name;
    if (picture == "BonusHeartReveal") return 10;
    if (picture == "Quintessa") return 12;
    return RecordingHooks::ReelPicturePatternCount(name);
  }
  void AutoGambleAfterWin() override { ++gambles; }
  void RecordFeatureValue(double value) override { featureValues.push_back(value); }
};

class BonusFeatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallGameClock(&clock);
    ResetGameGlobals();
    InstallGameHooks(&hooks);
    SetStartUpValues();
    Game.DataDir = folder.Path();
    CompleteStartUpState("C:\\Games\\quintessa.exe");
    Wexmoor = &feature;
    Game.GameId = kThisGameId;
    Game.Credits = 10000;
    Game.BetPerLine = 8;
    Game.WinCounter = 0;  // wins show at once: no count-up to wait for
    Game.Sounds = 0;
    // The two profile saves of each of a feature's hundred games go to memory (the closing
    // test below writes its file).
    InstallProfileStore(&profile);
    // The waits run on the manual clock: they end as soon as their time is up on it.
    hooks.onMessages = [this] {
      if (onMessages) onMessages();
    };
    hooks.onReelsStopped = [this] { ShowNextWindow(); };
  }
  void TearDown() override {
    Wexmoor = nullptr;
    InstallProfileStore(nullptr);
    InstallGameHooks(nullptr);
    ResetMainTimers();
    InstallGameClock(nullptr);
  }

  // The window `script` gives, on the reels as they stopped. A reel whose strip is all scatters
  // shows scatters whatever the script says, as it would on the screen.
  void ShowNextWindow() {
    seen.push_back({feature.ActiveStage(), Game.Multiplier, feature.NextReelToTurn});
    if (!script) return;
    SetWindow(script());
    for (int reel = 1; reel <= Game.ReelCount; ++reel) {
      bool allScatters = true;
      for (int position = 1; position <= kStripLength; ++position) allScatters &= ReelStrips[reel][position] == S;
      if (!allScatters) continue;
      for (int row = 1; row <= RowCount; ++row) ReelGrid[(row - 1) * Game.ReelCount + reel] = S;
    }
  }

  TManualClock clock;
  ScratchFolder folder;
  TMemoryProfileStore profile;
  FeatureHooks hooks;
  TWexmoor feature;
  std::function<Window()> script;
  std::vector<GameSeen> seen;
  std::function<void()> onMessages;
};

// Credits of a prize text such as "$28" (credits x 0.02 in money).
double PrizeCredits(const std::string& text) { return std::stod(text.substr(1)) / 0.02; }

std::int32_t CountOf(const std::vector<PlainText>& texts, const std::string& suffix, std::int32_t& total) {
  std::int32_t count = 0;
  for (const PlainText& t : texts) {
    if (t.text.size() > suffix.size() && t.text.compare(t.text.size() - suffix.size(), suffix.size(), suffix) == 0) {
      ++count;
      total += std::stoi(t.text);
    }
  }
  return count;
}

// Reels 1 and 2 share no symbol and nothing is wild: no line can win.
const Window kTrigger = {{1, 2, 3, 4, 5}, {7, 8, S, S, S}, {10, 11, 12, 13, 1}};
// Line 1 shows King three of a kind; hearts in cells 6 and 9.
const Window kStage1 = {{3, 3, 3, 1, 2}, {H, 7, 8, H, 10}, {11, 12, 13, 4, 5}};
// A heart on reel 1; no line can win.
const Window kStage2 = {{1, 2, 3, 4, 5}, {H, 8, 7, 13, 10}, {10, 11, 12, 11, 12}};
// Line 1: a wild and Teddy four of a kind; one wild on the window.
const Window kStage3 = {{9, 1, 1, 1, 2}, {3, 4, 5, 7, 8}, {10, 11, 12, 13, 3}};

TEST_F(BonusFeatureTest, AFeatureFromItsTriggerToItsEndPaysEveryGameAndPrize) {
  SetRandSeed(20240601);
  int quintessaGames = 0;
  script = [&] {
    switch (feature.ActiveStage()) {
      case 0: return kTrigger;
      case 1: return kStage1;
      case 2: {
        Window window = kStage2;
        // The stage's Quintessa stands on the reel it turns next, in five games.
        if (quintessaGames < 5 && feature.NextReelToTurn >= 1) {
          window[2][feature.NextReelToTurn - 1] = Q;
          ++quintessaGames;
        }
        return window;
      }
      default: return kStage3;
    }
  };
  Prestartgame();

  ASSERT_EQ(Game.FeaturesTriggered, 1);
  EXPECT_EQ(hooks.slides, (std::vector<std::string>{"BonusHeartsFeature", "QuintessaFeature", "DiamondFeature"}));
  EXPECT_EQ(hooks.featureValues.size(), 1u) << "the session's return is recorded as the feature starts";

  // The games of each stage, and the prizes that set how many there are.
  std::int32_t games[4] = {0, 0, 0, 0};
  for (const GameSeen& game : seen) ++games[game.stage];
  ASSERT_EQ(games[0], 1) << "the trigger";
  std::int32_t freeGames = 0, megaSpins = 0, diamondSpins = 0;
  CountOf(hooks.texts, " Free Games", freeGames);
  CountOf(hooks.texts, " Mega Spins", megaSpins);
  CountOf(hooks.texts, " Diamond Spins", diamondSpins);
  ASSERT_GT(megaSpins, 0) << "this seed wins Mega spins, so the second stage runs ";
  EXPECT_EQ(games[1], 15 + freeGames);
  EXPECT_EQ(games[2], megaSpins + 5 * 5) << "each Quintessa awards 5 games";
  EXPECT_EQ(games[3], 5 * 6 + diamondSpins) << "each Quintessa awards 6 Diamond spins";

  // Two hearts a game in stage 1 and one in the first five games of stage 2, one prize each, its
  // text on the heart's cell.
  ASSERT_EQ(static_cast<std::int32_t>(hooks.texts.size()), 2 * games[1] + 5);
  double prizeCredits = 0;
  for (const PlainText& text : hooks.texts) {
    const bool firstHeart = text.x == 32 || text.x == 9;
    const std::int32_t cellX = firstHeart ? 0 : 3 * 143;
    if (text.text[0] == '$') {
      prizeCredits += PrizeCredits(text.text);
      EXPECT_EQ(text.size, 16);
      EXPECT_EQ(text.x, cellX + 32) << text.text;
      EXPECT_EQ(text.y, 140 + 56) << text.text;
    } else {
      EXPECT_EQ(text.x, cellX + 9) << text.text;
      EXPECT_EQ(text.y, 140 + 61) << text.text;
    }
  }

  // Multipliers and the reels stage 2 turns.
  std::int32_t stage2Game = 0;
  std::int32_t stage3Game = 0;
  double stage2Scatters = 0;
  for (const GameSeen& game : seen) {
    if (game.stage == 1) {
      EXPECT_EQ(game.multiplier, 2);
    }
    if (game.stage == 2) {
      ++stage2Game;
      const std::int32_t turned = std::min(stage2Game - 1, 5);
      EXPECT_EQ(game.multiplier, 2 + turned) << "game " << stage2Game;
      EXPECT_EQ(game.nextReelToTurn, 5 - turned) << "game " << stage2Game;
      // The turned reels show three scatters each; at most five count.
      const double n = std::min(3 * turned, 5);
      stage2Scatters += n * n * n * n * n * 5 * game.multiplier;
    }
    if (game.stage == 3) {
      EXPECT_EQ(game.multiplier, ++stage3Game == 1 ? 25 : 10) << "then 9 + the one wild";
    }
  }

  // The feature's total: the trigger's three scatters (2 x the stake), King three of a kind on
  // line 1 at x 2 in every stage-1 game, the credit prizes, the scatters of the turned reels in
  // stage 2, and a wild with Teddy four of a kind (25 x 5 for the wild) at x 10 in stage 3.
  const double expected = 2 * 200 + games[1] * (6 * 2 * 8) + prizeCredits + stage2Scatters +
                          games[3] * (25.0 * 10 * 5 * 8);
  EXPECT_DOUBLE_EQ(Game.SpinWin, expected);
  EXPECT_DOUBLE_EQ(Game.ShownWin, Game.SpinWin);

  // The end: everything back to normal play, the win offered to the automatic gamble.
  EXPECT_EQ(Game.FeatureActive, 0);
  EXPECT_EQ(Game.Multiplier, 1);
  EXPECT_EQ(feature.ActiveStage(), 0);
  EXPECT_EQ(Game.GamesAtLastFeature, Game.GamesPlayed);
  EXPECT_EQ(Game.GamesPlayed, 1 + games[1] + games[2] + games[3]);
  EXPECT_EQ(hooks.gambles, 1);
  EXPECT_EQ(hooks.featureLabels.back(), " Feature Complete");
  for (int reel = 1; reel <= 5; ++reel) {
    for (int position = 1; position <= kStripLength; ++position) {
      ASSERT_TRUE(IsSymbol(ReelStrips[reel][position])) << "no stage symbol stays on the strips";
    }
  }

  // The next paid spin pays the whole feature into the credits.
  const double credits = Game.Credits;
  script = [] { return kTrigger; };
  Game.FeaturesDisallowed = 1;
  Prestartgame();
  EXPECT_DOUBLE_EQ(Game.Credits, credits + expected - 200);
}

TEST_F(BonusFeatureTest, InUltrafastModeOnlyTheFirstHeartOnTheWindowPays) {
  SetWindow({{H, 1, 2, 3, H}, {4, 5, 7, 8, 10}, {11, H, 12, 13, 1}});
  Game.FeatureActive = 1;
  feature.Stage1Active = 1;
  SetRandSeed(1);  // credits: 8 stakes
  const int initScreens = hooks.initScreens;

  Game.Ultrafast = 1;
  feature.RevealBonusHearts();
  ASSERT_EQ(hooks.texts.size(), 1u);
  EXPECT_EQ(hooks.texts[0].x, 0 + 32) << "the first heart in cell order";
  EXPECT_DOUBLE_EQ(Game.SpinWin, 8 * 200);
  EXPECT_EQ(hooks.namedPictures, (std::vector<std::pair<std::string, std::int32_t>>{{"Bonusheartfinal", 0}}))
      << "no reveal frames";
  EXPECT_EQ(hooks.initScreens, initScreens) << "the early end leaves the reels as they are";

  // At normal speed every heart opens frame by frame and pays.
  hooks.texts.clear();
  hooks.namedPictures.clear();
  Game.Ultrafast = 0;
  feature.RevealBonusHearts();
  EXPECT_EQ(hooks.texts.size(), 3u);
  EXPECT_EQ(hooks.namedPictures.size(), 3u * (10 + 1));
  EXPECT_EQ(hooks.namedPictures[9], (std::pair<std::string, std::int32_t>{"BonusHeartReveal", 9}));
  EXPECT_EQ(hooks.namedPictures[10], (std::pair<std::string, std::int32_t>{"Bonusheartfinal", 0}));
  EXPECT_EQ(hooks.initScreens, initScreens + 1);
}

TEST_F(BonusFeatureTest, QuintessaRaisesTheMultiplierOnceAndTurnsOneReelPerGameDownPastReelOne) {
  feature.Stage2Active = 1;
  Game.FeatureActive = 1;
  Game.Multiplier = 2;
  Game.FreeGamesLeft = 3;
  feature.NextReelToTurn = 5;
  SetWindow({{Q, 1, 2, 3, Q}, {4, 5, 7, 8, 10}, {11, 12, 12, 13, 1}});
  const TReelStrip reel4 = ReelStrips[4];

  feature.CheckQuintessaSymbols();
  EXPECT_EQ(Game.Multiplier, 3) << "two Quintessas raise it once";
  for (int position = 1; position <= kStripLength; ++position) ASSERT_EQ(ReelStrips[5][position], S);
  for (int position = 1; position <= kStripLength; ++position) ASSERT_EQ(ReelStrips[4][position], reel4[position]);
  EXPECT_EQ(feature.NextReelToTurn, 4);
  EXPECT_EQ(Game.FreeGamesLeft, 3 + 5);
  EXPECT_EQ(feature.DiamondSpins, 6);
  EXPECT_EQ(hooks.multiplierLabel, " x 3 ");
  const std::vector<std::string> counted = {
      "1 Extra games awarded",   "2 Extra games awarded",   "3 Extra games awarded",   "4 Extra games awarded",
      "5 Extra games awarded",   "1 Diamond spins awarded", "2 Diamond spins awarded", "3 Diamond spins awarded",
      "4 Diamond spins awarded", "5 Diamond spins awarded", "6 Diamond spins awarded"};
  EXPECT_EQ(hooks.featureLabels, counted);
  // The frames of "Quintessa" over both cells.
  EXPECT_EQ(hooks.namedPictures.size(), 2u * 12);

  // Once reel 1 has turned, the count goes on below 1 and no strip turns any more.
  feature.NextReelToTurn = 1;
  feature.CheckQuintessaSymbols();
  for (int position = 1; position <= kStripLength; ++position) ASSERT_EQ(ReelStrips[1][position], S);
  EXPECT_EQ(feature.NextReelToTurn, 0);
  const OneBased<TReelStrip, kMaxReels> strips = ReelStrips;
  feature.CheckQuintessaSymbols();
  EXPECT_EQ(feature.NextReelToTurn, -1);
  EXPECT_EQ(Game.Multiplier, 5);
  for (int reel = 1; reel <= kMaxReels; ++reel)
    for (int position = 1; position <= kStripLength; ++position)
      ASSERT_EQ(ReelStrips[reel][position], strips[reel][position]);

  // A window without a Quintessa changes nothing.
  SetWindow({{1, 1, 2, 3, 4}, {4, 5, 7, 8, 10}, {11, 12, 12, 13, 1}});
  feature.CheckQuintessaSymbols();
  EXPECT_EQ(Game.Multiplier, 5);
  EXPECT_EQ(feature.NextReelToTurn, -1);
}

TEST_F(BonusFeatureTest, ScattersThatPayNothingStillStartTheFeatureAndItEnds) {
  // In payout mode 1 three scatters pay 2 div 5 = 0: a trigger without any win.
  Game.PayoutMode = 1;
  TPLReset();
  script = [&] { return feature.ActiveStage() == 0 ? kTrigger : kStage3; };
  // Rounds of messages in a row that see a spin under way but no reel move: a stage waiting
  // for ever ends the program instead.
  int idleRounds = 0;
  int scenes = 0;
  onMessages = [&] {
    idleRounds = Game.SpinInProgress && hooks.scenes == scenes ? idleRounds + 1 : 0;
    scenes = hooks.scenes;
    if (idleRounds > 300) ProgramClosing = 1;
  };
  Prestartgame();
  EXPECT_EQ(ProgramClosing, 0) << "the feature waited for a spin that could not end";
  EXPECT_EQ(Game.FeaturesTriggered, 1);
  EXPECT_EQ(Game.FeatureActive, 0);
  EXPECT_EQ(Game.GamesAtLastFeature, Game.GamesPlayed);
}

TEST_F(BonusFeatureTest, ClosingTheProgramEndsTheFeatureAtOnceAndTheWinSoFarIsPaidAndSaved) {
  InstallProfileStore(nullptr);  // the payment must reach the profile file
  SetRandSeed(20240601);
  script = [&] { return feature.ActiveStage() == 0 ? kTrigger : kStage1; };
  // The program closes during the sixth prize's reveal: the closing routine stops the feature,
  // pays what it has won so far and saves.
  double paidAtClose = -1;
  std::size_t textsAtClose = 0;
  onMessages = [&] {
    if (ProgramClosing || hooks.texts.size() < 6) return;
    paidAtClose = Game.SpinWin;
    textsAtClose = hooks.texts.size();
    CloseTheMainWindow();
  };
  const double creditsBefore = Game.Credits;
  Prestartgame();

  ASSERT_GT(paidAtClose, 400);
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0) << "paid at the close, and nothing is won after it";
  EXPECT_EQ(hooks.texts.size(), textsAtClose) << "no prize is drawn after the close";
  EXPECT_EQ(hooks.slides.size(), 1u);
  EXPECT_EQ(hooks.gambles, 0) << "the feature does not finish";
  EXPECT_EQ(Game.FeatureActive, 0);
  EXPECT_DOUBLE_EQ(Game.Credits, creditsBefore - 200 + paidAtClose);

  // What was saved holds the payment.
  ResetGameGlobals();
  Game.DataDir = folder.Path();
  LoadPlayerProfile();
  EXPECT_DOUBLE_EQ(Game.Credits, creditsBefore - 200 + paidAtClose);
}

TEST_F(BonusFeatureTest, ClosingWhileAFreeGamesReelsTurnFinishesThatGameAndPaysTheWholeWin) {
  InstallProfileStore(nullptr);  // the payment must reach the profile file
  SetRandSeed(20240601);
  script = [&] { return feature.ActiveStage() == 0 ? kTrigger : kStage1; };
  double paidAtClose = -1;
  std::size_t gamesAtClose = 0;
  onMessages = [&] {
    // The third game of stage 1, its reels turning.
    if (ProgramClosing || feature.ActiveStage() != 1 || seen.size() != 3 || !hooks.animated) return;
    paidAtClose = Game.SpinWin;
    gamesAtClose = seen.size();
    CloseTheMainWindow();
    // Where the reels stop is decided; here they stop on Kings: five on every line, x 2.
    for (int reel = 1; reel <= kMaxReels; ++reel) FillStrip(reel, kKing);
  };
  const double creditsBefore = Game.Credits;
  Prestartgame();

  ASSERT_GT(paidAtClose, 0);
  const double closedGameWin = 25 * 20 * 2 * 8;
  EXPECT_EQ(seen.size(), gamesAtClose) << "no game after the closed one";
  EXPECT_EQ(hooks.gambles, 0);
  EXPECT_DOUBLE_EQ(Game.Credits, creditsBefore - 200 + paidAtClose + closedGameWin);
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0);
  ResetGameGlobals();
  Game.DataDir = folder.Path();
  LoadPlayerProfile();
  EXPECT_DOUBLE_EQ(Game.Credits, creditsBefore - 200 + paidAtClose + closedGameWin);
  EXPECT_DOUBLE_EQ(Game.SpinWin, 0);
}

TEST(BonusFeatureTexts, LabelsAndInfoBar) {
  ResetGameGlobals();
  EXPECT_EQ(GamesRemainingText(1, 14), "14 Free Games Remaining");
  EXPECT_EQ(GamesRemainingText(2, 0), "0 Mega Games Remaining");
  EXPECT_EQ(GamesRemainingText(3, 7), "7 Diamond Games Remaining");
  Game.Multiplier = 25;
  EXPECT_EQ(MultiplierLabelText(), " x 25 ");

  Game.BetPerLine = 80;
  Game.Credits = -1234567;
  const TInfoBarTexts credits = InfoBarTexts(98765, false);
  EXPECT_EQ(credits.Stake, "2000");
  EXPECT_EQ(credits.Credits, "1,234,567") << "the credits' magnitude";
  EXPECT_EQ(credits.Win, "98,765");
  const TInfoBarTexts dollars = InfoBarTexts(98765, true);
  EXPECT_EQ(dollars.Stake, "$40.00");
  EXPECT_EQ(dollars.Credits, "$24,691.34");
  EXPECT_EQ(dollars.Win, "$1,975.30");
}

}  // namespace
