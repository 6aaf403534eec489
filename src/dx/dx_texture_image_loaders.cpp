/*
 * Fills a texture image from a stream by offering it to a list of loaders in turn. A loader
 * returns false when the data is not its format, and the next one is tried from the same position;
 * an exception means it took the data but could not read it, and ends the search. Two loaders are
 * built in, one for DXT data and one for bitmaps, the latter going through a DIB that is converted
 * row by row.
 */
#include "dx/dx_texture_image_loaders.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dx/dib.h"
#include "dx/dx_messages.h"
#include "dx/dxt_format.h"
#include "framework/streams.h"

namespace {

std::vector<TDXTextureImageLoader>& Loaders() {
  // Built on first use, so a loader may be registered during static initialisation of another
  // source. Those added later are asked after these two.
  static std::vector<TDXTextureImageLoader> List{LoadDXTTextureImage, LoadBMPTextureImage};
  return List;
}

// Reads up to Count bytes from the current position and puts the stream back.
std::vector<std::uint8_t> Peek(TStream& Stream, std::int32_t Count) {
  std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(Count));
  const std::int64_t Start = Stream.Position();
  const std::int32_t Got = Stream.Read(Bytes.data(), Count);
  Stream.SetPosition(Start);
  // A short or failed read gives fewer bytes or none, so callers must check the size.
  Bytes.resize(static_cast<std::size_t>(std::max(Got, 0)));
  return Bytes;
}

}  // namespace

void RegisterDXTextureImageLoader(TDXTextureImageLoader Loader) {
  std::vector<TDXTextureImageLoader>& List = Loaders();
  if (std::find(List.begin(), List.end(), Loader) == List.end()) List.push_back(Loader);
}

void UnregisterDXTextureImageLoader(TDXTextureImageLoader Loader) {
  std::vector<TDXTextureImageLoader>& List = Loaders();
  List.erase(std::remove(List.begin(), List.end(), Loader), List.end());
}

void LoadDXTextureImage(TDXTextureImage& Image, TStream& Stream) {
  const std::int64_t Start = Stream.Position();
  // A copy: a loader may register or unregister others while it runs.
  const std::vector<TDXTextureImageLoader> List = Loaders();
  for (TDXTextureImageLoader Loader : List) {
    if (Loader(Stream, Image)) return;
    // A loader that declined may already have filled the image or moved the stream; both are put
    // back.
    Image.Clear();
    Stream.SetPosition(Start);
  }
  throw EDXTextureImageError(dxmsg::SNotSupportGraphicFile);
}

void LoadDXTextureImageFromFile(TDXTextureImage& Image, const std::string& FileName) {
  TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadDXTextureImage(Image, Stream);
}

bool LoadDXTTextureImage(TStream& Stream, TDXTextureImage& Image) {
  const std::vector<std::uint8_t> Signature = Peek(Stream, 5);
  if (!HasDXTSignature(Signature.data(), Signature.size())) return false;
  // Takes everything up to the end of the stream, not just one image.
  const std::vector<std::uint8_t> Data = Stream.ReadRemaining();
  try {
    ReadDXTFile(Data.data(), Data.size(), Image);
  } catch (const EDXTFormatError& Error) {
    // The reader may have failed partway; the caller gets an empty image and the loaders' own
    // error type.
    Image.Clear();
    throw EDXTextureImageError(Error.what());
  }
  return true;
}

bool LoadBMPTextureImage(TStream& Stream, TDXTextureImage& Image) {
  const std::vector<std::uint8_t> Signature = Peek(Stream, 2);
  if (Signature.size() < 2 || Signature[0] != 'B' || Signature[1] != 'M') return false;
  TDIB DIB;
  DIB.LoadFromStream(Stream);
  DXTextureImageFromDIB(DIB, Image);
  return true;
}

void DXTextureImageFromDIB(TDIB& DIB, TDXTextureImage& Image) {
  Image.Clear();
  // An empty DIB counts as loaded and leaves the image empty.
  if (DIB.Empty()) return;
  const int BitCount = DIB.BitCount();
  if (BitCount <= 8) {
    Image.SetSize(DXTPaletteImage, DIB.Width(), DIB.Height(), BitCount);
    // Covers the bits a pixel has: 4 bits give 15.
    Image.IndexMask = (1u << BitCount) - 1;
    Image.Palette = DIB.ColorTable;
  } else {
    Image.SetSize(DXTRGBImage, DIB.Width(), DIB.Height(), BitCount);
    if (BitCount == 16) {
      // 16-bit pixels come in several layouts, so the DIB's own masks are used.
      Image.SetChannelMasks(DIB.PixelFormat.RBitMask, DIB.PixelFormat.GBitMask, DIB.PixelFormat.BBitMask, 0);
    } else {
      // Alpha is claimed only when the DIB has it; otherwise an unused top byte of 0 would read as
      // fully transparent.
      const std::uint32_t Alpha = BitCount == 32 && DIB.HasAlphaChannel() ? 0xFF000000u : 0;
      Image.SetChannelMasks(0xFF0000, 0xFF00, 0xFF, Alpha);
    }
  }
  // Both keep rows in 32-bit words; the picture's rows are read top row first.
  const std::size_t RowBytes = static_cast<std::size_t>(std::min(Image.Pitch(), DIB.WidthBytes()));
  for (int Y = 0; Y < DIB.Height(); ++Y) std::memcpy(Image.ScanLine(Y), DIB.ScanLine(Y), RowBytes);
}
