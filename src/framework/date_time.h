// Dates as the runtime keeps them: days since 30 December 1899 as a double, the time of day as
// the fraction. Before that day the whole part counts back and the fraction still counts forward
// from midnight: -1.25 is 29 December 1899, 6:00 AM.
#pragma once

#include <string>

using TDateTime = double;

// The local date and time now.
TDateTime Now();
// Builds a date from its parts (1 <= year <= 9999, 1 <= month <= 12, 1 <= day <= days in month);
// other parts throw EConvertError.
TDateTime EncodeDate(int year, int month, int day);
// Builds a time of day (hour 0..23, minute and second 0..59, millisecond 0..999); other parts
// throw EConvertError.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
// Decoding first rounds the value to the nearest millisecond, so a time a hair before midnight
// belongs to the next day for both the date and the time. Values outside the years 1..9999
// (NaN and the infinities included) decode as all zeros.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

// "M/d/yyyy", "h:mm:ss AM" and both joined by a blank (the time left out at midnight). The
// seconds shown are whole seconds, the milliseconds dropped. A value outside the years 1..9999
// gives an empty text.
std::string DateToStr(TDateTime value);
std::string TimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value);
