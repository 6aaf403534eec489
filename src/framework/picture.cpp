// Icons, the picture that holds any graphic, and the registry of graphic classes.
#include <windows.h>

#include <cstring>

#include "framework/graphics.h"
#include "framework/jpeg.h"
#include "framework/filer.h"
#include "framework/scope_guards.h"
#include "framework/streams.h"

// ---------------------------------------------------------------------------------------------
// Icon

namespace {

[[noreturn]] void InvalidIcon() { throw EInvalidGraphic("Icon image is not valid"); }

#pragma pack(push, 1)
// Packed to match the bytes in an icon file, since it is copied to and from them with memcpy: 6
// bytes here, then 16 for each entry.
struct IconDirectory {
  WORD Reserved;
  WORD Type;
  WORD Count;
};
struct IconDirectoryEntry {
  BYTE Width;
  BYTE Height;
  BYTE ColorCount;
  BYTE Reserved;
  WORD Planes;
  WORD BitCount;
  DWORD BytesInRes;
  DWORD ImageOffset;
};
#pragma pack(pop)

}  // namespace

TIcon::~TIcon() { Reset(); }

// Frees the icon and the file bytes kept with it but reports no change; callers that need to
// report one call Changed afterwards.
void TIcon::Reset() {
  if (icon_) DestroyIcon(icon_);
  icon_ = nullptr;
  width_ = height_ = 0;
  data_.clear();
}

void TIcon::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }
void TIcon::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of an icon"); }

// Takes ownership of the handle, which Reset or the destructor later destroys. Passing the handle
// already held must return early, because Reset would destroy it before it was stored again.
void TIcon::SetHandle(HICON icon) {
  if (icon == icon_) return;
  Reset();
  icon_ = icon;
  if (icon) {
    ICONINFO info{};
    if (GetIconInfo(icon, &info)) {
      // The icon's two bitmaps are copies made for this call.
      const TGdiObject<HBITMAP> color(info.hbmColor), mask(info.hbmMask);
      BITMAP bm{};
      if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bm, &bm)) {
        width_ = bm.bmWidth;
        height_ = bm.bmHeight;
      } else if (info.hbmMask && GetObjectA(info.hbmMask, sizeof bm, &bm)) {
        width_ = bm.bmWidth;
        // An icon without a colour bitmap keeps two masks stacked in one bitmap, so a 32x64 mask
        // means a 32x32 icon.
        height_ = bm.bmHeight / 2;
      }
    }
  }
  Changed(this);
}

// The caller becomes the owner of the handle; clearing icon_ keeps the destructor from destroying
// it. No change is reported.
HICON TIcon::ReleaseHandle() {
  HICON icon = icon_;
  icon_ = nullptr;
  width_ = height_ = 0;
  data_.clear();
  return icon;
}

void TIcon::Draw(TCanvas* canvas, const RECT& rect) {
  if (!icon_) return;
  DrawIconEx(canvas->Handle(), rect.left, rect.top, icon_, rect.right - rect.left, rect.bottom - rect.top, 0, nullptr,
             DI_NORMAL);
}

// Reads the rest of the stream and checks all of it before touching the current icon, so invalid
// data throws and leaves the old icon in place.
void TIcon::LoadFromStream(TStream& stream) {
  std::vector<uint8_t> bytes = stream.ReadRemaining();
  if (bytes.size() < sizeof(IconDirectory)) InvalidIcon();
  IconDirectory dir;
  std::memcpy(&dir, bytes.data(), sizeof dir);
  if (dir.Reserved != 0 || dir.Type != 1 || dir.Count == 0) InvalidIcon();
  // The whole entry table must lie within the data: two images need 6 + 2 * 16 = 38 bytes.
  if (sizeof(IconDirectory) + static_cast<uint64_t>(dir.Count) * sizeof(IconDirectoryEntry) > bytes.size())
    InvalidIcon();
  // The image closest to the system icon size.
  int want = GetSystemMetrics(SM_CXICON);
  int best = -1, bestScore = 0;
  IconDirectoryEntry chosen{};
  for (int i = 0; i < dir.Count; ++i) {
    IconDirectoryEntry e;
    std::memcpy(&e, bytes.data() + sizeof dir + i * sizeof e, sizeof e);
    // The sum is made in 64 bits so that a large offset and size cannot wrap round and pass. One
    // bad entry rejects the file, even if another image would have been chosen.
    if (static_cast<uint64_t>(e.ImageOffset) + e.BytesInRes > bytes.size() || e.BytesInRes < sizeof(BITMAPINFOHEADER))
      InvalidIcon();
    int w = e.Width ? e.Width : 256;
    // The lowest score wins. Width counts 64 per pixel, so it outweighs depths up to 32 bits,
    // which only settle equal widths. With 32 wanted, 32 pixels at 32 bits scores -32, at 8 bits
    // -8, and 48 pixels at 32 bits 992. The earlier entry wins a tie.
    int score = std::abs(w - want) * 64 - e.BitCount;
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
      chosen = e;
    }
  }
  HICON icon = CreateIconFromResourceEx(bytes.data() + chosen.ImageOffset, chosen.BytesInRes, TRUE, 0x00030000, 0, 0,
                                        LR_DEFAULTCOLOR);
  if (!icon) InvalidIcon();
  SetHandle(icon);
  // Kept so that saving gives back the whole file with all its images. It must follow SetHandle,
  // which clears data_ through Reset.
  data_ = std::move(bytes);
}

