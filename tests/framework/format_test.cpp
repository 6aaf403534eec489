/*
 * Checks the text formatter and the conversions between numbers and text, mainly through tables of
 * inputs and expected results. Format takes a pattern and a list of typed arguments; valid
 * patterns go through a shared helper, and malformed or mismatched ones have to throw. The parsing
 * tests check the flag, the parsed value and the variant that returns a default against the same
 * rows. Two round-trip tests tie writing and parsing together, so a change to one side's number
 * format can break the other.
 */
#include "framework/format.h"

#include <cmath>
#include <limits>

#include "gtest_win.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// One row of a table. expected is null in the rows that have to throw, where no result is
// compared.
struct FormatCase {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

// The exception is caught inside the loop, so one row that throws is reported with its format and
// the remaining rows still run.
void ExpectFormats(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    try {
      EXPECT_EQ(Format(c.format, c.args), c.expected) << "format \"" << c.format << "\"";
    } catch (const EConvertError& error) {
      ADD_FAILURE() << "format \"" << c.format << "\" threw: " << error.what();
    }
  }
}

TEST(Format, MoneyWithDollarSignSeparatorsAndParentheses) {
  // The number before the letter is a minimum width, not a count of decimals: "%2m" shows two
  // decimals because that is the default, and "%0m" does too. Decimals are set after the dot, so
  // "%-.0m" turns 12.5 into $13. The sign is decided after rounding, which is why -0.001 gives
  // $0.00 without parentheses.
  ExpectFormats({
      {"%2m", {1234.5}, "$1,234.50"},
      {"%2m", {-1.5}, "($1.50)"},
      {"%2m", {0.0}, "$0.00"},
      {"%2m", {1234567.891}, "$1,234,567.89"},
      {"%-.2m", {0.02}, "$0.02"},
      {"%-.2m", {-1234.5}, "($1,234.50)"},
      {"%0m", {1000000.0}, "$1,000,000.00"},
      {"%0m", {999.0}, "$999.00"},
      {"%-.0m", {12.5}, "$13"},
      {"%-.0m", {-2.5}, "($3)"},
      {"%M", {7.0}, "$7.00"},
      // The width pads; money longer than the width is never cut.
      {"%12m", {-1.5}, "     ($1.50)"},
      {"%-12m|", {1.5}, "$1.50       |"},
      // Amounts that round to zero lose their sign.
      {"%2m", {-0.001}, "$0.00"},
      {"%2m", {-0.0}, "$0.00"},
  });
}

TEST(Format, NumbersWithThousandSeparators) {
  // Separators are placed after rounding, since a carry can add a digit: 999.995 becomes 1,000.00.
  // The last row needs integer arguments to keep their own type, because a double cannot hold
  // 9223372036854775807 and would give a number ending in 808.
  ExpectFormats({
      {"%-.0n", {1234567.0}, "1,234,567"},
      {"%-.0n", {1234567}, "1,234,567"},
      {"%-.0n", {-1234.5}, "-1,235"},
      {"%-.0n", {-0.4}, "0"},
      {"%-.0n", {999.0}, "999"},
      {"%-.0n", {100000.0}, "100,000"},
      {"%4n", {96.5}, "96.50"},
      {"%4n", {1.0}, "1.00"},
      {"%10n", {1.0}, "      1.00"},
      {"%-10n|", {1.0}, "1.00      |"},
      // Rounding carries into a new group.
      {"%n", {999.995}, "1,000.00"},
      {"%n", {-999999.999}, "-1,000,000.00"},
      {"%-.0n", {9223372036854775807LL}, "9,223,372,036,854,775,807"},
  });
}

