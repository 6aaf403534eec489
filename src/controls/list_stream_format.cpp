/*
 * Turns item records into little-endian bytes and back, and picks out the leading fields of a RIFF
 * wave. Writing runs from the container through each item's flag byte and optional fields to its
 * data blocks, appending to one TLUXByteWriter; sizes and offsets known only later are written as
 * 0 and patched. Reading mirrors this on one TLUXByteReader, whose position is the only link
 * between the functions, so fields must be read in exactly the order they were written. The flag
 * byte comes first because it decides which fields follow and whether the data blocks are
 * compressed.
 */
#include "controls/list_stream_format.h"

#include <algorithm>
#include <cstring>

#include "controls/lzrw.h"

namespace {

[[noreturn]] void Damaged(const std::string& what) { throw ELUXListStreamError("List stream damaged: " + what); }

// The most an encoded block can take: a stored block of a whole source block.
constexpr int32_t MaxEncodedBlock = LzrwMaxBlock + 1;

// Format 0 has no bit of its own: it is stored as none of the three bits set, and an unknown value
// is stored the same way.
uint8_t SaveFormatFlags(uint8_t format) {
  switch (format) {
    case 1: return LUXItemMono;
    case 2: return LUXItem4Bit;
    case 3: return LUXItem8Bit;
    default: return 0;
  }
}

// Should several format bits be set, the lowest wins: 0x30 reads as 1 (mono), not 2.
uint8_t SaveFormatOfFlags(uint8_t flags) {
  if (flags & LUXItemMono) return 1;
  if (flags & LUXItem4Bit) return 2;
  if (flags & LUXItem8Bit) return 3;
  return 0;
}

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not shift
// into a sign bit. The result does not depend on the machine's byte order or on the alignment of
// p.
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

// Gives an empty string for a kind outside 0..5. The array order must follow TLUXListKind, since
// ReadListFileHeader takes the matching index as the kind.
const char* ListSignature(int kind) {
  static const char* const signatures[] = {"LUXIML30", "LUXBML30", "LUXWVL30", "LUXSLL30", "LUXGLL50", "LUXRTL50"};
  return kind >= 0 && kind < 6 ? signatures[kind] : "";
}

// ---------------------------------------------------------------------------------------------
// Bytes

TLUXByteReader::TLUXByteReader(const uint8_t* data, size_t size, size_t position)
    : data_(data), size_(size), position_(std::min(position, size)) {}

// position_ never exceeds size_ (the constructor clamps it and Seek refuses more), so Remaining()
// cannot wrap around. Comparing count with what is left, instead of adding it to the position,
// keeps a huge count from overflowing.
void TLUXByteReader::Need(size_t count, const char* what) const {
  if (count > Remaining()) Damaged(std::string(what) + " runs past the end of the stream");
}

// The position just past the last byte is allowed: a compressed block or an offset table may end
// exactly where the input does.
void TLUXByteReader::Seek(size_t position, const char* what) {
  if (position > size_) Damaged(std::string(what) + " lies past the end of the stream");
  position_ = position;
}

uint8_t TLUXByteReader::ReadByte(const char* what) {
  Need(1, what);
  return data_[position_++];
}

int32_t TLUXByteReader::ReadInt32(const char* what) {
  Need(4, what);
  const uint32_t v = Le32(data_ + position_);
  position_ += 4;
  return static_cast<int32_t>(v);
}

std::string TLUXByteReader::ReadShortString(const char* what) {
  const size_t length = ReadByte(what);
  Need(length, what);
  std::string text(reinterpret_cast<const char*>(data_ + position_), length);
  position_ += length;
  return text;
}

std::vector<uint8_t> TLUXByteReader::ReadBytes(size_t count, const char* what) {
  Need(count, what);
  std::vector<uint8_t> bytes(data_ + position_, data_ + position_ + count);
  position_ += count;
  return bytes;
}

// The sign is tested before the cast, because a negative length would turn into a huge size_t. The
// reader ends up just behind the length, at the first byte it counts.
size_t TLUXByteReader::ReadLength(const char* what) {
  const int32_t length = ReadInt32(what);
  if (length < 0) Damaged(std::string(what) + " is negative (" + std::to_string(length) + ")");
  if (static_cast<size_t>(length) > Remaining())
    Damaged(std::string(what) + " of " + std::to_string(length) + " bytes runs past the end of the stream");
  return static_cast<size_t>(length);
}

void TLUXByteWriter::WriteInt32(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 24)};
  WriteBytes(b, 4);
}

