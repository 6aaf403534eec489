// TDIB: a picture whose pixels live in a Windows device-independent bitmap, either a DIB section
// (so that GDI can draw on it through a canvas) or a plain memory block. It holds 1-, 4-, 8-,
// 16-, 24- and 32-bit images, gives direct access to rows and pixels, converts between bit
// counts, shares its pixel data between copies until one of them writes, and keeps run-length
// compressed data as read until the pixels are needed.
//
// Rows are stored bottom-up; ScanLine(0) is the top row of the picture. Pixels reads and writes
// palette indexes for up to 8 bits, the stored word or double word for 16 and 32 bits, and for
// 24 bits red in the low byte (the order of a GDI colour reference) while memory holds blue,
// green, red.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dx/pixel_format.h"
#include "framework/graphics.h"

class TStream;

// The image data that one or more TDIB share. Made and released only by TDIB.
class TDIBSharedImage {
 public:
  TDIBSharedImage() = default;
  ~TDIBSharedImage();
  TDIBSharedImage(const TDIBSharedImage&) = delete;
  TDIBSharedImage& operator=(const TDIBSharedImage&) = delete;

  // Allocates an image. Raises EInvalidGraphicOperation "PixelFormat in invalid" or "Bitcount in
  // invalid (%d)" for a combination the bitmap does not hold; EOutOfResources "DIB cannot be
  // made" when no DIB section can be made; std::bad_alloc when there is no memory. A compressed
  // image gets its memory from AttachCompressedData. The pixels start black, unless the caller
  // says it writes every byte of them itself (`PixelsFilledByCaller`): a memory image then skips
  // clearing memory about to be overwritten.
  void NewImage(int Width, int Height, int BitCount, const TDIBPixelFormat& PixelFormat,
                const TRGBQuads& ColorTable, bool MemoryImage, bool Compressed, bool PixelsFilledByCaller = false);
  // Takes the run-length data of a compressed image (its size becomes the image size).
  void AttachCompressedData(std::vector<std::uint8_t> data);
  // Makes this a copy of Source with its own pixels (run-length data decoded).
  void Duplicate(TDIBSharedImage& Source, bool MemoryImage);

  int RefCount = 0;
  int BitCount = 0;
  std::vector<std::uint8_t> BitmapInfo;  // header, masks (16 and 32 bits), palette in use
  bool PaletteChanged = false;
  TRGBQuads ColorTable{};
  std::size_t ColorTablePos = 40;
  bool Compressed = false;
  HDC DC = nullptr;
  HBITMAP DIBSection = nullptr;
  HGDIOBJ OldBitmap = nullptr;
  int Height = 0;
  bool MemoryImage = true;
  int NextLine = 0;
  HPALETTE Palette = nullptr;
  int PaletteCount = 0;
  std::uint8_t* PBits = nullptr;
  TDIBPixelFormat PixelFormat = PixelFormat888();
  std::int64_t Size = 0;
  std::uint8_t* TopPBits = nullptr;
  int Width = 0;
  int WidthBytes = 0;

 private:
  std::vector<std::uint8_t> compressedData_;
  HGLOBAL memory_ = nullptr;
};

class TDIB : public TGraphic {
  DECLARE_CLASS(TDIB, TGraphic)
 public:
  TDIB();
  ~TDIB() override;

  // Refers to the empty image.
  void Clear();
  // A new image of this size and bit count (contents not kept), keeping the memory-image choice.
  void SetSize(int Width, int Height, int BitCount);

  bool Empty() const override;
  int Width() const override;
  int Height() const override;
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;
  int BitCount() const;
  // Converts the picture to another bit count; below 1 clears it.
  void SetBitCount(int Value);
  std::int64_t Size() const;
  int WidthBytes() const;
  int NextLine() const;
  int PaletteCount() const;

  // Pixel memory (the bottom row first) and the top row, for writing: the image is unshared
  // and decoded first, and pending GDI drawing flushed.
  void* PBits();
  void* TopPBits();
  // Row Y, 0 the top row. Raises EInvalidGraphicOperation "Index of the scanning line exceeded
  // the range. (%d)" outside the picture.
  void* ScanLine(int Y);
  // 0 outside the picture.
  std::uint32_t Pixels(int X, int Y);
  // Ignored outside the picture.
  void SetPixels(int X, int Y, std::uint32_t Value);

  HPALETTE Palette() const override;
  // Takes ownership of the palette: its entries become ColorTable, then UpdatePalette.
  void SetPalette(HPALETTE Value) override;
  // Applies ColorTable to the image.
  void UpdatePalette();

  // A canvas drawing into the picture (the image becomes a DIB section).
  TCanvas* Canvas();
  // Copies the Source part of the picture, unscaled, to (X, Y) on the device context (SRCCOPY).
  // A picture held in memory is read where it is: it does not become a DIB section.
  void CopyRect(HDC DC, int X, int Y, const RECT& Source);
  const BITMAPINFO* BitmapInfo() const;
  int BitmapInfoSize() const;

  void Draw(TCanvas* ACanvas, const RECT& Rect) override;
  void Assign(TPersistent* Source) override;

  // True for a 32-bit picture with some non-zero top byte.
  bool HasAlphaChannel();
  // An 8-bit grey picture of the top bytes, or nullptr without an alpha channel. The caller owns it.
  TDIB* CreateAlphaMap();
  // Scales the picture to Width x Height through a resampling filter (0..6, see
  // resample_filters.h); the result is a 24-bit picture.
  void Resize(int Width, int Height, int Filter);

  // Stored picture data (a packed DIB), BMP files and CF_DIB clipboard blocks.
  void ReadData(TStream& Stream) override;
  void WriteData(TStream& Stream) override;
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) override;
  void LoadFromClipboardFormat(UINT AFormat, HANDLE AData, HPALETTE APalette) override;
  void SaveToClipboardFormat(UINT& AFormat, HANDLE& AData, HPALETTE& APalette) override;
  void DefineProperties(TFiler* Filer) override;

  // The palette used by the next allocation and by UpdatePalette.
  TRGBQuads ColorTable{};
  // The pixel format used by the next allocation.
  TDIBPixelFormat PixelFormat = PixelFormat888();

  // The shared image (for tests that look at sharing).
  const TDIBSharedImage* Image() const { return image_; }

 private:
  class TDIBCanvas;
  friend class TDIBCanvas;

  void SetImage(TDIBSharedImage* Value);
  void AllocImage(int Width, int Height, int BitCount, bool MemoryImage);
  // Before a write: a shared or compressed image is replaced by a private, decoded copy.
  void Changing();
  // Pixels for reading: compressed data are decoded (the image is not unshared otherwise).
  void Decompress();
  // The canvas needs a DIB section.
  void CanvasChanging();
  void MakeDIBSection();
  void FlushGDI() const;
  void ReadPackedDIB(TStream& Stream);

  TDIBSharedImage* image_ = nullptr;
  std::unique_ptr<TCanvas> canvas_;
};

// The run-length data of a compressed image decoded into an uncompressed one of the same size.
void DecompressDIBImage(const TDIBSharedImage& Source, TDIBSharedImage& Dest);
