// Grey and disabled copies of button glyphs.
//
// The key colour of a glyph marks its transparent pixels; both procedures leave those pixels in
// the key colour, so the copies stay transparent where the glyph was.
#pragma once

#include "framework/graphics.h"

// A four-tone copy: the key colour is the source's top-left pixel. From the mean brightness
// (R+G+B) of the other pixels, t = mean - 200 (rounded); each other pixel of brightness b becomes
// white (b > t+550), the button-highlight colour (t+250 < b <= t+550), the button-shadow colour
// (t+50 < b <= t+250) or black. A source of key pixels only gives a plain copy. The destination
// is kept at 24 bits per pixel or more.
void MakeGrayGlyph(TBitmap* dest, TBitmap* source);

// The embossed disabled look drawn into dest at x, y: dest is cleared to the source's transparent
// colour; the glyph's dark pixels (those a monochrome copy turns black; never the key colour) are
// painted in the button-highlight colour one pixel right and down, then in the button-shadow
// colour in place.
void MakeDisabledGlyph(TBitmap* dest, TBitmap* source, int x, int y);
