/*
 * Puts controls on a form and checks both directions between the objects and their windows. What
 * was set on an object is read back with messages sent to its window, which answer at once. Clicks
 * are posted to the window's queue instead, and Drain runs before the resulting events and
 * selection are checked. Where a change may bring a new window, the handle is fetched again rather
 * than reused.
 */
#include "gtest_win.h"

#include "framework/chart.h"
#include "framework/comctrls.h"
#include "framework/extctrls.h"
#include "framework/graphics.h"
#include "framework/grids.h"
#include "framework/header_control.h"
#include "framework/list_view.h"
#include "framework/spin_button.h"
#include "ui_test_support.h"

#include <commctrl.h>

#include <functional>
#include <memory>

using namespace ui_test;

namespace {

// The skin engine decides by ancestor names and paints through the system controls' own
// messages: every control must carry the names and be the real control.
TEST(CommonControls, ControlsCarryTheirAncestorsNamesAndAreTheSystemsControls) {
  TForm form(nullptr);
  PlaceForm(form);
  // A question only the system's control answers with a value other than 0.
  using Probe = std::function<LRESULT(HWND)>;
  // The message is captured by value, because the probe is called long after ask has returned.
  auto ask = [](UINT message) { return [message](HWND w) { return SendMessageA(w, message, 0, 0); }; };
  // Make runs only in the loop below, so each control is created just before its check. An empty
  // Answer means that only the ancestor's name is checked.
  struct Case {
    std::function<TWinControl*()> Make;
    const char* Ancestor;
    Probe Answer;
  };
  const Case cases[] = {
      {[&] {
         auto* box = new TCheckBox(&form);
         // An unchecked box would answer 0, the same as a window that does not know the message.
         box->SetChecked(true);
         return box;
       },
       "TCustomCheckBox", ask(BM_GETCHECK)},
      {[&] { return new TMemo(&form); }, "TCustomMemo", ask(EM_GETLIMITTEXT)},
      {[&] { return new TComboBox(&form); }, "TCustomComboBox", ask(CB_GETITEMHEIGHT)},
      {[&] { return new TListBox(&form); }, "TCustomListBox", ask(LB_GETITEMHEIGHT)},
      {[&] { return new TGroupBox(&form); }, "TCustomGroupBox", nullptr},
      {[&] { return new TPanel(&form); }, "TCustomPanel", nullptr},
      {[&] { return new TChart(&form); }, "TCustomPanel", nullptr},
      {[&] { return new TStringGrid(&form); }, "TCustomGrid", nullptr},
      {[&] { return new TPageControl(&form); }, "TCustomTabControl", nullptr},
      {[&] { return new TListView(&form); }, "TCustomListView", ask(LVM_GETITEMSPACING)},
      {[&] { return new TTrackBar(&form); }, "TTrackBar", ask(TBM_GETRANGEMAX)},
      {[&] { return new TUpDown(&form); }, "TUpDown", ask(UDM_GETRANGE)},
      {[&] { return new TSpinButton(&form); }, "TSpinButton", ask(UDM_GETRANGE)},
      {[&] { return new TProgressBar(&form); }, "TProgressBar", ask(PBM_GETRANGE)},
      {[&] { return new TStatusBar(&form); }, "TStatusBar",
       [](HWND w) {
         // This message writes three integers through its last parameter, so it cannot be asked
         // with zeros like the others.
         int borders[3] = {0, 0, 0};
         return SendMessageA(w, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
       }},
      {[&] { return new THeaderControl(&form); }, "THeaderControl",
       [](HWND w) {
         HDLAYOUT layout{};
         RECT area{0, 0, 100, 100};
         WINDOWPOS place{};
         // The header reads the area from one structure and writes its place into the other, so
         // both pointers must be set.
         layout.prc = &area;
         layout.pwpos = &place;
         return SendMessageA(w, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
       }},
  };
  for (const Case& c : cases) {
    TWinControl* control = c.Make();
    // The parent comes before the first use of Handle, as a child window can only be created
    // inside another.
    control->SetParent(&form);
    EXPECT_TRUE(control->InheritsFrom(std::string(c.Ancestor))) << control->ClassName() << " is no " << c.Ancestor;
    if (c.Answer) {
      // A window that leaves an unknown message to the default procedure returns 0, so another
      // value shows that the system's control answered.
      EXPECT_NE(c.Answer(control->Handle()), 0) << control->ClassName();
    }
  }
}

// Items added or copied while updates wait reach the window when the update ends.
TEST(CommonControls, PartsAddedInOneUpdateOrCopiedReachTheWindow) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* status = new TStatusBar(&form);
  status->SetParent(&form);
  auto* list = new TListView(&form);
  list->SetParent(&form);
  // The columns are counted in the header window, which belongs to the report view.
  list->SetViewStyle(vsReport);
  auto* header = new THeaderControl(&form);
  header->SetParent(&form);
  form.Show();
  struct Case {
    const char* Name;
    TCollection* Items;
    std::function<LRESULT()> Count;
  };
  // Each count fetches the handle when it is called, so it asks the current window even if the
  // control has made a new one.
  const Case cases[] = {
      {"status panels", status->Panels(), [&] { return SendMessageA(status->Handle(), SB_GETPARTS, 0, 0); }},
      {"list columns", list->Columns(),
       [&] { return SendMessageA(list->HeaderHandle(), HDM_GETITEMCOUNT, 0, 0); }},
      {"header sections", header->Sections(), [&] { return SendMessageA(header->Handle(), HDM_GETITEMCOUNT, 0, 0); }},
  };
  for (const Case& c : cases) {
    // The three additions happen inside one update; the count is taken after it has ended.
    WithinUpdate(*c.Items, [&] {
      for (int i = 0; i < 3; ++i) c.Items->Add();
    });
    EXPECT_EQ(c.Count(), 3) << c.Name;
    // Outside an update a single change must reach the window by itself.
    c.Items->Delete(0);
    EXPECT_EQ(c.Count(), 2) << c.Name;
  }
  // This bar has no owner or parent and serves only as a source of panels.
  TStatusBar copy(nullptr);
  for (int i = 0; i < 4; ++i) copy.Panels()->Add()->SetText("copied " + std::to_string(i));
  // The four copied panels replace the two that were left, they are not added to them.
  status->SetPanels(copy.Panels());
  EXPECT_EQ(SendMessageA(status->Handle(), SB_GETPARTS, 0, 0), 4);
  char text[32] = {0};
  // This message is given no buffer size, so the buffer simply has to be longer than the text.
  SendMessageA(status->Handle(), SB_GETTEXTA, 3, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "copied 3");
}

TEST(CommonControls, TheSpinButtonReportsEachArrowItIsClickedOn) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* spin = new TSpinButton(&form);
  spin->SetParent(&form);
  // In a height of 40 the upper arrow takes the top half and the lower one the rest, so clicks at
  // 5 and 35 are well inside each.
  spin->SetBounds(10, 10, 20, 40);
  int up = 0, down = 0;
  spin->OnUpClick = [&](TObject*) { ++up; };
  spin->OnDownClick = [&](TObject*) { ++down; };
  form.Show();
  auto click = [&](int y) {
    PostMessageA(spin->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
    PostMessageA(spin->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, y));
    Drain();
  };
  click(5);
  EXPECT_EQ(up, 1);
  EXPECT_EQ(down, 0);
  click(35);
  click(35);
  EXPECT_EQ(up, 1);
  EXPECT_EQ(down, 2);
  // An up-down control counts within a range, and a click at its end would move nothing. Sixty
  // more clicks one way must all be reported, making 61.
  for (int i = 0; i < 60; ++i) click(5);
  EXPECT_EQ(up, 61) << "the arrows never run out of range";
}

TEST(CommonControls, TheListViewKeepsItsColumnsItemsAndSelectionInItsWindow) {
  TForm form(nullptr);
  PlaceForm(form, 400, 300);
  auto* list = new TListView(&form);
  list->SetParent(&form);
  list->SetBounds(0, 0, 380, 200);
  list->SetViewStyle(vsReport);
  list->SetRowSelect(true);
  const char* titles[] = {"Date/time", "Amount", "Win"};
  for (const char* t : titles) list->Columns()->Add()->SetCaption(t);
  list->Columns()->Items(0)->SetWidth(120);
  const char* rows[][3] = {{"4/1/2026", "$8.00", "$16.00"}, {"4/2/2026", "$0.80", "$0.00"}, {"4/3/2026", "$1.60", "$3.20"}};
  for (auto& row : rows) {
    TListItem* item = list->AddItem(row[0]);
    // The caption fills the first column and the sub-items the following ones, so row[1] appears
    // in column 1 and row[2] in column 2.
    item->SubItems()->Add(row[1]);
    item->SubItems()->Add(row[2]);
  }
  // Chosen before the form is shown, so the selection has to be kept and handed to the window
  // later.
  list->SetItemIndex(1);
  form.Show();
  HWND w = list->Handle();
  EXPECT_EQ(SendMessageA(w, LVM_GETITEMCOUNT, 0, 0), 3);
  HWND header = list->HeaderHandle();
  ASSERT_NE(header, nullptr) << "a report has its header window";
  EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(w, LVM_GETCOLUMNWIDTH, 0, 0), 120);
  char text[32] = {0};
  LVITEMA cell{};
  // The row goes into the message's first parameter and the column here, where 0 would be the
  // caption: row 2, column 2 is "$3.20".
  cell.iSubItem = 2;
  cell.pszText = text;
  cell.cchTextMax = sizeof(text);
  SendMessageA(w, LVM_GETITEMTEXTA, 2, reinterpret_cast<LPARAM>(&cell));
  EXPECT_STREQ(text, "$3.20");
  EXPECT_EQ(list->ItemIndex(), 1) << "a selection made before the window exists";

