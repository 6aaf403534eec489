/*
 * Holds the wanted full-screen mode, lists the modes of the display driver and switches the screen
 * between them. The list is filled on demand: Count and Modes call LoadDisplayModes whenever it is
 * empty. ChangeDisplayMode hands that list and the Fixed settings to the search, which calls back
 * into SetDisplayMode to try a mode. Only a successful switch writes the mode back into the stored
 * size and bit count.
 */
#include "dx/dxdraw_display.h"

#include <cstring>
#include <memory>
#include <vector>

#include "dx/directdraw.h"
#include "dx/display_modes_search.h"
#include "dx/dx_messages.h"
#include "dx/dxdraw.h"
#include "framework/guarded.h"

// Zeroed so that the size and bit count read as 0 until SetSurfaceDesc supplies a real record.
TDXDrawDisplayMode::TDXDrawDisplayMode(TCollection* Collection) : TCollectionItem(Collection) {
  memset(&desc_, 0, sizeof desc_);
}

TDXDrawDisplay::TDXDrawDisplay(TCustomDXDraw* DXDraw)
    : dxDraw_(DXDraw), modes_(new TCollection(TDXDrawDisplayMode::StaticClass())) {}

TDXDrawDisplay::~TDXDrawDisplay() { delete modes_; }

// The defaults repeat the initial values of the fields in the class; change both together.
void TDXDrawDisplay::DeclareProperties(TPropertyList& Props) {
  Props.Integer("BitCount", &TDXDrawDisplay::BitCount, &TDXDrawDisplay::SetBitCount).Default(16);
  Props.Boolean("FixedBitCount", &TDXDrawDisplay::FixedBitCount, &TDXDrawDisplay::SetFixedBitCount).Default(0);
  Props.Boolean("FixedRatio", &TDXDrawDisplay::FixedRatio, &TDXDrawDisplay::SetFixedRatio).Default(1);
  Props.Boolean("FixedSize", &TDXDrawDisplay::FixedSize, &TDXDrawDisplay::SetFixedSize).Default(1);
  Props.Integer("Height", &TDXDrawDisplay::Height, &TDXDrawDisplay::SetHeight).Default(480);
  Props.Integer("Width", &TDXDrawDisplay::Width, &TDXDrawDisplay::SetWidth).Default(640);
}

void TDXDrawDisplay::SetBitCount(int Value) {
  if (!IsDisplayBitCount(Value)) throw EDirectDrawError(dxmsg::SInvalidDisplayBitCount);
  bitCount_ = Value;
}

void TDXDrawDisplay::SetHeight(int Value) { height_ = Value < 0 ? 0 : Value; }

void TDXDrawDisplay::SetWidth(int Value) { width_ = Value < 0 ? 0 : Value; }

int TDXDrawDisplay::Count() {
  if (modes_->Count() == 0) LoadDisplayModes();
  return modes_->Count();
}

TDXDrawDisplayMode* TDXDrawDisplay::Modes(int Index) {
  if (modes_->Count() == 0) LoadDisplayModes();
  return static_cast<TDXDrawDisplayMode*>(modes_->Items(Index));
}

// Count loads the list if needed, so a result of -1 can also mean that no modes could be listed.
int TDXDrawDisplay::IndexOf(int Width, int Height, int BitCount) {
  const int N = Count();
  for (int I = 0; I < N; ++I) {
    TDXDrawDisplayMode* Mode = Modes(I);
    if (Mode->Width() == Width && Mode->Height() == Height && Mode->BitCount() == BitCount) return I;
  }
  return -1;
}

namespace {

// The record is copied because DirectDraw lends it only for the duration of the callback.
HRESULT WINAPI CollectMode(DDSURFACEDESC* Desc, void* Context) {
  static_cast<std::vector<DDSURFACEDESC>*>(Context)->push_back(*Desc);
  return DDENUMRET_OK;
}

// Orders by width, then height, then depth: 640x480x16, 640x480x32, 800x600x8.
bool ModeBefore(const DDSURFACEDESC& A, const DDSURFACEDESC& B) {
  if (A.dwWidth != B.dwWidth) return A.dwWidth < B.dwWidth;
  if (A.dwHeight != B.dwHeight) return A.dwHeight < B.dwHeight;
  return A.ddpfPixelFormat.dwRGBBitCount < B.ddpfPixelFormat.dwRGBBitCount;
}

}  // namespace

