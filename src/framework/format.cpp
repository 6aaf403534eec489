/*
 * Turns numbers and text into display strings and reads numbers back, with separators that do not
 * depend on the C locale. A float is first expanded into its exact decimal digits, then rounded in
 * decimal and laid out as fixed, grouped, money, general or scientific text. Format walks the
 * format text once, takes the arguments in order and raises EConvertError when a directive and its
 * argument do not fit. The parsing functions report failure by their result and write the output
 * value only on success.
 */
#include "framework/format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The fixed number and currency format of the application.
constexpr char kThousandSeparator = ',';
// TryStrToFloat checks text against this character and then hands it to from_chars, which knows
// only '.', so the two must stay equal.
constexpr char kDecimalSeparator = '.';
constexpr char kCurrencySymbol[] = "$";

constexpr int kDefaultDecimals = 2;
constexpr int kDefaultSignificantDigits = 15;
// A larger precision is lowered to this silently, not refused: "%.30f" prints 18 decimals.
constexpr int kMaxDecimals = 18;
constexpr int kMaxSignificantDigits = 17;
// Widths and precisions beyond this are taken as a malformed directive, which keeps a damaged
// format text from asking for gigabytes of padding.
constexpr int kMaxDirectiveNumber = 4096;

// A number as decimal digits: value = 0.digits x 10^point. The digits have no leading or
// trailing zeros; zero has none at all.
struct Decimal {
  // May stay set when rounding leaves zero, so the printing functions test IsZero before they show
  // a sign.
  bool negative = false;
  std::string digits;
  // Can be negative or larger than the digit count: 0.005 is "5" with point -2, 1500 is "15" with
  // point 4.
  int point = 0;

  bool IsZero() const { return digits.empty(); }
};

void TrimTrailingZeros(Decimal& number) {
  const std::size_t last = number.digits.find_last_not_of('0');
  number.digits.resize(last == std::string::npos ? 0 : last + 1);
}

// The exact decimal expansion of a finite double. Every double is a multiple of a power of two,
// so its expansion ends: 53 - e fractional digits for a value in [2^(e-1), 2^e), at most 1074.
Decimal ExactDecimal(double value) {
  Decimal number;
  number.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // Zero returns with no digits, though negative zero keeps its flag.
  if (magnitude == 0) return number;
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  // The clamp covers both ends: large values have no fraction (53 - exponent is negative), and the
  // smallest subnormal would otherwise ask for 1126 digits.
  const int fraction = std::clamp(53 - exponent, 0, 1074);
  // The first call only measures; the buffer then needs one more character for the terminating
  // null.
  const int length = std::snprintf(nullptr, 0, "%.*f", fraction, magnitude);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(&text[0], text.size(), "%.*f", fraction, magnitude);
  text.resize(static_cast<std::size_t>(length));
  // The C library writes the decimal point of the current locale: find it as the first
  // character that is not a digit rather than looking for '.'.
  std::size_t separator = 0;
  while (separator < text.size() && text[separator] >= '0' && text[separator] <= '9') ++separator;
  std::string all = text.substr(0, separator);
  if (separator < text.size()) all += text.substr(separator + 1);
  const std::size_t lead = all.find_first_not_of('0');
  if (lead == std::string::npos) return number;
  number.digits = all.substr(lead);
  // Leading zeros dropped from the joined digits move the point left: "0.05" joins to "005", lead
  // is 2, so the point is 1 - 2 = -1 and the digits are "5".
  number.point = static_cast<int>(separator) - static_cast<int>(lead);
  TrimTrailingZeros(number);
  return number;
}

Decimal IntegerDecimal(std::int64_t value) {
  Decimal number;
  number.negative = value < 0;
  // Negated as unsigned, because the lowest int64 has no positive counterpart in the signed type.
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (magnitude == 0) return number;
  number.digits = std::to_string(magnitude);
  // Must be taken before the zeros are trimmed: 1500 has point 4, although only "15" remains.
  number.point = static_cast<int>(number.digits.size());
  TrimTrailingZeros(number);
  return number;
}

// Keeps the first `keep` digits, rounding half away from zero: the expansion is exact, so a
// first dropped digit of 5 or more means the dropped part is at least half a unit.
void RoundKeeping(Decimal& number, long keep) {
  if (keep >= static_cast<long>(number.digits.size())) return;
  // The rounding place lies more than one position above the first digit, so the value is under a
  // tenth of a unit and becomes zero.
  if (keep < 0) {
    number.digits.clear();
    return;
  }
  const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
  number.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    // Carries through trailing nines. 9.996 to two decimals keeps "999", which turns to "000"; the
    // inserted '1' and the raised point make it 10. With keep 0 the loop does not run and 0.006
    // becomes 0.01 the same way.
    long i = keep - 1;
    while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
      number.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      number.digits.insert(number.digits.begin(), '1');
      ++number.point;
    } else {
      ++number.digits[static_cast<std::size_t>(i)];
    }
  }
  TrimTrailingZeros(number);
}

