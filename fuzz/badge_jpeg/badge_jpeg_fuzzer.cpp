// libFuzzer target for the JPEG reader behind the player's "high score possible" badge (the
// picture switch loads hspicture.jpg from the data folder). Whatever the file holds, the reader
// must either report an error and give no picture, or give a picture of 1..16,384 pixels a side
// with exactly width x height x 3 bytes; such a picture, encoded again, must decode to its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "native/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  native::RgbImage image;
  const native::JpegResult result = native::DecodeJpeg(data, size, image);
  if (!result.ok) {
    if (!image.pixels.empty() || image.width != 0 || image.height != 0 || result.error.empty()) std::abort();
    return 0;
  }
  if (image.width < 1 || image.height < 1 || image.width > 16384 || image.height > 16384) std::abort();
  if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3)
    std::abort();
  // Small pictures only: encoding large ones would only slow the search down.
  if (static_cast<std::int64_t>(image.width) * image.height <= 4096) {
    std::vector<std::uint8_t> encoded;
    if (!native::EncodeJpeg(image, 45, encoded).ok) std::abort();
    native::RgbImage again;
    if (!native::DecodeJpeg(encoded.data(), encoded.size(), again).ok) std::abort();
    if (again.width != image.width || again.height != image.height) std::abort();
  }
  return 0;
}
