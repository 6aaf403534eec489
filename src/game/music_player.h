// The music and voice the game plays, as the game logic sees them: numbered streams it restarts
// and stops, one-shot files, and the feature music. The audio player (game/audio/sound_player.h)
// is the one implementation; the logic reaches it through `AudioPlayer` and never depends on the
// sound device or the audio library behind it.
#pragma once

#include <cstdint>
#include <string>

class TMusicPlayer {
 public:
  static constexpr int kStreamCount = 19;
  // The streams' numbers as the game plays them.
  static constexpr int kFirstSong = 1;        // songs 1..3 follow big wins
  static constexpr int kLongWinSting = 6;     // "sting1.ogg"
  static constexpr int kShortWinSting = 7;    // "sting2.ogg"
  static constexpr int kFeatureMusic = 15;    // "feature1.ogg"
  static constexpr std::int32_t kFeatureVolume = 70;

  virtual ~TMusicPlayer() = default;

  // A one-shot stream on the file, freed when it ends, played from its beginning.
  virtual void PlayFile(const std::string& fileName) = 0;
  // Stream 1..19 from its beginning.
  virtual void Restart(int stream) = 0;
  // Streams 1..7 (songs and stings) stopped and rewound; the feature music and one-shots go on.
  virtual void StopAll() = 0;
  // Volume 70 on the feature music and on song 1, then the feature music plays.
  virtual void StartFeatureMusic() = 0;
  virtual void RewindFeatureMusic() = 0;
  virtual void StopFeatureMusic() = 0;
};

// The one audio player, made at start-up and kept until exit; nullptr until then (every sound
// call of the game then does nothing).
extern TMusicPlayer* AudioPlayer;

// Stops the songs and stings (`TSound.StopAll`).
void StopMusicNew();
