/*
 * Publishes facts about the running machine as properties of a component: user and system names,
 * memory, screen, switches, locale formats, fonts and printers. Values are read from the system on
 * request through getters that take an index and choose the query with a switch or a table. The
 * setters change nothing in the system: they compare the written value with the current reading
 * and, when the two differ, pass the property's name to the replaceable handler
 * SystemSettingNotChanged. The name tables and the index constants must keep the same order,
 * because an index is used directly as a table position.
 */
#include "controls/sys_info.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "controls/path_procedures.h"
#include "controls/system_procedures.h"
#include "framework/forms.h"
#include "framework/printers.h"

namespace {

// The initializer runs while the program's static objects are being set up, so the class is
// registered without an explicit call. The comma operator drops the result of RegisterClass and
// leaves true for the constant.
[[maybe_unused]] const bool registered = (RegisterClass(TLUXSysInfo::StaticClass()), true);

// The initial handler behind SystemSettingNotChanged. It writes one line to the debugger output
// and returns, so a dropped write neither raises an error nor interrupts the caller.
void ReportToDebugChannel(const std::string& property) {
  OutputDebugStringA(("TLUXSysInfo: " + property +
                      " was written but is not changed: the desktop session owns this setting\n")
                         .c_str());
}

// SetSwitch indexes this array with the raw switch index, so the position of each name must equal
// the value of its constant. A name inserted out of order would make reports blame the wrong
// property.
const char* const SwitchNames[] = {"NumLockState",    "CapsLockState",   "ScrollLockState",
                                   "WindowAnimation", "WarningBeep",     "ScreenSaveActive",
                                   "FontSmoothing",   "DragFullWindows", "SnapToDefaultButton",
                                   "PlusAvailable"};

struct LocaleItem {
  const char* Name;
  LCTYPE Item;
};
// The position in this table is the index that GetLocale and SetLocale receive: the first reads
// Item, the second reports Name. Reordering rows, or inserting one before the end, changes what
// every later index means.
const LocaleItem LocaleItems[] = {
    {"LocaleCalendarType", LOCALE_ICALENDARTYPE},
    {"LocaleCurrencyDigits", LOCALE_ICURRDIGITS},
    {"LocaleICurrency", LOCALE_ICURRENCY},
    {"LocaleDigits", LOCALE_IDIGITS},
    {"LocaleFirstDayOfWeek", LOCALE_IFIRSTDAYOFWEEK},
    {"LocaleFirstWeekOfYear", LOCALE_IFIRSTWEEKOFYEAR},
    {"LocaleZero", LOCALE_ILZERO},
    {"LocaleMeasureSystem", LOCALE_IMEASURE},
    {"LocaleNegativeCurrencyFormat", LOCALE_INEGCURR},
    {"LocaleNegativeNumberFormat", LOCALE_INEGNUMBER},
    {"LocaleTime", LOCALE_ITIME},
    {"LocaleMorningSymbol", LOCALE_S1159},
    {"LocaleAfternoonSymbol", LOCALE_S2359},
    {"LocaleCurrencySymbol", LOCALE_SCURRENCY},
    {"LocaleDateSeparator", LOCALE_SDATE},
    {"LocaleDecimalSeparator", LOCALE_SDECIMAL},
    {"LocaleNumericGrouping", LOCALE_SGROUPING},
    {"LocaleListSeparator", LOCALE_SLIST},
    {"LocaleLongDateFormat", LOCALE_SLONGDATE},
    {"LocaleMonthDecimalSeparator", LOCALE_SMONDECIMALSEP},
    {"LocaleCurrencyGrouping", LOCALE_SMONGROUPING},
    {"LocaleThousandSeparator", LOCALE_SMONTHOUSANDSEP},
    {"LocaleNegativeSign", LOCALE_SNEGATIVESIGN},
    {"LocalePositiveSign", LOCALE_SPOSITIVESIGN},
    {"LocaleShortDateFormat", LOCALE_SSHORTDATE},
    {"LocaleThousand", LOCALE_STHOUSAND},
    {"LocaleTimeSeparator", LOCALE_STIME},
    {"LocaleShortTimeFormat", LOCALE_STIMEFORMAT},
};
// Derived from the table, so the range checks follow when a row is added. With the present 28 rows
// the valid indexes are 0 to 27.
constexpr int LocaleCount = sizeof LocaleItems / sizeof LocaleItems[0];

// A Boolean system parameter; false when the system does not answer.
bool SystemSwitch(UINT action) {
  // The system writes a four-byte BOOL through the pointer; a one-byte C++ bool here would be
  // overrun.
  BOOL value = FALSE;
  return SystemParametersInfoA(action, 0, &value, 0) && value != FALSE;
}

// The animation setting is delivered in a structure rather than as a plain BOOL, so it cannot go
// through SystemSwitch. A failed call also reads as false.
bool AnimationOn() {
  ANIMATIONINFO info{};
  // The system recognises the structure by its size, so cbSize must be set before the call.
  info.cbSize = sizeof info;
  return SystemParametersInfoA(SPI_GETANIMATION, sizeof info, &info, 0) && info.iMinAnimate != 0;
}

// Puts a space before the sign: 37 becomes "37 %".
std::string Percent(int value) { return std::to_string(value) + " %"; }

// The free-resource figures exist only on the Windows 95 family; elsewhere the procedure answers
// 0, which reads "0 %".
std::string FreeResources(int kind) { return Percent(GetFreeSystemResources16(kind)); }

// Turns a language identifier into its readable name, or into an empty string when the system
// returns no length.
std::string LanguageName(LANGID language) {
  char name[256] = {};
  // Only 255 of the 256 bytes are offered, so the last one keeps its initial zero and the text is
  // terminated in every case.
  const DWORD length = VerLanguageNameA(language, name, 255);
  if (length == 0) return std::string();
  // The returned length can exceed the buffer when the name did not fit. The smaller of the two
  // bounds the scan: a returned 300 is cut to 255, and strnlen then stops at the first zero.
  return std::string(name, strnlen(name, std::min<DWORD>(length, 255)));
}

// The stored lists are the screen's and the printer object's; a string list is switched to
// sorted so that callers can look names up.
TStrings* Sorted(TStrings* list) {
  // The switch is made on the shared list itself, not on a copy, so its other users see the new
  // order too. A list of another class, or nullptr, comes back untouched.
  if (auto* strings = dynamic_cast<TStringList*>(list)) strings->SetSorted(true);
  return list;
}

}  // namespace

