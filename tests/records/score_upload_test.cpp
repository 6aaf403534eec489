// The score upload against a real HTTP server on 127.0.0.1: the exact request the server
// receives, every kind of reply, and servers that fail in every way a server can.
#include <windows.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>

#include "high_score_test_support.h"
#include "local_http_server.h"
#include "game/hand_over.h"
#include "records/computer_name.h"
#include "records/installation_ids.h"
#include "records/score_digests.h"
#include "records/score_upload.h"

namespace {

using local_http::Connection;
using local_http::Server;

constexpr char kGrc[] = "7A41C0DE5B9F3E2D1C0B9A8F7E6D5C4B";
constexpr char kH[] = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
// "vave:quietmeadowsbrightlantern" in Base64 (printf '%s' ... | base64).
constexpr char kCredentials[] = "Basic dmF2ZTpxdWlldG1lYWRvd3NicmlnaHRsYW50ZXJu";
// The whole log entry, prefix included, so a test can compare the logged errors with exactly one
// such entry.
const std::string kServerError = std::string("error:") + kServerErrorText;

// The installation's identifiers fixed to known values in the game's key: the 32 bytes whose
// hexadecimal digits they are.
void StoreKnownInstallationIds() {
  TRegistry registry;
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // A failed ASSERT here returns from this helper alone: SetUp goes on with the failure recorded.
  ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
  const std::string digits = std::string(kGrc) + kH;
  std::vector<std::uint8_t> bytes;
  // Two digits make one byte: the 64 digits of both identifiers give 32 bytes, the first being
  // "7A", stored as 0x7A. kGrc fills bytes 0 to 15 and kH bytes 16 to 31.
  for (std::size_t i = 0; i < digits.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  registry.WriteBinaryData(kInstallationIdsValue, bytes.data(), static_cast<int>(bytes.size()));
  ForgetInstallationIds();
}

// Game hooks that also note every round of messages the game lets run.
class PumpingHooks : public RecordingRecordsHooks {
 public:
  using RecordingRecordsHooks::RecordingRecordsHooks;
  // The base class's round of messages runs first, and only then are the event and the callback
  // given. Whoever waits on the event therefore knows that a round has finished, and onPump may
  // change the game's state without disturbing the round it follows.
  void ProcessMessages() override {
    GameHooks::ProcessMessages();
    SetEvent(pumped);
    if (onPump) onPump();
  }
  // An auto-reset event that starts unset: one signal releases one wait and is then used up.
  // TearDown closes it.
  HANDLE pumped = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  std::function<void()> onPump;
};

// Each test gets its own server, a stored set of identifiers, a waiting best win and a window
// pointed at that server. A test changes what it needs, chooses the server's answer with Answering
// or AnsweringWith, runs SSW and then reads the event log, the requests received and the stored
// state.
class ScoreUploadTest : public HighScoreTest {
 protected:
  void SetUp() override {
    HighScoreTest::SetUp();
    // Comes after the base SetUp so that these hooks are the ones in place when a test runs.
    InstallGameHooks(&pumping);
    StoreKnownInstallationIds();
    // The blanks at both ends and inside are deliberate: the query must carry the name as
    // "ReelRoom7".
    SetComputerNameSource([] { return std::string(" Reel  Room 7 "); });
    UploadTimeouts = TUploadTimeouts{};
    Game.Version = "18.180608";
    Game.GamesPlayed = 1234;
    Game.UploadTag = 77;
    // The normal win is larger than the feature win of 1000, so it is the record sent, with F=0
    // and its own bet of 80. Its checksum is made from the same amount, which gives a C5 that
    // starts with OK. ExpectedQuery is written out for these values, so a change here must be made
    // there too.
    Game.BestWin = 600000;
    Game.BestWinBet = 80;
    Game.BestWinHash = BestWinChecksum(600000);
    Game.BestWinToken = 3;
    Game.BestFeatureWin = 1000;
    Game.BestFeatureWinToken = 3;
    // The token number stands at offset 0 and its text at offset 4. The number is the same 3 that
    // both wins carry, and it has to be stored before MakeHighScores, because the tests expect
    // HighScores to report it.
    RecordBuffer block(kTokenBlockSize);
    block.PutI32(0, 3);
    block.PutShortString(4, 45, "Third season");
    StoreTokenBlock(block.Bytes());
    MakeHighScores();
    CommonData->NewBestWinToUpload = 1;
    window.Server = "http://127.0.0.1:" + std::to_string(server.Port());
    // A request without the right credentials gets a 401 with a Basic challenge, and only the
    // repeated request reaches the test's answer. A successful upload therefore shows up as two
    // requests in the server's list. The connection is kept alive between the two.
    server.Route(kUploadPath, [this](Connection& c) {
      c.KeepAlive();
      if (c.Received().Header("Authorization") != kCredentials) {
        c.Reply(401, "Unauthorized", "", "WWW-Authenticate: Basic realm=\"scores\"\r\n");
        return;
      }
      Answer answer;
      {
        // The answer is copied under the lock and called after the lock is released. An answer may
        // stall for many seconds, and holding the lock that long would block a test that calls
        // Answering meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        answer = answer_;
      }
      answer(c);
    });
    // Some tests compare the whole log, so events from the preparation must not be in it.
    log.clear();
  }
  void TearDown() override {
    SetComputerNameSource(nullptr);
    UploadTimeouts = TUploadTimeouts{};
    // One test sets this global to cancel its upload; left set, it would reach into the tests that
    // follow.
    ProgramClosing = 0;
    CloseHandle(pumping.pumped);
    HighScoreTest::TearDown();
  }

  using Answer = std::function<void(Connection&)>;
  // Takes the same lock as the server's handler, so the answer can be replaced between uploads
  // within one test.
  void Answering(Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
  }
  void AnsweringWith(const std::string& body) {
    Answering([body](Connection& c) { c.Reply(200, "OK", body); });
  }
  // The requests that carried the credentials (the first of each pair only asked for them).
  std::vector<local_http::Request> Uploads() {
    std::vector<local_http::Request> found;
    for (const auto& r : server.Requests())
      if (r.Header("Authorization") == kCredentials) found.push_back(r);
    return found;
  }
  // The name must be passed in already percent-encoded, since it is inserted as it stands. SC is
  // the upload signature of kGrc with 600000 and C5 is OK followed by the checksum of 600000. Both
  // are written out instead of computed, so a change in the digest code cannot alter the
  // expectation along with the result.
  std::string ExpectedQuery(const std::string& name) const {
    return std::string("GRC=") + kGrc + "&&S=600000&&GT=36&&RC=5&&F=0&&GV=18.180608&&SC=9290e0cae747e10142f4258eb359773e" +
           "&&BET=80&&GP=1234&&GC=500097&&H=" + kH + "&&TV=3&&Z=" + ProgramFileName() + "&&N=" + name +
           "&&L=77&&C5=OK6a7890a0be7333711a941c231f65efd2";
  }
  // Nothing stored changed and the best win still waits for upload.
  void ExpectNothingStoredChanged(const std::string& what) {
    // Call this only after SSW has run, since it reads the last entry of the log. It expects the
    // state SetUp left: token 3, a best win of 600000 and no saved reply page. A test that changes
    // one of these beforehand cannot use it.
    EXPECT_EQ(CommonData->NewBestWinToUpload, 1) << what;
    EXPECT_EQ(HighScores->TokenNumber(), 3) << what;
    EXPECT_EQ(Game.BestWin, 600000) << what;
    EXPECT_EQ(Game.BestWinToken, 3) << what;
    EXPECT_FALSE(FileExists(ReplyPagePath())) << what;
    EXPECT_TRUE(EventsStartingWith("memo:").empty()) << what;
    EXPECT_FALSE(Logged("menu:0")) << what;
    EXPECT_EQ(log.back(), "sending:1") << what << ": the send controls come back";
  }

  PumpingHooks pumping{log};
  Server server;
  std::mutex mutex_;
  // The answer in force until a test sets another one.
  Answer answer_ = [](Connection& c) { c.Reply(200, "OK", "Score accepted"); };
};

TEST_F(ScoreUploadTest, TheServerReceivesTheExactRequest) {
  AnsweringWith("Score accepted");
  SSW();
  const std::vector<local_http::Request> uploads = Uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].Method, "GET");
  EXPECT_EQ(uploads[0].Path, std::string(kUploadPath) + "?" + ExpectedQuery("ReelRoom7"));
  const std::vector<local_http::Request> all = server.Requests();
  // The first request drew the 401 and the second is the one that carried the credentials.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_FALSE(all[0].HasHeader("Authorization")) << "the credentials go only to a server that asks";
}

