/*
 * Runs the caption styler and the form background fill against real windows, sending messages and
 * reading back window text, pixels and paint events. StyledForm makes a form with its window;
 * FilledForm adds a picture list and a fill, and its Erase sends the erase message with a bitmap's
 * device context. Both components watch the form's window only while hooked, so tests switch them
 * off and on before relying on them. Theme support is replaced for a limited scope, which makes
 * the results independent of the desktop's own theme.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/ui_test_support.h"
#include "controls/custom_control.h"
#include "controls/form_fill.h"
#include "controls/form_styler.h"
#include "controls/graphic_control_bases.h"
#include "controls/resource_lists.h"
#include "controls/theme_library.h"
#include "drawing_test_support.h"
#include "framework/filer.h"
#include "framework/forms.h"

using drawing_test::Bitmap24;
using drawing_test::Pixel;
using ui_test::Drain;

namespace {

constexpr COLORREF FormColor = RGB(20, 140, 60);
// Differs from the form colours used below, so a pixel still showing it was not erased.
constexpr COLORREF Paper = RGB(1, 2, 3);

BOOL WINAPI ThemeIsActive() { return TRUE; }

// A theme library whose theme is active: the system draws gradient captions itself.
TLUXThemeLibrary ActiveTheme() {
  TLUXThemeLibrary library;
  library.IsThemeActive = ThemeIsActive;
  return library;
}

// A form with a caption of its own, its window made (not shown).
struct StyledForm {
  StyledForm() : form(nullptr) {
    ui_test::PlaceForm(form, 320, 200);
    form.SetCaption("Zelmora");
    form.SetColor(static_cast<TColor>(FormColor));
    form.HandleNeeded();
  }
  // Asks the window itself, where form.Caption() asks the form object, so a test can see whether
  // both show the same text. The buffer holds 63 characters and the terminating zero.
  std::string SystemCaption() const {
    char text[64] = {};
    GetWindowTextA(form.WindowHandle(), text, sizeof text);
    return text;
  }
  TForm form;
};

// The styler as it is on a system without a theme library (no gradient captions of its own).
std::unique_ptr<TLUXFormStyler> PlainStyler(TComponent* owner) {
  // The override ends when this function returns, so the styler has to settle the question of
  // system gradients while it is constructed.
  const TLUXThemeLibraryOverride noThemes(TLUXThemeLibrary{}, false);
  return std::make_unique<TLUXFormStyler>(owner);
}

TEST(FormStyler, StartsWithItsDefaultsAndHooksOnlyWhenEnabled) {
  StyledForm s;
  // Declared after the form, so the styler is destroyed first, while its owner and the hooked
  // window still exist.
  auto styler = PlainStyler(&s.form);
  EXPECT_EQ(styler->Options(), LUXDefaultFormStyleOptions);
  // 99 is 64 + 32 + 2 + 1, so four options are on by default.
  EXPECT_EQ(styler->Options().Bits(), 99u);
  EXPECT_EQ(styler->Colors(), 32);
  EXPECT_EQ(styler->PaintMode(), pcControl);
  EXPECT_EQ(styler->Alignment(), taLeftJustify);
  EXPECT_FALSE(styler->SystemGradient());
  EXPECT_FALSE(styler->Hooked()) << "made in code, it waits to be switched on";
  // The pair of calls guarantees a change to enabled whatever the starting value, and hooking
  // follows from that change.
  styler->SetEnabled(false);
  styler->SetEnabled(true);
  EXPECT_TRUE(styler->Hooked());
  EXPECT_EQ(styler->HookedWindow(), s.form.WindowHandle());
  styler->SetColors(255);
  EXPECT_EQ(styler->Colors(), 236);
  styler->SetColors(1);
  EXPECT_EQ(styler->Colors(), 2);

  const TLUXThemeLibraryOverride themed(ActiveTheme(), true);
  TLUXFormStyler another(&s.form);
  EXPECT_TRUE(another.SystemGradient()) << "an active theme draws gradient captions itself";
}

TEST(FormStyler, KeepsTheCaptionFromTheSystemWhileHooked) {
  StyledForm s;
  auto styler = PlainStyler(&s.form);
  // Without fsUseFormCaption the styler draws the text itself and leaves the window a single
  // space, so the system has nothing visible to draw over it.
  styler->SetOptions(LUXDefaultFormStyleOptions - TLUXFormStyleOptions{fsUseFormCaption});
  styler->SetEnabled(false);
  styler->SetEnabled(true);
  EXPECT_EQ(s.SystemCaption(), " ");
  EXPECT_EQ(s.form.Caption(), " ");
  EXPECT_EQ(styler->SavedCaption(), "Zelmora");
  // The text goes to the hooked window and not to the form object, which shows that the styler
  // catches it on the way and saves it.
  SetWindowTextA(s.form.WindowHandle(), "Zelmora Bank");
  EXPECT_EQ(s.SystemCaption(), " ");
  EXPECT_EQ(styler->SavedCaption(), "Zelmora Bank") << "a caption set meanwhile is the one drawn";
  styler->SetEnabled(false);
  EXPECT_EQ(s.SystemCaption(), "Zelmora Bank") << "letting go gives the real caption back";

  // With the form's caption in use nothing is hidden.
  styler->SetOptions(LUXDefaultFormStyleOptions);
  styler->SetEnabled(true);
  EXPECT_EQ(s.SystemCaption(), "Zelmora Bank");
  // Destroying a styler that is still hooked must leave the caption as it was.
  styler.reset();
  EXPECT_EQ(s.SystemCaption(), "Zelmora Bank");
}

// An owner-drawn styler reports each caption it paints.
struct PaintCounter {
  // Owner drawing sends the painting to the event, so counting the rectangles counts the paints
  // without reading the screen.
  explicit PaintCounter(TLUXFormStyler& styler) {
    styler.SetPaintMode(pcOwnerDraw);
    styler.OnPaint = [this](TObject*, TCanvas*, RECT rect) { Rects.push_back(rect); };
  }
  std::vector<RECT> Rects;
};

TEST(FormStyler, PaintsOnlyWhereTheSystemDoesNotDrawGradientsItself) {
  StyledForm s;
  s.form.Show();
  Drain();
  const TLUXThemeLibraryOverride themed(ActiveTheme(), true);
  TLUXFormStyler styler(&s.form);
  PaintCounter paints(styler);
  styler.SetEnabled(false);
  styler.SetEnabled(true);
  styler.PaintCaption(true);
  EXPECT_TRUE(paints.Rects.empty()) << "the system's gradient caption stays";
  // Without this option the styler paints even though the theme is active. Changing options can
  // repaint by itself, so the list is cleared before the call that is measured.
  styler.SetOptions(LUXDefaultFormStyleOptions - TLUXFormStyleOptions{fsCheckSystemGradient});
  paints.Rects.clear();
  styler.PaintCaption(true);
  ASSERT_EQ(paints.Rects.size(), 1u);
  RECT caption{}, text{};
  uint8_t flags = 0;
  CaptionRects(s.form.WindowHandle(), caption, text, flags);
  EXPECT_TRUE(EqualRect(&paints.Rects[0], &caption));
}

TEST(FormStyler, RepaintsForTheSettingsThatShowInItsMode) {
  StyledForm s;
  s.form.Show();
  Drain();
  auto styler = PlainStyler(&s.form);
  PaintCounter paints(*styler);
  styler->SetEnabled(false);
  styler->SetEnabled(true);
  // Hooking may already have painted, so counting starts from here.
  paints.Rects.clear();
  styler->SetColors(100);
  EXPECT_TRUE(paints.Rects.empty()) << "colours show only in the styler's own painting";
  styler->SetAlignment(taCenter);
  EXPECT_EQ(paints.Rects.size(), 1u);
  styler->Font()->SetName("Arial");
  EXPECT_EQ(paints.Rects.size(), 1u) << "the system's caption font is in use";
  styler->SetOptions(TLUXFormStyleOptions{fsUseFormCaption});
  styler->Font()->SetSize(14);
  // The new option set lacks fsUseDefaultFont. The count goes from 1 to 2 with the options and to
  // 3 with the font size, which had no effect while the system's font was in use.
  EXPECT_EQ(paints.Rects.size(), 3u) << "options repaint, and then so does the styler's own font";

  // An inactive caption keeps the system's look, unless the gradient is wanted there too.
  paints.Rects.clear();
  // The message is sent directly, so the test does not depend on which window really has the
  // focus.
  SendMessageA(s.form.WindowHandle(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_FALSE(styler->Active());
  EXPECT_TRUE(paints.Rects.empty());
  SendMessageA(s.form.WindowHandle(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_TRUE(styler->Active());
  EXPECT_EQ(paints.Rects.size(), 1u);
  SendMessageA(s.form.WindowHandle(), WM_NCACTIVATE, FALSE, 0);
  styler->SetOptions(TLUXFormStyleOptions{fsUseFormCaption, fsInactiveGradient});
  paints.Rects.clear();
  SendMessageA(s.form.WindowHandle(), WM_NCACTIVATE, FALSE, 0);
  EXPECT_EQ(paints.Rects.size(), 1u);
}

TEST(FormStyler, TheTextAvoidsTheCaptionButtonsAndTheIcon) {
  struct Case {
    const char* What;
    TFormBorderStyle Border;
    TBorderIcons Icons;
    bool Icon;
  };
  const Case cases[] = {
      {"sizeable with all buttons", bsSizeable, TBorderIcons{biSystemMenu, biMinimize, biMaximize}, true},
      {"dialog", bsDialog, TBorderIcons{biSystemMenu}, false},
      {"single, no system menu", bsSingle, TBorderIcons{}, false},
  };
  for (const Case& c : cases) {
    TForm form(nullptr);
    form.SetBorderStyle(c.Border);
    form.SetBorderIcons(c.Icons);
    form.SetBounds(0, 0, 300, 200);
    // Asking for the handle makes the window, so the border, icons and bounds have to be set
    // before this.
    const HWND window = form.Handle();
    RECT caption{}, text{};
    uint8_t flags = 0;
    CaptionRects(window, caption, text, flags);
    RECT bounds;
    GetWindowRect(window, &bounds);
    POINT client{0, 0};
    // The client origin in screen coordinates minus the window's corner gives the frame's width,
    // in the same window coordinates that CaptionRects uses.
    ClientToScreen(window, &client);
    EXPECT_EQ(caption.left, client.x - bounds.left) << c.What << ": inside the frame";
    EXPECT_EQ(caption.bottom - caption.top, GetSystemMetrics(SM_CYCAPTION) - 1) << c.What;
    EXPECT_LE(caption.bottom, client.y - bounds.top) << c.What << ": above the client area";
    EXPECT_EQ((flags & LUXCaptionIcon) != 0, c.Icon) << c.What;
    const int button = GetSystemMetrics(SM_CXSIZE);
    // A minimize button implies three button widths to keep clear, and a system menu alone implies
    // one. With buttons 36 wide and a caption ending at 292, the text must end by 292 - 3 * 36 =
    // 184 in the first case. With no buttons the text may run to the caption's edge.
    if (c.Icons.Contains(biMinimize))
      EXPECT_LE(text.right, caption.right - 3 * button) << c.What;
    else if (c.Icons.Contains(biSystemMenu))
      EXPECT_LE(text.right, caption.right - button) << c.What;
    else
      EXPECT_EQ(text.right, caption.right) << c.What;
    EXPECT_GT(text.left, caption.left) << c.What;
    if (c.Icon) {
      EXPECT_GE(text.left - caption.left, GetSystemMetrics(SM_CXSMICON)) << c.What;
    }
  }
}

TEST(FormStylerOnScreen, AnActiveCaptionShowsTheGradientAndTheText) {
  StyledForm s;
  // No icon and no buttons, so nothing but the gradient and the text is drawn at the places probed
  // below.
  s.form.SetBorderStyle(bsDialog);
  s.form.SetBorderIcons(TBorderIcons{});
  s.form.Show();
  Drain();
  auto styler = PlainStyler(&s.form);
  // Two colours give flat bands of exact system colours. A pixel in the text area that matches
  // neither must then belong to the text.
  styler->SetColors(2);
  // fsInactiveGradient makes the styler paint even when the test window did not become active; the
  // expected colours are chosen by the same state further down.
  styler->SetOptions(TLUXFormStyleOptions{fsUseDefaultFont, fsUseFormCaption, fsInactiveGradient});
  styler->SetEnabled(false);
  styler->SetEnabled(true);
  Drain();
  styler->PaintCaption(true);
  RECT caption{}, text{};
  uint8_t flags = 0;
  const HWND window = s.form.WindowHandle();
  CaptionRects(window, caption, text, flags);
  const HDC dc = GetWindowDC(window);
  // The bottom row is probed to stay clear of the letters. Right and bottom are exclusive, hence
  // the - 1.
  const COLORREF left = GetPixel(dc, caption.left, caption.bottom - 1);
  const COLORREF right = GetPixel(dc, caption.right - 1, caption.bottom - 1);
  const COLORREF start = GetSysColor(styler->Active() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  const COLORREF end =
      GetSysColor(styler->Active() ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  bool textShown = false;
  for (int x = text.left; x < text.left + 40; ++x)
    for (int y = caption.top; y < caption.bottom; ++y) {
      const COLORREF p = GetPixel(dc, x, y);
      textShown |= p != start && p != end;
    }
  ReleaseDC(window, dc);
  EXPECT_EQ(left, start);
  EXPECT_EQ(right, end);
  EXPECT_TRUE(textShown);
}

// ---------------------------------------------------------------------------------------------
// The form background

// A picture of 4 x 4 pixels, each of its own colour.
std::unique_ptr<TBitmap> Tile() {
  auto tile = Bitmap24(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) drawing_test::SetPixel24(*tile, x, y, RGB(10 + x * 40, 20 + y * 50, 200));
  return tile;
}

// The form is in the base class and so outlives the list. The fill belongs to the form and is
// deleted with it, after the list, so it must be able to lose the list it points to.
struct FilledForm : StyledForm {
  FilledForm() : list(&form) {
    auto tile = Tile();
    list.AddBitmap(tile.get());
    back = new TLUXBack(&form);
    back->SetEnabled(false);
    back->SetEnabled(true);
  }
  // Erases the form into a bitmap: the message's answer and the bitmap.
  std::pair<LRESULT, std::unique_ptr<TBitmap>> Erase() {
    RECT client;
    GetClientRect(form.WindowHandle(), &client);
    auto bitmap = Bitmap24(client.right, client.bottom, Paper);
    // The message carries the device context in its first parameter, so the form's own erasing and
    // the fill's both end up in this bitmap.
    const LRESULT r =
        SendMessageA(form.WindowHandle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmap->Canvas()->Handle()), 0);
    // GDI may hold drawing calls back in a batch; without the flush the pixels could be read
    // before they are drawn.
    GdiFlush();
    return {r, std::move(bitmap)};
  }
  TLUXBitmapList list;
  TLUXBack* back;
};

TEST(FormFill, TilesTheImageListsPictureOverTheClientArea) {
  FilledForm f;
  EXPECT_TRUE(f.back->DefaultFill());
  EXPECT_EQ(f.back->PaintMode(), pcControl);
  f.back->SetImageList(&f.list);
  auto [answer, bitmap] = f.Erase();
  EXPECT_EQ(answer, 1);
  // Column 1 gives 10 + 40 and row 2 gives 20 + 100. The next probe, (83, 37), wraps to tile pixel
  // (3, 1), RGB(130, 70, 200).
  EXPECT_EQ(Pixel(*bitmap, 1, 2), RGB(50, 120, 200));
  EXPECT_EQ(Pixel(*bitmap, 4 * 20 + 3, 4 * 9 + 1), RGB(130, 70, 200)) << "tiled";

  // No such picture: the form erases itself.
  f.back->SetListIndex(2);
  auto [plainAnswer, plain] = f.Erase();
  EXPECT_EQ(Pixel(*plain, 1, 2), FormColor);

  // A freed list is forgotten.
  auto* freed = new TLUXBitmapList(&f.form);
  f.back->SetImageList(freed);
  delete freed;
  EXPECT_EQ(f.back->ImageList(), nullptr);
  auto [afterAnswer, after] = f.Erase();
  EXPECT_EQ(Pixel(*after, 1, 2), FormColor);
}

TEST(FormFill, OwnerDrawnBackgroundsNeedTheirEvent) {
  FilledForm f;
  f.back->SetPaintMode(pcOwnerDraw);
  auto [answer, bitmap] = f.Erase();
  EXPECT_EQ(Pixel(*bitmap, 5, 5), FormColor) << "without OnPaint the form erases as usual";

  std::vector<RECT> painted;
  // The handler draws only a 3 x 3 corner, so a probe at (10, 10) shows what was put there before
  // the event.
  f.back->OnPaint = [&](TObject* sender, TCanvas* canvas, RECT rect) {
    EXPECT_EQ(sender, f.back);
    painted.push_back(rect);
    canvas->Brush()->SetColor(static_cast<TColor>(RGB(250, 0, 0)));
    canvas->FillRect(RECT{0, 0, 3, 3});
  };
  f.form.SetColor(static_cast<TColor>(RGB(0, 0, 250)));
  auto [drawnAnswer, drawn] = f.Erase();
  EXPECT_EQ(drawnAnswer, 1);
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].right, f.form.ClientWidth());
  EXPECT_EQ(Pixel(*drawn, 1, 1), RGB(250, 0, 0));
  EXPECT_EQ(Pixel(*drawn, 10, 10), RGB(0, 0, 250)) << "the form's colour under the event's drawing";
  // With the default fill off nothing is painted before the event, so the bitmap's initial colour
  // remains outside the corner.
  f.back->SetDefaultFill(false);
  auto [bareAnswer, bare] = f.Erase();
  EXPECT_EQ(Pixel(*bare, 10, 10), Paper);
}

// A transparent windowless control that counts the background changes it hears of.
class TBackUser : public TLUXGraphicControl {
 public:
  explicit TBackUser(TComponent* owner) : TLUXGraphicControl(owner) {}
  void BackUpdate() override { ++Updates; }
  int Updates = 0;
};

TEST(FormFill, IsTheFormsBackgroundProviderWithoutAPictureOfItsOwn) {
  FilledForm f;
  auto* user = new TBackUser(&f.form);
  user->SetParent(&f.form);
  auto* other = new TLUXCustomControl(&f.form);
  other->SetParent(&f.form);
  // Starts as true, so the false checked below proves that the call wrote an answer.
  bool parentIsProvider = true;
  EXPECT_EQ(FindBackgroundProvider(&f.form, parentIsProvider), static_cast<ILUXBackground*>(f.back));
  EXPECT_FALSE(parentIsProvider);
  EXPECT_FALSE(user->BackMapped()) << "the fill keeps no picture";
  EXPECT_EQ(user->BackBitmap(), nullptr);
  // Both controls registered when they were given their parent, in that order, although nothing
  // was switched on for them.
  EXPECT_EQ(f.back->BackControlCount(), 2);
  EXPECT_EQ(f.back->BackControl(0), user);

  f.back->BackUpdate();
  EXPECT_EQ(user->Updates, 1);
  f.form.SetBounds(0, 0, 330, 210);
  EXPECT_EQ(user->Updates, 2) << "sizing the form moves the background under its controls";
  // The earlier resize raised the count from 1 to 2; after switching off, another change of size
  // must leave it there.
  f.back->SetEnabled(false);
  f.form.SetBounds(0, 0, 340, 220);
  EXPECT_EQ(user->Updates, 2) << "a switched-off fill watches nothing";
}

TEST(FormFill, StoredFormsKeepTheFillAndHookItAfterReading) {
  RegisterClass(TLUXBitmapList::StaticClass());
  TForm form(nullptr);
  // ImageList refers to another component by name, so reading has to connect the two. Index 3 is
  // kept although the list is empty: it is stored as given and not limited to the pictures
  // present.
  ReadComponentFromText(&form,
                        "object F: TForm\n"
                        "  object Pictures: TLUXBitmapList\n  end\n"
                        "  object Back: TLUXBack\n"
                        "    DefaultFill = False\n    ImageList = Pictures\n    ListIndex = 3\n"
                        "    PaintMode = pcOwnerDraw\n  end\nend\n",
                        "fill");
  auto* back = dynamic_cast<TLUXBack*>(form.FindComponent("Back"));
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->DefaultFill());
  EXPECT_EQ(back->ImageList(), form.FindComponent("Pictures"));
  EXPECT_EQ(back->ListIndex(), 3);
  EXPECT_EQ(back->PaintMode(), pcOwnerDraw);
  // Here no call to SetEnabled is needed, unlike for a fill made in code.
  EXPECT_TRUE(back->Hooked()) << "a fill read with its form watches it at once";
}

}  // namespace
