// The game's short sound effects, played by name from the wave list without waiting for them;
// a wait after the sound is a modal wait.
#pragma once

#include <cstdint>
#include <string>

// With `Sounds` on: plays the wave, then waits `wait` ms when above 0.
void PlaySoundByName(const std::string& name, std::uint32_t wait);
// The same, gated by `enabled` instead of `Sounds`.
void PlaySoundByCheck(const std::string& name, std::uint32_t wait, bool enabled);
// With `Sounds` on: sets the wave's frequency and plays it; waits `wait` ms when above 0 whether
// or not it played.
void PlaySoundPitch(const std::string& name, std::uint32_t wait, std::int32_t frequency);
// The same, gated by `ScatterSound`.
void PlayScatterSoundPitch(const std::string& name, std::uint32_t wait, std::int32_t frequency);