TEST_F(ScoreUploadTest, ValuesWithOtherCharactersArePercentEncoded) {
  // The name mixes characters that mean something in a query with four that may stay as they are.
  // An unencoded "&" or "=" would split the value into further fields, and a bare "+" can be read
  // as a blank; "~", "_", "." and "-" must come through unchanged.
  SetComputerNameSource([] { return std::string("Bob's+PC&Co=1?/%~_.-"); });
  AnsweringWith("Score accepted");
  SSW();
  const std::vector<local_http::Request> uploads = Uploads();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].Path, std::string(kUploadPath) + "?" + ExpectedQuery("Bob%27s%2BPC%26Co%3D1%3F%2F%25~_.-"));
}

TEST_F(ScoreUploadTest, AnAcceptedScoreIsShownSavedAndAnnounced) {
  AnsweringWith("Score accepted: rank 12 of 400");
  SSW();
  // The whole log is compared, so the order counts too: the send controls go off before the wait
  // begins, the message is shown after the wait has ended, and the controls come back as the very
  // last step.
  EXPECT_EQ(log, (TEventLog{"backdrop:" + std::to_string(0.0), "sending:0", "wave:Transmitting", "wait:begin", "wait:end",
                            "memo:Score accepted: rank 12 of 400", "voice:hs-accepted.ogg",
                            "inform:Score accepted: rank 12 of 400", "menu:0", "caption", "sending:1"}));
  const std::string page = "Score accepted: rank 12 of 400";
  EXPECT_EQ(ReadBytes(ReplyPagePath()), std::vector<std::uint8_t>(page.begin(), page.end()));
  EXPECT_EQ(CommonData->NewBestWinToUpload, 0);
}

