/*
 * Checks menus against the real Windows menu handles and messages behind them. The tests build
 * item trees, attach them to a form and read the result back with Win32 calls, then send the form
 * the messages Windows would send for a click, a measurement or a drawing. No menu is ever opened
 * on screen. Posted commands take effect only once Drain has run, while sent messages and direct
 * calls act at once.
 */
#include "gtest_win.h"

#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/menus.h"
#include "ui_test_support.h"

using namespace ui_test;

namespace {

// An unknown command leaves the zeroed buffer alone and gives an empty text; a text above 63
// characters is cut.
std::string MenuText(HMENU menu, UINT command) {
  char text[64] = {0};
  GetMenuStringA(menu, command, text, sizeof text, MF_BYCOMMAND);
  return text;
}

// The owner is not the parent: the item shows up in a menu only after the caller adds it to one.
TMenuItem* NewItem(TComponent* owner, const char* caption) {
  auto* item = new TMenuItem(owner);
  item->SetCaption(caption);
  return item;
}

}  // namespace

TEST(Menus, MainMenuAttachesDetachesAndClicksThroughWmCommand) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* menu = new TMainMenu(&form);
  TMenuItem* file = NewItem(&form, "&File");
  TMenuItem* open = NewItem(&form, "&Open");
  TMenuItem* hidden = NewItem(&form, "Hidden");
  open->SetShortCut(ShortCut('O', TShiftState{ssCtrl}));
  hidden->SetVisible(false);
  file->Add(open);
  file->Add(NewItem(&form, "-"));
  file->Add(hidden);
  menu->Items()->Add(file);
  int clicks = 0;
  open->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, open);
    ++clicks;
  };
  form.HandleNeeded();
  // Taken before the menu is attached: the bar takes its height from the client area, and
  // detaching must give back exactly this value.
  int clientWithout = form.ClientHeight();

  form.SetMenu(menu);
  HMENU bar = GetMenu(form.Handle());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  HMENU sub = GetSubMenu(bar, 0);
  // The two are Open and the item captioned "-".
  EXPECT_EQ(GetMenuItemCount(sub), 2) << "the hidden item is left out";
  EXPECT_EQ(MenuText(sub, open->Command()), "&Open\tCtrl+O");
  EXPECT_LT(form.ClientHeight(), clientWithout);

  // The form a menu click takes: the command in the low word, with zero in the high word and in
  // the last parameter.
  PostMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
  Drain();
  EXPECT_EQ(clicks, 1);

  // Changes made while attached show at once.
  open->SetCaption("&Load");
  open->SetChecked(true);
  // Fetched again after each change, so the checks do not rely on the old submenu handle still
  // being valid.
  sub = GetSubMenu(GetMenu(form.Handle()), 0);
  EXPECT_EQ(MenuText(sub, open->Command()), "&Load\tCtrl+O");
  EXPECT_NE(GetMenuState(sub, open->Command(), MF_BYCOMMAND) & MF_CHECKED, 0u);
  open->SetEnabled(false);
  sub = GetSubMenu(GetMenu(form.Handle()), 0);
  EXPECT_NE(GetMenuState(sub, open->Command(), MF_BYCOMMAND) & MF_GRAYED, 0u);
  // Windows would not send this for a grayed item. Posting it directly shows that the framework
  // itself holds the click back.
  PostMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(open->Command(), 0), 0);
  Drain();
  EXPECT_EQ(clicks, 1) << "a disabled item does not run";

  // Shortcuts run the item.
  open->SetEnabled(true);
  // IsShortCut does more than answer: a match also runs the item, with no message in between. That
  // is why the count goes from 1 to 2, and the call without Ctrl adds nothing.
  EXPECT_TRUE(menu->IsShortCut('O', TShiftState{ssCtrl}));
  EXPECT_FALSE(menu->IsShortCut('O', TShiftState{}));
  EXPECT_EQ(clicks, 2);

  // Detached and attached again at run time.
  form.SetMenu(nullptr);
  EXPECT_EQ(GetMenu(form.Handle()), nullptr);
  EXPECT_EQ(form.ClientHeight(), clientWithout);
  form.SetMenu(menu);
  EXPECT_NE(GetMenu(form.Handle()), nullptr);
  // A new window gets the menu bar as well; freeing the menu takes it away.
  form.RecreateWnd();
  form.HandleNeeded();
  EXPECT_NE(GetMenu(form.Handle()), nullptr);
  // Deleted ahead of the form that owns it, so the form has to drop its reference as well as the
  // bar.
  delete menu;
  EXPECT_EQ(form.Menu(), nullptr);
  EXPECT_EQ(GetMenu(form.Handle()), nullptr);
}

