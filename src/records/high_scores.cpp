/*
 * Keeps the top-ten table, stored in a file, and the token block, stored in the registry, and acts
 * on the score server's replies. The constructor sets the default token, then loads both stores.
 * Wins enter through OfferScore, which inserts and saves at once; a new token enters through
 * HandleServerReply, which saves it and clears best wins made under an older one. Damaged data is
 * handed to a keeper object before anything replaces it, and that object can also refuse later
 * saves. ShowTop10 and CloseTop10 belong together, with ViewUp at 1 in between.
 */
#include "records/high_scores.h"

#include <windows.h>

#include <cmath>
#include <vector>

#include "framework/format.h"
#include "framework/registry.h"
#include "framework/scope_guards.h"
#include "game/common_data.h"
#include "game/data_files.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/player_profile.h"
#include "game/registry_values.h"
#include "game/win_count_up.h"
#include "records/high_score_window.h"

THighScores* HighScores = nullptr;

namespace {

void Report(const std::string& text) { OutputDebugStringA(("High scores: " + text + "\n").c_str()); }

// The whole part of a TDateTime is the day, so the floor drops the time.
TDateTime SystemToday() { return std::floor(Now()); }

// The top-ten file's size and its first ten records (all of them when there are fewer). False,
// with `error` saying why, when the file exists but cannot be read; `missing` when there is none.
bool ReadTopTenFile(const std::string& path, std::vector<std::uint8_t>& head, long long& size, bool& missing,
                    std::string& error) {
  missing = false;
  const TCloseHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    // Read at once, before another system call can change it. `error` is filled for a missing file
    // too, so callers must look at `missing` first.
    const DWORD code = GetLastError();
    missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
    error = "it cannot be opened: " + SystemErrorText(code);
    return false;
  }
  LARGE_INTEGER length;
  if (!GetFileSizeEx(file.Get(), &length)) {
    error = "its size cannot be read: " + SystemErrorText(GetLastError());
    return false;
  }
  size = length.QuadPart;
  // At most 160 bytes are read, but `size` keeps the full length so that LoadTop10 can check it
  // for whole records.
  const long long wanted = size < static_cast<long long>(kTopTenEntries * kTopTenRecordSize)
                               ? size
                               : static_cast<long long>(kTopTenEntries * kTopTenRecordSize);
  head.assign(static_cast<std::size_t>(wanted), 0);
  DWORD total = 0;
  // ReadFile may deliver fewer bytes than asked for, so the loop goes on until the buffer is full.
  while (total < head.size()) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), head.data() + total, static_cast<DWORD>(head.size()) - total, &got, nullptr)) {
      error = "it cannot be read: " + SystemErrorText(GetLastError());
      return false;
    }
    // Success with no bytes means that the file ended before the size measured above; without this
    // test the loop would never finish.
    if (got == 0) {
      error = "it ended after " + std::to_string(total) + " bytes";
      return false;
    }
    total += got;
  }
  return true;
}

}  // namespace

std::string TopTenPath() { return DataFilePath(kTopTenSuffix); }

THighScores::THighScores() : THighScores(kSettingsKey) {}

// The default token has to come first: ReadTokenBlock returns early on several paths and then
// leaves the block as it stands.
THighScores::THighScores(const std::string& tokenKey) : Today(SystemToday), tokenKey_(tokenKey) {
  SetDefaultTokenBlock();
  LoadTop10();
  ReadTokenBlock();
  ViewUp = 0;
}

void THighScores::ReadTokenBlock() {
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(tokenKey_, true)) {
      Report("the key " + tokenKey_ + " cannot be opened; the default token is used");
      return;
    }
    // Left in its place when it was found: told then, and the default token serves.
    if (damagedToken_.LeftInPlace(registry, kTokenValue)) return;
    const TRegistryValue stored = ReadRegistryValue(registry, kTokenValue);
    if (stored.Missing()) {
      // Nothing is stored yet, so the default block is written for later runs to find.
      SaveTokenBlock();
      return;
    }
    std::string problem = BinaryValueProblem(stored);
    if (problem.empty()) problem = TokenBlockProblem(stored.Bytes);
    if (problem.empty()) {
      TokenBlock = RecordBuffer(stored.Bytes, kTokenBlockSize);
      ResetScoresForToken();
      return;
    }
    Report("the stored token is damaged: " + problem);
    // When the damaged value cannot be kept aside, the default is used in memory only and is not
    // written over it.
    if (!damagedToken_.KeepValueAside(registry, kTokenValue, stored,
                                      {"was damaged (" + problem + ")",
                                       ", and the first token is used until the server sends a new one."}))
      return;
    SaveTokenBlock();
    ResetScoresForToken();
  } catch (const std::exception& e) {
    Report(std::string("the token could not be read: ") + e.what());
  }
}

