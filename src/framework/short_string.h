// Fixed-capacity short strings as stored in records: a length byte, then up to `capacity`
// characters (Windows-1252 bytes), padded to the capacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The most characters a length byte can count.
constexpr std::size_t kShortStringMaxCapacity = 255;

// Reads a short string of the given capacity from `data` (capacity + 1 bytes). A stored length
// above the capacity is clamped to it, so a damaged record never reads past its field.
std::string ReadShortString(const std::uint8_t* data, std::size_t capacity);

// Writes `text` as a short string of the given capacity into `data` (capacity + 1 bytes): text
// longer than the capacity is cut to it; the bytes after the text are written as zeros.
// A capacity above 255 still fills its capacity + 1 bytes, but holds at most 255 characters.
void WriteShortString(std::uint8_t* data, std::size_t capacity, const std::string& text);

// Cuts `text` to at most `capacity` characters (and never more than 255), as assigning to a
// short string does.
std::string ClampShortString(const std::string& text, std::size_t capacity);
