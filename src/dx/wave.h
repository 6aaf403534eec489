// One sound: its wave format block and its samples, read from and written to RIFF/WAVE data.
// Stored forms keep it as the binary property "WAVE", a whole RIFF/WAVE file.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/classes.h"
#include "framework/streams.h"

class TWave : public TPersistent {
  DECLARE_CLASS(TWave, TPersistent)
 public:
  TWave() = default;

  // nullptr clears; another TWave is copied (format and samples).
  void Assign(TPersistent* source) override;
  void Clear();
  // Reads a RIFF/WAVE file from the stream's position; raises EWaveStreamError for bad data
  // and leaves the wave empty then.
  void LoadFromStream(TStream& stream);
  // Writes a RIFF/WAVE file; nothing when there is no format or no sample.
  void SaveToStream(TStream& stream) const;

  int32_t Size() const { return size_; }
  // Resizes the samples (zero-filled where they grow); memory changes only when the number of
  // 8,096-byte blocks does.
  void SetSize(int32_t size);
  int32_t FormatSize() const { return static_cast<int32_t>(format_.size()); }
  void SetFormatSize(int32_t size);
  uint8_t* Data() { return size_ > 0 ? data_.data() : nullptr; }
  const uint8_t* Data() const { return size_ > 0 ? data_.data() : nullptr; }
  uint8_t* Format() { return format_.empty() ? nullptr : format_.data(); }
  const uint8_t* Format() const { return format_.empty() ? nullptr : format_.data(); }

  // The stored property "WAVE": the whole RIFF/WAVE file, always written (empty for a wave
  // without samples, which reads back as an empty wave).
  void DefineProperties(TFiler* filer) override;

 private:
  std::vector<uint8_t> data_;
  std::vector<uint8_t> format_;
  int32_t size_ = 0;
};