TEST(Format, FixedRoundsHalfAwayFromZeroOnTheExactBinaryValue) {
  // Rounding looks at the value as stored, not as written: 2.675 is stored slightly below the half
  // and gives 2.67, while 0.125 is exact and gives 0.13. The row with 0.49999999999999994 rules
  // out adding 0.5 and truncating, because that sum rounds up to 1 in double arithmetic.
  ExpectFormats({
      {"%4f", {97.123}, "97.12"},
      {"%4f", {-97.125}, "-97.13"},
      {"%-.3f", {1.5}, "1.500"},
      {"%-.3f", {0.0005}, "0.001"},   // 0.0005 is stored a little above the half
      {"%-.3f", {1.2345}, "1.234"},   // 1.2345 is stored a little below the half
      {"%-.2f", {0.125}, "0.13"},     // an exact half goes away from zero
      {"%-.2f", {-0.125}, "-0.13"},
      {"%-.2f", {2.675}, "2.67"},
      {"%-.2f", {1.005}, "1.00"},
      {"%-.2f", {9.995}, "9.99"},
      {"%.0f", {0.5}, "1"},
      {"%.0f", {0.49999999999999994}, "0"},
      {"%.0f", {1e23}, "99999999999999991611392"},
      {"%f", {-0.0}, "0.00"},
      {"%f", {12}, "12.00"},
      {"%f", {1234567.0}, "1234567.00"},
      {"%.1f", {5e-324}, "0.0"},
      // More decimals than a double carries are limited to 18.
      {"%.40f", {0.1}, "0.100000000000000006"},
  });
}

TEST(Format, ScientificAndGeneral) {
  // For %e the precision counts significant digits, including the one before the point, so "%.3e"
  // shows 1.23 and the default shows 15 digits. The exponent has a sign and at least three digits.
  // %g drops trailing zeros and changes to an exponent when the whole part needs more digits than
  // the precision: with 3 digits, 123 stays plain but 1234 becomes 1.23E3.
  ExpectFormats({
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {-0.00012345}, "-1.23E-004"},
      {"%.3e", {0.00012355}, "1.24E-004"},
      {"%.2e", {0.125}, "1.3E-001"},  // an exact half goes away from zero
      {"%.1e", {9.9}, "1E+001"},
      {"%e", {0.0}, "0.00000000000000E+000"},
      {"%.2e", {1e300}, "1.0E+300"},
      {"%g", {1e15}, "1E15"},
      {"%g", {0.5}, "0.5"},
      {"%.3g", {1234.0}, "1.23E3"},
      {"%.3g", {123.0}, "123"},
      {"%g", {1200}, "1200"},
  });
}

TEST(Format, SpecialFloatValuesAreNamed) {
  // The names replace the whole number, with no dollar sign or decimals, but the width still
  // applies: "-INF" in a width of 6 gets two leading spaces.
  ExpectFormats({
      {"%m", {kNaN}, "NAN"},
      {"%f", {kInf}, "INF"},
      {"%n", {-kInf}, "-INF"},
      {"%e", {kNaN}, "NAN"},
      {"%6g", {-kInf}, "  -INF"},
  });
}

TEST(Format, IntegersAndHexadecimal) {
  // Precision pads with zeros and does not count the sign, so -5 with 3 digits is -005. For %u and
  // %x the argument's type sets the size: -1 gives 32 bits of ones as an int and 64 as a long
  // long. The smallest 64-bit value has no positive counterpart in its type, so its digits cannot
  // come from simply negating it.
  ExpectFormats({
      {"%d", {42}, "42"},
      {"%d", {-7}, "-7"},
      {"%5d", {42}, "   42"},
      {"%-5d|", {42}, "42   |"},
      {"%.3d", {-5}, "-005"},
      {"%.3d", {12345}, "12345"},
      {"%D", {3}, "3"},
      {"%d", {std::numeric_limits<long long>::min()}, "-9223372036854775808"},
      {"%u", {4000000000u}, "4000000000"},
      {"%u", {-1}, "4294967295"},
      {"%u", {-1LL}, "18446744073709551615"},
      {"%x", {255}, "FF"},
      {"%.8X", {255}, "000000FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%x", {-1LL}, "FFFFFFFFFFFFFFFF"},
      {"%x", {0}, "0"},
      {"ControlOfs%.8X%.8X", {0x400000UL, 0x1AUL}, "ControlOfs004000000000001A"},
      {"%d.%d", {5, 1}, "5.1"},
      {"%d %%", {50}, "50 %"},
      {"%d KB\r%d%% %s", {1024, 40, "free"}, "1024 KB\r40% free"},
  });
}

