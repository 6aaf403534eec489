/*
 * Scrambles bytes with a running 16-bit key and armours bytes as printable text, each with its
 * inverse. The two pairs do not call each other, so a caller that applies both must undo them in
 * reverse order. No state is kept between calls. Decoding checks the length and the group count
 * before it converts a character.
 */
#include "controls/text_scrambling.h"

#include <cstddef>

#include "framework/format.h"  // EConvertError

namespace {

// The product is an unsigned 32-bit number, where overflow wraps; the cast keeps the low 16 bits,
// which that wrap does not disturb. Key 4660 with byte 115 gives 6000.
constexpr std::uint16_t NextKey(std::uint16_t key, unsigned char scrambled) {
  return static_cast<std::uint16_t>((key + scrambled) * 79486u + 44862u);
}

[[noreturn]] void ArmourError(const std::string& text, const char* what) {
  throw EConvertError("'" + text.substr(0, 40) + "' is not valid armoured text: " + what);
}

// The decimal length before the first ":" (digits only, as the encoder writes it).
std::size_t ArmourLength(const std::string& text, std::size_t colon) {
  const std::string digits = text.substr(0, colon);
  // Nine digits fit an unsigned long, so stoul cannot overflow; the digit test also refuses the
  // signs and leading blanks that stoul would take.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    throw EConvertError("'" + digits.substr(0, 40) + "' is not a valid integer value");
  return static_cast<std::size_t>(std::stoul(digits));
}

}  // namespace

std::string ScrambleString(const std::string& text, std::uint16_t key) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Key 4660 is 0x1234, so "a" (0x61) becomes 0x61 ^ 0x12 = 0x73.
    const auto scrambled = static_cast<unsigned char>(static_cast<unsigned char>(text[i]) ^ (key >> 8));
    out[i] = static_cast<char>(scrambled);
    key = NextKey(key, scrambled);
  }
  return out;
}

std::string UnscrambleString(const std::string& text, std::uint16_t key) {
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto scrambled = static_cast<unsigned char>(text[i]);
    out[i] = static_cast<char>(scrambled ^ (key >> 8));
    // The key is fed with the input byte, the scrambled one, not with the plain byte just
    // recovered.
    key = NextKey(key, scrambled);
  }
  return out;
}

std::string ArmourEncode(const std::string& data) {
  std::string padded = data;
  if (data.empty()) {
    padded = std::string("  ") + '\0';
  } else {
    // Four bytes get (3 - 1) % 3 = 2 blanks; the outer % 3 gives a multiple of three none.
    padded.append((3 - data.size() % 3) % 3, ' ');
  }
  std::string out = std::to_string(data.size()) + ":";
  for (std::size_t i = 0; i < padded.size(); i += 3) {
    // The casts keep bytes above 127 from sign-extending over their neighbours.
    const std::uint32_t v = static_cast<unsigned char>(padded[i]) << 16 |
                            static_cast<unsigned char>(padded[i + 1]) << 8 | static_cast<unsigned char>(padded[i + 2]);
    out += static_cast<char>((v >> 18) + 48);
    out += static_cast<char>(((v >> 12) & 63) + 48);
    out += static_cast<char>(((v >> 6) & 63) + 48);
    out += static_cast<char>((v & 63) + 48);
  }
  return out;
}

std::string ArmourDecode(const std::string& text) {
  const std::size_t colon = text.find(':');
  const std::size_t length = ArmourLength(text, colon == std::string::npos ? text.size() : colon);
  if (colon == std::string::npos) ArmourError(text, "no ':' after the length");
  const std::string groups = text.substr(colon + 1);
  if (groups.size() % 4 != 0) ArmourError(text, "a partial group");
  // The encoder writes one group for an empty input and one per three bytes otherwise.
  const std::size_t expectedGroups = length == 0 ? 1 : (length + 2) / 3;
  if (groups.size() / 4 != expectedGroups) ArmourError(text, "the length does not match the groups");
  std::string out;
  out.reserve(groups.size() / 4 * 3);
  for (std::size_t i = 0; i < groups.size(); i += 4) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const auto c = static_cast<unsigned char>(groups[i + k]);
      if (c < '0' || c > 'o') ArmourError(text, "a character outside '0'..'o'");
      v = v << 6 | (c - 48u);
    }
    out += static_cast<char>(v >> 16);
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
  }
  // Cuts the padding off; the group check above guarantees at least length bytes, so this never
  // lengthens the text.
  out.resize(length);
  return out;
}
