// The processor's identification instruction (CPUID), as plain functions. Kept apart from the
// Win32 headers: the compiler's intrinsics and Windows' own declarations of them do not mix.
#pragma once

#include <cstdint>

// The four registers one identification function answers with.
struct TCpuIdResult {
  uint32_t Eax = 0;
  uint32_t Ebx = 0;
  uint32_t Ecx = 0;
  uint32_t Edx = 0;
};

// True when bit 21 (0x200000) of the processor's flags register can be toggled, the sign that
// the identification instruction exists. Always false on a processor that is not an x86 one.
bool IsCpuIdAvailable();

// Runs identification function `function` (no sub-function). Only call it when
// IsCpuIdAvailable(); on a processor without the instruction every register reads 0.
TCpuIdResult CpuId(uint32_t function);
