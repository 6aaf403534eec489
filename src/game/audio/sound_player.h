// The audio player: the game's music and voice, Ogg files of the current folder streamed through
// the audio library. Nineteen streams are opened once at start-up; one-shot files (voice, chimes)
// are opened for each play and freed when they end. A missing file leaves its stream silent, and
// without a sound device every stream is silent.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "game/audio/audio_library.h"
#include "game/music_player.h"
#include "game/one_based.h"

class TSound final : public TMusicPlayer {
 public:
  // The file name of stream 1..19, and whether it loops.
  static const char* StreamFile(int stream);
  static bool StreamLoops(int stream);

  // Starts the library on `device` (nullptr: the default device) for `window` and opens the
  // nineteen streams: "feature1.ogg" first (looping), then the others, then their looping.
  explicit TSound(HWND window, const GUID* device = nullptr);
  ~TSound() override;
  TSound(const TSound&) = delete;
  TSound& operator=(const TSound&) = delete;

  // A one-shot stream on the file, freed when it ends, played from its beginning.
  void PlayFile(const std::string& fileName) override;
  // Stream 1..19 from its beginning.
  void Restart(int stream) override;
  // Streams 1..7 (songs and stings) stopped and rewound; the feature music and one-shots go on.
  void StopAll() override;
  // Volume 70 on the feature music and on song 1, then the feature music plays.
  void StartFeatureMusic() override;
  void RewindFeatureMusic() override;
  void StopFeatureMusic() override;

  // Stream 1..19's handle (0: silent); 0 outside 1..19.
  HSTREAM Stream(int stream) const;
  TAudioLibrary& Library() { return library_; }

 private:
  TAudioLibrary library_;
  OneBased<HSTREAM, kStreamCount> streams_;
};
