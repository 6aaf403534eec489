// The button styles' stored names and the library's small glyph cells.
#pragma once

#include "controls/graphics_types.h"

class TBitmap;
class TReader;

// Reads one identifier of a stored ButtonStyle. The names of the themed styles of older forms
// turn into a style with the theme flag set: "ubsWinXP" ubsWin40, "ubsWinXPCombo" ubsCombo,
// "ubsWinXPTool" ubsExplorer. Any other name is a style's own and leaves the flag as it was; a
// name that is neither raises the reader's error.
void ReadButtonStyleIdent(TReader& reader, TLUXUserButtonStyle& style, bool& themeFlag);

// The library's glyph cells: eight pictures of 13 x 14 pixels, key colour magenta. Cell 1 (the
// leftmost) a drop-down arrow, then an up, a left and a right arrow, a check mark, a cross, an
// ellipsis and a plus. The bitmap becomes the cell's picture, 13 x 14; an index outside 1..8
// gives the nearer end cell.
constexpr int LUXGlyphCellWidth = 13;
constexpr int LUXGlyphCellHeight = 14;
constexpr int LUXGlyphCellCount = 8;
void LoadGlyphCell(TBitmap* bitmap, int index);
