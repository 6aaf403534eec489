// What the control library asks the operating system about the machine: the version flags that
// choose code paths, and the facts the system-information component and the about box show.
//
// The version flags are read once, the first time one is asked for, and never change. Every
// other procedure asks the system afresh on each call. None of them raises: a failed query
// gives "(Unknown)" where a name is asked for, the empty text for version values and 0 for
// numbers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class TStrings;

// The Windows 95 family (platform id 1), and within it Windows 98 (minor version 10 or more).
bool IsWin9x();
bool IsWin98();
// The NT family (platform id 2), and within it Windows 2000 (5.0) and XP (5.1).
bool IsWinNT();
bool IsWin2000();
bool IsWinXP();
// Always true on the NT family; on the Windows 95 family when the desktop extension package is
// installed.
bool IsPlusAvailable();

// Bits per pixel of the display (bits per pixel times planes).
uint8_t GetDisplayColorDepth();
// Screen-saver time-out in whole minutes.
int GetScreenSaverTimeout();
// True while the lock key is toggled on.
bool IsNumLockOn();
bool IsCapsLockOn();
bool IsScrollLockOn();

// From the extended version record: 0 major, 1 minor, 2 platform id, 3 build, 4 service-pack
// major, 5 service-pack minor, 6 suite mask, 7 product type; 0 when the query fails or the
// index is above 7.
uint32_t GetOSVersionField(int index);
uint16_t GetOSMajorVersion();
uint16_t GetOSMinorVersion();
uint16_t GetOSBuildNumber();
// "%d.%d" of the major and minor version.
std::string GetWindowsVersionText();
// "Win32s", "Windows 95", "Windows NT" by platform id, else "(Unknown)".
std::string GetPlatformName();

// The memory record. Length is set to 64 before the query; the counts are bytes.
struct TLUXMemoryStatus {
  uint32_t Length;
  uint32_t MemoryLoad;
  uint64_t TotalPhys;
  uint64_t AvailPhys;
  uint64_t TotalPageFile;
  uint64_t AvailPageFile;
  uint64_t TotalVirtual;
  uint64_t AvailVirtual;
  uint64_t AvailExtendedVirtual;
};
// Fills the record through the system's 64-bit memory query, so that figures above 4 GB are
// right on every system that has it; the 32-bit query, widened, only where it is missing.
void GetMemoryStatusValue(TLUXMemoryStatus& status);
uint8_t GetMemoryLoad();
uint64_t GetTotalPhysicalMemory();
uint64_t GetFreePhysicalMemory();
uint64_t GetTotalPageFile();
uint64_t GetFreePageFile();
uint64_t GetTotalVirtualMemory();
uint64_t GetFreeVirtualMemory();
uint64_t GetFreeExtendedVirtualMemory();

int GetProcessorCount();
// "Intel 386", "Intel 486", "Intel Pentium", "Mips R2000"..., "Alpha 21064", or the system's
// processor-type number in decimal.
std::string GetProcessorName();
// The free system (kind 0), GDI (1) or user (2) resources in percent: a figure only the
// Windows 95 family has, through its 16-bit user module; 0 everywhere else.
int GetFreeSystemResources16(int kind);

// Empties the list and adds the process's environment strings ("name=value") in the system's
// order.
void GetEnvironmentList(TStrings& list);
// "RegisteredOrganization" or "RegisteredOwner" of the system's CurrentVersion key;
// "(Unknown)" when the key cannot be opened.
std::string GetRegisteredOwnerInfo(const std::string& valueName);
std::string GetComputerNameText();
std::string GetCurrentUserName();
LANGID GetDefaultLanguageID();
// The name of the local standard time, and the difference between UTC and local time in
// minutes, as the system's time settings give them.
std::string GetStandardTimeName();
int GetUtcBias();

// A value of the program's own version resource: kinds 0..6 the texts "CompanyName",
// "ProductName", "ProductVersion", "LegalCopyright", "LegalTradeMarks", "FileDescription",
// "Comments"; 7 the file version as "a.b", 8 as "a.b.c.d", 9 as "a.b (Build c.d)". The empty
// text when the program has no version resource or not that value.
std::string GetFileVersionString(int kind);
