/*
 * Holds a DirectDraw palette that can be made and replaced while the wrapper lives on. The
 * constructor only registers with the owner, so CreatePalette must succeed before SetEntries has
 * any effect.
 */
#include "dx/directdraw_palette.h"

#include "dx/dx_messages.h"
#include "framework/format.h"

TDirectDrawPalette::TDirectDrawPalette(TDirectDraw* DDraw) : ddraw_(DDraw) {
  ddraw_->palettes_.push_back(this);
}

TDirectDrawPalette::~TDirectDrawPalette() {
  ReleaseInterface(palette_);
  TDirectDraw::Forget(ddraw_->palettes_, this);
}

IDirectDrawPalette* TDirectDrawPalette::IDDPalette() const {
  if (!palette_) throw EDirectDrawPaletteError(Format(dxmsg::SNotMade, {"IDirectDrawPalette"}));
  return palette_;
}

bool TDirectDrawPalette::CreatePalette(DWORD Caps, const PALETTEENTRY* Entries) {
  // The old palette goes before the new one is tried, so a failure leaves the wrapper without one.
  ReleaseInterface(palette_);
  IDirectDrawPalette* Made = nullptr;
  ddraw_->SetResultCode(ddraw_->IDraw()->CreatePalette(Caps, const_cast<PALETTEENTRY*>(Entries), &Made, nullptr));
  SetResultCode(ddraw_->ResultCode());
  if (ResultCode() != DD_OK) return false;
  palette_ = Made;
  return true;
}

bool TDirectDrawPalette::SetEntries(int StartIndex, int NumEntries, const PALETTEENTRY* Entries) {
  // ResultCode keeps its earlier value here; only the return value tells.
  if (!palette_) return false;
  SetResultCode(palette_->SetEntries(0, StartIndex, NumEntries, const_cast<PALETTEENTRY*>(Entries)));
  return ResultCode() == DD_OK;
}
