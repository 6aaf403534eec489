// TLUXCustomControl: the base of the library's windowed controls (panels, check boxes). It adds
// to the framework's custom control:
//
//  - transparency toward the parent: a transparent control is erased with its parent's picture
//    through the theme library, or leaves the erase to a background provider's picture; setting
//    Transparent makes the window again;
//  - a flat look, mouse-above and focus tracking with notifications (the focus ones deferred
//    through the control's own message queue until the focus change is complete);
//  - moving and sizing by the mouse at run time (Movable, Sizable);
//  - an image-list reference, a background effect (BackFX) and the theme flag CtlXP (on);
//  - a face controller (face_controller.h), whose objects for the control's current state
//    stand in for the control's own (the Current... functions).
//
// Borders are drawn in the window's non-client area (a control without one shows none). All of
// it runs on the user-interface thread. A control that is being destroyed stops tracking the
// mouse and hears no more mouse notifications before any of its parts go; deferred focus
// notifications still queued die with its window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "controls/bevel.h"
#include "controls/bitmap_effects.h"
#include "controls/caption_effects.h"
#include "controls/fill_objects.h"
#include "controls/image_reference.h"
#include "controls/library_interfaces.h"
#include "controls/lux_roots.h"
#include "framework/controls.h"
#include "framework/graphics.h"

class TLUXFaceController;

