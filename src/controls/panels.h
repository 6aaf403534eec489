// The library's panels: windowed containers that paint their own background and frame and serve
// as the painted background of the transparent controls on them.
//
//  - TLUXCustomPanel: the background services for children (the picture behind a transparent
//    child, moved by the panel's frame).
//  - TLUXCustomBevelPanel: a bevel frame (TLUXBevel); aligned children keep inside it. In the
//    bmWindows mode the window draws the Windows client edge itself. Status bars draw a size grip.
//  - TLUXCustomParentPanel: keeps a picture of itself (background, fill, frame) from which its
//    transparent children copy their background; every change of its look marks the picture for
//    rebuilding, and it is rebuilt when next asked for.
//  - TLUXCustomPanelFill / TLUXPanelFill: a fill (FillObject) and a caption with a font effect
//    (FontFX), placed by Alignment inside the frame. The feature labels above the reels
//    ("x14 ", "12 Free Games Remaining") are such panels.
//  - TLUXCustomStatusBar: a bevel panel with a size grip.
//  - TLUXFormDisplay: a bevel panel that hosts a form of the program as a child window.
//
// A panel that a face controller (face_controller.h) serves takes its bevel, fill, font and
// colour for the current state from it. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "controls/bevel.h"
#include "controls/caption_effects.h"
#include "controls/custom_control.h"
#include "controls/fill_objects.h"
#include "controls/graphics_types.h"
#include "framework/exceptions.h"

class TCustomForm;

class TLUXCustomPanel : public TLUXCustomControl {
  DECLARE_CLASS(TLUXCustomPanel, TLUXCustomControl)
 public:
  // Accepts controls, opaque, the button-face colour.
  explicit TLUXCustomPanel(TComponent* owner);

  // ILUXBackground, as a provider for its children: the picture its own parent offers, with
  // children's points moved by half the frame (the difference between bounds and client area).
  POINT BackOffset(POINT point) override;
  bool BackDrawArea(TCanvas* canvas, const RECT& dest, POINT point) override;
  TBitmap* BackBitmap() override;

 protected:
  // Half the frame's width and height.
  POINT FrameShift();
};

class TLUXCustomBevelPanel : public TLUXCustomPanel {
  DECLARE_CLASS(TLUXCustomBevelPanel, TLUXCustomPanel)
 public:
  explicit TLUXCustomBevelPanel(TComponent* owner);
  ~TLUXCustomBevelPanel() override;

  TLUXBevel* Bevel() const { return bevel_.get(); }
  // Copies the bevel given.
  void SetBevel(TLUXBevel* value);
  // The bevel of the current state (the face controller's, else the panel's own).
  TLUXBevel* PaintingBevel();

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void AlignControls(TControl* control, RECT& rect) override;
  void Paint() override;
  // The frame (and a status bar's size grip) around the client rectangle.
  void PaintFrame(bool transparent);
  virtual void BevelChanged();
  // Set by status bars: a size grip in the bottom-right corner.
  bool SizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool value) { sizeGrip_ = value; }
  void MouseEnter() override;

 private:
  // The window draws the Windows client edge itself (bmWindows, not themed).
  bool WindowDrawsEdge();

  std::unique_ptr<TLUXBevel> bevel_;
  bool sizeGrip_ = false;
  TLUXBevelMode createdMode_ = bmCustom;
};

class TLUXCustomStatusBar : public TLUXCustomBevelPanel {
  DECLARE_CLASS(TLUXCustomStatusBar, TLUXCustomBevelPanel)
 public:
  explicit TLUXCustomStatusBar(TComponent* owner);
  // A status bar draws its own designer frame (none).
  bool DrawsDesignFrame() override { return false; }
};

class TLUXCustomParentPanel : public TLUXCustomBevelPanel {
  DECLARE_CLASS(TLUXCustomParentPanel, TLUXCustomBevelPanel)
 public:
  explicit TLUXCustomParentPanel(TComponent* owner);
  ~TLUXCustomParentPanel() override;

  // Copying from the picture does not realise the panel's palette.
  bool NoHandleUpdate() const { return noHandleUpdate_; }
  void SetNoHandleUpdate(bool value) { noHandleUpdate_ = value; }
  // A transparent panel on a form hosted by a TLUXFormDisplay offers the display's background.
  bool FDSupport() const { return fdSupport_; }
  void SetFDSupport(bool value);

