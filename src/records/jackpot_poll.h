// One poll of the jackpot service, as the worker thread `KVUpdateThread` runs it: the stamp in the
// registry, the HTTP GET of "jquest5.php" and the reading of the answer. Everything the poll sends
// is taken on the user-interface thread before the worker starts (the stake among it is a
// snapshot); the worker touches neither the game's state nor a window. It hands its result over
// through the framework's hand-over (TThread::Queue) into an inbox that only the user-interface
// thread reads; the client's `TimerKV` tick applies it there.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/http_client.h"
#include "framework/threads.h"
#include "records/jackpot_reply.h"

// The values a poll sends.
struct TPollQuery {
  std::string Host;            // the jackpot server's host, with an optional ":port"
  std::string InstallationId;  // GRC
  std::int32_t ReelCount = 5;
  std::string Version;
  double Stake = 0;            // credits staked since the last poll that was answered
  std::int32_t GamesPlayed = 0;
  std::string SecondId;        // H
};

constexpr char kPollPath[] = "/highscores/jquest5.php";

// "http://" + host + "/highscores/jquest5.php?GRC=...&&GT=36&&RC=...&&GV=...&&SC=&&BET=...&&GP=...
// &&GC=500097&&H=..." (the stake by the general float-to-text conversion). Values are sent
// as they are; a character outside the unreserved set of addresses is percent-encoded.
std::string BuildPollUrl(const TPollQuery& query);

struct TPollRequest {
  std::string Url;
  double StakeSent = 0;
  // The HTTP client's limits: nothing waits without end, and no answer grows without bound.
  int ConnectTimeout = 5000;
  int TimeOut = 10000;
  int MaxReplySize = 64 * 1024;
};

struct TPollResult {
  enum TOutcome {
    Skipped,    // the stamp showed another game polling within 25 s: nothing was sent
    Failed,     // the request failed (connection, time-out, status, size, a cut answer)
    Cancelled,  // cancelled at shutdown
    Received,   // an answer arrived; Reply tells what it holds
  };
  TOutcome Outcome = Failed;
  TJackpotReply Reply;
  std::string Problem;  // what failed
  double StakeSent = 0;
};

// The poll as the program runs it, on the worker: the stamp (read; a fresh one written when
// there is none), the GET with `http`'s limits set from the request, the answer read; the stamp is
// written again after an answer the client takes and after a failed request. Never throws.
TPollResult PollJackpotServer(const TPollRequest& request, TNMHTTP& http);

// Where the worker's result waits for the user-interface thread (only that thread touches it).
struct TPollInbox {
  std::optional<TPollResult> Result;
};

class KVUpdateThread : public TThread {
 public:
  using TPoll = std::function<TPollResult(const TPollRequest&, TNMHTTP&)>;

  // Made suspended (TThread); Start runs the poll. `poll` runs on the worker.
  KVUpdateThread(TPollRequest request, TPoll poll, std::shared_ptr<TPollInbox> inbox);
  // Cancels a poll in flight and waits for the worker.
  ~KVUpdateThread() override;

  // From the user-interface thread: the request in flight fails at once (EHTTPError Cancelled).
  void Cancel();
  // Whether the result was handed over (it reaches the inbox at the next hand-over point). A
  // finished worker that handed nothing over was cancelled or failed to hand over.
  bool HandedOver() const { return handedOver_.load(); }

 protected:
  void Execute() override;

 private:
  TPollRequest request_;
  TPoll poll_;
  std::shared_ptr<TPollInbox> inbox_;
  TNMHTTP http_;
  std::atomic<bool> handedOver_{false};
};
