// The processor's identification: decoded from made-up answers (every vendor and extended-range
// case), and read from the processor this test runs on, checked against the identification
// instruction asked separately here.
#include "gtest_win.h"

#include <cpuid.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "controls/cpu_info.h"
#include "framework/classes.h"

namespace {

// Answers the identification functions it was given and records which were asked.
struct FakeProcessor {
  // Keyed by function number; a function without an entry answers with four zero registers.
  std::map<uint32_t, TCpuIdResult> answers;
  std::vector<uint32_t> asked;

  // The returned query refers to this object, so the object has to outlive it. Each call is
  // recorded before the lookup, so functions without an answer are noted too.
  TCpuIdQuery Query() {
    return [this](uint32_t function) {
      asked.push_back(function);
      auto found = answers.find(function);
      return found == answers.end() ? TCpuIdResult{} : found->second;
    };
  }
  bool Asked(uint32_t function) const {
    for (uint32_t f : asked)
      if (f == function) return true;
    return false;
  }
};

// Copies four characters as they lie in memory, which is how the instruction packs text into a
// register; no terminating zero is needed.
uint32_t Chars(const char* four) {
  uint32_t value;
  std::memcpy(&value, four, 4);
  return value;
}

// Function 0 of a vendor: the text's three parts go in EBX, EDX and ECX.
TCpuIdResult Vendor(const char* twelve, uint32_t highest = 1) {
  // The result's fields are in the order EAX, EBX, ECX, EDX, while the text runs EBX, EDX, ECX.
  // That is why the last four characters come before the middle four: "GenuineIntel" is passed as
  // "Genu", "ntel", "ineI".
  return TCpuIdResult{highest, Chars(twelve), Chars(twelve + 8), Chars(twelve + 4)};
}

// The three functions of a 48-character brand text.
void Brand(FakeProcessor& cpu, const char (&text)[49]) {
  // Each function carries 16 characters in four registers, so function 0x80000003 holds characters
  // 16 to 31.
  for (uint32_t i = 0; i < 3; ++i) {
    const char* part = text + 16 * i;
    cpu.answers[0x80000002u + i] = TCpuIdResult{Chars(part), Chars(part + 4), Chars(part + 8), Chars(part + 12)};
  }
}

// In the same order as the three expected flags of each row in the brand test below, which pairs
// the two by index.
constexpr int AmdFlags[] = {TLUXCPUInfoObject::cfSysCallAndSysRet, TLUXCPUInfoObject::cfFPCondMOVEInstruct,
                            TLUXCPUInfoObject::cfAMD3DNow};

TEST(CpuIdentity, EachFeatureBitSetsItsOwnFlagOnly) {
  struct Case {
    int Bit;
    int Flag;  // -1: no flag comes from this bit
  };
  // Flags are numbered without gaps while the bits have some: bit 6 has no flag, so bit 7 sets
  // flag 6, and bit 23 sets flag 12.
  const Case cases[] = {{0, 0},  {1, 1},  {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, -1},  {7, 6},
                        {8, 7},  {9, 8},  {10, -1}, {11, -1}, {12, 9},  {13, 10}, {14, -1}, {15, 11},
                        {16, -1}, {22, -1}, {23, 12}, {24, -1}, {31, -1}};
  for (const Case& c : cases) {
    // A new processor for each row, so exactly one feature bit is set at a time.
    FakeProcessor cpu;
    cpu.answers[0] = Vendor("GenuineIntel");
    cpu.answers[1] = TCpuIdResult{0, 0, 0, 1u << c.Bit};
    const TLUXCpuIdentity id = IdentifyProcessor(true, cpu.Query());
    // All sixteen flags are compared, so a bit that sets a second flag as well fails its row.
    for (int flag = 0; flag < 16; ++flag) EXPECT_EQ(id.Flags[flag], flag == c.Flag) << "bit " << c.Bit << ", flag " << flag;
  }
}

TEST(CpuIdentity, VendorAndSignatureComeFromFunctionsZeroAndOne) {
  FakeProcessor cpu;
  cpu.answers[0] = Vendor("CyrixInstead");
  // Every nibble differs, and the extended model and family above bit 11 are not taken.
  cpu.answers[1] = TCpuIdResult{0x0AB5F321u, 0, 0, 0};
  const TLUXCpuIdentity id = IdentifyProcessor(true, cpu.Query());
  EXPECT_EQ(id.IDString, "CyrixInstead");
  EXPECT_EQ(id.Stepping, 1);
  EXPECT_EQ(id.Model, 2);
  EXPECT_EQ(id.Family, 3);
  EXPECT_EQ(id.CPUName, "");
}

// Three conditions are varied: the exact vendor text, the highest extended function, and the
// brand's length. An answer of 0x80000003 allows the extended flags but not the brand, which needs
// functions up to 0x80000004. An answer of 0x80000100 counts as having no extended functions.
TEST(CpuIdentity, ExtendedFlagsAndBrandOnlyFromAnAmdProcessor) {
  const char brandText[49] = "AMD Reel-Spinner 9000\0 left over after the zero";
  const char fullBrand[49] = "Forty-eight characters of brand text, no zero!!";
  struct Case {
    const char* Name;
    const char* Vendor;
    uint32_t Highest;  // function 0x80000000's answer
    const char (*BrandText)[49];
    bool Flags[3];     // SysCallAndSysRet, FPCond_MOVE_Instruct, AMD3DNow
    const char* CPUName;
    bool AsksExtended;
    bool AsksBrand;
  };
  const Case cases[] = {
      {"brand up to its zero", "AuthenticAMD", 0x80000008u, &brandText, {true, false, true}, "AMD Reel-Spinner 9000",
       true, true},
      {"a brand without zero keeps 48", "AuthenticAMD", 0x80000004u, &fullBrand, {true, false, true},
       "Forty-eight characters of brand text, no zero!!", true, true},
      {"no brand functions", "AuthenticAMD", 0x80000003u, &brandText, {true, false, true}, "", true, false},
      {"no extended functions", "AuthenticAMD", 0x80000100u, &brandText, {false, false, false}, "", false, false},
      {"another vendor offering all", "GenuineIntel", 0x80000008u, &brandText, {false, false, false}, "", false,
       false},
      {"the vendor text must match exactly", "AuthenticAMd", 0x80000008u, &brandText, {false, false, false}, "",
       false, false},
  };
  for (const Case& c : cases) {
    FakeProcessor cpu;
    cpu.answers[0] = Vendor(c.Vendor);
    cpu.answers[0x80000000u] = TCpuIdResult{c.Highest, 0, 0, 0};
    // Bits 11 and 31 set among others that are no flag; bit 16 clear.
    cpu.answers[0x80000001u] = TCpuIdResult{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x8000A801u};
    Brand(cpu, *c.BrandText);
    const TLUXCpuIdentity id = IdentifyProcessor(true, cpu.Query());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(id.Flags[AmdFlags[i]], c.Flags[i]) << c.Name << ", flag " << AmdFlags[i];
    EXPECT_EQ(id.CPUName, c.CPUName) << c.Name;
    // The record of questions shows that a refused function was not asked at all, rather than
    // asked and its answer dropped.
    EXPECT_EQ(cpu.Asked(0x80000001u), c.AsksExtended) << c.Name;
    EXPECT_EQ(cpu.Asked(0x80000002u), c.AsksBrand) << c.Name;
  }
}

TEST(CpuIdentity, WithoutTheInstructionNothingIsAskedAndAllStaysEmpty) {
  FakeProcessor cpu;
  cpu.answers[0] = Vendor("AuthenticAMD");
  // Every feature bit is offered here, so an identification that asked in spite of the missing
  // instruction would show up in the flags.
  cpu.answers[1] = TCpuIdResult{0x0AB5F321u, 0, 0, 0xFFFFFFFFu};
  const TLUXCpuIdentity id = IdentifyProcessor(false, cpu.Query());
  EXPECT_TRUE(cpu.asked.empty());
  EXPECT_EQ(id.IDString, "");
  EXPECT_EQ(id.Stepping + id.Model + id.Family, 0);
  for (bool flag : id.Flags) EXPECT_FALSE(flag);
  EXPECT_EQ(id.CPUName, "");
}

TEST(CpuInfoObject, DescribesTheProcessorThisTestRunsOn) {
  unsigned a, b, c, d;
  __cpuid(0, a, b, c, d);
  char vendor[13] = {};
  // The vendor text is put together in the order EBX, EDX, ECX; the thirteenth byte stays zero and
  // ends it.
  std::memcpy(vendor, &b, 4);
  std::memcpy(vendor + 4, &d, 4);
  std::memcpy(vendor + 8, &c, 4);
  __cpuid(1, a, b, c, d);
  // Saved under their own names because the same four variables are reused for later functions.
  const unsigned signature = a, features = d;

  TLUXCPUInfoObject info;
  EXPECT_TRUE(info.ExistCPUInfo()) << "every x86-64 processor has the instruction";
  EXPECT_EQ(info.IDString(), vendor);
  EXPECT_EQ(info.Stepping(), static_cast<int>(signature & 0xF));
  EXPECT_EQ(info.Model(), static_cast<int>((signature >> 4) & 0xF));
  EXPECT_EQ(info.Family(), static_cast<int>((signature >> 8) & 0xF));
  EXPECT_EQ(info.FPU(), (features & 1) != 0);
  EXPECT_EQ(info.TimeStampCoutner(), (features >> 4 & 1) != 0);
  EXPECT_EQ(info.CMP_XCHG_8B(), (features >> 8 & 1) != 0);
  EXPECT_EQ(info.MMX(), (features >> 23 & 1) != 0);

  // The expectation depends on the machine: the brand and the extended flags are compared with
  // fresh answers on this vendor's processors and must be empty on others.
  if (std::string(vendor) == "AuthenticAMD") {
    __cpuid(0x80000000u, a, b, c, d);
    ASSERT_GE(a, 0x80000004u);
    char brand[49] = {};
    for (unsigned i = 0; i < 3; ++i) {
      __cpuid(0x80000002u + i, a, b, c, d);
      const unsigned part[4] = {a, b, c, d};
      // Each round fills the next 16 bytes; the array's 49th byte stays zero, so even a brand of
      // full length is terminated.
      std::memcpy(brand + 16 * i, part, 16);
    }
    EXPECT_EQ(info.CPUName(), brand);
    __cpuid(0x80000001u, a, b, c, d);
    EXPECT_EQ(info.SysCallAndSysRet(), (d >> 11 & 1) != 0);
    EXPECT_EQ(info.AMD3DNow(), (d >> 31 & 1) != 0);
  } else {
    EXPECT_EQ(info.CPUName(), "");
    EXPECT_FALSE(info.SysCallAndSysRet() || info.FPCond_MOVE_Instruct() || info.AMD3DNow());
  }
}

// Covers two kinds of read-only property. Some accept a write and drop it, so the value must be
// unchanged afterwards; others have no way to be written and throw.
TEST(CpuInfoObject, PublishedPropertiesReadTheProcessorAndIgnoreWrites) {
  TLUXCPUInfoObject info;
  EXPECT_EQ(GetStrProp(&info, "IDString"), info.IDString());
  EXPECT_EQ(GetOrdProp(&info, "Family"), info.Family());
  EXPECT_EQ(GetOrdProp(&info, "ExistCPUInfo"), 1);
  const bool mmx = info.MMX();
  // Writes the opposite of the current value, so a write that took effect could not go unnoticed
  // on any processor.
  SetOrdProp(&info, "MMX", !mmx);
  EXPECT_EQ(info.MMX(), mmx) << "accepted, nothing changed";
  SetStrProp(&info, "CPUName", "Imaginary 9000");
  EXPECT_NE(info.CPUName(), "Imaginary 9000");
  SetOrdProp(&info, "ExistCPUInfo", 0);
  EXPECT_TRUE(info.ExistCPUInfo());
  // These have no write accessor at all.
  EXPECT_THROW(SetOrdProp(&info, "FPU", 0), EPropertyError);
  EXPECT_THROW(SetOrdProp(&info, "Family", 9), EPropertyError);
  EXPECT_THROW(SetStrProp(&info, "IDString", "GenuineIntel"), EPropertyError);
}

}  // namespace
