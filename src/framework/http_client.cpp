// The HTTP client. Each Get hands the request to a helper thread that runs WinHTTP's blocking
// calls, while the calling thread waits for that thread or for a cancel. A cancelled or abandoned
// helper finishes on its own within the time-out; it owns everything it touches.
#include "framework/http_client.h"

#include <winhttp.h>

#include <algorithm>
#include <vector>

#include "framework/format.h"
#include "framework/scope_guards.h"

namespace {

[[maybe_unused]] const bool registered = (RegisterClass(TNMHTTP::StaticClass()), true);

using WideText = std::vector<WCHAR>;  // zero-terminated

WideText Widen(const std::string& text) {
  // The length of -1 makes the count include the terminator. When conversion fails, the result is
  // still one zero, an empty string.
  int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  WideText wide(static_cast<size_t>(std::max(n, 1)), 0);
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), n);
  return wide;
}

// The parts of a cracked address point into the address and have no terminator of their own, so
// each is copied and given one.
WideText Slice(const WCHAR* start, DWORD length) {
  WideText wide(start, start + length);
  wide.push_back(0);
  return wide;
}

std::string Narrow(const WideText& wide) {
  std::string text;
  for (WCHAR c : wide) {
    if (!c) break;
    text += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return text;
}

// What one request needs and what it leaves. Shared by the caller and the helper thread, so
// that whichever finishes last frees it.
struct Request {
  WideText Host, Path, User, Password;
  INTERNET_PORT Port = 0;
  bool Secure = false;
  bool Loopback = false;
  DWORD ConnectTimeout = 0;
  ULONGLONG Deadline = 0;
  size_t MaxReply = 0;
  // Set by Get when it stops waiting; the helper looks at it before each blocking step.
  std::atomic<bool> Abandoned{false};
  HANDLE Done = nullptr;

  // The helper writes the fields from here on and Get reads them only once Done is set, so they
  // need no lock.
  bool Failed = false;
  THTTPFailure Failure = THTTPFailure::Protocol;
  std::string Message;
  DWORD Status = 0;
  std::string Body;

  ~Request() {
    if (Done) CloseHandle(Done);
  }
  DWORD Remaining() const {
    ULONGLONG now = GetTickCount64();
    // The test keeps the unsigned difference from wrapping once the deadline has passed; the cap
    // keeps the result within int for LimitStep.
    return now >= Deadline ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(Deadline - now, 0x7FFFFFFF));
  }
  void Fail(THTTPFailure failure, std::string message) {
    // The first failure stays, so a later one cannot hide the cause.
    if (Failed) return;
    Failed = true;
    Failure = failure;
    Message = std::move(message);
  }
};

// Closes its handle on every way out of Perform. Handles declared later close first: request,
// connection, session.
struct InternetHandle {
  HINTERNET Handle = nullptr;
  ~InternetHandle() {
    if (Handle) WinHttpCloseHandle(Handle);
  }
};

// Gives the next blocking step only the time that is left.
bool LimitStep(Request& r, HINTERNET request) {
  DWORD left = r.Remaining();
  // Zero must not go on to WinHTTP, which takes it as no limit. With 3000 ms left and a connect
  // limit of 5000, connecting gets 3000.
  if (left == 0 || r.Abandoned.load()) return false;
  int step = static_cast<int>(left);
  int connect = static_cast<int>(std::min(left, r.ConnectTimeout));
  WinHttpSetTimeouts(request, step, connect, step, step);
  WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &left, sizeof(left));
  return true;
}

