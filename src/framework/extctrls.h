// Painted containers and pictures: the panel (a windowed control with bevels and a caption),
// the image (a windowless control showing a picture) and the bevel (a windowless frame or line).
#pragma once

#include <windows.h>

#include <memory>

#include "framework/controls.h"
#include "framework/stdctrls.h"

class TPicture;

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
extern const TEnumInfo PanelBevelEnumInfo;

// The ancestor that names every panel-like container (see TCustomCheckBox in stdctrls.h); the
// chart is one too.
class TCustomPanel : public TCustomControl {
  DECLARE_CLASS(TCustomPanel, TCustomControl)
 protected:
  explicit TCustomPanel(TComponent* owner) : TCustomControl(owner) {}
};

class TPanel : public TCustomPanel {
  DECLARE_CLASS(TPanel, TCustomPanel)
 public:
  explicit TPanel(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TPanelBevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(TPanelBevel value);
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TPanelBevel value);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int value);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  // Aligned controls keep inside the bevels and the border.
  void AlignControls(TControl* control, RECT& rect) override;

 private:
  int FrameWidth() const;
  TAlignment alignment_ = taCenter;
  TPanelBevel bevelInner_ = bvNone;
  TPanelBevel bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
};

// Shows a picture: at its own size in the corner, centred, or stretched over the control.
class TImage : public TGraphicControl {
  DECLARE_CLASS(TImage, TGraphicControl)
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;
  static void DeclareProperties(TPropertyList& props);

  TPicture* Picture() const { return picture_.get(); }
  void SetPicture(TPicture* picture);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  void SetAutoSize(bool value) override;

 protected:
  void Paint() override;
  void AdjustSize() override;

 private:
  void PictureChanged();
  std::unique_ptr<TPicture> picture_;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = false;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
extern const TEnumInfo BevelShapeEnumInfo;
enum TBevelStyle { bsLowered, bsRaised };
extern const TEnumInfo BevelStyleEnumInfo;

class TBevel : public TGraphicControl {
  DECLARE_CLASS(TBevel, TGraphicControl)
 public:
  explicit TBevel(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle value);

 protected:
  void Paint() override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

// Draws a 3-D frame of the given width inside the rectangle and moves the rectangle inwards.
void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, int width);
