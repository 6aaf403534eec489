// The system-information component: every published property read by name against what the
// system answers when asked directly here, writes that would change a system setting, and the
// component in a stored form.
#include "gtest_win.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/sys_info.h"
#include "framework/filer.h"
#include "framework/forms.h"
#include "framework/printers.h"

namespace {

// SystemSettingNotChanged is a plain function pointer, so the lambda put into it can capture
// nothing and needs a place with static lifetime to write to. The list therefore lives on from
// test to test and has to be emptied in SetUp.
std::vector<std::string>& Refused() {
  static std::vector<std::string> names;
  return names;
}

// Records the settings the component was asked to change instead of writing them to the debug
// channel.
class SysInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook is global: the old one is saved before it is replaced, and TearDown puts it back
    // for the tests that follow.
    saved_ = SystemSettingNotChanged;
    Refused().clear();
    SystemSettingNotChanged = [](const std::string& property) { Refused().push_back(property); };
  }
  void TearDown() override { SystemSettingNotChanged = saved_; }

  // Built together with the fixture, so before SetUp installs the hook; a report made during
  // construction would not be recorded.
  TLUXSysInfo info{nullptr};

 private:
  void (*saved_)(const std::string&) = nullptr;
};

std::string WindowsFolder() {
  char path[MAX_PATH];
  // The call returns the length without the terminating zero, which is just the count the string
  // needs. A failure returns 0 and so gives an empty text.
  return std::string(path, GetWindowsDirectoryA(path, MAX_PATH));
}
std::string SystemFolder() {
  char path[MAX_PATH];
  return std::string(path, GetSystemDirectoryA(path, MAX_PATH));
}
std::string TempFolder() {
  char path[MAX_PATH];
  // Takes the length first and the buffer second, the other way round from the two calls above.
  // The path comes back with a trailing backslash, which the property is expected to keep.
  return std::string(path, GetTempPathA(MAX_PATH, path));
}
std::string ComputerName() {
  char name[64];
  DWORD size = sizeof name;
  // The size goes in as the room in the buffer and comes back as the length without the
  // terminator, so it can serve as the count.
  return GetComputerNameA(name, &size) ? std::string(name, size) : std::string();
}
std::string UserName() {
  char name[256];
  DWORD size = sizeof name;
  // Here the returned size includes the terminator, unlike that of GetComputerNameA. The text is
  // therefore read up to its zero; using size would append a zero character.
  return GetUserNameA(name, &size) ? std::string(name) : std::string();
}
std::string LocaleText(LCID locale, LCTYPE item) {
  char text[512] = {};
  // The result counts the terminator, so an item that exists but is empty gives 1 and an empty
  // text. Only a failed query gives 0 and the marker.
  return GetLocaleInfoA(locale, item, text, sizeof text) > 0 ? std::string(text) : std::string("(none)");
}
bool Parameter(UINT action) {
  // The system writes a whole BOOL through the pointer, so a bool would be too small; the value is
  // narrowed only on return.
  BOOL value = FALSE;
  EXPECT_TRUE(SystemParametersInfoA(action, 0, &value, 0)) << action;
  return value != FALSE;
}
int IntParameter(UINT action) {
  int value = 0;
  EXPECT_TRUE(SystemParametersInfoA(action, 0, &value, 0)) << action;
  return value;
}
MEMORYSTATUSEX Memory() {
  MEMORYSTATUSEX status{};
  // The query fails unless the structure's size is filled in first.
  status.dwLength = sizeof status;
  EXPECT_TRUE(GlobalMemoryStatusEx(&status));
  return status;
}

