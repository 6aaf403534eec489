// A raster (not TrueType) font of fixed cells for the control library's tests: text sizes are
// exact multiples of the cell, so layouts can be checked pixel by pixel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace controls_test {

// A raster (not TrueType) font made for the tests: a Windows 2.0 bitmap font of printable
// characters, 6 x 8 pixels, named "LuxRaster", added to this process only.
class RasterFont {
 public:
  RasterFont() {
    const int first = 32, last = 126, count = last - first + 1, width = 6, height = 8;
    const size_t table = 118, bits = table + (count + 1) * 4, face = bits + count * height;
    const char name[] = "LuxRaster";
    std::vector<uint8_t> b(face + sizeof name, 0);
    auto put16 = [&](size_t at, unsigned v) {
      b[at] = static_cast<uint8_t>(v);
      b[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto put32 = [&](size_t at, unsigned v) {
      put16(at, v & 0xFFFF);
      put16(at + 2, v >> 16);
    };
    put16(0, 0x200);                             // version
    put32(2, static_cast<unsigned>(b.size()));   // file size
    put16(68, 6);                                // points
    put16(70, 96);                               // vertical and horizontal resolution
    put16(72, 96);
    put16(74, 7);                                // ascent
    put16(83, 400);                              // weight
    put16(86, width);                            // pixel width and height
    put16(88, height);
    b[90] = 0x30;                                // modern family, fixed pitch
    put16(91, width);                            // average and largest width
    put16(93, width);
    b[95] = first;
    b[96] = last;
    put16(99, 72);                               // bytes per row of all characters
    put32(105, static_cast<unsigned>(face));     // face name
    put32(113, static_cast<unsigned>(bits));     // bitmaps
    for (int i = 0; i <= count; ++i) {
      put16(table + i * 4, width);
      put16(table + i * 4 + 2, static_cast<unsigned>(bits + (i < count ? i : 0) * height));
    }
    for (int i = 0; i < count; ++i) b[bits + i * height + 3] = 0x78;
    std::memcpy(&b[face], name, sizeof name);
    DWORD fonts = 0;
    handle_ = AddFontMemResourceEx(b.data(), static_cast<DWORD>(b.size()), nullptr, &fonts);
  }
  ~RasterFont() {
    if (handle_) RemoveFontMemResourceEx(handle_);
  }
  bool Loaded() const { return handle_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace controls_test