  std::vector<std::pair<int, bool>> events;
  list->OnSelectItem = [&](TObject*, TListItem* item, bool selected) { events.emplace_back(item->Index(), selected); };
  // On the way in, the left field says which rectangle is wanted; the answer then overwrites all
  // four.
  RECT r{LVIR_BOUNDS, 0, 0, 0};
  SendMessageA(w, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  // A list view follows the mouse while it handles the button going down, so the release must
  // already be waiting in the queue.
  PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 30, (r.top + r.bottom) / 2));
  PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 30, (r.top + r.bottom) / 2));
  Drain();
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(list->Selected(), list->Items(2));
  // Moving the selection reports both the row that gained it and the row that lost it; their order
  // is left open.
  EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(2, true)), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), std::make_pair(1, false)), events.end());

  // Sub-items count from 0, but the window counts the caption as column 0, so this text is read
  // back from column 1.
  list->Items(0)->SubItems()->SetStrings(0, "$9.99");
  cell.iSubItem = 1;
  SendMessageA(w, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&cell));
  EXPECT_STREQ(text, "$9.99") << "a changed item is shown";

  list->SetGridLines(true);
  EXPECT_NE(SendMessageA(w, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_GRIDLINES, 0);
  list->SetViewStyle(vsList);  // a new window
  // The old handle in w is not used after the change of style.
  EXPECT_EQ(SendMessageA(list->Handle(), LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(list->ItemIndex(), 2) << "a new window keeps the selection";
  list->DeleteItem(0);
  // The selected row moves up from 2 to 1 when the row above it goes, so the selection stays with
  // the same item.
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(list->Items(0)->Caption(), "4/2/2026");
}

TEST(CommonControls, HeaderSectionsReachTheWindowAndReportClicks) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* header = new THeaderControl(&form);
  header->SetParent(&form);
  const char* texts[] = {"Drawn", "Bet", "Win"};
  int widths[] = {70, 45, 90};
  for (int i = 0; i < 3; ++i) {
    THeaderSection* s = header->Sections()->Add();
    s->SetText(texts[i]);
    s->SetWidth(widths[i]);
  }
  header->Sections()->Items(2)->SetAlignment(taRightJustify);
  THeaderSection* clicked = nullptr;
  header->OnSectionClick = [&](THeaderControl*, THeaderSection* s) { clicked = s; };
  form.Show();
  HWND w = header->Handle();
  EXPECT_EQ(header->Top(), 0) << "a header sits at the top";
  ASSERT_EQ(SendMessageA(w, HDM_GETITEMCOUNT, 0, 0), 3);
  char text[16] = {0};
  HDITEMA item{};
  // Only the fields named in the mask are filled in.
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  SendMessageA(w, HDM_GETITEMA, 2, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, "Win");
  EXPECT_EQ(item.cxy, 90);
  // The format also holds bits unrelated to alignment, so these are masked out before comparing.
  EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
  PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 5));  // inside "Bet" (70..115)
  PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(90, 5));
  Drain();
  // The pointer starts as null, so a click that was never reported fails here too.
  EXPECT_EQ(clicked, header->Sections()->Items(1));
}

