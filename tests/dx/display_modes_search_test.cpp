/*
 * Exercises the choice of a display mode without touching the display. Mode lists are sorted
 * first, then handed either to the search for a substitute or to the routine that changes mode.
 * The search cases are a table of list, request, rules and expected answer. For the change of
 * mode, a fake switcher accepts only the modes it is given and records each attempt, so the tests
 * can check the order of attempts as well as the outcome.
 */
#include "gtest_win.h"

#include "dx/display_modes_search.h"

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<TDisplayModeSize> Sorted(std::vector<TDisplayModeSize> Modes) {
  SortDisplayModes(Modes);
  return Modes;
}

// In Rules the first flag fixes the bit count and the second fixes the size. Found is compared
// only when Expected is true, so failing cases leave it empty.
struct SearchCase {
  const char* Name;
  std::vector<TDisplayModeSize> Modes;
  TDisplayModeSize Request;
  TDisplayModeRules Rules;
  bool SameRatio;
  bool Expected;
  TDisplayModeSize Found;
};

class SubstituteModeTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SubstituteModeTest, ChoosesTheBestAcceptableMode) {
  const SearchCase& Case = GetParam();
  TDisplayModeSize Found{-1, -1, -1};
  const bool Result = FindSubstituteDisplayMode(Sorted(Case.Modes), Case.Request, Case.Rules, Case.SameRatio, Found);
  ASSERT_EQ(Result, Case.Expected);
  if (Result) {
    EXPECT_EQ(Found.Width, Case.Found.Width);
    EXPECT_EQ(Found.Height, Case.Found.Height);
    EXPECT_EQ(Found.BitCount, Case.Found.BitCount);
  }
}

// Deliberately out of order, so the case that uses it depends on the sort.
const std::vector<TDisplayModeSize> ThreeSizesTwoDepths = {
    {1024, 768, 32}, {640, 480, 16}, {800, 600, 32}, {1024, 768, 16}, {640, 480, 32}, {800, 600, 16}};

// In HighestDepthAtSmallestSize, 1024x768 is the smallest size that holds 1000x700, so its 24 bits
// win although 1280x1024 offers the requested 32. In the ratio cases 1024x768 and 1400x1050 are
// both 4:3, while 1280x800 is 8:5.
INSTANTIATE_TEST_SUITE_P(
    Modes, SubstituteModeTest,
    ::testing::Values(
        SearchCase{"ExactModeListed", ThreeSizesTwoDepths, {800, 600, 16}, {false, true}, false, true, {800, 600, 16}},
        SearchCase{"LargerSizeWhenSizeFree", {{1024, 768, 32}}, {800, 600, 16}, {false, false}, false, true, {1024, 768, 32}},
        SearchCase{"NoLargerSizeWhenSizeFixed", {{1024, 768, 32}}, {800, 600, 16}, {false, true}, false, false, {}},
        SearchCase{"PaletteRequestGoesUp", {{1024, 768, 16}}, {1024, 768, 8}, {false, true}, false, true, {1024, 768, 16}},
        SearchCase{"TrueColourMayGoDown", {{1024, 768, 16}}, {1024, 768, 32}, {false, true}, false, true, {1024, 768, 16}},
        SearchCase{"PaletteModeNeverBelowRequest", {{1024, 768, 8}}, {1024, 768, 16}, {false, true}, false, false, {}},
        SearchCase{"FixedBitCountRefusesOtherDepth", {{1024, 768, 16}}, {1024, 768, 32}, {true, true}, false, false, {}},
        SearchCase{"HighestDepthAtSmallestSize", {{1024, 768, 16}, {1024, 768, 24}, {1280, 1024, 32}}, {1000, 700, 32}, {false, false}, false, true, {1024, 768, 24}},
        SearchCase{"RequestedDepthPreferredAtChosenSize", {{1024, 768, 16}, {1024, 768, 24}, {1024, 768, 32}}, {1000, 700, 24}, {false, false}, false, true, {1024, 768, 24}},
        SearchCase{"RatioRulePrefersSameShape", {{1280, 800, 32}, {1400, 1050, 32}}, {1024, 768, 32}, {false, false}, true, true, {1400, 1050, 32}},
        SearchCase{"WithoutRatioRuleSmallestWins", {{1280, 800, 32}, {1400, 1050, 32}}, {1024, 768, 32}, {false, false}, false, true, {1280, 800, 32}},
        SearchCase{"RatioRuleFindsNothing", {{1280, 800, 32}}, {1024, 768, 32}, {false, false}, true, false, {}},
        SearchCase{"EmptyList", {}, {800, 600, 16}, {false, false}, false, false, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& Info) { return std::string(Info.param.Name); });

TEST(DisplayModeOrder, SortsByWidthThenHeightThenDepth) {
  const std::vector<TDisplayModeSize> Modes = Sorted({{800, 600, 32}, {640, 480, 32}, {800, 480, 16}, {800, 600, 16}, {640, 480, 8}});
  const int Expected[][3] = {{640, 480, 8}, {640, 480, 32}, {800, 480, 16}, {800, 600, 16}, {800, 600, 32}};
  // Stops the test on a wrong count, since the loop indexes the five rows of Expected.
  ASSERT_EQ(Modes.size(), 5u);
  for (size_t I = 0; I < Modes.size(); ++I) {
    EXPECT_EQ(Modes[I].Width, Expected[I][0]);
    EXPECT_EQ(Modes[I].Height, Expected[I][1]);
    EXPECT_EQ(Modes[I].BitCount, Expected[I][2]);
  }
}

TEST(DisplayModeOrder, AcceptsOnlyDisplayDepths) {
  for (int Bits : {8, 16, 24, 32}) EXPECT_TRUE(IsDisplayBitCount(Bits)) << Bits;
  for (int Bits : {0, 1, 4, 15, 31, 64}) EXPECT_FALSE(IsDisplayBitCount(Bits)) << Bits;
}

}  // namespace

