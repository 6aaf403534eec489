// Several workers handing work to the user-interface thread at once.
#include "gtest_win.h"

#include <atomic>
#include <vector>

#include "framework/threads.h"

namespace {

// Queues numbered work and now and then waits for a synchronised check.
class TBusyWorker : public TThread {
 public:
  TBusyWorker(std::vector<int>& ran, std::atomic<int>& outOfOrder) : ran_(ran), outOfOrder_(outOfOrder) {}
  ~TBusyWorker() override {
    // Execute uses this object's members: stop it before they go.
    Terminate();
    if (Started) WaitFor();
  }
  bool Started = false;
  std::atomic<bool> Running{false};
  static constexpr int kCount = 300;

 protected:
  void Execute() override {
    Running = true;
    for (int k = 0; k < kCount; ++k) {
      Queue([this, k] { ran_.push_back(k); });
      if (k % 10 == 9)
        // Everything this worker queued before runs before what it synchronises.
        Synchronize([this, k] {
          if (static_cast<int>(ran_.size()) != k + 1) ++outOfOrder_;
        });
    }
  }

 private:
  std::vector<int>& ran_;
  std::atomic<int>& outOfOrder_;
};

TEST(ThreadFaults, WorkFromSeveralThreadsRunsOnceEachInTheOrderEachHandedItOver) {
  InitThreadSynchronization();
  constexpr int kWorkers = 4;
  std::vector<int> ran[kWorkers];
  std::atomic<int> outOfOrder{0};
  std::vector<TBusyWorker*> workers;
  for (int w = 0; w < kWorkers; ++w) workers.push_back(new TBusyWorker(ran[w], outOfOrder));
  for (TBusyWorker* w : workers) {
    w->Started = true;
    w->Start();
  }
  // Each wait runs the work of the worker it waits for; the others' waits for theirs.
  for (TBusyWorker* w : workers) w->WaitFor();
  CheckSynchronize();
  EXPECT_EQ(outOfOrder.load(), 0);
  for (int w = 0; w < kWorkers; ++w) {
    ASSERT_EQ(static_cast<int>(ran[w].size()), TBusyWorker::kCount) << w;
    for (int k = 0; k < TBusyWorker::kCount; ++k) EXPECT_EQ(ran[w][static_cast<size_t>(k)], k) << w;
  }
  for (TBusyWorker* w : workers) delete w;
}

TEST(ThreadFaults, FreeingAThreadWhileItWaitsInSynchronizeRunsTheWorkAndEnds) {
  InitThreadSynchronization();
  std::vector<int> ran;
  std::atomic<int> outOfOrder{0};
  auto* worker = new TBusyWorker(ran, outOfOrder);
  worker->Started = true;
  worker->Start();
  while (!worker->Running) Sleep(1);  // a thread terminated before it runs skips Execute
  delete worker;  // the destructor waits while the worker still synchronises
  CheckSynchronize();
  EXPECT_EQ(outOfOrder.load(), 0);
  EXPECT_EQ(static_cast<int>(ran.size()), TBusyWorker::kCount);
}

}  // namespace
