/*
 * Resizes 24-bit pictures in two passes, first along rows into an intermediate picture, then along
 * columns into the destination. For each pass ResampleContributors works out once, per destination
 * position, which source pixels count and with what weight; RunPass then applies those lists to
 * each line. The filter number selects both a weight curve and its natural radius, and a number
 * out of range raises an exception. Each pass rounds its sums back to bytes.
 */
#include "dx/resample_filters.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr float Pi = 3.14159265358979323846f;

float Sinc(float X) {
  // The limit at 0 is 1, while the formula would divide 0 by 0.
  if (X == 0.0f) return 1.0f;
  const float A = Pi * X;
  return std::sin(A) / A;
}

void CheckFilter(int Filter) {
  // Keeps a bad number from falling into the default curve or indexing past the radius table.
  if (Filter < 0 || Filter >= ResampleFilterCount)
    throw std::out_of_range("Resampling filter out of range (" + std::to_string(Filter) + ")");
}

}  // namespace

float ResampleFilterValue(int Filter, float T) {
  CheckFilter(Filter);
  const float A = std::fabs(T);
  switch (Filter) {
    case 0:  // box
      // Uses the signed distance, so a centre halfway between two pixels takes just one: at 2.5,
      // pixel 2 (distance 0.5) counts and pixel 3 (distance -0.5) does not.
      return (T > -0.5f && T <= 0.5f) ? 1.0f : 0.0f;
    case 1:  // triangle
      return A < 1.0f ? 1.0f - A : 0.0f;
    case 2:  // Hermite
      return A < 1.0f ? (2.0f * A - 3.0f) * A * A + 1.0f : 0.0f;
    case 3:  // bell
      // The two pieces meet at 0.5, where both give 0.5.
      if (A < 0.5f) return 0.75f - A * A;
      if (A < 1.5f) return 0.5f * (A - 1.5f) * (A - 1.5f);
      return 0.0f;
    case 4:  // B-spline
      // The value at 0 is 2/3 and at 1 it is 1/6, so this curve softens a picture even at
      // unchanged size.
      if (A < 1.0f) return 0.5f * A * A * A - A * A + 2.0f / 3.0f;
      if (A < 2.0f) return (2.0f - A) * (2.0f - A) * (2.0f - A) / 6.0f;
      return 0.0f;
    case 5:  // Lanczos3
      // Negative between 1 and 2, so sums can leave 0..255; ResampleChannel clamps them.
      return A < 3.0f ? Sinc(A) * Sinc(A / 3.0f) : 0.0f;
    default:  // Mitchell
      // The pieces meet at 1 with 1/18; the outer one dips below 0.
      if (A < 1.0f) return (7.0f * A * A * A - 12.0f * A * A + 16.0f / 3.0f) / 6.0f;
      if (A < 2.0f) return (-7.0f / 3.0f * A * A * A + 12.0f * A * A - 20.0f * A + 32.0f / 3.0f) / 6.0f;
      return 0.0f;
  }
}

float ResampleFilterRadius(int Filter) {
  CheckFilter(Filter);
  // The distance at which each curve reaches 0, in the order of the cases in ResampleFilterValue;
  // the two must be kept in step.
  static const float Radii[ResampleFilterCount] = {0.5f, 1.0f, 1.0f, 1.5f, 2.0f, 3.0f, 2.0f};
  return Radii[Filter];
}

int ResampleMirror(int J, int Size) {
  if (Size <= 1) return 0;
  // Each reflection past the end brings the position closer to the line, so this ends.
  while (J < 0 || J >= Size) {
    // With size 5, -1 becomes 1 and 5 becomes 4. A short line may need several turns: with size 2,
    // -3 becomes 3, then 0.
    if (J < 0)
      J = -J;
    else
      J = 2 * Size - J - 1;
  }
  return J;
}