  // The picture of the panel, built now when it is not valid (nullptr when the panel keeps none).
  TBitmap* Picture();
  bool PictureValid() const { return pictureValid_; }
  // The panel's look changed: the picture is built again when next asked for, and the panel and
  // the children that show it repaint.
  void UpdatePicture();

  // ILUXBackground: the panel's own picture first.
  TBitmap* BackBitmap() override;
  bool BackMapped() override;
  POINT BackOffset(POINT point) override;
  bool BackDrawArea(TCanvas* canvas, const RECT& dest, POINT point) override;
  HPALETTE BackPalette() override;

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void WndProc(TMessage& message) override;

 protected:
  // Fills the picture (sized to the panel); false when the panel keeps none.
  virtual bool BuildPicture(TBitmap* picture);
  void BevelChanged() override;
  // The display hosting the panel's form, for FDSupport (nullptr when none).
  ILUXBackground* FormDisplayBackground();

 private:
  bool noHandleUpdate_ = false;
  bool pictureValid_ = false;
  bool fdSupport_ = false;
  std::unique_ptr<TBitmap> picture_;
};

class TLUXCustomPanelFill : public TLUXCustomParentPanel {
  DECLARE_CLASS(TLUXCustomPanelFill, TLUXCustomParentPanel)
 public:
  explicit TLUXCustomPanelFill(TComponent* owner);
  ~TLUXCustomPanelFill() override;

  TLUXAlignment Alignment() const { return alignment_; }
  void SetAlignment(TLUXAlignment value);
  TLUXFxCaption* FontFX() const { return fontFX_.get(); }
  void SetFontFX(TLUXFxCaption* value);
  TLUXFillObject* FillObject() const { return fillObject_.get(); }
  void SetFillObject(TLUXFillObject* value);
  // The frame leaves alone what it would only fill.
  bool TransparentBorder() const { return transparentBorder_; }
  void SetTransparentBorder(bool value);

  // The DrawText flags of the caption: the alignment's, tabs expanded, one line, no prefixes.
  UINT CaptionDrawTextFlags() const;

  void WndProc(TMessage& message) override;

 protected:
  bool BuildPicture(TBitmap* picture) override;
  void Paint() override;
  void PaintCaption();

 private:
  void FontFXChanged(TObject* sender);
  void FillObjectChanged();

  TLUXAlignment alignment_ = agCenter;
  std::unique_ptr<TLUXFxCaption> fontFX_;
  std::unique_ptr<TLUXFillObject> fillObject_;
  bool transparentBorder_ = false;
};

class TLUXPanelFill : public TLUXCustomPanelFill {
  DECLARE_CLASS(TLUXPanelFill, TLUXCustomPanelFill)
 public:
  explicit TLUXPanelFill(TComponent* owner) : TLUXCustomPanelFill(owner) {}
  static void DeclareProperties(TPropertyList& props);
};

enum TLUXFormDisplayPosition {
  fdpTopLeft,
  fdpTopCenter,
  fdpTopRight,
  fdpCenterLeft,
  fdpCenter,
  fdpCenterRight,
  fdpBottomLeft,
  fdpBottomCenter,
  fdpBottomRight,
  fdpClient
};
extern const TEnumInfo LUXFormDisplayPositionInfo;

FRAMEWORK_EXCEPTION(ELUXFormDisplayError, Exception);

class TLUXFormDisplay : public TLUXCustomBevelPanel {
  DECLARE_CLASS(TLUXFormDisplay, TLUXCustomBevelPanel)
 public:
  // The Windows client edge as its frame.
  explicit TLUXFormDisplay(TComponent* owner);
  ~TLUXFormDisplay() override;

  static void DeclareProperties(TPropertyList& props);

  TCustomForm* Form() const { return form_; }
  // Hosts the form as a child window on the client area, shown and focused, freeing the form
  // hosted before. Raises ELUXFormDisplayError "TLUXFormDisplay: Form not instanced!" for none.
  void SetForm(TCustomForm* form);
  const std::string& FormName() const { return formName_; }
  // Outside loading: a blank name frees the hosted form; another hosts the first form of the
  // screen by that name (nothing when there is none).
  void SetFormName(const std::string& value);
  TLUXFormDisplayPosition Position() const { return position_; }
  void SetPosition(TLUXFormDisplayPosition value);

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void WndProc(TMessage& message) override;

  TNotifyEvent OnChange;

 private:
  void PlaceForm();
  void FreeForm();

  TCustomForm* form_ = nullptr;
  std::string formName_;
  TLUXFormDisplayPosition position_ = fdpClient;
};
