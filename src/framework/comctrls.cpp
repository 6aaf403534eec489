// Track bar, up-down, status bar and page control over comctl32.
#include "framework/comctrls.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>

#include "framework/graphics.h"

// Wraps the comctl32 track bar, progress bar, up-down, status bar and tab control as framework
// controls. Properties live in fields so that they can be set before a window exists; a setter
// stores the value and, once there is a handle, passes it on by message, and CreateWnd replays the
// fields into a new window. Settings that are window styles are applied in CreateParams, so
// changing one goes through RecreateWnd. User input arrives in WndProc as CN_ messages, which
// bring the fields up to date before OnChange or OnClick fires. For the tabs, pages_, activePage_
// and the pageControl_ of the sheets must agree, because the native tabs are rebuilt from them.
const TEnumInfo TrackBarOrientationEnumInfo{"TTrackBarOrientation", {"trHorizontal", "trVertical"}};
const TEnumInfo ProgressBarOrientationEnumInfo{"TProgressBarOrientation", {"pbHorizontal", "pbVertical"}};
const TEnumInfo UDOrientationEnumInfo{"TUDOrientation", {"udHorizontal", "udVertical"}};
const TEnumInfo StatusPanelBevelEnumInfo{"TStatusPanelBevel", {"pbNone", "pbLowered", "pbRaised"}};
const TEnumInfo StatusPanelStyleEnumInfo{"TStatusPanelStyle", {"psText", "psOwnerDraw"}};

namespace {

// Registers the common controls' window classes once it has worked: a registration that failed
// is tried again by the next control, not remembered for the rest of the program.
void InitCommonControlClasses() {
  // Two threads may both find this false and both register; that does no harm, since
  // InitCommonControlsEx may be called repeatedly.
  static std::atomic<bool> done{false};
  if (done.load()) return;
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX),
                            ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES | ICC_WIN95_CLASSES};
  if (InitCommonControlsEx(&init)) done.store(true);
}

// Setters run during loading too; this lets them hold back events and side effects that should
// only follow a change made afterwards.
bool Loading(const TComponent* c) { return c->ComponentState().Contains(csLoading); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TTrackBar

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  SetBoundsFields(0, 0, 150, 45);
  SetTabStop(true);
}