ResampleContributorList ResampleContributors(int SourceSize, int DestSize, int Filter, float Radius) {
  CheckFilter(Filter);
  ResampleContributorList Lists(static_cast<std::size_t>(DestSize > 0 ? DestSize : 0));
  if (SourceSize < 1 || DestSize < 1) return Lists;
  // Normally the first and last pixels of both lines coincide: 5 to 9 pixels gives 8 / 4 = 2, so
  // position 8 lies on source pixel 4. A size of 1 would make that ratio 0 or divide by 0, so the
  // plain ratio is used.
  float Scale;
  if (SourceSize == 1 || DestSize == 1)
    Scale = static_cast<float>(DestSize) / static_cast<float>(SourceSize);
  else
    Scale = static_cast<float>(DestSize - 1) / static_cast<float>(SourceSize - 1);
  for (int I = 0; I < DestSize; ++I) {
    const float Centre =
        DestSize == 1 ? static_cast<float>(SourceSize - 1) / 2.0f : static_cast<float>(I) / Scale;
    std::vector<ResampleContributor>& List = Lists[static_cast<std::size_t>(I)];
    const bool Enlarging = Scale >= 1.0f;
    // When shrinking, the curve is stretched to cover all source pixels that merge, and its
    // weights are scaled down to match. From 5 to 3 pixels with the triangle, the scale is 0.5 and
    // the middle position takes pixels 1, 2 and 3 with 0.25, 0.5 and 0.25.
    const float HalfWidth = Enlarging ? Radius : Radius / Scale;
    const int First = static_cast<int>(std::floor(Centre - HalfWidth));
    const int Last = static_cast<int>(std::ceil(Centre + HalfWidth));
    for (int J = First; J <= Last; ++J) {
      const float Distance = Centre - static_cast<float>(J);
      const float Weight =
          Enlarging ? ResampleFilterValue(Filter, Distance) : ResampleFilterValue(Filter, Distance * Scale) * Scale;
      if (Weight == 0.0f) continue;
      // Mirroring can list the same pixel twice near an edge; RunPass simply adds both shares.
      List.push_back(ResampleContributor{ResampleMirror(J, SourceSize), Weight});
    }
  }
  return Lists;
}

std::uint8_t ResampleChannel(float Sum) {
  // Clamping comes before the conversion, so the value always fits a byte.
  if (Sum > 255.0f) return 255;
  if (Sum < 0.0f) return 0;
  const float Floor = std::floor(Sum);
  const float Fraction = Sum - Floor;
  int Value = static_cast<int>(Floor);
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  if (Fraction > 0.5f || (Fraction == 0.5f && (Value % 2) != 0)) ++Value;
  return static_cast<std::uint8_t>(Value);
}

namespace {

// A picture seen as lines for one pass: rows for the horizontal pass, columns for the vertical.
struct PassLayout {
  const ResampleImage* Image;
  bool AlongRows;  // the pass runs along rows (horizontal) or along columns (vertical)

  std::uint8_t* At(int Line, int Position) const {
    // Pixels are 3 bytes wide, in the order blue, green, red. Swapping line and position here lets
    // RunPass serve both directions.
    return AlongRows ? Image->Row(Line) + 3 * static_cast<std::ptrdiff_t>(Position)
                     : Image->Row(Position) + 3 * static_cast<std::ptrdiff_t>(Line);
  }
};

// Every destination pixel of each line is the weighted sum of its contributors on the same
// line of From.
void RunPass(const PassLayout& From, const PassLayout& To, int Lines, const ResampleContributorList& Contributors) {
  for (int Line = 0; Line < Lines; ++Line) {
    for (std::size_t I = 0; I < Contributors.size(); ++I) {
      // Sums stay in floating point until all contributors are added, so rounding happens once per
      // pass.
      float Blue = 0.0f, Green = 0.0f, Red = 0.0f;
      for (const ResampleContributor& C : Contributors[I]) {
        const std::uint8_t* Pixel = From.At(Line, C.Pixel);
        Blue += Pixel[0] * C.Weight;
        Green += Pixel[1] * C.Weight;
        Red += Pixel[2] * C.Weight;
      }
      std::uint8_t* Out = To.At(Line, static_cast<int>(I));
      Out[0] = ResampleChannel(Blue);
      Out[1] = ResampleChannel(Green);
      Out[2] = ResampleChannel(Red);
    }
  }
}

}  // namespace

void ResampleImages(const ResampleImage& Source, const ResampleImage& Dest, int Filter, float Radius) {
  if (Source.Width < 1 || Source.Height < 1 || Dest.Width < 1 || Dest.Height < 1) return;
  // The intermediate picture: Dest's width, Source's height, top-down rows.
  const std::ptrdiff_t Stride = 3 * static_cast<std::ptrdiff_t>(Dest.Width);
  // Work owns the pixels that Middle points to, so it must live until both passes are done.
  std::vector<std::uint8_t> Work(static_cast<std::size_t>(Stride) * static_cast<std::size_t>(Source.Height));
  ResampleImage Middle{Dest.Width, Source.Height, Work.data(), Stride};

  RunPass(PassLayout{&Source, true}, PassLayout{&Middle, true}, Source.Height,
          ResampleContributors(Source.Width, Dest.Width, Filter, Radius));
  // Reads the finished intermediate picture column by column, so it must follow the first pass.
  // Source pixels are no longer read by the time Dest is written.
  RunPass(PassLayout{&Middle, false}, PassLayout{&Dest, false}, Dest.Width,
          ResampleContributors(Source.Height, Dest.Height, Filter, Radius));
}
