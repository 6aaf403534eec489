// TLUXSysInfo: the running system's facts as published properties, each asked from the system
// at the moment it is read (two reads may differ). The main window holds one as
// `Windowcontrol`; the score upload takes its computer name from it.
//
// Stored forms keep only `ProcessorInfo` (the processor, identified once when the component is
// made): every other property is a live value and is never written into a form. A write to a
// property that is not marked writable below (by name or from a stored form) is accepted and
// ignored.
//
// Settings: this program runs on Wine inside a Linux desktop session, where the lock keys, the
// keyboard rate, the desktop switches and the locale belong to the desktop, not to the
// program. The properties marked "setting" below therefore read the system's value but never
// change it: a write of the value already in force does nothing, and a write of any other value
// changes nothing and is told to SystemSettingNotChanged (the debug channel by default).
//
// A fact the platform cannot give reads as the component has always given it: the free-resource
// percentages (a figure only the Windows 95 family had) as "0 %", a locale item the system has
// no value for as "Hallo" (kNoLocaleValue), a failed system-parameter query as 0 or false, the
// user and computer names as "(Unknown)".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/cpu_info.h"
#include "controls/lux_roots.h"

class TStringList;

// What a locale item reads as when the system has no value for it.
inline constexpr char kNoLocaleValue[] = "Hallo";

// Told of a write through TLUXSysInfo that asked for a system setting to change, with the
// property's name. Writes the name to the debug channel unless replaced.
extern void (*SystemSettingNotChanged)(const std::string& property);

class TLUXSysInfo : public TLUXCustomComponent {
  DECLARE_CLASS(TLUXSysInfo, TLUXCustomComponent)
 public:
  explicit TLUXSysInfo(TComponent* owner);
  ~TLUXSysInfo() override;

  static void DeclareProperties(TPropertyList& props);

  // Indices of the shared accessors.
  enum TextIndex {
    siCurrentUser,
    siRegisteredCompany,
    siRegisteredOwner,
    siVersionWIN,
    siWinPath,
    siWinSysPath,
    siFreeGdiRes,
    siFreeUsrRes,
    siFreeSysRes,
    siMemoryLoaded,
    siPlatform,
    siTempPath,
    siComputername,
    siProcessorType,
    siDefaultLanguageString,
    siTimeZone
  };
  enum IntegerIndex {
    siBuildNumber = 0,
    siScreenSaverDelay = 7,
    siDefaultLanguageID,
    siTimeZoneDiff,
    siScreenWidth,
    siScreenHeight,
    siScreenPPi
  };
  enum MemoryIndex {
    siMemPhysTotal = 1,
    siMemPhysFree,
    siMemVirtTotal,
    siMemVirtFree,
    siMemPageTotal,
    siMemPageFree,
    siMemVirtExtended
  };
  enum SwitchIndex {
    siNumLockState,
    siCapsLockState,
    siScrollLockState,
    siWindowAnimation,
    siWarningBeep,
    siScreenSaveActive,
    siFontSmoothing,
    siDragFullWindows,
    siSnapToDefaultButton,
    siPlusAvailable
  };
  enum LocaleIndex {
    siLocaleCalendarType,
    siLocaleCurrencyDigits,
    siLocaleICurrency,
    siLocaleDigits,
    siLocaleFirstDayOfWeek,
    siLocaleFirstWeekOfYear,
    siLocaleZero,
    siLocaleMeasureSystem,
    siLocaleNegativeCurrencyFormat,
    siLocaleNegativeNumberFormat,
    siLocaleTime,
    siLocaleMorningSymbol,
    siLocaleAfternoonSymbol,
    siLocaleCurrencySymbol,
    siLocaleDateSeparator,
    siLocaleDecimalSeparator,
    siLocaleNumericGrouping,
    siLocaleListSeparator,
    siLocaleLongDateFormat,
    siLocaleMonthDecimalSeparator,
    siLocaleCurrencyGrouping,
    siLocaleThousandSeparator,
    siLocaleNegativeSign,
    siLocalePositiveSign,
    siLocaleShortDateFormat,
    siLocaleThousand,
    siLocaleTimeSeparator,
    siLocaleShortTimeFormat
  };

