// libFuzzer target for the "dxt:" texture-image reader. Whatever the input, the reader must either
// raise EDXTFormatError or give an image (with its sub-images) whose every pixel can be read as a
// colour and written back from it.
#include <cstdint>

#include "dx/dx_texture_image.h"
#include "dx/dxt_format.h"

namespace {

void Walk(TDXTextureImage& image) {
  if (image.Empty() || image.Width() < 1 || image.Height() < 1 || !image.ScanLine(image.Height() - 1))
    __builtin_trap();  // the reader promises header and pixels for every image
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const TDXTColor colour = image.PixelColor(x, y);
      image.SetPixelColor(x, y, colour);
      // An RGB pixel written from its own colour reads back as that colour (palette pixels go
      // through the index mask, which may pick another entry of the same colour or none).
      if (image.ImageType() == DXTRGBImage) {
        const TDXTColor again = image.PixelColor(x, y);
        if (again.Red != colour.Red || again.Green != colour.Green || again.Blue != colour.Blue) __builtin_trap();
      }
    }
  }
  for (int kind = 0; kind < 2; ++kind) {
    const auto k = static_cast<TDXTextureImageKind>(kind);
    for (int i = 0; i < image.SubImageCount(k); ++i) Walk(*image.SubImage(k, i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TDXTextureImage image;
  try {
    ReadDXTFile(data, size, image);
  } catch (const EDXTFormatError&) {
    return 0;
  }
  Walk(image);
  return 0;
}
