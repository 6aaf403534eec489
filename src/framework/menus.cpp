// Menus over Win32 menus.
#include "framework/menus.h"

#include <algorithm>

#include "framework/forms.h"
#include "framework/graphics.h"

namespace {

// Menu items form a tree in memory, and the Win32 menu is built from it when Handle is first
// called. A change to an item climbs through GetParentMenu to its TMenu, which destroys the built
// menu so that the next Handle call makes a fresh one; a main menu also tells its form. Commands
// go the other way: the number Windows reports is looked up with FindItem and ends in Click, as a
// matching shortcut does through IsShortCut. Menus enter the shared list here when constructed and
// leave it when destroyed, which lets FindAnyItem search them together.
std::vector<TMenu*>& AllMenus() {
  static std::vector<TMenu*> menus;
  return menus;
}

WORD NextCommand() {
  // Command numbers 1..0x7FFF; 0 is never used (no command).
  static WORD next = 0;
  // The remainder is taken before adding 1, so 0x7FFF is followed by 1 and not by 0. Popup depends
  // on this, since it reads 0 as nothing chosen.
  next = static_cast<WORD>(next % 0x7FFF + 1);
  return next;
}

struct KeyName {
  WORD Key;
  const char* Name;
};

const KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"}, {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},   {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},  {VK_END, "End"},      {VK_HOME, "Home"},    {VK_LEFT, "Left"},
    {VK_UP, "Up"},     {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},
};

// Returns an empty string for a key without a name, which both text conversions below treat as no
// shortcut.
std::string KeyToText(WORD key) {
  for (const KeyName& k : kKeyNames)
    if (k.Key == key) return k.Name;
  // The virtual key codes of digits and letters equal their ASCII codes, so the code itself is the
  // text.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
  return std::string();
}

}  // namespace

TShortCut ShortCut(WORD key, TShiftState shift) {
  // The key has just the low byte of a shortcut, the part ShortCutToKey reads back; a larger code
  // would run into the modifier bits.
  if (key & 0xFF00) return scNone;
  TShortCut result = key;
  if (shift.Contains(ssShift)) result |= scShift;
  if (shift.Contains(ssCtrl)) result |= scCtrl;
  if (shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift) {
  key = shortCut & 0xFF;
  shift = TShiftState();
  if (shortCut & scShift) shift.Include(ssShift);
  if (shortCut & scCtrl) shift.Include(ssCtrl);
  if (shortCut & scAlt) shift.Include(ssAlt);
}

std::string ShortCutToText(TShortCut shortCut) {
  std::string name = KeyToText(shortCut & 0xFF);
  // A key without a name gives no text at all, not a bare "Ctrl+".
  if (name.empty()) return std::string();
  std::string text;
  if (shortCut & scShift) text += "Shift+";
  if (shortCut & scCtrl) text += "Ctrl+";
  if (shortCut & scAlt) text += "Alt+";
  return text + name;
}

TShortCut TextToShortCut(const std::string& text) {
  std::string rest = text;
  TShortCut modifiers = 0;
  for (;;) {
    // Prefixes are taken off in whatever order they come, and the size test leaves at least one
    // character for the key. "Ctrl+Shift+F5" loses "Ctrl+", then "Shift+", and "F5" goes on to the
    // search below.
    if (rest.size() > 6 && SameText(rest.substr(0, 6), "Shift+")) {
      modifiers |= scShift;
      rest = rest.substr(6);
    } else if (rest.size() > 5 && SameText(rest.substr(0, 5), "Ctrl+")) {
      modifiers |= scCtrl;
      rest = rest.substr(5);
    } else if (rest.size() > 4 && SameText(rest.substr(0, 4), "Alt+")) {
      modifiers |= scAlt;
      rest = rest.substr(4);
    } else {
      break;
    }
  }
  // Each key code is turned into text and compared, so this reads exactly the names that KeyToText
  // writes.
  for (int key = 1; key < 256; ++key) {
    std::string name = KeyToText(static_cast<WORD>(key));
    if (!name.empty() && SameText(name, rest)) return static_cast<TShortCut>(key | modifiers);
  }
  return scNone;
}

// ---------------------------------------------------------------------------------------------
// TMenuItem

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {}

TMenuItem::~TMenuItem() {
  // Marks the item as being destroyed, which makes its own MenuChanged return at once.
  Destroying();
  // Children lose their parent before any is deleted; otherwise each child's destructor would call
  // Remove on this item in the middle of the loop.
  for (TMenuItem* item : items_) item->parent_ = nullptr;
  std::vector<TMenuItem*> children = items_;
  items_.clear();
  // Sub-items that nobody owns go with their parent; owned ones are freed by their owner.
  for (TMenuItem* item : children)
    if (!item->Owner()) delete item;
  if (parent_) parent_->Remove(this);
}

void TMenuItem::DeclareProperties(TPropertyList& props) {
  props.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  props.Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked);
  props.Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(1);
  props.Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(1);
  props.Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault);
  props.Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem);
  props.Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex);
  props.Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut);
  props.Integer("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
  props.String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
  props.Event("OnClick", &TMenuItem::OnClick);
  props.Event("OnMeasureItem", &TMenuItem::OnMeasureItem);
  props.Event("OnDrawItem", &TMenuItem::OnDrawItem);
}

