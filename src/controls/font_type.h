// Whether a font is a TrueType font (the TMPF_TRUETYPE bit of its text metrics). Rotated text
// needs one: the system turns only outline fonts.
#pragma once

class TFont;
class TCanvas;

bool FontIsTrueType(TFont* font);
bool CanvasFontIsTrueType(TCanvas* canvas);
