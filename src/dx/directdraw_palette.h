// A DirectDraw palette made on a TDirectDraw.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include "dx/directdraw.h"

class TDirectDrawPalette : public TDirectX {
  DECLARE_CLASS(TDirectDrawPalette, TDirectX)
 public:
  // Adds itself to the owner's palettes; the palette interface is made by CreatePalette.
  explicit TDirectDrawPalette(TDirectDraw* DDraw);
  ~TDirectDrawPalette() override;

  TDirectDraw* DDraw() const { return ddraw_; }
  // Guarded: raises EDirectDrawPaletteError "%s not made" without a palette.
  IDirectDrawPalette* IDDPalette() const;
  IDirectDrawPalette* UncheckedIDDPalette() const { return palette_; }

  // Caps: DDPCAPS_xxx; Entries: 256 entries. Replaces any previous palette.
  bool CreatePalette(DWORD Caps, const PALETTEENTRY* Entries);
  // False, without a call, when there is no palette.
  bool SetEntries(int StartIndex, int NumEntries, const PALETTEENTRY* Entries);

 private:
  TDirectDraw* ddraw_;
  IDirectDrawPalette* palette_ = nullptr;
};