void TMenuItem::SetCaption(const std::string& caption) {
  // An unchanged value returns early because MenuChanged throws away the built menu.
  if (caption_ == caption) return;
  caption_ = caption;
  MenuChanged();
}

void TMenuItem::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (checked && radioItem_) TurnSiblingsOff();
  MenuChanged();
}

// Keeps at most one radio item checked per group index among the items of one parent. It writes
// checked_ directly, without a notification for each sibling; the callers end with a single
// MenuChanged.
void TMenuItem::TurnSiblingsOff() {
  if (!parent_) return;
  for (TMenuItem* item : parent_->items_)
    if (item != this && item->radioItem_ && item->groupIndex_ == groupIndex_) item->checked_ = false;
}

void TMenuItem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  MenuChanged();
}

void TMenuItem::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  MenuChanged();
}

void TMenuItem::SetDefault(bool value) {
  if (default_ == value) return;
  default_ = value;
  MenuChanged();
}

void TMenuItem::SetRadioItem(bool value) {
  if (radioItem_ == value) return;
  radioItem_ = value;
  if (checked_ && value) TurnSiblingsOff();
  MenuChanged();
}

void TMenuItem::SetGroupIndex(int value) {
  if (groupIndex_ == value) return;
  groupIndex_ = value;
  // A checked item that moves from group 1 to group 2 wins there: the one checked in group 2 is
  // turned off.
  if (checked_ && radioItem_) TurnSiblingsOff();
  MenuChanged();
}

