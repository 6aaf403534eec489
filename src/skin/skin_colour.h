// Colours written as text in a skin's description: up to three decimal numbers (red, green,
// blue) separated by anything that is not a digit, such as "255 0 255" or "255,0,255".
// Plain C++ (no Win32), so that the fuzzer builds it natively.
#pragma once

#include <cstdint>
#include <string>

// A colour value in the framework's order: red in the low byte, then green, then blue; a value
// with the top bit set (0x80000000 + n) names system colour n.
using TSkinColour = std::int32_t;

constexpr TSkinColour SkinRGB(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return static_cast<TSkinColour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The colour of `text`: numbers go to red, green and blue in turn, each taken by its low byte
// (300 gives 44). A number still open at the end counts (as blue) only after exactly two others,
// so "255 128" is red 255 and "12" is black. A run of digits too large for a 32-bit number is not
// stored; numbers after the third are ignored. Empty text gives black.
TSkinColour ParseColour(const std::string& text);
// `defaultColour` when `text` is empty, else ParseColour(text).
TSkinColour ParseColourDefault(const std::string& text, TSkinColour defaultColour);
