// Standard controls over the system's window classes, and the label.
#include "framework/stdctrls.h"

#include <windowsx.h>

#include <algorithm>
#include <functional>

#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/scope_guards.h"

const TEnumInfo AlignmentEnumInfo{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
const TEnumInfo TextLayoutEnumInfo{"TTextLayout", {"tlTop", "tlCenter", "tlBottom"}};
const TEnumInfo CheckBoxStateEnumInfo{"TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"}};
const TEnumInfo ScrollStyleEnumInfo{"TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}};
const TEnumInfo ListBoxStyleEnumInfo{"TListBoxStyle", {"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"}};
const TEnumInfo ComboBoxStyleEnumInfo{
    "TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"}};
const TEnumInfo ScrollBarKindEnumInfo{"TScrollBarKind", {"sbHorizontal", "sbVertical"}};

namespace {

bool Loading(const TComponent* c) { return c->ComponentState().Contains(csLoading); }

// Each bit is tested on its own, so states combine: ODS_SELECTED | ODS_FOCUS gives a set with both
// odSelected and odFocused.
TOwnerDrawState DrawStateOf(UINT itemState) {
  TOwnerDrawState s;
  if (itemState & ODS_SELECTED) s.Include(odSelected);
  if (itemState & ODS_GRAYED) s.Include(odGrayed);
  if (itemState & ODS_DISABLED) s.Include(odDisabled);
  if (itemState & ODS_CHECKED) s.Include(odChecked);
  if (itemState & ODS_FOCUS) s.Include(odFocused);
  if (itemState & ODS_DEFAULT) s.Include(odDefault);
  if (itemState & ODS_COMBOBOXEDIT) s.Include(odComboBoxEdit);
  return s;
}

// Draws an owner-drawn list item: the handler when there is one, the text otherwise.
void DrawListItem(TWinControl* control, TCanvas* canvas, TStrings* items, const TDrawItemEvent& handler,
                  DRAWITEMSTRUCT& item) {
  // The DC is lent by the system for this one item. The save here and the restore at the end undo
  // the font, colours and brush that the canvas or the handler selects into it.
  int saved = SaveDC(item.hDC);
  canvas->SetHandle(item.hDC);
  canvas->Font()->Assign(control->Font());
  TOwnerDrawState state = DrawStateOf(item.itemState);
  bool selected = state.Contains(odSelected);
  // Colours are set before the handler runs, so a handler starts with the selection colours in
  // place and need only change what it wants different.
  canvas->Brush()->SetColor(selected ? clHighlight : control->Color());
  if (selected) canvas->Font()->SetColor(clHighlightText);
  // The system sends item -1 for an empty list or a combo box without a selection. The cast turns
  // the unsigned value back into -1; the handler is then skipped and just the background is
  // filled.
  int index = static_cast<int>(item.itemID);
  if (handler && index >= 0) {
    handler(control, index, item.rcItem, state);
  } else {
    canvas->FillRect(item.rcItem);
    if (index >= 0 && index < items->Count())
      canvas->TextOut(item.rcItem.left + 2, item.rcItem.top, items->Strings(index));
  }
  // DrawFocusRect inverts pixels, so drawing the same rectangle twice removes it. A handler that
  // draws its own focus rectangle over the whole item would cancel this one.
  if (state.Contains(odFocused)) DrawFocusRect(item.hDC, &item.rcItem);
  // The canvas lets go of the DC before it is restored, as the handle is not the canvas's to keep
  // after this call.
  canvas->SetHandle(nullptr);
  RestoreDC(item.hDC, saved);
}

// A button's own action (click, toggle, check) comes from a click on its window, reflected as
// BN_CLICKED, or from the accelerator of its caption. True when the message was one of those;
// its Result is then set.
bool HandleButtonAction(TWinControl* button, TMessage& message, const std::function<void()>& action) {
  switch (message.Msg) {
    case CN_COMMAND:
      // The other notifications of the button end here too, with Result 0 and no action, so the
      // callers' base WndProc does not see them.
      if (HIWORD(message.WParam) == BN_CLICKED) action();
      message.Result = 0;
      return true;
    case CM_DIALOGCHAR:
      // Result 0 means the character was not taken. It stays so when the accelerator does not
      // match or the button cannot take the focus, and the function still returns true, so the
      // message goes no further in this control.
      message.Result = 0;
      if (IsAccel(static_cast<char>(message.WParam), button->Caption()) && button->CanFocus()) {
        action();
        message.Result = 1;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TButton

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  // csClickEvents is left out of the set, unlike in TCustomEdit: a button's Click is called from
  // WndProc through HandleButtonAction.
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBoundsFields(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::DeclareProperties(TPropertyList& props) {
  DeclareTabStopDefault(props, true);
  props.Boolean("Default", &TButton::Default, &TButton::SetDefault);
  props.Boolean("Cancel", &TButton::Cancel, &TButton::SetCancel);
  props.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult);
}

// Without a window only the field changes, and CreateParams picks the style from it later. With
// one, the style is changed in place, and the TRUE asks for a redraw, so no new window is needed.
void TButton::SetDefault(bool value) {
  if (default_ == value) return;
  default_ = value;
  if (WindowHandle()) SendMessageA(WindowHandle(), BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "BUTTON");
  params.Style |= (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (TabStop() ? WS_TABSTOP : 0);
}

// The form gets the modal result before the base Click runs, so code called from there already
// finds it set and can still replace it. A modalResult_ of 0 leaves the form's result alone.
void TButton::Click() {
  TCustomForm* form = GetParentForm(this);
  if (form && modalResult_ != 0) form->SetModalResult(modalResult_);
  TWinControl::Click();
}

// Clicks and accelerators are handled first. Return then clicks the default button and Escape the
// cancel button, but only if it can take the focus; otherwise the key goes on to the base class
// with Result untouched.
void TButton::WndProc(TMessage& message) {
  if (HandleButtonAction(this, message, [this] { Click(); })) return;
  if (message.Msg == CM_DIALOGKEY) {
    WORD key = static_cast<WORD>(message.WParam);
    if (((key == VK_RETURN && default_) || (key == VK_ESCAPE && cancel_)) && CanFocus()) {
      Click();
      message.Result = 1;
      return;
    }
  }
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBoundsFields(0, 0, 97, 17);
  SetTabStop(true);
}

void TCheckBox::DeclareProperties(TPropertyList& props) {
  DeclareTabStopDefault(props, true);
  props.Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed);
  props.Enum("State", &TCheckBox::State, &TCheckBox::SetState, CheckBoxStateEnumInfo).Default(cbUnchecked);
  // A boolean cannot tell cbGrayed apart from the other states, so State is the stored property
  // and Checked is left out of the stored data.
  props.Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).NotStored();
  props.Enum("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, AlignmentEnumInfo).Default(taRightJustify);
}

// A change made by code raises Click just as a user's click does, except while loading. Setting
// the present state again returns early, so it raises nothing; a Click handler may therefore set
// the same state without looping.
void TCheckBox::SetState(TCheckBoxState state) {
  if (state_ == state) return;
  state_ = state;
  // The enum value is sent as the button's check code, so cbUnchecked, cbChecked and cbGrayed must
  // stay equal to BST_UNCHECKED (0), BST_CHECKED (1) and BST_INDETERMINATE (2).
  if (WindowHandle()) SendMessageA(WindowHandle(), BM_SETCHECK, static_cast<WPARAM>(state), 0);
  if (!Loading(this)) Click();
}

// The side of the text is a window style chosen in CreateParams, so the window is made again;
// CreateWnd then sends it the check state.
void TCheckBox::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  RecreateWnd();
}

// With allowGrayed_ the cycle is unchecked, grayed, checked, unchecked. Without it, it is
// unchecked, checked, unchecked; a box that code has set to grayed still leaves that state for
// checked.
void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCheckBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "BUTTON");
  // BS_3STATE, not the automatic kind: the window does not change its own mark on a click. Toggle
  // works out the next state and SetState sends it, so state_ and the window stay in step.
  params.Style |= BS_3STATE | (TabStop() ? WS_TABSTOP : 0);
  if (alignment_ == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TCheckBox::CreateWnd() {
  TWinControl::CreateWnd();
  // A new window starts unchecked, so a state set earlier, or held across a recreation, has to be
  // sent again. This goes straight to the window and raises no Click.
  SendMessageA(WindowHandle(), BM_SETCHECK, static_cast<WPARAM>(state_), 0);
}

void TCheckBox::WndProc(TMessage& message) {
  if (HandleButtonAction(this, message, [this] { Toggle(); })) return;
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
  SetBoundsFields(0, 0, 113, 17);
}

void TRadioButton::DeclareProperties(TPropertyList& props) {
  props.Boolean("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked);
}

// Checking one button clears its siblings. With A checked, B.SetChecked(true) marks B, calls
// A.SetChecked(false), then raises B's Click, so the handler finds the group already settled.
// Clearing raises no Click and does not walk the siblings again, which ends the recursion.
void TRadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  // The tab stop moves with the check mark, so the Tab key enters the group at its checked button.
  SetTabStop(checked);
  if (WindowHandle()) SendMessageA(WindowHandle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (checked) {
    // A group is the radio buttons directly under one parent; those in a nested group box form a
    // group of their own. A button without a parent clears no others.
    if (TWinControl* parent = Parent())
      for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
          other->SetChecked(false);
    if (!Loading(this)) Click();
  }
}

void TRadioButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "BUTTON");
  // BS_RADIOBUTTON is the kind that does not check itself on a click; SetChecked does that, for
  // this button and its siblings alike.
  params.Style |= BS_RADIOBUTTON | (TabStop() ? WS_TABSTOP : 0);
}

void TRadioButton::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessageA(WindowHandle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::WndProc(TMessage& message) {
  // Clicking a button that is already checked changes nothing and raises no Click, as SetChecked
  // returns early when the value is the same.
  if (HandleButtonAction(this, message, [this] { SetChecked(true); })) return;
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TCustomEdit

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks});
  SetBoundsFields(0, 0, 121, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

void TCustomEdit::DeclareProperties(TPropertyList& props) {
  DeclareTabStopDefault(props, true);
  DeclareColorDefaults(props, clWindow, false);
  // The typed locals make both accessors pointers to members of TCustomEdit, whichever class
  // declares them, and pick the right overload if there are several.
  std::string (TCustomEdit::*getText)() const = &TCustomEdit::Text;
  void (TCustomEdit::*setText)(const std::string&) = &TCustomEdit::SetText;
  props.String("Text", getText, setText);
  props.Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength);
  props.Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly);
  props.Integer("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar);
  props.Enum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, FormBorderStyleEnumInfo)
      .Default(bsSingle);
  props.Event("OnChange", &TCustomEdit::OnChange);
}

// Negative values become 0, which the edit control takes as "no limit of our own": it then allows
// its largest size. Text already longer than a new limit is not cut by this message.
void TCustomEdit::SetMaxLength(int value) {
  maxLength_ = std::max(0, value);
  if (WindowHandle()) SendMessageA(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

void TCustomEdit::SetReadOnly(bool value) {
  readOnly_ = value;
  if (WindowHandle()) SendMessageA(WindowHandle(), EM_SETREADONLY, value, 0);
}

void TCustomEdit::SetPasswordChar(char value) {
  passwordChar_ = value;
  if (WindowHandle()) {
    // The cast to uint8_t keeps characters above 127 from being sign-extended: 0x95 as a signed
    // char is -107 and would be sent as a huge value. The control does not repaint itself after
    // this message, hence the Invalidate.
    SendMessageA(WindowHandle(), EM_SETPASSWORDCHAR, static_cast<uint8_t>(value), 0);
    Invalidate();
  }
}

// The border is an extended style set in CreateParams, so a change needs a new window.
void TCustomEdit::SetBorderStyle(TBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
}

void TCustomEdit::SelectAll() {
  if (WindowHandle()) SendMessageA(WindowHandle(), EM_SETSEL, 0, -1);
}

// The selection lives in the window alone; without one the start reads as 0, and setting it does
// nothing.
int TCustomEdit::SelStart() const {
  DWORD start = 0;
  if (WindowHandle()) SendMessageA(WindowHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

// Start and end are the same here, so any selection collapses and the caret moves to the position.
// Set the start first and the length after it, as the other order loses the length.
void TCustomEdit::SetSelStart(int value) {
  if (WindowHandle()) SendMessageA(const_cast<TCustomEdit*>(this)->Handle(), EM_SETSEL, value, value);
}

int TCustomEdit::SelLength() const {
  DWORD start = 0, end = 0;
  if (WindowHandle())
    SendMessageA(WindowHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

// The start stays where it is and the end moves: with the start at 3, a length of 4 selects from 3
// to 7.
void TCustomEdit::SetSelLength(int value) {
  if (WindowHandle()) SendMessageA(WindowHandle(), EM_SETSEL, SelStart(), SelStart() + value);
}

// A read-only flag set before the window existed takes effect through the style here; the length
// limit and the password character have no style carrying their value and are sent in CreateWnd.
void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "EDIT");
  params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | (TabStop() ? WS_TABSTOP : 0);
  if (readOnly_) params.Style |= ES_READONLY;
  if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateWnd() {
  TWinControl::CreateWnd();
  // This is sent even when maxLength_ is 0, as that lifts the smaller limit an edit control starts
  // with.
  SendMessageA(WindowHandle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  if (passwordChar_) SendMessageA(WindowHandle(), EM_SETPASSWORDCHAR, static_cast<uint8_t>(passwordChar_), 0);
}

void TCustomEdit::Change() { OnChange(this); }

void TCustomEdit::WndProc(TMessage& message) {
  // Of the control's notifications only EN_CHANGE has an effect; all of them stop here with Result
  // 0.
  if (message.Msg == CN_COMMAND) {
    if (HIWORD(message.WParam) == EN_CHANGE) Change();
    message.Result = 0;
    return;
  }
  // Without a window no EN_CHANGE can arrive, so the text-changed message reports the change in
  // its place. The handle check keeps one change from being reported twice once there is a window.
  if (message.Msg == CM_TEXTCHANGED && !WindowHandle()) Change();
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TMemo

namespace {

// The lines of a memo's text.
class TMemoStrings : public TStrings {
 public:
  // Holds no lines of its own: each call reads the memo's text and splits it again, so typed text
  // shows up at once. A loop over Count and Strings therefore splits the whole text at every step;
  // memo_ is not owned, and the memo itself owns this object.
  explicit TMemoStrings(TMemo* memo) : memo_(memo) {}
  int Count() const override { return static_cast<int>(Split().size()); }
  // The bounds check relies on Error not returning, as the lines after it use the index directly.
  std::string Strings(int index) const override {
    std::vector<std::string> lines = Split();
    if (index < 0 || index >= static_cast<int>(lines.size())) Error("List index out of bounds (%d)", index);
    return lines[static_cast<size_t>(index)];
  }
  void SetStrings(int index, const std::string& value) override {
    std::vector<std::string> lines = Split();
    if (index < 0 || index >= static_cast<int>(lines.size())) Error("List index out of bounds (%d)", index);
    lines[static_cast<size_t>(index)] = value;
    Join(lines);
  }
  void Insert(int index, const std::string& text) override {
    std::vector<std::string> lines = Split();
    // An index equal to the count is allowed here, unlike in the other methods, and appends the
    // line at the end.
    if (index < 0 || index > static_cast<int>(lines.size())) Error("List index out of bounds (%d)", index);
    lines.insert(lines.begin() + index, text);
    Join(lines);
  }
  void Delete(int index) override {
    std::vector<std::string> lines = Split();
    if (index < 0 || index >= static_cast<int>(lines.size())) Error("List index out of bounds (%d)", index);
    lines.erase(lines.begin() + index);
    Join(lines);
  }
  void Clear() override { memo_->SetText(std::string()); }
  void SetText(const std::string& text) override { memo_->SetText(text); }

 private:
  // Takes \r\n, a lone \r or a lone \n as a break. "a\r\nb\n\nc" gives "a", "b", an empty line and
  // "c"; "a\r\n" gives just "a", and an empty text gives no lines at all.
  std::vector<std::string> Split() const {
    std::vector<std::string> lines;
    std::string text = memo_->Text();
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find_first_of("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(text.substr(start));
        break;
      }
      lines.push_back(text.substr(start, end - start));
      // Steps over the \n of a \r\n pair, which would otherwise count as a second break and add an
      // empty line.
      if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
      start = end + 1;
    }
    return lines;
  }
  // The lines with line breaks between them. A last line that is empty needs a break of its own
  // after it: a text that ends in a break holds no empty line after it (as Split reads it).
  void Join(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) text += "\r\n";
      text += lines[i];
    }
    // For "a" and an empty line the loop gives "a\r\n", which Split reads as one line; the extra
    // break makes it "a\r\n\r\n", which reads as two. A single empty line becomes "\r\n", distinct
    // from no lines.
    if (!lines.empty() && lines.back().empty()) text += "\r\n";
    memo_->SetText(text);
  }
  TMemo* memo_;
};

}  // namespace

// The memo is still being constructed when it is passed here, which works because TMemoStrings
// stores the pointer and does not use it yet.
TMemo::TMemo(TComponent* owner) : TCustomMemo(owner), lines_(new TMemoStrings(this)) {
  SetBoundsFields(0, 0, 185, 89);
}

TMemo::~TMemo() = default;

void TMemo::DeclareProperties(TPropertyList& props) {
  props.Object("Lines", &TMemo::Lines, &TMemo::SetLines);
  props.Enum("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, ScrollStyleEnumInfo).Default(ssNone);
  props.Boolean("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).Default(1);
  props.Boolean("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(1);
}

// The contents are assigned to the memo's own list, which stays the same object. Null and the
// memo's own list are ignored.
void TMemo::SetLines(TStrings* lines) {
  if (lines && lines != lines_.get()) lines_->Assign(lines);
}

void TMemo::SetScrollBars(TScrollStyle value) {
  if (scrollBars_ == value) return;
  scrollBars_ = value;
  RecreateWnd();
}

// Wrapping depends on a style given at creation, so the window is made again.
void TMemo::SetWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  RecreateWnd();
}

void TMemo::CreateParams(TCreateParams& params) {
  TCustomEdit::CreateParams(params);
  params.Style |= ES_MULTILINE;
  // The base class has just set ES_AUTOHSCROLL, and a multi-line edit wraps only without it. It
  // has to be cleared after the base call, or the base would put it back.
  if (wordWrap_) params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
  if (wantReturns_) params.Style |= ES_WANTRETURN;
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) params.Style |= WS_VSCROLL;
  if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) params.Style |= WS_HSCROLL;
}

void TMemo::WndProc(TMessage& message) {
  if (message.Msg == WM_GETDLGCODE) {
    // The base answers first, since the mask below works on its Result. A multi-line edit asks for
    // all keys; with wantReturns_ off that flag is removed, so the dialog can use keys such as
    // Return.
    TCustomEdit::WndProc(message);
    if (!wantReturns_) message.Result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
    return;
  }
  TCustomEdit::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TCustomListControl

TCustomListControl::TCustomListControl(TComponent* owner, const TListMessages& messages)
    : TWinControl(owner), items_(new TStringList), messages_(messages), canvas_(new TCanvas) {
  SetColor(clWindow);
  SetTabStop(true);
  // items_ is the master list and the window holds a copy: any change reported by items_ refills
  // the window's list. The codes in messages_ let this class drive a list box and a combo box with
  // the same code.
  items_->OnChange = [this](TObject*) { SyncItems(); };
}

// The callback captures this, so it is cut off before the members are destroyed; a late change
// report would otherwise call into an object that is partly gone.
TCustomListControl::~TCustomListControl() { items_->OnChange = nullptr; }

void TCustomListControl::DeclareProperties(TPropertyList& props) {
  DeclareTabStopDefault(props, true);
  DeclareColorDefaults(props, clWindow, false);
}

TStrings* TCustomListControl::Items() const { return items_.get(); }

void TCustomListControl::SetItems(TStrings* items) {
  if (items && items != items_.get()) items_->Assign(items);
}

// While there is a window it is asked directly, as the user can move the selection there; it
// answers -1 when nothing is selected. Without a window the field holds the last known index.
int TCustomListControl::ItemIndex() const {
  if (WindowHandle()) return static_cast<int>(SendMessageA(WindowHandle(), messages_.GetCurSel, 0, 0));
  return itemIndex_;
}

// An index outside the list selects nothing instead of raising an error: with 3 items, 3 becomes
// -1. The items must thus be in place before the index is set.
void TCustomListControl::SetItemIndex(int index) {
  if (index < -1 || index >= items_->Count()) index = -1;
  itemIndex_ = index;
  if (WindowHandle()) SendSelection(index);
}

// An index of -1 clears the selection. The system sends no selection-change notification for this
// message, so no Click or Change follows, and callers keep itemIndex_ up to date themselves.
void TCustomListControl::SendSelection(int index) const {
  SendMessageA(WindowHandle(), messages_.SetCurSel, static_cast<WPARAM>(index), 0);
}

// Zero and negative heights are ignored and the old height stays. The 0 sent with the message
// means all items of a fixed-height list; in a combo box it means the items of the drop-down list,
// not the selection field.
void TCustomListControl::SetItemHeight(int value) {
  if (value <= 0 || itemHeight_ == value) return;
  itemHeight_ = value;
  if (WindowHandle()) SendMessageA(WindowHandle(), messages_.SetItemHeight, 0, value);
}

bool TCustomListControl::Sorted() const { return items_->Sorted(); }
void TCustomListControl::SetSorted(bool value) { items_->SetSorted(value); }

void TCustomListControl::SyncItems() {
  if (!WindowHandle()) return;
  // Read before the reset, which drops the window's selection. The selection is kept by position,
  // not by text: with item 2 selected, deleting item 0 leaves index 2, now on the following text.
  // An index past the new end becomes -1.
  int index = ItemIndex();
  SendMessageA(WindowHandle(), messages_.ResetContent, 0, 0);
  // The window styles set here ask for no sorting, so strings are added in this order and a window
  // index is also an index into items_. Sorting is left to items_.
  for (int i = 0; i < items_->Count(); ++i)
    SendMessageA(WindowHandle(), messages_.AddString, 0, reinterpret_cast<LPARAM>(items_->Strings(i).c_str()));
  if (index >= items_->Count()) index = -1;
  SendSelection(index);
}

void TCustomListControl::DestroyWnd() {
  // Saved while the window can still be asked; CreateWnd sends it to the next window, so the
  // selection outlives a recreation.
  itemIndex_ = ItemIndex();
  TWinControl::DestroyWnd();
}

void TCustomListControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CN_DRAWITEM:
      DrawListItem(this, canvas_.get(), items_.get(), OnDrawItem, *reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam));
      message.Result = 1;
      return;
    case CN_MEASUREITEM: {
      // A combo box asks with item -1 for its selection field, which keeps the fixed height.
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
      // The handler starts from the fixed height and may change it; if it does nothing, the fixed
      // height stands. The lower bound of 1 matters for the cast: -3 would turn into a huge
      // unsigned height.
      int height = itemHeight_;
      if (VariableItemHeight() && static_cast<int>(item->itemID) >= 0)
        OnMeasureItem(this, static_cast<int>(item->itemID), height);
      item->itemHeight = static_cast<UINT>(std::max(1, height));
      message.Result = 1;
      return;
    }
    default:
      break;
  }
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TListBox

TListBox::TListBox(TComponent* owner)
    : TCustomListBox(owner, {LB_GETCURSEL, LB_SETCURSEL, LB_SETITEMHEIGHT, LB_RESETCONTENT, LB_ADDSTRING}) {
  SetBoundsFields(0, 0, 121, 97);
}

void TListBox::DeclareProperties(TPropertyList& props) {
  props.Object("Items", &TListBox::Items, &TListBox::SetItems);
  props.Integer("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex).Default(-1).NotStored();
  props.Enum("Style", &TListBox::Style, &TListBox::SetStyle, ListBoxStyleEnumInfo).Default(lbStandard);
  props.Integer("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).Default(16);
  props.Boolean("Sorted", &TListBox::Sorted, &TListBox::SetSorted);
  props.Event("OnDrawItem", &TListBox::OnDrawItem);
  props.Event("OnMeasureItem", &TListBox::OnMeasureItem);
}

void TListBox::SetStyle(TListBoxStyle style) {
  if (style_ == style) return;
  style_ = style;
  RecreateWnd();
}

// Redrawing is off while the list is refilled, so it does not repaint for each string. Turning it
// on again paints nothing by itself, so the whole window is invalidated.
void TListBox::SyncItems() {
  if (!WindowHandle()) return;
  SendMessageA(WindowHandle(), WM_SETREDRAW, FALSE, 0);
  TCustomListControl::SyncItems();
  SendMessageA(WindowHandle(), WM_SETREDRAW, TRUE, 0);
  InvalidateRect(WindowHandle(), nullptr, TRUE);
}

void TListBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "LISTBOX");
  // LBS_NOTIFY is what makes the selection and double-click notifications arrive. LBS_HASSTRINGS
  // makes an owner-drawn list copy the text; without it the list would store the bare pointers
  // that SyncItems passes, which do not outlast the call. LBS_NOINTEGRALHEIGHT keeps the height
  // from being rounded to whole items.
  params.Style |= LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | (TabStop() ? WS_TABSTOP : 0);
  if (style_ == lbOwnerDrawFixed) params.Style |= LBS_OWNERDRAWFIXED;
  if (style_ == lbOwnerDrawVariable) params.Style |= LBS_OWNERDRAWVARIABLE;
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::CreateWnd() {
  TWinControl::CreateWnd();
  if (style_ == lbOwnerDrawFixed) SendMessageA(WindowHandle(), LB_SETITEMHEIGHT, 0, itemHeight_);
  // The new window is empty, so SyncItems reads -1 as the selection and sends that back. The
  // remembered itemIndex_ is therefore sent afterwards, once the items it refers to exist.
  SyncItems();
  SendSelection(itemIndex_);
}

void TListBox::WndProc(TMessage& message) {
  if (message.Msg == CN_COMMAND) {
    if (HIWORD(message.WParam) == LBN_SELCHANGE) {
      // The field takes the user's choice before Click runs, so both the field and the window
      // agree in a handler.
      itemIndex_ = ItemIndex();
      Click();
    } else if (HIWORD(message.WParam) == LBN_DBLCLK) {
      DblClick();
    }
    message.Result = 0;
    return;
  }
  TCustomListControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TComboBox

TComboBox::TComboBox(TComponent* owner)
    : TCustomComboBox(owner, {CB_GETCURSEL, CB_SETCURSEL, CB_SETITEMHEIGHT, CB_RESETCONTENT, CB_ADDSTRING}) {
  SetBoundsFields(0, 0, 145, 21);
}

void TComboBox::DeclareProperties(TPropertyList& props) {
  // Typed as the combo box's own members: the accessors come from two classes.
  TStrings* (TComboBox::*getItems)() const = &TComboBox::Items;
  void (TComboBox::*setItems)(TStrings*) = &TComboBox::SetItems;
  int (TComboBox::*getItemIndex)() const = &TComboBox::ItemIndex;
  props.Object("Items", getItems, setItems);
  props.Integer("ItemIndex", getItemIndex, &TComboBox::SetItemIndex).Default(-1);
  props.Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, ComboBoxStyleEnumInfo).Default(csDropDown);
  props.Integer("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
  props.Integer("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight).Default(16);
  props.Boolean("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted);
  std::string (TComboBox::*getText)() const = &TComboBox::Text;
  void (TComboBox::*setText)(const std::string&) = &TComboBox::SetText;
  props.String("Text", getText, setText);
  props.Event("OnChange", &TComboBox::OnChange);
  props.Event("OnDrawItem", &TComboBox::OnDrawItem);
  props.Event("OnMeasureItem", &TComboBox::OnMeasureItem);
}

void TComboBox::SetItemIndex(int index) {
  TCustomListControl::SetItemIndex(index);
  // Without a window there is no edit field to take over the item's text, so it is copied here.
  // itemIndex_ is tested, not the argument, because the base class may have turned an index out of
  // range into -1.
  if (!WindowHandle() && itemIndex_ >= 0 && style_ != csDropDownList) TWinControl::SetText(items_->Strings(itemIndex_));
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  if (style_ == style) return;
  style_ = style;
  RecreateWnd();
}

void TComboBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "COMBOBOX");
  params.Style |= WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS | (TabStop() ? WS_TABSTOP : 0);
  // Both owner-drawn styles are drop-down lists, with no edit field to type in.
  switch (style_) {
    case csDropDown: params.Style |= CBS_DROPDOWN; break;
    case csSimple: params.Style |= CBS_SIMPLE; break;
    case csDropDownList: params.Style |= CBS_DROPDOWNLIST; break;
    case csOwnerDrawFixed: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED; break;
    case csOwnerDrawVariable: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE; break;
  }
  // The window's height includes the list that drops down.
  if (style_ != csSimple) params.Height = Height() + dropDownCount_ * itemHeight_ + 4;
}

void TComboBox::CreateWnd() {
  // Taken before the window is made and filled, because resetting a combo box's content also
  // empties its edit field. It is put back last, and only when no item is selected, since a
  // selected item supplies the text itself.
  std::string text = TWinControl::GetText();
  TWinControl::CreateWnd();
  SyncItems();
  SendSelection(itemIndex_);
  if (itemIndex_ < 0 && style_ != csDropDownList && !text.empty()) SetWindowTextA(WindowHandle(), text.c_str());
}

void TComboBox::Change() { OnChange(this); }

void TComboBox::WndProc(TMessage& message) {
  if (message.Msg == CN_COMMAND) {
    switch (HIWORD(message.WParam)) {
      case CBN_SELCHANGE:
        // The field is updated first, then Click and Change follow in that order. Typing in the
        // edit field raises Change alone and leaves itemIndex_ as it was.
        itemIndex_ = ItemIndex();
        Click();
        Change();
        break;
      case CBN_EDITCHANGE: Change(); break;
      default: break;
    }
    message.Result = 0;
    return;
  }
  TCustomListControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks});
  SetBoundsFields(0, 0, 185, 105);
}

void TGroupBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "BUTTON");
  // WS_CLIPCHILDREN keeps the background fill in WndProc from painting over the controls inside
  // the box.
  params.Style |= BS_GROUPBOX | WS_CLIPCHILDREN;
}

void TGroupBox::WndProc(TMessage& message) {
  // The system's group box draws only its frame and caption and erases nothing: its inside,
  // where its controls stand, is filled here in its colour.
  if (message.Msg == WM_ERASEBKGND && HandleAllocated()) {
    RECT r;
    GetClientRect(WindowHandle(), &r);
    FillRect(reinterpret_cast<HDC>(message.WParam), &r, ColorBrush());
    message.Result = 1;
    return;
  }
  TCustomGroupBox::WndProc(message);
}

void TGroupBox::AlignControls(TControl* control, RECT& rect) {
  // Aligned controls stay below the caption and inside the frame.
  rect.top += 16;
  // For a box of 185 by 105 the rectangle becomes 2, 18, 183, 103. In a box only 10 high the top
  // would be 18 and the bottom 8; the next line pulls the top up to 8, so the height is zero and
  // not negative.
  InflateRect(&rect, -2, -2);
  rect.top = std::min(rect.top, rect.bottom);
  TWinControl::AlignControls(control, rect);
}

// ---------------------------------------------------------------------------------------------
// TScrollBar

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  SetBoundsFields(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
  SetTabStop(true);
}

void TScrollBar::DeclareProperties(TPropertyList& props) {
  DeclareTabStopDefault(props, true);
  props.Enum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, ScrollBarKindEnumInfo).Default(sbHorizontal);
  props.Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax).Default(100);
  props.Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin);
  props.Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition);
  props.Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange).Default(1);
  props.Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange).Default(1);
  props.Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize);
  props.Event("OnChange", &TScrollBar::OnChange);
  props.Event("OnScroll", &TScrollBar::OnScroll);
}

