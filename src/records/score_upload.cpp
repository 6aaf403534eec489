#include "records/score_upload.h"

#include <windows.h>

#include <cmath>
#include <exception>

#include "framework/format.h"
#include "framework/http_client.h"
#include "framework/threads.h"
#include "game/common_data.h"
#include "game/data_files.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/hand_over.h"
#include "game/main_caption.h"
#include "game/music_player.h"
#include "game/win_count_up.h"
#include "records/computer_name.h"
#include "records/high_score_window.h"
#include "records/high_scores.h"
#include "records/score_digests.h"
#include "records/server_reply.h"

TUploadTimeouts UploadTimeouts;

namespace {

// The game this upload speaks for, the client's revision and the profile marker the server
// expects (fixed by the score server's protocol).
constexpr char kGameType[] = "36";
constexpr char kRevision[] = "5";
constexpr char kClientMarker[] = "500097";
// Bets above this are sent as 0.
constexpr std::int32_t kHighestBetSent = 1000;

void Report(const std::string& text) { OutputDebugStringA(("Score upload: " + text + "\n").c_str()); }

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// The request on its own thread: it touches nothing but its own HTTP client.
class TUploadThread final : public TThread {
 public:
  explicit TUploadThread(std::string url) : url_(std::move(url)), http_(nullptr) {
    http_.SetUserName(kUploadUser);
    http_.SetPassword(kUploadPassword);
    http_.SetConnectTimeout(UploadTimeouts.Connect);
    http_.SetTimeOut(UploadTimeouts.Total);
  }
  ~TUploadThread() override {
    Cancel();
    Terminate();
    if (!Suspended()) WaitFor();
  }
  void Cancel() { http_.Cancel(); }
  // Read once the thread has ended (WaitFor): the worker no longer touches it then.
  TServerAnswer Answer() const { return answer_; }

 protected:
  void Execute() override {
    try {
      http_.Get(url_);
      answer_.Body = http_.Body();
      answer_.Reply = ParseServerReply(answer_.Body);
      answer_.Received = true;
    } catch (const std::exception& e) {
      answer_.Failure = e.what();
    }
  }

 private:
  std::string url_;
  TNMHTTP http_;
  TServerAnswer answer_;
};

// The upload's request as the window's wait sees it.
class TUploadWait final : public TServerWait {
 public:
  TUploadWait(TUploadThread& thread, std::uint64_t limit) : thread_(thread), start_(GetTickCount64()), limit_(limit) {}

  bool Done() override {
    if (ProgramClosing && !closing_) {
      closing_ = true;
      thread_.Cancel();
    }
    return thread_.Finished();
  }
  void Pause(std::uint32_t ms) override {
    HANDLE handle = thread_.Handle();
    MsgWaitForMultipleObjects(1, &handle, FALSE, ms, QS_ALLINPUT);
  }
  std::uint64_t Elapsed() const override { return GetTickCount64() - start_; }
  std::uint64_t Limit() const override { return limit_; }
  void Cancel() override { thread_.Cancel(); }
  // The request was cancelled because the program closes.
  bool CancelledForClosing() const { return closing_; }

 private:
  TUploadThread& thread_;
  std::uint64_t start_;
  std::uint64_t limit_;
  bool closing_ = false;
};

// Sets the settings record's flag that a new best win waits for upload, and saves it.
void SetUploadFlag(bool waiting) {
  if (!CommonData) return;
  CommonData->NewBestWinToUpload = waiting ? 1 : 0;
  CommonData->Save();
}

// The upload was not taken by the server: the best win still waits for it.
void UploadFailed(bool flagBefore, const std::string& why) {
  Report(why);
  SetUploadFlag(flagBefore);
  HighScoreWindow().ShowError(kServerErrorText);
}

void PlayReplySound(const std::string& reply) {
  if (!Game.Greetings) return;
  switch (ReplySound(reply)) {
    case TReplySound::Rejected: Hooks().PlayWave("Rejected"); break;
    case TReplySound::Wow:
      if (AudioPlayer) AudioPlayer->PlayFile("voice\\wow.ogg");
      break;
    case TReplySound::Accepted:
      if (AudioPlayer) AudioPlayer->PlayFile("hs-accepted.ogg");
      break;
  }
}

// Steps from choosing the record to acting on the reply.
void Upload(bool flagBefore) {
  THighScoreWindow& window = HighScoreWindow();
  const TUploadRecord record = ChooseUploadRecord();
  std::int64_t score = 0;
  if (!ScoreOf(record.Win, score) || score <= 0) {
    window.Inform(kNoScoreText);
    return;
  }
  if (Game.Greetings) Hooks().PlayWave("Transmitting");

  const TUploadContext context{InstallationIds(), RemoveSpaces(UploadComputerName()), ProgramFileName()};
  const std::string url = window.ServerUrl(UploadTarget(UploadQuery(record, score, context)));
  if (url.empty()) return UploadFailed(flagBefore, "no score server is set");

  const TServerAnswer answer = FetchFromScoreServer(url);
  if (ProgramClosing || answer.Cancelled) {
    // Nothing is said to a player who cancelled or is leaving, and a reply that came all the same
    // is not acted on; the best win keeps waiting.
    Report(ProgramClosing ? "the upload ended as the game closes" : "the player cancelled the upload");
    SetUploadFlag(flagBefore);
    return;
  }
  if (!answer.Received) return UploadFailed(flagBefore, answer.Failure);

  const std::string& reply = answer.Body;
  if (answer.Reply.Kind == TReplyKind::ServerError) {
    Report("the server's reply makes no sense: \"" + reply.substr(0, 200) + "\"");
    SetUploadFlag(flagBefore);
    window.ShowError(kServerErrorText);
    return;
  }
  window.ShowReplyText(reply);
  std::string error;
  const bool saved =
      ReplaceFileAtomically(ReplyPagePath(), std::vector<std::uint8_t>(reply.begin(), reply.end()), error);
  if (!saved) Report("the reply page could not be saved: " + error);
  PlayReplySound(reply);
  // Only the page just saved is shown, never an older one left from an earlier upload.
  if (reply[0] == '-' && saved) window.ShowPage(ReplyPagePath());
  if (HighScores) HighScores->HandleServerReply(reply);
  window.ShowBestScoreMenu(false);
  UpdateMainCap();
}

bool uploading = false;

}  // namespace

