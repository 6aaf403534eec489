#include "dx/directx_base.h"

#include <cmath>
#include <vector>

#include "dx/dx_messages.h"
#include "framework/format.h"

namespace {

// The libraries loaded by LoadDllFunction, in load order, under their lower-cased names. They are
// freed, in that order, when the program ends.
class TLibraryCache {
 public:
  ~TLibraryCache() {
    for (const Entry& entry : entries_) FreeLibrary(entry.module);
  }

  HMODULE Find(const std::string& lowerName) const {
    for (const Entry& entry : entries_)
      if (entry.name == lowerName) return entry.module;
    return nullptr;
  }
  void Add(const std::string& lowerName, HMODULE module) { entries_.push_back(Entry{lowerName, module}); }

 private:
  struct Entry {
    std::string name;
    HMODULE module;
  };
  std::vector<Entry> entries_;
};

TLibraryCache& LibraryCache() {
  static TLibraryCache cache;
  return cache;
}

std::string AnsiLower(const std::string& text) {
  std::vector<char> buffer(text.begin(), text.end());
  if (!buffer.empty()) CharLowerBuffA(buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::string(buffer.begin(), buffer.end());
}

[[noreturn]] void RaiseNotLoaded(const std::string& fileName) {
  throw Exception(Format(dxmsg::SDLLNotLoaded, {fileName}));
}

std::uint32_t ScaleChannel(float value) {
  // The product is taken exactly (a single times 255 fits a double), then rounded once: a single-
  // precision product would round first and could land on a half that the exact value is not.
  // nearbyint rounds halves to even under the default rounding mode.
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::nearbyint(static_cast<double>(value) * 255.0))) &
         0xFF;
}

// Done while the component set initialises, before any form exists.
const bool floatingPointMasked = (MaskFloatingPointExceptions(), true);

}  // namespace

std::uint32_t D3DRGB(float R, float G, float B) {
  return 0xFF000000u | (ScaleChannel(R) << 16) | (ScaleChannel(G) << 8) | ScaleChannel(B);
}

FARPROC LoadDllFunction(const std::string& FileName, const std::string& FunctionName) {
  const std::string lower = AnsiLower(FileName);
  HMODULE module = LibraryCache().Find(lower);
  if (!module) {
    module = LoadLibraryA(FileName.c_str());
    if (!module) RaiseNotLoaded(FileName);
    LibraryCache().Add(lower, module);
  }
  FARPROC address = GetProcAddress(module, FunctionName.c_str());
  if (!address) RaiseNotLoaded(FileName);
  return address;
}

void TDirectX::SetResultCode(HRESULT Value) {
  resultCode_ = Value;
  if (Value != 0) Check();
}

void MaskFloatingPointExceptions() {
#if defined(__i386__) || defined(__x86_64__)
  // x87 control word: bit 0 masks invalid operations, bit 2 division by zero.
  std::uint16_t control = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(control));
  control |= 5;
  __asm__ __volatile__("fldcw %0" : : "m"(control));
  // MXCSR: bit 7 masks invalid operations, bit 9 division by zero.
  std::uint32_t mxcsr = 0;
  __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr));
  mxcsr |= (1u << 7) | (1u << 9);
  __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr));
#endif
  (void)floatingPointMasked;
}
