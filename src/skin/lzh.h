// TLZH: the decoder of packed skin files, LZSS over a 4096-byte ring with an adaptive Huffman
// coder for literals and match lengths (the published LZHUF scheme).
//
// The constants, the initial tree, the tree update and rebuild and the position-code tables are
// fixed by the file format: a decoder that differs in any of them reads garbage.
//
// Packed data comes from outside, so the decoder checks what the format leaves open: the stated
// size is capped, and a stream whose bits run out before the stated number of bytes is refused
// (ElzhException) instead of being padded with zeros. Plain C++ (no Win32), so that the fuzzer
// builds it natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/skin_file_error.h"

class TLZH {
 public:
  static constexpr int RingSize = 4096;          // N
  static constexpr int LookAhead = 60;           // F
  static constexpr int Threshold = 2;            // a match copies Threshold + 1 .. LookAhead bytes
  static constexpr int SymbolCount = 256 - Threshold + LookAhead;  // 314: bytes, then lengths
  static constexpr int NodeCount = 2 * SymbolCount - 1;            // 627 (T)
  static constexpr int Root = NodeCount - 1;                       // 626 (R)
  static constexpr std::uint16_t MaxFrequency = 0x8000;  // root frequency that forces a rebuild
  // Where the first decoded byte goes in the ring; positions below it start as blanks.
  static constexpr int FirstPosition = RingSize - LookAhead;  // 4036

  // Largest unpacked size accepted. Skins unpack to a few hundred kilobytes; the cap leaves
  // ample room for larger ones while keeping a hostile size from claiming the memory.
  static constexpr std::uint32_t MaxUnpackedSize = 16u * 1024u * 1024u;

  // Decodes exactly `size` bytes from the packed bits data[0 .. length). A match that would run
  // past `size` is cut there. Throws ElzhException when `size` is above MaxUnpackedSize, when it
  // is more than `length` bytes of bits can produce, or when the bits end early.
  std::vector<std::uint8_t> LzhDecode(std::uint32_t size, const std::uint8_t* data,
                                      std::size_t length);

 private:
  void LzhStartHuff();
  int LzhDecodeChar();
  int LzhDecodePosition();
  int LzhGetBit();
  int LzhGetByte();
  void LzhFillBits();
  void LzhCheckInput() const;
  void LzhUpdate(int symbol);
  void LzhReconst();

  const std::uint8_t* source_ = nullptr;
  std::size_t sourceLength_ = 0;
  std::size_t sourcePosition_ = 0;
  // Bytes fed into the bit buffer after the end of the source (as zeros); consuming any of their
  // bits means the stream ended early.
  std::size_t missingBytes_ = 0;

  std::uint16_t bitBuffer_ = 0;
  std::uint8_t bitCount_ = 0;
  std::vector<std::uint8_t> ring_;       // RingSize + LookAhead - 1 bytes
  std::vector<std::uint16_t> frequency_;  // NodeCount + 1; the last entry is a 0xFFFF sentinel
  std::vector<std::uint16_t> parent_;     // NodeCount + SymbolCount: nodes, then one per leaf
  std::vector<std::uint16_t> child_;      // NodeCount; values >= NodeCount are leaves
};
