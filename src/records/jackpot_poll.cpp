#include "records/jackpot_poll.h"

#include <windows.h>

#include <exception>

#include "framework/format.h"
#include "game/game_state.h"
#include "records/poll_stamp.h"

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

std::string Encoded(const std::string& value) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void Debug(const std::string& text) { OutputDebugStringA(("Jackpot: " + text + "\n").c_str()); }

}  // namespace

std::string BuildPollUrl(const TPollQuery& q) {
  return "http://" + q.Host + kPollPath + "?GRC=" + Encoded(q.InstallationId) + "&&GT=" + IntToStr(kThisGameId) +
         "&&RC=" + IntToStr(q.ReelCount) + "&&GV=" + Encoded(q.Version) + "&&SC=" + "&&BET=" +
         Encoded(FloatToStr(q.Stake)) + "&&GP=" + IntToStr(q.GamesPlayed) + "&&GC=" + IntToStr(kProfileMarker) +
         "&&H=" + Encoded(q.SecondId);
}

TPollResult PollJackpotServer(const TPollRequest& request, TNMHTTP& http) {
  TPollResult result;
  result.StakeSent = request.StakeSent;
  if (!CheckPollStamp(StampTickNow(), kThisGameId)) {
    result.Outcome = TPollResult::Skipped;
    return result;
  }
  try {
    http.SetConnectTimeout(request.ConnectTimeout);
    http.SetTimeOut(request.TimeOut);
    http.SetMaxReplySize(request.MaxReplySize);
    http.Get(request.Url);
    result.Outcome = TPollResult::Received;
    result.Reply = ParseJackpotReply(http.Body());
    if (!result.Reply.Accepted()) Debug("answer ignored: " + result.Reply.Problem);
  } catch (const EHTTPError& e) {
    result.Outcome = e.Failure == THTTPFailure::Cancelled ? TPollResult::Cancelled : TPollResult::Failed;
    result.Problem = e.Message();
    Debug("poll failed: " + result.Problem);
  } catch (const std::exception& e) {
    result.Outcome = TPollResult::Failed;
    result.Problem = e.what();
    Debug("poll failed: " + result.Problem);
  }
  const bool stamp = result.Outcome == TPollResult::Failed ||
                     (result.Outcome == TPollResult::Received && result.Reply.Accepted());
  if (stamp) WritePollStamp(TPollStamp{kThisGameId, StampTickNow()});
  return result;
}

KVUpdateThread::KVUpdateThread(TPollRequest request, TPoll poll, std::shared_ptr<TPollInbox> inbox)
    : request_(std::move(request)), poll_(std::move(poll)), inbox_(std::move(inbox)), http_(nullptr) {}

KVUpdateThread::~KVUpdateThread() {
  if (Suspended()) return;
  Cancel();
  Terminate();
  WaitFor();
}

void KVUpdateThread::Cancel() { http_.Cancel(); }

void KVUpdateThread::Execute() {
  TPollResult result;
  try {
    result = poll_(request_, http_);
  } catch (const std::exception& e) {
    result.Outcome = TPollResult::Failed;
    result.Problem = e.what();
  }
  result.StakeSent = request_.StakeSent;
  // At shutdown nobody waits for the result any more.
  if (Terminated() || result.Outcome == TPollResult::Cancelled) return;
  std::shared_ptr<TPollInbox> inbox = inbox_;
  Queue([inbox, result] { inbox->Result = result; });
  handedOver_ = true;
}
