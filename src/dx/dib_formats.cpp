// The byte formats of TDIB: the packed DIB of stored picture data and CF_DIB clipboard blocks,
// and the BMP file. The readers take every size from the data through the checked header reader
// (dib_stream_format.h), so that damaged or hostile data raise "DIB is invalid" or the
// allocation's own messages instead of reading or allocating beyond what the data hold.
#include <cstring>
#include <new>
#include <string>

#include "dx/dib.h"
#include "dx/dib_stream_format.h"
#include "dx/global_memory_stream.h"
#include "framework/filer.h"
#include "framework/scope_guards.h"
#include "framework/streams.h"

namespace {

// The header reader's byte source over a framework stream; data that end early raise the
// stream's own read error.
class TStreamDIBSource : public DIBByteSource {
 public:
  explicit TStreamDIBSource(TStream& stream) : stream_(stream) {}

  std::size_t Read(void* buffer, std::size_t count) override {
    std::size_t total = 0;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    while (total < count) {
      const std::int32_t got = stream_.Read(bytes + total, static_cast<std::int32_t>(count - total));
      if (got <= 0) break;
      total += static_cast<std::size_t>(got);
    }
    return total;
  }
  void ReadExact(void* buffer, std::size_t count) override {
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    // ReadBuffer takes 32-bit counts; pixel data are read in pieces.
    while (count > 0) {
      const std::size_t piece = count > 0x40000000u ? 0x40000000u : count;
      stream_.ReadBuffer(bytes, static_cast<std::int32_t>(piece));
      bytes += piece;
      count -= piece;
    }
  }
  void Skip(std::uint64_t count) override {
    if (count > Remaining()) FailShortRead();
    stream_.Seek(static_cast<std::int64_t>(count), TSeekOrigin::soCurrent);
  }
  std::uint64_t Remaining() const override {
    const std::int64_t left = stream_.Size() - stream_.Position();
    return left > 0 ? static_cast<std::uint64_t>(left) : 0;
  }
  [[noreturn]] void FailShortRead() override { throw EReadError("Stream read error"); }

 private:
  TStream& stream_;
};

[[noreturn]] void RaiseGraphicError(const EDIBFormatError& error) {
  switch (error.kind()) {
    case DIBError::InvalidBitCount:
    case DIBError::InvalidPixelFormat:
      throw EInvalidGraphicOperation(error.what());
    case DIBError::ShortRead:
      throw EReadError(error.what());
    case DIBError::InvalidDIB:
    default:
      throw EInvalidGraphic(error.what());
  }
}

// The picture format registration: stored data name the class "TDIB", files the extension
// "dib", the clipboard CF_DIB; all withdrawn at program end.
struct TDIBRegistration {
  TDIBRegistration() {
    TPicture::RegisterFileFormat("dib", "Device Independent Bitmap", TDIB::StaticClass());
    TPicture::RegisterClipboardFormat(CF_DIB, TDIB::StaticClass());
  }
  ~TDIBRegistration() { TPicture::UnregisterGraphicClass(TDIB::StaticClass()); }
};
const TDIBRegistration dibRegistration;

}  // namespace

void TDIB::ReadPackedDIB(TStream& Stream) {
  TStreamDIBSource source(Stream);
  PackedDIBHeader header;
  std::unique_ptr<TDIBSharedImage> image(new TDIBSharedImage);
  try {
    if (!ReadPackedDIBHeader(source, header)) {
      Clear();
      return;
    }
    // The header was checked to have every pixel byte in the stream: an uncompressed image is
    // filled whole by the read below (a short read discards the image).
    image->NewImage(header.width, header.height, header.bitCount, header.pixelFormat, header.colorTable,
                    image_->MemoryImage, header.compressed(), !header.compressed());
    if (header.compressed()) {
      std::vector<std::uint8_t> data(header.imageSize);
      ReadPackedDIBRunLengthData(source, header, data.data());
      image->AttachCompressedData(std::move(data));
    } else if (image->PBits) {
      ReadPackedDIBPixels(source, header, image->PBits);
    }
  } catch (const EDIBFormatError& error) {
    RaiseGraphicError(error);
  }
  SetImage(image.release());
}

void TDIB::ReadData(TStream& Stream) { ReadPackedDIB(Stream); }

void TDIB::WriteData(TStream& Stream) {
  if (Empty()) return;
  FlushGDI();
  Stream.WriteBuffer(image_->BitmapInfo.data(), static_cast<std::int32_t>(image_->BitmapInfo.size()));
  Stream.WriteBuffer(image_->PBits, static_cast<std::int32_t>(image_->Size));
}

void TDIB::SaveToStream(TStream& Stream) {
  if (Empty()) return;
  const std::vector<std::uint8_t> header = MakeBMPFileHeader(static_cast<std::uint32_t>(image_->BitmapInfo.size()),
                                                             static_cast<std::uint32_t>(image_->Size));
  Stream.WriteBuffer(header.data(), static_cast<std::int32_t>(header.size()));
  WriteData(Stream);
}

void TDIB::LoadFromStream(TStream& Stream) {
  TStreamDIBSource source(Stream);
  try {
    if (!ReadBMPFileHeader(source)) return;
  } catch (const EDIBFormatError& error) {
    RaiseGraphicError(error);
  }
  ReadPackedDIB(Stream);
}

void TDIB::SaveToClipboardFormat(UINT& AFormat, HANDLE& AData, HPALETTE& APalette) {
  AFormat = CF_DIB;
  APalette = nullptr;
  TMemoryStream stream;
  WriteData(stream);
  const std::vector<std::uint8_t> bytes = stream.Bytes();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
  if (!block) throw std::bad_alloc();
  {
    const TGlobalUnlock locked(block);
    if (locked.Data() && !bytes.empty()) std::memcpy(locked.Data(), bytes.data(), bytes.size());
  }
  AData = block;
}

void TDIB::LoadFromClipboardFormat(UINT, HANDLE AData, HPALETTE) {
  TGlobalMemoryStream stream(static_cast<HGLOBAL>(AData));
  ReadPackedDIB(stream);
}

void TDIB::DefineProperties(TFiler* Filer) {
  TGraphic::DefineProperties(Filer);
  // Older stored forms hold a BMP file under "DIB": read, never written.
  Filer->DefineBinaryProperty("DIB", [this](TStream& stream) { LoadFromStream(stream); }, nullptr, false);
}
