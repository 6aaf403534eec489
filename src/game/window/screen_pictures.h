// The main window's two image lists reached by picture name: `DXMenu` (pictures of the design
// screen) and `DXReel1` (pictures of the reel display). Every drawing of the screen code goes
// through these few calls; a list that is missing, not yet initialised, or without the picture
// draws nothing and answers 0 (a picture absent from a list is skipped, never fatal).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class TComponent;
class TDirectDrawSurface;

namespace screen_pictures {

// The picture's index in the list, -1 when it has none.
int IndexOf(TComponent* list, const std::string& name);
int PatternCount(TComponent* list, const std::string& name);
int PatternCountAt(TComponent* list, int index);
int Width(TComponent* list, const std::string& name);
int Height(TComponent* list, const std::string& name);
void SetPatternWidth(TComponent* list, const std::string& name, int width);

void Draw(TComponent* list, const std::string& name, TDirectDrawSurface* dest, int x, int y, int pattern);
void DrawAt(TComponent* list, int index, TDirectDrawSurface* dest, int x, int y, int pattern);
void StretchDraw(TComponent* list, const std::string& name, TDirectDrawSurface* dest, const RECT& rect,
                 int pattern);
void DrawAlphaAt(TComponent* list, int index, TDirectDrawSurface* dest, const RECT& rect, int pattern, int alpha);

// Replaces the named picture by a picture file (its kind by the file's extension), drawn whole
// as one pattern. Raises when the file cannot be read or its pixels do not decode, and
// (EInvalidGraphic) when the file has more than `maxBytes` bytes, known before it is read, or
// more than `maxPixels` pixels, known from its header before any pixel is decoded; the list
// keeps its picture then. Answers false when the list has no picture of that name.
bool LoadPictureFromFile(TComponent* list, const std::string& name, const std::string& fileName,
                         std::int64_t maxPixels, std::uint64_t maxBytes);

// Rebuilds the pictures' surfaces (after a surface was lost or re-made).
void Restore(TComponent* list);
// The list's colour table (256 entries), nullptr when there is none.
const RGBQUAD* ColorTable(TComponent* list);

}  // namespace screen_pictures
