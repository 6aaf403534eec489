// The header control over comctl32's header control.
#include "framework/header_control.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/graphics.h"

namespace {

[[maybe_unused]] const bool registered = (RegisterClass(THeaderControl::StaticClass()), true);

}  // namespace

THeaderSection::THeaderSection(TCollection* collection) : TCollectionItem(collection) { Changed(true); }

void THeaderSection::DeclareProperties(TPropertyList& props) {
  props.String("Text", &THeaderSection::Text, &THeaderSection::SetText);
  props.Integer("Width", &THeaderSection::Width, &THeaderSection::SetWidth).Default(50);
  props.Enum("Alignment", &THeaderSection::Alignment, &THeaderSection::SetAlignment, AlignmentEnumInfo)
      .Default(taLeftJustify);
}

void THeaderSection::SetText(const std::string& value) {
  text_ = value;
  Changed(false);
}

void THeaderSection::SetWidth(int value) {
  // A negative width becomes 0, so -5 is stored as 0.
  width_ = std::max(0, value);
  Changed(false);
}

void THeaderSection::SetAlignment(TAlignment value) {
  alignment_ = value;
  Changed(false);
}

// Copies the fields directly instead of through the setters, so that the change is announced once
// and not three times. A source of another type is left to the base class.
void THeaderSection::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<THeaderSection*>(source)) {
    text_ = other->text_;
    width_ = other->width_;
    alignment_ = other->alignment_;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(source);
}

// The callback refills the owner's window. It holds a plain pointer to the owner, which owns this
// collection in turn.
THeaderSections::THeaderSections(THeaderControl* owner)
    : TControlItems(owner, THeaderSection::StaticClass(), [owner] { owner->UpdateSections(); }) {}

THeaderControl::THeaderControl(TComponent* owner) : TWinControl(owner), sections_(new THeaderSections(this)) {
  SetBoundsFields(0, 0, 200, 17);
  SetAlign(alTop);
}

THeaderControl::~THeaderControl() = default;

void THeaderControl::DeclareProperties(TPropertyList& props) {
  props.Enum("Align", &TControl::Align, &TControl::SetAlign, AlignEnumInfo).Default(alTop);
  props.Object("Sections", &THeaderControl::Sections, &THeaderControl::SetSections);
  props.Event("OnSectionClick", &THeaderControl::OnSectionClick);
  props.Event("OnSectionResize", &THeaderControl::OnSectionResize);
}

void THeaderControl::SetSections(THeaderSections* sections) {
  // Copies the contents into the control's own collection; the caller's object is not taken over.
  // Null and the collection itself are ignored.
  if (sections && sections != sections_.get()) sections_->Assign(sections);
}

void THeaderControl::UpdateSections() {
  HWND w = WindowHandle();
  // Without a window there is nothing to fill; CreateWnd calls again once there is one.
  if (!w) return;
  // Deletes the first item until the message fails, which it does on an empty header.
  while (SendMessageA(w, HDM_DELETEITEM, 0, 0)) {
  }
  for (int i = 0; i < sections_->Count(); ++i) {
    THeaderSection* section = sections_->Items(i);
    // The item wants a writable pointer, so the text is copied; the copy lives until the insert
    // message returns.
    std::string text = section->Text();
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.cxy = section->Width();
    item.pszText = &text[0];
    item.fmt = HDF_STRING | (section->Alignment() == taRightJustify ? HDF_RIGHT
                             : section->Alignment() == taCenter      ? HDF_CENTER
                                                                     : HDF_LEFT);
    // Inserting at i keeps window and collection indexes equal, which WndProc relies on to find a
    // section.
    SendMessageA(w, HDM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

void THeaderControl::CreateParams(TCreateParams& params) {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  TWinControl::CreateParams(params);
  CreateSubClass(params, WC_HEADERA);
  params.Style |= HDS_BUTTONS | HDS_HORZ;
}

void THeaderControl::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateSections();
}

void THeaderControl::WndProc(TMessage& message) {
  if (message.Msg == CN_NOTIFY) {
    auto* change = reinterpret_cast<NMHEADERA*>(message.LParam);
    UINT code = change->hdr.code;
    int index = change->iItem;
    bool valid = index >= 0 && index < sections_->Count();
    // The control speaks ANSI or wide notifications as its parent asks; both carry the index.
    if (valid && (code == static_cast<UINT>(HDN_ITEMCLICKA) || code == static_cast<UINT>(HDN_ITEMCLICKW))) {
      OnSectionClick(this, sections_->Items(index));
      message.Result = 0;
      return;
    }
    // An item change may concern text or format alone; cxy holds a width only when the mask says
    // so.
    if (valid && (code == static_cast<UINT>(HDN_ITEMCHANGEDA) || code == static_cast<UINT>(HDN_ITEMCHANGEDW)) &&
        change->pitem && (change->pitem->mask & HDI_WIDTH)) {
      THeaderSection* section = sections_->Items(index);
      // Stores the width directly, as SetWidth would announce a change and refill the header
      // during the drag. Dragging from 50 to 80 fires the event once; a further notice with 80
      // does nothing.
      if (section->width_ != change->pitem->cxy) {
        section->width_ = change->pitem->cxy;
        OnSectionResize(this, section);
      }
      message.Result = 0;
      return;
    }
  }
  TWinControl::WndProc(message);
}