TUploadRecord ChooseUploadRecord() {
  TUploadRecord record;
  if (Game.BestFeatureWin > Game.BestWin) {
    record = {true, Game.BestFeatureWin, Game.BestFeatureWinBet, Game.BestFeatureWinHash, Game.BestFeatureWinToken};
  } else {
    record = {false, Game.BestWin, Game.BestWinBet, Game.BestWinHash, Game.BestWinToken};
  }
  return record;
}

bool ScoreOf(double win, std::int64_t& score) {
  if (!std::isfinite(win)) return false;
  return TryStrToInt64(Format("%.0f", {win}), score);
}

std::string PercentEncode(const std::string& value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : value) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += digits[byte >> 4];
      encoded += digits[byte & 15];
    }
  }
  return encoded;
}

std::string JoinQuery(const TQueryPairs& pairs, const std::string& separator) {
  std::string query;
  for (const auto& pair : pairs) {
    if (!query.empty()) query += separator;
    query += pair.first + "=" + PercentEncode(pair.second);
  }
  return query;
}

TQueryPairs UploadQuery(const TUploadRecord& record, std::int64_t score, const TUploadContext& context) {
  const std::string s = IntToStr(score);
  const std::string checksum = ScoreChecksum(score);
  const std::string c5 = checksum == record.Checksum ? "OK" + checksum : "CSI";
  const std::int32_t bet = record.Bet > kHighestBetSent ? 0 : record.Bet;
  return {
      {"GRC", context.Ids.First},
      {"S", s},
      {"GT", kGameType},
      {"RC", kRevision},
      {"F", record.Feature ? "1" : "0"},
      {"GV", Game.Version.str()},
      {"SC", UploadSignature(context.Ids.First, score)},
      {"BET", IntToStr(bet)},
      {"GP", IntToStr(Game.GamesPlayed)},
      {"GC", kClientMarker},
      {"H", context.Ids.Second},
      {"TV", IntToStr(record.Token)},
      {"Z", context.ProgramName},
      {"N", context.ComputerName},
      {"L", IntToStr(Game.UploadTag)},
      {"C5", c5},
  };
}

std::string UploadTarget(const TQueryPairs& pairs) { return std::string(kUploadPath) + "?" + JoinQuery(pairs, "&&"); }

std::string RankingTarget(const std::string& grc) {
  return std::string(kRankingPath) + "?GRCIN=" + PercentEncode(grc) + "&RCLIENT=1&SC=" + RankingSignature(grc);
}

std::string ProgramFileName() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  const std::string full(path, length);
  const std::size_t slash = full.find_last_of("\\/");
  return slash == std::string::npos ? full : full.substr(slash + 1);
}

std::string ReplyPagePath() { return Game.DataDir + "\\" + kReplyPageName; }

TServerAnswer FetchFromScoreServer(const std::string& url) {
  TUploadThread thread(url);
  thread.Start();
  TUploadWait wait(thread, static_cast<std::uint64_t>(UploadTimeouts.Total > 0 ? UploadTimeouts.Total : 0));
  bool waited = true;
  {
    // Nothing handed over by other workers (a jackpot win and its pick game) starts under the wait.
    const TGameAction uploading;
    waited = HighScoreWindow().WaitForServer(wait);
  }
  // However the wait ended, the request ends before its thread is joined.
  if (!thread.Finished()) thread.Cancel();
  thread.WaitFor();
  TServerAnswer answer = thread.Answer();
  answer.Cancelled = !waited || wait.CancelledForClosing();
  return answer;
}

void SSW() {
  THighScoreWindow& window = HighScoreWindow();
  if (Game.SpinInProgress || Game.FeatureActive) {
    window.Inform(kWaitForGameText);
    return;
  }
  if (uploading) return;
  uploading = true;
  const bool flagBefore = CommonData && CommonData->NewBestWinToUpload;
  SetUploadFlag(false);
  UpdateCredits(true);
  window.SetScoreSending(false);
  try {
    Upload(flagBefore);
  } catch (const std::exception& e) {
    UploadFailed(flagBefore, e.what());
  }
  window.SetScoreSending(true);
  uploading = false;
}

void ViewmyHighscores1Click() {
  if (Game.SpinInProgress || Game.FeatureActive || Game.QuietSpin || Game.Autoplay || !GameStarted) return;
  THighScoreWindow& window = HighScoreWindow();
  std::string url;
  try {
    url = window.ServerUrl(RankingTarget(InstallationIds().First));
  } catch (const std::exception& e) {
    Report(std::string("the ranking page cannot be asked for: ") + e.what());
    return;
  }
  if (!url.empty()) window.ShowPage(url);
}
