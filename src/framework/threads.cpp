/*
 * Runs worker threads and carries methods from them to a single user-interface thread. A
 * handed-over method becomes a request in a mutex-guarded queue, and an event wakes a WaitFor; the
 * user-interface thread then takes requests out one by one, from every thread in CheckSynchronize,
 * from the awaited thread alone in WaitFor. Synchronize keeps its request on its own stack and
 * blocks until it has run, while Queue leaves a heap request that Run deletes. The user-interface
 * thread must be recorded first, by InitThreadSynchronization or the first TThread constructor, as
 * a hand-over raises EThread without it.
 */
#include "framework/threads.h"

#include <deque>
#include <exception>
#include <mutex>

#include "framework/scope_guards.h"
#include "framework/utility_window.h"

namespace {

struct Request {
  TThread::TThreadMethod Method;
  DWORD From = 0;         // the thread that handed it over
  HANDLE Done = nullptr;  // Synchronize: signalled when the method has run; Queue: none
  std::exception_ptr Error;
};

struct SyncState {
  std::mutex Lock;
  std::deque<Request*> Pending;
  DWORD MainThread = 0;
  HANDLE WorkEvent = nullptr;  // auto-reset: work was handed over (wakes a WaitFor)
};

SyncState& Sync() {
  static SyncState state;
  return state;
}

// A throw comes before the request is queued, so the caller still owns it: Queue can delete it,
// and Synchronize never starts to wait.
void HandOver(Request* request) {
  SyncState& s = Sync();
  {
    std::lock_guard<std::mutex> guard(s.Lock);
    if (s.MainThread == 0) {
      throw EThread("No user-interface thread to run synchronised work on (InitThreadSynchronization was not called)");
    }
    request->From = GetCurrentThreadId();
    s.Pending.push_back(request);
  }
  // Once the lock is released, the request may already have run and been deleted, so only the
  // shared event is touched here.
  SetEvent(s.WorkEvent);
}

bool IsMainThread() { return Sync().MainThread != 0 && GetCurrentThreadId() == Sync().MainThread; }

// Takes the first pending request handed over by `from` (any thread when 0).
Request* TakeRequest(DWORD from) {
  SyncState& s = Sync();
  std::lock_guard<std::mutex> guard(s.Lock);
  // With requests from threads 7, 9 and 7 pending, asking for 9 takes the second and leaves the
  // other two in order.
  for (auto it = s.Pending.begin(); it != s.Pending.end(); ++it) {
    if (from == 0 || (*it)->From == from) {
      Request* request = *it;
      s.Pending.erase(it);
      return request;
    }
  }
  return nullptr;
}

void Run(Request* request) {
  if (request->Done) {
    try {
      request->Method();
    } catch (...) {
      request->Error = std::current_exception();  // raised again in the waiting thread
    }
    // Must be the last touch: after the signal Synchronize may return, and the request goes with
    // its stack frame.
    SetEvent(request->Done);  // the waiting thread owns the request
    return;
  }
  try {
    request->Method();
  } catch (const std::exception& e) {
    HandleCallbackException(e);
  } catch (...) {
    HandleCallbackException(Exception("Unknown exception in queued work"));
  }
  delete request;
}

// Runs the work handed over by `from` (every thread's when 0); true when there was any.
bool RunHandedOver(DWORD from) {
  if (!IsMainThread()) return false;
  bool any = false;
  while (Request* request = TakeRequest(from)) {
    any = true;
    Run(request);
  }
  return any;
}

}  // namespace