TEST(Format, Text) {
  // For text the width pads and the precision cuts, so "%.2s" keeps "ab" of "abc". A null pointer
  // counts as empty text, and arguments without a directive are ignored.
  ExpectFormats({
      {"%s", {"abc"}, "abc"},
      {"%5s", {"abc"}, "  abc"},
      {"%-5s|", {"abc"}, "abc  |"},
      {"%.2s", {"abc"}, "ab"},
      {"%.5s", {"abc"}, "abc"},
      {"%s: %s", {"Cannot open file x", "y"}, "Cannot open file x: y"},
      {"Image '%s' not found", {std::string("Reel")}, "Image 'Reel' not found"},
      {"%s", {static_cast<const char*>(nullptr)}, ""},
      {"no directives", {1, 2}, "no directives"},
      {"", {}, ""},
      {"100%%", {}, "100%"},
  });
}

TEST(Format, MismatchedOrMalformedDirectivesThrow) {
  // The rows cover wrong argument types, missing arguments, patterns that end before the type
  // letter, an unknown letter, and oversized widths and precisions. The type check runs one way
  // for numbers: %f accepts an integer, but %d refuses 1.5.
  const std::vector<FormatCase> cases = {
      {"%d", {1.5}, nullptr},     {"%u", {1.5}, nullptr},     {"%x", {"a"}, nullptr},
      {"%s", {3}, nullptr},       {"%s", {3.0}, nullptr},     {"%f", {"x"}, nullptr},
      {"%m", {"1"}, nullptr},     {"%d", {}, nullptr},        {"%d %d", {1}, nullptr},
      {"50%", {}, nullptr},       {"%q", {1}, nullptr},       {"%5", {1}, nullptr},
      {"%-", {1}, nullptr},       {"%.", {1}, nullptr},       {"%99999d", {1}, nullptr},
      {"%.99999s", {"a"}, nullptr},
  };
  for (const FormatCase& c : cases) {
    try {
      const std::string result = Format(c.format, c.args);
      // Getting a result at all is the failure here. The handler below then requires the error
      // text to contain the pattern, so a bad one can be found from its message.
      ADD_FAILURE() << "format \"" << c.format << "\" gave \"" << result << "\"";
    } catch (const EConvertError& error) {
      EXPECT_NE(std::string(error.what()).find(c.format), std::string::npos) << error.what();
    }
  }
}

TEST(FloatToStr, FifteenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* expected;
  };
  // Fifteen digits hide binary noise, so 0.1 + 0.2 shows as 0.3. Plain notation runs from 0.0001
  // up to just under 1E15, and the choice is made after rounding: 999999999999999.9 needs 16
  // digits, rounds up and becomes 1E15.
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {-0.5, "-0.5"},
      {1200.0, "1200"},
      {12.5, "12.5"},
      {100.0, "100"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456.789, "123456.789"},
      {12345678901234.5, "12345678901234.5"},
      {999999999999999.0, "999999999999999"},
      {1e14, "100000000000000"},
      {1e15, "1E15"},
      {999999999999999.9, "1E15"},
      {1.5e20, "1.5E20"},
      {123456789012345678.0, "1.23456789012346E17"},
      {-1.5e20, "-1.5E20"},
      {0.0001, "0.0001"},
      {0.000123, "0.000123"},
      {1e-5, "1E-5"},
      {-1e-7, "-1E-7"},
      {9.999999999999999e-5, "0.0001"},  // rounding lifts the exponent to -4
      {5e-324, "4.94065645841247E-324"},
      {1.7976931348623157e308, "1.79769313486232E308"},
      {kNaN, "NAN"},
      {kInf, "INF"},
      {-kInf, "-INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.expected) << c.expected;
}

TEST(FloatToStr, ReadsBackAsTheSameWholeNumber) {
  // The game writes whole credit amounts this way and reads them back as integers.
  for (double whole : {0.0, 1.0, -20000.0, 123456789.0, 2147483647.0, -2147483648.0}) {
    std::int32_t back = 0;
    ASSERT_TRUE(TryStrToInt(FloatToStr(whole), back)) << FloatToStr(whole);
    EXPECT_EQ(back, whole);
  }
}