TEST_F(SysInfoTest, TextsAndNumbersAreWhatTheSystemSays) {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  ASSERT_TRUE(GetVersionExA(&version));
  TIME_ZONE_INFORMATION zone{};
  ASSERT_NE(GetTimeZoneInformation(&zone), TIME_ZONE_ID_INVALID);
  char zoneName[64] = {};
  // The length -1 converts up to and including the terminator. The standard name is the one
  // compared, even while daylight saving is in force.
  WideCharToMultiByte(CP_ACP, 0, zone.StandardName, -1, zoneName, sizeof zoneName, nullptr, nullptr);
  char language[256] = {};
  VerLanguageNameA(GetSystemDefaultLangID(), language, 255);
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
  // Colour depth is bits per pixel times planes: 32 bits in one plane give 32. Both figures are
  // read before the context is released.
  const int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);

  struct Case {
    const char* Property;
    std::string Expected;
  };
  // Expectations are text because GetPropValue answers in text: numbers in decimal, a switch as
  // "True". Of the build number only the low 16 bits count. The zone's bias is in minutes, with
  // UTC = local time + bias, so a zone one hour ahead of UTC gives "-60".
  const Case cases[] = {
      {"CurrentUser", UserName()},
      {"Computername", ComputerName()},
      {"VersionWIN", std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion)},
      {"BuildNumber", std::to_string(version.dwBuildNumber & 0xFFFF)},
      {"Platform", "Windows NT"},
      {"WinPath", WindowsFolder()},
      {"WinSysPath", SystemFolder()},
      {"TempPath", TempFolder()},
      {"ProcessorType", std::to_string(system.dwProcessorType)},
      {"ProcessorNumber", std::to_string(system.dwNumberOfProcessors)},
      {"DefaultLanguageID", std::to_string(GetSystemDefaultLangID())},
      {"DefaultLanguageString", language},
      {"TimeZone", zoneName},
      {"TimeZoneDiff", std::to_string(zone.Bias)},
      {"ScreenWidth", std::to_string(GetSystemMetrics(SM_CXSCREEN))},
      {"ScreenHeight", std::to_string(GetSystemMetrics(SM_CYSCREEN))},
      {"ScreenPPi", std::to_string(pixelsPerInch)},
      {"ColorDepth", std::to_string(depth)},
      {"PlusAvailable", "True"},
      // A figure the NT family does not have reads as none free.
      {"FreeGdiRes", "0 %"},
      {"FreeUsrRes", "0 %"},
      {"FreeSysRes", "0 %"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPropValue(&info, c.Property), c.Expected) << c.Property;
  // If the name could not be read, both sides of its row could be empty and still match; this
  // rules that out.
  EXPECT_FALSE(info.Computername().empty());
  EXPECT_EQ(info.ProcessorType(), "8664") << "a 64-bit processor is none of the named ones";
}

TEST_F(SysInfoTest, MemoryInKilobytesFromTheSixtyFourBitQuery) {
  const MEMORYSTATUSEX before = Memory();
  const int64_t physTotal = GetOrdProp(&info, "MemPhysTotal");
  const int64_t physFree = GetOrdProp(&info, "MemPhysFree");
  const int64_t virtTotal = GetOrdProp(&info, "MemVirtTotal");
  const int64_t virtFree = GetOrdProp(&info, "MemVirtFree");
  const int64_t pageTotal = GetOrdProp(&info, "MemPageTotal");
  const int64_t pageFree = GetOrdProp(&info, "MemPageFree");
  const std::string load = info.MemoryLoaded();
  const MEMORYSTATUSEX after = Memory();

  // Totals are compared exactly, unlike the free figures further down. Dividing by 1024 drops the
  // odd bytes, and in this unit the 2^32 bytes of a 32-bit address space are 4194304, the bound
  // used below.
  EXPECT_EQ(physTotal, static_cast<int64_t>(before.ullTotalPhys / 1024));
  EXPECT_EQ(virtTotal, static_cast<int64_t>(before.ullTotalVirtual / 1024));
  EXPECT_EQ(pageTotal, static_cast<int64_t>(before.ullTotalPageFile / 1024));
  // A 64-bit process's address space is far beyond what 32 bits count.
  EXPECT_GT(virtTotal, int64_t{4194304});
  EXPECT_EQ(GetOrdProp(&info, "MemVirtExtended"), static_cast<int64_t>(before.ullAvailExtendedVirtual / 1024));
  // Free figures move with the machine: between the two direct reads, give or take what other
  // programs on a busy machine took or gave back meanwhile.
  const auto within = [](int64_t value, uint64_t a, uint64_t b, uint64_t total) {
    // The slack is a tenth of the total: with 16 GB that is 16777216 / 10 = 1677721 KB on either
    // side.
    const int64_t slack = static_cast<int64_t>(total / 1024 / 10);
    // The quotient is made signed before the slack is taken off. With little memory free the bound
    // drops below zero, and an unsigned one would wrap to a huge value that no reading reaches.
    const int64_t low = static_cast<int64_t>(std::min(a, b) / 1024) - slack;
    const int64_t high = static_cast<int64_t>(std::max(a, b) / 1024) + slack;
    return value >= low && value <= high;
  };
  EXPECT_TRUE(within(physFree, before.ullAvailPhys, after.ullAvailPhys, before.ullTotalPhys)) << physFree;
  EXPECT_TRUE(within(virtFree, before.ullAvailVirtual, after.ullAvailVirtual, before.ullTotalVirtual)) << virtFree;
  EXPECT_TRUE(within(pageFree, before.ullAvailPageFile, after.ullAvailPageFile, before.ullTotalPageFile)) << pageFree;
  // One digit and the two characters " %" are the least there can be. On a text shorter than two
  // characters the subtraction below would wrap and substr would throw.
  ASSERT_GE(load.size(), 3u);
  EXPECT_EQ(load.substr(load.size() - 2), " %");
  // Reading stops at the blank, so "37 %" gives 37.
  const int percent = std::stoi(load);
  // The load is an unsigned DWORD. Made an int first, a load of 5 gives a lower bound of -5
  // instead of wrapping.
  EXPECT_GE(percent, static_cast<int>(std::min(before.dwMemoryLoad, after.dwMemoryLoad)) - 10);
  EXPECT_LE(percent, static_cast<int>(std::max(before.dwMemoryLoad, after.dwMemoryLoad)) + 10);
}

