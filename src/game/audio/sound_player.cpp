/*
 * Maps the game's numbered streams to files and turns each music request into a few audio library
 * calls. The constructor opens the fixed streams and keeps their handles in streams_; later calls
 * look them up through Stream. Handle 0 makes the library calls do nothing, so no caller checks
 * whether a file was opened.
 */
#include "game/audio/sound_player.h"

namespace {

struct StreamEntry {
  const char* file;
  bool loops;
};

// Row n - 1 describes stream n, so the order of the rows is fixed: "feature1.ogg" in the fifteenth
// row is stream 15.
const StreamEntry streamEntries[TSound::kStreamCount] = {
    {"song1.ogg", true},     {"song2.ogg", true},     {"song3.ogg", true},
    {"song4.ogg", true},     {"jloop.ogg", true},     {"sting1.ogg", false},
    {"sting2.ogg", false},   {"lcfs.ogg", false},     {"gong.ogg", false},
    {"Bugle.ogg", false},    {"jtune.ogg", false},    {"Arpeggio.ogg", false},
    {"crowd.ogg", true},     {"raceloop.ogg", true},  {"feature1.ogg", true},
    {"wolf.ogg", false},     {"jchime.ogg", false},   {"nudgeup.ogg", false},
    {"nudgedown.ogg", false},
};

// The order the streams after the feature music are opened in.
const int openingOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 16, 18, 17, 19, 12};

}  // namespace

const char* TSound::StreamFile(int stream) {
  return stream >= 1 && stream <= kStreamCount ? streamEntries[stream - 1].file : "";
}

bool TSound::StreamLoops(int stream) {
  return stream >= 1 && stream <= kStreamCount && streamEntries[stream - 1].loops;
}

TSound::TSound(HWND window, const GUID* device) {
  library_.Init(window, device);
  streams_[kFeatureMusic] = library_.StreamCreateFile(StreamFile(kFeatureMusic), 0);
  library_.ChannelSetFlags(streams_[kFeatureMusic], kStreamLoop);
  for (int stream : openingOrder) streams_[stream] = library_.StreamCreateFile(StreamFile(stream), 0);
  // These numbers repeat the looping rows of the table, apart from the feature music set above; a
  // change to one needs the same change in the other.
  for (int stream : {1, 2, 3, 4, 5, 13, 14}) library_.ChannelSetFlags(streams_[stream], kStreamLoop);
}

TSound::~TSound() { library_.Free(); }

HSTREAM TSound::Stream(int stream) const {
  return streams_.Contains(stream) ? streams_[stream] : 0;
}

void TSound::PlayFile(const std::string& fileName) {
  // The handle is not kept: kStreamAutoFree lets the worker free the stream at its end.
  const HSTREAM stream = library_.StreamCreateFile(fileName, kStreamAutoFree);
  library_.ChannelSetPosition(stream, 0);
  library_.ChannelPlay(stream, false);
}

void TSound::Restart(int stream) {
  // On a playing stream this already restarts the buffer, and the ChannelPlay after it changes
  // nothing.
  library_.ChannelSetPosition(Stream(stream), 0);
  library_.ChannelPlay(Stream(stream), false);
}

void TSound::StopAll() {
  for (int stream = 1; stream <= 7; ++stream) {
    // Stopping comes first, because rewinding a playing stream would refill its buffer and start
    // it again.
    library_.ChannelStop(Stream(stream));
    library_.ChannelSetPosition(Stream(stream), 0);
  }
}

void TSound::StartFeatureMusic() {
  library_.ChannelSetAttributes(Stream(kFeatureMusic), kKeepAttribute, kFeatureVolume,
                                kKeepAttribute);
  library_.ChannelSetAttributes(Stream(kFirstSong), kKeepAttribute, kFeatureVolume,
                                kKeepAttribute);
  // Playing goes on from where the music was stopped, unless RewindFeatureMusic was called in
  // between.
  library_.ChannelPlay(Stream(kFeatureMusic), false);
}

void TSound::RewindFeatureMusic() { library_.ChannelSetPosition(Stream(kFeatureMusic), 0); }

void TSound::StopFeatureMusic() { library_.ChannelStop(Stream(kFeatureMusic)); }
