// The bonus feature and its engine `TWexmoor`: scatters enough to reach `RowCount` start up to
// three stages of free games. Stage 1 always: 15 games at x 2 whose "Bonusheart" cells reveal a
// prize each (credits, more free games, Mega spins). Stage 2 when Mega spins were won: games at
// x 2 where a "Quintessa" symbol raises the multiplier, turns the next reel (from the right) into
// scatters and awards 5 games and 6 Diamond spins; its hearts reveal credits or Diamond spins.
// Stage 3 when Diamond spins were won: games at x 25, then 9 + the wilds on the window, with
// fixed wilds on reel 1. All prizes add to `SpinWin`, which is paid like any win.
//
// Everything runs on the user-interface thread inside modal waits; `FeatureActive` keeps paid
// spins, autoplay starts and most keys out, and `ProgramClosing` ends every stage loop at once,
// leaving what was won so far in `SpinWin` for the closing routine to pay.
//
// The engine also owns the start menu and the side settings file's record, and the backdrop
// drawing entry points (`DrawGameScreen`, `RedrawGameScreen`) that the whole game calls.
#pragma once

#include <cstdint>
#include <string>

#include "game/reel_animation.h"
#include "game/start_menu.h"

// The side settings file's record (14 bytes on disk).
struct TFeatureSettings {
  double CarriedValue = 0;      // a whole number of at least 100,000 that nothing else uses
  std::uint8_t AdvancedPlay = 0;
  std::int32_t PayoutMode = 4;
  std::uint8_t ShowMenuBar = 0;
};

class TWexmoor;

// Reading and writing the side settings file, which comes with the options work. Until a store
// is installed the file is neither read nor written: the engine's record keeps what it holds.
class TSideSettingsFile {
 public:
  virtual ~TSideSettingsFile() = default;
  // Reads the file into the engine's record and the game state's payout mode and menu-bar
  // option, when the file exists.
  virtual void Load(TWexmoor& /*engine*/) {}
  // Writes the engine's record with the game state's payout mode and menu-bar option.
  virtual void Save(TWexmoor& /*engine*/) {}
};
// Installs `file` (not owned); nullptr puts the unfilled store back.
void InstallSideSettingsFile(TSideSettingsFile* file);

// What a "Bonusheart" reveals.
enum class THeartPrizeKind { Credits, FreeGames, MegaSpins, DiamondSpins };
struct THeartPrize {
  THeartPrizeKind Kind = THeartPrizeKind::Credits;
  // The credit multiple of the stake (1..9), or the games or spins won.
  std::int32_t Count = 0;
};

// The draws of one heart's prize, in this order: the kind, then its size.
// Stage 1: r := Random(10); 0..5 credits, m := Random(9) + 1 (the stake times m); 6..7 free
// games, Random(4) + 1; 8..9 Mega spins, Random(5) + 1 (Random(4) + 1 with 4 rows), 1 when more
// than 50 Mega spins are already won (the draw is made all the same).
// Stage 2: r := Random(8); 0..5 credits as in stage 1; 6..7 Diamond spins, Random(5) + 1, with 4
// rows drawn once more (the second draw counts), 1 when more than 50 are already won.
THeartPrize DrawHeartPrize(std::int32_t stage, std::int32_t rowCount, std::int32_t megaSpins,
                           std::int32_t diamondSpins);

class TWexmoor {
 public:
  static constexpr std::int32_t kStage1Games = 15;
  static constexpr std::int32_t kStage1Multiplier = 2;
  static constexpr std::int32_t kStage2Multiplier = 2;
  static constexpr std::int32_t kStage3Multiplier = 25;

  TFeatureSettings Settings;
  std::int32_t InfoBarTextSize = 15;  // the stage counters; the info bar uses 3 less
  // The amounts' left edges in their boxes of the top bar (the top bar also holds the help and
  // shape buttons, the best-win badge's place and the logo).
  std::int32_t InfoBarBetX = 236;
  std::int32_t InfoBarCreditsX = 560;
  std::int32_t InfoBarWinX = 454;
  TVorlundGameInterfaceStruct StartMenu;
  std::uint8_t Stage1Active = 0;
  std::uint8_t Stage2Active = 0;
  std::uint8_t Stage3Active = 0;
  // The reel whose strip stage 2 turns into scatters next: from `ReelCount` down, and on below 1,
  // after which no strip is turned.
  std::int32_t NextReelToTurn = 0;
  std::int32_t MegaSpins = 0;
  std::int32_t DiamondSpins = 0;

