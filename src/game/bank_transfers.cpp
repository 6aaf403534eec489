#include "game/bank_transfers.h"

#include <cmath>

#include "game/game_state.h"
#include "game/player_profile.h"
#include "game/sound_effects.h"
#include "game/spin_sequence.h"
#include "game/win_count_up.h"

void FastCash2Click() {
  Game.Credits += kBankLoan;
  Game.Bank -= kBankLoan;
  PlaySoundByName("Cash", 0);
  SPP();
  UpdateCredits(true);
}

void Borrow10000CreditsfromZelmoraBank1Click() { Borrow1000CreditsfromZelmoraBank1Click(); }

void FastBankexcesscredits1Click() {
  // Whole credits only, as a count of credits read back from its text would be.
  const double excess = std::floor(Game.Credits - kExcessCreditsKept);
  if (!(excess > 1)) return;
  Game.Credits -= excess;
  Game.Bank += excess;
  SPP();
  UpdateCredits(true);
}
