/*
 * Paints the owner form's background by answering WM_ERASEBKGND on the watched window. WndProc
 * hands the message's device context to the virtual PaintBackground: true ends the message there,
 * false passes it on to the base class. TLUXBack tries its tiled picture first and falls back to
 * the base's event painting. Property changes paint nothing themselves; they invalidate the form,
 * and the painting follows with the next erase.
 */
#include "controls/form_fill.h"

#include "controls/bitmap_drawing.h"
#include "controls/lux_application.h"
#include "controls/resource_lists.h"
#include "controls/system_procedures.h"
#include "framework/forms.h"

namespace {

[[maybe_unused]] const bool registered = (RegisterClass(TLUXBack::StaticClass()), true);

}  // namespace

TLUXCustomFormFill::TLUXCustomFormFill(TComponent* owner)
    : TLUXWndProcComponent(owner), image_(this, [this] { Refresh(); }) {}

TLUXCustomFormFill::~TLUXCustomFormFill() {
  // Cleared first, so an erase message arriving while the window is let go finds no handler and
  // PaintBackground answers false.
  OnPaint = nullptr;
  Unhook();
}

bool TLUXCustomFormFill::Settling() const {
  const TComponentState state = ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csDestroying);
}

void TLUXCustomFormFill::SetDefaultFill(bool value) {
  if (value == defaultFill_) return;
  defaultFill_ = value;
  Change();
}

void TLUXCustomFormFill::SetPaintMode(TLUXPaintMode value) {
  if (value == paintMode_) return;
  paintMode_ = value;
  Change();
}

void TLUXCustomFormFill::InvalidateForm(bool erase) {
  auto* control = dynamic_cast<TWinControl*>(Owner());
  if (control && control->HandleAllocated()) InvalidateRect(control->WindowHandle(), nullptr, erase);
}

void TLUXCustomFormFill::Refresh() { InvalidateForm(true); }

void TLUXCustomFormFill::Change() {
  TLUXWndProcComponent::Change();
  if (Enabled() && !ComponentState().Contains(csDesigning)) InvalidateForm(!ComponentState().Contains(csDestroying));
}

RECT TLUXCustomFormFill::FormClientRect() const {
  auto* control = dynamic_cast<TWinControl*>(Owner());
  // Stays empty when the owner is no windowed control or has no window yet.
  RECT client{0, 0, 0, 0};
  if (control && control->HandleAllocated()) ::GetClientRect(control->WindowHandle(), &client);
  return client;
}

bool TLUXCustomFormFill::PaintBackground(HDC dc) {
  // TLUXBack also lands here in pcControl mode when it has no picture; the mode test then answers
  // false and the form erases itself.
  if (Settling() || paintMode_ != pcOwnerDraw || !OnPaint) return false;
  TCanvas canvas;
  canvas.SetHandle(dc);
  const RECT client = FormClientRect();
  // Done before the event, so the handler draws over the form's colour.
  if (defaultFill_) {
    auto* control = dynamic_cast<TControl*>(Owner());
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(control ? control->Color() : clBtnFace);
    canvas.FillRect(client);
  }
  try {
    OnPaint(this, &canvas, client);
  } catch (...) {
    // The device context came with the message, so the canvas gives it up before it is destroyed,
    // on this path as on the normal one.
    canvas.SetHandle(nullptr);
    throw;
  }
  canvas.SetHandle(nullptr);
  return true;
}

void TLUXCustomFormFill::WndProc(TMessage& message) {
  if (!Enabled()) {
    TLUXWndProcComponent::WndProc(message);
    return;
  }
  switch (message.Msg) {
    case WM_ERASEBKGND:
      if (PaintBackground(reinterpret_cast<HDC>(message.WParam))) {
        // A nonzero result tells Windows the background is erased; going on to the base could
        // paint over it.
        message.Result = 1;
        return;
      }
      break;
    case WM_SIZE:
    case WM_HSCROLL:
    case WM_VSCROLL:
      InvalidateForm(false);
      BackUpdate();
      break;
    case WM_PALETTECHANGED:
      if (!Closing()) InvalidateForm(true);
      BackUpdate();
      break;
    default:
      break;
  }
  TLUXWndProcComponent::WndProc(message);
}

void TLUXCustomFormFill::BackUpdate() {
  for (int i = 0; i < BackControlCount(); ++i) {
    // Controls without the interface are passed over, and the comparison with this keeps the fill
    // from calling itself without end.
    auto* user = QueryLibraryInterface<ILUXBackground>(BackControl(i));
    if (user && user != static_cast<ILUXBackground*>(this)) user->BackUpdate();
  }
}

TControl* TLUXCustomFormFill::BackControl(int index) {
  auto* form = dynamic_cast<TWinControl*>(Owner());
  return form ? form->Controls(index) : nullptr;
}

int TLUXCustomFormFill::BackControlCount() {
  auto* form = dynamic_cast<TWinControl*>(Owner());
  return form ? form->ControlCount() : 0;
}

void TLUXCustomFormFill::Notification(TComponent* component, TOperation operation) {
  TLUXWndProcComponent::Notification(component, operation);
  // The null test matters: without a list, List() is null and would equal a null component.
  if (operation != opRemove || !component || component != image_.List()) return;
  image_.Removed(component);
  Refresh();
}

void TLUXCustomFormFill::DefineProperties(TFiler* filer) {
  TLUXWndProcComponent::DefineProperties(filer);
  image_.DefineProperties(filer);
}

// ---------------------------------------------------------------------------------------------
// TLUXBack

void TLUXBack::DeclareProperties(TPropertyList& props) {
  DeclarePublishedAbout(props);
  props.Boolean("DefaultFill", &TLUXBack::DefaultFill, &TLUXBack::SetDefaultFill).Default(true);
  props.Boolean("Enabled", &TLUXBack::Enabled, &TLUXBack::SetEnabled).Default(true);
  props.Integer("ImageIndex", &TLUXBack::ImageIndex, &TLUXBack::SetImageIndex);
  // Stored as an ordinary property only while the list has no reference text.
  props.Object("ImageList", &TLUXBack::ImageList, &TLUXBack::SetImageList).IsStored = [](const TObject* o) {
    return ImageListReferenceText(static_cast<const TLUXBack*>(o)->ImageList()).empty();
  };
  props.Integer("ListIndex", &TLUXBack::ListIndex, &TLUXBack::SetListIndex);
  props.Enum("PaintMode", &TLUXBack::PaintMode, &TLUXBack::SetPaintMode, LUXPaintModeInfo).Default(pcControl);
}

bool TLUXBack::PaintBackground(HDC dc) {
  TLUXCustomImageList* list = ImageList();
  if (PaintMode() != pcControl || !list || !list->ImageExists(ListIndex(), ImageIndex()))
    return TLUXCustomFormFill::PaintBackground(dc);
  uint16_t flags = LUXDrawTile;
  // The palette flag is dropped only when both conditions hold: with LowColorOption on, an 8-bit
  // display gets LUXDrawTile alone, while a 24-bit one gets both flags.
  if (!(LUXApplication()->LowColorOption() && GetDisplayColorDepth() <= 8)) flags |= LUXDrawPalette;
  TCanvas canvas;
  canvas.SetHandle(dc);
  try {
    list->DrawImageEx(ListIndex(), ImageIndex(), &canvas, FormClientRect(), flags);
  } catch (...) {
    canvas.SetHandle(nullptr);
    throw;
  }
  canvas.SetHandle(nullptr);
  return true;
}
