// libFuzzer target for the readers of the control library's resource lists: container and item
// streams of every list kind, list-file headers, the compressed block framing and wave headers.
//
// The first byte chooses the reader, the second its variant, the rest is the input:
//   0: a container stream (kind = variant % 4, with the offset table when variant & 4)
//   1: one item stream (kind = variant % 4)
//   2: a list-file header (offsets read when variant & 1)
//   3: compressed block framing
//   4: the start of a wave
// Every refusal must be an ELUXListStreamError or an ELzrwError. What is read must write back
// to a stream that reads to the same records (the decoded bytes, for the framing).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "controls/list_stream_format.h"
#include "controls/lzrw.h"

namespace {

bool SameRecord(TLUXListKind kind, const TLUXItemRecord& a, const TLUXItemRecord& b) {
  if (a.Compressed != b.Compressed || a.SaveFormat != b.SaveFormat || a.Description != b.Description ||
      a.Ident != b.Ident)
    return false;
  if (kind == lkImageList)
    return a.Height == b.Height && a.Width == b.Width && a.AllocBy == b.AllocBy && a.Masked == b.Masked &&
           a.ImageCount == b.ImageCount && a.Strip == b.Strip && a.Mask == b.Mask;
  return a.HasData == b.HasData && a.Data == b.Data;
}

void Containers(const uint8_t* data, size_t size, uint8_t variant) {
  const auto kind = static_cast<TLUXListKind>(variant % 4);
  const bool withOffsets = (variant & 4) != 0;
  TLUXByteReader in(data, size);
  const std::vector<TLUXItemRecord> items = ReadContainerRecords(in, kind, withOffsets);
  if (in.Position() > size) __builtin_trap();
  TLUXByteWriter out;
  WriteContainerRecords(out, kind, items, withOffsets, 0);
  TLUXByteReader again(out.Bytes().data(), out.Size());
  const std::vector<TLUXItemRecord> back = ReadContainerRecords(again, kind, withOffsets);
  if (back.size() != items.size() || again.Remaining() != 0) __builtin_trap();
  for (size_t i = 0; i < items.size(); ++i)
    if (!SameRecord(kind, items[i], back[i])) __builtin_trap();
}

void Item(const uint8_t* data, size_t size, uint8_t variant) {
  const auto kind = static_cast<TLUXListKind>(variant % 4);
  TLUXByteReader in(data, size);
  const TLUXItemRecord record = ReadItemRecord(in, kind);
  TLUXByteWriter out;
  WriteItemRecord(out, kind, record);
  TLUXByteReader again(out.Bytes().data(), out.Size());
  if (!SameRecord(kind, record, ReadItemRecord(again, kind)) || again.Remaining() != 0) __builtin_trap();
}

void FileHeader(const uint8_t* data, size_t size, uint8_t variant) {
  TLUXByteReader in(data, size);
  const TLUXListFileHeader header = ReadListFileHeader(in, (variant & 1) != 0);
  for (int32_t offset : header.Offsets)
    if (offset < 0 || static_cast<size_t>(offset) >= size) __builtin_trap();
  if (header.Kind == lkUnknown && header.Count != 0) __builtin_trap();
}

void Framing(const uint8_t* data, size_t size) {
  TLUXByteReader in(data, size);
  const std::vector<uint8_t> decoded = ReadCompressedBlockBytes(in);
  TLUXByteWriter out;
  WriteCompressedBlockBytes(decoded.data(), decoded.size(), out);
  TLUXByteReader again(out.Bytes().data(), out.Size());
  if (ReadCompressedBlockBytes(again) != decoded || again.Remaining() != 0) __builtin_trap();
}

void Wave(const uint8_t* data, size_t size) {
  TLUXWaveInfo info;
  const TLUXWaveHeader result = ParseWaveHeaderBytes(data, size, info);
  if (result == TLUXWaveHeader::Valid && size < 34) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t mode = data[0] % 5, variant = data[1];
  data += 2;
  size -= 2;
  try {
    switch (mode) {
      case 0: Containers(data, size, variant); break;
      case 1: Item(data, size, variant); break;
      case 2: FileHeader(data, size, variant); break;
      case 3: Framing(data, size); break;
      default: Wave(data, size); break;
    }
  } catch (const ELUXListStreamError&) {
  } catch (const ELzrwError&) {
  }
  return 0;
}
