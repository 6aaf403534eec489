// The bases of the library's dialogs.
//
//  - TLUXContainerComponent: a non-visual component with an image-list reference (the picture a
//    dialog's form background shows), kept in stored forms as ImageList or, for the library's
//    built-in lists, as "Internal".
//  - TLUXBaseDialog: what the library's dialogs share: their caption, where their form goes, the
//    explode animation that opens it, hints, the painted caption, and the modal run
//    (ShowDialogForm). A dialog's form exists only while Execute runs.
//
// The explode animation is paced by time on the dialog's clock (window_placement.h), which a
// test replaces. User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "controls/image_reference.h"
#include "controls/lux_roots.h"
#include "controls/window_placement.h"
#include "framework/classes.h"

class TControl;
class TCustomForm;
class TLUXBack;
class TLUXCustomImageList;
class TLUXFormStyler;

class TLUXContainerComponent : public TLUXCustomComponent {
  DECLARE_CLASS(TLUXContainerComponent, TLUXCustomComponent)
 public:
  explicit TLUXContainerComponent(TComponent* owner);
  ~TLUXContainerComponent() override;

  // ImageList (stored only when it is not a built-in list), ImageIndex, ListIndex.
  static void DeclareImageProperties(TPropertyList& props);

  TLUXCustomImageList* ImageList() const { return image_.List(); }
  void SetImageList(TLUXCustomImageList* list) { image_.SetList(list); }
  // A negative or unchanged index is ignored.
  int32_t ImageIndex() const { return image_.ImageIndex(); }
  void SetImageIndex(int32_t value) { image_.SetImageIndex(value); }
  int32_t ListIndex() const { return image_.ListIndex(); }
  void SetListIndex(int32_t value) { image_.SetListIndex(value); }

  // The list, the picture or the list's contents changed; nothing here.
  virtual void ImageChanged() {}

  void Notification(TComponent* component, TOperation operation) override;
  void DefineProperties(TFiler* filer) override;

 private:
  TLUXImageReference image_;
};

enum TLUXDlgEffect { deNone, deExplode, deExplodeExt };
extern const TEnumInfo LUXDlgEffectInfo;

class TLUXBaseDialog : public TLUXContainerComponent {
  DECLARE_CLASS(TLUXBaseDialog, TLUXContainerComponent)
 public:
  explicit TLUXBaseDialog(TComponent* owner);
  ~TLUXBaseDialog() override;

  // About, CaptionTitle, CaptionFill, Colors, CtlXP, Effect, Hints, ImageIndex, ImageList,
  // ListIndex, Position, RelatePos, ShowHints, OnCustomize.
  static void DeclareProperties(TPropertyList& props);

  const std::string& CaptionTitle() const { return captionTitle_; }
  // While the dialog's form shows, the form's caption changes at once (and its painted caption
  // with it).
  void SetCaptionTitle(const std::string& value);
  TLUXDlgEffect Effect() const { return effect_; }
  void SetEffect(TLUXDlgEffect value) { effect_ = value; }
  TStrings* Hints() const { return hints_.get(); }
  void SetHints(TStrings* value);
  bool CtlXP() const { return ctlXP_; }
  void SetCtlXP(bool value) { ctlXP_ = value; }
  bool ShowHints() const { return showHints_; }
  void SetShowHints(bool value) { showHints_ = value; }
  bool CaptionFill() const { return captionFill_; }
  void SetCaptionFill(bool value) { captionFill_ = value; }
  uint8_t Colors() const { return colors_; }
  void SetColors(uint8_t value) { colors_ = value; }
  TLUXDlgPosition Position() const { return position_; }
  void SetPosition(TLUXDlgPosition value) { position_ = value; }
  TLUXDlgPosRel RelatePos() const { return relatePos_; }
  void SetRelatePos(TLUXDlgPosRel value) { relatePos_ = value; }

  // The form while it shows, else nullptr.
  TCustomForm* ShowingForm() const { return showingForm_; }
  // The clock that paces the opening animation (the system's unless one is given).
  TLUXAnimationClock& AnimationClock() const;
  void SetAnimationClock(TLUXAnimationClock* clock) { clock_ = clock; }

  // OnCustomize with the form as the sender.
  virtual void DoCustomize(TCustomForm* form);
  // Builds and shows the dialog; false here.
  virtual bool Execute() { return false; }

  TNotifyEvent OnCustomize;

 private:
  friend int ShowDialogForm(TLUXBaseDialog&, TCustomForm*, TControl*, const std::string&, TLUXBack*,
                            TLUXFormStyler*);
  std::string captionTitle_;
  TLUXDlgEffect effect_ = deNone;
  std::unique_ptr<TStringList> hints_;
  bool ctlXP_ = true;
  bool showHints_ = true;
  bool captionFill_ = false;
  uint8_t colors_ = 32;
  TLUXDlgPosition position_ = bpCenter;
  TLUXDlgPosRel relatePos_ = brScreen;
  TCustomForm* showingForm_ = nullptr;
  TLUXAnimationClock* clock_ = nullptr;
};

// The modal run of a dialog's form: its caption (CaptionTitle, or the default caption), its place
// in the reference rectangle (the reference control's bounds when one is given, else the
// dialog's RelatePos), the opening animation, the painted caption (the styler, enabled with
// CaptionFill), the background picture (the fill, with the dialog's image list), the theme flag
// of its controls, OnCustomize, then the form shown modally. Returns the form's modal result.
int ShowDialogForm(TLUXBaseDialog& dialog, TCustomForm* form, TControl* reference, const std::string& defaultCaption,
                   TLUXBack* fill, TLUXFormStyler* styler);
