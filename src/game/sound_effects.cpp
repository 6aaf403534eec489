/*
 * Plays waves by name through the game hooks when the governing switch is on, then holds the
 * caller in a modal wait if one is asked for. Plain sounds drop that wait when switched off.
 * Pitched sounds keep it, so a sequence paced by them keeps its waits in silence.
 */
#include "game/sound_effects.h"

#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/modal_waits.h"

namespace {

void PitchedSound(const std::string& name, std::uint32_t wait, std::int32_t frequency,
                  bool enabled) {
  if (enabled) {
    // Set before playing, so that the wave starts at this frequency.
    Hooks().SetWaveFrequency(name, frequency);
    Hooks().PlayWave(name);
  }
  if (wait > 0) Wait(wait);
}

}  // namespace

void PlaySoundByCheck(const std::string& name, std::uint32_t wait, bool enabled) {
  if (!enabled) return;
  Hooks().PlayWave(name);
  if (wait > 0) Wait(wait);
}

void PlaySoundByName(const std::string& name, std::uint32_t wait) {
  PlaySoundByCheck(name, wait, Game.Sounds == 1);
}

void PlaySoundPitch(const std::string& name, std::uint32_t wait, std::int32_t frequency) {
  PitchedSound(name, wait, frequency, Game.Sounds == 1);
}

void PlayScatterSoundPitch(const std::string& name, std::uint32_t wait, std::int32_t frequency) {
  PitchedSound(name, wait, frequency, Game.ScatterSound == 1);
}
