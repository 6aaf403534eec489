/*
 * Presents the samples inside a RIFF/WAVE file as a stream of their own. The base class keeps
 * position_ and does the clamping, then hands each transfer to ReadWave or WriteWave, which
 * TWaveStream maps to dataOffset_ plus that position on the underlying stream. Open must come
 * first: reading finds the format and the sample range by walking the chunks, while writing needs
 * the format block set beforehand and lays down a provisional header. The destructor then fills in
 * the sizes, so a written file is complete only after the object is gone.
 */
#include "dx/wave_stream.h"

#include <mmreg.h>

#include <algorithm>
#include <cstring>

#include "dx/dx_messages.h"
#include "framework/guarded.h"

// ---------------------------------------------------------------------------------------------
// TCustomWaveStream

int32_t TCustomWaveStream::Read(void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const int32_t size = GetSize();
  // With 100 bytes of samples and position 90, a request for 20 becomes 10. A size of -1 means
  // unknown and leaves the count alone.
  if (size >= 0) count = std::max<int32_t>(0, std::min<int32_t>(count, size - position_));
  if (count == 0) return 0;
  const int32_t done = ReadWave(position_, buffer, count);
  if (done > 0) position_ += done;
  return std::max<int32_t>(done, 0);
}

int32_t TCustomWaveStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  // Unlike Read, the count is not limited to the current size here, so a write can extend the
  // samples; a limit is up to WriteWave.
  const int32_t done = WriteWave(position_, buffer, count);
  if (done > 0) position_ += done;
  return std::max<int32_t>(done, 0);
}

int64_t TCustomWaveStream::Seek(int64_t offset, TSeekOrigin origin) {
  const int64_t size = GetSize();
  int64_t target = offset;
  if (origin == TSeekOrigin::soCurrent) target = position_ + offset;
  // With 100 bytes, an offset of -30 from the end gives 70, and +10 gives 110, which is cut to 100
  // below. An unknown size counts as 0 here and sets no upper limit.
  if (origin == TSeekOrigin::soEnd) target = std::max<int64_t>(size, 0) + offset;
  if (target < 0) target = 0;
  if (size >= 0 && target > size) target = size;
  position_ = static_cast<int32_t>(std::min<int64_t>(target, INT32_MAX));
  return position_;
}

int32_t TCustomWaveStream::ReadWave(int32_t, void*, int32_t) { return 0; }
int32_t TCustomWaveStream::WriteWave(int32_t, const void*, int32_t) { return 0; }

// ---------------------------------------------------------------------------------------------
// TCustomWaveStream2

void TCustomWaveStream2::SetFormatSize(int32_t size) { format_.resize(static_cast<size_t>(std::max(size, 0)), 0); }

// ---------------------------------------------------------------------------------------------
// Format checks

