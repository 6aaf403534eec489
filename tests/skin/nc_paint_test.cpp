// The skinned frame as painted: borders, caption and caption buttons probed pixel by pixel with
// the coded test skin (each element a colour of its own, so a probe tells which element was
// drawn where), the caption buttons' visibility rules, and the window shape cut from a keyed
// border.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "skin/nc_paint.h"
#include "skin/skin_render.h"
#include "skin_window_fixture.h"

namespace {

using NcPaintTest = SkinWindowTest;
// The caption buttons' hover timer reads where the real pointer is and lets a button go when the
// pointer is elsewhere: tests that need a hot button put the pointer on it, and run alone so
// that no other program moves it meanwhile.
using NcPaintFocus = SkinWindowTest;

// The coded colours of the test skin (0xRRGGBB).
constexpr std::uint32_t kLeftActive = 0x00FF01, kLeftInactive = 0x00FE01;
// Active and inactive differ by a step or so in a channel, which looks the same to the eye but not
// to a probe, since the tests compare colours exactly.
constexpr std::uint32_t kRightActive = 0x0000FF, kRightInactive = 0x0101FE;
// The top and bottom have one colour each: their pictures are solid across both frames, so these
// probes tell which element was drawn but not which frame.
constexpr std::uint32_t kTopColour = 0xFF0000, kBottomColour = 0xFFFF00;
// In the order of the frames in the close button's strip. The state numbers follow the same order
// from 1: normal 1, pressed 2, hot 3.
constexpr std::uint32_t kCloseNormal = 0x101010, kClosePressed = 0x202020, kCloseHot = 0x303030,
                        kCloseInactive = 0x404040;
constexpr std::uint32_t kCustomNormal = 0x505050, kCustomInactive = 0x808080;
// Must differ from each colour of the skin, since a probe that still finds it proves that nothing
// was painted at that place.
constexpr std::uint32_t kUntouched = 0x123456;

// A COLORREF keeps red in its low byte, the reverse of the constants above: 0xFF0000 (red) becomes
// 0x0000FF. Comparing a GetPixel result with a bare constant would swap red and blue.
COLORREF Ref(std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A 32-bit picture of the whole window, first filled with kUntouched, that the frame is
// painted into (window coordinates).
class FramePicture {
 public:
  FramePicture(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, matching window coordinates.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    // The section's memory is not read directly. It gives the picture 32 bits a pixel whatever the
    // screen's depth, so the exact colours survive.
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The bitmap first held by the DC is kept, because it must be put back before this one can be
    // deleted.
    old_ = SelectObject(dc_, bitmap_);
    HBRUSH brush = CreateSolidBrush(Ref(kUntouched));
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~FramePicture() {
    // The order matters: a bitmap still selected into a DC cannot be deleted, so it is swapped out
    // first, and the DC goes last.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const {
    // GDI may hold drawing calls back in a batch, so they are finished before the pixel is read.
    GdiFlush();
    return GetPixel(dc_, x, y);
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// A place and the colour expected there in each activation state. In a window 320 wide, x = -2
// means column 318; zero is the left or top edge, not the far one.
struct Probe {
  const char* where;
  int x, y;  // negative: from the right or bottom edge
  std::uint32_t active, inactive;
};

// The probes at the far ends of the side borders (the last row at the left, the first row at the
// right) show that these borders run the full height and own the corners, with caption and bottom
// border fitted between them. The client probe expects the fill colour, so the painter must leave
// the client area alone.
TEST_F(NcPaintTest, BordersCaptionAndCaptionButtonsArePaintedFromTheirOwnElementsActiveAndInactive) {
  TForm* form = ShowSkinnedForm("FormPainted");
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  RECT r{};
  GetWindowRect(window, &r);
  // GetWindowRect gives screen coordinates; only the size is used, because the picture and the
  // probes count from the window's own corner.
  const int w = r.right - r.left, h = r.bottom - r.top;

  // The close button lies 24 from the right edge, the custom one 48, both 4 down, 16 x 14.
  const std::vector<Probe> probes = {
      {"left border", 2, h / 2, kLeftActive, kLeftInactive},
      {"left border at the bottom", kLeft - 1, h - 1, kLeftActive, kLeftInactive},
      {"right border", -2, h / 2, kRightActive, kRightInactive},
      {"right border at the top", -kRight, 0, kRightActive, kRightInactive},
      {"bottom border", w / 2, -2, kBottomColour, kBottomColour},
      {"caption left of its text", kLeft + 2, kTop - 2, kTopColour, kTopColour},
      {"caption between the buttons", -30, kTop / 2, kTopColour, kTopColour},
      {"close button", -24 + 8, 4 + 7, kCloseNormal, kCloseInactive},
      {"close button's corner", -24, 4, kCloseNormal, kCloseInactive},
      {"custom button", -48 + 15, 4 + 13, kCustomNormal, kCustomInactive},
      {"client area", w / 2, h / 2, kUntouched, kUntouched},
  };
  for (const bool active : {true, false}) {
    // The field is set directly, so the result does not depend on whether the desktop really lets
    // this window become active.
    skinned->Active = active;
    // A fresh picture for each state, so a pixel left by the active pass cannot satisfy the
    // inactive one.
    FramePicture picture(w, h);
    PaintFrame(*skinned, picture.Dc());
    for (const Probe& p : probes) {
      const int x = p.x < 0 ? w + p.x : p.x;
      const int y = p.y < 0 ? h + p.y : p.y;
      EXPECT_EQ(picture.At(x, y), Ref(active ? p.active : p.inactive))
          << p.where << " at " << x << ", " << y << (active ? " (active)" : " (inactive)");
    }
  }
  // Back to active before the layout checks below, which read what the painting and layout left in
  // the object.
  skinned->Active = true;

  // The caption buttons sit where the layout put them, the right-aligned ones setting where the
  // caption text must end.
  EXPECT_EQ(skinned->Buttons[0]->Rect.left, w - 24);
  // The custom button is the leftmost of the two right-aligned ones, so its left edge is also the
  // CaptionRight checked below.
  EXPECT_EQ(skinned->Buttons[1]->Rect.left, w - 48);
  EXPECT_EQ(skinned->Buttons[1]->Rect.bottom, 4 + 14);
  EXPECT_EQ(skinned->CaptionRight, w - 48);
  // The caption text starts at the title's shift, inside the caption.
  EXPECT_EQ(skinned->CaptionTextRect.left, 20);
  // Only bounds are checked here, as the text's width depends on the font. The exact right edges
  // are tested with alignments and an overlong caption further down.
  EXPECT_GT(skinned->CaptionTextRect.right, skinned->CaptionTextRect.left);
  EXPECT_LE(skinned->CaptionTextRect.right, w - 40);
}

// Takes the close button through normal, hot, pressed and normal again with queued messages,
// checking after each step both the state number and the pixel on the real window. The pixel shows
// that the change was drawn at once, without a separate repaint being asked for.
TEST_F(NcPaintFocus, ACaptionButtonChangingStateUnderPostedMouseInputIsDrawnOnTheWindowInThatFrame) {
  TForm* form = ShowSkinnedForm("FormButtonStates");
  const HWND window = form->Handle();
  TSkinnedForm* skinned = RunningSkin(window);
  ASSERT_NE(skinned, nullptr);
  // Puts the frame into its active look first; an inactive one would show the close button in
  // kCloseInactive instead of the normal colour expected at the end.
  SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
  Drain();
  RECT r{};
  GetWindowRect(window, &r);
  const int w = r.right - r.left;
  // The middle of the 16 x 14 button, in screen coordinates, because non-client mouse messages
  // carry screen positions.
  const POINT centre{r.left + w - 24 + 8, r.top + 4 + 7};
  const LPARAM at = MAKELPARAM(centre.x, centre.y);
  auto windowPixel = [&] {
    // A window DC covers the frame as well as the client area and has its origin at the window's
    // corner, so the same offsets apply here without r.left and r.top.
    HDC dc = GetWindowDC(window);
    const COLORREF c = GetPixel(dc, w - 24 + 8, 4 + 7);
    ReleaseDC(window, dc);
    return c;
  };
  TWinSysButton& close = *skinned->Buttons[0];

  // The pointer moves before the message is posted, so that the hover timer already finds it on
  // the button and does not let the button go.
  SetCursorPos(centre.x, centre.y);
  PostMessageA(window, WM_NCMOUSEMOVE, HTCAPTION, at);
  // A posted message only waits in the queue, so state and pixel are meaningful only after it has
  // been handled.
  Drain();
  EXPECT_EQ(close.State, 3);
  EXPECT_EQ(windowPixel(), Ref(kCloseHot));
  // The hit code stays HTCAPTION although the point is on a button, so the skin has to find the
  // button from the coordinates.
  PostMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, at);
  Drain();
  EXPECT_EQ(close.State, 2);
  EXPECT_EQ(windowPixel(), Ref(kClosePressed));
  // Released outside any button: no action (the window stays), and the pointer has left.
  SetCursorPos(r.left + w / 2, r.top + 10);
  PostMessageA(window, WM_NCLBUTTONUP, HTCAPTION, MAKELPARAM(r.left + w / 2, r.top + 10));
  // The move carries the same point as the release and the real pointer, so messages and hover
  // timer agree that no button is under the pointer.
  PostMessageA(window, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(r.left + w / 2, r.top + 10));
  Drain();
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(close.State, 1);
  EXPECT_EQ(windowPixel(), Ref(kCloseNormal));
}

// PaintFrame leaves the text's place in CaptionTextRect. The test changes one setting at a time
// and compares the rectangles, using the measured width of the left-aligned text so that it needs
// no font metrics.
TEST_F(NcPaintTest, TheCaptionTextIsPlacedByTheTitlesAlignmentAndARightToLeftWindowAlignsItRight) {
  TForm* form = ShowSkinnedForm("FormCaptionPlace");
  TSkinnedForm* skinned = RunningSkin(form->Handle());
  ASSERT_NE(skinned, nullptr);
  TDataSkinTitle* title = skinned->SkinData->Skin().Title.get();
  ASSERT_NE(title, nullptr);
  RECT r{};
  GetWindowRect(form->Handle(), &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Each call sets all three inputs, so no case inherits a setting from the one before. The
  // painting itself is what computes the returned rectangle; the picture is thrown away.
  const auto place = [&](int alignment, bool rightToLeft, int frameKind) {
    title->TextAlignment = alignment;
    skinned->RightToLeft = rightToLeft;
    skinned->FrameKind = frameKind;
    FramePicture picture(w, h);
    PaintFrame(*skinned, picture.Dc());
    return skinned->CaptionTextRect;
  };
  // The title's shift is 20 and its right clip 40 (the test skin's); the caption runs between
  // the side borders, kLeft + kRight narrower than the window.
  const int captionWidth = w - kLeft - kRight;
  const RECT left = place(0, false, 0);
  // The caption is short enough not to be clipped, so this is the text's full width and the other
  // alignments must keep it.
  const int width = left.right - left.left;
  EXPECT_EQ(left.left, 20);
  EXPECT_GT(width, 20);
  const RECT centred = place(1, false, 0);
  EXPECT_EQ(centred.right - centred.left, width);
  // Compares doubled middles to avoid halving: left + right of the text against left + right of
  // the space between the borders. The tolerance of 1 allows for an odd remainder lost when the
  // text is centred.
  EXPECT_LE(std::abs((centred.left + centred.right) - (kLeft + w - kRight)), 1) << "centred between the borders";
  const RECT right = place(2, false, 0);
  EXPECT_EQ(right.right, captionWidth - 40) << "the right clip counts from the caption's width";
  EXPECT_EQ(right.left, captionWidth - 40 - width);
  // Alignment is 0 again, yet the place must equal that of alignment 2: right-to-left overrides
  // the title's own setting.
  const RECT mirrored = place(0, true, 0);
  EXPECT_EQ(mirrored.left, right.left) << "right to left: always at the right";
  // Frame kind 3 takes 16 off the shift of 20, so the text begins at 4.
  const RECT dialog = place(0, false, 3);
  EXPECT_EQ(dialog.left, 20 - 16) << "a dialog frame's text moves left";
  // Leaves the form left aligned, left to right and with frame kind 0, and lays the caption out
  // once more in that state.
  place(0, false, 0);
}

// The right limit has two sources: the title's right clip of 40, and for a popup the place where
// the right-aligned buttons begin. The overlong caption makes the text fill whatever room it gets,
// so its right edge shows the limit that was applied.
TEST_F(NcPaintTest, TheCaptionTextEndsAtTheRightClipOrAPopupsBeforeItsRightAlignedButtons) {
  TForm* form = ShowSkinnedForm("FormCaptionClip");
  TSkinnedForm* skinned = RunningSkin(form->Handle());
  ASSERT_NE(skinned, nullptr);
  form->SetCaption(std::string(150, 'W'));  // far wider than the caption
  RECT r{};
  GetWindowRect(form->Handle(), &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int captionWidth = w - kLeft - kRight;
  const DWORD style = skinned->Style;
  struct Case {
    const char* name;
    bool popup;
    int captionRight;  // where the right-aligned buttons began when the caption was last laid out
    int right;
  };
  // A popup's limit is captionRight - 5 and is used only while it is above zero: 6 gives 1, which
  // is kept, while 5 gives 0, which falls back to the clip at captionWidth - 40. A framed window
  // ignores its buttons even when they begin further left.
  const std::vector<Case> cases = {
      {"a framed window ends at the right clip", false, w - 48, captionWidth - 40},
      {"a popup ends 5 before its buttons", true, w - 48, w - 48 - 5},
      {"a popup whose buttons begin at 6", true, 6, 1},
      {"a popup whose buttons begin at 5 ends at the right clip", true, 5, captionWidth - 40},
  };
  for (const Case& c : cases) {
    // Only the skin's own copy of the style changes. The window itself keeps its style, so no
    // frame change or resize comes between the cases.
    skinned->Style = c.popup ? (style | WS_POPUP) : (style & ~static_cast<DWORD>(WS_POPUP));
    // Set anew before each paint, because the text's limit comes from this value and not from
    // where the buttons stand now: with 6 here the text ends at 1 although the real buttons are
    // far to the right.
    skinned->CaptionRight = c.captionRight;
    FramePicture picture(w, h);
    PaintFrame(*skinned, picture.Dc());
    EXPECT_EQ(skinned->CaptionTextRect.left, 20) << c.name;
    EXPECT_EQ(skinned->CaptionTextRect.right, c.right) << c.name;
  }
  skinned->Style = style;
}

// One row of the visibility table. A button shows only if both codes allow it and its action is
// possible in the window: action 0 needs the system menu, 1 the maximise box, 2 the minimise box.
// Action 5 needs nothing, so rows with it test the codes alone.
struct VisibilityCase {
  int visibility, visibility1, action;
  // The values add up: 11 is all three, 9 is maximise box and system menu, 10 is minimise box and
  // system menu.
  int buttonFlags;  // 1 maximise box, 2 minimise box, 8 system menu
  int sizeState;
  bool active;
  bool shown;
};

// Runs the rule directly, without painting. Each row writes the codes, action and window state
// into the live button and asks once.
TEST_F(NcPaintTest, ACaptionButtonShowsByBothVisibilityCodesFilteredByItsAction) {
  TForm* form = ShowSkinnedForm("FormVisibility");
  TSkinnedForm* skinned = RunningSkin(form->Handle());
  ASSERT_NE(skinned, nullptr);
  // A reference into the running skin, not a copy, so what is written here is what the visibility
  // rule reads.
  TDataSkinSysButton& d = skinned->Buttons[1]->Description;
  const int saved[3] = {d.Visibility, d.Visibility1, d.Action};
  // As an example, code 6 first needs flags 1 and 8 together: flags 1 alone hides the button and 9
  // shows it, but as the second code it accepts flags 1. Codes 7 and 9 are the opposites of 6 and
  // 8, so they hide the button under the flags that show it there. Codes 1 and 2, and 3 and 4, are
  // opposite pairs too, on the maximised and the active state.
  const std::vector<VisibilityCase> cases = {
      {0, 0, 5, 0, 0, true, true},
      {-1, 0, 5, 11, 0, true, false},
      {0, -1, 5, 11, 0, true, false},
      {0, 0, 0, 0, 0, true, false},   // close without a system menu
      {0, 0, 0, 8, 0, true, true},
      {1, 0, 5, 11, 1, true, true},   // shown when maximised
      {1, 0, 5, 11, 0, true, false},
      {2, 2, 5, 11, 1, true, false},  // shown when not maximised
      {3, 0, 5, 11, 0, false, false}, // shown when active
      {4, 0, 5, 11, 0, false, true},  // shown when inactive
      {5, 0, 5, 11, 0, true, false},
      {6, 0, 5, 1, 0, true, false},   // a maximise box, but no system menu
      {0, 6, 5, 1, 0, true, true},    // the second code asks for the box alone
      {6, 0, 5, 9, 0, true, true},
      {7, 0, 5, 9, 0, true, false},
      {8, 0, 5, 10, 0, true, true},
      {9, 0, 5, 10, 0, true, false},
      {50, 0, 5, 11, 0, true, false},
      {150, 0, 5, 11, 0, true, false},
      {300, 300, 5, 0, 0, true, true},
      {2500, 0, 5, 11, 0, true, false},
      {0, 0, 1, 10, 0, true, false},  // maximise action without a maximise box
      {0, 0, 1, 11, 0, true, true},
      {0, 0, 2, 9, 0, true, false},   // minimise action without a minimise box
  };
  for (const VisibilityCase& c : cases) {
    d.Visibility = c.visibility;
    d.Visibility1 = c.visibility1;
    d.Action = c.action;
    skinned->ButtonFlags = c.buttonFlags;
    skinned->SizeState = c.sizeState;
    skinned->Active = c.active;
    EXPECT_EQ(IsCaptionButtonVisible(*skinned, 1), c.shown)
        << "codes " << c.visibility << "/" << c.visibility1 << ", action " << c.action << ", flags " << c.buttonFlags;
    // The call also stores its answer in the button, so the field must agree with the result after
    // each row.
    EXPECT_EQ(skinned->Buttons[1]->Visible, c.shown);
  }
  // An index past the last button answers false instead of reading beyond the list.
  EXPECT_FALSE(IsCaptionButtonVisible(*skinned, 99)) << "no such button";
  d.Visibility = saved[0];
  d.Visibility1 = saved[1];
  d.Action = saved[2];
}

// A skin file like the coded test skin with ini lines replaced.
Bytes CodedSkinWith(const std::vector<std::pair<std::string, std::string>>& replacements, const Bytes& left,
                    const std::string& moreIni = std::string(), const std::vector<SkinMember>& more = {}) {
  // Starts from the shared ini text, so a caller states only its differences and the rest stays as
  // in the coded skin.
  std::string ini = TestSkinIni();
  // Replaces the first occurrence only, one pair after another. A text that does not occur makes
  // find return npos and replace throw, so a mistyped pair fails the test instead of silently
  // testing the plain skin.
  for (const auto& [from, to] : replacements) ini.replace(ini.find(from), from.size(), to);
  // Goes after the last line, so new sections can be added here; keys for an existing section have
  // to come in through a replacement.
  ini += moreIni;
  std::vector<SkinMember> members = {
      {"coded.ini", ToBytes(ini)},
      {"left.bmp", left},
      {"right.bmp", MakeStripBmp(kRight, 40, 2, {0x0000FF, 0x0101FE})},
      {"top.bmp", MakeSolidBmp(60, kTop * 2, 0xFF0000)},
      {"bottom.bmp", MakeSolidBmp(60, kBottom * 2, 0xFFFF00)},
      {"close.bmp", MakeStripBmp(16, 14, 4, {0x101010, 0x202020, 0x303030, 0x404040})},
      {"custom.bmp", MakeStripBmp(16, 14, 4, {0x505050, 0x606060, 0x707070, 0x808080})},
  };
  // Pictures named by the added ini lines must come along as members, as bar.bmp does for the menu
  // bar.
  members.insert(members.end(), more.begin(), more.end());
  return MakeSkinFile(members);
}

// Both skins share one left picture and differ only in the Trans lines, so any difference in the
// window's shape comes from keying. With it the first column is cut out from top to bottom;
// without it the same key-coloured pixels stay part of the window.
TEST_F(NcPaintTest, AKeyedBorderCutsTheWindowShapeAndAnUnkeyedSkinGetsTheWholeRectangle) {
  // The left border's outer column is the key colour in both frames.
  std::vector<std::uint32_t> pixels;
  // The two frames lie side by side, so their outer columns are x = 0 and x = kLeft. Keying only
  // the first would leave the inactive frame whole.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 2 * kLeft; ++x)
      pixels.push_back(x == 0 || x == kLeft ? 0xFF00FF : (x < kLeft ? kLeftActive : kLeftInactive));
  const Bytes keyed = CodedSkinWith({}, MakeBmp24(2 * kLeft, 40, pixels));
  // Each side gets its own Trans=0, because a single side left keyed could still shape the window.
  const Bytes unkeyed = CodedSkinWith({{"LeftStretch=1\n", "LeftStretch=1\nLeftTrans=0\n"},
                                       {"RightStretch=1\n", "RightStretch=1\nRightTrans=0\n"},
                                       {"TopStretch=1\n", "TopStretch=1\nTopTrans=0\n"},
                                       {"BottomStretch=1\n", "BottomStretch=1\nBottomTrans=0\n"}},
                                      MakeBmp24(2 * kLeft, 40, pixels));
  struct Case {
    const char* name;
    const Bytes* skin;
    bool outerColumnCut;
  };
  for (const Case& c : {Case{"FormKeyed", &keyed, true}, Case{"FormUnkeyed", &unkeyed, false}}) {
    TForm* form = Keep(MakeSkinnedForm(SkinnedFormText(c.name, "sfMainform", *c.skin)));
    form->Show();
    const HWND window = form->Handle();
    // The skin is not yet running when Show returns, so the test waits for it before looking at
    // the region.
    ASSERT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; })) << c.name;
    // One size is narrower and taller than the other, so a region kept from the earlier size would
    // fail the box checks.
    for (const SIZE size : {SIZE{320, 240}, SIZE{260, 300}}) {
      SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      Drain();
      // GetWindowRgn copies into a region that must already exist; an empty one serves.
      HRGN region = CreateRectRgn(0, 0, 0, 0);
      // ERROR would mean that the window has no region at all. The unkeyed skin is expected to
      // have one too, covering the full rectangle.
      ASSERT_NE(GetWindowRgn(window, region), ERROR) << c.name << ": the window has a region";
      RECT box{};
      GetRgnBox(region, &box);
      // A box's right and bottom lie one past the last pixel, so they equal the window's size. The
      // left is not compared, since the keyed shape begins at column 1.
      EXPECT_EQ(box.right, size.cx) << c.name;
      EXPECT_EQ(box.bottom, size.cy) << c.name;
      // The first row, one just under the caption, the middle and the last row, so a cut that
      // stops at the caption or at a corner is noticed.
      for (const int y : {0, kTop + 3, static_cast<int>(size.cy) / 2, static_cast<int>(size.cy) - 1})
        EXPECT_EQ(PtInRegion(region, 0, y) != 0, !c.outerColumnCut) << c.name << " left edge at y " << y;
      // Column 1 is the first one that is not key coloured, which shows that the cut is exactly
      // one pixel wide.
      EXPECT_TRUE(PtInRegion(region, 1, size.cy / 2)) << c.name;
      EXPECT_TRUE(PtInRegion(region, size.cx - 1, size.cy / 2)) << c.name << ": the right border is whole";
      EXPECT_TRUE(PtInRegion(region, size.cx / 2, size.cy / 2)) << c.name << ": the client area";
      EXPECT_TRUE(PtInRegion(region, size.cx / 2, 0)) << c.name << ": the caption";
      DeleteObject(region);
    }
  }
}

// An ini that claims 50 frames for a picture 12 columns wide would give frames of zero width. The
// count is held to 12, so each frame is one column.
TEST_F(NcPaintTest, ABorderWhoseFrameCountPassesItsPictureIsDrawnFromFramesHeldToThePicture) {
  // Twelve columns: the first of the active colour, the rest of the inactive one.
  std::vector<std::uint32_t> pixels;
  // With one-column frames the active frame is column 0 and the inactive one column 1, hence the
  // change of colour right after the first column.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 12; ++x) pixels.push_back(x == 0 ? kLeftActive : kLeftInactive);
  TForm* form = Keep(MakeSkinnedForm(
      SkinnedFormText("FormManyFrames", "sfMainform", CodedSkinWith({{"LeftFrame=2", "LeftFrame=50"}}, MakeBmp24(12, 40, pixels)))));
  form->Show();
  const HWND window = form->Handle();
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; }));
  TSkinnedForm* skinned = RunningSkin(window);
  // The border is as wide as one frame, 12 / 12 = 1, and not 12 / 50, which would be 0.
  EXPECT_EQ(skinned->BorderLeft, 1) << "twelve frames of one column";
  RECT r{};
  GetWindowRect(window, &r);
  FramePicture picture(r.right - r.left, r.bottom - r.top);
  skinned->Active = true;
  PaintFrame(*skinned, picture.Dc());
  EXPECT_EQ(picture.At(0, (r.bottom - r.top) / 2), Ref(kLeftActive));
  // Painted over the same picture, so the inactive colour also shows that the second paint
  // replaced the first.
  skinned->Active = false;
  PaintFrame(*skinned, picture.Dc());
  EXPECT_EQ(picture.At(0, (r.bottom - r.top) / 2), Ref(kLeftInactive));
}

