// A text of fixed capacity, as the game's records hold them: assigning a longer text keeps only
// its first `Capacity` characters, so a value always fits its field when the record is saved.
#pragma once

#include <cstddef>
#include <string>

#include "framework/short_string.h"

template <std::size_t Capacity>
class FixedString {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  FixedString() = default;
  FixedString(const std::string& text) : text_(ClampShortString(text, Capacity)) {}
  FixedString(const char* text) : FixedString(std::string(text ? text : "")) {}

  FixedString& operator=(const std::string& text) {
    text_ = ClampShortString(text, Capacity);
    return *this;
  }
  FixedString& operator=(const char* text) { return *this = std::string(text ? text : ""); }

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }

  bool operator==(const std::string& other) const { return text_ == other; }
  bool operator!=(const std::string& other) const { return text_ != other; }

 private:
  std::string text_;
};
