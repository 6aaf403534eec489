/*
 * Checks the system query functions by comparing their answers with what the Windows API, the
 * registry, the environment and, for memory, the Linux host report by another route. Some tests
 * first plant a value (a registry entry, an environment variable, a screen saver timeout), read it
 * back through the function under test and then take it away or put the old one back. The tests
 * share no state among themselves, but those that plant values change settings outside their own
 * variables.
 */
#include "gtest_win.h"

#include <windows.h>

#include <cstdlib>
#include <string>

#include "controls/library_messages.h"
#include "controls/system_procedures.h"
#include "framework/classes.h"

namespace {

// MemTotal of the Linux system under Wine, in bytes (0 when it cannot be read).
uint64_t LinuxMemTotal() {
  HANDLE file = CreateFileA("Z:\\proc\\meminfo", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  // Zero-filled, and the read below asks for one byte less than its size, so the text stays
  // terminated for strstr even if the read fails or fills the buffer.
  char buffer[4096] = {0};
  DWORD read = 0;
  ReadFile(file, buffer, sizeof buffer - 1, &read, nullptr);
  CloseHandle(file);
  const char* line = strstr(buffer, "MemTotal:");
  // Skips the 9 characters of "MemTotal:"; strtoull passes over the blanks and stops at the unit.
  // The figure is in units of 1024 bytes, so 2048 would give 2097152.
  return line ? std::strtoull(line + 9, nullptr, 10) * 1024 : 0;
}

TEST(SystemProcedures, MemoryFiguresAreRightAboveFourGigabytes) {
  TLUXMemoryStatus status;
  GetMemoryStatusValue(status);
  EXPECT_EQ(status.Length, 64u);
  EXPECT_LE(status.MemoryLoad, 100u);
  EXPECT_GT(status.TotalPhys, 0u);
  EXPECT_LE(status.AvailPhys, status.TotalPhys);
  EXPECT_LE(status.AvailVirtual, status.TotalVirtual);
  // The 32-bit query caps every figure below 4 GB; a 64-bit process has far more address
  // space than that.
  EXPECT_GT(status.TotalVirtual, 0xFFFFFFFFull);
  // Comes last because GTEST_SKIP leaves the test at once: the checks above still run where the
  // Linux figure cannot be had. The two totals may differ by 2 percent of the Linux one.
  const uint64_t linux = LinuxMemTotal();
  if (linux == 0) GTEST_SKIP() << "the Linux memory total cannot be read here";
  EXPECT_NEAR(static_cast<double>(GetTotalPhysicalMemory()), static_cast<double>(linux), linux * 0.02);
}

TEST(SystemProcedures, VersionResourceValues) {
  // The test program's version resource (fixtures/controls_fixtures.rc) is in German (0407),
  // so the texts are found only through its translation entry.
  const char* expected[] = {"Orchid Test Works",     "Reel Probe",      "2.4 beta",
                            "(c) 2026 Nobody",       "Probe(tm)",       "Control library tests",
                            "not for release",       "7.31",            "7.31.402.5003",
                            "7.31 (Build 402.5003)"};
  // The kind is the index into the expected texts, so their order is part of the check. Numbers
  // just outside 0 to 9 must give an empty text.
  for (int kind = 0; kind <= 9; ++kind) EXPECT_EQ(GetFileVersionString(kind), expected[kind]) << kind;
  EXPECT_EQ(GetFileVersionString(10), "");
  EXPECT_EQ(GetFileVersionString(-1), "");
}

TEST(SystemProcedures, MessagesAreTheProgramsStringResources) {
  struct Case {
    TLUXMessageId Id;
    const char* Text;
  };
  const Case cases[] = {
      {SLUXAvailableMemory, "Available Memory:"},
      {SLUXSystemResources, "System Resources:"},
      {SLUXOrCompatible, "or compatible"},
      {SLUXPlatformCpu, "Platform, CPU:"},
      {SLUXFree, "free"},
      {SLUXOneInstance, "Invalid owner (<>TForm) or second instance on a form"},
      {SLUXIntervalNotCompatible, "Interval not compatible with MinInterval property!"},
      {SLUXInfo, "Info "},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadLibraryMessage(c.Id), c.Text);
  // An identifier without a text must still give something readable that carries its number.
  EXPECT_EQ(LoadLibraryMessage(static_cast<TLUXMessageId>(65100)), "(message 65100)");
}

TEST(SystemProcedures, OperatingSystemFacts) {
  // Wine presents itself as the NT family.
  EXPECT_TRUE(IsWinNT());
  EXPECT_FALSE(IsWin9x());
  EXPECT_FALSE(IsWin98());
  EXPECT_TRUE(IsPlusAvailable());
  EXPECT_EQ(GetPlatformName(), "Windows NT");
  EXPECT_EQ(GetOSVersionField(2), 2u);
  // Field 0 and the major version must agree, while a field number of 8 is answered with 0.
  EXPECT_EQ(GetOSVersionField(0), GetOSMajorVersion());
  EXPECT_EQ(GetOSVersionField(8), 0u);
  EXPECT_EQ(GetWindowsVersionText(), std::to_string(GetOSMajorVersion()) + "." + std::to_string(GetOSMinorVersion()));
  EXPECT_EQ(GetFreeSystemResources16(0), 0) << "a figure of the Windows 95 family only";
  // A 64-bit processor is none of the named ones: its type number is the answer.
  EXPECT_EQ(GetProcessorName(), "8664");
  EXPECT_GE(GetProcessorCount(), 1);
}

TEST(SystemProcedures, NamesComeWithoutTheTerminatingZero) {
  char user[256];
  DWORD size = sizeof user;
  ASSERT_TRUE(GetUserNameA(user, &size));
  // GetUserNameA counts the terminating zero in the size it returns and GetComputerNameA does not.
  // Building the expected string from the buffer stops at the zero, so a function that took the
  // wrong count would differ in length.
  EXPECT_EQ(GetCurrentUserName(), std::string(user));
  char computer[64];
  // The first call overwrote size with the length of the user name, so it has to be set again.
  size = sizeof computer;
  ASSERT_TRUE(GetComputerNameA(computer, &size));
  EXPECT_EQ(GetComputerNameText(), std::string(computer));
}

TEST(SystemProcedures, RegisteredOwnerInfoReadsTheCurrentVersionKey) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // An array, not a pointer, so that sizeof below gives 18: 17 characters and the terminating zero
  // that belongs to REG_SZ data.
  const char organisation[] = "Lantern Reels Ltd";
  RegSetValueExA(key, "RegisteredOrganization", 0, REG_SZ, reinterpret_cast<const BYTE*>(organisation),
                 sizeof organisation);
  EXPECT_EQ(GetRegisteredOwnerInfo("RegisteredOrganization"), organisation);
  // With the value gone but the key still there, the function must answer with an empty text.
  RegDeleteValueA(key, "RegisteredOrganization");
  RegCloseKey(key);
  EXPECT_EQ(GetRegisteredOwnerInfo("RegisteredOrganization"), "");
}

TEST(SystemProcedures, EnvironmentListHoldsEveryVariable) {
  SetEnvironmentVariableA("LUX_PROBE_VARIABLE", "reels=5");
  TStringList list;
  // The list is filled beforehand to show that the function replaces the contents and does not
  // append to them.
  list.Add("stale line");
  GetEnvironmentList(list);
  EXPECT_EQ(list.IndexOf("stale line"), -1);
  // The value itself holds an equals sign, so the whole line must survive and not be cut at the
  // second one.
  EXPECT_GE(list.IndexOf("LUX_PROBE_VARIABLE=reels=5"), 0);
  // A null value removes the variable from the process, so later tests do not see it.
  SetEnvironmentVariableA("LUX_PROBE_VARIABLE", nullptr);
}

TEST(SystemProcedures, ScreenSaverTimeoutInWholeMinutes) {
  int saved = 0;
  SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &saved, 0);
  // Seconds are divided by 60 and the rest is dropped: 119 gives 1 and 59 gives 0. The last
  // argument of 0 in the calls keeps the change out of the user profile.
  for (const auto& [seconds, minutes] : {std::pair{600, 10}, std::pair{119, 1}, std::pair{59, 0}}) {
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVETIMEOUT, seconds, nullptr, 0));
    EXPECT_EQ(GetScreenSaverTimeout(), minutes) << seconds;
  }
  SystemParametersInfoA(SPI_SETSCREENSAVETIMEOUT, saved, nullptr, 0);
}

}  // namespace
