/*
 * Turns Win32 queries about the version, display, keyboard, memory, registry, names, time zone and
 * version resource into plain values, replacing a failed query with a fixed fallback. The version
 * flags are the only state kept here: one record, built on first use, serves the Is... functions
 * and also picks the registry path in GetRegisteredOwnerInfo. Everything else asks again on each
 * call, so figures taken by separate calls may belong to different moments.
 */
#include "controls/system_procedures.h"

#include <cstring>
#include <vector>

#include "controls/library_messages.h"
#include "framework/classes.h"
#include "framework/format.h"
#include "framework/scope_guards.h"

namespace {

// All flags start false, so a failed version query reads as belonging to neither family.
struct OSFlags {
  bool Win9x = false, Win98 = false, WinNT = false, Win2000 = false, WinXP = false, PlusAvailable = false;
};

// The lambda runs once, when the static is first reached, and the language makes that
// initialisation thread-safe. Later calls return the same record.
const OSFlags& Flags() {
  static const OSFlags flags = [] {
    OSFlags f;
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) return f;
    // The major version as the packed version number gives it (its low byte).
    const DWORD major = GetVersion() & 0xFF;
    f.Win9x = info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    // Windows 95 reports 4.0 and Windows 98 reports 4.10, hence the limit of 10; a later member
    // such as 4.90 also counts as Win98.
    f.Win98 = f.Win9x && info.dwMinorVersion >= 10;
    f.WinNT = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // Both tests are exact: a 6.1 system has WinNT set but neither Win2000 nor WinXP.
    f.Win2000 = f.WinNT && major == 5 && info.dwMinorVersion == 0;
    f.WinXP = f.WinNT && major == 5 && info.dwMinorVersion == 1;
    if (f.WinNT) {
      f.PlusAvailable = true;
    } else if (f.Win9x) {
      BOOL plus = FALSE;
      // The call's return value is the answer here; `plus` is not read afterwards.
      f.PlusAvailable = SystemParametersInfoA(92 /* SPI_GETWINDOWSEXTENSION */, 1, &plus, 0) != 0;
    }
    return f;
  }();
  return flags;
}

// GetKeyState keeps the toggle in the lowest bit. It follows the calling thread's message queue,
// so the answer changes as that thread takes keyboard messages.
bool KeyToggledOn(int virtualKey) { return (GetKeyState(virtualKey) & 0xFF) == 1; }

// Clears the record and sets its size, which GetVersionExA needs to accept it, so callers may pass
// an uninitialised one. Use the fields only when this returns true.
bool BasicVersion(OSVERSIONINFOA& info) {
  info = OSVERSIONINFOA{};
  info.dwOSVersionInfoSize = sizeof info;
  return GetVersionExA(&info) != FALSE;
}

// GetFileVersionString indexes this table with kinds 0 to 6, so the order must not change.
const char* const VersionTexts[] = {"CompanyName",    "ProductName",     "ProductVersion", "LegalCopyright",
                                    "LegalTradeMarks", "FileDescription", "Comments"};

// Four upper-case digits with leading zeros, as version-resource block names need: 0x409 gives
// "0409".
std::string Hex4(unsigned value) { return Format("%.4X", {static_cast<int>(value & 0xFFFF)}); }

}  // namespace

bool IsWin9x() { return Flags().Win9x; }
bool IsWin98() { return Flags().Win98; }
bool IsWinNT() { return Flags().WinNT; }
bool IsWin2000() { return Flags().Win2000; }
bool IsWinXP() { return Flags().WinXP; }
bool IsPlusAvailable() { return Flags().PlusAvailable; }

uint8_t GetDisplayColorDepth() {
  const TReleaseDC screen(nullptr);
  if (!screen) return 0;
  // Planar modes spread a pixel over several planes: 1 bit on 4 planes is a depth of 4, 32 bits on
  // 1 plane is 32.
  return static_cast<uint8_t>(GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES));
}