// PaintFrame lays out the buttons as it paints, so each case sets an alignment, paints, and
// compares the button's corner with a place worked out from the window or from the text of that
// same paint.
TEST_F(NcPaintTest, ACaptionButtonStandsWhereItsAlignmentPutsItBesideTheTextOrInTheMenuBar) {
  // A skin with a menu bar whose left margin is 9.
  const Bytes skin = CodedSkinWith({{"TextShift=20\n", "TextShift=20\nmenuBar=bar.bmp\nTileLeftMenu=9\n"}},
                                   MakeStripBmp(kLeft, 40, 2, {kLeftActive, kLeftInactive}), std::string(),
                                   {{"bar.bmp", MakeSolidBmp(30, 19, 0x2C3D4E)}});
  TForm* form = Keep(MakeSkinnedForm(SkinnedFormText("FormButtonPlaces", "sfMainform", skin)));
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(form->Handle()) != nullptr; }));
  TSkinnedForm* skinned = RunningSkin(form->Handle());
  RECT r{};
  GetWindowRect(form->Handle(), &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  TWinSysButton& button = *skinned->Buttons[1];  // the custom button, 16 x 14
  TDataSkinSysButton& d = button.Description;
  // Two different small offsets, so a swap of the coordinates or a lost offset shows in the
  // result.
  d.Xcoord = 7;
  d.Ycoord = 3;
  // Only the skin's field is set, which is enough for placing the button; 20 against a button 14
  // high leaves 6 to share above and below.
  skinned->MenuBarHeight = 20;
  struct Case {
    const char* name;
    int align;
    bool rightToLeft;
    // A function, because places beside the text depend on a rectangle known only after the case
    // has been painted.
    std::function<POINT(const RECT& text)> at;
  };
  // The offset from the right reaches the button's left edge, so its own width is not subtracted:
  // w - 7. Before the text it is, so that the gap of 7 lies between button and text: left - 16 -
  // 7. In the menu bar Ycoord is ignored and the button is centred, kTop + 3, while border and
  // margin 9 are added to the offset. Alignment 2 stays left of the text even from right to left.
  const std::vector<Case> cases = {
      {"from the left", 0, false, [&](const RECT&) { return POINT{7, 3}; }},
      {"from the right", 1, false, [&](const RECT&) { return POINT{w - 7, 3}; }},
      {"before the text", 2, false, [&](const RECT& t) { return POINT{t.left - 16 - 7, 3}; }},
      {"before the text (8)", 8, false, [&](const RECT& t) { return POINT{t.left - 16 - 7, 3}; }},
      {"after the text", 3, false, [&](const RECT& t) { return POINT{t.right + 7, 3}; }},
      {"after the text (9)", 9, false, [&](const RECT& t) { return POINT{t.right + 7, 3}; }},
      {"in the menu bar", 100, false, [&](const RECT&) { return POINT{w - 7 - kRight - 9, kTop + (20 - 14) / 2}; }},
      {"in a right-to-left menu bar", 100, true, [&](const RECT&) { return POINT{7 + kLeft + 9, kTop + (20 - 14) / 2}; }},
      {"before a right-to-left text", 2, true, [&](const RECT& t) { return POINT{t.left - 16 - 7, 3}; }},
      {"an unknown alignment: not moved", 50, false, [&](const RECT&) { return POINT{0, 0}; }},
  };
  for (const Case& c : cases) {
    d.Align = c.align;
    skinned->RightToLeft = c.rightToLeft;
    FramePicture picture(w, h);
    PaintFrame(*skinned, picture.Dc());
    // A hidden button would have no place worth comparing, so visibility is a precondition here.
    ASSERT_TRUE(button.Visible) << c.name;
    const RECT text = skinned->CaptionTextRect;
    // An empty text would make before and after the text nearly the same place.
    ASSERT_GT(text.right, text.left) << c.name;
    const POINT at = c.at(text);
    EXPECT_EQ(button.Rect.left, at.x) << c.name;
    EXPECT_EQ(button.Rect.top, at.y) << c.name;
    // The size must come from the picture in each case, even for the unknown alignment, which
    // leaves the corner at 0, 0 and not where the case before had put it.
    EXPECT_EQ(button.Rect.right - button.Rect.left, 16) << c.name;
    EXPECT_EQ(button.Rect.bottom - button.Rect.top, 14) << c.name;
  }
  // Undoes the two window settings that were forced above.
  skinned->RightToLeft = false;
  skinned->MenuBarHeight = 0;
}