void THighScores::SetDefaultTokenBlock() {
  TokenBlock = RecordBuffer(kTokenBlockSize);
  SetToken(1, kTokenValue);
  TokenBlock.PutShortString(kFixedTextAt, kFixedTextCapacity, kTokenFixedText);
}

// Changes the block in memory only; SaveTokenBlock stores it. The fixed text beside the token is
// left alone.
void THighScores::SetToken(std::int32_t number, const std::string& text) {
  TokenBlock.PutI32(kTokenNumberAt, number);
  TokenBlock.PutShortString(kTokenTextAt, kTokenTextCapacity, text);
}

std::int32_t THighScores::TokenNumber() const { return TokenBlock.GetI32(kTokenNumberAt); }

std::string THighScores::TokenText() const { return TokenBlock.GetShortString(kTokenTextAt, kTokenTextCapacity); }

void THighScores::LoadTop10() {
  const std::string path = TopTenPath();
  // Left in its place when it was found: told then, and the table of this run stands.
  if (damagedTopTen_.LeftInPlace(path)) return;
  std::vector<std::uint8_t> head;
  long long size = 0;
  bool missing = false;
  std::string problem;
  if (!ReadTopTenFile(path, head, size, missing, problem)) {
    // A missing file is no damage: the table stays as it is and nothing is reported.
    if (!missing) SetTopTenAside(path, problem);
    return;
  }
  TTopTenTable table;
  // A length such as 168 bytes leaves 8 over, and the whole table then counts as damaged. A file
  // of 176 bytes passes, and its eleventh record is not read.
  if (size % static_cast<long long>(kTopTenRecordSize) != 0) {
    problem = std::to_string(size) + " bytes are not a whole number of records";
  } else if (TopTenFromBytes(head, table, problem)) {
    for (int entry = 1; entry <= kTopTenEntries; ++entry) TopTen[entry] = table[entry - 1];
    return;
  }
  SetTopTenAside(path, problem);
}

void THighScores::SetTopTenAside(const std::string& path, const std::string& problem) {
  // Cleared first, so the table is empty whatever becomes of the file.
  for (int entry = 1; entry <= kTopTenEntries; ++entry) TopTen[entry] = TTopTenEntry{};
  Report("the top ten is damaged: " + problem);
  damagedTopTen_.SetFileAside(path, {"was damaged (" + problem + ")", " and a new top ten has been started."});
}

bool THighScores::SaveTop10() {
  if (damagedTopTen_.RefusesSave(TopTenPath())) return false;
  RecordBuffer records(kTopTenEntries * kTopTenRecordSize);
  for (int entry = 1; entry <= kTopTenEntries; ++entry) {
    // Each record is a win and then its date: entry 3 goes to bytes 32 and 40.
    records.PutF64((entry - 1) * kTopTenRecordSize, TopTen[entry].Win);
    records.PutF64((entry - 1) * kTopTenRecordSize + 8, TopTen[entry].Date);
  }
  std::string error;
  if (ReplaceFileAtomically(TopTenPath(), records.Bytes(), error)) {
    saveFailureShown_ = false;
    return true;
  }
  Report("the top ten could not be saved: " + error);
  // A run of failed saves shows the player one message; the next successful save makes a message
  // possible again.
  if (!saveFailureShown_) {
    saveFailureShown_ = true;
    Hooks().ShowFileProblem("The top ten could not be saved (" + error +
                            "). The table of earlier runs is kept as it was.");
  }
  return false;
}

void THighScores::InsertTop10(int position, double win) {
  if (position < 1 || position > kTopTenEntries) return;
  // Runs from the bottom up so that each entry is copied before it is overwritten. For position 3,
  // entry 9 moves to 10 first and 3 to 4 last; the old tenth entry is lost.
  for (int entry = kTopTenEntries; entry > position; --entry) TopTen[entry] = TopTen[entry - 1];
  TopTen[position] = {win, Today()};
}