TEST_F(ScoreUploadTest, ANewRecordPageIsShownFromTheFileJustSaved) {
  // An older page is put in place first. If the window were shown the page before the new reply
  // had been saved, pageShown would hold "old" instead of the reply.
  WriteBytes(ReplyPagePath(), {'o', 'l', 'd'});
  // The leading "-" makes the reply a page although it contains html, which in a plain message
  // would mark a server error. The "*" in second place selects the wow sound.
  const std::string reply = "-*<html><body>New record! You are first.</body></html>";
  AnsweringWith(reply);
  SSW();
  EXPECT_TRUE(Logged("voice:voice\\wow.ogg"));
  EXPECT_EQ(EventsStartingWith("page:"), TEventLog{"page:" + ReplyPagePath()});
  EXPECT_EQ(window.pageShown, std::vector<std::uint8_t>(reply.begin(), reply.end()));
  EXPECT_TRUE(EventsStartingWith("inform:").empty()) << "a page shows nothing more";
  EXPECT_TRUE(EventsStartingWith("error:").empty()) << "its html is not an error page";
  EXPECT_TRUE(Logged("menu:0"));
}

TEST_F(ScoreUploadTest, AScoreAlreadySentIsRejected) {
  // The word "already" in the reply selects the rejected sound. The text itself still goes to the
  // player as an ordinary message.
  AnsweringWith("This score has already been submitted.");
  SSW();
  EXPECT_TRUE(Logged("wave:Rejected"));
  EXPECT_TRUE(EventsStartingWith("voice:").empty());
  EXPECT_TRUE(Logged("inform:This score has already been submitted."));
}

