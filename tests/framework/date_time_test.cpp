/*
 * Checks the conversions between calendar parts, clock parts and a double that holds days in its
 * whole part and the time of day in its fraction. One table of known dates is run through encoding
 * and then through decoding, so both directions are held to the same serials. Further tests cover
 * rejected parts, the displayed texts, values outside the supported years and the current time.
 */
#include "framework/date_time.h"

#include <windows.h>

#include <limits>

#include "framework/format.h"
#include "gtest_win.h"

namespace {

struct DateCase {
  int year, month, day;
  double serial;  // days since 30 December 1899, computed with Python's datetime
};

// The dates sit on edges: the epoch, the day before it, leap days, and the first and last
// supported days. 1 March 1900 is 61 because that year has no 29 February: 2 + 31 + 28 = 61.
const DateCase kDates[] = {
    {1899, 12, 30, 0},   {1900, 1, 1, 2},         {1899, 12, 29, -1},    {1900, 3, 1, 61},
    {2000, 1, 1, 36526}, {2000, 2, 29, 36585},    {2024, 2, 29, 45351},  {1, 1, 1, -693593},
    {5, 1, 1, -692132},  {9999, 12, 31, 2958465},
};

TEST(DateTime, EncodeDateCountsDaysFromTheEpoch) {
  for (const DateCase& c : kDates) {
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.serial)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(DateTime, DecodeDateInvertsEncodeDateWhateverTheTimeOfDay) {
  for (const DateCase& c : kDates) {
    // The fraction 0.999 shows that the date is not rounded up to the next day. For serial -1 the
    // value becomes -1.999, which still has to decode as 29 December 1899.
    for (double time : {0.0, 0.25, 0.999}) {
      // Before the epoch the fraction still counts forward from midnight.
      const double value = c.serial < 0 ? c.serial - time : c.serial + time;
      int year = 0, month = 0, day = 0;
      DecodeDate(value, year, month, day);
      EXPECT_EQ(year, c.year) << value;
      EXPECT_EQ(month, c.month) << value;
      EXPECT_EQ(day, c.day) << value;
    }
  }
}

TEST(DateTime, InvalidPartsThrow) {
  // 1900 is divisible by 100 but not by 400, so its 29 February is refused, while the one of 2000
  // in kDates is accepted.
  const int badDates[][3] = {{1900, 2, 29}, {2023, 2, 29}, {2023, 4, 31}, {2023, 13, 1},
                             {2023, 0, 1},  {2023, 1, 0},  {0, 1, 1},     {10000, 1, 1}};
  for (const auto& d : badDates) {
    EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError) << d[0] << "-" << d[1] << "-" << d[2];
  }
  const int badTimes[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000},
                             {-1, 0, 0, 0}, {0, 0, 0, -1}};
  for (const auto& t : badTimes) {
    EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError) << t[0] << ":" << t[1];
  }
}

TEST(DateTime, EncodeAndDecodeTime) {
  // One half and one quarter are exact in binary, so plain equality is enough here.
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  const int times[][4] = {{0, 0, 0, 0}, {13, 7, 9, 1}, {23, 59, 59, 999}, {12, 30, 0, 500}};
  for (const auto& t : times) {
    int hour, minute, second, millisecond;
    // Adding the day number 45351 costs the fraction some low bits, so a decoder that truncated
    // could come out one millisecond short.
    DecodeTime(45351 + EncodeTime(t[0], t[1], t[2], t[3]), hour, minute, second, millisecond);
    EXPECT_EQ(hour, t[0]);
    EXPECT_EQ(minute, t[1]);
    EXPECT_EQ(second, t[2]);
    EXPECT_EQ(millisecond, t[3]);
  }
}

TEST(DateTime, Texts) {
  const double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    const char* date;
    const char* time;
    const char* both;
  };
  // Seconds are cut, not rounded: 13:07:00.999 shows as 1:07:00 PM. The combined text leaves out
  // the time when it is midnight, and years are padded to four digits.
  const Case cases[] = {
      {36526.0, "1/1/2000", "12:00:00 AM", "1/1/2000"},
      {36526.5, "1/1/2000", "12:00:00 PM", "1/1/2000 12:00:00 PM"},
      {45351 + EncodeTime(0, 5, 9, 0), "2/29/2024", "12:05:09 AM", "2/29/2024 12:05:09 AM"},
      {45351 + EncodeTime(13, 7, 0, 999), "2/29/2024", "1:07:00 PM", "2/29/2024 1:07:00 PM"},
      {EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 999), "12/31/2024", "11:59:59 PM",
       "12/31/2024 11:59:59 PM"},
      {EncodeTime(11, 0, 0, 0), "12/30/1899", "11:00:00 AM", "12/30/1899 11:00:00 AM"},
      {-1.25, "12/29/1899", "6:00:00 AM", "12/29/1899 6:00:00 AM"},
      {-692132.0, "1/1/0005", "12:00:00 AM", "1/1/0005"},
      // A hair before midnight is midnight of the next day, for the date as for the time.
      {36526.99999999999, "1/2/2000", "12:00:00 AM", "1/2/2000"},
      // Outside the years 1..9999 (a damaged record) there is nothing to show.
      {kNaN, "", "", ""},
      {1e10, "", "", ""},
      {-1e10, "", "", ""},
      {2958466.0, "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateToStr(c.value), c.date) << c.value;
    EXPECT_EQ(TimeToStr(c.value), c.time) << c.value;
    EXPECT_EQ(DateTimeToStr(c.value), c.both) << c.value;
  }
}

TEST(DateTime, OutOfRangeValuesDecodeAsZeros) {
  // The outputs start at 1, so one that was left untouched would make the sum below nonzero.
  int year = 1, month = 1, day = 1, hour = 1, minute = 1, second = 1, millisecond = 1;
  DecodeDate(std::numeric_limits<double>::infinity(), year, month, day);
  DecodeTime(std::numeric_limits<double>::quiet_NaN(), hour, minute, second, millisecond);
  EXPECT_EQ(year + month + day + hour + minute + second + millisecond, 0);
}

TEST(DateTime, NowIsTheLocalTime) {
  SYSTEMTIME before, after;
  // The clock moves between calls, so it is read before and after Now(), whose result has to lie
  // between the two readings.
  GetLocalTime(&before);
  const double now = Now();
  GetLocalTime(&after);
  const double low = EncodeDate(before.wYear, before.wMonth, before.wDay) +
                     EncodeTime(before.wHour, before.wMinute, before.wSecond, before.wMilliseconds);
  const double high = EncodeDate(after.wYear, after.wMonth, after.wDay) +
                      EncodeTime(after.wHour, after.wMinute, after.wSecond, after.wMilliseconds);
  EXPECT_GE(now, low);
  EXPECT_LE(now, high);
}

}  // namespace
