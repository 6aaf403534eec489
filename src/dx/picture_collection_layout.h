// How a picture is cut into cells (patterns) and into the surfaces that hold them.
//
// Large pictures are split into chunks of whole cells, each about 2,048 pixels per side at
// most; a picture kept in system memory stays one surface. Pure arithmetic, so that the cutting
// can be checked without DirectDraw.
#pragma once

#include <windows.h>

#include <vector>

struct TPictureLayoutInput {
  int PictureWidth = 0;
  int PictureHeight = 0;
  int PatternWidth = 0;   // 0: the picture's width
  int PatternHeight = 0;  // 0: the picture's height
  int SkipWidth = 0;
  int SkipHeight = 0;
  bool SystemMemory = false;
};

struct TPictureLayoutPattern {
  int SurfaceIndex = 0;
  RECT Rect{};  // inside its surface
};

struct TPictureLayout {
  std::vector<RECT> SurfaceRegions;  // regions of the picture, one per surface, in order
  std::vector<TPictureLayoutPattern> Patterns;
};

// The cell size: the pattern size when above 0, else the picture's size.
int PatternCellWidth(const TPictureLayoutInput& Input);
int PatternCellHeight(const TPictureLayoutInput& Input);

// Number of cells: (size + skip) div (cell size + skip) across times the same down; 0 when a
// stride is not positive.
int PatternCountOf(const TPictureLayoutInput& Input);

// The surfaces and cells for a picture. An empty picture, or strides that are not positive,
// give no surfaces and no cells.
TPictureLayout LayOutPicture(const TPictureLayoutInput& Input);
