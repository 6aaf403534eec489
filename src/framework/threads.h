// TThread: a worker thread running Execute, and the hand-over of work to the user-interface
// thread.
//
//  - A thread is always created suspended: Execute is a virtual of the derived class, which
//    does not exist yet while the base constructor runs. Start (or Resume) runs it, typically
//    as the last line of the derived constructor or right after construction. Execute runs
//    once; it should look at Terminated() and end when it is set.
//  - FreeOnTerminate: the object frees itself when Execute has ended (and OnTerminate ran).
//    Such a thread must not be waited for or freed by others.
//  - Synchronize(method) runs the method on the user-interface thread and waits for it; an
//    exception it raises is raised again in the calling thread. Queue(method) hands the method
//    over without waiting. Both go through a message posted to a hidden window that the
//    user-interface thread owns, so they run wherever that thread pumps messages (its message
//    loop, a modal box, ProcessMessages) and in WaitFor/CheckSynchronize.
//  - The user-interface thread is the thread that first uses the framework's threads (it calls
//    InitThreadSynchronization, which the application object does at start-up).
//  - OnTerminate runs on the user-interface thread (through Synchronize) after Execute.
//  - An exception that escapes Execute ends the thread; its message is kept (FatalException).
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

  // Waits until Execute has ended and returns ReturnValue. On the user-interface thread it
  // keeps running synchronised methods meanwhile. Raises EThread for a thread that frees itself
  // or was never started.
  int WaitFor();

  TNotifyEvent OnTerminate;

  // Runs the method on the user-interface thread and waits for it (called from there, it just
  // runs).
  static void Synchronize(const TThreadMethod& method);
  // Hands the method to the user-interface thread without waiting (called from there, it just
  // runs).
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

// Makes the calling thread the user-interface thread and creates its hand-over window. Called
// once at start-up (later calls from the same thread do nothing).
void InitThreadSynchronization();
// The user-interface thread's id (0 before InitThreadSynchronization).
DWORD MainThreadID();
// Runs the methods handed over so far; true when there were any. Only on the user-interface
// thread (elsewhere it does nothing).
bool CheckSynchronize();
