// Menu items and popup menus of skinned windows: a window's own owner-drawn items measured and
// drawn by the skin (or left to the window for low identifiers), and the 3-pixel border of a
// popup menu cut from the skin's menu background.
#include <string>
#include <vector>

#include "skin/menu_items.h"
#include "skin/skin_model.h"
#include "skin_window_fixture.h"

namespace {

using MenuItemsTest = SkinWindowTest;

TEST_F(MenuItemsTest, AWindowsOwnItemIsMeasuredAndDrawnByTheSkinUnlessItsNumberIsTheWindowsOwn) {
  ShowSkinnedForm("FormItemsOwner");
  HMENU drop = CreatePopupMenu();
  AppendMenuA(drop, MF_STRING, 5000, "Five thousand");
  AppendMenuA(drop, MF_STRING, 3000, "Three thousand");
  HMENU menu = CreateMenu();
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(drop), "&File");
  const HWND window = MakeWindow("SkinItemsWindow", WS_OVERLAPPEDWINDOW, 0, nullptr, 300, 200, menu);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; }));
  TSkinnedForm* skinned = RunningSkin(window);
  skinned->TrackedMenu = drop;

  const auto measure = [&](UINT id) {
    MEASUREITEMSTRUCT m{};
    m.CtlType = ODT_MENU;
    m.itemID = id;
    m.itemWidth = 77;
    m.itemHeight = 55;
    const LRESULT handled = SendMessageA(window, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&m));
    return std::make_pair(handled, SIZE{static_cast<LONG>(m.itemWidth), static_cast<LONG>(m.itemHeight)});
  };
  // The text in the screen's menu font, 26 wider (the skin has no item picture, so no margin).
  HDC dc = GetDC(window);
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectA(&metrics.lfMenuFont);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE text{};
  GetTextExtentPoint32A(dc, "Five thousand", 13, &text);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(window, dc);

  const auto skinnedItem = measure(5000);
  EXPECT_EQ(skinnedItem.first, 1);
  EXPECT_EQ(skinnedItem.second.cx, text.cx + 26);
  EXPECT_EQ(skinnedItem.second.cy, text.cy + 4);
  // An item with no text (here: not in the menu) is a short one.
  const auto empty = measure(6000);
  EXPECT_EQ(empty.second.cx, 26);
  EXPECT_EQ(empty.second.cy, 8);
  // Number 3000 is the window's own: its procedure (the default one) leaves the sizes alone.
  const auto own = measure(3000);
  EXPECT_EQ(own.first, 0);
  EXPECT_EQ(own.second.cx, 77);
  EXPECT_EQ(own.second.cy, 55);

  // Drawn: without item pictures, filled with the skin's menu colour, or its highlight when
  // selected.
  const TSkinModel& skin = skinned->SkinData->Skin();
  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(120, 20, 1, 32, nullptr);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  for (const bool selected : {false, true}) {
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_MENU;
    d.itemID = 5000;
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = selected ? ODS_SELECTED : 0;
    d.hwndItem = reinterpret_cast<HWND>(drop);
    d.hDC = memory;
    d.rcItem = RECT{0, 0, 120, 20};
    EXPECT_EQ(SendMessageA(window, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&d)), 1);
    GdiFlush();
    EXPECT_EQ(GetPixel(memory, 118, 1), SkinColourToRGB(selected ? skin.Hilight : skin.Menu)) << selected;
  }
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// The coded test skin with a menu background: its outer 3-pixel ring one colour, its inside
// another, margins of 3 so that the ring stays put at any size.
Bytes SkinWithMenuBackground() {
  std::string ini = TestSkinIni();
  ini += "[MenuBackground]\nImage=menubg.bmp\nLeftWidth=3\nTopHeight=3\nRightWidth=3\nBottomHeight=3\n";
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) pixels.push_back(x < 3 || y < 3 || x > 8 || y > 8 ? 0xC01020 : 0x20C010);
  return MakeSkinFile({
      {"coded.ini", ToBytes(ini)},
      {"left.bmp", MakeStripBmp(kLeft, 40, 2, {0x00FF01, 0x00FE01})},
      {"right.bmp", MakeStripBmp(kRight, 40, 2, {0x0000FF, 0x0101FE})},
      {"top.bmp", MakeSolidBmp(60, kTop * 2, 0xFF0000)},
      {"bottom.bmp", MakeSolidBmp(60, kBottom * 2, 0xFFFF00)},
      {"close.bmp", MakeStripBmp(16, 14, 4, {0x101010, 0x202020, 0x303030, 0x404040})},
      {"custom.bmp", MakeStripBmp(16, 14, 4, {0x505050, 0x606060, 0x707070, 0x808080})},
      {"menubg.bmp", MakeBmp24(12, 12, pixels)},
  });
}

HWND popupSeen = nullptr;
std::vector<COLORREF> ringSeen;
int probesLeft = 0;
void CALLBACK ProbePopup(HWND, UINT, UINT_PTR id, DWORD) {
  HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) {
    // A safety net against a menu that would stay open, not a measure of speed.
    if (--probesLeft < 0) EndMenu();
    return;
  }
  KillTimer(nullptr, id);
  popupSeen = popup;
  RECT r{};
  GetWindowRect(popup, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  HDC dc = GetWindowDC(popup);
  for (const POINT p : {POINT{0, 0}, POINT{2, h / 2}, POINT{w - 1, h - 1}, POINT{w / 2, h - 3}, POINT{w - 3, 2}})
    ringSeen.push_back(GetPixel(dc, p.x, p.y));
  ReleaseDC(popup, dc);
  EndMenu();
}

// A popup menu's loop ends when another window takes the focus: this test runs alone.
using PopupMenuFocus = SkinWindowTest;

TEST_F(PopupMenuFocus, APopupMenuWearsTheBorderOfTheSkinsMenuBackground) {
  TForm* form = Keep(MakeSkinnedForm(SkinnedFormText("FormPopupBorder", "sfMainform", SkinWithMenuBackground())));
  form->Show();
  const HWND window = form->Handle();
  ASSERT_TRUE(PumpUntil([&] { return RunningSkin(window) != nullptr; }));
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 5000, "First");
  AppendMenuA(menu, MF_STRING, 5001, "Second");
  popupSeen = nullptr;
  ringSeen.clear();
  probesLeft = 150;
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, ProbePopup);
  RECT r{};
  GetWindowRect(window, &r);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, r.left + 40, r.top + 60, 0, window, nullptr);
  KillTimer(nullptr, timer);
  DestroyMenu(menu);
  ASSERT_NE(popupSeen, nullptr) << "the popup was never seen";
  for (std::size_t i = 0; i < ringSeen.size(); ++i) EXPECT_EQ(ringSeen[i], RGB(0xC0, 0x10, 0x20)) << "probe " << i;
}

}  // namespace
