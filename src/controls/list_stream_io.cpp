/*
 * Moves integers, short strings and compressed blocks between framework streams and the byte-level
 * readers and writers. Writers build the whole encoding in memory and hand it to WriteBytes;
 * readers go through ReadFromStream, which leaves the stream just past what was parsed.
 */
#include "controls/list_stream_io.h"

void WriteInt32(TStream& stream, int32_t value) { stream.WriteInteger(value); }
int32_t ReadInt32(TStream& stream) { return stream.ReadInteger(); }
void WriteByte(TStream& stream, uint8_t value) { stream.WriteByte(value); }
uint8_t ReadByte(TStream& stream) { return stream.ReadByte(); }

void WriteShortString(TStream& stream, const std::string& text) {
  TLUXByteWriter out;
  out.WriteShortString(text);
  WriteBytes(stream, out);
}

std::string ReadShortString(TStream& stream) {
  return ReadFromStream(stream, [](TLUXByteReader& in) { return in.ReadShortString("short string"); });
}

void WriteCompressedBlocks(TStream& source, TStream& destination, int64_t count) {
  // Checked before the buffer is sized: a negative count cast to size_t would ask for an enormous
  // vector.
  if (count < 0 || count > source.Size() - source.Position()) throw EReadError("Stream read error");
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  if (count > 0) source.ReadBuffer(bytes.data(), static_cast<int32_t>(count));
  TLUXByteWriter out;
  WriteCompressedBlockBytes(bytes.data(), bytes.size(), out);
  WriteBytes(destination, out);
}

void ReadCompressedBlocks(TStream& source, TStream& destination) {
  // Decoding ends before the destination is touched, so damaged blocks that raise leave it
  // unwritten.
  const std::vector<uint8_t> bytes =
      ReadFromStream(source, [](TLUXByteReader& in) { return ReadCompressedBlockBytes(in); });
  if (!bytes.empty()) destination.WriteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::string ContainerFileExtension(int kind, bool withDot) {
  static const char* const extensions[] = {"iml", "bmp", "wav", "txt", "*", "rtf"};
  if (kind < 0 || kind > 5) return std::string();
  // Kind 1 with a dot gives ".bmp"; kind 4 gives ".*".
  return (withDot ? "." : "") + std::string(extensions[kind]);
}

void WriteBytes(TStream& stream, const TLUXByteWriter& bytes) {
  if (bytes.Size() > 0) stream.WriteBuffer(bytes.Bytes().data(), static_cast<int32_t>(bytes.Size()));
}