TEST_F(ScoreUploadTest, ATokenUpdateResetsTheRecordsAndKeepsTheNewToken) {
  AnsweringWith("TOKENUPDATE*7*Spring season");
  SSW();
  EXPECT_TRUE(Logged(std::string("inform:") + kTokenResetText));
  EXPECT_EQ(HighScores->TokenNumber(), 7);
  EXPECT_EQ(HighScores->TokenText(), "Spring season");
  // Reading the stored block back shows that the new token was saved and not only changed in
  // memory: number 7 has replaced the 3 from SetUp at offset 0.
  const std::vector<std::uint8_t> stored = StoredTokenBlock();
  ASSERT_EQ(stored.size(), kTokenBlockSize);
  EXPECT_EQ(RecordBuffer(stored, kTokenBlockSize).GetI32(0), 7);
  EXPECT_EQ(Game.BestWin, 0);
  EXPECT_EQ(Game.BestFeatureWin, 0);
}

TEST_F(ScoreUploadTest, WithVoiceOffNothingIsPlayed) {
  Game.Greetings = 0;
  // One reply for each of the three sounds: accepted, wow and rejected.
  for (const char* reply : {"Score accepted", "-*record", "already been sent"}) {
    log.clear();
    AnsweringWith(reply);
    SSW();
    EXPECT_TRUE(EventsStartingWith("wave:").empty()) << reply;
    EXPECT_TRUE(EventsStartingWith("voice:").empty()) << reply;
  }
}

TEST_F(ScoreUploadTest, AFailingServerChangesNothingStored) {
  const std::string big(10 * 1024 * 1024, 'x');
  // The time-out is long enough for a slow machine to take the 10 MB, and short where the
  // server never answers.
  const struct {
    const char* what;
    Answer answer;
    int timeOut = 1500;
  } cases[] = {
      {"an empty reply", [](Connection& c) { c.Reply(200, "OK", ""); }},
      {"an error page", [](Connection& c) { c.Reply(200, "OK", "<html><b>Parse error</b>: syntax error</html>"); }},
      {"a token update without a number", [](Connection& c) { c.Reply(200, "OK", "TOKENUPDATE*seven*Spring"); }},
      {"a token update without a text", [](Connection& c) { c.Reply(200, "OK", "TOKENUPDATE*7*"); }},
      {"status 500", [](Connection& c) { c.Reply(500, "Internal Server Error", "Score accepted"); }},
      {"a stall past the time-out", [](Connection& c) { c.WaitForStop(30000); }, 250},
      {"a reset", [](Connection& c) { c.Reset(); }},
      {"a cut reply", [](Connection& c) { c.Send("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\nScore acc"); }},
      {"a reply of 10 MB", [big](Connection& c) { c.Reply(200, "OK", big); }},
      {"a reply of random bytes",
       [](Connection& c) { c.Reply(200, "OK", std::string("\x8f\x1b[2J\xd3\x7f\xa4q\x02\xee\x00\x91Score", 17)); }},
      {"a message longer than a box shows", [](Connection& c) { c.Reply(200, "OK", std::string(513, 'S')); }},
  };
  // Every round sets the time-out and the waiting flag afresh, so no case leans on the one before.
  // Several bodies would pass if only their text were looked at: the status 500 says "Score
  // accepted", and the cut reply promises 400 bytes but delivers 9. The message of 513 characters
  // is one longer than the longest accepted.
  for (const auto& c : cases) {
    log.clear();
    UploadTimeouts.Total = c.timeOut;
    CommonData->NewBestWinToUpload = 1;
    Answering(c.answer);
    SSW();
    EXPECT_EQ(EventsStartingWith("error:"), TEventLog{kServerError}) << c.what;
    ExpectNothingStoredChanged(c.what);
  }
}

TEST_F(ScoreUploadTest, NoServerKnownSendsNothing) {
  // Without an address the upload must end in the usual server error before any request goes out,
  // not even the one that asks for the credentials.
  window.Server.clear();
  SSW();
  EXPECT_EQ(EventsStartingWith("error:"), TEventLog{kServerError});
  EXPECT_TRUE(server.Requests().empty());
  ExpectNothingStoredChanged("no server");
}

