/*
 * Plays the bonus feature as one blocking chain of calls: up to three stages of free games, then
 * the payout. Each stage raises its flag while the shared free-games loop runs, and that loop
 * reads the stage back to choose what follows a game. Prizes go into shared counters: games won
 * lengthen the running stage, Mega and Diamond spins set the length of later ones, and credits
 * gather in the spin's win, which is paid at the end. Waits let messages run, so the program may
 * start closing during one, and the code tests for that afterwards before going on.
 */
#include "game/bonus_feature.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/format.h"
#include "framework/random.h"
#include "game/common_data.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/main_caption.h"
#include "game/modal_waits.h"
#include "game/music_player.h"
#include "game/player_profile.h"
#include "game/reel_strips.h"
#include "game/sound_effects.h"
#include "game/spin_sequence.h"
#include "game/strip_rebuild.h"
#include "game/symbols.h"
#include "game/value_ranges.h"
#include "game/win_count_up.h"

TWexmoor* Wexmoor = nullptr;

namespace {

// Distance between the left edges of neighbouring columns; rows are kCellHeight apart.
constexpr std::int32_t kCellStride = 143;
constexpr std::int32_t kCellHeight = 140;
constexpr std::int32_t kWhite = 0xFFFFFF;

// Its Load and Save do nothing, so the pointer below is never null and the engine calls through it
// without a test.
TSideSettingsFile unfilledSideSettingsFile;
TSideSettingsFile* sideSettingsFile = &unfilledSideSettingsFile;

// A window cell with its place on the reel display.
struct TWindowCell {
  // Cell counts from 1; X and Y are the cell's top left corner.
  std::int32_t Cell, X, Y;
};

// The window cells showing `symbol`, in cell order.
std::vector<TWindowCell> CellsShowing(std::int32_t symbol) {
  std::vector<TWindowCell> cells;
  const std::int32_t reels = Game.ReelCount;
  // Guards the remainder and the division by the reel count below.
  if (reels < 1) return cells;
  for (int cell = 1; cell <= reels * RowCount && cell <= kMaxCells; ++cell) {
    if (ReelGrid[cell] != symbol) continue;
    // Cells run row by row. With 5 reels, cell 7 is column 2 of row 2, so its corner is at 143,
    // 140.
    const std::int32_t column = (cell - 1) % reels + 1;
    const std::int32_t row = (cell - 1) / reels + 1;
    cells.push_back({cell, (column - 1) * kCellStride, (row - 1) * kCellHeight});
  }
  return cells;
}

// A modal wait that lets messages run while `busy` holds, until it stops or the program closes.
template <class Busy>
void WaitWhile(Busy busy) {
  // The return does not tell which of the two ended the wait, so callers look at ProgramClosing
  // next.
  WaitUntil([&] { return !busy(); });
}

void WaitForCountUp() {
  WaitWhile([] { return PayTimer.Enabled(); });
}

void WaitForSpinToEnd() {
  WaitWhile([] { return Game.SpinInProgress != 0; });
}

// The strips of reels `first`..5, and 6 with six reels, each given one more of `add`.
void AddToStrips(std::int32_t first, void (*add)(TReelStrip&)) {
  // Stage 2 passes 1 as `first` and stage 3 passes 2, so stage 3 adds no wilds to the strip of
  // reel 1.
  const std::int32_t last = Game.ReelCount >= 6 ? 6 : 5;
  for (int reel = first; reel <= last; ++reel) add(ReelStrips[reel]);
}

// The money text of a heart's credits: 20 lines at 5 a line with multiple 3 are 300 credits, or 15
// at a credit value of 0.05. The product is made in double, so large stakes do not overflow 32
// bits.
std::string StakeMultipleText(std::int32_t multiple) {
  const double credits = static_cast<double>(Game.LinesPlayed) * Game.BetPerLine * multiple;
  return Format("%-.0m", {credits * Game.CreditValue.ToDouble()});
}

}  // namespace

void InstallSideSettingsFile(TSideSettingsFile* file) {
  sideSettingsFile = file ? file : &unfilledSideSettingsFile;
}

