/*
 * Prepares a dialog's form, shows it modally and declares the stored properties the dialogs share.
 * ShowDialogForm records the form in showingForm_ for the length of the run; RunDialogForm then
 * gives it a caption, a place, the opening effect, the painted caption and the background picture,
 * lets OnCustomize adjust it and shows it. While showingForm_ is set, SetCaptionTitle passes a new
 * title straight to the form; outside a run the title waits in captionTitle_. The picture's list
 * and indices live in the container base, behind one image reference.
 */
#include "controls/dialogs.h"

#include "controls/form_fill.h"
#include "controls/form_styler.h"
#include "controls/library_interfaces.h"
#include "controls/resource_lists.h"
#include "framework/forms.h"

const TEnumInfo LUXDlgEffectInfo{"TLUXDlgEffect", {"deNone", "deExplode", "deExplodeExt"}};

// ---------------------------------------------------------------------------------------------
// TLUXContainerComponent

TLUXContainerComponent::TLUXContainerComponent(TComponent* owner)
    : TLUXCustomComponent(owner), image_(this, [this] { ImageChanged(); }) {}

TLUXContainerComponent::~TLUXContainerComponent() = default;

void TLUXContainerComponent::DeclareImageProperties(TPropertyList& props) {
  // The cast is unchecked, so this may be called only for property lists of classes derived from
  // TLUXContainerComponent.
  props.Object("ImageList", &TLUXContainerComponent::ImageList, &TLUXContainerComponent::SetImageList).IsStored =
      [](const TObject* o) { return static_cast<const TLUXContainerComponent*>(o)->image_.ListStored(); };
  props.Integer("ImageIndex", &TLUXContainerComponent::ImageIndex, &TLUXContainerComponent::SetImageIndex);
  props.Integer("ListIndex", &TLUXContainerComponent::ListIndex, &TLUXContainerComponent::SetListIndex);
}

void TLUXContainerComponent::Notification(TComponent* component, TOperation operation) {
  TLUXCustomComponent::Notification(component, operation);
  // Passed on for whichever component goes away; whether it is the image list is not tested here.
  if (operation == opRemove) image_.Removed(component);
}

void TLUXContainerComponent::DefineProperties(TFiler* filer) {
  TLUXCustomComponent::DefineProperties(filer);
  image_.DefineProperties(filer);
}

// ---------------------------------------------------------------------------------------------
// TLUXBaseDialog

TLUXBaseDialog::TLUXBaseDialog(TComponent* owner)
    : TLUXContainerComponent(owner), hints_(std::make_unique<TStringList>()) {}

TLUXBaseDialog::~TLUXBaseDialog() = default;

void TLUXBaseDialog::DeclareProperties(TPropertyList& props) {
  props.String("About", &TLUXBaseDialog::About, &TLUXBaseDialog::SetAbout).NotStored();
  props.String("CaptionTitle", &TLUXBaseDialog::CaptionTitle, &TLUXBaseDialog::SetCaptionTitle);
  props.Boolean("CaptionFill", &TLUXBaseDialog::CaptionFill, &TLUXBaseDialog::SetCaptionFill);
  // The defaults in this list equal the initial values of the fields in the class. Change both
  // together: a value equal to its default is left out of the stored form and comes back as
  // whatever the constructor set.
  props.Integer("Colors", &TLUXBaseDialog::Colors, &TLUXBaseDialog::SetColors).Default(32);
  props.Boolean("CtlXP", &TLUXBaseDialog::CtlXP, &TLUXBaseDialog::SetCtlXP).Default(true);
  props.Enum("Effect", &TLUXBaseDialog::Effect, &TLUXBaseDialog::SetEffect, LUXDlgEffectInfo).Default(deNone);
  props.Object("Hints", &TLUXBaseDialog::Hints, &TLUXBaseDialog::SetHints);
  DeclareImageProperties(props);
  props.Enum("Position", &TLUXBaseDialog::Position, &TLUXBaseDialog::SetPosition, LUXDlgPositionInfo)
      .Default(bpCenter);
  props.Enum("RelatePos", &TLUXBaseDialog::RelatePos, &TLUXBaseDialog::SetRelatePos, LUXDlgPosRelInfo)
      .Default(brScreen);
  props.Boolean("ShowHints", &TLUXBaseDialog::ShowHints, &TLUXBaseDialog::SetShowHints).Default(true);
  props.Event("OnCustomize", &TLUXBaseDialog::OnCustomize);
}

void TLUXBaseDialog::SetHints(TStrings* value) {
  // The lines are copied into the dialog's own list, so the caller keeps its object; null leaves
  // the present hints alone.
  if (value) hints_->Assign(value);
}

