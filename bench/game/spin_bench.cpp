// Times what every paid spin does to the game state: rebuilding all reel strips around the
// visible symbols, then stopping the reels at random and paying scatters and lines. Run by hand:
//   game_spin_bench.exe [spins per shape]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "framework/random.h"
#include "game/game_state.h"
#include "game/machine_shapes.h"
#include "game/reel_strips.h"
#include "game/start_up_state.h"
#include "game/strip_rebuild.h"
#include "game/win_evaluation.h"

namespace {

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Stops every reel at random and copies what the window shows into the grid.
void StopReels() {
  for (int reel = 1; reel <= Game.ReelCount; ++reel) {
    ReelStates[reel].StopPosition = Random(kStripLength);
    for (int row = 1; row <= RowCount; ++row) {
      ReelGrid[(row - 1) * Game.ReelCount + reel] =
          ReelStrips[reel][GetNextImage(ReelStates[reel].StopPosition + row)];
    }
  }
}

void RunShape(const char* name, void (*layOut)(), int spins) {
  SetStartUpValues();
  SetRandSeed(12345);
  Game.GameId = kThisGameId;
  CompleteStartUpState("bench");
  layOut();

  LARGE_INTEGER frequency, start, afterRebuilds, end;
  QueryPerformanceFrequency(&frequency);

  QueryPerformanceCounter(&start);
  for (int spin = 0; spin < spins; ++spin) {
    ++Game.GamesPlayed;
    RandomizeAllReels();
  }
  QueryPerformanceCounter(&afterRebuilds);

  double paid = 0;
  for (int spin = 0; spin < spins; ++spin) {
    ++Game.GamesPlayed;
    RandomizeAllReels();
    StopReels();
    Game.SpinWin = 0;
    PayScatters();
    CalcnPayWins();
    paid += Game.SpinWin;
  }
  QueryPerformanceCounter(&end);

  const double rebuildOnly = Seconds(start, afterRebuilds, frequency);
  const double wholeSpins = Seconds(afterRebuilds, end, frequency);
  std::printf("%-6s %8d spins  rebuild %8.2f us/spin  rebuild+evaluation %8.2f us/spin"
              "  (paid %.0f credits per line bet)\n",
              name, spins, rebuildOnly * 1e6 / spins, wholeSpins * 1e6 / spins,
              paid / Game.BetPerLine);
}

}  // namespace

int main(int argc, char** argv) {
  const int spins = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  RunShape("5 x 3", Make5Reel, spins);
  RunShape("6 x 3", Make6Reel, spins);
  RunShape("6 x 4", Make7Reel, spins);
  return 0;
}
