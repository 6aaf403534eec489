/*
 * Checks the path from a packed skin file to a TSkinModel: the file is unpacked into members,
 * skin.ini describes the elements, and the bitmap members it names become their pictures. Most
 * tests build a small file from ini text and generated bitmaps whose plain colours show which
 * frame a pixel came from; the last ones use the game's own skin. Loading ends in one of three
 * ways: true with SkinPending cleared, false with a message for an archive of the wrong version,
 * or an ESkinFileError for damaged or oversized content.
 */
#include "skin/skin_parser.h"

#include <cstdint>
#include <string>
#include <vector>

#include "gtest_win.h"
#include "skin/skin_message.h"
#include "skin_test_support.h"

namespace {

// A system colour has the top bit set and the system index in the low bits, so COLOR_BTNFACE,
// index 15, is 0x8000000F. It stays apart from a plain RGB value, which leaves the top byte zero.
constexpr TSkinColour Sys(int index) { return static_cast<TSkinColour>(0x80000000u + index); }

// Packs the text as skin.ini in front of the given bitmaps and loads the result. The check inside
// cannot be fatal, since the function returns a value, so after a failed load the caller still
// gets a model. The file bytes are gone on return, so the model must not point into them.
TSkinModel Parse(const std::string& ini, std::vector<SkinMember> bitmaps = {}) {
  bitmaps.insert(bitmaps.begin(), SkinMember{"skin.ini", ToBytes(ini)});
  TSkinModel model;
  const Bytes file = MakeSkinFile(bitmaps);
  EXPECT_TRUE(LoadSkinModel(file.data(), file.size(), model));
  return model;
}

TEST(ParseSkinTest, ASkinWithoutSectionsTakesEveryDefault) {
  const TSkinModel model = Parse("");
  EXPECT_FALSE(model.SkinPending);
  EXPECT_EQ(model.ButtonFace, Sys(COLOR_BTNFACE));
  // With no value of its own, Menubar follows ButtonFace and not a system colour.
  EXPECT_EQ(model.Menubar, model.ButtonFace);
  EXPECT_EQ(model.ButtonDkShadow, Sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(model.TitleTextNoActive, Sys(COLOR_INACTIVECAPTIONTEXT));
  EXPECT_TRUE(model.CustomColourTable.empty());
  EXPECT_EQ(model.Customcolors[9], 0xFFFFFF);
  // These six elements always come with a parsed model, while the optional ones below stay null
  // until the description names them.
  ASSERT_TRUE(model.Title && model.Buttons && model.Left && model.Right && model.Top && model.Bottom);
  EXPECT_TRUE(model.Left->Image.Empty());
  EXPECT_EQ(model.Left->FrameCount, 1);
  EXPECT_EQ(model.Left->Tile, 1);
  EXPECT_EQ(model.Left->Trans, 1);
  EXPECT_EQ(model.Title->FontHeight, 14);
  EXPECT_EQ(model.Title->ActiveTextColour, TDataSkinTitle::NoTextColour);
  EXPECT_EQ(model.Title->FrameCount, 2);
  EXPECT_EQ(model.Buttons->FrameCount, 5);
  EXPECT_EQ(model.Buttons->RadioButtonFrame, 4);
  EXPECT_FALSE(model.Progress || model.MenuBar || model.Tabs || model.ComboButton ||
               model.ScrollbarElement || model.HorzScrollThumb || model.ToolBarBackground);
  // Only the three buttons of a maximised child window.
  ASSERT_EQ(model.CaptionButtons.size(), 3u);
  EXPECT_EQ(model.CaptionButtons[0]->Action, 7);
  EXPECT_EQ(model.CaptionButtons[2]->Action, 9);
  EXPECT_EQ(model.CaptionButtons[2]->Visibility1, 100);
  EXPECT_EQ(model.CaptionButtons[2]->FrameCount, 4);
  EXPECT_NE(model.ButtonFaceBrush.Get(), nullptr);
}

TEST(ParseSkinTest, ColoursCustomColourSectionsAndCustomcolors) {
  // Colour numbers may be parted by spaces or commas, and both spellings of the colour sections
  // are numbered in one table.
  const TSkinModel model = Parse(
      "[Colours]\nButtonFace=10 20 30\nMenuText=1,2,3\nButtonText=255 128\n"
      "[Colour0]\ncolor=5 6 7\n[COLOUR1]\n[Customcolors]\nColor3=9 8 7\n"
      "[Buttons]\nNormalColour2=4 4 4\n");
  EXPECT_EQ(model.ButtonFace, SkinRGB(10, 20, 30));
  EXPECT_EQ(model.Menubar, SkinRGB(10, 20, 30));
  EXPECT_EQ(model.MenuText, SkinRGB(1, 2, 3));
  // Two numbers do not make a colour: of 255 128 only the first is kept, giving 255, 0, 0 and not
  // 255, 128, 0.
  EXPECT_EQ(model.ButtonText, SkinRGB(255, 0, 0));
  EXPECT_EQ(model.WindowText, Sys(COLOR_WINDOWTEXT));
  // The second section has no colour key, yet it keeps its place in the table with the window text
  // colour, so later indexes do not shift.
  EXPECT_EQ(model.CustomColourTable, (std::vector<TSkinColour>{SkinRGB(5, 6, 7), Sys(COLOR_WINDOWTEXT)}));
  EXPECT_EQ(model.Customcolors[3], SkinRGB(9, 8, 7));
  EXPECT_EQ(model.Customcolors[0], 0xFFFFFF);
  // Element colours default to ButtonText, read after the colours.
  EXPECT_TRUE(model.Buttons->NormalColour2Given);
  // PressedColour2 holds a usable value either way, so only this flag tells a written colour from
  // the default.
  EXPECT_FALSE(model.Buttons->PressedColour2Given);
  EXPECT_EQ(model.Buttons->NormalColour2, SkinRGB(4, 4, 4));
  EXPECT_EQ(model.Buttons->PressedColour2, SkinRGB(255, 0, 0));
  // Unlike NormalColour2, this one does not fall back to ButtonText but stays at -1.
  EXPECT_EQ(model.Buttons->NormalColour, -1);
}

TEST(ParseSkinTest, CaptionButtonsTheirFrameCountsAndTheChildWindowButtons) {
  // Section names match in any letter case. Button9 names no picture and yields no button, and the
  // four sections at the end that start with Button but have no number are not caption buttons.
  const TSkinModel model = Parse(
      "[Button0]\nButtonImage=narrow.bmp\nXcoord=27\n"
      "[BUTTON1]\nButtonImage=wide.bmp\nAction=1\n"
      "[button2]\nButtonImage=narrow.bmp\nAction=3\n"
      "[Button9]\nAction=-1\n"
      "[Button8]\nAction=-1\nVisibility=0\nButtonImage=narrow.bmp\n"
      "[Button7]\nButtonImage=wide.bmp\nframe=4\n"
      "[Buttons]\n[Button]\n[Button.Radio]\n[Button.CheckBox]\n"
      "[MDICONTROLS]\nImage=mdi.bmp\n",
      {{"narrow.bmp", MakeSolidBmp(57, 19, 1)},
       {"wide.bmp", MakeSolidBmp(120, 19, 2)},
       {"mdi.bmp", MakeStripBmp(5, 3, 12, {0x10, 0x11, 0x12, 0x13, 0x20, 0x21, 0x22, 0x23,
                                           0x30, 0x31, 0x32, 0x33})}});
  // Five buttons from the description, then the three child-window buttons, which come last. The
  // order is that of the sections, not of their numbers, so Button8 precedes Button7.
  ASSERT_EQ(model.CaptionButtons.size(), 5u + 3u);
  const auto& b = model.CaptionButtons;
  EXPECT_EQ(b[0]->Name, "BUTTON0");
  EXPECT_EQ(b[0]->FrameCount, 3);  // 57 / 19 = 3.0
  EXPECT_EQ(b[0]->Xcoord, 27);
  EXPECT_EQ(b[0]->CombineOp, -1);
  EXPECT_EQ(b[1]->FrameCount, 6);  // 120 / 19 > 3.8
  EXPECT_EQ(b[2]->Name, "BUTTON2");
  EXPECT_TRUE(b[2]->Image.Empty());  // shows the window's icon
  EXPECT_EQ(b[3]->Name, "BUTTON8");
  EXPECT_EQ(b[3]->Visibility1, -1);
  // By its proportions, 57 / 19 = 3.0, this picture would count as three frames; the action of -1
  // makes it six.
  EXPECT_EQ(b[3]->FrameCount, 6);  // a negative action
  EXPECT_EQ(b[4]->Name, "BUTTON7");
  // The written frame=4 goes before the proportions, which gave six frames for the same picture in
  // BUTTON1.
  EXPECT_EQ(b[4]->FrameCount, 4);
  EXPECT_FALSE(b[4]->Image.Empty());
  // The child-window buttons take four cells each of the 12-cell strip.
  for (int k = 0; k < 3; ++k) {
    const TDataSkinSysButton& extra = *b[5 + k];
    EXPECT_EQ(extra.Action, 7 + k);
    EXPECT_EQ(extra.Align, 100);
    EXPECT_EQ(extra.Visibility, 100);
    // Fatal, because the pixel at column 19 is read below. Four cells of 5 pixels make 20.
    ASSERT_EQ(extra.Image.Width(), 20);
    EXPECT_EQ(extra.Image.Height(), 3);
    // The high digit of a cell's colour is the button and the low digit its frame, so button k
    // must begin with 0x10, 0x20 or 0x30 and end with the same value plus 3.
    EXPECT_EQ(extra.Image.Pixel(0, 0), 0x10u * (k + 1));
    EXPECT_EQ(extra.Image.Pixel(19, 2), 0x10u * (k + 1) + 3);
    // A cell of 5 pixels plus 4 makes 9, so the places are 27, 18 and 9.
    EXPECT_EQ(extra.Xcoord, 9 * (3 - k));
  }
}

TEST(ParseSkinTest, ChildWindowButtonsOfAStripNarrowerThanTwelveCellsStillGetTheirPlaces) {
  // 11 pixels wide: cells of 0 pixels, so no images, and places (0 + 4) x (3 - k).
  const TSkinModel model = Parse("[MDICONTROLS]\nImage=mdi.bmp\n",
                                 {{"mdi.bmp", MakeSolidBmp(11, 5, 0x777777)}});
  ASSERT_EQ(model.CaptionButtons.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // Whole-number division of 11 by 12 gives 0, and a cut of that width leaves nothing. The
    // places 12, 8 and 4 still keep the buttons apart.
    EXPECT_TRUE(model.CaptionButtons[k]->Image.Empty()) << k;
    EXPECT_EQ(model.CaptionButtons[k]->Xcoord, 4 * (3 - k)) << k;
  }
}

TEST(ParseSkinTest, ElementsImagesMarginsAndFrameCounts) {
  // Mixes valid entries with values out of range, names with a folder or the wrong letter case,
  // and members that do not exist, so one parse shows how each is settled.
  const TSkinModel model = Parse(
      "[Personality]\nLeft=C:\\skins\\side.bmp\nLeftTopHeight=28\nLeftBotHeight=4\nLeftFrame=0\n"
      "LeftStretch=7\nTop=side.bmp\nTopTopHeight=40\nTopBotHeight=30\nRight=SIDE.BMP\n"
      "Bottom=nothing.bmp\nmenuBar=side.bmp\nTileMenu=3\nTileLeftMenu=4\n"
      "TextShift=30\nTextShiftVert=2\nTextRightClip=82\nActiveTextR=1\nActiveTextG=2\nActiveTextB=3\n"
      "InActiveTextR=1\nInActiveTextG=2\n"
      "[Fonts]\nFontHeight=11\n"
      "[Progress]\nBitmap=side.bmp\nChunk=side.bmp\nTile=5\nLeftWidth=3\n"
      "[Tabs]\nImage=side.bmp\nBorder=side.bmp\nStyle=9\nTile=2\nLeftWidth=-5\n"
      "[GroupBox]\nImage=side.bmp\nBackgroundLeftShift=6\n"
      "[Headerbar]\nImage=missing.bmp\n"
      "[HorzScrollThumb]\nImage=side.bmp\nFrameCount=7\n[VertScrollThumb]\nImage=side.bmp\n"
      "[Buttons]\nBitmap=side.bmp\nCheckButton=check.bmp\nRadioButton=radio.bmp\nTile=1\n"
      "[UpDown.Vert]\nImage=side.bmp\nGlyphImage=side.bmp\n",
      {{"side.bmp", MakeSolidBmp(8, 8, 0x123456)},
       {"check.bmp", MakeSolidBmp(80, 16, 1)},
       {"radio.bmp", MakeSolidBmp(26, 13, 1)}});

  EXPECT_EQ(model.Left->TopHeight, 28);
  EXPECT_EQ(model.Left->BottomHeight, 4);
  EXPECT_EQ(model.Left->LeftWidth, 0);
  EXPECT_EQ(model.Left->FrameCount, 1);  // a frame count of 0 is raised to 1
  EXPECT_EQ(model.Left->Tile, 1);
  EXPECT_EQ(model.Left->Image.Pixel(0, 0), 0x123456u);  // folder part dropped
  // For the top and bottom sides the same two keys are margins along the width: TopTopHeight=40
  // becomes the left margin and TopBotHeight=30 the right one.
  EXPECT_EQ(model.Top->LeftWidth, 40);
  EXPECT_EQ(model.Top->RightWidth, 30);
  EXPECT_EQ(model.Top->TopHeight, 0);
  EXPECT_TRUE(model.Right->Image.Empty());   // ".BMP" does not count as a bitmap name
  EXPECT_TRUE(model.Bottom->Image.Empty());  // no such member

  ASSERT_TRUE(model.MenuBar);
  // The menu bar has no section of its own here; the menuBar key of Personality creates it, so it
  // carries that section's name.
  EXPECT_EQ(model.MenuBar->Name, "Personality");
  // TileMenu=3 ends as 1, as does the Tile=5 of the progress bar, while Tile=2 of the tabs ends as
  // 0. What a value above 1 turns into depends on the element.
  EXPECT_EQ(model.MenuBar->Tile, 1);
  EXPECT_EQ(model.MenuBar->LeftWidth, 4);
  EXPECT_EQ(model.MenuBar->RightWidth, 1);
  EXPECT_EQ(model.MenuBar->FrameCount, 2);

  // The title keeps its text placement in the margin fields: TextShift is the left one,
  // TextShiftVert the top one and TextRightClip the right one.
  EXPECT_EQ(model.Title->LeftWidth, 30);
  EXPECT_EQ(model.Title->TopHeight, 2);
  EXPECT_EQ(model.Title->RightWidth, 82);
  EXPECT_EQ(model.Title->FontHeight, 11);
  EXPECT_EQ(model.Title->ActiveTextColour, SkinRGB(1, 2, 3));
  // The blue part is not given, and a title colour needs all three parts, so the two that are
  // given are dropped.
  EXPECT_EQ(model.Title->InactiveTextColour, TDataSkinTitle::NoTextColour);

  ASSERT_TRUE(model.Progress);
  EXPECT_EQ(model.Progress->Tile, 1);
  EXPECT_EQ(model.Progress->LeftWidth, 3);
  EXPECT_FALSE(model.Progress->Image2.Empty());
  EXPECT_EQ(model.Progress->NormalColour, 0);

  ASSERT_TRUE(model.Tabs);
  EXPECT_EQ(model.Tabs->Style, 0);  // not read for tabs
  EXPECT_EQ(model.Tabs->Tile, 0);   // above 1
  // Margins are not limited to zero and above, so code that uses them has to expect negative ones.
  EXPECT_EQ(model.Tabs->LeftWidth, -5);
  EXPECT_EQ(model.Tabs->FrameCount, 5);
  EXPECT_FALSE(model.Tabs->Image2.Empty());

  ASSERT_TRUE(model.GroupBox);
  EXPECT_EQ(model.GroupBox->BackgroundLeftShift, 6);
  EXPECT_EQ(model.GroupBox->FrameCount, 1);
  ASSERT_TRUE(model.Headerbar);  // named, though the member is missing
  EXPECT_TRUE(model.Headerbar->Image.Empty());
  EXPECT_EQ(model.HorzScrollThumb->FrameCount, 7);
  // Without a FrameCount key a scroll thumb has three frames; the horizontal one above was given
  // seven.
  EXPECT_EQ(model.VertScrollThumb->FrameCount, 3);
  EXPECT_EQ(model.UpDownVert->FrameCount, 8);
  EXPECT_FALSE(model.UpDownVert->Image2.Empty());

  EXPECT_EQ(model.Buttons->Tile, 1);
  EXPECT_EQ(model.Buttons->CheckButtonFrame, 5);  // 80 / 16
  EXPECT_EQ(model.Buttons->RadioButtonFrame, 4);  // 26 / 13 = 2, at least 4
}

TEST(ParseSkinTest, ComboAndToolbarImagesAreComposed) {
  // Gives every frame of every strip its own colour, so that a single pixel proves which source
  // and which frame it was copied from.
  const TSkinModel model = Parse(
      "[SunkEdge]\nImage=sunk.bmp\nLeftWidth=2\nRightWidth=2\nTopHeight=3\nBottomHeight=1\n"
      "[ComboButton]\nImage=combo.bmp\nTrans=1\n"
      "[StatusBarEdges]\nImage=status.bmp\nLeftWidth=2\nRightWidth=3\nTopHeight=4\nBottomHeight=5\n",
      {{"sunk.bmp", MakeStripBmp(20, 21, 4, {0x111111, 0x222222, 0x333333, 0x444444})},
       {"combo.bmp", MakeStripBmp(17, 21, 4, {0xAA0000, 0xBB0000, 0xCC0000, 0xDD0000})},
       {"status.bmp", MakeStripBmp(20, 20, 3, {0x00AA00, 0x00BB00, 0x00CC00})}});
  // The button part follows the system's scroll bar width, so it is asked for here and not fixed:
  // with 17 pixels s is 19, and the combo's right margin s + 2 is 21.
  const int s = GetSystemMetrics(SM_CXHSCROLL) + 2;
  ASSERT_TRUE(model.ComboButton && model.SunkEdge);
  const TDataSkinBorder& combo = *model.ComboButton;
  EXPECT_EQ(combo.Style, 2);
  EXPECT_EQ(combo.LeftWidth, 2);
  EXPECT_EQ(combo.RightWidth, s + 2);
  EXPECT_EQ(combo.TopHeight, 3);
  EXPECT_EQ(combo.BottomHeight, 1);
  ASSERT_EQ(combo.Image.Width(), 200);
  ASSERT_EQ(combo.Image.Height(), 21);
  // Frame 2: the sunk edge at the left, the inner area transparent, the button at the right.
  EXPECT_EQ(combo.Image.Pixel(50, 10), 0x222222u);
  // Each composed frame is 50 pixels wide, so frame 2 covers columns 50 to 99. Column 55 lies
  // behind the 2-pixel left margin and ahead of the button, where only the transparent colour may
  // be.
  EXPECT_EQ(combo.Image.Pixel(55, 10), 0xFF00FFu);
  EXPECT_EQ(combo.Image.Pixel(100 - s / 2, 10), 0xBB0000u);
  // The combo button's second image is its own image (as read, before composing) with each
  // frame mirrored in its place: frame 1 stays first.
  EXPECT_EQ(combo.Image2.Width(), 68);
  // The width is four frames of 17 pixels. Mirroring the whole strip at once would bring 0xDD0000
  // to the front, so the two end pixels show that the frames kept their order.
  EXPECT_EQ(combo.Image2.Pixel(0, 0), 0xAA0000u);
  EXPECT_EQ(combo.Image2.Pixel(67, 0), 0xDD0000u);
  // The sunk edge becomes the mirrored composition, each frame's button at its left.
  EXPECT_EQ(model.SunkEdge->Image.Width(), 200);
  EXPECT_EQ(model.SunkEdge->Image.Pixel(99, 10), 0x222222u);
  EXPECT_EQ(model.SunkEdge->Image.Pixel(50 + s / 2, 10), 0xBB0000u);
  EXPECT_EQ(model.SunkEdge->Image.Pixel(s / 2, 10), 0xAA0000u);
  // The margins change sides along with the picture: the button now counts towards the left one.
  EXPECT_EQ(model.SunkEdge->LeftWidth, s + 2);
  EXPECT_EQ(model.SunkEdge->RightWidth, 2);

  ASSERT_TRUE(model.ToolBarBackground);
  const TDataSkinObject& toolbar = *model.ToolBarBackground;
  EXPECT_EQ(toolbar.Name, "Toolbar");
  EXPECT_EQ(toolbar.Image.Width(), 20 - 2 - 3);
  // Only the first frame's inside is taken, 20 - 2 - 3 = 15 pixels wide. In height just the top
  // margin of 4 is cut; the bottom 5 pixels stay in the picture and are recorded as BottomHeight.
  EXPECT_EQ(toolbar.Image.Height(), 20 - 4);
  EXPECT_EQ(toolbar.Image.Pixel(0, 0), 0x00AA00u);
  EXPECT_EQ(toolbar.BottomHeight, 5);
  EXPECT_EQ(toolbar.FrameCount, 1);
}

TEST(LoadSkinImageTest, OnlyExactBmpNamesOfMembersLoad) {
  TSkinReader reader;
  ASSERT_TRUE(reader.SkinReaderLoad(MakeSkinFile({{"Face.bmp", MakeSolidBmp(2, 2, 0x445566)}})));
  struct Case {
    const char* value;
    bool loads;
  };
  // The folder part ends at the last backslash or colon, so a value that ends in a backslash
  // leaves no name. The base name matches in any letter case, but the ending must be .bmp in small
  // letters.
  const Case cases[] = {{"face.bmp", true},     {"FACE.bmp", true},  {"d:\\x\\face.bmp", true},
                        {"skins:face.bmp", true}, {"face.BMP", false}, {"face", false},
                        {"", false},             {"other.bmp", false}, {"face.bmp\\", false}};
  for (const Case& c : cases) {
    TSkinBitmap bitmap;
    // Starts with a picture, so an empty bitmap afterwards proves that a refused name clears the
    // target and does not just leave it alone.
    bitmap.SetSize(1, 1);
    LoadSkinImage(bitmap, c.value, reader);
    EXPECT_EQ(!bitmap.Empty(), c.loads) << c.value;
  }
}

// Collects what the skin code reports; a test that counts the entries clears the list first.
std::vector<std::string> messages;
void TakeMessage(const std::string& message) { messages.push_back(message); }

TEST(LoadSkinModelTest, DamagedSkinsRaiseAClearErrorAndLeaveTheSkinPending) {
  TSkinModel model;
  Bytes bad = MakeSolidBmp(4, 4, 0);
  // The archive around it is intact; only the pixel data is 5 bytes shorter than the bitmap's
  // header calls for.
  bad.resize(bad.size() - 5);
  const Bytes file = MakeSkinFile({{"skin.ini", ToBytes("[Buttons]\nBitmap=bad.bmp\n")}, {"bad.bmp", bad}});
  try {
    LoadSkinModel(file.data(), file.size(), model);
    FAIL() << "no error";
  } catch (const ESkinFileError& error) {
    // The error has to name the member, so that the reader of the message knows which picture to
    // look at.
    EXPECT_NE(std::string(error.what()).find("bad.bmp"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(model.SkinPending);

  Bytes truncated = MakeSkinFile({{"skin.ini", ToBytes("[A]\nB=1\n")}});
  // Here the packed file itself is cut short. It gives the same error type, so callers need only
  // one handler for both kinds of damage.
  truncated.resize(truncated.size() / 2);
  EXPECT_THROW(LoadSkinModel(truncated.data(), truncated.size(), model), ESkinFileError);
}

// A 1-bit bitmap file of one colour: a large picture in few bytes.
Bytes MakeMonoBmp(int width, int height) {
  // Rows are padded to whole 32-bit words: 2048 pixels take 64 words, or 256 bytes.
  const std::uint32_t stride = ((static_cast<std::uint32_t>(width) + 31) / 32) * 4;
  // 62 bytes come before the pixels: 14 of file header, 40 of info header and 8 for a palette of
  // two colours.
  Bytes out(62, 0);
  auto put32 = [&out](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, 62 + stride * height);
  put32(10, 62);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  out[26] = 1;
  out[28] = 1;
  put32(46, 2);
  // Zero pixels pick the first palette entry, which is black. At 2048 x 2048 the file is 524,288
  // bytes plus the header.
  out.resize(62 + stride * height, 0);
  return out;
}

TEST(LoadSkinModelTest, PicturesBeyondTheBudgetOfOneSkinAreRefused) {
  // Each caption-button section loads the same 4-megapixel member again; nine of them pass the
  // 32-megapixel budget of a parse.
  std::string ini;
  // The member is stored once but counts each time it is loaded. One load is 4,194,304 pixels;
  // eight come to exactly 32 x 1,048,576, and the ninth goes over.
  for (int i = 0; i < 9; ++i) ini += "[Button" + std::to_string(i) + "]\nButtonImage=big.bmp\nframe=1\n";
  const Bytes file = MakeSkinFile({{"skin.ini", ToBytes(ini)}, {"big.bmp", MakeMonoBmp(2048, 2048)}});
  TSkinModel model;
  EXPECT_THROW(LoadSkinModel(file.data(), file.size(), model), ESkinFileError);
  EXPECT_TRUE(model.SkinPending);
}

TEST(LoadSkinModelTest, AnOlderArchiveIsRefusedWithoutParsing) {
  Bytes archive = WriteSkinArchive({{"skin.ini", ToBytes("[TitlebarSkin]\nSkinName=x\n")}});
  // The version is stored low byte first, so 1F 4E reads as 0x4E1F.
  archive[0] = 0x1F;  // 19999
  archive[1] = 0x4E;
  const Bytes file = PackSkinFile(archive);
  messages.clear();
  const TSkinMessageHandler previous = SetSkinMessageHandler(TakeMessage);
  TSkinModel model;
  EXPECT_FALSE(LoadSkinModel(file.data(), file.size(), model));
  SetSkinMessageHandler(previous);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(model.SkinPending);
  // The description does contain a name, so an empty one shows that it was never read.
  EXPECT_EQ(model.SkinName, "");
}

// The game's description with hostile values put into its keys, parsed with its own pictures:
// every outcome is a parsed skin or a clear skin-file error.
TEST(ParseSkinTest, HostileValuesInARealDescriptionNeverBreakTheParser) {
  TSkinReader original;
  ASSERT_TRUE(original.SkinReaderLoad(ReadGameSkinFile()));
  std::vector<SkinMember> members;
  for (const std::string& name : original.Names()) {
    Bytes bytes;
    original.SkinReaderExtract(name, bytes);
    members.push_back({name, bytes});
  }
  // The code below takes the first member as the description and replaces it in each round, so its
  // place matters.
  ASSERT_EQ(members[0].Name, "skin.ini");
  std::string ini(members[0].Bytes.begin(), members[0].Bytes.end());
  // Appends two more sections that use the game's pictures, so the child-window buttons and the
  // toolbar are parsed as well.
  ini += "\r\n[MDICONTROLS]\r\nImage=top.bmp\r\n[ToolBars]\r\nImage=tab.bmp\r\n";
  std::vector<std::string> lines;
  // Splits at line feeds and keeps a carriage return at the end of its line. A last line without a
  // line feed is still taken, and start then moves to the end to stop the loop.
  for (std::size_t start = 0; start < ini.size();) {
    const std::size_t end = ini.find('\n', start);
    lines.push_back(ini.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? ini.size() : end + 1;
  }

  // Limits of the 32-bit range, hexadecimal and empty text, number pairs and picture names, so
  // that numbers land where pictures are expected and the reverse.
  const char* const values[] = {"-1", "0", "2147483647", "-2147483648", "99999", "0x7FFFFFFF",
                                "", "left.bmp", "1 2", "scrollbar.bmp", "3", "-5"};
  const std::size_t valueCount = sizeof(values) / sizeof(values[0]);
  // A fixed seed repeats the same changes in every run, so a failing round can be reproduced.
  std::uint32_t noise = 2024;
  int parsed = 0;
  for (int round = 0; round < 60; ++round) {
    std::string mutated;
    for (const std::string& line : lines) {
      const std::size_t equals = line.find('=');
      noise = noise * 1664525u + 1013904223u;
      // The first twelve rounds put one value into every key at once. Later rounds change a line
      // when the top four bits are below 6, which is about 6 lines in 16.
      const bool change = round < static_cast<int>(valueCount) || (noise >> 28) < 6;
      if (equals == std::string::npos || !change) {
        mutated += line + "\n";
        continue;
      }
      const std::size_t pick = round < static_cast<int>(valueCount) ? round : (noise >> 8) % valueCount;
      mutated += line.substr(0, equals + 1) + values[pick] + "\r\n";
    }
    TSkinReader reader;
    std::vector<SkinMember> variant = members;
    variant[0].Bytes = ToBytes(mutated);
    // Indexes the archive directly, so no round has to pack and unpack the pictures.
    ASSERT_TRUE(reader.SkinReaderIndex(WriteSkinArchive(variant)));
    TQuickIni description;
    description.IniLoadFromText(mutated);
    TSkinModel model;
    try {
      ParseSkin(model, description, reader);
      ++parsed;
      EXPECT_FALSE(model.SkinPending);
      // A count of zero must never get through, since picture widths are divided by it to find a
      // frame.
      for (const auto& button : model.CaptionButtons) EXPECT_GE(button->FrameCount, 1);
    } catch (const ESkinFileError&) {
    }
  }
  // Values never make a skin with intact pictures unreadable.
  EXPECT_EQ(parsed, 60);
}

TEST(LoadSkinModelTest, TheGamesOwnSkinFillsEveryElementItDescribes) {
  const Bytes file = ReadGameSkinFile();
  TSkinModel model;
  ASSERT_TRUE(LoadSkinModel(file.data(), file.size(), model));
  EXPECT_EQ(model.SkinName, "Zelmora Rose");
  EXPECT_EQ(model.ButtonFace, SkinRGB(244, 236, 230));
  EXPECT_EQ(model.Title->ActiveTextColour, SkinRGB(255, 240, 200));

  // Borrowed pointers that stay valid as long as the model does; the loop stops at the first null
  // one before reading from it.
  const TDataSkinObject* present[] = {
      model.Title.get(),           model.Buttons.get(),           model.Left.get(),
      model.Right.get(),           model.Top.get(),               model.Bottom.get(),
      model.Progress.get(),        model.MenuBar.get(),           model.GroupBoxEdge.get(),
      model.GroupBox.get(),        model.Tabs.get(),              model.StatusBarEdges.get(),
      model.ToolBarBackground.get(), model.ComboButton.get(),     model.SunkEdge.get(),
      model.ExtraImages.get(),     model.Headerbar.get(),         model.MenuItem.get(),
      model.MenuBackground.get(),  model.ScrollbarElement.get(),  model.HorzScroll.get(),
      model.VertScroll.get(),      model.HorzScrollThumb.get(),   model.VertScrollThumb.get(),
      model.TrackbarThumbHorz.get(), model.TrackbarThumbVert.get(), model.TrackbarThumbLeft.get(),
      model.TrackbarThumbRight.get(), model.TrackbarThumbUp.get(), model.TrackbarThumbDown.get(),
      model.UpDownHorz.get(),      model.UpDownVert.get()};
  for (const TDataSkinObject* element : present) {
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->Image.Empty()) << element->Name;
    EXPECT_GE(element->FrameCount, 1) << element->Name;
  }
  EXPECT_EQ(model.ToolBars, nullptr);
  EXPECT_EQ(model.HorzScrollThumb->FrameCount, 3);
  EXPECT_EQ(model.VertScrollThumb->FrameCount, 3);
  EXPECT_EQ(model.Buttons->FrameCount, 5);
  EXPECT_EQ(model.ScrollbarElement->FrameCount, 23);
  // Side-by-side strips hold whole frames.
  const TDataSkinObject* strips[] = {model.ScrollbarElement.get(), model.MenuItem.get(),
                                      model.UpDownHorz.get(), model.Headerbar.get(),
                                      model.TrackbarThumbVert.get()};
  for (const TDataSkinObject* element : strips) {
    // A remainder would mean that the frames have no common width, and the later ones would be cut
    // in the wrong place.
    EXPECT_EQ(element->Image.Width() % element->FrameCount, 0) << element->Name;
  }
  // Five caption buttons of the skin, then the three child-window buttons.
  ASSERT_EQ(model.CaptionButtons.size(), 8u);
  EXPECT_EQ(model.CaptionButtons[0]->FrameCount, 4);
  // Four frames of 21 pixels.
  EXPECT_EQ(model.CaptionButtons[0]->Image.Width(), 84);
  EXPECT_EQ(model.CaptionButtons[4]->Action, 3);
  EXPECT_EQ(model.Buttons->CheckButtonFrame, 4);
  // Four frames of 13 pixels, which agrees with the count above.
  EXPECT_EQ(model.Buttons->CheckImage.Width(), 52);
}

}  // namespace
