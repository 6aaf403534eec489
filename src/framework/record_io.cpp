/*
 * Turns typed values into the bytes of a fixed-size record and back. The signed, floating-point
 * and currency accessors pass through the integer ones of the same width, which check the field's
 * bounds and then move its bytes with the two little-endian helpers, so the layout does not depend
 * on the host's byte order. Short strings, raw bytes and fills make the same check before they
 * touch the buffer, so a rejected write changes nothing.
 */
#include "framework/record_io.h"

#include <cstring>

#include "framework/short_string.h"

namespace {

// Reads `count` bytes at `at` as a little-endian unsigned number.
std::uint64_t LoadLittleEndian(const std::uint8_t* at, std::size_t count) {
  std::uint64_t value = 0;
  // Starts at the last byte, so the highest one is shifted furthest: bytes 34 12 give 0x12 first
  // and then 0x1234.
  for (std::size_t i = count; i > 0; --i) value = (value << 8) | at[i - 1];
  return value;
}

// Writes the lowest byte first and drops whatever lies above `count` bytes; 0x1234 over two bytes
// is stored as 34 12.
void StoreLittleEndian(std::uint8_t* at, std::size_t count, std::uint64_t value) {
  for (std::size_t i = 0; i < count; ++i) {
    at[i] = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
}

// Both short string accessors call this before Check, so that capacity + 1 cannot wrap to 0 and
// slip through the bounds test.
void CheckCapacity(std::size_t capacity) {
  if (capacity > kShortStringMaxCapacity) {
    throw ERecordError("A short string cannot hold " + std::to_string(capacity) +
                       " characters: its length byte counts at most 255");
  }
}

}  // namespace

RecordBuffer::RecordBuffer(std::vector<std::uint8_t> bytes, std::size_t expectedSize)
    : bytes_(std::move(bytes)) {
  // Measures the member, because the parameter has already been moved from.
  if (bytes_.size() != expectedSize) {
    throw ERecordError("The record holds " + std::to_string(bytes_.size()) + " bytes instead of " +
                       std::to_string(expectedSize));
  }
}

// A field may end exactly at the record's end: with 10 bytes, offset 8 and count 2 pass, offset 9
// and count 2 throw. The offset is tested first, which keeps the subtraction from going below
// zero.
void RecordBuffer::Check(std::size_t offset, std::size_t count) const {
  // Written so that no sum can wrap around for huge offsets or counts.
  if (offset > bytes_.size() || count > bytes_.size() - offset) {
    throw ERecordError("The field of " + std::to_string(count) + " bytes at offset " +
                       std::to_string(offset) + " lies outside the record of " +
                       std::to_string(bytes_.size()) + " bytes");
  }
}

std::uint8_t RecordBuffer::GetU8(std::size_t offset) const {
  Check(offset, 1);
  return bytes_[offset];
}

std::int16_t RecordBuffer::GetI16(std::size_t offset) const {
  return static_cast<std::int16_t>(GetU16(offset));
}

std::uint16_t RecordBuffer::GetU16(std::size_t offset) const {
  Check(offset, 2);
  return static_cast<std::uint16_t>(LoadLittleEndian(&bytes_[offset], 2));
}

std::int32_t RecordBuffer::GetI32(std::size_t offset) const {
  return static_cast<std::int32_t>(GetU32(offset));
}

std::uint32_t RecordBuffer::GetU32(std::size_t offset) const {
  Check(offset, 4);
  return static_cast<std::uint32_t>(LoadLittleEndian(&bytes_[offset], 4));
}

std::int64_t RecordBuffer::GetI64(std::size_t offset) const {
  Check(offset, 8);
  return static_cast<std::int64_t>(LoadLittleEndian(&bytes_[offset], 8));
}

double RecordBuffer::GetF64(std::size_t offset) const {
  const std::uint64_t bits = static_cast<std::uint64_t>(GetI64(offset));
  double value;
  // Copies the bit pattern; a plain cast would convert the integer's numeric value instead.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

Currency RecordBuffer::GetCurrency(std::size_t offset) const {
  return Currency::FromScaled(GetI64(offset));
}

std::string RecordBuffer::GetShortString(std::size_t offset, std::size_t capacity) const {
  CheckCapacity(capacity);
  Check(offset, capacity + 1);
  return ReadShortString(&bytes_[offset], capacity);
}

std::vector<std::uint8_t> RecordBuffer::GetBytes(std::size_t offset, std::size_t count) const {
  Check(offset, count);
  return std::vector<std::uint8_t>(bytes_.begin() + offset, bytes_.begin() + offset + count);
}

void RecordBuffer::PutU8(std::size_t offset, std::uint8_t value) {
  Check(offset, 1);
  bytes_[offset] = value;
}

void RecordBuffer::PutI16(std::size_t offset, std::int16_t value) {
  PutU16(offset, static_cast<std::uint16_t>(value));
}

void RecordBuffer::PutU16(std::size_t offset, std::uint16_t value) {
  Check(offset, 2);
  StoreLittleEndian(&bytes_[offset], 2, value);
}

void RecordBuffer::PutI32(std::size_t offset, std::int32_t value) {
  PutU32(offset, static_cast<std::uint32_t>(value));
}

void RecordBuffer::PutU32(std::size_t offset, std::uint32_t value) {
  Check(offset, 4);
  StoreLittleEndian(&bytes_[offset], 4, value);
}

void RecordBuffer::PutI64(std::size_t offset, std::int64_t value) {
  Check(offset, 8);
  StoreLittleEndian(&bytes_[offset], 8, static_cast<std::uint64_t>(value));
}

void RecordBuffer::PutF64(std::size_t offset, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutI64(offset, static_cast<std::int64_t>(bits));
}

// Stores the scaled integer as it is, so no rounding happens on the way through a record.
void RecordBuffer::PutCurrency(std::size_t offset, Currency value) { PutI64(offset, value.scaled); }

void RecordBuffer::PutShortString(std::size_t offset, std::size_t capacity,
                                  const std::string& text) {
  CheckCapacity(capacity);
  Check(offset, capacity + 1);
  WriteShortString(&bytes_[offset], capacity, text);
}

void RecordBuffer::PutBytes(std::size_t offset, const void* data, std::size_t count) {
  Check(offset, count);
  // Check lets an empty range start at the record's very end, where indexing the vector is not
  // allowed, hence the test for zero.
  if (count > 0) std::memcpy(&bytes_[offset], data, count);
}

void RecordBuffer::Fill(std::size_t offset, std::size_t count, std::uint8_t value) {
  Check(offset, count);
  if (count > 0) std::memset(&bytes_[offset], value, count);
}