TEST_F(ScoreUploadTest, TheWindowKeepsRunningWhileTheServerThinks) {
  // The server answers only once the game has let its messages run during the request: a wait
  // that blocked the window would end in the time-out instead.
  UploadTimeouts.Total = 20000;
  Answering([this](Connection& c) {
    // A round of messages from before the request may have left the event set. Clearing it here
    // means that only a round run while this request is pending releases the wait. If none comes
    // within 15 seconds the handler gives no reply, still inside the 20 seconds the upload allows.
    ResetEvent(pumping.pumped);
    if (WaitForSingleObject(pumping.pumped, 15000) == WAIT_OBJECT_0) c.Reply(200, "OK", "Score accepted");
  });
  SSW();
  EXPECT_TRUE(Logged("inform:Score accepted"));
  EXPECT_TRUE(EventsStartingWith("error:").empty());
}

TEST_F(ScoreUploadTest, ClosingTheGameCancelsTheUpload) {
  UploadTimeouts.Total = 60000;  // only the cancel can end it in time
  // A manual-reset event: it stays set once the request has arrived, so every later look at it
  // with a zero wait still finds it set.
  HANDLE arrived = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  Answering([&](Connection& c) {
    SetEvent(arrived);
    c.WaitForStop(60000);
  });
  // The game is marked as closing only once the server holds the request, so the cancel meets an
  // upload in progress and not one that has yet to start.
  pumping.onPump = [&] {
    if (WaitForSingleObject(arrived, 0) == WAIT_OBJECT_0) ProgramClosing = 1;
  };
  SSW();
  CloseHandle(arrived);
  EXPECT_TRUE(EventsStartingWith("error:").empty()) << "nothing to tell a player who is leaving";
  EXPECT_TRUE(EventsStartingWith("inform:").empty());
  EXPECT_EQ(CommonData->NewBestWinToUpload, 1);
}

TEST_F(ScoreUploadTest, ThePlayerMayCancelTheWaitForAStalledServer) {
  UploadTimeouts.Total = 60000;  // only the cancel can end it in time
  HANDLE arrived = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // Written on the server's thread and read on the test's, hence atomic. It turns true only when
  // the stall is over, so a false value after SSW shows that the wait did not last until the
  // server let go.
  std::atomic<bool> answered{false};
  Answering([&](Connection& c) {
    SetEvent(arrived);
    c.WaitForStop(60000);
    answered = true;
  });
  // Starts as true so that the later check for false also proves that cancelWhen was called during
  // the wait.
  bool betweenSpins = true;
  window.cancelWhen = [&] {
    betweenSpins = BetweenSpins();
    return WaitForSingleObject(arrived, 0) == WAIT_OBJECT_0;
  };
  SSW();
  CloseHandle(arrived);
  EXPECT_FALSE(answered) << "the wait ended while the server still stalled";
  EXPECT_FALSE(betweenSpins) << "no jackpot win is handed over under the wait";
  EXPECT_TRUE(BetweenSpins());
  EXPECT_EQ(window.waitLimit, 60000u) << "the wait knows how long it may take";
  EXPECT_TRUE(EventsStartingWith("error:").empty()) << "the player chose it: nothing to tell";
  EXPECT_TRUE(EventsStartingWith("inform:").empty());
  ExpectNothingStoredChanged("cancelled");
}

