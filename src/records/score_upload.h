// The score upload `SSW` and the online ranking page.
//
// The upload sends the better of the two best-win records to the score server as one HTTP GET
// with Basic authentication:
//   http://HOST/vavephp/raddhighscore4.php?GRC=..&&S=..&&GT=36&&RC=5&&F=..&&GV=..&&SC=..&&BET=..
//     &&GP=..&&GC=500097&&H=..&&TV=..&&Z=..&&N=..&&L=..&&C5=..
// (keys in this order, the pairs after the first joined by "&&"). A value holding characters
// outside the unreserved set (letters, digits, "-", ".", "_", "~") is percent-encoded; every
// other value goes as it stands.
//
// The request runs on a worker thread with the HTTP client's time-outs, and the worker reads the
// reply (records/server_reply.h) before it hands it over; the user-interface thread meanwhile
// waits through the window (THighScoreWindow::WaitForServer): the windows keep answering and
// painting but take no input, the wait shows its progress and the player may cancel it, so the
// game never hangs on a server that does not answer. The wait is a game action: no work another
// worker hands over (a jackpot win) is applied under it. A request that fails (no connection,
// time-out, a status outside 200..299, a cut reply) and a reply that makes no sense (empty, an
// error page, a token update without a valid number and text, a message that is not readable
// text of bounded length) both show the server-error box, leave every stored record as it was,
// and keep the new best win waiting for upload. A wait the player cancelled, or that ended
// because the program closes, shows nothing and keeps the best win waiting too.
//
// The server's reply is shown in the main window's memo and saved as "myhs.htm" in the data
// folder; a reply beginning with "-" is a page, shown from that same file in the browser window.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/installation_ids.h"
#include "records/server_reply.h"

constexpr char kUploadPath[] = "/vavephp/raddhighscore4.php";
constexpr char kUploadUser[] = "vave";
constexpr char kUploadPassword[] = "quietmeadowsbrightlantern";
constexpr char kRankingPath[] = "/highscores/highscores.php";
// The reply page in the data folder.
constexpr char kReplyPageName[] = "myhs.htm";

constexpr char kWaitForGameText[] = "Please wait until game is finished before sending highscores.";
constexpr char kNoScoreText[] = "Please try again when you have a highscore greater than zero.";

// The upload's time-outs in milliseconds: the connection, and the whole request.
struct TUploadTimeouts {
  int Connect = 5000;
  int Total = 15000;
};
extern TUploadTimeouts UploadTimeouts;

// The record an upload sends: the feature record when its win is strictly larger, else the
// normal one.
struct TUploadRecord {
  bool Feature = false;
  double Win = 0;
  std::int32_t Bet = 0;
  std::string Checksum;
  std::int32_t Token = 0;
};
TUploadRecord ChooseUploadRecord();

// The win as a whole number (rounded, halves away from zero); false when it is not a finite
// number that a 64-bit integer holds.
bool ScoreOf(double win, std::int64_t& score);

// A query's keys and values in order.
using TQueryPairs = std::vector<std::pair<std::string, std::string>>;

// The value with every byte outside the unreserved set written as "%XX" (upper-case hex).
std::string PercentEncode(const std::string& value);
// "KEY=value" pairs joined by `separator`, values percent-encoded.
std::string JoinQuery(const TQueryPairs& pairs, const std::string& separator);

// What goes into an upload besides the game state.
struct TUploadContext {
  TInstallationIds Ids;
  std::string ComputerName;  // blanks already removed
  std::string ProgramName;   // the program file's name without its folder
};
// The upload's pairs for `record` with the score `score`.
TQueryPairs UploadQuery(const TUploadRecord& record, std::int64_t score, const TUploadContext& context);
// The path and query of the upload ("/vavephp/...php?GRC=...").
std::string UploadTarget(const TQueryPairs& pairs);
// The path and query of the ranking page for the installation `grc`.
std::string RankingTarget(const std::string& grc);

// The program file's name without its folder.
std::string ProgramFileName();
// The reply page's path in the data folder.
std::string ReplyPagePath();

// The result of one request to the score server.
struct TServerAnswer {
  bool Received = false;   // a whole reply with a status of 200..299
  bool Cancelled = false;  // the player cancelled the wait, or the program closes
  std::string Body;
  TServerReply Reply;      // what the body means, read on the worker
  std::string Failure;     // why nothing was received
};
// GETs `url` with the upload's user name, password and time-outs on a worker thread, while the
// window waits for it (THighScoreWindow::WaitForServer). Closing the program cancels it.
TServerAnswer FetchFromScoreServer(const std::string& url);

// The upload (F5, the "H" menu item, the send buttons).
void SSW();
// The online ranking page in the browser window (`ViewmyHighscores1Click`): only between spins,
// outside a feature and autoplay, once the game has started.
void ViewmyHighscores1Click();
