#include "records/jackpot_services.h"

#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_clock.h"
#include "game/hand_over.h"
#include "game/modal_waits.h"
#include "game/music_player.h"
#include "records/installation_ids.h"

namespace {

// The game's server until the options give the player's setting.
constexpr char kDefaultServerHost[] = "localhost";

}  // namespace

std::uint64_t TJackpotServices::Now() { return Clock().Now(); }

void TJackpotServices::Wait(std::uint32_t ms) { ::Wait(ms); }

void TJackpotServices::ForceWait(std::uint32_t ms) { ::ForceWait(ms); }

void TJackpotServices::ProcessMessages() { Hooks().ProcessMessages(); }

bool TJackpotServices::BetweenSpins() { return ::BetweenSpins(); }

void TJackpotServices::PlayFile(const std::string& fileName) {
  if (AudioPlayer) AudioPlayer->PlayFile(fileName);
}

void TJackpotServices::StopAllMusic() {
  if (AudioPlayer) AudioPlayer->StopAll();
}

std::string TJackpotServices::ServerHost() { return kDefaultServerHost; }

std::string TJackpotServices::InstallationId() { return InstallationIds().First; }

std::string TJackpotServices::SecondInstallationId() { return InstallationIds().Second; }

void TJackpotServices::SetUltrafast(bool on) { Game.Ultrafast = on ? 1 : 0; }

void TJackpotServices::SetJackpotService(bool on) { Game.PlayJackpots = on ? 1 : 0; }

TPollResult TJackpotServices::Poll(const TPollRequest& request, TNMHTTP& http) {
  return PollJackpotServer(request, http);
}
