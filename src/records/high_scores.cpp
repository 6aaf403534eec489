#include "records/high_scores.h"

#include <windows.h>

#include <cmath>
#include <vector>

#include "framework/format.h"
#include "framework/registry.h"
#include "game/common_data.h"
#include "game/data_files.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/player_profile.h"
#include "game/win_count_up.h"
#include "records/high_score_records.h"
#include "records/high_score_window.h"

THighScores* HighScores = nullptr;

namespace {

constexpr std::size_t kTokenNumberAt = 0;
constexpr std::size_t kTokenTextAt = 4;
constexpr std::size_t kFixedTextAt = 50;
constexpr std::size_t kFixedTextCapacity = 41;

void Report(const std::string& text) { OutputDebugStringA(("High scores: " + text + "\n").c_str()); }

TDateTime SystemToday() { return std::floor(Now()); }

}  // namespace

std::string TopTenPath() { return DataFilePath(kTopTenSuffix); }

THighScores::THighScores() : THighScores(kSettingsKey) {}

THighScores::THighScores(const std::string& tokenKey) : Today(SystemToday), tokenKey_(tokenKey) {
  SetDefaultTokenBlock();
  LoadTop10();
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(tokenKey_, true)) {
      Report("the key " + tokenKey_ + " cannot be opened; the default token is used");
    } else {
      const std::vector<std::string> names = registry.GetValueNames();
      bool found = false;
      for (const std::string& name : names) found = found || lstrcmpiA(name.c_str(), kTokenValue) == 0;
      if (!found) {
        SaveTokenBlock();
      } else if (registry.GetDataSize(kTokenValue) != static_cast<int>(kTokenBlockSize)) {
        Report("the stored token has the wrong size; the default token replaces it");
        SaveTokenBlock();
        ResetScoresForToken();
      } else {
        registry.ReadBinaryData(kTokenValue, TokenBlock.Bytes().data(), static_cast<int>(kTokenBlockSize));
        ResetScoresForToken();
      }
    }
  } catch (const std::exception& e) {
    Report(std::string("the token could not be read: ") + e.what());
  }
  ViewUp = 0;
}

void THighScores::SetDefaultTokenBlock() {
  TokenBlock = RecordBuffer(kTokenBlockSize);
  SetToken(1, kTokenValue);
  TokenBlock.PutShortString(kFixedTextAt, kFixedTextCapacity, kTokenFixedText);
}

void THighScores::SetToken(std::int32_t number, const std::string& text) {
  TokenBlock.PutI32(kTokenNumberAt, number);
  TokenBlock.PutShortString(kTokenTextAt, kTokenTextCapacity, text);
}

std::int32_t THighScores::TokenNumber() const { return TokenFromBlock(TokenBlock).Number; }

std::string THighScores::TokenText() const { return TokenFromBlock(TokenBlock).Text; }

void THighScores::LoadTop10() {
  std::vector<std::uint8_t> bytes;
  HANDLE file = CreateFileA(TopTenPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // Only the ten records the table holds are read, however long the file is.
  bytes.resize(kTopTenEntries * kTopTenRecordSize);
  DWORD total = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + total, static_cast<DWORD>(bytes.size()) - total, &got, nullptr) || got == 0)
      break;
    total += got;
    if (total == bytes.size()) break;
  }
  CloseHandle(file);
  bytes.resize(total);
  const std::vector<TTopTenEntry> entries = TopTenFromBytes(bytes);
  for (std::size_t entry = 0; entry < entries.size(); ++entry) TopTen[static_cast<int>(entry) + 1] = entries[entry];
}

bool THighScores::SaveTop10() {
  RecordBuffer records(kTopTenEntries * kTopTenRecordSize);
  for (int entry = 1; entry <= kTopTenEntries; ++entry) {
    records.PutF64((entry - 1) * kTopTenRecordSize, TopTen[entry].Win);
    records.PutF64((entry - 1) * kTopTenRecordSize + 8, TopTen[entry].Date);
  }
  std::string error;
  if (ReplaceFileAtomically(TopTenPath(), records.Bytes(), error)) {
    saveFailureShown_ = false;
    return true;
  }
  Report("the top ten could not be saved: " + error);
  if (!saveFailureShown_) {
    saveFailureShown_ = true;
    Hooks().ShowFileProblem("The top ten could not be saved (" + error +
                            "). The table of earlier runs is kept as it was.");
  }
  return false;
}

void THighScores::InsertTop10(int position, double win) {
  if (position < 1 || position > kTopTenEntries) return;
  for (int entry = kTopTenEntries; entry > position; --entry) TopTen[entry] = TopTen[entry - 1];
  TopTen[position] = {win, Today()};
}

void THighScores::OfferScore(double win) {
  if (Game.FeatureActive) return;
  for (int entry = 1; entry <= kTopTenEntries; ++entry) {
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
    registry.WriteBinaryData(kTokenValue, TokenBlock.Bytes().data(), static_cast<int>(kTokenBlockSize));
  } catch (const std::exception& e) {
    Report(std::string("the token could not be saved: ") + e.what());
  }
}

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
      SaveTokenBlock();
      ResetScoresForToken();
      break;
    case TReplyKind::Page: break;
    case TReplyKind::ServerError: window.ShowError(kServerErrorText); break;
    case TReplyKind::Message: window.Inform(reply); break;
  }
  return parsed;
}

THighScores::TTopTenRow THighScores::Row(int entry, double best) const {
  TTopTenRow row;
  row.Date = DateToStr(TopTen[entry].Date);
  row.Best = TopTen[entry].Win == best && best > 0;
  row.Amount = Format("%0m", {TopTen[entry].Win / 100});
  return row;
}

void THighScores::ShowTop10(bool flip) {
  FlashTimer.SetEnabled(false);
  PayTimer.SetEnabled(false);
  const double best = Game.BestWin > Game.BestFeatureWin ? Game.BestWin : Game.BestFeatureWin;
  ViewUp = 1;
  THighScoreWindow& window = HighScoreWindow();
  window.BringBackdropToFront();
  window.OpenPictureFromMiddle(kTopTenPicture, 4);
  Hooks().ProcessMessages();
  window.DrawBackdropPicture(kTopTenPicture, 0, 0);
  if (flip) window.FlipBackdrop();
  for (int entry = 1; entry <= kTopTenEntries; ++entry) {
    const TTopTenRow row = Row(entry, best);
    const int y = (entry - 1) * 40 + 124;
    window.DrawBackdropText("Date: " + row.Date, 170, y);
    if (row.Best) window.DrawBackdropText("*", 300, y);
    window.DrawBackdropText("Total win: " + row.Amount, 420, y);
  }
  if (flip) window.FlipBackdrop();
}

void THighScores::CloseTop10() {
  Hooks().PrepScreen();
  UpdatePayout(Game.ShownWin);
  Hooks().InitScreen(true);
  Hooks().ShowReelDisplay();
  ViewUp = 0;
}
