// The HTTP client component (TNMHTTP) over WinHTTP.
//
//  - Get(url) fetches an http:// or https:// address and keeps the reply's Body and StatusCode.
//    Any other address raises EHTTPError (BadAddress) without touching the network.
//  - Basic authentication: with a UserName, a 401 reply is answered once with the user name and
//    Password; a second 401 is a failure like any other status.
//  - Nothing waits without end: ConnectTimeout bounds the connection, TimeOut bounds the whole
//    call (name lookup, connection, request, reply and body together), and every WinHTTP step
//    is given only the time that is left. A reply larger than MaxReplySize bytes (announced or
//    received) is refused, and so is a body that ends before its announced length.
//  - Get may run on any thread (it touches no window), one call at a time per component.
//    Cancel() may be called from any other thread: the Get in flight raises EHTTPError
//    (Cancelled) at once, and so does every later Get on this object. Shutting down: Cancel,
//    then wait for the thread that runs Get, then free the component.
//  - Failures raise EHTTPError with a Failure kind and a message; a reply with a status outside
//    200..299 raises it too (Status), with StatusCode and Body still readable. After any other
//    failure Body is empty: a part of a reply is never taken for the reply.
//  - Addresses on this machine (localhost, 127.x.x.x, ::1) never go through a proxy.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/classes.h"
#include "framework/exceptions.h"

enum class THTTPFailure { BadAddress, Connect, Timeout, Cancelled, Status, TooLarge, Truncated, Protocol };

class EHTTPError : public Exception {
 public:
  EHTTPError(THTTPFailure failure, std::string message, int statusCode = 0)
      : Exception(std::move(message)), Failure(failure), StatusCode(statusCode) {}
  const char* ClassName() const noexcept override { return "EHTTPError"; }
  THTTPFailure Failure;
  int StatusCode;
};

class TNMHTTP : public TComponent {
  DECLARE_CLASS(TNMHTTP, TComponent)
 public:
  explicit TNMHTTP(TComponent* owner);
  ~TNMHTTP() override;
  static void DeclareProperties(TPropertyList& props);

  const std::string& UserName() const { return userName_; }
  void SetUserName(const std::string& value) { userName_ = value; }
  const std::string& Password() const { return password_; }
  void SetPassword(const std::string& value) { password_ = value; }
  // Milliseconds; values below 1 become 1.
  int ConnectTimeout() const { return connectTimeout_; }
  void SetConnectTimeout(int value);
  int TimeOut() const { return timeOut_; }
  void SetTimeOut(int value);
  // Bytes.
  int MaxReplySize() const { return maxReplySize_; }
  void SetMaxReplySize(int value);

  void Get(const std::string& url);
  // The last reply's body and status (empty and 0 before the first reply).
  const std::string& Body() const { return body_; }
  int StatusCode() const { return statusCode_; }

  void Cancel();
  bool Cancelled() const { return cancelled_.load(); }

 private:
  std::string userName_;
  std::string password_;
  int connectTimeout_ = 5000;
  int timeOut_ = 15000;
  int maxReplySize_ = 1 << 20;
  std::string body_;
  int statusCode_ = 0;
  std::atomic<bool> cancelled_{false};
  HANDLE cancelEvent_;
};
