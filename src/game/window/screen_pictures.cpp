#include "game/window/screen_pictures.h"

#include <cstdint>
#include <string>

#include "dx/dxdraw.h"
#include "dx/picture_collection.h"
#include "framework/classes.h"
#include "framework/graphics.h"
#include "framework/jpeg.h"

namespace screen_pictures {

namespace {

TCustomDXImageList* ListOf(TComponent* list) { return dynamic_cast<TCustomDXImageList*>(list); }

TPictureCollectionItem* Item(TComponent* list, const std::string& name) {
  TCustomDXImageList* images = ListOf(list);
  if (!images || images->Items()->IndexOf(name) < 0) return nullptr;
  return images->Items()->Find(name);
}

TPictureCollectionItem* ItemAt(TComponent* list, int index) {
  TCustomDXImageList* images = ListOf(list);
  if (!images || index < 0 || index >= images->Items()->Count()) return nullptr;
  return images->Items()->Items(index);
}

}  // namespace

bool LoadPictureFromFile(TComponent* list, const std::string& name, const std::string& fileName,
                         std::int64_t maxPixels, std::uint64_t maxBytes) {
  TPictureCollectionItem* item = ItemAt(list, IndexOf(list, name));
  if (!item) return false;
  // The whole file is read before its header is: a file larger than any picture of the allowed
  // size is not read at all. (A file that is not there is left to the reading, which says so.)
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (GetFileAttributesExA(fileName.c_str(), GetFileExInfoStandard, &attributes)) {
    const std::uint64_t bytes = static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32 | attributes.nFileSizeLow;
    if (bytes > maxBytes)
      throw EInvalidGraphic("The picture \"" + fileName + "\" has " + std::to_string(bytes) + " bytes, more than the " +
                            std::to_string(maxBytes) + " it can use");
  }
  // Read into a picture of our own first, so that a file that cannot be read leaves the list's
  // picture as it was.
  TPicture loaded;
  loaded.LoadFromFile(fileName);
  // A JPEG's size comes from its header: a few bytes may declare a picture of gigabytes.
  const std::int64_t pixels = static_cast<std::int64_t>(loaded.Width()) * loaded.Height();
  if (pixels > maxPixels)
    throw EInvalidGraphic("The picture \"" + fileName + "\" has " + std::to_string(loaded.Width()) + " x " +
                          std::to_string(loaded.Height()) + " pixels, more than the " + std::to_string(maxPixels) +
                          " it can use");
  // A JPEG is decoded only when first drawn: decode the player's file now, so that one whose
  // pixels do not decode is refused here rather than failing at every drawing of the screen.
  if (auto* jpeg = dynamic_cast<TJPEGImage*>(loaded.Graphic())) jpeg->DIBNeeded();
  item->Picture()->Assign(&loaded);
  // The player's picture is one whole pattern, whatever its size.
  item->SetPatternWidth(0);
  item->SetPatternHeight(0);
  return true;
}

int IndexOf(TComponent* list, const std::string& name) {
  TCustomDXImageList* images = ListOf(list);
  return images ? images->Items()->IndexOf(name) : -1;
}

int PatternCount(TComponent* list, const std::string& name) {
  TPictureCollectionItem* item = Item(list, name);
  return item ? item->PatternCount() : 0;
}

int PatternCountAt(TComponent* list, int index) {
  TPictureCollectionItem* item = ItemAt(list, index);
  return item ? item->PatternCount() : 0;
}

int Width(TComponent* list, const std::string& name) {
  TPictureCollectionItem* item = Item(list, name);
  return item ? item->Width() : 0;
}

int Height(TComponent* list, const std::string& name) {
  TPictureCollectionItem* item = Item(list, name);
  return item ? item->Height() : 0;
}

void SetPatternWidth(TComponent* list, const std::string& name, int width) {
  if (TPictureCollectionItem* item = Item(list, name)) item->SetPatternWidth(width);
}

void Draw(TComponent* list, const std::string& name, TDirectDrawSurface* dest, int x, int y, int pattern) {
  TPictureCollectionItem* item = Item(list, name);
  if (item && dest) item->Draw(dest, x, y, pattern);
}

void DrawAt(TComponent* list, int index, TDirectDrawSurface* dest, int x, int y, int pattern) {
  TPictureCollectionItem* item = ItemAt(list, index);
  if (item && dest) item->Draw(dest, x, y, pattern);
}

void StretchDraw(TComponent* list, const std::string& name, TDirectDrawSurface* dest, const RECT& rect,
                 int pattern) {
  TPictureCollectionItem* item = Item(list, name);
  if (item && dest) item->StretchDraw(dest, rect, pattern);
}

void DrawAlphaAt(TComponent* list, int index, TDirectDrawSurface* dest, const RECT& rect, int pattern, int alpha) {
  TPictureCollectionItem* item = ItemAt(list, index);
  if (item && dest) item->DrawAlpha(dest, rect, pattern, alpha);
}

void Restore(TComponent* list) {
  if (TCustomDXImageList* images = ListOf(list)) images->Items()->Restore();
}

const RGBQUAD* ColorTable(TComponent* list) {
  TCustomDXImageList* images = ListOf(list);
  return images ? images->Items()->ColorTable : nullptr;
}

}  // namespace screen_pictures