// A program can assign its own function to learn of dropped writes. The pointer must hold a
// function at all times, because the setters call it without testing it.
void (*SystemSettingNotChanged)(const std::string& property) = ReportToDebugChannel;

// The component owns both helper objects for its whole life. The environment list is created
// without entries and is handed to GetEnvironmentList only when Environment is read.
TLUXSysInfo::TLUXSysInfo(TComponent* owner)
    : TLUXCustomComponent(owner),
      environment_(std::make_unique<TStringList>()),
      processorInfo_(std::make_unique<TLUXCPUInfoObject>()) {}

TLUXSysInfo::~TLUXSysInfo() = default;

// Each call asks the system again and nothing is cached here, so two reads can differ. An index
// without a case gives an empty string.
std::string TLUXSysInfo::GetText(int index) const {
  switch (index) {
    case siCurrentUser: return GetCurrentUserName();
    case siRegisteredCompany: return GetRegisteredOwnerInfo("RegisteredOrganization");
    case siRegisteredOwner: return GetRegisteredOwnerInfo("RegisteredOwner");
    case siVersionWIN: return GetWindowsVersionText();
    case siWinPath: return GetWindowsPath();
    case siWinSysPath: return GetSystemPath();
    // The argument selects the resource kind, and its numbering differs from the order of these
    // cases: 1 is GDI, 2 is user and 0 is system.
    case siFreeGdiRes: return FreeResources(1);
    case siFreeUsrRes: return FreeResources(2);
    case siFreeSysRes: return FreeResources(0);
    case siMemoryLoaded: return Percent(GetMemoryLoad());
    case siPlatform: return GetPlatformName();
    case siTempPath: return GetTempPathText();
    case siComputername: return GetComputerNameText();
    case siProcessorType: return GetProcessorName();
    // Names the same identifier that GetInteger returns for siDefaultLanguageID, so the two
    // properties agree.
    case siDefaultLanguageString: return LanguageName(GetDefaultLanguageID());
    case siTimeZone: return GetStandardTimeName();
    default: return std::string();
  }
}

