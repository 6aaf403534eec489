/*
 * Packs and unpacks single blocks with an LZ77-style scheme. A compressed block is a flag byte
 * followed by groups, each a 16-bit control word, high byte first, and up to 16 items. A clear
 * control bit marks a literal byte and a set bit a code: either a copy from earlier output or a
 * long run of one byte. The compressor falls back to a stored copy when packing does not pay. The
 * decompressor checks lengths and distances before using them and raises ELzrwError on damage.
 */
#include "controls/lzrw.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr std::uint8_t FlagCompressed = 64;
constexpr std::uint8_t FlagStored = 128;
constexpr std::uint16_t EmptySlot = 0xFFFF;
constexpr int HashSize = 4096;
// Distances stay below this, so they fit the 12 bits a copy code has for them; lengths of 3 to 18
// fit the other 4 bits as 0 to 15.
constexpr int MaxDistance = 4096;
constexpr int MinMatch = 3;
constexpr int MaxMatch = 18;
constexpr int MinRun = 16;
// The stored value is at most 4095 - 16 = 4079, or 0x0FEF. Its high byte stays below 16, so the 12
// distance bits of a run code are zero, which is how the decompressor recognises it.
constexpr int MaxRun = 4095;
// The loop writes while its output position is at most the block length; one turn can add a
// control word (2 bytes) and a run code (4 bytes).
constexpr std::size_t WorkSlack = 6;

std::uint8_t ByteAt(const std::uint8_t* src, std::size_t size, std::size_t pos) { return pos < size ? src[pos] : 0; }

// Equal bytes from pos on (counting pos itself), below MaxRun and inside the block.
int RunLength(const std::uint8_t* src, std::size_t size, std::size_t pos) {
  int run = 1;
  while (run < MaxRun && pos + run < size && src[pos + run] == src[pos]) ++run;
  return run;
}

// The match may extend past pos into the bytes being coded; the decompressor's bytewise copy
// reproduces such an overlap.
int MatchLength(const std::uint8_t* src, std::size_t size, std::size_t pos, std::size_t from) {
  int length = 0;
  while (length < MaxMatch && pos + length < size && src[from + length] == src[pos + length]) ++length;
  return length;
}

[[noreturn]] void Damaged(const char* what) { throw ELzrwError(std::string("LZRW Error! Damaged block: ") + what); }

}  // namespace

std::uint16_t LzrwCompress(const void* source, void* destination, std::uint16_t size) {
  if (size > LzrwMaxBlock) throw ELzrwError("LZRW Error! A block holds at most 32781 bytes");
  const auto* src = static_cast<const std::uint8_t*>(source);
  auto* dest = static_cast<std::uint8_t*>(destination);
  std::vector<std::uint16_t> table;
  std::vector<std::uint8_t> out;
  try {
    table.assign(HashSize, EmptySlot);
    out.assign(size + WorkSlack, 0);
  } catch (const std::bad_alloc&) {
    throw ELzrwError("LZRW Error!");
  }

  out[0] = FlagCompressed;
  // Byte 0 is the flag and bytes 1 and 2 are kept for the first control word, which is filled in
  // once its items are known.
  std::size_t outPos = 3;
  std::size_t controlPos = 1;
  std::uint16_t control = 0;
  int bits = 0;
  std::size_t x = 0;
  while (x < size && outPos <= size) {
    if (bits > 15) {
      out[controlPos] = static_cast<std::uint8_t>(control >> 8);
      out[controlPos + 1] = static_cast<std::uint8_t>(control);
      controlPos = outPos;
      outPos += 2;
      control = 0;
      bits = 0;
    }
    const int run = RunLength(src, size, x);
    if (run >= MinRun) {
      // A run of 300 stores 284 as the bytes 1 and 28, after the zero and before the repeated
      // byte.
      out[outPos] = 0;
      out[outPos + 1] = static_cast<std::uint8_t>((run - MinRun) >> 8);
      out[outPos + 2] = static_cast<std::uint8_t>(run - MinRun);
      out[outPos + 3] = src[x];
      outPos += 4;
      x += static_cast<std::size_t>(run);
      control = static_cast<std::uint16_t>(control << 1 | 1);
    } else {
      const unsigned b0 = src[x], b1 = ByteAt(src, size, x + 1), b2 = ByteAt(src, size, x + 2);
      // Three bytes select a slot. Different triples can share one, so MatchLength compares the
      // real bytes before a match is used.
      const std::uint32_t h = ((((b0 << 4) ^ b1) << 4 ^ b2) * 40543u >> 4) & (HashSize - 1);
      const std::uint16_t p = table[h];
      // The old entry is read before it is replaced, so a match lies at least one byte back and
      // distance 0 stays free for runs.
      table[h] = static_cast<std::uint16_t>(x);
      int length = 0;
      // A stored position reads as a signed 16-bit number: from 32,768 on it is negative and
      // lies too far back to match.
      const long distance = static_cast<long>(x) - static_cast<std::int16_t>(p);
      // An empty slot would read as position -1 and look close enough near the start of the block,
      // so it needs its own test.
      if (p != EmptySlot && distance < MaxDistance) length = MatchLength(src, size, x, p);
      if (length >= MinMatch) {
        // Distance 300 with length 7 becomes the bytes 18 and 196: 18 * 16 + 12 = 300, and the low
        // 4 bits hold 7 - 3 = 4.
        out[outPos] = static_cast<std::uint8_t>(distance >> 4);
        out[outPos + 1] = static_cast<std::uint8_t>((distance & 15) << 4 | (length - MinMatch));
        outPos += 2;
        x += static_cast<std::size_t>(length);
        control = static_cast<std::uint16_t>(control << 1 | 1);
      } else {
        out[outPos++] = src[x++];
        control = static_cast<std::uint16_t>(control << 1);
      }
    }
    ++bits;
  }
  // Moves the first item's bit to the top, where the decompressor starts; after 5 items the shift
  // is 11.
  control = static_cast<std::uint16_t>(control << (16 - bits));
  out[controlPos] = static_cast<std::uint8_t>(control >> 8);
  out[controlPos + 1] = static_cast<std::uint8_t>(control);

  // The loop may have stopped here with input left over, so the packed bytes must be dropped. The
  // stored form needs size + 1 bytes in the destination; an empty block becomes the flag byte
  // alone.
  if (outPos > size) {
    dest[0] = FlagStored;
    if (size > 0) std::memcpy(dest + 1, src, size);
    return static_cast<std::uint16_t>(size + 1);
  }
  std::memcpy(dest, out.data(), outPos);
  return static_cast<std::uint16_t>(outPos);
}

