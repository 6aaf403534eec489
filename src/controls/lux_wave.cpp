/*
 * Holds one wave in memory and moves it to and from streams, files, compressed blocks and form
 * data. The loaders build a separate memory stream and pass it to Accept, which checks the header
 * before replacing data_, so a failed load keeps the old sound. Assign copies from another wave
 * without that check, because its bytes have already passed it. Playback from memory is stopped
 * before a buffer is released, and a replacement or clearing then notifies through Change.
 */
#include "controls/lux_wave.h"

#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include "framework/filer.h"

namespace {

const char* const CannotOpenFile = "Cannot open file %s";

// Stops a sound played from memory before the memory goes.
void StopMemorySound() { sndPlaySoundA(nullptr, 0); }

}  // namespace

bool ParseWaveHeader(TStream& stream, TLUXWaveInfo& info) {
  stream.SetPosition(0);
  uint8_t header[34];
  const int32_t read = stream.Read(header, sizeof header);
  stream.SetPosition(0);
  // A failed read counts as zero bytes, so the unfilled part of the header array is not taken for
  // input.
  const TLUXWaveHeader result = ParseWaveHeaderBytes(header, read > 0 ? static_cast<size_t>(read) : 0, info);
  if (result == TLUXWaveHeader::TooShort) throw EErrorCheckingWave(std::string("GetWaveData: ") + CannotOpenFile);
  return result == TLUXWaveHeader::Valid;
}

TLUXWave::~TLUXWave() {
  if (data_) StopMemorySound();
}

void TLUXWave::Accept(std::unique_ptr<TMemoryStream> data) {
  TLUXWaveInfo info;
  bool valid = false;
  // Too few bytes and a wrong header both end as EInvalidWave, so callers of the loaders handle
  // one exception for bad wave data.
  try {
    valid = ParseWaveHeader(*data, info);
  } catch (const EErrorCheckingWave&) {
    valid = false;
  }
  if (!valid) throw EInvalidWave(ClassName() + ": " + CannotOpenFile);
  // The system may still be reading the old buffer, which the next line frees.
  StopMemorySound();
  data_ = std::move(data);
  Change();
}

void TLUXWave::LoadFromStreamSized(int64_t count, TStream& stream) {
  // The upper limit matters because the save methods pass the size on as a signed 32-bit number.
  if (count < 0 || count > stream.Size() - stream.Position() || count > INT32_MAX)
    throw EReadError("Stream read error");
  auto data = std::make_unique<TMemoryStream>();
  if (count > 0) data->CopyFrom(stream, count);
  Accept(std::move(data));
}

void TLUXWave::LoadFromStream(TStream& stream) { LoadFromStreamSized(stream.Size() - stream.Position(), stream); }

void TLUXWave::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyRead);
  LoadFromStream(file);
}

void TLUXWave::SaveToStream(TStream& stream) const {
  if (!data_ || data_->Size() == 0) return;
  stream.WriteBuffer(data_->Memory(), static_cast<int32_t>(data_->Size()));
}

void TLUXWave::SaveToFile(const std::string& fileName) const {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

void TLUXWave::WriteData(TStream& stream, bool withLength) const {
  if (withLength) stream.WriteInteger(static_cast<int32_t>(Size()));
  SaveToStream(stream);
}

void TLUXWave::SaveToCompressed(TStream& stream) const {
  TLUXByteWriter out;
  // An empty wave passes a null pointer with size 0 and still writes whatever framing the block
  // writer produces for no bytes.
  WriteCompressedBlockBytes(data_ ? static_cast<const uint8_t*>(data_->Memory()) : nullptr,
                            static_cast<size_t>(Size()), out);
  stream.WriteBuffer(out.Bytes().data(), static_cast<int32_t>(out.Size()));
}

void TLUXWave::LoadFromCompressed(TStream& stream) {
  const std::vector<uint8_t> rest = stream.ReadRemaining();
  // The read has moved the stream, so its start is worked back: with 100 bytes read and the
  // position now 120, the start is 20. If the blocks took 60 of them, the stream is set to 80, and
  // whatever follows can still be read.
  const int64_t start = stream.Position() - static_cast<int64_t>(rest.size());
  TLUXByteReader in(rest.data(), rest.size());
  const std::vector<uint8_t> bytes = ReadCompressedBlockBytes(in);
  // Done before Accept, so the stream stands past the blocks even when their content is refused as
  // a wave.
  stream.SetPosition(start + static_cast<int64_t>(in.Position()));
  auto data = std::make_unique<TMemoryStream>();
  if (!bytes.empty()) data->WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Accept(std::move(data));
}

void TLUXWave::Clear() {
  // Clearing an empty wave sends no notification.
  if (!data_) return;
  StopMemorySound();
  data_.reset();
  Change();
}

void TLUXWave::Assign(TPersistent* source) {
  if (!source) {
    Clear();
    return;
  }
  if (auto* wave = dynamic_cast<TLUXWave*>(source)) {
    // Assigning a wave to itself neither stops the sound nor notifies.
    if (wave == this) return;
    if (!wave->data_) {
      Clear();
      return;
    }
    // The copy is complete before the old data goes, so a failed allocation leaves this wave
    // unchanged.
    auto data = std::make_unique<TMemoryStream>();
    data->WriteBuffer(wave->data_->Memory(), static_cast<int32_t>(wave->data_->Size()));
    StopMemorySound();
    data_ = std::move(data);
    Change();
    return;
  }
  TLUXObject::Assign(source);
}

void TLUXWave::DefineProperties(TFiler* filer) {
  filer->DefineBinaryProperty(
      "Data",
      [this](TStream& stream) {
        const int32_t length = stream.ReadInteger();
        // Size and position are read after the length field, so they count just the bytes behind
        // it. With 50 bytes left, a stored length of 80 raises before anything is copied.
        if (length < 0 || length > stream.Size() - stream.Position())
          throw ELUXListStreamError("Wave data damaged: a length of " + std::to_string(length) + " bytes for " +
                                    std::to_string(stream.Size() - stream.Position()) + " stored");
        LoadFromStreamSized(length, stream);
      },
      [this](TStream& stream) { WriteData(stream, true); }, data_ != nullptr);
}
