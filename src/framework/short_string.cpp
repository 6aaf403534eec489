/*
 * Converts between length-prefixed fields in raw bytes and std::string. The writer clamps through
 * ClampShortString first, so the size fits its byte and the fill count cannot go negative: "abc"
 * at capacity 5 gives 3, a, b, c, 0, 0.
 */
#include "framework/short_string.h"

#include <algorithm>
#include <cstring>

std::string ReadShortString(const std::uint8_t* data, std::size_t capacity) {
  const std::size_t length = std::min<std::size_t>(data[0], capacity);
  return std::string(reinterpret_cast<const char*>(data + 1), length);
}

void WriteShortString(std::uint8_t* data, std::size_t capacity, const std::string& text) {
  const std::string kept = ClampShortString(text, capacity);
  data[0] = static_cast<std::uint8_t>(kept.size());
  std::memcpy(data + 1, kept.data(), kept.size());
  std::memset(data + 1 + kept.size(), 0, capacity - kept.size());
}

std::string ClampShortString(const std::string& text, std::size_t capacity) {
  return text.substr(0, std::min(capacity, kShortStringMaxCapacity));
}