  // The shared accessors: the value of that index, asked now (an unknown index gives the empty
  // text, 0 or false).
  std::string GetText(int index) const;
  int32_t GetInteger(int index) const;
  // Kilobytes: the byte count divided by 1024, rounded toward zero.
  int64_t GetMemory(int index) const;
  bool GetSwitch(int index) const;
  // A setting: see the header's note on settings.
  void SetSwitch(int index, bool value);
  // The item of the calling thread's locale; kNoLocaleValue when the system has no value for it.
  std::string GetLocale(int index) const;
  // A setting: see the header's note on settings.
  void SetLocale(int index, const std::string& value);

  // ---- Texts ----
  std::string CurrentUser() const { return GetText(siCurrentUser); }
  // "RegisteredOrganization" and "RegisteredOwner" of the system's CurrentVersion key.
  std::string RegisteredCompany() const { return GetText(siRegisteredCompany); }
  std::string RegisteredOwner() const { return GetText(siRegisteredOwner); }
  // "major.minor".
  std::string VersionWIN() const { return GetText(siVersionWIN); }
  std::string WinPath() const { return GetText(siWinPath); }
  std::string WinSysPath() const { return GetText(siWinSysPath); }
  // "n %" of the free GDI, user and system resources on the Windows 95 family; "0 %" here.
  std::string FreeGdiRes() const { return GetText(siFreeGdiRes); }
  std::string FreeUsrRes() const { return GetText(siFreeUsrRes); }
  std::string FreeSysRes() const { return GetText(siFreeSysRes); }
  // "n %" of the memory in use.
  std::string MemoryLoaded() const { return GetText(siMemoryLoaded); }
  // "Win32s", "Windows 95" or "Windows NT".
  std::string Platform() const { return GetText(siPlatform); }
  std::string TempPath() const { return GetText(siTempPath); }
  std::string Computername() const { return GetText(siComputername); }
  // The processor type's name, or its number.
  std::string ProcessorType() const { return GetText(siProcessorType); }
  // The system's name of the default language ("English").
  std::string DefaultLanguageString() const { return GetText(siDefaultLanguageString); }
  // The name of the local standard time.
  std::string TimeZone() const { return GetText(siTimeZone); }

  // ---- Integers ----
  int32_t BuildNumber() const { return GetInteger(siBuildNumber); }
  // In whole minutes.
  int32_t ScreenSaverDelay() const { return GetInteger(siScreenSaverDelay); }
  int32_t DefaultLanguageID() const { return GetInteger(siDefaultLanguageID); }
  // UTC minus local time, in minutes.
  int32_t TimeZoneDiff() const { return GetInteger(siTimeZoneDiff); }
  int32_t ScreenWidth() const { return GetInteger(siScreenWidth); }
  int32_t ScreenHeight() const { return GetInteger(siScreenHeight); }
  int32_t ScreenPPi() const { return GetInteger(siScreenPPi); }

  // ---- Memory, in kilobytes ----
  int64_t MemPhysTotal() const { return GetMemory(siMemPhysTotal); }
  int64_t MemPhysFree() const { return GetMemory(siMemPhysFree); }
  int64_t MemVirtTotal() const { return GetMemory(siMemVirtTotal); }
  int64_t MemVirtFree() const { return GetMemory(siMemVirtFree); }
  int64_t MemPageTotal() const { return GetMemory(siMemPageTotal); }
  int64_t MemPageFree() const { return GetMemory(siMemPageFree); }
  int64_t MemVirtExtended() const { return GetMemory(siMemVirtExtended); }

