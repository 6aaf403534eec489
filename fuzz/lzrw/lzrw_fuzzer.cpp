// libFuzzer target for the control library's readers of stored bytes: the LZRW block decoder
// (and, behind it, the encoder) and the armoured-text decoder of the settings store.
//
// The first byte chooses the mode, the rest is the input:
//   0: an encoded block, decoded into a destination whose size the next byte chooses (0: a
//      whole block, n: n * 128 bytes). Every refusal must be an ELzrwError.
//   1: source bytes (at most one block), encoded and decoded again: the result must equal the
//      source and the encoding must fit in size + 1 bytes.
//   2: armoured text, decoded (a refusal must be an EConvertError); and the input as bytes,
//      armoured, scrambled and back again.
// Buffers are exactly as large as the procedures may use, so AddressSanitizer reports any byte
// read or written beside them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/lzrw.h"
#include "controls/text_scrambling.h"
#include "framework/format.h"

namespace {

void DecodeBlock(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return;
  const std::size_t capacity = data[0] == 0 ? LzrwMaxBlock : data[0] * 128u;
  ++data;
  --size;
  if (size > 0xFFFF) size = 0xFFFF;
  const std::vector<std::uint8_t> block(data, data + size);
  std::vector<std::uint8_t> out(capacity);
  try {
    const std::uint16_t length =
        LzrwDecompress(block.data(), out.data(), static_cast<std::uint16_t>(block.size()), out.size());
    if (length > capacity) __builtin_trap();
  } catch (const ELzrwError&) {
  }
}

void RoundTrip(const std::uint8_t* data, std::size_t size) {
  if (size > LzrwMaxBlock) size = LzrwMaxBlock;
  const std::vector<std::uint8_t> source(data, data + size);
  std::vector<std::uint8_t> encoded(size + 1);
  const std::uint16_t length = LzrwCompress(source.data(), encoded.data(), static_cast<std::uint16_t>(size));
  if (length < 1 || length > size + 1) __builtin_trap();
  encoded.resize(length);
  std::vector<std::uint8_t> decoded(size);
  const std::uint16_t back = LzrwDecompress(encoded.data(), decoded.data(), length, decoded.size());
  if (back != size || decoded != source) __builtin_trap();
}

void Armour(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)ArmourDecode(text);
  } catch (const EConvertError&) {
  }
  const std::uint16_t key = size >= 2 ? static_cast<std::uint16_t>(data[0] << 8 | data[1]) : 31907;
  if (ArmourDecode(ArmourEncode(text)) != text) __builtin_trap();
  if (UnscrambleString(ScrambleString(text, key), key) != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = data[0] % 3;
  ++data;
  --size;
  switch (mode) {
    case 0:
      DecodeBlock(data, size);
      break;
    case 1:
      RoundTrip(data, size);
      break;
    default:
      Armour(data, size);
      break;
  }
  return 0;
}
