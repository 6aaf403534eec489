// The library's push button: a real system button (focus, default and cancel buttons and modal
// results work as for any button) that paints its own face, glyph and caption in one of the
// library's button styles (button_faces.h), through the visual-styles theme when the library
// allows it.
//
//  - TLUXCustomButton adds hot tracking (OnMouseEnter, OnMouseExit), a glyph of up to five
//    pictures (button_glyphs.h) taken from its own bitmap or from an image-list item, caption
//    effects, and auto-repeat: with RepeatedClick a held button clicks after RepeatingDelay and
//    then every RepeatingInterval milliseconds while the pointer stays on it, besides the click
//    on release.
//  - TLUXButton adds a drop-down menu, shown under (or beside) the button when it is clicked.
//
// The button asks the system to let it draw every state (BS_OWNERDRAW); the system's request
// arrives reflected as CN_DRAWITEM. Everything runs on the user-interface thread; a pooled
// repeat timer ticks through the library's timer pool (timer_pool.h).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "controls/caption_effects.h"
#include "controls/glyph_text_layout.h"
#include "controls/graphics_types.h"
#include "controls/image_reference.h"
#include "controls/library_interfaces.h"
#include "controls/lux_roots.h"
#include "framework/graphics.h"
#include "framework/stdctrls.h"

class TLUXGlyph;
class TLUXTimer;
class TPopupMenu;

class TLUXCustomButton : public TButton, public ILUXThemeClient {
  DECLARE_CLASS(TLUXCustomButton, TButton)
 public:
  // 75 x 25, style ubsWin40, themed, with caption.
  explicit TLUXCustomButton(TComponent* owner);
  ~TLUXCustomButton() override;

  static void DeclareProperties(TPropertyList& props);

  const TLUXAboutVar& About() const { return about_; }
  void SetAbout(const TLUXAboutVar& about) { about_ = about; }

  TLUXUserButtonStyle ButtonStyle() const { return buttonStyle_; }
  // The flat uncoloured styles (ubsFlatUnColored, ubsNavigator, ubsExplorer) show the glyph grey
  // until the mouse comes.
  void SetButtonStyle(TLUXUserButtonStyle value);
  bool CtlXP() const { return ctlXP_; }
  void SetCtlXP(bool value);
  TLUXButtonLayout* ButtonLayout() const { return layout_.get(); }
  void SetButtonLayout(TLUXButtonLayout* value) { layout_->Assign(value); }
  TLUXFxCaption* FontFX() const { return fontFX_.get(); }
  void SetFontFX(TLUXFxCaption* value) { fontFX_->Assign(value); }
  TBitmap* Glyph() const;
  // Written outside loading, a new glyph replaces an image-list picture (the list is let go).
  void SetGlyph(TBitmap* value);
  TLUXNumGlyphs NumGlyphs() const;
  void SetNumGlyphs(TLUXNumGlyphs value);
  TLUXGlyph* GlyphObject() const { return glyph_.get(); }

  // The glyph taken from picture ImageIndex of item ListIndex; no list or no such picture
  // empties the glyph.
  TLUXCustomImageList* ImageList() const { return image_.List(); }
  void SetImageList(TLUXCustomImageList* list) { image_.SetList(list); }
  int32_t ImageIndex() const { return image_.ImageIndex(); }
  void SetImageIndex(int32_t value) { image_.SetImageIndex(value); }
  int32_t ListIndex() const { return image_.ListIndex(); }
  void SetListIndex(int32_t value) { image_.SetListIndex(value); }