void TTrackBar::DeclareProperties(TPropertyList& props) {
  DeclareTabStopDefault(props, true);
  props.Integer("Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10);
  props.Integer("Min", &TTrackBar::Min, &TTrackBar::SetMin);
  props.Integer("Position", &TTrackBar::Position, &TTrackBar::SetPosition);
  props.Integer("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1);
  props.Integer("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2);
  props.Enum("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation, TrackBarOrientationEnumInfo)
      .Default(trHorizontal);
  props.Event("OnChange", &TTrackBar::OnChange);
}

// Raising the minimum above the maximum drags the maximum along: with Max 10, a Min of 20 makes
// both 20. A position now below the range is moved up through SetPosition, which can fire
// OnChange.
void TTrackBar::SetMin(int value) {
  min_ = value;
  if (max_ < min_) max_ = min_;
  if (WindowHandle()) SendMessageA(WindowHandle(), TBM_SETRANGEMIN, TRUE, min_);
  if (position_ < min_) SetPosition(min_);
}

// Mirror of SetMin: a maximum below the minimum pulls the minimum down, and a position above the
// new end is lowered to it.
void TTrackBar::SetMax(int value) {
  max_ = value;
  if (min_ > max_) min_ = max_;
  if (WindowHandle()) SendMessageA(WindowHandle(), TBM_SETRANGEMAX, TRUE, max_);
  if (position_ > max_) SetPosition(max_);
}

// The window is asked first because the user can move the thumb before the scroll message has
// updated position_.
int TTrackBar::Position() const {
  if (WindowHandle()) return static_cast<int>(SendMessageA(WindowHandle(), TBM_GETPOS, 0, 0));
  return position_;
}

// The value is clamped against the range as it stands at this moment, so the range has to be set
// first: while Max is still 10, a Position of 50 is kept as 10 and a later Max of 100 does not
// bring the 50 back.
void TTrackBar::SetPosition(int value) {
  value = std::max(min_, std::min(value, max_));
  if (WindowHandle()) SendMessageA(WindowHandle(), TBM_SETPOS, TRUE, value);
  Changed(value);
}

// Both SetPosition and the scroll messages end here, so OnChange fires once per real change,
// however many messages report the same position. The field is stored before the event, so a
// handler that sets the same position again stops at the first test instead of recursing.
void TTrackBar::Changed(int position) {
  if (position == position_) return;
  position_ = position;
  if (!Loading(this)) OnChange(this);
}

void TTrackBar::SetFrequency(int value) {
  frequency_ = value;
  if (WindowHandle()) SendMessageA(WindowHandle(), TBM_SETTICFREQ, static_cast<WPARAM>(value), 0);
}

void TTrackBar::SetPageSize(int value) {
  pageSize_ = value;
  if (WindowHandle()) SendMessageA(WindowHandle(), TBM_SETPAGESIZE, 0, value);
}

void TTrackBar::SetOrientation(TTrackBarOrientation value) {
  if (orientation_ == value) return;
  orientation_ = value;
  // Turning the bar swaps width and height, so 150 by 45 becomes 45 by 150. During loading the
  // swap is left out, because the bounds being loaded already belong to the stored orientation.
  if (!Loading(this)) SetBounds(Left(), Top(), Height(), Width());
  // The direction is a window style, so CreateParams has to run again; CreateWnd then restores
  // range and position from the fields.
  RecreateWnd();
}

// The class must be registered before the window is created from it, and the base fills params
// before the subclass and style bits are added. TBS_AUTOTICKS is what makes the tick frequency
// take effect.
void TTrackBar::CreateParams(TCreateParams& params) {
  InitCommonControlClasses();
  TWinControl::CreateParams(params);
  CreateSubClass(params, TRACKBAR_CLASSA);
  params.Style |= TBS_AUTOTICKS | (orientation_ == trVertical ? TBS_VERT : TBS_HORZ) | (TabStop() ? WS_TABSTOP : 0);
}

// The range goes in before the position, since the control limits a position to the range it has
// at that time. The range messages pass FALSE to skip redrawing; the last message passes TRUE and
// paints the finished state once.
void TTrackBar::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessageA(WindowHandle(), TBM_SETRANGEMIN, FALSE, min_);
  SendMessageA(WindowHandle(), TBM_SETRANGEMAX, FALSE, max_);
  SendMessageA(WindowHandle(), TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
  SendMessageA(WindowHandle(), TBM_SETPAGESIZE, 0, pageSize_);
  SendMessageA(WindowHandle(), TBM_SETPOS, TRUE, position_);
}

void TTrackBar::WndProc(TMessage& message) {
  if (message.Msg == CN_HSCROLL || message.Msg == CN_VSCROLL) {
    // The position is read from the control rather than from the message, because only some scroll
    // codes carry it, and then in just 16 bits.
    Changed(static_cast<int>(SendMessageA(WindowHandle(), TBM_GETPOS, 0, 0)));
    message.Result = 0;
    return;
  }
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// TProgressBar

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) { SetBoundsFields(0, 0, 150, 16); }

void TProgressBar::DeclareProperties(TPropertyList& props) {
  props.Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin);
  props.Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
  props.Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition);
  props.Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
  props.Enum("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation, ProgressBarOrientationEnumInfo)
      .Default(pbHorizontal);
}

// Keeps Min no greater than Max by moving Max, then sends both ends together. Running the old
// position through SetPosition clamps it to the new range and sends it again.
void TProgressBar::SetMin(int value) {
  min_ = value;
  if (max_ < min_) max_ = min_;
  if (WindowHandle()) SendMessageA(WindowHandle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  SetPosition(position_);
}

// Works as SetMin does, but here Min gives way: with Min 20, a Max of 5 makes both 5 and the
// position 5.
void TProgressBar::SetMax(int value) {
  max_ = value;
  if (min_ > max_) min_ = max_;
  if (WindowHandle()) SendMessageA(WindowHandle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  SetPosition(position_);
}

// A value outside the range is held at the nearer end, so with a range of 0 to 100 a position of
// 130 becomes 100. The field keeps the clamped value, not the one asked for.
void TProgressBar::SetPosition(int value) {
  position_ = std::max(min_, std::min(value, max_));
  if (WindowHandle()) SendMessageA(WindowHandle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

// PBS_VERTICAL is only given in CreateParams, hence the new window; unlike the track bar, the
// bounds are left as they are.
void TProgressBar::SetOrientation(TProgressBarOrientation value) {
  if (orientation_ == value) return;
  orientation_ = value;
  RecreateWnd();
}

void TProgressBar::CreateParams(TCreateParams& params) {
  InitCommonControlClasses();
  TWinControl::CreateParams(params);
  CreateSubClass(params, PROGRESS_CLASSA);
  if (orientation_ == pbVertical) params.Style |= PBS_VERTICAL;
}

void TProgressBar::CreateWnd() {
  TWinControl::CreateWnd();
  // The range must precede the position: a new progress bar starts at 0 to 100 and would cut a
  // larger position down.
  SendMessageA(WindowHandle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  SendMessageA(WindowHandle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

// ---------------------------------------------------------------------------------------------
// TUpDown

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner) { SetBoundsFields(0, 0, 16, 24); }

void TUpDown::DeclareProperties(TPropertyList& props) {
  props.Integer("Min", &TUpDown::Min, &TUpDown::SetMin);
  props.Integer("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
  props.Integer("Position", &TUpDown::Position, &TUpDown::SetPosition);
  props.Integer("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1);
  props.Boolean("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap);
  props.Enum("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation, UDOrientationEnumInfo)
      .Default(udVertical);
  props.Object("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
  props.Event("OnClick", &TUpDown::OnClick);
  props.Event("OnChanging", &TUpDown::OnChanging);
}

// Min may be greater than Max here, because an up-down control accepts a reversed range; neither
// end is adjusted, and SetPosition copes with both orders.
void TUpDown::SetMin(int value) {
  min_ = value;
  if (WindowHandle()) SendMessageA(WindowHandle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), max_);
}

void TUpDown::SetMax(int value) {
  max_ = value;
  if (WindowHandle()) SendMessageA(WindowHandle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), max_);
}

// With a window the control holds the current value; position_ can lag behind it until WndProc
// handles the scroll message.
int TUpDown::Position() const {
  if (WindowHandle()) return static_cast<int>(SendMessageA(WindowHandle(), UDM_GETPOS32, 0, 0));
  return position_;
}

void TUpDown::SetPosition(int value) {
  // The limits are sorted first so that a reversed range works: with Min 10 and Max 0, a value of
  // 15 gives max(0, min(15, 10)), which is 10.
  position_ = std::max(std::min(min_, max_), std::min(value, std::max(min_, max_)));
  if (WindowHandle()) SendMessageA(WindowHandle(), UDM_SETPOS32, 0, position_);
  // Once there is a window, UDS_SETBUDDYINT makes the control write the number into its buddy;
  // before that the text has to be set by hand.
  if (associate_ && !WindowHandle()) associate_->SetText(std::to_string(position_));
}

// Wrapping is a window style, so the window is made anew; the early return spares that work when
// nothing changes.
void TUpDown::SetWrap(bool value) {
  if (wrap_ == value) return;
  wrap_ = value;
  RecreateWnd();
}

void TUpDown::SetOrientation(TUDOrientation value) {
  if (orientation_ == value) return;
  orientation_ = value;
  RecreateWnd();
}

// Ties the up-down to the control that shows its number. The free notification is moved from the
// old control to the new one, so that associate_ is cleared by Notification when the associated
// control goes away. Passing null unties the pair.
void TUpDown::SetAssociate(TWinControl* control) {
  if (associate_ == control) return;
  if (associate_) associate_->RemoveFreeNotification(this);
  associate_ = control;
  if (control) control->FreeNotification(this);
  if (WindowHandle())
    SendMessageA(WindowHandle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(control ? control->Handle() : nullptr), 0);
  // The associate takes over the current position at once, replacing whatever text it held.
  if (control) control->SetText(std::to_string(Position()));
}

// Drops the pointer when the associate is being removed, and takes the buddy away from the window
// as well, so that neither keeps referring to a control that is gone.
void TUpDown::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  if (operation == opRemove && component == associate_) {
    associate_ = nullptr;
    if (WindowHandle()) SendMessageA(WindowHandle(), UDM_SETBUDDY, 0, 0);
  }
}

void TUpDown::CreateParams(TCreateParams& params) {
  InitCommonControlClasses();
  TWinControl::CreateParams(params);
  CreateSubClass(params, UPDOWN_CLASSA);
  // UDS_SETBUDDYINT writes the position into the buddy, and UDS_NOTHOUSANDS keeps separators out,
  // so 1000 shows the same digits that std::to_string gives.
  params.Style |= UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
  if (orientation_ == udHorizontal) params.Style |= UDS_HORZ;
  if (wrap_) params.Style |= UDS_WRAP;
}

// The order matters: the range comes before the position, which the control limits to it, and the
// buddy comes before the position, so that setting the position also fills the buddy's text.
void TUpDown::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessageA(WindowHandle(), UDM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  // One acceleration entry starting at second 0 gives the same step however long the button is
  // held. A step of 0 or less is sent as 1.
  UDACCEL accel{0, static_cast<UINT>(std::max(1, increment_))};
  SendMessageA(WindowHandle(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
  if (associate_) SendMessageA(WindowHandle(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(associate_->Handle()), 0);
  SendMessageA(WindowHandle(), UDM_SETPOS32, 0, position_);
}

void TUpDown::WndProc(TMessage& message) {
  if (message.Msg == CN_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    // This arrives before the position changes, so Position still gives the old value in
    // OnChanging. A nonzero result makes the control drop the step.
    if (header->code == static_cast<UINT>(UDN_DELTAPOS)) {
      bool allow = true;
      OnChanging(this, allow);
      message.Result = allow ? 0 : 1;
      return;
    }
  }
  if (message.Msg == CN_HSCROLL || message.Msg == CN_VSCROLL) {
    // Only this code reports a position; others, such as SB_ENDSCROLL on release, are swallowed so
    // that one click does not raise OnClick twice.
    if (LOWORD(message.WParam) == SB_THUMBPOSITION) {
      // position_ still holds the value from before the click, so comparing it with the window's
      // value gives the direction: 5 to 6 is btNext, 6 to 5 is btPrev. No difference counts as
      // btNext.
      int before = position_;
      position_ = Position();
      OnClick(this, position_ >= before ? btNext : btPrev);
    }
    message.Result = 0;
    return;
  }
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// Status bar

TStatusPanel::TStatusPanel(TCollection* collection) : TCollectionItem(collection) {
  // The collection was told of the new item before the item was complete; now it is.
  Changed(true);
}

void TStatusPanel::DeclareProperties(TPropertyList& props) {
  props.String("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
  props.Integer("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).Default(50);
  props.Enum("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment, AlignmentEnumInfo)
      .Default(taLeftJustify);
  props.Enum("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel, StatusPanelBevelEnumInfo).Default(pbLowered);
  props.Enum("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle, StatusPanelStyleEnumInfo).Default(psText);
}

void TStatusPanel::SetBevel(TStatusPanelBevel value) {
  bevel_ = value;
  Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle value) {
  style_ = value;
  Changed(false);
}

// Copies the fields directly instead of through the setters, so the collection hears of one change
// rather than five. A source of another type, or null, fails the cast and is left to the base
// class.
void TStatusPanel::Assign(TPersistent* source) {
  if (auto other = dynamic_cast<TStatusPanel*>(source)) {
    text_ = other->text_;
    width_ = other->width_;
    alignment_ = other->alignment_;
    bevel_ = other->bevel_;
    style_ = other->style_;
    Changed(true);
    return;
  }
  TCollectionItem::Assign(source);
}

void TStatusPanel::SetText(const std::string& text) {
  text_ = text;
  Changed(false);
}

void TStatusPanel::SetWidth(int width) {
  // A negative width becomes 0, so that the right edges UpdatePanels adds up do not run backwards.
  width_ = std::max(0, width);
  Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment value) {
  alignment_ = value;
  Changed(false);
}

// The callback redraws the bar after panel changes. It can run before the bar has a window or even
// its panels_ pointer, which is why UpdatePanels tests the handle before anything else.
TStatusPanels::TStatusPanels(TStatusBar* statusBar)
    : TControlItems(statusBar, TStatusPanel::StaticClass(), [statusBar] { statusBar->UpdatePanels(); }) {}

TStatusBar::TStatusBar(TComponent* owner)
    : TWinControl(owner), panels_(new TStatusPanels(this)), canvas_(new TCanvas) {
  SetBoundsFields(0, 0, 150, 19);
  SetAlign(alBottom);
  SetColor(clBtnFace);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::DeclareProperties(TPropertyList& props) {
  props.Enum("Align", &TControl::Align, &TControl::SetAlign, AlignEnumInfo).Default(alBottom);
  props.Object("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
  props.Boolean("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel);
  props.String("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
  props.Boolean("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(1);
  props.Event("OnDrawPanel", &TStatusBar::OnDrawPanel);
}

void TStatusBar::SetSizeGrip(bool value) {
  if (sizeGrip_ == value) return;
  sizeGrip_ = value;
  RecreateWnd();
}

// The panels are copied into the collection the bar already owns; panels_ itself is not replaced,
// so the caller keeps ownership of what it passed. Null and the bar's own collection are ignored.
void TStatusBar::SetPanels(TStatusPanels* panels) {
  if (panels && panels != panels_.get()) panels_->Assign(panels);
}

void TStatusBar::SetSimplePanel(bool value) {
  simplePanel_ = value;
  UpdatePanels();
}

void TStatusBar::SetSimpleText(const std::string& text) {
  simpleText_ = text;
  UpdatePanels();
}

// Pushes the whole state of the bar to the window: the simple text alone, or else the parts and
// then the text and style of each. Without a window it does nothing, and CreateWnd calls it again
// later.
void TStatusBar::UpdatePanels() {
  if (!WindowHandle()) return;
  HWND w = WindowHandle();
  if (simplePanel_) {
    SendMessageA(w, SB_SIMPLE, TRUE, 0);
    // Part 255 is the number the status bar reserves for the text of simple mode.
    SendMessageA(w, SB_SETTEXTA, 255, reinterpret_cast<LPARAM>(simpleText_.c_str()));
    return;
  }
  SendMessageA(w, SB_SIMPLE, FALSE, 0);
  // The part number shares its message parameter with the SBT_ flags and has only the low byte,
  // and 255 is taken by simple mode, so the usable numbers are 0 to 254.
  int count = std::min(panels_->Count(), 255);
  // The control wants right edges, not widths, and -1 means up to the border of the bar. Widths of
  // 50, 80 and 60 give 50, 130 and -1, so the last panel's own width is not used. With no panels a
  // single part fills the bar.
  std::vector<int> edges(static_cast<size_t>(std::max(count, 1)), -1);
  int right = 0;
  for (int i = 0; i < count; ++i) {
    right += panels_->Items(i)->Width();
    edges[static_cast<size_t>(i)] = i == count - 1 ? -1 : right;
  }
  SendMessageA(w, SB_SETPARTS, static_cast<WPARAM>(std::max(count, 1)), reinterpret_cast<LPARAM>(edges.data()));
  for (int i = 0; i < count; ++i) {
    TStatusPanel* panel = panels_->Items(i);
    std::string text = panel->Text();
    // The status bar reads leading tabs as alignment: one centres the text, two push it to the
    // right.
    if (panel->Alignment() == taCenter) text = "\t" + text;
    if (panel->Alignment() == taRightJustify) text = "\t\t" + text;
    WPARAM part = static_cast<WPARAM>(i);
    // A lowered panel needs no flag, since a sunken border is what a part has by default.
    if (panel->Bevel() == pbNone) part |= SBT_NOBORDERS;
    if (panel->Bevel() == pbRaised) part |= SBT_POPOUT;
    if (panel->Style() == psOwnerDraw) {
      // An owner-drawn part carries its panel instead of a text.
      SendMessageA(w, SB_SETTEXTA, part | SBT_OWNERDRAW, reinterpret_cast<LPARAM>(panel));
      continue;
    }
    SendMessageA(w, SB_SETTEXTA, part, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void TStatusBar::CreateParams(TCreateParams& params) {
  InitCommonControlClasses();
  TWinControl::CreateParams(params);
  CreateSubClass(params, STATUSCLASSNAMEA);
  // These styles stop the control from placing and sizing itself in its parent, which would
  // compete with the framework's own alignment.
  params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (sizeGrip_) params.Style |= SBARS_SIZEGRIP;
}

void TStatusBar::CreateWnd() {
  TWinControl::CreateWnd();
  UpdatePanels();
}

void TStatusBar::WndProc(TMessage& message) {
  if (message.Msg == CN_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(message.LParam);
    int index = static_cast<int>(item->itemID);
    if (OnDrawPanel && index >= 0 && index < panels_->Count()) {
      // The device context belongs to the control and is only borrowed. Its state is saved here,
      // and on both ways out, normal return and exception, the canvas lets go of it before
      // RestoreDC puts the state back.
      int saved = SaveDC(item->hDC);
      canvas_->SetHandle(item->hDC);
      canvas_->Font()->Assign(Font());
      canvas_->Brush()->SetColor(Color());
      try {
        OnDrawPanel(this, panels_->Items(index), item->rcItem);
      } catch (...) {
        canvas_->SetHandle(nullptr);
        RestoreDC(item->hDC, saved);
        throw;
      }
      canvas_->SetHandle(nullptr);
      RestoreDC(item->hDC, saved);
    }
    // The message counts as handled even when no handler is set or the index matches no panel.
    message.Result = TRUE;
    return;
  }
  TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// Tab sheets and the page control

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csClickEvents, csSetCaption, csDoubleClicks});
  // A new sheet stays hidden until ShowActivePage of its page control decides to show it.
  TControl::SetVisible(false);
}

TTabSheet::~TTabSheet() {
  // Takes the sheet out of pages_ and activePage_, so the page control is not left with pointers
  // to a destroyed sheet.
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::DeclareProperties(TPropertyList& props) {
  // The page control decides which of its pages shows.
  props.Boolean("Visible", &TControl::Visible, &TControl::SetVisible).NotStored();
  props.Object("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl).NotStored();
  props.Integer("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).NotStored();
  props.Boolean("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(1);
}

// RemovePage clears pageControl_ and InsertPage sets it again, so the sheet is in at most one
// list. The parent changes between the two, before InsertPage shows and aligns the sheet.
void TTabSheet::SetPageControl(TPageControl* pageControl) {
  if (pageControl_ == pageControl) return;
  if (pageControl_) pageControl_->RemovePage(this);
  SetParent(pageControl);
  if (pageControl) pageControl->InsertPage(this);
}

// Position among all pages, hidden tabs included, or -1 without a page control. The search relies
// on a sheet with pageControl_ set being in pages_.
int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  auto& pages = pageControl_->pages_;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index) {
  if (!pageControl_) return;
  auto& pages = pageControl_->pages_;
  pages.erase(std::find(pages.begin(), pages.end(), this));
  // Clamped after the erase, so the index is the final place: moving the first of three pages to
  // 2, or to 9, leaves two in the list and puts it at the end.
  index = std::max(0, std::min(index, static_cast<int>(pages.size())));
  pages.insert(pages.begin() + index, this);
  pageControl_->UpdateTabs();
}

void TTabSheet::SetTabVisible(bool value) {
  if (tabVisible_ == value) return;
  tabVisible_ = value;
  if (pageControl_) pageControl_->UpdateTabs();
}

// Position among the visible tabs, which is how the native control counts. If the second of three
// pages is hidden, the three give 0, -1 and 1.
int TTabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  int index = 0;
  for (TTabSheet* page : pageControl_->pages_) {
    if (page == this) return index;
    if (page->tabVisible_) ++index;
  }
  return -1;
}

// A page control as parent must go through SetPageControl, since setting the parent alone would
// not enter the sheet in pages_.
void TTabSheet::SetParentComponent(TComponent* parent) {
  if (auto pageControl = dynamic_cast<TPageControl*>(parent))
    SetPageControl(pageControl);
  else
    TWinControl::SetParentComponent(parent);
}

void TTabSheet::WndProc(TMessage& message) {
  // The tab shows the sheet's caption, so a new caption rebuilds the tabs; the message still goes
  // on to the base class.
  if (message.Msg == CM_TEXTCHANGED && pageControl_) pageControl_->UpdateTabs();
  TWinControl::WndProc(message);
}

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {
  SetControlStyle(TControlStyle{csDoubleClicks});
  SetBoundsFields(0, 0, 289, 193);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  // Cuts the links first, so that a sheet destroyed later does not call RemovePage on a page
  // control that is already gone.
  for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
  pages_.clear();
}

void TPageControl::DeclareProperties(TPropertyList& props) {
  DeclareTabStopDefault(props, true);
  props.Object("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  props.Boolean("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine);
  props.Event("OnChange", &TPageControl::OnChange);
  props.Event("OnChanging", &TPageControl::OnChanging);
}

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) RaiseListIndexError(index);
  return pages_[static_cast<size_t>(index)];
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range selects no page, whereas Pages raises an error for it.
  SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

// A page of another page control is ignored; null leaves no page showing. TCM_SETCURSEL sends no
// change notification, so a selection made here raises neither OnChanging nor OnChange.
void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->pageControl_ != this) return;
  activePage_ = page;
  if (WindowHandle()) SendMessageA(WindowHandle(), TCM_SETCURSEL, static_cast<WPARAM>(page ? page->TabIndex() : -1), 0);
  ShowActivePage();
}

void TPageControl::SetMultiLine(bool value) {
  if (multiLine_ == value) return;
  multiLine_ = value;
  RecreateWnd();
}

void TPageControl::SelectNextPage(bool forward) {
  if (pages_.empty()) return;
  int count = PageCount();
  int start = std::max(0, ActivePageIndex());
  for (int n = 1; n <= count; ++n) {
    // The added count keeps the remainder from being negative: going back from page 0 of 3 gives
    // -1 % 3 = -1, then 2. The last round, n equal to count, comes back to the starting page.
    int i = ((forward ? start + n : start - n) % count + count) % count;
    if (pages_[static_cast<size_t>(i)]->TabVisible()) {
      SetActivePage(pages_[static_cast<size_t>(i)]);
      // Raised by hand, since SetActivePage does not do it.
      OnChange(this);
      return;
    }
  }
}

void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  page->pageControl_ = this;
  // The tab has to exist before SetActivePage can select it. During loading no page is made active
  // here; Loaded picks one if none has been set by then.
  UpdateTabs();
  if (!activePage_ && !Loading(this)) SetActivePage(page);
  else ShowActivePage();
}

// If the active page leaves, the first page with a visible tab takes its place, or none if there
// is no such page; OnChange is not raised. While the page control is being destroyed, the window
// and the remaining pages are left alone.
void TPageControl::RemovePage(TTabSheet* page) {
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  page->pageControl_ = nullptr;
  if (activePage_ == page) {
    activePage_ = nullptr;
    for (TTabSheet* p : pages_)
      if (p->TabVisible()) {
        activePage_ = p;
        break;
      }
  }
  if (!IsDestroying()) {
    UpdateTabs();
    ShowActivePage();
  }
}

// The area left for pages inside the tabs. Without a window it assumes a tab strip 24 pixels high,
// limited to the bottom edge so that a very low control gives an empty rectangle, not an inverted
// one.
RECT TPageControl::DisplayRect() {
  RECT r = ClientRect();
  if (WindowHandle())
    SendMessageA(WindowHandle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  else
    r.top = std::min<LONG>(r.bottom, r.top + 24);
  return r;
}

// Rebuilds all tabs from pages_, skipping hidden ones, so the tab numbers match TabIndex. Deleting
// the tabs loses the selection, which is therefore set again at the end; Realign follows because
// the tabs can change the space left for pages.
void TPageControl::UpdateTabs() {
  if (!WindowHandle()) return;
  HWND w = WindowHandle();
  SendMessageA(w, TCM_DELETEALLITEMS, 0, 0);
  int index = 0;
  for (TTabSheet* page : pages_) {
    if (!page->TabVisible()) continue;
    // TCITEMA takes a non-const pointer, so it gets a local copy, which need only last for the
    // call because the control keeps its own text.
    std::string caption = page->Caption();
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = &caption[0];
    SendMessageA(w, TCM_INSERTITEMA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageA(w, TCM_SETCURSEL, static_cast<WPARAM>(activePage_ ? activePage_->TabIndex() : -1), 0);
  Realign();
}

void TPageControl::ShowActivePage() {
  for (TTabSheet* page : pages_) page->SetVisible(page == activePage_);
  if (activePage_) activePage_->BringToFront();
  Realign();
}

// Hidden pages are given the display area too, so a page already has the right size when it is
// shown.
void TPageControl::AlignControls(TControl* control, RECT& rect) {
  RECT display = DisplayRect();
  for (TTabSheet* page : pages_) page->SetBounds(display.left, display.top, display.right - display.left,
                                                 display.bottom - display.top);
  TWinControl::AlignControls(control, rect);
}

void TPageControl::CreateParams(TCreateParams& params) {
  InitCommonControlClasses();
  TWinControl::CreateParams(params);
  CreateSubClass(params, WC_TABCONTROLA);
  params.Style |= WS_CLIPCHILDREN | (multiLine_ ? TCS_MULTILINE : 0) | (TabStop() ? WS_TABSTOP : 0);
}

void TPageControl::CreateWnd() {
  TWinControl::CreateWnd();
  UpdateTabs();
}

void TPageControl::Loaded() {
  TWinControl::Loaded();
  // A page set active during loading is kept; otherwise the first one with a visible tab is
  // chosen, as InsertPage did not choose while loading.
  if (!activePage_)
    for (TTabSheet* p : pages_)
      if (p->TabVisible()) {
        activePage_ = p;
        break;
      }
  ShowActivePage();
}

void TPageControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  TWinControl::GetChildren(proc, root);
}

void TPageControl::WndProc(TMessage& message) {
  if (message.Msg == CN_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    if (header->code == static_cast<UINT>(TCN_SELCHANGING)) {
      bool allow = true;
      OnChanging(this, allow);
      // A nonzero result keeps the control on the current tab, and no TCN_SELCHANGE follows.
      message.Result = allow ? 0 : 1;
      return;
    }
    if (header->code == static_cast<UINT>(TCN_SELCHANGE)) {
      // The control has already moved its selection, so activePage_ is set directly. Its number
      // counts visible tabs only, so it is matched against TabIndex and not used as an index into
      // pages_.
      int index = static_cast<int>(SendMessageA(WindowHandle(), TCM_GETCURSEL, 0, 0));
      for (TTabSheet* page : pages_)
        if (page->TabIndex() == index) {
          activePage_ = page;
          break;
        }
      ShowActivePage();
      OnChange(this);
      message.Result = 0;
      return;
    }
  }
  TWinControl::WndProc(message);
}
