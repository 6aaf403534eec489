// Common controls over the system's comctl32 classes: track bar, up-down, status bar, and the
// page control with its tab sheets.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/control_items.h"
#include "framework/controls.h"
#include "framework/stdctrls.h"

// Gives the system's track bar, progress bar, up-down, status bar and tab control the shape of
// framework controls. Property values sit in fields with their defaults, so they can be read
// before a window exists; when the window is needed, TWinControl calls CreateWnd, which asks
// CreateParams for style and class. Messages come in through WndProc, and the event members carry
// the outcome to the program. Status panels belong to their bar as a collection, while a page
// control and its sheets hold plain pointers to each other, so both ends must be kept in step.
enum TTrackBarOrientation { trHorizontal, trVertical };
extern const TEnumInfo TrackBarOrientationEnumInfo;

// A slider; OnChange fires when its position changes (by the user or in code).
class TTrackBar : public TWinControl {
  DECLARE_CLASS(TTrackBar, TWinControl)
 public:
  explicit TTrackBar(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  int Min() const { return min_; }
  void SetMin(int value);
  int Max() const { return max_; }
  void SetMax(int value);
  // Defined out of line, unlike the getters around it, so do not take it for a plain read of
  // position_.
  int Position() const;
  void SetPosition(int value);
  int Frequency() const { return frequency_; }
  void SetFrequency(int value);
  int PageSize() const { return pageSize_; }
  void SetPageSize(int value);
  TTrackBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TTrackBarOrientation value);

  TNotifyEvent OnChange;
  void WndProc(TMessage& message) override;

 protected:
  // TWinControl::ClientRect and ClientOrigin also call this while no window exists, to learn the
  // frame from the styles. It may therefore run many times without a window being made afterwards.
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  void Changed(int position);
  int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1, pageSize_ = 2;
  TTrackBarOrientation orientation_ = trHorizontal;
};

enum TProgressBarOrientation { pbHorizontal, pbVertical };
extern const TEnumInfo ProgressBarOrientationEnumInfo;

// A bar that fills from Min to Max as Position grows.
class TProgressBar : public TWinControl {
  DECLARE_CLASS(TProgressBar, TWinControl)
 public:
  explicit TProgressBar(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  int Min() const { return min_; }
  void SetMin(int value);
  int Max() const { return max_; }
  void SetMax(int value);
  int Position() const { return position_; }
  void SetPosition(int value);
  int Step() const { return step_; }
  // Only recorded: the bar does not move and no window is told. The value counts from the next
  // StepIt on.
  void SetStep(int value) { step_ = value; }
  // Goes through SetPosition, so a step is treated like any other change of position. With the
  // defaults the first call goes from 0 to 10; a negative step_ moves back.
  void StepIt() { SetPosition(position_ + step_); }
  // Leaves step_ as it is, so a later StepIt still moves by the usual amount.
  void StepBy(int delta) { SetPosition(position_ + delta); }
  TProgressBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TProgressBarOrientation value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  int min_ = 0, max_ = 100, position_ = 0, step_ = 10;
  TProgressBarOrientation orientation_ = pbHorizontal;
};

enum TUDOrientation { udHorizontal, udVertical };
extern const TEnumInfo UDOrientationEnumInfo;
enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = TEvent<TObject*, TUDBtnType>;
using TUDChangingEvent = TEvent<TObject*, bool&>;

// Up and down arrows that step a position; with an associated control, the position shows as
// its text.
class TUpDown : public TWinControl {
  DECLARE_CLASS(TUpDown, TWinControl)
 public:
  explicit TUpDown(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  int Min() const { return min_; }
  void SetMin(int value);
  int Max() const { return max_; }
  void SetMax(int value);
  int Position() const;
  void SetPosition(int value);
  int Increment() const { return increment_; }
  // Kept in the field alone; unlike SetWrap and the range setters it does nothing else at this
  // point.
  void SetIncrement(int value) { increment_ = value; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool value);
  TUDOrientation Orientation() const { return orientation_; }
  void SetOrientation(TUDOrientation value);
  TWinControl* Associate() const { return associate_; }
  void SetAssociate(TWinControl* control);

  TUDClickEvent OnClick;
  // The bool is passed by reference, so a handler answers by writing to it.
  TUDChangingEvent OnChanging;
  void WndProc(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
  bool wrap_ = false;
  TUDOrientation orientation_ = udVertical;
  // Not owned: a plain pointer to a control that may be freed first, null while there is none.
  TWinControl* associate_ = nullptr;
};

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
extern const TEnumInfo StatusPanelBevelEnumInfo;
enum TStatusPanelStyle { psText, psOwnerDraw };
extern const TEnumInfo StatusPanelStyleEnumInfo;

// A panel of a status bar: its text in a lowered (or raised, or no) frame, or drawn by the
// bar's OnDrawPanel.
class TStatusPanel : public TCollectionItem {
  DECLARE_CLASS(TStatusPanel, TCollectionItem)
 public:
  explicit TStatusPanel(TCollection* collection);
  static void DeclareProperties(TPropertyList& props);

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  int Width() const { return width_; }
  void SetWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TStatusPanelBevel Bevel() const { return bevel_; }
  void SetBevel(TStatusPanelBevel value);
  TStatusPanelStyle Style() const { return style_; }
  void SetStyle(TStatusPanelStyle value);
  void Assign(TPersistent* source) override;

 private:
  std::string text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
  TStatusPanelBevel bevel_ = pbLowered;
  TStatusPanelStyle style_ = psText;
};

// Declared ahead because the panels' constructor takes a pointer to the bar, while the bar in turn
// holds the panels.
class TStatusBar;

class TStatusPanels : public TControlItems {
  DECLARE_CLASS(TStatusPanels, TControlItems)
 public:
  explicit TStatusPanels(TStatusBar* statusBar);
  // The cast is unchecked. It holds only while the collection is filled with TStatusPanel items,
  // so the item class given to the base must stay that class or one derived from it.
  TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }
  TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
};

using TDrawPanelEvent = TEvent<TStatusBar*, TStatusPanel*, RECT>;

class TStatusBar : public TWinControl {
  DECLARE_CLASS(TStatusBar, TWinControl)
 public:
  explicit TStatusBar(TComponent* owner);
  ~TStatusBar() override;
  static void DeclareProperties(TPropertyList& props);

