// TLUXFormStyler: paints its owner form's title bar itself, a colour gradient from the system's
// caption colour with the caption text over it in the system's caption font (or in a font of its
// own with the library's text effects), or hands the painting to events.
//
// It watches the form's window (wndproc_component.h): after every non-client paint and every
// activation change it paints the caption again. Unless the options say the text comes from
// the form (fsUseFormCaption), it keeps the form's caption to itself while it is hooked: the
// system is told the caption is a single blank, so that it draws no text under the styler's,
// and the real caption comes back when the styler lets go.
//
// Where the system already draws gradient captions (a theme is active) and the display shows
// more than 256 colours, fsCheckSystemGradient leaves the system's caption alone.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "controls/caption_effects.h"
#include "controls/wndproc_component.h"
#include "framework/graphics.h"
#include "framework/stdctrls.h"

enum TLUXPaintMode { pcNone, pcControl, pcOwnerDraw };
extern const TEnumInfo LUXPaintModeInfo;

enum TLUXFormStyleOption {
  fsAdjustRect,
  fsUseDefaultFont,
  fsUseFontColor,
  fsInactiveGradient,
  fsDrawCaptionEvent,
  fsUseFormCaption,
  fsCheckSystemGradient
};
using TLUXFormStyleOptions = TSet<TLUXFormStyleOption>;
extern const TEnumInfo LUXFormStyleOptionInfo;
constexpr TLUXFormStyleOptions LUXDefaultFormStyleOptions{fsAdjustRect, fsUseDefaultFont, fsUseFormCaption,
                                                          fsCheckSystemGradient};

// (sender, canvas, destination rectangle).
using TLUXPaintEvent = TEvent<TObject*, TCanvas*, RECT>;

// Caption layout flags.
constexpr uint8_t LUXCaptionLayoutBase = 0x01;
constexpr uint8_t LUXCaptionAdjustRect = 0x02;
constexpr uint8_t LUXCaptionToolWindow = 0x04;
constexpr uint8_t LUXCaptionIcon = 0x08;
constexpr uint8_t LUXCaptionIconic = 0x10;
constexpr uint8_t LUXCaptionMDIChild = 0x20;

// The title bar's rectangle in whole-window coordinates, and the part of it the text may use
// (without the system-menu icon and the caption buttons); adds the tool-window, icon and iconic
// flags. The layout follows the system's own metrics.
void CaptionRects(HWND window, RECT& caption, RECT& text, uint8_t& flags);

class TLUXFormStyler : public TLUXWndProcComponent {
  DECLARE_CLASS(TLUXFormStyler, TLUXWndProcComponent)
 public:
  explicit TLUXFormStyler(TComponent* owner);
  ~TLUXFormStyler() override;

  // About, Alignment, Colors, Enabled, Font, Font3D, Options, PaintMode, OnPaint,
  // OnCaptionPaint.
  static void DeclareProperties(TPropertyList& props);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  // 2..236 steps of the gradient.
  int Colors() const { return colors_; }
  void SetColors(int value);
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* value) { font_->Assign(value); }
  TLUX3DCaption* Font3D() const { return font3D_.get(); }
  void SetFont3D(TLUX3DCaption* value) { font3D_->Assign(value); }
  TLUXPaintMode PaintMode() const { return paintMode_; }
  void SetPaintMode(TLUXPaintMode value);
  TLUXFormStyleOptions Options() const { return options_; }
  void SetOptions(TLUXFormStyleOptions value);

  // Whether the system draws gradient captions itself (read when the styler was made).
  bool SystemGradient() const { return systemGradient_; }
  bool Active() const { return active_; }
  bool SmallCaption() const { return smallCaption_; }
  // The caption the styler draws (the form's, kept while the system is shown a blank).
  const std::string& SavedCaption() const { return savedCaption_; }

  // Paints the title bar now; a full paint also takes a fresh copy of the system-menu icon.
  void PaintCaption(bool full);

  void HookIfEnabled() override;
  void Unhook() override;
  void WndProc(TMessage& message) override;

  TLUXPaintEvent OnPaint;
  TLUXPaintEvent OnCaptionPaint;

 private:
  bool Painting() const { return paintMode_ != pcNone && Enabled() && !Closing(); }
  // The form draws its own frame again.
  void RedrawFrame();
  // Shows the system a blank caption (keeping the real one) or gives the real one back.
  void HideCaptionFromSystem(bool hide);
  void PaintText(HDC dc, const RECT& textRect);

  bool systemGradient_ = false;
  TAlignment alignment_ = taLeftJustify;
  int colors_ = 32;
  std::unique_ptr<TCanvas> canvas_;
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TLUX3DCaption> font3D_;
  bool active_ = false;
  TLUXPaintMode paintMode_ = pcControl;
  TLUXFormStyleOptions options_ = LUXDefaultFormStyleOptions;
  bool smallCaption_ = false;
  std::string savedCaption_;
  std::unique_ptr<TBitmap> iconBuffer_;
  bool painting_ = false;
  bool captionHidden_ = false;
};
