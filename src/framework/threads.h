// TThread: a worker thread running Execute, and the hand-over of work to the user-interface
// thread.
//
//  - A thread is always created suspended: Execute is a virtual of the derived class, which
//    does not exist yet while the base constructor runs. Start (or Resume) runs it, typically
//    as the last line of the derived constructor or right after construction. Execute runs
//    once; it should look at Terminated() and end when it is set.
//  - FreeOnTerminate: the object frees itself when Execute has ended (and OnTerminate ran).
//    Such a thread must not be waited for or freed by others.
//  - The user-interface thread is the thread that first uses the framework's threads (it calls
//    InitThreadSynchronization, or makes the first TThread).
//  - An exception that escapes Execute ends the thread; its message is kept (FatalException).
//
// Hand-over points. Synchronize(method) hands the method to the user-interface thread and waits
// until it has run there; an exception it raises is raised again in the calling thread.
// Queue(method) hands it over without waiting. Handed-over work never runs from a message pump
// (a message loop, a modal box, ProcessMessages, a modal wait of the game): it runs only where
// the program calls CheckSynchronize, at points it chooses because its own state is whole there
// (the game: a jackpot timer tick between spins), and in a WaitFor on the user-interface thread,
// which runs the work of the thread it waits for (and only that thread's), so that the two
// cannot wait for each other. OnTerminate runs after Execute, handed over through Synchronize.
//
// What a handed-over method may touch. It runs on the user-interface thread at a hand-over
// point, so it may read and write what the user-interface thread owns (the objects whose results
// the worker delivers, controls, the game state the program lets results change) and the
// worker's own fields, which the worker does not touch while it waits in Synchronize. It must
// leave the program as whole as it found it and must not open a way back into the program
// halfway through: it does not let messages run (no ProcessMessages, modal wait, message box or
// modal window), does not wait for a thread (the worker may itself wait in Synchronize), and
// does not free the thread that handed it over. Work that needs any of that is started from a
// handler of its own (a timer) after the method has recorded what it must do. With Queue, the
// method must not use the worker's stack or, unless the worker stays alive until it runs, the
// worker object: it carries copies of what it needs.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

#include "framework/classes.h"

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThread : public TObject {
  DECLARE_CLASS(TThread, TObject)
 public:
  using TThreadMethod = std::function<void()>;

  TThread();
  // A thread that runs and was not asked to free itself is terminated and waited for. This runs
  // after the derived class's destructor: a derived class whose Execute (or whose synchronised
  // methods) use its own members calls Terminate() and WaitFor() at the start of its own
  // destructor, or Execute would go on with members already gone.
  ~TThread() override;

  // Runs a suspended thread; raises EThread when it already runs or has ended.
  void Start();
  void Resume() { Start(); }
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  bool Suspended() const { return !started_; }
  bool Finished() const { return finished_; }
  bool FreeOnTerminate() const { return freeOnTerminate_; }
  void SetFreeOnTerminate(bool value) { freeOnTerminate_ = value; }
  DWORD ThreadID() const { return threadId_; }
  HANDLE Handle() const { return handle_; }
  int ReturnValue() const { return returnValue_; }
  // The scheduling priority (tpNormal at first); set before or after Start.
  TThreadPriority Priority() const { return priority_; }
  void SetPriority(TThreadPriority priority);
  // The message of the exception that ended Execute (empty when none did).
  const std::string& FatalException() const { return fatalException_; }

  // Waits until Execute has ended and returns ReturnValue. On the user-interface thread it runs
  // the work this thread hands over meanwhile (no other thread's). Raises EThread for a thread
  // that frees itself or was never started.
  int WaitFor();

  TNotifyEvent OnTerminate;

  // Hands the method to the user-interface thread and waits until it has run at a hand-over
  // point (called from there, it just runs).
  static void Synchronize(const TThreadMethod& method);
  // Hands the method to the user-interface thread without waiting; it runs at the next
  // hand-over point (called from there, it just runs).
  static void Queue(const TThreadMethod& method);

 protected:
  virtual void Execute() = 0;
  void SetReturnValue(int value) { returnValue_ = value; }
  // Called through Synchronize after Execute; fires OnTerminate.
  virtual void DoTerminate();

 private:
  static DWORD WINAPI ThreadProc(LPVOID parameter);

  HANDLE handle_ = nullptr;
  DWORD threadId_ = 0;
  std::atomic<bool> terminated_{false};
  std::atomic<bool> started_{false};
  std::atomic<bool> finished_{false};
  bool freeOnTerminate_ = false;
  int returnValue_ = 0;
  TThreadPriority priority_ = tpNormal;
  std::string fatalException_;
};

// Makes the calling thread the user-interface thread. Called once at start-up (later calls do
// nothing).
void InitThreadSynchronization();
// The user-interface thread's id (0 before InitThreadSynchronization).
DWORD MainThreadID();
// The hand-over point: runs the methods handed over so far, in the order each thread handed
// them over; true when there were any. Only on the user-interface thread (elsewhere it does
// nothing).
bool CheckSynchronize();
// Whether handed-over work waits for a hand-over point.
bool SynchronizePending();