// The numeric counterpart of GetText, also read afresh on each call; an index without a case gives
// 0.
int32_t TLUXSysInfo::GetInteger(int index) const {
  switch (index) {
    case siBuildNumber: return GetOSBuildNumber();
    case siScreenSaverDelay: return GetScreenSaverTimeout();
    case siDefaultLanguageID: return GetDefaultLanguageID();
    case siTimeZoneDiff: return GetUtcBias();
    case siScreenWidth: return GetSystemMetrics(SM_CXSCREEN);
    case siScreenHeight: return GetSystemMetrics(SM_CYSCREEN);
    // The global Screen object may not exist, for instance early in start-up or late in shutdown;
    // the resolution then reads 0 instead of dereferencing a null pointer.
    case siScreenPPi: return Screen ? Screen->PixelsPerInch() : 0;
    default: return 0;
  }
}

// Returns kilobytes, not bytes. Each call takes its own snapshot, so a total and a free figure
// read one after the other belong to slightly different moments.
int64_t TLUXSysInfo::GetMemory(int index) const {
  TLUXMemoryStatus status;
  GetMemoryStatusValue(status);
  uint64_t bytes = 0;
  switch (index) {
    case siMemPhysTotal: bytes = status.TotalPhys; break;
    case siMemPhysFree: bytes = status.AvailPhys; break;
    case siMemVirtTotal: bytes = status.TotalVirtual; break;
    case siMemVirtFree: bytes = status.AvailVirtual; break;
    case siMemPageTotal: bytes = status.TotalPageFile; break;
    case siMemPageFree: bytes = status.AvailPageFile; break;
    case siMemVirtExtended: bytes = status.AvailExtendedVirtual; break;
    default: return 0;
  }
  // Unsigned division first: a count of 2^63 bytes or more stays positive in kilobytes.
  return static_cast<int64_t>(bytes / 1024);
}

// Reads the current state of one switch; SetSwitch uses it as well to decide whether a write would
// be a change. An index without a case reads as false.
bool TLUXSysInfo::GetSwitch(int index) const {
  switch (index) {
    case siNumLockState: return IsNumLockOn();
    case siCapsLockState: return IsCapsLockOn();
    case siScrollLockState: return IsScrollLockOn();
    case siWindowAnimation: return AnimationOn();
    case siWarningBeep: return SystemSwitch(SPI_GETBEEP);
    case siScreenSaveActive: return SystemSwitch(SPI_GETSCREENSAVEACTIVE);
    // The test on the left comes first, so the system parameter is queried only where the feature
    // is reported as available; elsewhere the switch simply reads false. The next two cases follow
    // the same pattern.
    case siFontSmoothing: return IsPlusAvailable() && SystemSwitch(SPI_GETFONTSMOOTHING);
    case siDragFullWindows: return IsPlusAvailable() && SystemSwitch(SPI_GETDRAGFULLWINDOWS);
    case siSnapToDefaultButton: return IsWinNT() && SystemSwitch(SPI_GETSNAPTODEFBUTTON);
    case siPlusAvailable: return IsPlusAvailable();
    default: return false;
  }
}

// Leaves the system as it is and only reports a write that differs from the current state. With
// Num Lock on, writing true is silent, while writing false reports "NumLockState".
void TLUXSysInfo::SetSwitch(int index, bool value) {
  // Keeps the index inside SwitchNames and also shuts out siPlusAvailable, which is a fact about
  // the system and not a setting.
  if (index < siNumLockState || index >= siPlusAvailable) return;
  // Where the feature is missing, GetSwitch reads false, so writing true would look like a change.
  // This test and the next return before that comparison, so no report is made for a setting the
  // system does not have.
  if ((index == siFontSmoothing || index == siDragFullWindows) && !IsPlusAvailable()) return;
  if (index == siSnapToDefaultButton && !IsWinNT()) return;
  if (GetSwitch(index) == value) return;
  SystemSettingNotChanged(SwitchNames[index]);
}

// A failed query reads as 0, which a caller cannot tell from a real delay of 0.
int32_t TLUXSysInfo::KeyboardDelay() const {
  int delay = 0;
  return SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &delay, 0) ? delay : 0;
}

// Compares with a fresh reading, so writing back the value just read stays silent; a different
// value is reported and then dropped.
void TLUXSysInfo::SetKeyboardDelay(int32_t value) {
  if (value != KeyboardDelay()) SystemSettingNotChanged("KeyboardDelay");
}