  // ---- Switches ----
  // Setting: the lock key is toggled on.
  bool NumLockState() const { return GetSwitch(siNumLockState); }
  void SetNumLockState(bool value) { SetSwitch(siNumLockState, value); }
  bool CapsLockState() const { return GetSwitch(siCapsLockState); }
  void SetCapsLockState(bool value) { SetSwitch(siCapsLockState, value); }
  bool ScrollLockState() const { return GetSwitch(siScrollLockState); }
  void SetScrollLockState(bool value) { SetSwitch(siScrollLockState, value); }
  // Setting: windows animate when minimised and restored.
  bool WindowAnimation() const { return GetSwitch(siWindowAnimation); }
  void SetWindowAnimation(bool value) { SetSwitch(siWindowAnimation, value); }
  // Setting: the warning beep is on.
  bool WarningBeep() const { return GetSwitch(siWarningBeep); }
  void SetWarningBeep(bool value) { SetSwitch(siWarningBeep, value); }
  // Setting: the screen saver is active.
  bool ScreenSaveActive() const { return GetSwitch(siScreenSaveActive); }
  void SetScreenSaveActive(bool value) { SetSwitch(siScreenSaveActive, value); }
  // Setting: font smoothing; false, and writes ignored, without the desktop extension package.
  bool FontSmoothing() const { return GetSwitch(siFontSmoothing); }
  void SetFontSmoothing(bool value) { SetSwitch(siFontSmoothing, value); }
  // Setting: windows are dragged with their contents; as FontSmoothing without the package.
  bool DragFullWindows() const { return GetSwitch(siDragFullWindows); }
  void SetDragFullWindows(bool value) { SetSwitch(siDragFullWindows, value); }
  // Setting: the mouse jumps to a dialog's default button; false, and writes ignored, outside
  // the NT family.
  bool SnapToDefaultButton() const { return GetSwitch(siSnapToDefaultButton); }
  void SetSnapToDefaultButton(bool value) { SetSwitch(siSnapToDefaultButton, value); }
  // The desktop extension package is there (always on the NT family); writes are ignored.
  bool PlusAvailable() const { return GetSwitch(siPlusAvailable); }

  // ---- Keyboard rate ----
  // Setting: the delay before a held key repeats (the system's 0..3).
  int32_t KeyboardDelay() const;
  void SetKeyboardDelay(int32_t value);
  // Setting: the repeat rate of a held key (the system's 0..31).
  int32_t KeyboardSpeed() const;
  void SetKeyboardSpeed(int32_t value);