// A WinHTTP call failed: the kind of failure, judged by the error and the time left.
void FailStep(Request& r, const char* step, bool readingBody) {
  // Read first, before another call can overwrite it. After a refusal by LimitStep the value means
  // nothing, but then one of the next two tests decides.
  DWORD error = GetLastError();
  if (r.Abandoned.load()) return r.Fail(THTTPFailure::Cancelled, "The request was cancelled");
  if (r.Remaining() == 0 || error == ERROR_WINHTTP_TIMEOUT || error == WSAETIMEDOUT)
    return r.Fail(THTTPFailure::Timeout, "The server did not answer in time");
  static const char* const cut = "The connection closed before the whole reply arrived";
  // Once the body is being read, any other error means that it is incomplete.
  if (readingBody) return r.Fail(THTTPFailure::Truncated, cut);
  std::string host = Narrow(r.Host);
  switch (error) {
    // The server dropped the connection while the reply was on its way.
    case ERROR_WINHTTP_CONNECTION_ERROR:
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
    case WSAECONNRESET:
    case WSAECONNABORTED:
      return r.Fail(THTTPFailure::Truncated, cut);
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
    case WSAECONNREFUSED:
    case WSAEHOSTUNREACH:
    case WSAENETUNREACH:
      return r.Fail(THTTPFailure::Connect, "Cannot connect to " + host);
    default:
      return r.Fail(THTTPFailure::Protocol,
                    Format("The request to %s failed while %s (error %d)", {host, std::string(step), int(error)}));
  }
}

// The announced body length, or -1 when the reply announces none.
int64_t ContentLength(HINTERNET request) {
  WCHAR text[32] = {0};
  DWORD size = sizeof(text);
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                           WINHTTP_NO_HEADER_INDEX))
    return -1;
  int64_t length = 0;
  bool digits = false;
  for (const WCHAR* c = text; *c; ++c) {
    if (*c == ' ') continue;
    // The limit leaves room for one more digit: length * 10 + 9 still fits. Anything but digits
    // and blanks counts as no length.
    if (*c < '0' || *c > '9' || length > (INT64_MAX - 9) / 10) return -1;
    length = length * 10 + (*c - '0');
    digits = true;
  }
  return digits ? length : -1;
}