// A stage other than 1 draws from the stage 2 prizes. Credits come for 6 of the 10 values of the
// first draw in stage 1, and for 6 of 8 in stage 2.
THeartPrize DrawHeartPrize(std::int32_t stage, std::int32_t rowCount, std::int32_t megaSpins,
                           std::int32_t diamondSpins) {
  THeartPrize prize;
  const std::int32_t r = Random(stage == 1 ? 10 : 8);
  if (r <= 5) {
    prize.Kind = THeartPrizeKind::Credits;
    prize.Count = Random(9) + 1;
  } else if (stage == 1 && r <= 7) {
    prize.Kind = THeartPrizeKind::FreeGames;
    prize.Count = Random(4) + 1;
  } else if (stage == 1) {
    prize.Kind = THeartPrizeKind::MegaSpins;
    prize.Count = rowCount == 4 ? Random(4) + 1 : Random(5) + 1;
    // The limit looks at the count before this prize: with 50 won, a draw of 5 still makes 55, and
    // from 51 on such a prize adds 1.
    if (megaSpins > 50) prize.Count = 1;
  } else {
    prize.Kind = THeartPrizeKind::DiamondSpins;
    prize.Count = Random(5) + 1;
    // The first draw is dropped but still moves the random sequence on, so with 4 rows this prize
    // uses three draws, the kind included.
    if (rowCount == 4) prize.Count = Random(5) + 1;
    if (diamondSpins > 50) prize.Count = 1;
  }
  return prize;
}

TWexmoor::TWexmoor(std::int32_t buttonsPatternHeight) : StartMenu(buttonsPatternHeight) {
  // Set before the load, so that a value read by an installed store replaces it.
  Settings.CarriedValue = 0;
  LoadSettingsFile();
}

// RunStage lowers one flag before the next stage raises its own, so at most one is up during a
// feature. SpinsFeature learns the stage from here.
std::int32_t TWexmoor::ActiveStage() const {
  if (Stage3Active) return 3;
  if (Stage2Active) return 2;
  if (Stage1Active) return 1;
  return 0;
}

void TWexmoor::LoadSettingsFile() {
  sideSettingsFile->Load(*this);
  Hooks().ProcessMessages();
}

void TWexmoor::SaveSettingsFile() { sideSettingsFile->Save(*this); }

// Returns only when the last stage is over or the program closes. Both spin counts start at 0
// because they decide which stages follow: only stage 1 hearts give Mega spins, and only stage 2
// gives Diamond spins, so without stage 2 there is no stage 3.
void TWexmoor::StartBonusFeature() {
  GameHooks& hooks = Hooks();
  Stage1Active = Stage2Active = Stage3Active = 0;
  MegaSpins = 0;
  DiamondSpins = 0;
  hooks.HideJackpotPanel();
  hooks.SetFeatureLabelVisible(false);
  // Raised before the first wait, since messages, and with them the player's input, run during
  // waits.
  Game.FeatureActive = 1;
  // The spin that started the feature has stopped and been paid. A win clears its flag already;
  // without one (scatters that pay nothing in a low payout mode) it would stay set, and the
  // stages, which wait for no spin to be under way, would wait for ever.
  Game.SpinInProgress = 0;
  // The spin that started the feature is saved with its stake and win before the feature goes
  // on: its own save comes only when the whole feature has run.
  SaveProfileCheckpoint();
  PlaySoundByName("Bell", 0);

  WaitForCountUp();
  if (ProgramClosing) return;
  FlashTimer.SetEnabled(false);
  StopMusicNew();
  CountOneMore(Game.FeaturesTriggered);
  hooks.RecordFeatureValue(SessionPayoutPercent());
  WaitForCountUp();
  if (ProgramClosing) return;
  StopMusicNew();

  hooks.ShowReelDisplay();
  hooks.PrepScreen();
  RedrawGameScreen();
  hooks.InitScreen(true);

  // Reset for each feature, because CheckQuintessaSymbols counts it down and nothing puts it back
  // at the end of a stage.
  NextReelToTurn = Game.ReelCount;
  if (AudioPlayer) {
    AudioPlayer->RewindFeatureMusic();
    if (Game.FeatureMusic == 1) AudioPlayer->StartFeatureMusic();
  }
  RunStage(Stage1Active, "BonusHeartsFeature", kStage1Games, kStage1Multiplier);
  if (ProgramClosing) return;

  if (MegaSpins > 0) {
    PlaySoundByName("Bell", 0);
    // Stage 2 wins no further Mega spins, so the count is final here; games it awards go to
    // FreeGamesLeft instead.
    RunStage(Stage2Active, "QuintessaFeature", MegaSpins, kStage2Multiplier);
    if (ProgramClosing) return;
  }

  // The reels turned to scatters and the stage symbols go: one rebuild by the normal rules.
  Game.FeatureActive = 0;
  RandomizeAllReels();
  // Up again before the waits of stage 3; FinishBonusFeature lowers it at the end.
  Game.FeatureActive = 1;

  if (DiamondSpins >= 1) {
    PlaySoundByName("Bell", 0);
    RunStage(Stage3Active, "DiamondFeature", DiamondSpins, kStage3Multiplier);
    if (ProgramClosing) return;
  }

  hooks.SetFeatureLabelVisible(false);
  hooks.ProcessMessages();
  FinishBonusFeature();
  hooks.InitScreen(true);
}

