/*
 * Draws button faces into a small off-screen bitmap and checks single pixels, the content
 * rectangle and the returned flag. DrawFace is the way in for each test: it fills a bitmap with a
 * marker colour, runs the classic or the themed painter over it and hands back what came out. The
 * tests probe that result against tables or compare two drawings pixel by pixel. The test of the
 * themed look puts an empty theme library in place near its end, so its checks that need a theme
 * have to come before that.
 */
#include "gtest_win.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/button_faces.h"
#include "controls/theme_library.h"
#include "drawing_test_support.h"

using namespace drawing_test;

namespace {

// The rectangles in the tables are written out for this size: an inset of 3 gives 3,3,37,21.
// Changing either number means reworking them.
constexpr int W = 40, H = 24;
constexpr COLORREF Under = RGB(255, 0, 255);     // what lies under the button
constexpr COLORREF Face = RGB(120, 140, 160);    // the button's colour
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Grey = RGB(128, 128, 128);

struct Drawn {
  std::unique_ptr<TBitmap> Bitmap;
  RECT Content;
  bool Result;
};

// The hot flag is passed apart from the state, as the two can differ: a latched face, state 3, is
// drawn both with the mouse above it and without.
Drawn DrawFace(TLUXUserButtonStyle style, uint8_t state, uint16_t flags, bool hot = false, bool themed = false) {
  // Content goes in as the whole face; the painter changes it in place to the area left for the
  // content.
  Drawn d{Bitmap24(W, H, Under), RECT{0, 0, W, H}, false};
  TCanvas* canvas = d.Bitmap->Canvas();
  if (themed)
    d.Result = DrawThemedButtonFace(GetDesktopWindow(), canvas, hot, static_cast<TColor>(Face), flags, state, style,
                                    d.Content);
  else
    d.Result = DrawButtonFace(canvas, hot, d.Content, static_cast<TColor>(Face), flags, state, style);
  // GDI may hold drawing calls back in a batch; this carries them out before the pixels are read.
  GdiFlush();
  return d;
}

std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

bool SamePixels(TBitmap& a, TBitmap& b) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (Pixel(a, x, y) != Pixel(b, x, y)) return false;
  return true;
}

// The latched look: the button's colour checkered with white.
void ExpectChecker(TBitmap& bitmap, int x, int y, const std::string& name) {
  // White falls where x and y are both even or both odd: at (20, 12) white is expected and at (21,
  // 12) the face colour. Testing two neighbours makes a solid fill of either colour fail.
  EXPECT_EQ(Pixel(bitmap, x, y), (x % 2 == y % 2) ? White : Face) << name << " at " << x << "," << y;
  EXPECT_EQ(Pixel(bitmap, x + 1, y), (x % 2 == y % 2) ? Face : White) << name << " at " << x + 1 << "," << y;
}

struct Probe {
  int X, Y;
  COLORREF Color;
};

