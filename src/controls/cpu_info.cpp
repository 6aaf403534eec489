/*
 * Decodes the answers of the CPUID instruction into a TLUXCpuIdentity and publishes them as
 * properties. IdentifyProcessor reaches the processor only through the query it is given, so the
 * decoding can run on any set of answers; the constructor passes the real CpuId and keeps the
 * result in identity_. The property readers go through Flag and Signature or straight to that kept
 * copy, except cfExistCPUInfo, which asks IsCpuIdAvailable again.
 */
#include "controls/cpu_info.h"

#include <cstring>

namespace {

// The comma expression registers the class while this constant is initialized, then yields true;
// the value itself is not read.
[[maybe_unused]] const bool registered = (RegisterClass(TLUXCPUInfoObject::StaticClass()), true);

// The feature word (function 1, EDX) bit of flags 0 to 12.
constexpr int FeatureBits[13] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 15, 23};

constexpr uint32_t ExtendedBase = 0x80000000u;

bool Bit(uint32_t word, int bit) { return ((word >> bit) & 1u) != 0; }

void AppendRegister(std::string& text, uint32_t value) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);  // the characters in the register's byte order
  text.append(bytes, 4);
}

}  // namespace

TLUXCpuIdentity IdentifyProcessor(bool available, const TCpuIdQuery& query) {
  TLUXCpuIdentity id;
  // Calling an empty std::function would throw, so a missing query counts as a missing instruction
  // and gives the default identity.
  if (!available || !query) return id;

  const TCpuIdResult vendor = query(0);
  // The order EBX, EDX, ECX matters: "AuthenticAMD" arrives as "Auth", "enti" and "cAMD", and the
  // comparison below needs it whole.
  AppendRegister(id.IDString, vendor.Ebx);
  AppendRegister(id.IDString, vendor.Edx);
  AppendRegister(id.IDString, vendor.Ecx);

  const TCpuIdResult signature = query(1);
  // An EAX of 0x0F4A gives stepping 10, model 4 and family 15; bits above 11 are not used.
  id.Stepping = static_cast<int32_t>(signature.Eax & 0xF);
  id.Model = static_cast<int32_t>((signature.Eax >> 4) & 0xF);
  id.Family = static_cast<int32_t>((signature.Eax >> 8) & 0xF);
  // The bits are not consecutive: flag 6 reads bit 7 and flag 12 reads bit 23. Flags 13 to 15 stay
  // false here.
  for (int i = 0; i < 13; ++i) id.Flags[i] = Bit(signature.Edx, FeatureBits[i]);

  if (id.IDString != "AuthenticAMD") return id;
  const uint32_t highest = query(ExtendedBase).Eax;
  // The low byte counts the extended functions, so 0 means that not even ExtendedBase + 1 may be
  // asked.
  if ((highest & 0xFF) == 0) return id;
  const uint32_t extended = query(ExtendedBase + 1).Edx;
  id.Flags[TLUXCPUInfoObject::cfSysCallAndSysRet] = Bit(extended, 11);
  id.Flags[TLUXCPUInfoObject::cfFPCondMOVEInstruct] = Bit(extended, 16);
  id.Flags[TLUXCPUInfoObject::cfAMD3DNow] = Bit(extended, 31);
  // The brand text needs all three functions up to ExtendedBase + 4; a processor that stops
  // earlier keeps its flags and an empty CPUName.
  if (highest < ExtendedBase + 4) return id;
  std::string brand;
  for (uint32_t function = ExtendedBase + 2; function <= ExtendedBase + 4; ++function) {
    const TCpuIdResult part = query(function);
    for (uint32_t value : {part.Eax, part.Ebx, part.Ecx, part.Edx}) AppendRegister(brand, value);
  }
  // If no zero is found, find returns npos and substr keeps all 48 characters.
  id.CPUName = brand.substr(0, brand.find('\0'));
  return id;
}

TLUXCPUInfoObject::TLUXCPUInfoObject() : identity_(IdentifyProcessor(IsCpuIdAvailable(), CpuId)) {}

bool TLUXCPUInfoObject::Flag(int index) const {
  // Index 16 lies outside Flags, so it is answered before the range test.
  if (index == cfExistCPUInfo) return IsCpuIdAvailable();
  return index >= 0 && index < 16 && identity_.Flags[index];
}

int32_t TLUXCPUInfoObject::Signature(int index) const {
  switch (index) {
    case 0: return identity_.Stepping;
    case 1: return identity_.Model;
    case 2: return identity_.Family;
    default: return 0;
  }
}

void TLUXCPUInfoObject::DeclareProperties(TPropertyList& props) {
  using C = TLUXCPUInfoObject;
  props.String("IDString", &C::IDString, nullptr);
  props.Integer("Stepping", &C::Stepping, nullptr);
  props.Integer("Model", &C::Model, nullptr);
  props.Integer("Family", &C::Family, nullptr);
  props.Boolean("FPU", &C::FPU, nullptr);
  props.Boolean("VirtualModeExtensions", &C::VirtualModeExtensions, &C::IgnoreFlag);
  props.Boolean("DebuggingExtensions", &C::DebuggingExtensions, &C::IgnoreFlag);
  props.Boolean("PageSizeExtensions", &C::PageSizeExtensions, &C::IgnoreFlag);
  props.Boolean("TimeStampCoutner", &C::TimeStampCoutner, &C::IgnoreFlag);
  props.Boolean("K86_ModelSpecificRegisters", &C::K86_ModelSpecificRegisters, &C::IgnoreFlag);
  props.Boolean("MachineCheckException", &C::MachineCheckException, &C::IgnoreFlag);
  props.Boolean("CMP_XCHG_8B", &C::CMP_XCHG_8B, &C::IgnoreFlag);
  props.Boolean("APIC", &C::APIC, &C::IgnoreFlag);
  props.Boolean("MemoryTypeRangeRegisters", &C::MemoryTypeRangeRegisters, &C::IgnoreFlag);
  props.Boolean("GlobalPaging", &C::GlobalPaging, &C::IgnoreFlag);
  props.Boolean("Cond_MOVE_Instruct", &C::Cond_MOVE_Instruct, &C::IgnoreFlag);
  props.Boolean("MMX", &C::MMX, &C::IgnoreFlag);
  props.Boolean("SysCallAndSysRet", &C::SysCallAndSysRet, &C::IgnoreFlag);
  props.Boolean("FPCond_MOVE_Instruct", &C::FPCond_MOVE_Instruct, &C::IgnoreFlag);
  props.Boolean("AMD3DNow", &C::AMD3DNow, &C::IgnoreFlag);
  props.String("CPUName", &C::CPUName, &C::IgnoreText);
  props.Boolean("ExistCPUInfo", &C::ExistCPUInfo, &C::IgnoreFlag);
}