void TMenuItem::SetImageIndex(int value) {
  if (imageIndex_ == value) return;
  imageIndex_ = value;
  MenuChanged();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  if (shortCut_ == shortCut) return;
  shortCut_ = shortCut;
  MenuChanged();
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw EMenuError("Menu index out of range");
  return items_[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  // An item has one parent at a time and must be removed from the old one first.
  if (item->parent_) throw EMenuError("Menu inserted twice");
  if (index < 0 || index > Count()) throw EMenuError("Menu index out of range");
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  // The newcomer wins over a checked sibling of its group. This has to follow the parent_
  // assignment, as TurnSiblingsOff finds the siblings through it.
  if (item->checked_ && item->radioItem_) item->TurnSiblingsOff();
  MenuChanged();
}

// Detaches the item without freeing it; the caller or its owner still has to. Clear, by contrast,
// deletes.
void TMenuItem::Delete(int index) {
  TMenuItem* item = Items(index);
  items_.erase(items_.begin() + index);
  item->parent_ = nullptr;
  MenuChanged();
}

void TMenuItem::Remove(TMenuItem* item) {
  int index = IndexOf(item);
  if (index < 0) throw EMenuError("Sub-menu is not in menu");
  Delete(index);
}

void TMenuItem::Clear() {
  while (!items_.empty()) {
    TMenuItem* item = items_.back();
    items_.pop_back();
    // With parent_ cleared, the item's destructor does not call Remove back on this menu. Unlike
    // the destructor above, Clear deletes items that have an owner too.
    item->parent_ = nullptr;
    delete item;
  }
  MenuChanged();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* item = this;
  while (item->parent_) item = item->parent_;
  // The root item made by TMenu carries menu_; for a tree that belongs to no menu the result is
  // null.
  return item->menu_;
}

TMenuItem* TMenuItem::FindItem(WORD command) {
  // The root has a command number as well but is no entry of the menu, so an item without a parent
  // does not match itself.
  if (command_ == command && parent_) return this;
  for (TMenuItem* item : items_)
    if (TMenuItem* found = item->FindItem(command)) return found;
  return nullptr;
}

void TMenuItem::Click() {
  // A disabled item ignores the click, though DispatchCommand still reports the command as
  // handled.
  if (!enabled_) return;
  OnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  // The root item is internal, so a top-level item names the menu itself as its parent.
  // SetParentComponent accepts that same menu and adds the item to the root.
  if (parent_ && parent_->menu_) return parent_->menu_;
  return parent_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  // The old parent is left first, because Insert refuses an item that still has one.
  if (parent_) parent_->Remove(this);
  if (auto menu = dynamic_cast<TMenu*>(parent))
    menu->Items()->Add(this);
  else if (auto item = dynamic_cast<TMenuItem*>(parent))
    item->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) const {
  for (TMenuItem* item : items_) proc(item);
}

void TMenuItem::MenuChanged() {
  if (ComponentState().Contains(csDestroying)) return;
  if (TMenu* menu = GetParentMenu()) menu->MenuChanged();
}

void TMenuItem::AppendTo(HMENU menu, bool ownerDraw) {
  // A hidden item is left out together with its whole sub-menu.
  if (!visible_) return;
  UINT flags = 0;
  std::string text = caption_;
  if (IsLine()) {
    flags |= MF_SEPARATOR;
  } else {
    if (!enabled_) flags |= MF_GRAYED;
    if (checked_) flags |= MF_CHECKED;
    // Windows puts the text after a tab in a column of its own.
    if (shortCut_ != scNone) text += "\t" + ShortCutToText(shortCut_);
  }
  if (ownerDraw && !IsLine()) flags |= MF_OWNERDRAW;
  UINT_PTR id = command_;
  handle_ = nullptr;
  if (!items_.empty()) {
    handle_ = CreatePopupMenu();
    for (TMenuItem* item : items_) item->AppendTo(handle_, ownerDraw);
    flags |= MF_POPUP;
    // With MF_POPUP the id argument is the sub-menu's handle, not a command number.
    id = reinterpret_cast<UINT_PTR>(handle_);
  }
  // Owner-drawn entries carry the command number as item data, from which the item can be found
  // again.
  if (flags & MF_OWNERDRAW)
    AppendMenuA(menu, flags, id, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(command_)));
  else
    AppendMenuA(menu, flags | MF_STRING, id, text.c_str());
  // Giving the same command as first, last and checked item shows the round mark on this entry
  // without touching its neighbours. A sub-menu entry is skipped because it was not added under
  // its command number.
  if (radioItem_ && checked_ && !(flags & MF_POPUP))
    CheckMenuRadioItem(menu, command_, command_, command_, MF_BYCOMMAND);
  if (default_) SetMenuDefaultItem(menu, command_, FALSE);
}

void TMenuItem::MeasureItem(TCanvas* canvas, int& width, int& height) {
  if (OnMeasureItem) {
    OnMeasureItem(this, canvas, width, height);
    return;
  }
  std::string text = caption_;
  if (shortCut_ != scNone) text += "    " + ShortCutToText(shortCut_);
  SIZE size = canvas->TextExtent(text);
  // The extra width holds the mark area on the left, where DrawItem starts the caption at 18, and
  // 6 more on the right. A text of 60 by 13 gives 84 by 17.
  width = size.cx + 24;
  height = IsLine() ? 8 : size.cy + 4;
}

void TMenuItem::DrawItem(TCanvas* canvas, const RECT& rect, bool selected) {
  if (OnDrawItem) {
    OnDrawItem(this, canvas, rect, selected);
    return;
  }
  canvas->Brush()->SetColor(selected ? clHighlight : clMenu);
  canvas->FillRect(rect);
  if (IsLine()) {
    canvas->Pen()->SetColor(clBtnShadow);
    int y = (rect.top + rect.bottom) / 2;
    canvas->MoveTo(rect.left + 2, y);
    canvas->LineTo(rect.right - 2, y);
    return;
  }
  canvas->Font()->SetColor(!enabled_ ? clGrayText : selected ? clHighlightText : clMenuText);
  // A clear brush keeps the text output from painting its own background over the filled row.
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(rect.left + 18, rect.top + 2, caption_);
  if (checked_) canvas->TextOut(rect.left + 4, rect.top + 2, "*");
}

// ---------------------------------------------------------------------------------------------
// TMenu

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
  // This link lets GetParentMenu get from an item to its menu. The root has no owner, so the
  // destructor deletes it by hand.
  items_->menu_ = this;
  AllMenus().push_back(this);
}

