/*
 * Drives forms and controls through real windows and compares the state held by the control
 * objects with what the Win32 API reports for the same windows. Most tests build a form on the
 * stack, create controls owned by it, give them bounds and a parent, and then act through setters,
 * sent messages or posted messages. Posted input is handled only when the queue is pumped, so the
 * checks come after Drain or PumpUntil, whereas SendMessageA returns with the work done. Event
 * handlers write to local logs and counters, which are often cleared after the form is shown so
 * that start-up events do not count. Controls are never deleted one by one, because the form frees
 * them.
 */
#include "gtest_win.h"

#include <cstring>

#include "framework/classes.h"
#include "framework/controls.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "framework/graphics.h"
#include "framework/stdctrls.h"
#include "message_pump.h"
#include "ui_test_support.h"

using namespace ui_test;

namespace {

// The form owns the box even when another control is its parent. Alignment is set last, when the
// box already has its size and parent. Only the thickness across the edge survives alignment: the
// width for left and right, the height for top and bottom, so callers pass 1 for the other one.
TWinControl* AddBox(TForm& form, TWinControl* parent, const char* name, TAlign align, int width, int height) {
  auto* box = new TWinControl(&form);
  box->SetName(name);
  box->SetBounds(0, 0, width, height);
  box->SetParent(parent);
  box->SetAlign(align);
  return box;
}

// Gives "left,top widthxheight", for example "0,10 300x5", so that one comparison covers the four
// values and a failure prints them all. BoundsOf has to produce exactly the same format.
std::string Bounds(TControl* c) {
  return std::to_string(c->Left()) + "," + std::to_string(c->Top()) + " " + std::to_string(c->Width()) + "x" +
         std::to_string(c->Height());
}

std::string BoundsOf(int left, int top, int width, int height) {
  return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

TEST(Controls, AlignedControlsShareTheClientAreaInAlignmentOrder) {
  TForm form(nullptr);
  PlaceForm(form);
  form.HandleNeeded();
  int cw = form.ClientWidth(), ch = form.ClientHeight();
  // The strips below take 70 pixels across and 35 down. A smaller client area would leave nothing
  // for the client-aligned box and make the sums meaningless.
  ASSERT_GT(cw, 100);
  ASSERT_GT(ch, 60);
  // Made in an order that is not the alignment order.
  TWinControl* client = AddBox(form, &form, "Client", alClient, 1, 1);
  TWinControl* right = AddBox(form, &form, "Right", alRight, 40, 1);
  TWinControl* left = AddBox(form, &form, "Left", alLeft, 30, 1);
  TWinControl* bottom = AddBox(form, &form, "Bottom", alBottom, 1, 20);
  TWinControl* top = AddBox(form, &form, "Top", alTop, 1, 10);
  auto* graphic = new TProbeGraphic(&form);
  graphic->SetBounds(0, 50, 5, 5);
  graphic->SetParent(&form);
  graphic->SetAlign(alTop);  // below the first top control: it was lower

  EXPECT_EQ(Bounds(top), BoundsOf(0, 0, cw, 10));
  EXPECT_EQ(Bounds(graphic), BoundsOf(0, 10, cw, 5));
  EXPECT_EQ(Bounds(bottom), BoundsOf(0, ch - 20, cw, 20));
  // The top strips take 10 + 5 = 15 and the bottom one 20, so the sides start at 15 and are ch -
  // 35 high. The client box then loses 30 on the left and 40 on the right, which leaves cw - 70.
  EXPECT_EQ(Bounds(left), BoundsOf(0, 15, 30, ch - 35));
  EXPECT_EQ(Bounds(right), BoundsOf(cw - 40, 15, 40, ch - 35));
  EXPECT_EQ(Bounds(client), BoundsOf(30, 15, cw - 70, ch - 35));
  // The windows follow the controls.
  RECT r;
  GetWindowRect(client->Handle(), &r);
  // Treats the rectangle as two points and converts both from screen to form coordinates, the ones
  // the control's own bounds use.
  MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(BoundsOf(r.left, r.top, r.right - r.left, r.bottom - r.top), Bounds(client));

  // Hidden controls give their space back; a bigger parent gives more.
  top->SetVisible(false);
  graphic->SetVisible(false);
  EXPECT_EQ(Bounds(client), BoundsOf(30, 0, cw - 70, ch - 20));
  form.SetClientWidth(cw + 50);
  EXPECT_EQ(form.ClientWidth(), cw + 50);
  // The form is now cw + 50 wide; less the 70 for the two sides, that leaves cw - 20. The right
  // box starts 40 before the new edge, at cw + 10.
  EXPECT_EQ(Bounds(client), BoundsOf(30, 0, cw - 20, ch - 20));
  EXPECT_EQ(right->Left(), cw + 10);
  // Alignment none keeps the bounds given.
  client->SetAlign(alNone);
  client->SetBounds(1, 2, 3, 4);
  EXPECT_EQ(Bounds(client), BoundsOf(1, 2, 3, 4));
}

// A minimised window has no client area. What changes while it is minimised (a control hidden
// here) must not squeeze the aligned controls into that nothing: the window comes back at the
// size it had, so they would stay so. They are aligned when it is restored.
TEST(Controls, AlignmentWaitsForAMinimisedFormToBeRestored) {
  TForm form(nullptr);
  PlaceForm(form);
  TWinControl* client = AddBox(form, &form, "Client", alClient, 1, 1);
  TWinControl* bottom = AddBox(form, &form, "Bottom", alBottom, 1, 20);
  form.Show();
  const int cw = form.ClientWidth(), ch = form.ClientHeight();
  // The starting point for the later checks: if the client box were wrong already, its staying
  // unchanged while minimised would prove nothing.
  ASSERT_EQ(Bounds(client), BoundsOf(0, 0, cw, ch - 20));

  ShowWindow(form.Handle(), SW_MINIMIZE);
  ASSERT_TRUE(message_pump::PumpUntil([&] { return IsIconic(form.Handle()) != FALSE; }));
  bottom->SetVisible(false);
  // Lets any pending realignment run before the check, so that unchanged bounds mean it was held
  // back and not merely late.
  message_pump::DrainMessages();
  EXPECT_EQ(Bounds(client), BoundsOf(0, 0, cw, ch - 20)) << "aligned to the minimised window";

  ShowWindow(form.Handle(), SW_RESTORE);
  ASSERT_TRUE(message_pump::PumpUntil([&] { return !IsIconic(form.Handle()); }));
  message_pump::DrainMessages();
  EXPECT_EQ(form.ClientWidth(), cw);
  EXPECT_EQ(Bounds(client), BoundsOf(0, 0, cw, ch)) << "the hidden control's strip is the client's again";
  RECT r;
  GetWindowRect(client->Handle(), &r);
  EXPECT_EQ(r.right - r.left, cw);
  EXPECT_EQ(r.bottom - r.top, ch);
}

TEST(Controls, ZOrderAndVisibilityFollowTheControls) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* a = new TWinControl(&form);
  auto* b = new TWinControl(&form);
  for (TWinControl* c : {a, b}) {
    c->SetBounds(10, 10, 50, 50);
    c->SetParent(&form);
  }
  form.Show();
  // Lies inside both boxes, which cover the same area from 10 to 60, so the window found is the
  // topmost one. Skipping invisible windows matters once "b" is hidden.
  POINT p{20, 20};
  EXPECT_EQ(ChildWindowFromPointEx(form.Handle(), p, CWP_SKIPINVISIBLE), b->Handle()) << "the later one is on top";
  a->BringToFront();
  EXPECT_EQ(ChildWindowFromPointEx(form.Handle(), p, CWP_SKIPINVISIBLE), a->Handle());
  a->SendToBack();
  EXPECT_EQ(ChildWindowFromPointEx(form.Handle(), p, CWP_SKIPINVISIBLE), b->Handle());
  b->SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(b->Handle()));
  EXPECT_EQ(ChildWindowFromPointEx(form.Handle(), p, CWP_SKIPINVISIBLE), a->Handle());

