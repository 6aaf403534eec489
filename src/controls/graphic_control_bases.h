// The bases of the library's windowless controls, each adding one concern:
//
//  - TLUXControl: mouse enter and leave notifications, the theme flag CtlXP, bounds-change
//    notifications, an update count that holds repaint requests back, and the background
//    interface: a control asks its parent (or, on a form, the form's background component) for
//    the picture behind it.
//  - TLUXBaseControl: an image-list reference (kept in stored forms as "Internal" for the
//    library's built-in lists) and a bitmap effect.
//  - TLUXBaseGraphicControl: transparency. A transparent control repaints by invalidating its
//    rectangle, so that its parent paints first; an opaque one paints itself at once.
//  - TLUXGraphicControl: a bevel frame painted before the content.
//
// Windowless controls paint on their parent's device context through the framework's graphic
// control canvas, on the user-interface thread. A control that is being destroyed hears no more
// mouse notifications and stops being the framework's mouse control before any of its parts go,
// so nothing reaches it while it is half freed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "controls/bevel.h"
#include "controls/bitmap_effects.h"
#include "controls/image_reference.h"
#include "controls/library_interfaces.h"
#include "controls/lux_roots.h"
#include "framework/controls.h"
#include "framework/graphics.h"

class TLUXCustomImageList;

// Bounds-change flags.
constexpr uint8_t LUXBoundsSized = 0x01;
constexpr uint8_t LUXBoundsMoved = 0x02;

using TLUXBoundsChangeEvent = TEvent<TObject*, uint8_t>;

class TLUXControl : public TGraphicControl, public ILUXThemeClient, public ILUXBackground {
  DECLARE_CLASS(TLUXControl, TGraphicControl)
 public:
  explicit TLUXControl(TComponent* owner);
  ~TLUXControl() override;

  // About, OnMouseEnter and OnMouseExit, for descendants that publish them.
  static void DeclarePublishedEvents(TPropertyList& props);

  const TLUXAboutVar& About() const { return about_; }
  void SetAbout(const TLUXAboutVar& about) { about_ = about; }
  // The theme flag; a change calls ThemeChanged.
  bool CtlXP() const { return ctlXP_; }
  void SetCtlXP(bool value);

  // While the count is above 0 repaint requests are ignored. EndUpdate(true) asks for a repaint
  // once the count is back at 0.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate(bool repaint);
  int UpdateCount() const { return updateCount_; }

  // The framework's bounds change, then BoundsChanged with LUXBoundsMoved and LUXBoundsSized as
  // they apply (not while loading; nothing when the bounds stay).
  void SetBounds(int left, int top, int width, int height) override;

  virtual void ThemeChanged();
  virtual void BoundsChanged(uint8_t flags);
  virtual void MouseEnter();
  virtual void MouseExit();
  // Invalidates, unless updates are held or the control is loading, reading or being destroyed.
  virtual void RepaintRequest();
  // True: the control has nothing of its own to paint; descendants answer from their content.
  virtual bool PaintsNothing() { return true; }

  // ILUXThemeClient.
  bool ThemeFlag() override { return ctlXP_; }
  void SetThemeFlag(bool value) override { SetCtlXP(value); }
  bool IsThemed() override { return false; }

  // ILUXBackground, as a user of its parent's background (see the .cpp for the search).
  TBitmap* BackBitmap() override;
  bool BackMapped() override;
  bool BackDrawArea(TCanvas* canvas, const RECT& dest, POINT point) override;
  bool IsTransparent() override { return !ControlStyle().Contains(csOpaque); }
  POINT BackOffset(POINT point) override;
  HPALETTE BackPalette() override { return nullptr; }
  void BackUpdate() override;
  TControl* BackControl(int) override { return nullptr; }
  int BackControlCount() override { return 0; }

  void WndProc(TMessage& message) override;

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseExit;
  TLUXBoundsChangeEvent OnBoundsChange;

 protected:
  // Loading, reading or being destroyed: no repaint, no notification.
  bool Settling() const;

 private:
  TLUXAboutVar about_;
  int updateCount_ = 0;
  bool ctlXP_ = false;
};

class TLUXBaseControl : public TLUXControl {
  DECLARE_CLASS(TLUXBaseControl, TLUXControl)
 public:
  explicit TLUXBaseControl(TComponent* owner);
  ~TLUXBaseControl() override;