void TScrollBar::SetKind(TScrollBarKind kind) {
  if (kind_ == kind) return;
  kind_ = kind;
  // Turning the bar swaps its width and height, so 121 by 17 becomes 17 by 121. While loading this
  // is skipped, as the loaded bounds are meant for the loaded kind. The direction is a window
  // style, hence the new window.
  if (!Loading(this)) SetBounds(Left(), Top(), Height(), Width());
  RecreateWnd();
}

void TScrollBar::SetPageSize(int value) {
  pageSize_ = std::max(0, value);
  UpdateWindow();
}

// Range and position are set together so that they stay consistent: a reversed range throws before
// any field changes, and the position is clamped into the range. Lowering max from 100 to 50 with
// the position at 80 moves it to 50, which counts as a change and raises OnChange after the window
// is updated.
void TScrollBar::SetParams(int position, int min, int max) {
  if (max < min) throw EInvalidOperation("Scroll bar property out of range");
  position = std::max(min, std::min(position, max));
  bool changed = position != position_;
  min_ = min;
  max_ = max;
  position_ = position;
  UpdateWindow();
  if (changed && !Loading(this)) OnChange(this);
}

void TScrollBar::UpdateWindow() {
  if (!WindowHandle()) return;
  // The whole state is sent at once, so the same call serves a new window and every later change.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, min_, max_, static_cast<UINT>(pageSize_), position_, 0};
  SetScrollInfo(WindowHandle(), SB_CTL, &info, TRUE);
}