  // Windowless controls: the last one is on top, z-order changes move them.
  auto* g1 = new TProbeGraphic(&form);
  auto* g2 = new TProbeGraphic(&form);
  for (TProbeGraphic* g : {g1, g2}) {
    g->SetBounds(100, 100, 20, 20);
    g->SetParent(&form);
  }
  EXPECT_EQ(form.ControlAtPos(POINT{105, 105}, false), g2);
  g2->SendToBack();
  EXPECT_EQ(form.ControlAtPos(POINT{105, 105}, false), g1);
  g1->SetEnabled(false);
  // The second argument says whether disabled controls count. With false the search passes over
  // the disabled "g1" and finds "g2" beneath it; with true it finds "g1".
  EXPECT_EQ(form.ControlAtPos(POINT{105, 105}, false), g2);
  EXPECT_EQ(form.ControlAtPos(POINT{105, 105}, true), g1);
  // The third argument lets windowed controls be found too. Here "b" is hidden, so "a" is the
  // answer.
  EXPECT_EQ(form.ControlAtPos(POINT{20, 20}, false, true), a);
  // Counts "a", "b", "g1" and "g2": a hidden control remains in the list.
  EXPECT_EQ(form.ControlCount(), 4);
  EXPECT_EQ(form.Controls(0), g2) << "windowless controls come first, bottom first";

  // A control shown later gets its window then; a hidden parent hides its children.
  auto* late = new TWinControl(&form);
  // Hidden before it gets its parent, so joining a form that is already on screen does not create
  // a window for it.
  late->SetVisible(false);
  late->SetParent(&form);
  EXPECT_FALSE(late->HandleAllocated());
  late->SetVisible(true);
  EXPECT_TRUE(late->HandleAllocated());
  auto* inner = new TWinControl(&form);
  inner->SetBounds(1, 1, 5, 5);
  inner->SetParent(late);
  EXPECT_TRUE(inner->Showing());
  late->SetVisible(false);
  // Visible is the control's own setting and does not change when a parent is hidden. Showing also
  // depends on the parents, so the two differ here.
  EXPECT_TRUE(inner->Visible());
  EXPECT_FALSE(inner->Showing());

  // Moving a windowed control to another parent moves its window.
  a->SetParent(late);
  EXPECT_EQ(GetParent(a->Handle()), late->Handle());
}

TEST(Controls, ShowingAControlLeavesItsHiddenParentsAndFormHidden) {
  // A form under construction shows a control on a hidden panel: the form stays hidden (it is
  // shown by its own Show, once it has its final style and size), and so does the panel.
  TForm form(nullptr);
  PlaceForm(form);
  auto* panel = new TWinControl(&form);
  panel->SetParent(&form);
  panel->SetVisible(false);
  auto* caption = new TProbeGraphic(&form);
  caption->SetVisible(false);
  caption->SetParent(panel);
  // Changes the caption's own setting alone. Passing the request up to the parents would bring a
  // half-built form on screen.
  caption->Show();
  EXPECT_TRUE(caption->Visible());
  EXPECT_FALSE(panel->Visible());
  EXPECT_FALSE(form.Visible());
  // Asking for the handle makes the window if there is none yet, so this checks that the window
  // exists without being shown.
  EXPECT_FALSE(IsWindowVisible(form.Handle()));

  panel->Show();
  form.Show();
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  EXPECT_TRUE(panel->Showing());
  EXPECT_TRUE(caption->Visible());
}

