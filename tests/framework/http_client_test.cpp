/*
 * Runs the HTTP client against a small server in the same process and checks how each call ends,
 * what status and body remain, and what reached the server. Routes are lambdas that answer
 * properly, break off, stall or refuse, and Outcome turns the client's result into a word that can
 * be compared. Two tests hand work to a second thread through a job struct on the test's stack, so
 * they wait for that thread before reading the results or leaving.
 */
#include "gtest_win.h"

#include "local_http_server.h"

#include "framework/http_client.h"

#include <string>

using local_http::Connection;
using local_http::Server;

namespace {

// 256 different bytes (NUL among them), so that a lost, doubled or shifted byte shows.
std::string DistinctBytes() {
  std::string bytes;
  // Seven is odd, so i * 7 + 3 takes each value modulo 256 exactly once: 3, 10, 17 and so on, with
  // 255 at i = 36, 6 at i = 37 and NUL at i = 219. Appending byte by byte keeps that NUL, where
  // building from a C string would stop at it.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>((i * 7 + 3) & 0xFF);
  return bytes;
}

const char* FailureName(THTTPFailure f) {
  switch (f) {
    case THTTPFailure::BadAddress: return "BadAddress";
    case THTTPFailure::Connect: return "Connect";
    case THTTPFailure::Timeout: return "Timeout";
    case THTTPFailure::Cancelled: return "Cancelled";
    case THTTPFailure::Status: return "Status";
    case THTTPFailure::TooLarge: return "TooLarge";
    case THTTPFailure::Truncated: return "Truncated";
    case THTTPFailure::Protocol: return "Protocol";
  }
  return "?";
}

// Runs a Get; the failure's name, or "ok".
std::string Outcome(TNMHTTP& http, const std::string& url) {
  // Only EHTTPError becomes a word; an exception of another type leaves this function and fails
  // the test.
  try {
    http.Get(url);
    return "ok";
  } catch (const EHTTPError& e) {
    return FailureName(e.Failure);
  }
}

// The routes every test server offers.
void AddRoutes(Server& server) {
  server.Route("/ok", [](Connection& c) { c.Reply(200, "OK", DistinctBytes()); });
  server.Route("/fail", [](Connection& c) { c.Reply(500, "Internal Server Error", "server broke"); });
  // Announces more than it sends, then closes in order or with a reset.
  server.Route("/drop", [](Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(100, 'd'));
  });
  server.Route("/reset", [](Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(100, 'r'));
    c.Reset();
  });
  // Above the test's cap of 1000 bytes: announced, or only found while reading.
  server.Route("/big", [](Connection& c) { c.Reply(200, "OK", std::string(2000, 'b')); });
  server.Route("/bigchunked", [](Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    // Chunk sizes are hexadecimal: 258 is 600 bytes. No total is announced, so the cap of 1000 is
    // passed only within the second chunk, at 1200.
    for (int i = 0; i < 3 && !c.WaitForStop(0); ++i) c.Send("258\r\n" + std::string(600, 'c') + "\r\n");
    c.Send("0\r\n\r\n");
  });
  // Answers nothing until the server stops.
  server.Route("/stall", [](Connection& c) { c.WaitForStop(30000); });
  // Headers at once, then a byte now and then: each byte comes in time, the whole never does.
  server.Route("/trickle", [](Connection& c) {
    c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
    // At 50 ms a byte the full reply would take some 50 seconds, while no single gap comes near
    // the 300 ms limit of the test. Only a limit on the whole call ends this one. A failed send
    // means the client has gone, so the loop stops.
    for (int i = 0; i < 1000 && !c.WaitForStop(50); ++i)
      if (!c.Send("t")) break;
  });
}