// The system fills a DWORD here, unlike the int used for the delay, hence the cast on return.
// Failure reads as 0.
int32_t TLUXSysInfo::KeyboardSpeed() const {
  DWORD speed = 0;
  return SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &speed, 0) ? static_cast<int32_t>(speed) : 0;
}

void TLUXSysInfo::SetKeyboardSpeed(int32_t value) {
  if (value != KeyboardSpeed()) SystemSettingNotChanged("KeyboardSpeed");
}

// Asks twice: first for the size, then for the text. An index outside the table gives an empty
// string, whereas a value the system does not deliver gives kNoLocaleValue, so the two cases can
// be told apart as long as that constant is not empty.
std::string TLUXSysInfo::GetLocale(int index) const {
  if (index < 0 || index >= LocaleCount) return std::string();
  // The locale is that of the calling thread, so the same property can read differently from two
  // threads.
  const LCID locale = GetThreadLocale();
  const LCTYPE item = LocaleItems[index].Item;
  // With no buffer and a size of 0 the call returns the number of bytes needed, including the
  // terminating zero.
  const int size = GetLocaleInfoA(locale, item, nullptr, 0);
  if (size <= 0) return kNoLocaleValue;
  std::string text(static_cast<size_t>(size), '\0');
  const int length = GetLocaleInfoA(locale, item, text.data(), size);
  // The second call can fail even after the first succeeded, for example if the setting grew
  // longer in between and no longer fits.
  if (length <= 0) return kNoLocaleValue;
  // The length counts the terminating zero, which must not remain in the string: a decimal
  // separator "." arrives with length 2 and is cut to 1. Otherwise the comparison in SetLocale
  // would find a difference in equal texts.
  text.resize(strnlen(text.c_str(), static_cast<size_t>(length)));
  return text;
}

// The comparison is exact, including case and spaces. Writing back what GetLocale returned is
// silent, even when that was kNoLocaleValue.
void TLUXSysInfo::SetLocale(int index, const std::string& value) {
  if (index < 0 || index >= LocaleCount) return;
  if (value != GetLocale(index)) SystemSettingNotChanged(LocaleItems[index].Name);
}

// Although const, this passes the component's own list to GetEnvironmentList on every read. The
// same object is returned each time, so callers must not free it, and a later read can alter what
// an earlier caller still holds.
TStrings* TLUXSysInfo::Environment() const {
  GetEnvironmentList(*environment_);
  return environment_.get();
}

// Gives nullptr when there is no Screen object, so callers must test the result. The list remains
// the screen's property and must not be freed.
TStrings* TLUXSysInfo::AllFonts() const { return Screen ? Sorted(Screen->Fonts()) : nullptr; }

TStrings* TLUXSysInfo::AllPrinters() const { return Sorted(Printer()->Printers()); }

// A count of 300 reads as 255 and a negative one as 0.
uint8_t TLUXSysInfo::ProcessorNumber() const {
  // More processors than the 8-bit property holds read as its largest value, not as a wrapped
  // small count.
  return static_cast<uint8_t>(std::clamp(GetProcessorCount(), 0, 255));
}

uint8_t TLUXSysInfo::ColorDepth() const { return GetDisplayColorDepth(); }

