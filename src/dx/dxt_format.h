// The "dxt:" texture-image file: the reader that fills a TDXTextureImage. Pure byte-level code
// (no Win32): every length, size and count from the data is checked against the bytes that are
// there before anything is read or allocated, so damaged or hostile data raise EDXTFormatError
// instead of reading out of bounds.
//
// Layout (all integers little-endian):
//   "dxt:" and a zero byte; the version, 256 (32 bits);
//   chunks of an identifier and a length n (32 bits each) followed by n bytes; identifier 0 ends
//   the file; chunk 2 holds a 32-bit value and, when that is 256, the image block.
// An image block is a run of chunks of the same shape; identifier 1 ends it:
//   2   a sub-image (a 32-bit value; when it is 256, the sub-image's own block follows);
//   257 the image header: type (1 byte: 0 palette, 1 RGB), width, height, bit count, pitch
//       (32 bits each; pitch 0 means rows rounded up to 32-bit words); then for palette images
//       the index mask (32 bits), 4 unused bytes and 256 palette entries (blue, green, red,
//       unused), for RGB images the red, green, blue and alpha masks (32 bits each, inside the
//       pixel and not sharing bits);
//   258 the compression (32 bits; only 0 is known) and the pixel rows, top row first, height
//       rows of pitch bytes;
//   259 two 32-bit values: what the image is to its parent (0 a mip level, 1 an alpha image)
//       and a second value kept with it;
//   260 the image's name (n bytes of text, up to the first zero byte);
//   261 the transparent flag (1 byte) and the transparent colour (32 bits, red in the low byte).
// Chunks with other identifiers are passed over. Every image must have its header and its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "dx/dx_texture_image.h"

// What is wrong with "dxt:" data; the message is the one the texture-image error carries:
// "DXT file is invalid" or "Decompression error (%d)".
class EDXTFormatError : public std::runtime_error {
 public:
  explicit EDXTFormatError(const std::string& Message) : std::runtime_error(Message) {}
};

// Sub-images inside sub-images go at most this deep.
constexpr int MaxDXTNesting = 16;

// True when the data start with the "dxt:" signature (the five bytes "dxt:" and zero).
bool HasDXTSignature(const std::uint8_t* Data, std::size_t Size);

// Reads a whole "dxt:" file into Image (cleared first). The first image block of the file is the
// image; later ones are passed over. A file without an image block is invalid.
void ReadDXTFile(const std::uint8_t* Data, std::size_t Size, TDXTextureImage& Image);
