/*
 * Checks what the jackpot client does from one timer tick to the next, using scripted poll answers
 * and a screen that records what it is told to show. A test typically sets `services.poll`, lets a
 * tick start the poll and runs it to its end, then looks at stakes, meters, message and win state.
 * Polls run on a worker, so a test that acts while one is out holds it open with an event. An
 * answer changes the client only when the test's own thread takes it.
 */
#include "gtest_win.h"

#include <atomic>
#include <string>
#include <vector>

#include "jackpot_test_support.h"

namespace {

class JackpotClientTest : public JackpotTest {
 protected:
  // Every poll answers `body` at once.
  void AnswerEveryPoll(const std::string& body) {
    // The lambda keeps its own copy of `body`, so callers may pass a temporary string and the
    // worker can still read it later.
    services.poll = [body](const TPollRequest&, TNMHTTP&) { return Answer(body); };
  }
  // A tick that must start a poll, and the poll run to its end.
  void PollNow() {
    // No time is advanced first, so this works only where a poll is already due, as at the start
    // of a test. A failed ASSERT leaves only this helper; the calling test runs on.
    client->TimerKVTimer();
    ASSERT_TRUE(client->Polling());
    ASSERT_TRUE(FinishPoll());
  }
};

// A step is the remaining gap divided by 110. With a gap of 110 the first tick adds 1.00 and
// leaves 109; the second adds 109 / 110 = 0.99, so $100.00 goes to $101.00 and then to $101.99.
TEST_F(JackpotClientTest, MetersJumpToTheFirstValuesThenClimbAHundredAndTenthOfTheGapPerTick) {
  AnswerEveryPoll("JUPDATE*100*1000*10000*100000*5000*m*0*");
  PollNow();
  client->UpdateMeters();
  EXPECT_EQ(screen.meters[0], "$100.00");
  EXPECT_EQ(screen.meters[1], "$1000.00");
  EXPECT_EQ(screen.meters[2], "$10000.00");
  EXPECT_EQ(screen.meters[3], "$100000.00");

  // 110 more on every meter: 1 per tick at first, then a little less.
  for (int level = 0; level < 4; ++level) client->Target[level] += 110;
  client->UpdateMeters();
  EXPECT_EQ(screen.meters[0], "$101.00");
  EXPECT_EQ(screen.meters[1], "$1001.00");
  EXPECT_EQ(screen.meters[2], "$10001.00");
  EXPECT_EQ(screen.meters[3], "$100001.00");
  client->UpdateMeters();
  EXPECT_EQ(screen.meters[0], "$101.99");
  EXPECT_EQ(screen.meters[3], "$100001.99");

  // A lower value shows at once.
  client->Target[2] = 50;
  client->UpdateMeters();
  EXPECT_EQ(screen.meters[2], "$50.00");
  // Third step of this meter: 108.01 was left, a 110th of that is 0.98, and 1001.99 becomes
  // 1002.97. The drop on the neighbouring meter does not disturb it.
  EXPECT_EQ(screen.meters[1], "$1002.97");

  // While a win is pending every meter shows its value at once.
  client->Target[1] = 5000;
  // The gap is now close to 4000, so an ordinary step would add only about 36. Reaching 5000 in
  // one tick shows that a pending win bypasses the climb.
  client->SetWon(true);
  client->UpdateMeters();
  EXPECT_EQ(screen.meters[1], "$5000.00");
}

// A failed request counts as completed here. The target is set by hand, so the $300.00 cannot have
// come from an answer.
TEST_F(JackpotClientTest, TheMetersMoveOnlyOnceAPollHasCompleted) {
  client->Target[0] = 300;
  services.poll = [](const TPollRequest&, TNMHTTP&) {
    TPollResult failed;
    failed.Outcome = TPollResult::Failed;
    return failed;
  };
  client->TimerKVTimer();
  EXPECT_EQ(screen.meters[0], "");
  ASSERT_TRUE(FinishPoll());
  client->TimerKVTimer();
  EXPECT_EQ(screen.meters[0], "$300.00");
}

// Each wait is split into 1999 ms and 1 ms to check both sides of the boundary. The answers serve
// 5000 from the first poll on, but that spacing takes effect only after the fourth.
TEST_F(JackpotClientTest, TheFirstFourPollsRunTwoSecondsApartThenTheServedIntervalHolds) {
  AnswerEveryPoll("JUPDATE*1*2*3*4*5000*m*0*");
  PollNow();
  for (int poll = 2; poll <= 4; ++poll) {
    TickAfter(1999);
    EXPECT_FALSE(client->Polling()) << "poll " << poll;
    TickAfter(1);
    ASSERT_TRUE(client->Polling()) << "poll " << poll;
    ASSERT_TRUE(FinishPoll());
  }
  EXPECT_EQ(client->Polls, 4);
  TickAfter(4999);
  EXPECT_FALSE(client->Polling());
  TickAfter(1);
  ASSERT_TRUE(client->Polling());
  ASSERT_TRUE(FinishPoll());

  // Afterwards an interval of 500 ms is taken as 2 seconds.
  AnswerEveryPoll("JUPDATE*1*2*3*4*500*m*0*");
  // The 5000 ms served earlier still governs this wait; the 500 arrives with the poll that starts
  // here.
  TickAfter(5000);
  ASSERT_TRUE(FinishPoll());
  EXPECT_DOUBLE_EQ(client->Interval, 2000);
  TickAfter(1999);
  EXPECT_FALSE(client->Polling());
  TickAfter(1);
  EXPECT_TRUE(client->Polling());
  ASSERT_TRUE(FinishPoll());
}

TEST_F(JackpotClientTest, NoPollStartsWhileOneRunsAFeatureRunsAWinIsPendingOrTheJackpotIsOff) {
  // Manual reset: once set, the event stays set, so the polls started in the blocker loop below
  // return without waiting.
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  services.poll = [&](const TPollRequest&, TNMHTTP&) {
    WaitForSingleObject(release, 60000);
    return Answer("");
  };
  client->TimerKVTimer();
  ASSERT_TRUE(client->Polling());
  EXPECT_TRUE(screen.busy);
  TickAfter(60000);
  TickAfter(60000);
  // Two more minutes have passed with the poll still out, and the busy sign was not put up a
  // second time.
  EXPECT_EQ(screen.busyShows, 1);
  SetEvent(release);
  ASSERT_TRUE(FinishPoll());
  EXPECT_FALSE(screen.busy);

  struct Blocker {
    const char* what;
    std::function<void(bool)> set;
  };
  const Blocker blockers[] = {
      {"feature", [](bool on) { Game.FeatureActive = on; }},
      {"pending win", [this](bool on) { client->SetWon(on); }},
      {"jackpot off", [](bool on) { Game.PlayJackpots = !on; }},
  };
  for (const Blocker& b : blockers) {
    b.set(true);
    // A minute is far beyond the polling interval, so only the blocker can be holding the poll
    // back. It also leaves the poll overdue, which is why 1 ms is enough once the blocker is
    // cleared.
    TickAfter(60000);
    EXPECT_FALSE(client->Polling()) << b.what;
    b.set(false);
    TickAfter(1);
    EXPECT_TRUE(client->Polling()) << b.what;
    ASSERT_TRUE(FinishPoll());
  }
  CloseHandle(release);
}

TEST_F(JackpotClientTest, ClosingSwitchesTheTimerOffAfterThisTick) {
  AnswerEveryPoll("");
  ProgramClosing = 1;
  // The closing flag stops later ticks, not this one: it still runs through and starts its poll.
  client->TimerKVTimer();
  EXPECT_FALSE(screen.jackpotTimer);
  EXPECT_TRUE(client->Polling());
  ASSERT_TRUE(FinishPoll());
}

// The poll is held open while 300 is added to the 200 it sent. A taken answer leaves 200 + 300 -
// 200 = 300; a refused or failed one leaves 500, so the 200 goes out again. A skipped poll drops
// its 200 too, although it is not counted.
TEST_F(JackpotClientTest, OnlyTheStakeAPollSentIsSubtractedWhenItsAnswerIsTaken) {
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // Atomic because the worker writes it and the test reads it. `body` and `outcome` are plain and
  // change only while no poll is running.
  std::atomic<double> sent{-1};
  std::string body;
  TPollResult::TOutcome outcome = TPollResult::Received;
  services.poll = [&](const TPollRequest& request, TNMHTTP&) {
    sent = request.StakeSent;
    WaitForSingleObject(release, 60000);
    TPollResult result = Answer(body);
    result.Outcome = outcome;
    return result;
  };
  struct Case {
    const char* what;
    TPollResult::TOutcome outcome;
    const char* body;
    double stakeAfter;  // 200 sent, 300 added meanwhile
    int pollsAdded;
    bool panel;
  };
  const Case cases[] = {
      {"an update taken", TPollResult::Received, "JUPDATE*1*2*3*4*3000*m*0*", 300, 1, true},
      {"nothing new", TPollResult::Received, "", 300, 1, true},
      {"an error page", TPollResult::Received, "<html>500</html>", 500, 0, true},
      {"a malformed answer", TPollResult::Received, "JUPDATE*1*2*", 500, 0, true},
      {"a failed request", TPollResult::Failed, "", 500, 1, true},
      {"another game polls", TPollResult::Skipped, "", 300, 0, false},
  };
  for (const Case& c : cases) {
    body = c.body;
    outcome = c.outcome;
    // The event is still set from the previous round; without the reset the worker could finish
    // before the 300 is added.
    ResetEvent(release);
    client->Staked = 200;
    // Starts from the opposite state, so the check fails unless the client sets the panel itself.
    screen.panel = !c.panel;
    const int pollsBefore = client->Polls;
    TickAfter(60000);
    ASSERT_TRUE(client->Polling()) << c.what;
    client->AddStake(300);
    SetEvent(release);
    ASSERT_TRUE(FinishPoll()) << c.what;
    EXPECT_DOUBLE_EQ(sent.load(), 200) << c.what;
    EXPECT_DOUBLE_EQ(client->Staked, c.stakeAfter) << c.what;
    EXPECT_EQ(client->Polls - pollsBefore, c.pollsAdded) << c.what;
    EXPECT_EQ(screen.panel, c.panel) << c.what;
  }
  CloseHandle(release);
}

// The first answer sets known values that each refused body must leave standing. Among the bodies
// are error pages, missing fields, and amounts or levels out of range.
TEST_F(JackpotClientTest, ARefusedAnswerChangesNothingOfTheClient) {
  AnswerEveryPoll("JUPDATE*10*20*30*40*8000*first*2*");
  PollNow();
  for (const char* body : {"<html>JWIN500*2*", "JWIN500*7*", "JUPDATE*11*21*31*41*9000*second*", "JWIN0*1*",
                           "XXXX9999*4*JWIN", "JWIN500*7*<html>", "JWIN1e300*2*", "JWIN1e300*2*<html>",
                           "JUPDATE*1e300*21*31*41*9000*second*1*", "JUPDATEx11*21*31*41*9000*second*1*"}) {
    AnswerEveryPoll(body);
    TickAfter(10000);
    ASSERT_TRUE(FinishPoll()) << body;
    EXPECT_FALSE(client->WinWaiting()) << body;
    EXPECT_DOUBLE_EQ(client->Amount, 0) << body;
    EXPECT_DOUBLE_EQ(client->Target[0], 10) << body;
    EXPECT_DOUBLE_EQ(client->Target[3], 40) << body;
    // 8000 was served, yet 2000 is expected: with one poll counted, the client is still within its
    // first four, which run two seconds apart.
    EXPECT_DOUBLE_EQ(client->Interval, 2000) << body;
    EXPECT_EQ(client->Message, "first") << body;
    EXPECT_DOUBLE_EQ(client->Colour, 2) << body;
    EXPECT_EQ(client->Polls, 1) << body;
  }
}

TEST_F(JackpotClientTest, AnErrorPageThatBeginsWithAWholeWinHandsTheWinOverWithoutCountingThePoll) {
  AnswerEveryPoll("JUPDATE*10*20*30*40*8000*first*2*");
  PollNow();
  client->Staked = 250;
  screen.mayStart = false;  // the reel display is taken: the win waits for its pick game
  AnswerEveryPoll("JWIN4321.5*3*JUPDATE*11*21*31*41*9000*second*1*<html>");
  TickAfter(10000);
  ASSERT_TRUE(FinishPoll());
  EXPECT_TRUE(client->WinWaiting());
  EXPECT_EQ(client->Polls, 1) << "not counted";
  EXPECT_DOUBLE_EQ(client->Staked, 250) << "the stake goes again with the next poll";
  EXPECT_DOUBLE_EQ(client->Target[0], 10) << "nothing else of the page is taken";
  EXPECT_EQ(client->Message, "first");
  screen.mayStart = true;
  // With the reel display free again, this tick starts the pick game, and only now does the win
  // count as won. Level 3 in the answer is held as 2, counted from zero.
  client->TimerKVTimer();
  EXPECT_TRUE(client->Won());
  EXPECT_DOUBLE_EQ(client->Amount, 4321.5);
  EXPECT_EQ(client->Level, 2);
}

TEST_F(JackpotClientTest, AResultWaitsForTheGameToStandBetweenSpins) {
  AnswerEveryPoll("JUPDATE*10*20*30*40*8000*m*0*");
  client->TimerKVTimer();
  // Set after the poll has started, so it holds back the taking of the result, not the request.
  // The 200 rounds give the worker time to finish, yet the poll must still count as running.
  services.betweenSpins = false;
  for (int round = 0; round < 200; ++round) {
    CheckSynchronize();
    client->TimerKVTimer();
    Sleep(1);
  }
  EXPECT_TRUE(client->Polling());
  EXPECT_EQ(client->Polls, 0);
  EXPECT_DOUBLE_EQ(client->Target[0], 0);
  services.betweenSpins = true;
  ASSERT_TRUE(FinishPoll());
  EXPECT_EQ(client->Polls, 1);
  EXPECT_DOUBLE_EQ(client->Target[0], 10);
}

// Covers two ways a worker can end without a result, by exception and by cancellation; both must
// clear the busy sign. Starting from zero, exactly one of the two runs adds to `Polls`.
TEST_F(JackpotClientTest, AWorkerThatHandsNothingOverLeavesNoBusyFlag) {
  services.poll = [](const TPollRequest&, TNMHTTP&) -> TPollResult { throw std::runtime_error("worker broke"); };
  client->TimerKVTimer();
  ASSERT_TRUE(FinishPoll());
  EXPECT_FALSE(screen.busy);
  services.poll = [](const TPollRequest&, TNMHTTP&) {
    TPollResult cancelled;
    cancelled.Outcome = TPollResult::Cancelled;
    return cancelled;
  };
  TickAfter(10000);
  ASSERT_TRUE(client->Polling());
  ASSERT_TRUE(FinishPoll());
  EXPECT_FALSE(screen.busy);
  EXPECT_EQ(client->Polls, 1);
}

TEST_F(JackpotClientTest, AMessageShowsAtThePollAfterTheOneThatBroughtItInItsColour) {
  struct Case {
    int code;
    TColor colour, text;
  };
  // A TColor holds blue, green and red from high byte to low, so 0x00FFFF is yellow and 0x0000FF
  // is red, the one background that takes white text.
  const Case cases[] = {{0, 0xFFFFFF, 0x000000}, {1, 0x00FF00, 0x000000}, {2, 0x00FFFF, 0x000000},
                        {3, 0xFFFF00, 0x000000}, {4, 0x0000FF, 0xFFFFFF}};
  AnswerEveryPoll("JUPDATE*1*2*3*4*3000*opening*0*");
  PollNow();
  for (const Case& c : cases) {
    const std::string message = "message in colour " + std::to_string(c.code);
    AnswerEveryPoll("JUPDATE*1*2*3*4*3000*" + message + "*" + std::to_string(c.code) + "*");
    screen.messages.clear();
    TickAfter(10000);
    ASSERT_TRUE(FinishPoll());
    // The poll that brought it shows the one before.
    AnswerEveryPoll("JUPDATE*1*2*3*4*3000*" + message + "*" + std::to_string(c.code) + "*");
    TickAfter(10000);
    ASSERT_TRUE(FinishPoll());
    ASSERT_FALSE(screen.messages.empty()) << c.code;
    // The last entry is the one to check: in the first round the earlier poll has also shown
    // `opening`.
    EXPECT_EQ(screen.messages.back().message, message) << c.code;
    EXPECT_EQ(screen.messages.back().colour, c.colour) << c.code;
    EXPECT_EQ(screen.messages.back().text, c.text) << c.code;
  }
  // A message that stays the same, or arrives while the text still scrolls, is not shown again.
  screen.messages.clear();
  TickAfter(10000);
  ASSERT_TRUE(FinishPoll());
  AnswerEveryPoll("JUPDATE*1*2*3*4*3000*another*0*");
  // Stays on for both polls below, the one that brings `another` and the one that would otherwise
  // show it.
  screen.scrolling = true;
  TickAfter(10000);
  ASSERT_TRUE(FinishPoll());
  TickAfter(10000);
  ASSERT_TRUE(FinishPoll());
  EXPECT_TRUE(screen.messages.empty());
}

TEST_F(JackpotClientTest, SwitchingTheJackpotOffDropsAWinWhosePickGameHasNotStarted) {
  screen.mayStart = false;  // the reel display is taken: the pick game waits
  AnswerEveryPoll("JWIN1234.5*2*");
  PollNow();
  ASSERT_TRUE(client->WinWaiting());
  // Until its pick game starts the win stands in nobody's way.
  EXPECT_FALSE(client->Won());
  // This clears the waiting win itself, so switching the service on again finds nothing to start.
  client->SetJackpotService(false);
  EXPECT_EQ(Game.PlayJackpots, 0);
  EXPECT_FALSE(client->WinWaiting());
  // Back on, no pick game comes of it.
  client->SetJackpotService(true);
  screen.mayStart = true;
  client->TimerKVTimer();
  EXPECT_FALSE(client->PickGameActive());
  EXPECT_FALSE(client->Won());
  // Polling goes on.
  AnswerEveryPoll("");
  TickAfter(2000);
  EXPECT_TRUE(client->Polling());
  ASSERT_TRUE(FinishPoll());
}

// The service goes off while the poll is out. The win in its answer is discarded, but the update
// beside it is still taken, so the fourth target becomes 8.
TEST_F(JackpotClientTest, AWinServedWhileTheJackpotIsOffIsNotKept) {
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  services.poll = [&](const TPollRequest&, TNMHTTP&) {
    WaitForSingleObject(release, 60000);
    return Answer("JWIN99*1*JUPDATE*5*6*7*8*3000*m*0*");
  };
  client->TimerKVTimer();
  client->SetJackpotService(false);
  SetEvent(release);
  ASSERT_TRUE(FinishPoll());
  EXPECT_FALSE(client->WinWaiting());
  EXPECT_FALSE(client->Won());
  EXPECT_DOUBLE_EQ(client->Target[3], 8);
  CloseHandle(release);
}

TEST_F(JackpotClientTest, TheCashSoundPlaysOnlyWithAWinPendingAndJackpotSoundsOn) {
  struct Case {
    bool won;
    int sounds;
    bool plays;
  };
  for (const Case& c : {Case{false, 1, false}, Case{true, 0, false}, Case{true, 1, true}}) {
    hooks.waves.clear();
    client->SetWon(c.won);
    Game.JackpotSounds = c.sounds;
    client->PlayCashSound();
    EXPECT_EQ(hooks.waves, c.plays ? std::vector<std::string>{"Cash"} : std::vector<std::string>{});
  }
}

TEST_F(JackpotClientTest, TheCloseBoxSwitchesTheServiceOffRedrawsAndHidesTheInstruction) {
  screen.instruction = true;
  client->PanelCloseKVClick();
  EXPECT_EQ(Game.PlayJackpots, 0);
  EXPECT_EQ(screen.redraws, 1);
  EXPECT_FALSE(screen.instruction);
  EXPECT_EQ(services.messageRounds, 1);
}

// The layout is chosen during construction, so each case sets width and mode first and builds its
// own client. At 1280 in full screen the segment size is 11 and the bar moves to 100; at 1024 the
// size is 9 with no move.
TEST(JackpotClientLayout, WideFullScreensGetLargerMetersAndTheBarHigherUp) {
  struct Case {
    std::int32_t width;
    bool windowed;
    std::vector<std::int32_t> sizes, moves;
  };
  const Case cases[] = {{1280, false, {11}, {100}}, {1024, false, {9}, {}}, {800, false, {}, {}},
                        {1280, true, {}, {}}};
  for (const Case& c : cases) {
    RecordingJackpotScreen screen;
    screen.screenWidth = c.width;
    screen.windowed = c.windowed;
    FakeJackpotServices services;
    // Declared last, so it is destroyed before the screen and the services it points to.
    TKV client(&screen, &services);
    EXPECT_EQ(screen.segmentSizes, c.sizes) << c.width;
    EXPECT_EQ(screen.panelMoves, c.moves) << c.width;
    EXPECT_EQ(screen.instructionCaption, "CHOOSE 6 OF THE SAME JACKPOT SYMBOLS TO WIN YOUR JACKPOT");
  }
}

}  // namespace
