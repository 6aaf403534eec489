// The jackpot client's pick game: the tiles laid out on the cells of the reel window, the
// countdown, the reveals by click or automatically, and the cheque.
#include <algorithm>
#include <string>

#include "framework/format.h"
#include "framework/random.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/image_locations.h"
#include "game/reel_strips.h"
#include "game/spin_sequence.h"
#include "game/strip_rebuild.h"
#include "records/jackpot_client.h"

namespace {

constexpr std::int32_t kTileWidth = 138;
constexpr std::int32_t kTilesPerOtherLevel = 5;
constexpr std::int32_t kWonLevelTiles = 7;
constexpr char kTilePicture[] = "KVPeelback";
constexpr char kRevealedPicture[] = "JackpotsSelected";

std::int32_t CellsOfLevel(std::int32_t count, std::int32_t level) {
  std::int32_t cells = 0;
  for (int cell = 1; cell <= count; ++cell) {
    if (ImageLocations.Cells[cell].JackpotLevel == level) ++cells;
  }
  return cells;
}

bool AnyTileCovered(std::int32_t count) {
  for (int cell = 1; cell <= count; ++cell) {
    if (ImageLocations.Cells[cell].FaceDown) return true;
  }
  return false;
}

}  // namespace

std::int32_t TKV::TileCount() const { return std::clamp<std::int32_t>(Game.ReelCount * RowCount, 0, kMaxCells); }

bool TKV::PickGameCanStart() {
  return !pickActive_ && Game.PlayJackpots && enabled_ && !ProgramClosing && services_->BetweenSpins() &&
         screen_->PickGameMayStart();
}

void TKV::GenerateDrumvale() {
  Level = 2;
  won_ = true;
  SetupJackpotGame(2);
}

void TKV::SetupJackpotGame(std::int32_t level) {
  if (pickActive_ || level < 0 || level >= kJackpotLevels) return;
  pickActive_ = true;
  pickReady_ = false;
  Level = level;

  // No input until the tiles lie; ultrafast off so that the reels are seen turning.
  screen_->SetReelInputEnabled(false);
  screen_->SetBackdropInputEnabled(false);
  screen_->SetCloseBoxEnabled(false);
  UltrafastWasOn = Game.Ultrafast != 0;
  services_->SetUltrafast(false);
  AutoPick = false;
  PickOver = false;
  endTick_ = 0;
  chequeTick_ = 0;
  AutoplayWasOn = Game.Autoplay != 0;
  if (AutoplayWasOn) AutoPlay();

  // Every tile the won level; five of each other level; at least seven of the won one. Only the
  // won level can reach six revealed tiles, so the game always ends on it.
  const std::int32_t count = TileCount();
  std::fill(std::begin(Revealed), std::end(Revealed), 0);
  for (int cell = 1; cell <= count; ++cell) {
    ImageLocations.Cells[cell].FaceDown = 1;
    ImageLocations.Cells[cell].JackpotLevel = level;
  }
  if (count >= kWonLevelTiles) {
    for (std::int32_t other = 0; other < kJackpotLevels; ++other) {
      if (other == level) continue;
      while (CellsOfLevel(count, other) != kTilesPerOtherLevel)
        ImageLocations.Cells[Random(count) + 1].JackpotLevel = other;
    }
    while (CellsOfLevel(count, level) < kWonLevelTiles) ImageLocations.Cells[Random(count) + 1].JackpotLevel = level;
  }

  // The reels turn back to a row of covered tiles.
  ResetImagesToSame(screen_->ReelPictureIndex(kTilePicture));
  BackwardSpin(PaidSpinReels());
  if (ProgramClosing) return;
  DrawTiles();

  // Darkened, then the tiles wait for the player.
  screen_->DimReelDisplay(190);
  screen_->FlipReelDisplay();
  if (UltrafastWasOn) services_->SetUltrafast(true);

  // The instruction, the countdown.
  screen_->ShowPickInstruction(true);
  screen_->SetReelInputEnabled(true);
  countdown_ = Game.FeatureTimer;
  screen_->ShowCountdown(" " + IntToStr(countdown_) + " ");
  screen_->SetCountdownTimerEnabled(true);
  pickReady_ = true;
}

void TKV::DrawTiles() {
  const std::int32_t count = TileCount();
  for (int cell = 1; cell <= count && !ProgramClosing; ++cell) {
    const TImageCell& tile = ImageLocations.Cells[cell];
    screen_->DrawReelPicture(kTilePicture, 0, tile.X, tile.Top);
    screen_->FlipReelDisplay();
    services_->Wait(25);
  }
}

