// TLUXWave: the bytes of one RIFF wave file, kept in memory (none when empty), stored in forms as
// the binary property "Data" (a signed 32-bit length and the bytes).
//
// Data is accepted only when it starts as a wave does ("RIFF", "WAVE", "fmt "); a refused load
// raises EInvalidWave and keeps the previous data. Replacing or dropping the data first stops any
// sound the system is playing from memory, which may be this wave's.
#pragma once

#include <memory>
#include <string>

#include "controls/list_stream_format.h"
#include "controls/lux_roots.h"
#include "framework/exceptions.h"
#include "framework/streams.h"

FRAMEWORK_EXCEPTION(EInvalidWave, Exception);
FRAMEWORK_EXCEPTION(EErrorCheckingWave, Exception);

// Reads the header at the stream's start into info and puts the stream back to its start. False
// for a stream that is not a wave; EErrorCheckingWave "GetWaveData: Cannot open file %s" when the
// header cannot be read at all.
bool ParseWaveHeader(TStream& stream, TLUXWaveInfo& info);

class TLUXWave : public TLUXObject {
  DECLARE_CLASS(TLUXWave, TLUXObject)
 public:
  TLUXWave() = default;
  ~TLUXWave() override;

  // Copies count bytes from the stream's position (EReadError when it holds fewer).
  void LoadFromStreamSized(int64_t count, TStream& stream);
  // From the stream's position to its end.
  void LoadFromStream(TStream& stream);
  // The file opened for reading; others may not read it meanwhile.
  void LoadFromFile(const std::string& fileName);
  void SaveToStream(TStream& stream) const;
  void SaveToFile(const std::string& fileName) const;
  // The bytes, after their signed 32-bit count when withLength.
  void WriteData(TStream& stream, bool withLength) const;
  // The bytes in the compressed block framing, and back.
  void SaveToCompressed(TStream& stream) const;
  void LoadFromCompressed(TStream& stream);

  void Clear();
  bool IsEmpty() const { return !data_; }
  int64_t Size() const { return data_ ? data_->Size() : 0; }
  const TMemoryStream* Data() const { return data_.get(); }

  // A wave or nullptr (clears).
  void Assign(TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;

 private:
  // Takes the bytes when they hold a wave; otherwise raises and keeps the old data.
  void Accept(std::unique_ptr<TMemoryStream> data);
  std::unique_ptr<TMemoryStream> data_;
};
