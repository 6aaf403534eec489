// Decoding of run-length compressed pixel data (RLE8 and RLE4) into an uncompressed bitmap
// image. Pure byte-level code. Runs that reach past the end of a row and rows beyond the top of
// the picture are dropped: the decoder never writes outside the image it is given, and data that
// end in the middle of a step end the decoding.
#pragma once

#include <cstddef>
#include <cstdint>

// `pixels` holds `height` rows of `stride` bytes, bottom row first; `bitCount` is 8 (RLE8) or 4
// (RLE4). Pixels the data do not reach keep their values.
void DecodeRunLengthData(const std::uint8_t* data, std::size_t size, int bitCount, std::uint8_t* pixels,
                         std::int64_t stride, std::int32_t width, std::int32_t height);