TEST_F(SysInfoTest, SwitchesFollowTheSystemParameters) {
  // Each parameter is set both ways directly, so a switch reading the wrong parameter or a stale
  // value is caught; the machine's values are put back afterwards.
  struct Case {
    const char* Property;
    UINT Get;
    UINT Set;
  };
  const Case cases[] = {{"WarningBeep", SPI_GETBEEP, SPI_SETBEEP},
                        {"ScreenSaveActive", SPI_GETSCREENSAVEACTIVE, SPI_SETSCREENSAVEACTIVE},
                        {"FontSmoothing", SPI_GETFONTSMOOTHING, SPI_SETFONTSMOOTHING},
                        {"DragFullWindows", SPI_GETDRAGFULLWINDOWS, SPI_SETDRAGFULLWINDOWS},
                        {"SnapToDefaultButton", SPI_GETSNAPTODEFBUTTON, SPI_SETSNAPTODEFBUTTON}};
  for (const Case& c : cases) {
    const bool saved = Parameter(c.Get);
    // One of the two values differs from the saved one, so at least one round makes a real change.
    for (bool value : {true, false}) {
      // For these parameters the new value travels in the second argument. The final 0 keeps the
      // change out of the user profile and sends no broadcast to other windows.
      ASSERT_TRUE(SystemParametersInfoA(c.Set, value, nullptr, 0)) << c.Property;
      EXPECT_EQ(GetOrdProp(&info, c.Property), value ? 1 : 0) << c.Property;
    }
    SystemParametersInfoA(c.Set, saved, nullptr, 0);
  }

  // Wine keeps no animation setting (it accepts a change and answers "off" ever after): the
  // switch can only be held against the system's answer.
  ANIMATIONINFO animation{sizeof animation, 7};
  // The structure's size must be filled in beforehand. The 7 is only a starting value that the
  // answer replaces, and any answer other than 0 counts as on.
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETANIMATION, sizeof animation, &animation, 0));
  EXPECT_EQ(GetOrdProp(&info, "WindowAnimation"), animation.iMinAnimate != 0 ? 1 : 0);

  const int savedDelay = IntParameter(SPI_GETKEYBOARDDELAY);
  const int savedSpeed = IntParameter(SPI_GETKEYBOARDSPEED);
  // Delay runs from 0 to 3 and speed from 0 to 31, so both values are valid, and they differ
  // enough for a mix-up to show. Both old values are read before either is changed.
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETKEYBOARDDELAY, 2, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfoA(SPI_SETKEYBOARDSPEED, 27, nullptr, 0));
  EXPECT_EQ(GetOrdProp(&info, "KeyboardDelay"), 2);
  EXPECT_EQ(GetOrdProp(&info, "KeyboardSpeed"), 27);
  SystemParametersInfoA(SPI_SETKEYBOARDDELAY, savedDelay, nullptr, 0);
  SystemParametersInfoA(SPI_SETKEYBOARDSPEED, savedSpeed, nullptr, 0);

  // The lowest bit of the key state is the toggle. The bit for a key held down lies above the low
  // byte and is masked out, so a lock that is on gives 1.
  for (const auto& [property, key] : {std::pair{"NumLockState", VK_NUMLOCK}, std::pair{"CapsLockState", VK_CAPITAL},
                                      std::pair{"ScrollLockState", VK_SCROLL}})
    EXPECT_EQ(GetOrdProp(&info, property), (GetKeyState(key) & 0xFF) == 1 ? 1 : 0) << property;
}