TEST(CommonControls, StatusPanelsCarryTheirBevelsAndOwnerDrawnPanelsAreDrawnByTheBar) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* status = new TStatusBar(&form);
  status->SetParent(&form);
  const TStatusPanelBevel bevels[] = {pbLowered, pbRaised, pbNone};
  for (TStatusPanelBevel b : bevels) {
    TStatusPanel* p = status->Panels()->Add();
    p->SetText("panel");
    p->SetWidth(60);
    p->SetBevel(b);
  }
  // The fourth panel, index 3 in the window, is the only one drawn by the handler.
  TStatusPanel* drawn = status->Panels()->Add();
  drawn->SetStyle(psOwnerDraw);
  std::vector<std::pair<TStatusPanel*, RECT>> draws;
  status->OnDrawPanel = [&](TStatusBar* bar, TStatusPanel* panel, RECT rect) {
    draws.emplace_back(panel, rect);
    bar->Canvas()->Brush()->SetColor(clRed);
    bar->Canvas()->FillRect(rect);
  };
  form.Show();
  HWND w = status->Handle();
  EXPECT_NE(GetWindowLongA(w, GWL_STYLE) & SBARS_SIZEGRIP, 0);
  // The upper half of the answer holds the drawing style of a part; lowered is the plain case and
  // has no bit set.
  const WORD expected[] = {0, SBT_POPOUT, SBT_NOBORDERS};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HIWORD(SendMessageA(w, SB_GETTEXTLENGTHA, i, 0)), expected[i]) << i;
  // Forces a paint now, so that the handler has run before its records are read.
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Drain();
  ASSERT_FALSE(draws.empty());
  EXPECT_EQ(draws.back().first, drawn);
  RECT part{};
  SendMessageA(w, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&part));
  // The rectangle handed to the handler must lie between the sides of that part, or drawing would
  // spill over its neighbours.
  EXPECT_GE(draws.back().second.left, part.left);
  EXPECT_LE(draws.back().second.right, part.right);

  status->SetSizeGrip(false);
  // Asks for the handle anew, since the grip is a window style and changing it may need a new
  // window.
  EXPECT_EQ(GetWindowLongA(status->Handle(), GWL_STYLE) & SBARS_SIZEGRIP, 0);
}

}  // namespace