TEST(HttpClient, RepliesAndFailuresOfALocalServer) {
  Server server;
  AddRoutes(server);
  struct Case {
    const char* Path;
    const char* Expected;
    int Status;  // -1: either (a closed connection may end the call before its status line is read)
    int TimeOut;  // short only where the server never finishes, so a slow machine does not fail
  };
  const Case cases[] = {
      {"/ok", "ok", 200, 20000},           {"/fail", "Status", 500, 20000},
      {"/missing", "Status", 404, 20000},  {"/drop", "Truncated", -1, 20000},
      {"/reset", "Truncated", -1, 20000},  {"/big", "TooLarge", 200, 20000},
      {"/bigchunked", "TooLarge", 200, 20000}, {"/stall", "Timeout", 0, 300},
      {"/trickle", "Timeout", -1, 300},
  };
  for (const Case& c : cases) {
    // A new client for each case, so no status or body is left over from the one before.
    TNMHTTP http(nullptr);
    // The same 1000 that /drop and /reset announce: a reply of exactly the cap is allowed, so
    // those two must end as Truncated and not as TooLarge.
    http.SetMaxReplySize(1000);
    http.SetTimeOut(c.TimeOut);
    EXPECT_EQ(Outcome(http, server.Url(c.Path)), c.Expected) << c.Path;
    if (c.Status >= 0) {
      EXPECT_EQ(http.StatusCode(), c.Status) << c.Path;
    }
    if (std::string(c.Path) == "/ok") {
      EXPECT_EQ(http.Body(), DistinctBytes());
    }
    if (std::string(c.Path) == "/fail") {
      // The page for /missing comes from the server class and not from a route here, so its body
      // is left unchecked.
      EXPECT_EQ(http.Body(), "server broke") << "an error page stays readable";
    } else if (std::string(c.Expected) != "ok" && std::string(c.Path) != "/missing") {
      EXPECT_EQ(http.Body(), "") << c.Path << ": a part of a reply is not the reply";
    }
  }
}

TEST(HttpClient, AnswersABasicChallengeOnceWithTheExactCredentials) {
  Server server;
  // Basic credentials are the Base64 form of name, colon and password. The password has a colon of
  // its own, which is allowed because the first colon ends the name.
  const std::string expected = "Basic cmVlbC1wbGF5ZXI6V3g3IXBhc3M6d29yZA==";  // reel-player:Wx7!pass:word
  server.Route("/guarded", [&](Connection& c) {
    c.KeepAlive();
    if (c.Received().Header("Authorization") == expected)
      c.Reply(200, "OK", "welcome");
    else
      c.Reply(401, "Unauthorized", "", "WWW-Authenticate: Basic realm=\"scores\"\r\n");
  });
  server.Route("/never", [](Connection& c) {
    c.KeepAlive();
    c.Reply(401, "Unauthorized", "", "WWW-Authenticate: Basic realm=\"scores\"\r\n");
  });

  TNMHTTP http(nullptr);
  http.SetUserName("reel-player");
  http.SetPassword("Wx7!pass:word");
  EXPECT_EQ(Outcome(http, server.Url("/guarded?S=5&&GT=36")), "ok");
  EXPECT_EQ(http.Body(), "welcome");
  std::vector<local_http::Request> seen = server.Requests();
  // Asserted, not expected, because the next lines index both entries.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].HasHeader("Authorization")) << "credentials go only to a server that asks";
  EXPECT_EQ(seen[1].Header("Authorization"), expected);
  EXPECT_EQ(seen[1].Path, "/guarded?S=5&&GT=36") << "the query reaches the server as given";

  EXPECT_EQ(Outcome(http, server.Url("/never")), "Status");
  EXPECT_EQ(http.StatusCode(), 401);
  // Two requests from the first call and two from this one: one bare, one with credentials, and no
  // third try after the second 401.
  EXPECT_EQ(server.Requests().size(), 4u) << "a refused answer is not repeated";

  // Without a user name there is nothing to answer the challenge with, so the 401 itself is the
  // result.
  TNMHTTP anonymous(nullptr);
  EXPECT_EQ(Outcome(anonymous, server.Url("/guarded")), "Status");
  EXPECT_EQ(anonymous.StatusCode(), 401);
}

