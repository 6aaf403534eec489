/*
 * Converts between calendar parts, texts and day numbers held in a double. Encoding checks the
 * parts and counts days through DaysFromCivil. Decoding and the text functions first pass through
 * ToMoment, which turns the double into a whole day and a millisecond of that day, or refuses it;
 * CivilFromDays then splits the day into year, month and day. These two calendar functions count
 * from 1 March 0000, so kEpochCivilDays converts wherever the runtime's day numbers meet theirs.
 */
#include "framework/date_time.h"

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "framework/format.h"

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86400000;
// Day numbers of 1 January 0001 and 31 December 9999.
constexpr std::int64_t kFirstDay = -693593;
constexpr std::int64_t kLastDay = 2958465;

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1 March 0000 of the proleptic Gregorian calendar, counting years from March so that
// the leap day comes last in its year.
constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // March is month 0 and February month 11; (153 * m + 2) / 5 gives the days before month m: 0, 31
  // and 61 for March, April and May.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

constexpr std::int64_t kEpochCivilDays = DaysFromCivil(1899, 12, 30);

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  // Division truncates toward zero, so a negative count is shifted first to get the floor.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. Day 1460 is 29 February 0004: (1460 - 1) / 365
  // gives year 3, then day 365 of it, shifted month 11, and so day 29, month 2, year 4.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// The moment a value stands for, in milliseconds since 30 December 1899 on one straight time
// line; false when it lies outside the years 1..9999.
bool ToMoment(TDateTime value, std::int64_t& day, std::int64_t& millisecond) {
  if (!std::isfinite(value)) return false;
  const double whole = std::trunc(value);
  // Tested before the cast below, which is undefined for a double too large for the integer.
  if (whole < static_cast<double>(kFirstDay) || whole > static_cast<double>(kLastDay)) return false;
  const std::int64_t moment =
      static_cast<std::int64_t>(whole) * kMillisecondsPerDay +
      static_cast<std::int64_t>(std::llround(std::fabs(value - whole) * kMillisecondsPerDay));
  // For -1.25 the moment is -86400000 + 21600000 = -64800000. That divides to day 0 with a
  // negative rest, which the step below turns into day -1 and 21600000, 6:00 AM.
  day = moment / kMillisecondsPerDay;
  millisecond = moment % kMillisecondsPerDay;
  if (millisecond < 0) {
    millisecond += kMillisecondsPerDay;
    --day;
  }
  // Rounding can carry the last instant of 9999 into the next day, so the range is tested again.
  return day >= kFirstDay && day <= kLastDay;
}

std::string DateText(std::int64_t day) {
  int year, month, dayOfMonth;
  CivilFromDays(day + kEpochCivilDays, year, month, dayOfMonth);
  char text[16];
  std::snprintf(text, sizeof text, "%d/%d/%04d", month, dayOfMonth, year);
  return text;
}

std::string TimeText(std::int64_t millisecond) {
  const int seconds = static_cast<int>(millisecond / 1000);
  const int hour = seconds / 3600;
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d %s", hour12, seconds / 60 % 60, seconds % 60,
                hour < 12 ? "AM" : "PM");
  return text;
}

}  // namespace

TDateTime Now() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // One clock reading serves both parts, so midnight cannot fall between them.
  const TDateTime date = EncodeDate(now.wYear, now.wMonth, now.wDay);
  return date + EncodeTime(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
}

TDateTime EncodeDate(int year, int month, int day) {
  // The month is tested before DaysInMonth runs, because it indexes that function's table.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    throw EConvertError("Invalid argument to date encode");
  }
  return static_cast<TDateTime>(DaysFromCivil(year, month, day) - kEpochCivilDays);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999) {
    throw EConvertError("Invalid argument to time encode");
  }
  // At most 86399999, so the int arithmetic cannot overflow.
  const std::int64_t total = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  return static_cast<TDateTime>(total) / kMillisecondsPerDay;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  std::int64_t days, millisecond;
  if (!ToMoment(value, days, millisecond)) {
    year = month = day = 0;
    return;
  }
  CivilFromDays(days + kEpochCivilDays, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
  std::int64_t days, moment;
  if (!ToMoment(value, days, moment)) {
    // These zeros also mean midnight; a refused value can be told apart by DecodeDate, whose zeros
    // are no real date.
    hour = minute = second = millisecond = 0;
    return;
  }
  millisecond = static_cast<int>(moment % 1000);
  second = static_cast<int>(moment / 1000 % 60);
  minute = static_cast<int>(moment / 60000 % 60);
  hour = static_cast<int>(moment / 3600000);
}

std::string DateToStr(TDateTime value) {
  std::int64_t day, millisecond;
  return ToMoment(value, day, millisecond) ? DateText(day) : std::string();
}

std::string TimeToStr(TDateTime value) {
  std::int64_t day, millisecond;
  return ToMoment(value, day, millisecond) ? TimeText(millisecond) : std::string();
}

std::string DateTimeToStr(TDateTime value) {
  std::int64_t day, millisecond;
  if (!ToMoment(value, day, millisecond)) return std::string();
  // Tests the exact millisecond: half a second past midnight still gets its time, shown as
  // 12:00:00 AM.
  if (millisecond == 0) return DateText(day);
  return DateText(day) + " " + TimeText(millisecond);
}