// A longer text is cut to 255 characters without an error, as its length has to fit in one byte.
void TLUXByteWriter::WriteShortString(const std::string& text) {
  const size_t length = std::min<size_t>(text.size(), 255);
  WriteByte(static_cast<uint8_t>(length));
  WriteBytes(text.data(), length);
}

void TLUXByteWriter::WriteBytes(const void* data, size_t count) {
  const auto* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + count);
}

// Overwrites four bytes already written and never extends the buffer; at() raises
// std::out_of_range if they are not there.
void TLUXByteWriter::PatchInt32(size_t at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(v >> (8 * i));
}

// ---------------------------------------------------------------------------------------------
// Blocks

void WriteCompressedBlockBytes(const uint8_t* source, size_t count, TLUXByteWriter& out) {
  // The total precedes the blocks but is known only after they are compressed, so its place is
  // remembered and filled in at the end. With count 0 no block is written and the total stays 0.
  const size_t totalAt = out.Size();
  out.WriteInt32(0);
  int64_t total = 0;
  std::vector<uint8_t> encoded(LzrwMaxBlock + 1);
  for (size_t done = 0; done < count;) {
    // At 32,781 source bytes a block, 40,000 bytes become one block of 32,781 and one of 7,219.
    // The limit also keeps n within 16 bits.
    const auto n = static_cast<uint16_t>(std::min<size_t>(LzrwMaxBlock, count - done));
    const uint16_t length = LzrwCompress(source + done, encoded.data(), n);
    out.WriteInt32(length);
    out.WriteBytes(encoded.data(), length);
    // The total includes each block's own 4-byte length: encoded blocks of 10 and 20 bytes give 14
    // + 24 = 38.
    total += length + 4;
    done += n;
  }
  out.PatchInt32(totalAt, static_cast<int32_t>(total));
}

std::vector<uint8_t> ReadCompressedBlockBytes(TLUXByteReader& in) {
  // ReadLength has already checked that the whole total lies in the input, so the loop only has to
  // keep each block inside the total. A total of 0 gives an empty result.
  int64_t remaining = static_cast<int64_t>(in.ReadLength("compressed data"));
  std::vector<uint8_t> decoded;
  std::vector<uint8_t> block(LzrwMaxBlock);
  while (remaining > 0) {
    if (remaining < 4) Damaged("compressed data ends inside a block length");
    const int32_t length = in.ReadInt32("compressed block length");
    // A length of at least 1 means the loop always advances, and the upper limit makes the cast to
    // 16 bits below lossless. With 38 bytes remaining, the block may take at most 34.
    if (length < 1 || length > remaining - 4 || length > MaxEncodedBlock)
      Damaged("compressed block of " + std::to_string(length) + " bytes does not fit its data");
    const uint16_t size = LzrwDecompress(in.Data() + in.Position(), block.data(), static_cast<uint16_t>(length),
                                         block.size());
    // The decompressor works on the raw bytes and does not move the reader, so the encoded block
    // is stepped over here.
    in.Seek(in.Position() + static_cast<size_t>(length), "compressed block");
    decoded.insert(decoded.end(), block.begin(), block.begin() + size);
    remaining -= 4 + length;
  }
  return decoded;
}

void WriteDataBlock(const std::vector<uint8_t>& data, bool compressed, TLUXByteWriter& out) {
  if (compressed) {
    WriteCompressedBlockBytes(data.data(), data.size(), out);
  } else {
    out.WriteInt32(static_cast<int32_t>(data.size()));
    out.WriteBytes(data.data(), data.size());
  }
}

std::vector<uint8_t> ReadDataBlock(TLUXByteReader& in, bool compressed, const char* what) {
  if (compressed) return ReadCompressedBlockBytes(in);
  return in.ReadBytes(in.ReadLength(what), what);
}

// ---------------------------------------------------------------------------------------------
// Items and containers

uint8_t ItemRecordFlags(TLUXListKind kind, const TLUXItemRecord& record) {
  // Description, ident and data get a flag only when there is something to store; the reader's
  // defaults supply the rest, so an ident of 0 costs no bytes. Image items never set the data
  // flag, because their data part is written in any case.
  uint8_t flags = SaveFormatFlags(record.SaveFormat);
  if (record.Compressed) flags |= LUXItemCompressed;
  if (!record.Description.empty()) flags |= LUXItemHasDescription;
  if (record.Ident != 0) flags |= LUXItemHasIdent;
  if (kind != lkImageList && record.HasData) flags |= LUXItemHasData;
  return flags;
}

