// `THighScores` (the one global `HighScores`, made at start-up): the local top ten of wins with
// their dates, kept in the top-ten file, and the score server's current token, kept as a binary
// registry value. The best-win records themselves live in the game state and travel with the
// player profile; a new token clears the records that were set under an older one.
//
// Top-ten file: the data folder, the data-file prefix and "-h3.txt"; records of 16 bytes
// {f64 win, f64 date} without a header, best first, always written as exactly ten. A file with
// more than ten records gives the first ten; a value that is not a finite number reads as 0.
//
// Token block: the registry value "{681DA11E-9B5F-4E9B-ACB1-672508CC5800}" of 92 bytes:
//   0   i32   token number (1 by default)
//   4   46    token text, a length byte and up to 45 characters (by default the value's name)
//   50  42    a fixed text, a length byte and up to 41 characters (nothing reads it)
// A value of another size is replaced by the defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/date_time.h"
#include "framework/record_io.h"
#include "game/one_based.h"
#include "records/server_reply.h"

constexpr char kTopTenSuffix[] = "-h3.txt";
constexpr int kTopTenEntries = 10;
constexpr std::size_t kTopTenRecordSize = 16;
constexpr char kTokenValue[] = "{681DA11E-9B5F-4E9B-ACB1-672508CC5800}";
constexpr std::size_t kTokenBlockSize = 92;
constexpr char kTokenFixedText[] = "Hv7;Qe2=Wn9`Rk4/Tb6*Ym1$Uc8Zx3Ls";
// The top-ten screen's backdrop picture.
constexpr char kTopTenPicture[] = "HSBack";

struct TTopTenEntry {
  double Win = 0;
  TDateTime Date = 0;
};

class THighScores {
 public:
  // Loads the top ten and reads the token block from `tokenKey` of HKEY_LOCAL_MACHINE (the
  // game's key; tests give their own): a stored token clears the best wins of older tokens, a
  // missing one is written with the defaults.
  explicit THighScores(const std::string& tokenKey);
  THighScores();

  // The top-ten screen is shown.
  std::uint8_t ViewUp = 0;
  OneBased<TTopTenEntry, kTopTenEntries> TopTen;
  // The image of the registry value.
  RecordBuffer TokenBlock{kTokenBlockSize};

  std::int32_t TokenNumber() const;
  std::string TokenText() const;

  // Reads the top-ten file into entries 1, 2 ... (at most ten); a missing file leaves them.
  void LoadTop10();
  // Rewrites the file with the ten entries. A failure is reported to the player once.
  bool SaveTop10();
  // Entries `position`..9 move one place down (entry 10 falls off) and `win` takes `position`
  // with today's date.
  void InsertTop10(int position, double win);
  // Outside a bonus feature, the win goes before the first entry it beats (strictly), and the
  // file is rewritten.
  void OfferScore(double win);

  // Writes the token block to the registry value.
  void SaveTokenBlock();
  // Clears each best-win record whose token number is below the current one (its win, token
  // number, token text and spare text), then saves the profile.
  void ResetScoresForToken();
  // Acts on the score server's reply to an upload: a token update stores the new token and
  // clears the older records; a message is shown; an error page or a reply that makes no sense
  // gives the server-error box and changes nothing. Answers what the reply was.
  TServerReply HandleServerReply(const std::string& reply);

  // The local top-ten screen over the design screen, flipped when asked.
  void ShowTop10(bool flip);
  // Back to the reels.
  void CloseTop10();

  // Today's date for new entries (the system's date by default).
  std::function<TDateTime()> Today;

  // The rows of the top-ten screen: the date text, the star of the best win, the amount text.
  struct TTopTenRow {
    std::string Date;
    bool Best = false;
    std::string Amount;
  };
  TTopTenRow Row(int entry, double best) const;

 private:
  void SetDefaultTokenBlock();
  void SetToken(std::int32_t number, const std::string& text);

  std::string tokenKey_;
  bool saveFailureShown_ = false;
};

// The top-ten file's path in the data folder.
std::string TopTenPath();

// The one high-score object, made at start-up; nullptr before.
extern THighScores* HighScores;