  // Stage flags off, the start menu laid out (`buttonsPatternHeight`: the pattern height of the
  // backdrop picture "buttons"), the side settings file loaded.
  explicit TWexmoor(std::int32_t buttonsPatternHeight = 90);

  // 0 without a running stage, else 1..3.
  std::int32_t ActiveStage() const;

  // Runs the whole feature (the spin calls it when the scatters reach `RowCount`).
  void StartBonusFeature();
  // After a stage-1 game: every heart on the window reveals a prize, in cell order.
  void RevealBonusHearts();
  // After a stage-2 game, the same with the stage-2 prizes.
  void RevealMegaBonusHearts();
  // After a stage-2 game: a "Quintessa" anywhere on the window raises the multiplier once,
  // turns the strip of reel `NextReelToTurn` into scatters and awards 5 games and 6 Diamond
  // spins.
  void CheckQuintessaSymbols();
  // Plays the patterns of `framesPicture` over every window cell showing the symbol whose
  // picture is `symbolPicture`, `waitMs` apart (not in ultrafast mode); with `darken` the reels
  // are dimmed first.
  void AnimateSymbolReveal(const std::string& symbolPicture, const std::string& framesPicture,
                           std::uint32_t waitMs, bool darken);
  // Counts `n` more free games (or Diamond spins) up in the feature label, `text` after the
  // number, playing `sound` with each when one is named.
  void CountUpExtraGames(std::int32_t n, const std::string& text, const std::string& sound);
  void CountUpDiamondSpins(std::int32_t n, const std::string& text, const std::string& sound);
  // The end of the feature: the win shown, the best-win check, the automatic gamble.
  void FinishBonusFeature();

  // The backdrop with `win` as the shown win (the whole game's entry point), and with `SpinWin`.
  void DrawGameScreen(bool flip, double win);
  void RedrawGameScreen();

  // The side settings file (see TSideSettingsFile).
  void LoadSettingsFile();
  void SaveSettingsFile();

 private:
  void RevealHearts(std::int32_t stage);
  void AwardPrize(std::int32_t stage, std::int32_t x, std::int32_t y);
  // One stage: its picture slid in, a pause, its games.
  void RunStage(std::uint8_t& stageFlag, const char* picture, std::int32_t games, std::int32_t multiplier);
};

// The one engine, made at start-up after the audio player and kept until exit; nullptr until
// then (no stage runs, no feature can start).
extern TWexmoor* Wexmoor;

// F7: when more than one free game is left, the stage plays only one more (the game under way,
// or the next one); whether it did.
bool SkipFreeGames();

// The stage that runs (0 none, 1..3) and the reel stage 2 turns next (0 without an engine).
std::int32_t FeatureStage();
std::int32_t FeatureNextReelToTurn();
// Whether the start menu is up, and putting it away (a paid spin, a click on the reels).
bool FeatureStartMenuUp();
void CloseFeatureStartMenu();

// The free-games loop of one stage (`TFormMainGame.SpinsFeature`): `games` games at
// `multiplier` on the reels of `spin`, each followed by the stage's prizes; the feature label
// counts the games down. With `bell` the "Bell" plays first, with a 1050 ms wait.
void SpinsFeature(std::int32_t games, std::int32_t multiplier, bool bell, const TReelFlags& spin);

// The backdrop drawn with `win` as the shown win, and with `SpinWin` (`RedrawGameScreen`). A
// negative `SpinWin` is made positive first.
void DrawGameScreen(bool flip, double win);
void RedrawGameScreen();

// The info bar's three texts for `win`: in credits ("%-.0n", the stake as a plain number) or,
// with `dollars`, each amount times the credit value ("%-.2m").
struct TInfoBarTexts {
  std::string Stake, Credits, Win;
};
TInfoBarTexts InfoBarTexts(double win, bool dollars);

// " x " + `Multiplier` + " ", the multiplier label's text.
std::string MultiplierLabelText();
// The feature label during a stage's games: the games left after this one and the stage's word.
std::string GamesRemainingText(std::int32_t stage, std::int32_t gamesLeft);
