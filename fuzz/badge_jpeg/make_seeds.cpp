// Writes the badge reader's seed pictures with libjpeg itself, so that the seeds never depend on
// an image tool being installed: small baseline, progressive, grey, 2x2-subsampled and CMYK
// pictures, each with its own size and colours; and, byte by byte, a progressive picture of more
// empty scans than the reader takes (the tests' own maker). Usage: make_seeds OUTPUT_FOLDER
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "empty_scans_jpeg.h"

namespace {

struct Seed {
  const char* name;
  int width, height;
  int components;  // 1 grey, 3 RGB, 4 CMYK
  bool progressive;
  bool subsampled;
  int quality;
};

bool Write(const std::string& folder, const Seed& seed) {
  const std::string path = folder + "/" + seed.name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(seed.width);
  info.image_height = static_cast<JDIMENSION>(seed.height);
  info.input_components = seed.components;
  info.in_color_space = seed.components == 1 ? JCS_GRAYSCALE : seed.components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, seed.quality, TRUE);
  if (seed.progressive) jpeg_simple_progression(&info);
  if (seed.components == 3) {
    // 2x2 subsampling of the colour channels, or none at all.
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = seed.subsampled ? 2 : 1;
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(seed.width * seed.components));
  for (int y = 0; y < seed.height; ++y) {
    for (int x = 0; x < seed.width; ++x) {
      for (int c = 0; c < seed.components; ++c) {
        // A gradient per channel, each running another way, with a little texture.
        const int value = (x * 255 / seed.width) * (c % 2 == 0) + (y * 255 / seed.height) * (c % 2) +
                          ((x ^ y) & 7) * 9 + c * 40;
        row[static_cast<std::size_t>(x * seed.components + c)] = static_cast<JSAMPLE>(value & 0xff);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const Seed seeds[] = {
      {"baseline.jpg", 16, 12, 3, false, false, 60},
      {"progressive.jpg", 13, 10, 3, true, false, 75},
      {"grey.jpg", 9, 7, 1, false, false, 85},
      {"subsampled.jpg", 17, 5, 3, false, true, 50},
      {"cmyk.jpg", 8, 8, 4, false, false, 70},
  };
  for (const Seed& seed : seeds) {
    if (!Write(argv[1], seed)) {
      std::fprintf(stderr, "cannot write %s\n", seed.name);
      return 1;
    }
  }
  // 520 scans of 14 bytes: within the target's 8 KiB inputs.
  const std::vector<std::uint8_t> scans = JpegOfEmptyScans(64, 48, 520);
  const std::string path = std::string(argv[1]) + "/empty_scans.jpg";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(scans.data(), 1, scans.size(), file) != scans.size() || std::fclose(file) != 0) {
    std::fprintf(stderr, "cannot write empty_scans.jpg\n");
    return 1;
  }
  return 0;
}
