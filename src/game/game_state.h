// The game state: the one global record `Game` and the globals beside it. They live from
// start-up to exit and every part of the reel game, the gamble and the records reads and writes
// them directly. Numbering follows the game: reels 1..7, rows 1..4, cells 1..24, strip positions
// 1..69, symbols 1..13, counts of a kind 1..7, paylines 1..50.
#pragma once

#include <cstdint>
#include <string>

#include "framework/currency.h"
#include "game/fixed_string.h"
#include "game/one_based.h"

constexpr int kMaxReels = 7;
constexpr int kMaxRows = 4;
constexpr int kMaxCells = 24;
constexpr int kStripLength = 69;
constexpr int kPayLineCount = 50;
constexpr int kPlayedLineCount = 25;  // lines 26..50 mirror 1..25 and are never paid
constexpr int kMaxCombinations = 100;

// The value of `ProfileMarker` once a profile has been saved.
constexpr std::int32_t kProfileMarker = 500097;
// The game id of this game in its game definition.
constexpr std::int32_t kThisGameId = 36;

// One payline.
struct TPayLine {
  OneBased<std::int32_t, kMaxReels> Cells;  // cell of the line on reels 1..7, 0 when not in play
  std::int32_t WinSymbol = 0;
  std::uint8_t Won = 0;
  std::uint8_t Active = 0;
  std::int32_t WinLength = 0;    // cells of the winning run
  std::int32_t Colour = 0;       // drawing colour, set by the payline buttons
  std::int32_t WildsOnLine = 0;  // wilds anywhere on the line
};

// One pay combination: `Count` of `Symbol` pays `Pay` credits per credit of line bet (unscaled).
struct TWinCombination {
  std::int32_t Index = 0;  // position in the list, from 1
  std::int32_t Symbol = 0;
  std::int32_t Count = 0;
  std::int32_t Pay = 0;
};

// One reel's strip of symbols, read cyclically (see GetNextImage).
struct TReelStrip {
  OneBased<std::int32_t, kStripLength> Symbols;

  std::int32_t& operator[](int position) { return Symbols[position]; }
  const std::int32_t& operator[](int position) const { return Symbols[position]; }
};

// One reel's spin record.
struct TReelState {
  std::int32_t Travel = 0;        // pixels left to travel
  std::int32_t StopPosition = 0;  // 0..68; the window shows positions stop + 1 .. stop + rows
  std::uint8_t Spinning = 0;
  std::int32_t StopState = 0;     // -1 before the reel enters its stopping phase, 1 after
  std::int32_t PixelOffset = 0;   // within a cell
};

// The display mode found at start-up.
struct TDisplaySettings {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t ColourDepth = 0;
  std::int32_t RefreshRate = 0;
};

