// libFuzzer target for the player profile's reader. Every input is cut or padded to the
// profile's 8,139 bytes. A record the game accepts must load into a game state whose every
// value lies in its range (amounts finite, a pending win finite and not below 0, bet, speed,
// timer and payout mode in their ranges, texts within their capacities), and written back and
// read again it must give the same record; the amounts it accepted come through unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/game_state.h"
#include "game/profile_record.h"
#include "game/value_ranges.h"

// The game state the reader fills; the game's own lives with the rest of the game.
MainGameData Game;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckRanges() {
  for (const double amount : {Game.Credits, Game.Bank, Game.TotalStaked, Game.LifetimeNet, Game.BestWin,
                              Game.BestFeatureWin, Game.SpinWin, Game.ShownWin, Game.AutoplayShutoff}) {
    Check(std::isfinite(amount));
  }
  Check(Game.SpinWin >= 0 && Game.ShownWin == Game.SpinWin);
  Check(Game.AutoplayShutoff > 5000);
  Check(Game.BetPerLine >= kMinBetPerLine && Game.BetPerLine <= kMaxBetPerLine);
  Check(Game.ReelSpeed >= kMinReelSpeed && Game.ReelSpeed <= kMaxReelSpeed);
  Check(Game.FeatureTimer >= kMinFeatureTimer && Game.FeatureTimer <= kMaxFeatureTimer);
  Check(Game.PayoutMode >= kMinPayoutMode && Game.PayoutMode <= kMaxPayoutMode);
  Check(Game.PlayerName.size() <= 20 && Game.CardHistory.size() <= 14 && Game.ProgramPath.size() <= 250);
  Check(Game.BestWinHash.size() <= 50 && Game.CarriedText2.size() <= 50);
}

double F64(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  const RecordBuffer record(bytes, kProfileSize);
  return record.GetF64(at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + (size < kProfileSize ? size : kProfileSize));
  bytes.resize(kProfileSize, 0);
  TTeleDyne record;
  record.Record = RecordBuffer(bytes, kProfileSize);
  const bool damaged = !ProfileValueProblem(record).empty();

  Game = MainGameData();
  TransferDyneToGame(record);
  if (damaged) return 0;  // the game sets such a file aside; reading it must still be safe
  CheckRanges();
  // The amounts a usable record holds are taken as they stand.
  Check(Game.Credits == F64(bytes, 2128) && Game.Bank == F64(bytes, 2079));
  Check(Game.TotalStaked == F64(bytes, 7198) && Game.LifetimeNet == F64(bytes, 7206));

  TTeleDyne written;
  TransferGameToDyne(written);
  Check(ProfileValueProblem(written).empty());
  const MainGameData first = Game;
  Game = MainGameData();
  TransferDyneToGame(written);
  CheckRanges();
  Check(Game.SpinWin == first.SpinWin && Game.Credits == first.Credits);
  TTeleDyne again;
  TransferGameToDyne(again);
  Check(again.Record.Bytes() == written.Record.Bytes());
  return 0;
}
