// Text formatting and number conversions with one fixed English (United States) number and
// currency format: "$" before the amount, "," between thousands, "." before decimals, negative
// money in parentheses, short dates as M/d/yyyy and times as h:mm:ss AM/PM.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

// One argument of Format.
class FormatArg {
 public:
  enum class Kind { Integer, Float, Text };
  FormatArg(int value) : kind_(Kind::Integer), integer_(value), wide_(false) {}
  FormatArg(unsigned value) : kind_(Kind::Integer), integer_(value), wide_(false) {}
  FormatArg(long value) : kind_(Kind::Integer), integer_(value) {}
  FormatArg(long long value) : kind_(Kind::Integer), integer_(value) {}
  FormatArg(unsigned long value) : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
  FormatArg(unsigned long long value)
      : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
  FormatArg(double value) : kind_(Kind::Float), float_(value) {}
  FormatArg(const char* value) : kind_(Kind::Text), text_(value ? value : "") {}
  FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return integer_; }
  // True for 64-bit integers; %u and %x read a negative 32-bit integer as its 32-bit pattern
  // (-1 gives "FFFFFFFF") and a negative 64-bit one as its 64-bit pattern.
  bool wide() const { return wide_; }
  double floating() const { return float_; }
  const std::string& text() const { return text_; }

 private:
  Kind kind_;
  std::int64_t integer_ = 0;
  bool wide_ = true;
  double float_ = 0;
  std::string text_;
};

class EConvertError : public std::exception {
 public:
  explicit EConvertError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Formats with the directives %d %u %x %s %f %n %m %e %g %%, each as
//   "%" ["-"] [width] ["." precision] type
// "-" aligns left within the width; digits before the type letter are a minimum width, filled
// with blanks. The type letter may be upper or lower case.
//   %d, %u  decimal (signed, unsigned); the precision is a minimum number of digits.
//   %x      upper-case hexadecimal; the precision is a minimum number of digits ("%.8X").
//   %s      text; the precision is the most characters taken.
//   %f      fixed, "-1234.56"; %n adds thousands separators, "-1,234.56"; %m is money,
//           "$1,234.56" and negative "($1,234.56)". Precision: decimals, 2 by default.
//   %e      scientific, "1.23450000000000E+003"; precision: significant digits, 15 by default.
//   %g      general as FloatToStr, with the precision as significant digits (15 by default).
// Numbers are rounded to their precision half away from zero on their exact binary value; a
// result whose shown digits are all zero has no minus sign. Decimals are limited to 18 and
// significant digits to 1..17. Integers are accepted wherever a float is and are formatted
// exactly. A float argument to %d/%u/%x, a number to %s, text to a number, a missing argument or
// a malformed directive throws EConvertError naming the format. Extra arguments are ignored.
std::string Format(const std::string& format, const std::vector<FormatArg>& args);

// The general floating-point to text conversion: up to 15 significant digits, no trailing
// zeros, no decimal point for whole numbers, exponent form ("1.5E20", "1E-5") when the decimal
// exponent is 15 or more or -5 or less; "NAN", "INF" and "-INF" for the special values. Negative
// zero gives "0".
std::string FloatToStr(double value);

std::string IntToStr(std::int64_t value);

// Text to number conversions that report failure instead of throwing. Leading and trailing
// blanks (spaces and tabs) are allowed; a sign may lead; "inf", "nan", hexadecimal numbers and
// thousands separators are not accepted. An integer outside the target type, or a float outside
// the range of a double, is a failure.
bool TryStrToInt(const std::string& text, std::int32_t& value);
bool TryStrToInt64(const std::string& text, std::int64_t& value);
bool TryStrToFloat(const std::string& text, double& value);
std::int32_t StrToIntDef(const std::string& text, std::int32_t fallback);
double StrToFloatDef(const std::string& text, double fallback);