TEST(ButtonFaces, EveryStateOfTheClassicStylesDrawsItsLook) {
  const COLORREF highlight = Sys(COLOR_BTNHIGHLIGHT), shadow = Sys(COLOR_BTNSHADOW), dark = Sys(COLOR_3DDKSHADOW);
  const COLORREF sysFace = Sys(COLOR_BTNFACE);
  // In the rows state 0 is up, 2 hot, 3 latched and 4 pressed.
  struct Case {
    const char* Name;
    TLUXUserButtonStyle Style;
    uint8_t State;
    bool Hot;
    uint16_t Flags;
    std::vector<Probe> Probes;
    bool Checkered;
    std::string Content;
  };
  // An inset of 3 on 40 x 24 leaves 3,3,37,21. A face that is down moves its content one pixel
  // right and down without resizing it, giving 4,4,38,22. The win31 rows start from an inset of 4,
  // so they go from 4,4,36,20 to 5,5,37,21.
  const Case cases[] = {
      // The standard face: raised; pressed or latched in a black and grey frame.
      {"win40 up", ubsWin40, 0, false, 0, {{0, 0, highlight}, {W - 1, H - 1, dark}, {20, 12, Face}}, false, "3,3,37,21"},
      {"win40 pressed", ubsWin40, 4, false, 0, {{0, 0, Black}, {W - 1, H - 1, Black}, {1, 1, Grey}, {20, 12, Face}},
       false, "4,4,38,22"},
      {"win40 latched", ubsWin40, 3, false, 0, {{0, 0, Black}, {1, 1, Grey}}, true, "4,4,38,22"},
      {"win40 focused", ubsWin40, 0, false, LUXFaceFocused, {{0, 0, dark}, {W - 1, H - 1, dark}}, false, "3,3,37,21"},
      {"win40 default", ubsWin40, 0, false, LUXFaceDefault, {{0, 0, dark}, {W - 1, 0, dark}}, false, "3,3,37,21"},
      {"win40 full 3-D pressed, sunken", ubsWin40, 4, false, LUXFaceWin40Full3D | LUXFaceSunkenEdge,
       {{0, 0, shadow}, {W - 1, H - 1, highlight}}, false, "4,4,38,22"},
      // Flat faces show edges only when the mouse is above them or they are pressed.
      {"flat up", ubsFlat, 0, false, 0, {{0, 0, Face}, {W - 1, H - 1, Face}, {20, 12, Face}}, false, "3,3,37,21"},
      {"flat hot", ubsFlat, 2, true, 0, {{0, 0, highlight}, {W - 1, H - 1, shadow}, {20, 12, Face}}, false,
       "3,3,37,21"},
      {"flat pressed", ubsFlat, 4, true, 0, {{0, 0, shadow}, {W - 1, H - 1, highlight}}, false, "4,4,38,22"},
      {"flat latched", ubsFlat, 3, false, 0, {{0, 0, shadow}}, true, "4,4,38,22"},
      {"flat latched and hot: no checker", ubsFlat, 3, true, 0, {{20, 12, Face}, {21, 12, Face}}, false, "4,4,38,22"},
      {"navigator hot: a frame first", ubsNavigator, 2, true, 0, {{0, 0, Black}, {1, 1, highlight}}, false,
       "3,3,37,21"},
      // Explorer faces leave their background alone.
      {"explorer up", ubsExplorer, 0, false, 0, {{0, 0, Under}, {20, 12, Under}}, false, "3,3,37,21"},
      {"explorer pressed", ubsExplorer, 4, false, 0, {{0, 0, shadow}, {20, 12, Under}}, false, "4,4,38,22"},
      {"classic up", ubsClassic, 0, false, 0, {{0, 0, Black}, {1, 1, highlight}, {20, 12, Face}}, false, "3,3,37,21"},
      {"classic pressed", ubsClassic, 4, false, 0, {{0, 0, Black}, {1, 1, Grey}, {20, 1, Grey}, {1, 12, Grey}},
       false, "4,4,38,22"},
      {"integrated up", ubsIntegrated, 0, false, 0, {{0, 0, sysFace}, {W - 1, H - 1, Black}, {1, 1, White},
                                                     {W - 2, H - 2, Grey}}, false, "3,3,37,21"},
      {"integrated pressed", ubsIntegrated, 4, false, 0, {{0, 0, Grey}, {W - 1, H - 1, Grey}}, false, "4,4,38,22"},
      {"win31 with its corners cleared", ubsWin31, 0, false, LUXFaceWin31Corners,
       {{0, 0, sysFace}, {1, 0, dark}, {W - 1, H - 1, sysFace}}, false, "4,4,36,20"},
      {"win31 pressed", ubsWin31, 4, false, 0, {{0, 0, dark}}, false, "5,5,37,21"},
      {"win40 extended pressed", ubsWin40Ext, 4, false, 0, {{0, 0, shadow}}, false, "4,4,38,22"},
      {"win40 extended filling its middle", ubsWin40Ext, 0, false, LUXFaceFillInterior,
       {{0, 0, highlight}, {20, 12, sysFace}}, false, "3,3,37,21"},
      // Office faces get no edges here; their theme or their flat look draws them.
      {"office up", ubsOffice, 0, false, 0, {{0, 0, Face}, {20, 12, Face}}, false, "3,3,37,21"},
  };
  for (const Case& c : cases) {
    // A fresh bitmap for each row, so no pixel of an earlier look can satisfy a probe.
    Drawn d = DrawFace(c.Style, c.State, c.Flags, c.Hot);
    EXPECT_TRUE(d.Result) << c.Name;
    for (const Probe& p : c.Probes)
      EXPECT_EQ(Pixel(*d.Bitmap, p.X, p.Y), p.Color) << c.Name << " at " << p.X << "," << p.Y;
    if (c.Checkered) ExpectChecker(*d.Bitmap, 20, 12, c.Name);
    EXPECT_EQ(Show(d.Content), c.Content) << c.Name;
  }
}