struct CancelJob {
  TNMHTTP* Http;
  HANDLE Arrived;
};

// Waits until the request has reached the server, so that the cancel hits a call already waiting
// for its reply and not one yet to start.
DWORD WINAPI CancelWhenArrived(void* parameter) {
  auto* job = static_cast<CancelJob*>(parameter);
  if (WaitForSingleObject(job->Arrived, 30000) == WAIT_OBJECT_0) job->Http->Cancel();
  return 0;
}

TEST(HttpClient, ACancelFromAnotherThreadEndsTheCallAndEveryLaterOne) {
  Server server;
  AddRoutes(server);
  HANDLE arrived = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  server.Route("/hold", [&](Connection& c) {
    SetEvent(arrived);
    c.WaitForStop(30000);
  });
  TNMHTTP http(nullptr);
  http.SetTimeOut(60000);  // only the cancel can end the call in time
  CancelJob job{&http, arrived};
  HANDLE canceller = CreateThread(nullptr, 0, CancelWhenArrived, &job, 0, nullptr);
  EXPECT_EQ(Outcome(http, server.Url("/hold")), "Cancelled");
  // The thread uses the job and the client, both on this stack, so it has to end before they go.
  WaitForSingleObject(canceller, 30000);
  CloseHandle(canceller);
  CloseHandle(arrived);
  EXPECT_TRUE(http.Cancelled());
  // Counted after the held call, so that any request from the next one would show as a difference.
  size_t before = server.Requests().size();
  EXPECT_EQ(Outcome(http, server.Url("/ok")), "Cancelled");
  EXPECT_EQ(server.Requests().size(), before) << "a cancelled client sends nothing more";
}

struct WorkerJob {
  std::string Url;
  std::string Body;
  std::string Outcome;
};

// The client is created, used and destroyed on the worker; only the strings in the job cross
// between the threads.
DWORD WINAPI FetchOnWorker(void* parameter) {
  auto* job = static_cast<WorkerJob*>(parameter);
  TNMHTTP http(nullptr);
  job->Outcome = Outcome(http, job->Url);
  job->Body = http.Body();
  return 0;
}

TEST(HttpClient, WorksOnAWorkerThread) {
  Server server;
  AddRoutes(server);
  WorkerJob job{server.Url("/ok"), "", ""};
  HANDLE worker = CreateThread(nullptr, 0, FetchOnWorker, &job, 0, nullptr);
  // The job's fields may be read only once the thread has ended, so a timeout stops the test here.
  ASSERT_EQ(WaitForSingleObject(worker, 60000), WAIT_OBJECT_0);
  CloseHandle(worker);
  EXPECT_EQ(job.Outcome, "ok");
  EXPECT_EQ(job.Body, DistinctBytes());
}

TEST(HttpClient, RefusesAddressesThatAreNotWebAddressesWithoutSendingAnything) {
  Server server;
  AddRoutes(server);
  std::string port = std::to_string(server.Port());
  // Two of these carry the port of the running server, so a client that ignored the scheme or
  // supplied a missing one would reach /ok and be seen in the request list.
  const std::vector<std::string> urls = {"", "ftp://127.0.0.1:" + port + "/ok", "javascript:alert(1)",
                                         "127.0.0.1:" + port + "/ok", "http://", "file:///C:/windows/win.ini"};
  for (const std::string& url : urls) {
    TNMHTTP http(nullptr);
    EXPECT_EQ(Outcome(http, url), "BadAddress") << url;
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpClient, ANoOneListeningPortIsAConnectFailure) {
  int port;
  {
    // Borrows a port number from a server that is destroyed before the call, so that nothing
    // should be listening there.
    Server closed;
    port = closed.Port();
  }
  TNMHTTP http(nullptr);
  EXPECT_EQ(Outcome(http, "http://127.0.0.1:" + std::to_string(port) + "/ok"), "Connect");
}

}  // namespace