int GetScreenSaverTimeout() {
  int seconds = 0;
  if (!SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &seconds, 0)) return 0;
  // Division drops the remainder: 90 seconds gives 1 and 59 gives 0, so 0 does not by itself mean
  // a failed query.
  return seconds / 60;
}

bool IsNumLockOn() { return KeyToggledOn(VK_NUMLOCK); }
bool IsCapsLockOn() { return KeyToggledOn(VK_CAPITAL); }
bool IsScrollLockOn() { return KeyToggledOn(VK_SCROLL); }

uint32_t GetOSVersionField(int index) {
  OSVERSIONINFOEXA info{};
  info.dwOSVersionInfoSize = sizeof info;
  // The extended record begins with the fields of the basic one, which allows the cast; the size
  // set above tells the system which of the two it is filling.
  if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return 0;
  switch (index) {
    case 0: return info.dwMajorVersion;
    case 1: return info.dwMinorVersion;
    case 2: return info.dwPlatformId;
    case 3: return info.dwBuildNumber;
    case 4: return info.wServicePackMajor;
    case 5: return info.wServicePackMinor;
    case 6: return info.wSuiteMask;
    case 7: return info.wProductType;
    default: return 0;
  }
}

uint16_t GetOSMajorVersion() {
  OSVERSIONINFOA info;
  return BasicVersion(info) ? static_cast<uint16_t>(info.dwMajorVersion) : 0;
}

uint16_t GetOSMinorVersion() {
  OSVERSIONINFOA info;
  return BasicVersion(info) ? static_cast<uint16_t>(info.dwMinorVersion) : 0;
}

// The Windows 95 family packs its version into the high word of the build number; the cast keeps
// only the low word. GetOSVersionField(3) returns the number uncut.
uint16_t GetOSBuildNumber() {
  OSVERSIONINFOA info;
  return BasicVersion(info) ? static_cast<uint16_t>(info.dwBuildNumber) : 0;
}

// Each half is a separate query and prints as 0 if it fails, so a complete failure gives "0.0".
std::string GetWindowsVersionText() {
  return Format("%d.%d", {static_cast<int>(GetOSMajorVersion()), static_cast<int>(GetOSMinorVersion())});
}

// Names the family, not the release: Windows 98 reads as "Windows 95", and XP as "Windows NT".
std::string GetPlatformName() {
  OSVERSIONINFOA info;
  if (!BasicVersion(info)) return SUnknown;
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s: return "Win32s";
    case VER_PLATFORM_WIN32_WINDOWS: return "Windows 95";
    case VER_PLATFORM_WIN32_NT: return "Windows NT";
    default: return SUnknown;
  }
}

void GetMemoryStatusValue(TLUXMemoryStatus& status) {
  status = TLUXMemoryStatus{};
  // Two 32-bit and seven 64-bit fields make 8 + 56 = 64 bytes. This is the record's own field;
  // each system query below gets the size of its own structure.
  status.Length = 64;
  // Looked up at run time: a system without the 64-bit query gets the 32-bit one below.
  using ExtendedQuery = BOOL(WINAPI*)(MEMORYSTATUSEX*);
  const auto extended =
      reinterpret_cast<ExtendedQuery>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GlobalMemoryStatusEx"));
  if (extended) {
    MEMORYSTATUSEX ex{};
    ex.dwLength = sizeof ex;
    // If the 64-bit query exists but fails, control falls through to the 32-bit one.
    if (extended(&ex)) {
      status.MemoryLoad = ex.dwMemoryLoad;
      status.TotalPhys = ex.ullTotalPhys;
      status.AvailPhys = ex.ullAvailPhys;
      status.TotalPageFile = ex.ullTotalPageFile;
      status.AvailPageFile = ex.ullAvailPageFile;
      status.TotalVirtual = ex.ullTotalVirtual;
      status.AvailVirtual = ex.ullAvailVirtual;
      status.AvailExtendedVirtual = ex.ullAvailExtendedVirtual;
      return;
    }
  }
  // This structure has no extended-virtual figure, so AvailExtendedVirtual keeps the 0 from the
  // reset above.
  MEMORYSTATUS basic{};
  basic.dwLength = sizeof basic;
  GlobalMemoryStatus(&basic);
  status.MemoryLoad = basic.dwMemoryLoad;
  status.TotalPhys = basic.dwTotalPhys;
  status.AvailPhys = basic.dwAvailPhys;
  status.TotalPageFile = basic.dwTotalPageFile;
  status.AvailPageFile = basic.dwAvailPageFile;
  status.TotalVirtual = basic.dwTotalVirtual;
  status.AvailVirtual = basic.dwAvailVirtual;
}