TEST(Controls, WindowsNameTheirControlThroughTheControlProperty) {
  TForm form(nullptr);
  auto* box = new TWinControl(&form);
  box->SetParent(&form);
  const std::string& name = ControlAtomName();
  // The name is the 10 characters of "ControlOfs" and 16 more. The window property of that name
  // holds the control's address, which links a bare window handle to its object.
  ASSERT_EQ(name.size(), 26u);
  EXPECT_EQ(name.substr(0, 10), "ControlOfs");
  EXPECT_EQ(GetPropA(box->Handle(), name.c_str()), static_cast<HANDLE>(box));
  EXPECT_EQ(FindControl(box->Handle()), box);
  EXPECT_EQ(FindControl(form.Handle()), &form);
  // A window that belongs to no control gives null and no error.
  EXPECT_EQ(FindControl(GetDesktopWindow()), nullptr);
  // A parent without a window makes one for its child; a child without any parent cannot.
  TWinControl orphan(nullptr);
  EXPECT_THROW(orphan.Handle(), EInvalidOperation);
  // Recreating keeps the text and the control.
  box->SetText("kept");
  // RecreateWnd replaces the window, so a handle kept from before is stale afterwards and has to
  // be asked for again.
  HWND before = box->Handle();
  box->RecreateWnd();
  EXPECT_TRUE(box->HandleAllocated());
  EXPECT_NE(box->Handle(), before);
  EXPECT_EQ(box->Text(), "kept");
  EXPECT_EQ(FindControl(box->Handle()), box);
}

TEST(Controls, MouseEventsCarryTheShiftStateToWindowedAndWindowlessControls) {
  TForm form(nullptr);
  PlaceForm(form);
  form.SetName("Form");
  std::vector<std::string> log;
  auto* box = new TProbeControl(&form);
  box->SetName("Box");
  box->SetBounds(10, 10, 100, 50);
  box->SetParent(&form);
  auto* graphic = new TProbeGraphic(&form);
  graphic->SetName("Graphic");
  graphic->SetBounds(150, 10, 50, 50);
  graphic->SetParent(&form);
  box->Log = &log;
  graphic->Log = &log;
  // Turns the set into letters in a fixed order, so Ctrl with the left button reads "CL". An empty
  // set gives an empty text, which is why some expected lines have two spaces in a row.
  auto shiftText = [](TShiftState s) {
    std::string t;
    if (s.Contains(ssShift)) t += "S";
    if (s.Contains(ssCtrl)) t += "C";
    if (s.Contains(ssLeft)) t += "L";
    if (s.Contains(ssRight)) t += "R";
    if (s.Contains(ssDouble)) t += "D";
    return t;
  };
  for (TControl* c : std::vector<TControl*>{box, graphic, &form}) {
    // The control is captured by value because the loop variable changes on each round; the log is
    // captured by reference, so all handlers add to the same one.
    c->OnMouseDown = [&, c](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      log.push_back("down " + c->Name() + " " + std::to_string(b) + " " + shiftText(s) + " " + std::to_string(x) +
                    "," + std::to_string(y));
    };
    c->OnMouseUp = [&, c](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      log.push_back("up " + c->Name() + " " + std::to_string(b) + " " + shiftText(s) + " " + std::to_string(x) + "," +
                    std::to_string(y));
    };
    c->OnClick = [&, c](TObject* sender) { log.push_back("click " + static_cast<TControl*>(sender)->Name()); };
  }
  form.Show();
  Drain();
  log.clear();
  PostMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 6));
  PostMessageA(box->Handle(), WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(5, 6));
  // Sent to the form's window, since the graphic has none of its own. The form finds the control
  // at that point and passes on coordinates relative to it: 160 - 150 = 10 and 27 - 10 = 17.
  PostMessageA(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(160, 27));
  PostMessageA(form.Handle(), WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(160, 27));
  PostMessageA(form.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(250, 150));
  PostMessageA(form.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(250, 150));
  // A release outside the control is no click.
  PostMessageA(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  // The box is 100 wide, so 500 lies outside it. The box still hears the button go up, but gets no
  // click.
  PostMessageA(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(500, 6));
  Drain();
  // A click is reported before the matching release. The letter of the pressed button appears on
  // the way down and is gone on the way up, because the message flags no longer hold it.
  std::vector<std::string> expected = {
      "down Box 0 SL 5,6",   "click Box",          "up Box 0 S 5,6",  "down Graphic 0 CL 10,17",
      "click Graphic",       "up Graphic 0 C 10,17", "down Form 1 R 250,150", "up Form 1  250,150",
      "down Box 0 L 5,6",    "up Box 0  500,6"};
  EXPECT_EQ(log, expected);

  // The control under the mouse hears of it coming and going.
  log.clear();
  PostMessageA(box->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  // The graphic covers 150 to 200 across and 10 to 60 down, so this point enters it and the next
  // one, over the bare form, leaves it. Windows knows nothing of windowless controls, so these
  // events come from the form's mouse moves.
  PostMessageA(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(155, 15));
  PostMessageA(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(290, 150));
  Drain();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4 > log.end() ? log.end() : log.begin() + 4),
            (std::vector<std::string>{"enter Box", "leave Box", "enter Graphic", "leave Graphic"}));
  // The control under the mouse is remembered outside the form, so it is cleared before the form
  // and its controls are destroyed.
  SetMouseControl(nullptr);
}

