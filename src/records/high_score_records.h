// The stored forms of the high scores, read and checked without touching a file or the registry:
// the top-ten file's records and the score server's token block.
//
// Top-ten file: records of 16 bytes {f64 win, f64 date} without a header, best first; the game
// writes exactly ten. A file whose length is not a whole number of records, or whose records
// (the first ten; a longer file gives those) hold values the game never writes, is damaged:
//  - a win that is not a whole number from 0 to 2^53 (past which a double skips whole numbers),
//    or a win above the one before it;
//  - a date that is not a finite day number from 0 (30 December 1899) to the end of 9999.
// An entry whose win is 0 is empty: nothing was won there.
//
// Token block: 92 bytes
//   0   i32   token number (1 by default)
//   4   46    token text, a length byte and up to 45 characters (by default the value's name)
//   50  42    a fixed text, a length byte and up to 41 characters (nothing reads it)
// A block of another size, with a token number below 1 or with a length byte past its field's
// capacity is damaged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kTopTenEntries = 10;
constexpr std::size_t kTopTenRecordSize = 16;
constexpr std::size_t kTokenBlockSize = 92;
constexpr std::size_t kTokenNumberAt = 0;
constexpr std::size_t kTokenTextAt = 4;
constexpr std::size_t kTokenTextCapacity = 45;
constexpr std::size_t kFixedTextAt = 50;
constexpr std::size_t kFixedTextCapacity = 41;

struct TTopTenEntry {
  double Win = 0;
  double Date = 0;  // days, as the framework's date type

  bool Empty() const { return Win == 0; }
};

using TTopTenTable = std::array<TTopTenEntry, kTopTenEntries>;

// Reads the records of a top-ten file into `table` (entries past the file's records are empty).
// False, with `problem` saying why and `table` all empty, when the file is damaged.
bool TopTenFromBytes(const std::vector<std::uint8_t>& bytes, TTopTenTable& table, std::string& problem);

// Why a token block read from the registry cannot be used; empty when it can.
std::string TokenBlockProblem(const std::vector<std::uint8_t>& block);
