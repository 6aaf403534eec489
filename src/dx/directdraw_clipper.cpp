/*
 * Makes a DirectDraw clipper and sets its clip list from a window or from an array of rectangles.
 * The result of the creation is stored in the owning TDirectDraw, those of the later calls in the
 * wrapper itself.
 */
#include "dx/directdraw_clipper.h"

#include <climits>
#include <vector>

#include "dx/dx_messages.h"
#include "framework/format.h"

TDirectDrawClipper::TDirectDrawClipper(TDirectDraw* DDraw) : ddraw_(DDraw) {
  ddraw_->clippers_.push_back(this);
  ddraw_->SetResultCode(ddraw_->IDraw()->CreateClipper(0, &clipper_, nullptr));
  if (ddraw_->ResultCode() != DD_OK) {
    clipper_ = nullptr;
    // The destructor does not run when a constructor throws, so the entry is taken out here.
    // Otherwise the owner would later delete an object that no longer exists.
    TDirectDraw::Forget(ddraw_->clippers_, this);
    throw EDirectDrawClipperError(Format(dxmsg::SCannotMade, {dxmsg::SDirectDrawClipper}));
  }
}

TDirectDrawClipper::~TDirectDrawClipper() {
  ReleaseInterface(clipper_);
  TDirectDraw::Forget(ddraw_->clippers_, this);
}

IDirectDrawClipper* TDirectDrawClipper::IDDClipper() const {
  if (!clipper_) throw EDirectDrawClipperError(Format(dxmsg::SNotMade, {"IDirectDrawClipper"}));
  return clipper_;
}

void TDirectDrawClipper::SetHandle(HWND Window) { SetResultCode(IDDClipper()->SetHWnd(0, Window)); }

void TDirectDrawClipper::SetClipRects(const RECT* Rects, int Count) {
  if (Count < 0) Count = 0;
  // Starts inside out so that the first rectangle replaces all four sides: {10,20,30,40} and
  // {0,25,50,35} give {0,20,50,40}.
  RECT Bound{INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
  for (int I = 0; I < Count; ++I) {
    Bound.left = std::min(Bound.left, Rects[I].left);
    Bound.top = std::min(Bound.top, Rects[I].top);
    Bound.right = std::max(Bound.right, Rects[I].right);
    Bound.bottom = std::max(Bound.bottom, Rects[I].bottom);
  }
  // The rectangles follow the header in one block: two of them need 32 + 2 * 16 = 64 bytes.
  std::vector<BYTE> Block(sizeof(RGNDATAHEADER) + sizeof(RECT) * static_cast<size_t>(Count));
  auto* Data = reinterpret_cast<RGNDATA*>(Block.data());
  Data->rdh.dwSize = sizeof(RGNDATAHEADER);
  Data->rdh.iType = RDH_RECTANGLES;
  Data->rdh.nCount = Count;
  Data->rdh.nRgnSize = sizeof(RECT) * Count;
  Data->rdh.rcBound = Bound;
  if (Count > 0) memcpy(Data->Buffer, Rects, sizeof(RECT) * Count);
  SetResultCode(IDDClipper()->SetClipList(Data, 0));
}