void TIcon::SaveToStream(TStream& stream) {
  if (!data_.empty()) {
    stream.WriteBuffer(data_.data(), static_cast<int32_t>(data_.size()));
    return;
  }
  if (!icon_) return;
  // One 32-bit image with its mask, made from the handle.
  ICONINFO info{};
  if (!GetIconInfo(icon_, &info)) InvalidIcon();
  const TGdiObject<HBITMAP> colorBitmap(info.hbmColor), maskBitmap(info.hbmMask);
  int w = width_, h = height_;
  const TDeleteDC memory(CreateCompatibleDC(nullptr));
  const HDC dc = memory.Get();
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = w;
  header.biHeight = h;
  header.biPlanes = 1;
  header.biBitCount = 32;
  std::vector<uint8_t> color(static_cast<size_t>(w) * h * 4);
  // GetDIBits may write to the header it is given, so it gets a copy and the one to be saved stays
  // as set.
  BITMAPINFOHEADER query = header;
  if (info.hbmColor)
    GetDIBits(dc, info.hbmColor, 0, h, color.data(), reinterpret_cast<BITMAPINFO*>(&query), DIB_RGB_COLORS);
  // Mask rows hold one bit per pixel, padded to 4 bytes: 48 pixels need 6 bytes and take 8. The
  // 32-bit colour rows need no padding.
  int maskRow = ((w + 31) / 32) * 4;
  std::vector<uint8_t> mask(static_cast<size_t>(maskRow) * h);
  // BITMAPINFO has room for one colour only, while GetDIBits writes a table of two for a 1-bit
  // image.
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD c[2];
  } maskInfo{};
  maskInfo.h = header;
  maskInfo.h.biBitCount = 1;
  if (info.hbmMask) GetDIBits(dc, info.hbmMask, 0, h, mask.data(), reinterpret_cast<BITMAPINFO*>(&maskInfo), DIB_RGB_COLORS);
  // An icon image states the height of colour and mask together. It is doubled only now because
  // the GetDIBits calls above need headers with the real height.
  header.biHeight = h * 2;
  header.biSizeImage = static_cast<DWORD>(color.size() + mask.size());
  IconDirectory dir{0, 1, 1};
  IconDirectoryEntry entry{};
  // The size fields are single bytes, in which 0 stands for 256; LoadFromStream reads the width
  // the same way.
  entry.Width = static_cast<BYTE>(w >= 256 ? 0 : w);
  entry.Height = static_cast<BYTE>(h >= 256 ? 0 : h);
  entry.Planes = 1;
  entry.BitCount = 32;
  // For a 32x32 icon this is 40 + 4096 + 128 = 4264 bytes, starting at offset 6 + 16 = 22.
  entry.BytesInRes = static_cast<DWORD>(sizeof header + color.size() + mask.size());
  entry.ImageOffset = sizeof dir + sizeof entry;
  stream.WriteBuffer(&dir, sizeof dir);
  stream.WriteBuffer(&entry, sizeof entry);
  stream.WriteBuffer(&header, sizeof header);
  stream.WriteBuffer(color.data(), static_cast<int32_t>(color.size()));
  stream.WriteBuffer(mask.data(), static_cast<int32_t>(mask.size()));
}

void TIcon::Assign(TPersistent* source) {
  if (!source) {
    Reset();
    Changed(this);
    return;
  }
  if (auto other = dynamic_cast<TIcon*>(source)) {
    if (other == this) return;
    std::vector<uint8_t> data = other->data_;
    // CopyIcon makes a separate handle, so each object destroys its own. The file bytes are set
    // afterwards because SetHandle clears them.
    SetHandle(other->icon_ ? CopyIcon(other->icon_) : nullptr);
    data_ = std::move(data);
    return;
  }
  TGraphic::Assign(source);
}

// ---------------------------------------------------------------------------------------------
// Graphic classes

namespace {

// Extension is kept in lower case without the dot, the form in which lookups compare it.
struct FileFormat {
  std::string Extension;
  std::string Description;
  TGraphicClass Class;
};

struct GraphicRegistry {
  std::vector<TGraphicClass> Classes;
  std::vector<FileFormat> Files;
  std::vector<std::pair<UINT, TGraphicClass>> Clipboard;