TEST(IntToStr, WritesDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-42), "-42");
  // The smallest value is the edge case, since its magnitude does not fit the signed type.
  EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(TryStrToInt, AcceptsDecimalIntegersWithinRange) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  // Blanks around the number are skipped, but blanks inside it are not, and leading zeros do not
  // mean octal. Values just past either limit are refused rather than wrapped, and the 23-digit
  // row overflows 64 bits as well.
  const Case cases[] = {
      {"42", true, 42},
      {"  -17\t", true, -17},
      {"+5", true, 5},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"1.0", false, 0},
      {"1e3", false, 0},
      {"0x10", false, 0},
      {"$10", false, 0},
      {"1,000", false, 0},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a call that reports success without storing a value is caught. The
    // same number serves as the default below, where a refused text has to return it.
    std::int32_t value = -99;
    EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << "\"" << c.text << "\"";
    if (c.ok) {
      EXPECT_EQ(value, c.value) << "\"" << c.text << "\"";
    }
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << "\"" << c.text << "\"";
  }
}

TEST(TryStrToInt64, CoversTheWholeRangeAndRejectsOverflow) {
  std::int64_t value = 0;
  EXPECT_TRUE(TryStrToInt64("9223372036854775807", value));
  EXPECT_EQ(value, std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(TryStrToInt64("-9223372036854775808", value));
  EXPECT_EQ(value, std::numeric_limits<std::int64_t>::min());
  EXPECT_FALSE(TryStrToInt64("9223372036854775808", value));
  EXPECT_FALSE(TryStrToInt64("-9223372036854775809", value));
  // This is 2 to the power 64, which wraps to exactly 0 in 64-bit arithmetic, so looking at the
  // final value alone would not reveal the overflow.
  EXPECT_FALSE(TryStrToInt64("18446744073709551616", value));
}

TEST(TryStrToFloat, AcceptsPlainDecimalNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // Several refused texts, such as "inf", "nan" and "0x1p3", are ones the C library's strtod
  // accepts, so its verdict alone is not enough. Digits may be missing on one side of the point
  // but not on both. Overflow such as 1e400 is refused, while the tiny 4.9e-324 is still a valid
  // number.
  const Case cases[] = {
      {"1.5", true, 1.5},
      {" -2.25 ", true, -2.25},
      {"+7", true, 7.0},
      {"1e3", true, 1000.0},
      {"1E-3", true, 0.001},
      {"2.5e+2", true, 250.0},
      {".5", true, 0.5},
      {"5.", true, 5.0},
      {"0.1", true, 0.1},
      {"20000000000", true, 2e10},
      {"4.9e-324", true, 5e-324},
      {"inf", false, 0},
      {"INF", false, 0},
      {"-Infinity", false, 0},
      {"nan", false, 0},
      {"NAN", false, 0},
      {"0x1p3", false, 0},
      {"1,000", false, 0},
      {"1,5", false, 0},
      {"1e", false, 0},
      {"e3", false, 0},
      {".", false, 0},
      {"--1", false, 0},
      {"1.2.3", false, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"$5", false, 0},
      {"1e400", false, 0},
      {"-1e400", false, 0},
  };
  for (const Case& c : cases) {
    double value = -99;
    EXPECT_EQ(TryStrToFloat(c.text, value), c.ok) << "\"" << c.text << "\"";
    if (c.ok) {
      EXPECT_EQ(value, c.value) << "\"" << c.text << "\"";
    }
    EXPECT_EQ(StrToFloatDef(c.text, -99), c.ok ? c.value : -99) << "\"" << c.text << "\"";
  }
}

TEST(TryStrToFloat, ReadsBackWhatFloatToStrWrites) {
  // These values need no more than 15 significant digits, so the text loses nothing. 1e15 and
  // 1.5e20 are written with an exponent, which the parser has to accept.
  for (double value : {12.5, -0.5, 1e15, 1.5e20, 1e-5, 123456.789, 0.3}) {
    double back = 0;
    ASSERT_TRUE(TryStrToFloat(FloatToStr(value), back)) << FloatToStr(value);
    EXPECT_DOUBLE_EQ(back, value);
  }
}

}  // namespace
