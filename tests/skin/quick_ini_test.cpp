/*
 * Checks the ini reader and the colour parser on short texts written in the tests. Each ini case
 * loads a text into a TQuickIni and asks by section and key, mostly with a default that the text
 * does not contain, so a value found can be told from a fallback. The colour cases turn text into
 * a colour and pin down how incomplete or oversized numbers are treated.
 */
#include "skin/quick_ini.h"

#include <string>

#include "gtest_win.h"
#include "skin/skin_colour.h"

namespace {

TQuickIni Load(const std::string& text) {
  TQuickIni ini;
  ini.IniLoadFromText(text);
  return ini;
}

// Names match without regard to case and blanks around a value are dropped.
TEST(QuickIniTest, FirstKeyOfASectionWinsAndCommentsAreSkipped) {
  const TQuickIni ini = Load("[Colours]\r\nButtonFace = 1 2 3 \r\n; ButtonFace=4 4 4\r\nbuttonface=9 9 9\r\n");
  EXPECT_EQ(ini.IniReadString("colours", "BUTTONFACE", "none"), "1 2 3");
}

// The search stops at the first matching key, and an empty value counts as none.
TEST(QuickIniTest, AnEmptyFirstValueGivesTheDefaultEvenWithALaterValue) {
  const TQuickIni ini = Load("[S]\nKey=\nKey=5\n");
  EXPECT_EQ(ini.IniReadString("S", "Key", "dflt"), "dflt");
  EXPECT_EQ(ini.IniReadInteger("S", "Key", -7), -7);
}

// A lone carriage return ends a line too.
TEST(QuickIniTest, KeysBeforeTheFirstSectionAndInOtherSectionsAreNotFound) {
  const TQuickIni ini = Load("Lost=1\r[A]\rX=2\r[B]\rY=3\r");
  EXPECT_EQ(ini.IniReadString("A", "Lost", "no"), "no");
  EXPECT_EQ(ini.IniReadString("A", "Y", "no"), "no");
  EXPECT_EQ(ini.IniReadString("b", "y", "no"), "3");
  EXPECT_EQ(ini.IniReadString("Missing", "X", "no"), "no");
}

// Sections of one name are not merged: Y stands only in the second, so it is not found.
TEST(QuickIniTest, TheFirstOfTwoSectionsOfOneNameWins) {
  const TQuickIni ini = Load("[A]\nX=1\n[a]\nX=2\nY=3\n");
  EXPECT_EQ(ini.IniReadString("A", "X", ""), "1");
  EXPECT_EQ(ini.IniReadString("A", "Y", "none"), "none");
}

// A section line needs both brackets, so the line without an opening one and "[Third" are skipped.
TEST(QuickIniTest, SectionNamesComeInFileOrderWithoutBracketsAndBlanks) {
  const TQuickIni ini = Load("  [ First ]  \n[Second]\nnot a section]\n[Third\n\t[Fourth]\n");
  EXPECT_EQ(ini.IniReadSectionNames(), (std::vector<std::string>{"First", "Second", "Fourth"}));
}

TEST(QuickIniTest, IntegersInDecimalAndHexadecimalElseTheDefault) {
  // Prefixes 0x, $ and a bare x all mean hexadecimal: x1F is 16 + 15 = 31. A prefix without
  // digits, trailing letters or a number beyond 32 bits gives the default.
  const TQuickIni ini = Load(
      "[N]\na=0xFF\nb=$ff\nc=255\nd=12a\ne=0x\nf=-42\ng=0X10\nh=99999999999\ni=x1F\nj=+7\n");
  struct Case {
    const char* key;
    std::int32_t expected;
  };
  const Case cases[] = {{"a", 255}, {"b", 255}, {"c", 255},       {"d", -1}, {"e", -1},
                        {"f", -42}, {"g", 16},  {"h", -1},        {"i", 31}, {"j", 7},
                        {"missing", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(ini.IniReadInteger("N", c.key, -1), c.expected) << c.key;
  }
}

TEST(QuickIniTest, NoDataLeavesTheContentsAndNewTextReplacesThem) {
  TQuickIni ini = Load("[A]\nX=1\n");
  // Empty input is ignored, while the real text below replaces everything, so section A is gone.
  ini.IniLoadFromBytes(nullptr, 0);
  EXPECT_EQ(ini.IniReadString("A", "X", ""), "1");
  const std::string text = "[B]\nY=2\n";
  ini.IniLoadFromBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  EXPECT_EQ(ini.IniReadString("A", "X", "gone"), "gone");
  EXPECT_EQ(ini.IniReadString("B", "Y", ""), "2");
}

TEST(QuickIniTest, KeyNameAndValueHelpers) {
  EXPECT_EQ(TQuickIni::IniKeyName("  MixedKey  = v"), "mixedkey");
  EXPECT_EQ(TQuickIni::IniKeyName("no equals"), "");
  EXPECT_EQ(TQuickIni::IniKeyValue("Key = a=b ", "key"), "a=b");
  EXPECT_EQ(TQuickIni::IniKeyValue("Key=a", "other"), "");
  EXPECT_TRUE(TQuickIni::IniIsSectionLine(" [x] "));
  EXPECT_FALSE(TQuickIni::IniIsSectionLine("[x"));
}

TEST(SkinColourTest, ParseColourTakesUpToThreeNumbersByTheirLowBytes) {
  struct Case {
    const char* text;
    TSkinColour expected;
  };
  // A number counts when a non-digit closes it; one still open at the end counts only as the
  // third. So in "255 128" the 128 is lost, and "12" gives 0. Of 300 only the low byte stays: 300
  // - 256 = 44.
  const Case cases[] = {
      {"76 76 76", SkinRGB(76, 76, 76)},
      {"255,0,255", SkinRGB(255, 0, 255)},
      {"  255 0 255  ", SkinRGB(255, 0, 255)},
      {"255 128", SkinRGB(255, 0, 0)},  // an open number counts only as the third
      {"12", 0},
      {"", 0},
      {"300 1 2", SkinRGB(44, 1, 2)},
      {"1 2 3 4 5 ", SkinRGB(1, 2, 3)},
      {"r=10;g=20;b=30", SkinRGB(10, 20, 30)},
      {"99999999999 5 6 7", SkinRGB(0, 0, 0)},  // too large: the run keeps growing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseColour(c.text), c.expected) << "\"" << c.text << "\"";
  }
  EXPECT_EQ(ParseColourDefault("", 0x12345), 0x12345);
  EXPECT_EQ(ParseColourDefault("1 2 3", 0x12345), SkinRGB(1, 2, 3));
}

}  // namespace
