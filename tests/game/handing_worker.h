// A worker thread that hands one piece of work over to the user-interface thread and ends, as
// the jackpot client's poll hands over its result.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "framework/threads.h"

class THandingWorker : public TThread {
 public:
  explicit THandingWorker(std::function<void()> work) : work_(std::move(work)) {}
  ~THandingWorker() override {
    Terminate();
    WaitFor();
  }

  // Starts a worker that hands `work` over, and returns once it has (and ended).
  static std::unique_ptr<THandingWorker> HandOver(std::function<void()> work) {
    InitThreadSynchronization();
    auto worker = std::make_unique<THandingWorker>(std::move(work));
    worker->Start();
    while (!worker->Finished()) Sleep(1);
    return worker;
  }

 protected:
  void Execute() override { Queue(work_); }

 private:
  std::function<void()> work_;
};