void Perform(Request& r) {
  InternetHandle session, connection, request;
  session.Handle = WinHttpOpen(Widen("Quintessa").data(),
                               r.Loopback ? WINHTTP_ACCESS_TYPE_NO_PROXY : WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                               WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  if (!session.Handle) return FailStep(r, "starting", false);
  connection.Handle = WinHttpConnect(session.Handle, r.Host.data(), r.Port, 0);
  if (!connection.Handle) return FailStep(r, "connecting", false);
  request.Handle = WinHttpOpenRequest(connection.Handle, Widen("GET").data(), r.Path.data(), nullptr,
                                      WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                      r.Secure ? WINHTTP_FLAG_SECURE : 0);
  if (!request.Handle) return FailStep(r, "opening the request", false);
  if (r.Loopback) {
    WINHTTP_PROXY_INFO direct{WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr};
    WinHttpSetOption(request.Handle, WINHTTP_OPTION_PROXY, &direct, sizeof(direct));
  }

  // The loop runs at most twice. The first request goes without the user name and password; they
  // are set only after a 401 from a server that offers Basic. A second 401 leaves the loop and is
  // reported as a status.
  bool answeredChallenge = false;
  for (;;) {
    if (!LimitStep(r, request.Handle)) return FailStep(r, "sending", false);
    if (!WinHttpSendRequest(request.Handle, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0))
      return FailStep(r, "sending", false);
    if (!LimitStep(r, request.Handle)) return FailStep(r, "waiting for the reply", false);
    if (!WinHttpReceiveResponse(request.Handle, nullptr)) return FailStep(r, "waiting for the reply", false);
    DWORD status = 0, size = sizeof(status);
    WinHttpQueryHeaders(request.Handle, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                        WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
    r.Status = status;
    if (status != HTTP_STATUS_DENIED || answeredChallenge || r.User.size() <= 1) break;
    DWORD supported = 0, first = 0, target = 0;
    if (!WinHttpQueryAuthSchemes(request.Handle, &supported, &first, &target) ||
        !(supported & WINHTTP_AUTH_SCHEME_BASIC))
      break;
    if (!WinHttpSetCredentials(request.Handle, target, WINHTTP_AUTH_SCHEME_BASIC, r.User.data(), r.Password.data(),
                               nullptr))
      break;
    answeredChallenge = true;
  }

  int64_t announced = ContentLength(request.Handle);
  // Refuses an announced oversize before reading; a reply that announces nothing is checked as it
  // grows.
  if (announced > static_cast<int64_t>(r.MaxReply))
    return r.Fail(THTTPFailure::TooLarge, Format("The reply is larger than %d bytes", {int(r.MaxReply)}));
  std::vector<char> buffer(65536);
  for (;;) {
    DWORD available = 0;
    // Asking what is there first lets each read return at once; a read of a whole buffer would
    // wait for the buffer to fill, however slowly the bytes come.
    if (!LimitStep(r, request.Handle) || !WinHttpQueryDataAvailable(request.Handle, &available))
      return FailStep(r, "reading the reply", true);
    if (available == 0) break;
    DWORD got = 0;
    DWORD want = std::min<DWORD>(available, static_cast<DWORD>(buffer.size()));
    if (!WinHttpReadData(request.Handle, buffer.data(), want, &got)) return FailStep(r, "reading the reply", true);
    if (got == 0) break;
    // Checked before appending, so the body stays within MaxReply; a reply of just that size
    // passes.
    if (r.Body.size() + got > r.MaxReply)
      return r.Fail(THTTPFailure::TooLarge, Format("The reply is larger than %d bytes", {int(r.MaxReply)}));
    r.Body.append(buffer.data(), got);
  }
  // A dropped connection can look like a normal end, so the count is compared: 600 bytes of an
  // announced 1000 is a truncated reply.
  if (announced >= 0 && static_cast<int64_t>(r.Body.size()) < announced)
    return r.Fail(THTTPFailure::Truncated, "The connection closed before the whole reply arrived");
  // Comes last, so a status failure carries a complete body that Get can still hand over.
  if (r.Status < 200 || r.Status > 299)
    r.Fail(THTTPFailure::Status, Format("The server answered with status %d", {int(r.Status)}));
}

DWORD WINAPI RequestThread(void* parameter) {
  // Takes over the reference Get allocated, which keeps the request alive until this thread ends,
  // even when Get has long returned.
  std::unique_ptr<std::shared_ptr<Request>> owned(static_cast<std::shared_ptr<Request>*>(parameter));
  Request& r = **owned;
  // An exception leaving the thread function would end the program, so it becomes a failure for
  // Get to throw.
  try {
    Perform(r);
  } catch (const std::exception& e) {
    r.Fail(THTTPFailure::Protocol, e.what());
  }
  // Must follow the last write to r, since Get reads the results as soon as it wakes.
  SetEvent(r.Done);
  return 0;
}

bool IsLoopback(const std::string& host) {
  std::string h = LowerCase(host);
  return h == "localhost" || h.rfind("127.", 0) == 0 || h == "[::1]" || h == "::1";
}

}  // namespace

// The event is reset by hand, so a cancel that comes before Get starts to wait is not lost.
TNMHTTP::TNMHTTP(TComponent* owner) : TComponent(owner), cancelEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
  if (!cancelEvent_) RaiseLastOSError();
}

TNMHTTP::~TNMHTTP() {
  Cancel();
  CloseHandle(cancelEvent_);
}

void TNMHTTP::DeclareProperties(TPropertyList& props) {
  props.String("UserName", &TNMHTTP::UserName, &TNMHTTP::SetUserName);
  props.String("Password", &TNMHTTP::Password, &TNMHTTP::SetPassword);
  props.Integer("ConnectTimeout", &TNMHTTP::ConnectTimeout, &TNMHTTP::SetConnectTimeout).Default(5000);
  props.Integer("TimeOut", &TNMHTTP::TimeOut, &TNMHTTP::SetTimeOut).Default(15000);
  props.Integer("MaxReplySize", &TNMHTTP::MaxReplySize, &TNMHTTP::SetMaxReplySize).Default(1 << 20);
}