  GraphicRegistry() {
    Classes = {TBitmap::StaticClass(), TIcon::StaticClass(), TJPEGImage::StaticClass()};
    Files = {{"bmp", "Bitmaps", TBitmap::StaticClass()},
             {"ico", "Icons", TIcon::StaticClass()},
             {"jpg", "JPEG Image File", TJPEGImage::StaticClass()},
             {"jpeg", "JPEG Image File", TJPEGImage::StaticClass()}};
    Clipboard = {{CF_DIB, TBitmap::StaticClass()}, {CF_BITMAP, TBitmap::StaticClass()}};
  }
};

// Built on first use, so classes can be registered from static initialisers elsewhere without
// depending on their order.
GraphicRegistry& Registry() {
  static GraphicRegistry registry;
  return registry;
}

std::string Extension(const std::string& fileName) {
  size_t dot = fileName.find_last_of('.');
  size_t slash = fileName.find_last_of("\\/");
  // A dot before the last slash belongs to a folder: "C:\a.b\file" has no extension, while
  // "photo.JPG" gives "jpg".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
  return LowerCase(fileName.substr(dot + 1));
}

void AddClass(TGraphicClass graphicClass) {
  auto& classes = Registry().Classes;
  if (std::find(classes.begin(), classes.end(), graphicClass) == classes.end()) classes.push_back(graphicClass);
}

}  // namespace

// The caller owns the new object. A null class, one not derived from TGraphic or one that cannot
// be created throws.
TGraphic* NewGraphic(TGraphicClass graphicClass) {
  if (!graphicClass || !graphicClass->InheritsFrom(TGraphic::StaticClass()) || !graphicClass->CanCreate())
    throw EInvalidGraphic("Invalid graphic class " + (graphicClass ? graphicClass->ClassName() : std::string("(none)")));
  TObject* object = graphicClass->CreateInstance();
  TGraphic* graphic = dynamic_cast<TGraphic*>(object);
  if (!graphic) {
    delete object;
    throw EInvalidGraphic("Invalid graphic class " + graphicClass->ClassName());
  }
  return graphic;
}

void TPicture::RegisterGraphicClass(TGraphicClass graphicClass) {
  if (!graphicClass || !graphicClass->InheritsFrom(TGraphic::StaticClass()))
    throw EInvalidGraphic("Invalid graphic class");
  AddClass(graphicClass);
}

// Also registers the class, so that ReadData can find it by name. An extension already known gets
// the new description and class instead of a second entry.
void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  TGraphicClass graphicClass) {
  RegisterGraphicClass(graphicClass);
  std::string ext = LowerCase(extension);
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  for (FileFormat& f : Registry().Files)
    if (f.Extension == ext) {
      f.Description = description;
      f.Class = graphicClass;
      return;
    }
  Registry().Files.push_back(FileFormat{ext, description, graphicClass});
}

void TPicture::RegisterClipboardFormat(UINT format, TGraphicClass graphicClass) {
  RegisterGraphicClass(graphicClass);
  for (auto& c : Registry().Clipboard)
    if (c.first == format) {
      c.second = graphicClass;
      return;
    }
  Registry().Clipboard.emplace_back(format, graphicClass);
}

// Removes the class from all three lists; pictures already holding such a graphic keep it.
void TPicture::UnregisterGraphicClass(TGraphicClass graphicClass) {
  GraphicRegistry& r = Registry();
  r.Classes.erase(std::remove(r.Classes.begin(), r.Classes.end(), graphicClass), r.Classes.end());
  r.Files.erase(std::remove_if(r.Files.begin(), r.Files.end(), [&](const FileFormat& f) { return f.Class == graphicClass; }),
                r.Files.end());
  r.Clipboard.erase(std::remove_if(r.Clipboard.begin(), r.Clipboard.end(),
                                   [&](const std::pair<UINT, TGraphicClass>& c) { return c.second == graphicClass; }),
                    r.Clipboard.end());
}

TGraphicClass TPicture::FindGraphicClass(const std::string& className) {
  for (TGraphicClass c : Registry().Classes)
    if (SameText(c->ClassName(), className)) return c;
  return nullptr;
}

TGraphicClass TPicture::GraphicClassForExtension(const std::string& extension) {
  std::string ext = LowerCase(extension);
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  for (const FileFormat& f : Registry().Files)
    if (f.Extension == ext) return f.Class;
  return nullptr;
}

