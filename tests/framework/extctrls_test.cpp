/*
 * Exercises panels, images, common controls and speed buttons on forms that the tests build for
 * themselves. Painting is checked by drawing into an off-screen bitmap and reading single pixels
 * back. Controls that wrap a native Windows control are checked from both sides: through their own
 * properties and by asking the native window with messages. User actions are imitated by messages
 * to the form. Controls are created with new and given the form as owner, and apart from one sheet
 * the tests do not delete them.
 */
#include "gtest_win.h"

#include "framework/buttons.h"
#include "framework/comctrls.h"
#include "framework/extctrls.h"
#include "framework/graphics.h"
#include "ui_test_support.h"

#include <commctrl.h>

using namespace ui_test;

TEST(Panels, BevelsFrameThePanelAndKeepAlignedControlsInside) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* panel = new TPanel(&form);
  panel->SetBounds(10, 10, 100, 60);
  panel->SetColor(clYellow);
  panel->SetBorderWidth(2);
  panel->SetParent(&form);
  auto* inside = new TWinControl(&form);
  inside->SetParent(panel);
  inside->SetAlign(alClient);
  // The inset of 3 is one pixel of bevel plus the border width of 2. It applies on both sides, so
  // the client-aligned child is 100 - 6 = 94 wide and 60 - 6 = 54 high.
  EXPECT_EQ(inside->Left(), 3);
  EXPECT_EQ(inside->Top(), 3);
  EXPECT_EQ(inside->Width(), 94);
  EXPECT_EQ(inside->Height(), 54);

  panel->HandleNeeded();
  auto bitmap = Bitmap24(100, 60);
  // The device context passed in WPARAM makes the panel paint into the bitmap instead of onto the
  // screen.
  panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()), 0);
  TCanvas* c = bitmap->Canvas();
  // A raised bevel is light at the top left and dark at the bottom right, so opposite corners are
  // compared.
  EXPECT_EQ(ColorToRGB(c->Pixels(0, 0)), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(ColorToRGB(c->Pixels(99, 59)), ColorToRGB(clBtnShadow));
  EXPECT_EQ(c->Pixels(50, 30), clYellow);
  EXPECT_EQ(c->Pixels(1, 1), clYellow) << "the border has the panel's colour";
}

TEST(Images, PicturesAreDrawnByTheParentAtTheImagesPlace) {
  TForm form(nullptr);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(20, 10, 50, 50);
  auto picture = Bitmap24(4, 3);
  picture->Canvas()->Brush()->SetColor(clRed);
  picture->Canvas()->FillRect(RECT{0, 0, 4, 3});
  // AutoSize is on before the picture arrives, so setting the 4 by 3 picture has to shrink the 50
  // by 50 bounds.
  image->SetAutoSize(true);
  image->Picture()->SetGraphic(picture.get());
  EXPECT_EQ(image->Width(), 4);
  EXPECT_EQ(image->Height(), 3);
  auto target = Bitmap24(40, 20);
  target->Canvas()->Brush()->SetColor(clWhite);
  target->Canvas()->FillRect(RECT{0, 0, 40, 20});
  form.PaintControls(target->Canvas()->Handle(), nullptr);
  // At (20, 10) the picture covers columns 20 to 23 and rows 10 to 12. The four points are its
  // first and last pixels and the neighbours just outside, at columns 24 and 19.
  EXPECT_EQ(target->Canvas()->Pixels(20, 10), clRed);
  EXPECT_EQ(target->Canvas()->Pixels(23, 12), clRed);
  EXPECT_EQ(target->Canvas()->Pixels(24, 12), clWhite);
  EXPECT_EQ(target->Canvas()->Pixels(19, 10), clWhite);

  // AutoSize goes off so that the bounds can differ from the picture's size. Stretched to 8 by 6,
  // the picture reaches (7, 5), which its own 4 by 3 pixels would not.
  image->SetAutoSize(false);
  image->SetBounds(0, 0, 8, 6);
  image->SetStretch(true);
  form.PaintControls(target->Canvas()->Handle(), nullptr);
  EXPECT_EQ(target->Canvas()->Pixels(7, 5), clRed);
}

