// The header control over the system's header control: a row of sections (column titles) that
// the user can click and widen. Sections are stored in forms; the control copies them into its
// window whenever the window is made or they change, and takes back the widths the user drags.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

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

 private:
  friend class THeaderControl;
  std::string text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
};

class THeaderSections : public TCollection {
  DECLARE_CLASS(THeaderSections, TCollection)
 public:
  explicit THeaderSections(THeaderControl* owner);
  THeaderSection* Items(int index) const { return static_cast<THeaderSection*>(TCollection::Items(index)); }
  THeaderSection* Add() { return static_cast<THeaderSection*>(TCollection::Add()); }
  TPersistent* GetOwner() const override;

 protected:
  void Update(TCollectionItem* item) override;
  void Notify(TCollectionItem* item, TCollectionNotification action) override;

 private:
  THeaderControl* owner_;
  bool skipUpdate_ = false;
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