// The flag stays up for the picture and all the games, as SpinsFeature is not told the stage by an
// argument. It is lowered on closing too.
void TWexmoor::RunStage(std::uint8_t& stageFlag, const char* picture, std::int32_t games,
                        std::int32_t multiplier) {
  stageFlag = 1;
  Hooks().SlideInImageOverScreen(picture, false, false, true, true);
  Wait(2000);
  if (!ProgramClosing) SpinsFeature(games, multiplier, false, PaidSpinReels());
  stageFlag = 0;
}

// The count of games lives in Game.FreeGamesLeft, not in a local, because prizes raise it and
// SkipFreeGames cuts it while the loop runs. A heart worth 3 games after the first of 15 leaves 14
// + 3 = 17 to play.
void SpinsFeature(std::int32_t games, std::int32_t multiplier, bool bell, const TReelFlags& spin) {
  GameHooks& hooks = Hooks();
  hooks.PlaceFeatureLabels();
  hooks.SetMultiplierLabelVisible(true);
  hooks.FlashMainWindow();
  hooks.HideJackpotPanel();
  UpdateMainCap();
  if (bell) PlaySoundByName("Bell", 1050);

  // The games and the multiplier may change only when no spin is under way.
  WaitForSpinToEnd();
  if (ProgramClosing) return;
  Game.FeatureActive = 1;
  Game.FreeGamesLeft = games;
  Game.Multiplier = multiplier;
  WaitForSpinToEnd();
  if (ProgramClosing) return;
  // The count-up is stopped below, so the shown win is first raised to what has been won; it is
  // never lowered here.
  if (Game.ShownWin < Game.SpinWin) Game.ShownWin = Game.SpinWin;
  hooks.SetMultiplierLabel(MultiplierLabelText());
  hooks.SetMultiplierLabelVisible(true);
  FlashTimer.SetEnabled(false);
  PayTimer.SetEnabled(false);
  hooks.InitScreen(true);

  while (Game.FreeGamesLeft > 0 && !ProgramClosing) {
    hooks.SetMultiplierLabel(MultiplierLabelText());
    RandomizeAllReels();
    const std::int32_t stage = FeatureStage();
    // Counts the games after this one: the first of 15 shows 14.
    UpdateFeatureLabel(GamesRemainingText(stage, Game.FreeGamesLeft - 1), true);
    hooks.ProcessMessages();
    hooks.HideJackpotPanel();
    Game.WildFrame = 0;
    hooks.PlaceRespinLabel();

    // A spin that returns false ends the stage and is not counted as played; unless the program is
    // closing, the clean-up after the loop still runs.
    if (!StandardSpin(spin, 1)) break;
    WaitForCountUp();
    Wait(200);
    if (ProgramClosing) break;
    // Taken off before the prizes are revealed, so a heart on the last game can keep the stage
    // going: 1 becomes 0, and 3 games won make it 3.
    Game.FreeGamesLeft -= 1;
    CountOneMore(Game.GamesPlayed);

    if (Game.GameId == kThisGameId && Wexmoor) {
      switch (stage) {
        case 1: Wexmoor->RevealBonusHearts(); break;
        case 2:
          Wexmoor->CheckQuintessaSymbols();
          // Leaves only the switch; the loop's own test then ends the stage.
          if (ProgramClosing) break;
          Wexmoor->RevealMegaBonusHearts();
          AddToStrips(1, AddScatter);
          break;
        case 3: AddToStrips(2, AddWild); break;
        default: break;
      }
    }
    WaitForCountUp();
  }

  // On closing, the multiplier and the labels stay as they are. Otherwise the multiplier returns
  // to 1, and a following stage sets its own.
  if (!ProgramClosing) {
    hooks.SetMultiplierLabelVisible(false);
    hooks.HideRespinLabel();
    Game.Multiplier = 1;
    Game.GamesAtLastFeature = Game.GamesPlayed;
  }
}