TMenu::~TMenu() {
  auto& menus = AllMenus();
  menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
  DestroyHandle();
  // Owned items are freed by their owner; the root frees those nobody owns.
  items_->menu_ = nullptr;
  // The root no longer points here, so items that detach during the delete cannot call MenuChanged
  // on a half-destroyed menu.
  delete items_;
}

void TMenu::DeclareProperties(TPropertyList& props) {
  props.Boolean("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw);
}

HMENU TMenu::Handle() {
  if (!handle_) {
    handle_ = MakeMenu();
    // The root itself is not appended; its children become the top-level entries.
    for (TMenuItem* item : items_->items_) item->AppendTo(handle_, ownerDraw_);
  }
  return handle_;
}

void TMenu::DestroyHandle() {
  // DestroyMenu also frees the sub-menus attached to this one, so just the top handle is
  // destroyed.
  if (handle_) DestroyMenu(handle_);
  handle_ = nullptr;
}

void TMenu::SetOwnerDraw(bool value) {
  if (ownerDraw_ == value) return;
  ownerDraw_ = value;
  MenuChanged();
}

void TMenu::MenuChanged() {
  if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading)) {
    DestroyHandle();
    return;
  }
  DestroyHandle();
}

bool TMenu::DispatchCommand(WORD command) {
  TMenuItem* item = FindItem(command);
  if (!item) return false;
  item->Click();
  return true;
}

bool TMenu::IsShortCut(WORD key, TShiftState shift) {
  TShortCut wanted = ::ShortCut(key, shift * TShiftState{ssShift, ssCtrl, ssAlt});
  // Without this test, scNone would match the first item that has no shortcut.
  if (wanted == scNone) return false;
  std::function<TMenuItem*(TMenuItem*)> find = [&](TMenuItem* parent) -> TMenuItem* {
    for (TMenuItem* item : parent->items_) {
      // A hidden or disabled item also shuts off the shortcuts of everything below it.
      if (!item->Visible() || !item->Enabled()) continue;
      if (item->ShortCut() == wanted) return item;
      if (TMenuItem* found = find(item)) return found;
    }
    return nullptr;
  };
  TMenuItem* item = find(items_);
  if (!item) return false;
  item->Click();
  return true;
}

TMenuItem* TMenu::FindAnyItem(WORD command) {
  for (TMenu* menu : AllMenus())
    if (TMenuItem* item = menu->FindItem(command)) return item;
  return nullptr;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) const {
  for (TMenuItem* item : items_->items_) proc(item);
}

// ---------------------------------------------------------------------------------------------
// TMainMenu and TPopupMenu

TMainMenu::~TMainMenu() {
  // The form must forget this menu, or it would keep a pointer to a freed object.
  if (form_ && form_->Menu() == this) form_->SetMenu(nullptr);
}

void TMainMenu::MenuChanged() {
  // The window lets go of the old menu bar before it is destroyed.
  if (form_ && form_->WindowHandle() && HandleAllocated()) ::SetMenu(form_->WindowHandle(), nullptr);
  TMenu::MenuChanged();
  // The form is told after the old handle is gone, so a call to Handle from there builds the new
  // menu. During destruction it is not told.
  if (form_ && !ComponentState().Contains(csDestroying)) form_->MenuChanged();
}

void TPopupMenu::DeclareProperties(TPropertyList& props) {
  props.Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(1);
  props.Event("OnPopup", &TPopupMenu::OnPopup);
}

void TPopupMenu::Popup(int x, int y) {
  // The event comes before Handle(), so changes its handler makes to the items appear in the menu
  // about to open.
  OnPopup(this);
  // TrackPopupMenuEx needs an owner window: the active one, else the application's. With neither,
  // nothing is shown, although OnPopup has already run.
  HWND owner = GetActiveWindow();
  if (!owner && Application) owner = Application->Handle();
  if (!owner) return;
  UINT command = static_cast<UINT>(
      TrackPopupMenuEx(Handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, owner, nullptr));
  // TPM_RETURNCMD makes the call return the chosen command instead of posting it; 0 means the menu
  // was closed without a choice.
  if (command) DispatchCommand(static_cast<WORD>(command));
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TMenu::Notification(component, operation);
  // Dropped when the component goes away, so that the pointer does not outlive it.
  if (operation == opRemove && component == popupComponent_) popupComponent_ = nullptr;
}
