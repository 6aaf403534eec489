// libFuzzer target for the JPEG reader behind the player's "high score possible" badge (the
// picture switch loads hspicture.jpg from the data folder), on the badge's own path: the header is
// read first, and a picture of more pixels than the 800 x 600 board it is drawn on is refused
// before any pixel is decoded. Whatever the file holds, the header either reads (a size of
// 1..16,384 a side) or reports an error; a picture the badge may take then either reports an error
// and gives no picture, or gives exactly the header's size with width x height x 3 bytes; such a
// picture, encoded again, must decode to its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "native/jpeg_codec.h"

namespace {

// The most pixels the badge can use (the main window's limit).
constexpr std::int64_t kBadgeMaxPixels = 800 * 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int width = 0, height = 0;
  const native::JpegResult header = native::ReadJpegSize(data, size, width, height);
  if (!header.ok) {
    if (header.error.empty()) std::abort();
    return 0;
  }
  if (width < 1 || height < 1 || width > 16384 || height > 16384) std::abort();
  if (static_cast<std::int64_t>(width) * height > kBadgeMaxPixels) return 0;

  native::RgbImage image;
  const native::JpegResult result = native::DecodeJpeg(data, size, image);
  if (!result.ok) {
    if (!image.pixels.empty() || image.width != 0 || image.height != 0 || result.error.empty()) std::abort();
    return 0;
  }
  if (image.width != width || image.height != height) std::abort();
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