TEST(Controls, KeyEventsCarryTheShiftStateAndTheFormMayPreviewThem) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* box = new TProbeControl(&form);
  box->SetBounds(10, 10, 100, 50);
  box->SetParent(&form);
  std::vector<std::string> log;
  box->OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
    log.push_back("box down " + std::to_string(key) + (shift.Contains(ssShift) ? " shift" : "") +
                  (shift.Contains(ssAlt) ? " alt" : "") + (shift.Contains(ssCtrl) ? " ctrl" : ""));
  };
  box->OnKeyPress = [&](TObject*, char& key) { log.push_back(std::string("box press ") + key); };
  form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    log.push_back("form down " + std::to_string(key));
    // The key is passed by reference: setting it to 0 uses it up, and changing it changes what the
    // focused control receives.
    if (key == VK_F5) key = 0;  // the form keeps F5 to itself
  };
  form.OnKeyPress = [&](TObject*, char& key) {
    if (key == 'x') key = 'y';
  };
  form.Show();
  Drain();

  BYTE keys[256];
  GetKeyboardState(keys);
  BYTE saved[256];
  std::memcpy(saved, keys, sizeof keys);
  // The high bit marks a key as held down. A key message does not carry the Shift state, so it has
  // to be placed in the thread's keyboard state.
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  PostMessageA(box->Handle(), WM_KEYDOWN, VK_F2, 0x003C0001);
  // The message has to be handled while Shift still counts as held. Restoring the saved state
  // before this call would lose the "shift" in the log.
  Drain();
  SetKeyboardState(saved);
  PostMessageA(box->Handle(), WM_SYSKEYDOWN, VK_F3, 0x203D0001);  // Alt held: bit 29
  PostMessageA(box->Handle(), WM_CHAR, 'x', 0x002D0001);
  Drain();
  // F2 and F3 are key codes 113 and 114. With key preview off the form's handlers are not asked,
  // so "x" arrives unchanged.
  EXPECT_EQ(log, (std::vector<std::string>{"box down 113 shift", "box down 114 alt", "box press x"}));

  log.clear();
  form.SetKeyPreview(true);
  PostMessageA(box->Handle(), WM_KEYDOWN, VK_F5, 0x003F0001);
  PostMessageA(box->Handle(), WM_KEYDOWN, VK_F6, 0x00400001);
  PostMessageA(box->Handle(), WM_CHAR, 'x', 0x002D0001);
  Drain();
  // The form uses up F5 (116), so the box never sees it. F6 (117) passes through the form to the
  // box, and "x" reaches the box as "y".
  EXPECT_EQ(log, (std::vector<std::string>{"form down 116", "form down 117", "box down 117", "box press y"}));
}

TEST(Controls, ParentReflectsNotificationsToTheChildControl) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* panel = new TWinControl(&form);
  panel->SetBounds(0, 0, 200, 100);
  panel->SetParent(&form);
  auto* probe = new TProbeControl(&form);
  probe->SetBounds(5, 5, 20, 20);
  probe->SetParent(panel);
  // An unusual value: getting it back from the message sent to the panel shows that the child's
  // answer, not the panel's own, is returned to the sender.
  probe->ReflectedResult = 77;
  LRESULT result =
      SendMessageA(panel->Handle(), WM_COMMAND, MAKEWPARAM(0, 1234), reinterpret_cast<LPARAM>(probe->Handle()));
  EXPECT_EQ(result, 77);
  NMHDR header{probe->Handle(), 0, static_cast<UINT>(-2)};
  SendMessageA(panel->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  SendMessageA(panel->Handle(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(probe->Handle()));
  ASSERT_EQ(probe->Reflected.size(), 3u);
  EXPECT_EQ(probe->Reflected[0].Msg, CN_COMMAND);
  EXPECT_EQ(HIWORD(probe->Reflected[0].WParam), 1234);
  EXPECT_EQ(probe->Reflected[1].Msg, CN_NOTIFY);
  // A reflected message is the original number plus 0xBC00: WM_NOTIFY, 0x4E, becomes 0xBC4E, and
  // WM_VSCROLL, 0x115, becomes 0xBD15.
  EXPECT_EQ(probe->Reflected[1].Msg, 0xBC4Eu);
  EXPECT_EQ(probe->Reflected[2].Msg, 0xBD15u);

  // A real button's click comes back to it as CN_COMMAND and fires OnClick.
  auto* button = new TButton(&form);
  button->SetParent(panel);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  SendMessageA(button->Handle(), BM_CLICK, 0, 0);
  Drain();
  EXPECT_EQ(clicks, 1);

  // Colour requests are answered by the child with its own colour.
  auto* check = new TCheckBox(&form);
  check->SetParent(panel);
  check->SetColor(clRed);
  HDC dc = GetDC(panel->Handle());
  // The answer has two parts, both checked below: the brush returned for the background, and the
  // background colour set in the device context that came with the request.
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(panel->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(check->Handle())));
  LOGBRUSH lb{};
  ASSERT_NE(GetObjectA(brush, sizeof lb, &lb), 0);
  EXPECT_EQ(lb.lbColor, RGB(255, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 0, 0));
  ReleaseDC(panel->Handle(), dc);
}

TEST(Controls, WindowProcCanBeReplacedAndChained) {
  TForm form(nullptr);
  auto* box = new TProbeControl(&form);
  box->SetParent(&form);
  int seen = 0;
  // A copy of the handler in place before the replacement. The new one passes on whatever it does
  // not answer itself; without that the control would stop responding to its other messages.
  TWndMethod original = box->WindowProc;
  box->WindowProc = [&](TMessage& m) {
    if (m.Msg == WM_APP + 7) {
      ++seen;
      m.Result = 5;
      return;
    }
    original(m);
  };
  EXPECT_EQ(SendMessageA(box->Handle(), WM_APP + 7, 0, 0), 5);
  EXPECT_EQ(box->Perform(WM_APP + 7, 0, 0), 5);
  // One from SendMessageA and one from Perform: both routes go through the replaced handler.
  EXPECT_EQ(seen, 2);
  box->SetText("through");  // other messages still reach the control
  EXPECT_EQ(box->Text(), "through");
  // Has to be put back before the test ends. The replacement refers to local variables that are
  // destroyed before the form, while the form's destruction still sends messages to the box.
  box->WindowProc = original;
}

