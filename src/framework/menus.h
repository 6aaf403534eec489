// Menus: the menu bar of a form (TMainMenu), popup menus (TPopupMenu) and their items.
//
// A menu keeps its items as a tree of TMenuItem components and builds the Win32 menu from it
// (Handle); any change to an item rebuilds it, and a menu bar attached to a form is set on the
// form's window again. Each item has a command number; the WM_COMMAND that Win32 sends for it
// reaches the item through DispatchCommand and fires its OnClick. Items of an owner-drawn menu
// are measured and drawn through OnMeasureItem / OnDrawItem (text drawn by the item otherwise).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/classes.h"

class TCanvas;
class TMenu;

FRAMEWORK_EXCEPTION(EMenuError, Exception);
class TCustomForm;

// A keyboard shortcut: a virtual key with scShift, scCtrl and scAlt or-ed in.
using TShortCut = WORD;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

TShortCut ShortCut(WORD key, TShiftState shift);
void ShortCutToKey(TShortCut shortCut, WORD& key, TShiftState& shift);
// "Ctrl+S", "F2", "Shift+Del" ...; empty for scNone.
std::string ShortCutToText(TShortCut shortCut);
// The reverse of ShortCutToText; scNone for a text it does not know.
TShortCut TextToShortCut(const std::string& text);

using TMenuMeasureItemEvent = TEvent<TObject*, TCanvas*, int&, int&>;
using TMenuDrawItemEvent = TEvent<TObject*, TCanvas*, RECT, bool>;

class TMenuItem : public TComponent {
  DECLARE_CLASS(TMenuItem, TComponent)
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;
  static void DeclareProperties(TPropertyList& props);

  // "-" makes a separator; "&" marks the access key.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool value);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value);
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  bool IsLine() const { return caption_ == "-"; }
  // The picture shown beside the caption: an index into the menu's Images (-1: none).
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);

  // Sub-items.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;  // EMenuError "Menu index out of range" when out of range
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Delete(int index);  // takes the item out (not freed)
  void Remove(TMenuItem* item);
  void Clear();  // frees the sub-items
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }
  int MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }
  // The menu the item belongs to (through its parents).
  TMenu* GetParentMenu() const;

  // The WM_COMMAND number of the item.
  WORD Command() const { return command_; }
  // The submenu handle of an item with sub-items (in the built menu).
  HMENU Handle() const { return handle_; }
  TMenuItem* FindItem(WORD command);

  virtual void Click();

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

  TNotifyEvent OnClick;
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnDrawItem;

  // Owner drawing: the size of the item and its painting (by the events, or the caption).
  void MeasureItem(TCanvas* canvas, int& width, int& height);
  void DrawItem(TCanvas* canvas, const RECT& rect, bool selected);

 protected:
  void MenuChanged();

 private:
  friend class TMenu;
  void AppendTo(HMENU menu, bool ownerDraw);
  void TurnSiblingsOff();

  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool default_ = false;
  bool radioItem_ = false;
  int groupIndex_ = 0;
  TShortCut shortCut_ = scNone;
  int imageIndex_ = -1;
  std::string hint_;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on the root item of a menu
  WORD command_;
  HMENU handle_ = nullptr;
};

class TMenu : public TComponent {
  DECLARE_CLASS(TMenu, TComponent)
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  static void DeclareProperties(TPropertyList& props);

  // The root item; the menu's entries are its sub-items.
  TMenuItem* Items() const { return items_; }
  // The Win32 menu, built on first use and again after any change.
  HMENU Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  bool OwnerDraw() const { return ownerDraw_; }
  void SetOwnerDraw(bool value);
  // The pictures of the items (ImageIndex), drawn by owner-drawn items; not owned.
  HIMAGELIST Images() const { return images_; }
  void SetImages(HIMAGELIST images) { images_ = images; }

  // Runs the item with the command number; false when none of this menu's items has it.
  bool DispatchCommand(WORD command);
  // Runs the item with this shortcut; false when there is none (or it is disabled).
  bool IsShortCut(WORD key, TShiftState shift);
  TMenuItem* FindItem(WORD command) const { return items_->FindItem(command); }

  // Any menu's item with the command number (WM_COMMAND of a popup menu, owner drawing).
  static TMenuItem* FindAnyItem(WORD command);

  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 protected:
  friend class TMenuItem;
  virtual HMENU MakeMenu() const = 0;
  // An item changed: the menu is built again.
  virtual void MenuChanged();
  void DestroyHandle();

 private:
  TMenuItem* items_;
  HMENU handle_ = nullptr;
  bool ownerDraw_ = false;
  HIMAGELIST images_ = nullptr;
};

class TMainMenu : public TMenu {
  DECLARE_CLASS(TMainMenu, TMenu)
 public:
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
  ~TMainMenu() override;

  // The form whose menu bar this is (set by the form).
  TCustomForm* Form() const { return form_; }
  void SetForm(TCustomForm* form) { form_ = form; }

 protected:
  HMENU MakeMenu() const override { return CreateMenu(); }
  void MenuChanged() override;

 private:
  TCustomForm* form_ = nullptr;
};

class TPopupMenu : public TMenu {
  DECLARE_CLASS(TPopupMenu, TMenu)
 public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
  static void DeclareProperties(TPropertyList& props);

  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool value) { autoPopup_ = value; }
  // The control whose context menu this was opened as.
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* component) { popupComponent_ = component; }
  // Shows the menu at a screen point and runs the item chosen (if any) before returning.
  virtual void Popup(int x, int y);

  TNotifyEvent OnPopup;

 protected:
  HMENU MakeMenu() const override { return CreatePopupMenu(); }
  void Notification(TComponent* component, TOperation operation) override;

 private:
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
};
