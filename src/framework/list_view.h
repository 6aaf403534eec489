// The list view over the system's list-view control: items with a caption and sub-item texts,
// shown as icons, a list or a report with columns under the control's own header. Columns are
// stored in forms; items are made in code. The control keeps its columns and items itself and
// copies them into the window whenever the window is made or they change.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/control_items.h"
#include "framework/controls.h"
#include "framework/stdctrls.h"

class TCustomListView;
class TStringList;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
extern const TEnumInfo ViewStyleEnumInfo;

class TListColumn : public TCollectionItem {
  DECLARE_CLASS(TListColumn, TCollectionItem)
 public:
  explicit TListColumn(TCollection* collection);
  static void DeclareProperties(TPropertyList& props);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  int Width() const { return width_; }
  void SetWidth(int value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  void Assign(TPersistent* source) override;

 private:
  std::string caption_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};

class TListColumns : public TControlItems {
  DECLARE_CLASS(TListColumns, TControlItems)
 public:
  explicit TListColumns(TCustomListView* owner);
  TListColumn* Items(int index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }
  TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
};

// One line of the list: a caption, the texts of the further columns, and a value of the caller's.
class TListItem : public TPersistent {
  DECLARE_CLASS(TListItem, TPersistent)
 public:
  explicit TListItem(TCustomListView* owner = nullptr);
  ~TListItem() override;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  TStrings* SubItems() const;
  void* Data() const { return data_; }
  void SetData(void* data) { data_ = data; }
  int Index() const;
  bool Selected() const;
  void SetSelected(bool value);
  TCustomListView* Owner() const { return owner_; }

 private:
  friend class TCustomListView;
  void Changed();
  TCustomListView* owner_;
  std::string caption_;
  std::unique_ptr<TStringList> subItems_;
  void* data_ = nullptr;
};

using TLVSelectItemEvent = TEvent<TObject*, TListItem*, bool>;

class TCustomListView : public TWinControl {
  DECLARE_CLASS(TCustomListView, TWinControl)
 public:
  ~TCustomListView() override;
  static void DeclareProperties(TPropertyList& props);

  TListColumns* Columns() const { return columns_.get(); }
  void SetColumns(TListColumns* columns);
  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle value);
  bool GridLines() const { return gridLines_; }
  void SetGridLines(bool value);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool value);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);

  // Items.
  TListItem* AddItem(const std::string& caption);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  TListItem* Items(int index) const;  // EListError when out of range
  void DeleteItem(int index);
  void ClearItems();
  // The first selected item, or -1 / nullptr.
  int ItemIndex() const;
  void SetItemIndex(int index);
  TListItem* Selected() const;
  // The column header window of a report (nullptr before the window exists).
  HWND HeaderHandle() const;

  TLVSelectItemEvent OnSelectItem;
  void WndProc(TMessage& message) override;

  // Used by the items and columns: copies them into the window.
  void UpdateColumns();
  void UpdateItem(const TListItem* item);

 protected:
  explicit TCustomListView(TComponent* owner);
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;

 private:
  friend class TListItem;
  void InsertItemWindow(int index);
  void ApplyExtendedStyle();
  std::unique_ptr<TListColumns> columns_;
  std::vector<std::unique_ptr<TListItem>> items_;
  TViewStyle viewStyle_ = vsIcon;
  bool gridLines_ = false;
  bool rowSelect_ = false;
  bool hideSelection_ = true;
  TBorderStyle borderStyle_ = bsSingle;
  int itemIndex_ = -1;  // kept while there is no window
};

class TListView : public TCustomListView {
  DECLARE_CLASS(TListView, TCustomListView)
 public:
  explicit TListView(TComponent* owner) : TCustomListView(owner) {}
};
