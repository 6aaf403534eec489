// The byte formats of the control library's resource lists: item streams, container streams,
// list-file headers, the compressed block framing, and the header of a RIFF wave.
//
// This layer works on bytes only (no Win32 call, no picture decoding), so that the fuzz target can
// build it natively; the list components turn its records into bitmaps, waves and texts.
//
// Item stream:      flags (1 byte: 0x01 compressed, 0x02 description follows, 0x04 ident follows,
//                   0x08 data follows, 0x10/0x20/0x40 save format mono/4-bit/8-bit), the
//                   description (length byte and characters), the ident (signed 32-bit), then the
//                   data by kind: bitmap, wave and string-list items a data block when 0x08 is
//                   set; image items always Height, Width, AllocBy (signed 32-bit), the masked byte
//                   and the image count (signed 32-bit), then, for a count above 0, the strip and,
//                   when masked, the mask, each as a data block.
// Data block:       uncompressed, a signed 32-bit length and the bytes; compressed, the block
//                   framing.
// Block framing:    a signed 32-bit total, then blocks of a signed 32-bit length and an LZRW block
//                   (at most 32,781 source bytes each); the total is the sum of the block lengths
//                   plus 4 per block.
// Container stream: a signed 32-bit item count, with offsets the items' absolute stream
//                   positions (count x 32-bit), then the items.
// List file:        a length byte 8 and an eight-character signature, then the container stream
//                   with offsets.
//
// Every length, count and offset is checked against the bytes there are before it is used: a
// damaged stream raises ELUXListStreamError (or ELzrwError for a damaged compressed block) and
// nothing is read outside the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/exceptions.h"

FRAMEWORK_EXCEPTION(ELUXListStreamError, EStreamError);

// List kinds (the kind byte of a container) and the list-file kinds beyond them.
enum TLUXListKind : uint8_t {
  lkImageList = 0,
  lkBitmapList = 1,
  lkWaveList = 2,
  lkStringList = 3,
  lkGlyphList = 4,
  lkRichTextList = 5,
  lkUnknown = 6
};
// "LUXIML30", "LUXBML30", "LUXWVL30", "LUXSLL30", "LUXGLL50", "LUXRTL50" for kinds 0..5.
const char* ListSignature(int kind);

constexpr uint8_t LUXItemCompressed = 0x01;
constexpr uint8_t LUXItemHasDescription = 0x02;
constexpr uint8_t LUXItemHasIdent = 0x04;
constexpr uint8_t LUXItemHasData = 0x08;
constexpr uint8_t LUXItemMono = 0x10;
constexpr uint8_t LUXItem4Bit = 0x20;
constexpr uint8_t LUXItem8Bit = 0x40;

// Reads checked values from bytes it does not own.
class TLUXByteReader {
 public:
  TLUXByteReader(const uint8_t* data, size_t size, size_t position = 0);

  size_t Position() const { return position_; }
  size_t Size() const { return size_; }
  size_t Remaining() const { return size_ - position_; }
  const uint8_t* Data() const { return data_; }
  // `what` names the field in the error of a stream that ends too soon.
  void Seek(size_t position, const char* what);
  uint8_t ReadByte(const char* what);
  int32_t ReadInt32(const char* what);
  std::string ReadShortString(const char* what);
  std::vector<uint8_t> ReadBytes(size_t count, const char* what);
  // A signed 32-bit length that must be 0 or more and fit in what is left.
  size_t ReadLength(const char* what);

 private:
  void Need(size_t count, const char* what) const;
  const uint8_t* data_;
  size_t size_;
  size_t position_;
};

class TLUXByteWriter {
 public:
  void WriteByte(uint8_t value) { bytes_.push_back(value); }
  void WriteInt32(int32_t value);
  // The length byte and at most 255 characters.
  void WriteShortString(const std::string& text);
  void WriteBytes(const void* data, size_t count);
  void PatchInt32(size_t at, int32_t value);
  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The block framing of count bytes, and its reading (the decoded bytes).
void WriteCompressedBlockBytes(const uint8_t* source, size_t count, TLUXByteWriter& out);
std::vector<uint8_t> ReadCompressedBlockBytes(TLUXByteReader& in);
// A data block: length and bytes, or the block framing.
void WriteDataBlock(const std::vector<uint8_t>& data, bool compressed, TLUXByteWriter& out);
std::vector<uint8_t> ReadDataBlock(TLUXByteReader& in, bool compressed, const char* what);

// One item as stored.
struct TLUXItemRecord {
  bool Compressed = false;
  uint8_t SaveFormat = 0;  // 0 default, 1 mono, 2 4-bit, 3 8-bit (TLUXSavePixelFormat)
  std::string Description;
  int32_t Ident = 0;
  // Bitmap, wave and string-list items: whether data follows and its bytes (decoded).
  bool HasData = false;
  std::vector<uint8_t> Data;
  // Image items.
  int32_t Height = 16;
  int32_t Width = 16;
  int32_t AllocBy = 4;
  bool Masked = false;
  int32_t ImageCount = 0;
  std::vector<uint8_t> Strip;
  std::vector<uint8_t> Mask;
};

// The widest image strip, in pixels.
constexpr int32_t LUXMaxStripWidth = 32768;

uint8_t ItemRecordFlags(TLUXListKind kind, const TLUXItemRecord& record);
// The data part of an image item alone (Height onwards), compressed as record.Compressed says;
// older stored forms keep it as the property "Bitmap".
void WriteImageItemData(TLUXByteWriter& out, const TLUXItemRecord& record);
void ReadImageItemData(TLUXByteReader& in, TLUXItemRecord& record);
void WriteItemRecord(TLUXByteWriter& out, TLUXListKind kind, const TLUXItemRecord& record);
TLUXItemRecord ReadItemRecord(TLUXByteReader& in, TLUXListKind kind);

// Container streams: basePosition is the stream position of the container's first byte, so that
// the offsets written are the items' positions in that stream.
void WriteContainerRecords(TLUXByteWriter& out, TLUXListKind kind, const std::vector<TLUXItemRecord>& items,
                           bool withOffsets, size_t basePosition);
std::vector<TLUXItemRecord> ReadContainerRecords(TLUXByteReader& in, TLUXListKind kind, bool withOffsets);

// A list file's header: its kind (lkUnknown for a signature that matches none, or a file too
// short to hold one), the item count, and the items' offsets (checked to lie after the table and
// inside the file) when asked for and the kind is known.
struct TLUXListFileHeader {
  int Kind = lkUnknown;
  int32_t Count = 0;
  std::vector<int32_t> Offsets;
};
TLUXListFileHeader ReadListFileHeader(TLUXByteReader& in, bool readOffsets);
void WriteListFileSignature(TLUXByteWriter& out, TLUXListKind kind);

// The start of a RIFF wave: "RIFF", chunk size, "WAVE", "fmt ", format chunk size, format tag,
// channels, samples per second, bytes per second, block alignment.
struct TLUXWaveInfo {
  uint32_t ChunkSize = 0;
  uint32_t SamplesPerSecond = 0;
  uint8_t ChannelMode = 0;  // 1 mono, 2 stereo, 0 other
  bool IsPCM = false;
  uint16_t BlockAlign = 0;
};
enum class TLUXWaveHeader { Valid, NotWave, TooShort };
TLUXWaveHeader ParseWaveHeaderBytes(const uint8_t* data, size_t size, TLUXWaveInfo& info);