// Every locale item by its number, so that a property reading the wrong item is caught.
struct LocaleCase {
  const char* Property;
  LCTYPE Item;
};
const LocaleCase LocaleCases[] = {
    {"LocaleCalendarType", 0x1009},    {"LocaleCurrencyDigits", 0x19},         {"LocaleICurrency", 0x1B},
    {"LocaleDigits", 0x11},            {"LocaleFirstDayOfWeek", 0x100C},       {"LocaleFirstWeekOfYear", 0x100D},
    {"LocaleZero", 0x12},              {"LocaleMeasureSystem", 0x0D},          {"LocaleNegativeCurrencyFormat", 0x1C},
    {"LocaleNegativeNumberFormat", 0x1010}, {"LocaleTime", 0x23},           {"LocaleMorningSymbol", 0x28},
    {"LocaleAfternoonSymbol", 0x29},   {"LocaleCurrencySymbol", 0x14},         {"LocaleDateSeparator", 0x1D},
    {"LocaleDecimalSeparator", 0x0E},  {"LocaleNumericGrouping", 0x10},        {"LocaleListSeparator", 0x0C},
    {"LocaleLongDateFormat", 0x20},    {"LocaleMonthDecimalSeparator", 0x16},  {"LocaleCurrencyGrouping", 0x18},
    {"LocaleThousandSeparator", 0x17}, {"LocaleNegativeSign", 0x51},           {"LocalePositiveSign", 0x50},
    {"LocaleShortDateFormat", 0x1F},   {"LocaleThousand", 0x0F},               {"LocaleTimeSeparator", 0x1E},
    {"LocaleShortTimeFormat", 0x1003},
};

TEST_F(SysInfoTest, LocaleItemsAreTheCallingThreadsOwn) {
  const LCID saved = GetThreadLocale();
  // German numbers and dates differ from the English ones in most separators and formats.
  const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
  // One component serves both rounds, so a value remembered from the first locale would show in
  // the second. German has to come last: the thread is still in it when the comma is checked after
  // the loop.
  for (LCID locale : {saved, german}) {
    ASSERT_TRUE(SetThreadLocale(locale));
    for (const LocaleCase& c : LocaleCases) {
      // An item that exists but is empty stays an empty text; only the failure marker of
      // LocaleText is exchanged for kNoLocaleValue.
      std::string expected = LocaleText(locale, c.Item);
      // An item without a value reads as the component's stand-in text.
      if (expected == "(none)") expected = kNoLocaleValue;
      EXPECT_EQ(GetPropValue(&info, c.Property), expected) << c.Property << " in locale " << locale;
    }
  }
  EXPECT_EQ(info.LocaleDecimalSeparator(), ",");
  SetThreadLocale(saved);
}

