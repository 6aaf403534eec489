/*
 * Parses a chunked texture file into a tree of images. ReadDXTFile checks the signature and
 * version and looks for the first image chunk; ReadImageBlock walks that chunk's body and calls
 * itself for sub-images. Each chunk body travels as a Range of its own, so reading one chunk
 * cannot run into the next. Errors leave as exceptions, and Image may then be partly filled.
 */
#include "dx/dxt_format.h"

#include <cstring>
#include <memory>

namespace {

const char* const InvalidDXT = "DXT file is invalid";

[[noreturn]] void Invalid() { throw EDXTFormatError(InvalidDXT); }

constexpr std::uint32_t DXTVersion = 256;
constexpr std::uint32_t ChunkEnd = 0;
constexpr std::uint32_t ChunkBlockEnd = 1;
constexpr std::uint32_t ChunkImage = 2;
constexpr std::uint32_t ChunkHeader = 257;
constexpr std::uint32_t ChunkPixels = 258;
constexpr std::uint32_t ChunkKind = 259;
constexpr std::uint32_t ChunkName = 260;
constexpr std::uint32_t ChunkTransparency = 261;

// One type byte and four 32-bit values: 1 + 4 * 4.
constexpr std::size_t HeaderBytes = 17;
// The index mask, 4 skipped bytes and 256 entries of 4 bytes: 4 + 4 + 1024.
constexpr std::size_t PaletteBytes = 1032;
constexpr std::size_t MaskBytes = 16;

// A bounded stretch of the data; every read is checked against what is left.
class Range {
 public:
  Range(const std::uint8_t* Data, std::size_t Size) : data_(Data), size_(Size) {}