void RoundToDecimals(Decimal& number, int decimals) {
  // The digits before the point count too: 12.345 has point 2, so two decimals keep four digits.
  RoundKeeping(number, static_cast<long>(number.point) + decimals);
}

// Positions outside the stored digits read as '0', which restores both the zeros after the point
// in 0.05 and the trimmed ones at the end of 1500.
char DigitAt(const Decimal& number, long index) {
  if (index < 0 || index >= static_cast<long>(number.digits.size())) return '0';
  return number.digits[static_cast<std::size_t>(index)];
}

std::string IntegerPart(const Decimal& number) {
  if (number.point <= 0) return "0";
  std::string text;
  for (long i = 0; i < number.point; ++i) text += DigitAt(number, i);
  return text;
}

std::string FractionPart(const Decimal& number, int decimals) {
  std::string text;
  for (int j = 0; j < decimals; ++j) text += DigitAt(number, static_cast<long>(number.point) + j);
  return text;
}

// Expects digits without a sign. A separator goes in wherever the number of digits left is a
// multiple of three: 1234567 gets one before the 2 and one before the 5.
std::string GroupThousands(const std::string& digits) {
  std::string text;
  const std::size_t count = digits.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) text += kThousandSeparator;
    text += digits[i];
  }
  return text;
}

// The unsigned digits of a rounded number with `decimals` decimals.
std::string FixedDigits(const Decimal& number, int decimals, bool grouped) {
  std::string whole = IntegerPart(number);
  if (grouped) whole = GroupThousands(whole);
  if (decimals <= 0) return whole;
  return whole + kDecimalSeparator + FractionPart(number, decimals);
}

// The sign is decided after rounding, so -0.001 with two decimals prints "0.00" and not "-0.00".
std::string Signed(const Decimal& number, const std::string& magnitude) {
  return number.negative && !number.IsZero() ? "-" + magnitude : magnitude;
}

std::string SpecialValueText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

std::string GeneralText(Decimal number, int precision) {
  if (number.IsZero()) return "0";
  RoundKeeping(number, precision);
  // Read after rounding, since a carry can raise it: 999999.5 with six digits rounds to 1000000,
  // exponent 6, and prints as "1E6".
  const int exponent = number.point - 1;
  std::string text;
  if (exponent >= precision || exponent < -4) {
    text = number.digits.substr(0, 1);
    if (number.digits.size() > 1) text += kDecimalSeparator + number.digits.substr(1);
    text += 'E';
    if (exponent < 0) text += '-';
    text += std::to_string(std::abs(exponent));
  } else {
    // Just as many decimals as there are digits behind the point, so no trailing zeros appear:
    // "125" with point 2 gives one, "12.5".
    const int decimals = std::max(0, static_cast<int>(number.digits.size()) - number.point);
    text = FixedDigits(number, decimals, false);
  }
  return Signed(number, text);
}

// The precision counts all significant digits, including the one before the separator: 1234.5 with
// precision 3 gives "1.23E+003".
std::string ScientificText(Decimal number, int precision) {
  RoundKeeping(number, precision);
  // Zero has no digits and its point means nothing, so its exponent is set to 0.
  const int exponent = number.IsZero() ? 0 : number.point - 1;
  std::string text(1, DigitAt(number, 0));
  if (precision > 1) {
    text += kDecimalSeparator;
    for (int i = 1; i < precision; ++i) text += DigitAt(number, i);
  }
  std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 3) power.insert(0, 3 - power.size(), '0');
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  text += power;
  return Signed(number, text);
}

// Negative amounts go in parentheses instead of taking a minus: -1234.5 gives "($1,234.50)". An
// amount that rounds to zero gets none.
std::string MoneyText(Decimal number, int decimals) {
  RoundToDecimals(number, decimals);
  const std::string amount = kCurrencySymbol + FixedDigits(number, decimals, true);
  return number.negative && !number.IsZero() ? "(" + amount + ")" : amount;
}

std::string FixedText(Decimal number, int decimals, bool grouped) {
  RoundToDecimals(number, decimals);
  return Signed(number, FixedDigits(number, decimals, grouped));
}

