/*
 * Runs the jackpot client's polls over real HTTP against a server inside the test process, and
 * checks the address asked for and what slow, broken or withheld answers do to the client. The
 * fixture points the client at the server's port and shortens its time-outs; a test then routes a
 * handler and lets a tick start the poll. Handlers run beside the test, so events tell it when a
 * request has arrived and hold the answer back where the order matters.
 */
#include "gtest_win.h"

#include <string>

#include "jackpot_test_support.h"
#include "local_http_server.h"
#include "records/jackpot_poll.h"

using local_http::Connection;
using local_http::Server;

namespace {

// A key without a value is still written, as `SC=` shows. In the second half a space becomes %20,
// `&` becomes %26, `=` becomes %3D and `?` becomes %3F, so an id cannot be read as a further key.
TEST(JackpotPollUrl, TheQueryCarriesTheKeysInOrderWithDoubleAmpersands) {
  TPollQuery query;
  query.Host = "127.0.0.1:8080";
  query.InstallationId = "3F2A";
  query.ReelCount = 6;
  query.Version = "18.180608";
  query.Stake = 1400;
  query.GamesPlayed = 73;
  query.SecondId = "9C1B";
  EXPECT_EQ(BuildPollUrl(query),
            "http://127.0.0.1:8080/highscores/jquest5.php?GRC=3F2A&&GT=36&&RC=6&&GV=18.180608&&SC=&&BET=1400&&GP=73"
            "&&GC=500097&&H=9C1B");
  // Fractions and large stakes by the general conversion; characters an address cannot carry as
  // they are, percent-encoded.
  query.Stake = 2.5E20;
  query.InstallationId = "a b&c";
  query.SecondId = "x=y?";
  EXPECT_EQ(BuildPollUrl(query),
            "http://127.0.0.1:8080/highscores/jquest5.php?GRC=a%20b%26c&&GT=36&&RC=6&&GV=18.180608&&SC=&&BET=2.5E20"
            "&&GP=73&&GC=500097&&H=x%3Dy%3F");
}

class JackpotPollTest : public JackpotTest {
 protected:
  // The base set-up must run first, because `services` and `client` are adjusted here. Time-outs
  // of 1.5 seconds keep the stalled-server case short.
  void SetUp() override {
    JackpotTest::SetUp();
    services.host = "127.0.0.1:" + std::to_string(server.Port());
    client->TimeOut = 1500;
    client->ConnectTimeout = 1500;
  }
  void TearDown() override {
    // The client goes before the server: a poll still in flight is cancelled and joined.
    client.reset();
    JackpotTest::TearDown();
  }
  // The hostile-server test calls this once per case and relies on the newest handler answering.
  void Serve(local_http::Handler handler) { server.Route(kPollPath, std::move(handler)); }

  Server server;
};

TEST_F(JackpotPollTest, APollAsksTheServerAndTheAnswerMovesTheMeters) {
  Serve([](Connection& c) { c.Reply(200, "OK", "JUPDATE*150.25*2500*33000.5*410000*4000*Welcome to Drumvale*1*"); });
  Game.GamesPlayed = 12;
  client->AddStake(1400);
  client->TimerKVTimer();
  ASSERT_TRUE(FinishPoll());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Method, "GET");
  EXPECT_EQ(requests[0].Path,
            "/highscores/jquest5.php?GRC=GRC-7A1&&GT=36&&RC=5&&GV=18.180608&&SC=&&BET=1400&&GP=12&&GC=500097&&H=H-93E");
  EXPECT_EQ(client->Polls, 1);
  EXPECT_DOUBLE_EQ(client->Staked, 0);
  EXPECT_EQ(client->Message, "Welcome to Drumvale");
  client->TimerKVTimer();
  EXPECT_EQ(screen.meters[0], "$150.25");
  EXPECT_EQ(screen.meters[3], "$410000.00");
  EXPECT_TRUE(screen.panel);
  // The stamp now says this game polled.
  TPollStamp stamp;
  ASSERT_TRUE(ReadPollStamp(stamp));
  EXPECT_EQ(stamp.GameId, 36);
}

TEST_F(JackpotPollTest, ASlowAnswerKeepsTheBusyFlagAndStakesAddedMeanwhileWaitForTheNextPoll) {
  HANDLE answered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  Serve([&](Connection& c) {
    SetEvent(answered);
    WaitForSingleObject(release, 30000);
    c.Reply(200, "OK", "JUPDATE*1*2*3*4*3000*m*0*");
  });
  client->AddStake(200);
  client->TimerKVTimer();
  // Waits until the server has the request, so the 200 it carries is settled before more stakes
  // are added.
  ASSERT_EQ(WaitForSingleObject(answered, 30000), WAIT_OBJECT_0);
  // The spins go on while the answer is slow: their stakes add up, and no second poll starts.
  for (int spin = 0; spin < 3; ++spin) {
    client->AddStake(100);
    TickAfter(500);
    CheckSynchronize();
    EXPECT_TRUE(client->Polling());
    EXPECT_TRUE(screen.busy);
  }
  // The event is manual reset and stays set, so the second poll's handler passes straight through.
  SetEvent(release);
  ASSERT_TRUE(FinishPoll());
  EXPECT_FALSE(screen.busy);
  // 200 sent + 3 x 100 added - 200 taken = 300.
  EXPECT_DOUBLE_EQ(client->Staked, 300);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].Path.find("&&BET=200&&"), std::string::npos);

  // The next poll sends what is left.
  TickAfter(5000);
  ASSERT_TRUE(FinishPoll());
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[1].Path.find("&&BET=300&&"), std::string::npos) << requests[1].Path;
  EXPECT_DOUBLE_EQ(client->Staked, 0);
  CloseHandle(answered);
  CloseHandle(release);
}