// Each generated function takes its own snapshot. Code that compares figures, such as free against
// total, should call GetMemoryStatusValue once and read both from that record.
#define LUX_MEMORY_FIGURE(Name, Type, Field) \
  Type Name() {                              \
    TLUXMemoryStatus status;                 \
    GetMemoryStatusValue(status);            \
    return static_cast<Type>(status.Field);  \
  }
// The load is a percentage from 0 to 100, so a byte holds it.
LUX_MEMORY_FIGURE(GetMemoryLoad, uint8_t, MemoryLoad)
LUX_MEMORY_FIGURE(GetTotalPhysicalMemory, uint64_t, TotalPhys)
LUX_MEMORY_FIGURE(GetFreePhysicalMemory, uint64_t, AvailPhys)
LUX_MEMORY_FIGURE(GetTotalPageFile, uint64_t, TotalPageFile)
LUX_MEMORY_FIGURE(GetFreePageFile, uint64_t, AvailPageFile)
LUX_MEMORY_FIGURE(GetTotalVirtualMemory, uint64_t, TotalVirtual)
LUX_MEMORY_FIGURE(GetFreeVirtualMemory, uint64_t, AvailVirtual)
LUX_MEMORY_FIGURE(GetFreeExtendedVirtualMemory, uint64_t, AvailExtendedVirtual)
#undef LUX_MEMORY_FIGURE

int GetProcessorCount() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return static_cast<int>(info.dwNumberOfProcessors);
}

std::string GetProcessorName() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  // A type without a case gives its bare number: 8664 gives "8664", while 4000 gives "Mips R4000".
  switch (info.dwProcessorType) {
    case 386: return "Intel 386";
    case 486: return "Intel 486";
    case 586: return "Intel Pentium";
    case 2000:
    case 3000:
    case 4000: return "Mips R" + std::to_string(info.dwProcessorType);
    case 21064: return "Alpha 21064";
    default: return std::to_string(info.dwProcessorType);
  }
}

int GetFreeSystemResources16(int) {
  // The figure lives in the 16-bit user module of the Windows 95 family, reached through a
  // thunk that no other system has; elsewhere the answer is 0.
  return 0;
}

// The list is emptied first, so it stays empty when the system returns no block.
void GetEnvironmentList(TStrings& list) {
  list.Clear();
  char* block = GetEnvironmentStringsA();
  if (!block) return;
  WithinUpdate(list, [&] {
    // The block holds zero-terminated strings back to back, ended by an empty one. For "A=1",
    // "B=2" each step moves 3 + 1 characters, and the loop stops at the final zero.
    for (const char* entry = block; *entry; entry += std::char_traits<char>::length(entry) + 1) list.Add(entry);
  });
  FreeEnvironmentStringsA(block);
}

std::string GetRegisteredOwnerInfo(const std::string& valueName) {
  const std::string path =
      std::string("SOFTWARE\\Microsoft\\") + (IsWinNT() ? "Windows NT" : "Windows") + "\\CurrentVersion";
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return SUnknown;
  const TRegCloseKey close(key);
  std::string value;
  DWORD type = 0, size = 0;
  // The first call only asks for type and size. A missing, empty or non-text value leaves the
  // result empty, which differs from the SUnknown given when the key cannot be opened.
  if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
    // Registry text need not be stored with a terminating zero; the extra zeroed byte guarantees
    // one for the assignment below.
    std::vector<char> buffer(size + 1, '\0');
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
        ERROR_SUCCESS)
      value = buffer.data();
  }
  return value;
}

