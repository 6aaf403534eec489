// The display mode a drawing-surface component asks for in full screen, the list of the modes
// the display driver offers, and the switch to the requested mode or the best acceptable one.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include "framework/classes.h"

class TCustomDXDraw;

// One display mode as DirectDraw reports it.
class TDXDrawDisplayMode : public TCollectionItem {
  DECLARE_CLASS(TDXDrawDisplayMode, TCollectionItem)
 public:
  explicit TDXDrawDisplayMode(TCollection* Collection);

  const DDSURFACEDESC& SurfaceDesc() const { return desc_; }
  void SetSurfaceDesc(const DDSURFACEDESC& Desc) { desc_ = Desc; }
  int Width() const { return static_cast<int>(desc_.dwWidth); }
  int Height() const { return static_cast<int>(desc_.dwHeight); }
  int BitCount() const { return static_cast<int>(desc_.ddpfPixelFormat.dwRGBBitCount); }

 private:
  DDSURFACEDESC desc_;
};

class TDXDrawDisplay : public TPersistent {
  DECLARE_CLASS(TDXDrawDisplay, TPersistent)
 public:
  explicit TDXDrawDisplay(TCustomDXDraw* DXDraw);
  ~TDXDrawDisplay() override;
  static void DeclareProperties(TPropertyList& Props);

  TCustomDXDraw* DXDraw() const { return dxDraw_; }

  // Only 8, 16, 24 or 32: anything else raises EDirectDrawError and keeps the old value.
  int BitCount() const { return bitCount_; }
  void SetBitCount(int Value);
  // Negative values are stored as 0.
  int Height() const { return height_; }
  void SetHeight(int Value);
  int Width() const { return width_; }
  void SetWidth(int Value);
  // A substitute mode must have exactly BitCount.
  bool FixedBitCount() const { return fixedBitCount_; }
  void SetFixedBitCount(bool Value) { fixedBitCount_ = Value; }
  // Modes of the requested width-to-height ratio are tried first.
  bool FixedRatio() const { return fixedRatio_; }
  void SetFixedRatio(bool Value) { fixedRatio_ = Value; }
  // A substitute mode must have exactly the requested width and height.
  bool FixedSize() const { return fixedSize_; }
  void SetFixedSize(bool Value) { fixedSize_ = Value; }

  // The modes, sorted by width, height and bit count; both build the list when it is empty.
  int Count();
  TDXDrawDisplayMode* Modes(int Index);
  // Position of the first mode of exactly these values, -1 if none.
  int IndexOf(int Width, int Height, int BitCount);
  void LoadDisplayModes();
  void ClearModes() { modes_->Clear(); }

  // Switches the screen to the mode or the best acceptable substitute.
  bool ChangeDisplayMode(int Width, int Height, int BitCount);
  // One attempt at one mode; on success the display's Width, Height and BitCount take it.
  bool SetDisplayMode(int Width, int Height, int BitCount);

  // From another display: the six stored values (not the owner, not the modes).
  void Assign(TPersistent* Source) override;

 private:
  TCustomDXDraw* dxDraw_;
  int bitCount_ = 16;
  int height_ = 480;
  TCollection* modes_;
  int width_ = 640;
  bool fixedBitCount_ = false;
  bool fixedRatio_ = true;
  bool fixedSize_ = true;
};
