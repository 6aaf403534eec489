// Rectangle and number procedures of the drawing library. Rectangles are Win32 RECTs (left,
// top, right, bottom as signed 32-bit values).
#pragma once

#include <windows.h>

#include <cstdint>

// Adds each delta to its side.
void GrowRect(RECT& rect, int left, int top, int right, int bottom);
// The largest rectangle with the source's proportions inside the container, at the
// container's top-left corner (sizes truncated toward zero).
RECT FitRectProportional(const RECT& source, const RECT& container);
SIZE RectSize(const RECT& rect);
// Both corners of inner inside outer by the system's point-in-rectangle rule (right and
// bottom edges excluded).
bool RectInRect(const RECT& inner, const RECT& outer);
// The box that holds the rectangle turned about its centre by angle (whole degrees), moved so
// that its left and top are 0. Angle 0 leaves the rectangle as it is.
RECT RotatedRectBounds(const RECT& rect, int angle);
// Adds dx, dy to points 0..highIndex (nothing for a negative high index).
void OffsetPoints(POINT* points, int highIndex, int dx, int dy);
// Largest or smallest of entries 0..highIndex (entry 0 when highIndex is below 1).
int MaxOfIntegers(const int* values, int highIndex);
int MinOfIntegers(const int* values, int highIndex);
long double MinOfExtended(const long double* values, int highIndex);
// Adds one to the counter and returns the new value.
int32_t IncrementCounter(int32_t& counter);
