/*
 * Each public drawing function lists its passes, an offset and a colour for each, and WritePasses
 * writes the same string once per pass on one canvas. Later passes paint over earlier ones, so a
 * table has to end with the text's own colour at (0, 0). SurfaceTextWidth sets its font through
 * the same TakeFont, so a measured width belongs to the font that is later drawn.
 */
#include "records/window/surface_text.h"

#include "dx/directdraw_surface.h"
#include "dx/directdraw_surface_canvas.h"
#include "framework/scope_guards.h"

namespace {

// Writes each (dx, dy, colour) pass of the text with one canvas, released at the end even when
// a pass fails.
struct TextPass {
  int dx;
  int dy;
  TColor colour;
};

// The style set starts empty and replaces the canvas's own, so bold or italic left from earlier
// drawing does not carry over.
void TakeFont(TCanvas* canvas, const TSurfaceFont& font) {
  canvas->Font()->SetName(font.Name);
  canvas->Font()->SetSize(font.Size);
  TFontStyles styles{};
  if (font.Bold) styles.Include(fsBold);
  if (font.Italic) styles.Include(fsItalic);
  canvas->Font()->SetStyle(styles);
}

template <std::size_t N>
void WritePasses(TDirectDrawSurface* surface, const std::string& text, const TSurfaceFont& font, int x, int y,
                 const TextPass (&passes)[N]) {
  if (!surface) return;
  // The surface's device context is given back however the drawing ends.
  const TRelease<TCanvas> canvas(surface->Canvas());
  // With a clear brush TextOut leaves the pixels around the glyphs alone; a filled background
  // would wipe out the shadow or outline written by the passes before.
  canvas->Brush()->SetStyle(bsClear);
  TakeFont(canvas.Get(), font);
  for (const TextPass& pass : passes) {
    canvas->Font()->SetColor(pass.colour);
    canvas->TextOut(x + pass.dx, y + pass.dy, text);
  }
}

}  // namespace

int SurfaceTextWidth(TDirectDrawSurface* surface, const std::string& text, const TSurfaceFont& font) {
  if (!surface) return 0;
  const TRelease<TCanvas> canvas(surface->Canvas());
  TakeFont(canvas.Get(), font);
  return canvas->TextWidth(text);
}

void DrawSurfaceText(TDirectDrawSurface* surface, const std::string& text, const TSurfaceFont& font, int x, int y,
                     TColor colour) {
  const TextPass passes[] = {{0, 0, colour}};
  WritePasses(surface, text, font, x, y, passes);
}

void DrawSurfaceShadowText(TDirectDrawSurface* surface, const std::string& text, const TSurfaceFont& font, int x,
                           int y, TColor colour, TColor shadow) {
  const TextPass passes[] = {{1, 1, shadow}, {0, 0, colour}};
  WritePasses(surface, text, font, x, y, passes);
}

void DrawSurfaceOutlinedText(TDirectDrawSurface* surface, const std::string& text, const TSurfaceFont& font, int x,
                             int y, TColor colour, TColor outline) {
  const TextPass passes[] = {{0, -1, outline}, {0, 1, outline}, {-1, -1, outline}, {-1, 0, outline},
                             {1, 1, outline},  {1, 0, outline}, {0, 0, colour}};
  WritePasses(surface, text, font, x, y, passes);
}