TEST_F(SysInfoTest, WritesLeaveTheSystemAsItIsAndSaySoOnlyForAChange) {
  // Read straight from the system, so that the comparisons after the writes do not depend on the
  // component being tested.
  const int delay = IntParameter(SPI_GETKEYBOARDDELAY);
  const int speed = IntParameter(SPI_GETKEYBOARDSPEED);
  const bool beep = Parameter(SPI_GETBEEP);
  const bool numLock = (GetKeyState(VK_NUMLOCK) & 0xFF) == 1;
  const std::string decimal = LocaleText(GetThreadLocale(), LOCALE_SDECIMAL);

  // The values in force: nothing to change, nothing said.
  SetPropValue(&info, "KeyboardDelay", std::to_string(delay));
  SetPropValue(&info, "WarningBeep", beep ? "True" : "False");
  SetPropValue(&info, "NumLockState", numLock ? "True" : "False");
  SetPropValue(&info, "LocaleDecimalSeparator", decimal);
  EXPECT_TRUE(Refused().empty());

  // Other values: each one said once, none of them made.
  SetPropValue(&info, "KeyboardDelay", std::to_string((delay + 1) % 4));
  // The remainder keeps the new value in range and still different: a speed of 31 gives 36 % 32 =
  // 4, and a delay of 3 gives 0.
  SetPropValue(&info, "KeyboardSpeed", std::to_string((speed + 5) % 32));
  SetPropValue(&info, "WarningBeep", beep ? "False" : "True");
  SetPropValue(&info, "NumLockState", numLock ? "False" : "True");
  info.SetWindowAnimation(!info.WindowAnimation());
  info.SetSnapToDefaultButton(!info.SnapToDefaultButton());
  SetPropValue(&info, "LocaleDecimalSeparator", "#");
  // Far longer than the 512 bytes LocaleText has room for, yet it must be reported once like any
  // other change.
  info.SetLocaleLongDateFormat(std::string(3000, 'd'));
  // The names stand in the order of the writes above. A setter that reported twice, or not at all,
  // would break the match.
  EXPECT_EQ(Refused(), (std::vector<std::string>{"KeyboardDelay", "KeyboardSpeed", "WarningBeep", "NumLockState",
                                                  "WindowAnimation", "SnapToDefaultButton", "LocaleDecimalSeparator",
                                                  "LocaleLongDateFormat"}));
  EXPECT_EQ(IntParameter(SPI_GETKEYBOARDDELAY), delay);
  EXPECT_EQ(IntParameter(SPI_GETKEYBOARDSPEED), speed);
  EXPECT_EQ(Parameter(SPI_GETBEEP), beep);
  EXPECT_EQ((GetKeyState(VK_NUMLOCK) & 0xFF) == 1, numLock);
  EXPECT_EQ(LocaleText(GetThreadLocale(), LOCALE_SDECIMAL), decimal);

  // Facts that are no settings take any value and keep theirs, silently.
  Refused().clear();
  // These properties accept a write and ignore the value, so neither an exception nor a report may
  // follow. A property without a write accessor behaves differently and throws, as the last check
  // shows.
  SetPropValue(&info, "Computername", "ELSEWHERE");
  SetPropValue(&info, "MemPhysTotal", "5");
  SetPropValue(&info, "PlusAvailable", "False");
  SetPropValue(&info, "ScreenSaverDelay", "99");
  EXPECT_EQ(info.Computername(), ComputerName());
  EXPECT_EQ(info.MemPhysTotal(), static_cast<int64_t>(Memory().ullTotalPhys / 1024));
  EXPECT_TRUE(info.PlusAvailable());
  EXPECT_TRUE(Refused().empty());
  EXPECT_THROW(SetPropValue(&info, "DefaultLanguageID", "1031"), EPropertyError) << "it has no write accessor";
}

TEST_F(SysInfoTest, ListsAreTheEnvironmentTheScreensFontsAndThePrinters) {
  SetEnvironmentVariableA("SYSINFO_PROBE", "five reels");
  TStrings* environment = info.Environment();
  ASSERT_NE(environment, nullptr);
  EXPECT_GE(environment->IndexOf("SYSINFO_PROBE=five reels"), 0);
  SetEnvironmentVariableA("SYSINFO_PROBE", nullptr);
  // The call in this check is also what refills the list, so it has to come before the search for
  // the removed entry.
  EXPECT_EQ(info.Environment(), environment) << "the component's own list, refilled";
  EXPECT_EQ(environment->IndexOf("SYSINFO_PROBE=five reels"), -1);

  TStrings* fonts = info.AllFonts();
  // The component hands out the screen's own list and not a copy, so a caller who changed it would
  // change the screen's list too. The same holds for the printers below.
  EXPECT_EQ(fonts, Screen->Fonts());
  ASSERT_GT(fonts->Count(), 0);
  // Holds only where this font is installed, so the machine running the test must have it.
  EXPECT_GE(fonts->IndexOf("Liberation Sans"), 0);

  TStrings* printers = info.AllPrinters();
  EXPECT_EQ(printers, Printer()->Printers());
  for (TStrings* list : {fonts, printers}) {
    // The checked cast comes first, so the static cast after it is reached only with a real
    // TStringList.
    ASSERT_NE(dynamic_cast<TStringList*>(list), nullptr);
    EXPECT_TRUE(static_cast<TStringList*>(list)->Sorted());
  }
  EXPECT_EQ(GetObjectProp(&info, "AllFonts"), fonts);
}

