// The list view over comctl32's list-view control.
#include "framework/list_view.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/graphics.h"

// Items and columns live in these objects, and the Win32 list-view window is a copy that can be
// thrown away and rebuilt. Edits go into the fields first and are then pushed by UpdateItem or
// UpdateColumns, which do nothing while there is no window. CreateWnd replays the styles, columns,
// items and selection. The selection works the other way round: the control holds it while a
// window exists, and itemIndex_ carries it from one window to the next. Changes to it come back
// through WndProc and leave as OnSelectItem.
const TEnumInfo ViewStyleEnumInfo{"TViewStyle", {"vsIcon", "vsSmallIcon", "vsList", "vsReport"}};

namespace {

// A plain call cannot stand at namespace scope, so the comma expression runs RegisterClass during
// static initialization and yields true for the constant.
[[maybe_unused]] const bool registered = (RegisterClass(TListView::StaticClass()), true);

int FormatOf(TAlignment alignment) {
  return alignment == taRightJustify ? LVCFMT_RIGHT : alignment == taCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Columns

TListColumn::TListColumn(TCollection* collection) : TCollectionItem(collection) { Changed(true); }

void TListColumn::DeclareProperties(TPropertyList& props) {
  props.String("Caption", &TListColumn::Caption, &TListColumn::SetCaption);
  props.Integer("Width", &TListColumn::Width, &TListColumn::SetWidth).Default(50);
  props.Enum("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment, AlignmentEnumInfo)
      .Default(taLeftJustify);
}

void TListColumn::SetCaption(const std::string& value) {
  caption_ = value;
  Changed(false);
}

void TListColumn::SetWidth(int value) {
  // A negative width is stored as 0.
  width_ = std::max(0, value);
  Changed(false);
}

void TListColumn::SetAlignment(TAlignment value) {
  alignment_ = value;
  Changed(false);
}

// The fields are copied directly so that the owner hears of one change, where the three setters
// would report three.
void TListColumn::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TListColumn*>(source)) {
    caption_ = other->caption_;
    width_ = other->width_;
    alignment_ = other->alignment_;
    Changed(false);
    return;
  }
  TCollectionItem::Assign(source);
}

TListColumns::TListColumns(TCustomListView* owner)
    : TControlItems(owner, TListColumn::StaticClass(), [owner] { owner->UpdateColumns(); }) {}

// ---------------------------------------------------------------------------------------------
// Items

TListItem::TListItem(TCustomListView* owner) : owner_(owner), subItems_(new TStringList) {
  // Edits made through SubItems() reach the window by this hook. It captures this, so an item must
  // stay at one address, which the list's unique_ptr storage ensures.
  subItems_->OnChange = [this](TObject*) { Changed(); };
}

TListItem::~TListItem() = default;

TStrings* TListItem::SubItems() const { return subItems_.get(); }

void TListItem::SetCaption(const std::string& value) {
  caption_ = value;
  Changed();
}

void TListItem::Changed() {
  if (owner_) owner_->UpdateItem(this);
}

// The position is searched for on each call and not stored, so it stays right after deletions but
// costs time in a long list. An item without an owner gives -1.
int TListItem::Index() const {
  if (!owner_) return -1;
  for (int i = 0; i < owner_->ItemCount(); ++i)
    if (owner_->Items(i) == this) return i;
  return -1;
}

bool TListItem::Selected() const {
  if (!owner_) return false;
  int index = Index();
  if (HWND w = owner_->WindowHandle())
    return (SendMessageA(w, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_SELECTED) & LVIS_SELECTED) != 0;
  // Without the first test an item that is not in the list (-1) would match an itemIndex_ of -1,
  // which means no selection.
  return index >= 0 && index == owner_->itemIndex_;
}

void TListItem::SetSelected(bool value) {
  if (!owner_) return;
  int index = Index();
  if (HWND w = owner_->WindowHandle()) {
    LVITEMA state{};
    // The mask names the bits to change and state gives their values, so deselecting sends zeros
    // under the same mask. Focus moves together with the selection.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = value ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    SendMessageA(w, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
    return;
  }
  // Deselecting clears the stored index only when it is this item's: with itemIndex_ at 2,
  // deselecting item 0 leaves 2.
  if (value)
    owner_->itemIndex_ = index;
  else if (owner_->itemIndex_ == index)
    owner_->itemIndex_ = -1;
}

// ---------------------------------------------------------------------------------------------
// The list view

TCustomListView::TCustomListView(TComponent* owner) : TWinControl(owner), columns_(new TListColumns(this)) {
  SetBoundsFields(0, 0, 250, 150);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
}

TCustomListView::~TCustomListView() {
  // Items are cut loose first, so a change raised while they are being freed finds no owner and
  // does not call into a half-destroyed list view.
  for (auto& item : items_) item->owner_ = nullptr;
}

void TCustomListView::DeclareProperties(TPropertyList& props) {
  DeclareColorDefaults(props, clWindow, false);
  DeclareTabStopDefault(props, true);
  props.Object("Columns", &TCustomListView::Columns, &TCustomListView::SetColumns);
  props.Enum("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle, ViewStyleEnumInfo)
      .Default(vsIcon);
  props.Boolean("GridLines", &TCustomListView::GridLines, &TCustomListView::SetGridLines);
  props.Boolean("RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect);
  props.Boolean("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection).Default(1);
  props.Enum("BorderStyle", &TCustomListView::BorderStyle, &TCustomListView::SetBorderStyle, FormBorderStyleEnumInfo)
      .Default(bsSingle);
  props.Event("OnSelectItem", &TCustomListView::OnSelectItem);
}

void TCustomListView::SetColumns(TListColumns* columns) {
  // The contents are copied; the list view keeps its own collection, and the caller keeps the one
  // passed in.
  if (columns && columns != columns_.get()) columns_->Assign(columns);
}

void TCustomListView::SetViewStyle(TViewStyle value) {
  if (viewStyle_ == value) return;
  viewStyle_ = value;
  // The view style is turned into window style bits in CreateParams, so a new value needs a new
  // window. HideSelection and BorderStyle work the same way.
  RecreateWnd();
}

void TCustomListView::SetGridLines(bool value) {
  gridLines_ = value;
  ApplyExtendedStyle();
}

void TCustomListView::SetRowSelect(bool value) {
  rowSelect_ = value;
  ApplyExtendedStyle();
}

void TCustomListView::SetHideSelection(bool value) {
  if (hideSelection_ == value) return;
  hideSelection_ = value;
  RecreateWnd();
}

void TCustomListView::SetBorderStyle(TBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
}

void TCustomListView::ApplyExtendedStyle() {
  if (!WindowHandle()) return;
  // The mask limits the message to the two bits managed here; other extended styles of the control
  // are left alone.
  DWORD mask = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
  DWORD style = (gridLines_ ? LVS_EX_GRIDLINES : 0) | (rowSelect_ ? LVS_EX_FULLROWSELECT : 0);
  SendMessageA(WindowHandle(), LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style);
}

TListItem* TCustomListView::AddItem(const std::string& caption) {
  items_.push_back(std::make_unique<TListItem>(this));
  TListItem* item = items_.back().get();
  // SetCaption would try to update a row the window does not have yet, so the field is set
  // directly and InsertItemWindow sends it. The list owns the returned item, which is valid until
  // it is deleted or the list is cleared.
  item->caption_ = caption;
  InsertItemWindow(ItemCount() - 1);
  return item;
}

TListItem* TCustomListView::Items(int index) const {
  if (index < 0 || index >= ItemCount()) RaiseListIndexError(index);
  return items_[static_cast<size_t>(index)].get();
}

void TCustomListView::DeleteItem(int index) {
  // Called for its range check alone: a bad index raises before anything changes.
  Items(index);
  // Without a window the stored selection must follow the shift: with itemIndex_ at 3, deleting
  // item 1 gives 2, deleting item 3 gives -1, and deleting item 5 changes nothing.
  if (!WindowHandle() && itemIndex_ >= index) itemIndex_ = itemIndex_ == index ? -1 : itemIndex_ - 1;
  items_.erase(items_.begin() + index);
  if (WindowHandle()) SendMessageA(WindowHandle(), LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
}

void TCustomListView::ClearItems() {
  // With items_ emptied first, a notification sent while the control drops its rows fails the
  // range check in WndProc and raises no event.
  items_.clear();
  itemIndex_ = -1;
  if (WindowHandle()) SendMessageA(WindowHandle(), LVM_DELETEALLITEMS, 0, 0);
}

int TCustomListView::ItemIndex() const {
  if (WindowHandle())
    return static_cast<int>(SendMessageA(WindowHandle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  return itemIndex_;
}

void TCustomListView::SetItemIndex(int index) {
  if (index >= ItemCount()) index = -1;
  if (HWND w = WindowHandle()) {
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Item -1 addresses all rows, so the old selection and focus are cleared before the wanted row
    // gets them.
    SendMessageA(w, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    if (index >= 0) Items(index)->SetSelected(true);
    return;
  }
  itemIndex_ = index < 0 ? -1 : index;
}

TListItem* TCustomListView::Selected() const {
  int index = ItemIndex();
  return index >= 0 && index < ItemCount() ? Items(index) : nullptr;
}

HWND TCustomListView::HeaderHandle() const {
  if (!WindowHandle()) return nullptr;
  return reinterpret_cast<HWND>(SendMessageA(WindowHandle(), LVM_GETHEADER, 0, 0));
}

void TCustomListView::UpdateColumns() {
  HWND w = WindowHandle();
  if (!w) return;
  // Column 0 is deleted until the message fails, as the remaining columns move down each time.
  while (SendMessageA(w, LVM_DELETECOLUMN, 0, 0)) {
  }
  for (int i = 0; i < columns_->Count(); ++i) {
    TListColumn* column = columns_->Items(i);
    std::string caption = column->Caption();
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    c.fmt = FormatOf(column->Alignment());
    c.cx = column->Width();
    // The structure wants a writable pointer, hence the local copy; for an empty caption it points
    // at the terminating zero.
    c.pszText = &caption[0];
    c.iSubItem = i;
    SendMessageA(w, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
  }
  for (auto& item : items_) UpdateItem(item.get());
}

void TCustomListView::InsertItemWindow(int index) {
  HWND w = WindowHandle();
  if (!w) return;
  TListItem* item = Items(index);
  std::string caption = item->Caption();
  LVITEMA row{};
  row.mask = LVIF_TEXT | LVIF_PARAM;
  row.iItem = index;
  row.pszText = &caption[0];
  row.lParam = reinterpret_cast<LPARAM>(item);
  SendMessageA(w, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row));
  UpdateItem(item);
}

void TCustomListView::UpdateItem(const TListItem* item) {
  HWND w = WindowHandle();
  if (!w) return;
  int index = -1;
  for (int i = 0; i < ItemCount(); ++i)
    if (items_[static_cast<size_t>(i)].get() == item) index = i;
  // An item that is not in items_ has no row to write to.
  if (index < 0) return;
  auto setText = [&](int subItem, std::string text) {
    LVITEMA cell{};
    cell.iSubItem = subItem;
    cell.pszText = &text[0];
    SendMessageA(w, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
  };
  setText(0, item->Caption());
  // Cells beyond the item's sub-items are written as empty text to wipe old contents: with 4
  // columns and 1 sub-item, cell 1 gets the text and cells 2 and 3 are blanked.
  int columns = std::max(columns_->Count(), item->SubItems()->Count() + 1);
  for (int i = 1; i < columns; ++i)
    setText(i, i - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(i - 1) : std::string());
}

void TCustomListView::CreateParams(TCreateParams& params) {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&init);
  TWinControl::CreateParams(params);
  CreateSubClass(params, WC_LISTVIEWA);
  // Indexed by TViewStyle, so the order must match that enumeration.
  static const DWORD styles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
  params.Style |= styles[viewStyle_] | LVS_SINGLESEL | (hideSelection_ ? 0 : LVS_SHOWSELALWAYS) |
                  (TabStop() ? WS_TABSTOP : 0);
  if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListView::CreateWnd() {
  TWinControl::CreateWnd();
  ApplyExtendedStyle();
  // Columns come before rows, and the selection last, because it needs its row to exist.
  UpdateColumns();
  for (int i = 0; i < ItemCount(); ++i) InsertItemWindow(i);
  if (itemIndex_ >= 0 && itemIndex_ < ItemCount()) Items(itemIndex_)->SetSelected(true);
}

void TCustomListView::DestroyWnd() {
  // Read while the window still exists; afterwards ItemIndex could only return the old stored
  // value.
  itemIndex_ = ItemIndex();
  TWinControl::DestroyWnd();
}

void TCustomListView::WndProc(TMessage& message) {
  if (message.Msg == CN_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) {
      auto* change = reinterpret_cast<NMLISTVIEW*>(message.LParam);
      // The exclusive or keeps the bits that differ: going from focused (1) to focused and
      // selected (3) gives 2, the selection bit, while a move of focus alone gives 1 and raises no
      // event.
      bool selectionChanged = (change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED);
      if (selectionChanged && change->iItem >= 0 && change->iItem < ItemCount())
        OnSelectItem(this, Items(change->iItem), (change->uNewState & LVIS_SELECTED) != 0);
      message.Result = 0;
      return;
    }
  }
  TWinControl::WndProc(message);
}