TEST(Controls, WindowlessControlsArePaintedByTheirParent) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* graphic = new TProbeGraphic(&form);
  graphic->SetBounds(10, 10, 30, 30);
  graphic->SetParent(&form);
  form.Show();
  Drain();
  // Showing the form may paint any number of times, so the checks compare with a count taken just
  // before each step.
  int before = graphic->Paints;
  graphic->Repaint();
  // No pumping comes between the call and this check: Repaint has to paint before it returns.
  EXPECT_GT(graphic->Paints, before);
  graphic->SetVisible(false);
  before = graphic->Paints;
  form.Repaint();
  EXPECT_EQ(graphic->Paints, before);
}

TEST(StandardControls, PropertiesAreReachableByName) {
  TForm form(nullptr);
  auto* check = new TCheckBox(&form);
  check->SetParent(&form);
  check->SetAllowGrayed(true);
  int clicks = 0;
  check->OnClick = [&](TObject*) { ++clicks; };
  SetPropValue(check, "State", "cbGrayed");
  EXPECT_EQ(check->State(), cbGrayed);
  EXPECT_EQ(GetPropValue(check, "Checked"), "False");
  SetPropValue(check, "Checked", "True");
  EXPECT_EQ(SendMessageA(check->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  // Setting the state by property counts as a click too: once for grayed and once for checked.
  EXPECT_EQ(clicks, 2);
  // A click toggles through the states the box allows.
  SendMessageA(check->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(check->State(), cbUnchecked);
  SendMessageA(check->Handle(), BM_CLICK, 0, 0);
  // With grayed allowed, clicks go from checked to unchecked and then to grayed; without it the
  // second click would have checked the box again.
  EXPECT_EQ(check->State(), cbGrayed);

  auto* button = new TButton(&form);
  button->SetParent(&form);
  SetPropValue(button, "Caption", "Go");
  char text[16] = {0};
  // Reads the text from the window itself, to show that the property reached it and was not just
  // stored in the object.
  GetWindowTextA(button->Handle(), text, sizeof text);
  EXPECT_STREQ(text, "Go");
  EXPECT_EQ(GetObjectProp(button, "Font"), button->Font());
  SetPropValue(button, "Font.Name", "Arial");
  EXPECT_EQ(button->Font()->Name(), "Arial");
  // Changing the button's own font ends its following of the parent's font.
  EXPECT_FALSE(button->ParentFont());

  auto* radio1 = new TRadioButton(&form);
  auto* radio2 = new TRadioButton(&form);
  radio1->SetParent(&form);
  radio2->SetParent(&form);
  radio1->SetChecked(true);
  // The two radio buttons share a parent and so form a group: choosing the second clears the
  // first, both in the object and in its window.
  SendMessageA(radio2->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(radio2->Checked());
  EXPECT_FALSE(radio1->Checked());
  EXPECT_EQ(SendMessageA(radio1->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(StandardControls, ListAndComboBoxesMeasureOwnerDrawnItemsAndKeepTheirSelection) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* list = new TListBox(&form);
  // The style and the handler are in place before the window and its items, so that each item can
  // be measured as it is added. Item 2 gets 20 + 2 = 22.
  list->SetStyle(lbOwnerDrawVariable);
  std::vector<int> listMeasured;
  list->OnMeasureItem = [&](TWinControl*, int index, int& height) {
    listMeasured.push_back(index);
    height = 20 + index;
  };
  list->SetParent(&form);
  list->Items()->SetCommaText("a,b,c");
  EXPECT_EQ(SendMessageA(list->Handle(), LB_GETITEMHEIGHT, 2, 0), 22);
  EXPECT_EQ(listMeasured, (std::vector<int>{0, 1, 2}));
  list->SetItemIndex(5);
  EXPECT_EQ(list->ItemIndex(), -1) << "an index past the items selects nothing";

  auto* combo = new TComboBox(&form);
  // The combo box has no parent yet, so its items, selection and text are held by the object until
  // the window is made.
  combo->Items()->SetCommaText("x,y");
  combo->SetItemIndex(1);
  EXPECT_EQ(combo->Text(), "y") << "without a window the selected item becomes the text";
  EXPECT_EQ(GetPropValue(combo, "ItemIndex"), "1");
  SetPropValue(combo, "ItemIndex", "0");
  EXPECT_EQ(combo->Text(), "x");
  combo->SetStyle(csOwnerDrawVariable);
  // Differs from the 30 the handler gives, so the height read back below shows which of the two
  // was used for the list items.
  combo->SetItemHeight(18);
  std::vector<int> comboMeasured;
  combo->OnMeasureItem = [&](TWinControl*, int index, int& height) {
    comboMeasured.push_back(index);
    height = 30;
  };
  combo->SetParent(&form);
  EXPECT_EQ(combo->ItemIndex(), 0) << "the selection made without a window carries over";
  EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETITEMHEIGHT, 1, 0), 30);
  EXPECT_EQ(comboMeasured, (std::vector<int>{0, 1})) << "the selection field is never measured by the handler";
}

TEST(StandardControls, ListsEditsAndLabelsKeepTheirContents) {
  TForm form(nullptr);
  auto* list = new TListBox(&form);
  // One item goes in before the list has a parent and one after, so the count of 2 shows that the
  // earlier one was carried into the window and not lost or doubled.
  list->Items()->Add("one");
  list->SetParent(&form);
  list->Items()->Add("two");
  EXPECT_EQ(SendMessageA(list->Handle(), LB_GETCOUNT, 0, 0), 2);
  list->SetItemIndex(1);
  EXPECT_EQ(list->ItemIndex(), 1);
  list->RecreateWnd();
  EXPECT_EQ(list->ItemIndex(), 1) << "the selection survives a new window";
  EXPECT_EQ(SendMessageA(list->Handle(), LB_GETCOUNT, 0, 0), 2);

  auto* combo = new TComboBox(&form);
  combo->SetStyle(csDropDownList);
  combo->SetParent(&form);
  combo->Items()->SetCommaText("a,b,c");
  combo->SetItemIndex(2);
  EXPECT_EQ(SendMessageA(combo->Handle(), CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(combo->Text(), "c");

  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  edit->SetText("hello");
  // Setting the text from code fires OnChange exactly once, not once from the setter and again
  // from the window's own notice.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(GetPropValue(edit, "Text"), "hello");

  auto* memo = new TMemo(&form);
  memo->SetParent(&form);
  memo->Lines()->Add("first");
  memo->Lines()->Add("second");
  // Lines are separated by a carriage return and line feed, with none after the last line.
  EXPECT_EQ(memo->Text(), "first\r\nsecond");
  EXPECT_EQ(memo->Lines()->Count(), 2);
  memo->Lines()->Delete(0);
  EXPECT_EQ(memo->Lines()->Strings(0), "second");

  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->Font()->SetSize(10);
  label->SetCaption("A wider caption");
  int wide = label->Width();
  label->SetCaption("A");
  EXPECT_LT(label->Width(), wide) << "an auto-sized label follows its caption";
  EXPECT_GT(label->Height(), 0);
}

TEST(KeyboardFocus, TabMovesTheFocusAndAcceleratorsClickButtons) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* first = new TEdit(&form);
  auto* second = new TEdit(&form);
  auto* spin = new TButton(&form);
  first->SetBounds(10, 10, 80, 20);
  second->SetBounds(10, 40, 80, 20);
  spin->SetBounds(10, 70, 80, 25);
  spin->SetCaption("&Spin");
  for (TWinControl* c : std::vector<TWinControl*>{first, second, spin}) c->SetParent(&form);
  std::vector<std::string> log;
  first->OnExit = [&](TObject*) { log.push_back("exit first"); };
  second->OnEnter = [&](TObject*) { log.push_back("enter second"); };
  int clicks = 0;
  spin->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  // Focus can move only within an active window, and activation may take several rounds of
  // messages.
  ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));
  ASSERT_TRUE(FocusOn(first));
  // Giving the first edit the focus may already have called handlers; only the effect of the Tab
  // key is to be compared.
  log.clear();
  PostMessageA(first->Handle(), WM_KEYDOWN, VK_TAB, 0x000F0001);
  // The X server confirms a focus change on its own time: wait for it, do not assume one pump.
  EXPECT_TRUE(PumpUntil([&] { return second->Focused(); }));
  EXPECT_EQ(form.ActiveControl(), second);
  // The control losing the focus is told before the one gaining it.
  EXPECT_EQ(log, (std::vector<std::string>{"exit first", "enter second"}));

  // Alt+S anywhere, or S on a control that takes no characters, clicks "&Spin".
  PostMessageA(second->Handle(), WM_SYSCHAR, 's', 0x20000001);
  Drain();
  EXPECT_EQ(clicks, 1);
  // The capital letter works as well as the small one, and without Alt, because a button has no
  // use for typed characters.
  PostMessageA(spin->Handle(), WM_CHAR, 'S', 0x00000001);
  Drain();
  EXPECT_EQ(clicks, 2);
  PostMessageA(second->Handle(), WM_CHAR, 's', 0x00000001);
  Drain();
  EXPECT_EQ(clicks, 2) << "an edit keeps its characters";
  EXPECT_EQ(second->Text(), "s");
  EXPECT_TRUE(IsAccel('s', "&Spin"));
  // A doubled ampersand stands for a plain "&" in the caption and underlines nothing, so the "S"
  // after it is no accelerator.
  EXPECT_FALSE(IsAccel('s', "&&Spin"));
}

// A letter the form's key preview takes as a command is no button's accelerator; a letter it
// lets pass still is, and the key-press handlers see each character once.
TEST(KeyboardAccelerators, AKeyTheFormsPreviewTakesDoesNotPressTheButtonItUnderlines) {
  TForm form(nullptr);
  PlaceForm(form);
  form.SetKeyPreview(true);
  auto* repair = new TButton(&form);
  repair->SetBounds(10, 10, 90, 25);
  repair->SetCaption("&Repair game");
  repair->SetParent(&form);
  auto* options = new TButton(&form);
  options->SetBounds(10, 40, 90, 25);
  options->SetCaption("&Options");
  options->SetParent(&form);
  std::string pressed;
  form.OnKeyPress = [&](TObject*, char& key) {
    // Recorded before the key may be cleared, so the text shows each character the form was
    // offered, including the one it used up.
    pressed += key;
    if (key == 'r') key = 0;
  };
  std::vector<std::string> clicks;
  repair->OnClick = [&](TObject*) { clicks.push_back("repair"); };
  options->OnClick = [&](TObject*) { clicks.push_back("options"); };
  form.Show();
  Drain();
  // Typed on the other button, so a click on "Repair game" could come only from its accelerator.
  PostMessageA(options->Handle(), WM_CHAR, 'r', 0x00130001);
  Drain();
  EXPECT_TRUE(clicks.empty()) << "the form took R for itself";
  PostMessageA(repair->Handle(), WM_CHAR, 'o', 0x00180001);
  Drain();
  EXPECT_EQ(clicks, (std::vector<std::string>{"options"}));
  PostMessageA(repair->Handle(), WM_CHAR, 'x', 0x002D0001);
  Drain();
  // One letter each for the used-up key, the accelerator and the letter that matches no caption. A
  // second pass through the preview, as accelerator and again as input, would double some.
  EXPECT_EQ(pressed, "rox");
  EXPECT_EQ(clicks.size(), 1u);
}

TEST(KeyboardFocus, AcceleratorsToggleCheckBoxesAndCheckRadioButtons) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* edit = new TEdit(&form);
  auto* check = new TCheckBox(&form);
  auto* radio1 = new TRadioButton(&form);
  auto* radio2 = new TRadioButton(&form);
  edit->SetBounds(10, 10, 80, 20);
  check->SetBounds(10, 40, 80, 17);
  radio1->SetBounds(10, 60, 80, 17);
  radio2->SetBounds(10, 80, 80, 17);
  check->SetCaption("&Loud");
  radio1->SetCaption("&Fast");
  radio2->SetCaption("&Slow");
  for (TWinControl* c : std::vector<TWinControl*>{edit, check, radio1, radio2}) c->SetParent(&form);
  // The second radio button starts out checked, so that the accelerator of the first has a
  // selection to take over.
  radio2->SetChecked(true);
  int checkClicks = 0;
  check->OnClick = [&](TObject*) { ++checkClicks; };
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));
  ASSERT_TRUE(FocusOn(edit));

  PostMessageA(edit->Handle(), WM_SYSCHAR, 'l', 0x20000001);
  Drain();
  EXPECT_EQ(check->State(), cbChecked);
  EXPECT_EQ(checkClicks, 1);
  PostMessageA(edit->Handle(), WM_SYSCHAR, 'l', 0x20000001);
  Drain();
  EXPECT_EQ(check->State(), cbUnchecked) << "the accelerator toggles like a click";

  PostMessageA(edit->Handle(), WM_SYSCHAR, 'f', 0x20000001);
  Drain();
  EXPECT_TRUE(radio1->Checked());
  EXPECT_FALSE(radio2->Checked());
  // Unlike the check box, a repeated accelerator does not toggle: a radio button is cleared by
  // choosing another in its group.
  PostMessageA(edit->Handle(), WM_SYSCHAR, 'f', 0x20000001);
  Drain();
  EXPECT_TRUE(radio1->Checked()) << "a checked radio button stays checked";
}