  // ---- Locale items of the calling thread's locale; every one a setting ----
  std::string LocaleCalendarType() const { return GetLocale(siLocaleCalendarType); }
  void SetLocaleCalendarType(const std::string& v) { SetLocale(siLocaleCalendarType, v); }
  std::string LocaleCurrencyDigits() const { return GetLocale(siLocaleCurrencyDigits); }
  void SetLocaleCurrencyDigits(const std::string& v) { SetLocale(siLocaleCurrencyDigits, v); }
  std::string LocaleICurrency() const { return GetLocale(siLocaleICurrency); }
  void SetLocaleICurrency(const std::string& v) { SetLocale(siLocaleICurrency, v); }
  std::string LocaleDigits() const { return GetLocale(siLocaleDigits); }
  void SetLocaleDigits(const std::string& v) { SetLocale(siLocaleDigits, v); }
  std::string LocaleFirstDayOfWeek() const { return GetLocale(siLocaleFirstDayOfWeek); }
  void SetLocaleFirstDayOfWeek(const std::string& v) { SetLocale(siLocaleFirstDayOfWeek, v); }
  std::string LocaleFirstWeekOfYear() const { return GetLocale(siLocaleFirstWeekOfYear); }
  void SetLocaleFirstWeekOfYear(const std::string& v) { SetLocale(siLocaleFirstWeekOfYear, v); }
  std::string LocaleZero() const { return GetLocale(siLocaleZero); }
  void SetLocaleZero(const std::string& v) { SetLocale(siLocaleZero, v); }
  std::string LocaleMeasureSystem() const { return GetLocale(siLocaleMeasureSystem); }
  void SetLocaleMeasureSystem(const std::string& v) { SetLocale(siLocaleMeasureSystem, v); }
  std::string LocaleNegativeCurrencyFormat() const { return GetLocale(siLocaleNegativeCurrencyFormat); }
  void SetLocaleNegativeCurrencyFormat(const std::string& v) { SetLocale(siLocaleNegativeCurrencyFormat, v); }
  std::string LocaleNegativeNumberFormat() const { return GetLocale(siLocaleNegativeNumberFormat); }
  void SetLocaleNegativeNumberFormat(const std::string& v) { SetLocale(siLocaleNegativeNumberFormat, v); }
  std::string LocaleTime() const { return GetLocale(siLocaleTime); }
  void SetLocaleTime(const std::string& v) { SetLocale(siLocaleTime, v); }
  std::string LocaleMorningSymbol() const { return GetLocale(siLocaleMorningSymbol); }
  void SetLocaleMorningSymbol(const std::string& v) { SetLocale(siLocaleMorningSymbol, v); }
  std::string LocaleAfternoonSymbol() const { return GetLocale(siLocaleAfternoonSymbol); }
  void SetLocaleAfternoonSymbol(const std::string& v) { SetLocale(siLocaleAfternoonSymbol, v); }
  std::string LocaleCurrencySymbol() const { return GetLocale(siLocaleCurrencySymbol); }
  void SetLocaleCurrencySymbol(const std::string& v) { SetLocale(siLocaleCurrencySymbol, v); }
  std::string LocaleDateSeparator() const { return GetLocale(siLocaleDateSeparator); }
  void SetLocaleDateSeparator(const std::string& v) { SetLocale(siLocaleDateSeparator, v); }
  std::string LocaleDecimalSeparator() const { return GetLocale(siLocaleDecimalSeparator); }
  void SetLocaleDecimalSeparator(const std::string& v) { SetLocale(siLocaleDecimalSeparator, v); }
  std::string LocaleNumericGrouping() const { return GetLocale(siLocaleNumericGrouping); }
  void SetLocaleNumericGrouping(const std::string& v) { SetLocale(siLocaleNumericGrouping, v); }
  std::string LocaleListSeparator() const { return GetLocale(siLocaleListSeparator); }
  void SetLocaleListSeparator(const std::string& v) { SetLocale(siLocaleListSeparator, v); }
  std::string LocaleLongDateFormat() const { return GetLocale(siLocaleLongDateFormat); }
  void SetLocaleLongDateFormat(const std::string& v) { SetLocale(siLocaleLongDateFormat, v); }
  // The monetary decimal separator.
  std::string LocaleMonthDecimalSeparator() const { return GetLocale(siLocaleMonthDecimalSeparator); }
  void SetLocaleMonthDecimalSeparator(const std::string& v) { SetLocale(siLocaleMonthDecimalSeparator, v); }
  std::string LocaleCurrencyGrouping() const { return GetLocale(siLocaleCurrencyGrouping); }
  void SetLocaleCurrencyGrouping(const std::string& v) { SetLocale(siLocaleCurrencyGrouping, v); }
  // The monetary thousands separator.
  std::string LocaleThousandSeparator() const { return GetLocale(siLocaleThousandSeparator); }
  void SetLocaleThousandSeparator(const std::string& v) { SetLocale(siLocaleThousandSeparator, v); }
  std::string LocaleNegativeSign() const { return GetLocale(siLocaleNegativeSign); }
  void SetLocaleNegativeSign(const std::string& v) { SetLocale(siLocaleNegativeSign, v); }
  std::string LocalePositiveSign() const { return GetLocale(siLocalePositiveSign); }
  void SetLocalePositiveSign(const std::string& v) { SetLocale(siLocalePositiveSign, v); }
  std::string LocaleShortDateFormat() const { return GetLocale(siLocaleShortDateFormat); }
  void SetLocaleShortDateFormat(const std::string& v) { SetLocale(siLocaleShortDateFormat, v); }
  // The number thousands separator.
  std::string LocaleThousand() const { return GetLocale(siLocaleThousand); }
  void SetLocaleThousand(const std::string& v) { SetLocale(siLocaleThousand, v); }
  std::string LocaleTimeSeparator() const { return GetLocale(siLocaleTimeSeparator); }
  void SetLocaleTimeSeparator(const std::string& v) { SetLocale(siLocaleTimeSeparator, v); }
  std::string LocaleShortTimeFormat() const { return GetLocale(siLocaleShortTimeFormat); }
  void SetLocaleShortTimeFormat(const std::string& v) { SetLocale(siLocaleShortTimeFormat, v); }

  // ---- Lists and the rest ----
  // The process's environment ("name=value"), refilled on each read; the list is the
  // component's own.
  TStrings* Environment() const;
  // The screen's font list and the printer object's list, switched to sorted; the lists are
  // theirs, not the component's.
  TStrings* AllFonts() const;
  TStrings* AllPrinters() const;
  uint8_t ProcessorNumber() const;
  // Bits per pixel of the display.
  uint8_t ColorDepth() const;
  TLUXCPUInfoObject* ProcessorInfo() const { return processorInfo_.get(); }

 private:
  // The write accessors of the properties that cannot be set: they accept and keep nothing.
  void IgnoreText(const std::string&) {}
  void IgnoreInteger(int32_t) {}
  void IgnoreMemory(int64_t) {}
  void IgnoreSwitch(bool) {}

  std::unique_ptr<TStringList> environment_;
  std::unique_ptr<TLUXCPUInfoObject> processorInfo_;
};
