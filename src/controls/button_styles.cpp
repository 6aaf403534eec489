/*
 * Turns stored style names into style values and cuts single cells out of the glyph bitmap in the
 * program's resources. The two functions are independent and keep no state between calls.
 */
#include "controls/button_styles.h"

#include <windows.h>

#include <algorithm>

#include "framework/filer.h"
#include "framework/graphics.h"

void ReadButtonStyleIdent(TReader& reader, TLUXUserButtonStyle& style, bool& themeFlag) {
  const std::string ident = reader.ReadIdent();
  struct ThemedName {
    const char* Name;
    TLUXUserButtonStyle Style;
  };
  static const ThemedName themed[] = {
      {"ubsWinXP", ubsWin40}, {"ubsWinXPCombo", ubsCombo}, {"ubsWinXPTool", ubsExplorer}};
  // The older names are tried first, since they set the theme flag as well as the style.
  for (const ThemedName& name : themed) {
    if (SameText(ident, name.Name)) {
      style = name.Style;
      themeFlag = true;
      return;
    }
  }
  const int value = LUXUserButtonStyleInfo.ValueOf(ident);
  if (value < 0) reader.Error("Invalid property value: " + ident);
  style = static_cast<TLUXUserButtonStyle>(value);
}

void LoadGlyphCell(TBitmap* bitmap, int index) {
  if (!bitmap) return;
  bitmap->LoadFromResourceName(GetModuleHandleA(nullptr), "LUXBMPGLYPH");
  index = std::clamp(index, 1, LUXGlyphCellCount);
  if (index != 1) {
    const HDC dc = bitmap->Canvas()->Handle();
    // Moves the wanted cell to the left edge before the narrowing below cuts off the rest; index 3
    // copies from x = 26.
    BitBlt(dc, 0, 0, LUXGlyphCellWidth, LUXGlyphCellHeight, dc, (index - 1) * LUXGlyphCellWidth, 0, SRCCOPY);
  }
  bitmap->SetWidth(LUXGlyphCellWidth);
}