TEST(Controls, AnchoredControlsFollowTheParentAndConstraintsLimitSizes) {
  TForm form(nullptr);
  PlaceForm(form);
  form.HandleNeeded();
  form.SetClientWidth(300);
  form.SetClientHeight(200);
  auto* corner = new TWinControl(&form);
  corner->SetBounds(250, 150, 40, 30);
  corner->SetParent(&form);
  // The distances now kept are 300 - 250 - 40 = 10 to the right edge and 200 - 150 - 30 = 20 to
  // the bottom. In a client area of 400 by 260 that puts the box at 350, 210.
  corner->SetAnchors(TAnchors{akRight, akBottom});
  auto* stretch = new TWinControl(&form);
  stretch->SetBounds(10, 10, 100, 20);
  stretch->SetParent(&form);
  SetPropValue(stretch, "Anchors", "[akLeft,akTop,akRight]");
  auto* plain = new TWinControl(&form);
  plain->SetBounds(5, 5, 10, 10);
  plain->SetParent(&form);

  form.SetClientWidth(400);
  form.SetClientHeight(260);
  EXPECT_EQ(Bounds(corner), BoundsOf(350, 210, 40, 30));
  // Held on both sides, the box keeps its left edge at 10 and takes up all of the 100 pixels
  // gained, going from 100 to 200 wide.
  EXPECT_EQ(Bounds(stretch), BoundsOf(10, 10, 200, 20));
  EXPECT_EQ(Bounds(plain), BoundsOf(5, 5, 10, 10));
  // Moving an anchored control by hand makes its new place the one kept.
  corner->SetLeft(100);
  form.SetClientWidth(420);
  // Moved by hand at a width of 400, its right edge is 260 from the form's. At 420 that distance
  // gives 420 - 260 - 40 = 120.
  EXPECT_EQ(corner->Left(), 120);

  SetPropValue(plain, "Constraints.MinWidth", "50");
  // The new minimum acts at once on the present width of 10, with no resize needed; the maximum
  // height then cuts the 100 asked for to 8.
  EXPECT_EQ(plain->Width(), 50);
  plain->Constraints()->SetMaxHeight(8);
  plain->SetHeight(100);
  EXPECT_EQ(plain->Height(), 8);
  form.Constraints()->SetMinWidth(250);
  // Windows asks with this message for the smallest size the user may drag the form to, so the
  // constraint has to be reported here as well as applied in the setters.
  MINMAXINFO info{};
  SendMessageA(form.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 250);
}

