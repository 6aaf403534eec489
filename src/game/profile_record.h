// The player profile's record (`TTeleDyne`): 8139 bytes, each field of the game state at its
// fixed offset. This file maps the record to the game state and back and judges whether a
// record of the right size holds values the game can use; reading and writing the file is
// player_profile.h's. Plain C++ without Win32, so that the fuzzer builds it natively.
#pragma once

#include <cstddef>
#include <string>

#include "framework/record_io.h"

constexpr std::size_t kProfileSize = 8139;

// Offsets of the fields a new record fills before the game state is written into it.
constexpr std::size_t kProfileFiller1At = 4;
constexpr std::size_t kProfileFiller1Size = 1805;
constexpr std::size_t kProfileStarsAt = 2028;
constexpr std::size_t kProfileStarsSize = 20;
constexpr std::size_t kProfileFiller2At = 2160;
constexpr std::size_t kProfileFiller2Size = 2244;
constexpr std::size_t kProfileCarriedFlagAt = 7197;
constexpr std::size_t kProfileAutoplayShutoffAt = 7552;
constexpr std::size_t kProfileFeatureTimerAt = 8074;

// The pending win (`SpinWin`, f64) lives in an 8-byte stretch that other programs reading the
// file take as holding nothing: a win shown but not yet paid survives a crash.
constexpr std::size_t kPendingWinAt = 2052;
// Whether that pending win has already been gambled (`GambledThisWin`): the first byte of the
// 194-byte stretch at 1809, which holds nothing for other programs either. 1 when it was; a
// profile written before the mark was kept holds 0 there, and any other value counts as not
// gambled. Kept with the win, so that a win gambled before a crash stays gambled after it.
constexpr std::size_t kGambledMarkAt = 1809;

struct TTeleDyne {
  RecordBuffer Record{kProfileSize};
};

// Writes every mapped field of the game state into the record: the marker as 500097, the
// version text, the autoplay shut-off level by its rule, and the pending win with its gambled
// mark (0 and 0 when there is none: a win already in the credits is never stored as pending).
void TransferGameToDyne(TTeleDyne& record);

// Copies every mapped field of the record into the game state and brings the values into their
// ranges. A stored pending win above 0 is pending again, shown as won, and gambled when its mark
// says so.
void TransferDyneToGame(const TTeleDyne& record);

// Empty when the record's values can be used; otherwise what is wrong with them: credits, bank
// or lifetime amounts that are not finite numbers, a bet per line outside 1..800 (0 stands for
// "not set" and is taken as 1), or a pending win that is not finite, is negative or is larger
// than any win the game can pay (kLargestPendingWin). Such a file is damaged, like one of the
// wrong size.
std::string ProfileValueProblem(const TTeleDyne& record);