TEST(CommonControls, TrackBarUpDownAndStatusBarKeepTheirWindowsInStep) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* track = new TTrackBar(&form);
  track->SetParent(&form);
  track->SetMax(20);
  int changes = 0;
  track->OnChange = [&](TObject*) { ++changes; };
  track->SetPosition(7);
  // The native window is asked directly, because the control's own Position could be right while
  // the window still shows the old one.
  EXPECT_EQ(SendMessageA(track->Handle(), TBM_GETPOS, 0, 0), 7);
  EXPECT_EQ(changes, 1);
  // A move by the user arrives as a reflected scroll message.
  SendMessageA(track->Handle(), TBM_SETPOS, TRUE, 12);
  // Windows sends a track bar's scroll messages to its parent and names the bar in LPARAM. The
  // form therefore gets the message and has to pass it on to the track bar, which then reads the
  // new position.
  SendMessageA(form.Handle(), WM_HSCROLL, TB_THUMBPOSITION, reinterpret_cast<LPARAM>(track->Handle()));
  EXPECT_EQ(track->Position(), 12);
  EXPECT_EQ(changes, 2);
  track->SetPosition(99);
  EXPECT_EQ(track->Position(), 20) << "kept within Min..Max";

  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  auto* updown = new TUpDown(&form);
  updown->SetParent(&form);
  updown->SetMax(10);
  updown->SetAssociate(edit);
  updown->SetPosition(5);
  // The edit is the up-down's associate, so setting the position also writes the number into it as
  // text.
  EXPECT_EQ(edit->Text(), "5");
  EXPECT_EQ(updown->Position(), 5);

  auto* status = new TStatusBar(&form);
  status->SetParent(&form);
  status->Panels()->Add()->SetText("one");
  TStatusPanel* second = status->Panels()->Add();
  second->SetText("two");
  EXPECT_EQ(SendMessageA(status->Handle(), SB_GETPARTS, 0, 0), 2);
  char text[32] = {0};
  // Parts are numbered from 0, so index 1 is the second panel.
  SendMessageA(status->Handle(), SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "two");
  EXPECT_EQ(status->Top() + status->Height(), form.ClientHeight()) << "a status bar sits at the bottom";

  auto* progress = new TProgressBar(&form);
  progress->SetParent(&form);
  progress->SetMax(50);
  progress->StepIt();
  // The advance has to stop at the maximum of 50. The native step message would start again from
  // the minimum instead.
  progress->StepBy(45);
  EXPECT_EQ(progress->Position(), 50) << "kept within Min..Max";
  EXPECT_EQ(SendMessageA(progress->Handle(), PBM_GETPOS, 0, 0), 50);
  // Recreating destroys the native window along with the position it held, so the control must
  // keep its own copy and hand it to the new window.
  progress->Perform(CM_RECREATEWND, 0, 0);
  EXPECT_EQ(SendMessageA(progress->Handle(), PBM_GETPOS, 0, 0), 50) << "a new window keeps the position";
}