void WriteImageItemData(TLUXByteWriter& out, const TLUXItemRecord& record) {
  out.WriteInt32(record.Height);
  out.WriteInt32(record.Width);
  out.WriteInt32(record.AllocBy);
  out.WriteByte(record.Masked ? 1 : 0);
  out.WriteInt32(record.ImageCount);
  if (record.ImageCount > 0) {
    WriteDataBlock(record.Strip, record.Compressed, out);
    if (record.Masked) WriteDataBlock(record.Mask, record.Compressed, out);
  }
}

// record.Compressed must be set beforehand, as this part of the stream does not say whether its
// blocks are compressed. Fields are stored in the record as they are read, so one that raises
// leaves it partly filled.
void ReadImageItemData(TLUXByteReader& in, TLUXItemRecord& record) {
  record.Height = in.ReadInt32("image height");
  record.Width = in.ReadInt32("image width");
  record.AllocBy = in.ReadInt32("image allocation step");
  if (record.Height < 1 || record.Height > LUXMaxStripWidth || record.Width < 1 || record.Width > LUXMaxStripWidth)
    Damaged("image size " + std::to_string(record.Width) + " x " + std::to_string(record.Height));
  if (record.AllocBy < 1 || record.AllocBy > LUXMaxStripWidth)
    Damaged("image allocation step " + std::to_string(record.AllocBy));
  record.Masked = in.ReadByte("image masked flag") != 0;
  record.ImageCount = in.ReadInt32("image count");
  // Width is known to be at least 1 here, so the division is defined. It keeps the strip within
  // 32,768 pixels: a width of 16 allows up to 2,048 pictures.
  if (record.ImageCount < 0 || record.ImageCount > LUXMaxStripWidth / record.Width)
    Damaged("image count " + std::to_string(record.ImageCount));
  if (record.ImageCount > 0) {
    record.Strip = ReadDataBlock(in, record.Compressed, "image strip");
    if (record.Masked) record.Mask = ReadDataBlock(in, record.Compressed, "image mask");
  }
}

void WriteItemRecord(TLUXByteWriter& out, TLUXListKind kind, const TLUXItemRecord& record) {
  const uint8_t flags = ItemRecordFlags(kind, record);
  out.WriteByte(flags);
  if (flags & LUXItemHasDescription) out.WriteShortString(record.Description);
  if (flags & LUXItemHasIdent) out.WriteInt32(record.Ident);
  if (kind == lkImageList) {
    WriteImageItemData(out, record);
  } else if (flags & LUXItemHasData) {
    WriteDataBlock(record.Data, record.Compressed, out);
  }
}

// Starts from a fresh record, so a field whose flag is clear keeps its default. For image items
// the data flag is ignored.
TLUXItemRecord ReadItemRecord(TLUXByteReader& in, TLUXListKind kind) {
  TLUXItemRecord record;
  const uint8_t flags = in.ReadByte("item flags");
  record.Compressed = (flags & LUXItemCompressed) != 0;
  record.SaveFormat = SaveFormatOfFlags(flags);
  if (flags & LUXItemHasDescription) record.Description = in.ReadShortString("item description");
  if (flags & LUXItemHasIdent) record.Ident = in.ReadInt32("item ident");
  if (kind == lkImageList) {
    ReadImageItemData(in, record);
  } else if (flags & LUXItemHasData) {
    record.HasData = true;
    record.Data = ReadDataBlock(in, record.Compressed, "item data");
  }
  return record;
}

void WriteContainerRecords(TLUXByteWriter& out, TLUXListKind kind, const std::vector<TLUXItemRecord>& items,
                           bool withOffsets, size_t basePosition) {
  const size_t start = out.Size();
  out.WriteInt32(static_cast<int32_t>(items.size()));
  // The table is reserved as zeros first, since an item's offset depends on the size of the items
  // before it.
  const size_t table = out.Size();
  if (withOffsets)
    for (size_t i = 0; i < items.size(); ++i) out.WriteInt32(0);
  for (size_t i = 0; i < items.size(); ++i) {
    if (withOffsets)
      out.PatchInt32(table + 4 * i, static_cast<int32_t>(basePosition + (out.Size() - start)));
    WriteItemRecord(out, kind, items[i]);
  }
}

