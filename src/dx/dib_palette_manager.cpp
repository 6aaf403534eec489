#include "dx/dib_palette_manager.h"

#include <cstring>

TPaletteManager::~TPaletteManager() {
  for (TPaletteItem& item : items_) DeleteObject(item.palette);
}

HPALETTE TPaletteManager::CreatePalette(const TRGBQuads& ColorTable, int Count) {
  if (Count < 0) Count = 0;
  if (Count > 256) Count = 256;
  std::uint32_t checksum = 0;
  for (int i = 0; i < Count; ++i) checksum += ColorTable[i].rgbBlue + ColorTable[i].rgbGreen + ColorTable[i].rgbRed;

  for (TPaletteItem& item : items_) {
    if (item.checksum == checksum && item.colorTableCount == Count &&
        std::memcmp(item.colorTable.data(), ColorTable.data(), 4 * static_cast<size_t>(Count)) == 0) {
      ++item.refCount;
      return item.palette;
    }
  }

  std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * 256, 0);
  LOGPALETTE* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(Count);
  for (int i = 0; i < Count; ++i) {
    logical->palPalEntry[i].peRed = ColorTable[i].rgbRed;
    logical->palPalEntry[i].peGreen = ColorTable[i].rgbGreen;
    logical->palPalEntry[i].peBlue = ColorTable[i].rgbBlue;
    logical->palPalEntry[i].peFlags = 0;
  }
  HPALETTE palette = ::CreatePalette(logical);
  if (!palette) return nullptr;
  items_.push_back(TPaletteItem{checksum, palette, 1, ColorTable, Count});
  return palette;
}

void TPaletteManager::DeletePalette(HPALETTE& Handle) {
  if (!Handle) return;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].palette != Handle) continue;
    if (--items_[i].refCount <= 0) {
      DeleteObject(items_[i].palette);
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    break;
  }
  Handle = nullptr;
}

// Pictures held by forms may be freed while the program ends, after the objects of this file
// would be destroyed: the manager therefore stays until the process is gone, and the system
// frees its palettes with it.
TPaletteManager& PaletteManager() {
  static TPaletteManager* manager = new TPaletteManager;
  return *manager;
}