namespace {

// Records every mode tried; only the modes in Accepted can be set.
struct ModeSwitcher {
  std::vector<TDisplayModeSize> Accepted;
  std::vector<std::string> Tried;
  bool operator()(const TDisplayModeSize& Mode) {
    // Recorded before the verdict, so refused modes show up too.
    Tried.push_back(std::to_string(Mode.Width) + "x" + std::to_string(Mode.Height) + "x" + std::to_string(Mode.BitCount));
    for (const TDisplayModeSize& A : Accepted)
      if (A.Width == Mode.Width && A.Height == Mode.Height && A.BitCount == Mode.BitCount) return true;
    return false;
  }
};

std::string Joined(const std::vector<std::string>& Items) {
  std::string Text;
  for (const std::string& Item : Items) Text += (Text.empty() ? "" : " ") + Item;
  return Text;
}

TEST(ChangeToDisplayMode, TriesExactThenSameShapeThenAnyShape) {
  const std::vector<TDisplayModeSize> Modes = Sorted({{1280, 800, 32}, {1400, 1050, 32}});
  ModeSwitcher Switch{{{1280, 800, 32}}, {}};
  // std::ref makes the attempts land in this Switch and not in a copy.
  EXPECT_TRUE(ChangeToDisplayMode(Modes, {1024, 768, 32}, {false, false}, true, std::ref(Switch)));
  // The exact mode is refused, then the 4:3 substitute 1400x1050, and only then is the ratio
  // dropped, which gives 1280x800.
  EXPECT_EQ(Joined(Switch.Tried), "1024x768x32 1400x1050x32 1280x800x32");

  ModeSwitcher Exact{{{1024, 768, 32}}, {}};
  EXPECT_TRUE(ChangeToDisplayMode(Modes, {1024, 768, 32}, {false, false}, true, std::ref(Exact)));
  EXPECT_EQ(Joined(Exact.Tried), "1024x768x32");

  ModeSwitcher WithoutRatio{{}, {}};
  EXPECT_FALSE(ChangeToDisplayMode(Modes, {1024, 768, 32}, {false, false}, false, std::ref(WithoutRatio)));
  // One substitute is tried and no more: after 1280x800 is refused, 1400x1050 is not attempted.
  EXPECT_EQ(Joined(WithoutRatio.Tried), "1024x768x32 1280x800x32");
}

TEST(ChangeToDisplayMode, RefusesImpossibleRequestsWithoutTrying) {
  const std::vector<TDisplayModeSize> Modes = Sorted({{800, 600, 16}});
  // Each request spoils one value of a mode the switcher would accept, so an empty Tried shows
  // that the refusal came before any attempt.
  const TDisplayModeSize Requests[] = {{0, 600, 16}, {800, 0, 16}, {800, 600, 15}, {-800, 600, 16}};
  for (const TDisplayModeSize& Request : Requests) {
    ModeSwitcher Switch{{{800, 600, 16}}, {}};
    EXPECT_FALSE(ChangeToDisplayMode(Modes, Request, {false, false}, true, std::ref(Switch)));
    EXPECT_TRUE(Switch.Tried.empty());
  }
}

}  // namespace
