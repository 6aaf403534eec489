#include "framework/threads.h"

#include <deque>
#include <exception>
#include <mutex>

#include "framework/utility_window.h"

namespace {

// Posted to the hand-over window when work waits.
const UINT WM_RUN_SYNCHRONIZED = WM_APP + 0x3A1;

struct Request {
  TThread::TThreadMethod Method;
  HANDLE Done = nullptr;  // Synchronize: signalled when the method has run; Queue: none
  std::exception_ptr Error;
};

struct SyncState {
  std::mutex Lock;
  std::deque<Request*> Pending;
  DWORD MainThread = 0;
  HWND Window = nullptr;
  HANDLE WorkEvent = nullptr;  // auto-reset: work was handed over
};

SyncState& Sync() {
  static SyncState state;
  return state;
}

void HandOver(Request* request) {
  SyncState& s = Sync();
  HWND window;
  {
    std::lock_guard<std::mutex> guard(s.Lock);
    if (!s.Window) {
      throw EThread("No user-interface thread to run synchronised work on (InitThreadSynchronization was not called)");
    }
    s.Pending.push_back(request);
    window = s.Window;
  }
  SetEvent(s.WorkEvent);
  PostMessageA(window, WM_RUN_SYNCHRONIZED, 0, 0);
}

bool IsMainThread() { return Sync().MainThread != 0 && GetCurrentThreadId() == Sync().MainThread; }

}  // namespace

void InitThreadSynchronization() {
  SyncState& s = Sync();
  {
    std::lock_guard<std::mutex> guard(s.Lock);
    if (s.MainThread != 0) return;
    s.MainThread = GetCurrentThreadId();
    s.WorkEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  }
  HWND window = AllocateHWnd([](UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_RUN_SYNCHRONIZED) return false;
    result = 0;
    CheckSynchronize();
    return true;
  });
  std::lock_guard<std::mutex> guard(s.Lock);
  s.Window = window;
}

DWORD MainThreadID() { return Sync().MainThread; }

bool CheckSynchronize() {
  if (!IsMainThread()) return false;
  SyncState& s = Sync();
  bool any = false;
  for (;;) {
    Request* request;
    {
      std::lock_guard<std::mutex> guard(s.Lock);
      if (s.Pending.empty()) break;
      request = s.Pending.front();
      s.Pending.pop_front();
    }
    any = true;
    if (request->Done) {
      try {
        request->Method();
      } catch (...) {
        request->Error = std::current_exception();
      }
      SetEvent(request->Done);  // the waiting thread owns the request
    } else {
      try {
        request->Method();
      } catch (const std::exception& e) {
        HandleCallbackException(e);
      } catch (...) {
        HandleCallbackException(Exception("Unknown exception in queued work"));
      }
      delete request;
    }
  }
  return any;
}

void TThread::Synchronize(const TThreadMethod& method) {
  if (!method) return;
  if (IsMainThread()) {
    method();
    return;
  }
  Request request;
  request.Method = method;
  request.Done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!request.Done) RaiseLastOSError();
  try {
    HandOver(&request);
  } catch (...) {
    CloseHandle(request.Done);
    throw;
  }
  WaitForSingleObject(request.Done, INFINITE);
  CloseHandle(request.Done);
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
  if (priority_ != tpNormal) SetPriority(priority_);
  ResumeThread(handle_);
}

void TThread::SetPriority(TThreadPriority priority) {
  static const int levels[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL,
                               THREAD_PRIORITY_NORMAL,       THREAD_PRIORITY_ABOVE_NORMAL,
                               THREAD_PRIORITY_HIGHEST,      THREAD_PRIORITY_TIME_CRITICAL};
  if (priority < tpIdle || priority > tpTimeCritical) throw EThread("Invalid thread priority");
  priority_ = priority;
  if (handle_ && !finished_) SetThreadPriority(handle_, levels[priority]);
}

DWORD WINAPI TThread::ThreadProc(LPVOID parameter) {
  auto* self = static_cast<TThread*>(parameter);
  try {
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
    }
  }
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
      DWORD r = MsgWaitForMultipleObjects(2, handles, FALSE, INFINITE, QS_SENDMESSAGE);
      if (r == WAIT_OBJECT_0) break;
      if (r == WAIT_OBJECT_0 + 1) {
        CheckSynchronize();
      } else if (r == WAIT_OBJECT_0 + 2) {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // delivers the sent messages
      } else {
        RaiseLastOSError();
      }
    }
    CheckSynchronize();
  } else {
    WaitForSingleObject(handle_, INFINITE);
  }
  return returnValue_;
}
