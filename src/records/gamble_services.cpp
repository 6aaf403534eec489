/*
 * Connects the gamble's default services to the game's own waits, audio, clock and saving
 * functions.
 */
#include "records/gamble_services.h"

#include "game/data_files.h"
#include "game/modal_waits.h"
#include "game/player_profile.h"
#include "game/music_player.h"

// The leading :: is needed here, in ForceWait and in Now: without it the method would call itself
// without end.
void TGambleServices::Wait(std::uint32_t ms) { ::Wait(ms); }

void TGambleServices::ForceWait(std::uint32_t ms) { ::ForceWait(ms); }

void TGambleServices::PlayVoice(const std::string& file) {
  // Without an audio player the voice is skipped silently.
  if (AudioPlayer) AudioPlayer->PlayFile(file);
}

void TGambleServices::StopMusic() { StopMusicNew(); }

TDateTime TGambleServices::Now() { return ::Now(); }

void TGambleServices::SaveProfile() { SaveProfileCheckpoint(); }

bool TGambleServices::WriteHistoryFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                       std::string& error) {
  return ReplaceFileAtomically(path, bytes, error);
}
