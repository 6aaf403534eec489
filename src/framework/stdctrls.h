// Standard controls over the system's own window classes: buttons, check boxes, radio buttons,
// edits, memos, list boxes, combo boxes, group boxes and scroll bars; and the label, a
// windowless control drawing its caption.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "framework/controls.h"

class TStringList;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
extern const TEnumInfo AlignmentEnumInfo;
enum TTextLayout { tlTop, tlCenter, tlBottom };
extern const TEnumInfo TextLayoutEnumInfo;

using TModalResultValue = int;

// A push button. A click (mouse, keyboard, BM_CLICK) arrives as the reflected BN_CLICKED and
// fires OnClick; a button with a ModalResult sets it on its form. Default and Cancel buttons
// take Enter and Esc on their form.
class TButton : public TWinControl {
  DECLARE_CLASS(TButton, TWinControl)
 public:
  explicit TButton(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int value) { modalResult_ = value; }

  void Click() override;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  int modalResult_ = 0;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
extern const TEnumInfo CheckBoxStateEnumInfo;

// The ancestor that names every check box, so that code asking "is a TCustomCheckBox"
// (the skin engine's control dispatch) finds the framework's check boxes.
class TCustomCheckBox : public TWinControl {
  DECLARE_CLASS(TCustomCheckBox, TWinControl)
 protected:
  explicit TCustomCheckBox(TComponent* owner) : TWinControl(owner) {}
};

// A check box with two or three states. Changing the state (by a click or in code) fires
// OnClick, except while the form is being read.
class TCheckBox : public TCustomCheckBox {
  DECLARE_CLASS(TCheckBox, TCustomCheckBox)
 public:
  explicit TCheckBox(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState state);
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool value) { allowGrayed_ = value; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);

  // The next state after a click: unchecked, checked, grayed (when allowed).
  virtual void Toggle();
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allowGrayed_ = false;
  TAlignment alignment_ = taRightJustify;
};

// A radio button; checking one unchecks the other radio buttons of the same parent.
class TRadioButton : public TWinControl {
  DECLARE_CLASS(TRadioButton, TWinControl)
 public:
  explicit TRadioButton(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  bool checked_ = false;
};

// A one-line edit; OnChange fires for every change of the text.
class TCustomEdit : public TWinControl {
  DECLARE_CLASS(TCustomEdit, TWinControl)
 public:
  explicit TCustomEdit(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  void SelectAll();
  int SelStart() const;
  void SetSelStart(int value);
  int SelLength() const;
  void SetSelLength(int value);
  void Clear() { SetText(std::string()); }

  TNotifyEvent OnChange;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  virtual void Change();

 private:
  int maxLength_ = 0;
  bool readOnly_ = false;
  char passwordChar_ = 0;
  TBorderStyle borderStyle_ = bsSingle;
};

class TEdit : public TCustomEdit {
  DECLARE_CLASS(TEdit, TCustomEdit)
 public:
  explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
extern const TEnumInfo ScrollStyleEnumInfo;

// The ancestor that names every multi-line edit (see TCustomCheckBox).
class TCustomMemo : public TCustomEdit {
  DECLARE_CLASS(TCustomMemo, TCustomEdit)
 protected:
  explicit TCustomMemo(TComponent* owner) : TCustomEdit(owner) {}
};

// A multi-line edit; Lines are the lines of its text.
class TMemo : public TCustomMemo {
  DECLARE_CLASS(TMemo, TCustomMemo)
 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
  static void DeclareProperties(TPropertyList& props);

  TStrings* Lines() const { return lines_.get(); }
  void SetLines(TStrings* lines);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool value) { wantReturns_ = value; }
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;

 private:
  std::unique_ptr<TStrings> lines_;
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = true;
  bool wantReturns_ = true;
};

enum TOwnerDrawStateFlag { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odComboBoxEdit };
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;
using TDrawItemEvent = TEvent<TWinControl*, int, RECT, TOwnerDrawState>;
using TMeasureItemEvent = TEvent<TWinControl*, int, int&>;

// What the list box and the combo box share: items kept by the control and copied into the
// window whenever they change, the selected index kept while there is no window, the item height
// and owner drawing. Each window class names the same requests with its own messages (LB_xxx,
// CB_xxx). It publishes nothing itself: each control declares its properties in its own order.
class TCustomListControl : public TWinControl {
  DECLARE_CLASS(TCustomListControl, TWinControl)
 public:
  ~TCustomListControl() override;
  static void DeclareProperties(TPropertyList& props);