void TWexmoor::RevealBonusHearts() { RevealHearts(1); }

void TWexmoor::RevealMegaBonusHearts() { RevealHearts(2); }

// Plays the reveal over one heart after another and awards the prize with the last pattern, on top
// of the final picture. In ultrafast mode the first pass of the loop awards the prize at once.
void TWexmoor::RevealHearts(std::int32_t stage) {
  GameHooks& hooks = Hooks();
  const std::vector<TWindowCell> hearts = CellsShowing(kBonusheartSymbol);
  if (hearts.empty()) return;
  FlashTimer.SetEnabled(false);
  hooks.DrawReelContents();
  hooks.FlipReelDisplay();

  // At least one pass, because the prize is awarded inside the frame loop: a picture without
  // patterns would otherwise leave the heart unpaid.
  const std::int32_t frames = std::max(hooks.ReelPicturePatternCount("BonusHeartReveal"), 1);
  for (const TWindowCell& heart : hearts) {
    if (!Game.Ultrafast && Game.Sounds == 1 && AudioPlayer) AudioPlayer->PlayFile("hchime.ogg");
    for (std::int32_t frame = 0; frame < frames; ++frame) {
      if (!Game.Ultrafast) hooks.DrawReelPictureNamed("BonusHeartReveal", frame, heart.X, heart.Y);
      if (frame == frames - 1 || Game.Ultrafast) {
        hooks.DrawReelPictureNamed("Bonusheartfinal", 0, heart.X, heart.Y);
        AwardPrize(stage, heart.X, heart.Y);
        if (ProgramClosing) return;
      }
      hooks.FlipReelDisplay();
      // In ultrafast mode only the first heart on the window pays.
      if (Game.Ultrafast) return;
      Wait(18);
      if (ProgramClosing) return;
    }
    Wait(500);
    if (ProgramClosing) return;
  }
  hooks.InitScreen(true);
}

