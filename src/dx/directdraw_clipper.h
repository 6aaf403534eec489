// A DirectDraw clipper made on a TDirectDraw: its clip list follows a window or is a list of
// rectangles.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include "dx/directdraw.h"

class TDirectDrawClipper : public TDirectX {
  DECLARE_CLASS(TDirectDrawClipper, TDirectX)
 public:
  // Adds itself to the owner's clippers and makes the clipper; raises EDirectDrawClipperError
  // "%s cannot be made" when DirectDraw refuses.
  explicit TDirectDrawClipper(TDirectDraw* DDraw);
  ~TDirectDrawClipper() override;

  TDirectDraw* DDraw() const { return ddraw_; }
  // Guarded: raises EDirectDrawClipperError "%s not made" without a clipper.
  IDirectDrawClipper* IDDClipper() const;
  IDirectDrawClipper* UncheckedIDDClipper() const { return clipper_; }

  // The clip list follows the window.
  void SetHandle(HWND Window);
  // The clip list becomes the rectangles.
  void SetClipRects(const RECT* Rects, int Count);

 private:
  TDirectDraw* ddraw_;
  IDirectDrawClipper* clipper_ = nullptr;
};