void TScrollBar::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  CreateSubClass(params, "SCROLLBAR");
  params.Style |= (kind_ == sbHorizontal ? SBS_HORZ : SBS_VERT) | (TabStop() ? WS_TABSTOP : 0);
}

void TScrollBar::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateWindow();
}

void TScrollBar::WndProc(TMessage& message) {
  if (message.Msg == CN_HSCROLL || message.Msg == CN_VSCROLL) {
    int code = LOWORD(message.WParam);
    // The table below is indexed by the system's SB_ codes, 0 (SB_LINEUP) to 8 (SB_ENDSCROLL), so
    // its order must not change. Codes above that are dropped before they can index past its end.
    if (code > SB_ENDSCROLL) return;
    static const TScrollCode codes[] = {scLineUp, scLineDown, scPageUp, scPageDown, scPosition,
                                        scTrack,  scTop,      scBottom, scEndScroll};
    TScrollCode scrollCode = codes[code];
    int pos = position_;
    switch (scrollCode) {
      case scLineUp: pos -= smallChange_; break;
      case scLineDown: pos += smallChange_; break;
      case scPageUp: pos -= largeChange_; break;
      case scPageDown: pos += largeChange_; break;
      case scPosition:
      case scTrack: {
        // The message carries the thumb position in 16 bits only; the scroll info gives it in
        // full, so ranges above 65535 work.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(WindowHandle(), SB_CTL, &info);
        pos = info.nTrackPos;
        break;
      }
      case scTop: pos = min_; break;
      case scBottom: pos = max_; break;
      default: break;
    }
    // Steps can run past the ends: at 98 with a large change of 5, 103 becomes 100 when that is
    // the maximum.
    pos = std::max(min_, std::min(pos, max_));
    // OnScroll comes first, while position_ still holds the old value. It is called for
    // scEndScroll too, where pos starts out as the current position.
    OnScroll(this, scrollCode, pos);
    SetPosition(pos);
    message.Result = 0;
    return;
  }
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TLabel

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csReplicatable, csDoubleClicks});
  SetBoundsFields(0, 0, 65, 17);
  // Calls the base setter by name so that the label's own version, which measures the caption,
  // does not run during construction.
  TControl::SetAutoSize(true);
}

