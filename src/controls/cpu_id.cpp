#include "controls/cpu_id.h"

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

bool IsCpuIdAvailable() {
#if defined(__i386__) || defined(__x86_64__)
  // The compiler's flag intrinsics, not hand-written push/pop: those would overwrite the red
  // zone below the stack pointer where the compiler may keep locals.
  constexpr unsigned IdFlag = 0x200000;
  const auto before = __readeflags();
  __writeeflags(before ^ IdFlag);
  const auto after = __readeflags();
  __writeeflags(before);
  return ((before ^ after) & IdFlag) != 0;
#else
  return false;
#endif
}

TCpuIdResult CpuId(uint32_t function) {
  TCpuIdResult r;
#if defined(__i386__) || defined(__x86_64__)
  __cpuid(function, r.Eax, r.Ebx, r.Ecx, r.Edx);
#else
  (void)function;
#endif
  return r;
}