// The same skin is built twice, differing only in the two Stretch lines, and probed at places
// where stretching and repeating give different colours.
TEST_F(NcPaintTest, ABorderThatIsNotStretchedRepeatsItsPictureAlongItsLength) {
  // A left border whose picture is ten rows, five of one colour above five of another, and a
  // bottom border ten columns wide, five of one colour beside five of another; both without
  // corner margins. Stretched, each half covers half the border; repeated, they alternate every
  // five pixels.
  constexpr std::uint32_t kUpper = 0x17A3C9, kLower = 0x9C3A71, kFirst = 0x4BE28D, kSecond = 0xD8561F;
  std::vector<std::uint32_t> left, bottom;
  // Both frames get the same rows, so activation plays no part in what the left border shows.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 2 * kLeft; ++x) left.push_back(y < 5 ? kUpper : kLower);
  // Here the bands run across, because the bottom border repeats along its width.
  for (int y = 0; y < 2 * kBottom; ++y)
    for (int x = 0; x < 10; ++x) bottom.push_back(x < 5 ? kFirst : kSecond);
  // Builds the whole file itself rather than through CodedSkinWith, since that helper lets only
  // the left picture vary and this test changes the bottom one as well.
  auto skinFile = [&](bool stretched) {
    std::string ini = TestSkinIni();
    if (!stretched)
      for (const char* side : {"LeftStretch=1", "BottomStretch=1"}) {
        const std::string from = side;
        // Swaps the final digit, turning LeftStretch=1 into LeftStretch=0. The shared ini must
        // contain both lines, or the replace throws.
        ini.replace(ini.find(from), from.size(), from.substr(0, from.size() - 1) + "0");
      }
    return MakeSkinFile({{"coded.ini", ToBytes(ini)},
                         {"left.bmp", MakeBmp24(2 * kLeft, 10, left)},
                         {"right.bmp", MakeStripBmp(kRight, 40, 2, {kRightActive, kRightInactive})},
                         {"top.bmp", MakeSolidBmp(60, kTop * 2, kTopColour)},
                         {"bottom.bmp", MakeBmp24(10, 2 * kBottom, bottom)},
                         {"close.bmp", MakeStripBmp(16, 14, 4, {kCloseNormal, kClosePressed, kCloseHot, kCloseInactive})},
                         {"custom.bmp", MakeStripBmp(16, 14, 4, {kCustomNormal, 0x606060, 0x707070, kCustomInactive})}});
  };
  for (const bool stretched : {true, false}) {
    const std::string name = stretched ? "FormStretchedBorders" : "FormTiledBorders";
    TForm* form = Keep(MakeSkinnedForm(SkinnedFormText(name, "sfMainform", skinFile(stretched))));
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return RunningSkin(form->Handle()) != nullptr; })) << name;
    TSkinnedForm* skinned = RunningSkin(form->Handle());
    skinned->Active = true;
    RECT r{};
    GetWindowRect(form->Handle(), &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The bottom border lies between the side borders, so its repeat starts at kLeft and not at
    // the window's edge.
    const int bottomLength = w - kLeft - kRight;
    FramePicture picture(w, h);
    PaintFrame(*skinned, picture.Dc());
    // Along the left border: 7 lies in the second row band of a repeat, but in the upper half;
    // the last row whose repeat is in its first band lies in the lower half.
    const int lateRow = (h - 3) / 10 * 10 + 2;
    // Guards the choice of row. With h = 240, lateRow is 237 / 10 * 10 + 2 = 232: 232 % 10 = 2 is
    // the first band when repeated, but 232 is in the lower half when stretched. In a very low
    // window the two would agree and prove nothing.
    ASSERT_GT(lateRow, h / 2 + 1);
    // Row 2 is the upper colour either way. Row 7 is upper when stretched and lower when repeated,
    // and lateRow is the reverse, so neither way of drawing can pass for the other.
    for (const int y : {2, 7, lateRow}) {
      const bool firstBand = stretched ? y < h / 2 : y % 10 < 5;
      EXPECT_EQ(picture.At(2, y), Ref(firstBand ? kUpper : kLower)) << name << " left border at y " << y;
    }
    const int lateColumn = (bottomLength - 3) / 10 * 10 + 2;
    ASSERT_GT(lateColumn, bottomLength / 2 + 1);
    // Same reasoning as for the rows, with columns counted from the start of the bottom border.
    for (const int x : {2, 7, lateColumn}) {
      const bool firstBand = stretched ? x < bottomLength / 2 : x % 10 < 5;
      EXPECT_EQ(picture.At(kLeft + x, h - 2), Ref(firstBand ? kFirst : kSecond)) << name << " bottom border at x " << x;
    }
  }
}

