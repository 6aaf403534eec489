/*
 * Plain arithmetic on rectangles, points and number arrays; nothing is remembered between calls,
 * and arrays are given by their highest index, not their count.
 */
#include "controls/rect_procedures.h"

#include <algorithm>
#include <cmath>

void GrowRect(RECT& rect, int left, int top, int right, int bottom) {
  rect.left += left;
  rect.top += top;
  rect.right += right;
  rect.bottom += bottom;
}

RECT FitRectProportional(const RECT& source, const RECT& container) {
  const long double sourceWidth = source.right - source.left;
  const long double sourceHeight = source.bottom - source.top;
  // An empty source has no proportions: nothing fits.
  if (sourceWidth <= 0 || sourceHeight <= 0) return RECT{container.left, container.top, container.left, container.top};
  // The smaller of the two ratios is taken so that both sides fit: a 200 x 100 source in a 100 x
  // 100 container gets the scale 0.5 and becomes 100 x 50.
  const long double scale = std::min((container.right - container.left) / sourceWidth,
                                     (container.bottom - container.top) / sourceHeight);
  RECT result{0, 0, static_cast<LONG>(std::trunc(sourceWidth * scale)),
              static_cast<LONG>(std::trunc(sourceHeight * scale))};
  OffsetRect(&result, container.left, container.top);
  return result;
}

SIZE RectSize(const RECT& rect) { return SIZE{rect.right - rect.left, rect.bottom - rect.top}; }

bool RectInRect(const RECT& inner, const RECT& outer) {
  // As a result, a rectangle does not count as inside one equal to it.
  return PtInRect(&outer, POINT{inner.left, inner.top}) && PtInRect(&outer, POINT{inner.right, inner.bottom});
}

RECT RotatedRectBounds(const RECT& rect, int angle) {
  if (angle == 0) return rect;
  const int hw = (rect.right - rect.left) / 2;
  const int hh = (rect.bottom - rect.top) / 2;
  const int cx = rect.left + hw;
  const int cy = rect.top + hh;
  const long double radians = angle * 3.14159265358979323846264338327950288L / 180;
  const long double s = std::sin(radians), c = std::cos(radians);
  // Ties go to the even integer, as the processor rounds by default.
  const long a = std::lrint(hw * c - hh * s);
  const long b = std::lrint(hw * c + hh * s);
  const long d = std::lrint(hw * s - hh * c);
  const long e = std::lrint(hw * s + hh * c);
  // Opposite corners mirror each other through the centre, so two offsets for each axis give all
  // four. A 40 x 20 rectangle turned by 90 degrees has a = -10, b = 10 and d = e = 20, which makes
  // a box of 20 x 40.
  const long xs[] = {cx - a, cx - b, cx + b, cx + a};
  const long ys[] = {cy + d, cy + e, cy - e, cy - d};
  RECT result{static_cast<LONG>(*std::min_element(xs, xs + 4)), static_cast<LONG>(*std::min_element(ys, ys + 4)),
              static_cast<LONG>(*std::max_element(xs, xs + 4)), static_cast<LONG>(*std::max_element(ys, ys + 4))};
  OffsetRect(&result, -result.left, -result.top);
  return result;
}

void OffsetPoints(POINT* points, int highIndex, int dx, int dy) {
  for (int i = 0; i <= highIndex; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
}

int MaxOfIntegers(const int* values, int highIndex) {
  // Entry 0 is read even for a high index of -1, so the array needs at least one value.
  return highIndex < 1 ? values[0] : *std::max_element(values, values + highIndex + 1);
}

int MinOfIntegers(const int* values, int highIndex) {
  return highIndex < 1 ? values[0] : *std::min_element(values, values + highIndex + 1);
}

long double MinOfExtended(const long double* values, int highIndex) {
  return highIndex < 1 ? values[0] : *std::min_element(values, values + highIndex + 1);
}

int32_t IncrementCounter(int32_t& counter) {
  // Added as unsigned, so 2147483647 wraps to -2147483648; a signed overflow would be undefined.
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
  return counter;
}
