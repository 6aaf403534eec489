// Times the whole paid spin as the player starts it (settling, stake, strip rebuilds, the reel
// animation, scatter and line pay, profile saves), headless and in ultrafast mode, and prints
// the return to player of each payout mode. Run by hand:
//   game_spin_sequence_bench.exe [paid spins per payout mode] [spins for the timing with saves]
// By default 200,000 paid spins per mode, a million in all.
//
// The game is set up as start-up sets it up: the start-up values, then the shipped game
// definition (its game id switches on this game's own strip rules), then the 5 x 3 machine at
// 25 lines and 8 credits a line, with the bonus feature's engine. The return table runs with a
// data folder that does not exist, so each profile save fails at once instead of writing to
// disk; the generator is drawn exactly as with real saves. The first line times spins that save
// into a temporary folder. There is no window: the game's rounds of messages find none and are
// skipped. The bonus feature plays its free games within the spin that starts it, and what it
// pays is that spin's win; the return of the spins that start no feature is shown beside.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/random.h"
#include "game/bonus_feature.h"
#include "game/game_definition.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/pay_table.h"
#include "game/spin_sequence.h"
#include "game/start_up_state.h"

namespace {

// No window and no message queue to serve.
class NoWindowHooks : public GameHooks {
 public:
  void ProcessMessages() override {}
};

NoWindowHooks hooks;

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Run {
  int spins = 0;
  double seconds = 0;
  double staked = 0;
  double won = 0;
  double wonWithoutFeature = 0;  // by the spins that started no feature
  double sumSquares = 0;  // of each spin's return (win / stake)
  std::int64_t hits = 0;
  std::int64_t features = 0;

  double Return() const { return staked > 0 ? won / staked : 0; }
  // The half width of the 95 % confidence interval of the return (normal approximation over
  // the spins' returns; every spin stakes the same).
  double Margin() const {
    if (spins < 2) return 0;
    const double mean = Return();
    const double variance = (sumSquares - spins * mean * mean) / (spins - 1);
    return 1.96 * std::sqrt(std::max(variance, 0.0) / spins);
  }
};

// The game as start-up leaves it, its definition read from `definitionDir`, its records saved
// into `dataDir`. False when the definition cannot be read.
bool StartGameAsShipped(const std::string& definitionDir, const std::string& dataDir,
                        std::int32_t payoutMode) {
  SetStartUpValues();
  Game.DataDir = definitionDir;
  if (!Read_GameDef()) return false;
  Game.DataDir = dataDir;
  SetRandSeed(20240601 + payoutMode);
  CompleteStartUpState("bench");
  Game.PayoutMode = payoutMode;
  TPLReset();
  Game.Ultrafast = 1;
  Game.WinCounter = 0;
  Game.Music = 0;
  Game.Credits = 1000000;
  return true;
}

Run PlaySpins(int spins) {
  Run run;
  run.spins = spins;
  const std::int32_t featuresBefore = Game.FeaturesTriggered;
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  for (int spin = 0; spin < spins; ++spin) {
    const std::int32_t featuresBeforeSpin = Game.FeaturesTriggered;
    Prestartgame();
    const double stake = static_cast<double>(Game.LinesPlayed) * Game.BetPerLine;
    const double win = Game.SpinWin;
    run.won += win;
    if (Game.FeaturesTriggered == featuresBeforeSpin) run.wonWithoutFeature += win;
    run.sumSquares += (win / stake) * (win / stake);
    if (win > 0) ++run.hits;
  }
  QueryPerformanceCounter(&end);
  run.seconds = Seconds(start, end);
  run.staked = Game.TotalStaked;
  run.features = Game.FeaturesTriggered - featuresBefore;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int spins = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200000;
  const int savedSpins = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
  const std::string definitionDir = GAME_DATA_FOLDER;

  InstallGameHooks(&hooks);
  TWexmoor feature;
  Wexmoor = &feature;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder =
      std::string(temp) + "quintessa-spin-bench-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  if (!StartGameAsShipped(definitionDir, folder, 4)) {
    std::fprintf(stderr, "the game definition in %s cannot be read\n", definitionDir.c_str());
    return 1;
  }
  std::printf("%s, game id %d\n", Game.GameName.c_str(), Game.GameId);
  const Run saved = PlaySpins(savedSpins);
  std::printf("with profile saves: %d spins, %.0f spins/s\n", savedSpins, savedSpins / saved.seconds);
  for (const char* suffix : {"-g.txt", "-g.txt.new"}) {
    DeleteFileA((folder + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191" + suffix).c_str());
  }
  RemoveDirectoryA(folder.c_str());

  std::printf("\nreturn to player, bonus feature included, per payout mode\n");
  std::printf("%-5s %9s %9s %22s %16s %9s %17s\n", "mode", "spins", "spins/s", "return (95 % CI)",
              "without feature", "hit rate", "feature trigger");
  const std::string nowhere = folder + "\\no such folder";
  for (std::int32_t mode = 1; mode <= 5; ++mode) {
    StartGameAsShipped(definitionDir, nowhere, mode);
    const Run run = PlaySpins(spins);
    const double triggers = static_cast<double>(run.features) / spins;
    std::printf("%-5d %9d %9.0f %9.2f%% +- %7.2f%% %15.2f%% %8.2f%% %7.3f%% (1 in %.0f)\n", mode, spins,
                spins / run.seconds, run.Return() * 100, run.Margin() * 100,
                run.staked > 0 ? run.wonWithoutFeature / run.staked * 100 : 0.0,
                static_cast<double>(run.hits) / spins * 100, triggers * 100, triggers > 0 ? 1 / triggers : 0.0);
  }
  Wexmoor = nullptr;
  return 0;
}
