// Filtered resampling of 24-bit pictures: seven reconstruction filters, the lists of source
// pixels (contributors) that make up each destination pixel, and the two passes (along rows,
// then along columns) that scale a picture. Pure arithmetic (no Win32), so that it can be
// checked and measured without a bitmap.
//
// Weights are single-precision and are not normalised; each channel's sum is clamped to 0..255
// and rounded to the nearest integer, halves to even.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Filter numbers: 0 box, 1 triangle, 2 Hermite, 3 bell, 4 B-spline, 5 Lanczos3, 6 Mitchell.
constexpr int ResampleFilterCount = 7;

// The kernel's value at distance T. Raises std::out_of_range for a filter number outside 0..6.
float ResampleFilterValue(int Filter, float T);
// The half-width a resize uses with the filter (0.5, 1, 1, 1.5, 2, 3, 2).
float ResampleFilterRadius(int Filter);

struct ResampleContributor {
  int Pixel;     // a source column (or row), always inside the source
  float Weight;
};
using ResampleContributorList = std::vector<std::vector<ResampleContributor>>;

// Where a position outside a line of Size pixels reads from: -J before the start, 2 x Size - J - 1
// past the end, repeated until it lands inside (a kernel wider than the picture reaches beyond the
// first reflection).
int ResampleMirror(int J, int Size);

// The contributors of each of DestSize destination pixels taken from SourceSize source pixels
// (both at least 1). Scale = (DestSize - 1) / (SourceSize - 1); a one-pixel source or
// destination uses DestSize / SourceSize, and a one-pixel destination is centred on the middle of
// the source, so that it shows the whole line instead of dividing by zero. Weights of 0 are left
// out.
ResampleContributorList ResampleContributors(int SourceSize, int DestSize, int Filter, float Radius);

// The weighted sum of one channel clamped to 0..255 and rounded, halves to even.
std::uint8_t ResampleChannel(float Sum);

// A 24-bit picture in memory: Top is the top row, RowStep the bytes from one row to the next row
// down (negative for bottom-up storage). Pixels are blue, green, red.
struct ResampleImage {
  int Width = 0;
  int Height = 0;
  std::uint8_t* Top = nullptr;
  std::ptrdiff_t RowStep = 0;

  std::uint8_t* Row(int Y) const { return Top + static_cast<std::ptrdiff_t>(Y) * RowStep; }
};

// Scales Source into Dest (at Dest's size): a horizontal pass into an intermediate picture of
// Dest's width and Source's height, then a vertical pass into Dest. Both pictures hold at least
// one pixel.
void ResampleImages(const ResampleImage& Source, const ResampleImage& Dest, int Filter, float Radius);