  TStrings* Items() const;
  void SetItems(TStrings* items);
  int ItemIndex() const;
  virtual void SetItemIndex(int index);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  bool Sorted() const;
  void SetSorted(bool value);
  TCanvas* Canvas() const { return canvas_.get(); }

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;
  void WndProc(TMessage& message) override;

 protected:
  struct TListMessages {
    UINT GetCurSel, SetCurSel, SetItemHeight, ResetContent, AddString;
  };
  TCustomListControl(TComponent* owner, const TListMessages& messages);
  void DestroyWnd() override;
  // Copies the items into the window, keeping the selection where it still names an item.
  virtual void SyncItems();
  // Items get their heights one by one from OnMeasureItem.
  virtual bool VariableItemHeight() const = 0;
  void SendSelection(int index) const;

  std::unique_ptr<TStringList> items_;
  int itemIndex_ = -1;
  int itemHeight_ = 16;

 private:
  TListMessages messages_;
  std::unique_ptr<TCanvas> canvas_;
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
extern const TEnumInfo ListBoxStyleEnumInfo;

// A list box. Items are kept by the control and copied into the window whenever they change.
class TCustomListBox : public TCustomListControl {
  DECLARE_CLASS(TCustomListBox, TCustomListControl)
 protected:
  using TCustomListControl::TCustomListControl;
};

class TListBox : public TCustomListBox {
  DECLARE_CLASS(TListBox, TCustomListBox)
 public:
  explicit TListBox(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle style);
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void SyncItems() override;
  bool VariableItemHeight() const override { return style_ == lbOwnerDrawVariable; }

 private:
  TListBoxStyle style_ = lbStandard;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
extern const TEnumInfo ComboBoxStyleEnumInfo;

// A combo box; items as in the list box. OnChange fires when the selection or the edited text
// changes.
class TCustomComboBox : public TCustomListControl {
  DECLARE_CLASS(TCustomComboBox, TCustomListControl)
 protected:
  using TCustomListControl::TCustomListControl;
};

class TComboBox : public TCustomComboBox {
  DECLARE_CLASS(TComboBox, TCustomComboBox)
 public:
  explicit TComboBox(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  // Without a window, a selected item also becomes the edited text.
  void SetItemIndex(int index) override;
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int value) { dropDownCount_ = value; }

  TNotifyEvent OnChange;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  bool VariableItemHeight() const override { return style_ == csOwnerDrawVariable; }
  virtual void Change();

 private:
  TComboBoxStyle style_ = csDropDown;
  int dropDownCount_ = 8;
};

// A frame with a caption around other controls.
// The ancestor that names every group box (see TCustomCheckBox).
class TCustomGroupBox : public TWinControl {
  DECLARE_CLASS(TCustomGroupBox, TWinControl)
 protected:
  explicit TCustomGroupBox(TComponent* owner) : TWinControl(owner) {}
};

class TGroupBox : public TCustomGroupBox {
  DECLARE_CLASS(TGroupBox, TCustomGroupBox)
 public:
  explicit TGroupBox(TComponent* owner);
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void AlignControls(TControl* control, RECT& rect) override;
};

enum TScrollBarKind { sbHorizontal, sbVertical };
extern const TEnumInfo ScrollBarKindEnumInfo;
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = TEvent<TObject*, TScrollCode, int&>;

class TScrollBar : public TWinControl {
  DECLARE_CLASS(TScrollBar, TWinControl)
 public:
  explicit TScrollBar(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind kind);
  int Min() const { return min_; }
  void SetMin(int value) { SetParams(position_, value, max_); }
  int Max() const { return max_; }
  void SetMax(int value) { SetParams(position_, min_, value); }
  int Position() const { return position_; }
  void SetPosition(int value) { SetParams(value, min_, max_); }
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int value) { smallChange_ = value; }
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int value) { largeChange_ = value; }
  int PageSize() const { return pageSize_; }
  void SetPageSize(int value);
  // Sets all three at once; raises EInvalidOperation when min > max.
  void SetParams(int position, int min, int max);

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  void UpdateWindow();
  TScrollBarKind kind_ = sbHorizontal;
  int min_ = 0, max_ = 100, position_ = 0;
  int smallChange_ = 1, largeChange_ = 1, pageSize_ = 0;
};

// A windowless caption.
class TLabel : public TGraphicControl {
  DECLARE_CLASS(TLabel, TGraphicControl)
 public:
  explicit TLabel(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  void SetAutoSize(bool value) override;
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  void AdjustSize() override;

 private:
  UINT DrawFlags() const;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool transparent_ = false;
  bool wordWrap_ = false;
};
