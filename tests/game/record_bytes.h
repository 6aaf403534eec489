// Record fixtures written byte by byte, independent of the game's own record code.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Setters store numbers lowest byte first and return the record, so a fixture can chain them; the
// getters read the same layout back. Offsets count from 0, and the setters go through at(), so a
// write past the end throws std::out_of_range instead of growing the record.
class RecordBytes {
 public:
  explicit RecordBytes(std::size_t size, std::uint8_t fill = 0) : bytes_(size, fill) {}
  explicit RecordBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  RecordBytes& I32(std::size_t at, std::int32_t value) { return Little(at, static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)), 4); }
  RecordBytes& I64(std::size_t at, std::int64_t value) { return Little(at, static_cast<std::uint64_t>(value), 8); }
  RecordBytes& F64(std::size_t at, double value) {
    std::uint64_t bits;
    // Copies the bit pattern of the double; a cast would convert the number and turn 1.5 into 1.
    std::memcpy(&bits, &value, 8);
    return Little(at, bits, 8);
  }
  RecordBytes& Byte(std::size_t at, std::uint8_t value) {
    bytes_.at(at) = value;
    return *this;
  }
  // A length byte and the characters (the length byte may claim more than the text).
  RecordBytes& Text(std::size_t at, const std::string& text, int lengthByte = -1) {
    // Without lengthByte the text's own size is stored, cut to one byte: 300 characters would be
    // marked 44.
    bytes_.at(at) = static_cast<std::uint8_t>(lengthByte >= 0 ? lengthByte : static_cast<int>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) bytes_.at(at + 1 + i) = static_cast<std::uint8_t>(text[i]);
    return *this;
  }

  std::int32_t GetI32(std::size_t at) const { return static_cast<std::int32_t>(GetLittle(at, 4)); }
  std::int64_t GetI64(std::size_t at) const { return static_cast<std::int64_t>(GetLittle(at, 8)); }
  double GetF64(std::size_t at) const {
    const std::uint64_t bits = GetLittle(at, 8);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
  }
  std::string GetText(std::size_t at) const {
    const std::size_t length = bytes_.at(at);
    // Precondition: at + 1 + length is no more than the size of the record.
    return std::string(bytes_.begin() + at + 1, bytes_.begin() + at + 1 + length);
  }

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::uint8_t operator[](std::size_t at) const { return bytes_.at(at); }

 private:
  RecordBytes& Little(std::size_t at, std::uint64_t value, int size) {
    // 0x01020304 in 4 bytes goes out as 04 03 02 01.
    for (int i = 0; i < size; ++i) bytes_.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
    return *this;
  }
  std::uint64_t GetLittle(std::size_t at, int size) const {
    std::uint64_t value = 0;
    // Widened before the shift, because shifting an int by 32 bits or more is undefined.
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint64_t>(bytes_.at(at + i)) << (8 * i);
    return value;
  }

  std::vector<std::uint8_t> bytes_;
};
