// The header control over the system's header control: a row of sections (column titles) that
// the user can click and widen. Sections are stored in forms; the control copies them into its
// window whenever the window is made or they change, and takes back the widths the user drags.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "framework/control_items.h"
#include "framework/controls.h"
#include "framework/stdctrls.h"

class THeaderControl;

class THeaderSection : public TCollectionItem {
  DECLARE_CLASS(THeaderSection, TCollectionItem)
 public:
  explicit THeaderSection(TCollection* collection);
  static void DeclareProperties(TPropertyList& props);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& value);
  int Width() const { return width_; }
  void SetWidth(int value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  void Assign(TPersistent* source) override;

 private:
  friend class THeaderControl;
  std::string text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};

class THeaderSections : public TControlItems {
  DECLARE_CLASS(THeaderSections, TControlItems)
 public:
  explicit THeaderSections(THeaderControl* owner);
  THeaderSection* Items(int index) const { return static_cast<THeaderSection*>(TCollection::Items(index)); }
  THeaderSection* Add() { return static_cast<THeaderSection*>(TCollection::Add()); }
};

using TSectionNotifyEvent = TEvent<THeaderControl*, THeaderSection*>;

class THeaderControl : public TWinControl {
  DECLARE_CLASS(THeaderControl, TWinControl)
 public:
  explicit THeaderControl(TComponent* owner);
  ~THeaderControl() override;
  static void DeclareProperties(TPropertyList& props);

  THeaderSections* Sections() const { return sections_.get(); }
  void SetSections(THeaderSections* sections);
  // Copies the sections into the window.
  void UpdateSections();

  TSectionNotifyEvent OnSectionClick;
  TSectionNotifyEvent OnSectionResize;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  std::unique_ptr<THeaderSections> sections_;
};