// The game state record. Fields in their declared order; each starts at its start-up value.
// "Carried" fields mean nothing to the program but must survive a load and save of the profile.
struct MainGameData {
  std::int32_t UploadTag = 0;
  std::uint8_t PlayJackpots = 0;
  FixedString<250> ProgramPath;
  std::int32_t FeaturesDisallowed = 0;
  std::int32_t CarriedA = 0;
  std::int32_t AutoCutoff = 0;
  std::int32_t CarriedB = 0;
  std::int32_t RunInWindow = 0;
  std::int32_t Ultrafast = 0;
  std::int32_t CarriedC = 0;
  FixedString<50> BestWinHash;
  FixedString<50> BestFeatureWinHash;
  double BestWin = 0;
  std::int32_t BestWinBet = 0;
  std::int32_t BestFeatureWinBet = 0;
  double BestFeatureWin = 0;
  std::int32_t BestWinToken = 0;
  std::int32_t BestFeatureWinToken = 0;
  FixedString<50> BestWinTokenText;
  FixedString<50> BestFeatureWinTokenText;
  FixedString<50> CarriedText1;
  FixedString<50> CarriedText2;
  std::int32_t FeatureTimer = 10;  // seconds of the jackpot pick-game countdown, 1..3600
  std::int32_t CarriedD = 0;
  double AutoplayShutoff = 100000;
  std::uint8_t CarriedFlag = 1;
  double TotalStaked = 0;
  double LifetimeNet = 0;
  double CarriedE = 0;
  std::int32_t ProfileMarker = 0;
  std::int32_t CombinationCount = 0;
  OneBased<TWinCombination, kMaxCombinations> Combinations;
  std::int32_t ReelCount = 6;  // 5 once the 5 x 3 shape is laid out
  std::uint8_t PayTableShown = 0;
  std::uint8_t HelpShown = 0;
  std::int32_t GamesAtLastFeature = 0;
  std::int32_t FlashCounter = 0;
  FixedString<15> Version = "18.180608";
  std::string GameName;  // from the game definition
  std::int32_t CarriedF = 0;
  std::string DataDir;  // the current folder at start-up; every record file lives there
  FixedString<14> CardHistory = "11111111111111";
  std::int32_t ScatterFrame = 0;
  std::int32_t WildFrame = 0;
  std::int32_t ScatterFrames = 0;  // from the reel image list
  std::int32_t WildFrames = 0;     // from the reel image list
  std::int32_t ScatterPay = 0;
  std::int32_t FlashLine = 0;
  std::uint8_t FlashToggle = 0;
  std::int32_t ScatterCount = 0;
  std::uint8_t ScatterWon = 0;
  std::uint8_t ScatterOnlyWin = 0;
  double SessionNet = 0;
  double Bank = 0;
  std::uint8_t FeatureActive = 0;
  std::int32_t FeaturesTriggered = 0;
  std::int32_t FreeGamesLeft = 0;
  std::int32_t FeatureType = -1;
  std::int32_t GamesPlayed = 0;
  std::int32_t CarriedG = 0;
  std::int32_t CarriedH = 0;
  std::uint8_t QuietSpin = 0;
  FixedString<20> PlayerName;
  std::int32_t LinesPlayed = 25;
  std::int32_t BetPerLine = 8;
  double Credits = 0;
  std::int64_t SessionStake = 0;  // lives only for the session: counted in 64 bits
  std::int32_t Multiplier = 1;
  OneBased<TPayLine, kPayLineCount> PayLines;  // all active at start-up
  double SpinWin = 0;
  double ShownWin = 0;
  std::uint8_t Autoplay = 0;
  std::uint8_t SpinInProgress = 0;
  std::uint8_t AnyWin = 0;
  std::int32_t GameId = 1;
  std::int32_t ReelSpeed = 2;  // 1..20
  std::int32_t WinCounter = 1;
  Currency CreditValue = Currency::FromScaled(200);  // 0.02
  std::int32_t Music = 1;
  std::int32_t FeatureMusic = 1;
  std::int32_t Greetings = 1;
  std::int32_t Sounds = 1;
  std::int32_t SpinBeep = 1;
  std::int32_t ScatterSound = 0;
  std::int32_t JackpotSounds = 0;
  std::uint8_t GambledThisWin = 0;
  std::int32_t PayoutMode = 4;  // 1..5
  std::uint8_t ShowMenuBar = 0;
  std::int32_t RouletteChartDraws = 50;
  // The font the player chose on the statistics window ("Save as new game font"), at most 100
  // characters. The profile has no place for it and nothing draws with it: it lasts the run.
  std::string GameFont;

  MainGameData() {
    for (TPayLine& line : PayLines) line.Active = 1;
  }
};

using TSymbolPays = OneBased<OneBased<std::int32_t, kMaxReels>, 13>;  // [symbol][count]

extern MainGameData Game;
extern OneBased<std::int32_t, kMaxCells> ReelGrid;  // cell = (row - 1) x ReelCount + reel
extern std::int32_t RowCount;                        // 3 or 4
extern OneBased<TReelStrip, kMaxReels> ReelStrips;
extern OneBased<TReelState, kMaxReels> ReelStates;
extern TSymbolPays SymbolPays;  // credits per credit of line bet, scaled by the payout mode
extern std::int32_t WildSymbol;
extern std::uint8_t ProgramClosing;
extern std::uint8_t GameStarted;
extern std::int32_t ReelStep;  // pixels a reel moves per animation frame
extern std::uint8_t DisplayModeChanged;
extern TDisplaySettings SavedDisplayMode;
extern double ScaleX;
extern double ScaleY;
extern double ScreenAspect;

// Puts the record and every global (the cell geometry included) back to their start-up state:
// the record's defaults, wild symbol 9, closing flag off, empty pay table and combination list,
// empty strips and grid, scale factors 1, the main window's game timers stopped, and the
// profile's save-failure state forgotten.
// `DataDir` is empty; start-up sets it afterwards.
void ResetGameGlobals();

// Every reel record: stop position Random(69) (reels 1..7 in order), spinning, the rest 0.
void ResetReelStates();
