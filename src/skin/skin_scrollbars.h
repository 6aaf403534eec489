// Skinned scroll bars. Native scroll bars cannot be repainted from outside, so each is covered by
// an overlay (TWScrollbar): a small framework panel laid exactly over the bar, just above the
// scrolled window in z-order, that paints the bar from the skin (Scrollbar arrows, HorzScroll or
// VertScroll track, HorzScrollThumb or VertScrollThumb thumb) and hands every press on to the
// native bar underneath, which keeps doing the real scrolling (its own tracking runs inside the
// press). A skin without the Scrollbar image makes no overlay visible: the native bars show.
//
//  - TSkinScrollbar: a framework control with scroll bars of its own (memos, grids, scrollable
//    controls): two overlays, kinds 0 (horizontal) and 1 (vertical), and a flat border.
//  - TSkinListView: the same for list views, and a TSkinHeader on the column header.
//  - TSkinScrollbarH: the same for a window without a framework object (a simple combo box's list).
//  - TSkinScControl: the framework's scroll-bar control, one overlay of kind 2.
//  - TSkinHeader: header controls, every item on the skin's Headerbar frame.
#pragma once

#include <windows.h>

#include "framework/extctrls.h"
#include "skin/skin_control.h"

class TSkinHeader;

// The thumb of a scroll-bar control along its length: where it starts and ends, from the
// bar's length, the arrow size and the control's scroll information. The position and the page
// are kept within the range, and the thumb within the track.
struct TThumbExtent {
  int Start = 0;
  int End = 0;
};
TThumbExtent ScrollControlThumb(int length, int arrowSize, const SCROLLINFO& info);

class TWScrollbar : public TCustomPanel {
  DECLARE_CLASS(TWScrollbar, TCustomPanel)
 public:
  explicit TWScrollbar(TComponent* owner);

  // Covers the control's horizontal bar (kind 0), vertical bar (kind 1), or the control itself
  // when it is a scroll-bar control (kind 2).
  void AttachControl(TSkinControl* skinOwner, TWinControl* control, int kind);
  void AttachBareWindow(TSkinControl* skinOwner, HWND window, int kind);
  void HideBar();
  // Places the overlay over the bar of `window` again (or hides it).
  void UpdatePosition(HWND window);
  // The part of a kind-2 bar at a point along its axis: 0 first arrow, 2 page before the thumb,
  // 5 thumb, 3 page after, 1 second arrow.
  int HitTest(int along) const;

  void WndProc(TMessage& message) override;

  int Length = 0;
  int ThumbStart = 0;
  int ThumbEnd = 0;
  POINT BarOrigin{0, 0};
  POINT PressPos{0, 0};
  int PressThumbStart = 0;
  bool Pressed = false;
  int Axis = 0;
  int ArrowSize = 0;
  HWND Target = nullptr;
  TWinControl* TargetControl = nullptr;
  TSkinControl* SkinOwner = nullptr;
  int Kind = 0;
  RECT BarRect{0, 0, 0, 0};
  int ScrollCode = -1;
  bool Shown = false;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;

 private:
  // The bar's rectangle (screen for kinds 0 and 1, the parent's client coordinates for kind 2),
  // thumb top and bottom along the bar, and state; false when it cannot be read.
  bool ReadBar(SCROLLBARINFO& info) const;
  void Press(TMessage& message);
  void Release(TMessage& message);
};

class TSkinScrollbar : public TSkinControl {
  DECLARE_CLASS(TSkinScrollbar, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinScrollbar() override;

  virtual void AttachOverlay(TWinControl* control, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form);
  void RestoreColour() override;
  void AfterMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  TWScrollbar* HorzBar = nullptr;
  TWScrollbar* VertBar = nullptr;
  bool Bordered = false;

 protected:
  void FreeBars();
};

class TSkinListView : public TSkinScrollbar {
  DECLARE_CLASS(TSkinListView, TSkinScrollbar)
 public:
  using TSkinScrollbar::TSkinScrollbar;
  void AttachOverlay(TWinControl* control, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form) override;

  TSkinHeader* HeaderSkin = nullptr;
};

class TSkinScrollbarH : public TSkinControl {
  DECLARE_CLASS(TSkinScrollbarH, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinScrollbarH() override;

  void AttachHWND(HWND window, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form) override;
  void RestoreColour() override;
  void AfterMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  TWScrollbar* HorzBar = nullptr;
  TWScrollbar* VertBar = nullptr;
};

class TSkinScControl : public TSkinControl {
  DECLARE_CLASS(TSkinScControl, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  ~TSkinScControl() override;

  void AttachScrollBar(TWinControl* control, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form);
  void RestoreColour() override;
  void AfterMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

  TWScrollbar* Bar = nullptr;
};

class TSkinHeader : public TSkinControl {
  DECLARE_CLASS(TSkinHeader, TSkinControl)
 public:
  using TSkinControl::TSkinControl;
  bool BeforeMessage(TMessage& message) override;
  void Draw(HDC dc, const RECT& rect) override;

 private:
  bool HasImage() const;
};