class TLUXCustomControl : public TCustomControl,
                          public ILUXThemeClient,
                          public ILUXControlState,
                          public ILUXBackground,
                          public ILUXControlPosSize {
  DECLARE_CLASS(TLUXCustomControl, TCustomControl)
 public:
  // 100 x 40, no tab stop.
  explicit TLUXCustomControl(TComponent* owner);
  ~TLUXCustomControl() override;

  // About, OnMouseEnter and OnMouseExit, for descendants that publish them.
  static void DeclarePublishedEvents(TPropertyList& props);
  // ImageList (stored only when it is not a built-in list), ImageIndex and ListIndex.
  static void DeclareImageProperties(TPropertyList& props);

  const TLUXAboutVar& About() const { return about_; }
  void SetAbout(const TLUXAboutVar& about) { about_ = about; }

  bool Transparent() const { return transparent_; }
  // A change sets the framework's opaque style to match and makes a visible control's window
  // again.
  void SetTransparent(bool value);
  bool Flat() const { return flat_; }
  // A change calls FlatChanged and paints the flat or the full border.
  void SetFlat(bool value);
  bool CtlXP() const { return ctlXP_; }
  // A change calls ThemeChanged.
  void SetCtlXP(bool value);
  bool BackFXPass() const { return backFXPass_; }
  void SetBackFXPass(bool value);
  TLUXBitmapEffectObject* BackFX() const { return backFX_.get(); }
  void SetBackFX(TLUXBitmapEffectObject* value) { backFX_->Assign(value); }
  TLUXFaceController* FaceController() const { return faceController_; }
  void SetFaceController(TLUXFaceController* controller);
  bool RepaintOnStateChange() const { return repaintOnStateChange_; }
  void SetRepaintOnStateChange(bool value) { repaintOnStateChange_ = value; }

  TLUXCustomImageList* ImageList() const { return image_.List(); }
  void SetImageList(TLUXCustomImageList* list) { image_.SetList(list); }
  int32_t ImageIndex() const { return image_.ImageIndex(); }
  void SetImageIndex(int32_t value) { image_.SetImageIndex(value); }
  int32_t ListIndex() const { return image_.ListIndex(); }
  void SetListIndex(int32_t value) { image_.SetListIndex(value); }
  bool ImageEmpty() const { return image_.Empty(); }

  // Run-time moving and sizing.
  bool BringToFrontOnMove() const { return bringToFront_; }
  void SetBringToFrontOnMove(bool value) { bringToFront_ = value; }
  bool SizeGripOnly() const { return sizeGripOnly_; }
  void SetSizeGripOnly(bool value) { sizeGripOnly_ = value; }
  bool RespectChildControls() const { return respectChildControls_; }
  void SetRespectChildControls(bool value) { respectChildControls_ = value; }
  uint8_t SizingBorderWidth() const { return sizingBorderWidth_; }
  void SetSizingBorderWidth(uint8_t value) { sizingBorderWidth_ = value; }
  bool MovingInProgress() const { return movingInProgress_; }

  void BeginUpdate() { ++updateCount_; }
  // Decrements the count; back at 0 with repaint set, StateRepaint.
  virtual void EndUpdate(bool repaint);
  int UpdateCount() const { return updateCount_; }

  // The overridable operations.
  virtual void ThemeChanged();
  virtual bool ThemeBackgroundAllowed() { return true; }
  // Transparent, themes usable (the application's theming on, the library loaded, a theme
  // active), CtlXP, and no background provider showing behind the control.
  virtual bool UseThemeParentBackground();
  virtual void PositionChanged() { OnPositionChange(this); }
  virtual RECT GetMoveRect() { return ClientRect(); }
  virtual RECT GetSizeRect() { return ClientRect(); }
  virtual TFont* CurrentFont();
  virtual TLUX3DCaption* CurrentFont3D();
  virtual bool CurrentTransparent();
  virtual bool CurrentThemeFlag();
  virtual TColor CurrentColor();
  virtual TLUXFillObject* CurrentFillObject();
  virtual TLUXBitmapEffectObject* CurrentBackFX();
  virtual bool CurrentCtlXP();
  virtual bool CurrentCtl3D();
  virtual TLUXBevel* CurrentBevel();
  virtual void StateChangeHook() {}
  virtual void FlatChanged() {}
  virtual bool TransparentMapped() { return transparent_ && BackMapped(); }
  // Nothing after a failed themed erase or when the theme drew the parent's picture; otherwise
  // the background provider's picture, or the client area in CurrentColor.
  virtual void PaintBackground();
  // Invalidates when repainting on state changes.
  virtual void StateRepaint();
  virtual bool DrawsDesignFrame() { return true; }
  virtual bool IsReadOnly() { return false; }
  // The face controller changed.
  virtual void LinkChanged() { StateRepaint(); }
  virtual void MouseEnter();
  virtual void MouseExit();

  // ILUXThemeClient.
  bool ThemeFlag() override { return ctlXP_; }
  void SetThemeFlag(bool value) override { SetCtlXP(value); }
  bool IsThemed() override { return false; }
  // ILUXControlState.
  bool IsFocused() override { return Focused(); }
  bool IsMouseAbove() override { return mouseAbove_; }
  bool GetTransparent() override { return transparent_; }
  bool GetThemeFlag() override { return ctlXP_; }
  bool GetThemeFlag2() override { return ctlXP_; }
  bool IsCtl3D() override { return Ctl3D(); }
  bool IsEnabled() override { return Enabled(); }
  TColor GetColor() override { return Color(); }
  // ILUXBackground: the provider's bitmap and palette only when mapped; no area of its own to
  // draw; points unchanged; the framework's children as users.
  TBitmap* BackBitmap() override;
  bool BackMapped() override;
  bool BackDrawArea(TCanvas*, const RECT&, POINT) override { return false; }
  bool IsTransparent() override { return transparent_; }
  POINT BackOffset(POINT point) override { return point; }
  HPALETTE BackPalette() override;
  // Outside loading and destruction: drops the effect's cache, repaints, and tells the children
  // that use the background.
  void BackUpdate() override;
  TControl* BackControl(int index) override { return Controls(index); }
  int BackControlCount() override { return ControlCount(); }
  // ILUXControlPosSize.
  bool Movable() override { return movable_; }
  void SetMovable(bool value) override { movable_ = value; }
  bool Sizable() override { return sizable_; }
  void SetSizable(bool value) override { sizable_ = value; }
  bool SizingLocked() override { return sizingLocked_; }
  void SetSizingLocked(bool value) override { sizingLocked_ = value; }
  RECT GetClientRect() override { return ClientRect(); }
  void SetPositionChange(TNotifyEvent handler) override { OnPositionChange = handler; }
  TNotifyEvent GetPositionChange() override { return OnPositionChange; }

  void WndProc(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;
  void DefineProperties(TFiler* filer) override;

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseExit;
  TNotifyEvent OnPositionChange;
  // Run from the control's message queue once a focus change is complete.
  TNotifyEvent OnDeferredFocusGained;
  TNotifyEvent OnDeferredFocusLost;

 protected:
  void CreateParams(TCreateParams& params) override;
  // Unless loading: the background; then the flat border, or the designer's outline.
  void Paint() override;
  // The border in the window's non-client area: through the theme ("EDIT") when themed, else
  // the classic frames. The flat one shows only while the control is flat, unfocused and
  // without the mouse above it.
  void PaintFullBorder();
  void PaintFlatBorder();
  bool Settling() const;

 private:
  void EraseBackground(TMessage& message);
  void HitTest(TMessage& message);
  void StartMouseAction(TMessage& message);
  template <class T>
  T* StateObject() const;
  void DrawBorder(bool full);

  TLUXAboutVar about_;
  bool bringToFront_ = true;
  bool themeEraseFailed_ = false;
  bool hoverState_ = false;
  bool backFXPass_ = false;
  bool mouseAbove_ = false;
  bool focused_ = false;
  bool flat_ = false;
  bool transparent_ = false;
  bool repaintOnStateChange_ = true;
  TLUXImageReference image_;
  bool movable_ = false;
  bool sizable_ = false;
  bool sizeGripOnly_ = false;
  bool movingInProgress_ = false;
  bool respectChildControls_ = false;
  bool sizingLocked_ = false;
  uint8_t sizingBorderWidth_ = 4;
  // What the last hit test answered for the control's own moving or sizing (0: nothing).
  LRESULT mouseAction_ = 0;
  TLUXFaceController* faceController_ = nullptr;
  std::unique_ptr<TLUXBitmapEffectObject> backFX_;
  int updateCount_ = 0;
  bool ctlXP_ = true;
};