// At least 1 ms, because WinHTTP takes 0 as no limit.
void TNMHTTP::SetConnectTimeout(int value) { connectTimeout_ = std::max(1, value); }
void TNMHTTP::SetTimeOut(int value) { timeOut_ = std::max(1, value); }
void TNMHTTP::SetMaxReplySize(int value) { maxReplySize_ = std::max(0, value); }

void TNMHTTP::Cancel() {
  // The flag stops a Get that has not begun; the event wakes one that is waiting.
  cancelled_.store(true);
  SetEvent(cancelEvent_);
}

void TNMHTTP::Get(const std::string& url) {
  // Cleared before anything can throw, so a failed request does not show an earlier reply.
  body_.clear();
  statusCode_ = 0;
  if (cancelled_.load()) throw EHTTPError(THTTPFailure::Cancelled, "The request was cancelled");

  WideText wideUrl = Widen(url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof(parts);
  // A length of -1 with a null pointer asks for a pointer into the address itself, so wideUrl must
  // stay until the slices are taken.
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength =
      static_cast<DWORD>(-1);
  if (url.empty() || !WinHttpCrackUrl(wideUrl.data(), 0, 0, &parts) ||
      (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) || parts.dwHostNameLength == 0)
    throw EHTTPError(THTTPFailure::BadAddress, "Not a web address: '" + url + "'");

  auto request = std::make_shared<Request>();
  request->Host = Slice(parts.lpszHostName, parts.dwHostNameLength);
  WideText path = Slice(parts.lpszUrlPath, parts.dwUrlPathLength);
  // The terminator comes off so that the query can follow: /list and ?page=2 become /list?page=2.
  path.pop_back();
  if (parts.lpszExtraInfo) path.insert(path.end(), parts.lpszExtraInfo, parts.lpszExtraInfo + parts.dwExtraInfoLength);
  if (path.empty()) path.push_back('/');
  path.push_back(0);
  request->Path = std::move(path);
  request->Port = parts.nPort;
  request->Secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  request->Loopback = IsLoopback(Narrow(request->Host));
  request->User = Widen(userName_);
  request->Password = Widen(password_);
  request->ConnectTimeout = static_cast<DWORD>(connectTimeout_);
  request->Deadline = GetTickCount64() + static_cast<ULONGLONG>(timeOut_);
  request->MaxReply = static_cast<size_t>(maxReplySize_);
  request->Done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!request->Done) RaiseLastOSError();

  // A second reference on the heap for the helper, which deletes it; if no thread starts, it is
  // deleted here.
  auto* handOver = new std::shared_ptr<Request>(request);
  const TCloseHandle thread(CreateThread(nullptr, 0, RequestThread, handOver, 0, nullptr));
  if (!thread) {
    delete handOver;
    RaiseLastOSError();
  }
  // When both are set, the lower index wins, so a finished reply goes before a cancel.
  HANDLE waits[2] = {request->Done, cancelEvent_};
  // The helper keeps to the deadline itself; the margin only guards against a helper that
  // does not.
  DWORD outcome = WaitForMultipleObjects(2, waits, FALSE, static_cast<DWORD>(timeOut_) + 5000);
  if (outcome != WAIT_OBJECT_0) {
    // The helper may still be writing, so no result is read on this way out; it stops at its next
    // step.
    request->Abandoned.store(true);
    if (outcome == WAIT_OBJECT_0 + 1) throw EHTTPError(THTTPFailure::Cancelled, "The request was cancelled");
    throw EHTTPError(THTTPFailure::Timeout, "The server did not answer in time");
  }
  statusCode_ = static_cast<int>(request->Status);
  // A body cut short or cut off is never offered as a reply.
  if (request->Failed && request->Failure != THTTPFailure::Status)
    throw EHTTPError(request->Failure, request->Message, statusCode_);
  // A reply with a status outside 200 to 299 keeps its body, for a caller that catches the error.
  body_ = std::move(request->Body);
  if (request->Failed) throw EHTTPError(request->Failure, request->Message, statusCode_);
}