TEST(ButtonFaces, DisabledAndHotStatesOfTheStandardFaceLookUp) {
  // The classic standard face has no look of its own for these states (the caption shows them).
  Drawn up = DrawFace(ubsWin40, 0, 0);
  for (uint8_t state : {uint8_t(1), uint8_t(2), uint8_t(5)}) {
    // State 2 also passes the hot flag; for this style even both together must not change the
    // picture.
    Drawn other = DrawFace(ubsWin40, state, 0, state == 2);
    EXPECT_TRUE(SamePixels(*up.Bitmap, *other.Bitmap)) << "state " << int(state);
  }
  // States 6 and 7 look pressed.
  Drawn pressed = DrawFace(ubsWin40, 4, 0);
  for (uint8_t state : {uint8_t(6), uint8_t(7)}) {
    Drawn other = DrawFace(ubsWin40, state, 0);
    EXPECT_TRUE(SamePixels(*pressed.Bitmap, *other.Bitmap)) << "state " << int(state);
  }
}

// Draws the same face with and without focus and looks only at the differences, so the colours of
// the dotted line need not be known.
TEST(ButtonFaces, TheFocusRectangleStandsThreePixelsInOrFourWhenPressed) {
  for (uint8_t state : {uint8_t(0), uint8_t(4)}) {
    const int inset = state == 4 ? 4 : 3;
    Drawn plain = DrawFace(ubsFlat, state, 0);
    Drawn focused = DrawFace(ubsFlat, state, LUXFaceFocused);
    // The dotted frame changes every other pixel of its ring, and nothing inside it.
    auto changed = [&](int x, int y) { return Pixel(*focused.Bitmap, x, y) != Pixel(*plain.Bitmap, x, y); };
    int onRing = 0, inside = 0;
    // Walks the top edge of the ring; each changed pixel adds 1. Up that is 34 pixels, from x = 3
    // to 36, pressed 32, from 4 to 35.
    for (int x = inset; x < W - inset; ++x) onRing += changed(x, inset);
    // Two rows inside: the one just below the edge and the middle one. The outermost columns are
    // left out so that the sides of the ring are not counted.
    for (int x = inset + 1; x < W - inset - 1; ++x) inside += changed(x, inset + 1) + changed(x, 12);
    // Every other pixel means about 17 of 34 or 16 of 32; the tolerance of one allows the dots to
    // begin on either pixel.
    EXPECT_NEAR(onRing, (W - 2 * inset) / 2, 1) << int(state);
    EXPECT_EQ(inside, 0) << int(state);
    EXPECT_FALSE(changed(inset - 1, 12)) << int(state);
  }
}