// Every case must leave the stake, the target and the win state alone; the difference is whether
// the poll counts. The status 500, the reset and the ten-megabyte cases all carry a complete win,
// `JWIN100*1*`, which must not be taken from a failed request.
TEST_F(JackpotPollTest, AHostileServerLeavesTheGameResponsiveAndTheClientAsItWas) {
  // Begins with a zero byte, so the length has to come from `sizeof`, less one for the terminator;
  // read as a C string it would be empty. Being static, it can be used in the handler without a
  // capture.
  static const char garbage[] = "\x00\xff*JWIN*\x01*JUPDATE**";
  struct Case {
    const char* what;
    local_http::Handler handler;
    bool counted;  // a failed request counts as a poll; a refused answer does not
  };
  const Case cases[] = {
      {"garbage", [](Connection& c) { c.Reply(200, "OK", std::string(garbage, sizeof garbage - 1)); }, false},
      {"an error page", [](Connection& c) { c.Reply(200, "OK", "<html><body>Parse error</body></html>"); }, false},
      {"status 500", [](Connection& c) { c.Reply(500, "Internal Server Error", "JWIN100*1*"); }, true},
      {"a stall past the time-out", [](Connection& c) { c.WaitForStop(30000); }, true},
      {"a reset", [](Connection& c) {
         c.Send("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\nJWIN100*1*");
         c.Reset();
       }, true},
      {"ten megabytes", [](Connection& c) { c.Reply(200, "OK", "JWIN100*1*" + std::string(10 * 1024 * 1024, 'J')); }, true},
  };
  client->Target[0] = 77;
  // A count above zero lets the meters show the 77 set above, and five puts the client past its
  // four opening polls.
  client->Polls = 5;
  for (const Case& c : cases) {
    Serve(c.handler);
    client->Staked = 800;
    const int pollsBefore = client->Polls;
    TickAfter(60000);
    ASSERT_TRUE(client->Polling()) << c.what;
    // The game keeps running while the poll is out: every tick returns and steps the meters.
    int ticks = 0;
    // The bound makes a poll that never ends fail the check below instead of hanging the test.
    // `CheckSynchronize` runs what a worker has queued for this thread.
    for (int round = 0; round < 60000 && client->Polling(); ++round) {
      CheckSynchronize();
      client->TimerKVTimer();
      ++ticks;
      if (client->Polling()) Sleep(1);
    }
    EXPECT_FALSE(client->Polling()) << c.what;
    EXPECT_FALSE(screen.busy) << c.what;
    EXPECT_GT(ticks, 0) << c.what;
    EXPECT_EQ(screen.meters[0], "$77.00") << c.what;
    EXPECT_FALSE(client->Won()) << c.what;
    EXPECT_DOUBLE_EQ(client->Target[0], 77) << c.what;
    EXPECT_DOUBLE_EQ(client->Staked, 800) << c.what;
    EXPECT_EQ(client->Polls - pollsBefore, c.counted ? 1 : 0) << c.what;
  }
}

// A stamp of game 17, ten seconds old, is enough for this game, 36, to skip its request. The 400
// is dropped although no server received it, and the poll is not counted.
TEST_F(JackpotPollTest, AnotherGamesRecentStampKeepsThePollFromTheServerAndDropsTheStake) {
  Serve([](Connection& c) { c.Reply(200, "OK", ""); });
  WritePollStamp(TPollStamp{17, StampTickNow() - 10000.0f});
  // Visible at the start, so that the skipped poll can be seen to hide it.
  screen.panel = true;
  client->AddStake(400);
  client->TimerKVTimer();
  ASSERT_TRUE(FinishPoll());
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(client->MayPoll);
  EXPECT_FALSE(screen.panel);
  EXPECT_DOUBLE_EQ(client->Staked, 0);
  EXPECT_EQ(client->Polls, 0);

  // A stamp of this game never holds it back.
  WritePollStamp(TPollStamp{36, StampTickNow()});
  TickAfter(2000);
  ASSERT_TRUE(FinishPoll());
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_TRUE(client->MayPoll);
}

TEST_F(JackpotPollTest, AClientThatGoesWhileItsPollStallsCancelsAndJoinsItsWorker) {
  HANDLE answered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  Serve([&](Connection& c) {
    SetEvent(answered);
    c.WaitForStop(60000);
  });
  // Far longer than the test should take, so the time-out cannot be what ends the poll; the
  // client's destruction has to cancel it.
  client->TimeOut = 60000;
  client->TimerKVTimer();
  ASSERT_EQ(WaitForSingleObject(answered, 30000), WAIT_OBJECT_0);
  client.reset();
  EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