// A window's stored form holding the component, as the main window does.
class TSysInfoHolder : public TComponent {
  // Supplies the StaticClass that the storage test registers.
  DECLARE_CLASS(TSysInfoHolder, TComponent)
 public:
  explicit TSysInfoHolder(TComponent* owner) : TComponent(owner) {}
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // Only text closed by a line feed becomes a line: "a\nb\n" gives two, while "a\nb" gives one and
  // drops the b.
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST_F(SysInfoTest, AStoredFormKeepsOnlyTheProcessorAndReadsBackLive) {
  RegisterClass(TSysInfoHolder::StaticClass());
  TSysInfoHolder holder(nullptr);
  holder.SetName("FormMain");
  auto* windowControl = new TLUXSysInfo(&holder);
  windowControl->SetName("Windowcontrol");
  const std::string text = ComponentToText(&holder);

  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "  object Windowcontrol: TLUXSysInfo");
  for (size_t i = 2; i + 2 < lines.size(); ++i)
    EXPECT_EQ(lines[i].rfind("    ProcessorInfo.", 0), 0u) << "a live value in the form: " << lines[i];
  EXPECT_NE(text.find("    ProcessorInfo.ExistCPUInfo = True\n"), std::string::npos);
  // The properties without a write accessor cannot be read back and are not written.
  for (const char* readOnly : {"ProcessorInfo.FPU ", "ProcessorInfo.IDString", "ProcessorInfo.Family"})
    EXPECT_EQ(text.find(readOnly), std::string::npos) << readOnly;

  TSysInfoHolder copy(nullptr);
  // The copy starts without a name or a child and gets both from the text. Storing it again must
  // give the same text to the letter.
  ReadComponentFromText(&copy, text, "sysinfo");
  EXPECT_EQ(ComponentToText(&copy), text);
  auto* read = dynamic_cast<TLUXSysInfo*>(copy.FindComponent("Windowcontrol"));
  ASSERT_NE(read, nullptr);
  // IDString is not in the stored text, so a matching value has to come from the processor and not
  // from the form.
  EXPECT_EQ(read->ProcessorInfo()->IDString(), windowControl->ProcessorInfo()->IDString());
  EXPECT_TRUE(Refused().empty()) << "reading a form changes no setting";

  // A form made on another machine, with live values written into it by hand: the processor and
  // the facts stay this machine's, and the settings stay as they are.
  const int delay = IntParameter(SPI_GETKEYBOARDDELAY);
  // Adding 2 modulo 4 gives another valid delay whatever the current one is: 3 becomes 1, 0
  // becomes 2. The setter therefore has a real change to refuse.
  const std::string foreign =
      "object FormMain: TSysInfoHolder\n"
      "  object Windowcontrol: TLUXSysInfo\n"
      "    ProcessorInfo.MMX = False\n"
      "    ProcessorInfo.CPUName = 'Imaginary 9000'\n"
      "    ProcessorInfo.ExistCPUInfo = False\n"
      "    Computername = 'ELSEWHERE'\n"
      "    KeyboardDelay = " + std::to_string((delay + 2) % 4) + "\n"
      "    LocaleDecimalSeparator = '#'\n"
      "  end\n"
      "end\n";
  TSysInfoHolder other(nullptr);
  ReadComponentFromText(&other, foreign, "foreign");
  auto* elsewhere = dynamic_cast<TLUXSysInfo*>(other.FindComponent("Windowcontrol"));
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_EQ(elsewhere->ProcessorInfo()->MMX(), windowControl->ProcessorInfo()->MMX());
  EXPECT_EQ(elsewhere->ProcessorInfo()->CPUName(), windowControl->ProcessorInfo()->CPUName());
  EXPECT_TRUE(elsewhere->ProcessorInfo()->ExistCPUInfo());
  EXPECT_EQ(elsewhere->Computername(), ComputerName());
  EXPECT_EQ(IntParameter(SPI_GETKEYBOARDDELAY), delay);
  // The list was still empty before this form was read, so both entries come from it, in the order
  // of the text. The computer name and the processor lines add nothing, since they are not
  // settings.
  EXPECT_EQ(Refused(), (std::vector<std::string>{"KeyboardDelay", "LocaleDecimalSeparator"}));
}

}  // namespace
