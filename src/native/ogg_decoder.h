// Streaming Ogg Vorbis decoding to 16-bit PCM, for music and voice files held in memory.
//
// The data is read as a stream from its start, never searched: libvorbisfile's seeking code
// (the scan for chained links at open, the seek inside a file) is where damaged files led it to
// corrupt the heap after a rewind, to divide by zero while decoding and to leak what it took
// for a refused file, so it is never used. Moving back to the start (what a looping stream does
// at its end) opens the data afresh; moving to a later frame opens it afresh and decodes up to
// that frame.
//
// Of a file of chained streams only the first link is played: libvorbisfile is handed the
// bytes before the next link begins, since its passage from a link into a damaged one made
// libvorbis divide by zero.
//
// libvorbisfile's headers change under _WIN32, so only ogg_decoder.cpp includes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace native {

class OggDecoder {
 public:
  OggDecoder();
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  // Opens a file by its Linux path (read whole into memory). Returns false (and keeps Error())
  // when it cannot be read or is not Ogg Vorbis.
  bool Open(const std::string& path);
  // Opens Ogg Vorbis data held in memory (copied). Empty data is refused.
  bool OpenMemory(const std::uint8_t* data, std::size_t size);
  void Close();
  bool IsOpen() const;

  // The highest sample rate a stream may have (DirectSound's highest buffer frequency); a stream
  // whose header gives more is refused at open.
  static constexpr long kHighestSampleRate = 200000;

  // The first link's format; 0 when nothing is open.
  int Channels() const;
  int SampleRate() const;

  // Decodes up to `bytes` bytes of interleaved little-endian 16-bit samples, whole sample frames
  // only. Returns the number of bytes written; 0 at the end of the sound (or when `bytes` holds
  // no whole frame); -1 on a damaged stream.
  long Read(void* buffer, long bytes);
  // Moves to a sample frame (0: the start). False when nothing is open, or the data cannot be
  // opened again or ends before that frame.
  bool Seek(std::int64_t frame);

  // How often the data has been opened: once at open and once at every move. Each opening
  // decodes the file's headers and codebooks again, which costs far more than a short sound.
  std::uint64_t Openings() const { return openings_; }

  const std::string& Error() const { return error_; }

 public:
  struct State;  // libvorbisfile's state, defined where its header is included

 private:
  bool OpenStream();

  std::unique_ptr<State> state_;
  std::string error_;
  std::uint64_t openings_ = 0;
};

}  // namespace native
