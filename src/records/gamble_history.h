// The gamble history (`TGambleHistory`): the recent roulette results, the automatic choices,
// the last 1000 roulette plays and the play counters, kept in memory and in one fixed-layout
// file of 65,200 bytes in the data folder (little-endian, no header):
//
//   0      15 x i32   recent drawn codes, newest first
//   60     15 x i32   recent bet spots, in the same order
//   120    i32        automatic card choice: -1 none, 0..5 a guess
//   124    i32        automatic roulette on (1) or off (0)
//   128    i32        automatic roulette choice, 0..39
//   132    i32        board: 1 the new board, 0 the classic board
//   136    1000 x f64 amount gambled per play, newest first
//   8136   1000 x f64 final win per play
//   16136  1000 x i32 bet spot per play
//   20136  1000 x i32 drawn code per play
//   24136  1000 x 41  date and time per play (length byte and up to 40 characters)
//   65136  15 x i32   counters (see roulette::TRouletteCounter)
//   65196  4 bytes    reserved, zero
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/fixed_string.h"
#include "game/one_based.h"

constexpr char kGambleHistorySuffix[] = "-ggh-v4.txt";
constexpr std::size_t kGambleHistorySize = 65200;
constexpr int kRecentResults = 15;
constexpr int kRecordedPlays = 1000;
constexpr std::size_t kPlayDateCapacity = 40;

struct TGambleHistory {
  OneBased<std::int32_t, kRecentResults> RecentDrawn;
  OneBased<std::int32_t, kRecentResults> RecentSpots;
  std::int32_t AutoCardChoice = -1;
  std::int32_t AutoRoulette = 0;
  std::int32_t AutoRouletteChoice = 0;
  std::int32_t Board = 1;
  OneBased<double, kRecordedPlays> Amounts;
  OneBased<double, kRecordedPlays> FinalWins;
  OneBased<std::int32_t, kRecordedPlays> Spots;
  OneBased<std::int32_t, kRecordedPlays> Drawn;
  OneBased<FixedString<kPlayDateCapacity>, kRecordedPlays> Dates;
  OneBased<std::int32_t, 15> Counters;
};

// The history file's path in the data folder.
std::string GambleHistoryPath();

std::vector<std::uint8_t> GambleHistoryToBytes(const TGambleHistory& history);

// Reads a record of exactly kGambleHistorySize bytes. A value outside its range is not trusted:
// an automatic choice falls back to none / off (the roulette choice is clamped into 0..39), a
// drawn code or spot that the wheel cannot give, a negative, infinite or NaN amount, an
// overlong date and a negative counter become empty (0). Each such value is named in
// `problems`. The stored classic board (0) is read as the new board: the classic board is not
// offered (this is no problem of the file).
TGambleHistory GambleHistoryFromBytes(const std::vector<std::uint8_t>& bytes, std::vector<std::string>& problems);
