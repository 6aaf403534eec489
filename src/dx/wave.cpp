/*
 * Keeps a sound as two byte blocks, format and samples, and passes both through a TWaveStream to
 * load or save them. The sample vector is held in whole blocks, so size_ and not data_.size() is
 * the true length; SetSize keeps the two in step. Copying and loading both go through SetSize
 * before they fill the samples.
 */
#include "dx/wave.h"

#include <algorithm>
#include <cstring>

#include "dx/wave_stream.h"
#include "framework/filer.h"

namespace {
constexpr int32_t WaveBlockSize = 8096;
}

void TWave::Assign(TPersistent* source) {
  if (!source) {
    Clear();
    return;
  }
  if (TWave* wave = dynamic_cast<TWave*>(source)) {
    if (wave == this) return;
    format_ = wave->format_;
    SetSize(wave->size_);
    if (size_ > 0) std::memcpy(data_.data(), wave->data_.data(), static_cast<size_t>(size_));
    return;
  }
  TPersistent::Assign(source);
}

void TWave::Clear() {
  data_.clear();
  data_.shrink_to_fit();
  format_.clear();
  size_ = 0;
}

void TWave::SetSize(int32_t size) {
  size = std::max<int32_t>(size, 0);
  // Rounds up to whole blocks: 0 stays 0, 1 gives 8096 and 8097 gives 16192.
  const size_t capacity = (static_cast<size_t>(size) + WaveBlockSize - 1) / WaveBlockSize * WaveBlockSize;
  if (capacity != data_.size()) data_.resize(capacity, 0);
  // After a shrink within one block the old samples are still in memory, and resize zeroes only
  // what it adds, so growth clears its range here.
  if (size > size_) std::memset(data_.data() + size_, 0, static_cast<size_t>(size - size_));
  size_ = size;
}

void TWave::SetFormatSize(int32_t size) { format_.resize(static_cast<size_t>(std::max<int32_t>(size, 0)), 0); }

void TWave::LoadFromStream(TStream& stream) {
  Clear();
  TWaveStream waveStream(stream);
  waveStream.Open(false);
  const int32_t formatSize = waveStream.GetFormatSize();
  const int32_t size = waveStream.GetSize();
  // The file is read into local vectors first, so that an exception leaves the wave as Clear made
  // it.
  std::vector<uint8_t> format(static_cast<const uint8_t*>(waveStream.GetFormat()),
                              static_cast<const uint8_t*>(waveStream.GetFormat()) + formatSize);
  std::vector<uint8_t> samples(static_cast<size_t>(size));
  if (size > 0) waveStream.ReadBuffer(samples.data(), size);
  format_ = std::move(format);
  SetSize(size);
  if (size > 0) std::memcpy(data_.data(), samples.data(), samples.size());
}

void TWave::SaveToStream(TStream& stream) const {
  if (FormatSize() < 1 || size_ < 1) return;
  TWaveStream waveStream(stream);
  waveStream.SetFormatSize(FormatSize());
  std::memcpy(waveStream.FormatBlock(), format_.data(), format_.size());
  // Open writes the format block into the header, so the block must be filled before this call.
  // The sizes are completed when waveStream goes out of scope.
  waveStream.Open(true);
  waveStream.WriteBuffer(data_.data(), size_);
}

void TWave::DefineProperties(TFiler* filer) {
  TPersistent::DefineProperties(filer);
  filer->DefineBinaryProperty(
      "WAVE",
      [this](TStream& stream) {
        // A wave without samples is stored as no bytes at all: it reads back empty instead of
        // failing the whole form.
        if (stream.Size() - stream.Position() <= 0)
          Clear();
        else
          LoadFromStream(stream);
      },
      [this](TStream& stream) { SaveToStream(stream); }, true);
}