void InitThreadSynchronization() {
  SyncState& s = Sync();
  std::lock_guard<std::mutex> guard(s.Lock);
  if (s.MainThread != 0) return;
  s.MainThread = GetCurrentThreadId();
  s.WorkEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

DWORD MainThreadID() { return Sync().MainThread; }

bool CheckSynchronize() { return RunHandedOver(0); }

bool SynchronizePending() {
  SyncState& s = Sync();
  std::lock_guard<std::mutex> guard(s.Lock);
  return !s.Pending.empty();
}

void TThread::Synchronize(const TThreadMethod& method) {
  if (!method) return;
  // Waiting here would block the very thread that has to run the method.
  if (IsMainThread()) {
    method();
    return;
  }
  const TCloseHandle done(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (!done) RaiseLastOSError();
  Request request;
  request.Method = method;
  request.Done = done.Get();
  HandOver(&request);
  WaitForSingleObject(done.Get(), INFINITE);
  if (request.Error) std::rethrow_exception(request.Error);
}

void TThread::Queue(const TThreadMethod& method) {
  if (!method) return;
  if (IsMainThread()) {
    method();
    return;
  }
  auto* request = new Request;
  request->Method = method;
  try {
    HandOver(request);
  } catch (...) {
    delete request;
    throw;
  }
}

// ---------------------------------------------------------------------------------------------
// TThread

TThread::TThread() {
  if (MainThreadID() == 0) InitThreadSynchronization();
}

TThread::~TThread() {
  if (started_ && !finished_ && GetCurrentThreadId() != threadId_) {
    Terminate();
    if (!freeOnTerminate_) WaitFor();
  }
  if (handle_) CloseHandle(handle_);
}

void TThread::Start() {
  if (started_) throw EThread("Cannot call Start on a running or finished thread");
  started_ = true;
  // Made suspended so that the handle is in place before Execute can end (and, with
  // FreeOnTerminate, free the object).
  handle_ = CreateThread(nullptr, 0, &TThread::ThreadProc, this, CREATE_SUSPENDED, &threadId_);
  if (!handle_) {
    started_ = false;
    throw EThread("Thread creation error: " + SysErrorMessage(GetLastError()));
  }
  // A priority chosen before Start was only stored, for lack of a handle; it is applied here,
  // while the thread is still suspended.
  if (priority_ != tpNormal) SetPriority(priority_);
  ResumeThread(handle_);
}

void TThread::SetPriority(TThreadPriority priority) {
  static const int levels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL,
                               THREAD_PRIORITY_NORMAL,       THREAD_PRIORITY_ABOVE_NORMAL,
                               THREAD_PRIORITY_HIGHEST,      THREAD_PRIORITY_TIME_CRITICAL};
  // Checked before the value indexes levels, which follows the order of the enum: tpHigher is 4
  // and picks THREAD_PRIORITY_ABOVE_NORMAL.
  if (priority < tpIdle || priority > tpTimeCritical) throw EThread("Invalid thread priority");
  priority_ = priority;
  if (handle_ && !finished_) SetThreadPriority(handle_, levels[priority]);
}

DWORD WINAPI TThread::ThreadProc(LPVOID parameter) {
  auto* self = static_cast<TThread*>(parameter);
  try {
    // A Terminate made before the thread got going skips Execute, but OnTerminate still fires.
    if (!self->terminated_) self->Execute();
  } catch (const std::exception& e) {
    self->fatalException_ = e.what();
  } catch (...) {
    self->fatalException_ = "Unknown exception";
  }
  if (self->OnTerminate) {
    try {
      Synchronize([self] { self->DoTerminate(); });
    } catch (const std::exception& e) {
      if (self->fatalException_.empty()) self->fatalException_ = e.what();
    } catch (...) {
      if (self->fatalException_.empty()) self->fatalException_ = "Unknown exception in OnTerminate";
    }
  }
  // Copied out before finished_ is set: from then on another thread may free the object, so only a
  // self-freeing thread touches it again.
  DWORD result = static_cast<DWORD>(self->returnValue_);
  bool freeIt = self->freeOnTerminate_;
  self->finished_ = true;
  if (freeIt) delete self;
  return result;
}

void TThread::DoTerminate() {
  if (OnTerminate) OnTerminate(this);
}

int TThread::WaitFor() {
  if (freeOnTerminate_) throw EThread("Cannot wait for a thread that frees itself");
  if (!started_) throw EThread("Cannot wait for a thread that was never started");
  if (GetCurrentThreadId() == threadId_) throw EThread("A thread cannot wait for itself");
  if (IsMainThread()) {
    HANDLE handles[2] = {handle_, Sync().WorkEvent};
    for (;;) {
      // What this thread handed over before the wait began (the event may have been taken by
      // a wait for another thread) runs first.
      RunHandedOver(threadId_);
      DWORD r = MsgWaitForMultipleObjects(2, handles, FALSE, INFINITE, QS_SENDMESSAGE);
      if (r == WAIT_OBJECT_0) break;
      // Index 2, one past the two handles, means a sent message. The awaited thread may be blocked
      // in SendMessage to a window of this thread and could not end unless it is answered.
      if (r == WAIT_OBJECT_0 + 2) {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // delivers the sent messages
      } else if (r != WAIT_OBJECT_0 + 1) {
        RaiseLastOSError();
      }
    }
    // Work queued just before the thread ended may still be pending when its handle ends the loop,
    // so it is collected now.
    RunHandedOver(threadId_);
  } else {
    WaitForSingleObject(handle_, INFINITE);
  }
  return returnValue_;
}