// Ties each published name to its getter and setter. The entries listed here are marked NotStored,
// except ProcessorInfo, since their values describe the machine the program is running on.
void TLUXSysInfo::DeclareProperties(TPropertyList& props) {
  using C = TLUXSysInfo;
  DeclarePublishedAbout(props);
  props.Object("ProcessorInfo", &C::ProcessorInfo, nullptr);

  props.String("CurrentUser", &C::CurrentUser, &C::IgnoreText).NotStored();
  props.String("RegisteredCompany", &C::RegisteredCompany, &C::IgnoreText).NotStored();
  props.String("RegisteredOwner", &C::RegisteredOwner, &C::IgnoreText).NotStored();
  props.String("VersionWIN", &C::VersionWIN, &C::IgnoreText).NotStored();
  props.String("WinPath", &C::WinPath, &C::IgnoreText).NotStored();
  props.String("WinSysPath", &C::WinSysPath, &C::IgnoreText).NotStored();
  props.String("FreeGdiRes", &C::FreeGdiRes, &C::IgnoreText).NotStored();
  props.String("FreeUsrRes", &C::FreeUsrRes, &C::IgnoreText).NotStored();
  props.String("FreeSysRes", &C::FreeSysRes, &C::IgnoreText).NotStored();
  props.String("MemoryLoaded", &C::MemoryLoaded, &C::IgnoreText).NotStored();
  props.String("Platform", &C::Platform, &C::IgnoreText).NotStored();
  props.String("TempPath", &C::TempPath, &C::IgnoreText).NotStored();
  props.String("Computername", &C::Computername, &C::IgnoreText).NotStored();
  props.String("ProcessorType", &C::ProcessorType, &C::IgnoreText).NotStored();
  props.String("DefaultLanguageString", &C::DefaultLanguageString, &C::IgnoreText).NotStored();
  props.String("TimeZone", &C::TimeZone, &C::IgnoreText).NotStored();

  props.Integer("BuildNumber", &C::BuildNumber, &C::IgnoreInteger).NotStored();
  props.Integer("ScreenSaverDelay", &C::ScreenSaverDelay, &C::IgnoreInteger).NotStored();
  props.Integer("DefaultLanguageID", &C::DefaultLanguageID, nullptr).NotStored();
  props.Integer("TimeZoneDiff", &C::TimeZoneDiff, &C::IgnoreInteger).NotStored();
  props.Integer("ScreenWidth", &C::ScreenWidth, &C::IgnoreInteger).NotStored();
  props.Integer("ScreenHeight", &C::ScreenHeight, &C::IgnoreInteger).NotStored();
  props.Integer("ScreenPPi", &C::ScreenPPi, &C::IgnoreInteger).NotStored();

  // Kilobyte counts can outgrow 32 bits: an address space of 128 TB is 2^47 bytes, or 2^37
  // kilobytes, hence the 64-bit properties.
  props.Int64("MemPhysTotal", &C::MemPhysTotal, &C::IgnoreMemory).NotStored();
  props.Int64("MemPhysFree", &C::MemPhysFree, &C::IgnoreMemory).NotStored();
  props.Int64("MemVirtTotal", &C::MemVirtTotal, &C::IgnoreMemory).NotStored();
  props.Int64("MemVirtFree", &C::MemVirtFree, &C::IgnoreMemory).NotStored();
  props.Int64("MemPageTotal", &C::MemPageTotal, &C::IgnoreMemory).NotStored();
  props.Int64("MemPageFree", &C::MemPageFree, &C::IgnoreMemory).NotStored();
  props.Int64("MemVirtExtended", &C::MemVirtExtended, &C::IgnoreMemory).NotStored();

  // The names of the switches are repeated in SwitchNames, which supplies the text of a report.
  // Rename both together, or reports will name a property that does not exist.
  props.Boolean("NumLockState", &C::NumLockState, &C::SetNumLockState).NotStored();
  props.Boolean("CapsLockState", &C::CapsLockState, &C::SetCapsLockState).NotStored();
  props.Boolean("ScrollLockState", &C::ScrollLockState, &C::SetScrollLockState).NotStored();
  props.Boolean("WindowAnimation", &C::WindowAnimation, &C::SetWindowAnimation).NotStored();
  props.Boolean("WarningBeep", &C::WarningBeep, &C::SetWarningBeep).NotStored();
  props.Boolean("ScreenSaveActive", &C::ScreenSaveActive, &C::SetScreenSaveActive).NotStored();
  props.Boolean("FontSmoothing", &C::FontSmoothing, &C::SetFontSmoothing).NotStored();
  props.Boolean("DragFullWindows", &C::DragFullWindows, &C::SetDragFullWindows).NotStored();
  props.Boolean("SnapToDefaultButton", &C::SnapToDefaultButton, &C::SetSnapToDefaultButton).NotStored();
  props.Boolean("PlusAvailable", &C::PlusAvailable, &C::IgnoreSwitch).NotStored();
  props.Integer("KeyboardDelay", &C::KeyboardDelay, &C::SetKeyboardDelay).NotStored();
  props.Integer("KeyboardSpeed", &C::KeyboardSpeed, &C::SetKeyboardSpeed).NotStored();

  // These names must likewise match the Name column of LocaleItems, from which SetLocale takes the
  // name it reports.
  props.String("LocaleCalendarType", &C::LocaleCalendarType, &C::SetLocaleCalendarType).NotStored();
  props.String("LocaleCurrencyDigits", &C::LocaleCurrencyDigits, &C::SetLocaleCurrencyDigits).NotStored();
  props.String("LocaleICurrency", &C::LocaleICurrency, &C::SetLocaleICurrency).NotStored();
  props.String("LocaleDigits", &C::LocaleDigits, &C::SetLocaleDigits).NotStored();
  props.String("LocaleFirstDayOfWeek", &C::LocaleFirstDayOfWeek, &C::SetLocaleFirstDayOfWeek).NotStored();
  props.String("LocaleFirstWeekOfYear", &C::LocaleFirstWeekOfYear, &C::SetLocaleFirstWeekOfYear).NotStored();
  props.String("LocaleZero", &C::LocaleZero, &C::SetLocaleZero).NotStored();
  props.String("LocaleMeasureSystem", &C::LocaleMeasureSystem, &C::SetLocaleMeasureSystem).NotStored();
  props.String("LocaleNegativeCurrencyFormat", &C::LocaleNegativeCurrencyFormat,
               &C::SetLocaleNegativeCurrencyFormat)
      .NotStored();
  props.String("LocaleNegativeNumberFormat", &C::LocaleNegativeNumberFormat, &C::SetLocaleNegativeNumberFormat)
      .NotStored();
  props.String("LocaleTime", &C::LocaleTime, &C::SetLocaleTime).NotStored();
  props.String("LocaleMorningSymbol", &C::LocaleMorningSymbol, &C::SetLocaleMorningSymbol).NotStored();
  props.String("LocaleAfternoonSymbol", &C::LocaleAfternoonSymbol, &C::SetLocaleAfternoonSymbol).NotStored();
  props.String("LocaleCurrencySymbol", &C::LocaleCurrencySymbol, &C::SetLocaleCurrencySymbol).NotStored();
  props.String("LocaleDateSeparator", &C::LocaleDateSeparator, &C::SetLocaleDateSeparator).NotStored();
  props.String("LocaleDecimalSeparator", &C::LocaleDecimalSeparator, &C::SetLocaleDecimalSeparator).NotStored();
  props.String("LocaleNumericGrouping", &C::LocaleNumericGrouping, &C::SetLocaleNumericGrouping).NotStored();
  props.String("LocaleListSeparator", &C::LocaleListSeparator, &C::SetLocaleListSeparator).NotStored();
  props.String("LocaleLongDateFormat", &C::LocaleLongDateFormat, &C::SetLocaleLongDateFormat).NotStored();
  props.String("LocaleMonthDecimalSeparator", &C::LocaleMonthDecimalSeparator, &C::SetLocaleMonthDecimalSeparator)
      .NotStored();
  props.String("LocaleCurrencyGrouping", &C::LocaleCurrencyGrouping, &C::SetLocaleCurrencyGrouping).NotStored();
  props.String("LocaleThousandSeparator", &C::LocaleThousandSeparator, &C::SetLocaleThousandSeparator).NotStored();
  props.String("LocaleNegativeSign", &C::LocaleNegativeSign, &C::SetLocaleNegativeSign).NotStored();
  props.String("LocalePositiveSign", &C::LocalePositiveSign, &C::SetLocalePositiveSign).NotStored();
  props.String("LocaleShortDateFormat", &C::LocaleShortDateFormat, &C::SetLocaleShortDateFormat).NotStored();
  props.String("LocaleThousand", &C::LocaleThousand, &C::SetLocaleThousand).NotStored();
  props.String("LocaleTimeSeparator", &C::LocaleTimeSeparator, &C::SetLocaleTimeSeparator).NotStored();
  props.String("LocaleShortTimeFormat", &C::LocaleShortTimeFormat, &C::SetLocaleShortTimeFormat).NotStored();

  // The three lists have no setter, so the list object itself cannot be replaced through the
  // property.
  props.Object("Environment", &C::Environment, nullptr).NotStored();
  props.Object("AllFonts", &C::AllFonts, nullptr).NotStored();
  props.Object("AllPrinters", &C::AllPrinters, nullptr).NotStored();
  props.Integer("ProcessorNumber", &C::ProcessorNumber, &C::IgnoreInteger).NotStored();
  props.Integer("ColorDepth", &C::ColorDepth, &C::IgnoreInteger).NotStored();
}
