// The common floor of the DirectX components: small integer and colour helpers, the loader that
// binds DirectX entry points on first use, the result-code base class of every DirectDraw and
// DirectSound wrapper and the exception family of the component set.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "framework/classes.h"
#include "framework/exceptions.h"

FRAMEWORK_EXCEPTION(EDirectXError, Exception);
FRAMEWORK_EXCEPTION(EDirectDrawError, EDirectXError);
FRAMEWORK_EXCEPTION(EDirectSoundError, EDirectXError);

inline std::int32_t Max(std::int32_t A, std::int32_t B) { return A > B ? A : B; }
inline std::int32_t Min(std::int32_t A, std::int32_t B) { return A < B ? A : B; }

inline std::uint32_t RGB_MAKE(std::uint32_t R, std::uint32_t G, std::uint32_t B) {
  return (R << 16) | (G << 8) | B;
}
inline std::uint32_t RGBA_MAKE(std::uint32_t R, std::uint32_t G, std::uint32_t B, std::uint32_t A) {
  return (A << 24) | (R << 16) | (G << 8) | B;
}
// Alpha 255 in the top byte, then red, green and blue each scaled by 255 and rounded to the
// nearest integer, halves to even.
std::uint32_t D3DRGB(float R, float G, float B);

// The address of an exported function of a library. Each library is loaded once per run,
// whatever the letter case of its name, and freed at the end of the run in the order in which
// it was loaded. A library that cannot be loaded, or that lacks the function, raises Exception
// "%s is not loaded" with the library's file name.
FARPROC LoadDllFunction(const std::string& FileName, const std::string& FunctionName);

// The base of every object that wraps a DirectX interface: it remembers the result of the last
// DirectX call made through it.
class TDirectX : public TPersistent {
  DECLARE_CLASS(TDirectX, TPersistent)
 public:
  TDirectX() = default;

  HRESULT ResultCode() const { return resultCode_; }
  // Stores the value; a non-zero value calls Check.
  void SetResultCode(HRESULT Value);

 protected:
  // Called for every non-zero result. Does nothing here; a sound buffer restores itself.
  virtual void Check() {}

 private:
  HRESULT resultCode_ = 0;
};

// Masks the invalid-operation and divide-by-zero exceptions of the floating-point unit (and of
// the SSE unit, which carries the arithmetic on this platform), leaving every other field of
// the control words as it was. Done once at start-up, before any form exists; calling it again
// changes nothing.
void MaskFloatingPointExceptions();