TEST(Controls, ControlCanvasesTakeAndReleaseTheirDeviceContexts) {
  TForm form(nullptr);
  PlaceForm(form);
  auto* box = new TProbeControl(&form);
  box->SetBounds(10, 10, 50, 50);
  box->SetParent(&form);
  auto* graphic = new TProbeGraphic(&form);
  graphic->SetBounds(70, 20, 30, 30);
  graphic->SetParent(&form);
  form.Show();

  TCanvas* canvas = box->Canvas();
  EXPECT_FALSE(canvas->HandleAllocated());
  HDC dc = canvas->Handle();  // made on demand outside painting
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(WindowFromDC(dc), box->Handle());
  canvas->Release();
  EXPECT_FALSE(canvas->HandleAllocated());
  canvas->Release();  // twice is harmless

  // A windowless control draws on its parent, with the origin at its corner and clipped to it.
  TCanvas* graphicCanvas = graphic->Canvas();
  HDC parentDc = graphicCanvas->Handle();
  EXPECT_EQ(WindowFromDC(parentDc), form.Handle());
  POINT origin{};
  GetViewportOrgEx(parentDc, &origin);
  EXPECT_EQ(origin.x, 70);
  EXPECT_EQ(origin.y, 20);
  // In the control's own coordinates, where its corner is 0, 0, so neither edge may lie beyond its
  // size of 30.
  RECT clip = graphicCanvas->ClipRect();
  EXPECT_LE(clip.right, 30);
  EXPECT_LE(clip.bottom, 30);
  graphicCanvas->Release();
  EXPECT_FALSE(graphicCanvas->HandleAllocated());
  // Lock may be nested.
  canvas->Lock();
  canvas->Lock();
  // Locks are counted, so each Lock needs its own Unlock before the canvas is free again.
  EXPECT_EQ(canvas->LockCount(), 2);
  canvas->Unlock();
  canvas->Unlock();
  EXPECT_EQ(canvas->LockCount(), 0);
}

