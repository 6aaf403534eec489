/*
 * Checks the shared player pointer, so stopping before start-up does nothing.
 */
#include "game/music_player.h"

TMusicPlayer* AudioPlayer = nullptr;

void StopMusicNew() {
  if (AudioPlayer) AudioPlayer->StopAll();
}
