/*
 * Drives worker threads from the test's own thread, which acts as the user-interface thread, and
 * checks where and when the work they hand over is run. A worker passes closures over with Queue,
 * which does not wait for them, or Synchronize, which blocks until they have run. They run here
 * inside CheckSynchronize or inside WaitFor for that worker. Most thread bodies capture test
 * locals by reference, so a test must see its threads end before those locals go. Results written
 * by handed-over work need no lock, because that work runs on the thread that later reads them.
 */
#include "gtest_win.h"

#include <atomic>
#include <string>
#include <vector>

#include "framework/threads.h"
#include "message_pump.h"

namespace {

using message_pump::DrainMessages;
using message_pump::PumpUntil;

// Runs the given body as its Execute.
class TLambdaThread : public TThread {
 public:
  explicit TLambdaThread(std::function<void(TLambdaThread&)> body) : body_(std::move(body)) {}
  using TThread::SetReturnValue;
  using TThread::Synchronize;

 protected:
  // Passing the thread itself lets a body poll Terminated or set the return value without a
  // subclass of its own.
  void Execute() override { body_(*this); }

 private:
  std::function<void(TLambdaThread&)> body_;
};

TEST(Threads, SynchronizeRunsOnTheUserInterfaceThreadWhileItWaits) {
  DWORD uiThread = GetCurrentThreadId();
  DWORD ranOn = 0, worker = 0;
  TLambdaThread thread([&](TLambdaThread& self) {
    worker = GetCurrentThreadId();
    TThread::Synchronize([&] { ranOn = GetCurrentThreadId(); });
    self.SetReturnValue(7);
  });
  EXPECT_TRUE(thread.Suspended());
  thread.Start();
  // The worker is blocked until its closure has run, and nothing else here runs it, so a plain
  // wait on the thread handle would hang. The 7 is set after Synchronize returns.
  EXPECT_EQ(thread.WaitFor(), 7);
  EXPECT_EQ(MainThreadID(), uiThread);
  EXPECT_EQ(ranOn, uiThread);
  EXPECT_NE(worker, uiThread);
  EXPECT_TRUE(thread.Finished());
}

// Handed-over work waits for the program's hand-over point: message pumps never run it.
TEST(Threads, HandedOverWorkRunsAtTheHandOverPointAndNeverInAMessagePump) {
  DWORD uiThread = GetCurrentThreadId();
  std::atomic<DWORD> ranOn{0};
  std::atomic<bool> workerSawResult{false};
  std::vector<std::string> ran;
  // Signalled between Queue and Synchronize, so once it is set at least one closure is certainly
  // pending and the empty log below means something.
  HANDLE queued = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  TLambdaThread thread([&](TLambdaThread&) {
    TThread::Queue([&] { ran.push_back("queued"); });
    SetEvent(queued);
    int value = 0;
    TThread::Synchronize([&] {
      ranOn = GetCurrentThreadId();
      ran.push_back("synchronised");
      value = 42;
    });
    workerSawResult = value == 42;  // Synchronize returned after the method ran
  });
  thread.Start();
  ASSERT_EQ(WaitForSingleObject(queued, 10000), WAIT_OBJECT_0);
  CloseHandle(queued);
  // The worker is on its way into Synchronize: pumping messages runs nothing of it.
  for (int round = 0; round < 20; ++round) {
    // Each round waits at most 1 ms for input, which also gives the worker time to reach
    // Synchronize.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    DrainMessages();
  }
  EXPECT_TRUE(ran.empty());
  // Repeated because the first hand-over may find only the queued closure, with the worker not yet
  // in Synchronize.
  ASSERT_TRUE(PumpUntil([&] {
    CheckSynchronize();
    return workerSawResult.load();
  }));
  EXPECT_EQ(ran, (std::vector<std::string>{"queued", "synchronised"}));
  EXPECT_EQ(ranOn.load(), uiThread);
  EXPECT_FALSE(SynchronizePending());
  thread.WaitFor();
}

// A wait for one thread runs that thread's work (it may be waiting in Synchronize) and leaves
// another thread's for the hand-over point.
TEST(Threads, WaitForRunsOnlyTheWaitedThreadsWork) {
  std::vector<std::string> ran;
  TLambdaThread other([&](TLambdaThread&) { TThread::Queue([&] { ran.push_back("other"); }); });
  other.Start();
  while (!other.Finished()) Sleep(1);  // its work is handed over, and it has ended
  TLambdaThread waited([&](TLambdaThread&) { TThread::Synchronize([&] { ran.push_back("waited"); }); });
  waited.Start();
  waited.WaitFor();
  // "other" was handed over first and is still absent, so the wait picks work by its thread and
  // does not simply empty the queue in order.
  EXPECT_EQ(ran, std::vector<std::string>{"waited"});
  EXPECT_TRUE(SynchronizePending());
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_EQ(ran, (std::vector<std::string>{"waited", "other"}));
  other.WaitFor();
}

TEST(Threads, AnExceptionInASynchronizedMethodIsRaisedInTheWorker) {
  std::string caught;
  TLambdaThread thread([&](TLambdaThread&) {
    try {
      // Thrown on the waiting thread, carried across, and caught inside the worker's own Execute.
      TThread::Synchronize([] { throw EInvalidOperation("refused on the UI thread"); });
    } catch (const EInvalidOperation& e) {
      caught = e.Message();
    }
  });
  thread.Start();
  thread.WaitFor();
  EXPECT_EQ(caught, "refused on the UI thread");
}

TEST(Threads, TerminateAsksExecuteToEndAndFatalExceptionsAreKept) {
  // Waiting for this flag makes sure Execute has been entered before Terminate is called.
  // Terminate does not break the loop by force; the body has to poll Terminated.
  std::atomic<bool> running{false};
  TLambdaThread loop([&](TLambdaThread& self) {
    running = true;
    while (!self.Terminated()) Sleep(1);
  });
  loop.Start();
  while (!running) Sleep(1);
  loop.Terminate();
  loop.WaitFor();
  EXPECT_TRUE(loop.Finished());

  TLambdaThread failing([](TLambdaThread&) { throw EListError("broken"); });
  failing.Start();
  failing.WaitFor();
  // WaitFor returns normally after a failed Execute; the message is kept here instead of being
  // thrown again.
  EXPECT_EQ(failing.FatalException(), "broken");
  EXPECT_THROW(failing.Start(), EThread);

  TLambdaThread never([](TLambdaThread&) {});
  // A thread that was never started would never end, so the wait is refused.
  EXPECT_THROW(never.WaitFor(), EThread);
}

TEST(Threads, AThreadThatFreesItselfRunsOnTerminateOnTheUserInterfaceThread) {
  // Static because a local class cannot use the automatic variables of its function; it is set
  // back for repeated runs.
  static std::atomic<bool> destroyed;
  destroyed = false;
  struct TSelfFreeing : TLambdaThread {
    using TLambdaThread::TLambdaThread;
    ~TSelfFreeing() override { destroyed = true; }
  };
  DWORD uiThread = GetCurrentThreadId();
  DWORD terminatedOn = 0;
  std::vector<std::string> queued;
  // The object deletes itself, so the pointer must not be touched once the thread has started.
  auto* thread = new TSelfFreeing([&](TLambdaThread&) {
    TThread::Queue([&] { queued.push_back("queued on " + std::to_string(GetCurrentThreadId() == uiThread)); });
  });
  thread->SetFreeOnTerminate(true);
  thread->OnTerminate = [&](TObject*) { terminatedOn = GetCurrentThreadId(); };
  thread->Start();
  ASSERT_TRUE(PumpUntil([&] {
    CheckSynchronize();
    return destroyed.load();
  }));
  EXPECT_EQ(terminatedOn, uiThread);
  // The comparison is printed as a number: "1" means that the closure ran on the user-interface
  // thread.
  EXPECT_EQ(queued, (std::vector<std::string>{"queued on 1"}));
}

}  // namespace