TEST(CommonControls, PageControlShowsTheActiveSheetAndReadsMultiLineByName) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* pages = new TPageControl(&form);
  pages->SetParent(&form);
  pages->SetAlign(alClient);
  TTabSheet* sheets[3];
  const char* captions[] = {"First", "Second", "Third"};
  for (int i = 0; i < 3; ++i) {
    sheets[i] = new TTabSheet(&form);
    sheets[i]->SetCaption(captions[i]);
    sheets[i]->SetPageControl(pages);
  }
  form.Show();
  EXPECT_EQ(pages->PageCount(), 3);
  // No page was chosen by the test: the first sheet becomes active by itself.
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
  EXPECT_EQ(SendMessageA(pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_TRUE(sheets[0]->Visible());
  EXPECT_FALSE(sheets[1]->Visible());
  RECT display = pages->DisplayRect();
  EXPECT_EQ(sheets[0]->Top(), display.top);

  // Hiding a tab removes it from the native control, but its sheet remains a page. From here on
  // tab numbers and page numbers differ: tab 1 is sheets[2].
  sheets[1]->SetTabVisible(false);
  EXPECT_EQ(SendMessageA(pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 2);
  int changes = 0;
  pages->OnChange = [&](TObject*) { ++changes; };
  // The user picks the second tab shown: the third sheet.
  SendMessageA(pages->Handle(), TCM_SETCURSEL, 1, 0);
  // Selecting a tab by message does not raise the change notification, so the test sends it to the
  // form, the parent that would receive it after a real click.
  NMHDR header{pages->Handle(), 0, static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(form.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(pages->ActivePage(), sheets[2]);
  EXPECT_TRUE(sheets[2]->Visible());
  EXPECT_FALSE(sheets[0]->Visible());
  EXPECT_EQ(changes, 1);

  EXPECT_EQ(GetPropValue(pages, "MultiLine"), "False");
  SetPropValue(pages, "MultiLine", "True");
  EXPECT_TRUE(pages->MultiLine());
  // The style is read from the current handle, since changing MultiLine may have replaced the
  // window.
  EXPECT_NE(GetWindowLongA(pages->Handle(), GWL_STYLE) & TCS_MULTILINE, 0);
  EXPECT_EQ(pages->ActivePage(), sheets[2]) << "a new window keeps the page";
  // Deleting the active sheet has to take it off the page control too. The choice then falls on
  // sheets[0], because the tab of sheets[1] is hidden.
  delete sheets[2];
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->ActivePage(), sheets[0]);
}

TEST(SpeedButtons, GroupedButtonsStayDownOneAtATime) {
  TForm form(nullptr);
  PlaceForm(form);
  TSpeedButton* buttons[2];
  int clicks = 0;
  for (int i = 0; i < 2; ++i) {
    buttons[i] = new TSpeedButton(&form);
    buttons[i]->SetBounds(10 + i * 30, 10, 25, 25);
    buttons[i]->SetGroupIndex(1);
    buttons[i]->SetParent(&form);
    buttons[i]->OnClick = [&](TObject*) { ++clicks; };
  }
  form.Show();
  // Clicks go to the form's window in form coordinates, and the form finds the button under the
  // point. The buttons span x from 10 to 35 and from 40 to 65, so 15 hits the first and 45 the
  // second. The messages are posted, so the queue must be worked off before anything is checked.
  auto click = [&](int x, int y) {
    PostMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Drain();
  };
  click(15, 15);
  EXPECT_TRUE(buttons[0]->Down());
  click(45, 15);
  EXPECT_TRUE(buttons[1]->Down());
  EXPECT_FALSE(buttons[0]->Down()) << "one button of a group is down";
  click(45, 15);
  EXPECT_TRUE(buttons[1]->Down()) << "the last one stays down unless all may be up";
  buttons[1]->SetAllowAllUp(true);
  click(45, 15);
  EXPECT_FALSE(buttons[1]->Down());
  // Clicks that leave the button's state unchanged still count: of the four, the third did not
  // alter Down.
  EXPECT_EQ(clicks, 4);
  // A release away from the button is no click.
  PostMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 15));
  PostMessageA(form.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  Drain();
  EXPECT_EQ(clicks, 4);
  // The release outside must also clear the pressed state, or the button would go on looking held.
  EXPECT_FALSE(buttons[0]->Pressed());
  // Without a group a button never stays down.
  buttons[0]->SetGroupIndex(0);
  buttons[0]->SetDown(true);
  EXPECT_FALSE(buttons[0]->Down());
}

// A transparent child has its parent paint into the child's device context (the theme's parent
// background does so with WM_PRINTCLIENT). An opaque panel paints nothing on erasing, so without
// this the child showed whatever the screen held before.
TEST(Panels, APanelPaintsItselfAndItsPicturesIntoADeviceContextItIsGiven) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* panel = new TPanel(&form);
  panel->SetBounds(10, 10, 100, 60);
  panel->SetColor(clYellow);
  panel->SetBevelOuter(bvNone);
  panel->SetParent(&form);
  auto* image = new TImage(&form);
  image->SetParent(panel);
  image->SetBounds(30, 20, 4, 3);
  auto picture = Bitmap24(4, 3);
  picture->Canvas()->Brush()->SetColor(clRed);
  picture->Canvas()->FillRect(RECT{0, 0, 4, 3});
  image->Picture()->SetGraphic(picture.get());
  panel->HandleNeeded();

  // As a child at (25, 15) of the panel asks: the context's origin is moved to the panel's.
  auto target = Bitmap24(20, 20);
  TCanvas* c = target->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(RECT{0, 0, 20, 20});
  // This origin puts panel point (25, 15) on bitmap point (0, 0). The picture at (30, 20)
  // therefore lands on (5, 5) to (8, 7), and (9, 7) is the first column past it.
  SetViewportOrgEx(c->Handle(), -25, -15, nullptr);
  panel->Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(c->Handle()), PRF_CLIENT);
  // The origin goes back so that the pixel checks count from the bitmap's own corner.
  SetViewportOrgEx(c->Handle(), 0, 0, nullptr);
  EXPECT_EQ(c->Pixels(0, 0), clYellow);
  EXPECT_EQ(c->Pixels(19, 19), clYellow);
  EXPECT_EQ(c->Pixels(5, 5), clRed) << "the panel's picture at its place";
  EXPECT_EQ(c->Pixels(9, 7), clYellow);

  // A hidden panel asked to paint only when visible leaves the context alone.
  c->FillRect(RECT{0, 0, 20, 20});
  panel->SetVisible(false);
  panel->Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(c->Handle()), PRF_CLIENT | PRF_CHECKVISIBLE);
  EXPECT_EQ(c->Pixels(5, 5), clWhite);
}
