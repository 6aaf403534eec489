// Throughput of the software blender on an 800 x 600 picture: a copy and an alpha blend at 16
// and 32 bits, and an alpha fill, in pixels per second, printed beside a plain memory copy of
// the same bytes.
#include <cstdio>
#include <cstring>
#include <vector>

#include "../bench_timing.h"
#include "dx/dxr_blend.h"

namespace {

constexpr int Width = 800;
constexpr int Height = 600;

struct Picture {
  std::vector<std::uint8_t> bytes;
  TDXRSurface surface{};
  // The buffer gets its full size before its address goes to the surface; resizing it later could
  // move the bytes and leave the surface with the old address. A row is 1600 bytes at 16 bits and
  // 3200 at 32.
  Picture(std::uint32_t bitCount, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    const int pitch = Width * static_cast<int>(bitCount) / 8;
    bytes.resize(static_cast<size_t>(pitch) * Height);
    // The shifted term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256
    // is 2.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 7));
    MakeRGBSurface(surface, Width, Height, bitCount, bytes.data(), pitch, r, g, b, 0);
  }
};

template <class F>
double PixelsPerSecond(F&& run) {
  // The time is a mean over at least one second of runs, after an untimed one; a mean of 1 ms
  // gives 480 million pixels per second.
  return static_cast<double>(Width) * Height / SecondsPerRun(run, 1.0);
}

void Report(const char* name, double pixelsPerSecond, double bytesPerPixel) {
  std::printf("%-28s %8.1f Mpixel/s  %8.1f MB/s\n", name, pixelsPerSecond / 1e6, pixelsPerSecond * bytesPerPixel / 1e6);
}

void Run(const char* label, std::uint32_t bitCount, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // Both pictures start with the same bytes, and the destination carries over from one measure to
  // the next.
  Picture src(bitCount, r, g, b), dst(bitCount, r, g, b);
  const TDXRRect all{0, 0, Width, Height};
  const double bytes = bitCount / 8.0;
  std::printf("%s\n", label);
  Report("  memory copy", PixelsPerSecond([&] { std::memcpy(dst.bytes.data(), src.bytes.data(), src.bytes.size()); }),
         bytes);
  Report("  copy (code 1)", PixelsPerSecond([&] { BlendCopyRect(dst.surface, src.surface, all, all, 1, 255, false, 0); }),
         bytes);
  // Differs from the copy above only in the key flag, so comparing the two figures shows what
  // keying costs.
  Report("  keyed copy (code 1)",
         PixelsPerSecond([&] { BlendCopyRect(dst.surface, src.surface, all, all, 1, 255, true, 0); }), bytes);
  Report("  alpha blend (code 10)",
         PixelsPerSecond([&] { BlendCopyRect(dst.surface, src.surface, all, all, 10, 128, false, 0); }), bytes);
  Report("  alpha fill (code 10)",
         PixelsPerSecond([&] { BlendFillRect(dst.surface, all, 10, 0x80336699); }), bytes);
}

}  // namespace

int main() {
  std::printf("Software blender, %d x %d\n", Width, Height);
  Run("16 bits (5-6-5)", 16, 0xF800, 0x7E0, 0x1F);
  Run("32 bits (8-8-8)", 32, 0xFF0000, 0xFF00, 0xFF);
  return 0;
}