void TLabel::DeclareProperties(TPropertyList& props) {
  // A label sizes itself to its caption unless told otherwise.
  props.Boolean("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).Default(1);
  props.Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentEnumInfo).Default(taLeftJustify);
  props.Enum("Layout", &TLabel::Layout, &TLabel::SetLayout, TextLayoutEnumInfo).Default(tlTop);
  props.Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent);
  props.Boolean("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap);
}

void TLabel::SetAlignment(TAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  Invalidate();
}

// csOpaque states that the control covers its whole area, and Paint fills the background only when
// transparent_ is off. The two have to change together, or the area behind the text would be left
// unpainted.
void TLabel::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  TControlStyle style = ControlStyle();
  if (value)
    style.Exclude(csOpaque);
  else
    style.Include(csOpaque);
  SetControlStyle(style);
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  if (wordWrap_ == value) return;
  wordWrap_ = value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  TControl::SetAutoSize(value);
  if (value) AdjustSize();
}

// AdjustSize and Paint both use these flags, so the text is measured just as it is drawn.
// Single-line mode is not asked for, so line breaks in the caption count; DrawText centres
// vertically only in that mode, which is why Paint places the text itself.
UINT TLabel::DrawFlags() const {
  UINT flags = DT_EXPANDTABS;
  if (wordWrap_) flags |= DT_WORDBREAK;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  return flags;
}