// The buttons' strip holds five frames of different colours, so the face colour names the frame
// that was used. The text colour is passed in and changed only when the button is drawn.
TEST_F(NcPaintTest, AToolBarButtonWearsTheFrameOfItsStateAndTheTextColourTheSkinGivesIt) {
  const Bytes skin = CodedSkinWith(
      {}, MakeStripBmp(kLeft, 40, 2, {kLeftActive, kLeftInactive}),
      "[Buttons]\nBitmap=buttons.bmp\nNormalColour2=1 2 3\nMouseOverColour2=4 5 6\nPressedColour2=7 8 9\n",
      {{"buttons.bmp", MakeStripBmp(10, 10, 5, {0xA00001, 0xA00002, 0xA00003, 0xA00004, 0xA00005})}});
  TForm* form = Keep(MakeSkinnedForm(SkinnedFormText("FormToolButtons", "sfMainform", skin)));
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(form->Handle()) != nullptr; }));
  TSkinnedForm* skinned = RunningSkin(form->Handle());
  struct Case {
    UINT state;
    bool drawn;
    std::uint32_t face;
    COLORREF text;
  };
  // A value that the skin's three text colours do not use, so an unwanted write to the text colour
  // is noticed.
  const COLORREF untouchedText = RGB(0x11, 0x22, 0x33);
  // No state takes the first frame, selected the second, and hot and focus share the fourth with
  // the mouse-over text colour. Disabled and greyed buttons are refused: the painter returns false
  // and touches neither picture nor text colour.
  for (const Case& c : {Case{0, true, 0xA00001, RGB(1, 2, 3)}, Case{CDIS_SELECTED, true, 0xA00002, RGB(7, 8, 9)},
                        Case{CDIS_HOT, true, 0xA00004, RGB(4, 5, 6)}, Case{CDIS_FOCUS, true, 0xA00004, RGB(4, 5, 6)},
                        Case{CDIS_DISABLED, false, kUntouched, untouchedText},
                        Case{CDIS_GRAYED, false, kUntouched, untouchedText}}) {
    FramePicture picture(40, 30);
    COLORREF text = untouchedText;
    EXPECT_EQ(ToolButtonPainter(*skinned, picture.Dc(), RECT{5, 5, 35, 25}, c.state, text), c.drawn) << c.state;
    EXPECT_EQ(picture.At(20, 15), Ref(c.face)) << c.state;
    // The button's own corner keeps the fill colour because the face starts one pixel further in,
    // at 6, 6.
    EXPECT_EQ(picture.At(5, 5), Ref(kUntouched)) << c.state << ": drawn inset by one";
    EXPECT_EQ(text, c.text) << c.state;
  }
}

// The count is held between 1 and the picture's width, 3 here, so a frame is at least one column
// wide and the division by the count cannot be by zero: -4 and 0 become 1, and 9 becomes 3.
TEST_F(NcPaintTest, FrameCountsBeyondThePictureAreHeldToIt) {
  TDataSkinObject element("Strip");
  element.Image = MakeBitmap(3, 1, {0x010203, 0x040506, 0x070809});
  for (const auto& [count, held] : std::vector<std::pair<int, int>>{{-4, 1}, {0, 1}, {2, 2}, {3, 3}, {9, 3}}) {
    element.FrameCount = count;
    EXPECT_EQ(StripFrameCount(element), held) << count;
  }
}

}  // namespace
