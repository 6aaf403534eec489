// One logical palette per distinct colour table, shared process-wide: pictures with the same
// table get the same palette handle, which lives until the last of them lets go of it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "dx/pixel_format.h"

class TPaletteManager {
 public:
  TPaletteManager() = default;
  ~TPaletteManager();
  TPaletteManager(const TPaletteManager&) = delete;
  TPaletteManager& operator=(const TPaletteManager&) = delete;

  // A palette of the first Count entries of the table: an existing one with the same entries
  // (found by their checksum, then compared) gains a reference; otherwise a new one is made.
  HPALETTE CreatePalette(const TRGBQuads& ColorTable, int Count);
  // Lets go of one reference (the palette is deleted at the last) and sets Handle to 0.
  void DeletePalette(HPALETTE& Handle);

  // Number of palettes held (for tests).
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  struct TPaletteItem {
    std::uint32_t checksum;
    HPALETTE palette;
    std::int32_t refCount;
    TRGBQuads colorTable;
    int colorTableCount;
  };
  std::vector<TPaletteItem> items_;
};

// The manager of the process, made on first use.
TPaletteManager& PaletteManager();