// A form's client area lies inside its frame and caption: a point of the client area and of the
// controls on it is where the window system puts it, before the window exists and after.
TEST(Controls, ClientOriginsLieInsideTheFormsFrameAndCaption) {
  for (const TFormBorderStyle style : {bsSizeable, bsDialog, bsToolWindow, bsNone}) {
    TForm form(nullptr);
    form.SetBorderStyle(style);
    // The offsets here and below all differ between x and y, so swapping the two or leaving one
    // out gives a wrong sum.
    form.SetBounds(37, 53, 300, 200);
    auto* panel = new TPanel(&form);
    panel->SetBounds(21, 13, 120, 90);
    panel->SetParent(&form);
    auto* label = new TLabel(&form);
    label->SetBounds(7, 5, 40, 16);
    label->SetParent(panel);
    // Both origins have to be read before the first call to Handle, which makes the window; after
    // it they would no longer test the position worked out without one.
    const POINT formBefore = form.ClientOrigin();
    const POINT labelBefore = label->ClientOrigin();

    POINT client{0, 0};
    ClientToScreen(form.Handle(), &client);
    EXPECT_EQ(formBefore.x, client.x) << "style " << style << ", before the window";
    EXPECT_EQ(formBefore.y, client.y) << "style " << style << ", before the window";
    EXPECT_EQ(form.ClientOrigin().x, client.x) << "style " << style;
    EXPECT_EQ(form.ClientOrigin().y, client.y) << "style " << style;
    POINT panelClient{0, 0};
    ClientToScreen(panel->Handle(), &panelClient);
    // The label has no window of its own, so its origin is the panel's client origin plus its
    // place on the panel, 7 and 5.
    EXPECT_EQ(labelBefore.x, panelClient.x + 7) << "style " << style << ", before the window";
    EXPECT_EQ(labelBefore.y, panelClient.y + 5) << "style " << style << ", before the window";
    const POINT onScreen = label->ClientToScreen(POINT{3, 4});
    EXPECT_EQ(onScreen.x, panelClient.x + 7 + 3) << "style " << style;
    EXPECT_EQ(onScreen.y, panelClient.y + 5 + 4) << "style " << style;
    POINT inForm = onScreen;
    ScreenToClient(form.Handle(), &inForm);
    const POINT back = form.ScreenToClient(onScreen);
    EXPECT_EQ(back.x, inForm.x) << "style " << style;
    EXPECT_EQ(back.y, inForm.y) << "style " << style;
  }
}

// A memo holds its lines as they were given, empty ones at the end included, with and without a
// window.
TEST(StandardControls, AMemoKeepsEveryLineItIsGiven) {
  // The hard cases are empty lines: a memo with one empty line has to stay distinct from a memo
  // with none, and one or two empty lines at the end must not be dropped or merged.
  const std::vector<std::vector<std::string>> cases = {
      {"first"}, {"first", ""}, {""}, {"", ""}, {"first", "", "third"}, {"first", "", ""}};
  for (const bool windowed : {false, true}) {
    for (const std::vector<std::string>& lines : cases) {
      TForm form(nullptr);
      auto* memo = new TMemo(&form);
      memo->SetParent(&form);
      // Asking for the handle makes the window, so the lines then go through the edit control
      // instead of being held by the object.
      if (windowed) memo->Handle();
      for (const std::string& line : lines) memo->Lines()->Add(line);
      std::string joined;
      // Brackets make empty lines visible in a failure message: "first" followed by an empty line
      // reads "[first][]".
      for (const std::string& line : lines) joined += "[" + line + "]";
      // Stops the test on a wrong count, so that the loop below does not ask for lines that are
      // not there.
      ASSERT_EQ(memo->Lines()->Count(), static_cast<int>(lines.size())) << joined << (windowed ? " windowed" : "");
      for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(memo->Lines()->Strings(static_cast<int>(i)), lines[i]) << joined;
      // Copied into a list and back, the lines stay the same.
      TStringList copy;
      copy.Assign(memo->Lines());
      // Emptied first, so that the lines counted afterwards can only have come from the copy.
      memo->Lines()->Clear();
      memo->Lines()->Assign(&copy);
      EXPECT_EQ(memo->Lines()->Count(), static_cast<int>(lines.size())) << joined << ", copied back";
    }
  }
}