  // Cannot wrap below zero, because position_ moves only after Need has passed. Need compares with
  // this difference instead of adding to position_, so a huge Count cannot overflow the test.
  std::size_t Left() const { return size_ - position_; }
  // Checks nothing itself: a caller that reads a fixed number of bytes from here must call Need
  // first.
  const std::uint8_t* Here() const { return data_ + position_; }
  void Need(std::size_t Count) const {
    if (Count > Left()) Invalid();
  }
  void Skip(std::size_t Count) {
    Need(Count);
    position_ += Count;
  }
  std::uint8_t Byte() {
    Need(1);
    return data_[position_++];
  }
  std::uint32_t DWord() {
    Need(4);
    const std::uint8_t* P = data_ + position_;
    position_ += 4;
    // Built byte by byte, so neither the alignment of the data nor the host's byte order matters.
    // The top byte is widened to unsigned first to keep the shift out of the sign bit.
    return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<std::uint32_t>(P[3]) << 24);
  }
  // The next n bytes as a range of their own; this range moves past them.
  Range Take(std::size_t Count) {
    Need(Count);
    Range Part(data_ + position_, Count);
    position_ += Count;
    return Part;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

struct Chunk {
  std::uint32_t Id;
  Range Body;
};

// Take moves In past the whole body at once, so whatever a handler leaves unread in C.Body is
// skipped without further work.
Chunk NextChunk(Range& In) {
  const std::uint32_t Id = In.DWord();
  const std::uint32_t Length = In.DWord();
  return Chunk{Id, In.Take(Length)};
}

// The image header's layout, kept until the pixels come: no memory is taken for a size the data
// do not back with bytes.
struct Layout {
  int Type = 0;
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
  int Pitch = 0;  // as computed
};

Layout ReadHeader(Range Body, TDXTextureImage& Image) {
  Body.Need(HeaderBytes);
  const int Type = Body.Byte();
  const std::uint32_t Width = Body.DWord();
  const std::uint32_t Height = Body.DWord();
  const std::uint32_t BitCount = Body.DWord();
  const std::uint32_t Pitch = Body.DWord();
  // The bit count is tested first because it is cast to int for the call. A negative pitch is the
  // sign that the layout was turned down.
  const std::int64_t Effective =
      BitCount > 32 ? -1 : DXTImagePitch(Type, Width, Height, static_cast<int>(BitCount), Pitch);
  if (Effective < 0) Invalid();
  if (Type == DXTPaletteImage) {
    Body.Need(PaletteBytes);
    Image.IndexMask = Body.DWord();
    Body.Skip(4);
    std::memcpy(Image.Palette.data(), Body.Here(), sizeof Image.Palette);
  } else {
    Body.Need(MaskBytes);
    std::uint32_t Masks[4];
    // Collects the bits claimed so far: red 0xF800 followed by green 0x0FE0 share 0x0800 and are
    // refused. The range test below leaves out 32-bit pixels, where shifting a 32-bit mask by 32
    // would be undefined.
    std::uint32_t Taken = 0;
    for (std::uint32_t& Mask : Masks) {
      Mask = Body.DWord();
      // A channel outside the pixel, or two channels sharing bits, cannot be a pixel format.
      if (BitCount < 32 && (Mask >> BitCount) != 0) Invalid();
      if (Mask & Taken) Invalid();
      Taken |= Mask;
    }
    Image.SetChannelMasks(Masks[0], Masks[1], Masks[2], Masks[3]);
  }
  return Layout{Type, static_cast<int>(Width), static_cast<int>(Height), static_cast<int>(BitCount),
                static_cast<int>(Effective)};
}

void ReadPixels(Range Body, const Layout& L, TDXTextureImage& Image) {
  // Read as signed so that a negative code appears as such in the message.
  const std::int32_t Compression = static_cast<std::int32_t>(Body.DWord());
  if (Compression != 0)
    throw EDXTFormatError("Decompression error (" + std::to_string(Compression) + ")");
  const std::size_t Bytes = static_cast<std::size_t>(L.Pitch) * static_cast<std::size_t>(L.Height);
  // Must stay ahead of SetSize, which is given the size claimed by the header.
  Body.Need(Bytes);
  // The image takes over the file's effective pitch, so the rows line up and a single copy moves
  // them all.
  Image.SetSize(L.Type, L.Width, L.Height, L.BitCount, L.Pitch);
  std::memcpy(Image.ScanLine(0), Body.Here(), Bytes);
}

// Returns only at a block-end chunk; a body that runs out before one makes NextChunk throw. Each
// turn uses up at least the 8 bytes of a chunk's identifier and length, so the loop must end.
void ReadImageBlock(Range In, TDXTextureImage& Image, int Depth) {
  bool HaveHeader = false;
  bool HavePixels = false;
  Layout L;
  for (;;) {
    Chunk C = NextChunk(In);
    switch (C.Id) {
      case ChunkBlockEnd:
        if (!HaveHeader || !HavePixels) Invalid();
        return;
      case ChunkImage: {
        // This break leaves the switch, not the loop: a sub-image of another version is passed
        // over.
        if (C.Body.DWord() != DXTVersion) break;
        // The main image has depth 0, so the deepest sub-image accepted is at depth 15.
        if (Depth + 1 >= MaxDXTNesting) Invalid();
        // The sub-image is attached only once it has been read in full; if reading throws, the
        // unique_ptr frees it and the parent never holds half an image.
        auto Sub = std::make_unique<TDXTextureImage>();
        ReadImageBlock(C.Body, *Sub, Depth + 1);
        Image.AddSubImage(std::move(Sub));
        break;
      }
      case ChunkHeader:
        // A second header would leave pixels read for another layout.
        if (HaveHeader) Invalid();
        L = ReadHeader(C.Body, Image);
        HaveHeader = true;
        break;
      case ChunkPixels:
        // ReadPixels needs the layout in L, so the header must come first, and a second set of
        // pixels is refused.
        if (!HaveHeader || HavePixels) Invalid();
        ReadPixels(C.Body, L, Image);
        HavePixels = true;
        break;
      case ChunkKind: {
        const std::uint32_t Kind = C.Body.DWord();
        // Tested before the cast, so Kind takes only these two enumerators from a file.
        if (Kind != static_cast<std::uint32_t>(TDXTextureImageKind::MipLevel) &&
            Kind != static_cast<std::uint32_t>(TDXTextureImageKind::AlphaImage))
          Invalid();
        Image.Kind = static_cast<TDXTextureImageKind>(Kind);
        Image.Level = C.Body.DWord();
        break;
      }
      case ChunkName: {
        const char* Text = reinterpret_cast<const char*>(C.Body.Here());
        const std::size_t Length = C.Body.Left();
        const void* Zero = std::memchr(Text, 0, Length);
        // A name without a zero byte takes the whole chunk body.
        Image.Name.assign(Text, Zero ? static_cast<const char*>(Zero) - Text : Length);
        break;
      }
      case ChunkTransparency:
        Image.Transparent = C.Body.Byte() != 0;
        Image.TransparentColor = C.Body.DWord();
        break;
      default:
        break;
    }
  }
}

}  // namespace

bool HasDXTSignature(const std::uint8_t* Data, std::size_t Size) {
  // The fifth byte compared is the literal's own terminating zero.
  return Size >= 5 && std::memcmp(Data, "dxt:", 5) == 0;
}

void ReadDXTFile(const std::uint8_t* Data, std::size_t Size, TDXTextureImage& Image) {
  // Done before any check, so a refused file does not leave the previous picture in Image.
  Image.Clear();
  // The signature is the text up to the first zero byte of five: exactly "dxt:".
  if (!HasDXTSignature(Data, Size)) Invalid();
  Range In(Data + 5, Size - 5);
  if (In.DWord() != DXTVersion) Invalid();
  bool HaveImage = false;
  for (;;) {
    Chunk C = NextChunk(In);
    // Only this chunk ends the loop, so a file that stops without it is refused even when its
    // image was read.
    if (C.Id == ChunkEnd) break;
    if (C.Id != ChunkImage || HaveImage) continue;
    // An image chunk of another version does not count as the image; a later one may still be
    // taken.
    if (C.Body.DWord() != DXTVersion) continue;
    ReadImageBlock(C.Body, Image, 0);
    HaveImage = true;
  }
  if (!HaveImage) Invalid();
}
