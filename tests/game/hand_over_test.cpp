/*
 * Queues one piece of work from a worker thread and checks that RunHandedOverWork leaves it
 * waiting during each busy state in the table, then runs it once when that state is over. Each
 * table entry enters its state and calls the given `tick` while the state holds, directly or
 * through the message hook of a running wait.
 */
#include "game/hand_over.h"

#include <functional>

#include "game/modal_waits.h"
#include "handing_worker.h"
#include "spin_test_support.h"

namespace {

TEST_F(SpinTest, NothingIsHandedOverWhileTheGameIsInTheMiddleOfSomething) {
  struct Busy {
    const char* name;
    std::function<void(const std::function<void()>& tick)> during;
  };
  const Busy busy[] = {
      {"game action",
       [](const auto& tick) {
         const TGameAction action;
         tick();
       }},
      {"spin", [](const auto& tick) { Game.SpinInProgress = 1; tick(); Game.SpinInProgress = 0; }},
      {"quiet spin", [](const auto& tick) { Game.QuietSpin = 1; tick(); Game.QuietSpin = 0; }},
      {"feature", [](const auto& tick) { Game.FeatureActive = 1; tick(); Game.FeatureActive = 0; }},
      {"modal wait",
       [this](const auto& tick) {
         hooks.onMessages = tick;
         ForceWait(30);
         hooks.onMessages = nullptr;
       }},
      {"wait for a click",
       [this](const auto& tick) {
         int rounds = 0;
         hooks.onMessages = tick;
         WaitUntil([&] { return ++rounds > 3; });
         hooks.onMessages = nullptr;
       }},
  };
  for (const Busy& b : busy) {
    int ran = 0;
    // HandOver returns only once the worker has finished, so the work is already queued before the
    // busy state begins.
    auto worker = THandingWorker::HandOver([&] { ++ran; });
    bool refused = true;
    // A wait may tick several times; a single accepted call makes `refused` false for good.
    b.during([&] { refused = refused && !RunHandedOverWork(); });
    EXPECT_TRUE(refused) << b.name;
    EXPECT_EQ(ran, 0) << b.name;
    EXPECT_TRUE(BetweenSpins()) << b.name;
    EXPECT_TRUE(RunHandedOverWork()) << b.name;
    EXPECT_EQ(ran, 1) << b.name;
  }
}

}  // namespace
