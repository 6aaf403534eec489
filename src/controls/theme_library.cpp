/*
 * Resolves the theme functions by name at run time and hands them out as one table of pointers.
 * The two query functions look at the override first and turn to the real library only when none
 * is set, so queries under an override do not load it. The override variables are shared by the
 * whole program, so overrides must end in the reverse order of their creation.
 */
#include "controls/theme_library.h"

namespace {

struct LoadedThemeLibrary {
  // A failed load returns early with a null module and a table of null pointers.
  LoadedThemeLibrary() {
    module = LoadLibraryA("UxTheme.dll");
    if (!module) return;
    Find(entries.DrawThemeEdge, "DrawThemeEdge");
    Find(entries.DrawThemeBackground, "DrawThemeBackground");
    Find(entries.DrawThemeParentBackground, "DrawThemeParentBackground");
    Find(entries.DrawThemeText, "DrawThemeText");
    Find(entries.DrawThemeIcon, "DrawThemeIcon");
    Find(entries.OpenThemeData, "OpenThemeData");
    Find(entries.CloseThemeData, "CloseThemeData");
    Find(entries.IsThemeBackgroundPartiallyTransparent, "IsThemeBackgroundPartiallyTransparent");
    Find(entries.GetThemeBackgroundContentRect, "GetThemeBackgroundContentRect");
    Find(entries.SetWindowTheme, "SetWindowTheme");
    Find(entries.SetThemeAppProperties, "SetThemeAppProperties");
    Find(entries.IsThemePartDefined, "IsThemePartDefined");
    Find(entries.GetThemeColor, "GetThemeColor");
    Find(entries.GetThemeMetric, "GetThemeMetric");
    Find(entries.GetThemeString, "GetThemeString");
    Find(entries.GetThemeBool, "GetThemeBool");
    Find(entries.GetThemeInt, "GetThemeInt");
    Find(entries.GetThemeEnumValue, "GetThemeEnumValue");
    Find(entries.GetThemePosition, "GetThemePosition");
    Find(entries.GetThemeFont, "GetThemeFont");
    Find(entries.GetThemeRect, "GetThemeRect");
    Find(entries.GetThemeFilename, "GetThemeFilename");
    Find(entries.GetThemeSysColor, "GetThemeSysColor");
    Find(entries.GetThemeSysColorBrush, "GetThemeSysColorBrush");
    Find(entries.GetThemeSysBool, "GetThemeSysBool");
    Find(entries.IsThemeActive, "IsThemeActive");
    Find(entries.IsAppThemed, "IsAppThemed");
    Find(entries.GetWindowTheme, "GetWindowTheme");
    Find(entries.EnableThemeDialogTexture, "EnableThemeDialogTexture");
    Find(entries.IsThemeDialogTextureEnabled, "IsThemeDialogTextureEnabled");
    Find(entries.EnableTheming, "EnableTheming");
    Find(entries.GetCurrentThemeName, "GetCurrentThemeName");
    Find(entries.GetThemePartSize, "GetThemePartSize");
  }
  // F comes from the table member, so the cast gives the pointer that member's signature; the name
  // passed must therefore belong to the same function. A missing export leaves null.
  template <class F>
  void Find(F& entry, const char* name) {
    entry = reinterpret_cast<F>(GetProcAddress(module, name));
  }
  HMODULE module = nullptr;
  TLUXThemeLibrary entries;
};

const LoadedThemeLibrary& Library() {
  static const LoadedThemeLibrary library;
  return library;
}

const TLUXThemeLibrary* overrideEntries = nullptr;
bool overrideLoaded = false;

}  // namespace

const TLUXThemeLibrary& ThemeLibrary() { return overrideEntries ? *overrideEntries : Library().entries; }

// Under an override the flag given decides, whatever the table holds.
bool ThemeLibraryLoaded() { return overrideEntries ? overrideLoaded : Library().module != nullptr; }

// The table is copied, so the caller's own may go away. The saved values are read in the
// initialiser list, before the body replaces them; the shared pointer then refers into this
// object.
TLUXThemeLibraryOverride::TLUXThemeLibraryOverride(const TLUXThemeLibrary& entries, bool loaded)
    : entries_(entries), loaded_(loaded), savedEntries_(overrideEntries), savedLoaded_(overrideLoaded) {
  overrideEntries = &entries_;
  overrideLoaded = loaded_;
}

TLUXThemeLibraryOverride::~TLUXThemeLibraryOverride() {
  overrideEntries = savedEntries_;
  overrideLoaded = savedLoaded_;
}