bool IsValidWaveFormat(const void* format, int32_t size) {
  if (!format || size < static_cast<int32_t>(sizeof(PCMWAVEFORMAT))) return false;
  // A 16-byte PCM block is shorter than WAVEFORMATEX, so the header starts zeroed and only the
  // bytes present are copied; cbSize then stays 0.
  WAVEFORMATEX header{};
  std::memcpy(&header, format, std::min<size_t>(sizeof header, static_cast<size_t>(size)));
  if (header.nChannels == 0 || header.nSamplesPerSec == 0 || header.nBlockAlign == 0) return false;
  // PCM ignores the extra-bytes count (it may be missing or hold anything). Every other format
  // needs it, and the bytes it announces, since DirectSound reads them.
  if (header.wFormatTag != WAVE_FORMAT_PCM &&
      (size < static_cast<int32_t>(sizeof(WAVEFORMATEX)) ||
       static_cast<int64_t>(sizeof(WAVEFORMATEX)) + header.cbSize > size))
    return false;
  if (header.wFormatTag == WAVE_FORMAT_PCM) {
    const WORD bits = header.wBitsPerSample;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    // For 16-bit stereo this requires 2 * (16 / 8) = 4 bytes per block.
    if (header.nBlockAlign != header.nChannels * (bits / 8)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// TWaveStream

namespace {

// The first character lands in the lowest byte, as LittleEndian32 reads it from a file: "RIFF"
// gives 0x46464952. The array of 5 is four characters and the terminating zero.
constexpr uint32_t FourCC(const char (&text)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(text[3])) << 24;
}

constexpr uint32_t RiffId = FourCC("RIFF");
constexpr uint32_t WaveId = FourCC("WAVE");
constexpr uint32_t FmtId = FourCC("fmt ");
constexpr uint32_t DataId = FourCC("data");

// Built byte by byte, so neither the machine's byte order nor the alignment of the pointer
// matters.
uint32_t LittleEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

void StoreLittleEndian32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

[[noreturn]] void InvalidWave() { throw EWaveStreamError(dxmsg::SInvalidWave); }
[[noreturn]] void InvalidFormat() { throw EWaveStreamError(dxmsg::SInvalidWaveFormat); }

}  // namespace

// All later offsets are counted from here, so a wave can begin in the middle of a larger stream.
TWaveStream::TWaveStream(TStream& stream) : stream_(stream) { startPosition_ = stream.Position(); }

TWaveStream::~TWaveStream() {
  if (opened_ && !readMode_) {
    // A destructor must not throw; a stream that refuses the final sizes keeps its placeholders.
    Guarded("Finishing a wave stream", [&] { FinishWriting(); });
  }
}

void TWaveStream::Open(bool writeMode) {
  // The flag is cleared again only when opening for reading fails, so an object serves one
  // successful Open.
  if (opened_) throw EWaveStreamError(dxmsg::SStreamOpened);
  if (writeMode)
    OpenForWriting();
  else
    OpenForReading();
}

void TWaveStream::OpenForReading() {
  opened_ = true;
  readMode_ = true;
  try {
    stream_.SetPosition(startPosition_);
    const int64_t end = stream_.Size();
    uint8_t header[12];
    if (stream_.Read(header, sizeof header) != sizeof header) InvalidWave();
    // Bytes 4 to 7, the RIFF size, are not compared with anything; the end of the stream bounds
    // the walk instead.
    if (LittleEndian32(header) != RiffId || LittleEndian32(header + 8) != WaveId) InvalidWave();

    bool haveFormat = false;
    bool haveData = false;
    for (;;) {
      // A chunk header that cannot be read whole ends the walk, as does an identifier of 0.
      uint8_t chunk[8] = {};
      if (stream_.Read(chunk, sizeof chunk) != sizeof chunk) break;
      const uint32_t id = LittleEndian32(chunk);
      if (id == 0) break;
      const uint32_t length = LittleEndian32(chunk + 4);
      // Kept in 64 bits, so that adding a large chunk length below cannot wrap around.
      const int64_t contentStart = stream_.Position();
      // Chunk contents are taken at their stated length, which must lie inside the stream.
      const bool pastEnd =
          length > static_cast<uint32_t>(INT32_MAX) || contentStart + static_cast<int64_t>(length) > end;
      // Nothing we read lies past the end of another chunk: skipping it there ends the walk,
      // as the next header could not be read. (Writers that pad an odd chunk to an even length
      // make a later header unreadable in this way, and their files still load.)
      if (pastEnd && id != FmtId && id != DataId) break;
      if (pastEnd) InvalidWave();
      if (id == FmtId) {
        // The block is sized before FormatBlock() is called, because resizing can move it. A later
        // "fmt " chunk replaces an earlier one.
        SetFormatSize(static_cast<int32_t>(length));
        if (length > 0) stream_.ReadBuffer(FormatBlock(), static_cast<int32_t>(length));
        if (!IsValidWaveFormat(GetFormat(), GetFormatSize())) InvalidFormat();
        haveFormat = true;
      } else if (id == DataId) {
        // Only the place and length of the samples are noted; ReadWave fetches them later. The
        // walk goes on, so the format may also follow the data.
        dataSize_ = static_cast<int32_t>(length);
        dataOffset_ = contentStart;
        haveData = true;
        stream_.SetPosition(contentStart + length);
      } else {
        stream_.SetPosition(contentStart + length);
      }
    }
    // Samples without a format could not be played or copied safely.
    if (haveData && dataSize_ > 0 && !haveFormat) InvalidFormat();
  } catch (...) {
    // With the flags reset, the destructor writes nothing, GetSize reports 0 and Open may be tried
    // again.
    opened_ = false;
    readMode_ = false;
    throw;
  }
}

void TWaveStream::OpenForWriting() {
  // Checked before anything is written, so a missing format leaves the stream untouched.
  if (GetFormatSize() == 0) InvalidFormat();
  opened_ = true;
  readMode_ = false;
  stream_.SetPosition(startPosition_);
  // Zeros hold the place of the RIFF header until FinishWriting. With a 16-byte format, the "data"
  // header then starts 36 bytes after the start position and the samples 44 bytes after it.
  uint8_t placeholder[12] = {};
  stream_.WriteBuffer(placeholder, sizeof placeholder);
  uint8_t chunk[8];
  StoreLittleEndian32(chunk, FmtId);
  StoreLittleEndian32(chunk + 4, static_cast<uint32_t>(GetFormatSize()));
  stream_.WriteBuffer(chunk, sizeof chunk);
  stream_.WriteBuffer(GetFormat(), GetFormatSize());
  dataHeaderOffset_ = stream_.Position();
  StoreLittleEndian32(chunk, DataId);
  StoreLittleEndian32(chunk + 4, 0);
  stream_.WriteBuffer(chunk, sizeof chunk);
  dataOffset_ = stream_.Position();
}

void TWaveStream::FinishWriting() {
  const int64_t size = stream_.Size();
  uint8_t header[12];
  StoreLittleEndian32(header, RiffId);
  // The RIFF size leaves out its own identifier and size field. A wave at position 0 with a
  // 16-byte format and 100 sample bytes ends at 144, which stores 136 here and 100 in the "data"
  // header.
  StoreLittleEndian32(header + 4, static_cast<uint32_t>(size - startPosition_ - 8));
  StoreLittleEndian32(header + 8, WaveId);
  stream_.SetPosition(startPosition_);
  stream_.WriteBuffer(header, sizeof header);
  uint8_t chunk[8];
  StoreLittleEndian32(chunk, DataId);
  StoreLittleEndian32(chunk + 4, static_cast<uint32_t>(size - dataOffset_));
  stream_.SetPosition(dataHeaderOffset_);
  stream_.WriteBuffer(chunk, sizeof chunk);
  // Patching the headers moved the position back, so it returns to the end, where the caller can
  // go on writing.
  stream_.Seek(0, TSeekOrigin::soEnd);
}

int32_t TWaveStream::GetSize() {
  if (!opened_) return 0;
  if (readMode_) return dataSize_;
  // While writing, the size follows the underlying stream and grows with each write that extends
  // it.
  return static_cast<int32_t>(std::min<int64_t>(stream_.Size() - dataOffset_, INT32_MAX));
}

int32_t TWaveStream::ReadWave(int32_t position, void* buffer, int32_t count) {
  if (!opened_) throw EWaveStreamError(dxmsg::SStreamNotOpened);
  // Set before each transfer, since the underlying stream is shared and its position may have
  // moved in between.
  stream_.SetPosition(dataOffset_ + position);
  return stream_.Read(buffer, count);
}

int32_t TWaveStream::WriteWave(int32_t position, const void* buffer, int32_t count) {
  if (!opened_) throw EWaveStreamError(dxmsg::SStreamNotOpened);
  // A wave opened for reading can be overwritten but not lengthened: with 100 bytes and position
  // 96, a write of 10 is cut to 4, which keeps the chunks behind the samples intact.
  if (readMode_) count = std::max<int32_t>(0, std::min<int32_t>(count, dataSize_ - position));
  if (count == 0) return 0;
  stream_.SetPosition(dataOffset_ + position);
  return stream_.Write(buffer, count);
}