// Reads the digits of a width or precision; false when there are too many.
bool ReadDirectiveNumber(const std::string& format, std::size_t& at, int& number) {
  // With no digits present the result is 0, so "%.f" means precision 0, unlike "%f", which takes
  // the default.
  number = 0;
  while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
    number = number * 10 + (format[at] - '0');
    // Tested after each digit, which also keeps the multiplication from overflowing.
    if (number > kMaxDirectiveNumber) return false;
    ++at;
  }
  return true;
}

std::string ZeroPadded(std::string digits, int minimum) {
  if (static_cast<int>(digits.size()) < minimum) digits.insert(0, minimum - digits.size(), '0');
  return digits;
}

// A negative argument prints as its two's complement bits at its own width: -1 gives eight F
// digits when not wide and sixteen when wide.
std::uint64_t UnsignedPattern(const FormatArg& arg) {
  if (!arg.wide()) return static_cast<std::uint32_t>(arg.integer());
  return static_cast<std::uint64_t>(arg.integer());
}

std::string HexDigits(std::uint64_t value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // The body runs at least once, so zero yields "0" and not an empty text.
  do {
    text.insert(text.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

// Holds references to the format text and arguments, so both must outlive it. Run is meant for one
// pass, as the argument position is not reset.
class Formatter {
 public:
  Formatter(const std::string& format, const std::vector<FormatArg>& args)
      : format_(format), args_(args) {}

  std::string Run() {
    std::string out;
    std::size_t at = 0;
    while (at < format_.size()) {
      const char c = format_[at++];
      if (c != '%') {
        out += c;
        continue;
      }
      if (at >= format_.size()) Fail();
      if (format_[at] == '%') {
        out += '%';
        ++at;
        continue;
      }
      out += Directive(at);
    }
    return out;
  }

 private:
  [[noreturn]] void Fail() const {
    throw EConvertError("Format '" + format_ + "' invalid or incompatible with argument");
  }

  const FormatArg& NextArg() {
    // Too few arguments raise an exception; surplus ones are ignored.
    if (next_ >= args_.size()) Fail();
    return args_[next_++];
  }

  // On entry `at` stands just behind the '%', which Run has checked to be inside the text; on
  // return it is behind the type letter.
  std::string Directive(std::size_t& at) {
    bool left = false;
    if (format_[at] == '-') {
      left = true;
      ++at;
    }
    int width = 0;
    if (!ReadDirectiveNumber(format_, at, width)) Fail();
    // -1 marks a missing precision, which Convert must tell apart from an explicit 0.
    int precision = -1;
    if (at < format_.size() && format_[at] == '.') {
      ++at;
      if (!ReadDirectiveNumber(format_, at, precision)) Fail();
    }
    if (at >= format_.size()) Fail();
    const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(format_[at++])));
    std::string text = Convert(type, precision);
    // The width is a minimum: longer text is never cut.
    if (static_cast<int>(text.size()) < width) {
      const std::string padding(width - text.size(), ' ');
      text = left ? text + padding : padding + text;
    }
    return text;
  }

  std::string Convert(char type, int precision) {
    switch (type) {
      case 'd': {
        const FormatArg& arg = IntegerArg();
        const std::int64_t value = arg.integer();
        const std::uint64_t magnitude =
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        // Precision is the least number of digits and leaves out the sign: "%.3d" of -5 gives
        // "-005".
        const std::string digits = ZeroPadded(std::to_string(magnitude), precision);
        return value < 0 ? "-" + digits : digits;
      }
      case 'u':
        return ZeroPadded(std::to_string(UnsignedPattern(IntegerArg())), precision);
      case 'x':
        return ZeroPadded(HexDigits(UnsignedPattern(IntegerArg())), precision);
      case 's': {
        const FormatArg& arg = NextArg();
        if (arg.kind() != FormatArg::Kind::Text) Fail();
        // For text the precision is a maximum length, counted in chars.
        if (precision >= 0 && static_cast<std::size_t>(precision) < arg.text().size()) {
          return arg.text().substr(0, static_cast<std::size_t>(precision));
        }
        return arg.text();
      }
      case 'f':
      case 'n':
      case 'm': {
        Decimal number;
        std::string special;
        if (!NumberArg(number, special)) return special;
        const int decimals = precision < 0 ? kDefaultDecimals : std::min(precision, kMaxDecimals);
        if (type == 'm') return MoneyText(number, decimals);
        return FixedText(number, decimals, type == 'n');
      }
      case 'e':
      case 'g': {
        Decimal number;
        std::string special;
        if (!NumberArg(number, special)) return special;
        const int digits = precision < 0 ? kDefaultSignificantDigits
                                         : std::clamp(precision, 1, kMaxSignificantDigits);
        return type == 'e' ? ScientificText(number, digits) : GeneralText(number, digits);
      }
      default:
        Fail();
    }
  }

  const FormatArg& IntegerArg() {
    const FormatArg& arg = NextArg();
    if (arg.kind() != FormatArg::Kind::Integer) Fail();
    return arg;
  }

  // The next argument as an exact decimal; false (with its text) for NaN and the infinities.
  bool NumberArg(Decimal& number, std::string& special) {
    const FormatArg& arg = NextArg();
    switch (arg.kind()) {
      case FormatArg::Kind::Integer:
        // Integers are accepted by the float directives and skip double, so all 64 bits print
        // exactly.
        number = IntegerDecimal(arg.integer());
        return true;
      case FormatArg::Kind::Float:
        if (!std::isfinite(arg.floating())) {
          special = SpecialValueText(arg.floating());
          return false;
        }
        number = ExactDecimal(arg.floating());
        return true;
      case FormatArg::Kind::Text:
        break;
    }
    Fail();
  }

  const std::string& format_;
  const std::vector<FormatArg>& args_;
  std::size_t next_ = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimBlanks(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string Format(const std::string& format, const std::vector<FormatArg>& args) {
  return Formatter(format, args).Run();
}

std::string FloatToStr(double value) {
  if (!std::isfinite(value)) return SpecialValueText(value);
  // Fifteen digits hide the binary remainder, so 0.1 prints as "0.1"; some doubles therefore do
  // not read back to the same value.
  return GeneralText(ExactDecimal(value), kDefaultSignificantDigits);
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

bool TryStrToInt64(const std::string& text, std::int64_t& value) {
  const std::string trimmed = TrimBlanks(text);
  std::size_t at = 0;
  bool negative = false;
  if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) {
    negative = trimmed[at] == '-';
    ++at;
  }
  if (at >= trimmed.size()) return false;
  // The negative side reaches one further, so that -9223372036854775808 is accepted.
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(INT64_MAX);
  std::uint64_t magnitude = 0;
  for (; at < trimmed.size(); ++at) {
    if (!IsDigit(trimmed[at])) return false;
    const unsigned digit = static_cast<unsigned>(trimmed[at] - '0');
    // Tests before multiplying whether magnitude * 10 + digit would pass the limit, so the
    // unsigned arithmetic never wraps.
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

bool TryStrToInt(const std::string& text, std::int32_t& value) {
  std::int64_t wide = 0;
  if (!TryStrToInt64(text, wide)) return false;
  if (wide < INT32_MIN || wide > INT32_MAX) return false;
  value = static_cast<std::int32_t>(wide);
  return true;
}

bool TryStrToFloat(const std::string& text, double& value) {
  std::string trimmed = TrimBlanks(text);
  // Checked by hand first: the library parser would also take "inf", "nan" and more.
  std::size_t at = 0;
  if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) ++at;
  // Counts digits on both sides of the separator, so "5." and ".5" pass while "." does not.
  std::size_t mantissaDigits = 0;
  while (at < trimmed.size() && IsDigit(trimmed[at])) ++at, ++mantissaDigits;
  if (at < trimmed.size() && trimmed[at] == kDecimalSeparator) {
    ++at;
    while (at < trimmed.size() && IsDigit(trimmed[at])) ++at, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (at < trimmed.size() && (trimmed[at] == 'e' || trimmed[at] == 'E')) {
    ++at;
    if (at < trimmed.size() && (trimmed[at] == '+' || trimmed[at] == '-')) ++at;
    std::size_t exponentDigits = 0;
    while (at < trimmed.size() && IsDigit(trimmed[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (at != trimmed.size()) return false;

  // from_chars takes no leading '+'; it reads independently of the C locale.
  const char* first = trimmed.data();
  // Reading the first character needs no length check, since at least one digit was found above.
  if (*first == '+') ++first;
  double parsed = 0;
  const auto result = std::from_chars(first, trimmed.data() + trimmed.size(), parsed);
  // Also refuses numbers outside the range of double, such as "1e999".
  if (result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size()) return false;
  if (!std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// The fallback also covers well-formed numbers that do not fit 32 bits.
std::int32_t StrToIntDef(const std::string& text, std::int32_t fallback) {
  std::int32_t value = 0;
  return TryStrToInt(text, value) ? value : fallback;
}

double StrToFloatDef(const std::string& text, double fallback) {
  double value = 0;
  return TryStrToFloat(text, value) ? value : fallback;
}