void TLabel::AdjustSize() {
  // While loading, the caption, font and width may not all be set yet, so the stored bounds are
  // left alone.
  if (!AutoSize() || ComponentState().Contains(csLoading)) return;
  // Wrapped text needs a width to wrap at and grows only in height. Otherwise the width starts at
  // 0 and DT_CALCRECT widens it to the longest line.
  RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
  {
    const TReleaseDC screen(nullptr);
    // Declared after the DC and so destroyed before it: the font selection ends while the DC is
    // still held.
    const TSelectObject font(screen.Get(), Font()->Handle());
    // An empty caption is measured as one space, so the label keeps the height of a line instead
    // of shrinking to nothing.
    std::string text = Caption().empty() ? std::string(" ") : Caption();
    DrawTextA(screen.Get(), text.c_str(), static_cast<int>(text.size()), &r, DrawFlags() | DT_CALCRECT);
  }
  int width = wordWrap_ ? Width() : r.right;
  int left = Left();
  // Right-aligned text keeps its right edge: a label at 10 that shrinks from 65 to 40 wide moves
  // to 35, and its edge stays at 75.
  if (alignment_ == taRightJustify) left += Width() - width;
  SetBounds(left, Top(), width, r.bottom);
}

void TLabel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      // Either change can alter the size, so the label is measured again before it is repainted.
      // The repaint is asked for separately, as a new text of the same size still has to be drawn.
      AdjustSize();
      Invalidate();
      return;
    default:
      break;
  }
  TGraphicControl::WndProc(message);
}

void TLabel::Paint() {
  TCanvas* canvas = Canvas();
  RECT r = ClientRect();
  if (!transparent_) {
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(r);
  }
  canvas->Brush()->SetStyle(bsClear);
  // DrawTextA below works on the bare DC, which knows nothing of the canvas's settings until they
  // are selected into it.
  canvas->TextWidth(std::string());  // selects the font and its colour
  HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  std::string text = Caption();
  UINT flags = DrawFlags();
  if (layout_ != tlTop) {
    // Measured on a copy, because DT_CALCRECT overwrites the rectangle it gets.
    RECT calc = r;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &calc, flags | DT_CALCRECT);
    int h = calc.bottom - calc.top;
    if (layout_ == tlBottom)
      r.top = r.bottom - h;
    else
      r.top = (r.top + r.bottom - h) / 2;
  }
  if (!Enabled()) {
    // Disabled text looks engraved: a light copy one pixel to the right and down, then the
    // shadow-coloured text over it at the original place. The order matters, as the light copy
    // would otherwise cover the dark one.
    OffsetRect(&r, 1, 1);
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    OffsetRect(&r, -1, -1);
    SetTextColor(dc, ColorToRGB(clBtnShadow));
  }
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
}
