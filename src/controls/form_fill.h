// The form background: a component that paints its owner form's client area when the system
// asks the form to erase it, either with a picture of an image list, tiled (TLUXBack), or through
// an event.
//
// It watches the form's window (wndproc_component.h). Sizing and scrolling the form repaint it
// and tell the library's controls on it that their background moved. For the library's
// transparent controls it is the form's background provider (library_interfaces.h), one that
// keeps no picture: it answers that it has none, so they fill with their own colour.
#pragma once

#include <windows.h>

#include <cstdint>

#include "controls/form_styler.h"  // TLUXPaintMode, TLUXPaintEvent
#include "controls/image_reference.h"
#include "controls/library_interfaces.h"
#include "controls/wndproc_component.h"

class TLUXCustomImageList;

class TLUXCustomFormFill : public TLUXWndProcComponent, public ILUXBackground {
  DECLARE_CLASS(TLUXCustomFormFill, TLUXWndProcComponent)
 public:
  explicit TLUXCustomFormFill(TComponent* owner);
  ~TLUXCustomFormFill() override;

  TLUXCustomImageList* ImageList() const { return image_.List(); }
  void SetImageList(TLUXCustomImageList* list) { image_.SetList(list); }
  int32_t ImageIndex() const { return image_.ImageIndex(); }
  void SetImageIndex(int32_t value) { image_.SetImageIndex(value); }
  int32_t ListIndex() const { return image_.ListIndex(); }
  void SetListIndex(int32_t value) { image_.SetListIndex(value); }
  bool DefaultFill() const { return defaultFill_; }
  void SetDefaultFill(bool value);
  TLUXPaintMode PaintMode() const { return paintMode_; }
  void SetPaintMode(TLUXPaintMode value);

  // Invalidates the form (erasing).
  virtual void Refresh();
  // Paints the form's background on the device context; false when it left that to the form.
  // Here: only owner-drawn (OnPaint), on the form's colour when DefaultFill.
  virtual bool PaintBackground(HDC dc);

  // Outside designing and while enabled, a change invalidates the form (erasing, unless the fill
  // is being freed).
  void Change() override;
  void WndProc(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;
  void DefineProperties(TFiler* filer) override;

  // ILUXBackground: no picture of its own; the form's controls as users.
  TBitmap* BackBitmap() override { return nullptr; }
  bool BackMapped() override { return false; }
  bool BackDrawArea(TCanvas*, const RECT&, POINT) override { return false; }
  bool IsTransparent() override { return false; }
  POINT BackOffset(POINT point) override { return point; }
  HPALETTE BackPalette() override { return nullptr; }
  // Tells every control of the form that uses a background that it changed.
  void BackUpdate() override;
  TControl* BackControl(int index) override;
  int BackControlCount() override;

  TLUXPaintEvent OnPaint;

 protected:
  bool Settling() const;
  // The form's client rectangle.
  RECT FormClientRect() const;

 private:
  void InvalidateForm(bool erase);

  TLUXImageReference image_;
  bool defaultFill_ = true;
  TLUXPaintMode paintMode_ = pcControl;
};

class TLUXBack : public TLUXCustomFormFill {
  DECLARE_CLASS(TLUXBack, TLUXCustomFormFill)
 public:
  explicit TLUXBack(TComponent* owner) : TLUXCustomFormFill(owner) {}

  // About, DefaultFill, Enabled, ImageIndex, ImageList, ListIndex, PaintMode (OnPaint is set in
  // code).
  static void DeclareProperties(TPropertyList& props);

  // In pcControl mode with a picture: the picture tiled over the client area; otherwise the
  // base's painting.
  bool PaintBackground(HDC dc) override;
};