// Draws the prize over the heart whose corner is x, y and adds it to its counter. The counts
// passed to the draw do not yet include this prize.
void TWexmoor::AwardPrize(std::int32_t stage, std::int32_t x, std::int32_t y) {
  GameHooks& hooks = Hooks();
  const THeartPrize prize = DrawHeartPrize(stage, RowCount, MegaSpins, DiamondSpins);
  switch (prize.Kind) {
    case THeartPrizeKind::Credits: {
      const double credits = static_cast<double>(Game.LinesPlayed) * Game.BetPerLine * prize.Count;
      hooks.DrawPlainText(StakeMultipleText(prize.Count), "Verdana", 16, x + 32, y + 56, kWhite, false, false);
      // The multiplier is not applied to heart credits: 20 lines at 5 with a count of 3 add 300
      // whatever Game.Multiplier is.
      Game.SpinWin += credits;
      Game.ShownWin = Game.SpinWin;
      // The prize shown is on disk at once, not only with the next free game.
      SaveProfileCheckpoint();
      break;
    }
    case THeartPrizeKind::FreeGames:
      hooks.DrawPlainText(std::to_string(prize.Count) + " Free Games", "Verdana", 12, x + 9, y + 61, kWhite, false,
                          false);
      // The count-up below waits 65 ms for each game and the caller flips only after it, so
      // without this flip the text would appear late.
      hooks.FlipReelDisplay();
      CountUpExtraGames(prize.Count, " Extra Games Won", "");
      break;
    case THeartPrizeKind::MegaSpins:
      hooks.DrawPlainText(std::to_string(prize.Count) + " Mega Spins", "Verdana", 12, x + 9, y + 61, kWhite, false,
                          false);
      MegaSpins += prize.Count;
      break;
    case THeartPrizeKind::DiamondSpins:
      hooks.DrawPlainText(std::to_string(prize.Count) + " Diamond Spins", "Verdana", 10, x + 9, y + 61, kWhite, false,
                          false);
      DiamondSpins += prize.Count;
      break;
  }
}

// Several such symbols on the window count as one. The raise lasts for the rest of the stage: from
// 2, three games with the symbol lead to 5.
void TWexmoor::CheckQuintessaSymbols() {
  if (CellsShowing(kQuintessaSymbol).empty()) return;
  Game.Multiplier += 1;
  if (Game.Sounds == 1 && AudioPlayer) AudioPlayer->PlayFile("natch.ogg");
  AnimateSymbolReveal("Quintessa", "Quintessa", 20, false);
  if (ProgramClosing) return;
  // The whole strip is overwritten. With 5 reels the first hit turns reel 5 and the next reel 4;
  // once no strip is left, the other awards still come.
  if (ReelStrips.Contains(NextReelToTurn)) {
    for (std::int32_t& entry : ReelStrips[NextReelToTurn].Symbols) entry = kScatter;
  }
  NextReelToTurn -= 1;
  Hooks().SetMultiplierLabel(MultiplierLabelText());
  CountUpExtraGames(5, " Extra games awarded", "");
  if (ProgramClosing) return;
  CountUpDiamondSpins(6, " Diamond spins awarded", "");
  if (ProgramClosing) return;
  Wait(750);
}

void TWexmoor::AnimateSymbolReveal(const std::string& symbolPicture, const std::string& framesPicture,
                                   std::uint32_t waitMs, bool darken) {
  GameHooks& hooks = Hooks();
  FlashTimer.SetEnabled(false);
  hooks.InitScreen(true);
  if (darken) hooks.DimReelDisplay(175);
  const std::vector<TWindowCell> cells = CellsShowing(ReelPictureIndex(symbolPicture));
  // Without patterns nothing is drawn and the method ends at once; ultrafast mode draws them all
  // without a pause.
  const std::int32_t frames = hooks.ReelPicturePatternCount(framesPicture.c_str());
  for (std::int32_t frame = 0; frame < frames; ++frame) {
    for (const TWindowCell& cell : cells) hooks.DrawReelPictureNamed(framesPicture, frame, cell.X, cell.Y);
    hooks.FlipReelDisplay();
    if (!Game.Ultrafast) {
      Wait(waitMs);
      if (ProgramClosing) return;
    }
  }
}

namespace {

// Raises `counter` one by one, each after its label and pause, so closing midway keeps only the
// steps completed. The label shows the step, not the counter's total. With n of 0 or less only the
// label is made visible.
void CountUp(std::int32_t n, const std::string& text, const std::string& sound, std::int32_t& counter) {
  if (n > 0) PlaySoundByName("Bell", 0);
  Hooks().SetFeatureLabelVisible(true);
  for (std::int32_t i = 1; i <= n; ++i) {
    UpdateFeatureLabel(std::to_string(i) + text, true);
    if (!sound.empty()) PlaySoundByName(sound, 0);
    Hooks().ProcessMessages();
    Wait(65);
    if (ProgramClosing) return;
    counter += 1;
  }
}

}  // namespace

