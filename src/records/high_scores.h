// `THighScores` (the one global `HighScores`, made at start-up): the local top ten of wins with
// their dates, kept in the top-ten file, and the score server's current token, kept as a binary
// registry value. The best-win records themselves live in the game state and travel with the
// player profile; a new token clears the records that were set under an older one. The stored
// forms of both are in records/high_score_records.h.
//
// Top-ten file: the data folder, the data-file prefix and "-h3.txt"; always written as exactly
// ten records. A damaged file (records/high_score_records.h) or one that cannot be read is
// renamed beside itself ("...-h3.txt.damaged"), never overwritten, the player is told once, and
// the table starts empty. When it cannot be renamed it stays in its place and the table of this
// run is not saved over it.
//
// Token block: the registry value "{681DA11E-9B5F-4E9B-ACB1-672508CC5800}" of 92 bytes. A value
// that is damaged (another size or type, a token number below 1, a text longer than its field)
// is copied, bytes and type as they were, to a value of its name followed by ".damaged" beside
// it (".damaged-2" ... when that exists; an existing value is never replaced), the player is
// told once, and the default token takes its place. When the copy cannot be made the damaged
// value stays, and no token is written over it in this run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/date_time.h"
#include "framework/record_io.h"
#include "game/damaged_record.h"
#include "game/one_based.h"
#include "records/high_score_records.h"
#include "records/high_score_window.h"
#include "records/server_reply.h"

constexpr char kTopTenSuffix[] = "-h3.txt";
constexpr char kTokenValue[] = "{681DA11E-9B5F-4E9B-ACB1-672508CC5800}";
constexpr char kTokenFixedText[] = "Hv7;Qe2=Wn9`Rk4/Tb6*Ym1$Uc8Zx3Ls";
// The top-ten screen's backdrop picture.
constexpr char kTopTenPicture[] = "HSBack";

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

  // Reads the top-ten file into entries 1, 2 ... (at most ten); a missing file leaves them. A
  // damaged or unreadable one is set aside (see above) and empties them.
  void LoadTop10();
  // Rewrites the file with the ten entries, unless a damaged file stays in its place. A failure
  // is reported to the player once until a save succeeds again.
  bool SaveTop10();
  // Entries `position`..9 move one place down (entry 10 falls off) and `win` takes `position`
  // with today's date.
  void InsertTop10(int position, double win);
  // Outside a bonus feature, the win goes before the first entry it beats (strictly), and the
  // file is rewritten.
  void OfferScore(double win);

  // Writes the token block to the registry value, unless a damaged value stays there.
  void SaveTokenBlock();
  // Clears each best-win record whose token number is below the current one (its win, token
  // number, token text and spare text), then saves the profile.
  void ResetScoresForToken();
  // Acts on the score server's reply to an upload: a token update stores the new token and
  // clears the older records; a message is shown; an error page or a reply that makes no sense
  // gives the server-error box and changes nothing. Answers what the reply was.
  TServerReply HandleServerReply(const std::string& reply);

  // The local top-ten screen over the design screen, flipped when asked. An empty entry draws no
  // row.
  void ShowTop10(bool flip);
  // Back to the reels.
  void CloseTop10();

  // Today's date for new entries (the system's date by default).
  std::function<TDateTime()> Today;

  // The row of the top-ten screen for `entry`, with `best` the better best win.
  TTopTenRow Row(int entry, double best) const;

 private:
  void SetDefaultTokenBlock();
  void SetToken(std::int32_t number, const std::string& text);
  // Renames the damaged top-ten file aside, tells the player, empties the table.
  void SetTopTenAside(const std::string& path, const std::string& problem);
  // Reads the stored token and takes it, writes the default one where there is none, or sets
  // a damaged one aside.
  void ReadTokenBlock();

  std::string tokenKey_;
  bool saveFailureShown_ = false;
  TDamagedRecord damagedTopTen_{{"Your top ten", false, "the top ten of this game will not be saved."}};
  TDamagedRecord damagedToken_{{"The score server's token in the registry", false,
                                "a new token from the server will not be kept in this game."}};
};

// The top-ten file's path in the data folder.
std::string TopTenPath();

// The one high-score object, made at start-up; nullptr before.
extern THighScores* HighScores;
