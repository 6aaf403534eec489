/*
 * Paints in layers: the bevel draws first and returns the content rectangle, the fill object
 * covers that, and the caption goes on top. A caption change only asks for a repaint, while a fill
 * change first resets the control's transparency from the fill. Image list pictures are copied
 * into the fill object, so painting never reads the list.
 */
#include "controls/fill_control.h"

#include <exception>
#include <string>

#include "controls/resource_lists.h"

namespace {
[[maybe_unused]] const bool registered = (RegisterClass(TLUXFill::StaticClass()), true);
}

void LoadFillListPicture(TLUXCustomImageList* list, int listIndex, int imageIndex, TLUXShapeFill* fill) {
  if (!fill) return;
  if (list && list->ImageExists(listIndex, imageIndex)) {
    TBitmap picture;
    list->CopyImage(listIndex, imageIndex, &picture);
    // The fill must take a copy here, since the local picture is destroyed at the end of this
    // block.
    fill->SetListBitmap(&picture);
  } else {
    fill->SetListBitmap(nullptr);
  }
}

TLUXFill::TLUXFill(TComponent* owner)
    : TLUXGraphicControl(owner),
      caption_(std::make_unique<TLUXCaption>()),
      fillObject_(std::make_unique<TLUXFillObject>()) {
  caption_->OnChange = [this](TObject*) { RepaintRequest(); };
  fillObject_->OnChange = [this](TObject*) { FillObjectChanged(); };
}

TLUXFill::~TLUXFill() {
  // Both handlers capture this, and the two objects outlive the destructor body, so a late change
  // would otherwise call into a control being torn down.
  caption_->OnChange = nullptr;
  fillObject_->OnChange = nullptr;
}

void TLUXFill::DeclareProperties(TPropertyList& props) {
  DeclarePublishedEvents(props);
  DeclareImageProperties(props);
  props.Object("Bevel", &TLUXGraphicControl::Bevel, &TLUXGraphicControl::SetBevel);
  props.Object("Caption", &TLUXFill::CaptionObject, &TLUXFill::SetCaptionObject);
  props.Object("FillObject", &TLUXFill::FillObject, &TLUXFill::SetFillObject);
}

void TLUXFill::SetCaptionObject(TLUXCaption* value) {
  if (value) caption_->Assign(value);
}

void TLUXFill::SetFillObject(TLUXFillObject* value) {
  if (value) fillObject_->Assign(value);
}

void TLUXFill::FillObjectChanged() {
  SetTransparent(fillObject_->IsTransparentFill());
  RepaintRequest();
}

bool TLUXFill::PaintsNothing() {
  return fillObject_->IsEmptyFill() && Bevel()->BevelExtend() == 0 && caption_->Caption().empty();
}

void TLUXFill::ImageChanged() {
  LoadFillListPicture(ImageList(), ListIndex(), ImageIndex(), fillObject_.get());
  TLUXGraphicControl::ImageChanged();
}

HPALETTE TLUXFill::GetPalette() { return Transparent() ? nullptr : fillObject_->FillPalette(); }

void TLUXFill::Paint() {
  if (ComponentState().Contains(csLoading)) return;
  if (PaintsNothing()) {
    TLUXGraphicControl::Paint();
    return;
  }
  try {
    TCanvas* canvas = Canvas();
    const RECT content = Bevel()->PaintBevel(canvas, ClientRect(), Transparent());
    // The pattern (and the clip) starts at the control's corner on its parent: where the
    // canvas's origin lies on the device.
    POINT corner{0, 0};
    LPtoDP(canvas->Handle(), &corner, 1);
    // Packs x into the low and y into the high 16 bits; the casts keep negatives within their
    // half, so (-3, 5) becomes 0x0005FFFD.
    const uint32_t origin =
        static_cast<uint16_t>(corner.x) | static_cast<uint32_t>(static_cast<uint16_t>(corner.y)) << 16;
    fillObject_->FillClipped(canvas, content, origin, Color());
    uint16_t flags = LUXCaptionClip;
    if (Enabled()) flags |= LUXCaptionEnabled;
    // The brush colour is read after the fill, so the caption gets whatever colour the fill left
    // on the canvas.
    caption_->DrawCaption(canvas, caption_->Caption(), content, flags, canvas->Brush()->Color(), origin);
  } catch (const std::exception& e) {
    OutputDebugStringA(("Fill " + Name() + " not drawn whole: " + e.what() + "\n").c_str());
  }
}