// clock_ is not owned: a clock that was set must outlive its use here or be replaced with null,
// which brings back the system clock.
TLUXAnimationClock& TLUXBaseDialog::AnimationClock() const { return clock_ ? *clock_ : LUXSystemAnimationClock(); }

void TLUXBaseDialog::SetCaptionTitle(const std::string& value) {
  captionTitle_ = value;
  // The title is already stored at this point, so one set before a run is picked up by
  // RunDialogForm.
  if (!showingForm_) return;
  showingForm_->SetCaption(value);
  for (int i = 0; i < showingForm_->ComponentCount(); ++i) {
    if (auto* styler = dynamic_cast<TLUXFormStyler*>(showingForm_->Components(i))) {
      // The search ends at the first styler, hooked or not.
      if (styler->Hooked()) styler->PaintCaption(false);
      break;
    }
  }
}

void TLUXBaseDialog::DoCustomize(TCustomForm* form) {
  if (OnCustomize) OnCustomize(form);
}

namespace {
// Declared ahead because ShowDialogForm, the friend that may write showingForm_, calls it; the run
// itself needs just the public members.
int RunDialogForm(TLUXBaseDialog& dialog, TCustomForm* form, TControl* reference, const std::string& defaultCaption,
                  TLUXBack* fill, TLUXFormStyler* styler);
}  // namespace

int ShowDialogForm(TLUXBaseDialog& dialog, TCustomForm* form, TControl* reference, const std::string& defaultCaption,
                   TLUXBack* fill, TLUXFormStyler* styler) {
  // Set before the run starts, so a CaptionTitle assigned inside OnCustomize already reaches the
  // form.
  dialog.showingForm_ = form;
  try {
    const int result = RunDialogForm(dialog, form, reference, defaultCaption, fill, styler);
    dialog.showingForm_ = nullptr;
    return result;
  } catch (...) {
    // However the run ends, the dialog lets go of the form.
    dialog.showingForm_ = nullptr;
    throw;
  }
}

namespace {

int RunDialogForm(TLUXBaseDialog& dialog, TCustomForm* form, TControl* reference, const std::string& defaultCaption,
                  TLUXBack* fill, TLUXFormStyler* styler) {
  form->SetCaption(dialog.CaptionTitle().empty() ? defaultCaption : dialog.CaptionTitle());

  RECT area{};
  if (dialog.ComponentState().Contains(csDesigning)) {
    // At design time the work area is used, whatever the reference control or RelatePos say.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  } else if (auto* control = dynamic_cast<TWinControl*>(reference); control && control->HandleAllocated()) {
    // A control with a window reports its bounds in screen coordinates, so no conversion is
    // needed.
    GetWindowRect(control->WindowHandle(), &area);
  } else if (reference) {
    // Left and Top count from the parent's client area. With the parent's client corner at (100,
    // 200) on screen, a 50 x 30 control at (10, 20) gives the rectangle (110, 220, 160, 250).
    // Without a parent they are taken as screen coordinates.
    const POINT corner = reference->Parent() ? reference->Parent()->ClientToScreen(POINT{reference->Left(), reference->Top()})
                                             : POINT{reference->Left(), reference->Top()};
    area = RECT{corner.x, corner.y, corner.x + reference->Width(), corner.y + reference->Height()};
  } else {
    area = DialogReferenceRect(dialog.RelatePos());
  }
  PlaceDialogWindow(form->Handle(), area, dialog.Position());

  if (dialog.Effect() == deExplode) ExplodeWindow(form, dialog.AnimationClock());
  if (dialog.Effect() == deExplodeExt) ExplodeWindowExt(form, dialog.AnimationClock());

  if (styler) {
    // Set in both directions, so a styler that came enabled is switched off when CaptionFill is
    // false.
    styler->SetEnabled(dialog.CaptionFill());
    if (dialog.CaptionFill()) styler->SetColors(dialog.Colors());
    // The flag is added to the styler's options; those already set stay.
    styler->SetOptions(styler->Options() + TLUXFormStyleOptions{fsCheckSystemGradient});
  }
  if (fill && dialog.ImageList()) {
    // The fill is enabled last, when it has its list and both indices. Without an image list it is
    // left exactly as the caller made it.
    fill->SetImageList(dialog.ImageList());
    fill->SetListIndex(dialog.ListIndex());
    fill->SetImageIndex(dialog.ImageIndex());
    fill->SetEnabled(true);
  }
  BroadcastThemeFlag(form, dialog.CtlXP());
  // Last before the modal loop, so a handler can override what was set up above.
  dialog.DoCustomize(form);
  return form->ShowModal();
}

}  // namespace
