// TSkinBitmap: an image of the skin engine, held as a 32-bit top-down GDI DIB section, so that
// GDI can draw from and into it (BitBlt, StretchBlt, MaskBlt) and the engine can read and write
// its pixels directly (regions, transforms). An empty bitmap has no handle and size 0 x 0.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "framework/scope_guards.h"

class TSkinBitmap {
 public:
  TSkinBitmap() = default;
  ~TSkinBitmap();
  TSkinBitmap(const TSkinBitmap&) = delete;
  TSkinBitmap& operator=(const TSkinBitmap&) = delete;
  TSkinBitmap(TSkinBitmap&& other) noexcept;
  TSkinBitmap& operator=(TSkinBitmap&& other) noexcept;

  bool Empty() const { return handle_ == nullptr; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  HBITMAP Handle() const { return handle_; }

  // A new picture of the given size, every pixel `fill` (0x00RRGGBB). A size below 1 in either
  // direction empties the bitmap. Throws EOutOfResources when GDI cannot make it.
  void SetSize(std::int32_t width, std::int32_t height, std::uint32_t fill = 0);
  void Clear();
  // A copy of `source` (empty when it is empty).
  void Assign(const TSkinBitmap& source);
  // Replaces the picture by a Windows bitmap file read with the strict member reader; throws
  // ESkinFileError for a damaged file (the bitmap is then unchanged).
  void LoadFromBitmapFile(const std::uint8_t* data, std::size_t length);

  // Pixels as 0x00RRGGBB. Coordinates must lie inside the bitmap.
  std::uint32_t Pixel(std::int32_t x, std::int32_t y) const;
  void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t rgb);
  // Row y from the top: Width() values of 0x00RRGGBB (blue in the low byte, as GDI stores them).
  std::uint32_t* ScanLine(std::int32_t y) { return bits_ + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* ScanLine(std::int32_t y) const {
    return bits_ + static_cast<std::size_t>(y) * width_;
  }
  // Rectangle filled with one colour.
  void FillRect(const RECT& rect, std::uint32_t rgb);

 private:
  HBITMAP handle_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

// A memory device context with a bitmap selected into it, released on destruction.
class TSkinBitmapDC {
 public:
  explicit TSkinBitmapDC(const TSkinBitmap& bitmap);
  HDC Handle() const { return dc_.Get(); }

 private:
  TDeleteDC dc_;
  TSelectObject selected_;  // deselected before the device context goes
};