std::vector<TLUXItemRecord> ReadContainerRecords(TLUXByteReader& in, TLUXListKind kind, bool withOffsets) {
  const int32_t count = in.ReadInt32("item count");
  // Every item takes at least its flag byte, and its offset when there is a table.
  const size_t perItem = withOffsets ? 5 : 1;
  // Checked before reserve, so a damaged count cannot ask for memory out of proportion to the
  // input. Dividing avoids an overflow that multiplying the count could cause.
  if (count < 0 || static_cast<size_t>(count) > in.Remaining() / perItem)
    Damaged("item count " + std::to_string(count) + " does not fit the stream");
  // The offsets are skipped unread: items are stored back to back, and each one ends where the
  // next begins.
  if (withOffsets) in.Seek(in.Position() + 4 * static_cast<size_t>(count), "offset table");
  std::vector<TLUXItemRecord> items;
  items.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) items.push_back(ReadItemRecord(in, kind));
  return items;
}

TLUXListFileHeader ReadListFileHeader(TLUXByteReader& in, bool readOffsets) {
  TLUXListFileHeader header;
  // Too few bytes for a signature is not an error: the kind stays lkUnknown and nothing is
  // consumed. An unmatched signature also returns lkUnknown, but with its 9 bytes consumed.
  if (in.Remaining() < 9) return header;
  const uint8_t length = in.ReadByte("signature");
  const std::vector<uint8_t> text = in.ReadBytes(8, "signature");
  if (length == 8)
    for (int kind = 0; kind < 6; ++kind)
      if (std::memcmp(text.data(), ListSignature(kind), 8) == 0) header.Kind = kind;
  if (header.Kind == lkUnknown) return header;
  header.Count = in.ReadInt32("item count");
  if (header.Count < 0 || static_cast<size_t>(header.Count) > in.Remaining() / 5)
    Damaged("item count " + std::to_string(header.Count) + " does not fit the file");
  if (readOffsets) {
    // The first byte behind the table, and the lowest offset accepted: with the signature at 0 and
    // two items, 13 + 8 = 21. Offsets are not compared with one another.
    const size_t itemsStart = in.Position() + 4 * static_cast<size_t>(header.Count);
    for (int32_t i = 0; i < header.Count; ++i) {
      const int32_t offset = in.ReadInt32("item offset");
      if (offset < 0 || static_cast<size_t>(offset) < itemsStart || static_cast<size_t>(offset) >= in.Size())
        Damaged("item offset " + std::to_string(offset) + " lies outside the items");
      header.Offsets.push_back(offset);
    }
  }
  return header;
}

// Takes 9 bytes, so a container written straight after it at the start of a file has basePosition
// 9.
void WriteListFileSignature(TLUXByteWriter& out, TLUXListKind kind) {
  out.WriteByte(8);
  out.WriteBytes(ListSignature(kind), 8);
}

// Tests go from front to back, each size check covering just the bytes read next, so a wrong tag
// is reported as NotWave even in a short input. The format chunk must directly follow "WAVE". info
// is reset first but may be partly filled when the result is not Valid.
TLUXWaveHeader ParseWaveHeaderBytes(const uint8_t* data, size_t size, TLUXWaveInfo& info) {
  info = TLUXWaveInfo{};
  if (!data || size < 12) return TLUXWaveHeader::TooShort;
  if (std::memcmp(data, "RIFF", 4) != 0) return TLUXWaveHeader::NotWave;
  info.ChunkSize = Le32(data + 4);
  if (std::memcmp(data + 8, "WAVE", 4) != 0) return TLUXWaveHeader::NotWave;
  if (size < 16) return TLUXWaveHeader::TooShort;
  if (std::memcmp(data + 12, "fmt ", 4) != 0) return TLUXWaveHeader::NotWave;
  // The last field read, the block alignment, occupies bytes 32 and 33, hence 34.
  if (size < 34) return TLUXWaveHeader::TooShort;
  const uint16_t tag = Le16(data + 20), channels = Le16(data + 22);
  info.IsPCM = tag == 1;
  info.ChannelMode = channels == 1 ? 1 : channels == 2 ? 2 : 0;
  info.SamplesPerSecond = Le32(data + 24);
  info.BlockAlign = Le16(data + 32);
  return TLUXWaveHeader::Valid;
}