TEST_F(ScoreUploadTest, NothingIsSentDuringASpinOrAFeature) {
  // The first round is a spin without a feature, the second a feature without a spin. The refusal
  // must be the only event in the log: neither the backdrop nor the send controls are touched.
  for (int which = 0; which < 2; ++which) {
    log.clear();
    Game.SpinInProgress = which == 0;
    Game.FeatureActive = which == 1;
    SSW();
    EXPECT_EQ(log, TEventLog{std::string("inform:") + kWaitForGameText});
    EXPECT_EQ(CommonData->NewBestWinToUpload, 1);
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ScoreUploadTest, AScoreOfNothingIsNotSent) {
  // None of these gives a score to send: zero, a fraction below one half, a negative win, a value
  // that is no number and one far beyond 64 bits. The feature win of -10 lies below every finite
  // win here and is no score itself. Unlike the refusal during a spin, this one ends with the send
  // controls coming back.
  for (double win : {0.0, 0.4, -5.0, std::numeric_limits<double>::quiet_NaN(), 1e30}) {
    log.clear();
    Game.BestWin = win;
    Game.BestFeatureWin = -10;
    SSW();
    EXPECT_TRUE(Logged(std::string("inform:") + kNoScoreText)) << win;
    EXPECT_EQ(log.back(), "sending:1") << win;
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ScoreUploadTest, TheRecordSentIsTheBetterOneSealedOrNot) {
  const struct {
    double best, bestFeature;
    const char* hash;
    std::int32_t bet, featureBet;
    const char* expect;  // the pairs S, F, BET and C5 as sent
  } cases[] = {
      // Equal records: the normal one.
      {1000, 1000, "e43a71f4aade6722647da288ad1fb94b", 400, 800, "S=1000 F=0 BET=400 C5=OKe43a71f4aade6722647da288ad1fb94b"},
      // The feature record strictly larger; a bet above 1000 goes as 0.
      {1000, 1001, "", 400, 1200, "S=1001 F=1 BET=0 C5=CSI"},
      // A tampered win whose checksum no longer matches is still sent, with C5 = CSI.
      {1000, 100, "6a7890a0be7333711a941c231f65efd2", 8, 8, "S=1000 F=0 BET=8 C5=CSI"},
  };
  for (const auto& c : cases) {
    Game.BestWin = c.best;
    Game.BestFeatureWin = c.bestFeature;
    Game.BestWinHash = c.hash;
    Game.BestFeatureWinHash = c.hash;
    Game.BestWinBet = c.bet;
    Game.BestFeatureWinBet = c.featureBet;
    // The query is built directly, without the server. Both records get the same checksum and
    // differ in win and bet, so F and BET show which one was chosen: in the second row 1001 beats
    // 1000, giving F=1, and the feature bet of 1200 becomes 0.
    const TUploadContext context{{kGrc, kH}, "PC", "game.exe"};
    std::int64_t score = 0;
    ASSERT_TRUE(ScoreOf(ChooseUploadRecord().Win, score));
    // The pairs are joined in the order UploadQuery returns them, so the comparison also fixes S
    // before F before BET before C5.
    std::string sent;
    for (const auto& pair : UploadQuery(ChooseUploadRecord(), score, context))
      if (pair.first == "F" || pair.first == "S" || pair.first == "BET" || pair.first == "C5")
        sent += (sent.empty() ? "" : " ") + pair.first + "=" + pair.second;
    EXPECT_EQ(sent, c.expect);
  }
}

TEST_F(ScoreUploadTest, TheRankingPageIsSignedAndOpenedOnlyBetweenGames) {
  GameStarted = 1;
  ViewmyHighscores1Click();
  EXPECT_EQ(EventsStartingWith("page:"),
            TEventLog{"page:" + window.Server + "/highscores/highscores.php?GRCIN=" + kGrc +
                      "&RCLIENT=1&SC=3cdbe157dd7e1066d7559b5d9b0f92c6"});
  const struct {
    const char* what;
    std::uint8_t MainGameData::*flag;
  } busy[] = {{"spin", &MainGameData::SpinInProgress}, {"feature", &MainGameData::FeatureActive},
              {"quiet spin", &MainGameData::QuietSpin}, {"autoplay", &MainGameData::Autoplay}};
  // One flag at a time is set and then cleared again, so each of the four has to keep the page
  // closed on its own.
  for (const auto& b : busy) {
    log.clear();
    Game.*b.flag = 1;
    ViewmyHighscores1Click();
    EXPECT_TRUE(log.empty()) << b.what;
    Game.*b.flag = 0;
  }
  GameStarted = 0;
  ViewmyHighscores1Click();
  EXPECT_TRUE(log.empty()) << "before the game has started";
}

TEST(PercentEncode, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
  EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(PercentEncode("a b&c=d*e"), "a%20b%26c%3Dd%2Ae");
  // The length is given because the text starts with a zero byte, which would otherwise end it.
  // Bytes above 0x7F must give two digits each, such as %FF, also where char is signed.
  EXPECT_EQ(PercentEncode(std::string("\x00\xFF\xE9", 3)), "%00%FF%E9");
  // Values are encoded but the separator is not, and an empty value keeps its name and "=".
  EXPECT_EQ(JoinQuery({{"A", "1"}, {"B", "x y"}, {"C", ""}}, "&&"), "A=1&&B=x%20y&&C=");
}

}  // namespace