  // ImageList (stored only when it is not one of the built-in lists, which "Internal" names),
  // ImageIndex and ListIndex, for descendants that publish them.
  static void DeclareImageProperties(TPropertyList& props);

  // The picture reference (image_reference.h); every change calls ImageChanged.
  TLUXCustomImageList* ImageList() const { return image_.List(); }
  void SetImageList(TLUXCustomImageList* list) { image_.SetList(list); }
  int32_t ImageIndex() const { return image_.ImageIndex(); }
  void SetImageIndex(int32_t value) { image_.SetImageIndex(value); }
  int32_t ListIndex() const { return image_.ListIndex(); }
  void SetListIndex(int32_t value) { image_.SetListIndex(value); }
  bool ImageEmpty() const { return image_.Empty(); }
  TLUXBitmapEffectObject* BitmapEffect() const { return bitmapEffect_.get(); }

  virtual bool UsesBackground() { return false; }
  // The list or the picture changed: RepaintRequest.
  virtual void ImageChanged();

  // RepaintRequest when visible, not loading and UsesBackground; the effect's cache is dropped
  // in every case.
  void BackUpdate() override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void DefineProperties(TFiler* filer) override;

 private:
  bool ImageListStored() const { return image_.ListStored(); }

  TLUXImageReference image_;
  std::unique_ptr<TLUXBitmapEffectObject> bitmapEffect_;
};

class TLUXBaseGraphicControl : public TLUXBaseControl {
  DECLARE_CLASS(TLUXBaseGraphicControl, TLUXBaseControl)
 public:
  // Transparent, 30 x 30 pixels.
  explicit TLUXBaseGraphicControl(TComponent* owner);

  bool Transparent() const { return transparent_; }
  // A change sets the framework's opaque style to match and sends CM_LUXTRANSPARENTCHANGED,
  // which repaints.
  void SetTransparent(bool value);

  // For a visible control: nothing while updates are held; an invalidation when transparent;
  // an immediate Paint when opaque.
  void RepaintRequest() override;
  bool UsesBackground() override { return BackMapped(); }
  bool IsTransparent() override { return transparent_; }
  void WndProc(TMessage& message) override;

 protected:
  // Set by descendants while they paint: a repaint request that arrives from inside their own
  // painting must not start another paint.
  bool Painting() const { return painting_; }
  void SetPainting(bool value) { painting_ = value; }
  // Sets the painting flag for its life: a paint that raises clears it all the same.
  class TPaintingScope {
   public:
    explicit TPaintingScope(TLUXBaseGraphicControl& control) : control_(control) { control_.painting_ = true; }
    ~TPaintingScope() { control_.painting_ = false; }
    TPaintingScope(const TPaintingScope&) = delete;
    TPaintingScope& operator=(const TPaintingScope&) = delete;

   private:
    TLUXBaseGraphicControl& control_;
  };

 private:
  void PaintNow();

  bool transparent_ = true;
  bool painting_ = false;
};

class TLUXGraphicControl : public TLUXBaseGraphicControl {
  DECLARE_CLASS(TLUXGraphicControl, TLUXBaseGraphicControl)
 public:
  explicit TLUXGraphicControl(TComponent* owner);
  ~TLUXGraphicControl() override;

  TLUXBevel* Bevel() const { return bevel_.get(); }
  // Copies the bevel given and sends CM_LUXBEVELCHANGED.
  void SetBevel(TLUXBevel* bevel);

 protected:
  // Nothing while loading. With nothing to paint and no frame, only the outline the designer
  // shows; otherwise the bevel over the client rectangle. Descendants paint their content after
  // calling it.
  void Paint() override;

 private:
  std::unique_ptr<TLUXBevel> bevel_;
};

// Sets or clears the framework's opaque style (a control whose parent need not paint under it).
void SetControlOpaque(TControl* control, bool opaque);

// The dashed outline that shows an otherwise invisible control in the designer.
void DrawDesignOutline(TCanvas* canvas, const RECT& rect);

// The sizing hit code of a point near a rectangle's border of the given width: HTBOTTOMRIGHT,
// HTBOTTOMLEFT or HTBOTTOM below the inner rectangle, HTTOPRIGHT, HTTOPLEFT or HTTOP above it,
// HTRIGHT or HTLEFT beside it, 0 inside.
int SizingHitTest(POINT point, const RECT& rect, int borderWidth);