void TKV::TimerCountTimer() {
  if (ProgramClosing || !TilesTakeClicks()) {
    screen_->SetCountdownTimerEnabled(false);
    return;
  }
  --countdown_;
  screen_->SetCountdownText(" " + IntToStr(countdown_) + " ");
  services_->ProcessMessages();
  if (countdown_ < 1) {
    screen_->SetCountdownTimerEnabled(false);
    screen_->SetReelInputEnabled(false);
    if (won_ && TilesTakeClicks()) AutoPickTiles();
  }
}

void TKV::AutoPickTiles() {
  AutoPick = true;
  screen_->HideCountdown();
  screen_->SetReelInputEnabled(false);
  const std::int32_t count = TileCount();
  while (!PickOver && !ProgramClosing && AnyTileCovered(count)) {
    const std::int32_t tile = Random(count) + 1;
    if (!ImageLocations.Cells[tile].FaceDown) continue;
    RevealTile(tile);
    services_->Wait(250);
  }
}

void TKV::JackpotMouseDown(std::int32_t x, std::int32_t y) {
  if (!TilesTakeClicks()) return;
  screen_->HideCountdown();
  const std::int32_t count = TileCount();
  for (int cell = 1; cell <= count && !PickOver; ++cell) {
    const TImageCell& tile = ImageLocations.Cells[cell];
    if (x >= tile.X && x <= tile.X + kTileWidth && y >= tile.Top && y <= tile.Bottom) RevealTile(cell);
  }
  if (!AutoPick) screen_->SetReelInputEnabled(true);
}

void TKV::RevealTile(std::int32_t cell) {
  if (!AutoPick) screen_->SetCountdownTimerEnabled(false);
  if (cell < 1 || cell > TileCount() || PickOver) return;
  TImageCell& tile = ImageLocations.Cells[cell];
  if (!tile.FaceDown) return;
  if (Game.Sounds) services_->PlayFile("JChime.ogg");
  tile.FaceDown = 0;
  AnimateSingleImage(cell, Game.Ultrafast ? 5 : 30, kTilePicture);
  const std::int32_t level = tile.JackpotLevel;
  if (level < 0 || level >= kJackpotLevels) return;
  ++Revealed[level];
  SetLevelCaptions(true);
  if (Revealed[level] == kTilesToWin) {
    PickOver = true;
    EndPickGame();
  }
}

void TKV::AnimateSingleImage(std::int32_t cell, std::uint32_t msPerFrame, const std::string& picture) {
  if (cell < 1 || cell > kMaxCells) return;
  const TImageCell& tile = ImageLocations.Cells[cell];
  screen_->SetReelInputEnabled(false);
  const std::int32_t frames = screen_->ReelPictureWidth(kTilePicture) / kTileWidth;
  for (std::int32_t frame = 0; frame < frames && !ProgramClosing; ++frame) {
    screen_->DrawReelPicture(picture, frame, tile.X, tile.Top);
    screen_->FlipReelDisplay();
    services_->Wait(msPerFrame);
  }
  screen_->DrawReelPicture(kRevealedPicture, tile.JackpotLevel, tile.X, tile.Top);
  screen_->FlipReelDisplay();
  screen_->SetReelInputEnabled(true);
}

void TKV::SetLevelCaptions(bool withCounts) {
  for (int level = 0; level < kJackpotLevels; ++level) {
    const std::string name = kJackpotLevelNames[level];
    screen_->SetLevelCaption(level, withCounts ? name + " [ " + IntToStr(Revealed[level]) + " ]" : name);
  }
}

void TKV::EndPickGame() {
  services_->StopAllMusic();
  won_ = false;
  services_->Wait(750);
  RandomizeAllReels();
  endTick_ = services_->Now();
  screen_->SetReelInputEnabled(false);
  ShowChequeAndResume();
  if (Game.Sounds) services_->PlayFile("Chime.ogg");
  FlashTimer.SetEnabled(false);
  screen_->ShowPickInstruction(false);
  screen_->SetReelInputEnabled(true);
  screen_->SetCloseBoxEnabled(true);
  SetLevelCaptions(false);
  pickReady_ = false;
  pickActive_ = false;
}

void TKV::ShowCheque() {
  screen_->BeginMeterUpdate(Level);
  screen_->DrawCheque("$ " + Format("%-.2f", {Amount}));
  screen_->SetBackdropInputEnabled(true);
  chequeTick_ = services_->Now();
}

void TKV::ShowChequeAndResume() {
  ShowCheque();
  screen_->FlipReelDisplay();
}