  bool UseCaption() const { return useCaption_; }
  void SetUseCaption(bool value);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool value);
  bool RepeatedClick() const { return repeatedClick_; }
  void SetRepeatedClick(bool value) { repeatedClick_ = value; }
  uint16_t RepeatingDelay() const { return repeatingDelay_; }
  void SetRepeatingDelay(uint16_t value) { repeatingDelay_ = value; }
  uint16_t RepeatingInterval() const { return repeatingInterval_; }
  void SetRepeatingInterval(uint16_t value) { repeatingInterval_ = value; }
  bool UseGlobalTimer() const { return useGlobalTimer_; }
  void SetUseGlobalTimer(bool value) { useGlobalTimer_ = value; }
  bool HideHint() const { return hideHint_; }
  void SetHideHint(bool value) { hideHint_ = value; }

  // The face state of the last paint (0 up, 1 disabled, 2 hot, 4 pressed).
  uint8_t FaceState() const { return faceState_; }
  bool MouseInside() const { return mouseInside_; }
  // The repeat timer while a repeating button is held, else nullptr.
  TLUXTimer* RepeatTimer() const { return repeatTimer_.get(); }
  // Drawing through the theme: the class allows it, the application's theming is on, the theme
  // library is loaded with an active theme, and CtlXP.
  bool DrawsThemed();

  // The overridable operations.
  virtual bool CanBeThemed() { return true; }
  virtual void ThemeChanged() { Invalidate(); }
  virtual void DrawGlyphAndCaption(TCanvas* canvas, const RECT& rect, uint8_t state);
  virtual void DrawButton(const DRAWITEMSTRUCT& item);
  virtual void RepeatTick(TObject* sender);

  // ILUXThemeClient.
  bool ThemeFlag() override { return ctlXP_; }
  void SetThemeFlag(bool value) override { SetCtlXP(value); }
  bool IsThemed() override { return DrawsThemed(); }

  void WndProc(TMessage& message) override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void DefineProperties(TFiler* filer) override;

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseExit;

 protected:
  void CreateParams(TCreateParams& params) override;
  void VisibleChanging() override;
  // The focused-or-default look (the framework's default-button switch sets it).
  bool FocusedOrDefault() const { return focusedOrDefault_; }
  void SetFaceState(uint8_t state) { faceState_ = state; }

 private:
  bool ShowsBackground();
  void PaintBackground(TCanvas* canvas, const RECT& rect);
  void TakeGlyphFromList();
  void StartRepeat();
  void StopRepeat();
  void MouseEnter();
  void MouseExit();
  void FontFXChanged(TObject* sender);
  void EnsureTrueTypeAfterFontChange();

  TLUXAboutVar about_;
  std::unique_ptr<TCanvas> canvas_;
  std::unique_ptr<TLUXButtonLayout> layout_;
  std::unique_ptr<TLUXFxCaption> fontFX_;
  bool focusedOrDefault_ = false;
  bool mouseInside_ = false;
  bool multiLine_ = false;
  bool repeatedClick_ = false;
  uint16_t repeatingDelay_ = 500;
  uint16_t repeatingInterval_ = 100;
  uint8_t faceState_ = 0;
  TLUXUserButtonStyle buttonStyle_ = ubsWin40;
  std::unique_ptr<TLUXTimer> repeatTimer_;
  bool hideHint_ = true;
  bool useCaption_ = true;
  bool ctlXP_ = true;
  TLUXImageReference image_;
  std::unique_ptr<TLUXGlyph> glyph_;
  bool useGlobalTimer_ = false;
};

// The push button with a drop-down menu.
class TLUXButton : public TLUXCustomButton {
  DECLARE_CLASS(TLUXButton, TLUXCustomButton)
 public:
  explicit TLUXButton(TComponent* owner) : TLUXCustomButton(owner) {}

  static void DeclareProperties(TPropertyList& props);

  TPopupMenu* DropDownMenu() const { return dropDownMenu_; }
  void SetDropDownMenu(TPopupMenu* menu);
  int32_t DropDownIndent() const { return dropDownIndent_; }
  void SetDropDownIndent(int32_t value) { dropDownIndent_ = value; }
  bool DropDownRight() const { return dropDownRight_; }
  void SetDropDownRight(bool value) { dropDownRight_ = value; }
  bool DropDownInProgress() const { return dropDownInProgress_; }

  // With a drop-down menu: OnClick, then the menu; otherwise the framework's click.
  void Click() override;
  // The screen point where the menu opens: the bottom-left corner moved right by DropDownIndent,
  // or, with DropDownRight, the top-right corner moved down by it.
  POINT DropDownPoint() const;
  void Notification(TComponent* component, TOperation operation) override;

  TNotifyEvent OnDropDown;

 private:
  void DropDown();

  TPopupMenu* dropDownMenu_ = nullptr;
  int32_t dropDownIndent_ = 0;
  bool dropDownRight_ = false;
  bool dropDownInProgress_ = false;
};