  // The bar keeps ownership through panels_; a caller must not delete the result or use it after
  // the bar is gone.
  TStatusPanels* Panels() const { return panels_.get(); }
  void SetPanels(TStatusPanels* panels);
  bool SimplePanel() const { return simplePanel_; }
  void SetSimplePanel(bool value);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& text);
  // The grip at the bottom-right corner for sizing the form.
  bool SizeGrip() const { return sizeGrip_; }
  void SetSizeGrip(bool value);
  // Owned by the bar as well, and valid no longer than it.
  TCanvas* Canvas() const { return canvas_.get(); }
  // Copies the panels' texts and widths into the window.
  void UpdatePanels();
  void WndProc(TMessage& message) override;

  // Draws a panel of style psOwnerDraw on Canvas, inside the rectangle.
  TDrawPanelEvent OnDrawPanel;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  std::unique_ptr<TStatusPanels> panels_;
  bool simplePanel_ = false;
  std::string simpleText_;
  bool sizeGrip_ = true;
  std::unique_ptr<TCanvas> canvas_;
};

// Declared ahead since a sheet points to its page control and the page control lists its sheets.
class TPageControl;

// A page of a page control; its controls show while it is the active page.
class TTabSheet : public TWinControl {
  DECLARE_CLASS(TTabSheet, TWinControl)
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  static void DeclareProperties(TPropertyList& props);

  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* pageControl);
  int PageIndex() const;
  void SetPageIndex(int index);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool value);
  // The index among the visible tabs, or -1.
  int TabIndex() const;
  // Replaces TControl's version, which simply makes a given TWinControl the parent.
  void SetParentComponent(TComponent* parent) override;
  void WndProc(TMessage& message) override;

 private:
  // Lets the page control reach pageControl_ and tabVisible_ without going through the setters.
  friend class TPageControl;
  // Not owned, and null until the sheet is given to a page control.
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

// The ancestor that names every tab control (see TCustomCheckBox in stdctrls.h).
class TCustomTabControl : public TWinControl {
  DECLARE_CLASS(TCustomTabControl, TWinControl)
 protected:
  // Protected, so an object of this class can only exist as the base part of a derived control.
  explicit TCustomTabControl(TComponent* owner) : TWinControl(owner) {}
};

class TPageControl : public TCustomTabControl {
  DECLARE_CLASS(TPageControl, TCustomTabControl)
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  static void DeclareProperties(TPropertyList& props);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const;  // EListError when out of range
  // Null while no page is active, as in a new page control, so callers must test it.
  TTabSheet* ActivePage() const { return activePage_; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool value);
  // The area the pages take (the control less its tabs).
  RECT DisplayRect();
  void SelectNextPage(bool forward);

  TNotifyEvent OnChange;
  TEvent<TObject*, bool&> OnChanging;
  void WndProc(TMessage& message) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;
  void Loaded() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  // TWinControl::AlignControl calls this with the client rectangle while further alignment is held
  // back. The base version lays the children out inside whatever rectangle it is handed.
  void AlignControls(TControl* control, RECT& rect) override;

 private:
  // A sheet needs this to call the private InsertPage and RemovePage when it changes its page
  // control.
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void UpdateTabs();
  void ShowActivePage();
  // Plain pointers: destroying the vector frees no sheet, so a sheet that goes away must be taken
  // out of it.
  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
  bool multiLine_ = false;
};
