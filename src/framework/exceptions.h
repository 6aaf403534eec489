// The framework's exception classes. Every failure of the framework surfaces as one of these,
// with a clear message. (EConvertError, raised by conversions and by Assign, is declared with the
// conversions in framework/format.h.)
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <utility>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  void SetMessage(std::string message) { message_ = std::move(message); }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual const char* ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

#define FRAMEWORK_EXCEPTION(Name, Base)                                  \
  class Name : public Base {                                             \
   public:                                                               \
    using Base::Base;                                                    \
    const char* ClassName() const noexcept override { return #Name; }    \
  }

// A silent exception: it ends the current action without a message (Abort()).
FRAMEWORK_EXCEPTION(EAbort, Exception);
FRAMEWORK_EXCEPTION(EListError, Exception);
FRAMEWORK_EXCEPTION(EStringListError, Exception);
FRAMEWORK_EXCEPTION(EBitsError, Exception);
FRAMEWORK_EXCEPTION(EComponentError, Exception);
FRAMEWORK_EXCEPTION(EInvalidOperation, Exception);
FRAMEWORK_EXCEPTION(EInvalidPointer, Exception);
FRAMEWORK_EXCEPTION(EOutOfResources, Exception);
FRAMEWORK_EXCEPTION(EPropertyError, Exception);
FRAMEWORK_EXCEPTION(EStreamError, Exception);
FRAMEWORK_EXCEPTION(EFCreateError, EStreamError);
FRAMEWORK_EXCEPTION(EFOpenError, EStreamError);
FRAMEWORK_EXCEPTION(EFilerError, EStreamError);
FRAMEWORK_EXCEPTION(EReadError, EFilerError);
FRAMEWORK_EXCEPTION(EWriteError, EFilerError);
FRAMEWORK_EXCEPTION(EClassNotFound, EFilerError);
FRAMEWORK_EXCEPTION(EMethodNotFound, EFilerError);
FRAMEWORK_EXCEPTION(EResNotFound, Exception);
FRAMEWORK_EXCEPTION(EThread, Exception);
FRAMEWORK_EXCEPTION(ERegistryException, Exception);

// A failed Win32 call: the message is the system's text for the error code.
class EOSError : public Exception {
 public:
  EOSError(std::string message, DWORD errorCode) : Exception(std::move(message)), ErrorCode(errorCode) {}
  const char* ClassName() const noexcept override { return "EOSError"; }
  DWORD ErrorCode;
};

// Raises EAbort.
[[noreturn]] void Abort();
// Raises EOSError for GetLastError() (or the given code) with the system's message text.
[[noreturn]] void RaiseLastOSError();
[[noreturn]] void RaiseLastOSError(DWORD errorCode);
// The system's message text for an error code ("System Error.  Code: %d." when it has none).
std::string SysErrorMessage(DWORD errorCode);