TEST(Menus, PopupMenuItemsAndRadioGroups) {
  TForm form(nullptr);
  form.HandleNeeded();
  TPopupMenu popup(nullptr);
  auto* a = NewItem(&popup, "A");
  auto* b = NewItem(&popup, "B");
  for (TMenuItem* item : {a, b}) {
    item->SetRadioItem(true);
    item->SetGroupIndex(1);
    popup.Items()->Add(item);
  }
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked()) << "one radio item of a group is checked";
  std::string clicked;
  b->OnClick = [&](TObject*) { clicked = "B"; };
  // The command of a popup item arrives at the window that showed the menu.
  PostMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(b->Command(), 0), 0);
  Drain();
  EXPECT_EQ(clicked, "B");
  EXPECT_EQ(popup.Items()->Count(), 2);
  EXPECT_EQ(b->MenuIndex(), 1);
  EXPECT_EQ(b->GetParentMenu(), &popup);
  EXPECT_THROW(popup.Items()->Items(5), EMenuError);
  // Remove only unlinks the item, so it is still there to be deleted by hand below, before its
  // owner goes.
  popup.Items()->Remove(a);
  EXPECT_EQ(popup.Items()->Count(), 1);
  delete a;
}

TEST(Menus, OwnerDrawnItemsAreMeasuredAndDrawnByTheirEvents) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  menu->SetOwnerDraw(true);
  TMenuItem* item = NewItem(&form, "Item");
  menu->Items()->Add(item);
  bool drawn = false;
  item->OnMeasureItem = [&](TObject*, TCanvas*, int& w, int& h) {
    w = 123;
    h = 17;
  };
  item->OnDrawItem = [&](TObject*, TCanvas* canvas, RECT rect, bool selected) {
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(rect);
    drawn = !selected;
  };
  form.SetMenu(menu);
  form.HandleNeeded();
  // Width and height start at zero, so 123 and 17 can only have come from the event.
  MEASUREITEMSTRUCT measure{ODT_MENU, 0, item->Command(), 0, 0, 0};
  SendMessageA(form.Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
  EXPECT_EQ(measure.itemWidth, 123u);
  EXPECT_EQ(measure.itemHeight, 17u);
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(10, 10);
  // The zeroed state means not selected, which the draw event turns into drawn = true.
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_MENU;
  draw.itemID = item->Command();
  // The bitmap takes the place of the window's surface, so the painted colour can be read back as
  // a pixel.
  draw.hDC = bitmap.Canvas()->Handle();
  draw.rcItem = RECT{0, 0, 10, 10};
  SendMessageA(form.Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
  EXPECT_TRUE(drawn);
  EXPECT_EQ(bitmap.Canvas()->Pixels(5, 5), clRed);
}

TEST(Menus, ShortCutTextsConvertBothWays) {
  struct Case {
    TShortCut shortCut;
    const char* text;
  } cases[] = {
      {ShortCut('S', TShiftState{ssCtrl}), "Ctrl+S"},
      {ShortCut(VK_F2, TShiftState{}), "F2"},
      {ShortCut(VK_DELETE, TShiftState{ssShift}), "Shift+Del"},
      {ShortCut('X', TShiftState{ssCtrl, ssAlt}), "Ctrl+Alt+X"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
    EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
  }
  // A valid modifier before an unknown key does not count: the whole text is refused, not reduced
  // to Ctrl.
  EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), scNone);
  EXPECT_EQ(ShortCutToText(scNone), "");
}
