// The visual-styles library ("UxTheme.dll"), loaded at run time.
//
// The library is loaded once, the first time anything asks for it, and kept until the process
// ends (freeing it while the process ends could run its detach code after the windows it knows
// are gone); between the two its entry points never change. Each entry point is a member of
// ThemeLibrary(), empty when the library or that entry is missing: callers test
// ThemeLibraryLoaded() (and the entry they use) before calling, and otherwise draw their classic
// faces.
#pragma once

#include <windows.h>
#include <uxtheme.h>

struct TLUXThemeLibrary {
  decltype(&::DrawThemeEdge) DrawThemeEdge = nullptr;
  decltype(&::DrawThemeBackground) DrawThemeBackground = nullptr;
  decltype(&::DrawThemeParentBackground) DrawThemeParentBackground = nullptr;
  decltype(&::DrawThemeText) DrawThemeText = nullptr;
  decltype(&::DrawThemeIcon) DrawThemeIcon = nullptr;
  decltype(&::OpenThemeData) OpenThemeData = nullptr;
  decltype(&::CloseThemeData) CloseThemeData = nullptr;
  decltype(&::IsThemeBackgroundPartiallyTransparent) IsThemeBackgroundPartiallyTransparent = nullptr;
  decltype(&::GetThemeBackgroundContentRect) GetThemeBackgroundContentRect = nullptr;
  decltype(&::SetWindowTheme) SetWindowTheme = nullptr;
  decltype(&::SetThemeAppProperties) SetThemeAppProperties = nullptr;
  decltype(&::IsThemePartDefined) IsThemePartDefined = nullptr;
  decltype(&::GetThemeColor) GetThemeColor = nullptr;
  decltype(&::GetThemeMetric) GetThemeMetric = nullptr;
  decltype(&::GetThemeString) GetThemeString = nullptr;
  decltype(&::GetThemeBool) GetThemeBool = nullptr;
  decltype(&::GetThemeInt) GetThemeInt = nullptr;
  decltype(&::GetThemeEnumValue) GetThemeEnumValue = nullptr;
  decltype(&::GetThemePosition) GetThemePosition = nullptr;
  decltype(&::GetThemeFont) GetThemeFont = nullptr;
  decltype(&::GetThemeRect) GetThemeRect = nullptr;
  decltype(&::GetThemeFilename) GetThemeFilename = nullptr;
  decltype(&::GetThemeSysColor) GetThemeSysColor = nullptr;
  decltype(&::GetThemeSysColorBrush) GetThemeSysColorBrush = nullptr;
  decltype(&::GetThemeSysBool) GetThemeSysBool = nullptr;
  decltype(&::IsThemeActive) IsThemeActive = nullptr;
  decltype(&::IsAppThemed) IsAppThemed = nullptr;
  decltype(&::GetWindowTheme) GetWindowTheme = nullptr;
  decltype(&::EnableThemeDialogTexture) EnableThemeDialogTexture = nullptr;
  decltype(&::IsThemeDialogTextureEnabled) IsThemeDialogTextureEnabled = nullptr;
  decltype(&::EnableTheming) EnableTheming = nullptr;
  decltype(&::GetCurrentThemeName) GetCurrentThemeName = nullptr;
  decltype(&::GetThemePartSize) GetThemePartSize = nullptr;
};

// The entry points, looked up by name in this order on the first call.
const TLUXThemeLibrary& ThemeLibrary();
bool ThemeLibraryLoaded();

// While it lives, ThemeLibrary() and ThemeLibraryLoaded() answer with the entry points given:
// a test draws as the program would on a system without the library (an empty table) or with
// entry points that fail. Overrides nest; each puts back what it found.
class TLUXThemeLibraryOverride {
 public:
  TLUXThemeLibraryOverride(const TLUXThemeLibrary& entries, bool loaded);
  ~TLUXThemeLibraryOverride();
  TLUXThemeLibraryOverride(const TLUXThemeLibraryOverride&) = delete;
  TLUXThemeLibraryOverride& operator=(const TLUXThemeLibraryOverride&) = delete;

 private:
  TLUXThemeLibrary entries_;
  bool loaded_;
  const TLUXThemeLibrary* savedEntries_;
  bool savedLoaded_;
};
