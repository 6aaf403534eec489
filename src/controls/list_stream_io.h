// The list formats on framework streams: the stream helpers of the resource lists, and the bridge
// that lets the byte-level readers of list_stream_format.h read from any stream (a memory stream
// in place, any other through a copy of what is left), leaving the stream after what was read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/list_stream_format.h"
#include "framework/streams.h"

void WriteInt32(TStream& stream, int32_t value);
int32_t ReadInt32(TStream& stream);
void WriteByte(TStream& stream, uint8_t value);
uint8_t ReadByte(TStream& stream);
// A length byte and at most 255 characters.
void WriteShortString(TStream& stream, const std::string& text);
std::string ReadShortString(TStream& stream);
// count bytes from the source's position, in the compressed block framing.
void WriteCompressedBlocks(TStream& source, TStream& destination, int64_t count);
// The framed blocks at the source's position, decoded and appended to the destination.
void ReadCompressedBlocks(TStream& source, TStream& destination);
// "iml", "bmp", "wav", "txt", "*", "rtf" for kinds 0..5 ("" otherwise), with a leading "." when
// asked.
std::string ContainerFileExtension(int kind, bool withDot);

void WriteBytes(TStream& stream, const TLUXByteWriter& bytes);

// Runs parse(TLUXByteReader&) over the stream's bytes from its position and moves the stream past
// what parse read.
template <class Parse>
auto ReadFromStream(TStream& stream, Parse&& parse) {
  if (auto* memory = dynamic_cast<TCustomMemoryStream*>(&stream)) {
    TLUXByteReader in(static_cast<const uint8_t*>(memory->Memory()), static_cast<size_t>(memory->Size()),
                      static_cast<size_t>(memory->Position()));
    auto result = parse(in);
    memory->SetPosition(static_cast<int64_t>(in.Position()));
    return result;
  }
  const int64_t start = stream.Position();
  const std::vector<uint8_t> bytes = stream.ReadRemaining();
  TLUXByteReader in(bytes.data(), bytes.size());
  auto result = parse(in);
  stream.SetPosition(start + static_cast<int64_t>(in.Position()));
  return result;
}
