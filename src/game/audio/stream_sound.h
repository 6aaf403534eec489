// The sound of one stream of the audio library, as its buffer takes it: an Ogg Vorbis file
// decoded from where the stream stands, and for a looping stream from its start again at each
// end; silence once the sound has ended.
//
// Going back to the start opens the decoder afresh (the file's headers and codebooks decoded
// again), which costs far more than the little sound a short file gives: a looping file of one
// sample, reopened at every end, took some 22,000 openings to fill half a second. So a sound no
// longer than the held size (the library sets its buffer's size) is decoded once more at its
// first end and then played from memory; a longer one ends at most once in a fill of that size.
// Either way a fill no longer than the held size opens the decoder at most once. A loop whose
// start gives no sound (or that can no longer be opened) ends there, as a one-shot ends.
//
// No Win32 header: the music reader's fuzz target drives it as the library does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "native/ogg_decoder.h"

class TStreamSound {
 public:
  // Opens Ogg Vorbis data (copied); false when it is not Ogg Vorbis.
  bool Open(const std::uint8_t* data, std::size_t size);
  // The longest sound kept in memory once it has played through (0, none, until set).
  void SetHeldBytes(std::size_t bytes) { heldBytes_ = bytes; }
  int Channels() const { return decoder_.Channels(); }
  int SampleRate() const { return decoder_.SampleRate(); }

  // Writes `bytes` bytes (whole sample frames) at `out`: the sound from its position, again from
  // its start at each end when `loop`, and silence after its end (or from a damaged part on).
  // Returns how many of the bytes are sound.
  std::size_t Fill(std::uint8_t* out, std::size_t bytes, bool loop);
  // Moves to a sample frame (0: the start), which plays again even after the sound has ended.
  // False when the sound is shorter, or cannot be opened again; the position is unknown then.
  bool SetPosition(std::uint64_t frame);
  // The position in bytes of decoded sound from the start.
  std::uint64_t Position() const { return position_; }
  // Whether the sound has ended (no loop, or a loop that could not start again): only silence
  // comes until the next move.
  bool Ended() const { return ended_; }
  // Whether the whole sound is held in memory.
  bool Held() const { return !held_.empty(); }
  // How often the decoder has opened the data (see native::OggDecoder::Openings).
  std::uint64_t Openings() const { return decoder_.Openings(); }

 private:
  std::size_t FrameBytes() const { return static_cast<std::size_t>(decoder_.Channels()) * 2; }
  // At the sound's end: back to its start (held in memory when it is short), or ended.
  void Rewind();

  native::OggDecoder decoder_;
  std::size_t heldBytes_ = 0;
  std::vector<std::uint8_t> held_;  // the whole sound, once known to be short
  std::uint64_t position_ = 0;
  bool positionKnown_ = true;  // false after a failed move, until the next start
  bool ended_ = false;
};
