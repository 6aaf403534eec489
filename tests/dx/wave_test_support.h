// Waves made in memory for the sound tests.
#pragma once

#include <windows.h>
#include <mmreg.h>

#include <cstdint>
#include <cstring>

#include "dx/wave.h"

namespace dxtest {

// A mono 8-bit square wave of the given rate and length in bytes; a long one still sounds while
// a test looks at it.
inline void MakeWave(TWave& wave, uint32_t rate, int32_t bytes) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = rate;
  format.wBitsPerSample = 8;
  format.nBlockAlign = 1;
  format.nAvgBytesPerSec = rate;
  wave.SetFormatSize(sizeof(PCMWAVEFORMAT));
  std::memcpy(wave.Format(), &format, sizeof(PCMWAVEFORMAT));
  wave.SetSize(bytes);
  for (int32_t i = 0; i < bytes; ++i) wave.Data()[i] = static_cast<uint8_t>(i % 40 < 20 ? 60 : 196);
}

}  // namespace dxtest
