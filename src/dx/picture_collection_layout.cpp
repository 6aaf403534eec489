/*
 * Turns a picture's size, cell size and gaps into surface regions and cell rectangles, using
 * integers alone. The cell size and the gap add up to a stride, from which cells per direction,
 * then chunk sizes, then surface indices are derived in turn. Arithmetic that could overflow an
 * int is done in 64 bits and narrowed afterwards. Cells are listed row by row, so the cell in
 * column X of row Y has index Y * cells across + X.
 */
#include "dx/picture_collection_layout.h"

#include <algorithm>
#include <cstdint>

int PatternCellWidth(const TPictureLayoutInput& Input) {
  return Input.PatternWidth > 0 ? Input.PatternWidth : Input.PictureWidth;
}

int PatternCellHeight(const TPictureLayoutInput& Input) {
  return Input.PatternHeight > 0 ? Input.PatternHeight : Input.PictureHeight;
}

namespace {

// Cells along one direction: (size + skip) div (cell + skip), 0 for a stride that is not positive.
int64_t CellsAlong(int Size, int Cell, int Skip) {
  // The last cell needs no gap after it, so one gap is added to the size before dividing: size
  // 100, cell 30 and skip 5 give 105 / 35 = 3 cells.
  const int64_t Stride = static_cast<int64_t>(Cell) + Skip;
  if (Stride <= 0 || Size <= 0) return 0;
  const int64_t Extent = static_cast<int64_t>(Size) + Skip;
  return Extent > 0 ? Extent / Stride : 0;
}

// Chunk extent along one direction: whole cells, at most about 2,048 pixels.
int64_t ChunkAlong(int Size, int Stride, int64_t Cells) {
  // Rounds 2,048 up to a whole number of strides, so stride 35 gives 59 * 35 = 2,065. Fewer cells
  // than that shrink the chunk to what they cover.
  return std::min<int64_t>((1 + 2047 / Stride) * static_cast<int64_t>(Stride), Cells * Stride);
}

}  // namespace

int PatternCountOf(const TPictureLayoutInput& Input) {
  const int64_t Count = CellsAlong(Input.PictureWidth, PatternCellWidth(Input), Input.SkipWidth) *
                        CellsAlong(Input.PictureHeight, PatternCellHeight(Input), Input.SkipHeight);
  return static_cast<int>(std::min<int64_t>(Count, INT32_MAX));
}

TPictureLayout LayOutPicture(const TPictureLayoutInput& Input) {
  TPictureLayout Layout;
  const int PictureWidth = Input.PictureWidth;
  const int PictureHeight = Input.PictureHeight;
  if (PictureWidth <= 0 || PictureHeight <= 0) return Layout;
  const int CellWidth = PatternCellWidth(Input);
  const int CellHeight = PatternCellHeight(Input);

  // The whole picture is one cell.
  if (CellWidth == PictureWidth && CellHeight == PictureHeight) {
    // An uncut picture stays one surface whatever its size; the chunk limit is not applied here.
    Layout.SurfaceRegions.push_back(RECT{0, 0, PictureWidth, PictureHeight});
    Layout.Patterns.push_back(TPictureLayoutPattern{0, RECT{0, 0, PictureWidth, PictureHeight}});
    return Layout;
  }

  const int64_t StrideX64 = static_cast<int64_t>(CellWidth) + Input.SkipWidth;
  const int64_t StrideY64 = static_cast<int64_t>(CellHeight) + Input.SkipHeight;
  // A negative skip can cancel the cell size, and the upper bound keeps the casts to int below
  // exact.
  if (StrideX64 <= 0 || StrideY64 <= 0 || StrideX64 > INT32_MAX || StrideY64 > INT32_MAX) return Layout;
  const int StrideX = static_cast<int>(StrideX64);
  const int StrideY = static_cast<int>(StrideY64);
  const int64_t CellsX = CellsAlong(PictureWidth, CellWidth, Input.SkipWidth);
  const int64_t CellsY = CellsAlong(PictureHeight, CellHeight, Input.SkipHeight);

  if (Input.SystemMemory) {
    Layout.SurfaceRegions.push_back(RECT{0, 0, PictureWidth, PictureHeight});
    for (int64_t Y = 0; Y < CellsY; ++Y)
      for (int64_t X = 0; X < CellsX; ++X) {
        const int Left = static_cast<int>(X * StrideX), Top = static_cast<int>(Y * StrideY);
        Layout.Patterns.push_back(TPictureLayoutPattern{0, RECT{Left, Top, Left + CellWidth, Top + CellHeight}});
      }
    return Layout;
  }

  const int64_t ChunkWidth = ChunkAlong(PictureWidth, StrideX, CellsX);
  const int64_t ChunkHeight = ChunkAlong(PictureHeight, StrideY, CellsY);
  // A cell larger than the picture gives 0 cells and so a chunk of 0, which must not reach the
  // divisions below.
  if (ChunkWidth <= 0 || ChunkHeight <= 0) return Layout;
  // Rounded up, so pixels beyond the last full chunk get a region of their own, clipped to the
  // picture's edge.
  const int64_t ChunksX = (PictureWidth + ChunkWidth - 1) / ChunkWidth;
  const int64_t ChunksY = (PictureHeight + ChunkHeight - 1) / ChunkHeight;
  for (int64_t CY = 0; CY < ChunksY; ++CY)
    for (int64_t CX = 0; CX < ChunksX; ++CX) {
      const int64_t Left = CX * ChunkWidth, Top = CY * ChunkHeight;
      int64_t Width = std::min<int64_t>(ChunkWidth, std::max<int64_t>(PictureWidth - Left, 0));
      int64_t Height = std::min<int64_t>(ChunkHeight, std::max<int64_t>(PictureHeight - Top, 0));
      if (Width == 0) Width = ChunkWidth;
      if (Height == 0) Height = ChunkHeight;
      Layout.SurfaceRegions.push_back(RECT{static_cast<LONG>(Left), static_cast<LONG>(Top),
                                           static_cast<LONG>(Left + Width), static_cast<LONG>(Top + Height)});
    }
  for (int64_t Y = 0; Y < CellsY; ++Y)
    for (int64_t X = 0; X < CellsX; ++X) {
      const int64_t PX = X * StrideX, PY = Y * StrideY;
      // Regions were pushed row by row, which this index relies on. With width 4,000, cell 30 and
      // skip 5, column 60 starts at 2,100: chunk 2,100 / 2,065 = 1, at 35 inside it.
      const int Surface = static_cast<int>(PX / ChunkWidth + (PY / ChunkHeight) * ChunksX);
      const LONG Left = static_cast<LONG>(PX % ChunkWidth), Top = static_cast<LONG>(PY % ChunkHeight);
      Layout.Patterns.push_back(TPictureLayoutPattern{Surface, RECT{Left, Top, Left + CellWidth, Top + CellHeight}});
    }
  return Layout;
}
