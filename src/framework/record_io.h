// Little-endian fixed-layout records: every field at a fixed offset in a byte buffer of a fixed
// size. Every access checks that the field lies inside the record and throws ERecordError
// otherwise, so a layout mistake fails loudly instead of touching memory beyond the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/currency.h"

class ERecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RecordBuffer {
 public:
  explicit RecordBuffer(std::size_t size) : bytes_(size, 0) {}
  // Wraps existing bytes; throws ERecordError when their number is not `expectedSize`.
  RecordBuffer(std::vector<std::uint8_t> bytes, std::size_t expectedSize);

  std::size_t Size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

  std::uint8_t GetU8(std::size_t offset) const;
  std::int16_t GetI16(std::size_t offset) const;
  std::uint16_t GetU16(std::size_t offset) const;
  std::int32_t GetI32(std::size_t offset) const;
  std::uint32_t GetU32(std::size_t offset) const;
  std::int64_t GetI64(std::size_t offset) const;
  double GetF64(std::size_t offset) const;
  Currency GetCurrency(std::size_t offset) const;
  // Capacity + 1 bytes at offset; the length byte is clamped to the capacity.
  std::string GetShortString(std::size_t offset, std::size_t capacity) const;
  std::vector<std::uint8_t> GetBytes(std::size_t offset, std::size_t count) const;

  void PutU8(std::size_t offset, std::uint8_t value);
  void PutI16(std::size_t offset, std::int16_t value);
  void PutU16(std::size_t offset, std::uint16_t value);
  void PutI32(std::size_t offset, std::int32_t value);
  void PutU32(std::size_t offset, std::uint32_t value);
  void PutI64(std::size_t offset, std::int64_t value);
  void PutF64(std::size_t offset, double value);
  void PutCurrency(std::size_t offset, Currency value);
  // Text longer than the capacity is cut to it; the padding after the text is zeros.
  void PutShortString(std::size_t offset, std::size_t capacity, const std::string& text);
  void PutBytes(std::size_t offset, const void* data, std::size_t count);
  void Fill(std::size_t offset, std::size_t count, std::uint8_t value);

 private:
  void Check(std::size_t offset, std::size_t count) const;
  std::vector<std::uint8_t> bytes_;
};