void THighScores::OfferScore(double win) {
  if (Game.FeatureActive) return;
  for (int entry = 1; entry <= kTopTenEntries; ++entry) {
    // The test is strict, so an equal win goes below the earlier one: 300 offered to 500, 300, 200
    // lands in third place. The return after the insertion keeps the same win from being entered
    // again further down.
    if (win > TopTen[entry].Win) {
      InsertTop10(entry, win);
      SaveTop10();
      return;
    }
  }
}

void THighScores::SaveTokenBlock() {
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(tokenKey_, true)) {
      Report("the key " + tokenKey_ + " cannot be opened; the token is not saved");
      return;
    }
    // Asked before writing, so a damaged value that had to stay in place is not overwritten.
    if (damagedToken_.RefusesSave(registry, kTokenValue)) return;
    registry.WriteBinaryData(kTokenValue, TokenBlock.Bytes().data(), static_cast<int>(kTokenBlockSize));
  } catch (const std::exception& e) {
    Report(std::string("the token could not be saved: ") + e.what());
  }
}

// Clears each best win whose token number is below the current one, the two independently. With
// token 5, a win stored under 4 is dropped and one under 5 stays. The token block must be up to
// date before the call, and SPP runs even when nothing was cleared.
void THighScores::ResetScoresForToken() {
  const std::int32_t token = TokenNumber();
  if (Game.BestFeatureWinToken < token) {
    Game.BestFeatureWin = 0;
    Game.BestFeatureWinToken = 0;
    Game.BestFeatureWinTokenText = "";
    Game.CarriedText2 = "";
  }
  if (token > Game.BestWinToken) {
    Game.BestWin = 0;
    Game.BestWinToken = 0;
    Game.BestWinTokenText = "";
    Game.CarriedText1 = "";
  }
  SPP();
}

TServerReply THighScores::HandleServerReply(const std::string& reply) {
  const TServerReply parsed = ParseServerReply(reply);
  THighScoreWindow& window = HighScoreWindow();
  switch (parsed.Kind) {
    case TReplyKind::TokenUpdate:
      window.Inform(kTokenResetText);
      SetToken(parsed.TokenNumber, parsed.TokenText);
      // The new token must already be in the block here, since both this save and the reset after
      // it read it from there.
      SaveTokenBlock();
      ResetScoresForToken();
      break;
    // Nothing is shown for a page; the caller gets the parsed reply and decides.
    case TReplyKind::Page: break;
    case TReplyKind::ServerError: window.ShowError(kServerErrorText); break;
    case TReplyKind::Message: window.Inform(reply); break;
  }
  return parsed;
}

TTopTenRow THighScores::Row(int entry, double best) const {
  TTopTenRow row;
  row.Empty = TopTen[entry].Empty();
  if (row.Empty) return row;
  row.Date = "Date: " + DateToStr(TopTen[entry].Date);
  // Compared with the best win passed in, so equal entries are all marked; a best of 0 marks none.
  row.Best = TopTen[entry].Win == best && best > 0;
  // Wins are held in hundredths: 12345 is formatted as 123.45.
  row.Amount = "Total win: " + Format("%0m", {TopTen[entry].Win / 100});
  return row;
}

void THighScores::ShowTop10(bool flip) {
  FlashTimer.SetEnabled(false);
  PayTimer.SetEnabled(false);
  // The star follows the larger of the two best wins, whichever kind it is.
  const double best = Game.BestWin > Game.BestFeatureWin ? Game.BestWin : Game.BestFeatureWin;
  ViewUp = 1;
  THighScoreWindow& window = HighScoreWindow();
  window.BringBackdropToFront();
  window.OpenPictureFromMiddle(kTopTenPicture, 4);
  Hooks().ProcessMessages();
  window.DrawBackdropPicture(kTopTenPicture, 0, 0);
  // With `flip`, the bare picture is flipped before the rows are drawn, and a second flip follows
  // them.
  if (flip) window.FlipBackdrop();
  for (int entry = 1; entry <= kTopTenEntries; ++entry) {
    const TTopTenRow row = Row(entry, best);
    if (!row.Empty) window.DrawTopTenRow(entry, row);
  }
  if (flip) window.FlipBackdrop();
}

void THighScores::CloseTop10() {
  Hooks().PrepScreen();
  UpdatePayout(Game.ShownWin);
  Hooks().InitScreen(true);
  Hooks().ShowReelDisplay();
  // Cleared last, so code that runs while the screen is being restored still sees the view as up.
  ViewUp = 0;
}