std::uint16_t LzrwDecompress(const void* source, void* destination, std::uint16_t size,
                             std::size_t destinationSize) {
  const auto* in = static_cast<const std::uint8_t*>(source);
  auto* out = static_cast<std::uint8_t*>(destination);
  const std::size_t capacity = std::min<std::size_t>(destinationSize, LzrwMaxBlock);
  if (size == 0) Damaged("no flag byte");
  if (in[0] == FlagStored) {
    const std::size_t length = size - 1u;
    if (length > capacity) Damaged("a stored block larger than its destination");
    if (length > 0) std::memcpy(out, in + 1, length);
    return static_cast<std::uint16_t>(length);
  }
  // Flag and control word without items decode to nothing.
  if (size <= 3) return 0;

  std::size_t o = 0;
  std::size_t pos = 3;
  std::uint16_t control = static_cast<std::uint16_t>(in[1] << 8 | in[2]);
  int itemsLeft = 16;
  while (pos < size) {
    if (itemsLeft == 0) {
      // Each read is checked against the input size first, since a damaged block can end in the
      // middle of an item.
      if (pos + 2 > size) Damaged("a control word cut off");
      control = static_cast<std::uint16_t>(in[pos] << 8 | in[pos + 1]);
      pos += 2;
      itemsLeft = 16;
      // A control word must describe at least one item.
      if (pos >= size) Damaged("a control word without items");
    }
    if ((control & 0x8000) == 0) {
      if (o >= capacity) Damaged("more output than the block holds");
      out[o++] = in[pos++];
    } else {
      if (pos + 2 > size) Damaged("a code cut off");
      const unsigned distance = static_cast<unsigned>(in[pos]) << 4 | in[pos + 1] >> 4;
      if (distance == 0) {
        if (pos + 4 > size) Damaged("a run code cut off");
        const std::size_t run = (static_cast<std::size_t>(in[pos + 1]) << 8 | in[pos + 2]) + MinRun;
        // o never exceeds capacity, so the subtraction cannot wrap, whereas o + run would need an
        // overflow argument of its own.
        if (run > capacity - o) Damaged("more output than the block holds");
        std::memset(out + o, in[pos + 3], run);
        o += run;
        pos += 4;
      } else {
        const std::size_t length = (in[pos + 1] & 15u) + MinMatch;
        if (distance > o) Damaged("a copy from before the start");
        if (length > capacity - o) Damaged("more output than the block holds");
        // Bytewise and forward on purpose, because source and target may overlap: distance 1 with
        // length 5 repeats the last byte five times. A block copy would read bytes not yet
        // written.
        for (std::size_t k = 0; k < length; ++k, ++o) out[o] = out[o - distance];
        pos += 2;
      }
    }
    // Brings the next item's bit to the top; after 16 items a new control word is due.
    control = static_cast<std::uint16_t>(control << 1);
    --itemsLeft;
  }
  return static_cast<std::uint16_t>(o);
}
