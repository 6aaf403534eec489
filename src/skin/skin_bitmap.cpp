/*
 * Makes, copies, moves and frees the pixel memory behind a skin picture, and gives GDI a device
 * context to draw on it. The handle, the pixel pointer and the size change together: either all
 * are set or the object is empty. GDI may queue drawing calls, so the methods that read or change
 * an existing picture's pixels call GdiFlush first; code that uses ScanLine directly has to do
 * that itself.
 */
#include "skin/skin_bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framework/exceptions.h"
#include "skin/bitmap_member.h"

TSkinBitmap::~TSkinBitmap() { Clear(); }

TSkinBitmap::TSkinBitmap(TSkinBitmap&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      bits_(std::exchange(other.bits_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

TSkinBitmap& TSkinBitmap::operator=(TSkinBitmap&& other) noexcept {
  if (this != &other) {
    Clear();
    handle_ = std::exchange(other.handle_, nullptr);
    bits_ = std::exchange(other.bits_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

void TSkinBitmap::Clear() {
  if (handle_) {
    // A queued drawing call may still target this memory, so the queue is emptied before the
    // bitmap goes. The bitmap must not be selected into a device context at this point, since
    // DeleteObject then fails.
    GdiFlush();
    DeleteObject(handle_);
  }
  handle_ = nullptr;
  bits_ = nullptr;
  width_ = 0;
  height_ = 0;
}

void TSkinBitmap::SetSize(std::int32_t width, std::int32_t height, std::uint32_t fill) {
  Clear();
  if (width < 1 || height < 1) return;
  // Multiplied in 64 bits, as 65536 x 65536 would overflow 32. The old picture is already gone, so
  // a throw here or below leaves the bitmap empty.
  if (static_cast<std::int64_t>(width) * height > MaxSkinBitmapPixels * 4) {
    throw EOutOfResources("A skin picture of " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels is too large.");
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  TGdiObject<HBITMAP> made(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!made || !bits) {
    throw EOutOfResources("Out of system resources: a skin picture of " + std::to_string(width) +
                          " x " + std::to_string(height) + " pixels could not be made.");
  }
  handle_ = made.Detach();
  bits_ = static_cast<std::uint32_t*>(bits);
  width_ = width;
  height_ = height;
  std::fill(bits_, bits_ + static_cast<std::size_t>(width) * height, fill & 0xFFFFFF);
}

void TSkinBitmap::Assign(const TSkinBitmap& source) {
  if (&source == this) return;
  if (source.Empty()) {
    Clear();
    return;
  }
  GdiFlush();
  SetSize(source.width_, source.height_);
  std::memcpy(bits_, source.bits_, static_cast<std::size_t>(width_) * height_ * 4);
}

void TSkinBitmap::LoadFromBitmapFile(const std::uint8_t* data, std::size_t length) {
  const TSkinBitmapPixels pixels = DecodeBitmapMember(data, length);
  SetSize(pixels.Width, pixels.Height);
  std::copy(pixels.Pixels.begin(), pixels.Pixels.end(), bits_);
}

std::uint32_t TSkinBitmap::Pixel(std::int32_t x, std::int32_t y) const {
  GdiFlush();
  // GDI drawing can leave other values in the top byte, so it is masked off.
  return ScanLine(y)[x] & 0xFFFFFF;
}

void TSkinBitmap::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t rgb) {
  GdiFlush();
  ScanLine(y)[x] = rgb & 0xFFFFFF;
}

void TSkinBitmap::FillRect(const RECT& rect, std::uint32_t rgb) {
  GdiFlush();
  const std::int32_t left = std::max<std::int32_t>(rect.left, 0);
  const std::int32_t top = std::max<std::int32_t>(rect.top, 0);
  const std::int32_t right = std::min<std::int32_t>(rect.right, width_);
  const std::int32_t bottom = std::min<std::int32_t>(rect.bottom, height_);
  for (std::int32_t y = top; y < bottom; ++y) {
    // A rectangle wholly to the right gives an empty range instead of a reversed one: with width 8
    // and left 10, right becomes 8 and the fill runs from 10 to 10.
    std::fill(ScanLine(y) + left, ScanLine(y) + std::max(left, right), rgb & 0xFFFFFF);
  }
}

namespace {

HDC MadeDC() {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) throw EOutOfResources("Out of system resources: no device context for a skin picture.");
  return dc;
}

}  // namespace

TSkinBitmapDC::TSkinBitmapDC(const TSkinBitmap& bitmap) : dc_(MadeDC()), selected_(dc_.Get(), bitmap.Handle()) {}