bool TPicture::SupportsClipboardFormat(UINT format) {
  for (auto& c : Registry().Clipboard)
    if (c.first == format) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Picture

TPicture::~TPicture() { delete graphic_; }

// Takes ownership of the graphic. The new one is in place before the old is deleted, so graphic_
// never points to a freed object, and OnChange comes last. The current graphic must not be passed,
// as it would be deleted.
void TPicture::ReplaceGraphic(TGraphic* graphic) {
  TGraphic* old = graphic_;
  graphic_ = graphic;
  if (graphic_) graphic_->OnChange = [this](TObject* sender) { GraphicChanged(sender); };
  delete old;
  OnChange(this);
}

void TPicture::GraphicChanged(TObject*) { OnChange(this); }

// Stores a copy, so the caller keeps its own graphic. If copying throws, the copy is freed and the
// picture stays as it was.
void TPicture::SetGraphic(TGraphic* graphic) {
  if (!graphic) {
    ReplaceGraphic(nullptr);
    return;
  }
  if (graphic == graphic_) return;
  TGraphic* copy = NewGraphic(graphic->ClassType());
  try {
    copy->Assign(graphic);
  } catch (...) {
    delete copy;
    throw;
  }
  ReplaceGraphic(copy);
}

// Never returns null: a graphic of another kind, or none, is replaced by an empty bitmap, which
// discards the old content and fires OnChange. Icon works the same way.
TBitmap* TPicture::Bitmap() {
  if (!dynamic_cast<TBitmap*>(graphic_)) ReplaceGraphic(new TBitmap);
  return static_cast<TBitmap*>(graphic_);
}

TIcon* TPicture::Icon() {
  if (!dynamic_cast<TIcon*>(graphic_)) ReplaceGraphic(new TIcon);
  return static_cast<TIcon*>(graphic_);
}

void TPicture::LoadFromFile(const std::string& fileName) {
  std::string ext = Extension(fileName);
  TGraphicClass cls = GraphicClassForExtension(ext);
  if (!cls) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
  // Loaded on the side first, so a failed load frees the new graphic and leaves the current one.
  std::unique_ptr<TGraphic> graphic(NewGraphic(cls));
  graphic->LoadFromFile(fileName);
  ReplaceGraphic(graphic.release());
}

void TPicture::SaveToFile(const std::string& fileName) {
  if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) {
  TGraphicClass cls = nullptr;
  for (auto& c : Registry().Clipboard)
    if (c.first == format) cls = c.second;
  if (!cls) throw EInvalidGraphic("Unsupported clipboard format");
  std::unique_ptr<TGraphic> graphic(NewGraphic(cls));
  graphic->LoadFromClipboardFormat(format, data, palette);
  ReplaceGraphic(graphic.release());
}

void TPicture::SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) {
  if (graphic_) graphic_->SaveToClipboardFormat(format, data, palette);
}

// A picture passes on its graphic, to be copied by SetGraphic; an empty picture or a null source
// empties this one.
void TPicture::Assign(TPersistent* source) {
  if (!source) {
    SetGraphic(nullptr);
  } else if (auto picture = dynamic_cast<TPicture*>(source)) {
    if (picture != this) SetGraphic(picture->graphic_);
  } else if (auto graphic = dynamic_cast<TGraphic*>(source)) {
    SetGraphic(graphic);
  } else {
    TPersistent::Assign(source);
  }
}

void TPicture::AssignTo(TPersistent* dest) {
  if (graphic_ && dynamic_cast<TGraphic*>(dest)) {
    dest->Assign(graphic_);
    return;
  }
  TPersistent::AssignTo(dest);
}

void TPicture::ReadData(TStream& stream) {
  // WriteData writes nothing for an empty picture, so no remaining bytes means no graphic.
  if (stream.Size() - stream.Position() <= 0) {
    ReplaceGraphic(nullptr);
    return;
  }
  // The data starts with a length byte and the class name, which selects the class that reads the
  // rest. A five-letter name takes 6 bytes.
  uint8_t length = stream.ReadByte();
  std::string className(length, '\0');
  if (length) stream.ReadBuffer(&className[0], length);
  TGraphicClass cls = FindGraphicClass(className);
  if (!cls) throw EInvalidGraphic("Unknown picture format '" + className + "'");
  std::unique_ptr<TGraphic> graphic(NewGraphic(cls));
  graphic->ReadData(stream);
  ReplaceGraphic(graphic.release());
}

void TPicture::WriteData(TStream& stream) {
  if (!graphic_) return;
  const std::string& name = graphic_->ClassName();
  // The length is a single byte, so a class name must not exceed 255 characters.
  stream.WriteByte(static_cast<uint8_t>(name.size()));
  stream.WriteBuffer(name.data(), static_cast<int32_t>(name.size()));
  graphic_->WriteData(stream);
}

void TPicture::DefineProperties(TFiler* filer) {
  filer->DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, graphic_ != nullptr);
}
