/*
 * Checks how RecordBuffer lays typed fields over a fixed run of bytes. Literal byte sequences pin
 * down the little-endian layout separately for reading and for writing, so a getter and a setter
 * that share a mistake cannot hide it from each other. Further tests cover short string fields,
 * the exact size needed when existing bytes are wrapped, and the bounds of the accessors. The
 * bounds test runs its cases against one zeroed record and compares that record with zeros at the
 * end.
 */
#include "framework/record_io.h"

#include <cstdint>
#include <functional>
#include <limits>

#include "gtest_win.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 16-byte record with a recognisable little-endian layout.
Bytes Sample() {
  // The second half is the double 1.0 stored low byte first: its top two bytes are 0x3F 0xF0 and
  // the other six are zero.
  return {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
}

TEST(RecordBuffer, ReadsLittleEndianFields) {
  const RecordBuffer record(Sample(), 16);
  EXPECT_EQ(record.GetU8(0), 0x01);
  EXPECT_EQ(record.GetU16(0), 0x0201);
  // Offset 1 is not a multiple of four, so fields may lie unaligned: bytes 02 03 04 05 give
  // 0x05040302.
  EXPECT_EQ(record.GetU32(1), 0x05040302u);
  EXPECT_EQ(record.GetI64(0), 0x0807060504030201);
  EXPECT_EQ(record.GetF64(8), 1.0);
  EXPECT_EQ(record.GetBytes(6, 3), (Bytes{0x07, 0x08, 0x00}));
}

TEST(RecordBuffer, SignedFieldsKeepTheirSign) {
  RecordBuffer record(16);
  // FE FF is 0xFFFE, which is 65534 unsigned and 65534 - 65536 = -2 signed. The count of 2 leaves
  // out the literal's closing zero.
  record.PutBytes(0, "\xFE\xFF", 2);
  EXPECT_EQ(record.GetI16(0), -2);
  EXPECT_EQ(record.GetU16(0), 0xFFFE);
  record.PutI32(4, -123456789);
  EXPECT_EQ(record.GetI32(4), -123456789);
  EXPECT_EQ(record.GetU32(4), static_cast<std::uint32_t>(-123456789));
  record.PutI64(8, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(record.GetI64(8), std::numeric_limits<std::int64_t>::min());
}

TEST(RecordBuffer, WritesLittleEndianFields) {
  RecordBuffer record(24);
  record.PutU16(0, 0xBEEF);
  record.PutU32(2, 0x11223344u);
  // -2.5 is -1.25 times 2, so its top two bytes are 0xC004 and the rest zero; it is stored as six
  // zeros, then 04 C0.
  record.PutF64(6, -2.5);
  // The scaled integer itself is stored in eight bytes: 200 is 0xC8 followed by seven zeros.
  record.PutCurrency(14, Currency::FromScaled(200));
  record.PutU8(22, 0x7F);
  EXPECT_EQ(record.Bytes(), (Bytes{0xEF, 0xBE, 0x44, 0x33, 0x22, 0x11,
                                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,
                                   0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                   0x7F, 0x00}));
  EXPECT_EQ(record.GetCurrency(14), Currency::FromScaled(200));
  EXPECT_EQ(record.GetF64(6), -2.5);
}

TEST(RecordBuffer, ShortStringFieldsClampCutAndPad) {
  RecordBuffer record(12);
  // A nonzero fill tells written padding from untouched bytes. A capacity of 5 takes 6 bytes with
  // the length byte, so byte 6 must stay 0xAA.
  record.Fill(0, 12, 0xAA);
  record.PutShortString(0, 5, "Hello, world");
  EXPECT_EQ(record.GetBytes(0, 7), (Bytes{5, 'H', 'e', 'l', 'l', 'o', 0xAA}));
  record.PutShortString(0, 5, "ab");
  EXPECT_EQ(record.GetBytes(0, 7), (Bytes{2, 'a', 'b', 0, 0, 0, 0xAA}));
  EXPECT_EQ(record.GetShortString(0, 5), "ab");
  // A damaged length byte reads no further than the field.
  record.PutU8(0, 200);
  EXPECT_EQ(record.GetShortString(0, 5), std::string("ab\0\0\0", 5));
}

TEST(RecordBuffer, WrappingBytesOfTheWrongSizeIsAnError) {
  EXPECT_THROW(RecordBuffer(Bytes(15), 16), ERecordError);
  EXPECT_THROW(RecordBuffer(Bytes(17), 16), ERecordError);
  EXPECT_NO_THROW(RecordBuffer(Bytes(16), 16));
}

TEST(RecordBuffer, FieldsOutsideTheRecordThrow) {
  // Adding 2 to this value wraps to 1, which looks as if it lay inside the record, so a bounds
  // check on the plain sum would pass.
  const std::size_t huge = std::numeric_limits<std::size_t>::max();
  RecordBuffer record(16);
  const std::uint8_t data[4] = {};
  struct Case {
    const char* what;
    std::function<void()> access;
    bool fits;
  };
  // A field of n bytes fits up to offset 16 - n, so a u32 fits at 12 and an i64 at 8. A short
  // string needs capacity + 1 bytes: capacity 15 fits at 0 but not at 1.
  const Case cases[] = {
      {"u8 at last byte", [&] { record.GetU8(15); }, true},
      {"u8 past end", [&] { record.GetU8(16); }, false},
      {"u16 straddling end", [&] { record.GetU16(15); }, false},
      {"i16 straddling end", [&] { record.GetI16(15); }, false},
      {"u32 at end", [&] { record.GetU32(12); }, true},
      {"u32 straddling end", [&] { record.GetU32(13); }, false},
      {"i32 straddling end", [&] { record.GetI32(13); }, false},
      {"i64 at end", [&] { record.GetI64(8); }, true},
      {"i64 straddling end", [&] { record.GetI64(9); }, false},
      {"f64 straddling end", [&] { record.GetF64(9); }, false},
      {"currency straddling end", [&] { record.GetCurrency(9); }, false},
      {"short string filling record", [&] { record.GetShortString(0, 15); }, true},
      {"short string past end", [&] { record.GetShortString(1, 15); }, false},
      {"short string capacity above 255", [&] { RecordBuffer(300).GetShortString(0, 256); }, false},
      {"empty bytes at end", [&] { record.GetBytes(16, 0); }, true},
      {"bytes past end", [&] { record.GetBytes(10, 7); }, false},
      {"offset that would wrap", [&] { record.GetBytes(huge, 2); }, false},
      {"count that would wrap", [&] { record.GetBytes(2, huge); }, false},
      {"put u8 past end", [&] { record.PutU8(16, 1); }, false},
      {"put i16 straddling", [&] { record.PutI16(15, 1); }, false},
      {"put u16 straddling", [&] { record.PutU16(15, 1); }, false},
      {"put i32 straddling", [&] { record.PutI32(13, 1); }, false},
      {"put u32 straddling", [&] { record.PutU32(13, 1); }, false},
      {"put i64 straddling", [&] { record.PutI64(9, 1); }, false},
      {"put f64 straddling", [&] { record.PutF64(9, 1.0); }, false},
      {"put currency straddling", [&] { record.PutCurrency(9, Currency{}); }, false},
      {"put short string past end", [&] { record.PutShortString(10, 6, "x"); }, false},
      {"put bytes straddling", [&] { record.PutBytes(14, data, 4); }, false},
      {"fill straddling", [&] { record.Fill(14, 3, 0); }, false},
      {"fill that would wrap", [&] { record.Fill(huge, 2, 0); }, false},
  };
  // The cases marked as fitting are reads. A fitting write of a nonzero value added here would
  // break the comparison with zeros below.
  for (const Case& c : cases) {
    if (c.fits) {
      EXPECT_NO_THROW(c.access()) << c.what;
    } else {
      EXPECT_THROW(c.access(), ERecordError) << c.what;
    }
  }
  // Failed writes left the record untouched.
  EXPECT_EQ(record.Bytes(), Bytes(16, 0));
}

}  // namespace