// Runs the themed painter without LUXFaceThemed, so the Office styles take their flat look. Unlike
// the classic faces, these give the content the whole rectangle and only move it by one pixel when
// down: 0,0,40,24 becomes 1,1,41,25, which reaches past the bitmap's edge.
TEST(ButtonFaces, OfficeFacesWithoutTheThemeAreDrawnFlat) {
  const COLORREF frame = RGB(49, 105, 198);
  struct Case {
    const char* Name;
    TLUXUserButtonStyle Style;
    uint8_t State;
    bool Hot;
    COLORREF Edge, Inside;
    std::string Content;
  };
  const Case cases[] = {
      {"up", ubsOffice, 0, false, Face, Face, "0,0,40,24"},
      {"hot", ubsOffice, 2, true, frame, RGB(198, 211, 239), "0,0,40,24"},
      {"pressed", ubsOffice, 4, false, frame, RGB(214, 223, 247), "1,1,41,25"},
      {"latched and hot", ubsOffice, 3, true, frame, RGB(141, 168, 224), "1,1,41,25"},
      {"transparent, up: nothing", ubsOfficeTransp, 0, false, Under, Under, "0,0,40,24"},
      {"transparent, hot", ubsOfficeTransp, 2, true, frame, RGB(198, 211, 239), "0,0,40,24"},
  };
  for (const Case& c : cases) {
    Drawn d = DrawFace(c.Style, c.State, 0, c.Hot, true);
    // False even in the rows where a frame is drawn, so the result does not say whether anything
    // was painted.
    EXPECT_FALSE(d.Result) << c.Name;
    EXPECT_EQ(Pixel(*d.Bitmap, 0, 0), c.Edge) << c.Name;
    EXPECT_EQ(Pixel(*d.Bitmap, 20, 12), c.Inside) << c.Name;
    EXPECT_EQ(Show(d.Content), c.Content) << c.Name;
  }
  // Other styles without the theme are the classic faces.
  Drawn themedless = DrawFace(ubsWin40, 4, 0, false, true);
  Drawn classic = DrawFace(ubsWin40, 4, 0);
  EXPECT_TRUE(themedless.Result);
  EXPECT_TRUE(SamePixels(*themedless.Bitmap, *classic.Bitmap));
}

TEST(ButtonFaces, TheThemeDrawsEachStateOfAPushButton) {
  // IsThemeActive may be unset, so it is tested before the call. Without an active theme the
  // comparisons below would mean nothing, hence an assertion that ends the test.
  ASSERT_TRUE(ThemeLibrary().IsThemeActive && ThemeLibrary().IsThemeActive()) << "the test prefix has a theme";
  std::vector<Drawn> states;
  for (uint8_t state = 0; state <= 4; ++state) {
    states.push_back(DrawFace(ubsWin40, state, LUXFaceThemed, state == 2, true));
    EXPECT_TRUE(states.back().Result) << int(state);
    EXPECT_NE(Pixel(*states.back().Bitmap, 20, 12), Under) << int(state) << ": the part covers the face";
    EXPECT_EQ(Show(states.back().Content), "0,0,40,24") << "a themed face keeps its rectangle";
  }
  // Wine's theme draws a disabled button's face as an enabled one (its text differs).
  EXPECT_FALSE(SamePixels(*states[0].Bitmap, *states[2].Bitmap)) << "hot differs from up";
  EXPECT_TRUE(SamePixels(*states[3].Bitmap, *states[4].Bitmap)) << "latched and pressed are the pressed part";
  EXPECT_FALSE(SamePixels(*states[0].Bitmap, *states[4].Bitmap)) << "pressed differs from up";
  // The combo box's button and the toolbar button are parts of their own classes.
  for (TLUXUserButtonStyle style : {ubsCombo, ubsFlat}) {
    // The classic drawing serves as the contrast: if the theme were skipped, both bitmaps would
    // come out alike.
    Drawn themed = DrawFace(style, 2, LUXFaceThemed, true, true);
    Drawn classic = DrawFace(style, 2, 0, true);
    EXPECT_TRUE(themed.Result) << LUXUserButtonStyleInfo.NameOf(style);
    EXPECT_FALSE(SamePixels(*themed.Bitmap, *classic.Bitmap)) << LUXUserButtonStyleInfo.NameOf(style);
  }

  // A system without the theme library draws the classic or flat faces instead.
  TLUXThemeLibraryOverride none(TLUXThemeLibrary{}, false);
  // LUXFaceThemed is still set, but with an empty library the pressed face gets the black frame of
  // the classic look.
  Drawn classic = DrawFace(ubsWin40, 4, LUXFaceThemed, false, true);
  EXPECT_TRUE(classic.Result);
  EXPECT_EQ(Pixel(*classic.Bitmap, 0, 0), Black);
  Drawn office = DrawFace(ubsOffice, 2, LUXFaceThemed, true, true);
  EXPECT_FALSE(office.Result);
  EXPECT_EQ(Pixel(*office.Bitmap, 20, 12), RGB(198, 211, 239));
}

}  // namespace
