// Streams over the samples of a RIFF/WAVE file.
//
// TCustomWaveStream is a stream whose positions count sample bytes only; TCustomWaveStream2
// adds the format block it owns; TWaveStream reads or writes a RIFF/WAVE file on an underlying
// stream: opened for reading it walks the chunks and checks them, opened for writing it writes
// the header and finishes the chunk sizes when it is freed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "framework/streams.h"

FRAMEWORK_EXCEPTION(EWaveStreamError, Exception);

class TCustomWaveStream : public TStream {
  DECLARE_CLASS(TCustomWaveStream, TStream)
 public:
  TCustomWaveStream() = default;

  // Read and Write move sample bytes from and to the current position; Read stops at the end
  // of the samples when their size is known.
  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  // Positions are clamped to 0 .. the size of the samples.
  int64_t Seek(int64_t offset, TSeekOrigin origin) override;
  int64_t Size() override { return GetSize(); }
  void SetSize(int64_t) override {}

  virtual int32_t GetFilledSize() { return -1; }
  virtual const void* GetFormat() { return nullptr; }
  virtual int32_t GetFormatSize() { return 0; }
  // Bytes of sample data; -1 when the stream does not know.
  virtual int32_t GetSize() { return -1; }
  virtual void SetFormatSize(int32_t) {}

 protected:
  // Move count bytes of samples at Position; return the count moved.
  virtual int32_t ReadWave(int32_t position, void* buffer, int32_t count);
  virtual int32_t WriteWave(int32_t position, const void* buffer, int32_t count);

  int32_t position_ = 0;
};

class TCustomWaveStream2 : public TCustomWaveStream {
  DECLARE_CLASS(TCustomWaveStream2, TCustomWaveStream)
 public:
  TCustomWaveStream2() = default;
  ~TCustomWaveStream2() override { SetFormatSize(0); }

  const void* GetFormat() override { return format_.empty() ? nullptr : format_.data(); }
  void* FormatBlock() { return format_.empty() ? nullptr : format_.data(); }
  int32_t GetFormatSize() override { return static_cast<int32_t>(format_.size()); }
  // Reallocates the format block (zero-filled where it grows); negative sizes count as 0.
  void SetFormatSize(int32_t size) override;

 private:
  std::vector<uint8_t> format_;
};

class TWaveStream : public TCustomWaveStream2 {
  DECLARE_CLASS(TWaveStream, TCustomWaveStream2)
 public:
  // The wave starts at the stream's current position.
  explicit TWaveStream(TStream& stream);
  // A stream opened for writing gets its RIFF and "data" sizes written here.
  ~TWaveStream() override;

  // Reading: checks the RIFF header ("Wave is invalid"), walks the chunks and checks the format
  // ("Format is invalid"). Writing: needs a format block ("Format is invalid") and writes the
  // header. A second Open raises "Stream is already open".
  void Open(bool writeMode);
  bool Opened() const { return opened_; }
  int32_t GetSize() override;

 protected:
  int32_t ReadWave(int32_t position, void* buffer, int32_t count) override;
  int32_t WriteWave(int32_t position, const void* buffer, int32_t count) override;

 private:
  void OpenForReading();
  void OpenForWriting();
  void FinishWriting();

  int64_t dataOffset_ = 0;
  int64_t dataHeaderOffset_ = 0;
  bool opened_ = false;
  int64_t startPosition_ = 0;
  bool readMode_ = false;
  int32_t dataSize_ = 0;
  TStream& stream_;
};

// Checks a format block as stored in a "fmt " chunk: at least the 16 bytes of a PCM format, a
// channel count, sample rate and block alignment above 0; for PCM a sample size of 8, 16, 24 or
// 32 bits matching the block alignment (its extra-bytes count is ignored); for any other format
// a whole WAVEFORMATEX whose extra-bytes count fits the block.
bool IsValidWaveFormat(const void* format, int32_t size);