std::string GetComputerNameText() {
  char buffer[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = sizeof buffer;
  if (!GetComputerNameA(buffer, &size)) return SUnknown;
  // On success GetComputerNameA's size leaves out the terminating zero, so nothing is subtracted,
  // unlike in GetCurrentUserName.
  return std::string(buffer, size);
}

std::string GetCurrentUserName() {
  char buffer[64];
  DWORD size = 63;
  // The reported size counts the terminating zero.
  if (!GetUserNameA(buffer, &size) || size == 0) return SUnknown;
  return std::string(buffer, size - 1);
}

LANGID GetDefaultLanguageID() { return GetSystemDefaultLangID(); }

std::string GetStandardTimeName() {
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return std::string();
  // The name field is 32 two-byte characters, 64 bytes, so the buffer has 128 bytes: room for four
  // per character. The -1 below converts the terminating zero too, which is why the result drops
  // one from the length.
  char buffer[2 * sizeof zone.StandardName];
  const int length = WideCharToMultiByte(CP_ACP, 0, zone.StandardName, -1, buffer, sizeof buffer, nullptr, nullptr);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length - 1)) : std::string();
}

int GetUtcBias() {
  TIME_ZONE_INFORMATION zone{};
  if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
  // Bias is what must be added to local time to reach UTC: a zone one hour ahead gives -60. The
  // separate daylight adjustment is not included.
  return zone.Bias;
}

std::string GetFileVersionString(int kind) {
  if (kind < 0 || kind > 9) return std::string();
  char path[MAX_PATH];
  const DWORD pathLength = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length equal to the buffer size means the path was cut off.
  if (pathLength == 0 || pathLength >= MAX_PATH) return std::string();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &handle);
  if (size == 0) return std::string();
  // The pointers VerQueryValueA returns below point into this buffer, so results are copied out
  // before it goes away.
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path, 0, size, data.data())) return std::string();

  if (kind <= 6) {
    // Language 0409 (US English) with code page 04E4 (1252) is used when the resource lists no
    // translation.
    std::string prefix = "\\StringFileInfo\\040904E4\\";
    WORD* translation = nullptr;
    UINT translationSize = 0;
    // The table holds pairs of 16-bit language and code page, so 4 bytes are the least that is
    // usable; only the first pair counts. 0x0407 and 0x04B0 select the block "040704B0".
    if (VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                       &translationSize) &&
        translation && translationSize >= 4)
      prefix = "\\StringFileInfo\\" + Hex4(translation[0]) + Hex4(translation[1]) + "\\";
    char* text = nullptr;
    UINT textSize = 0;
    const std::string query = prefix + VersionTexts[kind];
    if (!VerQueryValueA(data.data(), query.c_str(), reinterpret_cast<void**>(&text), &textSize) || !text)
      return std::string();
    // Stops at the first zero but never reads past the reported size.
    return std::string(text, strnlen(text, textSize));
  }

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
      fixedSize < sizeof(VS_FIXEDFILEINFO))
    return std::string();
  const std::string a = std::to_string(HIWORD(fixed->dwFileVersionMS));
  const std::string b = std::to_string(LOWORD(fixed->dwFileVersionMS));
  const std::string c = std::to_string(HIWORD(fixed->dwFileVersionLS));
  const std::string d = std::to_string(LOWORD(fixed->dwFileVersionLS));
  if (kind == 7) return a + "." + b;
  if (kind == 8) return a + "." + b + "." + c + "." + d;
  return a + "." + b + " (Build " + c + "." + d + ")";
}
