// Streaming Ogg Vorbis decoding to 16-bit PCM.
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

  // Opens a file by its Linux path. Returns false (and keeps Error()) when it is not Ogg Vorbis.
  bool Open(const std::string& path);
  // Opens Ogg Vorbis data held in memory (copied).
  bool OpenMemory(const std::uint8_t* data, std::size_t size);
  void Close();
  bool IsOpen() const;

  int Channels() const;
  int SampleRate() const;
  // Total length in sample frames, or -1 when unknown.
  std::int64_t LengthFrames() const;

  // Decodes up to `bytes` bytes of interleaved little-endian 16-bit samples.
  // Returns the number of bytes written; 0 at the end of the stream; -1 on a damaged stream.
  long Read(void* buffer, long bytes);
  // Moves to a sample frame; false when the stream cannot seek.
  bool Seek(std::int64_t frame);

  const std::string& Error() const { return error_; }

 public:
  struct State;  // libvorbisfile's state, defined where its header is included

 private:
  std::unique_ptr<State> state_;
  std::string error_;
};

}  // namespace native