void TWexmoor::CountUpExtraGames(std::int32_t n, const std::string& text, const std::string& sound) {
  CountUp(n, text, sound, Game.FreeGamesLeft);
}

void TWexmoor::CountUpDiamondSpins(std::int32_t n, const std::string& text, const std::string& sound) {
  CountUp(n, text, sound, DiamondSpins);
}

// Closes the feature in a fixed order: FeatureActive goes down before the win is paid and the
// reels are rebuilt, so the rebuild follows the normal rules, as the one before stage 3 does.
void TWexmoor::FinishBonusFeature() {
  GameHooks& hooks = Hooks();
  hooks.ShowReelDisplay();
  if (AudioPlayer) AudioPlayer->StopFeatureMusic();
  StopMusicNew();
  hooks.PrepScreen();
  RedrawGameScreen();
  if (!hooks.JackpotPanelVisible()) UpdateFeatureLabel(" Feature Complete", true);
  hooks.CHS();
  Game.FeatureActive = 0;
  Game.ShownWin = Game.SpinWin;
  UpdatePayout(Game.SpinWin);
  DrawGameScreen(true, Game.SpinWin);
  RandomizeAllReels();
  hooks.InitScreen(true);
  hooks.AutoGambleAfterWin();
  AutoplayOffAfterFeature(CommonData && CommonData->AutoplayOffAtFeature);
}

void TWexmoor::DrawGameScreen(bool flip, double win) { ::DrawGameScreen(flip, win); }

void TWexmoor::RedrawGameScreen() { ::RedrawGameScreen(); }

bool SkipFreeGames() {
  if (Game.FreeGamesLeft <= 1) return false;
  // One and not 0, because the loop takes one off after the game under way.
  Game.FreeGamesLeft = 1;
  return true;
}

std::int32_t FeatureStage() { return Wexmoor ? Wexmoor->ActiveStage() : 0; }

std::int32_t FeatureNextReelToTurn() { return Wexmoor ? Wexmoor->NextReelToTurn : 0; }

bool FeatureStartMenuUp() { return Wexmoor && Wexmoor->StartMenu.MenuUp; }

void CloseFeatureStartMenu() {
  if (Wexmoor) Wexmoor->StartMenu.MenuUp = 0;
}

void DrawGameScreen(bool flip, double win) {
  Game.SpinWin = std::fabs(Game.SpinWin);
  Hooks().DrawGameScreen(flip, win);
}

void RedrawGameScreen() { DrawGameScreen(true, Game.SpinWin); }

TInfoBarTexts InfoBarTexts(double win, bool dollars) {
  const double stake = static_cast<double>(Game.LinesPlayed) * Game.BetPerLine;
  // A credit balance below zero is shown without its sign: -250 reads as 250.
  const double credits = std::fabs(Game.Credits);
  const double creditValue = Game.CreditValue.ToDouble();
  auto amount = [&](double value) {
    return dollars ? Format("%-.2m", {value * creditValue}) : Format("%-.0n", {value});
  };
  TInfoBarTexts texts;
  // In credits the stake skips the number format of the other two texts; the product is made in 64
  // bits so that it cannot overflow.
  texts.Stake = dollars ? amount(stake)
                        : std::to_string(static_cast<long long>(Game.LinesPlayed) * Game.BetPerLine);
  texts.Credits = amount(credits);
  texts.Win = amount(win);
  return texts;
}

std::string MultiplierLabelText() { return " x " + std::to_string(Game.Multiplier) + " "; }

std::string GamesRemainingText(std::int32_t stage, std::int32_t gamesLeft) {
  // Stage 0, free games without a running stage, reads like stage 1.
  const char* word = stage == 3 ? " Diamond Games Remaining" : stage == 2 ? " Mega Games Remaining"
                                                                          : " Free Games Remaining";
  return std::to_string(gamesLeft) + word;
}
