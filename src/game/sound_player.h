// The audio player: the game's music and voice, Ogg files of the current folder streamed through
// the audio library. Nineteen streams are opened once at start-up; one-shot files (voice, chimes)
// are opened for each play and freed when they end. A missing file leaves its stream silent, and
// without a sound device every stream is silent.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "game/audio_library.h"
#include "game/one_based.h"

class TSound {
 public:
  static constexpr int kStreamCount = 19;
  // The streams' numbers as the game plays them.
  static constexpr int kFirstSong = 1;        // songs 1..3 follow big wins
  static constexpr int kLongWinSting = 6;     // "sting1.ogg"
  static constexpr int kShortWinSting = 7;    // "sting2.ogg"
  static constexpr int kFeatureMusic = 15;    // "feature1.ogg"
  static constexpr std::int32_t kFeatureVolume = 70;

  // The file name of stream 1..19, and whether it loops.
  static const char* StreamFile(int stream);
  static bool StreamLoops(int stream);

  // Starts the library on `device` (nullptr: the default device) for `window` and opens the
  // nineteen streams: "feature1.ogg" first (looping), then the others, then their looping.
  explicit TSound(HWND window, const GUID* device = nullptr);
  ~TSound();
  TSound(const TSound&) = delete;
  TSound& operator=(const TSound&) = delete;

  // A one-shot stream on the file, freed when it ends, played from its beginning.
  void PlayFile(const std::string& fileName);
  // Stream 1..19 from its beginning.
  void Restart(int stream);
  // Streams 1..7 (songs and stings) stopped and rewound; the feature music and one-shots go on.
  void StopAll();
  // Volume 70 on the feature music and on song 1, then the feature music plays.
  void StartFeatureMusic();
  void RewindFeatureMusic();
  void StopFeatureMusic();

  // Stream 1..19's handle (0: silent); 0 outside 1..19.
  HSTREAM Stream(int stream) const;
  TAudioLibrary& Library() { return library_; }

 private:
  TAudioLibrary library_;
  OneBased<HSTREAM, kStreamCount> streams_;
};

// The one audio player, made at start-up and kept until exit; nullptr until then (every sound
// call of the game then does nothing).
extern TSound* AudioPlayer;

// Stops the songs and stings (`TSound.StopAll`).
void StopMusicNew();