void TDXDrawDisplay::LoadDisplayModes() {
  modes_->Clear();
  std::vector<DDSURFACEDESC> Found;
  // An open DirectDraw object is used directly and keeps the result code. Otherwise a temporary
  // one is opened on the component's driver just for the listing, and its result is not recorded.
  if (TDirectDraw* DDraw = dxDraw_ ? dxDraw_->DDraw() : nullptr) {
    DDraw->SetResultCode(DDraw->IDraw()->EnumDisplayModes(0, nullptr, &Found, CollectMode));
  } else {
    // Without DirectDraw the list stays empty; Count tries again next time.
    const bool listed = Guarded<Exception>("Listing the display modes", [&] {
      TDirectDraw Temporary(dxDraw_ ? dxDraw_->Driver() : nullptr);
      Temporary.IDraw()->EnumDisplayModes(0, nullptr, &Found, CollectMode);
    });
    // Drops modes gathered before an exception, so a partial list is never taken for the complete
    // one.
    if (!listed) Found.clear();
  }
  std::stable_sort(Found.begin(), Found.end(), ModeBefore);
  modes_->BeginUpdate();
  for (const DDSURFACEDESC& Desc : Found) static_cast<TDXDrawDisplayMode*>(modes_->Add())->SetSurfaceDesc(Desc);
  modes_->EndUpdate();
}

bool TDXDrawDisplay::SetDisplayMode(int Width, int Height, int BitCount) {
  TDirectDraw* DDraw = dxDraw_ ? dxDraw_->DDraw() : nullptr;
  if (!DDraw) return false;
  // The result code stays on the DirectDraw object, where a caller can read why the switch failed.
  // The stored mode is untouched on failure.
  DDraw->SetResultCode(DDraw->IDraw()->SetDisplayMode(Width, Height, BitCount));
  if (DDraw->ResultCode() != DD_OK) return false;
  width_ = Width;
  height_ = Height;
  bitCount_ = BitCount;
  return true;
}

bool TDXDrawDisplay::ChangeDisplayMode(int Width, int Height, int BitCount) {
  std::vector<TDisplayModeSize> Sorted;
  const TDisplayModeSize Request{Width, Height, BitCount};
  // An impossible request skips the listing and passes on an empty list, which offers the search
  // no mode to pick.
  if (Width >= 1 && Height >= 1 && IsDisplayBitCount(BitCount)) {
    const int N = Count();
    for (int I = 0; I < N; ++I) Sorted.push_back({Modes(I)->Width(), Modes(I)->Height(), Modes(I)->BitCount()});
  }
  TDisplayModeRules Rules;
  Rules.FixedBitCount = fixedBitCount_;
  Rules.FixedSize = fixedSize_;
  // Because the callback stores the mode it sets, Width, Height and BitCount afterwards hold the
  // substitute if one was used, not the request.
  return ChangeToDisplayMode(Sorted, Request, Rules, fixedRatio_, [this](const TDisplayModeSize& Mode) {
    return SetDisplayMode(Mode.Width, Mode.Height, Mode.BitCount);
  });
}

// Copies only settings and does not switch the screen. The fields are written directly, as the
// source's setters have already limited them. Other source types go to the base class.
void TDXDrawDisplay::Assign(TPersistent* Source) {
  if (auto* Other = dynamic_cast<TDXDrawDisplay*>(Source)) {
    if (Other == this) return;
    bitCount_ = Other->bitCount_;
    height_ = Other->height_;
    width_ = Other->width_;
    fixedBitCount_ = Other->fixedBitCount_;
    fixedRatio_ = Other->fixedRatio_;
    fixedSize_ = Other->fixedSize_;
    return;
  }
  inherited::Assign(Source);
}
