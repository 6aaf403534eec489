// Times the whole paid spin as the player starts it (settling, stake, strip rebuilds, the reel
// animation, scatter and line pay, profile saves), headless and in ultrafast mode, and prints the
// return to player of each payout mode. Run by hand:
//   game_spin_sequence_bench.exe [paid spins per payout mode] [spins for the timing with saves]
// By default 200,000 paid spins per mode, a million in all.
// The return table runs with a data folder that does not exist, so each profile save fails at
// once instead of writing to disk; the generator is drawn exactly as with real saves. The first
// line times spins that save into a temporary folder. There is no window: the game's rounds of
// messages find none and are skipped, and the bonus feature (not started without its engine)
// is not part of the return.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/random.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/pay_table.h"
#include "game/spin_sequence.h"
#include "game/start_up_state.h"

namespace {

// No window and no message queue to serve: every other call is the unfilled hooks' nothing.
class NoWindowHooks : public GameHooks {
 public:
  void ProcessMessages() override {}
};

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Run {
  double seconds = 0;
  double staked = 0;
  double won = 0;
  std::int32_t borrows = 0;
};

Run PlaySpins(const std::string& dataDir, std::int32_t payoutMode, int spins) {
  SetStartUpValues();
  Game.DataDir = dataDir;
  SetRandSeed(20240601 + payoutMode);
  CompleteStartUpState("bench");
  Game.PayoutMode = payoutMode;
  TPLReset();
  Game.Ultrafast = 1;
  Game.WinCounter = 0;
  Game.Music = 0;
  Game.Credits = 1000000;

  Run run;
  const double bankBefore = Game.Bank;
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  for (int spin = 0; spin < spins; ++spin) {
    Prestartgame();
    run.won += Game.SpinWin;
  }
  QueryPerformanceCounter(&end);
  run.seconds = Seconds(start, end);
  run.staked = Game.TotalStaked;
  run.borrows = static_cast<std::int32_t>((bankBefore - Game.Bank) / kBankLoan + 0.5);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int spins = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200000;
  const int savedSpins = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;

  NoWindowHooks hooks;
  InstallGameHooks(&hooks);
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string folder =
      std::string(temp) + "quintessa-spin-bench-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  const Run saved = PlaySpins(folder, 4, savedSpins);
  std::printf("with profile saves: %d spins, %.0f spins/s\n", savedSpins,
              savedSpins / saved.seconds);
  for (const char* suffix : {"-g.txt", "-g.txt.new"}) {
    DeleteFileA((folder + "\\EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191" + suffix).c_str());
  }
  RemoveDirectoryA(folder.c_str());

  std::printf("return to player without the bonus feature, per payout mode\n");
  std::printf("%-5s %10s %12s %16s %16s %8s\n", "mode", "spins", "spins/s", "staked", "won",
              "return");
  const std::string nowhere = folder + "\\no such folder";
  for (std::int32_t mode = 1; mode <= 5; ++mode) {
    const Run run = PlaySpins(nowhere, mode, spins);
    std::printf("%-5d %10d %12.0f %16.0f %16.0f %7.2f%%\n", mode, spins, spins / run.seconds,
                run.staked, run.won, run.staked > 0 ? run.won / run.staked * 100 : 0.0);
  }
  return 0;
}
