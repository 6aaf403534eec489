// TLUXCPUInfoObject: the processor as its identification instruction describes it, read once
// when the object is made and published read-only: the vendor text, the signature (stepping,
// model, family), sixteen feature flags and the brand text.
//
// The three extended flags (SysCallAndSysRet, FPCond_MOVE_Instruct, AMD3DNow) and the brand
// text (CPUName) are read only from a processor whose vendor text is exactly "AuthenticAMD";
// on any other they are false and empty, whatever the processor offers. Without the
// instruction every field is empty, zero or false. ExistCPUInfo is not kept: it asks the
// processor again on every read.
//
// Writing CPUName, ExistCPUInfo or any flag but FPU (by name or from a stored form) is accepted
// and changes nothing; the other properties cannot be written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/cpu_id.h"
#include "controls/lux_roots.h"

// What the processor's identification answers, decoded.
struct TLUXCpuIdentity {
  std::string IDString;  // 12 characters from function 0 (EBX, EDX, ECX)
  int32_t Stepping = 0;  // function 1, EAX bits 0-3
  int32_t Model = 0;     //              bits 4-7
  int32_t Family = 0;    //              bits 8-11
  bool Flags[16] = {};   // by property index, see TLUXCPUInfoObject
  std::string CPUName;   // the brand text, up to its first zero character (48 at most)
};

// The identification functions the decoding asks, by number.
using TCpuIdQuery = std::function<TCpuIdResult(uint32_t function)>;

// Decodes the processor's identification; asks nothing when `available` is false.
TLUXCpuIdentity IdentifyProcessor(bool available, const TCpuIdQuery& query);

class TLUXCPUInfoObject : public TLUXObject {
  DECLARE_CLASS(TLUXCPUInfoObject, TLUXObject)
 public:
  // Identifies the processor this program runs on.
  TLUXCPUInfoObject();

  static void DeclareProperties(TPropertyList& props);

  // Flag indices (the shared accessor's index; 16 is ExistCPUInfo).
  enum {
    cfFPU,
    cfVirtualModeExtensions,
    cfDebuggingExtensions,
    cfPageSizeExtensions,
    cfTimeStampCoutner,
    cfK86ModelSpecificRegisters,
    cfMachineCheckException,
    cfCMPXCHG8B,
    cfAPIC,
    cfMemoryTypeRangeRegisters,
    cfGlobalPaging,
    cfCondMOVEInstruct,
    cfMMX,
    cfSysCallAndSysRet,
    cfFPCondMOVEInstruct,
    cfAMD3DNow,
    cfExistCPUInfo
  };
  // The flag of that index; false for an index outside 0..16.
  bool Flag(int index) const;
  // The signature part: 0 stepping, 1 model, 2 family; 0 for any other index.
  int32_t Signature(int index) const;

  const std::string& IDString() const { return identity_.IDString; }
  int32_t Stepping() const { return Signature(0); }
  int32_t Model() const { return Signature(1); }
  int32_t Family() const { return Signature(2); }
  bool FPU() const { return Flag(cfFPU); }
  bool VirtualModeExtensions() const { return Flag(cfVirtualModeExtensions); }
  bool DebuggingExtensions() const { return Flag(cfDebuggingExtensions); }
  bool PageSizeExtensions() const { return Flag(cfPageSizeExtensions); }
  bool TimeStampCoutner() const { return Flag(cfTimeStampCoutner); }
  bool K86_ModelSpecificRegisters() const { return Flag(cfK86ModelSpecificRegisters); }
  bool MachineCheckException() const { return Flag(cfMachineCheckException); }
  bool CMP_XCHG_8B() const { return Flag(cfCMPXCHG8B); }
  bool APIC() const { return Flag(cfAPIC); }
  bool MemoryTypeRangeRegisters() const { return Flag(cfMemoryTypeRangeRegisters); }
  bool GlobalPaging() const { return Flag(cfGlobalPaging); }
  bool Cond_MOVE_Instruct() const { return Flag(cfCondMOVEInstruct); }
  bool MMX() const { return Flag(cfMMX); }
  bool SysCallAndSysRet() const { return Flag(cfSysCallAndSysRet); }
  bool FPCond_MOVE_Instruct() const { return Flag(cfFPCondMOVEInstruct); }
  bool AMD3DNow() const { return Flag(cfAMD3DNow); }
  const std::string& CPUName() const { return identity_.CPUName; }
  // Asks the processor now.
  bool ExistCPUInfo() const { return Flag(cfExistCPUInfo); }

 private:
  // The write accessors that accept a value and keep nothing.
  void IgnoreFlag(bool) {}
  void IgnoreText(const std::string&) {}

  TLUXCpuIdentity identity_;
};
